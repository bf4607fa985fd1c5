// Cost of one chart computation of the engine as the windows run it (CalculateCharts with
// no window hooks: chartdata::computeCurrentChart, placeDisplayedNatalChart): a natal and a
// transit chart with all 21 points selected (the Sun to point 20 from the ephemeris tables
// and the chart angles, point 21 an extra body from the build's day files), the four
// passes and the twelve aspect searches with their applying lookups, the midpoint tables
// left to their first reader (as every Recalc leaves them); paired with the Swiss
// Ephemeris library computing the same positions of the Sun to Juno and the houses of both
// charts (bench/LibraryPositions.h).
//
// The headline takes a new chart pair on every iteration (bench/ScatteredPairs.h), as a
// user's Recalc, research run or time step does, both sides going through the same list
// the same number of times; the same pairs in the sidereal zodiac (by the SVP offset) follow
// it; the second pair of lines computes one pair over and over.
#include "bench/CurrentChartSetup.h"
#include "bench/LibraryPositions.h"
#include "bench/Paired.h"
#include "bench/ScatteredPairs.h"
#include "chartdata/ChartDataState.h"
#include "chartdata/CurrentChart.h"
#include "core/AppState.h"
#include "engine/AspectSearch.h"
#include "engine/ChartComputation.h"
#include "engine/DayFileLoaders.h"
#include "engine/EngineState.h"
#include "engine/EphemerisAccess.h"
#include "engine/PointSelection.h"
#include "platform/ProgramFolder.h"

#include <benchmark/benchmark.h>

namespace {

// The scattered pairs, and how many times each side goes through them.
constexpr std::size_t Pair_Count = 300;
constexpr int Our_Rounds = 10;
constexpr int Library_Rounds = 2;

const std::vector<scatteredpairs::Pair>& scattered()
{
    static const std::vector<scatteredpairs::Pair> pairs = scatteredpairs::makePairs(Pair_Count);
    return pairs;
}

void setSameInstants()
{
    benchsetup::setChart(chartdata::session().Current.Input, false, 1987, 6, 21, 9.45f, 5, 87.38f, 41.50f);
    benchsetup::setChart(chartdata::session().Current.Input, true, 2026, 12, 14, 10.30f, 5, 74.00f, 40.43f);
}

void prepare()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    benchsetup::loadTwentyOnePoints();
    scattered();
}

// The set-up, run before the benchmark's own function (Setup below), so that callgrind
// counting inside its loop (--toggle-collect='*newPairsLoop*') divided by the iterations
// gives a pair's instructions without the one-time loading of the tables and day files.
void setUp(const benchmark::State&)
{
    prepare();
}
void setUpLibrary(const benchmark::State&)
{
    prepare();
    librarypositions::ensureOpen();
}

int aspectsFound()
{
    int aspects = 0;
    for (const auto* f : { &chartdata::session().Current.Aspects.NN_Long, &chartdata::session().Current.Aspects.NN_Decl,
             &chartdata::session().Current.Aspects.NN_HLong, &chartdata::session().Current.Aspects.NN_HLat,
             &chartdata::session().Current.Aspects.TN_Long, &chartdata::session().Current.Aspects.TN_Decl,
             &chartdata::session().Current.Aspects.TN_HLong, &chartdata::session().Current.Aspects.TN_HLat,
             &chartdata::session().Current.Aspects.TT_Long, &chartdata::session().Current.Aspects.TT_Decl,
             &chartdata::session().Current.Aspects.TT_HLong, &chartdata::session().Current.Aspects.TT_HLat })
        aspects += f->count();
    return aspects;
}

// The iterations of a new pair each, in `zodiac`; the aspects found, summed. (Not in line,
// and called, not jumped to: callgrind counts inside it, --toggle-collect='*newPairsLoop*'.)
[[gnu::noinline]] long long newPairsLoop(benchmark::State& state, const engine::Zodiac& zodiac)
{
    const auto& pairs = scattered();
    std::size_t next = 0;
    long long aspects = 0;
    for (auto _ : state) {
        scatteredpairs::setPair(chartdata::session().Current.Input, pairs[next]);
        next = next + 1 == pairs.size() ? 0 : next + 1;
        benchsetup::computeCurrentCharts(zodiac);
        aspects += aspectsFound();
    }
    return aspects;
}

