#include "aspectarian/ResearchRuns.h"

#include "aspectarian/AspectarianState.h"
#include "aspectarian/VeskAspectarian.h"
#include "aspectariancalc/EventLists.h"
#include "aspectariancalc/ResearchRecord.h"
#include "chartdata/ChartEntry.h"
#include "chartdata/ChartFile.h"
#include "chartdata/ChartInput.h"
#include "chartdata/CurrentChart.h"
#include "chartdata/InputD.h"
#include "chartfiles/ChartFileFormat.h"
#include "core/AppState.h"
#include "database/DatabaseDialogs.h"
#include "database/RecordFill.h"
#include "engine/Calendar.h"
#include "engine/EngineError.h"
#include "engine/EphemerisAccess.h"
#include "forms/FileDialogs.h"
#include "forms/Forms.h"
#include "forms/LongRun.h"
#include "forms/ProgressWindows.h"
#include "interpstore/StoreState.h"
#include "platform/BinaryFile.h"
#include "platform/FileSystem.h"
#include "platform/Format.h"
#include "platform/GeneralHelpers.h"
#include "platform/Message.h"
#include "platform/OrderedBatch.h"
#include "platform/ProgramFolder.h"
#include "platform/RuntimeError.h"
#include "platform/TextFile.h"
#include "platform/UiServices.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/WaitCursor.h"
#include "recordfiles/DatabaseFiles.h"
#include "recordfiles/RecordFilesState.h"
#include "recordfiles/RecordReader.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QPushButton>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace aspectarian {

namespace {

constexpr int N = core::Num_Points;
const QString CRLF = QStringLiteral("\r\n");

// The contents of the windows open when a run starts, but for the running window itself
// (its disabled buttons show), are not repainted until the run ends: every record changes
// their texts, grids and wheels, which nobody reads meanwhile, and painting them after
// each record costs more than most records' computation. Windows opened during the run
// (the progress window, messages) paint as usual; as the run ends the frozen contents are
// repainted once with what the last record left.
class FrozenPainting {
public:
    explicit FrozenPainting(const QWidget* running)
    {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (!window->isVisible() || window == running)
                continue;
            for (QObject* child : window->children()) {
                auto* w = qobject_cast<QWidget*>(child);
                if (w && !w->isWindow() && w->updatesEnabled()) {
                    w->setUpdatesEnabled(false);
                    frozen_ << w;
                }
            }
        }
    }
    ~FrozenPainting()
    {
        for (const QPointer<QWidget>& w : std::as_const(frozen_))
            if (w)
                w->setUpdatesEnabled(true);
    }
    FrozenPainting(const FrozenPainting&) = delete;
    FrozenPainting& operator=(const FrozenPainting&) = delete;

private:
    QList<QPointer<QWidget>> frozen_;
};

// Keeps the run's window's run, save and research buttons disabled and the other windows'
// contents frozen while a research run is in progress.
class ResearchScope {
public:
    explicit ResearchScope(VeskAspectarian& w)
        : window_(&w)
        , frozenPainting_(&w)
    {
        w.setRunning(true);
    }
    ~ResearchScope()
    {
        if (window_)
            window_->setRunning(false);
    }
    ResearchScope(const ResearchScope&) = delete;
    ResearchScope& operator=(const ResearchScope&) = delete;

private:
    QPointer<VeskAspectarian> window_;
    FrozenPainting frozenPainting_;
    // The panes' texts, the last record's, are set and laid out once as the run ends.
    platform::ui::DeferredTextLayout deferredText_;
};

void refuse(const QString& prompt, const QString& title)
{
    platform::MsgBox(prompt, platform::vbCritical | platform::vbOKOnly, title);
}

// The ephemeris tables every record's chart needs; false after the message, before anything
// is asked or written (without them each record's positions of the Sun to Juno would be
// "no value", and the summary a list of record headings).
bool tablesLoaded()
{
    if (const std::optional<engine::Error> missing = engine::tablesMissingError()) {
        platform::MsgBox(*missing);
        return false;
    }
    return true;
}

// The message that refuses a run whose selection lacks bodies (the alignments want two
// transit bodies, the other kinds a transit and a natal body); none when it has them.
std::optional<std::pair<QString, QString>> selectionRefusal(
    aspectariancalc::ResearchKind kind, const aspectariancalc::AspectarianSelection& s)
{
    const QString title = QStringLiteral("Transit planet(s) not selected");
    if (kind == aspectariancalc::ResearchKind::ProgressedAlignments) {
        if (s.Transit_Planet_Count < 2)
            return std::pair(QStringLiteral("You have not chosen two or more transit planets - please do so."), title);
        return std::nullopt;
    }
    if (s.Transit_Planet_Count < 1)
        return std::pair(QStringLiteral("You have not chosen one or more transit planets - please do so."), title);
    if (s.Natal_Planet_Count < 1)
        return std::pair(QStringLiteral("You have not chosen a natal planet - please do so."),
            QStringLiteral("Natal planet not selected"));
    return std::nullopt;
}

