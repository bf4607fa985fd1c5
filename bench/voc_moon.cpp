// One year's void-of-course Moon table (367 days of hourly samples of the Moon and the
// Sun .. Pluto, the day analysis and sort, the report) on the build's ephemeris tables,
// and the same run with the hourly samples taken from the Swiss Ephemeris library
// instead; the second reports its time as a ratio to the first.
#include "bench/BenchSetup.h"
#include "core/AppState.h"
#include "engine/EngineState.h"
#include "predictivecalc/PredictiveCalc.h"
#include "predictivecalc/PredictiveCalcState.h"
#include "predictivecalc/VocMoon.h"
#include "tools/ephemtables/SweSource.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <swephexp.h>

namespace {

// Mean seconds per iteration of the tables run, left here for the library run to divide by. It
// stays 0 until BM_VocYear_Tables has run in this process.
double tablesSecondsPerRun = 0;

void prepare()
{
    // Both benchmarks call this, and the benchmark library may enter each of them several times
    // while it settles the iteration count, so the setup runs once per process.
    static bool done = false;
    if (done)
        return;
    done = true;
    benchsetup::openProgramFolderEphemeris();
    benchsetup::selectPoints(10);
    predictivecalc::VocMoon.Selection = core::Settings.Geo_Opts;
}

void BM_VocYear_Tables(benchmark::State& state)
{
    prepare();
    predictivecalc::VocOptions options;
    options.Selection = core::Settings.Geo_Opts;
    int periods = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        const auto report
            = predictivecalc::vocYearReport(benchsetup::context(), engine::Zodiac {}, 2024, 5, options).text;
        // Line ends less three, so 150 line ends count as 147; -1 marks a run that returned no
        // report.
        periods = report ? int(report->count(QStringLiteral("\r\n"))) - 3 : -1;
        benchmark::DoNotOptimize(periods);
    }
    tablesSecondsPerRun
        = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / double(state.iterations());
    state.counters["periods"] = periods;
}
BENCHMARK(BM_VocYear_Tables)->Unit(benchmark::kMillisecond);

void BM_VocYear_SwissEphemeris(benchmark::State& state)
{
    prepare();
    static ephemtables::SweSession library(EPHEMTABLES_EPHE_DIR);
    // Indexed by the program's point number, which has Venus at 3 and the Moon at 4. Entry 0 is
    // only a filler, as the loop starts at 1.
    const int bodies[]
        = { 0, SE_SUN, SE_MERCURY, SE_VENUS, SE_MOON, SE_MARS, SE_JUPITER, SE_SATURN, SE_URANUS, SE_NEPTUNE, SE_PLUTO };
    auto& v = predictivecalc::VocMoon;
    const double start = predictivecalc::dayNumberOf(12, 31, 2023) - 0.5;
    const auto began = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // Reset inside the loop, so that an iteration does not start with the previous one's event
        // lines.
        v.Event_Lines = QStringList { QString(), QString() };
        v.Event_Count = 1;
        // Day 0 is 31 December 2023 and day 366 is 31 December 2024, 2024 being a leap year.
        for (int k = 0; k < 367; ++k) {
            v.Date_Text = QStringLiteral("31 Dec 2023");
            // Hour 24 is the same instant as hour 0 of the next day, so each day's table includes
            // both its ends.
            for (int h = 0; h <= 24; ++h)
                for (int p = 1; p <= 10; ++p)
                    v.Station_Table[std::size_t(p)][std::size_t(h)]
                        = library.referenceLongitude(bodies[p], start + k + h / 24.0);
            predictivecalc::AnalyzeMoonAspectarian();
            predictivecalc::SortMoonAspectarian();
        }
        benchmark::DoNotOptimize(predictivecalc::vocReportText(2024, 5));
    }
    const double seconds
        = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count() / double(state.iterations());
    // Without an earlier tables run, for example when a filter leaves it out, there is no divisor
    // and the counter is omitted.
    if (tablesSecondsPerRun > 0)
        state.counters["library_to_tables"] = seconds / tablesSecondsPerRun;
}
BENCHMARK(BM_VocYear_SwissEphemeris)->Unit(benchmark::kMillisecond);

} // namespace
