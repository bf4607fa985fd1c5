// The places a run reads without the lookups' state: at scattered instants over the build's
// ephemeris tables, geocentric and heliocentric, every point 1-17 and smaller selections,
// the lookup of the places alone gives bit for bit what the lookup into positions writes
// into Planet_Long and Planet_Decl, and writes nothing of its own; it declines (and
// says nothing) where that lookup would refuse the day, while the sidereal zodiac is on,
// and for the points it does not serve. The rows of several instants give the same, bit for
// bit, at each.
#include "ChartStateFixture.h"
#include "engine/EngineState.h"
#include "engine/PositionLookup.h"

#include <array>
#include <bit>
#include <cstdint>
#include <random>
#include <vector>

using namespace charttest;
using engine::Centre;
using engine::PointMask;
using engine::PointPlaces;

namespace {

// The bits of a double, so that equal NaNs compare equal and -0 differs from +0.
std::uint64_t bitsOf(double v)
{
    return std::bit_cast<std::uint64_t>(v);
}

PointMask points(std::initializer_list<int> chosen)
{
    PointMask m {};
    for (int p : chosen)
        m[std::size_t(p)] = true;
    return m;
}

} // namespace

class PositionValuesTest : public ChartStateTest {
protected:
    void SetUp() override
    {
        ChartStateTest::SetUp();
        openBuildTables();
    }
};

TEST_F(PositionValuesTest, TheSameValuesAsTheLookupsAndNothingElseWritten)
{
    PointMask all {};
    for (int p = 1; p <= core::Juno_Point; ++p)
        all[std::size_t(p)] = true;
    PointMask geoAll = all;
    geoAll[std::size_t(core::Earth_Point)] = false; // the geocentric lookup leaves the Earth alone
    const PointMask few = points({ 1, 4, 13 }); // the Sun, the Moon and the Node: derived quantities
    std::mt19937_64 random(83);
    std::uniform_real_distribution<double> instant(2415021.0, 2469806.0); // 1900-2049
    for (int n = 0; n < 400; ++n) {
        // Whole days, hours and odd instants alike.
        const double jd = n % 3 == 0 ? std::floor(instant(random)) + 0.5
            : n % 3 == 1             ? std::floor(instant(random)) + 0.5 + (n % 24) / 24.0
                                     : instant(random);
        for (const Centre centre : { Centre::Geo, Centre::Helio }) {
            for (const PointMask* wanted :
                std::array<const PointMask*, 2> { centre == Centre::Geo ? &geoAll : &all, &few }) {
                SCOPED_TRACE(testing::Message() << "jd " << jd << (centre == Centre::Helio ? " helio" : " geo"));
                PointPlaces longitude, second;
                longitude.fill(12345.0);
                second.fill(12345.0);
                const auto before = chart_.Positions;
                ASSERT_TRUE(engine::Get_Positions(context_, engine::Zodiac {}, jd, centre, *wanted,
                    engine::LookupTarget::placesOnly(longitude, second)));
                EXPECT_EQ(chart_.Positions.Planet_Long, before.Planet_Long) << "nothing written";
                EXPECT_EQ(chart_.Positions.Natal_House_Text, before.Natal_House_Text);
                ASSERT_TRUE(engine::Get_Positions(
                    context_, engine::Zodiac {}, jd, centre, *wanted, engine::LookupTarget::into(chart_.Positions)));
                for (int p = 1; p <= core::Num_Points; ++p) {
                    if (!(*wanted)[std::size_t(p)]) {
                        EXPECT_EQ(longitude[std::size_t(p)], 12345.0) << "point " << p << " not asked for";
                        continue;
                    }
                    EXPECT_EQ(bitsOf(longitude[std::size_t(p)]), bitsOf(chart_.Positions.Planet_Long[std::size_t(p)]))
                        << "point " << p;
                    EXPECT_EQ(bitsOf(second[std::size_t(p)]), bitsOf(chart_.Positions.Planet_Decl[std::size_t(p)]))
                        << "point " << p;
                }
            }
        }
    }
}

TEST_F(PositionValuesTest, DeclinesWhereTheLookupWouldGoAnotherWay)
{
    PointPlaces longitude {}, second {};
    const PointMask sun = points({ 1 });
    // A day outside the loaded ephemeris: no message, as the caller's own lookup gives it.
    EXPECT_FALSE(engine::Get_Positions(
        context_, engine::Zodiac {}, 2300000.5, Centre::Geo, sun, engine::LookupTarget::placesOnly(longitude, second)));
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
    // The Earth geocentrically, a point past 17.
    EXPECT_FALSE(engine::Get_Positions(context_, engine::Zodiac {}, 2451545.0, Centre::Geo,
        points({ core::Earth_Point }), engine::LookupTarget::placesOnly(longitude, second)));
    EXPECT_FALSE(engine::Get_Positions(context_, engine::Zodiac {}, 2451545.0, Centre::Geo, points({ 1, 21 }),
        engine::LookupTarget::placesOnly(longitude, second)));
    // The sidereal zodiac shifts the longitudes: the lookup itself does that.
    EXPECT_FALSE(engine::Get_Positions(
        context_, { 1 }, 2451545.0, Centre::Geo, sun, engine::LookupTarget::placesOnly(longitude, second)));
    EXPECT_EQ(longitude, PointPlaces {}) << "nothing written where it declined";
    EXPECT_TRUE(engine::Get_Positions(context_, engine::Zodiac {}, 2451545.0, Centre::Helio,
        points({ core::Earth_Point }), engine::LookupTarget::placesOnly(longitude, second)));
}

