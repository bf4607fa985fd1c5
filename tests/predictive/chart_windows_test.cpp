// The progression, solar-arc, return and sidereal windows in the running program, driven
// as a user would: opening from the menus, the field family, the transfers into InputD
// and what the chart computation then shows.
#include "PredictiveFixture.h"
#include "chartdata/ChartFile.h"
#include "chartdata/ChosenModes.h"
#include "chartdata/CurrentChart.h"
#include "chartdata/InputD.h"
#include "core/AppState.h"
#include "engine/EngineState.h"
#include "forms/Forms.h"
#include "platform/TextFile.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/SpinButton.h"
#include "platform/ui/TextBox.h"
#include "predictive/PredictiveWindows.h"
#include "predictive/SiderealForm.h"
#include "tests/chartdata/InputDFixture.h"
#include "tests/engine/LineMotion.h"
#include "tests/kit/Pictures.h"
#include "wheels/WheelWindows.h"
#include "wheels/WheelsState.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QTest>
#include <cmath>

using charttest::angleDifference;
using predictive::ProgressForm;
using predictive::ReturnsForm;
using predictive::SiderealForm;
using predictive::SolarArcForm;
using predictive_test::settle;

namespace {

// A directory for screenshots when CALVORIN_SCREENSHOTS names one.
void screenshot(const QString& window)
{
    const QString dir = kit::pictureFolder();
    if (!dir.isEmpty())
        kit::grab(window, dir + '/' + window + ".png");
}

// Types into one window's field key by key (field names repeat across windows).
void typeInto(platform::ui::TextBox* field, const char* text)
{
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, QString::fromLatin1(text));
}

} // namespace

class ChartWindowsTest : public chartdata_test::InputDTest {
protected:
    void SetUp() override
    {
        InputDTest::SetUp();
        savedPredictive_ = chartdata::session().Current.Predictive;
        savedDisplay_ = core::Display;
        savedSettings_ = core::Settings;
    }
    void TearDown() override
    {
        chartdata::session().Current.Predictive = savedPredictive_;
        chartdata::session().Current.Sidereal.Sidereal_On = 0;
        core::Display = savedDisplay_;
        core::Settings = savedSettings_;
        InputDTest::TearDown();
    }
    template <class W> W* open(const char* menuItem)
    {
        kit::trigger(QString::fromLatin1(menuItem));
        settle();
        return forms::loadedForm<W>();
    }
    // InputD's natal block as typed.
    void setNatal(const char* name, int m, int d, int y, int hour, int minute, bool am, const char* zone)
    {
        input_->txtName->setText(QString::fromLatin1(name));
        input_->txtMonth->setText(QString::number(m));
        input_->txtDay->setText(QString::number(d));
        input_->txtYear->setText(QString::number(y));
        input_->txtBirthHour->setText(QString::number(hour));
        input_->txtBirthMinute->setText(QString::number(minute));
        (am ? input_->optAM : input_->optPM)->setValue(true);
        input_->txtTZ->setText(QString::fromLatin1(zone));
    }
    QString natalClock() const
    {
        return input_->txtMonth->text() + '/' + input_->txtDay->text() + '/' + input_->txtYear->text() + ' '
            + input_->txtBirthHour->text() + ':' + input_->txtBirthMinute->text().rightJustified(2, '0')
            + (input_->optAM->Value()        ? " AM"
                    : input_->optPM->Value() ? " PM"
                                             : " --");
    }
    QString transitClock() const
    {
        return input_->txtDiurnalMonth->text() + '/' + input_->txtDiurnalDay->text() + '/'
            + input_->txtDiurnalYear->text() + ' ' + input_->txtDiurnalHour->text() + ':'
            + input_->txtDiurnalMinute->text().rightJustified(2, '0')
            + (input_->optDiurnalAM->Value()        ? " AM"
                    : input_->optDiurnalPM->Value() ? " PM"
                                                    : " --");
    }

private:
    engine::PredictiveMode savedPredictive_;
    core::DisplayState savedDisplay_;
    core::SettingsValues savedSettings_;
};

