// Exact aspect timing: the four scans, the secant refinement and its failures on extra
// bodies moving in straight lines (so every exact instant is known), the angles at an
// instant, and the instants found on the build's ephemeris tables against a root search
// of our own on the Swiss Ephemeris library's positions.
#include "ChartStateFixture.h"
#include "LineMotion.h"
#include "engine/ChartAngles.h"
#include "engine/EngineState.h"
#include "engine/EphemerisAccess.h"
#include "engine/ExactAspectTiming.h"
#include "engine/PositionLookup.h"
#include "tools/ephemtables/SweSource.h"

#include <cmath>
#include <functional>
#include <optional>
#include <swephexp.h>
#include <tuple>
#include <vector>

using namespace charttest;
using engine::Centre;
using engine::Chart;
using engine::Component;

namespace {

constexpr double Minute = 1.0 / 1440;

// The aspect function written from its definition: zero at the exact aspect, and with the
// same sign convention for both configurations (first point ahead or behind).
double aspectFunction(double l1, double l2, double d1, double d2, int aspect)
{
    if (aspect == 7)
        return d2 - d1;
    if (aspect == 18)
        return std::fabs(d2) - std::fabs(d1);
    const double d = angleDifference(l2, l1); // -180..180
    const double f = std::fabs(d) - aspect;
    return d < 0 || d == 180 ? f : -f;
}

} // namespace

class ExactAspectTimingTest : public ChartStateTest {
protected:
    // natal 1: a natal search, else a transit one; backward -1: earlier days first.
    static engine::ExactQuery query(int p1, int p2, int natal, int aspect, int helio, int backward)
    {
        engine::ExactQuery q;
        q.point1 = std::int16_t(p1);
        q.point2 = std::int16_t(p2);
        q.aspect = std::int16_t(aspect);
        q.chart = natal == 1 ? Chart::Natal : Chart::Transit;
        q.centre = helio != 0 ? Centre::Helio : Centre::Geo;
        q.backward = backward == -1;
        return q;
    }
    struct Result {
        bool found;
        double jd;
    };
    // Coordinate_At's place of a point.
    std::optional<double> placeAt(double jd, int point, Component component = Component::Longitude,
        Centre centre = Centre::Geo, const engine::Zodiac& zodiac = {})
    {
        return engine::Coordinate_At(context_, zodiac, jd, point, centre, component, engine::Quantity::Place);
    }
    // That of an angle of the natal or the transit chart's place in the chart's input.
    std::optional<double> angleAt(double jd, int point, Chart chart, Component component = Component::Longitude,
        Centre centre = Centre::Geo, const engine::Zodiac& zodiac = {})
    {
        const engine::ChartPlace place = engine::chartPlace(chart == Chart::Natal ? 0 : 1, chart_.Input);
        return engine::Coordinate_At(context_, zodiac, jd, point, centre, component, engine::Quantity::Place, place);
    }
    Result search(int p1, int p2, int natal, int aspect, int helio, int backward)
    {
        const std::optional<double> exact = engine::Find_Exact_Aspect_Time(
            context_, engine::Zodiac {}, chart_, query(p1, p2, natal, aspect, helio, backward), chart_.Positions);
        return { exact.has_value(), exact.value_or(0) };
    }
};

TEST_F(ExactAspectTimingTest, DayStartIsMidnightOfTheCivilDay)
{
    const std::pair<double, double> cases[] = {
        { 2451545.0, 2451544.5 },
        { 2451545.6, 2451545.5 },
        { 2451544.5, 2451544.5 },
        { 2451545.4999, 2451544.5 },
        { 2451545.5, 2451545.5 },
        { 2415020.25, 2415019.5 },
    };
    for (auto [jd, start] : cases)
        EXPECT_DOUBLE_EQ(engine::Day_Start_JD(jd), start) << "jd " << jd;
}

