// Cost of exact aspect timing: every aspect of a chart pair (points 1-20, the natal-natal
// and transit-natal families in the four coordinates, as the exact-aspect runs time them),
// and one search on its own, on the ephemeris tables of the build's program folder; paired
// with the same searches (the same four scans of day steps, each looking up one new day,
// and the same secant refinement) on the Swiss Ephemeris library's positions. On both
// sides the searches of one pair share the values of the days they step through (the
// engine's own day values; a PairDays on the library's side), and every iteration starts
// anew on both sides: a new user action with the engine's kept day values dropped
// (engine::Forget_Kept_Search_Days; the program itself keeps them from one action to the
// next while the tables are unchanged), a new PairDays on the library's.
//
// The headline takes the next pair of a fixed list of scattered pairs on every iteration
// (bench/ScatteredPairs.h), both sides going through the same list the same number of
// times; the chart computation that finds a pair's aspects runs outside the timing, in a
// chart pair and a context of the benchmark's own, which the searches work on. The
// second pair of lines times one pair's searches again and again, each time as a new user
// action (the user pressing "Recalc" again on the same chart pair) with nothing kept: the
// program would keep the pair's day values from the press before and answer sooner.
#include "bench/BenchSetup.h"
#include "bench/LibrarySearch.h"
#include "bench/Paired.h"
#include "bench/ScatteredPairs.h"
#include "core/AppState.h"
#include "engine/ChartComputation.h"
#include "engine/DayFileLoaders.h"
#include "engine/EngineState.h"
#include "engine/EphemerisAccess.h"
#include "engine/ExactAspectTiming.h"
#include "platform/ProgramFolder.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <optional>
#include <vector>

namespace {

// The scattered pairs (the library takes a quarter of a second for each), and how many
// times each side goes through them.
constexpr std::size_t Pair_Count = 32;
constexpr int Our_Rounds = 4;
constexpr int Library_Rounds = 1;

void prepare()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    benchsetup::openProgramFolderEphemeris();
    benchsetup::selectPoints(20);
}

const std::vector<scatteredpairs::Pair>& scattered()
{
    static const std::vector<scatteredpairs::Pair> pairs = scatteredpairs::makePairs(Pair_Count);
    return pairs;
}

// The chart pair the searches work on (the last one computed).
engine::ChartPair& chart()
{
    static engine::ChartPair pair;
    return pair;
}

// The chart pair computed, then the searches its aspect families ask for.
std::vector<librarysearch::Search> searchesOf(const scatteredpairs::Pair& pair)
{
    prepare();
    scatteredpairs::setPair(chart().Input, pair);
    benchsetup::computeInputCharts(chart());
    return librarysearch::familySearches(chart());
}

// 1 January 2000, 12.00 P.M. at Greenwich, and 14 December 2026, 10.30 A.M. in New York.
const std::vector<librarysearch::Search>& sameInstantSearches()
{
    static std::vector<librarysearch::Search> searches;
    prepare();
    auto& in = chart().Input;
    in.Natal_Year = 2000, in.Natal_Month = 1, in.Natal_Day = 1, in.Natal_Hour = 12.00f, in.Natal_AMPM = "P.M.";
    in.Natal_TZ = 0, in.Natal_Longitude = 0, in.Natal_Latitude = 51.30f, in.Natal_NorthSouth = "North";
    in.Natal_EastWest = "West";
    in.Transit_Year = 2026, in.Transit_Month = 12, in.Transit_Day = 14, in.Transit_Hour = 10.30f;
    in.Transit_AMPM = "A.M.", in.Transit_TZ = 5, in.Transit_Longitude = 74.00f, in.Transit_Latitude = 40.43f;
    in.Transit_NorthSouth = "North", in.Transit_EastWest = "West";
    benchsetup::computeInputCharts(chart());
    if (searches.empty())
        searches = librarysearch::familySearches(chart());
    return searches;
}

std::optional<double> run(const librarysearch::Search& s)
{
    return engine::Find_Exact_Aspect_Time(
        benchsetup::context(), engine::Zodiac {}, chart(), librarysearch::queryOf(s), chart().Positions);
}