TEST_F(ChartWindowsTest, ProgressionWindowCopiesInputDAndSetsItsFlagsWhileOpen)
{
    setNatal("Ann", 6, 21, 1987, 9, 45, true, "5");
    input_->optEast->setValue(true);
    input_->txtDiurnalMonth->setText("12");
    input_->txtDiurnalDay->setText("14");
    input_->txtDiurnalYear->setText("2026");
    ProgressForm* w = open<ProgressForm>("mnuAdvancedVeskProgressions");
    ASSERT_NE(w, nullptr);
    screenshot("ProgressForm");
    EXPECT_EQ(w->windowTitle(), "Vesk Progressions");
    EXPECT_EQ(w->txtName->text(), "Ann");
    EXPECT_EQ(w->txtBirthMinute->text(), "45");
    EXPECT_EQ(w->txtTZ->text(), "5");
    EXPECT_TRUE(w->optEast->Value());
    EXPECT_FALSE(w->optWest->Value());
    EXPECT_EQ(
        w->txtDiurnalMonth->text() + '/' + w->txtDiurnalDay->text() + '/' + w->txtDiurnalYear->text(), "12/14/2026");
    EXPECT_EQ(w->chkConvertTimeAsProgression->Value(), 1);
    EXPECT_EQ(chartdata::session().Current.Predictive.Progressions_On, -1);
    EXPECT_EQ(chartdata::session().Current.Predictive.Progressed_Chart, -1);
    // Lower right corner of the main window.
    const QRect main = w->parentWidget()->frameGeometry();
    EXPECT_NEAR(w->frameGeometry().right(), main.right() - 4, 1);
    EXPECT_NEAR(w->frameGeometry().bottom(), main.bottom() - 8, 1);
    // Every command fits its caption.
    for (QPushButton* b : w->findChildren<QPushButton*>())
        EXPECT_GE(b->width(), b->fontMetrics().horizontalAdvance(b->text()) + 8) << b->objectName().toStdString();

    kit::click("chkConvertTimeAsProgression");
    EXPECT_EQ(chartdata::session().Current.Predictive.Progressed_Chart, 0);
    w->close();
    settle();
    EXPECT_EQ(forms::loadedForm<ProgressForm>(), nullptr);
    EXPECT_EQ(chartdata::session().Current.Predictive.Progressions_On, 0);
    EXPECT_EQ(chartdata::session().Current.Predictive.Progressed_Chart, 0);
}

TEST_F(ChartWindowsTest, ProgressedChartIntoTheNatalAndTheTransitChart)
{
    setNatal("Ann", 1, 1, 1960, 12, 0, false, "0");
    input_->txtDiurnalTZ->setText("-3");
    input_->txtDiurnalLatDeg->setText("10");
    input_->optDiurnalSouth->setValue(true);
    ProgressForm* w = open<ProgressForm>("mnuAdvancedVeskProgressions");
    ASSERT_NE(w, nullptr);
    w->txtDiurnalMonth->setText("1");
    w->txtDiurnalDay->setText("1");
    w->txtDiurnalYear->setText("1990");
    w->txtName->setText("Window name");

    kit::click("cmdXferProgressedDataToTransit");
    EXPECT_EQ(input_->txtDiurnalName->text(), "Ann - progressed");
    EXPECT_EQ(transitClock(), "1/31/1960 12:03 PM");
    EXPECT_EQ(input_->txtDiurnalTZ->text(), "0");
    EXPECT_EQ(input_->txtDiurnalLatDeg->text(), input_->txtLatDeg->text());
    EXPECT_EQ(input_->optDiurnalNorth->Value(), input_->optNorth->Value());
    EXPECT_EQ(input_->optDiurnalSouth->Value(), input_->optSouth->Value());
    const double target = 2447893.0; // 1 January 1990, noon UT
    EXPECT_DOUBLE_EQ(chartdata::session().Current.Predictive.Progression_Target_JD, target);
    EXPECT_DOUBLE_EQ(chartdata::session().Current.Predictive.Progression_Base_JD, target);

    // Into the natal chart: the name stays; the clock is written in InputD's natal zone.
    input_->txtTZ->setText("-2");
    kit::click("cmdXferProgressedDataToNatal");
    EXPECT_EQ(input_->txtName->text(), "Ann");
    EXPECT_EQ(natalClock(), "1/31/1960 2:03 PM");
    // Recalc shows the progressed chart.
    kit::click("cmdOK");
    EXPECT_EQ(chartdata::session().Current.Input.Natal_Day, 31);
    EXPECT_NEAR(chartdata::session().Current.Angles.Natal_JD, 2436965.002, 0.001);
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
}

