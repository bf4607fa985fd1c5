// The house wheel in the running program: the main window's house-wheel items show the
// natal and the combined chart, the window's menu changes the house system, "Print wheel"
// prints the same layout on one page; the line widths dialog and the single-planet notice.
// Pictures go to the folder named by CALVORIN_SCREENSHOTS.
#include "WheelProgramFixture.h"
#include "chartdata/ChartDataState.h"
#include "chartdata/CurrentChart.h"
#include "core/AppState.h"
#include "engine/EngineState.h"
#include "engine/Formatting.h"
#include "forms/Forms.h"
#include "interp/InformationWindows.h"
#include "platform/ui/DrawSurface.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Printer.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/TextBox.h"
#include "tests/kit/Kit.h"
#include "tests/kit/PdfPages.h"
#include "wheels/LineWidths.h"
#include "wheels/WheelTarget.h"
#include "wheels/WheelsState.h"
#include "wheels/wheels_small_geo_houses.h"

#include <QDir>
#include <QFontMetricsF>
#include <QImage>
#include <QLineF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace {

constexpr int N = core::Num_Points;

class HouseWheelProgramTest : public wheeltest::WheelProgramFixture {
protected:
    void SetUp() override
    {
        staging_ = wheels::Staging;
        draw_ = wheels::Draw;
        placement_ = wheels::Placement;
        houseWheel_ = wheels::HouseWheel;
        inputDRun_ = chartdata::InputDRun;
        settings_ = core::Settings;
        WheelProgramFixture::SetUp();
    }
    void TearDown() override
    {
        WheelProgramFixture::TearDown();
        wheels::Staging = staging_;
        wheels::Draw = draw_;
        wheels::Placement = placement_;
        wheels::HouseWheel = houseWheel_;
        chartdata::InputDRun = inputDRun_;
        core::Settings = settings_;
    }

    // Every shown point of the wheel stands in the sector of its house (or a slot or two
    // beyond it in a crowded house), and no two share an angle.
    static void expectPointsInTheirHouses(bool combined)
    {
        const auto& hw = wheels::HouseWheel;
        ASSERT_NE(wheels::loadedHouseWheel(), nullptr);
        ASSERT_EQ(wheels::loadedHouseWheel()->chart().Houses_Chart_Kind, combined ? 1 : 0);
        const QString labels = wheels::loadedHouseWheel()->chart().House_Labels;
        const QString& opts = core::Settings.Geo_Opts;
        std::set<double> angles;
        int shown = 0;
        for (int code = 1; code <= (combined ? 2 * N : N); ++code) {
            if (opts.mid(code - 1, 1) != QLatin1String("1") || code == 11 || code == N + 11)
                continue;
            ++shown;
            const int h = labels.mid(10 * code - 10, 2).trimmed().toInt();
            const double start = core::Tables.Sign_Base_Angles[h];
            const double into = std::fmod(hw.House_Point_Angle[code] - start + 360, 360.0);
            EXPECT_LT(into, 30 + 2 * 3.33) << "point code " << code << " house " << h;
            EXPECT_TRUE(hw.House_Glyph_Click_X[code] != 0 || hw.House_Glyph_Click_Y[code] != 0) << "code " << code;
            angles.insert(hw.House_Point_Angle[code]);
        }
        EXPECT_GT(shown, 5);
        EXPECT_EQ(int(angles.size()), shown);
    }

    wheels::WheelStaging staging_;
    wheels::WheelDrawState draw_;
    wheels::GlyphPlacement placement_;
    wheels::HouseWheelState houseWheel_;
    chartdata::InputDRunState inputDRun_;
    core::SettingsValues settings_;
};

