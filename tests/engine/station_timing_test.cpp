// Station timing from the motion: the motions of the build's ephemeris tables against the
// derivative of the Swiss Ephemeris library's positions (the slow bodies' four-day tables,
// whose polynomials alone miss the nutation's fortnightly term, and the Node), the motion
// in the sidereal zodiac, the points without a motion, the places in double precision, and
// the narrowing of a turn.
#include "ChartStateFixture.h"
#include "engine/EngineState.h"
#include "engine/ExactAspectTiming.h"
#include "engine/PositionLookup.h"
#include "engine/StationTiming.h"
#include "tools/ephemtables/SweSource.h"

#include <cmath>
#include <iomanip>
#include <optional>
#include <random>
#include <swephexp.h>

using namespace charttest;

namespace {

class StationTimingTest : public ChartStateTest {
protected:
    void SetUp() override
    {
        ChartStateTest::SetUp();
        openBuildTables();
    }

    // The derivative of the library's longitude, declination (1) or heliocentric latitude
    // (2), 0.005 day either side.
    double libraryMotion(int body, double jd, int coordinate) const
    {
        const double h = 0.005;
        if (coordinate == 1)
            return (library_.referenceDeclination(body, jd + h) - library_.referenceDeclination(body, jd - h))
                / (2 * h);
        if (coordinate == 2)
            return (library_.referenceHelioLatitude(body, jd + h) - library_.referenceHelioLatitude(body, jd - h))
                / (2 * h);
        return std::remainder(
                   library_.referenceLongitude(body, jd + h) - library_.referenceLongitude(body, jd - h), 360.0)
            / (2 * h);
    }

    ephemtables::SweSession library_;
};

} // namespace

TEST_F(StationTimingTest, MotionsAgreeWithTheDerivativeOfTheLibrarysPositions)
{
    enum Coordinate { Longitude, Declination, HelioLatitude };
    struct Case {
        int point, swe;
        Coordinate coordinate;
        double tolerance; // degrees a day
    };
    // A station of Pluto moves by a minute for 3e-7 degree a day of error in its motion;
    // the four-day tables' own derivative was wrong by up to 1.5e-5. The Node's table
    // samples the osculating node once a day, too seldom for its terms of hours. A slow
    // body's declination and heliocentric latitude turn as slowly: their motions come from
    // the samples, without the whole-number truncations of the tables' coefficients (the
    // tables' own latitude motion of Jupiter and Saturn was off by up to 2e-7).
    const Case cases[] = {
        { 6, SE_JUPITER, Longitude, 3e-6 },
        { 9, SE_NEPTUNE, Longitude, 1.5e-6 },
        { 10, SE_PLUTO, Longitude, 1.5e-6 },
        { 2, SE_MERCURY, Longitude, 1e-5 },
        { 13, SE_TRUE_NODE, Longitude, 5e-4 },
        { 1, SE_SUN, Declination, 1e-5 },
        { 13, SE_TRUE_NODE, Declination, 1e-4 },
        { 8, SE_URANUS, Declination, 5e-7 },
        { 9, SE_NEPTUNE, Declination, 5e-7 },
        { 6, SE_JUPITER, HelioLatitude, 1e-7 },
        { 7, SE_SATURN, HelioLatitude, 1e-7 },
    };
    for (const Case& c : cases) {
        for (int k = 0; k < 40; ++k) {
            const double jd = 2415030.3 + k * 1369.7; // 1900 to 2049
            const bool helio = c.coordinate == HelioLatitude;
            const auto ours = engine::Coordinate_At(context_, engine::Zodiac {}, jd, c.point,
                helio ? engine::Centre::Helio : engine::Centre::Geo,
                c.coordinate != Longitude ? engine::Component::Declination : engine::Component::Longitude,
                engine::Quantity::Motion);
            ASSERT_TRUE(ours) << c.point << " at " << jd;
            const double expected = libraryMotion(c.swe, jd, c.coordinate);
            EXPECT_NEAR(*ours, expected, c.tolerance)
                << "point " << c.point << " coordinate " << c.coordinate << " at JD " << jd;
        }
    }
}