TEST_F(ChartWindowsTest, FieldFamilyOfTheWindows)
{
    ProgressForm* w = open<ProgressForm>("mnuAdvancedVeskProgressions");
    ASSERT_NE(w, nullptr);
    const auto clock = [w] {
        return w->txtMonth->text() + '/' + w->txtDay->text() + '/' + w->txtYear->text() + ' ' + w->txtBirthHour->text()
            + ':' + w->txtBirthMinute->text() + (w->optAM->Value() ? " AM" : " PM");
    };
    const auto set = [w](const char* m, const char* d, const char* y, const char* h, const char* mi, bool am) {
        w->txtMonth->setText(m);
        w->txtDay->setText(d);
        w->txtYear->setText(y);
        w->txtBirthHour->setText(h);
        w->txtBirthMinute->setText(mi);
        (am ? w->optAM : w->optPM)->setValue(true);
    };
    // The minute spinner moves the clock as a clock moves.
    const struct {
        const char *h, *mi;
        bool am;
        int direction;
        const char* expected;
    } spins[] = {
        { "11", "59", true, 1, "12/31/2023 12:0 PM" },
        { "12", "0", false, -1, "12/31/2023 11:59 AM" },
        { "12", "59", true, 1, "12/31/2023 1:0 AM" },
        { "12", "59", false, 1, "12/31/2023 1:0 PM" },
        { "1", "0", false, -1, "12/31/2023 12:59 PM" },
        { "11", "59", false, 1, "1/1/2024 12:0 AM" },
        { "12", "0", true, -1, "12/30/2023 11:59 PM" },
    };
    for (const auto& s : spins) {
        set("12", "31", "2023", s.h, s.mi, s.am);
        s.direction > 0 ? w->udBirthMinute->stepUp() : w->udBirthMinute->stepDown();
        EXPECT_EQ(clock(), s.expected) << s.h << ":" << s.mi << (s.am ? " AM " : " PM ") << s.direction;
    }
    // The hour rule: 0 is 12, 15 is 3 P.M.; an empty hour is said.
    set("3", "5", "2024", "0", "0", true);
    EXPECT_EQ(w->txtBirthHour->text(), "12");
    w->txtBirthHour->setText("15");
    EXPECT_EQ(clock(), "3/5/2024 3:0 PM");
    ui_.clear();
    w->txtBirthHour->setText("");
    ASSERT_EQ(ui_.messages().size(), 1);
    EXPECT_EQ(ui_.messages().front().prompt, "Please fill in a value for birth hour.");
    // Day and month carries, in both blocks.
    w->txtDiurnalMonth->setText("2"), w->txtDiurnalDay->setText("29"), w->txtDiurnalYear->setText("2024");
    w->udDiurnalDay->stepUp();
    EXPECT_EQ(w->txtDiurnalMonth->text() + '/' + w->txtDiurnalDay->text(), "3/1");
    w->txtMonth->setText("3"), w->txtDay->setText("1"), w->txtYear->setText("2023");
    w->udDay->stepDown();
    EXPECT_EQ(w->txtMonth->text() + '/' + w->txtDay->text(), "2/28");
    w->txtMonth->setText("1"), w->txtDay->setText("31");
    w->udMonth->stepDown();
    EXPECT_EQ(w->txtMonth->text() + '/' + w->txtDay->text() + '/' + w->txtYear->text(), "12/31/2022");
    w->udMonth->stepUp();
    w->udMonth->stepUp();
    EXPECT_EQ(w->txtMonth->text() + '/' + w->txtDay->text() + '/' + w->txtYear->text(), "2/28/2023");
    // Key filters: the zone takes a sign and a point, the date digits only.
    typeInto(w->txtTZ, "-5.5");
    EXPECT_EQ(w->txtTZ->text(), "-5.5");
    typeInto(w->txtDiurnalYear, "20a2-4");
    EXPECT_EQ(w->txtDiurnalYear->text(), "2024");
    // "Now" writes today's date; the natal data go back to InputD unchanged.
    w->cmdNowTransit->click();
    EXPECT_EQ(
        w->txtDiurnalMonth->text() + '/' + w->txtDiurnalDay->text() + '/' + w->txtDiurnalYear->text(), "3/5/2024");
    w->txtName->setText("Back");
    kit::click("cmdXferNatalData");
    EXPECT_EQ(input_->txtName->text(), "Back");
    EXPECT_EQ(input_->txtTZ->text(), "-5.5");
    EXPECT_EQ(input_->txtBirthHour->text(), w->txtBirthHour->text());
}

