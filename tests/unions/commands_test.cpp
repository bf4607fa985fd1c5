// The commands of the union views, from the controls they set and the drawing calls they
// leave: Auto-find with "Next" and "Previous", perimeters by click and by button, the
// background, "All within range" and the sign and house windows.
#include "UnionsFixture.h"

#include <QTest>
#include <initializer_list>

namespace {

using namespace uniontest;
using platform::ui::RGB;

constexpr double M = 5.0;
const QString Natal_Caption = QStringLiteral("Select and view planetary eclipses/unions");
const QString VUZ_Caption = QStringLiteral("Select and view VUZ planetary eclipses/unions");

class UnionCommandsTest : public UnionsTest {
protected:
    // Only the points listed take part (both halves of Geo_Opts).
    static void selectOnly(std::initializer_list<int> points)
    {
        core::Settings.Geo_Opts = QString(2 * N, QLatin1Char('0'));
        for (int p : points)
            select(p);
    }
    // The natal points whose box is ticked.
    static std::vector<int> ticked(unions::UnionView* w)
    {
        std::vector<int> out;
        for (int p = 1; p <= N; ++p)
            if ((w->kind().twoCharts ? w->chkNatalPlanet[p + 52] : w->Check1[p - 1])->Value() == 1)
                out.push_back(p);
        return out;
    }
    static std::vector<int> tickedTransit(unions::UnionView* w)
    {
        std::vector<int> out;
        for (int p = 1; p <= N; ++p)
            if (w->chkTransitPlanet[p - 1]->Value() == 1)
                out.push_back(p);
        return out;
    }
    // The points whose glyph the last drawing placed (slots 1..N).
    static std::vector<int> drawn(const unions::UnionViewState& s)
    {
        std::vector<int> out;
        for (int p = 1; p <= N; ++p)
            if (s.Glyph_X[p] != -32767.0f)
                out.push_back(p);
        return out;
    }
    static std::vector<DrawCall> ellipses(unions::UnionView* w, const std::function<void()>& f)
    {
        return ofKind(record(*w->picture(), f), DrawCall::Ellipse);
    }
};

using Points = std::vector<int>;

// Auto-find lists the pairs and shows the first: its first body the primary, only its
// second body ticked, the counter in the caption; "Next" and "Previous" wrap and return
// to the whole plane. The window's own ticks play no part in the search.
TEST_F(UnionCommandsTest, AutoFindShowsEachUnionAndNextAndPreviousWrap)
{
    selectOnly({ 1, 2, 3, 5, 6 });
    natal(1, 100, 10);
    natal(2, 110, 12);
    natal(3, 114.14, 17.77); // on both limits from the Sun
    natal(4, 101, 10); // the Moon: beside the Sun but not selected
    natal(5, 359.5, 0);
    natal(6, 0.3, 2); // across 0 Aries
    auto* w = open<unions::frmEclipses>();
    w->Check1[3]->setValue(1);
    w->cmdWindowPlus->click();
    const auto& s = unions::Eclipses;
    ASSERT_EQ(s.Window_Number, 1);

    w->cmdAutoFind->click();
    ASSERT_EQ(s.Union_Count, 4);
    const int pairs[4][2] = { { 1, 2 }, { 1, 3 }, { 2, 3 }, { 5, 6 } };
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(s.Union_Rows[c].First, pairs[c][0]) << c;
        EXPECT_EQ(s.Union_Rows[c].Second, pairs[c][1]) << c;
    }
    EXPECT_NEAR(s.Union_Rows[3].Long_Distance, 0.8, 1e-9) << "folded across 0 Aries";
    EXPECT_NEAR(s.Union_Rows[3].Vertical_Distance, 2, 1e-9);
    EXPECT_EQ(s.Window_Number, 0);

