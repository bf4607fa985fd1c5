// The whole chart computation on the ephemeris tables the build generated: positions of a
// known chart pair against the Swiss Ephemeris library, every aspect family against a
// brute-force search written here (applying signs from the library's positions an hour
// later), computed from a request with no window: the state a computation leaves,
// harmonics and lens number, the solar arc, point 20, selections and dates outside the
// ephemeris.
#include "ChartStateFixture.h"
#include "LineMotion.h"
#include "engine/AspectSearch.h"
#include "engine/ChartAngles.h"
#include "engine/ChartComputation.h"
#include "engine/EngineState.h"
#include "engine/EphemerisAccess.h"
#include "engine/Formatting.h"
#include "engine/HouseRoutines.h"
#include "engine/Midpoints.h"
#include "engine/VectorUnit.h"
#include "tools/ephemtables/SweSource.h"

#include <QHash>
#include <QStringList>
#include <cmath>
#include <cstring>
#include <functional>
#include <optional>
#include <swephexp.h>

using namespace charttest;

namespace {

const QString OutOfRange = "You have entered a date outside the range of my ephemeris. Please enter another date.";
// The same for a date from 1750 to 1899 while the 1750-1900 set is not loaded.
const QString OutOfRangeWithout1750 = OutOfRange
    + "\r\n\r\nDates from 1750 to 1899 need the 1750-1900 ephemeris: choose Data > \"1750-1900 Ephemeris\", then "
      "Recalc.";

constexpr double ArcSecond = 1.0 / 3600;

// The library's body of chart points 1..17 (Earth: none; its heliocentric longitude is
// the Sun's geocentric one plus 180).
constexpr int Swe_Body[18] = { -1, SE_SUN, SE_MERCURY, SE_VENUS, SE_MOON, SE_MARS, SE_JUPITER, SE_SATURN, SE_URANUS,
    SE_NEPTUNE, SE_PLUTO, -1, SE_CHIRON, SE_TRUE_NODE, SE_CERES, SE_PALLAS, SE_VESTA, SE_JUNO };

struct ChartData {
    int year, month, day;
    float hour;
    const char* ampm;
    float zone, longitude, latitude;
    const char* eastWest;
    const char* northSouth;
};
// 1 January 2000, 12.00 P.M. at Greenwich; 14 December 2026, 10.30 A.M. in New York.
constexpr ChartData Natal_Chart { 2000, 1, 1, 12.00f, "P.M.", 0, 0, 51.30f, "West", "North" };
constexpr ChartData Transit_Chart { 2026, 12, 14, 10.30f, "A.M.", 5, 74.00f, 40.43f, "West", "North" };

// The families, as the searches name them.
enum class Pair { NN, TN, TT };
enum class Coord { Long, Decl, HLong, HLat };
struct FamilyRef {
    const char* name;
    const engine::AspectFamily& family;
    Pair pair;
    Coord coord;
};
std::vector<FamilyRef> allFamilies(const engine::ChartPair& chart)
{
    const auto& a = chart.Aspects;
    return { { "NN_Long", a.NN_Long, Pair::NN, Coord::Long }, { "NN_Decl", a.NN_Decl, Pair::NN, Coord::Decl },
        { "NN_HLong", a.NN_HLong, Pair::NN, Coord::HLong }, { "NN_HLat", a.NN_HLat, Pair::NN, Coord::HLat },
        { "TN_Long", a.TN_Long, Pair::TN, Coord::Long }, { "TN_Decl", a.TN_Decl, Pair::TN, Coord::Decl },
        { "TN_HLong", a.TN_HLong, Pair::TN, Coord::HLong }, { "TN_HLat", a.TN_HLat, Pair::TN, Coord::HLat },
        { "TT_Long", a.TT_Long, Pair::TT, Coord::Long }, { "TT_Decl", a.TT_Decl, Pair::TT, Coord::Decl },
        { "TT_HLong", a.TT_HLong, Pair::TT, Coord::HLong }, { "TT_HLat", a.TT_HLat, Pair::TT, Coord::HLat } };
}

struct Expected {
    int p1, p2, code;
    double deviation; // signed, from exact
};

// Every aspect of a family by brute force: all aspect angles within the orb, the winner
// by the program's precedence.
std::vector<Expected> bruteForce(const FamilyRef& f, const engine::ChartResults& r, const QString& opts, double orb)
{
    const int n = core::Num_Points;
    auto positions = [&](bool transit) -> const std::array<double, core::Num_Points + 1>& {
        switch (f.coord) {
        case Coord::Long:
            return transit ? r.Transit_Geo_Long : r.Natal_Geo_Long;
        case Coord::Decl:
            return transit ? r.Transit_Geo_Decl : r.Natal_Geo_Decl;
        case Coord::HLong:
            return transit ? r.Transit_Helio_Long : r.Natal_Helio_Long;
        default:
            return transit ? r.Transit_Helio_Lat : r.Natal_Helio_Lat;
        }
    };
    const bool helio = f.coord == Coord::HLong || f.coord == Coord::HLat;
    auto excluded
        = [&](int p) { return helio ? (p == 1 || p == 4 || p == 13 || p == 18 || p == 19 || p == 20) : p == 11; };
    auto on = [&](int pos) { return pos <= opts.size() && opts.at(pos - 1) == QLatin1Char('1'); };
    const auto& first = positions(f.pair != Pair::NN);
    const auto& second = positions(f.pair == Pair::TT);
    std::vector<Expected> out;
    for (int y = 1; y <= n; ++y) {
        for (int x = 1; x <= n; ++x) {
            if (f.pair != Pair::TN && x <= y)
                continue;
            if (excluded(x) || excluded(y) || !on(f.pair == Pair::NN ? y : n + y)
                || !on(f.pair == Pair::TT ? n + x : x))
                continue;
            if (f.pair == Pair::TN && f.coord == Coord::HLat && x == 11 && y == 11)
                continue;
            if (f.coord == Coord::Long || f.coord == Coord::HLong) {
                const double s = std::fabs(angleDifference(first[y], second[x]));
                // Precedence of the program: where windows overlap, the earlier wins.
                const std::pair<double, int> order[] = { { 30, 8 }, { 60, 3 }, { 90, 4 }, { 120, 5 }, { 150, 11 },
                    { 180, 6 }, { 72, 14 }, { 144, 16 }, { 0, 2 } };
                for (auto [angle, code] : order) {
                    if (std::fabs(s - angle) <= orb) {
                        out.push_back({ y, x, code, s - angle });
                        break;
                    }
                }
            } else {
                const double dev = std::fabs(first[y]) - std::fabs(second[x]);
                if (std::fabs(dev) <= orb)
                    out.push_back({ y, x, (first[y] < 0) == (second[x] < 0) ? 7 : 18, dev });
            }
        }
    }
    return out;
}

// The deviation of a pair from its exact aspect in the family's coordinate.
double deviationOf(Coord c, int code, double p1, double p2)
{
    if (c == Coord::Decl || c == Coord::HLat)
        return std::fabs(p1) - std::fabs(p2);
    const double s = std::fabs(angleDifference(p1, p2));
    const int angle = code == 2 ? 0 : int(core::Tables.Aspect_Angles[code]);
    return s - angle;
}

} // namespace

