// One chart on the screen, said truly, in the running program: the house wheel draws the
// chart its last show computed, header, cusps and glyphs alike; a natal date the ephemeris
// does not cover changes neither the main wheel nor the house wheel; a chart file loaded
// (which does not show the house wheel again) leaves the house wheel whole as it was; and
// where the chosen house system has no cusps the caption, header and printout name the
// system whose cusps are drawn; "Sidereal" is said over a chart computed sidereal only.
#include "WheelProgramFixture.h"
#include "chartdata/ChartDataState.h"
#include "chartdata/CurrentChart.h"
#include "core/AppState.h"
#include "engine/EngineError.h"
#include "engine/EngineState.h"
#include "engine/Formatting.h"
#include "platform/ui/DrawSurface.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Printer.h"
#include "tests/kit/Kit.h"
#include "wheels/WheelWindows.h"
#include "wheels/WheelsState.h"
#include "wheels/wheels_small_geo_houses.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

class OneChartProgramTest : public wheeltest::WheelProgramFixture {
protected:
    void SetUp() override
    {
        houseWheel_ = wheels::HouseWheel;
        settings_ = core::Settings;
        houses_ = chartdata::session().Current.Houses;
        WheelProgramFixture::SetUp();
    }
    void TearDown() override
    {
        WheelProgramFixture::TearDown();
        wheels::HouseWheel = houseWheel_;
        core::Settings = settings_;
        chartdata::session().Current.Houses = houses_;
    }

    // The natal date and name typed into the data-entry window, then Recalc.
    static void recalc(const QString& name, const QString& day, const QString& month, const QString& year)
    {
        kit::typeInto(QStringLiteral("txtName"), name);
        kit::typeInto(QStringLiteral("txtDay"), day);
        kit::typeInto(QStringLiteral("txtMonth"), month);
        kit::typeInto(QStringLiteral("txtYear"), year);
        kit::click(QStringLiteral("cmdOK"));
    }

    // What each window shows when it paints itself again now.
    static QImage repaintedMainWheel()
    {
        wheels::Wheels* w = wheels::loadedWheels();
        if (!w)
            return {};
        w->Form_Paint();
        return w->picture();
    }
    static QImage repaintedHouseWheel()
    {
        wheels::wheels_small_geo_houses* w = wheels::loadedHouseWheel();
        if (!w)
            return {};
        w->Form_Paint();
        return w->picture()->picture();
    }
    // The texts the house wheel draws when it paints itself again.
    static QStringList houseWheelTexts()
    {
        QStringList texts;
        wheels::wheels_small_geo_houses* w = wheels::loadedHouseWheel();
        if (!w)
            return texts;
        w->picture()->recorder = [&](const platform::ui::DrawCall& c) {
            if (c.kind == platform::ui::DrawCall::Text)
                texts << c.text;
        };
        w->Form_Paint();
        w->picture()->recorder = nullptr;
        return texts;
    }

    wheels::HouseWheelState houseWheel_;
    core::SettingsValues settings_;
    engine::HouseState houses_;
};

TEST_F(OneChartProgramTest, ARefusedNatalDateChangesNeitherTheMainWheelNorTheHouseWheel)
{
    recalc(QStringLiteral("Chart B"), QStringLiteral("12"), QStringLiteral("3"), QStringLiteral("1985"));
    kit::trigger(QStringLiteral("mnuWheelsSingleNatal_houses"));
    auto* houseWheel = wheels::loadedHouseWheel();
    ASSERT_NE(houseWheel, nullptr);
    const wheels::HouseWheelChart before = houseWheel->chart();
    const QImage mainBefore = repaintedMainWheel(), houseBefore = repaintedHouseWheel();
    ASSERT_FALSE(mainBefore.isNull());
    ASSERT_FALSE(houseBefore.isNull());
    const QString title = houseWheel->windowTitle();
    ui_.clear();

    // 15 June 1751: the 1750-1900 set is not loaded.
    recalc(QStringLiteral("Refused"), QStringLiteral("15"), QStringLiteral("6"), QStringLiteral("1751"));
    ASSERT_EQ(ui_.messages().size(), 1) << ui_.messageLog().toStdString();
    EXPECT_EQ(ui_.messages().front().title, engine::outsideEphemerisError().title)
        << "the out-of-range message: " << ui_.messages().front().prompt.toStdString();

    EXPECT_EQ(wheels::loadedHouseWheel(), houseWheel) << "the house wheel is not shown again";
    EXPECT_EQ(houseWheel->chart().Chart_Header_Lines, before.Chart_Header_Lines);
    EXPECT_EQ(houseWheel->chart().Wheel_Cusps, before.Wheel_Cusps);
    EXPECT_EQ(houseWheel->windowTitle(), title);
    // Repainted (as after a resize), both windows draw what they drew.
    EXPECT_TRUE(repaintedHouseWheel() == houseBefore) << "the house wheel draws the same chart";
    EXPECT_TRUE(repaintedMainWheel() == mainBefore) << "the main wheel draws the same chart";
    EXPECT_FALSE(houseWheelTexts().contains(QStringLiteral("Refused")));
}

