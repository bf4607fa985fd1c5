// Interpolation between ephemeris days: the three-day parabola, unwrapping across 0
// degrees, the retrograde mark and the declination motion mark.
#include "EngineDaysFixture.h"
#include "engine/Interpolation.h"

#include <cmath>
#include <tuple>

using namespace daytest;

namespace {

QChar mark(const QString& marks, int point)
{
    return point <= marks.size() ? marks.at(point - 1) : QLatin1Char(' ');
}

} // namespace

// The positions the interpolations write and the window of day values they read.
class InterpolationTest : public DayArraysTest {
protected:
    void window(double y1, double y2, double y3) { samples = { 0, y1, y2, y3 }; }

    engine::PointPositions positions;
    engine::SampleWindow samples {};
};

TEST_F(InterpolationTest, DeclinationIsTheParabolaThroughTheThreeDays)
{
    struct Case {
        double y1, y2, y3, t;
    };
    const Case cases[] = {
        { 1.0, 2.0, 4.0, 0.0 },
        { 1.0, 2.0, 4.0, 0.5 },
        { -23.1, -23.3, -23.2, 0.25 },
        { 0.5, -0.5, -1.75, 0.99 },
        { 5.0, 5.0, 5.0, 0.7 },
        { -89.2, 12.5, 40.25, 0.125 },
    };
    for (const Case& c : cases) {
        window(c.y1, c.y2, c.y3);
        engine::Interpolate_Declination(21, c.t, samples, positions);
        const double expected = c.y2 + c.t * (c.y3 - c.y1) / 2 + c.t * c.t * (c.y1 - 2 * c.y2 + c.y3) / 2;
        EXPECT_NEAR(positions.Planet_Decl[21], expected, 1e-9) << c.y1 << ", " << c.y2 << ", " << c.y3 << " at " << c.t;
    }
    window(1.0, 2.0, 4.0);
    engine::Interpolate_Declination(21, 0.0, samples, positions);
    EXPECT_NEAR(positions.Planet_Decl[21], 2.0, 1e-12);
}

TEST_F(InterpolationTest, LongitudesAcrossZeroAreUnwrappedAndMarked)
{
    struct Case {
        double y1, y2, y3, t;
        double expected;
        std::array<double, 3> unwrapped;
        bool retrograde;
    };
    const Case cases[] = {
        { 350, 355, 2, 0.5, 358.25, { 350, 355, 362 }, false },
        { 10, 5, 359, 0.5, 2.125, { 10, 5, -1 }, true },
        { 100, 101, 102, 0.25, 101.25, { 100, 101, 102 }, false },
        { 102, 101, 100, 0.25, 100.75, { 102, 101, 100 }, true },
        { 359, 1, 3, 0.0, 1, { 359, 361, 363 }, false },
    };
    for (const Case& c : cases) {
        positions.Natal_House_Text = QString(core::Num_Points, QLatin1Char(' '));
        window(c.y1, c.y2, c.y3);
        engine::Interpolate_Longitude(21, c.t, samples, positions);
        EXPECT_NEAR(positions.Planet_Long[21], c.expected, 1e-9) << c.y1 << ", " << c.y2 << ", " << c.y3;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(samples[std::size_t(i) + 1], c.unwrapped[i]) << c.y1 << " entry " << i + 1;
        EXPECT_EQ(mark(positions.Natal_House_Text, 21), c.retrograde ? QLatin1Char('R') : QLatin1Char(' '))
            << c.y1 << ", " << c.y2 << ", " << c.y3;
        EXPECT_GE(positions.Planet_Long[21], 0.0);
        EXPECT_LT(positions.Planet_Long[21], 360.0);
    }
}

TEST_F(InterpolationTest, LongitudesAtZeroOrAFullTurnAreReducedToPlusZero)
{
    // A body whose days hold 0 (no day file) and one at exactly 360 degrees: +0, as
    // Reduce_To_360 gives (never -0); just inside the turn the value as it is.
    struct Case {
        double y, expected;
    };
    const Case cases[] = { { 0.0, 0.0 }, { -0.0, 0.0 }, { 360.0, 0.0 }, { 1e-300, 1e-300 },
        { 359.99999999999994, 359.99999999999994 } };
    for (const Case& c : cases) {
        for (const std::int16_t kind : { std::int16_t(-1), std::int16_t(0) }) {
            window(c.y, c.y, c.y);
            positions.Planet_Long[21] = 7;
            if (kind < 0)
                engine::Interpolate_Longitude(21, 0.5, samples, positions);
            else
                positions.Planet_Long[21] = engine::Interpolated_Point_Value(0.5, kind, samples);
            const double l = positions.Planet_Long[21];
            EXPECT_TRUE(l == c.expected && !std::signbit(l)) << c.y << " gives " << l << " (kind " << kind << ")";
        }
    }
}

TEST_F(InterpolationTest, RetrogradeMarkAcrossZeroWithinTheQuarterHour)
{
    // Daily motion of 1 degree: the quarter hour after the instant moves 1/96 degree.
    struct Case {
        double y1, y2, y3, t;
        bool retrograde;
    };
    const double q = 1.0 / 96;
    const Case cases[] = {
        { 359.0 - 1 + 0.005, 0.005 - 1 + 360, 0.005, 1.0 - q / 2, false }, // forward from 359.99.. to 0.00..
        { 1.005, 0.005, 359.005, q / 2, true }, // backward from 0.00.. to 359.99..
        { 200, 200, 200, 0.5, false }, // stationary: d = 0
    };
    for (const Case& c : cases) {
        positions.Natal_House_Text = QString(core::Num_Points, QLatin1Char(' '));
        window(c.y1, c.y2, c.y3);
        engine::Interpolate_Longitude(22, c.t, samples, positions);
        EXPECT_EQ(mark(positions.Natal_House_Text, 22), c.retrograde ? QLatin1Char('R') : QLatin1Char(' '))
            << c.y1 << ", " << c.y2 << ", " << c.y3 << " at " << c.t << " gives " << positions.Planet_Long[22];
    }
}

