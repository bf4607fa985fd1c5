// The union views in the running program: each opens from its menu item (the main
// window's, the house wheel's), draws the chart computed at start-up, steps the chart's
// date and prints. Pictures and pages go to the folder named by CALVORIN_SCREENSHOTS.
#include "UnionProgramFixture.h"
#include "chartdata/CurrentChart.h"
#include "chartdata/InputD.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Colors.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Printer.h"
#include "tests/kit/PdfPages.h"
#include "unions/frmEclipses.h"
#include "unions/frmEclipses_houses.h"
#include "unions/frmVUZEclipses.h"
#include "unions/frmVUZEclipses_houses.h"
#include "unionscalc/UnionConstants.h"
#include "unionscalc/UnionGeometry.h"
#include "wheels/wheels_small_geo_houses.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPushButton>
#include <array>
#include <cmath>

namespace {

using uniontest::UnionProgramFixture;

class UnionProgramTest : public UnionProgramFixture {
protected:
    // The natal house wheel, then its union view.
    static unions::frmEclipses_houses* openNatalHouseView()
    {
        kit::trigger(QStringLiteral("mnuWheelsSingleNatal_houses"));
        settle();
        kit::trigger(QStringLiteral("mnuViewEclipses"));
        settle();
        return forms::loadedForm<unions::frmEclipses_houses>();
    }
};

TEST_F(UnionProgramTest, EachWindowOpensFromItsMenu)
{
    kit::trigger(QStringLiteral("mnuData_ViewEclipses"));
    settle();
    auto* natal = forms::loadedForm<unions::frmEclipses>();
    ASSERT_NE(natal, nullptr);
    EXPECT_TRUE(natal->isVisible());
    EXPECT_EQ(natal->windowTitle(), QStringLiteral("Select and view planetary eclipses/unions"));
    EXPECT_TRUE(kit::grab(QStringLiteral("frmEclipses"), shot(QStringLiteral("frmEclipses.png"))));

    kit::trigger(QStringLiteral("mnuData_VUZViewEclipses"));
    settle();
    auto* vuz = forms::loadedForm<unions::frmVUZEclipses>();
    ASSERT_NE(vuz, nullptr);
    EXPECT_TRUE(kit::grab(QStringLiteral("frmVUZEclipses"), shot(QStringLiteral("frmVUZEclipses.png"))));

    auto* houses = openNatalHouseView();
    ASSERT_NE(houses, nullptr);
    houses->cmdWindowPlus->click();
    EXPECT_TRUE(kit::grab(QStringLiteral("frmEclipses_houses"), shot(QStringLiteral("frmEclipses_houses.png"))));

    kit::trigger(QStringLiteral("mnuWheelsVUZ_houses"));
    settle();
    ASSERT_NE(wheels::loadedHouseWheel(), nullptr);
    wheels::loadedHouseWheel()->menuItem(QStringLiteral("mnuViewVUZEclipses"))->trigger();
    settle();
    auto* vuzHouses = forms::loadedForm<unions::frmVUZEclipses_houses>();
    ASSERT_NE(vuzHouses, nullptr);
    vuzHouses->cmdAllWithinRange->click();
    EXPECT_TRUE(kit::grab(QStringLiteral("frmVUZEclipses_houses"), shot(QStringLiteral("frmVUZEclipses_houses.png"))));
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
}

// The natal view of a known chart redraws after a tick, a primary change, "Helio" and
// "&Update/Recalc", every body where its positions put it.
TEST_F(UnionProgramTest, NatalViewOfAKnownChartFollowsTheUsersChoices)
{
    knownChart();
    const auto& r = chartdata::session().Current.Results;
    ASSERT_NEAR(r.Natal_Geo_Long[1], 56.5, 1.0) << "the Sun in late Taurus";
    kit::trigger(QStringLiteral("mnuData_ViewEclipses"));
    settle();
    auto* w = forms::loadedForm<unions::frmEclipses>();
    ASSERT_NE(w, nullptr);
    const auto& s = unions::Eclipses;
    const double x0 = 5;
    EXPECT_NEAR(glyphCentre(s, 1).x(), x0, 1e-4) << "the Sun primary on the centre line";
    EXPECT_NEAR(glyphCentre(s, 1).y(), unionscalc::Plane_Y(r.Natal_Geo_Decl[1]) - 0.5, 1e-4);

    // A tick draws the body at its place.
    int before = w->redrawCount();
    w->Check1[0]->click(); // the Sun itself
    w->Check1[2]->click(); // Venus
    EXPECT_EQ(w->redrawCount(), before + 2);
    EXPECT_NEAR(glyphCentre(s, 3).x(), unionscalc::Plane_X(r.Natal_Geo_Long[1], r.Natal_Geo_Long[3], x0), 1e-4);
    EXPECT_NEAR(glyphCentre(s, 3).y(), unionscalc::Plane_Y(r.Natal_Geo_Decl[3]) - 0.5, 1e-4);
    EXPECT_TRUE(kit::grab(QStringLiteral("frmEclipses"), shot(QStringLiteral("natal_sun_venus.png"))));

    // Another primary: the plane is centred on the Moon.
    w->optPrimaryPlanet[56]->click();
    EXPECT_NEAR(glyphCentre(s, 4).x(), x0, 1e-4);
    EXPECT_NEAR(glyphCentre(s, 3).x(), unionscalc::Plane_X(r.Natal_Geo_Long[4], r.Natal_Geo_Long[3], x0), 1e-4);

    // Heliocentric: the Moon cannot be shown; the next drawing centres on Mercury and
    // places Venus by its heliocentric longitude and latitude.
    kit::click(QStringLiteral("chkHelio"));
    settle();
    kit::click(QStringLiteral("cmdApply"));
    EXPECT_TRUE(w->optPrimaryPlanet[54]->Value());
    EXPECT_EQ(w->Check1[0]->Value(), 0) << "the Sun's box is cleared";
    EXPECT_EQ(s.Glyph_X[1], -32767.0f);
    EXPECT_NEAR(glyphCentre(s, 3).x(), unionscalc::Plane_X(r.Natal_Helio_Long[2], r.Natal_Helio_Long[3], x0), 1e-4);
    EXPECT_NEAR(glyphCentre(s, 3).y(), unionscalc::Plane_Y(r.Natal_Helio_Lat[3]) - 0.5, 1e-4);
    EXPECT_TRUE(kit::grab(QStringLiteral("frmEclipses"), shot(QStringLiteral("natal_helio.png"))));
    kit::click(QStringLiteral("chkHelio"));
    settle();

    // A sign window, then "&Update/Recalc" back to the whole plane round the primary.
    w->cmdWindowPlus->click();
    EXPECT_EQ(s.Window_Number, 1);
    kit::click(QStringLiteral("cmdApply"));
    EXPECT_EQ(s.Window_Number, 0);
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
}

// The house view's cusps are those of the chart on screen, in the zodiac it was computed
// in, as the house wheel draws them: the sidereal window open without its Calculate
// pressed changes none of them (they were once taken in the window's zodiac under the
// chart's tropical bodies); Calculate moves them with the chart, by the SVP offset.
TEST_F(UnionProgramTest, HouseViewCuspsAreThoseOfTheChartOnScreen)
{
    knownChart();
    auto* houses = openNatalHouseView();
    ASSERT_NE(houses, nullptr);
    const auto& cusps = unions::EclipsesHouses.House_Cusps;
    // The house wheel's cusps in house order (its slot 1 is house 10).
    const auto wheelCusps = [] {
        std::array<double, 14> c {};
        const auto& w = wheels::HouseWheel.Shown.Wheel_Cusps;
        for (int h = 1; h <= 12; ++h)
            c[h] = w[h <= 9 ? h + 3 : h - 9];
        c[13] = c[1];
        return c;
    };
    houses->cmdWindowPlus->click();
    const std::array<double, 14> tropical = cusps;
    const double tropicalSun = chartdata::session().Current.Results.Natal_Geo_Long[1];
    EXPECT_EQ(tropical, wheelCusps());

    kit::trigger(QStringLiteral("mnuWesternSiderealChart"));
    settle();
    houses->cmdWindowPlus->click();
    EXPECT_EQ(cusps, tropical) << "Calculate not pressed: the chart is tropical";

    kit::click(QStringLiteral("cmdCalculate"));
    settle();
    houses->cmdWindowPlus->click();
    EXPECT_EQ(cusps, wheelCusps());
    // The natal chart's offset, as its Sun moved.
    const double offset = std::remainder(chartdata::session().Current.Results.Natal_Geo_Long[1] - tropicalSun, 360);
    ASSERT_NEAR(offset, -24.2, 0.5);
    for (int h = 1; h <= 12; ++h)
        EXPECT_NEAR(std::remainder(cusps[h] - tropical[h], 360), offset, 1e-6) << "house " << h;

    // Closing the window computes the chart tropically again.
    QWidget* sidereal = kit::findWidget(QStringLiteral("SiderealForm"));
    ASSERT_NE(sidereal, nullptr);
    sidereal->close();
    settle();
    houses->cmdWindowPlus->click();
    EXPECT_EQ(cusps, tropical);
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
}

// "+" and "-" step the chart chosen in the data-entry window by its delta and the view
// shows the moved bodies round the same primary; the union table is not rebuilt.
TEST_F(UnionProgramTest, DateStepsMoveTheBodiesByTheDelta)
{
    knownChart();
    kit::trigger(QStringLiteral("mnuData_VUZViewEclipses"));
    settle();
    auto* w = forms::loadedForm<unions::frmVUZEclipses>();
    ASSERT_NE(w, nullptr);
    w->cmdAutoFind->click();
    const auto table = unions::VUZEclipses.Union_Rows;
    w->optPrimaryPlanet[53]->click();
    w->chkNatalPlanet[53]->setValue(1);
    w->chkTransitPlanet[3]->setValue(1);
    const auto& r = chartdata::session().Current.Results;
    const auto& s = unions::VUZEclipses;
    const double sun = r.Natal_Geo_Long[1], moon = r.Transit_Geo_Long[4];
    const double x0 = 5;

    // The natal chart ("n") by the default delta of one day: the natal Sun moves about a
    // degree, the transit Moon stays, and stands where the moved Sun puts it.
    ASSERT_EQ(kit::text(QStringLiteral("txtNatTran")), QStringLiteral("n"));
    w->cmdNext->click();
    EXPECT_EQ(kit::text(QStringLiteral("txtDay")), QStringLiteral("18"));
    EXPECT_NEAR(unionscalc::Longitude_Offset(r.Natal_Geo_Long[1], sun), 0.96, 0.05);
    EXPECT_DOUBLE_EQ(r.Transit_Geo_Long[4], moon);
    EXPECT_NEAR(glyphCentre(s, unions::N + 4).x(), unionscalc::Plane_X(r.Natal_Geo_Long[1], moon, x0), 1e-4);
    EXPECT_EQ(w->primaryPoint(), 1);

    // The transit chart ("t") by two hours, back: the Moon moves about a degree.
    kit::click(QStringLiteral("txtNatTran"));
    kit::typeInto(QStringLiteral("txtDelta"), QStringLiteral("2 h"));
    ASSERT_EQ(kit::text(QStringLiteral("txtNatTran")), QStringLiteral("t"));
    ASSERT_EQ(kit::text(QStringLiteral("txtDelta")), QStringLiteral("2 h"));
    w->cmdPrev->click();
    EXPECT_NEAR(unionscalc::Longitude_Offset(moon, r.Transit_Geo_Long[4]), 1.1, 0.3);
    EXPECT_NEAR(
        glyphCentre(s, unions::N + 4).x(), unionscalc::Plane_X(r.Natal_Geo_Long[1], r.Transit_Geo_Long[4], x0), 1e-4);
    EXPECT_EQ(unions::VUZEclipses.Union_Rows.size(), table.size());
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
}

// "Print" asks for the printer, draws the view on one page and the screen again; a
// cancelled printer dialog prints nothing and draws nothing; a printer that fails is
// told. Pages on Letter and A4.
TEST_F(UnionProgramTest, EachViewPrintsOnePage)
{
    knownChart();
    kit::trigger(QStringLiteral("mnuData_ViewEclipses"));
    kit::trigger(QStringLiteral("mnuData_VUZViewEclipses"));
    kit::trigger(QStringLiteral("mnuWheelsSingleNatal_houses"));
    settle();
    kit::trigger(QStringLiteral("mnuViewEclipses"));
    settle();
    auto* natal = forms::loadedForm<unions::frmEclipses>();
    auto* vuz = forms::loadedForm<unions::frmVUZEclipses>();
    auto* houses = forms::loadedForm<unions::frmEclipses_houses>();
    ASSERT_TRUE(natal && vuz && houses);
    natal->cmdAllWithinRange->click();
    houses->cmdWindowPlus->click();
    vuz->cmdAllWithinRange->click();
    auto& printer = platform::ui::printer();
    const struct {
        unions::UnionView* view;
        const char* file;
        QPageSize::PageSizeId paper;
    } views[]
        = { { natal, "print_natal_letter.pdf", QPageSize::Letter }, { natal, "print_natal_a4.pdf", QPageSize::A4 },
              { vuz, "print_vuz.pdf", QPageSize::A4 }, { houses, "print_houses.pdf", QPageSize::Letter } };
    for (const auto& v : views) {
        SCOPED_TRACE(v.file);
        printer.qprinter().setPageSize(QPageSize(v.paper));
        printer.settingsChanged();
        const QString pdf = shot(QString::fromLatin1(v.file));
        QFile::remove(pdf);
        kit::setPrinterPdf(pdf);
        const int before = v.view->redrawCount();
        ui_.answerPrinter();
        v.view->cmdPrint->click();
        EXPECT_EQ(printer.lastDocumentPages(), 1);
        EXPECT_TRUE(QFileInfo(pdf).size() > 0);
        EXPECT_EQ(v.view->redrawCount(), before + 2) << "on the printer, then on the screen";
        EXPECT_EQ(v.view->state().Union_Printing, 0);
        EXPECT_EQ(v.view->Union_Canvas(), static_cast<platform::ui::DrawSurface*>(v.view->picture()));
    }
    const QString cancelled = shot(QStringLiteral("print_cancelled.pdf"));
    QFile::remove(cancelled);
    kit::setPrinterPdf(cancelled);
    const int before = natal->redrawCount();
    ui_.cancelDialog();
    natal->cmdPrint->click();
    EXPECT_FALSE(QFileInfo::exists(cancelled));
    EXPECT_EQ(natal->redrawCount(), before);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "no hourglass left";
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();

    // A printer that cannot start a page: a message, and the view drawn on the screen again.
    kit::setPrinterPdf(shot(QStringLiteral("no-such-folder/print.pdf")));
    ui_.answerPrinter();
    vuz->cmdPrint->click();
    ASSERT_EQ(ui_.messages().size(), 1);
    EXPECT_EQ(ui_.messages().front().title, QStringLiteral("Print eclipses/unions"));
    EXPECT_EQ(vuz->state().Union_Printing, 0);
    EXPECT_EQ(vuz->Union_Canvas(), static_cast<platform::ui::DrawSurface*>(vuz->picture()));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(printer.printing());
}

// The two-chart view leaves the top right cell of its grid open on the screen, where the
// transit heading reaches down into it; on paper the heading stands at the top of the page
// and the frame is whole: the top border runs to the right border, which starts at the
// top. Checked in the drawing calls and in the printed page read back from the PDF.
TEST_F(UnionProgramTest, PrintedTwoChartGridIsWhole)
{
    using platform::ui::DrawCall;
    knownChart();
    kit::trigger(QStringLiteral("mnuData_VUZViewEclipses"));
    settle();
    auto* vuz = forms::loadedForm<unions::frmVUZEclipses>();
    ASSERT_TRUE(vuz);
    const double E = unionscalc::Frame_Half_Width(), o = unionscalc::Obliquity();
    const double m = unionscalc::Union_Long_Margin();
    const std::uint32_t grid = platform::ui::RGB(128, 128, 128);
    // The longest stretch of the border through (x, y) drawn in the grid's colour, along x
    // (horizontal) or y.
    const auto covered = [&](const QList<DrawCall>& calls, bool horizontal, double at, double from, double to) {
        for (const DrawCall& c : calls) {
            if (c.kind != DrawCall::Line || c.color != grid)
                continue;
            const double across1 = horizontal ? c.y : c.x, across2 = horizontal ? c.y2 : c.x2;
            const double a = horizontal ? c.x : c.y, b = horizontal ? c.x2 : c.y2;
            if (std::fabs(across1 - at) < 1e-6 && std::fabs(across2 - at) < 1e-6 && std::min(a, b) <= from + 1e-6
                && std::max(a, b) >= to - 1e-6)
                return true;
        }
        return false;
    };

    auto& printer = platform::ui::printer();
    printer.qprinter().setPageSize(QPageSize(QPageSize::A4));
    printer.qprinter().setPageOrientation(QPageLayout::Portrait);
    printer.settingsChanged();
    const QString pdf = shot(QStringLiteral("print_vuz_frame_a4.pdf"));
    QFile::remove(pdf);
    kit::setPrinterPdf(pdf);
    QList<DrawCall> paper, screen;
    platform::ui::ScaleTransform pageScale;
    printer.recorder = [&](const DrawCall& c) {
        if (paper.isEmpty())
            pageScale = printer.transform();
        paper << c;
    };
    vuz->picture()->recorder = [&](const DrawCall& c) { screen << c; };
    ui_.answerPrinter();
    vuz->cmdPrint->click();
    printer.recorder = nullptr;
    vuz->picture()->recorder = nullptr;
    ASSERT_EQ(printer.lastDocumentPages(), 1);

    EXPECT_TRUE(covered(paper, true, E, m + o, m + E)) << "top border over the top right cell";
    EXPECT_TRUE(covered(paper, false, m + E, o, E)) << "right border beside the top right cell";
    EXPECT_FALSE(covered(screen, true, E, m + o + 1, m + E)) << "the screen keeps the corner for the heading";
    EXPECT_FALSE(covered(screen, false, m + E, o + 1, E));

    // The page as printed: the top border is grey along the whole top right cell.
    constexpr double Dpi = 150;
    const QImage page = kit::pdfPage(pdf, { .dpi = Dpi, .gray = true, .smoothEdges = false });
    ASSERT_FALSE(page.isNull());
    const QRectF printable = printer.qprinter().pageLayout().paintRect(QPageLayout::Inch);
    const auto onPage = [&](double x, double y) {
        const QPointF p = QPointF(printable.left() * Dpi, printable.top() * Dpi)
            + pageScale.toDevice(x, y) * (Dpi / pageScale.dpiX);
        return QPoint(int(std::lround(p.x())), int(std::lround(p.y())));
    };
    // A sample of the border is drawn when a pixel within two of it, across the line, is dark.
    const auto inked = [&](double x, double y, bool horizontal) {
        const QPoint p = onPage(x, y);
        for (int d = -2; d <= 2; ++d) {
            const QPoint q = horizontal ? QPoint(p.x(), p.y() + d) : QPoint(p.x() + d, p.y());
            if (page.rect().contains(q) && qGray(page.pixel(q)) < 200)
                return true;
        }
        return false;
    };
    for (double x = m + o + 0.5; x < m + E - 0.5; x += 1)
        EXPECT_TRUE(inked(x, E, true)) << "top border at x " << x;
    for (double y = o + 0.5; y < E - 0.5; y += 1)
        EXPECT_TRUE(inked(m + E, y, false)) << "right border at y " << y;
}

} // namespace
