// Cost of the exact aspects within time: the eight runs of Find_All_Aspects_Within_Time for
// a chart pair, with 21 points selected in both charts (points 1-20 and one extra body)
// and with all 53 (points 21-53 extra bodies from the build's day files), on the
// ephemeris tables of the build's program folder; and the four natal and the four transit
// runs on their own. The 21-point runs are paired with the same searches on the Swiss
// Ephemeris library's positions for the aspects between the points it has (1-20): the
// library side leaves out the extra body's aspects, which the engine times too.
//
// Every iteration takes the next pair of a fixed list of scattered pairs
// (bench/ScatteredPairs.h) as a new user action, both sides going through the same list
// the same number of times; the chart computation runs outside the timing. On both sides
// the searches of one pair share the values of the days they step through (the engine's
// own day values; a PairDays on the library's side).
#include "aspectgrids/AspectGridsState.h"
#include "aspectgrids/ExactWithinTime.h"
#include "bench/CurrentChartSetup.h"
#include "bench/LibrarySearch.h"
#include "bench/Paired.h"
#include "bench/ScatteredPairs.h"
#include "chartdata/ChartDataState.h"
#include "chartdata/CurrentChart.h"
#include "core/AppState.h"
#include "engine/ChartComputation.h"
#include "engine/DayFileLoaders.h"
#include "engine/EngineState.h"
#include "engine/EphemerisAccess.h"
#include "platform/ProgramFolder.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <vector>