    // Each union shown: caption, primary, the one ticked body, and the picture drawn for it.
    const struct {
        void (unions::UnionView::*command)();
        int current, primary, second;
    } steps[] = {
        { nullptr, 1, 1, 2 },
        { &unions::UnionView::cmdPreviousUnion_Click, 4, 5, 6 },
        { &unions::UnionView::cmdPreviousUnion_Click, 3, 2, 3 },
        { &unions::UnionView::cmdNextUnion_Click, 4, 5, 6 },
        { &unions::UnionView::cmdNextUnion_Click, 1, 1, 2 },
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.current);
        unions::Eclipses.Window_Number = 3;
        if (step.command)
            (w->*step.command)();
        EXPECT_EQ(s.Window_Number, step.command ? 0 : 3);
        EXPECT_EQ(s.Current_Union, step.current);
        EXPECT_EQ(
            w->windowTitle(), Natal_Caption + QStringLiteral(" - #%1 out of 4 eclipses/unions").arg(step.current));
        EXPECT_EQ(w->primaryPoint(), step.primary);
        EXPECT_EQ(ticked(w), (Points { step.second }));
        if (step.command) {
            EXPECT_EQ(drawn(s), (Points { std::min(step.primary, step.second), std::max(step.primary, step.second) }));
            EXPECT_NEAR(glyphCentre(s, step.primary).x(), M, 1e-4);
        }
    }
    EXPECT_NEAR(glyphCentre(s, 2).x(), M - 10, 1e-4);

    // Nothing found: the caption loses its counter, the picture stays, Next and Previous
    // do nothing (the window shown stays).
    natal(2, 200, 12);
    natal(3, 300, 12);
    natal(6, 20, 2);
    const int before = w->redrawCount();
    w->cmdAutoFind->click();
    EXPECT_EQ(s.Union_Count, 0);
    EXPECT_EQ(w->windowTitle(), Natal_Caption);
    EXPECT_EQ(w->redrawCount(), before);
    w->cmdWindowPlus->click();
    const int after = w->redrawCount();
    w->cmdNextUnion->click();
    w->cmdPreviousUnion->click();
    EXPECT_EQ(s.Window_Number, 1);
    EXPECT_EQ(w->redrawCount(), after);
}

// The house view keeps a table of its own: an Auto-find in the natal view with fewer
// unions never makes the house view step past its table, and the other way round.
TEST_F(UnionCommandsTest, NatalAndHouseViewsStepThroughTablesOfTheirOwn)
{
    selectOnly({ 2, 3, 5, 6 });
    natal(2, 110, 12);
    natal(3, 115, 10);
    natal(5, 120, 11);
    natal(6, 300, 0);
    auto* houses = open<unions::frmEclipses_houses>();
    houses->cmdAutoFind->click();
    ASSERT_EQ(unions::EclipsesHouses.Union_Count, 3);
    houses->cmdPreviousUnion->click();
    EXPECT_EQ(unions::EclipsesHouses.Current_Union, 3);

    natal(5, 200, 11);
    auto* w = open<unions::frmEclipses>();
    w->cmdAutoFind->click();
    ASSERT_EQ(unions::Eclipses.Union_Count, 1);

    houses->cmdNextUnion->click();
    EXPECT_EQ(unions::EclipsesHouses.Current_Union, 1);
    houses->cmdPreviousUnion->click();
    EXPECT_EQ(houses->windowTitle(), Natal_Caption + QStringLiteral(" - #3 out of 3 eclipses/unions"));
    EXPECT_EQ(houses->primaryPoint(), 3);
    EXPECT_EQ(ticked(houses), (Points { 5 }));
    w->cmdNextUnion->click();
    EXPECT_EQ(w->windowTitle(), Natal_Caption + QStringLiteral(" - #1 out of 1 eclipse/union"));
    EXPECT_EQ(ticked(w), (Points { 3 }));
}

// The two-chart view pairs every natal body with every transit body (a body with itself
// too) and shows a union as the natal primary with its own box and the transit box ticked.
TEST_F(UnionCommandsTest, TwoChartUnionsTickTheNatalPrimaryAndTheTransitBody)
{
    selectOnly({ 3, 5 });
    natal(3, 200, 10);
    transit(3, 205, 12);
    natal(5, 10, 0);
    transit(5, 356, 1); // 346 apart: 14 across 0 Aries
    auto* w = open<unions::frmVUZEclipses>();
    w->cmdAutoFind->click();
    const auto& s = unions::VUZEclipses;
    ASSERT_EQ(s.Union_Count, 2);
    EXPECT_NEAR(s.Union_Rows[1].Long_Distance, 14, 1e-9);
    for (int c : { 1, 2, 1 }) {
        SCOPED_TRACE(c);
        if (c != s.Current_Union)
            w->cmdNextUnion->click();
        const int p = c == 1 ? 3 : 5;
        EXPECT_EQ(w->windowTitle(), VUZ_Caption + QStringLiteral(" - #%1 out of 2 eclipses/unions").arg(c));
        EXPECT_EQ(w->primaryPoint(), p);
        EXPECT_EQ(ticked(w), (Points { p }));
        EXPECT_EQ(tickedTransit(w), (Points { p })) << "the transit Moon of the opening is cleared";
        EXPECT_NEAR(glyphCentre(s, N + p).x(), c == 1 ? M - 5 : M + 14, 1e-4);
    }
}