TEST_F(ChartWindowsTest, ChartFileLoadsIntoTheWindowAndADateOutsideTheEphemerisWritesNothing)
{
    setNatal("FromFile", 4, 2, 1971, 8, 5, false, "6");
    input_->txtDiurnalMonth->setText("9"), input_->txtDiurnalDay->setText("9"), input_->txtDiurnalYear->setText("2019");
    platform::TextWriter out;
    ASSERT_TRUE(chartdata::Write_OPT_File(out));
    folder_.write("natal.opt", out.bytes());
    setNatal("Screen", 1, 1, 2000, 12, 0, false, "0");

    ReturnsForm* w = open<ReturnsForm>("mnuWesternSolarReturns");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->txtDiurnalYear->text(), "2024"); // the return date starts as today
    ui_.answerFileDialog(folder_.file("natal.opt"));
    kit::trigger("mnuLoad");
    EXPECT_EQ(w->txtName->text(), "FromFile");
    EXPECT_EQ(w->txtBirthHour->text() + ':' + w->txtBirthMinute->text(), "8:5");
    EXPECT_TRUE(w->optPM->Value());
    EXPECT_EQ(
        w->txtDiurnalMonth->text() + '/' + w->txtDiurnalDay->text() + '/' + w->txtDiurnalYear->text(), "9/9/2019");
    EXPECT_EQ(input_->txtName->text(), "Screen");

    // Born 1650: said once, nothing written.
    w->txtYear->setText("1650");
    ui_.clear();
    const QString before = natalClock();
    kit::click("cmdXferReturnDataToNatal");
    ASSERT_EQ(ui_.messages().size(), 1) << ui_.messageLog().toStdString();
    EXPECT_EQ(ui_.messages().front().title, "Error - Some Data Produced Is Inaccurate");
    EXPECT_EQ(natalClock(), before);
    EXPECT_EQ(input_->txtName->text(), "Screen");
}

TEST_F(ChartWindowsTest, ReturnsIntoTheChartsAndTheNatalTransferOfTheReturnWindow)
{
    setNatal("Ann", 3, 10, 1980, 9, 30, true, "5");
    input_->txtDiurnalTZ->setText("-1");
    ReturnsForm* w = open<ReturnsForm>("mnuWesternSolarReturns");
    ASSERT_NE(w, nullptr);
    screenshot("ReturnsForm");
    EXPECT_TRUE(w->optReturnsType[0]->Value());
    w->txtDiurnalMonth->setText("2"), w->txtDiurnalDay->setText("1"), w->txtDiurnalYear->setText("2024");
    const QString place = input_->txtPlace->text();

    kit::click("cmdXferReturnDataToNatal");
    EXPECT_EQ(input_->txtName->text(), "Ann - solar return");
    EXPECT_TRUE(natalClock().startsWith("3/10/2023") || natalClock().startsWith("3/11/2023"))
        << natalClock().toStdString();
    kit::click("cmdOK");
    const double natalSun = chartdata::session().Current.Results.Natal_Geo_Long[1];

    // The Sun's natal place, from the window's own natal data.
    kit::click("cmdXferNatalData"); // (the window still holds 1980)
    EXPECT_EQ(input_->txtName->text(), "Ann");
    kit::click("cmdOK");
    EXPECT_NEAR(angleDifference(chartdata::session().Current.Results.Natal_Geo_Long[1], natalSun), 0, 1.0 / 60);

    // The lunar return before the return date, written into the transit chart in its zone.
    w->optReturnsType[1]->setValue(true);
    w->txtDiurnalMonth->setText("3"), w->txtDiurnalDay->setText("5"), w->txtDiurnalYear->setText("2024");
    const auto planets = chartdata::session().Current.Positions.Planet_Long;
    kit::click("cmdXferReturnDataToTransit");
    EXPECT_EQ(chartdata::session().Current.Positions.Planet_Long, planets)
        << "the search's lookups leave the chart's positions";
    EXPECT_EQ(input_->txtDiurnalName->text(), "Ann - lunar return");
    EXPECT_EQ(input_->txtDiurnalTZ->text(), "-1");
    kit::click("cmdOK");
    EXPECT_NEAR(angleDifference(chartdata::session().Current.Results.Transit_Geo_Long[4],
                    chartdata::session().Current.Results.Natal_Geo_Long[4]),
        0, 1.0 / 60);
    EXPECT_LE(
        chartdata::session().Current.Angles.Transit_JD, 2460374.5 + 1.0 / 24 + 1e-9); // by the end of 5 March, zone -1
    EXPECT_GT(chartdata::session().Current.Angles.Transit_JD, 2460374.5 - 28);
    // The natal transfer of this window leaves InputD's place and zone alone.
    input_->txtTZ->setText("7");
    w->txtTZ->setText("3");
    kit::click("cmdXferNatalData");
    EXPECT_EQ(input_->txtTZ->text(), "7");
    EXPECT_EQ(input_->txtPlace->text(), place);
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
}