// The selection as it stands; false after its message.
bool selectionChosen(aspectariancalc::ResearchKind kind, const aspectariancalc::AspectarianSelection& s)
{
    if (const auto refusal = selectionRefusal(kind, s)) {
        refuse(refusal->first, refusal->second);
        return false;
    }
    return true;
}

// Resets and reads the lists of a kind and tests them; false after the message.
bool selectionChosen(VeskAspectarian& w, aspectariancalc::ResearchKind kind)
{
    auto& s = w.selection;
    s.Transit_Selection = QString(N, QLatin1Char('0'));
    if (kind != aspectariancalc::ResearchKind::ProgressedAlignments)
        s.Natal_Selection = QString(N, QLatin1Char('0'));
    Read_Transit_Planets(w);
    if (kind != aspectariancalc::ResearchKind::ProgressedAlignments)
        Read_Natal_Planets(w);
    return selectionChosen(kind, s);
}

// The option a kind switches on: transit-transit for the alignments, else transit-natal.
void switchKindOn(VeskAspectarian& w, aspectariancalc::ResearchKind kind)
{
    w.optTT_TN[kind == aspectariancalc::ResearchKind::ProgressedAlignments ? 0 : 1]->setValue(true);
}

int headerMode(aspectariancalc::ResearchKind kind)
{
    return kind == aspectariancalc::ResearchKind::Transits    ? 0
        : kind == aspectariancalc::ResearchKind::Progressions ? 1
                                                              : 2;
}

QString& summaryFileOf(aspectariancalc::ResearchKind kind)
{
    return aspectariancalc::isProgression(kind) ? Summary.Progression_Summary_File : Summary.Transit_Summary_File;
}

// The transit kinds run over the window's dates: they must make a range. An invalid date
// is treated as the aspectarian treats it (its month's length into the day box, no message);
// an end before the start is raised to it, said once here for the whole run.
bool windowRangeValid(VeskAspectarian& w)
{
    const aspectariancalc::RangeCheck range = aspectariancalc::Read_Range(w.rangeBoxes(), core::Run.Day_Month_Order);
    if (range.status == aspectariancalc::RunStatus::InvalidStartDate)
        w.txtDay->setText(QString::number(range.dayBoxValue));
    else if (range.status == aspectariancalc::RunStatus::InvalidEndDate)
        w.txtDiurnalDay->setText(QString::number(range.dayBoxValue));
    else if (range.endRaised)
        platform::MsgBox(aspectariancalc::endBeforeStartNotice(range.range));
    return range.status == aspectariancalc::RunStatus::Completed;
}

bool reportUnwritten(const QString& what, const QString& path, const QString& error)
{
    platform::MsgBox(QStringLiteral("The %1 %2 could not be written (%3). The run has stopped.")
                         .arg(what, QDir::toNativeSeparators(path), error),
        platform::vbCritical, QStringLiteral("Research run stopped"));
    return false;
}

// The run's summary file: written whole, so that the earlier summary stays until the run
// ends. A failed write (of the summary or of a result file) is told, stops the run and
// leaves the earlier summary; a run the user stops puts in place what it wrote.
aspectariancalc::SummaryFile summaryFile;

bool writeHeader(VeskAspectarian& w, aspectariancalc::ResearchKind kind)
{
    QString error;
    const QString& path = summaryFileOf(kind);
    if (!summaryFile.start(path, Write_Research_Header(w, headerMode(kind)), &error))
        return reportUnwritten(QStringLiteral("summary file"), path, error);
    return true;
}

bool appendBlock(aspectariancalc::ResearchKind kind, const QByteArray& block)
{
    QString error;
    if (!summaryFile.append(block, &error))
        return reportUnwritten(QStringLiteral("summary file"), summaryFileOf(kind), error);
    return true;
}

// The summary file put in place with what the run wrote, a run stopped by the user or by a
// closed window included (not after a failure already told).
void finishSummary(aspectariancalc::ResearchKind kind)
{
    QString error;
    if (summaryFile.isOpen() && !summaryFile.finish(&error))
        reportUnwritten(QStringLiteral("summary file"), summaryFileOf(kind), error);
}

// Birth date of a record as a calendar date (days since 30 December 1899; the whole days
// count, as the record's date part); invalid when the field holds no usable number.
QDate recordBirthDate(const recordfiles::ApdRecord& record)
{
    return platform::fromDateSerial(record.ChartData[0].BirthDate.value()).date();
}