TEST_F(ExactAspectTimingTest, AnglesAtAnInstantAgreeWithTheChartAngles)
{
    // 1 January 2000, 12.00 P.M. at Greenwich, 51N30 0W00; then a place in New York.
    auto& in = chart_.Input;
    in.Natal_Year = 2000;
    in.Natal_Month = 1;
    in.Natal_Day = 1;
    in.Natal_Hour = 12.00f;
    in.Natal_AMPM = "P.M.";
    for (auto [longitude, latitude] :
        { std::pair { 0.0f, 51.30f }, std::pair { 74.00f, 40.43f }, std::pair { -151.12f, -33.52f } }) {
        in.Natal_Longitude = longitude;
        in.Natal_Latitude = latitude;
        in.Natal_NorthSouth = latitude < 0 ? "South" : "North";
        engine::Calc_Chart_Angles(context_, engine::Zodiac {}, 0, chart_.Input, chart_.Angles);
        const double jd = chart_.Angles.Natal_JD;
        const double mc = *angleAt(jd, 19, Chart::Natal), asc = *angleAt(jd, 18, Chart::Natal),
                     vertex = *angleAt(jd, 20, Chart::Natal);
        // Two series for the sidereal time and the obliquity: a few hundredths of a degree.
        EXPECT_LT(std::fabs(angleDifference(mc, chart_.Angles.Natal_MC)), 0.05) << latitude;
        EXPECT_LT(std::fabs(angleDifference(asc, chart_.Angles.Natal_Asc)), 0.05) << latitude;
        EXPECT_LT(std::fabs(angleDifference(vertex, chart_.Angles.Natal_Vertex)), 0.05) << latitude;
        // Declination of an ecliptic point: sin(decl) = sin(obliquity) sin(longitude).
        const double eps = 23.4393 * M_PI / 180;
        EXPECT_NEAR(*angleAt(jd, 19, Chart::Natal, Component::Declination),
            std::asin(std::sin(eps) * std::sin(mc * M_PI / 180)) * 180 / M_PI, 1e-3);
        // Point 20 is the Vertex here whatever the toggle says; tropical from either centre
        // in any zodiac.
        for (const engine::Zodiac zodiac : { engine::Zodiac {}, engine::Zodiac { -1, true } })
            for (const Component component : { Component::Longitude, Component::Declination })
                EXPECT_EQ(angleAt(jd, 20, Chart::Natal, component, Centre::Helio, zodiac),
                    angleAt(jd, 20, Chart::Natal, component));
    }

    // Beyond the polar circles too the Ascendant is the rising point of the ecliptic, and
    // within the tropics the Vertex the western point of the prime vertical, as the chart
    // angles take them (not the opposite points the formulas give at times).
    for (const float latitude : { 70.00f, -75.00f, 10.00f, -5.00f }) {
        in.Natal_Longitude = 0;
        in.Natal_Latitude = latitude;
        in.Natal_NorthSouth = latitude < 0 ? "South" : "North";
        for (int hour = 1; hour <= 12; ++hour) {
            for (const char* ampm : { "A.M.", "P.M." }) {
                in.Natal_Hour = float(hour);
                in.Natal_AMPM = ampm;
                engine::Calc_Chart_Angles(context_, engine::Zodiac {}, 0, chart_.Input, chart_.Angles);
                const std::optional<double> asc = angleAt(chart_.Angles.Natal_JD, 18, Chart::Natal);
                const std::optional<double> vertex = angleAt(chart_.Angles.Natal_JD, 20, Chart::Natal);
                ASSERT_TRUE(asc && vertex);
                EXPECT_LT(std::fabs(angleDifference(*asc, chart_.Angles.Natal_Asc)), 0.05)
                    << latitude << " " << hour << ampm;
                EXPECT_LT(std::fabs(angleDifference(*vertex, chart_.Angles.Natal_Vertex)), 0.05)
                    << latitude << " " << hour << ampm;
            }
        }
    }

    // No Ascendant at a pole, no Vertex on the equator; and none for a lookup given no place
    // (the transit chart's place is the other one).
    const auto present = [&](int point) { return angleAt(Noon, point, Chart::Transit).has_value(); };
    in.Transit_Longitude = 10;
    for (const auto& [latitude, asc, vertex] :
        { std::tuple { 90.0f, false, true }, std::tuple { -90.0f, false, true }, std::tuple { 0.0f, true, false } }) {
        in.Transit_Latitude = latitude;
        EXPECT_EQ(present(18), asc) << latitude;
        EXPECT_TRUE(present(19)) << latitude;
        EXPECT_EQ(present(20), vertex) << latitude;
    }
    for (int point = 18; point <= 20; ++point)
        EXPECT_FALSE(engine::Coordinate_At(
            context_, engine::Zodiac {}, Noon, point, Centre::Geo, Component::Longitude, engine::Quantity::Place));
}