// A return is a new moment found in the zodiac the user has chosen: with the sidereal
// window open (Calculate not pressed) the solar return is where the Sun comes back to its
// sidereal natal place, later than the tropical one by the ayanamsa's growth over the years
// (about 50" a year, some 14 hours for 43 years), and the chart it names says so.
TEST_F(ChartWindowsTest, ReturnsInTheSiderealZodiacNameTheirChartSo)
{
    setNatal("Ann", 3, 10, 1980, 9, 30, true, "5");
    ReturnsForm* w = open<ReturnsForm>("mnuWesternSolarReturns");
    ASSERT_NE(w, nullptr);
    w->txtDiurnalMonth->setText("3"), w->txtDiurnalDay->setText("20"), w->txtDiurnalYear->setText("2023");
    kit::click("cmdXferReturnDataToNatal");
    EXPECT_EQ(input_->txtName->text(), "Ann - solar return");
    kit::click("cmdOK");
    const double tropicalReturn = chartdata::session().Current.Angles.Natal_JD;

    SiderealForm* sidereal = open<SiderealForm>("mnuWesternSiderealChart");
    ASSERT_NE(sidereal, nullptr);
    kit::click("cmdXferReturnDataToNatal");
    EXPECT_EQ(input_->txtName->text(), "Ann - Sidereal solar return");
    sidereal->cmdCalculate->click();
    const double siderealReturn = chartdata::session().Current.Angles.Natal_JD;
    EXPECT_NEAR((siderealReturn - tropicalReturn) * 24, 43 * 50.29 / 3600 / 0.9962 * 24, 1.0);
    const double returnedSun = chartdata::session().Current.Results.Natal_Geo_Long[1];
    EXPECT_EQ(chartdata::session().Current.ChartRun.Natal_Chart_Name, "Ann - Sidereal solar return");

    // The birth chart computed sidereally has the Sun there.
    w->cmdXferNatalData->click();
    sidereal->cmdCalculate->click();
    EXPECT_EQ(chartdata::session().Current.ChartRun.Chart_Zodiac.siderealOn, -1);
    EXPECT_NEAR(angleDifference(chartdata::session().Current.Results.Natal_Geo_Long[1], returnedSun), 0, 1.0 / 60);

    // The solar arc names its chart the same way.
    SolarArcForm* arc = open<SolarArcForm>("mnuWesternSolarArcProgressions");
    ASSERT_NE(arc, nullptr);
    kit::click("cmdXferSolarArcDataToTransit");
    EXPECT_EQ(input_->txtDiurnalName->text(), "Ann - Sidereal solar arc prog.");
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
}