// The request of a run, built once when its header has been written (the lists read
// then): the kind, the bodies, the options the kind switched on, the window's range
// (transits) or the progression years as typed.
aspectariancalc::ResearchRequest researchRequest(VeskAspectarian& w, aspectariancalc::ResearchKind kind, bool files)
{
    aspectariancalc::ResearchRequest r;
    r.kind = kind;
    r.Transit_Selection = w.selection.Transit_Selection;
    r.Natal_Selection = w.selection.Natal_Selection;
    r.options = w.eventOptions();
    if (kind == aspectariancalc::ResearchKind::Transits)
        r.range = aspectariancalc::Read_Range(w.rangeBoxes(), core::Run.Day_Month_Order).range;
    r.startYear = w.txtProgStartYear->text();
    r.endYear = w.txtProgEndYear->text();
    r.resultFiles = files;
    r.Planet_Names = core::Tables.Planet_Names;
    r.Day_Month_Order = core::Run.Day_Month_Order;
    return r;
}

// How far a record's aspectarian has come, as the thread that computes it reports it for the
// progress window: the pass (0 geocentric, 1 heliocentric) and the day of the pass.
struct DayProgress {
    std::atomic<std::int32_t> pass { 0 }, day { 0 }, total { 0 };

    // The part of the record's two passes done, 0 to 1.
    double done() const
    {
        const std::int32_t t = total, d = day;
        if (t <= 0 || d <= 0)
            return pass * 0.5;
        return (pass + double(std::min(d - 1, t)) / t) * 0.5;
    }
};

// A record as the main thread hands it out: its number, the chart entry read (InputD gets
// the last one taken), what it is computed from, and for a research folder the file's name,
// whether it could be read and the name of its result file.
struct RecordItem {
    std::int32_t number = 0;
    QString name;
    bool unreadable = false;
    chartdata::ChartEntry entry;
    aspectariancalc::ResearchRecord record;
    QString resultName;
    std::shared_ptr<DayProgress> progress = std::make_shared<DayProgress>();
};

// What a thread that computes records keeps: its worker, and the run's request as a copy
// whose texts are its own. A record copies the request's names and selections day after
// day; had the threads one request, every copy would count a reference in memory the
// other threads write too, and each would wait on the others for it.
struct RecordWorker {
    aspectariancalc::ResearchWorker worker;
    std::optional<aspectariancalc::ResearchRequest> request;
};
using RecordBatch = platform::OrderedBatch<RecordItem, aspectariancalc::ResearchRecordResult, RecordWorker>;

// What the window shows when a run ends, from the records taken: the aspectarian boxes as
// the last record left them (the geocentric pass of the last computed, the lines of the
// last shown), the date boxes and the saved boxes' range as its last progressed range and
// last aspectarian set them.
class RunDisplay {
public:
    explicit RunDisplay(const aspectariancalc::ResearchRequest& request)
        : transitNatal_(request.options.Transit_Natal)
    { }
    // A record taken, of the chart named `natalName`.
    void took(const aspectariancalc::ResearchRecordResult& r, const QString& natalName)
    {
        geoLines_ = r.geoLines;
        if (r.progressedDates)
            dates_ = r.progressedDates;
        if (r.ranRange) {
            ranRange_ = r.ranRange;
            ranName_ = natalName;
        }
    }
    void shown(const aspectariancalc::RecordLines& lines) { shown_ = lines; }
    void shownText(const QString& text)
    {
        shown_.reset();
        shownText_ = text;
    }
    void show(VeskAspectarian& w) const
    {
        if (geoLines_)
            w.RichText1->setText(aspectariancalc::eventBoxText(geoLines_->lines(), 0));
        if (shown_)
            w.RichText2->setText(aspectariancalc::joinedLines(shown_->lines()));
        else if (shownText_)
            w.RichText2->setText(*shownText_);
        if (dates_)
            setProgressedRange(w, dates_->first, dates_->second);
        if (ranRange_)
            w.ran = VeskAspectarian::RanWith { aspectariancalc::rangeBoxesOf(*ranRange_), transitNatal_, ranName_ };
    }

private:
    bool transitNatal_;
    QString ranName_;
    std::optional<aspectariancalc::RecordLines> geoLines_, shown_;
    std::optional<QString> shownText_;
    std::optional<std::pair<QDate, QDate>> dates_;
    std::optional<aspectariancalc::RangeValues> ranRange_;
};