// The places of several instants at once: each row holds, bit for bit, what the places
// alone give at each instant, whether the instants are a day's hours in order, a few of
// them with gaps or out of order, and whichever points are asked for (the Sun's
// declination and the Node derived from other tables); the rows of other points stay.
TEST_F(PositionValuesTest, RowsHoldThePlacesOfEachInstant)
{
    PointMask all {};
    for (int p = 1; p <= core::Juno_Point; ++p)
        all[std::size_t(p)] = true;
    PointMask geoAll = all;
    geoAll[std::size_t(core::Earth_Point)] = false;
    const PointMask few = points({ 1, 2, 4, 13 });
    std::mt19937_64 random(29);
    std::uniform_real_distribution<double> day(2415021.0, 2469800.0);
    struct Hours {
        const char* name;
        std::vector<int> hours;
    };
    const Hours sets[] = {
        { "every hour", { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24 } },
        { "a few with gaps", { 1, 2, 5, 11, 12, 13, 23 } },
        { "one", { 24 } },
        { "out of order", { 12, 3, 18, 3 } },
    };
    for (int n = 0; n < 60; ++n) {
        const double day0 = std::floor(day(random)) + 0.5;
        for (const Hours& set : sets)
            for (const Centre centre : { Centre::Geo, Centre::Helio })
                for (const PointMask* wanted :
                    std::array<const PointMask*, 2> { centre == Centre::Geo ? &geoAll : &all, &few }) {
                    SCOPED_TRACE(testing::Message()
                        << "day " << day0 << " " << set.name << (centre == Centre::Helio ? " helio" : " geo"));
                    std::vector<double> instants;
                    for (const int h : set.hours)
                        instants.push_back(day0 + h / 24.0);
                    engine::PlaceRows longitude, second;
                    for (auto* rows : { &longitude, &second })
                        for (auto& row : *rows)
                            row.fill(12345.0);
                    ASSERT_TRUE(engine::Get_Positions(context_, engine::Zodiac {}, instants, centre, *wanted,
                        engine::LookupTarget::placeRows(longitude, second)));
                    for (std::size_t k = 0; k < instants.size(); ++k) {
                        PointPlaces l, s;
                        ASSERT_TRUE(engine::Get_Positions(context_, engine::Zodiac {}, instants[k], centre, *wanted,
                            engine::LookupTarget::placesOnly(l, s)));
                        for (int p = 1; p <= core::Num_Points; ++p) {
                            const auto P = std::size_t(p);
                            if (!(*wanted)[P]) {
                                EXPECT_EQ(longitude[P][k], 12345.0) << "point " << p << " not asked for";
                                continue;
                            }
                            EXPECT_EQ(bitsOf(longitude[P][k]), bitsOf(l[P])) << "point " << p << " instant " << k;
                            EXPECT_EQ(bitsOf(second[P][k]), bitsOf(s[P])) << "point " << p << " instant " << k;
                        }
                    }
                }
    }
}

// Rows decline, writing no message, where the places alone of one of their instants would
// be declined, and for more instants than a row holds.
TEST_F(PositionValuesTest, RowsDeclineWhereAnInstantWould)
{
    engine::PlaceRows longitude, second;
    const PointMask sun = points({ 1 });
    const auto rows = engine::LookupTarget::placeRows(longitude, second);
    struct Case {
        const char* name;
        std::vector<double> instants;
        PointMask wanted;
        engine::Zodiac zodiac;
    };
    for (const Case& c : {
             Case { "one day outside", { 2451545.0, 2300000.5 }, sun, {} },
             Case { "the Earth", { 2451545.0 }, points({ core::Earth_Point }), {} },
             Case { "a point past 17", { 2451545.0 }, points({ 1, 21 }), {} },
             Case { "sidereal", { 2451545.0 }, sun, { 1 } },
             Case { "too many", std::vector<double>(engine::Max_Row_Instants + 1, 2451545.0), sun, {} },
         }) {
        EXPECT_FALSE(engine::Get_Positions(context_, c.zodiac, c.instants, Centre::Geo, c.wanted, rows)) << c.name;
        EXPECT_TRUE(ui_.messages().isEmpty()) << c.name << ": " << ui_.messageLog().toStdString();
    }
}