TEST_F(HouseWheelProgramTest, NatalChartInPlacidusAndKochThenPrintedAndCombined)
{
    kit::trigger(QStringLiteral("mnuWheelsSingleNatal_houses"));
    auto* w = wheels::loadedHouseWheel();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("House system = Placidus"));
    EXPECT_TRUE(kit::checked(QStringLiteral("mnuHousePlacidus")));
    EXPECT_TRUE(kit::isVisible(QStringLiteral("mnuViewEclipses")));
    EXPECT_FALSE(kit::isVisible(QStringLiteral("mnuViewVUZEclipses")));
    EXPECT_EQ(wheels::HouseWheel.Houses_Window_Open, 1);
    expectPointsInTheirHouses(false);
    const auto placidus = wheels::loadedHouseWheel()->chart().Wheel_Cusps;
    EXPECT_TRUE(kit::grab(QStringLiteral("wheels_small_geo_houses"), shot("house_wheel_placidus.png")));

    kit::trigger(QStringLiteral("mnuHouseKoch"));
    w = wheels::loadedHouseWheel();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(chartdata::session().Current.Houses.House_System, QStringLiteral("Koch"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("House system = Koch"));
    const auto koch = wheels::loadedHouseWheel()->chart().Wheel_Cusps;
    // The angles agree; the intermediate cusps differ between the systems.
    EXPECT_NEAR(koch[1], placidus[1], 1e-6);
    EXPECT_NEAR(koch[4], placidus[4], 1e-6);
    EXPECT_GT(std::fabs(koch[2] - placidus[2]) + std::fabs(koch[6] - placidus[6]), 0.1);
    expectPointsInTheirHouses(false);
    EXPECT_TRUE(kit::grab(QStringLiteral("wheels_small_geo_houses"), shot("house_wheel_koch.png")));

    // Printed: the same angles on one page, then the wheel is drawn on the screen again.
    const auto screenAngles = wheels::HouseWheel.House_Point_Angle;

    kit::setPrinterPdf(shot("house_wheel_koch.pdf"));
    ui_.answerPrinter();
    kit::trigger(QStringLiteral("mnuPrintWheel"));
    EXPECT_EQ(platform::ui::printer().lastDocumentPages(), 1);
    EXPECT_TRUE(kit::printerScaleIsDefault()) << "the print leaves the printer's scale behind";
    EXPECT_EQ(wheels::HouseWheel.House_Point_Angle, screenAngles);
    EXPECT_NEAR(wheels::HouseWheel.House_Wheel_Half_Width, 225.0 * w->picture()->width() / w->picture()->height(), 0.5)
        << "the screen's scale is back";

    // Cancelling the printer dialog prints nothing.
    ui_.cancelDialog();
    const int pages = platform::ui::printer().lastDocumentPages();
    kit::setPrinterPdf(shot("house_wheel_cancelled.pdf"));
    kit::trigger(QStringLiteral("mnuPrintWheel"));
    EXPECT_FALSE(QFile::exists(shot("house_wheel_cancelled.pdf")));
    EXPECT_EQ(platform::ui::printer().lastDocumentPages(), pages);

    // The combined chart: natal and second-chart points in the same cusps. The show reads
    // the current chart and writes none of it: the main wheel's header and natal positions
    // stay as they were.
    const QStringList mainHeader = chartdata::session().Current.ChartRun.Chart_Header_Lines;
    const auto mainPositions = chartdata::session().Current.Positions.Planet_Long;
    kit::trigger(QStringLiteral("mnuWheelsVUZ_houses"));
    ASSERT_NE(wheels::loadedHouseWheel(), nullptr);
    EXPECT_EQ(wheels::HouseWheel.Houses_Chart_Kind, 1);
    EXPECT_FALSE(wheels::loadedHouseWheel()->menuItem(QStringLiteral("mnuViewEclipses"))->isVisible());
    EXPECT_TRUE(wheels::loadedHouseWheel()->menuItem(QStringLiteral("mnuViewVUZEclipses"))->isVisible());
    const wheels::HouseWheelChart& combined = wheels::loadedHouseWheel()->chart();
    EXPECT_TRUE(combined.Chart_Header_Lines[1].endsWith(QStringLiteral(" - black planets")));
    EXPECT_TRUE(combined.Chart_Header_Lines_2[1].endsWith(QStringLiteral(" - red planets")));
    EXPECT_EQ(combined.Chart_Header_Lines[6], QStringLiteral("Koch"));
    EXPECT_EQ(chartdata::session().Current.ChartRun.Chart_Header_Lines, mainHeader);
    EXPECT_EQ(chartdata::session().Current.Positions.Planet_Long, mainPositions);
    expectPointsInTheirHouses(true);
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
    EXPECT_TRUE(kit::grab(QStringLiteral("wheels_small_geo_houses"), shot("house_wheel_combined.png")));

    // Closing the window ends the reshows after recomputations.
    wheels::loadedHouseWheel()->close();
    kit::processEvents();
    EXPECT_EQ(wheels::HouseWheel.Houses_Window_Open, 0);
}

