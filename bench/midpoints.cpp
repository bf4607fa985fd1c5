// Cost of the midpoint tables of a chart pair as a midpoint window first reads them: a new
// pair at every iteration (bench/ScatteredPairs.h, 21 points selected), computed as a
// Recalc computes it (the tables left deferred) in a pair and a context of the benchmark's
// own, then the six tables filled. Callgrind counts the fills alone with
// --toggle-collect='*fillDeferred*'. There is no Swiss Ephemeris counterpart of a midpoint
// table.
#include "bench/BenchSetup.h"
#include "bench/ScatteredPairs.h"
#include "core/AppState.h"
#include "engine/EngineState.h"

#include <benchmark/benchmark.h>

namespace {

void BM_MidpointTablesNewInstants(benchmark::State& state)
{
    static const std::vector<scatteredpairs::Pair> pairs = [] {
        benchsetup::loadTwentyOnePoints();
        return scatteredpairs::makePairs(300);
    }();
    engine::ChartPair chart;
    std::size_t next = 0;
    for (auto _ : state) {
        state.PauseTiming();
        scatteredpairs::setPair(chart.Input, pairs[next]);
        next = next + 1 == pairs.size() ? 0 : next + 1;
        benchsetup::computeInputCharts(chart);
        state.ResumeTiming();
        benchmark::DoNotOptimize(chart.Midpoints.tables().Natal_Geo_Long_Midpoints[1].data());
    }
}
BENCHMARK(BM_MidpointTablesNewInstants)
    ->Name("Midpoint tables of a new chart pair")
    ->Iterations(3000)
    ->Unit(benchmark::kMicrosecond);

} // namespace
