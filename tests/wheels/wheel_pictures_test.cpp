// Pictures of the four wheel modes for a person to look at, and the printed wheel: one
// page whose glyphs take the same slots as on the screen, round on A4 and Letter. The PNG and PDF files are kept
// in the folder named by CALVORIN_SCREENSHOTS (nothing is kept without it).
#include "chartdata/CurrentChart.h"
#include "chartfiles/ChartFilesState.h"
#include "platform/UiServices.h"
#include "platform/ui/DrawSurface.h"
#include "platform/ui/Printer.h"
#include "tests/kit/PdfPages.h"
#include "tests/kit/Pictures.h"
#include "tests/wheels/WheelsFixture.h"
#include "wheels/GlyphPlacement.h"
#include "wheels/WheelModes.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLineF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace wheels_test {
namespace {

using wheels::Draw;
using wheels::Placement;
using wheels::Staging;

// A chart with a stellium: five points within eight degrees of Capricorn (house 4 of the
// fixed sectors), three in the last degrees of Gemini.
const std::map<int, double> natal { { 1, 280.4 }, { 2, 271.9 }, { 3, 285.0 }, { 4, 223.3 }, { 5, 327.9 }, { 6, 25.2 },
    { 7, 276.8 }, { 8, 274.8 }, { 9, 273.1 }, { 10, 98.6 }, { 11, 100.4 }, { 12, 88.7 }, { 13, 125.4 }, { 14, 86.0 },
    { 15, 82.1 }, { 16, 211.9 }, { 17, 160.2 }, { 18, 11.6 }, { 19, 278.2 }, { 20, 314.3 } };

class WheelPicturesTest : public WheelsTest {
protected:
    void SetUp() override
    {
        WheelsTest::SetUp();
        auto& r = chartdata::session().Current.Results;
        auto& run = chartdata::session().Current.ChartRun;
        for (const auto& [p, l] : natal) {
            select(p, true);
            r.Natal_Geo_Long[p] = l;
            r.Natal_Geo_Decl[p] = 23.4 * std::sin(l * M_PI / 180);
            r.Natal_Helio_Long[p] = std::fmod(l + 37 * p, 360.0);
            r.Natal_Helio_Lat[p] = 0.3 * p;
            r.Transit_Geo_Long[p] = std::fmod(l + 131.3 + 2.1 * p, 360.0);
            r.Transit_Geo_Decl[p] = -r.Natal_Geo_Decl[p];
            r.Transit_Helio_Long[p] = std::fmod(l + 57 * p, 360.0);
            r.Transit_Helio_Lat[p] = -0.2 * p;
        }
        const QString blanks(N, QLatin1Char(' '));
        run.Natal_Geo_Retro_Flags = run.Natal_Helio_Retro_Flags = run.Transit_Geo_Retro_Flags = blanks;
        run.Natal_Geo_Retro_Flags[7] = u'R';
        run.Natal_Geo_Retro_Flags[8] = u'R';
        run.Transit_Geo_Retro_Flags[9] = u'R';
        run.Natal_Geo_Decl_Flags = run.Natal_Helio_Lat_Flags = QString(N, QLatin1Char('r'));
        run.Transit_Geo_Decl_Flags = run.Transit_Helio_Lat_Flags = QString(N, QLatin1Char('f'));
        run.Natal_Chart_Name = QStringLiteral("Sample natal");
        run.Transit_Chart_Name = QStringLiteral("Sample transit");
        chartfiles::DateTexts.Natal_Date_Text = QStringLiteral("1/1/2000");
        chartfiles::DateTexts.Transit_Date_Text = QStringLiteral("3/5/2024");
        chartdata::session().Current.Input.Natal_Hour = 12.0f;
        chartdata::session().Current.Input.Natal_AMPM = chartdata::session().Current.Input.Transit_AMPM
            = QStringLiteral("P.M.");
        chartdata::session().Current.Input.Natal_EastWest = chartdata::session().Current.Input.Transit_EastWest
            = QStringLiteral("West");
        chartdata::session().Current.Input.Natal_NorthSouth = chartdata::session().Current.Input.Transit_NorthSouth
            = QStringLiteral("North");
        core::Display.Chart_Kind_Name = QStringLiteral("Natal");
        shots_ = kit::pictureFolder();
        if (shots_.isEmpty())
            shots_ = temp_.path();
        QDir().mkpath(shots_);
    }
    void TearDown() override
    {
        platform::printerOutputFile().clear();
        WheelsTest::TearDown();
    }

