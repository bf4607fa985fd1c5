// Cost of the program's start as a user meets it: the whole program started offscreen on
// a copy of the build's program folder, its tables and day files read, up to the main
// window with the chart of the present moment (the title window's Continue pressed as soon
// as it is offered, as the test kit presses it). One start per process, the first (what
// the program does once); run the program again for each figure. The counter "resident
// MiB" is the process's resident memory once the main window stands (VmRSS), "peak MiB"
// its peak.
//
// Instructions of the start alone (app::startProgram, the folder's copy left out):
//
//     valgrind --tool=callgrind --toggle-collect='app::startProgram*' build/bench/bench_startup
//
// There is no Swiss Ephemeris counterpart of a start.
#include "bench/BenchApplication.h"
#include "bench/Memory.h"
#include "tests/kit/Kit.h"

#include <benchmark/benchmark.h>

namespace {

void BM_StartToMainWindow(benchmark::State& state)
{
    benchsetup::startOffscreenApplication("bench_startup");
    const kit::ProgramFolder folder;
    const kit::UiScript ui;
    double resident = 0, peak = 0;
    bool started = false;
    for (auto _ : state) {
        const kit::Program program(folder.path());
        state.PauseTiming();
        started = program.started() && program.mainWindow();
        resident = benchsetup::residentMiB();
        peak = benchsetup::peakResidentMiB();
        state.ResumeTiming();
    }
    if (!started)
        state.SkipWithError("the program did not start");
    state.counters["resident MiB"] = resident;
    state.counters["peak MiB"] = peak;
}
BENCHMARK(BM_StartToMainWindow)->Name("Start to the main window")->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