// A new pair every iteration, in `zodiac`.
void BM_CalculateChartsNewInstants(benchmark::State& state, engine::Zodiac zodiac)
{
    prepare();
    const long long aspects = newPairsLoop(state, zodiac);
    state.counters["aspects"] = double(aspects) / double(state.iterations());
}
BENCHMARK_CAPTURE(BM_CalculateChartsNewInstants, tropical, engine::Zodiac {})
    ->Name("Chart pair, 21 points, new instants/ours")
    ->Setup(setUp)
    ->Iterations(Our_Rounds* Pair_Count)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_CalculateChartsNewInstants, sidereal, engine::Zodiac { -1, true })
    ->Name("Chart pair, 21 points, new instants, sidereal/ours")
    ->Setup(setUp)
    ->Iterations(Our_Rounds* Pair_Count)
    ->Unit(benchmark::kMicrosecond);

void BM_LibraryChartPairNewInstants(benchmark::State& state)
{
    prepare();
    librarypositions::ensureOpen();
    const auto& pairs = scattered();
    std::size_t next = 0;
    for (auto _ : state) {
        const scatteredpairs::Pair& p = pairs[next];
        next = next + 1 == pairs.size() ? 0 : next + 1;
        benchmark::DoNotOptimize(librarypositions::chartAt(p.natal.jd, p.natal.latitude, p.natal.longitude)
            + librarypositions::chartAt(p.transit.jd, p.transit.latitude, p.transit.longitude));
    }
}
BENCHMARK(BM_LibraryChartPairNewInstants)
    ->Name("Chart pair, 21 points, new instants/library")
    ->Setup(setUpLibrary)
    ->Iterations(Library_Rounds* Pair_Count)
    ->Unit(benchmark::kMicrosecond);
[[maybe_unused]] const bool newGoal = paired::setRatioGoal("Chart pair, 21 points, new instants", 10);

// One pair (21 June 1987, 9.45 A.M. in Chicago, and 14 December 2026, 10.30 A.M. in New
// York) computed over and over.
void BM_CalculateChartsSameInstants(benchmark::State& state)
{
    prepare();
    setSameInstants();
    for (auto _ : state) {
        benchsetup::computeCurrentCharts();
        benchmark::DoNotOptimize(chartdata::session().Current.Aspects.TN_Long.Orb.data());
    }
    state.counters["aspects"] = aspectsFound();
}
BENCHMARK(BM_CalculateChartsSameInstants)
    ->Name("Chart pair, 21 points, same instants/ours")
    ->Unit(benchmark::kMicrosecond);

// The library: the positions and houses of the same two charts.
void BM_LibraryChartPairSameInstants(benchmark::State& state)
{
    prepare();
    setSameInstants();
    benchsetup::computeCurrentCharts();
    for (auto _ : state)
        benchmark::DoNotOptimize(librarypositions::computedChartPair(chartdata::session().Current));
}
BENCHMARK(BM_LibraryChartPairSameInstants)
    ->Name("Chart pair, 21 points, same instants/library")
    ->Unit(benchmark::kMicrosecond);
[[maybe_unused]] const bool sameGoal = paired::setRatioGoal("Chart pair, 21 points, same instants", 10);

// The twelve searches alone, on the positions of one computation.
void BM_TwelveAspectSearches(benchmark::State& state)
{
    prepare();
    setSameInstants();
    benchsetup::computeCurrentCharts();
    const engine::PointSelection selection = engine::selectionOf(core::Settings.Geo_Opts);
    engine::Errors errors;
    engine::ChartWork work { chartdata::session().Current, errors, chartdata::session().Chart_Context, {} };
    for (auto _ : state) {
        engine::Find_NN_Long_Aspects(work, selection, core::Config.Num_Aspects);
        engine::Find_NN_Decl_Aspects(work, selection, core::Config.Num_Aspects);
        engine::Find_NN_HLong_Aspects(work, selection, core::Config.Num_Aspects);
        engine::Find_NN_HLat_Aspects(work, selection, core::Config.Num_Aspects);
        engine::Find_TN_Long_Aspects(work, selection, core::Config.Num_Aspects);
        engine::Find_TN_Decl_Aspects(work, selection, core::Config.Num_Aspects);
        engine::Find_TN_HLong_Aspects(work, selection, core::Config.Num_Aspects);
        engine::Find_TN_HLat_Aspects(work, selection, core::Config.Num_Aspects);
        engine::Find_TT_Long_Aspects(work, selection, core::Config.Num_Aspects);
        engine::Find_TT_Decl_Aspects(work, selection, core::Config.Num_Aspects);
        engine::Find_TT_HLong_Aspects(work, selection, core::Config.Num_Aspects);
        engine::Find_TT_HLat_Aspects(work, selection, core::Config.Num_Aspects);
        benchmark::DoNotOptimize(chartdata::session().Current.Aspects.TT_HLat.Orb.data());
    }
}
BENCHMARK(BM_TwelveAspectSearches)->Unit(benchmark::kMicrosecond);

} // namespace

CALVORIN_PAIRED_BENCHMARK_MAIN()