TEST_F(ExactAspectTimingTest, PositionAtAnInstantOfAnExtraBodyAndItsRange)
{
    lineMotion(21, 359.0, 0.8, -5.0, 0.25);
    for (double dt : { 0.0, 0.3, 0.75, 1.2, -0.4 }) {
        const std::optional<double> longitude = placeAt(Noon + dt, 21);
        const std::optional<double> declination = placeAt(Noon + dt, 21, Component::Declination);
        ASSERT_TRUE(longitude && declination) << dt;
        EXPECT_NEAR(angleDifference(*longitude, 359.0 + 0.8 * dt), 0, 1e-4) << dt;
        EXPECT_NEAR(*declination, -5.0 + 0.25 * dt, 1e-4) << dt;
    }
    // The heliocentric arrays are other arrays.
    lineMotion(21, 100.0, 0.1, 1.0, 0.0, true);
    const std::optional<double> helio = placeAt(Noon, 21, Component::Longitude, Centre::Helio);
    ASSERT_TRUE(helio);
    EXPECT_NEAR(*helio, 100.0, 1e-4);

    // Before 1900 without the 1750 set, and past the far end of the day arrays: nothing,
    // nothing said, no position written.
    const auto positions = chart_.Positions;
    EXPECT_FALSE(placeAt(2415020.5 - 3.3, 21));
    EXPECT_FALSE(placeAt(2360234.5 + core::Num_Ephem_Days + 0.5, 21));
    EXPECT_EQ(chart_.Positions.Planet_Long, positions.Planet_Long);
    EXPECT_EQ(chart_.Positions.Planet_Decl, positions.Planet_Decl);
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
}

// A transit body against a natal point fixed at 190 degrees: where the scans find the
// exact instant, and which instants they cannot accept.
// The place of one coordinate is, in each zodiac, what the lookups into positions write
// for the point, and nothing where they refuse the instant or the point has no such
// coordinate; it writes nothing itself.
TEST_F(ExactAspectTimingTest, ThePlaceOfOneCoordinateIsWhatTheLookupsWrite)
{
    openBuildTables();
    lineMotion(21, 359.0, 0.8, -5.0, 0.25);
    struct Case {
        int point;
        Centre centre;
        Component component;
        double jd;
        bool has; // a place
    };
    const Case cases[] = {
        { 1, Centre::Geo, Component::Longitude, Noon, true },
        { 2, Centre::Geo, Component::Declination, Noon + 0.3, true },
        { 5, Centre::Helio, Component::Longitude, Noon - 40.7, true },
        { 5, Centre::Helio, Component::Declination, Noon + 12.1, true },
        { 11, Centre::Helio, Component::Longitude, Noon, true },
        { 17, Centre::Geo, Component::Declination, Noon + 0.9, true },
        { 11, Centre::Geo, Component::Longitude, Noon, false }, // no geocentric Earth
        { 1, Centre::Helio, Component::Longitude, Noon, false }, // no heliocentric Sun
        { 13, Centre::Helio, Component::Declination, Noon, false }, // no heliocentric Node
        { 21, Centre::Geo, Component::Longitude, Noon + 0.75, true },
        { 21, Centre::Geo, Component::Declination, Noon - 0.2, true },
        { 21, Centre::Geo, Component::Longitude, 2415020.5 - 3.3, false }, // before the days loaded
    };
    auto& pos = chart_.Positions;
    for (const engine::Zodiac zodiac : { engine::Zodiac {}, engine::Zodiac { -1, true }, engine::Zodiac { -1, false } })
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message()
                << "point " << c.point << " jd " << c.jd << " zodiac " << zodiac.siderealOn << zodiac.svp);
            pos.Planet_Long.fill(-9);
            pos.Planet_Decl.fill(-9);
            const auto before = pos;
            const std::optional<double> value = placeAt(c.jd, c.point, c.component, c.centre, zodiac);
            EXPECT_EQ(pos.Planet_Long, before.Planet_Long);
            EXPECT_EQ(pos.Planet_Decl, before.Planet_Decl);
            ASSERT_EQ(value.has_value(), c.has);
            if (!value)
                continue;
            ASSERT_TRUE(engine::Get_Positions(
                context_, zodiac, c.jd, c.centre, engine::onePoint(c.point), engine::LookupTarget::into(pos)));
            EXPECT_EQ(*value,
                (c.component == Component::Declination ? pos.Planet_Decl : pos.Planet_Long)[std::size_t(c.point)]);
        }
    // Points 1-17 are served wherever the tables serve them, beyond the loaded days too.
    EXPECT_TRUE(placeAt(2415020.5 - 3.3, 3));
    EXPECT_FALSE(placeAt(Noon, 0));
    EXPECT_FALSE(placeAt(Noon, core::Num_Points + 1));
}