// The chart computations of a run: the first closes the text windows; each sets the date
// texts; the failures of a computation (the transit date refused, an aspect list cut) are
// shown the first time the run meets them, not for every record. A natal chart the lookups
// refuse (a zone or an hour that carries the moment outside the ephemeris) says nothing:
// its block gets the line that says so, and the run goes on.
class RunComputation {
public:
    explicit RunComputation(chartdata::ChartBatch& charts)
        : charts_(charts)
    { }
    // Before a record is handed out.
    void handingOut(const aspectariancalc::ResearchRecord& record)
    {
        if (record.natalCovered)
            charts_.starting(record.chart);
    }
    // As its result is taken.
    void took(const chartdata::ChartEntry& entry, const aspectariancalc::ResearchRecord& record,
        const aspectariancalc::ResearchRecordResult& r)
    {
        if (!record.natalCovered)
            return;
        charts_.computed(entry, record.chart, r.chart);
        if (!r.chart.natalComputed)
            return;
        for (const engine::Error& error : r.chart.errors) {
            if (std::find(said_.begin(), said_.end(), error) != said_.end())
                continue;
            said_.push_back(error);
            platform::MsgBox(error);
        }
        // The last day run is the last date conversion (the ephemeris table window shows it).
        if (r.lastDayJD)
            chartdata::convertedDate(*r.lastDayJD);
    }

private:
    chartdata::ChartBatch& charts_;
    engine::Errors said_;
};

// The request with every text its own: the same values, none shared with `r`'s.
aspectariancalc::ResearchRequest ownTexts(const aspectariancalc::ResearchRequest& r)
{
    const auto own = [](QString& text) {
        if (!text.isNull())
            text.detach();
    };
    aspectariancalc::ResearchRequest c = r;
    for (QString* text :
        { &c.Transit_Selection, &c.Natal_Selection, &c.startYear, &c.endYear, &c.range.Range_Start_Text,
            &c.range.Range_End_Text, &c.range.Range_Start_Digits, &c.range.Range_End_Digits })
        own(*text);
    for (QString& name : c.Planet_Names)
        own(name);
    return c;
}

// Where a run over many records is, in its progress window: the caption names the record in
// hand of all the run's ("Processing chart 12 out of 300 charts"), the bar fills once over
// the whole run (the records before the one in hand and how far that one's days have come)
// and never goes back, whatever the number of threads.
class RecordsBar {
public:
    RecordsBar(forms::LongRun& run, const QString& caption, std::int32_t records)
        : run_(run)
        , caption_(caption)
        , records_(std::max<std::int32_t>(records, 1))
    { }
    // The caption of the first record.
    QString first() const { return caption_.arg(1).arg(records_); }
    void show(std::int32_t record, double withinRecord)
    {
        const double done = (record - 1 + std::clamp(withinRecord, 0.0, 1.0)) / records_;
        shown_ = std::max(shown_, std::int32_t(std::clamp(done, 0.0, 1.0) * Bar_Steps));
        run_.tell(shown_, Bar_Steps, caption_, record, records_);
    }

private:
    static constexpr std::int32_t Bar_Steps = 10000;
    forms::LongRun& run_;
    const QString caption_;
    const std::int32_t records_;
    std::int32_t shown_ = 0;
};

// A run's records through the batch. With one thread each record is computed on this
// thread as it comes, its aspectarian going through the message loop and stopping on the
// run's requests itself; with more, this thread goes through the message loop while it
// waits and passes the stop requests on to the records computing. Either way the bar shows
// the record awaited and the message loop goes at the screen's pace, so one thread does the
// same work as many. `stopWithin`: Cancel stops a record's aspectarian too (the folder
// runs); else only closing the window does, and Cancel is taken between records.
class RecordRun {
public:
    RecordRun(forms::LongRun& run, const aspectariancalc::ResearchRequest& request, bool stopWithin,
        const QString& caption, std::int32_t records)
        : run_(run)
        , request_(request)
        , stopWithin_(stopWithin)
        , threads_(aspectariancalc::researchThreadCount())
        , bar_(run, caption, records)
    { }

    // The run's progress window, captioned for the first record.
    void showProgress() { run_.showProgress(forms::RunProgress::WithCancel, bar_.first()); }

    // What stops a record's aspectarian after its day in hand: the window closed or gone,
    // or (stopping within records) Cancel.
    bool stopWanted() const { return stopWithin_ ? run_.stopWanted() : run_.windowGoing(); }