// The window keeps its size through recalculations (it is shown afresh each time), opens
// at a size where its labels stand clear of each other and of the edges, and a right click
// on a point gives its position line and its symbolism.
// Beyond the polar circles Placidus has no cusps: the house wheel says so once for each
// command that draws it (opening it, a Recalc while it is open), and shows Porphyry cusps.
TEST_F(HouseWheelProgramTest, PolarFallbackIsReportedOncePerCommand)
{
    kit::typeInto(QStringLiteral("txtLatDeg"), QStringLiteral("70"));
    ui_.clear();
    const auto polarMessages = [this] {
        int n = 0;
        for (const kit::MessageRecord& m : ui_.messages())
            n += m.title == QStringLiteral("House system not available") ? 1 : 0;
        return n;
    };
    kit::click(QStringLiteral("cmdOK")); // the wheels need no house cusps
    EXPECT_EQ(polarMessages(), 0) << ui_.messageLog().toStdString();
    kit::trigger(QStringLiteral("mnuWheelsSingleNatal_houses"));
    EXPECT_EQ(polarMessages(), 1) << ui_.messageLog().toStdString();
    ASSERT_FALSE(ui_.messages().isEmpty());
    EXPECT_TRUE(ui_.messages().front().prompt.contains(QStringLiteral("Placidus")));
    EXPECT_TRUE(ui_.messages().front().prompt.contains(QStringLiteral("latitude 70")))
        << ui_.messages().front().prompt.toStdString();
    ui_.clear();
    kit::click(QStringLiteral("cmdOK"));
    EXPECT_EQ(polarMessages(), 1) << ui_.messageLog().toStdString();
}

TEST_F(HouseWheelProgramTest, KeepsItsSizeShowsEveryLabelAndGivesTheSymbolism)
{
    kit::trigger(QStringLiteral("mnuWheelsSingleNatal_houses"));
    auto* w = wheels::loadedHouseWheel();
    ASSERT_NE(w, nullptr);
    const QRect first = w->frameGeometry();
    for (int i = 0; i < 3; ++i) {
        kit::click(QStringLiteral("cmdOK"));
        w = wheels::loadedHouseWheel();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->frameGeometry().size(), first.size()) << "after recalculation " << i + 1;
    }
    // The default size: every cusp label within the picture (they stand 17 to 25.5 units
    // outside the ring and carry a glyph or a number), the centre's numbers apart.
    auto* picture = w->picture();
    const platform::ui::ScaleTransform t = picture->transform();
    auto* surface = static_cast<platform::ui::DrawSurface*>(picture);
    surface->FontName = core::Run.Glyph_Font_Name;
    surface->FontSize = 10; // the cusp degrees: digits stand above the baseline
    const double labelHeight = QFontMetricsF(surface->font()).ascent() / std::fabs(t.pixelsPerUnitY());
    const double labelWidth = surface->TextWidth(QStringLiteral("29.9"));
    EXPECT_LE(0.955 * 225.5 + labelHeight, std::fabs(t.ScaleHeight) / 2) << "the bottom label inside";
    EXPECT_LE(225.5 - 6 + labelWidth, t.ScaleWidth / 2) << "the right label inside";
    EXPECT_LE(225.5 + 10, t.ScaleWidth / 2) << "the left label inside";
    EXPECT_GE(std::fabs(t.pixelsPerUnitX()), 1.2) << "a unit of 1.2 pixels or more keeps a house's glyphs apart";

    // Right click on the Sun's glyph.
    const auto& hw = wheels::HouseWheel;
    const double x = hw.House_Glyph_Click_X[1] + 2, y = hw.House_Glyph_Click_Y[1] - 2;
    ASSERT_TRUE(hw.House_Glyph_Click_X[1] != 0 || hw.House_Glyph_Click_Y[1] != 0);
    const int before = chartdata::session().Current.LineLists.Output_Lines_Count;
    QTest::mouseClick(picture, Qt::RightButton, {}, t.toDevice(x, y).toPoint());
    kit::processEvents();
    ASSERT_EQ(chartdata::session().Current.LineLists.Output_Lines_Count, before + 1);
    EXPECT_TRUE(
        chartdata::session().Current.LineLists.Output_Lines[before].startsWith(QStringLiteral(" Natal sun is at ")));
    auto* out = kit::find<OutputD2>(QStringLiteral("OutputD2"));
    ASSERT_NE(out, nullptr);
    EXPECT_TRUE(out->RichText2->Text().startsWith(QStringLiteral("The Sun: "))) << out->RichText2->Text().toStdString();
    EXPECT_TRUE(kit::grab(QStringLiteral("wheels_small_geo_houses"), shot("house_wheel_default_size.png")));
}