TEST_F(ExactAspectTimingTest, ScansFindTheInstantByTheirOrderAndRange)
{
    chart_.Results.Natal_Geo_Long[22] = 190;
    struct Case {
        double longitude, rate;
        int aspect, backward;
        std::optional<double> days; // exact instant from noon, nothing when not found
    };
    const Case cases[] = {
        { 100, 0.5, 0, 1, 180 }, // third scan
        { 100, 0.5, 0, -1, 180 }, // fourth scan
        { 60, 0.5, 0, 1, {} }, // 260 days away
        { 190 + 0.5 * 251.5, -0.5, 0, -1, {} }, // 251.5 days on: beyond the last step
        { 190 + 0.5 * 249.5, -0.5, 0, 1, 249.5 }, { 250, 4, 0, -1, -15 }, // roots at -15 and +75: the flag picks
        { 250, 4, 0, 1, 75 }, // (the opposition at +30 is no conjunction)
        { 205, 0.5, 0, 1, -30 }, // forward first, then back: the same instant
        { 205, 0.5, 0, -1, -30 }, { 205, 0.5, 90, 1, 150 }, // 205 + 75 = 280 = 190 + 90
        { 175, 1.0, 60, 1, 75 }, // 175 + 75 = 250 = 190 + 60
        { 175, 1.0, 60, -1, -45 }, // 175 - 45 = 130 = 190 - 60
        { 10, 0.5, 180, 1, 0 }, // exact at the chart instant itself
        { 10.5, 0.5, 180, 1, -1 }, // in the trial day before
    };
    for (const Case& c : cases) {
        lineMotion(21, c.longitude, c.rate);
        const Result r = search(21, 22, 0, c.aspect, 0, c.backward);
        const std::string what = "from " + std::to_string(c.longitude) + " at " + std::to_string(c.rate)
            + "/day, aspect " + std::to_string(c.aspect) + ", flag " + std::to_string(c.backward);
        ASSERT_EQ(r.found, c.days.has_value()) << what << " found at " << (r.jd - Noon);
        if (c.days) {
            EXPECT_NEAR(r.jd, Noon + *c.days, 1e-4) << what;
        }
    }
}

TEST_F(ExactAspectTimingTest, NatalSearchMovesBothPointsAndKeepsTheAnglesFixed)
{
    // 21 gains 0.7 degrees a day on 22: the trine at +40 days.
    lineMotion(21, 10, 1.0);
    lineMotion(22, 158, 0.3);
    Result r = search(21, 22, 1, 120, 0, 1);
    ASSERT_TRUE(r.found);
    EXPECT_NEAR(r.jd, Noon + 40, 1e-4);

    // The Ascendant keeps its natal value in a natal search too.
    chart_.Results.Natal_Geo_Long[18] = 50;
    r = search(21, 18, 1, 0, 0, 1);
    ASSERT_TRUE(r.found);
    EXPECT_NEAR(r.jd, Noon + 40, 1e-4);
}

