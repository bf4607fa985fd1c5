// Cost of one chart computation of the engine (CalculateCharts with no window hooks): a
// natal and a transit chart with all 21 points selected (the Sun to point 20 from the
// ephemeris tables and the chart angles, point 21 an extra body from the build's day
// files), the four passes, the midpoint tables and the twelve aspect searches with their
// applying lookups; paired with the Swiss Ephemeris library computing the same positions
// of the Sun to Juno and the houses of both charts (bench/LibraryPositions.h).
#include "core/AppState.h"
#include "bench/BenchSetup.h"
#include "bench/LibraryPositions.h"
#include "bench/Paired.h"
#include "engine/AspectSearch.h"
#include "engine/ChartComputation.h"
#include "engine/DayFileLoaders.h"
#include "engine/EngineState.h"
#include "engine/EphemerisAccess.h"
#include "platform/ProgramFolder.h"

#include <benchmark/benchmark.h>

namespace {


void prepare()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    app::Run.Ephem_Folder_Found = 1;
    benchsetup::openProgramFolderEphemeris();
    app::Tables.Planet_Names[21] = QStringLiteral("[diana");
    app::Tables.Num_Bodies = 22;
    benchsetup::selectPoints(21);
    engine::Load_1900_Ephemerides(0);
    benchsetup::setChart(false, 1987, 6, 21, 9.45f, 5, 87.38f, 41.50f);
    benchsetup::setChart(true, 2026, 12, 14, 10.30f, 5, 74.00f, 40.43f);
}

void BM_CalculateCharts(benchmark::State& state)
{
    prepare();
    int aspects = 0;
    for (auto _ : state) {
        engine::CalculateCharts();
        benchmark::DoNotOptimize(engine::Aspects.TN_Long.Orb.data());
    }
    for (const auto* f : {&engine::Aspects.NN_Long, &engine::Aspects.NN_Decl, &engine::Aspects.NN_HLong,
                          &engine::Aspects.NN_HLat, &engine::Aspects.TN_Long, &engine::Aspects.TN_Decl,
                          &engine::Aspects.TN_HLong, &engine::Aspects.TN_HLat, &engine::Aspects.TT_Long,
                          &engine::Aspects.TT_Decl, &engine::Aspects.TT_HLong, &engine::Aspects.TT_HLat})
        aspects += f->count();
    state.counters["aspects"] = aspects;
}
BENCHMARK(BM_CalculateCharts)->Name("Chart computation, 21 points/ours")->Unit(benchmark::kMicrosecond);

// The library: the positions and houses of the same two charts.
void BM_LibraryChartPair(benchmark::State& state)
{
    prepare();
    engine::CalculateCharts();
    for (auto _ : state)
        benchmark::DoNotOptimize(librarypositions::computedChartPair());
}
BENCHMARK(BM_LibraryChartPair)->Name("Chart computation, 21 points/library")->Unit(benchmark::kMicrosecond);
[[maybe_unused]] const bool chartGoal = paired::setRatioGoal("Chart computation, 21 points", 10);

// The twelve searches alone, on the positions of one computation.
void BM_TwelveAspectSearches(benchmark::State& state)
{
    prepare();
    engine::CalculateCharts();
    for (auto _ : state) {
        engine::Find_NN_Long_Aspects();
        engine::Find_NN_Decl_Aspects();
        engine::Find_NN_HLong_Aspects();
        engine::Find_NN_HLat_Aspects();
        engine::Find_TN_Long_Aspects();
        engine::Find_TN_Decl_Aspects();
        engine::Find_TN_HLong_Aspects();
        engine::Find_TN_HLat_Aspects();
        engine::Find_TT_Long_Aspects();
        engine::Find_TT_Decl_Aspects();
        engine::Find_TT_HLong_Aspects();
        engine::Find_TT_HLat_Aspects();
        benchmark::DoNotOptimize(engine::Aspects.TT_HLat.Orb.data());
    }
}
BENCHMARK(BM_TwelveAspectSearches)->Unit(benchmark::kMicrosecond);

}  // namespace

CALVORIN_PAIRED_BENCHMARK_MAIN()