class ChartComputationTest : public ChartStateTest {
protected:
    void SetUp() override
    {
        ChartStateTest::SetUp();
        openBuildTables();
        selectPoints(1, 20);
        natal_ = Natal_Chart;
        transit_ = Transit_Chart;
        names_ = { "Greenwich 2000", "New York" };
    }

    static void selectPoints(int first, int last, bool natal = true, bool transit = true)
    {
        QString opts(2 * core::Num_Points, QLatin1Char('0'));
        for (int k = first; k <= last; ++k) {
            if (natal)
                opts[k - 1] = QLatin1Char('1');
            if (transit)
                opts[core::Num_Points + k - 1] = QLatin1Char('1');
        }
        core::Settings.Geo_Opts = opts;
    }

    static engine::ChartMoment moment(const ChartData& c, const QString& name)
    {
        engine::ChartMoment m
            = chartMoment(c.year, c.month, c.day, c.hour, c.ampm, c.zone, c.longitude, c.latitude, name);
        m.eastWest = QString::fromLatin1(c.eastWest);
        m.northSouth = QString::fromLatin1(c.northSouth);
        return m;
    }

    // The request of the chart pair as the members give it, computed.
    engine::ChartOutcome compute()
    {
        request_.natal = moment(natal_, names_[0]);
        request_.transit = moment(transit_, names_[1]);
        request_.pointSelection = core::Settings.Geo_Opts;
        request_.houseNames = core::Tables.House_Names_Text;
        request_.aspectCapacity = core::Config.Num_Aspects;
        request_.aspectCapacity = core::Config.Num_Aspects;
        request_.houseNames = core::Tables.House_Names_Text;
        request_.aspectCapacity = core::Config.Num_Aspects;
        return computePair(request_);
    }

    ChartData natal_ {}, transit_ {};
    QStringList names_;
    engine::ChartRequest request_;
    engine::Context context_;
    // The progression modes the caller keeps beside its chart.
    engine::PredictiveMode predictive_;
};

TEST_F(ChartComputationTest, KnownChartPairMatchesTheLibraryAndABruteForceSearch)
{
    compute();
    ASSERT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
    const double natalJD = chart_.Angles.Natal_JD;
    const double transitJD = chart_.Angles.Transit_JD;
    EXPECT_EQ(natalJD, 2451545.0);
    EXPECT_NEAR(transitJD, 2461388.5 + 15.5 / 24, 1e-9); // 15:30 UT

    ephemtables::SweSession library(EPHEMTABLES_EPHE_DIR);
    const auto& r = chart_.Results;
    for (bool transit : { false, true }) {
        const double jd = transit ? transitJD : natalJD;
        const auto& geoLong = transit ? r.Transit_Geo_Long : r.Natal_Geo_Long;
        const auto& geoDecl = transit ? r.Transit_Geo_Decl : r.Natal_Geo_Decl;
        const auto& helioLong = transit ? r.Transit_Helio_Long : r.Natal_Helio_Long;
        const auto& helioLat = transit ? r.Transit_Helio_Lat : r.Natal_Helio_Lat;
        const char* chart = transit ? "transit" : "natal";
        for (int p = 1; p <= 17; ++p) {
            if (p == 11) {
                const double sun = library.referenceLongitude(SE_SUN, jd);
                EXPECT_LE(std::fabs(angleDifference(helioLong[p], sun + 180)), ArcSecond) << chart << " Earth";
                continue;
            }
            const int body = Swe_Body[p];
            const double longitude = library.referenceLongitude(body, jd);
            EXPECT_LE(std::fabs(angleDifference(geoLong[p], longitude)), ArcSecond)
                << chart << " point " << p << ": " << geoLong[p] << " against " << longitude;
            const double decl = library.referenceDeclination(body, jd);
            EXPECT_LE(std::fabs(geoDecl[p] - decl), ArcSecond) << chart << " point " << p << " declination";
            if (p == 1 || p == 4 || p == 13)
                continue;
            EXPECT_LE(std::fabs(angleDifference(helioLong[p], library.referenceHelioLongitude(body, jd))), ArcSecond)
                << chart << " point " << p << " heliocentric longitude";
            EXPECT_LE(std::fabs(helioLat[p] - library.referenceHelioLatitude(body, jd)), ArcSecond)
                << chart << " point " << p << " heliocentric latitude";
        }
    }
    // The angles: the transit chart's are left in the shared angles; point 20 is the Part of Fortune.
    EXPECT_EQ(r.Transit_Geo_Long[18], chart_.Angles.Natal_Asc);
    EXPECT_EQ(r.Transit_Geo_Long[19], chart_.Angles.Natal_MC);
    EXPECT_NEAR(r.Transit_Geo_Long[20],
        engine::Reduce_To_360(r.Transit_Geo_Long[4] + r.Transit_Geo_Long[18] - r.Transit_Geo_Long[1]), 1e-9);
    EXPECT_NEAR(r.Natal_Geo_Long[18], 24.29664, 1e-5); // the worked chart's Ascendant
    EXPECT_NEAR(r.Natal_Geo_Long[19], 279.61394, 1e-5);

    // Every family against the brute force, slot by slot; the sign against the library an hour on.
    auto later = [&](Coord c, int point, bool transit, bool moves) {
        const double jd = (transit ? transitJD : natalJD) + (moves ? 1.0 / 24 : 0);
        const bool helio = c == Coord::HLong || c == Coord::HLat;
        if (!moves || (!helio && point >= 18)) {
            switch (c) {
            case Coord::Long:
                return (transit ? r.Transit_Geo_Long : r.Natal_Geo_Long)[point];
            case Coord::Decl:
                return (transit ? r.Transit_Geo_Decl : r.Natal_Geo_Decl)[point];
            case Coord::HLong:
                return (transit ? r.Transit_Helio_Long : r.Natal_Helio_Long)[point];
            case Coord::HLat:
                return (transit ? r.Transit_Helio_Lat : r.Natal_Helio_Lat)[point];
            }
        }
        if (point == 11) // the Earth: the Sun seen from the other side, on the ecliptic
            return c == Coord::HLong ? library.referenceLongitude(SE_SUN, jd) + 180 : 0.0;
        const int body = Swe_Body[point];
        switch (c) {
        case Coord::Long:
            return library.referenceLongitude(body, jd);
        case Coord::Decl:
            return library.referenceDeclination(body, jd);
        case Coord::HLong:
            return library.referenceHelioLongitude(body, jd);
        case Coord::HLat:
            return library.referenceHelioLatitude(body, jd);
        }
        return 0.0;
    };
    const double orbs[] = { 3.00, 1.20, 3.00, 0.30 };
    int total = 0;
    for (const FamilyRef& f : allFamilies(chart_)) {
        const auto expected = bruteForce(f, chart_.Results, core::Settings.Geo_Opts, orbs[int(f.coord)]);
        ASSERT_EQ(f.family.count(), int(expected.size())) << f.name;
        total += int(expected.size());
        for (std::size_t n = 0; n < expected.size(); ++n) {
            const Expected& e = expected[n];
            ASSERT_EQ(f.family.Planet1[n], e.p1) << f.name << " slot " << n;
            ASSERT_EQ(f.family.Planet2[n], e.p2) << f.name << " slot " << n;
            EXPECT_EQ(f.family.AspCode[n], e.code) << f.name << " slot " << n;
            EXPECT_NEAR(std::fabs(f.family.Orb[n]), std::fabs(e.deviation), 1e-9) << f.name << " slot " << n;

            const double p1 = later(f.coord, e.p1, f.pair != Pair::NN, true);
            const double p2 = later(f.coord, e.p2, f.pair == Pair::TT, f.pair != Pair::TN);
            const double newDeviation = deviationOf(f.coord, e.code, p1, p2);
            const bool crossed = !((e.deviation > 0 && newDeviation > 0) || (e.deviation < 0 && newDeviation < 0));
            const double change = std::fabs(newDeviation) - std::fabs(e.deviation);
            if (!crossed && std::fabs(change) < 0.5 * ArcSecond)
                continue; // too slow to tell within the tables' accuracy
            const int sign = crossed || change <= 0 ? 1 : -1;
            EXPECT_EQ(f.family.Orb[n] >= 0 ? 1 : -1, sign)
                << f.name << " slot " << n << " points " << e.p1 << "/" << e.p2 << " deviation " << e.deviation
                << " -> " << newDeviation;
        }
    }
    EXPECT_GT(total, 50) << "the pair should give a fair number of aspects";
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
}