TEST_F(ExactAspectTimingTest, RefinementAndCrossingRatioOfOneStep)
{
    // As above: the trine at +40 days.
    lineMotion(21, 10, 1.0);
    lineMotion(22, 158, 0.3);
    const engine::ExactQuery trine = query(21, 22, 1, 120, 0, 1);
    const std::optional<double> exact = engine::Refine_Exact_Time(
        context_, engine::Zodiac {}, chart_, trine, { Noon + 39.25, Noon + 40.25 }, chart_.Positions);
    ASSERT_TRUE(exact);
    EXPECT_NEAR(*exact, Noon + 40, 1e-4);
    // Without a pass the span's end stands; a span outside the ephemeris gives nothing.
    EXPECT_EQ(engine::Refine_Exact_Time(
                  context_, engine::Zodiac {}, chart_, trine, { Noon, Noon + 1, 7e-05, 0 }, chart_.Positions),
        Noon + 1);
    EXPECT_FALSE(engine::Refine_Exact_Time(
        context_, engine::Zodiac {}, chart_, trine, { 2415020.5 - 10, 2415020.5 - 9 }, chart_.Positions));

    // The step of that day, first point 49.5 -> 50.5, second 169.85 -> 170.15: crossed
    // half-way. The declination rule for a parallel; no change at all gives 1000.
    EXPECT_NEAR(engine::Step_Crossing_Ratio(120, core::Default_Num_Aspects, { 49.5, 50.5, 169.85, 170.15 }), 0.5, 1e-9);
    EXPECT_NEAR(engine::Step_Crossing_Ratio(7, core::Default_Num_Aspects, { 11.5, 12.5, 12, 12 }), 0.5, 1e-12);
    EXPECT_EQ(engine::Step_Crossing_Ratio(7, core::Default_Num_Aspects, { 11, 11, 12, 12 }), 1000.0);
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
}

TEST_F(ExactAspectTimingTest, ParallelAndContraparallel)
{
    // Declination of 21: 10 + 0.2 / day.
    lineMotion(21, 0, 1, 10, 0.2);
    auto& r = chart_.Results;
    r.Natal_Geo_Decl[22] = 12;
    Result found = search(21, 22, 0, 7, 0, 1);
    ASSERT_TRUE(found.found);
    EXPECT_NEAR(found.jd, Noon + 10, 1e-4);

    r.Natal_Geo_Decl[22] = -12;
    found = search(21, 22, 0, 18, 0, 1);
    ASSERT_TRUE(found.found);
    EXPECT_NEAR(found.jd, Noon + 10, 1e-4);

    // Both at +12 at day 10 is a parallel: the contraparallel is the one at -12, 110 days back.
    r.Natal_Geo_Decl[22] = 12;
    found = search(21, 22, 0, 18, 0, 1);
    ASSERT_TRUE(found.found);
    EXPECT_NEAR(found.jd, Noon - 110, 1e-4);

    // Heliocentric latitudes.
    lineMotion(21, 0, 1, -1, 0.01, true);
    r.Natal_Helio_Lat[22] = -0.5;
    found = search(21, 22, 0, 7, 1, -1);
    ASSERT_TRUE(found.found);
    EXPECT_NEAR(found.jd, Noon + 50, 1e-4);
}

TEST_F(ExactAspectTimingTest, MeaninglessPairsAreRefusedWithoutALookup)
{
    lineMotion(21, 10, 1.0);
    auto& pos = chart_.Positions;
    const std::tuple<int, int, int> refused[] = {
        { 11, 21, 0 },
        { 21, 11, 0 },
        { 1, 21, 1 },
        { 21, 4, 1 },
        { 13, 21, 1 },
        { 18, 21, 1 },
        { 21, 19, 1 },
        { 20, 21, 1 },
    };
    for (auto [p1, p2, helio] : refused) {
        pos.Planet_Long[21] = -1;
        const Result r = search(p1, p2, 1, 0, helio, 1);
        EXPECT_FALSE(r.found) << p1 << " " << p2 << " helio " << helio;
        EXPECT_EQ(pos.Planet_Long[21], -1) << "no lookup for " << p1 << " " << p2;
    }
}