// A click inside a glyph's box (edges included) rings that body: left button large, any
// other small, centred half a unit above the box's middle; a click beside every glyph
// draws nothing.
TEST_F(UnionCommandsTest, ClickOnAGlyphRingsItAndBesideItNothing)
{
    selectOnly({ 2, 3, 5 });
    natal(1, 100, 10, 95, 0.5);
    natal(2, 110, -5, 120, 1);
    natal(3, 90, 20, 80, -1);
    natal(5, 100, -30, 100, 0.2);
    natal(11, 0, 0, 110, 0); // the Earth: the heliocentric primary (the Sun's button selects it)
    for (bool helioMode : { false, true }) {
        SCOPED_TRACE(helioMode);
        chartdata::Switches.Helio = helioMode;
        auto* w = open<unions::frmEclipses>();
        for (int i : { 1, 2, 4 })
            w->Check1[i]->setValue(1);
        const auto& s = unions::Eclipses;
        const double b = helioMode ? 1.414 : 7.77;
        const std::vector<int> bodies = helioMode ? Points { 2, 3, 5, 11 } : Points { 1, 2, 3, 5 };
        ASSERT_EQ(drawn(s), bodies);
        for (int p : bodies) {
            SCOPED_TRACE(p);
            const double x = s.Glyph_X[p], y = s.Glyph_Y[p], wd = s.Glyph_Width[p], h = s.Glyph_Height[p];
            for (const auto& [button, k] : { std::pair { 1, 1.0 }, { 2, 2.0 }, { 4, 2.0 } }) {
                const auto rings = ellipses(w, [&] { w->pic0_MouseUp(button, 0, x + wd / 2, y - h / 2); });
                ASSERT_EQ(rings.size(), 1u) << "button " << button;
                EXPECT_NEAR(rings[0].x, x + wd / 2, 1e-4);
                EXPECT_NEAR(rings[0].y, y - h / 2 + 0.5, 1e-4);
                EXPECT_NEAR(rings[0].radiusX, 14.14 / k, 1e-4);
                EXPECT_NEAR(rings[0].radiusY, b / k, 1e-4);
                EXPECT_EQ(rings[0].color, RGB(0, 255, 255)) << "light cyan on black";
            }
            EXPECT_EQ(ellipses(w, [&] { w->pic0_MouseUp(1, 0, x, y); }).size(), 1u) << "the corner is inside";
            EXPECT_EQ(ellipses(w, [&] { w->pic0_MouseUp(1, 0, x + wd, y - h); }).size(), 1u);
            const double d = 0.01;
            for (const auto& [cx, cy] : { std::pair { x - d, y - h / 2 }, { x + wd + d, y - h / 2 },
                     { x + wd / 2, y + d }, { x + wd / 2, y - h - d } })
                EXPECT_TRUE(ellipses(w, [&] { w->pic0_MouseUp(1, 0, cx, cy); }).empty()) << cx << ", " << cy;
        }
        EXPECT_TRUE(ellipses(w, [&] { w->pic0_MouseUp(1, 0, -20, -20); }).empty()) << "empty plane";
    }
}

// The picture's mouse buttons, released over a glyph: the left one rings it large, the
// right one small; released beside it, nothing.
TEST_F(UnionCommandsTest, MouseReleasedOverAGlyphRingsIt)
{
    selectOnly({ 1, 3 });
    natal(1, 100, 10);
    natal(3, 90, -12);
    auto* w = open<unions::frmEclipses>();
    w->Check1[2]->setValue(1);
    const QPointF venus = glyphCentre(unions::Eclipses, 3);
    const auto t = w->picture()->transform();
    for (const auto& [button, radius] : { std::pair { Qt::LeftButton, 14.14 }, { Qt::RightButton, 7.07 } }) {
        const auto rings = ellipses(
            w, [&] { QTest::mouseClick(w->picture(), button, {}, t.toDevice(venus.x(), venus.y()).toPoint()); });
        ASSERT_EQ(rings.size(), 1u);
        EXPECT_NEAR(rings[0].radiusX, radius, 1e-4);
        EXPECT_NEAR(rings[0].x, venus.x(), 1e-4);
    }
    EXPECT_TRUE(ellipses(w, [&] {
        QTest::mouseClick(w->picture(), Qt::LeftButton, {}, t.toDevice(venus.x() + 5, venus.y()).toPoint());
    }).empty());
}

// "Large perimeter" and "Small perimeter" ring every drawn body once, in the two-chart
// view natal and transit bodies; the colour follows the background; any redraw (the
// background, "Clear perimeters") draws none.
TEST_F(UnionCommandsTest, PerimeterButtonsRingEveryDrawnBody)
{
    selectOnly({ 1, 2, 3 });
    natal(1, 100, 10);
    natal(2, 120, -5);
    transit(3, 80, 20);
    auto* w = open<unions::frmVUZEclipses>();
    w->chkTransitPlanet[3]->setValue(0);
    w->chkNatalPlanet[54]->setValue(1);
    w->chkTransitPlanet[2]->setValue(1);
    const auto& s = unions::VUZEclipses;
    const int ringed[] = { 1, 2, N + 3 };

    const auto largeRings = ellipses(w, [&] { w->cmdLargePerimeter->click(); });
    ASSERT_EQ(largeRings.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const QPointF c = glyphCentre(s, ringed[i]);
        EXPECT_NEAR(largeRings[i].x, c.x(), 1e-4) << i;
        EXPECT_NEAR(largeRings[i].y, c.y() + 0.5, 1e-4) << i;
        EXPECT_NEAR(largeRings[i].radiusX, 14.14, 1e-4);
    }
    const auto smallRings = ellipses(w, [&] { w->cmdSmallPerimeter->click(); });
    ASSERT_EQ(smallRings.size(), 3u);
    EXPECT_NEAR(smallRings[2].radiusX, 7.07, 1e-4);
    EXPECT_NEAR(smallRings[2].radiusY, 3.885, 1e-4);

    // Grey background: blue rings; the toggle's redraw has none.
    const auto toggled = record(*w->picture(), [&] { w->cmdToggleBackgroundColor->click(); });
    for (const DrawCall& c : ofKind(toggled, DrawCall::Ellipse))
        EXPECT_NE(c.color, RGB(0, 255, 255));
    const auto blue = ellipses(w, [&] { w->cmdLargePerimeter->click(); });
    ASSERT_EQ(blue.size(), 3u);
    EXPECT_EQ(blue[0].color, RGB(0, 0, 255));
}

// "Toggle background color" cycles grey, white and black from the black of the opening.
TEST_F(UnionCommandsTest, BackgroundCyclesGreyWhiteBlack)
{
    auto* w = open<unions::frmEclipses>();
    const std::uint32_t colours[] = { RGB(192, 192, 192), RGB(255, 255, 255), RGB(0, 0, 0), RGB(192, 192, 192) };
    for (int i = 0; i < 4; ++i) {
        const int before = w->redrawCount();
        w->cmdToggleBackgroundColor->click();
        EXPECT_EQ(unions::Eclipses.Background_Index, i % 3) << i;
        EXPECT_EQ(w->picture()->BackColor(), colours[i]) << i;
        EXPECT_EQ(w->redrawCount(), before + 1);
    }
}

// "All within range" ticks exactly the selected bodies within 35.175 degrees of the
// centre: the primary on the whole plane, the window's centre in a sign window.
TEST_F(UnionCommandsTest, AllWithinRangeTicksExactlyTheBodiesInRange)
{
    selectOnly({ 1, 2, 3, 5, 6, 7, 9, 11 });
    natal(1, 10, 0); // the primary
    natal(2, 350, 3); // 20 away across 0 Aries
    natal(3, 45.17, 1); // inside the limit
    natal(5, 45.18, 1); // just beyond it
    natal(6, 5, 0);
    natal(7, 290, 0);
    natal(8, 12, 0); // not selected: its box is left as it is
    natal(9, 200, 0);
    natal(11, 15, 0); // the Earth, which the geocentric view cannot show
    auto* w = open<unions::frmEclipses>();
    w->Check1[7]->setValue(1);
    w->Check1[8]->setValue(1);
    w->cmdAllWithinRange->click();
    // The opening tick took the Sun's box (the primary, skipped by the range pass).
    EXPECT_EQ(ticked(w), (Points { 1, 2, 3, 6, 8 }));
    EXPECT_EQ(drawn(unions::Eclipses), (Points { 1, 2, 3, 6, 8 }));

    // Sign window 6 (centre 330): 5 is 35 away, 290 is 40; the primary is tested like any
    // body. The opening tick took the first clear box, the Moon's (not selected: it stays).
    w->cmdWindowMinus->click();
    ASSERT_EQ(unions::Eclipses.Window_Number, 6);
    EXPECT_EQ(ticked(w), (Points { 2, 4, 6, 8 }));
    // Again: the opening tick takes the Sun's box, the range pass clears it.
    w->cmdAllWithinRange->click();
    EXPECT_EQ(ticked(w), (Points { 2, 4, 6, 8 }));
    EXPECT_EQ(drawn(unions::Eclipses), (Points { 2, 4, 6, 8 }));

    // The two-chart view: the natal primary's own box is ticked, transit bodies are
    // measured from the natal primary.
    transit(1, 40, 0);
    transit(2, 50, 0);
    transit(3, 340, 0);
    for (int p : { 5, 6, 7, 9 })
        transit(p, 200, 0);
    auto* vuz = open<unions::frmVUZEclipses>();
    vuz->cmdAllWithinRange->click();
    EXPECT_EQ(ticked(vuz), (Points { 1, 2, 3, 6 }));
    EXPECT_EQ(tickedTransit(vuz), (Points { 1, 3, 4 })) << "the opening's Moon is not selected and stays";
}

