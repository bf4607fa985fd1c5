// Cost of a Recalc of the whole program: the whole program started offscreen on a copy of
// the build's program folder (its start-up chart pair and point selection), the natal wheel
// and the two aspect grids open ("Show grids" ticked), then the data-entry window's
// "Recalc" pressed: the chart computation with the position grid, the wheel and the grids
// refreshed and painted. Paired with the Swiss Ephemeris library computing the positions
// of the Sun to Juno and the houses of the same two charts (bench/LibraryPositions.h).
#include "bench/BenchApplication.h"
#include "bench/LibraryPositions.h"
#include "bench/Paired.h"
#include "engine/EngineState.h"
#include "tests/kit/Kit.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

// The program, started once for the whole run and left standing at its end (the process
// ends without taking the windows down).
struct RunningProgram {
    RunningProgram()
    {
        kit::click(QStringLiteral("chkShowGrids"));
        kit::processEvents();
    }
    kit::ProgramFolder folder;
    kit::UiScript ui;
    kit::Program program { folder.path() };
};

RunningProgram& program()
{
    static RunningProgram* running = nullptr;
    if (!running) {
        benchsetup::startOffscreenApplication("bench_recalc");
        running = new RunningProgram;
    }
    return *running;
}

void BM_Recalc(benchmark::State& state)
{
    program();
    for (auto _ : state) {
        kit::click(QStringLiteral("cmdOK"));
        kit::processEvents();
    }
    state.counters["aspects"] = engine::Aspects.NN_Long.count() + engine::Aspects.TN_Long.count();
}
BENCHMARK(BM_Recalc)->Name("Recalc with the wheel and grids open/ours")->Unit(benchmark::kMillisecond);

void BM_LibraryChartPair(benchmark::State& state)
{
    program();
    for (auto _ : state)
        benchmark::DoNotOptimize(librarypositions::computedChartPair());
}
BENCHMARK(BM_LibraryChartPair)->Name("Recalc with the wheel and grids open/library")->Unit(benchmark::kMillisecond);

} // namespace

CALVORIN_PAIRED_BENCHMARK_MAIN()
