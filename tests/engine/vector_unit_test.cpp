// The aspect search's and the midpoint tables' paths, on each vector unit the processor
// has and the plain loops beside them, give the same families and tables bit for bit on
// many scattered charts.
#include "ChartStateFixture.h"
#include "engine/AspectSearch.h"
#include "engine/ChartAngles.h"
#include "engine/EngineState.h"
#include "engine/Ephemeris.h"
#include "engine/HouseRoutines.h"
#include "engine/Midpoints.h"
#include "engine/VectorUnit.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <vector>

using namespace charttest;

namespace {

class VectorUnitTest : public ChartStateTest {
protected:
    void SetUp() override
    {
        ChartStateTest::SetUp();
        if (!engine::haveVectorUnit)
            GTEST_SKIP() << "this build has no vector unit";
        openBuildTables();
        // Wide orbs, so that every family finds many pairs.
        chart_.ChartRun.Orbs = { 4.00, 4.00, 4.00, 1.50 };
        // Points 1-20 of both charts.
        QString opts(2 * core::Num_Points, QLatin1Char('0'));
        for (int p = 1; p <= 20; ++p)
            opts[p - 1] = opts[core::Num_Points + p - 1] = QLatin1Char('1');
        core::Settings.Geo_Opts = opts;
    }
    void TearDown() override
    {
        engine::vectorUnit = engine::widestVectorUnit();
        ChartStateTest::TearDown();
    }

    // Every family and midpoint table of the test's chart pair (its Results), by one path;
    // shared: the searches share their sides as in a chart computation.
    std::pair<engine::AspectResults, engine::MidpointTables> compute(engine::VectorUnit unit, bool shared = false)
    {
        engine::vectorUnit = unit;
        std::optional<engine::SharedLaterPositions> sharing;
        if (shared)
            sharing.emplace();
        const engine::PointSelection selection = selected();
        for (void (*search)(engine::ChartWork&, const engine::PointSelection&, int, engine::SharedLaterPositions*) :
            { engine::Find_NN_Long_Aspects, engine::Find_NN_Decl_Aspects, engine::Find_NN_HLong_Aspects,
                engine::Find_NN_HLat_Aspects, engine::Find_TN_Long_Aspects, engine::Find_TN_Decl_Aspects,
                engine::Find_TN_HLong_Aspects, engine::Find_TN_HLat_Aspects, engine::Find_TT_Long_Aspects,
                engine::Find_TT_Decl_Aspects, engine::Find_TT_HLong_Aspects, engine::Find_TT_HLat_Aspects })
            search(work_, selection, core::Config.Num_Aspects, sharing ? &*sharing : nullptr);
        chart_.Midpoints = {};
        engine::Calc_Natal_Midpoints(chart_, selection);
        engine::Calc_Transit_Midpoints(chart_, selection);
        return { chart_.Aspects, chart_.Midpoints.tables() };
    }
};

bool sameBits(const std::vector<double>& a, const std::vector<double>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t k = 0; k < a.size(); ++k)
        if (std::bit_cast<std::uint64_t>(a[k]) != std::bit_cast<std::uint64_t>(b[k]))
            return false;
    return true;
}

// The first entry where two tables differ, as "(i, j): a / b", or empty.
std::string firstDifference(const engine::MidpointTable& a, const engine::MidpointTable& b)
{
    for (std::size_t i = 0; i < a.size(); ++i)
        for (std::size_t j = 0; j < a[i].size(); ++j)
            if (std::bit_cast<std::uint64_t>(a[i][j]) != std::bit_cast<std::uint64_t>(b[i][j]))
                return "(" + std::to_string(i) + ", " + std::to_string(j) + "): " + std::to_string(a[i][j]) + " / "
                    + std::to_string(b[i][j]);
    return {};
}

