// Cost of the synchronization tools: without their windows, one search and rating of a
// computed chart pair with every core point of both charts selected, the search alone, a
// chart computation and the symmetry search; and the synchronization window's day-by-day
// run over a year in the whole program started offscreen (one chart computed and shown,
// one search and rating per day and one day file per month), as its button runs it.
#include "bench/CurrentChartSetup.h"
#include "bench/RunningProgram.h"
#include "chartdata/CurrentChart.h"
#include "chartdata/InputD.h"
#include "chartfiles/ChartFilesState.h"
#include "core/AppState.h"
#include "engine/ChartComputation.h"
#include "engine/DayFileLoaders.h"
#include "engine/EngineState.h"
#include "forms/Forms.h"
#include "platform/ProgramFolder.h"
#include "platform/TextFile.h"
#include "platform/ui/TextBox.h"
#include "synch/SynchPanes.h"
#include "synch/SynchRuns.h"
#include "synch/SynchState.h"
#include "synch/Synch_Ratings.h"
#include "synchcalc/SymmetrySearch.h"
#include "synchcalc/SynchSearch.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <utility>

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
    benchsetup::setChart(chartdata::session().Current.Input, false, 1987, 6, 21, 9.45f, 5, 87.38f, 41.50f);
    benchsetup::setChart(chartdata::session().Current.Input, true, 2026, 1, 1, 10.30f, 5, 74.00f, 40.43f);
    chartfiles::DateTexts.Natal_Date_Text = QStringLiteral("6/21/1987");
    chartfiles::DateTexts.Transit_Date_Text = QStringLiteral("1/1/2026");
    benchsetup::computeCurrentCharts();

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
        benchmark::DoNotOptimize(synchcalc::CalculateSynchOneDay(
            chartdata::session().Current, chartdata::session().Current.Computed, { 4.0f, 1.5f, 4.0f, 0.45f })
                                     .report.size());
        benchmark::DoNotOptimize(synchcalc::Rearrange_Sync_Data(chartdata::session().Current).size());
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
        synchcalc::searchSynchronizations(
            chartdata::session().Current.Results, chartdata::session().Current.Computed, { 4.0f, 1.5f, 4.0f, 0.45f });
        benchmark::DoNotOptimize(synchcalc::Results.Synch_Report_Text.size());
    }
}
BENCHMARK(BM_SynchSearchOnly)->Unit(benchmark::kMicrosecond);

// A chart computation alone, the other part of every day of the day-by-day run.
void BM_ChartComputationPerDay(benchmark::State& state)
{
    prepare();
    for (auto _ : state)
        benchsetup::computeCurrentCharts();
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

// The two-chart 4-planet symmetry search (natal pairs among themselves, then transit
// pairs against natal pairs, in geocentric and heliocentric longitude) with every point in
// use selected in both charts: the 20 core points and the 15 extra bodies of the build's
// ephemeris folder, 70 entries. Registered after the other cases without windows: it
// installs the extra bodies.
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
        benchsetup::computeCurrentCharts();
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
        synchcalc::CalculateSymmetricalPatterns(chartdata::session().Current.Results,
            chartdata::session().Current.Computed, chartdata::session().Current.Midpoints.tables(), true);
    const auto& r = synchcalc::Symmetry;
    state.counters["entries"] = synchcalc::Selection.Sym_Planet_Count;
    state.counters["natal_patterns"] = r.Sym_Natal_Pattern_Count[0] + r.Sym_Natal_Pattern_Count[2];
    state.counters["vuz_patterns"] = r.Sym_VUZ_Pattern_Count[0] + r.Sym_VUZ_Pattern_Count[2];
}
BENCHMARK(BM_SymmetryFourPlanetTwoCharts)->Unit(benchmark::kMillisecond);