    void run(RecordBatch& batch)
    {
        batch.compute = [this](const RecordItem& item, RecordWorker& worker, const std::atomic<bool>& stop) {
            if (item.unreadable)
                return aspectariancalc::ResearchRecordResult {};
            return threads_ == 1 ? computeHere(item, worker.worker) : computeElsewhere(item, worker, stop);
        };
        // The record awaited shows, and the message loop goes on, as soon as the run turns to
        // it and while it waits for it.
        const auto awaited = [this](const RecordItem& item) {
            bar_.show(item.number, item.progress->done());
            run_.step();
            if (stopWanted())
                stopNow_ = true;
        };
        batch.awaiting = awaited;
        batch.waiting = awaited;
        std::vector<RecordWorker> workers(static_cast<std::size_t>(threads_));
        if (threads_ > 1)
            for (RecordWorker& w : workers)
                w.request = ownTexts(request_);
        batch.run(workers);
    }

private:
    // The calls of a record's aspectarian that report its days into `progress`.
    static aspectariancalc::RunCalls reporting(const std::shared_ptr<DayProgress>& progress)
    {
        aspectariancalc::RunCalls calls;
        calls.ownState = true; // the worker's
        calls.passStarts = [progress](int helioPass) {
            progress->day = 0;
            progress->pass = helioPass;
        };
        calls.dayStarts = [progress](std::int32_t day, std::int32_t total) {
            progress->total = total;
            progress->day = day;
        };
        return calls;
    }
    // On this thread: its days shown, the message loop at the screen's pace, the run's
    // requests stop it.
    aspectariancalc::ResearchRecordResult computeHere(const RecordItem& item, aspectariancalc::ResearchWorker& worker)
    {
        aspectariancalc::RunCalls calls = reporting(item.progress);
        calls.yield = [this, &item] {
            bar_.show(item.number, item.progress->done());
            run_.step();
        };
        calls.stopRequested = [this] { return stopWanted(); };
        return aspectariancalc::computeResearchRecord(request_, item.record, worker, calls);
    }
    // On a worker thread: the days reported, the stop requests this thread passed on.
    aspectariancalc::ResearchRecordResult computeElsewhere(
        const RecordItem& item, RecordWorker& worker, const std::atomic<bool>& stop) const
    {
        aspectariancalc::RunCalls calls = reporting(item.progress);
        calls.stopRequested = [this, &stop] { return stop || stopNow_; };
        return aspectariancalc::computeResearchRecord(*worker.request, item.record, worker.worker, calls);
    }

    forms::LongRun& run_;
    const aspectariancalc::ResearchRequest& request_;
    const bool stopWithin_;
    const int threads_;
    std::atomic<bool> stopNow_ { false };
    RecordsBar bar_;
};

} // namespace

bool Get_Research_Folder()
{
    auto& r = Research;
    const QString extension = QStringLiteral("x??");
    platform::MsgBox(QStringLiteral("Please point to a directory where only 1 level of database files is located."),
        platform::vbInformation | platform::vbOKOnly, QStringLiteral("Notice - important"));
    // The chosen file only names the folder and the extension of the files a run reads
    // (each checked as it is read).
    const std::optional<QString> chosen = forms::askFileName({ .kind = platform::DialogKind::Open,
        .title = QStringLiteral("Select directory where only one level of research database files is located"),
        .defaultExt = extension,
        .initDir = r.Research_Folder.isEmpty() ? platform::App_Path() + QStringLiteral("/research") : r.Research_Folder,
        .filter = QStringLiteral("Vesk Research Database Files (*.") + extension + QStringLiteral("; *.rch) | *.")
            + extension + QStringLiteral("; *.rch"),
        .flags = platform::cdlOFNPathMustExist,
        .path = &r.Research_File_Path,
        .folder = &r.Research_Folder });
    if (!chosen)
        return false;
    r.Research_File_Ext = platform::Split_Path(*chosen).name.right(3).toLower();
    return true;
}

bool Get_Summary_File(int Kind, bool ProposeName)
{
    auto& s = Summary;
    QString& file = Kind != 0 ? s.Progression_Summary_File : s.Transit_Summary_File;
    QString& folder = Kind != 0 ? s.Progression_Summary_Folder : s.Transit_Summary_Folder;
    QString proposed;
    if (ProposeName) {
        // The database's name keeps its extension, so the summary extension is added here.
        const QDateTime now = chartdata::presentMoment();
        proposed = QFileInfo(recordfiles::Current.Database_Path).fileName() + u'_'
            + platform::Format(now.date(), QStringLiteral("mmddyyyy")) + QStringLiteral("_at_")
            + platform::Format(now.time(), QStringLiteral("hh_nn_ss")) + QStringLiteral(".csv");
    }
    return forms::askFileName(
        { .kind = platform::DialogKind::Save,
            .title = QStringLiteral("Select directory to save the SUMMARY file and type/name the file"),
            .defaultExt = QStringLiteral("csv"),
            .initDir = folder.isEmpty() ? platform::App_Path() + QStringLiteral("/summary") : folder,
            .fileName = proposed,
            .filter = QStringLiteral("Vesk Summary Research Database Files (*.csv) | *.csv"),
            .path = &file,
            .folder = &folder })
        .has_value();
}

