// Cost of loading a large file that a user picks in a window, for the kinds whose windows
// once froze on one: a synchronization planet file (.syn) in the synchronization window, a
// selection file (.unv) in "Select Midpoints and non-core Planets", a price data file
// (.prn) in the pivot window, a lesson file (.x03) in the lesson viewer, a fixed-point list
// (.fix) in the batch window, an aspect value file (.qqq) in the value window, an
// aspectarian file (.att) merged alone, and a chart file (.opt) loaded by File > "Load
// new data". Each file is a sound file of its kind made large by repeating its lines (up
// to 1, 4, 16 and 100 MB); it is picked in the file dialog and loaded as the user loads
// it, in the whole program started offscreen. Besides the times the benchmark prints the
// memory the load held at its peak and kept afterwards, each against the file's size (the
// goal for 100 MB: loaded within 5 s and 3 times its size, or refused at once), and
// whether it was refused. Memory is measured within the process: run one case per process
// (--benchmark_filter='BM_PriceFile/16/') for figures that earlier cases do not blur.
// BM_AspectarianMergeTwoSpans times the merge of two files of consecutive date spans in
// either order (--benchmark_filter=TwoSpans). BM_TextViewerOneLine and BM_TextViewerLines
// load a text file of 64 KB to 4 MB (the argument, in KB) into the first pane of
// "Read/save text files", laid out and painted: one line without a blank (whose layout
// once took time growing with the square of its length: 1 MB over two minutes), and the
// same text in lines of 80 characters. Files over 16 MB are refused before they are read.
// BM_ExportFile reads an MLB players' export of one line (records follow one another
// without a line end) for "Create database" until the question of the database's size
// (cancelled), or until the count refuses it (a database holds at most 99,999 records).
#include "aspectarian/AspectarianState.h"
#include "aspectarian/VeskAspectarian.h"
#include "aspectarian/frmMerger.h"
#include "aspectarian/frmPivot.h"
#include "aspectarian/frmSetAspectValues.h"
#include "aspectariancalc/AspectValues.h"
#include "bench/Memory.h"
#include "bench/RunningProgram.h"
#include "chartdata/ExtraBodySelection.h"
#include "ephemtools/frmBatch.h"
#include "forms/Forms.h"
#include "interp/frmReadFiles.h"
#include "interp/frmResearchNotes.h"
#include "interpstore/NotesFile.h"
#include "interpstore/StoreState.h"
#include "platform/ui/ListBox.h"
#include "tools/researchsamples/ResearchSamples.h"

#include <QAction>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QPushButton>
#include <benchmark/benchmark.h>

namespace {

constexpr qint64 MB = 1024 * 1024;

using benchsetup::RunningProgram;

RunningProgram& program()
{
    return benchsetup::runningProgram("bench_picked_files");
}

// Writes `line(i)` for i = 0, 1, ... as long as the file stays within `bytes` (its folder
// made when missing).
template <class Line> QString writeRepeated(const QString& path, qint64 bytes, Line line)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    QByteArray chunk;
    qint64 size = 0;
    for (qint64 i = 0;; ++i) {
        const QByteArray next = line(i);
        if (size + next.size() > bytes)
            break;
        chunk += next;
        size += next.size();
        if (chunk.size() >= MB) {
            f.write(chunk);
            chunk.clear();
        }
    }
    f.write(chunk);
    return path;
}

// Picks `path` (or `answer`, for a load whose dialog asks for another file) in the next
// file dialog and runs `load`; reports time (the loop), memory and whether a message
// refused the file.
template <class Load>
void measure(benchmark::State& state, const QString& path, Load load, const QString& answer = QString())
{
    RunningProgram& p = program();
    const double fileMiB = double(QFileInfo(path).size()) / MB;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const double before = benchsetup::residentMiB();
    benchsetup::resetPeakResident();
    for (auto _ : state) {
        p.ui.clear();
        p.ui.answerFileDialog(answer.isEmpty() ? path : answer);
        load();
    }
    const double peak = benchsetup::peakResidentMiB() - before;
    const double held = benchsetup::residentMiB() - before;
    state.counters["file_MiB"] = fileMiB;
    state.counters["peak_extra_MiB"] = peak;
    state.counters["peak_per_file_size"] = peak / fileMiB;
    state.counters["held_MiB"] = held;
    state.counters["refused"] = p.ui.messageLog().contains(QLatin1String("too large"))
            || p.ui.messageLog().contains(QLatin1String("Too many records"))
        ? 1
        : 0;
    QFile::remove(path);
}

