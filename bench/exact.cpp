// Cost of exact aspect timing: every aspect of a typical chart pair (points 1-20, the
// natal-natal and transit-natal families in the four coordinates, as the exact-aspect
// runs time them), and one search on its own, on the ephemeris tables of the build's
// program folder; paired with the same searches (the same four scans of day steps, each
// looking up one new day, and the same secant refinement) on the Swiss Ephemeris
// library's positions.
#include "core/AppState.h"
#include "bench/BenchSetup.h"
#include "bench/LibrarySearch.h"
#include "bench/Paired.h"
#include "engine/ChartComputation.h"
#include "engine/DayFileLoaders.h"
#include "engine/EngineState.h"
#include "engine/EphemerisAccess.h"
#include "engine/ExactAspectTiming.h"
#include "platform/ProgramFolder.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <vector>

namespace {

// 1 January 2000, 12.00 P.M. at Greenwich, and 14 December 2026, 10.30 A.M. in New York:
// the chart pair computed, then the searches its aspect families ask for.
const std::vector<librarysearch::Search>& chartPairSearches()
{
    static std::vector<librarysearch::Search> searches;
    if (!searches.empty())
        return searches;
    benchsetup::openProgramFolderEphemeris();
    benchsetup::selectPoints(20);
    auto& h = engine::hooks;
    h.Get_Natal_Input = [] {
        auto& in = engine::Input;
        in.Natal_Year = 2000, in.Natal_Month = 1, in.Natal_Day = 1, in.Natal_Hour = 12.00f, in.Natal_AMPM = "P.M.";
        in.Natal_TZ = 0, in.Natal_Longitude = 0, in.Natal_Latitude = 51.30f, in.Natal_NorthSouth = "North";
    };
    h.Get_Transit_Input = [] {
        auto& in = engine::Input;
        in.Transit_Year = 2026, in.Transit_Month = 12, in.Transit_Day = 14, in.Transit_Hour = 10.30f;
        in.Transit_AMPM = "A.M.", in.Transit_TZ = 5, in.Transit_Longitude = 74.00f, in.Transit_Latitude = 40.43f;
        in.Transit_NorthSouth = "North";
    };
    h.doEvents = [] {};
    engine::CalculateCharts();

    searches = librarysearch::familySearches();
    return searches;
}

void run(const librarysearch::Search& s)
{
    engine::ExactSearch.Exact_Search_Backward = s.backward;
    engine::Find_Exact_Aspect_Time(s.point1, s.point2, s.natal, s.aspect, s.helio);
}

// Every aspect of the pair, one search each.
void BM_ExactTimesOfAChartPair(benchmark::State& state)
{
    const auto& searches = chartPairSearches();
    int found = 0;
    for (auto _ : state) {
        found = 0;
        for (const librarysearch::Search& s : searches) {
            run(s);
            found += engine::ExactSearch.Exact_Search_Status <= engine::ExactSearch.Exact_Search_Threshold ? 1 : 0;
        }
        benchmark::DoNotOptimize(engine::ExactSearch.Exact_Aspect_JD);
    }
    state.counters["aspects"] = double(searches.size());
    state.counters["found"] = found;
    state.counters["seconds_per_aspect"] = benchmark::Counter(double(searches.size()) * double(state.iterations()),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ExactTimesOfAChartPair)->Name("Exact times of a chart pair's aspects/ours")->Unit(benchmark::kMillisecond);

void BM_LibraryExactTimesOfAChartPair(benchmark::State& state)
{
    const auto& searches = chartPairSearches();
    librarypositions::ensureOpen();
    int found = 0;
    for (auto _ : state) {
        found = 0;
        for (const librarysearch::Search& s : searches) {
            found += std::isnan(librarysearch::LibrarySearch { s }.find()) ? 0 : 1;
        }
    }
    state.counters["aspects"] = double(searches.size());
    state.counters["found"] = found;
}
BENCHMARK(BM_LibraryExactTimesOfAChartPair)
    ->Name("Exact times of a chart pair's aspects/library")
    ->Unit(benchmark::kMillisecond);
[[maybe_unused]] const bool exactGoal = paired::setRatioGoal("Exact times of a chart pair's aspects", 50);

// One search that runs through all four scans without finding anything (the Sun and
// Mercury never stand square): the worst case of one search.
void BM_ExactSearchNotFound(benchmark::State& state)
{
    chartPairSearches();
    const librarysearch::Search none { 1, 2, 1, 90, 0, 1 };
    for (auto _ : state) {
        run(none);
        benchmark::DoNotOptimize(engine::ExactSearch.Exact_Search_Status);
    }
}
BENCHMARK(BM_ExactSearchNotFound)->Unit(benchmark::kMicrosecond);

} // namespace

CALVORIN_PAIRED_BENCHMARK_MAIN()
