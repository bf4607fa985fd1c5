// Cost of the synchronization tools without their windows: one search and rating of a
// computed chart pair with every core point of both charts selected, and the
// day-by-day run over a year (one chart computation, search and rating per day and one
// day file per month), as it runs inside the button's event without yielding.
#include "bench/BenchSetup.h"
#include "chartfiles/ChartFilesState.h"
#include "core/AppState.h"
#include "engine/ChartComputation.h"
#include "engine/DayFileLoaders.h"
#include "engine/EngineState.h"
#include "platform/ProgramFolder.h"
#include "platform/TextFile.h"
#include "synch/SynchPanes.h"
#include "synch/SynchRuns.h"
#include "synch/SynchState.h"
#include "synchcalc/SymmetrySearch.h"
#include "synchcalc/SynchSearch.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>

namespace {

constexpr int N = core::Num_Points;

// The build's ephemerides, a temporary program folder for the files the runs write, the
// charts computed, and all 20 core points of both charts in the point lists.
QString prepare()
{
    static QTemporaryDir folder;
    static bool done = false;
    if (done)
        return folder.path();
    done = true;
    engine::Loaded.Ephem_Folder_Found = 1;
    benchsetup::openProgramFolderEphemeris();
    benchsetup::selectPoints(core::Num_Core_Points);
    engine::Load_1900_Ephemerides(core::Settings.Geo_Opts, 0);
    benchsetup::setChart(false, 1987, 6, 21, 9.45f, 5, 87.38f, 41.50f);
    benchsetup::setChart(true, 2026, 1, 1, 10.30f, 5, 74.00f, 40.43f);
    chartfiles::DateTexts.Natal_Date_Text = QStringLiteral("6/21/1987");
    chartfiles::DateTexts.Transit_Date_Text = QStringLiteral("1/1/2026");
    benchsetup::computeInputCharts();

    platform::setProgramFolder(folder.path());
    QDir(folder.path()).mkpath(QStringLiteral("reports"));
    QStringList lines;
    QString file;
    for (const char* mark : { "-n", "-t" })
        for (int p = 1; p <= core::Num_Core_Points; ++p) {
            lines << core::Tables.Planet_Names[p] + QLatin1String(mark);
            file += lines.back() + QStringLiteral("\r\n");
        }
    const QString path = folder.path() + QStringLiteral("/all.syn");
    platform::writeFileWhole(path, platform::toSingleByte(file));
    core::Settings.OutputNameFile_SynchOpt = path;
    auto& f = synch::Files;
    f.Synch_File_List[1] = path;
    f.Synch_File_Count = 1;
    auto& s = synchcalc::Selection;
    s.Synch_Planet_List = QStringList { QString() } + lines;
    s.Synch_Planet_Count = std::int16_t(lines.size());
    s.Synch_Natal_Planet_List = QStringList { QString() } + lines.mid(0, core::Num_Core_Points);
    s.Synch_Natal_Planet_Count = core::Num_Core_Points;
    return folder.path();
}

void BM_SynchOneDayAndRating(benchmark::State& state)
{
    prepare();
    for (auto _ : state) {
        benchmark::DoNotOptimize(synchcalc::CalculateSynchOneDay({ 4.0f, 1.5f, 4.0f, 0.45f }).report.size());
        benchmark::DoNotOptimize(synchcalc::Rearrange_Sync_Data().size());
    }
    int groups = 0;
    for (int c = 0; c <= 3; ++c)
        groups += synchcalc::Results.Synch_Group_Count[c];
    state.counters["groups"] = groups;
}
BENCHMARK(BM_SynchOneDayAndRating)->Unit(benchmark::kMicrosecond);

// The search alone (no listing files, no header, no panes).
void BM_SynchSearchOnly(benchmark::State& state)
{
    prepare();
    for (auto _ : state) {
        synchcalc::searchSynchronizations({ 4.0f, 1.5f, 4.0f, 0.45f });
        benchmark::DoNotOptimize(synchcalc::Results.Synch_Report_Text.size());
    }
}
BENCHMARK(BM_SynchSearchOnly)->Unit(benchmark::kMicrosecond);

// A chart computation alone, the other part of every day of the day-by-day run.
void BM_ChartComputationPerDay(benchmark::State& state)
{
    prepare();
    for (auto _ : state)
        benchsetup::computeInputCharts();
}
BENCHMARK(BM_ChartComputationPerDay)->Unit(benchmark::kMicrosecond);

// The time this thread has run on a processor and the time it waited, ready, for one (a
// loaded machine), in seconds, from /proc/thread-self/schedstat; zeros where not available.
struct SchedulerTimes {
    double running = 0, readyWaiting = 0;
};
SchedulerTimes schedulerTimes()
{
    QFile f(QStringLiteral("/proc/thread-self/schedstat"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QList<QByteArray> fields = f.readAll().simplified().split(' ');
    return { fields.value(0).toDouble() / 1e9, fields.value(1).toDouble() / 1e9 };
}

// January to December 2026: 365 days, twelve .sbd files. One run per iteration, in a
// temporary folder on the disk the program runs from. Besides the times it prints, per
// run, the wall time, the CPU time, the time spent waiting for a processor on a loaded
// machine, and the wall time without that wait against the CPU time: what is left beyond
// 1 is waiting on the disk (the goal: at most 1.5).
void BM_DayByDayRunOverAYear(benchmark::State& state)
{
    const QString folder = prepare();
    synch::SynchTextPanes panes;
    panes.range = { QStringLiteral("1"), QStringLiteral("2026"), QStringLiteral("12"), QStringLiteral("2026") };
    synch::Files.Synch_Day_File_Name = folder + QStringLiteral("/reports/year.sbd");
    double wall = 0, cpu = 0, ready = 0;
    for (auto _ : state) {
        const auto wallStart = std::chrono::steady_clock::now();
        const SchedulerTimes start = schedulerTimes();
        synch::Calc_Synch_For_Days(panes);
        const SchedulerTimes end = schedulerTimes();
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        cpu += end.running - start.running;
        ready += end.readyWaiting - start.readyWaiting;
    }
    const double runs = double(state.iterations());
    state.counters["month_files"]
        = double(QDir(folder + QStringLiteral("/reports")).entryList({ "year_*.sbd" }).size());
    state.counters["days"] = 365;
    state.counters["wall_s_per_run"] = wall / runs;
    state.counters["cpu_s_per_run"] = cpu / runs;
    state.counters["ready_wait_s_per_run"] = ready / runs;
    state.counters["wall_less_ready_per_cpu"] = cpu > 0 ? (wall - ready) / cpu : 0;
}
BENCHMARK(BM_DayByDayRunOverAYear)->Unit(benchmark::kMillisecond)->Iterations(3);

// The two-chart 4-planet symmetry search (natal pairs among themselves, then transit
// pairs against natal pairs, in geocentric and heliocentric longitude) with every point in
// use selected in both charts: the 20 core points and the 15 extra bodies of the build's
// ephemeris folder, 70 entries. Registered last: it installs the extra bodies.
void BM_SymmetryFourPlanetTwoCharts(benchmark::State& state)
{
    prepare();
    static bool installed = false;
    if (!installed) {
        installed = true;
        const QStringList bodies = QDir(QStringLiteral(CALVORIN_BENCH_PROGRAM_DIR "/veskeph"))
                                       .entryList({ QStringLiteral("*1900geo.eph") }, QDir::Files, QDir::Name);
        auto& t = core::Tables;
        int p = core::Num_Core_Points + 1;
        for (const QString& file : bodies)
            t.Planet_Names[p++] = file.left(file.indexOf(QStringLiteral("1900")));
        t.Num_Bodies = std::int16_t(p);
        benchsetup::selectPoints(p - 1);
        platform::setProgramFolder(QStringLiteral(CALVORIN_BENCH_PROGRAM_DIR));
        engine::Load_1900_Ephemerides(core::Settings.Geo_Opts, 0);
        platform::setProgramFolder(prepare());
        benchsetup::computeInputCharts();
        core::Settings.Synch_Opts = core::Settings.Geo_Opts;
        // The largest capacity arrays.txt allows, so that no step stops early.
        core::Config.num_synchs_syms_allowed_in_array = 32767;
        QStringList lines;
        for (const char* mark : { "-n", "-t" })
            for (int k = 1; k < p; ++k)
                lines << t.Planet_Names[k] + QLatin1String(mark);
        auto& s = synchcalc::Selection;
        s.Synch_Planet_List = QStringList { QString() } + lines;
        s.Sym_Planet_Count = std::int16_t(lines.size());
        s.Synch_Natal_Planet_List = QStringList { QString() } + lines.mid(0, p - 1);
        s.Sym_Natal_Planet_Count = std::int16_t(p - 1);
    }
    for (auto _ : state)
        synchcalc::CalculateSymmetricalPatterns(true);
    const auto& r = synchcalc::Symmetry;
    state.counters["entries"] = synchcalc::Selection.Sym_Planet_Count;
    state.counters["natal_patterns"] = r.Sym_Natal_Pattern_Count[0] + r.Sym_Natal_Pattern_Count[2];
    state.counters["vuz_patterns"] = r.Sym_VUZ_Pattern_Count[0] + r.Sym_VUZ_Pattern_Count[2];
}
BENCHMARK(BM_SymmetryFourPlanetTwoCharts)->Unit(benchmark::kMillisecond);

} // namespace