TEST_F(StationTimingTest, TheSiderealZodiacDriftsFromTheTropical)
{
    const double jd = 2451545.0;
    const auto tropical = engine::Coordinate_At(context_, engine::Zodiac {}, jd, 10, engine::Centre::Geo,
        engine::Component::Longitude, engine::Quantity::Motion);
    const auto declination = engine::Coordinate_At(context_, engine::Zodiac {}, jd, 10, engine::Centre::Geo,
        engine::Component::Declination, engine::Quantity::Motion);
    ASSERT_TRUE(tropical);
    // Both offsets grow by about 50.3" a year (with nutation terms of their own, up to
    // 0.04" a day): a sidereal longitude falls behind by as much.
    for (bool svp : { true, false }) {
        const engine::Zodiac inZodiac { -1, svp };
        const auto sidereal = engine::Coordinate_At(
            context_, inZodiac, jd, 10, engine::Centre::Geo, engine::Component::Longitude, engine::Quantity::Motion);
        ASSERT_TRUE(sidereal);
        EXPECT_NEAR(*sidereal - *tropical, -50.3 / 3600 / 365.25, 1.2e-5) << (svp ? "SVP" : "true ayanamsa");
        EXPECT_LT(*sidereal, *tropical);
        // Declinations know no zodiac.
        EXPECT_EQ(engine::Coordinate_At(context_, inZodiac, jd, 10, engine::Centre::Geo, engine::Component::Declination,
                      engine::Quantity::Motion),
            declination);
    }
}

TEST_F(StationTimingTest, PointsWithoutATableMotionHaveNone)
{
    struct Case {
        int point, helio, second;
    };
    for (const Case& c : { Case { 11, 0, 0 }, Case { 11, 0, 1 }, Case { 1, 1, 0 }, Case { 4, 1, 1 }, Case { 13, 1, 0 },
             Case { 11, 1, 1 }, Case { 18, 0, 0 }, Case { 20, 0, 1 }, Case { 21, 0, 0 }, Case { 0, 0, 0 } }) {
        EXPECT_FALSE(engine::Coordinate_At(context_, engine::Zodiac {}, Noon, c.point,
            c.helio ? engine::Centre::Helio : engine::Centre::Geo,
            c.second ? engine::Component::Declination : engine::Component::Longitude, engine::Quantity::Motion))
            << c.point << " helio " << c.helio << " second " << c.second;
    }
    EXPECT_FALSE(engine::Coordinate_At(context_, engine::Zodiac {}, 2300000.5, 2, engine::Centre::Geo,
        engine::Component::Longitude, engine::Quantity::Motion))
        << "outside the loaded days";
    // The Earth's heliocentric longitude moves as the Sun's geocentric one.
    EXPECT_EQ(engine::Coordinate_At(context_, engine::Zodiac {}, Noon, 11, engine::Centre::Helio,
                  engine::Component::Longitude, engine::Quantity::Motion),
        engine::Coordinate_At(context_, engine::Zodiac {}, Noon, 1, engine::Centre::Geo, engine::Component::Longitude,
            engine::Quantity::Motion));
}