TEST_F(OneChartProgramTest, AChartFileLoadedLeavesTheHouseWheelWholeAsItWas)
{
    // Chart A saved to a file.
    recalc(QStringLiteral("Chart A"), QStringLiteral("4"), QStringLiteral("8"), QStringLiteral("1961"));
    const QString file = temp_.filePath(QStringLiteral("charta.opt"));
    ui_.answerFileDialog(file);
    kit::trigger(QStringLiteral("mnuFileSaveAsData"));
    ASSERT_TRUE(QFile::exists(file)) << ui_.messageLog().toStdString();

    // Chart B computed and shown on the house wheel.
    recalc(QStringLiteral("Chart B"), QStringLiteral("12"), QStringLiteral("3"), QStringLiteral("1985"));
    kit::trigger(QStringLiteral("mnuWheelsSingleNatal_houses"));
    auto* houseWheel = wheels::loadedHouseWheel();
    ASSERT_NE(houseWheel, nullptr);
    const wheels::HouseWheelChart b = houseWheel->chart();
    const QImage houseBefore = repaintedHouseWheel();
    EXPECT_EQ(b.Chart_Header_Lines.value(1), QStringLiteral("Chart B"));

    // Chart A loaded: the main wheel shows A, the house wheel still B, header, cusps and
    // glyphs, also when it paints itself again and when its glyph is clicked.
    ui_.answerFileDialog(file);
    kit::trigger(QStringLiteral("mnuFileLoadNewData"));
    EXPECT_EQ(chartdata::session().Current.ChartRun.Natal_Chart_Name, QStringLiteral("Chart A"));
    EXPECT_EQ(wheels::loadedHouseWheel(), houseWheel);
    EXPECT_EQ(houseWheel->chart().Wheel_Long, b.Wheel_Long);
    EXPECT_TRUE(repaintedHouseWheel() == houseBefore) << "the house wheel draws chart B whole";
    const QStringList texts = houseWheelTexts();
    EXPECT_TRUE(texts.contains(QStringLiteral("Chart B")));
    EXPECT_FALSE(texts.contains(QStringLiteral("Chart A")));

    const auto& hw = wheels::HouseWheel;
    ASSERT_TRUE(hw.House_Glyph_Click_X[1] != 0 || hw.House_Glyph_Click_Y[1] != 0);
    const int lines = chartdata::session().Current.LineLists.Output_Lines_Count;
    houseWheel->Form_MouseUp(2, 0, hw.House_Glyph_Click_X[1] + 1, hw.House_Glyph_Click_Y[1] - 1);
    ASSERT_EQ(chartdata::session().Current.LineLists.Output_Lines_Count, lines + 1);
    const engine::DegSignMin sun = engine::Split_Deg_Sign_Min(b.Wheel_Long[1]);
    EXPECT_TRUE(chartdata::session().Current.LineLists.Output_Lines[lines].contains(
        QString::number(int(sun.signDegrees)).rightJustified(2, QLatin1Char('0'))))
        << "the Sun of chart B: " << chartdata::session().Current.LineLists.Output_Lines[lines].toStdString();

    // Shown again, it shows A.
    kit::trigger(QStringLiteral("mnuWheelsSingleNatal_houses"));
    ASSERT_NE(wheels::loadedHouseWheel(), nullptr);
    EXPECT_EQ(wheels::loadedHouseWheel()->chart().Chart_Header_Lines.value(1), QStringLiteral("Chart A"));
}

// The texts the main wheel draws on the screen and on paper.
QStringList mainWheelTexts()
{
    QStringList texts;
    wheels::Wheels* w = wheels::loadedWheels();
    if (!w)
        return texts;
    w->recorder = [&](const platform::ui::DrawCall& c) {
        if (c.kind == platform::ui::DrawCall::Text)
            texts << c.text;
    };
    w->Form_Paint();
    w->recorder = nullptr;
    return texts;
}

