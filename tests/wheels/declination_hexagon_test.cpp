// The declination hexagon: slot tables, where each group's layout puts a point's glyph
// (the recorded click position), the group of a declination, the capacities, the
// placement with its thinning and overflow lines.
#include "chartdata/CurrentChart.h"
#include "tests/wheels/WheelsFixture.h"
#include "wheels/DeclinationHexagon.h"
#include "wheels/WheelPainters.h"

namespace wheels_test {
namespace {

using wheels::Draw;
using wheels::Hexagon;
using wheels::Placement;
using wheels::Staging;

class DeclinationHexagonTest : public WheelsTest {
protected:
    void SetUp() override
    {
        WheelsTest::SetUp();
        hexagon_ = Hexagon;
        Hexagon = {};
        core::Options.Options_Values[17] = 1;
        core::Options.Options_Values[43] = 0;
        core::Display.VUZ_Mode = 0;
    }
    void TearDown() override
    {
        Hexagon = hexagon_;
        WheelsTest::TearDown();
    }

    // Loads the window that draws (Wheels, or Wheels_2 for duo) with the glyph font. The duo
    // window takes its size on a 1920 x 1080 screen, where the labels of a full side column
    // stand apart at their own sizes (in a smaller window some leave for the overflow list).
    void useWindow(bool duo)
    {
        Staging.Duo_Wheel_Shown = duo ? 1 : 0;
        platform::ui::DrawSurface* t = duo ? static_cast<platform::ui::DrawSurface*>(wheels::loadWheels_2())
                                           : static_cast<platform::ui::DrawSurface*>(wheels::loadWheels());
        if (duo)
            wheels::loadWheels_2()->resize(1609, 1036);
        t->Scale(-300, 225, 300, -225);
        t->FontName = core::Run.Glyph_Font_Name;
        surface_ = t;
        if (duo)
            wheels::Fill_Duo_Side_Slots();
    }

    // The window as the paint hands it over, with the selection in force now.
    wheels::WheelTarget target() const { return wheels::wheelTarget(surface_, wheels::WheelDevice::Screen, false); }
    platform::ui::DrawSurface* surface_ = nullptr;

    std::pair<double, double> clickOf(int code) const { return { Draw.Decl_Click_X[code], Draw.Decl_Click_Y[code] }; }