namespace {

// The scattered pairs (the library takes over a tenth of a second for each), and how many
// times each side goes through them.
constexpr std::size_t Pair_Count = 32;
constexpr int Our_Rounds = 4;
constexpr int Library_Rounds = 1;

// The program folder's tables and extra bodies, once; then points 1..`points` selected in
// both charts.
void prepare(int points)
{
    static bool opened = false;
    if (!opened) {
        opened = true;
        benchsetup::openProgramFolderEphemeris();
        engine::Loaded.Ephem_Folder_Found = 1;
        // The extra bodies of the day files, in turn, on points 21 to 53.
        const char* const bodies[] = { "[diana", "]sedna", "]ixion", "]orcus", "]quaoar", "]ub313", "]varuna", "[eros",
            "[hidalgo", "[icarus", "[lilith", "[pandora", "[psyche", "[sappho", "[urania" };
        for (int p = core::Num_Core_Points + 1; p <= core::Num_Points; ++p)
            core::Tables.Planet_Names[p] = QString::fromLatin1(bodies[(p - core::Num_Core_Points - 1) % 15]);
        core::Tables.Num_Bodies = core::Num_Points + 1;
        benchsetup::selectPoints(core::Num_Points);
        engine::Load_1900_Ephemerides(core::Settings.Geo_Opts, 0);
    }
    benchsetup::selectPoints(points);
}

const std::vector<scatteredpairs::Pair>& scattered()
{
    static const std::vector<scatteredpairs::Pair> pairs = scatteredpairs::makePairs(Pair_Count);
    return pairs;
}

// The next scattered pair computed as a new user action, its within-time runs not yet done.
void nextPair(std::size_t& next)
{
    const auto& pairs = scattered();
    engine::Reset_Ephem_Error_Message(chartdata::session().Chart_Context.reader());
    scatteredpairs::setPair(chartdata::session().Current.Input, pairs[next]);
    next = next + 1 == pairs.size() ? 0 : next + 1;
    benchsetup::computeCurrentCharts();
    chartdata::session().Current.ChartRun.Within_Time_Done = 0;
}

int aspectsTimed()
{
    const auto& w = aspectgrids::WithinTime;
    int n = 0;
    for (const auto* f : { &w.WT_NN_Long, &w.WT_NN_Decl, &w.WT_NN_HLong, &w.WT_NN_HLat, &w.WT_TN_Long, &w.WT_TN_Decl,
             &w.WT_TN_HLong, &w.WT_TN_HLat })
        n += f->count();
    return n;
}

// Which runs an iteration makes: all eight (and the aspects they timed are counted) or a few.
enum class Runs { AllEight, Some };

// Our runs on a new pair at every iteration.
template <class Run> void runOurs(benchmark::State& state, int points, Runs which, Run runs)
{
    const bool allEight = which == Runs::AllEight;
    prepare(points);
    std::size_t next = 0;
    long long aspects = 0;
    for (auto _ : state) {
        state.PauseTiming();
        nextPair(next);
        state.ResumeTiming();
        runs();
        benchmark::DoNotOptimize(aspectgrids::WithinTime.WT_TN_HLat.Time.data());
        aspects += allEight ? aspectsTimed() : 0;
    }
    if (allEight)
        state.counters["aspects"] = double(aspects) / double(state.iterations());
}

void BM_WithinTime21(benchmark::State& state)
{
    runOurs(state, 21, Runs::AllEight, [] { aspectgrids::Find_All_Aspects_Within_Time(); });
}
BENCHMARK(BM_WithinTime21)
    ->Name("Exact aspects within time, 21 points/ours")
    ->Iterations(Our_Rounds* Pair_Count)
    ->Unit(benchmark::kMillisecond);

// The library: every search of the eight runs between points it has, as the runs ask for
// them (a parallel not found is tried as a contraparallel, and the reverse), sharing the
// pair's day values.
void BM_LibraryWithinTime21(benchmark::State& state)
{
    prepare(21);
    librarypositions::ensureOpen();
    std::size_t next = 0;
    long long aspects = 0, found = 0;
    for (auto _ : state) {
        state.PauseTiming();
        nextPair(next);
        const auto searches = librarysearch::familySearches(chartdata::session().Current, core::Num_Core_Points);
        state.ResumeTiming();
        librarysearch::PairDays days;
        for (const auto& s : searches) {
            bool ok = !std::isnan(librarysearch::LibrarySearch { chartdata::session().Current, s, &days }.find());
            if (!ok && (s.aspect == 7 || s.aspect == 18)) {
                librarysearch::Search other = s;
                other.aspect = s.aspect == 7 ? 18 : 7;
                ok = !std::isnan(librarysearch::LibrarySearch { chartdata::session().Current, other, &days }.find());
            }
            found += ok ? 1 : 0;
        }
        aspects += searches.size();
    }
    state.counters["aspects"] = double(aspects) / double(state.iterations());
    state.counters["found"] = double(found) / double(state.iterations());
}
BENCHMARK(BM_LibraryWithinTime21)
    ->Name("Exact aspects within time, 21 points/library")
    ->Iterations(Library_Rounds* Pair_Count)
    ->Unit(benchmark::kMillisecond);

void BM_WithinTime53(benchmark::State& state)
{
    runOurs(state, core::Num_Points, Runs::AllEight, [] { aspectgrids::Find_All_Aspects_Within_Time(); });
}
BENCHMARK(BM_WithinTime53)
    ->Name("Exact aspects within time, 53 points")
    ->Iterations(Our_Rounds* Pair_Count)
    ->Unit(benchmark::kMillisecond);
[[maybe_unused]] const bool withinGoal = paired::setTimeGoal("Exact aspects within time, 53 points", 50);

void BM_NatalRuns(benchmark::State& state)
{
    runOurs(state, 21, Runs::Some, [] {
        aspectgrids::Find_NN_Long_Within_Time();
        aspectgrids::Find_NN_Decl_Within_Time();
        aspectgrids::Find_NN_HLong_Within_Time();
        aspectgrids::Find_NN_HLat_Within_Time();
    });
}
BENCHMARK(BM_NatalRuns)->Iterations(Our_Rounds* Pair_Count)->Unit(benchmark::kMillisecond);

void BM_TransitRuns(benchmark::State& state)
{
    runOurs(state, 21, Runs::Some, [] {
        aspectgrids::Find_TN_Long_Within_Time();
        aspectgrids::Find_TN_Decl_Within_Time();
        aspectgrids::Find_TN_HLong_Within_Time();
        aspectgrids::Find_TN_HLat_Within_Time();
    });
}
BENCHMARK(BM_TransitRuns)->Iterations(Our_Rounds* Pair_Count)->Unit(benchmark::kMillisecond);

} // namespace

CALVORIN_PAIRED_BENCHMARK_MAIN()