// The whole program, started offscreen on a copy of the build's program folder, with the
// charts above in the data-entry window (computed with its OK) and the synchronization
// window open on a synch file of all 20 core points of both charts.
benchsetup::RunningProgram& programWithSynchWindow()
{
    return benchsetup::runningProgram("bench_synch", [] {
        chartdata::InputD* input = chartdata::loadedInputD();
        const std::pair<const char*, const char*> fields[] = { { "txtName", "Natal" }, { "txtMonth", "6" },
            { "txtDay", "21" }, { "txtYear", "1987" }, { "txtBirthHour", "9" }, { "txtBirthMinute", "45" },
            { "txtTZ", "5" }, { "txtLongDeg", "87" }, { "txtLongMin", "38" }, { "txtLatDeg", "41" },
            { "txtLatMin", "50" }, { "txtDiurnalName", "Transits" }, { "txtDiurnalMonth", "1" },
            { "txtDiurnalDay", "1" }, { "txtDiurnalYear", "2026" }, { "txtDiurnalHour", "10" },
            { "txtDiurnalMinute", "30" }, { "txtDiurnalTZ", "5" }, { "txtDiurnalLongDeg", "74" },
            { "txtDiurnalLongMin", "0" }, { "txtDiurnalLatDeg", "40" }, { "txtDiurnalLatMin", "43" } };
        for (const auto& [name, text] : fields)
            input->setControlText(QLatin1String(name), QLatin1String(text));
        for (const char* option :
            { "optAM", "optWest", "optNorth", "optDiurnalAM", "optDiurnalWest", "optDiurnalNorth" })
            input->setControlValue(QLatin1String(option), 1);
        input->cmdOK->click();

        benchsetup::RunningProgram& p = benchsetup::runningProgram("bench_synch");
        QByteArray file;
        for (const char* mark : { "-n", "-t" })
            for (int k = 1; k <= core::Num_Core_Points; ++k)
                file += platform::toSingleByte(core::Tables.Planet_Names[k] + QLatin1String(mark)) + "\r\n";
        p.folder.write(QStringLiteral("all.syn"), file);
        kit::trigger(QStringLiteral("mnuFindSynch"));
        p.ui.answerFileDialog(p.folder.file(QStringLiteral("all.syn")));
        kit::click(QStringLiteral("cmdLoadSynchFiles"));
    });
}

// The window's day-by-day run from January to December 2026: 365 days, each a chart pair
// computed from the data-entry window and shown as the program shows it, a search and
// rating, and twelve .sbd files. One run per iteration, into the program folder's reports
// folder on the disk the program runs from, the file name answered in the save dialog.
// Besides the times it prints, per run, the wall time, the CPU time, the time spent
// waiting for a processor on a loaded machine, and the wall time without that wait against
// the CPU time: what is left beyond 1 is waiting on the disk (the goal: at most 1.5).
// Registered last: it starts the whole program, which sets the shared state the cases
// before it set up themselves.
void BM_DayByDayRunOverAYear(benchmark::State& state)
{
    benchsetup::RunningProgram& p = programWithSynchWindow();
    synch::Synch_Ratings* window = forms::loadedForm<synch::Synch_Ratings>();
    if (!window) {
        state.SkipWithError("the synchronization window did not open");
        return;
    }
    const std::pair<platform::ui::TextBox*, const char*> range[] = { { window->txtMonth, "1" },
        { window->txtYear, "2026" }, { window->txtDiurnalMonth, "12" }, { window->txtDiurnalYear, "2026" } };
    for (const auto& [box, text] : range)
        box->setText(QLatin1String(text));
    const QString reports = p.folder.file(QStringLiteral("reports"));
    QDir(reports).mkpath(QStringLiteral("."));
    p.ui.clear();
    double wall = 0, cpu = 0, ready = 0;
    for (auto _ : state) {
        p.ui.answerFileDialog(reports + QStringLiteral("/year.sbd"));
        const auto wallStart = std::chrono::steady_clock::now();
        const SchedulerTimes start = schedulerTimes();
        window->cmdCalcSynchForDays_Click();
        const SchedulerTimes end = schedulerTimes();
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        cpu += end.running - start.running;
        ready += end.readyWaiting - start.readyWaiting;
    }
    if (!p.ui.messages().isEmpty())
        state.SkipWithError(("the run said: " + p.ui.messageLog()).toStdString().c_str());
    const double runs = double(state.iterations());
    state.counters["month_files"] = double(QDir(reports).entryList({ "year_*.sbd" }).size());
    state.counters["days"] = 365;
    state.counters["wall_s_per_run"] = wall / runs;
    state.counters["cpu_s_per_run"] = cpu / runs;
    state.counters["ready_wait_s_per_run"] = ready / runs;
    state.counters["wall_less_ready_per_cpu"] = cpu > 0 ? (wall - ready) / cpu : 0;
}
BENCHMARK(BM_DayByDayRunOverAYear)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