TEST_F(InterpolationTest, PointValueGivesTheSameResultsWithoutMarks)
{
    positions.Natal_House_Text = QString(core::Num_Points, QLatin1Char(' '));
    window(10, 5, 359);
    positions.Planet_Long[23] = engine::Interpolated_Point_Value(0.5, 0, samples);
    EXPECT_NEAR(positions.Planet_Long[23], 2.125, 1e-9);
    EXPECT_EQ(mark(positions.Natal_House_Text, 23), QLatin1Char(' '));

    window(-3.5, -3.0, -2.0);
    engine::Interpolate_Declination(23, 0.3, samples, positions);
    const double viaDeclination = positions.Planet_Decl[23];
    positions.Planet_Decl[23] = 0;
    window(-3.5, -3.0, -2.0);
    positions.Planet_Decl[23] = engine::Interpolated_Point_Value(0.3, 1, samples);
    EXPECT_EQ(positions.Planet_Decl[23], viaDeclination);
    EXPECT_EQ(positions.Transit_House_Text, QString(core::Num_Points, QLatin1Char(' ')));
}

TEST_F(InterpolationTest, DeclinationMarkReadsItsKindsArrayAtTheNearestDay)
{
    // The declination's mark reads the declinations, the latitude's the heliocentric
    // latitudes; the day index is rounded to the nearest whole day, halves up.
    auto& decl = engine::Loaded.EphemDays.Ephem_Geo_Decl;
    auto& lat = engine::Loaded.EphemDays.Ephem_Helio_Lat;
    const int d = 60000;
    // Declination rises from day d, falls from day d + 1; latitude the other way round.
    for (const auto& [day, declination, latitude] :
        { std::tuple { d, 1.0f, 3.0f }, std::tuple { d + 1, 2.0f, 2.0f }, std::tuple { d + 2, 1.0f, 3.0f } }) {
        decl(day, 24) = declination;
        lat(day, 24) = latitude;
    }
    const struct {
        double day;
        bool geo;
        char expected;
    } cases[] = { { d, true, 'r' }, { d, false, 'f' }, { d + 0.49, true, 'r' }, { d + 0.5, true, 'f' },
        { d + 0.5, false, 'r' }, { d + 1.49, true, 'f' } };
    for (const auto& c : cases) {
        positions.Transit_House_Text = QString(core::Num_Points, QLatin1Char(' '));
        engine::Set_Decl_Motion_Flag(24, c.day, c.geo, positions.Transit_House_Text);
        EXPECT_EQ(mark(positions.Transit_House_Text, 24), QLatin1Char(c.expected)) << c.day << " geo " << c.geo;
    }
}

TEST_F(InterpolationTest, DeclinationMarkLooksAheadPastEqualDays)
{
    auto& decl = engine::Loaded.EphemDays.Ephem_Geo_Decl;
    auto& lat = engine::Loaded.EphemDays.Ephem_Helio_Lat;
    const int d = 60000;
    struct Case {
        std::vector<float> days; // day d, d+1, ...
        QChar expected;
    };
    const Case cases[] = {
        { { 5.0f, 5.5f }, 'r' },
        { { 5.0f, 4.5f }, 'f' },
        { { 5.0f, 5.0f, 5.0f, 4.0f }, 'f' }, // equal days: the first that differs decides
        { { 5.0f, 5.0f, 6.0f }, 'r' },
        { { 0.0f, 0.0f, -1.0f }, 'r' }, // a reference value of 0 looks at the next day only
        { { -0.5f, 0.5f }, 'r' },
        { { 0.5f, -0.5f }, 'f' },
    };
    for (const Case& c : cases) {
        for (int i = 0; i < 6; ++i) {
            decl(d + i, 24) = i < int(c.days.size()) ? c.days[i] : 0.0f;
            lat(d + i, 24) = decl(d + i, 24);
        }
        for (const bool geo : { true, false }) {
            positions.Transit_House_Text = QString(core::Num_Points, QLatin1Char(' '));
            engine::Set_Decl_Motion_Flag(24, d, geo, positions.Transit_House_Text);
            EXPECT_EQ(mark(positions.Transit_House_Text, 24), c.expected) << "geo " << geo << ", first " << c.days[0];
        }
    }
    // Equal to the end of the arrays: the search stops at the last index.
    for (int i = core::Num_Ephem_Days - 3; i <= core::Num_Ephem_Days; ++i)
        decl(i, 25) = 7.0f;
    engine::Set_Decl_Motion_Flag(25, core::Num_Ephem_Days - 3, true, positions.Transit_House_Text);
    EXPECT_EQ(mark(positions.Transit_House_Text, 25), QLatin1Char('r'));
    // The last loaded day (1 January 2050) has no later day: it takes the motion into it,
    // not the difference to the never-written index after it (0, so every body fell).
    decl(core::Num_Ephem_Days - 2, 26) = 6.5f;
    decl(core::Num_Ephem_Days - 1, 26) = 7.0f;
    engine::Set_Decl_Motion_Flag(26, core::Num_Ephem_Days - 1, true, positions.Transit_House_Text);
    EXPECT_EQ(mark(positions.Transit_House_Text, 26), QLatin1Char('r'));
}