const std::pair<const char*, engine::AspectFamily engine::AspectResults::*> families[] = {
    { "NN_Long", &engine::AspectResults::NN_Long },
    { "NN_Decl", &engine::AspectResults::NN_Decl },
    { "NN_HLong", &engine::AspectResults::NN_HLong },
    { "NN_HLat", &engine::AspectResults::NN_HLat },
    { "TN_Long", &engine::AspectResults::TN_Long },
    { "TN_Decl", &engine::AspectResults::TN_Decl },
    { "TN_HLong", &engine::AspectResults::TN_HLong },
    { "TN_HLat", &engine::AspectResults::TN_HLat },
    { "TT_Long", &engine::AspectResults::TT_Long },
    { "TT_Decl", &engine::AspectResults::TT_Decl },
    { "TT_HLong", &engine::AspectResults::TT_HLong },
    { "TT_HLat", &engine::AspectResults::TT_HLat },
};
const std::pair<const char*, engine::MidpointTable engine::MidpointTables::*> tables[] = {
    { "Natal_Geo_Long", &engine::MidpointTables::Natal_Geo_Long_Midpoints },
    { "Natal_Geo_Decl", &engine::MidpointTables::Natal_Geo_Decl_Midpoints },
    { "Natal_Helio_Long", &engine::MidpointTables::Natal_Helio_Long_Midpoints },
    { "Natal_Helio_Lat", &engine::MidpointTables::Natal_Helio_Lat_Midpoints },
    { "Transit_Geo_Long", &engine::MidpointTables::Transit_Geo_Long_Midpoints },
    { "Transit_Helio_Long", &engine::MidpointTables::Transit_Helio_Long_Midpoints },
};

} // namespace

TEST_F(VectorUnitTest, EveryPathGivesTheSameFamiliesAndMidpointTables)
{
    std::mt19937 random(20240305);
    std::uniform_real_distribution<double> longitude(0, 360), declination(-28, 28), latitude(-9, 9);
    // Longitudes past either end of the circle: separations outside 0..180.
    std::uniform_real_distribution<double> unreduced(-40, 400);
    // The longitude orb: bins of an eighth of a degree end on its windows' ends (4.00), or
    // they do not (3.07).

    auto& r = chart_.Results;
    int parallels = 0;
    for (int chart = 0; chart < 100; ++chart) {
        SCOPED_TRACE(testing::Message() << "chart " << chart);
        const double longOrb = chart % 3 == 1 ? 3.07 : 4.00;
        chart_.ChartRun.Orbs = { longOrb, 4.00, longOrb, 1.50 };
        // Every other chart on a grid of quarter degrees, so that many pairs lie exactly at
        // the orb or exactly opposite; every fourth with longitudes outside the circle.
        const auto value = [&](std::uniform_real_distribution<double>& d) {
            const double x = d(random);
            return chart % 2 ? std::round(4 * x) / 4 : x;
        };
        auto& longitudes = chart % 4 == 3 ? unreduced : longitude;
        // Every tenth chart with every point selected: sides of more than 32 points.
        const int points = chart % 10 == 9 ? core::Num_Points : 20;
        QString opts(2 * core::Num_Points, QLatin1Char('0'));
        for (int p = 1; p <= points; ++p)
            opts[p - 1] = opts[core::Num_Points + p - 1] = QLatin1Char('1');
        core::Settings.Geo_Opts = opts;
        for (int p = 1; p <= points; ++p) {
            r.Natal_Geo_Long[p] = value(longitudes);
            r.Transit_Geo_Long[p] = value(longitudes);
            r.Natal_Helio_Long[p] = value(longitudes);
            r.Transit_Helio_Long[p] = value(longitudes);
            r.Natal_Geo_Decl[p] = value(declination);
            r.Transit_Geo_Decl[p] = value(declination);
            r.Natal_Helio_Lat[p] = value(latitude);
            r.Transit_Helio_Lat[p] = value(latitude);
        }
        // Every fifth chart with a point that has no value in one coordinate of each chart.
        if (chart % 5 == 4) {
            r.Natal_Geo_Decl[1 + chart % 20] = engine::No_Value;
            r.Transit_Helio_Long[20 - chart % 20] = engine::No_Value;
        }
        const auto [plainAspects, plainMidpoints] = compute(engine::VectorUnit::None);
        for (const auto& [name, member] : families)
            if (QLatin1String(name).endsWith(QLatin1String("Decl"))
                || QLatin1String(name).endsWith(QLatin1String("Lat")))
                parallels += (plainAspects.*member).count();
        for (const auto& [unit, shared] : { std::pair { engine::VectorUnit::Sse2, false },
                 std::pair { engine::VectorUnit::Avx2, false }, std::pair { engine::VectorUnit::Avx2, true } }) {
            if (unit > engine::widestVectorUnit())
                continue;
            SCOPED_TRACE(testing::Message() << "vector unit " << int(unit) << (shared ? ", sides shared" : ""));
            const auto [vectorAspects, vectorMidpoints] = compute(unit, shared);
            for (const auto& [name, member] : families) {
                const engine::AspectFamily& plain = plainAspects.*member;
                const engine::AspectFamily& vector = vectorAspects.*member;
                EXPECT_TRUE(sameBits(plain.Planet1, vector.Planet1) && sameBits(plain.Planet2, vector.Planet2)
                    && sameBits(plain.AspCode, vector.AspCode) && sameBits(plain.Orb, vector.Orb))
                    << name << ": " << plain.count() << " aspects on the plain path, " << vector.count()
                    << " on the vector unit";
            }
            for (const auto& [name, member] : tables)
                EXPECT_EQ(firstDifference(plainMidpoints.*member, vectorMidpoints.*member), "") << name;
        }
    }
    // The charts are scattered enough that the parallel searches, which have the vector paths,
    // find many pairs (and miss many).
    EXPECT_GT(parallels, 2000);
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
}

