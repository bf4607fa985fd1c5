// Cost of one page turn of a small synchronization wheel in D mode: the opener (display
// data of both charts, houses, header lines), the window's unload and fresh load, and one
// full paint (frame, signs, placement of 40 glyphs, group lines, headers). Every F3 or F2
// runs exactly this.
#include "bench/BenchApplication.h"
#include "chartdata/CurrentChart.h"
#include "core/AppState.h"
#include "engine/EngineState.h"
#include "synch/SmallWheelOpeners.h"
#include "synch/SmallWheelWindows.h"
#include "synch/SynchState.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

constexpr int N = core::Num_Points;

void prepare()
{
    benchsetup::startOffscreenApplication("bench_small_wheels");
    core::Settings.Geo_Opts = QString(2 * N, QLatin1Char('0'));
    auto& r = chartdata::session().Current.Results;
    for (int p = 1; p <= core::Num_Core_Points; ++p) {
        r.Natal_Geo_Long[p] = std::fmod(p * 37.3, 360.0);
        r.Transit_Geo_Long[p] = std::fmod(p * 53.9 + 11, 360.0);
        core::Settings.Geo_Opts[p - 1] = core::Settings.Geo_Opts[N + p - 1] = QLatin1Char('1');
    }
    auto& s = synchcalc::Results;
    s.Synch_Group_Count[0] = 1;
    s.Synch_Groups[1][0] = { QStringLiteral("sun   venus"), QStringLiteral("mars  jupit satur"),
        QStringLiteral("(sun   venus) - <mars  jupit satur>") };
    s.Geo_Synch_Priority = { 0, 120 };
    synch::WheelPaging.Synch_Wheel_VUZ_sgl = 1;
    synch::WheelPaging.Synch_Number_sgl = 1;
}

void BM_SmallWheelPageTurn(benchmark::State& state)
{
    prepare();
    for (auto _ : state) {
        synch::Show_Synch_DGL_Window();
        synch::SmallWheelWindow* w = synch::loadedSmallWheel(synch::SmallWheelKind::Geo);
        w->Form_Paint();
        QApplication::processEvents(); // the replaced window is deleted
        benchmark::DoNotOptimize(w);
    }
}
BENCHMARK(BM_SmallWheelPageTurn)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