    QString shot(const QString& name) const { return shots_ + u'/' + name; }

    // No two shown glyphs of a wheel share a slot entry, and every one stands on the ring.
    void expectSpread(int count)
    {
        std::set<double> angles;
        for (int code = 1; code <= count; ++code) {
            if (core::Settings.Geo_Opts.mid(code - 1, 1) != u'1')
                continue;
            if (wheels::hiddenAtCentre(code, Draw.Wheel_Helio_Flag == 1))
                continue;
            angles.insert(Placement.Point_Glyph_Angle[code]);
        }
        int shown = 0;
        for (int code = 1; code <= count; ++code)
            if (core::Settings.Geo_Opts.mid(code - 1, 1) == u'1'
                && !wheels::hiddenAtCentre(code, Draw.Wheel_Helio_Flag == 1))
                ++shown;
        EXPECT_EQ(int(angles.size()), shown) << "two glyphs share a slot";
    }

    QTemporaryDir temp_;
    QString shots_;
};

TEST_F(WheelPicturesTest, NatalWheelOnScreenAndPrintedLayOutAlike)
{
    core::Display.VUZ_Mode = 0;
    wheels::Setup_Natal_Chartwheel();
    wheels::Wheels* w = wheels::loadedWheels();
    ASSERT_NE(w, nullptr);
    expectSpread(N);
    // Five points crowd house 4: each on its own slot, in the order of their longitudes.
    const int stellium[] = { 2, 9, 8, 7, 19, 1, 3 };
    for (int i = 1; i < 7; ++i)
        EXPECT_LT(Placement.Point_Glyph_Angle[stellium[i - 1]], Placement.Point_Glyph_Angle[stellium[i]]);
    const auto screenAngles = Placement.Point_Glyph_Angle;
    ASSERT_TRUE(w->picture().save(shot(QStringLiteral("wheels_natal.png"))));

    platform::printerOutputFile() = shot(QStringLiteral("wheels_natal.pdf"));
    const auto startScale = core::Settings.StartScale;
    auto& printer = platform::ui::printer();
    w->paintWheel(wheels::wheelTarget(&printer, wheels::WheelDevice::Printer, false));
    const auto printedAngles = Placement.Point_Glyph_Angle;
    printer.EndDoc();
    EXPECT_EQ(printer.lastDocumentPages(), 1);
    EXPECT_TRUE(QFileInfo(shot(QStringLiteral("wheels_natal.pdf"))).size() > 0);
    EXPECT_EQ(printedAngles, screenAngles);
    EXPECT_EQ(core::Settings.StartScale, startScale) << "the printout leaves the window's scale alone";
}

TEST_F(WheelPicturesTest, CombinedWheelAndDuoWindows)
{
    core::Display.Chart_Kind_Name = QStringLiteral("NatalTransit");
    wheels::Setup_VUZ_Chartwheel();
    wheels::Show_Single_Chartwheel();
    ASSERT_NE(wheels::loadedWheels(), nullptr);
    expectSpread(2 * N);
    ASSERT_TRUE(wheels::loadedWheels()->picture().save(shot(QStringLiteral("wheels_combined.png"))));

    core::Display.VUZ_Mode = 0;
    core::Display.Chart_Kind_Name = QStringLiteral("Natal");
    wheels::Setup_Duo_Natal_Chartwheels();
    ASSERT_NE(wheels::loadedWheels_2(), nullptr);
    ASSERT_TRUE(wheels::loadedWheels_2()->picture().save(shot(QStringLiteral("wheels_2_natal.png"))));

    core::Display.Chart_Kind_Name = QStringLiteral("NatalTransit");
    wheels::Setup_Duo_VUZ_Chartwheels();
    wheels::Show_Duo_Chartwheels();
    ASSERT_NE(wheels::loadedWheels_2(), nullptr);
    ASSERT_TRUE(wheels::loadedWheels_2()->picture().save(shot(QStringLiteral("wheels_2_combined.png"))));

    // Printed: one page with both wheels, the redraw afterwards back on the screen.
    platform::printerOutputFile() = shot(QStringLiteral("wheels_2_combined.pdf"));
    kit::UiScript ui;
    ui.answerPrinter();
    wheels::Print_Chartwheel(1);
    EXPECT_EQ(platform::ui::printer().lastDocumentPages(), 1);
    EXPECT_TRUE(kit::printerScaleIsDefault()) << "the print leaves the printer's scale behind";
    ASSERT_NE(wheels::loadedWheels_2(), nullptr);
}

// The ring of a wheel as printed: its circle and the outer ends of its lens ticks, each
// measured outwards from the centre along the four axes of the page (right, up, left,
// down), in page pixels. Ticks lie on the axes with the default lens.
struct PrintedRing {
    double circle[4] {};
    double tickEnd[4] {};
};

PrintedRing measureRing(const QImage& page, QPointF centre, double from, double to)
{
    PrintedRing ring;
    const QPoint axes[4] = { { 1, 0 }, { 0, -1 }, { -1, 0 }, { 0, 1 } };
    for (int a = 0; a < 4; ++a) {
        double first = 0, last = 0;
        for (int s = int(from); s <= int(to); ++s) {
            bool dark = false;
            for (int across = -2; across <= 2 && !dark; ++across) {
                const QPoint p(int(std::lround(centre.x())) + axes[a].x() * s + axes[a].y() * across,
                    int(std::lround(centre.y())) + axes[a].y() * s + axes[a].x() * across);
                dark = page.rect().contains(p) && qGray(page.pixel(p)) < 128;
            }
            if (!dark)
                continue;
            if (first == 0)
                first = s;
            last = s;
        }
        ring.circle[a] = first;
        ring.tickEnd[a] = last;
    }
    return ring;
}

// On A4 as on Letter the printed ring is round and the ticks end on the same circle up and
// down as left and right: the scale follows the page's real shape. Read back from the PDF.
TEST_F(WheelPicturesTest, PrintedWheelIsRoundOnA4AndLetter)
{
    // The ring alone: no points, no hexagon.
    core::Settings.Geo_Opts = QString(2 * N, QLatin1Char('0'));
    core::Options.Options_Values[17] = 0;
    core::Display.VUZ_Mode = 0;
    wheels::Setup_Natal_Chartwheel();
    wheels::Wheels* w = wheels::loadedWheels();
    ASSERT_NE(w, nullptr);
    auto& printer = platform::ui::printer();
    const QPageSize saved = printer.qprinter().pageLayout().pageSize();
    constexpr double Dpi = 150;
    for (const auto& [size, name] : { std::pair { QPageSize::A4, "A4" }, std::pair { QPageSize::Letter, "Letter" } }) {
        printer.qprinter().setPageSize(QPageSize(size));
        printer.qprinter().setPageOrientation(QPageLayout::Portrait);
        printer.settingsChanged();
        const QString pdf = shot(QStringLiteral("wheels_ring_%1.pdf").arg(QLatin1String(name)));
        platform::printerOutputFile() = pdf;
        w->paintWheel(wheels::wheelTarget(&printer, wheels::WheelDevice::Printer, false));
        const platform::ui::ScaleTransform t = printer.transform();
        printer.EndDoc();
        ASSERT_EQ(printer.lastDocumentPages(), 1) << name;

        const QImage page = kit::pdfPage(pdf, { .dpi = Dpi, .gray = true, .smoothEdges = false });
        ASSERT_FALSE(page.isNull()) << name;
        // The printable area starts at the page margins.
        const QRectF paint = printer.qprinter().pageLayout().paintRect(QPageLayout::Inch);
        const double toPage = Dpi / t.dpiX;
        const QPointF centre = QPointF(paint.left() * Dpi, paint.top() * Dpi) + t.toDevice(0, 0) * toPage;
        const double unit = std::fabs(t.pixelsPerUnitX()) * toPage;
        const PrintedRing ring = measureRing(page, centre, 180 * unit, 260 * unit);
        for (int a = 0; a < 4; ++a) {
            EXPECT_NEAR(ring.circle[a], 200 * unit, 2) << name << " circle, axis " << a;
            EXPECT_NEAR(ring.tickEnd[a], 230 * unit, 0.01 * 230 * unit + 1.5) << name << " tick end, axis " << a;
        }
    }
    printer.qprinter().setPageSize(saved);
    printer.settingsChanged();
}

// One device's drawing of a wheel, in page or window pixels about the ring's centre and in
// units of the ring's radius: what a printed wheel must share with the screen's.
struct WheelGeometry {
    double ringRoundness = 0; // vertical over horizontal radius of the ring, on the device
    std::vector<double> tickInner, tickOuter; // distances of the lens ticks' ends
    std::map<QString, QPointF> glyphs; // sign and point glyphs by their character
};

WheelGeometry measureWheel(const QList<platform::ui::DrawCall>& calls, const platform::ui::ScaleTransform& t)
{
    using platform::ui::DrawCall;
    WheelGeometry g;
    const QPointF centre = t.toDevice(0, 0);
    const double ring = 200 * std::fabs(t.pixelsPerUnitX());
    const auto at = [&](double x, double y) { return (t.toDevice(x, y) - centre) / ring; };
    for (const DrawCall& c : calls) {
        if (c.kind == DrawCall::Ellipse && c.radiusX == 200 && c.x == 0 && c.y == 0) {
            g.ringRoundness = c.radiusY * std::fabs(t.pixelsPerUnitY()) / ring;
        } else if (c.kind == DrawCall::Line) {
            // A lens tick runs out from the ring (the aspect lines stay within it).
            const QPointF a = at(c.x, c.y), b = at(c.x2, c.y2);
            const double inner = std::hypot(a.x(), a.y()), outer = std::hypot(b.x(), b.y());
            if (std::fabs(inner - 1) < 0.02 && outer > inner + 0.01) {
                g.tickInner.push_back(inner);
                g.tickOuter.push_back(outer);
            }
        } else if (c.kind == DrawCall::Text && c.text.size() == 1) {
            const int code = c.text.at(0).unicode();
            const bool sign = code >= 129 && code <= 140, point = (code >= 195 && code <= 214) || code == 250;
            if (sign || point)
                g.glyphs[c.text] = at(c.x, c.y);
        }
    }
    return g;
}

// The printed wheel is the screen's wheel scaled: drawn on a Letter page and in the window,
// the ring is round on both, the lens ticks start on the ring and end at most 15 % beyond
// it (short of the texts beside them: LensTicksStopShortOfTheTextsBesideThem), and
// every sign and point glyph stands at the same place relative to the ring (within the
// larger glyphs the paper uses and its sign ring a little further out).
TEST_F(WheelPicturesTest, PrintedWheelIsTheScreenWheelScaled)
{
    using platform::ui::DrawCall;
    core::Display.VUZ_Mode = 0;
    core::Options.Options_Values[17] = 0; // no hexagon: its lines would pass for ticks
    wheels::Setup_Natal_Chartwheel();
    wheels::Wheels* w = wheels::loadedWheels();
    ASSERT_NE(w, nullptr);
    QList<DrawCall> screenCalls, paperCalls;
    w->recorder = [&](const DrawCall& c) { screenCalls << c; };
    w->Form_Paint();
    w->recorder = nullptr;
    const WheelGeometry screen = measureWheel(screenCalls, w->transform());

    // A Letter page's printable area at 150 dots per inch.
    platform::ui::ImageSurface page(QSize(1200, 1575), 150);
    page.recorder = [&](const DrawCall& c) { paperCalls << c; };
    w->paintWheel(wheels::wheelTarget(&page, wheels::WheelDevice::Printer, false));
    const WheelGeometry paper = measureWheel(paperCalls, page.transform());

    for (const auto* g : { &screen, &paper }) {
        const char* device = g == &screen ? "screen" : "paper";
        EXPECT_NEAR(g->ringRoundness, 1, 1e-9) << device;
        ASSERT_GE(g->tickInner.size(), 4u) << device;
        for (std::size_t i = 0; i < g->tickInner.size(); ++i) {
            EXPECT_NEAR(g->tickInner[i], 1, 0.005) << device << " tick " << i;
            EXPECT_LE(g->tickOuter[i], 1.156) << device << " tick " << i;
        }
    }
    ASSERT_EQ(screen.glyphs.size(), paper.glyphs.size());
    EXPECT_EQ(screen.glyphs.size(), 12u + natal.size() - 1) << "twelve signs and every point but the Earth";
    for (const auto& [text, at] : screen.glyphs) {
        ASSERT_TRUE(paper.glyphs.count(text)) << "glyph " << int(text.at(0).unicode());
        const QPointF d = paper.glyphs.at(text) - at;
        EXPECT_LT(std::hypot(d.x(), d.y()), 0.06)
            << "glyph " << int(text.at(0).unicode()) << " screen (" << at.x() << ", " << at.y() << ")";
    }
    // Both pictures stand in the same drawing: the paper's is the larger by its scale.
    EXPECT_GT(std::fabs(page.transform().pixelsPerUnitX()), std::fabs(w->transform().pixelsPerUnitX()));
}

// The lens ticks of a paint and the ink of the texts it printed, from its draw calls, in
// the wheel's user units: a tick runs out from the ring of radius R about the origin.
struct TicksAndTexts {
    std::vector<QLineF> ticks;
    std::vector<QRectF> texts;
};

TicksAndTexts ticksAndTexts(const QList<platform::ui::DrawCall>& calls, double R)
{
    using platform::ui::DrawCall;
    TicksAndTexts found;
    for (const DrawCall& c : calls) {
        if (c.kind == DrawCall::Line) {
            const double inner = std::hypot(c.x, c.y), outer = std::hypot(c.x2, c.y2);
            if (std::fabs(inner - R) < 0.02 * R && outer > inner)
                found.ticks.emplace_back(c.x, c.y, c.x2, c.y2);
        } else if (c.kind == DrawCall::Text && !c.ink.isEmpty()) {
            found.texts.push_back(c.ink);
        }
    }
    return found;
}

// Whether the segment passes through the box (points every hundredth of a unit).
bool crosses(const QLineF& line, const QRectF& box)
{
    const int steps = std::max(1, int(line.length() * 100));
    for (int i = 0; i <= steps; ++i)
        if (box.contains(line.pointAt(double(i) / steps)))
            return true;
    return false;
}

// On the screen and printed on A4 and on Letter, no lens tick runs into a glyph or a degree
// text (the chart's points crowd both ends of Gemini, at the top tick): each stops short of
// the first text in its way, and one with none in its way runs its whole length, 30 units
// beyond the ring. The single wheel, natal and combined. (Run at scale factors 1 and 2.)
TEST_F(WheelPicturesTest, LensTicksStopShortOfTheTextsBesideThem)
{
    using platform::ui::DrawCall;
    auto& printer = platform::ui::printer();
    const QPageSize saved = printer.qprinter().pageLayout().pageSize();
    for (const bool combined : { false, true }) {
        core::Display.VUZ_Mode = combined ? 1 : 0;
        core::Display.Chart_Kind_Name = combined ? QStringLiteral("NatalTransit") : QStringLiteral("Natal");
        if (combined) {
            wheels::Setup_VUZ_Chartwheel();
            wheels::Show_Single_Chartwheel();
        } else {
            wheels::Setup_Natal_Chartwheel();
        }
        wheels::Wheels* w = wheels::loadedWheels();
        ASSERT_NE(w, nullptr);
        for (const char* device : { "screen", "A4", "Letter" }) {
            SCOPED_TRACE(std::string(combined ? "combined, " : "natal, ") + device);
            QList<DrawCall> calls;
            if (device == std::string("screen")) {
                w->recorder = [&](const DrawCall& c) { calls << c; };
                w->Form_Paint();
                w->recorder = nullptr;
            } else {
                printer.qprinter().setPageSize(
                    QPageSize(device == std::string("A4") ? QPageSize::A4 : QPageSize::Letter));
                printer.settingsChanged();
                platform::printerOutputFile() = shot(QStringLiteral("wheels_ticks_%1.pdf").arg(QLatin1String(device)));
                printer.recorder = [&](const DrawCall& c) { calls << c; };
                w->paintWheel(wheels::wheelTarget(&printer, wheels::WheelDevice::Printer, false));
                printer.recorder = nullptr;
                printer.EndDoc();
            }
            const TicksAndTexts found = ticksAndTexts(calls, 200);
            ASSERT_FALSE(found.texts.empty());
            int shortened = 0;
            for (const QLineF& tick : found.ticks) {
                for (const QRectF& text : found.texts)
                    EXPECT_FALSE(crosses(tick, text))
                        << "the tick to (" << tick.x2() << ", " << tick.y2() << ") runs through the text at ("
                        << text.x() << ", " << text.y() << ")";
                // The whole tick, out to 230: shortened only where a text stands in its way.
                const QLineF whole(tick.p1(), tick.p1() * (230.0 / 200));
                const bool inTheWay = std::any_of(found.texts.begin(), found.texts.end(),
                    [&](const QRectF& t) { return crosses(whole, t.adjusted(-2.01, -2.01, 2.01, 2.01)); });
                if (inTheWay)
                    ++shortened;
                else
                    EXPECT_LT(QLineF(tick.p2(), whole.p2()).length(), 1e-6) << "a tick with nothing in its way";
            }
            EXPECT_LE(found.ticks.size(), 12u);
            EXPECT_GE(shortened, 1) << "the test chart has no text in a tick's way";
        }
    }
    printer.qprinter().setPageSize(saved);
    printer.settingsChanged();
}

} // namespace
} // namespace wheels_test