// A name made for a result found sidereally says "Sidereal" only while its chart is computed
// sidereally: once the sidereal window has closed (the chart tropical, at the same moment)
// the field, the computed chart's name and the wheel's heading say "- solar return", and a
// sidereal computation brings the word back; so does the solar arc of the return's chart,
// for both its results. A return found tropically keeps its name in a sidereal chart, and a
// name the user has typed since is never touched.
TEST_F(ChartWindowsTest, ANameMadeInTheSiderealZodiacFollowsTheChartsZodiac)
{
    const auto named = [&](const char* natal, const char* transit) {
        EXPECT_EQ(input_->txtName->text(), natal);
        EXPECT_EQ(chartdata::session().Current.ChartRun.Natal_Chart_Name, natal);
        // (the wheel's heading: the name, and what the wheel shows)
        EXPECT_TRUE(chartdata::session().Current.ChartRun.Chart_Header_Lines.value(1).startsWith(
            QString::fromLatin1(natal) + " - black planets"))
            << chartdata::session().Current.ChartRun.Chart_Header_Lines.value(1).toStdString();
        EXPECT_EQ(input_->txtDiurnalName->text(), transit);
        EXPECT_EQ(chartdata::session().Current.ChartRun.Transit_Chart_Name, transit);
    };
    setNatal("Ada Quillfeather", 3, 10, 1980, 9, 30, true, "5");
    SiderealForm* sidereal = open<SiderealForm>("mnuWesternSiderealChart");
    ASSERT_NE(sidereal, nullptr);
    ReturnsForm* w = open<ReturnsForm>("mnuWesternSolarReturns");
    ASSERT_NE(w, nullptr);
    w->txtDiurnalMonth->setText("3"), w->txtDiurnalDay->setText("20"), w->txtDiurnalYear->setText("2023");
    kit::click("cmdXferReturnDataToNatal");
    SolarArcForm* arc = open<SolarArcForm>("mnuWesternSolarArcProgressions");
    ASSERT_NE(arc, nullptr);
    kit::click("cmdXferSolarArcDataToTransit");
    arc->close();
    settle();
    sidereal->cmdCalculate->click();
    named("Ada Quillfeather - Sidereal solar return",
        "Ada Quillfeather - Sidereal solar return - Sidereal solar arc prog.");
    const double moment = chartdata::session().Current.Angles.Natal_JD;

    sidereal->close();
    settle();
    EXPECT_EQ(chartdata::session().Current.ChartRun.Chart_Zodiac.siderealOn, 0);
    EXPECT_EQ(chartdata::session().Current.Angles.Natal_JD, moment);
    named("Ada Quillfeather - solar return", "Ada Quillfeather - solar return - solar arc prog.");

    sidereal = open<SiderealForm>("mnuWesternSiderealChart");
    ASSERT_NE(sidereal, nullptr);
    sidereal->cmdCalculate->click();
    named("Ada Quillfeather - Sidereal solar return",
        "Ada Quillfeather - Sidereal solar return - Sidereal solar arc prog.");

    // Typed over: the user's name stays in either zodiac (and so does the other field's
    // made name follow).
    typeInto(input_->txtName, "Ada SSR 2023");
    sidereal->close();
    settle();
    named("Ada SSR 2023", "Ada Quillfeather - solar return - solar arc prog.");

    // Found tropically, computed sidereally: no zodiac said, none added.
    kit::click("cmdXferReturnDataToNatal");
    kit::click("cmdOK");
    named("Ada Quillfeather - solar return", "Ada Quillfeather - solar return - solar arc prog.");
    sidereal = open<SiderealForm>("mnuWesternSiderealChart");
    ASSERT_NE(sidereal, nullptr);
    sidereal->cmdCalculate->click();
    EXPECT_EQ(chartdata::session().Current.ChartRun.Chart_Zodiac.siderealOn, -1);
    named("Ada Quillfeather - solar return", "Ada Quillfeather - Sidereal solar return - Sidereal solar arc prog.");
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
}