TEST_F(VectorUnitTest, HouseLabelsAreTheSameOnEveryPath)
{
    std::mt19937 random(20261215);
    std::uniform_real_distribution<double> longitude(0, 360);
    std::array<double, core::Num_Points + 1> longs {};
    std::array<double, 14> cusps {};
    for (int chart = 0; chart < 200; ++chart) {
        SCOPED_TRACE(testing::Message() << "chart " << chart);
        // Cusps in order from a random start, or (every third chart) in any order, so that
        // sectors overlap; some points pushed onto a cusp or to just short of one.
        const double start = longitude(random);
        for (int d = 1; d <= 12; ++d)
            cusps[std::size_t(d)] = chart % 3 == 2 ? longitude(random) : std::fmod(start + 30 * (d - 1), 360.0);
        for (int p = 1; p <= 20; ++p)
            longs[std::size_t(p)] = p % 4 == 0
                ? cusps[std::size_t(p % 12 + 1)] - (p % 8 == 0 ? 1.0 / 72000 : 1.0 / 36000)
                : longitude(random);
        // A point exactly on a cusp, one without a value, and longitudes outside 0 to 360
        // (labelled without a house number) or no number at all (in the selection, points
        // 1 to 20, so that a chart's last four points share a group with points past them).
        longs[std::size_t(1 + chart % 7)] = cusps[std::size_t(1 + chart % 12)];
        longs[std::size_t(8 + chart % 5)] = engine::No_Value;
        longs[std::size_t(13 + chart % 3)] = chart % 2 == 0 ? 360.0 : -1e-3;
        longs[16] = chart % 5 == 0 ? std::numeric_limits<double>::quiet_NaN() : longitude(random);
        const QString& selection = core::Settings.Geo_Opts;
        engine::vectorUnit = engine::VectorUnit::None;
        const QString plain = engine::houseLabels(cusps, longs, selection, core::Tables.House_Names_Text);
        ASSERT_EQ(plain.size(), 10 * core::Num_Points);
        EXPECT_EQ(plain.mid(10 * (8 + chart % 5) - 10, 10), QString(10, QLatin1Char(' '))) << "no value, no label";
        EXPECT_EQ(plain.mid(10 * (13 + chart % 3) - 10, 10), QStringLiteral("     HOUSE")) << "outside the turn";
        EXPECT_EQ(plain.mid(200), QString(10 * core::Num_Points - 200, QLatin1Char(' '))) << "not selected";
        for (const engine::VectorUnit unit : { engine::VectorUnit::Sse2, engine::VectorUnit::Avx2 }) {
            if (unit > engine::widestVectorUnit())
                continue;
            engine::vectorUnit = unit;
            EXPECT_EQ(engine::houseLabels(cusps, longs, selection, core::Tables.House_Names_Text), plain)
                << "vector unit " << int(unit);
        }
    }
}