void BM_SynchPlanetFile(benchmark::State& state)
{
    RunningProgram& p = program();
    kit::trigger(QStringLiteral("mnuFindSynch"));
    const char* lines[] = { "sun-n\r\n", "mars-t\r\n", "venus-n\r\n", "moon-t\r\n" };
    const QString path = writeRepeated(p.folder.file(QStringLiteral("large.syn")), state.range(0) * MB,
        [&](qint64 i) { return QByteArray(lines[i % 4]); });
    measure(state, path, [] { kit::click(QStringLiteral("cmdLoadSynchFiles")); });
}

void BM_SelectionFile(benchmark::State& state)
{
    RunningProgram& p = program();
    kit::trigger(QStringLiteral("mnuSelectMidpoints"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Two bodies of the ephemeris folder, alternating.
    const QStringList codes = QDir(p.folder.file(QStringLiteral("veskeph")))
                                  .entryList({ QStringLiteral("*1900geo.eph") }, QDir::Files, QDir::Name)
                                  .replaceInStrings(QStringLiteral("1900geo.eph"), QString());
    const QByteArray first = codes.value(0).toLatin1() + "\r\n", second = codes.value(1).toLatin1() + "\r\n";
    const QString path = writeRepeated(p.folder.file(QStringLiteral("large.unv")), state.range(0) * MB,
        [&](qint64 i) { return i % 2 == 0 ? first : second; });
    measure(state, path, [] { kit::click(QStringLiteral("cmdLoadFile")); });
    state.counters["entries_listed"] = double(kit::findWidget(QStringLiteral("lstSelectedUniversals"))
            ? static_cast<platform::ui::ListBox*>(kit::findWidget(QStringLiteral("lstSelectedUniversals")))->ListCount()
            : -1);
}

void BM_PriceFile(benchmark::State& state)
{
    RunningProgram& p = program();
    kit::trigger(QStringLiteral("mnuTradingToolsPivots"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto* pivot = forms::loadedForm<aspectarian::frmPivot>();
    const QString path
        = writeRepeated(p.folder.file(QStringLiteral("pivots/large.prn")), state.range(0) * MB, [](qint64 i) {
              return QDate(1900, 1, 1).addDays(i % 36500).toString(QStringLiteral("yyyyMMdd")).toLatin1()
                  + ",1012.25,1015.5,1008.75,1013,154200\r\n";
          });
    measure(state, path, [pivot] { pivot->cmdLoadFile->click(); });
}

void BM_LessonFile(benchmark::State& state)
{
    RunningProgram& p = program();
    kit::trigger(QStringLiteral("mnuLessonsRead"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto* lessons = forms::loadedForm<frmLessonDisplay>();
    QString notes;
    const QString line = QStringLiteral("The Moon's node crosses the natal Sun: a lesson line of some length.\r\n");
    // The file holds the seed, the chart lines, the markers and the notes: a little more
    // than the notes, which stay that much below the size.
    const qsizetype size = qsizetype(state.range(0) * MB) - 4096;
    notes.reserve(size);
    while (notes.size() + line.size() <= size)
        notes += line;
    interpstore::Scrambler.Scrambler_Alphabet_Index = 3;
    const QByteArray bytes = interpstore::Notes_File_Bytes(
        interpstore::Notes_Plain_Content(samples::chartFileLines(samples::inventedPeople()[0]), notes));
    notes.clear();
    notes.squeeze();
    const QString path = p.folder.file(QStringLiteral("research/large.x03"));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    f.close();
    measure(state, path, [lessons] { lessons->mnuLoad[3]->trigger(); });
}

void BM_FixFile(benchmark::State& state)
{
    RunningProgram& p = program();
    static ephemtools::frmBatch* batch = new ephemtools::frmBatch;
    const QString path = writeRepeated(p.folder.file(QStringLiteral("fix/large.fix")), state.range(0) * MB,
        [](qint64 i) { return "point" + QByteArray::number(i) + ",280.1234,-023.1000,100.1234,000.0000\r\n"; });
    measure(state, path, [] { batch->cmdLoadFile->click(); });
}

void BM_AspectValueFile(benchmark::State& state)
{
    RunningProgram& p = program();
    kit::trigger(QStringLiteral("mnuTradingToolsSetAspectValues"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto* window = forms::loadedForm<aspectarian::frmSetAspectValues>();
    const auto& captions = aspectariancalc::aspectValueCaptions();
    const QString path = writeRepeated(p.folder.file(QStringLiteral("qqq/large.qqq")), state.range(0) * MB,
        [&](qint64 i) { return captions[std::size_t(i % captions.size())].toLatin1() + ",2,-1\r\n"; });
    measure(state, path, [window] { window->cmdLoadFile->click(); });
}

// An aspectarian line of the pass ("g" or "h") at a date and minute of the day: 39 bytes.
QByteArray aspectarianLine(char pass, qint64 day, int minute)
{
    return pass + QByteArray(" ") + QDate(1750, 1, 1).addDays(day).toString(QStringLiteral("dd MMM yyyy")).toLatin1()
        + QStringLiteral("  %1:%2  mars  120 venus\r\n")
              .arg(minute / 60, 2, 10, QLatin1Char('0'))
              .arg(minute % 60, 2, 10, QLatin1Char('0'))
              .toLatin1();
}

// The merger window on the aspectarian folder, and a merge of the named files of it; the
// save dialog names the merged file.
aspectarian::frmMerger* mergerWindow()
{
    kit::trigger(QStringLiteral("mnuAdvancedGenerateAspectarian"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    forms::loadedForm<aspectarian::VeskAspectarian>()->cmdMerge->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return forms::loadedForm<aspectarian::frmMerger>();
}
void merge(aspectarian::frmMerger* merger, const QStringList& names)
{
    aspectarian::Merge.Merge_File_Names = QStringList({ QString() }) + names + QStringList({ QString() });
    aspectarian::Merge.Merge_File_Count = int(names.size());
    merger->MergeFiles();
}

// One aspectarian file (in date order, 30 lines a day as the 17 standard bodies give)
// merged alone.
void BM_AspectarianMerge(benchmark::State& state)
{
    RunningProgram& p = program();
    auto* merger = mergerWindow();
    const QString path = writeRepeated(p.folder.file(QStringLiteral("aspectarian/large.att")), state.range(0) * MB,
        [](qint64 i) { return aspectarianLine('g', i / 30, int(i % 30) * 48); });
    const QString out = p.folder.file(QStringLiteral("aspectarian/merged.att"));
    measure(
        state, path, [merger] { merge(merger, { QStringLiteral("large.att") }); }, out);
    QFile::remove(out);
}

// The geocentric and heliocentric files of one aspectarian merged (the merger's main
// use), together range(0) KB: 24 and 8 lines a day over the same days.
void BM_AspectarianMergeGeoHelio(benchmark::State& state)
{
    RunningProgram& p = program();
    auto* merger = mergerWindow();
    const qint64 days = state.range(0) * 1024 / (32 * 39);
    const QString folder = p.folder.file(QStringLiteral("aspectarian/"));
    writeRepeated(folder + QStringLiteral("pair_geo.att"), days * 24 * 39,
        [](qint64 i) { return aspectarianLine('g', i / 24, int(i % 24) * 60); });
    const QString helio = writeRepeated(folder + QStringLiteral("pair_helio.att"), days * 8 * 39,
        [](qint64 i) { return aspectarianLine('h', i / 8, int(i % 8) * 180 + 7); });
    measure(state, helio, [merger] {
        merge(merger, { QStringLiteral("pair_geo.att"), QStringLiteral("pair_helio.att") });
    });
    state.counters["lines"] = double(days * 32);
    QFile::remove(folder + QStringLiteral("pair_geo.att"));
    QFile::remove(folder + QStringLiteral("pair_combined.att"));
}

// Two aspectarian files of range(0) lines each (30 a day), one of the days after the
// other's, merged in the list's order: range(1) 0 lists the earlier file first, 1 the later
// one (the order whose sort once took time growing with the square of the lines). Every
// iteration merges new files: their minutes move by one. 800,000 lines a file (31 MB) is
// near the largest merge the merger writes (64 MB); from 4 MB on the progress window shows.
void BM_AspectarianMergeTwoSpans(benchmark::State& state)
{
    RunningProgram& p = program();
    auto* merger = mergerWindow();
    const qint64 lines = state.range(0);
    const bool laterFirst = state.range(1) != 0;
    const QString folder = p.folder.file(QStringLiteral("aspectarian/"));
    const qint64 days = (lines + 29) / 30;
    int shift = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const auto write = [&](const QString& name, char pass, qint64 firstDay) {
            writeRepeated(folder + name, lines * 39,
                [&](qint64 i) { return aspectarianLine(pass, firstDay + i / 30, int(i % 30) * 48 + shift % 48); });
        };
        write(QStringLiteral("span_geo.att"), 'g', laterFirst ? days : 0);
        write(QStringLiteral("span_helio.att"), 'h', laterFirst ? 0 : days);
        QFile::remove(folder + QStringLiteral("span_combined.att"));
        ++shift;
        p.ui.clear();
        state.ResumeTiming();
        merge(merger, { QStringLiteral("span_geo.att"), QStringLiteral("span_helio.att") });
    }
    state.counters["lines"] = double(2 * lines);
    state.counters["messages"] = double(p.ui.messages().size());
    for (const char* name : { "span_geo.att", "span_helio.att", "span_combined.att" })
        QFile::remove(folder + QLatin1String(name));
}

void BM_ChartFile(benchmark::State& state)
{
    RunningProgram& p = program();
    const QByteArray chart = samples::chartFileLines(samples::inventedPeople()[0]).toLatin1();
    const QString path = writeRepeated(
        p.folder.file(QStringLiteral("charts/large.opt")), state.range(0) * MB, [&](qint64) { return chart; });
    measure(state, path, [] { kit::trigger(QStringLiteral("mnuFileLoadNewData")); });
}

// The text of the text viewer's cases: letters, digits and punctuation without a blank,
// in one line or in lines of 80 characters.
void textViewerFile(benchmark::State& state, bool lines)
{
    RunningProgram& p = program();
    kit::trigger(QStringLiteral("mnuDataReadASCIIFiles"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto* viewer = forms::loadedForm<frmReadFiles>();
    static const char Characters[] = "abcdefghijklmnopqrstuvwxyz0123456789,;.";
    const QString path
        = writeRepeated(p.folder.file(QStringLiteral("large.txt")), state.range(0) * 1024, [lines](qint64 i) {
              QByteArray line(80, ' ');
              for (int k = 0; k < 80; ++k)
                  line[k] = Characters[(i * 80 + k) % 39];
              return lines ? line + "\r\n" : line;
          });
    measure(state, path, [viewer] {
        viewer->cmdLoadFile[0]->click();
        kit::processEvents(); // laid out and painted
    });
}

void BM_TextViewerOneLine(benchmark::State& state)
{
    textViewerFile(state, false);
}

void BM_TextViewerLines(benchmark::State& state)
{
    textViewerFile(state, true);
}

void BM_ExportFile(benchmark::State& state)
{
    RunningProgram& p = program();
    const QString path = writeRepeated(p.folder.file(QStringLiteral("large.csv")), state.range(0) * MB,
        [](qint64 i) { return "Team " + QByteArray::number(i % 30) + ",12,John Smith,P,200,4/1/1980,R/R,"; });
    measure(state, path, [] { kit::trigger(QStringLiteral("mnuCreateMLBPlayersDatabase")); });
}

void sizes(benchmark::internal::Benchmark* b)
{
    for (int mb : { 1, 4, 16, 100 })
        b->Arg(mb);
    b->Unit(benchmark::kMillisecond)->Iterations(1);
}
BENCHMARK(BM_SynchPlanetFile)->Apply(sizes);
BENCHMARK(BM_SelectionFile)->Apply(sizes);
BENCHMARK(BM_PriceFile)->Apply(sizes);
BENCHMARK(BM_LessonFile)->Apply(sizes);
BENCHMARK(BM_FixFile)->Apply(sizes);
BENCHMARK(BM_AspectValueFile)->Apply(sizes);
BENCHMARK(BM_AspectarianMerge)->Apply(sizes);
BENCHMARK(BM_AspectarianMergeGeoHelio)
    ->Arg(64)
    ->Arg(128)
    ->Arg(256)
    ->Arg(512)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_AspectarianMergeTwoSpans)
    ->ArgNames({ "lines", "later_first" })
    ->ArgsProduct({ { 10000, 100000, 800000 }, { 0, 1 } })
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK(BM_ChartFile)->Apply(sizes);
BENCHMARK(BM_ExportFile)->Apply(sizes);
BENCHMARK(BM_TextViewerOneLine)
    ->Arg(64)
    ->Arg(256)
    ->Arg(1024)
    ->Arg(4096)
    ->Arg(16384)
    ->Arg(32768)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_TextViewerLines)
    ->Arg(64)
    ->Arg(256)
    ->Arg(1024)
    ->Arg(4096)
    ->Arg(16384)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace
