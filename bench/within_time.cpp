// Cost of the exact aspects within time: the eight runs of Find_All_Aspects_Within_Time for
// one chart pair with every standard point selected (points 1-20 in both charts), on the
// ephemeris tables of the build's program folder; and the four natal and the four transit
// runs on their own.
#include "core/AppState.h"
#include "aspectgrids/AspectGridsState.h"
#include "aspectgrids/ExactWithinTime.h"
#include "bench/BenchSetup.h"
#include "engine/ChartComputation.h"
#include "engine/DayFileLoaders.h"
#include "engine/EngineState.h"
#include "engine/EphemerisAccess.h"
#include "platform/ProgramFolder.h"

#include <benchmark/benchmark.h>

namespace {

// 21 June 1987, 9.45 A.M. in Chicago, and 14 December 2026, 10.30 P.M. in Berlin.
void prepare()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    benchsetup::openProgramFolderEphemeris();
    benchsetup::selectPoints(20);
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

void BM_FindAllAspectsWithinTime(benchmark::State& state)
{
    prepare();
    for (auto _ : state) {
        engine::ChartRun.Within_Time_Done = 0;
        aspectgrids::Find_All_Aspects_Within_Time();
        benchmark::DoNotOptimize(aspectgrids::WithinTime.WT_TN_HLat.Time.data());
    }
    state.counters["aspects"] = aspectsTimed();
}
BENCHMARK(BM_FindAllAspectsWithinTime)->Unit(benchmark::kMillisecond);

void BM_NatalRuns(benchmark::State& state)
{
    prepare();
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
    prepare();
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
