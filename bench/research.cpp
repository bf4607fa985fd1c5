// Cost of a Veskian Search progressions summary over research databases of 1,000 and
// 4,000 records (the goals: under a minute for 1,000; 4,000 at most 4.4 times that, under
// 400 MiB resident): the whole program started offscreen on a copy of the build's
// program folder, the aspectarian window opened from its menu item, the Sun to Mars (with
// the Moon) as progressed bodies against the Sun to Pluto natal, the years 1990 to 2020 (a 30-day
// aspectarian per record, both passes) and the window's default aspects; then the button
// pressed with the database and the summary file answered in the file dialogs. Each record
// is put into InputD, computed, given its progressed range, run through the aspectarian,
// its lines merged, sorted, converted back to calendar time and appended to the summary.
// After each run the benchmark prints the widgets alive, the widgets the run left behind per
// record and the process's peak resident memory, which must not grow with the records.
// The 4,000-record summary runs once more on one thread (CALVORIN_THREADS=1) and on every
// core the process may run on (the variable unset; taskset chooses the cores), and prints
// both wall times, their ratio, the CPU time of every thread of each (which moves less with
// the load than the wall times: their ratio is what the threads spend beyond one thread's
// work) and of the main thread on every core, the summary hash, rows, blocks and peak memory
// of each, the ratio of the peaks and the load average before and after. The two summaries must be the
// same bytes: the run on every core computes its records on worker threads, each in a
// worker of its own, and writes them in record order.
// The progressions Oracle run over a folder of 200 chart files runs on one thread and on
// two, and prints both wall times and their ratio: on one core (taskset -c 0) one thread
// must do no more work than two.
// There is no Swiss Ephemeris counterpart of a whole research run to pair it with.
#include "aspectarian/VeskAspectarian.h"
#include "aspectariancalc/EventFinder.h"
#include "aspectariancalc/ResearchRecord.h"
#include "bench/EarlierBuild.h"
#include "bench/Memory.h"
#include "bench/Paired.h"
#include "bench/RunningProgram.h"
#include "bench/ScatteredPairs.h"
#include "forms/Forms.h"
#include "forms/ProgressWindows.h"
#include "platform/TextFile.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/TextBox.h"
#include "tools/researchsamples/ResearchSamples.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QMainWindow>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace {

using benchsetup::RunningProgram;