QString Write_Research_Header(VeskAspectarian& w, int Mode)
{
    auto& s = w.selection;
    s.Transit_Selection = QString(N, QLatin1Char('0'));
    s.Natal_Selection = QString(N, QLatin1Char('0'));
    QString h;
    const auto line = [&h](const QString& text) { h += text + CRLF; };
    if (Mode == 0) {
        line(QStringLiteral("Start month = ") + w.txtMonth->text());
        line(QStringLiteral("Start day = ") + w.txtDay->text());
        line(QStringLiteral("Start year = ") + w.txtYear->text());
        line(QString());
        line(QStringLiteral("End month = ") + w.txtDiurnalMonth->text());
        line(QStringLiteral("End day = ") + w.txtDiurnalDay->text());
        line(QStringLiteral("End year = ") + w.txtDiurnalYear->text());
        line(QString());
    } else {
        line(QStringLiteral("Start year = ") + w.txtProgStartYear->text());
        line(QStringLiteral("End year = ") + w.txtProgEndYear->text());
        line(QString());
    }
    line(Mode == 0 ? QStringLiteral("Transit planets used") : QStringLiteral("Progressed planets used"));
    Read_Transit_Planets(w);
    for (int i = 1; i <= s.Transit_Planet_Count; ++i)
        line(s.Transit_Planet_Names[i]);
    if (Mode < 2) {
        line(QString());
        line(QStringLiteral("Natal planets used"));
        Read_Natal_Planets(w);
        for (int i = 1; i <= s.Natal_Planet_Count; ++i)
            line(s.Natal_Planet_Names[i]);
    }
    line(QString());
    line(QStringLiteral("Aspects selected"));
    for (platform::ui::CheckBox* c : w.chkAspects)
        if (c->Value() == 1)
            line(c->text());
    line(QString());
    return h;
}

bool Read_Research_Chart(std::int32_t Index, int alphabet, chartdata::ChartEntry& entry)
{
    const auto& r = Research;
    const QString path = r.Research_Folder + u'/' + r.Research_File_List.value(Index);
    // A file larger than any chart file is not read: it is listed as not readable.
    QByteArray bytes;
    try {
        bytes = platform::readFileBytes(path, chartfiles::Max_Chart_File_Bytes);
    } catch (const platform::RuntimeError&) {
        return false;
    }
    platform::TextReader in(aspectariancalc::researchChartText(bytes, alphabet));
    return chartdata::readChartFileInto(in, entry);
}

void setProgressedRange(VeskAspectarian& w, const QDate& start, const QDate& end)
{
    w.txtMonth->setText(QString::number(start.month()));
    w.txtDay->setText(QString::number(start.day()));
    w.txtYear->setText(QString::number(start.year()));
    w.txtDiurnalMonth->setText(QString::number(end.month()));
    w.txtDiurnalDay->setText(QString::number(end.day()));
    w.txtDiurnalYear->setText(QString::number(end.year()));
}

void recordToChart(const recordfiles::ApdRecord& record, chartfiles::ChartFileChart& natal)
{
    const recordfiles::ChartDataBlock& c = record.ChartData[0];
    natal.name = record.PrimaryName.trimmed();
    const QDate birth = recordBirthDate(record);
    natal.month = QString::number(birth.isValid() ? birth.month() : 0);
    natal.day = QString::number(birth.isValid() ? birth.day() : 0);
    natal.year = QString::number(birth.isValid() ? birth.year() : 0);
    natal.hour = QString::number(c.BirthHour);
    chartdata::applyHourRule(natal.hour, natal.am, QStringLiteral("Please fill in a value for birth hour."));
    natal.minute = QString::number(c.BirthMinute);
    natal.am = c.BirthAM_PM.text() == QLatin1String("AM");
    const float tz = c.BirthTZ.value();
    natal.tz = std::isfinite(tz) ? platform::Format(double(tz)).trimmed() : QStringLiteral("0");
    natal.place = c.BirthPlace.trimmed();
}

QString recordBlockTitle(const recordfiles::ApdRecord& record, const QString& name, int dayMonthOrder)
{
    const QDate birth = recordBirthDate(record);
    const QString date = !birth.isValid() ? QStringLiteral("?")
        : dayMonthOrder != 0              ? platform::Format(birth, QStringLiteral("dd/mm/yyyy"))
                                          : platform::Format(birth, QStringLiteral("mm/dd/yyyy"));
    return name + QStringLiteral(" - born on ") + date;
}

void oracleRun(VeskAspectarian& w, aspectariancalc::ResearchKind kind)
{
    // One run at a time (during another, said before anything is asked); its dialogs and
    // messages open over the window.
    if (!forms::noRunInProgress(&w, QStringLiteral("A research run cannot be started"), QStringLiteral("Start it")))
        return;
    forms::LongRun run(&w, forms::RunKind::Research);
    if (!run.began() || !tablesLoaded())
        return;
    auto& r = Research;
    if (!Get_Research_Folder())
        return;
    // An extension that names no alphabet is refused at once: no summary file is asked
    // for, no file is read.
    const std::optional<int> alphabet = aspectariancalc::researchAlphabet(r.Research_File_Ext);
    if (!alphabet) {
        refuse(QStringLiteral("Files ending in \".%1\" cannot be read as research charts: an extension starting with "
                              "\"x\" must be x01 to x24.")
                   .arg(r.Research_File_Ext),
            QStringLiteral("Research files not read"));
        return;
    }
    if (!Get_Summary_File(aspectariancalc::isProgression(kind) ? 1 : 0, false))
        return;
    interpstore::Scrambler.Scrambler_Alphabet_Index = std::int16_t(*alphabet);
    const QStringList files = aspectariancalc::listResearchFiles(r.Research_Folder, r.Research_File_Ext);
    if (files.isEmpty())
        return;
    if (kind == aspectariancalc::ResearchKind::Transits && !windowRangeValid(w))
        return;
    r.Research_File_List = QStringList(1) + files;
    r.Research_File_Count = std::int32_t(files.size());

    switchKindOn(w, kind);
    r.Unreadable_Files.clear();
    w.RichText1->setText(QString());
    w.RichText2->setText(QString());
    if (!writeHeader(w, kind))
        return;
    QPointer<VeskAspectarian> window(&w);
    const aspectariancalc::ResearchRequest request = researchRequest(w, kind, true);
    const QString resultFolder = r.Research_Folder + u'/' + aspectariancalc::resultFolderName(kind);
    const std::int32_t count = r.Research_File_Count;
    // A closed window or a missing selection ends the run at once; the summary keeps the
    // blocks written.
    bool endedAtOnce = false;
    bool stoppedPartial = false;
    {
        ResearchScope scope(w);
        chartdata::ChartBatch charts;
        RecordRun records(run, request, true,
            QStringLiteral("Processing chart %1 out of ") + platform::counted(count, u"chart", u"charts"), count);
        RunComputation computation(charts);
        RunDisplay display(request);
        bool selectionTested = false;
        std::optional<chartdata::ChartEntry> lastTaken;
        std::int32_t i = 0;
        RecordBatch batch;
        batch.next = [&]() -> std::optional<RecordItem> {
            if (++i > count)
                return std::nullopt;
            RecordItem item;
            item.number = i;
            item.name = r.Research_File_List[i];
            // Each file's point switches apply to its own chart only.
            item.unreadable = !Read_Research_Chart(i, *alphabet, charts.freshEntry());
            item.entry = charts.entry();
            if (item.unreadable)
                return item;
            // The selection is tested once a chart has been read.
            if (!run.window() || (!selectionTested && !selectionChosen(kind, w.selection))) {
                endedAtOnce = true;
                return std::nullopt;
            }
            if (!selectionTested)
                records.showProgress();
            selectionTested = true;
            item.record.chart = charts.request();
            item.record.birthYearText = item.entry.natal.year;
            item.record.natalCovered = aspectariancalc::natalDateCovered(item.record.chart.natal);
            item.resultName = aspectariancalc::resultFileName(item.name, kind, request.startYear, request.endYear,
                request.range.Range_Start_Digits, request.range.Range_End_Digits);
            item.record.title = QStringLiteral("Filename = ") + item.resultName;
            computation.handingOut(item.record);
            return item;
        };
        // Records taken whole; a record stopped within its days, or records left untaken
        // after a Cancel, leave the summary and the result files partial.
        std::int32_t takenWhole = 0;
        bool stoppedWithin = false;
        batch.take = [&](RecordItem& item, aspectariancalc::ResearchRecordResult& result) {
            lastTaken = item.entry;
            if (item.unreadable) {
                r.Unreadable_Files += item.name + CRLF;
                display.shownText(QStringLiteral("Problem reading file named ") + item.name + CRLF);
            } else {
                computation.took(item.entry, item.record, result);
                display.took(result, item.entry.natal.name);
                QDir().mkpath(resultFolder);
                const QString resultPath = resultFolder + u'/' + item.resultName;
                QString error;
                if (!platform::writeFileWhole(resultPath, platform::toSingleByte(result.resultText), &error)) {
                    summaryFile.drop();
                    reportUnwritten(QStringLiteral("result file"), resultPath, error);
                    return false;
                }
                if (!appendBlock(kind, result.block))
                    return false;
                display.shown(result.lines);
                stoppedWithin = stoppedWithin || result.stopped;
            }
            if (!stoppedWithin)
                ++takenWhole;
            return !run.step();
        };
        records.run(batch);
        if (endedAtOnce || !lastTaken)
            lastTaken = charts.entry();
        charts.entry() = *lastTaken;
        if (window)
            display.show(w);
        stoppedPartial = !endedAtOnce && run.stopWanted() && takenWhole < count;
    }
    finishSummary(kind);
    // Stopped by the user with the run partial, on any number of threads: said once, over
    // the run's window (not when the user closed that window).
    if (stoppedPartial)
        run.sayStopped();
    run.closeProgress();
    if (endedAtOnce)
        return;
    if (!r.Unreadable_Files.isEmpty())
        platform::MsgBox(r.Unreadable_Files, platform::vbInformation, QStringLiteral("Listed files could not be read"));
}