TEST_F(ExactAspectTimingTest, ARefusedDayEndsOnlyTheScanInHand)
{
    // Chart on 10 January 1900 without the 1750 set: the backward scan leaves the loaded
    // days after a few steps. That ends the backward scans only: the forward scan still
    // finds the conjunction 60 days later (the whole search used to end there, finding
    // nothing), and no refused day's stale positions stand in for the missing ones.
    const double chart = 2415020.5 + 9.5;
    chart_.Angles.Natal_JD = chart;
    lineMotion(21, 100, 1.0, 0, 0, false, chart);
    lineMotion(22, 130, 0.5, 0, 0, false, chart);
    for (const int backward : { -1, 1 }) {
        const Result r = search(21, 22, 1, 0, 0, backward);
        ASSERT_TRUE(r.found) << "flag " << backward;
        EXPECT_NEAR(r.jd, chart + 60, 1e-4) << "flag " << backward;
    }
    // A conjunction only before 1900 is not found from the days left of the scan.
    lineMotion(21, 100, 1.0, 0, 0, false, chart);
    lineMotion(22, 90, 0.5, 0, 0, false, chart);
    EXPECT_FALSE(search(21, 22, 1, 0, 0, -1).found);
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
}

// The instants found on the build's tables against a search of our own on the library's
// positions: in the same order of trial days, the first day whose ends the aspect function
// changes sign over (without its jump), bisected to a second.
class ExactAgainstLibraryTest : public ExactAspectTimingTest {
protected:
    void SetUp() override
    {
        ExactAspectTimingTest::SetUp();
        openBuildTables();
    }

    struct Body {
        int point, swe;
    };
    // One coordinate of a body from the library: longitude, or declination / latitude.
    double libraryValue(int swe, double jd, bool second, bool helio) const
    {
        if (helio)
            return second ? library_.referenceHelioLatitude(swe, jd) : library_.referenceHelioLongitude(swe, jd);
        return second ? library_.referenceDeclination(swe, jd) : library_.referenceLongitude(swe, jd);
    }

    std::optional<double> libraryRoot(
        Body b1, std::optional<Body> b2, double fixed, double start, int aspect, bool helio, int dir) const
    {
        const bool second = aspect == 7 || aspect == 18;
        const auto f = [&](double t) {
            const double v1 = libraryValue(b1.swe, t, second, helio);
            const double v2 = b2 ? libraryValue(b2->swe, t, second, helio) : fixed;
            return second ? aspectFunction(0, 0, v1, v2, aspect) : aspectFunction(v1, v2, 0, 0, aspect);
        };
        const auto opposite = [&](double t) {
            // A contraparallel needs the two declinations on opposite sides of zero.
            const double v1 = libraryValue(b1.swe, t, true, helio);
            const double v2 = b2 ? libraryValue(b2->swe, t, true, helio) : fixed;
            return (v1 < 0) != (v2 < 0);
        };
        const std::tuple<int, int, int> scans[]
            = { { 0, 100, dir }, { 0, 100, -dir }, { 100, 250, dir }, { 100, 250, -dir } };
        for (auto [from, to, sign] : scans) {
            for (int k = from; k <= to; ++k) {
                double a = start + k * sign, b = a + 1;
                double fa = f(a), fb = f(b);
                if ((fa < 0) == (fb < 0) || std::fabs(fb - fa) > 20)
                    continue;
                while (b - a > 1e-6) {
                    const double m = (a + b) / 2;
                    const double fm = f(m);
                    if ((fm < 0) == (fa < 0)) {
                        a = m;
                        fa = fm;
                    } else {
                        b = m;
                    }
                }
                if (aspect == 18 && !opposite(a))
                    continue;
                return a;
            }
        }
        return std::nullopt;
    }

    ephemtables::SweSession library_;
};

TEST_F(ExactAgainstLibraryTest, InstantsAgreeWithARootSearchOnTheLibraryWithinAMinute)
{
    const Body sun { 1, SE_SUN }, mercury { 2, SE_MERCURY }, venus { 3, SE_VENUS }, moon { 4, SE_MOON },
        mars { 5, SE_MARS }, jupiter { 6, SE_JUPITER }, saturn { 7, SE_SATURN }, uranus { 8, SE_URANUS };
    struct Case {
        Body b1, b2;
        int natal, aspect, helio, backward;
    };
    // Natal 1 January 2000 noon UT; transit 14 December 2026 15:30 UT.
    chart_.Angles.Natal_JD = Noon;
    chart_.Angles.Transit_JD = 2461389.5 + 15.5 / 24;
    const Case cases[] = {
        { sun, saturn, 1, 0, 0, 1 },
        { sun, saturn, 1, 90, 0, -1 },
        { sun, jupiter, 1, 120, 0, 1 },
        { sun, jupiter, 1, 180, 0, 1 },
        { moon, sun, 1, 60, 0, 1 },
        { moon, mars, 1, 90, 0, -1 },
        { venus, uranus, 1, 0, 0, 1 },
        { mercury, saturn, 1, 120, 0, 1 },
        { moon, sun, 1, 7, 0, 1 },
        { moon, venus, 1, 18, 0, -1 },
        { moon, jupiter, 1, 7, 0, 1 },
        { sun, mars, 0, 90, 0, 1 },
        { moon, jupiter, 0, 0, 0, -1 },
        { venus, saturn, 0, 120, 0, 1 },
        { moon, sun, 0, 18, 0, 1 },
        { mercury, jupiter, 1, 0, 1, 1 },
        { venus, mars, 1, 90, 1, -1 },
        { mercury, uranus, 0, 180, 1, 1 },
        { mercury, venus, 1, 7, 1, 1 },
    };
    int found = 0;
    for (const Case& c : cases) {
        const bool helio = c.helio != 0;
        const bool second = c.aspect == 7 || c.aspect == 18;
        const double centre = c.natal == 1 ? chart_.Angles.Natal_JD : chart_.Angles.Transit_JD;
        // A transit search holds the second point at its natal position.
        double fixed = 0;
        if (c.natal != 1) {
            const std::optional<double> natal = placeAt(Noon, c.b2.point,
                second ? Component::Declination : Component::Longitude, helio ? Centre::Helio : Centre::Geo);
            ASSERT_TRUE(natal);
            fixed = *natal;
            auto& r = chart_.Results;
            (helio ? (second ? r.Natal_Helio_Lat : r.Natal_Helio_Long)
                   : (second ? r.Natal_Geo_Decl : r.Natal_Geo_Long))[c.b2.point]
                = fixed;
        }
        const Result r = search(c.b1.point, c.b2.point, c.natal, c.aspect, c.helio, c.backward);
        const auto expected = libraryRoot(c.b1, c.natal == 1 ? std::optional<Body>(c.b2) : std::nullopt, fixed,
            engine::Day_Start_JD(centre), c.aspect, helio, c.backward);
        const std::string what = "points " + std::to_string(c.b1.point) + " " + std::to_string(c.b2.point) + " natal "
            + std::to_string(c.natal) + " aspect " + std::to_string(c.aspect) + " helio " + std::to_string(c.helio);
        ASSERT_EQ(r.found, expected.has_value()) << what << (r.found ? " found at " + std::to_string(r.jd) : "")
                                                 << (expected ? " library at " + std::to_string(*expected) : "");
        if (!r.found)
            continue;
        ++found;
        EXPECT_LT(std::fabs(r.jd - *expected), Minute)
            << what << ": " << r.jd << " against " << *expected << " (" << (r.jd - *expected) * 1440 << " min)";
    }
    EXPECT_GE(found, 15) << "most of the cases have an exact instant within 250 days";
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
}

TEST_F(ExactAgainstLibraryTest, SearchesNearTheEndsOfTheEphemerisTurnToTheOtherDirection)
{
    // Jupiter and Saturn 171 degrees apart, from 12 December 2049, later days first: the
    // forward scans run out of ephemeris as 2050 begins, the backward ones find the
    // instant that the library's positions give.
    const Body jupiter { 6, SE_JUPITER }, saturn { 7, SE_SATURN };
    const double chart = 2469787.5; // 12 December 2049, 0h UT
    chart_.Angles.Natal_JD = chart + 0.5;
    const Result r = search(jupiter.point, saturn.point, 1, 171, 0, 1);
    const auto expected = libraryRoot(jupiter, saturn, 0, chart, 171, false, -1);
    ASSERT_TRUE(expected.has_value());
    ASSERT_TRUE(r.found);
    EXPECT_LT(std::fabs(r.jd - *expected), Minute) << r.jd << " against " << *expected;
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
}