    // Natal points with their declinations, all selected and all rising or all falling.
    void stageDeclinations(const std::map<int, double>& decl, QChar mark)
    {
        Draw.Wheel_Decl_Marks = QString(Num(), mark);
        Placement.Decl_Aspect_Only_Mask = QString(2 * N, QLatin1Char('1'));
        for (const auto& [p, v] : decl) {
            select(p);
            Draw.Wheel_Decl[p] = v;
        }
    }
    static int Num() { return 2 * N; }

private:
    wheels::DeclHexagonState hexagon_;
};

TEST_F(DeclinationHexagonTest, SlotTablesOfTheSidesAndRows)
{
    const auto& h = Hexagon;
    EXPECT_FLOAT_EQ(h.Decl_Group_Slot_X[1][12], -92);
    EXPECT_FLOAT_EQ(h.Decl_Group_Slot_Y[1][12], 104);
    EXPECT_FLOAT_EQ(h.Decl_Group_Slot_Y[4][0], -0.5f);
    wheels::Fill_Duo_Side_Slots();
    EXPECT_FLOAT_EQ(h.Duo_Decl_Group_Slot_X[4][12], 7);
    EXPECT_FLOAT_EQ(h.Duo_Decl_Group_Slot_Y[4][12], -96.5f);

    struct Row {
        int group, count;
        bool duo;
        std::vector<float> x;
        float y;
    };
    const std::vector<Row> rows {
        { 5, 1, false, { -80, -49.44f, -18.88f }, 120 },
        { 6, 4, false, { 48, 38, 28, 18, 8, -2 }, -104 },
        { 7, 5, false, { -84, -74, -64, -54, -44, -34, -24, -14 }, 136 },
        { 9, 3, true, { 32, 22, 12, 2, 0, 0 }, 75 }, // narrow from 3 points on the duo wheel
        { 11, 2, true, { 38.24f, 7.68f, 0 }, 91 },
        { 12, 6, true, { -60, -50, -40, -30, -20, -10, 0, 0 }, -75 },
    };
    for (const Row& r : rows) {
        Hexagon.Decl_Group_Count[r.group] = std::int16_t(r.count);
        r.duo ? wheels::Build_Duo_Decl_Group_Slots(r.group) : wheels::Build_Decl_Group_Slots(r.group);
        ASSERT_EQ(h.Decl_Group_Slot_X[r.group].size(), r.x.size()) << "group " << r.group;
        for (std::size_t s = 0; s < r.x.size(); ++s) {
            EXPECT_FLOAT_EQ(h.Decl_Group_Slot_X[r.group][s], r.x[s]) << "group " << r.group << " slot " << s;
            const bool filled = !(r.duo && s >= (r.count >= 3 ? r.x.size() - 2 : 2));
            EXPECT_FLOAT_EQ(h.Decl_Group_Slot_Y[r.group][s], filled ? r.y : 0) << "group " << r.group << " slot " << s;
        }
    }
}

// Where each layout puts the glyph: the click position is always the glyph's own.
TEST_F(DeclinationHexagonTest, GlyphPositionOfEachLayout)
{
    struct Case {
        bool duo;
        int group, count, slot;
        double value;
        int code;
        double x, y;
    };
    const std::vector<Case> cases {
        { false, 5, 1, 0, 22.4, 1, -80, 120 }, // glyph first
        { false, 6, 1, 0, -22.4, 2, 72.8, -110 }, // text first, glyph 4 right and 6 down
        { false, 6, 4, 0, -22.4, 3, 52, -110 }, // narrow: column, then glyph
        { false, 1, 1, 12, 20.9, 5, -92, 104 },
        { false, 3, 1, 0, 5.0, 6, 157, 8 }, // text first, glyph 20 right and 1.5 up
        { true, 4, 1, 6, -20.0, 7, 57, -47 }, { true, 9, 3, 0, 21.5, 8, 32, 75 },
        { false, 7, 1, 2, 30.0, N + 1, -18.88, 130 }, // a transit point, stored under its code
    };
    for (const Case& c : cases) {
        useWindow(c.duo);
        Draw.Duo_Pass = 0;
        Hexagon.Decl_Group_Count[c.group] = std::int16_t(c.count);
        wheels::Draw_Decl_Group_Point(target(), c.group, c.slot, c.value, c.code, c.duo);
        const auto [x, y] = clickOf(c.code);
        EXPECT_NEAR(x, c.x, 1e-4) << "group " << c.group << " code " << c.code;
        EXPECT_NEAR(y, c.y, 1e-4) << "group " << c.group << " code " << c.code;
        EXPECT_EQ(Draw.Decl_Click_X_First[c.code], x);
    }
    // The second duo wheel leaves the first wheel's positions alone; a slot beyond the
    // table draws nothing.
    useWindow(true);
    Draw.Duo_Pass = 1;
    Hexagon.Decl_Group_Count[1] = 1;
    wheels::Draw_Decl_Group_Point(target(), 1, 0, 3.0, 9, true);
    EXPECT_EQ(clickOf(9), std::make_pair(-94.0, 8.0));
    EXPECT_EQ(Draw.Decl_Click_X_First[9], 0);
    wheels::Draw_Decl_Group_Point(target(), 5, 7, 22.0, 10, true);
    wheels::Draw_Decl_Group_Point(target(), 13, 0, 22.0, 10, true);
    EXPECT_EQ(clickOf(10), std::make_pair(0.0, 0.0));
}

TEST_F(DeclinationHexagonTest, GroupOfADeclinationAndCapacities)
{
    struct Case {
        double d;
        int rising, falling;
    };
    const std::vector<Case> cases { { 23, 7, 11 }, { 30, 7, 11 }, { -23, 12, 8 }, { 21, 5, 9 }, { 22.99, 5, 9 },
        { -21, 10, 6 }, { 0, 1, 3 }, { 20.99, 1, 3 }, { -0.01, 2, 4 } };
    for (const Case& c : cases) {
        for (const QChar mark : { QChar(u'r'), QChar(u'f') }) {
            Draw = {};
            Placement = {};
            stageDeclinations({ { 3, c.d } }, mark);
            wheels::Sort_Points_By_Declination();
            wheels::Classify_Declination_Groups(core::Settings.Geo_Opts);
            const int expected = mark == u'r' ? c.rising : c.falling;
            EXPECT_EQ(Hexagon.Decl_Group_Of_Point[3], expected) << c.d << " " << mark.toLatin1();
            EXPECT_EQ(Hexagon.Decl_Group_Count[expected], 1);
            core::Settings.Geo_Opts = QString(2 * N, QLatin1Char('0'));
        }
    }
    struct Cap {
        int group, count;
        bool duo;
        int k;
    };
    for (const Cap& c : std::vector<Cap> { { 1, 20, false, 13 }, { 2, 1, true, 7 }, { 5, 5, false, 6 },
             { 5, 3, false, 3 }, { 5, 5, true, 4 }, { 9, 3, true, 2 }, { 7, 4, true, 6 }, { 8, 1, true, 2 } }) {
        Hexagon.Decl_Group_Count[c.group] = std::int16_t(c.count);
        EXPECT_EQ(wheels::declGroupCapacity(c.group, c.duo), c.k) << "group " << c.group << " count " << c.count;
    }
}

// Eight points in group 1 of the duo wheel (7 slots): none is thinned (no Moon, Mercury,
// Uranus, none above 12); the first seven reached (lowest first) take slots 0..6 in order,
// the eighth becomes an overflow line.
TEST_F(DeclinationHexagonTest, FullGroupFillsInOrderAndOverflows)
{
    useWindow(true);
    Draw.Duo_Pass = 0;
    const std::map<int, double> decl { { 1, 1.0 }, { 3, 2.0 }, { 5, 3.0 }, { 6, 4.0 }, { 7, 5.0 }, { 9, 6.0 },
        { 10, 7.0 }, { 12, 8.0 } };
    stageDeclinations(decl, u'r');
    wheels::Place_Declination_Glyphs(target());
    wheels::Fill_Duo_Side_Slots();
    int slot = 0;
    for (const auto& [p, v] : decl) {
        if (p == 12)
            break;
        EXPECT_EQ(Draw.Decl_Click_X[p], Hexagon.Duo_Decl_Group_Slot_X[1][slot]) << "point " << p;
        ++slot;
    }
    EXPECT_EQ(Draw.Decl_Click_X[12], 0);
    EXPECT_EQ(Draw.Overflow_Happened, 1);
    EXPECT_TRUE(
        Draw.Overflow_Text.startsWith(QStringLiteral("N. ") + core::Tables.Planet_Names[12] + " (geo) is at 08.00N"))
        << Draw.Overflow_Text.toStdString();
    EXPECT_TRUE(Draw.Overflow_Text.endsWith(QStringLiteral("\r\n")));
}

// A crowded group thins the minor points first: above 12 and not crucial, then the Moon.
TEST_F(DeclinationHexagonTest, ThinningTakesMinorPointsFirst)
{
    useWindow(true);
    Draw.Duo_Pass = 0;
    core::Settings.Crucial_Opts = QString(2 * N, QLatin1Char('0'));
    core::Settings.Crucial_Opts[14 - 1] = u'1';
    std::map<int, double> decl;
    for (int p : { 1, 3, 4, 5, 6, 7, 9, 13, 14, 15 })
        decl[p] = 1.0 + p / 2.0;
    stageDeclinations(decl, u'f');
    wheels::Place_Declination_Glyphs(target());
    // Ten points, seven slots: 13 and 15 (not crucial), then the Moon go.
    for (int p : { 4, 13, 15 }) {
        EXPECT_EQ(Hexagon.Decl_Group_Of_Point[p], 13) << "point " << p;
        EXPECT_EQ(Draw.Decl_Click_X[p], 0) << "point " << p;
    }
    for (int p : { 1, 3, 5, 6, 7, 9, 14 })
        EXPECT_NE(Draw.Decl_Click_X[p], 0) << "point " << p;
    EXPECT_EQ(Draw.Overflow_Happened, 0);
    EXPECT_EQ(chartdata::session().Current.LineLists.Overflow_Point_Count, 0);
}

TEST_F(DeclinationHexagonTest, NothingPlacedWhileHexagonOffOrTestPattern)
{
    useWindow(false);
    stageDeclinations({ { 1, 5.0 } }, u'r');
    for (const auto& [o17, o43] : std::vector<std::pair<float, float>> { { 0, 0 }, { 1, 1 } }) {
        core::Options.Options_Values[17] = o17;
        core::Options.Options_Values[43] = o43;
        wheels::Place_Declination_Glyphs(target());
        EXPECT_EQ(Draw.Decl_Click_X[1], 0);
    }
    core::Options.Options_Values[17] = 1;
    core::Options.Options_Values[43] = 0;
    wheels::Place_Declination_Glyphs(target());
    EXPECT_NE(Draw.Decl_Click_X[1], 0);
}

TEST_F(DeclinationHexagonTest, OverflowTextInDegreesOrDecimals)
{
    chartdata::session().Current.ChartRun.Natal_Geo_Decl_Flags = QString(N, QLatin1Char(' '));
    chartdata::session().Current.ChartRun.Natal_Geo_Decl_Flags[3] = u'f';
    Draw.Duo_Pass = 0;
    chartdata::Switches.Degrees = true;
    EXPECT_EQ(wheels::Format_Decl_Overflow_Text(24.2, 4).left(18), QStringLiteral(" (geo) is at 24N12"));
    chartdata::Switches.Degrees = false;
    Draw.Duo_Pass = 1;
    const QString helio = wheels::Format_Decl_Overflow_Text(-21.5, 4);
    EXPECT_TRUE(helio.startsWith(QStringLiteral(" (helio) is at 21.50S"))) << helio.toStdString();
}

} // namespace
} // namespace wheels_test