void searchSummary(VeskAspectarian& w, aspectariancalc::ResearchKind kind)
{
    // One run at a time (during another, said before anything is asked); its dialogs and
    // messages open over the window.
    if (!forms::noRunInProgress(&w, QStringLiteral("A research run cannot be started"), QStringLiteral("Start it")))
        return;
    forms::LongRun run(&w, forms::RunKind::Research);
    if (!run.began() || !tablesLoaded())
        return;
    auto& db = recordfiles::Current;
    switchKindOn(w, kind);
    if (!selectionChosen(w, kind))
        return;
    if (!database::GetAPDFileFilename(0, false))
        return;
    if (!recordfiles::Test_Open_File(db.Database_Path) || !recordfiles::openCurrentDatabase())
        return;
    // The windows show the chosen database too.
    database::Refresh_Record_Windows();
    // The run reads the file as it stands now through a reader of its own: what the windows
    // load, create or save meanwhile does not reach it.
    QString unread;
    const std::optional<recordfiles::RecordReader> reader = recordfiles::RecordReader::open(db.Database_Path, &unread);
    if (!reader) {
        refuse(QStringLiteral("The database %1 could not be read (%2).").arg(db.Database_Path, unread),
            QStringLiteral("Database not read"));
        return;
    }
    if (const qint64 partial = aspectariancalc::partialRecordBytes(reader->length()); partial != 0)
        platform::MsgBox(QStringLiteral("The last record of %1 is incomplete (%2 of %3 bytes): it is left out.")
                             .arg(QFileInfo(reader->path()).fileName())
                             .arg(partial)
                             .arg(recordfiles::Apd_Record_Length),
            platform::vbExclamation, QStringLiteral("Incomplete record"));
    if (!Get_Summary_File(aspectariancalc::isProgression(kind) ? 1 : 0, true))
        return;
    if (kind == aspectariancalc::ResearchKind::Transits && !windowRangeValid(w))
        return;

    QPointer<VeskAspectarian> window(&w);
    bool stoppedPartial = false;
    {
        // The buttons are locked from the moment the progress window shows.
        ResearchScope scope(w);
        platform::ui::WaitCursor hourglass;
        run.showProgress(forms::RunProgress::WithCancel);
        const std::int32_t count = reader->count();
        const bool started = window && writeHeader(w, kind);
        // The boxes show the last record's lines when the run ends.
        if (started && count > 0) {
            w.RichText1->setText(QString());
            w.RichText2->setText(QString());
        }
        const aspectariancalc::ResearchRequest request = researchRequest(w, kind, false);
        chartdata::ChartBatch charts;
        RecordRun records(run, request, false,
            QStringLiteral("Processing record %1 out of ") + platform::counted(count, u"record", u"records"), count);
        RunComputation computation(charts);
        RunDisplay display(request);
        std::optional<chartdata::ChartEntry> lastTaken;
        std::int32_t n = 0;
        RecordBatch batch;
        // The record in hand (`next` runs on this thread), each read whole over the last.
        recordfiles::ApdRecord record;
        batch.next = [&]() -> std::optional<RecordItem> {
            if (!started || ++n > count || !window)
                return std::nullopt;
            RecordItem item;
            item.number = n;
            reader->read(n, record);
            chartfiles::ChartFileChart& natal = charts.entry().natal;
            recordToChart(record, natal);
            item.entry = charts.entry();
            item.record.chart = charts.request();
            item.record.birthYearText = natal.year;
            item.record.natalCovered = aspectariancalc::natalDateCovered(item.record.chart.natal);
            item.record.title = recordBlockTitle(record, natal.name, request.Day_Month_Order);
            computation.handingOut(item.record);
            return item;
        };
        batch.take = [&](RecordItem& item, aspectariancalc::ResearchRecordResult& result) {
            lastTaken = item.entry;
            computation.took(item.entry, item.record, result);
            display.took(result, item.entry.natal.name);
            if (!appendBlock(kind, result.block))
                return false;
            display.shown(result.lines);
            if (run.step()) {
                // A Cancel as the last record ends leaves the summary whole: nothing to say.
                stoppedPartial = item.number < count;
                return false;
            }
            return true;
        };
        records.run(batch);
        if (lastTaken)
            charts.entry() = *lastTaken;
        if (window)
            display.show(w);
        if (started)
            finishSummary(kind);
    }
    if (stoppedPartial)
        run.sayStopped();
}

} // namespace aspectarian