// The places that time the aspectarian's events are the lookups' own coordinates, finer:
// in the tropical zodiac and in both sidereal ones, geocentric and heliocentric, longitude
// and declination or latitude, the Earth from the Sun.
TEST_F(StationTimingTest, PlacesAgreeWithThePositionLookups)
{
    struct Case {
        int point, helio, second;
    };
    const Case cases[] = { { 1, 0, 0 }, { 1, 0, 1 }, { 4, 0, 0 }, { 4, 0, 1 }, { 10, 0, 0 }, { 10, 0, 1 }, { 13, 0, 0 },
        { 13, 0, 1 }, { 17, 0, 1 }, { 6, 1, 0 }, { 6, 1, 1 }, { 11, 1, 0 }, { 11, 1, 1 }, { 12, 1, 0 } };
    for (const int zodiac : { 0, 1, 2 }) { // tropical, SVP, true ayanamsa
        const engine::Zodiac inZodiac { std::int16_t(zodiac == 0 ? 0 : -1), zodiac == 1 };
        for (const Case& c : cases) {
            for (int k = 0; k < 5; ++k) {
                const double jd = 2415030.3 + k * 10957.3; // 1900 to 2050
                const auto lookedUp = engine::Coordinate_At(context_, inZodiac, jd, c.point,
                    c.helio != 0 ? engine::Centre::Helio : engine::Centre::Geo,
                    c.second != 0 ? engine::Component::Declination : engine::Component::Longitude,
                    engine::Quantity::Place);
                ASSERT_TRUE(lookedUp) << c.point;
                const double looked = *lookedUp;
                const auto place = engine::Coordinate_At(context_, inZodiac, jd, c.point,
                    c.helio ? engine::Centre::Helio : engine::Centre::Geo,
                    c.second ? engine::Component::Declination : engine::Component::Longitude,
                    engine::Quantity::PrecisePlace);
                ASSERT_TRUE(place) << c.point;
                // The lookups' single-precision values, and a longitude's wrap at 0/360.
                EXPECT_NEAR(std::remainder(*place - looked, 360.0), 0, 1e-4)
                    << "zodiac " << zodiac << " point " << c.point << " helio " << c.helio << " second " << c.second
                    << " at JD " << jd;
            }
        }
    }
    EXPECT_FALSE(engine::Coordinate_At(context_, engine::Zodiac {}, Noon, 1, engine::Centre::Helio,
        engine::Component::Longitude, engine::Quantity::PrecisePlace))
        << "the Sun has no heliocentric place";
    EXPECT_FALSE(engine::Coordinate_At(context_, engine::Zodiac {}, Noon, 18, engine::Centre::Geo,
        engine::Component::Longitude, engine::Quantity::PrecisePlace))
        << "an extra body's place comes from its day file";
    EXPECT_FALSE(engine::Coordinate_At(context_, engine::Zodiac {}, 2300000.5, 2, engine::Centre::Geo,
        engine::Component::Longitude, engine::Quantity::PrecisePlace))
        << "outside the loaded days";
}

// The memos of a context change no motion and no place, bit for bit: one context over
// instants in the order a run asks for them (every point at one instant, then minutes and
// days apart, and back; within a day on both sides of the tables' seams at noon and
// midnight, and at the halves that round to the next day), hits and misses alike, in both
// zodiacs, against a new context for each lookup.
TEST_F(StationTimingTest, TheContextsMemosChangeNoMotionAndNoPlace)
{
    using engine::Centre;
    using engine::Component;
    using engine::Quantity;
    for (const int zodiac : { 0, 1 }) {
        const engine::Zodiac inZodiac { std::int16_t(zodiac == 0 ? 0 : -1) };
        engine::Context kept;
        for (const double jd : { 2415030.3, 2415030.3 + 1.0 / 1440, 2415030.3 + 1.0 / 24, 2415033.7, 2415030.3,
                 2451545.0, 2451545.5, 2451544.999, 2451545.001, 2451544.999, 2451545.499, 2451545.501, 2451546.5,
                 2451546.499, 2451545.9, 2469806.9, 2469807.49 }) {
            for (int point = 0; point <= 18; ++point)
                for (const Centre centre : { Centre::Geo, Centre::Helio })
                    for (const Component component : { Component::Longitude, Component::Declination })
                        for (const Quantity quantity : { Quantity::Motion, Quantity::PrecisePlace }) {
                            SCOPED_TRACE(testing::Message()
                                << "zodiac " << zodiac << " JD " << std::fixed << jd << " point " << point << " centre "
                                << int(centre) << " component " << int(component) << " quantity " << int(quantity));
                            engine::Context fresh;
                            EXPECT_EQ(engine::Coordinate_At(kept, inZodiac, jd, point, centre, component, quantity),
                                engine::Coordinate_At(fresh, inZodiac, jd, point, centre, component, quantity));
                        }
        }
    }
}