// The progression of a chart named for a sidereal return is the same moment in either
// zodiac and never says "Sidereal" itself; its name follows the return's word as the
// return's own does.
TEST_F(ChartWindowsTest, AProgressionOfASiderealReturnNamesItsChartByTheChartsZodiac)
{
    setNatal("Ada Quillfeather", 3, 10, 1980, 9, 30, true, "5");
    SiderealForm* sidereal = open<SiderealForm>("mnuWesternSiderealChart");
    ASSERT_NE(sidereal, nullptr);
    ReturnsForm* returns = open<ReturnsForm>("mnuWesternSolarReturns");
    ASSERT_NE(returns, nullptr);
    returns->txtDiurnalMonth->setText("3"), returns->txtDiurnalDay->setText("20"),
        returns->txtDiurnalYear->setText("2023");
    kit::click("cmdXferReturnDataToNatal");
    ProgressForm* w = open<ProgressForm>("mnuAdvancedVeskProgressions");
    ASSERT_NE(w, nullptr);
    w->txtDiurnalMonth->setText("1"), w->txtDiurnalDay->setText("1"), w->txtDiurnalYear->setText("2030");
    kit::click("cmdXferProgressedDataToTransit");
    EXPECT_EQ(input_->txtDiurnalName->text(), "Ada Quillfeather - Sidereal solar return - progressed");
    const QString moment = transitClock();

    sidereal->close();
    settle();
    EXPECT_EQ(chartdata::session().Current.ChartRun.Chart_Zodiac.siderealOn, 0);
    EXPECT_EQ(input_->txtName->text(), "Ada Quillfeather - solar return");
    EXPECT_EQ(input_->txtDiurnalName->text(), "Ada Quillfeather - solar return - progressed");
    EXPECT_EQ(chartdata::session().Current.ChartRun.Transit_Chart_Name, "Ada Quillfeather - solar return - progressed");
    EXPECT_EQ(transitClock(), moment);

    // Progressed again in the tropical chart, then computed sidereally: only the return's word.
    kit::click("cmdXferProgressedDataToTransit");
    sidereal = open<SiderealForm>("mnuWesternSiderealChart");
    ASSERT_NE(sidereal, nullptr);
    sidereal->cmdCalculate->click();
    EXPECT_EQ(chartdata::session().Current.ChartRun.Transit_Chart_Name,
        "Ada Quillfeather - Sidereal solar return - progressed");
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
}

TEST_F(ChartWindowsTest, SolarArcChartInTheTwoChartWheelAndClosingRestoresTheTransits)
{
    setNatal("Ann", 6, 21, 1987, 9, 45, true, "5");
    input_->chkShowGrids->setValue(1);
    SolarArcForm* w = open<SolarArcForm>("mnuWesternSolarArcProgressions");
    ASSERT_NE(w, nullptr);
    screenshot("SolarArcForm");
    EXPECT_EQ(input_->chkShowGrids->Value(), 0);
    EXPECT_EQ(chartdata::session().Current.Predictive.Solar_Arc_On, -1);
    w->txtDiurnalMonth->setText("6"), w->txtDiurnalDay->setText("21"), w->txtDiurnalYear->setText("2017");
    kit::click("cmdXferSolarArcDataToTransit");
    EXPECT_EQ(input_->txtDiurnalName->text(), "Ann - solar arc prog.");
    EXPECT_EQ(
        input_->txtDiurnalMonth->text() + '/' + input_->txtDiurnalDay->text() + '/' + input_->txtDiurnalYear->text(),
        "6/21/2017");
    // Thirty years on: about thirty days of the Sun's motion, the Earth's arc alike.
    const float geo = chartdata::session().Current.Predictive.Solar_Arc_Geo,
                helio = chartdata::session().Current.Predictive.Solar_Arc_Helio;
    EXPECT_GT(geo, 28.6);
    EXPECT_LT(geo, 30.6);
    EXPECT_NEAR(angleDifference(helio, geo), 0, 0.01);
    // The arc comes from the window's own natal data whatever chart InputD holds, and its
    // lookups leave the positions of the last chart computation as they were.
    setNatal("Other", 1, 15, 1950, 3, 0, false, "0");
    kit::click("cmdOK");
    const auto planets = chartdata::session().Current.Positions.Planet_Long;
    kit::click("cmdXferSolarArcDataToTransit");
    EXPECT_EQ(chartdata::session().Current.Predictive.Solar_Arc_Geo, geo);
    EXPECT_EQ(chartdata::session().Current.Predictive.Solar_Arc_Helio, helio);
    EXPECT_EQ(chartdata::session().Current.Positions.Planet_Long, planets);

    // The birth date itself: no arc.
    w->txtDiurnalMonth->setText("6"), w->txtDiurnalDay->setText("21"), w->txtDiurnalYear->setText("1987");
    kit::click("cmdXferSolarArcDataToTransit");
    EXPECT_EQ(chartdata::session().Current.Predictive.Solar_Arc_Geo, 0);
    EXPECT_EQ(chartdata::session().Current.Predictive.Solar_Arc_Helio, 0);
    w->txtDiurnalYear->setText("2017");
    kit::click("cmdXferSolarArcDataToTransit");

    kit::click("cmdReCalc");
    EXPECT_EQ(core::Display.Data_Mode, 8);
    EXPECT_EQ(core::Display.Chart_Kind_Name, "NatalTransit");
    EXPECT_NE(wheels::loadedWheels(), nullptr);
    const auto& r = chartdata::session().Current.Results;
    const QString& opts = core::Settings.Geo_Opts;
    for (int p = 1; p <= 20; ++p)
        if (opts.at(core::Num_Points + p - 1) == '1') {
            EXPECT_NEAR(angleDifference(r.Transit_Geo_Long[p], r.Natal_Geo_Long[p]), geo, 1e-4) << p;
            if (p != 1 && p != 4 && p != 13) {
                EXPECT_NEAR(angleDifference(r.Transit_Helio_Long[p], r.Natal_Helio_Long[p]), helio, 1e-4) << p;
            }
        }

    w->close();
    settle();
    EXPECT_EQ(chartdata::session().Current.Predictive.Solar_Arc_On, 0);
    EXPECT_EQ(core::Display.Data_Mode, 8);
    EXPECT_NE(wheels::loadedWheels(), nullptr);
    for (int p : { 1, 4 })
        EXPECT_GT(std::fabs(angleDifference(r.Transit_Geo_Long[p], r.Natal_Geo_Long[p] + geo)), 0.1) << p;
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
}

