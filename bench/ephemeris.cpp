// The ephemeris tables against the library they are made from, side by side: the same
// positions and daily motions from engine::Ephemeris (GetValue) and from the Swiss
// Ephemeris (swe_calc_ut), for a chart's worth of points at random instants over
// 1750-2050 and for one body stepped an hour at a time (the exact-aspect searches). The
// pair "Scattered lookup of every table body" prints its ratio (bench/Paired.h).
#include "bench/LibraryPositions.h"
#include "bench/Paired.h"
#include "engine/Context.h"
#include "engine/EngineState.h"
#include "engine/EphemerisAccess.h"
#include "engine/PositionLookup.h"
#include "tools/ephemtables/SweSource.h"

#include <QDir>
#include <benchmark/benchmark.h>
#include <random>
#include <swephexp.h>
#include <vector>

namespace {

// Reader body numbers and library bodies of the chart points with tables (1-17 but the
// Earth): Sun, Mercury, Venus, Moon, Mars ... Pluto, Chiron, Node, Ceres, Pallas, Vesta, Juno.
constexpr std::int16_t Bodies[] = { 0, 2, 3, 1, 5, 6, 7, 8, 9, 10, 11, 15, 16, 17, 19, 18 };
constexpr int Swe_Bodies[] = { SE_SUN, SE_MERCURY, SE_VENUS, SE_MOON, SE_MARS, SE_JUPITER, SE_SATURN, SE_URANUS,
    SE_NEPTUNE, SE_PLUTO, SE_CHIRON, SE_TRUE_NODE, SE_CERES, SE_PALLAS, SE_VESTA, SE_JUNO };
constexpr int Geo_Flags = SEFLG_SWIEPH | SEFLG_NOGDEFL | SEFLG_SPEED;

const std::vector<double>& randomInstants()
{
    static const std::vector<double> instants = [] {
        std::mt19937_64 random(42);
        std::uniform_real_distribution<double> jd(2360234.5, 2469807.5);
        std::vector<double> v(4096);
        for (auto& x : v)
            x = jd(random);
        return v;
    }();
    return instants;
}

engine::Ephemeris& reader()
{
    static engine::Ephemeris* instance = [] {
        auto* e = new engine::Ephemeris;
        e->OpenFile(
            QDir(QStringLiteral(CALVORIN_BENCH_PROGRAM_DIR "/veskeph")).filePath(QStringLiteral("ephem000.dat")), 0);
        return e;
    }();
    return *instance;
}

// The obliquities of date its lookups keep, and the context of the access routines'
// lookups (the loaded reader), of the benchmark's own.
engine::ObliquityMemo& obliquities()
{
    static engine::ObliquityMemo memo;
    return memo;
}
engine::Context& context()
{
    static engine::Context windows;
    return windows;
}

ephemtables::SweSession& library()
{
    static ephemtables::SweSession session(EPHEMTABLES_EPHE_DIR);
    return session;
}

// One chart pass: longitude, declination and their motions, then the heliocentric pair
// with motions, for every point (what a geocentric and a heliocentric lookup of points 1-17
// ask).
void BM_ChartPass_Tables(benchmark::State& state)
{
    auto& ephemeris = reader();
    const auto& instants = randomInstants();
    std::size_t i = 0;
    for (auto _ : state) {
        const double jd = instants[i++ % instants.size()];
        for (std::int16_t body : Bodies) {
            for (std::int16_t component : { 0, 8, 3, 11, 4, 12, 5, 13 })
                benchmark::DoNotOptimize(ephemeris.GetValue(jd, body, component, obliquities()));
        }
    }
    state.SetItemsProcessed(state.iterations() * std::size(Bodies));
}
BENCHMARK(BM_ChartPass_Tables);

// What the library computes for the same values of every body at one instant
// (bench/LibraryPositions.h): the pair's library side.
void BM_ChartPass_Library(benchmark::State& state)
{
    librarypositions::ensureOpen();
    const auto& instants = randomInstants();
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(librarypositions::positionsAt(instants[i++ % instants.size()]));
    state.SetItemsProcessed(state.iterations() * std::size(Bodies));
}
BENCHMARK(BM_ChartPass_Library)->Name("Scattered lookup of every table body/library");
[[maybe_unused]] const bool scatteredGoal = paired::setRatioGoal("Scattered lookup of every table body", 10);

// The position lookups of a whole chart's table points (engine::Get_Positions of points
// 1-17, geocentric then heliocentric: day table, arrays and marks included) at a random
// instant: the pair's side of ours. The lookups accept the instants of 1750-2049, which
// the table file serves (points 1-17 read no day array).
void BM_ChartPass_AccessRoutines(benchmark::State& state)
{
    auto& slot = engine::Loaded.EphemTables.Ephemeris_Object;
    if (!slot) {
        slot = std::make_unique<engine::Ephemeris>();
        slot->OpenFile(
            QDir(QStringLiteral(CALVORIN_BENCH_PROGRAM_DIR "/veskeph")).filePath(QStringLiteral("ephem000.dat")), 0);
    }
    engine::Loaded.Ephem_Folder_Found = 1;
    engine::Loaded.Ephem_1750_Loaded = 1;
    const auto& instants = randomInstants();
    std::size_t i = 0;
    engine::PointPositions positions; // the positions of the benchmark's own the lookups write
    engine::PointMask tablePoints {};
    for (int point = 1; point <= core::Juno_Point; ++point)
        tablePoints[std::size_t(point)] = true;
    const engine::LookupTarget into = engine::LookupTarget::into(positions);
    for (auto _ : state) {
        const double jd = instants[i++ % instants.size()];
        engine::Get_Positions(context(), engine::Zodiac {}, jd, engine::Centre::Geo, tablePoints, into);
        engine::Get_Positions(context(), engine::Zodiac {}, jd, engine::Centre::Helio, tablePoints, into);
        benchmark::DoNotOptimize(positions.Planet_Long[4]);
    }
    state.SetItemsProcessed(state.iterations() * 17);
}
BENCHMARK(BM_ChartPass_AccessRoutines)->Name("Scattered lookup of every table body/ours");

// The Moon's longitude an hour at a time from a random start (searches step like this).
void BM_MoonHourly_Tables(benchmark::State& state)
{
    auto& ephemeris = reader();
    double jd = randomInstants()[7];
    for (auto _ : state) {
        benchmark::DoNotOptimize(ephemeris.GetValue(jd, 1, 0, obliquities()));
        jd += 1.0 / 24.0;
        if (jd > 2469800)
            jd = 2360300;
    }
}
BENCHMARK(BM_MoonHourly_Tables);

void BM_MoonHourly_Library(benchmark::State& state)
{
    library();
    double jd = randomInstants()[7];
    char serr[AS_MAXCH];
    double x[6];
    for (auto _ : state) {
        swe_calc_ut(jd, SE_MOON, SEFLG_SWIEPH | SEFLG_NOGDEFL, x, serr);
        benchmark::DoNotOptimize(x[0]);
        jd += 1.0 / 24.0;
        if (jd > 2469800)
            jd = 2360300;
    }
}
BENCHMARK(BM_MoonHourly_Library);

} // namespace

CALVORIN_PAIRED_BENCHMARK_MAIN()