// The searches of a chart keep the values of the days they step through for one another:
// each must still give what it gives on its own (after a new user action nothing is kept),
// bit for bit, with the same positions left behind; so must a search after the days
// served changed (the 1750 set loaded or not).
TEST_F(ExactAgainstLibraryTest, SearchesOfOneChartGiveWhatEachGivesAlone)
{
    chart_.Angles.Natal_JD = Noon;
    chart_.Angles.Transit_JD = 2461389.5 + 15.5 / 24;
    auto& natal = chart_.Results;
    for (int p = 1; p <= 20; ++p) {
        natal.Natal_Geo_Long[p] = 37.0 * p;
        natal.Natal_Geo_Decl[p] = p - 10.5;
        natal.Natal_Helio_Long[p] = 11.0 * p;
        natal.Natal_Helio_Lat[p] = (p - 10) * 0.2;
    }
    struct Search {
        int p1, p2, natal, aspect, helio, backward;
    };
    const auto outcome = [this](const Search& s) {
        // (What the search leaves behind, nothing before it.)
        chart_.Positions.Planet_Long.fill(-1);
        chart_.Positions.Planet_Decl.fill(-1);
        const Result r = search(s.p1, s.p2, s.natal, s.aspect, s.helio, s.backward);
        const auto& pos = chart_.Positions;
        return std::vector<double> { double(r.found), r.jd, pos.Planet_Long[s.p1], pos.Planet_Decl[s.p1],
            pos.Planet_Long[s.p2], pos.Planet_Decl[s.p2] };
    };
    std::vector<Search> searches;
    for (int n : { 1, 0 })
        for (int helio : { 0, 1 })
            for (int aspect : { 0, 90, 120, 7, 18 })
                for (int p1 : { 1, 2, 4, 5, 11, 13 })
                    for (int p2 : { 2, 3, 6, 19 })
                        for (int backward : { -1, 0 })
                            if (p1 != p2)
                                searches.push_back({ p1, p2, n, aspect, helio, backward });
    std::vector<std::vector<double>> shared;
    for (const Search& s : searches)
        shared.push_back(outcome(s));
    int found = 0;
    for (std::size_t i = 0; i < searches.size(); ++i) {
        engine::Reset_Ephem_Error_Message(context_.reader());
        const Search& s = searches[i];
        EXPECT_EQ(outcome(s), shared[i]) << "points " << s.p1 << " " << s.p2 << " natal " << s.natal << " aspect "
                                         << s.aspect << " helio " << s.helio << " flag " << s.backward;
        found += shared[i][0] == 1 ? 1 : 0;
    }
    EXPECT_GT(found, int(searches.size()) / 3);

    // Ten days into 1900, earlier days first: the full moon of 17 December 1899 once the 1750
    // set serves the days before 1900, else that of 15 January 1900.
    chart_.Angles.Natal_JD = 2415020.5 + 9.5;
    const Search nearStart { 1, 4, 1, 180, 0, -1 };
    const auto saved1750 = engine::Loaded.Ephem_1750_Loaded;
    std::vector<std::vector<double>> bySet;
    for (const int loaded : { 0, 1, 0 }) {
        engine::Loaded.Ephem_1750_Loaded = loaded;
        bySet.push_back(outcome(nearStart));
    }
    for (const int loaded : { 0, 1 }) {
        engine::Reset_Ephem_Error_Message(context_.reader());
        engine::Loaded.Ephem_1750_Loaded = loaded;
        EXPECT_EQ(outcome(nearStart), bySet[loaded == 0 ? 2 : 1]) << "1750 set " << loaded;
    }
    EXPECT_NE(bySet[0], bySet[1]);
    engine::Loaded.Ephem_1750_Loaded = saved1750;
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
}
