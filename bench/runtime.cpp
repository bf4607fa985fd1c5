// Costs of the runtime layer's text services used in hot loops.
#include "platform/UiServices.h"

#include <benchmark/benchmark.h>

static void BM_FilterMatch(benchmark::State& state)
{
    const QStringList patterns{"*.opt", "*.txt"};
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::filterMatches(patterns, QStringLiteral("CHART.OPT")));
}
BENCHMARK(BM_FilterMatch);