// The "R" of a point's geocentric longitude has the sign of the motion the station search
// times stations on, close to every turn of 2001 too: the Node's lookup motion, formed from
// single-precision values 0.01 day apart, read exactly 0 or 0.0015 degree a day there and
// gave the mark against the station list (10,369 of 107,200 instants near the turns of
// 1975-2024; the slow bodies' in a few hundred).
TEST_F(StationTimingTest, RetrogradeMarksFollowTheStationMotionNearEveryTurn)
{
    const double start = 2451910.5; // 1 January 2001
    std::mt19937_64 random(2001);
    engine::Context own;
    for (int point : { 13, 2, 7, 10, 12 }) {
        const double spread = point == 13 ? 0.5 : 2.0 / 24;
        std::uniform_real_distribution<double> offset(-spread, spread);
        int turns = 0, looked = 0;
        std::optional<double> before = engine::Coordinate_At(context_, engine::Zodiac {}, start, point,
            engine::Centre::Geo, engine::Component::Longitude, engine::Quantity::Motion);
        for (double jd = start + 1.0 / 24; jd < start + 365; jd += 1.0 / 24) {
            const std::optional<double> now = engine::Coordinate_At(context_, engine::Zodiac {}, jd, point,
                engine::Centre::Geo, engine::Component::Longitude, engine::Quantity::Motion);
            ASSERT_TRUE(now) << point << " at " << jd;
            if (before && (*before < 0) != (*now < 0)) {
                ++turns;
                for (int k = 0; k < 25; ++k, ++looked) {
                    const double t = jd + offset(random);
                    const auto motion = engine::Coordinate_At(context_, engine::Zodiac {}, t, point,
                        engine::Centre::Geo, engine::Component::Longitude, engine::Quantity::Motion);
                    ASSERT_TRUE(motion);
                    auto& pos = chart_.Positions;
                    pos.Natal_House_Text = QString(core::Num_Points, QLatin1Char(' '));
                    ASSERT_TRUE(engine::Get_Positions(context_, engine::Zodiac {}, t, engine::Centre::Geo,
                        engine::onePoint(point), engine::LookupTarget::into(pos)));
                    const QChar mark = pos.Natal_House_Text.at(point - 1);
                    ASSERT_EQ(mark == QLatin1Char('R'), *motion < 0)
                        << "point " << point << " at " << std::setprecision(12) << t << ", motion " << *motion;
                    ASSERT_EQ(engine::Longitude_Motion_Negative(context_, engine::Zodiac {}, t, point),
                        std::optional<bool>(*motion < 0));
                    // As a chart computation asks, its series' samples kept in its own
                    // context's memo (one for every point and table).
                    ASSERT_EQ(engine::Longitude_Motion_Negative(own, engine::Zodiac {}, t, point),
                        std::optional<bool>(*motion < 0));
                }
            }
            before = now;
        }
        EXPECT_GT(turns, point == 13 ? 20 : 1) << point;
    }
    EXPECT_FALSE(
        engine::Longitude_Motion_Negative(context_, engine::Zodiac {}, start, 11)); // the Earth: no geocentric motion
    EXPECT_FALSE(engine::Longitude_Motion_Negative(context_, engine::Zodiac {}, start, 18));
    EXPECT_FALSE(engine::Longitude_Motion_Negative(own, engine::Zodiac {}, start, 11));
}

TEST(MotionTurnBetween, NarrowsTheTurnToATenthOfASecond)
{
    const double turn = 2451545.0 + 0.3712345;
    const auto motion = [&](double t) -> std::optional<double> { return (turn - t) * 0.02; };
    EXPECT_NEAR(engine::Motion_Turn_Between(2451545.0, 2451545.5, motion), turn, 0.1 / 86400);
    EXPECT_NEAR(engine::Motion_Turn_Between(2451545.5, 2451545.0, motion), turn, 0.1 / 86400) << "either order";
    // A zero motion counts as positive.
    const auto zeroFrom = [&](double t) -> std::optional<double> { return t < turn ? -1.0 : 0.0; };
    EXPECT_NEAR(engine::Motion_Turn_Between(2451545.0, 2451545.5, zeroFrom), turn, 0.1 / 86400);
    // An end without a motion gives the other end.
    const auto none = [](double) -> std::optional<double> { return std::nullopt; };
    EXPECT_EQ(engine::Motion_Turn_Between(1.0, 2.0, none), 2.0);
}
