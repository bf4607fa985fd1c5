// Cost of the exact aspects within time: the eight runs of Find_All_Aspects_Within_Time for
// one chart pair, with 21 points selected in both charts (points 1-20 and one extra body)
// and with all 53 (points 21-53 extra bodies from the build's day files), on the
// ephemeris tables of the build's program folder; and the four natal and the four transit
// runs on their own. The 21-point runs are paired with the same searches on the Swiss
// Ephemeris library's positions for the aspects between the points it has (1-20): the
// library side leaves out the extra body's aspects, which the engine times too.
#include "aspectgrids/AspectGridsState.h"
#include "aspectgrids/ExactWithinTime.h"
#include "bench/BenchSetup.h"
#include "bench/LibrarySearch.h"
#include "bench/Paired.h"
#include "core/AppState.h"
#include "engine/ChartComputation.h"
#include "engine/DayFileLoaders.h"
#include "engine/EngineState.h"
#include "engine/EphemerisAccess.h"
#include "platform/ProgramFolder.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace {

// 21 June 1987, 9.45 A.M. in Chicago, and 14 December 2026, 10.30 P.M. in Berlin, with
// points 1..`points` selected in both charts.
void prepare(int points)
{
    static bool opened = false;
    static int prepared = 0;
    if (prepared == points)
        return;
    if (!opened) {
        opened = true;
        benchsetup::openProgramFolderEphemeris();
        core::Run.Ephem_Folder_Found = 1;
        // The extra bodies of the day files, in turn, on points 21 to 53.
        const char* const bodies[] = { "[diana", "]sedna", "]ixion", "]orcus", "]quaoar", "]ub313", "]varuna", "[eros",
            "[hidalgo", "[icarus", "[lilith", "[pandora", "[psyche", "[sappho", "[urania" };
        for (int p = core::Num_Core_Points + 1; p <= core::Num_Points; ++p)
            core::Tables.Planet_Names[p] = QString::fromLatin1(bodies[(p - core::Num_Core_Points - 1) % 15]);
        core::Tables.Num_Bodies = core::Num_Points + 1;
        benchsetup::selectPoints(core::Num_Points);
        engine::Load_1900_Ephemerides(0);
    }
    prepared = points;
    benchsetup::selectPoints(points);
    auto& in = engine::Input;
    in.Natal_Year = 1987, in.Natal_Month = 6, in.Natal_Day = 21, in.Natal_Hour = 9.45f, in.Natal_AMPM = "A.M.";
    in.Natal_TZ = 5, in.Natal_Longitude = 87.38f, in.Natal_Latitude = 41.50f, in.Natal_NorthSouth = "North";
    in.Natal_EastWest = "West";
    in.Transit_Year = 2026, in.Transit_Month = 12, in.Transit_Day = 14, in.Transit_Hour = 10.30f;
    in.Transit_AMPM = "P.M.", in.Transit_TZ = -1, in.Transit_Longitude = -13.24f, in.Transit_Latitude = 52.31f;
    in.Transit_NorthSouth = "North", in.Transit_EastWest = "West";
    engine::hooks.doEvents = [] {};
    engine::CalculateCharts();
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

void runAll(benchmark::State& state, int points)
{
    prepare(points);
    for (auto _ : state) {
        engine::ChartRun.Within_Time_Done = 0;
        aspectgrids::Find_All_Aspects_Within_Time();
        benchmark::DoNotOptimize(aspectgrids::WithinTime.WT_TN_HLat.Time.data());
    }
    state.counters["aspects"] = aspectsTimed();
}

void BM_WithinTime21(benchmark::State& state)
{
    runAll(state, 21);
}
BENCHMARK(BM_WithinTime21)->Name("Exact aspects within time, 21 points/ours")->Unit(benchmark::kMillisecond);

// The library: every search of the eight runs between points it has, as the runs ask for
// them (a parallel not found is tried as a contraparallel, and the reverse).
void BM_LibraryWithinTime21(benchmark::State& state)
{
    prepare(21);
    librarypositions::ensureOpen();
    const auto searches = librarysearch::familySearches(core::Num_Core_Points);
    int found = 0;
    for (auto _ : state) {
        found = 0;
        for (const auto& s : searches) {
            bool ok = !std::isnan(librarysearch::LibrarySearch { s }.find());
            if (!ok && (s.aspect == 7 || s.aspect == 18)) {
                librarysearch::Search other = s;
                other.aspect = s.aspect == 7 ? 18 : 7;
                ok = !std::isnan(librarysearch::LibrarySearch { other }.find());
            }
            found += ok ? 1 : 0;
        }
    }
    state.counters["aspects"] = double(searches.size());
    state.counters["found"] = found;
}
BENCHMARK(BM_LibraryWithinTime21)->Name("Exact aspects within time, 21 points/library")->Unit(benchmark::kMillisecond);

void BM_WithinTime53(benchmark::State& state)
{
    runAll(state, core::Num_Points);
}
BENCHMARK(BM_WithinTime53)->Name("Exact aspects within time, 53 points")->Unit(benchmark::kMillisecond);
[[maybe_unused]] const bool withinGoal = paired::setTimeGoal("Exact aspects within time, 53 points", 50);

void BM_NatalRuns(benchmark::State& state)
{
    prepare(21);
    for (auto _ : state) {
        aspectgrids::Find_NN_Long_Within_Time();
        aspectgrids::Find_NN_Decl_Within_Time();
        aspectgrids::Find_NN_HLong_Within_Time();
        aspectgrids::Find_NN_HLat_Within_Time();
        benchmark::DoNotOptimize(aspectgrids::WithinTime.WT_NN_HLat.Time.data());
    }
}
BENCHMARK(BM_NatalRuns)->Unit(benchmark::kMillisecond);

void BM_TransitRuns(benchmark::State& state)
{
    prepare(21);
    for (auto _ : state) {
        aspectgrids::Find_TN_Long_Within_Time();
        aspectgrids::Find_TN_Decl_Within_Time();
        aspectgrids::Find_TN_HLong_Within_Time();
        aspectgrids::Find_TN_HLat_Within_Time();
        benchmark::DoNotOptimize(aspectgrids::WithinTime.WT_TN_HLat.Time.data());
    }
}
BENCHMARK(BM_TransitRuns)->Unit(benchmark::kMillisecond);

} // namespace

CALVORIN_PAIRED_BENCHMARK_MAIN()
