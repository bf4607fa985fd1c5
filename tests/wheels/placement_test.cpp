// Glyph placement on the large wheels: the longitude sort with its order of equal keys,
// the house slots and the room rule (the worked example), spilling into the next house,
// the bounded rotation and slot table, the centre filter and the aspect-only masks.
#include "chartdata/CurrentChart.h"
#include "tests/wheels/WheelsFixture.h"
#include "wheels/GlyphPlacement.h"

#include <set>

namespace wheels_test {
namespace {

using wheels::Placement;

class PlacementTest : public WheelsTest {
protected:
    // Sorts, prepares and places the single natal wheel without drawing.
    void place()
    {
        core::Display.VUZ_Mode = 0;
        wheels::Staging.Duo_Wheel_Shown = 0;
        wheels::Sort_Points_By_Longitude(0);
        wheels::Prepare_House_Slots(0, core::Settings.Geo_Opts);
        Placement.Aspect_Only_Mask = QString(N, QLatin1Char('1'));
        wheels::Place_Points(wheels::wheelTarget(nullptr, wheels::WheelDevice::Screen, false));
    }
    static int slot(int p) { return int(Placement.Point_House_Slot[p]); }
    static double angle(int p) { return Placement.Point_Glyph_Angle[p]; }
};

TEST_F(PlacementTest, WorkedExampleThreePointsAtTheEndOfAHouseTakeSlotsFiveSixSeven)
{
    // House 1 runs from 180 to 210: 95 %, 96 % and 99 % of its width, natural slot 7 each.
    stageNatal({ { 2, 208.5 }, { 3, 208.8 }, { 5, 209.7 } });
    place();
    EXPECT_EQ(slot(2), 5);
    EXPECT_EQ(slot(3), 6);
    EXPECT_EQ(slot(5), 7);
    EXPECT_DOUBLE_EQ(angle(2), 182 + 5 * 3.75);
    EXPECT_DOUBLE_EQ(angle(5), 182 + 7 * 3.75);
    EXPECT_EQ(Placement.Wheel_Glyph_Slots[1], 3);
}

TEST_F(PlacementTest, TwoPointsAtTheStartOfAHouseTakeSlotsZeroAndOne)
{
    stageNatal({ { 6, 120.1 }, { 7, 120.2 } }); // house 11 starts at 120
    place();
    EXPECT_EQ(slot(6), 0);
    EXPECT_EQ(slot(7), 1);
    EXPECT_DOUBLE_EQ(angle(6), 122);
    EXPECT_DOUBLE_EQ(angle(7), 125.75);
}

TEST_F(PlacementTest, AnUncrowdedGlyphStandsAtItsLongitudeDownToASlotPlusTwo)
{
    const std::map<int, double> chart { { 1, 280.4 }, { 2, 15.0 }, { 3, 100.0 }, { 5, 200.0 }, { 6, 359.9 },
        { 7, 61.0 } };
    stageNatal(chart);
    place();
    for (const auto& [p, l] : chart)
        EXPECT_DOUBLE_EQ(angle(p), std::floor(l / 3.75) * 3.75 + 2) << "point " << p << " at " << l;
}

TEST_F(PlacementTest, ExchangeSortKeepsItsOwnOrderOfEqualLongitudes)
{
    // Points 1..5 at 10, 20, 10, 10, 20: the exchange sort gives 2, 5, 3, 4, 1 (a stable
    // sort would give 2, 5, 1, 3, 4).
    stageNatal({ { 1, 10 }, { 2, 20 }, { 3, 10 }, { 5, 20 } });
    wheels::Draw.Wheel_Long[4] = 10; // point 4 shares the key of points 1 and 3
    wheels::Draw.Wheel_Long[5] = 20;
    wheels::Draw.Wheel_Long[2] = 20;
    for (int p = 6; p <= N; ++p)
        wheels::Draw.Wheel_Long[p] = 0;
    wheels::Sort_Points_By_Longitude(0);
    EXPECT_EQ(Placement.Wheel_Glyph_Offsets[1], 2);
    EXPECT_EQ(Placement.Wheel_Glyph_Offsets[2], 5);
    EXPECT_EQ(Placement.Wheel_Glyph_Offsets[3], 3);
    EXPECT_EQ(Placement.Wheel_Glyph_Offsets[4], 4);
    EXPECT_EQ(Placement.Wheel_Glyph_Offsets[5], 1);
}

TEST_F(PlacementTest, NinePointsInAHouseSpillIntoTheFirstSlotOfTheNextHouse)
{
    std::map<int, double> chart;
    const int points[] = { 1, 2, 3, 4, 5, 6, 7, 8, 9 };
    for (int i = 0; i < 9; ++i)
        chart[points[i]] = 180.5 + 3.3 * i;
    stageNatal(chart);
    place();
    std::set<int> used;
    for (int p : points)
        used.insert(slot(p));
    EXPECT_EQ(used, (std::set<int> { 0, 1, 2, 3, 4, 5, 6, 7, 8 }));
    EXPECT_EQ(slot(9), 8);
    EXPECT_DOUBLE_EQ(angle(9), 212); // the angle of house 2's slot 0
    EXPECT_EQ(Placement.House_Slot_Taken[8], 1);
}

TEST_F(PlacementTest, OverflowOfHouseTwelveTakesEntry96AtTheAngleOfHouseOnesFirstSlot)
{
    std::map<int, double> chart;
    for (int p = 1; p <= 9; ++p)
        if (p != 4)
            chart[p] = 150.5 + 3.2 * (p - 1);
    chart[12] = 179.5;
    stageNatal(chart);
    place();
    EXPECT_EQ(Placement.House_Slot_Taken[96], 1);
    EXPECT_EQ(slot(12), 8);
    EXPECT_DOUBLE_EQ(angle(12), 182);
}

TEST_F(PlacementTest, APointJustBelowItsCuspCountsAsOnIt)
{
    // 1/72000 degree below the cusp of house 1: Put_Planets_In_Houses puts it in house 1
    // and its distance past the cusp comes out just under 360.
    stageNatal({ { 3, 180 - 1.0 / 72000 } });
    place();
    EXPECT_EQ(Placement.House_Labels.mid(20, 2), QStringLiteral(" 1"));
    EXPECT_EQ(slot(3), 0);
    EXPECT_DOUBLE_EQ(angle(3), 182);
}

TEST_F(PlacementTest, CountPointsBeforeGroup)
{
    stageNatal({ { 1, 10 } });
    place();
    EXPECT_EQ(wheels::Count_Points_Before_Group(1), 0);
    EXPECT_EQ(wheels::Count_Points_Before_Group(2), 8);
    EXPECT_EQ(wheels::Count_Points_Before_Group(12), 88);
}

TEST_F(PlacementTest, RotationEndsWhenNoPointIsSelected)
{
    // Every entry reads house 0: the rotation is bounded instead of turning for ever.
    stageNatal({});
    wheels::Staging.House_Numbers = QString(10 * N, QLatin1Char(' '));
    place();
    EXPECT_EQ(Placement.Wheel_Glyph_Slots[1], 0);
}

TEST_F(PlacementTest, EveryPointInOneHouseIsPlacedOnDistinctSlots)
{
    std::map<int, double> chart;
    for (int p = 1; p <= N; ++p)
        chart[p] = 300 + 29.0 * (p - 1) / N; // all in house 5 (300..330)
    stageNatal(chart);
    place();
    std::set<double> entries;
    for (int p = 1; p <= N; ++p) {
        if (p == 11)
            continue; // the Earth has no glyph on a geocentric wheel
        entries.insert(wheels::Count_Points_Before_Group(5) + slot(p));
    }
    EXPECT_EQ(entries.size(), size_t(N - 1));
}

TEST_F(PlacementTest, AnOverfullWheelNeverIndexesPastTheSlotTable)
{
    // A combined wheel with 40 points in house 12 would run to entry 88 + 39: the last
    // points share the table's last entry instead.
    core::Display.VUZ_Mode = 1;
    std::map<int, double> chart;
    for (int p = 1; p <= 21; ++p)
        if (p != 11)
            chart[p] = 150.2 + 1.4 * (p - 1);
    stageNatal(chart);
    for (const auto& [p, l] : chart) {
        select(p, true);
        wheels::Draw.Wheel_Long[N + p] = l + 0.05;
    }
    wheels::Staging.VUZ_Natal_House_Numbers = wheels::Staging.VUZ_Transit_House_Numbers
        = engine::houseLabels(wheels::fixedSectorCusps(), chartdata::session().Current.Positions.Planet_Long,
            core::Settings.Geo_Opts, core::Tables.House_Names_Text);
    wheels::Sort_Points_By_Longitude(1);
    wheels::Prepare_House_Slots(1, core::Settings.Geo_Opts);
    Placement.Aspect_Only_Mask = QString(2 * N, QLatin1Char('1'));
    wheels::Place_Points(wheels::wheelTarget(nullptr, wheels::WheelDevice::Screen, false));
    EXPECT_EQ(Placement.Wheel_Glyph_Slots[12], 40);
    for (const auto& [p, l] : chart) {
        EXPECT_LE(88 + slot(p), 115) << p;
        EXPECT_LE(88 + int(Placement.Point_House_Slot[N + p]), 115) << N + p;
    }
    EXPECT_EQ(Placement.House_Slot_Taken[115], 1);
}

TEST_F(PlacementTest, CentreFilterHidesTheSunMoonNodeAndAnglesOnAHeliocentricWheel)
{
    std::map<int, double> chart;
    for (int p : { 1, 2, 4, 11, 13, 18, 19, 20 })
        chart[p] = 10.0 * p;
    stageNatal(chart);
    chartdata::Switches.Helio = true;
    place();
    EXPECT_EQ(wheels::Draw.Wheel_Helio_Flag, 1);
    for (int p : { 1, 4, 13, 18, 19, 20 })
        EXPECT_EQ(angle(p), 0) << "point " << p << " has no glyph";
    EXPECT_NE(angle(2), 0);
    EXPECT_NE(angle(11), 0); // the Earth is placed on a heliocentric ring

    chartdata::Switches.Helio = false;
    EXPECT_TRUE(wheels::hiddenAtCentre(11, false));
    EXPECT_TRUE(wheels::hiddenAtCentre(N + 11, false));
    EXPECT_FALSE(wheels::hiddenAtCentre(1, false));
    EXPECT_TRUE(wheels::hiddenAtCentre(N + 4, true));
}

TEST_F(PlacementTest, AspectOnlyMasksFollowTheLineFamily)
{
    auto family = [](std::initializer_list<std::array<double, 3>> rows) {
        engine::AspectFamily f;
        for (const auto& r : rows) {
            f.Planet1.push_back(r[0]);
            f.Planet2.push_back(r[1]);
            f.AspCode.push_back(r[2]);
            f.Orb.push_back(1);
        }
        for (auto* v : { &f.Planet1, &f.Planet2, &f.AspCode, &f.Orb })
            v->push_back(0);
        f.stored = int(rows.size());
        return f;
    };
    chartdata::session().Current.Aspects.NN_Long = family({ { 1, 2, 2 }, { 3, 5, 14 }, { 6, 7, 11 }, { 8, 9, 1 } });
    chartdata::session().Current.Aspects.NN_Decl = family({ { 1, 6, 18 }, { 2, 9, 7 } });
    struct Case {
        int mode;
        std::set<int> ring, decl;
    };
    const Case cases[] = {
        { 0, { 1, 2, 6, 7 }, { 1, 6, 2, 9 } },
        { 1, { 6, 7 }, { 1, 6, 2, 9 } },
        { 4, { 3, 5 }, { 1, 6, 2, 9 } },
        { 5, {}, { 1, 6, 2, 9 } },
        { 6, { 1, 2 }, { 2, 9 } },
        { 8, {}, { 1, 6, 2, 9 } },
    };
    for (const Case& c : cases) {
        core::Display.Aspect_Line_Mode = c.mode;
        wheels::Mark_Aspect_Only_Points();
        for (int p = 1; p <= N; ++p) {
            EXPECT_EQ(Placement.Aspect_Only_Mask[p - 1] == u'1', c.ring.count(p) == 1)
                << "mode " << c.mode << " point " << p;
            EXPECT_EQ(Placement.Decl_Aspect_Only_Mask[p - 1] == u'1', c.decl.count(p) == 1)
                << "mode " << c.mode << " point " << p;
        }
    }
}

} // namespace
} // namespace wheels_test