TEST_F(ChartComputationTest, WhatAComputationLeavesAndTheDisplayedNatalChart)
{
    core::Display.Exact_Aspects_On = 1;
    core::Settings.TimeOrbValue = 7;
    chart_.ChartRun.Within_Time_Done = 1;
    ASSERT_TRUE(compute().natalComputed);
    const auto& run = chart_.ChartRun;
    EXPECT_EQ(core::Display.Exact_Aspects_On, 1) << "the display switch is the caller's";
    EXPECT_EQ(run.Within_Time_Done, 0);
    EXPECT_EQ(core::Settings.TimeOrbValue, 7.0f) << "the setting is the caller's";
    EXPECT_EQ(run.Natal_Chart_Name, "Greenwich 2000");
    EXPECT_EQ(run.Transit_Chart_Name, "New York");
    EXPECT_EQ(run.Chart_Header_Lines, QStringList(8));
    EXPECT_EQ(run.Veskian_Lens_Colour, core::colourValue(160, 80, 255));
    EXPECT_EQ(run.Quintile_Colour, core::colourValue(251, 9, 81));
    const double sectors[13] = { 0, 90, 120, 150, 180, 210, 240, 270, 300, 330, 0, 30, 60 };
    for (int k = 1; k <= 12; ++k)
        EXPECT_EQ(chart_.Houses.House_Cusps[k], sectors[k]) << "slot " << k;
    // Labels of the fixed sectors: the Ascendant at 24 degrees lies in the sector 0..30 (slot 10, house 7).
    EXPECT_EQ(run.House_Numbers.mid(170, 10), " 7TH HOUSE");
    EXPECT_EQ(run.Natal_Geo_Retro_Flags.size(), core::Num_Points);
    for (int k = 17; k <= 19; ++k) // the angles' declination directions
        EXPECT_TRUE(run.Natal_Geo_Decl_Flags.at(k) == 'r' || run.Natal_Geo_Decl_Flags.at(k) == 'f') << k;
    EXPECT_FALSE(run.Natal_Sidereal_Time_Text.isEmpty());
    for (int k = 1; k <= 20; ++k) {
        EXPECT_EQ(chart_.Positions.Planet_Long[k], chart_.Results.Natal_Geo_Long[k]) << "point " << k;
        EXPECT_EQ(chart_.Positions.Planet_Decl[k], chart_.Results.Natal_Geo_Decl[k]) << "point " << k;
    }

    request_.helio = true;
    compute();
    for (int k = 1; k <= 20; ++k) {
        EXPECT_EQ(chart_.Positions.Planet_Long[k], chart_.Results.Natal_Helio_Long[k]) << "point " << k;
        EXPECT_EQ(chart_.Positions.Planet_Decl[k], chart_.Results.Natal_Helio_Lat[k]) << "point " << k;
    }
}

TEST_F(ChartComputationTest, HarmonicsMultiplyTheLongitudesAndALensBelowOneIsTwelve)
{
    for (const int lens : { 0, -3, 7 }) {
        request_.lensNumber = std::int16_t(lens);
        request_.natalHarmonic = request_.transitHarmonic = std::int16_t(lens);
        compute();
        EXPECT_EQ(chart_.ChartRun.Veskian_Lens_Number, lens < 1 ? 12 : lens) << lens;
        EXPECT_EQ(chart_.ChartRun.Natal_Harmonic, lens < 1 ? 1 : lens) << lens;
    }

    request_.natalHarmonic = request_.transitHarmonic = 1;
    compute();
    const engine::ChartResults plain = chart_.Results;
    request_.natalHarmonic = 3;
    compute();
    for (int k = 1; k <= 20; ++k) {
        if (k == 11)
            continue;
        EXPECT_NEAR(chart_.Results.Natal_Geo_Long[k], engine::Reduce_To_360(plain.Natal_Geo_Long[k] * 3), 1e-9) << k;
        EXPECT_EQ(chart_.Results.Natal_Geo_Decl[k], plain.Natal_Geo_Decl[k]) << k;
        EXPECT_EQ(chart_.Results.Transit_Geo_Long[k], plain.Transit_Geo_Long[k]) << k;
    }
}