TEST_F(ChartWindowsTest, SiderealWindowShiftsTheZodiacOnCalculateAndRestoresItOnClose)
{
    kit::click("cmdOK");
    const auto tropical = chartdata::session().Current.Results;
    SiderealForm* w = open<SiderealForm>("mnuWesternSiderealChart");
    ASSERT_NE(w, nullptr);
    screenshot("SiderealForm");
    EXPECT_EQ(chartdata::session().Current.Sidereal.Sidereal_On, -1);
    EXPECT_TRUE(w->optSiderealType->Value());
    EXPECT_EQ(chartdata::session().Current.Results.Natal_Geo_Long, tropical.Natal_Geo_Long)
        << "opening computes nothing";
    // Beside InputD's Recalc button.
    const QPoint button = input_->cmdOK->mapToGlobal(QPoint(0, 0));
    EXPECT_NEAR(w->frameGeometry().right(), button.x(), 1);

    kit::click("cmdCalculate");
    const double svp = angleDifference(chartdata::session().Current.Angles.SVP_Offset, 0);
    EXPECT_NEAR(svp, -25, 1); // the SVP offset is added: it moves longitudes back
    for (int p = 1; p <= 10; ++p)
        EXPECT_NEAR(angleDifference(chartdata::session().Current.Results.Natal_Geo_Long[p], tropical.Natal_Geo_Long[p]),
            svp, 0.01)
            << p;
    w->optProgressionsType->setValue(true);
    EXPECT_FALSE(w->optSiderealType->Value());
    EXPECT_FALSE(chartdata::chosenZodiac().svp);
    const auto svpChart = chartdata::session().Current.Results;
    EXPECT_EQ(chartdata::session().Current.Results.Natal_Geo_Long, svpChart.Natal_Geo_Long)
        << "the option alone changes nothing";
    kit::click("cmdCalculate");
    const double ayanamsa = chartdata::session().Current.Angles.True_Ayanamsa;
    EXPECT_GT(ayanamsa, 20);
    for (int p = 1; p <= 10; ++p)
        EXPECT_NEAR(angleDifference(chartdata::session().Current.Results.Natal_Geo_Long[p], tropical.Natal_Geo_Long[p]),
            -ayanamsa, 0.01)
            << p;

    w->close();
    settle();
    EXPECT_EQ(chartdata::session().Current.Sidereal.Sidereal_On, 0);
    for (int p = 1; p <= 10; ++p)
        EXPECT_NEAR(chartdata::session().Current.Results.Natal_Geo_Long[p], tropical.Natal_Geo_Long[p], 1e-9) << p;
    EXPECT_TRUE(chartdata::chosenZodiac().svp);
}
