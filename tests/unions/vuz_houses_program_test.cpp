// The natal-by-transit house view in the running program, as a user meets it: opened from
// the house wheel of a chart pair, it shows the natal bodies black (on a white
// background) and the transit bodies red round the primary body and in each natal house
// in turn; a click on a glyph rings it; "+" keeps the house shown; the printed page has
// round circles on A4 and on Letter (read back from the PDF). Pictures and pages go to
// the folder named by CALVORIN_SCREENSHOTS.
#include "UnionProgramFixture.h"
#include "chartdata/CurrentChart.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DrawSurface.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Printer.h"
#include "tests/kit/PdfPages.h"
#include "unions/frmVUZEclipses_houses.h"
#include "unionscalc/UnionGeometry.h"
#include "wheels/wheels_small_geo_houses.h"

#include <QAction>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <cmath>
#include <set>

namespace {

using platform::ui::DrawCall;
using platform::ui::RGB;
using unions::frmVUZEclipses_houses;
using uniontest::UnionProgramFixture;
constexpr int N = core::Num_Points;

class VuzHousesProgramTest : public UnionProgramFixture {
protected:
    // The house wheel of the chart pair, then its "View house VUZ eclipses/unions".
    frmVUZEclipses_houses* openFromTheHouseWheel()
    {
        kit::trigger(QStringLiteral("mnuWheelsVUZ_houses"));
        settle();
        auto* wheel = wheels::loadedHouseWheel();
        EXPECT_NE(wheel, nullptr);
        if (!wheel)
            return nullptr;
        EXPECT_FALSE(wheel->menuItem(QStringLiteral("mnuViewEclipses"))->isVisible());
        QAction* item = wheel->menuItem(QStringLiteral("mnuViewVUZEclipses"));
        EXPECT_TRUE(item->isVisible());
        EXPECT_EQ(item->text(), QStringLiteral("View house VUZ eclipses/unions"));
        item->trigger();
        settle();
        return forms::loadedForm<frmVUZEclipses_houses>();
    }
    // The glyphs of a drawing (glyph font at 18 points) by colour.
    static std::vector<DrawCall> glyphs(const std::vector<DrawCall>& calls, std::uint32_t colour)
    {
        std::vector<DrawCall> out;
        for (const DrawCall& c : calls)
            if (c.kind == DrawCall::Text && c.fontSize == 18 && c.color == colour)
                out.push_back(c);
        return out;
    }
    static std::vector<DrawCall> record(platform::ui::DrawSurface& s, const std::function<void()>& f)
    {
        std::vector<DrawCall> calls;
        s.recorder = [&calls](const DrawCall& c) { calls.push_back(c); };
        f();
        s.recorder = nullptr;
        return calls;
    }
};

TEST_F(VuzHousesProgramTest, FromTheHouseWheelThroughEveryHouse)
{
    knownChart();
    auto* w = openFromTheHouseWheel();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Select and view VUZ planetary eclipses/unions"));
    EXPECT_EQ(w->Selected_House(), 0);
    EXPECT_EQ(w->Background_Color_Mode(), 2);
    EXPECT_TRUE(kit::grab(QStringLiteral("frmVUZEclipses_houses"), shot(QStringLiteral("vuz_houses_opened.png"))));
    EXPECT_TRUE(kit::clippedTexts(w).isEmpty()) << kit::clippedTexts(w).join(u'\n').toStdString();

    // White background: natal glyphs black, transit glyphs red. Every body the chart
    // selects (the Earth aside) is ticked within range of the primary Sun.
    kit::click(QStringLiteral("cmdToggleBackgroundColor"));
    kit::click(QStringLiteral("cmdToggleBackgroundColor"));
    ASSERT_EQ(w->Background_Color_Mode(), 1);
    auto calls = record(*w->pic1, [] { kit::click(QStringLiteral("cmdAllWithinRange")); });
    const auto& r = chartdata::session().Current.Results;
    const double sun = r.Natal_Geo_Long[1];
    EXPECT_FALSE(glyphs(calls, RGB(0, 0, 0)).empty());
    EXPECT_FALSE(glyphs(calls, RGB(255, 0, 0)).empty());
    for (int p = 1; p <= 10; ++p) {
        EXPECT_EQ(w->chkNatalPlanet[p + 52]->Value(), unionscalc::Within_Range(sun, r.Natal_Geo_Long[p]) ? 1 : 0) << p;
        EXPECT_EQ(w->chkTransitPlanet[p - 1]->Value(), unionscalc::Within_Range(sun, r.Transit_Geo_Long[p]) ? 1 : 0)
            << p;
    }

    // House by house: each house centred on its middle with its cusps; across the twelve
    // houses every natal and transit body among the first ten is shown, black or red, in
    // the band of the plane.
    std::set<int> shownNatal, shownTransit;
    for (int house = 1; house <= 12; ++house) {
        SCOPED_TRACE(house);
        calls = record(*w->pic1, [] { kit::click(QStringLiteral("cmdHouseByHousePlus")); });
        ASSERT_EQ(w->Selected_House(), house);
        const auto& s = unions::VUZEclipsesHouses;
        for (int p = 1; p <= 10; ++p) {
            if (w->chkNatalPlanet[p + 52]->Value() == 1) {
                shownNatal.insert(p);
                EXPECT_LE(std::fabs(glyphCentre(s, p).x() - 5), 35.2) << "natal " << p;
            }
            if (w->chkTransitPlanet[p - 1]->Value() == 1) {
                shownTransit.insert(p);
                EXPECT_LE(std::fabs(glyphCentre(s, N + p).x() - 5), 35.2) << "transit " << p;
            }
        }
        for (const DrawCall& c : glyphs(calls, RGB(255, 255, 0)))
            ADD_FAILURE() << "a yellow glyph on white: " << c.text.toStdString();
        EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                      [](const DrawCall& c) { return c.kind == DrawCall::Line && c.color == RGB(0, 0, 255); }),
            2)
            << "the two cusp lines";
        if (house == 10) {
            EXPECT_TRUE(
                kit::grab(QStringLiteral("frmVUZEclipses_houses"), shot(QStringLiteral("vuz_houses_house10.png"))));
        }
    }
    EXPECT_EQ(shownNatal.size(), 10u);
    EXPECT_EQ(shownTransit.size(), 10u);

    // "+" moves the natal chart by a day and keeps the house shown.
    const double before = r.Natal_Geo_Long[1];
    kit::click(QStringLiteral("cmdNext"));
    EXPECT_EQ(w->Selected_House(), 12);
    EXPECT_NEAR(unionscalc::Longitude_Offset(r.Natal_Geo_Long[1], before), 0.96, 0.05);

    // A click on a drawn natal glyph rings it with the large perimeter, in blue.
    int slot = 0;
    for (int p = 1; p <= 10 && !slot; ++p)
        if (w->chkNatalPlanet[p + 52]->Value() == 1)
            slot = p;
    ASSERT_NE(slot, 0);
    const QPointF at = glyphCentre(unions::VUZEclipsesHouses, slot);
    const auto t = w->pic1->transform();
    calls = record(
        *w->pic1, [&] { QTest::mouseClick(w->pic1, Qt::LeftButton, {}, t.toDevice(at.x(), at.y()).toPoint()); });
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].kind, DrawCall::Ellipse);
    EXPECT_NEAR(calls[0].radiusX, 14.14, 1e-4);
    EXPECT_NEAR(calls[0].radiusY, 7.77, 0.05);
    EXPECT_EQ(calls[0].color, RGB(0, 0, 255));
    EXPECT_TRUE(kit::grab(QStringLiteral("frmVUZEclipses_houses"), shot(QStringLiteral("vuz_houses_ring.png"))));

    // Auto-find: the first union, natal body the primary, back to the range view.
    kit::click(QStringLiteral("cmdAutoFind"));
    ASSERT_GT(w->Num_Unions(), 0);
    EXPECT_EQ(w->Selected_House(), 0);
    EXPECT_EQ(w->primaryPoint(), w->Union_List().front().First);
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
}

// The printed view on A4 and on Letter, read back from the PDF: the violet circles are as
// wide as they are high on the page. A cancelled printer dialog prints nothing.
TEST_F(VuzHousesProgramTest, PrintedPageIsRoundOnA4AndLetter)
{
    knownChart();
    auto* w = openFromTheHouseWheel();
    ASSERT_NE(w, nullptr);
    kit::click(QStringLiteral("cmdHouseByHousePlus"));
    auto& printer = platform::ui::printer();
    for (const auto& [size, name] : { std::pair { QPageSize::A4, "A4" }, std::pair { QPageSize::Letter, "Letter" } }) {
        SCOPED_TRACE(name);
        printer.qprinter().setPageSize(QPageSize(size));
        printer.qprinter().setPageOrientation(QPageLayout::Portrait);
        printer.settingsChanged();
        const QString pdf = shot(QStringLiteral("vuz_houses_%1.pdf").arg(QLatin1String(name)));
        QFile::remove(pdf);
        kit::setPrinterPdf(pdf);
        ui_.answerPrinter();
        kit::click(QStringLiteral("cmdPrint"));
        ASSERT_EQ(printer.lastDocumentPages(), 1);
        EXPECT_EQ(w->Printing_Unions(), 0);

        const QImage page = kit::pdfPage(pdf, { .dpi = 100, .smoothEdges = false });
        ASSERT_FALSE(page.isNull());
        // The violet of the circles and axes: their extent is the outer circle's.
        QRect violet;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x) {
                const QColor c = page.pixelColor(x, y);
                if (std::abs(c.red() - 160) < 40 && std::abs(c.green() - 80) < 40 && c.blue() > 200)
                    violet |= QRect(x, y, 1, 1);
            }
        ASSERT_GT(violet.width(), page.width() / 2) << "the plane fills most of the page's width";
        EXPECT_NEAR(violet.width(), violet.height(), 3) << "round on the paper";
    }
    // A cancelled printer dialog prints nothing, draws nothing and leaves no hourglass.
    const QString cancelled = shot(QStringLiteral("vuz_houses_cancelled.pdf"));
    QFile::remove(cancelled);
    kit::setPrinterPdf(cancelled);
    const int before = w->redrawCount();
    ui_.cancelDialog();
    kit::click(QStringLiteral("cmdPrint"));
    EXPECT_FALSE(QFileInfo::exists(cancelled));
    EXPECT_EQ(w->redrawCount(), before);
    EXPECT_EQ(w->Printing_Unions(), 0);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
}

} // namespace