TEST_F(ChartComputationTest, EveryVectorPathPlacesTheSamePointsAndHouseLabels)
{
    // Different points in the two charts, harmonics that carry most longitudes past 360 (each
    // reduced on its own) and the Part of Fortune, on the plain path and on the widest unit.
    QString opts(2 * core::Num_Points, QLatin1Char('0'));
    for (int k = 1; k <= 20; ++k) {
        opts[k - 1] = QLatin1Char('1');
        if (k % 5 != 0)
            opts[core::Num_Points + k - 1] = QLatin1Char('1');
    }
    core::Settings.Geo_Opts = opts;
    const auto sameBits = [](const auto& a, const auto& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    for (const int harmonic : { 1, 7 }) {
        SCOPED_TRACE(testing::Message() << "harmonic " << harmonic);
        request_.natalHarmonic = std::int16_t(harmonic);
        request_.transitHarmonic = std::int16_t(harmonic == 1 ? 1 : 5);
        request_.partOfFortune = harmonic != 1;
        request_.helio = harmonic != 1; // the displayed natal chart
        // The transit chart's slots of the natal chart's only points hold a mark nothing writes.
        const auto computeOn = [&](engine::VectorUnit unit) {
            for (auto* a : { &chart_.Results.Transit_Geo_Long, &chart_.Results.Transit_Geo_Decl,
                     &chart_.Results.Transit_Helio_Long, &chart_.Results.Transit_Helio_Lat })
                for (const int k : { 5, 10, 15, 20 })
                    (*a)[std::size_t(k)] = 12345;
            engine::vectorUnit = unit;
            const bool covered = compute().transitCovered;
            engine::vectorUnit = engine::widestVectorUnit();
            return covered;
        };
        // The natal geocentric pass places the angles (points 18 to 20) by the longitudes the
        // computation before left, so each path starts from the same chart computed before.
        ASSERT_TRUE(computeOn(engine::VectorUnit::None));
        ASSERT_TRUE(computeOn(engine::VectorUnit::None));
        const engine::ChartResults plain = chart_.Results;
        const auto plainLongs = chart_.Positions.Planet_Long, plainDecls = chart_.Positions.Planet_Decl;
        const QStringList plainLabels { chart_.Houses.House_Labels, chart_.ChartRun.House_Numbers,
            chart_.ChartRun.Natal_Helio_House_Labels };
        ASSERT_TRUE(computeOn(engine::widestVectorUnit()));
        for (const auto& [name, member] : { std::pair { "natal geo long", &engine::ChartResults::Natal_Geo_Long },
                 std::pair { "natal geo decl", &engine::ChartResults::Natal_Geo_Decl },
                 std::pair { "natal helio long", &engine::ChartResults::Natal_Helio_Long },
                 std::pair { "natal helio lat", &engine::ChartResults::Natal_Helio_Lat },
                 std::pair { "transit geo long", &engine::ChartResults::Transit_Geo_Long },
                 std::pair { "transit geo decl", &engine::ChartResults::Transit_Geo_Decl },
                 std::pair { "transit helio long", &engine::ChartResults::Transit_Helio_Long },
                 std::pair { "transit helio lat", &engine::ChartResults::Transit_Helio_Lat } })
            EXPECT_TRUE(sameBits(chart_.Results.*member, plain.*member)) << name;
        EXPECT_EQ(QStringList({ chart_.Houses.House_Labels, chart_.ChartRun.House_Numbers,
                      chart_.ChartRun.Natal_Helio_House_Labels }),
            plainLabels);
        EXPECT_TRUE(
            sameBits(chart_.Positions.Planet_Long, plainLongs) && sameBits(chart_.Positions.Planet_Decl, plainDecls))
            << "the displayed natal chart";
        EXPECT_EQ(chart_.Positions.Planet_Long[3],
            harmonic == 1 ? chart_.Results.Natal_Geo_Long[3] : chart_.Results.Natal_Helio_Long[3]);
        for (const int k : { 5, 10, 15, 20 })
            EXPECT_EQ(chart_.Results.Transit_Helio_Long[std::size_t(k)], 12345) << k;
        EXPECT_NE(chart_.Results.Transit_Helio_Long[4], 12345);
    }
}

TEST_F(ChartComputationTest, SolarArcReplacesTheTransitLongitudes)
{
    compute();
    const engine::ChartResults plain = chart_.Results;
    const engine::ChartRunState plainRun = chart_.ChartRun;
    request_.solarArc = { true, 30, 29 };
    compute();
    for (int k = 1; k <= 20; ++k) {
        EXPECT_NEAR(chart_.Results.Transit_Geo_Long[k], engine::Reduce_To_360(plain.Natal_Geo_Long[k] + 30), 1e-5) << k;
        if (k == 13) { // the heliocentric Node has no value, and no arc moves it
            EXPECT_EQ(chart_.Results.Transit_Helio_Long[k], engine::No_Value);
        } else {
            EXPECT_NEAR(
                chart_.Results.Transit_Helio_Long[k], engine::Reduce_To_360(plain.Natal_Helio_Long[k] + 29), 1e-5)
                << k;
        }
        EXPECT_EQ(chart_.Results.Transit_Geo_Decl[k], plain.Transit_Geo_Decl[k]) << k;
    }
    const auto& run = chart_.ChartRun;
    EXPECT_EQ(run.Transit_Sidereal_Time_Text, plainRun.Natal_Sidereal_Time_Text);
    EXPECT_EQ(run.Transit_Geo_Retro_Flags, plainRun.Natal_Geo_Retro_Flags);
    EXPECT_EQ(run.Transit_Geo_Decl_Flags, plainRun.Natal_Geo_Decl_Flags);
    EXPECT_EQ(run.Transit_Helio_Lat_Flags, plainRun.Natal_Helio_Lat_Flags);
    const auto& tn = chart_.Aspects.TN_Long;
    ASSERT_GT(tn.count(), 0);
    for (int n = 0; n < tn.count(); ++n)
        EXPECT_GE(tn.Orb[n], 0) << "slot " << n;
}

// The house label texts the computation leaves belong to the natal geocentric (House_Numbers),
// the natal heliocentric (Natal_Helio_House_Labels) and the transit heliocentric positions
// (House_Labels); a solar arc moves the transit chart's arrays but not those labels.
TEST_F(ChartComputationTest, HouseLabelsOfEachPassAndUnderASolarArc)
{
    const auto labelsOf = [this](const std::array<double, core::Num_Points + 1>& longs) {
        return engine::houseLabels(
            chart_.Houses.House_Cusps, longs, core::Settings.Geo_Opts, core::Tables.House_Names_Text);
    };
    const auto expectSame = [](const QString& got, const QString& expected, int last, const char* what) {
        for (int k = 1; k <= last; ++k)
            EXPECT_EQ(got.mid(10 * k - 10, 10), expected.mid(10 * k - 10, 10)) << what << ", point " << k;
    };
    compute();
    const auto& run = chart_.ChartRun;
    // The angles (points 18 to 20) are set after a geocentric pass's labels, so only the
    // bodies are compared there; the transit heliocentric labels see the transit angles.
    expectSame(run.House_Numbers, labelsOf(chart_.Results.Natal_Geo_Long), 17, "natal geocentric");
    expectSame(run.Natal_Helio_House_Labels, labelsOf(chart_.Results.Natal_Helio_Long), 17, "natal heliocentric");
    expectSame(chart_.Houses.House_Labels, labelsOf(chart_.Results.Transit_Helio_Long), 20, "transit heliocentric");
    const QString plainLabels = chart_.Houses.House_Labels;
    const QString plainNumbers = run.House_Numbers;
    ASSERT_NE(plainLabels.trimmed(), "");

    request_.solarArc = { true, 30, 29 };
    compute();
    EXPECT_EQ(chart_.Houses.House_Labels, plainLabels);
    expectSame(run.House_Numbers, plainNumbers, 17, "natal geocentric");
    EXPECT_NEAR(
        chart_.Results.Transit_Helio_Long[1], engine::Reduce_To_360(chart_.Results.Natal_Helio_Long[1] + 29), 1e-9)
        << "the arc moved the transit chart";
}

// A heliocentric pass works with its own chart's angles: those its geocentric pass left, or
// computed again when another chart's angles were written in between.
TEST_F(ChartComputationTest, HeliocentricPassesWorkWithTheirChartsAngles)
{
    auto& g = chart_.Angles;
    const auto expectAnglesOf = [this, &g](std::int16_t chart, const char* when) {
        const engine::AngleValues& a = engine::inputChartAngles(context_, engine::Zodiac {}, chart, chart_.Input);
        EXPECT_EQ(g.Chart_JD, a.chartJD) << when;
        EXPECT_EQ(g.Chart_RAMC, a.ramc) << when;
        EXPECT_EQ(g.Natal_Asc, a.asc) << when;
        EXPECT_EQ(g.Natal_MC, a.mc) << when;
        EXPECT_EQ(g.Natal_Vertex, a.vertex) << when;
        EXPECT_EQ(g.Sidereal_Time_Text, a.siderealTimeText) << when;
    };
    compute(); // reads the pair's input
    ASSERT_NE(engine::inputChartAngles(context_, engine::Zodiac {}, 0, chart_.Input).chartJD,
        engine::inputChartAngles(context_, engine::Zodiac {}, 1, chart_.Input).chartJD);
    for (std::int16_t chart : { 0, 1 }) {
        ASSERT_TRUE(engine::positionPass(
            context_, chart_, engine::ComputationModes {}, chart, false, selected(), core::Tables.House_Names_Text));
        ASSERT_TRUE(engine::positionPass(
            context_, chart_, engine::ComputationModes {}, chart, true, selected(), core::Tables.House_Names_Text));
        expectAnglesOf(chart, "after both passes");
        const double fortune = g.Natal_PartOfFortune;

        ASSERT_TRUE(engine::positionPass(
            context_, chart_, engine::ComputationModes {}, chart, false, selected(), core::Tables.House_Names_Text));
        engine::Calc_Chart_Angles(context_, engine::Zodiac {}, std::int16_t(1 - chart), chart_.Input,
            chart_.Angles); // the other chart's, in between
        ASSERT_TRUE(engine::positionPass(
            context_, chart_, engine::ComputationModes {}, chart, true, selected(), core::Tables.House_Names_Text));
        expectAnglesOf(chart, "after the other chart's angles came in between");
        EXPECT_EQ(g.Natal_PartOfFortune, fortune) << "from this chart's Ascendant";
    }
}

TEST_F(ChartComputationTest, PointTwentyAndTheHalvesOfTheSelection)
{
    request_.partOfFortune = false;
    compute();
    const double vertexLong = chart_.Results.Natal_Geo_Long[20];
    engine::Calc_Chart_Angles(context_, engine::Zodiac {}, 0, chart_.Input, chart_.Angles);
    EXPECT_NEAR(vertexLong, chart_.Angles.Natal_Vertex, 1e-9);

    request_.partOfFortune = true;
    compute();
    const auto& r = chart_.Results;
    EXPECT_NEAR(r.Natal_Geo_Long[20],
        engine::Reduce_To_360(r.Natal_Geo_Long[4] + r.Natal_Geo_Long[18] - r.Natal_Geo_Long[1]), 1e-9);

    // Mars selected only in the transit half: its natal slots keep what they held.
    selectPoints(1, 20);
    core::Settings.Geo_Opts[4] = QLatin1Char('0');
    chart_.Results.Natal_Geo_Long[5] = 123.0;
    chart_.Results.Natal_Helio_Lat[5] = -4.5;
    compute();
    EXPECT_EQ(chart_.Results.Natal_Geo_Long[5], 123.0);
    EXPECT_EQ(chart_.Results.Natal_Helio_Lat[5], -4.5);
    EXPECT_NE(chart_.Results.Transit_Geo_Long[5], 0);
    for (int n = 0; n < chart_.Aspects.NN_Long.count(); ++n)
        EXPECT_TRUE(chart_.Aspects.NN_Long.Planet1[n] != 5 && chart_.Aspects.NN_Long.Planet2[n] != 5);

    // Nothing selected: every family empty.
    selectPoints(1, 0);
    compute();
    for (const FamilyRef& f : allFamilies(chart_))
        EXPECT_EQ(f.family.count(), 0) << f.name;
}

// Two chart pairs of different requests held as values at once, each computed in what a
// computation takes over from the test's chart: each is what computing its request in the
// test's chart leaves there, and a pair given to the test's chart puts it back whole.
TEST_F(ChartComputationTest, TwoChartPairsHeldAtOnceAreEachTheirRequestsChart)
{
    request_.natal = moment(natal_, names_[0]);
    request_.transit = moment(transit_, names_[1]);
    request_.pointSelection = core::Settings.Geo_Opts;
    const engine::ChartRequest tropical = request_;
    engine::ChartRequest other = request_;
    other.natal = chartMoment(1987, 6, 21, 9.45f, "A.M.", 5, 87.38f, 41.5f, QStringLiteral("Chicago 1987"));
    other.zodiac = { -1, false }; // sidereal, the true ayanamsa
    other.partOfFortune = false;
    other.solarArc = { true, 30, 29 };
    other.transitHarmonic = 2;

    engine::ChartPair first = engine::chartBefore(chart_);
    engine::ChartPair second = engine::chartBefore(chart_);
    const engine::ChartOutcome firstOutcome = engine::computeChartPair(tropical, context_, first);
    const engine::ChartOutcome secondOutcome = engine::computeChartPair(other, context_, second);
    ASSERT_TRUE(firstOutcome.natalComputed && firstOutcome.transitCovered);
    ASSERT_TRUE(secondOutcome.natalComputed && secondOutcome.transitCovered);
    EXPECT_NE(first.Results.Natal_Geo_Long[1], second.Results.Natal_Geo_Long[1]);

    const auto families = [](const engine::AspectResults& a) {
        return std::array { &a.NN_Long, &a.NN_Decl, &a.NN_HLong, &a.NN_HLat, &a.TN_Long, &a.TN_Decl, &a.TN_HLong,
            &a.TN_HLat, &a.TT_Long, &a.TT_Decl, &a.TT_HLong, &a.TT_HLat };
    };
    // Every value of points 1 to 20 (those selected), compared by its bits.
    const auto expectChart = [&](const engine::ChartPair& pair, const char* which) {
        SCOPED_TRACE(which);
        const auto same
            = [](const std::array<double, core::Num_Points + 1>& a, const std::array<double, core::Num_Points + 1>& b) {
                  return std::equal(a.begin() + 1, a.begin() + 21, b.begin() + 1);
              };
        const auto &p = pair.Results, &r = chart_.Results;
        for (auto m : { &engine::ChartResults::Natal_Geo_Long, &engine::ChartResults::Natal_Geo_Decl,
                 &engine::ChartResults::Natal_Helio_Long, &engine::ChartResults::Natal_Helio_Lat,
                 &engine::ChartResults::Transit_Geo_Long, &engine::ChartResults::Transit_Geo_Decl,
                 &engine::ChartResults::Transit_Helio_Long, &engine::ChartResults::Transit_Helio_Lat })
            EXPECT_TRUE(same(p.*m, r.*m));
        const auto &run = chart_.ChartRun, &held = pair.ChartRun;
        for (auto m : { &engine::ChartRunState::Natal_Geo_Retro_Flags, &engine::ChartRunState::Transit_Geo_Retro_Flags,
                 &engine::ChartRunState::Natal_Geo_Decl_Flags, &engine::ChartRunState::Transit_Helio_Lat_Flags,
                 &engine::ChartRunState::Natal_Sidereal_Time_Text, &engine::ChartRunState::Transit_Sidereal_Time_Text,
                 &engine::ChartRunState::Natal_Chart_Name })
            EXPECT_EQ(held.*m, run.*m);
        EXPECT_EQ(held.Transit_Harmonic, run.Transit_Harmonic);
        // The labels of the angles (18 to 20) are placed before the angles of their own
        // computation, so they are those of the one before: bodies only.
        const auto bodies = [](const QString& labels) { return labels.left(170); };
        EXPECT_EQ(bodies(held.House_Numbers), bodies(run.House_Numbers));
        EXPECT_EQ(bodies(held.Natal_Helio_House_Labels), bodies(run.Natal_Helio_House_Labels));
        EXPECT_EQ(bodies(pair.Houses.House_Labels), bodies(chart_.Houses.House_Labels));
        EXPECT_NE(bodies(held.House_Numbers).trimmed(), "");
        const auto& g = chart_.Angles;
        EXPECT_EQ(pair.Angles.Natal_JD, g.Natal_JD);
        EXPECT_EQ(pair.Angles.Transit_JD, g.Transit_JD);
        EXPECT_EQ(pair.Angles.Natal_Asc, g.Natal_Asc);
        EXPECT_EQ(pair.Input.Natal_Year, chart_.Input.Natal_Year);
        // The midpoint tables of points 1 to 20 (the pair's own, whatever was computed after it).
        engine::MidpointStore heldStore = pair.Midpoints;
        const engine::MidpointTables &heldTables = heldStore.tables(), &shown = chart_.Midpoints.tables();
        for (auto m :
            { &engine::MidpointTables::Natal_Geo_Long_Midpoints, &engine::MidpointTables::Natal_Helio_Lat_Midpoints,
                &engine::MidpointTables::Transit_Geo_Long_Midpoints })
            for (int i = 1; i <= 20; ++i)
                EXPECT_TRUE(std::equal(
                    (heldTables.*m)[i].begin() + 1, (heldTables.*m)[i].begin() + 21, (shown.*m)[i].begin() + 1))
                    << "midpoints of point " << i;
        const auto ours = families(pair.Aspects), current = families(chart_.Aspects);
        for (std::size_t f = 0; f < ours.size(); ++f) {
            const int count = ours[f]->count();
            ASSERT_EQ(count, current[f]->count()) << "family " << f;
            for (int n = 0; n < count; ++n) {
                const auto k = std::size_t(n);
                EXPECT_EQ(ours[f]->Planet1[k], current[f]->Planet1[k]);
                EXPECT_EQ(ours[f]->Planet2[k], current[f]->Planet2[k]);
                EXPECT_EQ(ours[f]->AspCode[k], current[f]->AspCode[k]);
                EXPECT_EQ(ours[f]->Orb[k], current[f]->Orb[k]) << "family " << f << " slot " << n;
            }
        }
    };
    ASSERT_TRUE(computePair(tropical).natalComputed);
    expectChart(first, "tropical pair against its request computed alone");
    ASSERT_TRUE(computePair(other).natalComputed);
    expectChart(second, "sidereal, Vertex, solar-arc pair against its request computed alone");
    EXPECT_EQ(second.ChartRun.Transit_Sidereal_Time_Text, second.ChartRun.Natal_Sidereal_Time_Text)
        << "the solar arc's";

    // The first given to the test's chart: that chart is the pair held apart till now.
    const engine::ChartPair kept = first;
    chart_ = std::move(first);
    expectChart(kept, "the first pair given to the test's chart");

    // A natal date outside the ephemeris: the positions of the chart before stay.
    engine::ChartRequest outside = tropical;
    outside.natal.year = 1600;
    const engine::ChartResults before = chart_.Results;
    engine::ChartPair refused = engine::chartBefore(chart_);
    EXPECT_FALSE(engine::computeChartPair(outside, context_, refused).natalComputed);
    EXPECT_EQ(refused.Results.Natal_Geo_Long, before.Natal_Geo_Long);
    ui_.clear();
}

TEST_F(ChartComputationTest, TheProgressionBaseIsTheCallers)
{
    predictive_.Progressions_On = -1;
    chart_.Angles.Transit_JD = 2450000.5;
    compute();
    EXPECT_EQ(predictive_.Progression_Base_JD, 0) << "the caller keeps it beside the chart";
}

TEST_F(ChartComputationTest, NatalDateOutsideTheEphemerisKeepsThePreviousChart)
{
    compute();
    const engine::ChartResults before = chart_.Results;
    const int nnLong = chart_.Aspects.NN_Long.count();
    natal_.year = 1800; // the 1750 set is not loaded: the message names its menu item
    const engine::ChartOutcome outcome = compute();
    EXPECT_FALSE(outcome.natalComputed);
    // Returned for the caller to show, shown by nobody here.
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
    ASSERT_EQ(outcome.errors.size(), 1u);
    EXPECT_EQ(outcome.errors.front().text, OutOfRangeWithout1750);
    EXPECT_EQ(outcome.errors.front().title, "Error - Some Data Produced Is Inaccurate");
    EXPECT_EQ(platform::msgBoxIcon(outcome.errors.front().style), platform::vbCritical);
    EXPECT_EQ(chart_.Results.Natal_Geo_Long, before.Natal_Geo_Long);
    EXPECT_EQ(chart_.Results.Transit_Geo_Long, before.Transit_Geo_Long);
    EXPECT_EQ(chart_.Aspects.NN_Long.count(), nnLong);
}

TEST_F(ChartComputationTest, PointsWithoutAValueTakePartInNothing)
{
    // No table file: the Sun to Juno have no value. They used to be read as one longitude
    // (the marker at the harmonic), so the chart listed 120 conjunctions, parallels and
    // midpoints of it. Point 20 is the Part of Fortune, which needs the Sun and the Moon.
    engine::Loaded.EphemTables.Ephemeris_Object = std::make_unique<engine::Ephemeris>();
    request_.partOfFortune = true;
    compute();
    const auto& r = chart_.Results;
    const auto none = [](double v) { return v == engine::No_Value; };
    for (bool transit : { false, true }) {
        const char* chart = transit ? "transit" : "natal";
        const auto& geoLong = transit ? r.Transit_Geo_Long : r.Natal_Geo_Long;
        const auto& geoDecl = transit ? r.Transit_Geo_Decl : r.Natal_Geo_Decl;
        const auto& helioLong = transit ? r.Transit_Helio_Long : r.Natal_Helio_Long;
        for (int p = 1; p <= 17; ++p) {
            if (p != 11) {
                EXPECT_TRUE(none(geoLong[p])) << chart << " point " << p << ": " << geoLong[p];
                EXPECT_TRUE(none(geoDecl[p])) << chart << " point " << p;
            }
            if (p != 1 && p != 4) {
                EXPECT_TRUE(none(helioLong[p])) << chart << " helio point " << p << ": " << helioLong[p];
            }
        }
        EXPECT_TRUE(none(geoLong[20]) && none(geoDecl[20])) << chart << " Part of Fortune";
        EXPECT_FALSE(none(geoLong[18]) || none(geoLong[19])) << chart << " the angles have values";
    }
    int aspects = 0;
    for (const FamilyRef& f : allFamilies(chart_)) {
        const bool helio = f.coord == Coord::HLong || f.coord == Coord::HLat;
        for (int n = 0; n < f.family.count(); ++n) {
            ++aspects;
            for (int p : { int(f.family.Planet1[n]), int(f.family.Planet2[n]) })
                EXPECT_TRUE(p >= 18 && p <= 19 && !helio) << f.name << " slot " << n << " point " << p;
        }
    }
    EXPECT_LE(aspects, 6) << "only the angles can aspect each other";
    const auto& m = chart_.Midpoints.tables();
    EXPECT_TRUE(none(m.Natal_Geo_Long_Midpoints[1][2]));
    EXPECT_TRUE(none(m.Natal_Geo_Decl_Midpoints[2][18]));
    EXPECT_TRUE(none(m.Transit_Geo_Long_Midpoints[4][19]));
    EXPECT_FALSE(none(m.Natal_Geo_Long_Midpoints[18][19]));
    EXPECT_EQ(chart_.ChartRun.House_Numbers.mid(0, 10), QString(10, QLatin1Char(' '))) << "the Sun in no house";
    EXPECT_NE(chart_.ChartRun.House_Numbers.mid(170, 10).trimmed(), "") << "the Ascendant in its house";
}

// The outcome names the points each chart computed in each centre: those its request
// selects for that chart that got a value; never a slot left as the chart before had it,
// nor a transit point that a solar arc would move from a natal slot of the chart before.
TEST_F(ChartComputationTest, TheOutcomeNamesThePointsEachChartComputed)
{
    // Points 1 to 20, then the number of each point from 21 that is set.
    const auto text = [](const engine::PointMask& m) {
        std::string t;
        for (int k = 1; k <= core::Num_Points; ++k)
            if (k <= 20)
                t += m[std::size_t(k)] ? '1' : '0';
            else if (m[std::size_t(k)])
                t += ' ' + std::to_string(k);
        return t;
    };
    //                         12345678901234567890
    const std::string Geo = "11111111110111111111"; // all but the Earth
    const std::string Helio = "01101111111101111000"; // no Sun, Moon, Node or angles
    const std::string None(20, '0');
    struct Case {
        const char* what;
        std::function<void()> set;
        std::string natalGeo, natalHelio, transitGeo, transitHelio;
    };
    const Case cases[] = {
        { "every point from 1 to 20", [] {}, Geo, Helio, Geo, Helio },
        { "the natal Moon switched off, the chart before holding one",
            [this] {
                core::Settings.Geo_Opts[core::Moon_Point - 1] = QLatin1Char('0');
                chart_.Results.Natal_Geo_Long[core::Moon_Point] = 123;
            },
            "11101111110111111111", Helio, Geo, Helio },
        { "a solar arc with the natal Mars off",
            [this] {
                core::Settings.Geo_Opts[5 - 1] = QLatin1Char('0');
                request_.solarArc = { true, 10, 10 };
            },
            "11110111110111111111", "01100111111101111000", "11110111110111111111", "01100111111101111000" },
        // Two extra bodies: the day files of the first were read (both centres), those of
        // the second not (its days read 0, a value, but not its own).
        { "extra bodies with and without their day files",
            [] {
                for (int p : { 21, 22 })
                    core::Settings.Geo_Opts[p - 1] = core::Settings.Geo_Opts[core::Num_Points + p - 1]
                        = QLatin1Char('1');
                engine::Loaded.EphemDays.held1900.geo[21] = engine::Loaded.EphemDays.held1900.helio[21] = true;
            },
            Geo + " 21", Helio + " 21", Geo + " 21", Helio + " 21" },
        { "the transit date outside the ephemeris", [this] { transit_.year = 2060; }, Geo, Helio, None, None },
        { "the natal date outside the ephemeris", [this] { natal_.year = 1800; }, None, None, None, None },
        // Last: no table file, so the Sun to Juno have no value; the angles have theirs.
        { "no table file", [] { engine::Loaded.EphemTables.Ephemeris_Object = std::make_unique<engine::Ephemeris>(); },
            "00000000000000000110", None, "00000000000000000110", None },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        selectPoints(1, 20);
        natal_ = Natal_Chart;
        transit_ = Transit_Chart;
        request_.solarArc = {};
        compute();
        c.set();
        const engine::ComputedPoints computed = compute().computed;
        EXPECT_EQ(text(computed.natalGeo), c.natalGeo);
        EXPECT_EQ(text(computed.natalHelio), c.natalHelio);
        EXPECT_EQ(text(computed.transitGeo), c.transitGeo);
        EXPECT_EQ(text(computed.transitHelio), c.transitHelio);
    }
}

TEST_F(ChartComputationTest, TheHeliocentricNodeHasNoValueAndStaysOutOfTheMidpoints)
{
    request_.zodiac.siderealOn = -1;
    compute();
    const auto& r = chart_.Results;
    const auto& m = chart_.Midpoints.tables();
    for (const auto* helio : { &r.Natal_Helio_Long, &r.Natal_Helio_Lat, &r.Transit_Helio_Long, &r.Transit_Helio_Lat })
        EXPECT_EQ((*helio)[13], engine::No_Value) << "not 0, and never shifted";
    EXPECT_EQ(m.Natal_Helio_Long_Midpoints[5][13], engine::No_Value);
    EXPECT_EQ(m.Natal_Helio_Lat_Midpoints[13][5], engine::No_Value);
    EXPECT_EQ(m.Transit_Helio_Long_Midpoints[13][7], engine::No_Value);
    EXPECT_NE(m.Natal_Helio_Long_Midpoints[5][7], engine::No_Value);
    EXPECT_NE(m.Natal_Geo_Long_Midpoints[5][13], engine::No_Value) << "the geocentric Node has its value";
}

// The chart computation leaves its midpoint tables to their first reader: read after later
// computations with other selections, and after the positions changed, they hold what
// each computation would have written at once.
TEST_F(ChartComputationTest, MidpointTablesReadLateHoldWhatEachComputationLeft)
{
    const auto mean = [](double a, double b) { return (a + b) / 2; };
    selectPoints(1, 20);
    compute();
    const engine::ChartResults wide = chart_.Results;
    // A narrower selection does not write the pairs of points 11 to 20.
    selectPoints(1, 10);
    transit_.year = 2031;
    compute();
    const engine::ChartResults narrow = chart_.Results;
    chart_.Results.Natal_Geo_Long[2] = 77; // a later change of the positions
    chart_.Results.Transit_Geo_Long.fill(0);

    const auto& m = chart_.Midpoints.tables();
    const struct {
        int i, j;
        const engine::ChartResults& from;
    } cases[] = { { 2, 3, narrow }, { 1, 10, narrow }, { 12, 15, wide }, { 3, 17, wide } };
    for (const auto& c : cases) {
        const auto& r = c.from;
        EXPECT_EQ(
            m.Natal_Geo_Long_Midpoints[c.i][c.j], engine::nearMidpoint(r.Natal_Geo_Long[c.i], r.Natal_Geo_Long[c.j]))
            << c.i << "-" << c.j;
        EXPECT_EQ(m.Natal_Geo_Decl_Midpoints[c.j][c.i], mean(r.Natal_Geo_Decl[c.i], r.Natal_Geo_Decl[c.j]));
        EXPECT_EQ(m.Natal_Helio_Lat_Midpoints[c.i][c.j], mean(r.Natal_Helio_Lat[c.i], r.Natal_Helio_Lat[c.j]));
        EXPECT_EQ(m.Transit_Geo_Long_Midpoints[c.j][c.i],
            engine::nearMidpoint(r.Transit_Geo_Long[c.i], r.Transit_Geo_Long[c.j]));
        EXPECT_EQ(m.Transit_Helio_Long_Midpoints[c.i][c.j],
            engine::nearMidpoint(r.Transit_Helio_Long[c.i], r.Transit_Helio_Long[c.j]));
    }
    EXPECT_NE(narrow.Transit_Geo_Long[2], wide.Transit_Geo_Long[2]) << "two different transit moments";
}

TEST_F(ChartComputationTest, HeliocentricPositionsAreGeometricAsInTheExtraBodyDayFiles)
{
    // One definition for the tables and the day files: where the body is at the instant,
    // without light time. The tables used to hold the library's apparent heliocentric
    // positions, up to 42" from the geometric ones for Mercury.
    auto& reader = context_.reader();
    double largestApparent = 0;
    for (double jd = 2415020.5; jd < 2469807; jd += 997.3) {
        for (auto [body, swe] : { std::pair { 2, SE_MERCURY }, std::pair { 3, SE_VENUS }, std::pair { 5, SE_MARS } }) {
            char serr[AS_MAXCH];
            double geometric[6], apparent[6];
            swe_calc_ut(jd, swe, SEFLG_SWIEPH | SEFLG_HELCTR | SEFLG_TRUEPOS, geometric, serr);
            swe_calc_ut(jd, swe, SEFLG_SWIEPH | SEFLG_HELCTR, apparent, serr);
            const double ours = reader.GetValue(jd, std::int16_t(body), 4, context_.obliquities);
            EXPECT_LE(std::fabs(angleDifference(ours, geometric[0])), ArcSecond) << "body " << body << " at " << jd;
            EXPECT_LE(
                std::fabs(reader.GetValue(jd, std::int16_t(body), 5, context_.obliquities) - geometric[1]), ArcSecond)
                << "body " << body << " at " << jd;
            largestApparent = std::max(largestApparent, std::fabs(angleDifference(ours, apparent[0])));
        }
    }
    EXPECT_GT(largestApparent, 20 * ArcSecond) << "the instants tell the two definitions apart";
}

TEST_F(ChartComputationTest, TheFirstAndLastDaysOfTheRangeAreServedWhole)
{
    // The range named to the user: 1 January 1900 (1 January 1750 with that set loaded) to
    // 1 January 2050, whole days in universal time. Its end days used to be refused.
    ephemtables::SweSession library(EPHEMTABLES_EPHE_DIR);
    struct Case {
        ChartData chart;
        bool with1750, served;
        QString refusal = OutOfRange;
    };
    const Case cases[] = {
        { { 1900, 1, 1, 12.30f, "A.M.", 0, 0, 51.30f, "West", "North" }, false, true },
        { { 2050, 1, 1, 11.50f, "P.M.", 0, 0, 51.30f, "West", "North" }, false, true },
        { { 1750, 1, 1, 12.10f, "A.M.", 0, 0, 51.30f, "West", "North" }, true, true },
        { { 1899, 12, 31, 11.50f, "P.M.", 0, 0, 51.30f, "West", "North" }, false, false, OutOfRangeWithout1750 },
        { { 2050, 1, 2, 12.10f, "A.M.", 0, 0, 51.30f, "West", "North" }, false, false },
        { { 1749, 12, 31, 11.50f, "P.M.", 0, 0, 51.30f, "West", "North" }, true, false },
    };
    for (const Case& c : cases) {
        const std::string what = std::to_string(c.chart.year) + "-" + std::to_string(c.chart.month) + "-"
            + std::to_string(c.chart.day) + " " + c.chart.ampm;
        engine::Loaded.Ephem_1750_Loaded = c.with1750 ? 1 : 0;
        natal_ = c.chart;
        transit_ = c.chart;
        ui_.clear();
        chart_.Results = {};
        const engine::ChartOutcome outcome = compute();
        EXPECT_TRUE(ui_.messages().isEmpty()) << what << ": " << ui_.messageLog().toStdString();
        if (!c.served) {
            ASSERT_EQ(outcome.errors.size(), 1u) << what;
            EXPECT_EQ(outcome.errors.front().text, c.refusal) << what;
            EXPECT_EQ(outcome.errors.front().title, engine::outsideEphemerisError().title) << what;
            continue;
        }
        EXPECT_TRUE(outcome.errors.empty()) << what << ": " << outcome.errors.front().text.toStdString();
        for (bool transit : { false, true }) {
            const double jd = transit ? chart_.Angles.Transit_JD : chart_.Angles.Natal_JD;
            const auto& geoLong = transit ? chart_.Results.Transit_Geo_Long : chart_.Results.Natal_Geo_Long;
            for (int p : { 1, 4, 7 }) {
                const double longitude = library.referenceLongitude(Swe_Body[p], jd);
                EXPECT_LE(std::fabs(angleDifference(geoLong[p], longitude)), ArcSecond) << what << " point " << p;
            }
        }
    }
}

TEST_F(ChartComputationTest, TransitDateOutsideTheEphemerisSaysSoOnceAndClearsTheTransitResults)
{
    compute();
    ASSERT_GT(chart_.Aspects.TN_Long.count(), 0);
    const engine::ChartResults before = chart_.Results;
    transit_.year = 2060;
    const engine::ChartOutcome outcome = compute();
    EXPECT_TRUE(outcome.natalComputed) << "the computation runs to the end";
    EXPECT_FALSE(outcome.transitCovered);
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
    ASSERT_EQ(outcome.errors.size(), 1u) << "once, though the searches look up later positions too";
    EXPECT_EQ(outcome.errors.front().text, OutOfRange);
    for (int k = 0; k <= core::Num_Points; ++k) {
        EXPECT_EQ(chart_.Results.Transit_Geo_Long[k], 0) << k;
        EXPECT_EQ(chart_.Results.Transit_Helio_Lat[k], 0) << k;
    }
    EXPECT_EQ(chart_.Results.Natal_Geo_Long, before.Natal_Geo_Long);
    EXPECT_EQ(chart_.ChartRun.Transit_Geo_Retro_Flags.trimmed(), QString());
    EXPECT_EQ(chart_.Midpoints.tables().Transit_Geo_Long_Midpoints[2][3], 0);
    for (const FamilyRef& f : allFamilies(chart_)) {
        if (f.pair == Pair::NN)
            EXPECT_GT(f.family.count(), 0) << f.name;
        else
            EXPECT_EQ(f.family.count(), 0) << f.name;
    }
}