// "Sidereal" over a chart says the zodiac the chart drawn was computed in: with the sidereal
// window open and its Calculate not pressed, the chart is tropical, and neither the main
// wheel nor the house wheel (header and cusps), on the screen or on paper, says otherwise
// (they said "Sidereal" over tropical positions, and the house wheel put sidereal cusps
// under them). Once Calculate has computed it sidereal, they say so.
TEST_F(OneChartProgramTest, TheSiderealHeadingFollowsTheZodiacOfTheChartDrawn)
{
    const engine::SiderealMode sidereal = chartdata::session().Current.Sidereal;
    recalc(QStringLiteral("Chart B"), QStringLiteral("12"), QStringLiteral("3"), QStringLiteral("1985"));
    kit::trigger(QStringLiteral("mnuWheelsSingleNatal_houses"));
    ASSERT_NE(wheels::loadedHouseWheel(), nullptr);
    const auto tropicalCusps = wheels::loadedHouseWheel()->chart().Wheel_Cusps;
    const auto tropicalSun = chartdata::session().Current.Results.Natal_Geo_Long[1];
    kit::trigger(QStringLiteral("mnuWesternSiderealChart"));
    ASSERT_EQ(chartdata::session().Current.Sidereal.Sidereal_On, -1) << "the sidereal window is open";
    auto& printer = platform::ui::printer();
    for (const bool calculated : { false, true }) {
        SCOPED_TRACE(calculated ? "Calculate pressed" : "Calculate not pressed");
        if (calculated)
            kit::click(QStringLiteral("cmdCalculate"));
        EXPECT_EQ(chartdata::session().Current.Results.Natal_Geo_Long[1] != tropicalSun, calculated);
        kit::trigger(QStringLiteral("mnuWheelsSingleNatal_houses"));
        auto* houseWheel = wheels::loadedHouseWheel();
        ASSERT_NE(houseWheel, nullptr);
        EXPECT_EQ(houseWheelTexts().contains(QStringLiteral("Sidereal")), calculated);
        EXPECT_EQ(houseWheel->chart().Wheel_Cusps != tropicalCusps, calculated) << "cusps in the chart's zodiac";
        EXPECT_EQ(mainWheelTexts().contains(QStringLiteral("Sidereal")), calculated);

        QStringList printed;
        kit::setPrinterPdf(temp_.filePath(QStringLiteral("wheel.pdf")));
        printer.recorder = [&](const platform::ui::DrawCall& c) {
            if (c.kind == platform::ui::DrawCall::Text)
                printed << c.text;
        };
        ui_.answerPrinter();
        kit::trigger(QStringLiteral("mnuFilePrintWheel"));
        printer.recorder = nullptr;
        kit::setPrinterPdf(QString());
        ASSERT_TRUE(printed.contains(QStringLiteral("Chart B"))) << "the wheel was printed";
        EXPECT_EQ(printed.contains(QStringLiteral("Sidereal")), calculated);
    }
    if (QWidget* window = kit::findWidget(QStringLiteral("SiderealForm")))
        window->close();
    kit::processEvents();
    chartdata::session().Current.Sidereal = sidereal;
}

// Placidus has no cusps at 70 N or 89 S: the wheel shows Porphyry cusps and says so in its
// caption, its header and on paper; the menu keeps the system chosen.
TEST_F(OneChartProgramTest, ThePolarFallbackIsNamedWhereverTheSystemIs)
{
    struct Case {
        const char* latitude;
        bool south;
    };
    for (const Case c : { Case { "70", false }, Case { "89", true } }) {
        SCOPED_TRACE(c.latitude);
        kit::typeInto(QStringLiteral("txtLatDeg"), QLatin1String(c.latitude));
        kit::click(QLatin1String(c.south ? "optSouth" : "optNorth"));
        kit::click(QStringLiteral("cmdOK"));
        chartdata::session().Current.Houses.House_System = QStringLiteral("Placidus");
        kit::trigger(QStringLiteral("mnuWheelsVUZ_houses"));
        auto* w = wheels::loadedHouseWheel();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->windowTitle(), QStringLiteral("House system = Porphyry"));
        EXPECT_EQ(w->chart().House_System, QStringLiteral("Porphyry"));
        EXPECT_TRUE(w->menuItem(QStringLiteral("mnuHousePlacidus"))->isChecked()) << "the system chosen";
        const QStringList texts = houseWheelTexts();
        EXPECT_TRUE(texts.contains(QStringLiteral("Porphyry")));
        EXPECT_FALSE(texts.contains(QStringLiteral("Placidus")));

        const QString pdf = shot(c.south ? "house_wheel_polar_south.pdf" : "house_wheel_polar_north.pdf");
        kit::setPrinterPdf(pdf);
        ui_.answerPrinter();
        kit::trigger(QStringLiteral("mnuPrintWheel"));
        kit::setPrinterPdf(QString());
        ASSERT_TRUE(QFile::exists(pdf));
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            continue;
        QProcess p;
        p.start(QStringLiteral("pdftotext"), { pdf, QStringLiteral("-") });
        ASSERT_TRUE(p.waitForFinished(30000));
        const QString printed = QString::fromUtf8(p.readAllStandardOutput());
        EXPECT_TRUE(printed.contains(QStringLiteral("Porphyry"))) << printed.toStdString();
        EXPECT_FALSE(printed.contains(QStringLiteral("Placidus")));
    }
    // Where Placidus has cusps it is named again.
    kit::typeInto(QStringLiteral("txtLatDeg"), QStringLiteral("40"));
    kit::click(QStringLiteral("optNorth"));
    kit::click(QStringLiteral("cmdOK"));
    ASSERT_NE(wheels::loadedHouseWheel(), nullptr);
    EXPECT_EQ(wheels::loadedHouseWheel()->windowTitle(), QStringLiteral("House system = Placidus"));
}

} // namespace