TEST_F(HouseWheelProgramTest, LineWidthsAreClampedWhileTypedAppliedAndRestored)
{
    auto& s = core::Settings;
    s.width_of_aspect_lines = 2;
    s.width_of_circle = 40; // read from the settings file as it stood
    s.width_of_hexagon = 2;
    s.width_of_conjunction = 12;
    wheels::openChangeLineWidths();
    auto* d = forms::loadedForm<wheels::frmChangeLineWidths>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Line widths"));
    auto box = [&](int i) { return d->txtLineWidth[i]; };
    EXPECT_EQ(box(0)->text(), QStringLiteral("2"));
    EXPECT_EQ(box(1)->text(), QStringLiteral("12")) << "the box shows the stored value clamped";
    EXPECT_EQ(s.width_of_circle, 40) << "... the stored value stays until applied";

    // Typing: 15 becomes 12 at once, letters are discarded, an emptied box shows 1.
    box(0)->setFocus();
    box(0)->selectAllText();
    QTest::keyClicks(box(0), QStringLiteral("15"));
    EXPECT_EQ(box(0)->text(), QStringLiteral("12"));
    box(2)->selectAllText();
    QTest::keyClicks(box(2), QStringLiteral("x7"));
    EXPECT_EQ(box(2)->text(), QStringLiteral("7"));
    box(3)->selectAllText();
    QTest::keyClick(box(3), Qt::Key_Backspace);
    EXPECT_EQ(box(3)->text(), QStringLiteral("1"));
    box(3)->setText(QStringLiteral("0"));
    EXPECT_EQ(box(3)->text(), QStringLiteral("1"));
    EXPECT_EQ(s.width_of_aspect_lines, 2) << "nothing is stored before Apply";

    QTest::mouseClick(d->cmdApply, Qt::LeftButton);
    EXPECT_EQ(s.width_of_aspect_lines, 12);
    EXPECT_EQ(s.width_of_circle, 12);
    EXPECT_EQ(s.width_of_hexagon, 7);
    EXPECT_EQ(s.width_of_conjunction, 1);

    // Restore: 1, 1, 2, 12 stored at once (aspect lines 1, not the start-up 2).
    box(0)->setText(QStringLiteral("5"));
    QTest::mouseClick(d->cmdRestoreDefaults, Qt::LeftButton);
    EXPECT_EQ(s.width_of_aspect_lines, 1);
    EXPECT_EQ(s.width_of_circle, 1);
    EXPECT_EQ(s.width_of_hexagon, 2);
    EXPECT_EQ(s.width_of_conjunction, 12);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(box(i)->text(), QString::number(std::array<int, 4> { 1, 1, 2, 12 }[i]));
    EXPECT_TRUE(kit::grab(QStringLiteral("frmChangeLineWidths"), shot("line_widths.png")));

    // Edited and closed without Apply: nothing changes.
    box(2)->setText(QStringLiteral("9"));
    d->close();
    kit::processEvents();
    EXPECT_EQ(s.width_of_hexagon, 2);
}