// Our searches of one pair, as one user action; how many found their instant.
int runOurs(const std::vector<librarysearch::Search>& searches)
{
    // A new user action, and no day values kept from the iteration before (the library's
    // side starts with a new PairDays).
    engine::Reset_Ephem_Error_Message(benchsetup::context().reader());
    engine::Forget_Kept_Search_Days(benchsetup::context());
    int found = 0;
    for (const librarysearch::Search& s : searches)
        found += run(s) ? 1 : 0;
    return found;
}

// The library's searches of one pair, sharing the pair's day values.
int runLibrary(const std::vector<librarysearch::Search>& searches)
{
    librarysearch::PairDays days;
    int found = 0;
    for (const librarysearch::Search& s : searches)
        found += std::isnan(librarysearch::LibrarySearch { chart(), s, &days }.find()) ? 0 : 1;
    return found;
}

// Every aspect of the next scattered pair, one search each.
template <bool library> void newInstants(benchmark::State& state)
{
    if (library)
        librarypositions::ensureOpen();
    const auto& pairs = scattered();
    std::size_t next = 0;
    long long aspects = 0, found = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const auto searches = searchesOf(pairs[next]);
        next = next + 1 == pairs.size() ? 0 : next + 1;
        state.ResumeTiming();
        found += library ? runLibrary(searches) : runOurs(searches);
        aspects += searches.size();
    }
    state.counters["aspects"] = double(aspects) / double(state.iterations());
    state.counters["found"] = double(found) / double(state.iterations());
    state.counters["seconds_per_aspect"]
        = benchmark::Counter(double(aspects), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK_TEMPLATE(newInstants, false)
    ->Name("Exact times of a chart pair's aspects, new instants/ours")
    ->Iterations(Our_Rounds* Pair_Count)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(newInstants, true)
    ->Name("Exact times of a chart pair's aspects, new instants/library")
    ->Iterations(Library_Rounds* Pair_Count)
    ->Unit(benchmark::kMillisecond);
[[maybe_unused]] const bool newGoal = paired::setRatioGoal("Exact times of a chart pair's aspects, new instants", 50);

// One pair's aspects again and again, each time a new user action.
void BM_ExactTimesSameInstants(benchmark::State& state)
{
    const auto& searches = sameInstantSearches();
    int found = 0;
    for (auto _ : state)
        found = runOurs(searches);
    state.counters["aspects"] = double(searches.size());
    state.counters["found"] = found;
    state.counters["seconds_per_aspect"] = benchmark::Counter(double(searches.size()) * double(state.iterations()),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ExactTimesSameInstants)
    ->Name("Exact times of a chart pair's aspects, same pair again/ours")
    ->Unit(benchmark::kMillisecond);

void BM_LibraryExactTimesSameInstants(benchmark::State& state)
{
    const auto& searches = sameInstantSearches();
    librarypositions::ensureOpen();
    int found = 0;
    for (auto _ : state)
        found = runLibrary(searches);
    state.counters["aspects"] = double(searches.size());
    state.counters["found"] = found;
}
BENCHMARK(BM_LibraryExactTimesSameInstants)
    ->Name("Exact times of a chart pair's aspects, same pair again/library")
    ->Unit(benchmark::kMillisecond);
[[maybe_unused]] const bool sameGoal
    = paired::setRatioGoal("Exact times of a chart pair's aspects, same pair again", 50);

// One search that runs through all four scans without finding anything (the Sun and
// Mercury never stand square): the worst case of one search, each a new user action.
void BM_ExactSearchNotFound(benchmark::State& state)
{
    sameInstantSearches();
    const librarysearch::Search none { 1, 2, 1, 90, 0, 1 };
    for (auto _ : state) {
        engine::Reset_Ephem_Error_Message(benchsetup::context().reader());
        engine::Forget_Kept_Search_Days(benchsetup::context());
        benchmark::DoNotOptimize(run(none));
    }
}
BENCHMARK(BM_ExactSearchNotFound)->Unit(benchmark::kMicrosecond);

} // namespace

CALVORIN_PAIRED_BENCHMARK_MAIN()