// The sign and house buttons walk the windows with their wrap; each step selects the
// bodies of the new window and draws it; "Helio" stops the house buttons only.
TEST_F(UnionCommandsTest, WindowStepsWalkTheZodiacWithWrap)
{
    selectOnly({ 1, 2 });
    natal(1, 100, 0, 100, 0);
    natal(2, 40, 0, 40, 0);
    auto* w = open<unions::frmEclipses>();
    auto* vuz = open<unions::frmVUZEclipses>();
    const struct {
        int step, window;
    } signs[] = { { -1, 6 }, { 1, 1 }, { 1, 2 }, { -1, 1 }, { -1, 6 }, { -1, 5 }, { 1, 6 }, { 1, 1 } };
    for (const auto& s : signs) {
        SCOPED_TRACE(s.window);
        const auto calls = record(*w->picture(), [&] { (s.step > 0 ? w->cmdWindowPlus : w->cmdWindowMinus)->click(); });
        EXPECT_EQ(unions::Eclipses.Window_Number, s.window);
        const double centre = 60 * s.window - 30;
        // The label right of the centre counts from the window's centre; the two sign
        // glyphs stand above the plane.
        EXPECT_FALSE(texts(calls, unionscalc::Sign_Degrees_Text(centre - 23.45f / 2.0)).empty());
        for (int code : { 181 + 2 * s.window, 180 + 2 * s.window }) {
            int large = 0;
            for (const DrawCall& c : texts(calls, QString(QChar(code))))
                large += c.fontSize == 16;
            EXPECT_EQ(large, 1) << code;
        }
        EXPECT_EQ(w->Check1[1]->Value(), unionscalc::Within_Range(centre, 40) ? 1 : 0);
    }
    EXPECT_EQ(unions::VUZEclipses.Window_Number, 0) << "the two-chart view keeps its own window";
    vuz->cmdWindowPlus->click();
    EXPECT_EQ(unions::VUZEclipses.Window_Number, 1);
    EXPECT_EQ(unions::Eclipses.Window_Number, 1);

    // Houses of the natural system: house n runs from 30 (n - 1) to 30 n.
    auto* h = open<unions::frmEclipses_houses>();
    const auto& hs = unions::EclipsesHouses;
    const struct {
        int step, house;
    } houses[] = { { 1, 1 }, { -1, 12 }, { 1, 1 }, { 1, 2 }, { -1, 1 }, { -1, 12 }, { -1, 11 } };
    for (const auto& s : houses) {
        SCOPED_TRACE(s.house);
        (s.step > 0 ? h->cmdWindowPlus : h->cmdWindowMinus)->click();
        EXPECT_EQ(hs.Window_Number, s.house);
        EXPECT_NEAR(hs.House_Window_Centre, 30 * s.house - 15, 1e-6);
        EXPECT_NEAR(hs.House_Window_Width, 30, 1e-6);
    }
    chartdata::Switches.Helio = true;
    const int before = h->redrawCount();
    h->cmdWindowPlus->click();
    h->cmdWindowMinus->click();
    EXPECT_EQ(hs.Window_Number, 11);
    EXPECT_EQ(h->redrawCount(), before);
    w->cmdWindowPlus->click();
    EXPECT_EQ(unions::Eclipses.Window_Number, 2) << "the sign buttons step heliocentrically";
}

} // namespace