TEST_F(HouseWheelProgramTest, TheSinglePlanetNoticeSwitchesTheModeWhileItIsOpen)
{
    auto& run = chartdata::InputDRun;
    run.Single_Planet_Point = 5;
    kit::trigger(QStringLiteral("mnuDataDisplaySinglePlanetAspectsOnly"));
    auto* notice = forms::loadedForm<wheels::frmDisplaySinglePlanetAspectsOnly>();
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->isVisible());
    EXPECT_EQ(notice->windowTitle(), QStringLiteral("Single planet only"));
    EXPECT_EQ(kit::text(QStringLiteral("Label1")), QStringLiteral("Now displaying aspect lines for only 1 planet"));
    EXPECT_EQ(run.Single_Planet_Aspects_On, -1);

    // Chosen again while open: closed and opened, the mode stays on, the point is kept.
    kit::trigger(QStringLiteral("mnuDataDisplaySinglePlanetAspectsOnly"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_NE(forms::loadedForm<wheels::frmDisplaySinglePlanetAspectsOnly>(), nullptr);
    EXPECT_EQ(run.Single_Planet_Aspects_On, -1);
    EXPECT_EQ(run.Single_Planet_Point, 5);

    forms::loadedForm<wheels::frmDisplaySinglePlanetAspectsOnly>()->close();
    kit::processEvents();
    EXPECT_EQ(run.Single_Planet_Aspects_On, 0);
    EXPECT_EQ(forms::loadedForm<wheels::frmDisplaySinglePlanetAspectsOnly>(), nullptr);
}

// The house wheel printed at 70 degrees north (Porphyry cusps, a crowded tenth house), natal
// and combined, on A4 and on Letter: every point glyph stands within the circle and apart
// from every other, and every degree text stands beside its own glyph, nearer to it than to
// any other and on nothing else. The page read back has a round circle and no ink beyond its
// printable area. (The glyphs stood on the circle at the top and bottom, where paper's
// longer vertical unit took them out to it, touched each other, and the degrees sat a
// glyph off their planets, over each other.)
TEST_F(HouseWheelProgramTest, PrintedAt70NorthGlyphsStandApartEachDegreeBesideItsPlanet)
{
    kit::typeInto(QStringLiteral("txtLatDeg"), QStringLiteral("70"));
    kit::click(QStringLiteral("cmdOK"));
    auto& printer = platform::ui::printer();
    const QPageSize saved = printer.qprinter().pageLayout().pageSize();
    // A label as printed: its text, its ink in the printer's device pixels.
    struct Printed {
        QString text;
        QRectF box;
    };
    // The gap between two boxes (0 when they meet).
    const auto apart = [](const QRectF& a, const QRectF& b) {
        const double dx = std::max({ 0.0, a.left() - b.right(), b.left() - a.right() });
        const double dy = std::max({ 0.0, a.top() - b.bottom(), b.top() - a.bottom() });
        return std::hypot(dx, dy);
    };
    const struct {
        const char* chart;
        const char* item;
    } charts[] = { { "natal", "mnuWheelsSingleNatal_houses" }, { "combined", "mnuWheelsVUZ_houses" } };
    for (const auto& chart : charts) {
        SCOPED_TRACE(chart.chart);
        kit::trigger(QLatin1String(chart.item));
        ASSERT_NE(wheels::loadedHouseWheel(), nullptr);
        for (const auto& [size, paper] :
            { std::pair { QPageSize::A4, "A4" }, std::pair { QPageSize::Letter, "Letter" } }) {
            SCOPED_TRACE(paper);
            printer.qprinter().setPageSize(QPageSize(size));
            printer.settingsChanged();
            const QString pdf = shot(qPrintable(
                QStringLiteral("house_wheel_70N_%1_%2.pdf").arg(QLatin1String(chart.chart), QLatin1String(paper))));
            kit::setPrinterPdf(pdf);
            // The texts in the order printed; the wheel's centre and radius on the page.
            std::vector<std::pair<Printed, double>> texts;
            platform::ui::ScaleTransform t;
            printer.recorder = [&](const platform::ui::DrawCall& c) {
                t = printer.transform();
                if (c.kind == platform::ui::DrawCall::Text && !c.ink.isEmpty())
                    texts.push_back(
                        { { c.text,
                              QRectF(t.toDevice(c.ink.left(), c.ink.top()), t.toDevice(c.ink.right(), c.ink.bottom()))
                                  .normalized() },
                            c.fontSize });
            };
            ui_.answerPrinter();
            kit::trigger(QStringLiteral("mnuPrintWheel"));
            printer.recorder = nullptr;
            kit::setPrinterPdf(QString());
            ASSERT_EQ(printer.lastDocumentPages(), 1);
            const QPointF centre = t.toDevice(0, 0);
            const double radius = wheels::Draw.Wheel_Size * std::fabs(t.pixelsPerUnitX());
            const double mm = t.dpiX / 25.4;

            // The points: each degree text (8 points, drawn only for them) with the glyph
            // printed just before it.
            std::vector<Printed> glyphs, degrees;
            for (std::size_t i = 1; i < texts.size(); ++i)
                if (texts[i].second == 8) {
                    degrees.push_back(texts[i].first);
                    glyphs.push_back(texts[i - 1].first);
                }
            ASSERT_GT(glyphs.size(), std::size_t(chart.chart == QLatin1String("natal") ? 10 : 20));
            for (std::size_t i = 0; i < glyphs.size(); ++i) {
                const std::string name = QStringLiteral("the glyph before %1").arg(degrees[i].text).toStdString();
                const QRectF g = glyphs[i].box;
                double outmost = 0;
                for (const QPointF corner : { g.topLeft(), g.topRight(), g.bottomLeft(), g.bottomRight() })
                    outmost = std::max(outmost, std::hypot(corner.x() - centre.x(), corner.y() - centre.y()));
                EXPECT_LT(outmost, radius - 0.3 * mm) << name << " reaches the circle";
                double nearestOther = 1e9;
                for (std::size_t j = 0; j < glyphs.size(); ++j)
                    if (j != i) {
                        EXPECT_GE(apart(g, glyphs[j].box), 0.3 * mm)
                            << name << " and the one before " << degrees[j].text.toStdString() << " touch";
                        nearestOther = std::min(nearestOther, apart(degrees[i].box, glyphs[j].box));
                        EXPECT_FALSE(degrees[i].box.intersects(degrees[j].box))
                            << "the degrees " << degrees[i].text.toStdString() << " and "
                            << degrees[j].text.toStdString() << " overlap";
                    }
                const double own = apart(degrees[i].box, g);
                EXPECT_LT(own, 1.5 * mm) << "the degree " << degrees[i].text.toStdString()
                                         << " is not beside its glyph";
                EXPECT_LT(own, nearestOther)
                    << "the degree " << degrees[i].text.toStdString() << " stands nearer another glyph than its own";
            }

            // Read back: the circle round (its ink at the radius every 30 degrees, between
            // the spokes), no ink beyond the printable area.
            const QImage page = kit::pdfPage(pdf, { .dpi = 150, .gray = true });
            ASSERT_FALSE(page.isNull());
            const QRectF paint = printer.qprinter().pageLayout().paintRect(QPageLayout::Inch);
            const double toPage = 150 / t.dpiX;
            const QPointF corner(paint.left() * 150, paint.top() * 150);
            const QPointF middle = corner + centre * toPage;
            for (int a = 15; a < 360; a += 30) {
                bool found = false;
                for (double r = radius * toPage - 3; r <= radius * toPage + 3 && !found; r += 0.5) {
                    const QPoint at = (middle + QPointF(r * engine::Cos_Deg(a), -r * engine::Sin_Deg(a))).toPoint();
                    found = page.rect().contains(at) && qGray(page.pixel(at)) < 160;
                }
                EXPECT_TRUE(found) << "no circle at " << a << " degrees, " << radius * toPage << " px from the centre";
            }
            const QRect inside = QRectF(corner, paint.size() * 150).toAlignedRect().adjusted(-2, -2, 2, 2);
            int outside = 0;
            for (int y = 0; y < page.height(); ++y)
                for (int x = 0; x < page.width(); ++x)
                    outside += !inside.contains(x, y) && qGray(page.pixel(x, y)) < 160 ? 1 : 0;
            EXPECT_EQ(outside, 0) << "ink beyond the printable area";
        }
    }
    printer.qprinter().setPageSize(saved);
    printer.settingsChanged();
}

// The house wheel's spokes (its cusp lines) are broken where a point's glyph or degree text
// stands on them, on the screen and printed on A4 and Letter, natal and combined, at 70
// degrees north (a crowded tenth house about the top spoke): no spoke runs into a text,
// and a spoke with none on it runs whole from the circle to the centre.
TEST_F(HouseWheelProgramTest, SpokesStopShortOfTheTextsBesideThem)
{
    kit::typeInto(QStringLiteral("txtLatDeg"), QStringLiteral("70"));
    kit::click(QStringLiteral("cmdOK"));
    auto& printer = platform::ui::printer();
    const QPageSize saved = printer.qprinter().pageLayout().pageSize();
    using platform::ui::DrawCall;
    // The spokes' pieces (lines on a line through the centre, within the circle) and the
    // texts' ink, in wheel units.
    const auto check = [](const QList<DrawCall>& calls, bool printed) {
        const double k = wheels::wheelLook(printed).verticalFactor;
        std::vector<QLineF> pieces;
        std::vector<QRectF> texts;
        for (const DrawCall& c : calls) {
            const QLineF l(c.x, c.y, c.x2, c.y2);
            if (c.kind == DrawCall::Line && l.length() > 0 && std::fabs(c.x * c.y2 - c.x2 * c.y) < 1e-6 * l.length()
                && std::max(std::hypot(c.x, c.y), std::hypot(c.x2, c.y2)) <= 200.01)
                pieces.push_back(l);
            else if (c.kind == DrawCall::Text && !c.ink.isEmpty())
                texts.push_back(c.ink);
        }
        const auto runsInto = [](const QLineF& line, const QRectF& box) {
            for (int i = 0; i <= 400; ++i)
                if (box.contains(line.pointAt(i / 400.0)))
                    return true;
            return false;
        };
        for (const QLineF& piece : pieces)
            for (const QRectF& text : texts)
                EXPECT_FALSE(runsInto(piece, text))
                    << "the spoke piece (" << piece.x1() << ", " << piece.y1() << ") - (" << piece.x2() << ", "
                    << piece.y2() << ") runs into the text at (" << text.x() << ", " << text.y() << ")";
        // Whole where nothing stands on the spoke: the pieces along it add up to its length
        // when no text comes within the gap of it.
        int broken = 0;
        for (int a = 0; a < 360; a += 30) {
            const QLineF spoke(200 * engine::Cos_Deg(a), 200 * k * engine::Sin_Deg(a), 0, 0);
            const QPointF along = spoke.p1() / spoke.length();
            double drawn = 0;
            for (const QLineF& piece : pieces) {
                const QPointF q = QLineF(QPointF(), piece.p1()).length() > QLineF(QPointF(), piece.p2()).length()
                    ? piece.p1()
                    : piece.p2();
                if (QPointF::dotProduct(q, along) > 0 && std::fabs(q.x() * along.y() - q.y() * along.x()) < 1e-6)
                    drawn += piece.length();
            }
            const bool onIt = std::any_of(texts.begin(), texts.end(),
                [&](const QRectF& t) { return runsInto(spoke, t.adjusted(-2.01, -2.01, 2.01, 2.01)); });
            if (onIt)
                ++broken;
            else
                EXPECT_NEAR(drawn, spoke.length(), 1e-6) << "the spoke at " << a << " degrees has nothing on it";
        }
        EXPECT_GE(broken, 1) << "no text stands on a spoke: the chart tests nothing";
    };
    for (const char* item : { "mnuWheelsSingleNatal_houses", "mnuWheelsVUZ_houses" }) {
        SCOPED_TRACE(item);
        kit::trigger(QLatin1String(item));
        auto* w = wheels::loadedHouseWheel();
        ASSERT_NE(w, nullptr);
        {
            SCOPED_TRACE("screen");
            QList<DrawCall> calls;
            w->picture()->recorder = [&](const DrawCall& c) { calls << c; };
            w->Form_Paint();
            w->picture()->recorder = nullptr;
            check(calls, false);
        }
        for (const auto& [size, paper] :
            { std::pair { QPageSize::A4, "A4" }, std::pair { QPageSize::Letter, "Letter" } }) {
            SCOPED_TRACE(paper);
            printer.qprinter().setPageSize(QPageSize(size));
            printer.settingsChanged();
            kit::setPrinterPdf(shot(qPrintable(QStringLiteral("house_wheel_spokes_%1.pdf").arg(QLatin1String(paper)))));
            QList<DrawCall> calls;
            printer.recorder = [&](const DrawCall& c) { calls << c; };
            ui_.answerPrinter();
            kit::trigger(QStringLiteral("mnuPrintWheel"));
            printer.recorder = nullptr;
            kit::setPrinterPdf(QString());
            ASSERT_EQ(printer.lastDocumentPages(), 1);
            check(calls, true);
        }
    }
    printer.qprinter().setPageSize(saved);
    printer.settingsChanged();
}

} // namespace