// The program with the aspectarian window open, nothing in it moving by the clock (the
// main window's timers, its clock in the caption and its hot keys, stopped; no animated
// layout, no effects, no blinking text cursor).
RunningProgram& program()
{
    return benchsetup::runningProgram("bench_research", [] {
        QApplication::setEffectEnabled(Qt::UI_General, false);
        QApplication::setCursorFlashTime(0);
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* main = qobject_cast<QMainWindow*>(top)) {
                main->setAnimated(false);
                for (QTimer* timer : main->findChildren<QTimer*>())
                    timer->stop();
            }
        kit::trigger(QStringLiteral("mnuAdvancedGenerateAspectarian"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    });
}

// Selects the list entries of these names; the number selected.
int select(platform::ui::ListBox* list, const QStringList& names)
{
    int selected = 0;
    for (int i = 0; i < list->ListCount(); ++i)
        if (names.contains(list->List(i))) {
            list->setSelected(i, true);
            ++selected;
        }
    return selected;
}

// Invented person i of `records`: born between 1900 and 2000 at every hour, in zones from
// -11 to +12 hours and at places in both hemispheres.
samples::Person generatedPerson(int i, int records)
{
    const QDate birth = QDate(1900, 1, 1).addDays(qint64(i) * 36524 / records + i % 17);
    return { QStringLiteral("Person %1").arg(i + 1), QStringLiteral("Place %1").arg(i % 40), birth.year(),
        birth.month(), birth.day(), i % 24, (i * 7) % 60, double(i % 24 - 11), (i * 13) % 180, i % 60, (i * 7) % 66,
        (i * 3) % 60, i % 2 == 1, i % 3 == 0, QStringLiteral("person_%1").arg(i + 1, 4, 10, QLatin1Char('0')) };
}

// A database of `records` generated people.
QString generatedDatabase(const QString& path, int records)
{
    QByteArray bytes;
    bytes.reserve(records * qsizetype(recordfiles::Apd_Record_Length));
    for (int i = 0; i < records; ++i)
        bytes += samples::databaseRecord(generatedPerson(i, records), i + 1).toBytes();
    QString error;
    platform::writeFileWhole(path, bytes, &error);
    return path;
}

// The option sets of the summaries: the progressions with the window's default aspects
// (the headline), with every aspect box and every event kind ticked, with the sign changes
// of declination (which every day's hours serve), the transits over the year 2000 and the
// progressed alignments (the bodies among themselves).
enum Options { Progressions, EveryAspect, DeclinationChanges, Transits, Alignments };

// The aspectarian window set up for a summary of these options; nullptr after the
// benchmark's error.
aspectarian::VeskAspectarian* preparedWindow(benchmark::State& state, Options options)
{
    aspectarian::VeskAspectarian* w = forms::loadedForm<aspectarian::VeskAspectarian>();
    if (!w) {
        state.SkipWithError("the aspectarian window did not open");
        return nullptr;
    }
    const QStringList planets { "sun", "mercury", "venus", "moon", "mars", "jupiter", "saturn", "uranus", "neptune",
        "pluto" };
    w->List1->clearSelection();
    w->List2->clearSelection();
    if (select(w->List1, planets.mid(0, 5)) != 5 || select(w->List2, planets) != 10) {
        state.SkipWithError("the body lists lack a planet");
        return nullptr;
    }
    for (std::size_t k = 0; k < w->chkAspects.size(); ++k)
        w->chkAspects[k]->setValue(options == EveryAspect || aspectariancalc::EventOptions::majorAspects()[k] ? 1 : 0);
    for (platform::ui::CheckBox* c : { w->chkChangeDirection, w->chkChangeSign })
        c->setValue(options == EveryAspect ? 1 : 0);
    w->chkChangeNS_SN->setValue(options == EveryAspect || options == DeclinationChanges ? 1 : 0);
    w->txtProgStartYear->setText(QStringLiteral("1990"));
    w->txtProgEndYear->setText(QStringLiteral("2020"));
    w->txtMonth->setText(QStringLiteral("1"));
    w->txtDay->setText(QStringLiteral("1"));
    w->txtYear->setText(QStringLiteral("2000"));
    w->txtDiurnalMonth->setText(QStringLiteral("12"));
    w->txtDiurnalDay->setText(QStringLiteral("31"));
    w->txtDiurnalYear->setText(QStringLiteral("2000"));
    return w;
}

QPushButton* summaryButton(aspectarian::VeskAspectarian* w, Options options)
{
    return options == Transits  ? w->cmdDBTransits_Summary
        : options == Alignments ? w->cmdProgressedAlignments_Summary
                                : w->cmdDBProgressions_Summary;
}

// A checksum of a summary's bytes, to compare the results of two builds or two runs.
double summaryHash(const QByteArray& text)
{
    return double(quint32(qHash(text)));
}

// The load averages over 1, 5 and 15 minutes, as /proc/loadavg gives them.
std::string loadAverages()
{
    return QByteArray::fromStdString(earlier::load()).split(' ').mid(0, 3).join(' ').toStdString();
}

// The rows of a summary (its events) and its blocks (its records).
qsizetype summaryRows(const QByteArray& text)
{
    // One pass over the line ends. The summary is read back inside the collected function:
    // two QByteArray::count searches cost several times a pass, and the per-record count
    // took them for the program's work.
    qsizetype rows = 0;
    const char* const end = text.constData() + text.size();
    for (const char* p = text.constData(); (p = static_cast<const char*>(std::memchr(p, '\r', std::size_t(end - p))));
         ++p)
        if (end - p >= 4 && p[1] == '\n' && (p[2] == 'g' || p[2] == 'h') && p[3] == ',')
            ++rows;
    return rows;
}
qsizetype summaryBlocks(const QByteArray& text)
{
    return text.count(" - born on ");
}

// One summary run from its button, the database and summary file answered in the dialogs:
// its wall time, the process's peak resident memory during it, and the summary's size,
// hash, rows and blocks (read back after the peak; not kept, so that a run after it starts
// as it did).
// The CPU time (seconds) of the process's every thread, or of the calling thread alone.
double cpuSeconds(clockid_t clock)
{
    timespec t {};
    clock_gettime(clock, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

struct SummaryRun {
    double seconds = 0, peakMiB = 0;
    double cpu = 0, mainCpu = 0; // seconds: every thread's, the main thread's
    qint64 bytes = 0;
    quint32 hash = 0;
    qsizetype rows = 0, blocks = 0;
};
SummaryRun runSummary(RunningProgram& p, QPushButton* button, const QString& apd, const QString& summary)
{
    SummaryRun run;
    p.ui.clear();
    p.ui.answerFileDialog(apd);
    p.ui.answerFileDialog(summary);
    benchsetup::resetPeakResident();
    QElapsedTimer clock;
    const double cpu = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID), mainCpu = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    clock.start();
    button->click();
    run.seconds = double(clock.nsecsElapsed()) / 1e9;
    run.cpu = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - cpu;
    run.mainCpu = cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - mainCpu;
    run.peakMiB = benchsetup::peakResidentMiB();
    QFile f(summary);
    if (f.open(QIODevice::ReadOnly)) {
        const QByteArray text = f.readAll();
        run.bytes = text.size();
        run.hash = quint32(qHash(text));
        run.rows = summaryRows(text);
        run.blocks = summaryBlocks(text);
    }
    return run;
}

// One run of a summary: its button pressed. Kept out of line under its own name, the run
// alone (not the program's start or the window's set-up) is what scripts/bench-figure's
// callgrind collects (--toggle-collect=*summaryRun*).
[[gnu::noinline]] void summaryRun(QPushButton* button)
{
    button->click();
}

// The screen's pace on a clock that stands still while it lives (the progress windows
// show their first step and no other): a summary run does the same work at any speed,
// under callgrind too. The timed runs over many cores keep the real clock.
class StandingPace {
public:
    StandingPace()
    {
        forms::setScreenPace(forms::Screen_Pace_Ms, [] { return qint64(0); });
        // The pace's first pass through the message loop, which the standing clock allows,
        // made here, not within the first run.
        forms::yieldAtPace();
    }
    ~StandingPace() { forms::setScreenPace(forms::Screen_Pace_Ms); }
    StandingPace(const StandingPace&) = delete;
    StandingPace& operator=(const StandingPace&) = delete;
};

void BM_Summary(benchmark::State& state, Options options)
{
    RunningProgram& p = program();
    const StandingPace pace;
    aspectarian::VeskAspectarian* w = preparedWindow(state, options);
    if (!w)
        return;
    const int records = int(state.range(0));
    const QString apd
        = generatedDatabase(p.folder.file(QStringLiteral("DatabaseFiles/generated_%1.apd").arg(records)), records);
    const QString summary = p.folder.file(QStringLiteral("summary/generated_%1_%2.csv").arg(records).arg(options));
    QPushButton* button = summaryButton(w, options);
    const qsizetype widgetsBefore = QApplication::allWidgets().size();
    // The peak of this run alone, not of a run before it in the process.
    benchsetup::resetPeakResident();
    for (auto _ : state) {
        p.ui.clear();
        p.ui.answerFileDialog(apd);
        p.ui.answerFileDialog(summary);
        summaryRun(button);
    }
    if (!p.ui.messages().isEmpty())
        state.SkipWithError(p.ui.messageLog().toStdString().c_str());
    // The run's peak, before the summary is read back here below.
    const double peakMiB = benchsetup::peakResidentMiB();
    QFile f(summary);
    f.open(QIODevice::ReadOnly);
    const QByteArray text = f.readAll();
    const qsizetype widgets = QApplication::allWidgets().size();
    state.counters["records"] = records;
    state.counters["blocks"] = double(summaryBlocks(text));
    state.counters["rows"] = double(summaryRows(text));
    state.counters["widgets_alive"] = double(widgets);
    state.counters["widgets_left_per_record"] = double(widgets - widgetsBefore) / records;
    state.counters["peak_rss_MiB"] = peakMiB;
    // (the program folder is removed at exit; BENCH_KEEP_SUMMARIES=<folder> keeps the
    // summaries, RunningProgram.h).
    state.counters["summary_hash"] = summaryHash(text);
}

// The headline summary on one thread and on every core the process may run on, in one
// iteration: their wall times, the ratio one thread / every core, each summary's hash, rows,
// blocks and peak memory, the ratio of the peaks (every core / one thread) and the load
// average before and after. Run with taskset to choose the cores (taskset -c 0-3: four
// cores).
void BM_ThreadsSummary(benchmark::State& state)
{
    RunningProgram& p = program();
    aspectarian::VeskAspectarian* w = preparedWindow(state, Progressions);
    if (!w)
        return;
    const int records = int(state.range(0));
    const QString apd
        = generatedDatabase(p.folder.file(QStringLiteral("DatabaseFiles/generated_%1.apd").arg(records)), records);
    const QString summary = p.folder.file(QStringLiteral("summary/generated_%1_threads.csv").arg(records));
    const QByteArray asked = qgetenv("CALVORIN_THREADS");
    const bool wasSet = qEnvironmentVariableIsSet("CALVORIN_THREADS");
    SummaryRun one, every;
    int threads = 0;
    QString messages;
    const std::string loadBefore = loadAverages();
    for (auto _ : state) {
        qputenv("CALVORIN_THREADS", "1");
        one = runSummary(p, summaryButton(w, Progressions), apd, summary);
        messages += p.ui.messageLog();
        qunsetenv("CALVORIN_THREADS");
        threads = aspectariancalc::researchThreadCount();
        every = runSummary(p, summaryButton(w, Progressions), apd, summary);
    }
    messages += p.ui.messageLog();
    const std::string loadAfter = loadAverages();
    if (wasSet)
        qputenv("CALVORIN_THREADS", asked);
    if (!messages.isEmpty())
        state.SkipWithError(messages.toStdString().c_str());
    state.counters["records"] = records;
    state.counters["threads"] = threads;
    state.counters["one_thread_s"] = one.seconds;
    state.counters["every_core_s"] = every.seconds;
    state.counters["ratio"] = every.seconds > 0 ? one.seconds / every.seconds : 0;
    state.counters["hash_one"] = one.hash;
    state.counters["hash_every"] = every.hash;
    state.counters["cpu_one_s"] = one.cpu;
    state.counters["cpu_every_s"] = every.cpu;
    state.counters["cpu_ratio"] = one.cpu > 0 ? every.cpu / one.cpu : 0;
    state.counters["main_cpu_every_s"] = every.mainCpu;
    state.counters["peak_one_MiB"] = one.peakMiB;
    state.counters["peak_every_MiB"] = every.peakMiB;
    state.counters["peak_ratio"] = one.peakMiB > 0 ? every.peakMiB / one.peakMiB : 0;
    state.counters["rows_one"] = double(one.rows);
    state.counters["rows_every"] = double(every.rows);
    state.counters["blocks_one"] = double(one.blocks);
    state.counters["blocks_every"] = double(every.blocks);
    const bool same
        = one.hash == every.hash && one.bytes == every.bytes && one.rows == every.rows && one.blocks == every.blocks;
    std::printf("%d records: one thread %.2f s, every core (%d thread%s) %.2f s, ratio %.2f; CPU %.2f and %.2f s "
                "(ratio %.2f), the main thread's %.2f s (%.0f microseconds a record); summary hash %u and %u, "
                "rows %lld and %lld, blocks %lld and %lld (%s); peak memory %.1f and %.1f MiB (ratio %.2f); load "
                "averages %s before, %s after\n",
        records, one.seconds, threads, threads == 1 ? "" : "s", every.seconds,
        every.seconds > 0 ? one.seconds / every.seconds : 0.0, one.cpu, every.cpu,
        one.cpu > 0 ? every.cpu / one.cpu : 0.0, every.mainCpu, records > 0 ? every.mainCpu / records * 1e6 : 0.0,
        one.hash, every.hash, static_cast<long long>(one.rows), static_cast<long long>(every.rows),
        static_cast<long long>(one.blocks), static_cast<long long>(every.blocks), same ? "the same" : "DIFFERENT",
        one.peakMiB, every.peakMiB, one.peakMiB > 0 ? every.peakMiB / one.peakMiB : 0.0, loadBefore.c_str(),
        loadAfter.c_str());
}
// The progressions Oracle run over a folder of `charts` research chart files of generated
// people, once on one thread (CALVORIN_THREADS=1) and once on two, in one iteration: both
// wall times, their ratio, each summary's hash and the load average before and after. Run
// on one core (taskset -c 0): one thread must then do no more work than two do (no
// message loop or repaint for every day beyond the screen's pace).
void BM_ThreadsOracle(benchmark::State& state)
{
    RunningProgram& p = program();
    aspectarian::VeskAspectarian* w = preparedWindow(state, Progressions);
    if (!w)
        return;
    const int charts = int(state.range(0));
    const QString folder = p.folder.file(QStringLiteral("research/generated_%1").arg(charts));
    QDir().mkpath(folder);
    for (int i = 0; i < charts; ++i) {
        QFile f(folder + u'/' + generatedPerson(i, charts).fileName + QStringLiteral(".x05"));
        if (f.open(QIODevice::WriteOnly))
            f.write(samples::researchChartFile(generatedPerson(i, charts), 5));
    }
    const QString picked = folder + u'/' + generatedPerson(0, charts).fileName + QStringLiteral(".x05");
    const QString summary = p.folder.file(QStringLiteral("summary/oracle_%1.csv").arg(charts));
    const QByteArray asked = qgetenv("CALVORIN_THREADS");
    const bool wasSet = qEnvironmentVariableIsSet("CALVORIN_THREADS");
    SummaryRun one, two;
    QString messages;
    const std::string loadBefore = loadAverages();
    for (auto _ : state) {
        qputenv("CALVORIN_THREADS", "1");
        one = runSummary(p, w->cmdDBProgressions, picked, summary);
        messages += p.ui.messageLog();
        qputenv("CALVORIN_THREADS", "2");
        two = runSummary(p, w->cmdDBProgressions, picked, summary);
        messages += p.ui.messageLog();
    }
    const std::string loadAfter = loadAverages();
    if (wasSet)
        qputenv("CALVORIN_THREADS", asked);
    else
        qunsetenv("CALVORIN_THREADS");
    // Every folder run says its notice first; anything more is an error.
    messages.remove(QRegularExpression(QStringLiteral("\\[Notice - important\\][^\\n]*\\n?")));
    if (!messages.trimmed().isEmpty())
        state.SkipWithError(messages.toStdString().c_str());
    state.counters["charts"] = charts;
    state.counters["one_thread_s"] = one.seconds;
    state.counters["two_threads_s"] = two.seconds;
    state.counters["ratio"] = two.seconds > 0 ? one.seconds / two.seconds : 0;
    std::printf("%d charts: one thread %.2f s, two threads %.2f s, ratio %.2f; summary hash %u and %u (%s); load "
                "averages %s before, %s after\n",
        charts, one.seconds, two.seconds, two.seconds > 0 ? one.seconds / two.seconds : 0.0, one.hash, two.hash,
        one.hash == two.hash && one.bytes == two.bytes ? "the same" : "DIFFERENT", loadBefore.c_str(),
        loadAfter.c_str());
}

void BM_ProgressionsSummary(benchmark::State& state)
{
    BM_Summary(state, Progressions);
}
// A research record's chart pair as a worker computes it (computeResearchChart): a pair
// of its own from an empty chart before, in the worker's context and its kept aspect
// lists, the program's point selection and aspect capacity; a new scattered pair every
// iteration. Its cost is the chart's share of a record.
void BM_ResearchCharts(benchmark::State& state)
{
    program();
    static const std::vector<scatteredpairs::Pair> pairs = scatteredpairs::makePairs(512);
    std::vector<engine::ChartRequest> requests(pairs.size());
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        requests[i].natal = scatteredpairs::momentOf(pairs[i].natal);
        requests[i].transit = scatteredpairs::momentOf(pairs[i].transit);
        requests[i].pointSelection = core::Settings.Geo_Opts;
        requests[i].houseNames = core::Tables.House_Names_Text;
        requests[i].aspectCapacity = core::Config.Num_Aspects;
    }
    const engine::ChartPair before;
    aspectariancalc::ResearchWorker worker;
    std::size_t next = 0, computed = 0;
    for (auto _ : state) {
        const aspectariancalc::ResearchChart chart
            = aspectariancalc::computeResearchChart(requests[next], before, worker);
        computed += chart.outcome.natalComputed ? 1 : 0;
        benchmark::DoNotOptimize(chart.natal);
        next = next + 1 == requests.size() ? 0 : next + 1;
    }
    state.counters["natal_computed"] = double(computed) / double(state.iterations());
}
BENCHMARK(BM_ResearchCharts)
    ->Name("Research record charts, new instants")
    ->Iterations(2048)
    ->Unit(benchmark::kMicrosecond);

// A short run for profiling (callgrind --toggle-collect='*BM_ProgressionsSummary*').
BENCHMARK(BM_ProgressionsSummary)
    ->Name("Progressions summary, 50 records")
    ->Arg(50)
    ->Unit(benchmark::kSecond)
    ->Iterations(1);
// The cost of a record: the difference of these two, counted with callgrind on one thread
// (CALVORIN_THREADS=1), divided by 300.
BENCHMARK(BM_ProgressionsSummary)
    ->Name("Progressions summary, 100 records")
    ->Arg(100)
    ->Unit(benchmark::kSecond)
    ->Iterations(1);
BENCHMARK(BM_ProgressionsSummary)
    ->Name("Progressions summary, 400 records")
    ->Arg(400)
    ->Unit(benchmark::kSecond)
    ->Iterations(1);
BENCHMARK(BM_ProgressionsSummary)
    ->Name("Progressions summary, 1,000 records")
    ->Arg(1000)
    ->Unit(benchmark::kSecond)
    ->Iterations(1);
BENCHMARK(BM_ProgressionsSummary)
    ->Name("Progressions summary, 4,000 records")
    ->Arg(4000)
    ->Unit(benchmark::kSecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_Summary, every_aspect, EveryAspect)
    ->Name("Progressions summary, every aspect and event, 200 records")
    ->Arg(200)
    ->Unit(benchmark::kSecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_Summary, declination_changes, DeclinationChanges)
    ->Name("Progressions summary, declination changes, 200 records")
    ->Arg(200)
    ->Unit(benchmark::kSecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_Summary, transits, Transits)
    ->Name("Transits summary, the year 2000, 20 records")
    ->Arg(20)
    ->Unit(benchmark::kSecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_Summary, alignments, Alignments)
    ->Name("Progressed alignments summary, 200 records")
    ->Arg(200)
    ->Unit(benchmark::kSecond)
    ->Iterations(1);
BENCHMARK(BM_ThreadsOracle)
    ->Name("Progressions Oracle run, 200 charts, one thread and two")
    ->Arg(200)
    ->Unit(benchmark::kSecond)
    ->Iterations(1);
BENCHMARK(BM_ThreadsSummary)
    ->Name("Progressions summary, 4,000 records, one thread and every core")
    ->Arg(4000)
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

[[maybe_unused]] const bool summaryGoal = paired::setTimeGoal("Progressions summary, 1,000 records", 60000);

} // namespace

// With --reference=<bench_research of an earlier build> both builds run in turn and their
// medians print side by side (EarlierBuild.h); otherwise the paired main with its goal.
int main(int argc, char** argv)
{
    for (int k = 1; k < argc; ++k)
        if (std::string_view(argv[k]).starts_with("--reference="))
            return earlier::main(argc, argv);
    return paired::main(argc, argv);
}
