#include "aspectarian/ResearchRuns.h"

#include "aspectarian/AspectarianState.h"
#include "aspectarian/VeskAspectarian.h"
#include "chartdata/ChartEntry.h"
#include "chartdata/ChartFile.h"
#include "chartdata/ChartInput.h"
#include "chartdata/InputD.h"
#include "chartfiles/ChartFileFormat.h"
#include "core/AppState.h"
#include "database/DatabaseDialogs.h"
#include "engine/Calendar.h"
#include "engine/ChartComputation.h"
#include "engine/EngineState.h"
#include "engine/PositionLookup.h"
#include "forms/FileDialogs.h"
#include "forms/Forms.h"
#include "forms/ProgressWindows.h"
#include "interpstore/StoreState.h"
#include "platform/BinaryFile.h"
#include "platform/FileSystem.h"
#include "platform/Format.h"
#include "platform/GeneralHelpers.h"
#include "platform/Message.h"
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

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPointer>
#include <QPushButton>
#include <algorithm>
#include <cmath>

namespace aspectarian {

namespace {

constexpr int N = core::Num_Points;
const QString CRLF = QStringLiteral("\r\n");

bool running = false;

// The message loop within a chart's aspectarian, by elapsed time: whenever
// Yield_Interval_Ms has passed since it last ran (a chart's day takes far less), so the
// windows and Cancel answer as they did, without a pass through the loop for every day of
// every chart.
constexpr qint64 Yield_Interval_Ms = 50;
qint64 yieldInterval = Yield_Interval_Ms;
QElapsedTimer lastYield;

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

// Marks a research run in progress and keeps the window's buttons disabled meanwhile.
class ResearchScope {
public:
    explicit ResearchScope(VeskAspectarian& w)
        : window_(&w)
        , frozenPainting_(&w)
    {
        running = true;
        restartYields();
        w.setRunning(true);
    }
    ~ResearchScope()
    {
        running = false;
        if (window_)
            window_->setRunning(false);
    }

private:
    QPointer<VeskAspectarian> window_;
    FrozenPainting frozenPainting_;
    // The panes' texts of every record are laid out once, the last record's, as the run
    // ends: nobody reads them in between (the progress window shows where the run is).
    platform::ui::DeferredTextLayout deferredText_;
};

// A pass through the message loop now (the progress window shows before the first
// chart); between charts and within a chart's days the run goes through it by elapsed
// time only (yieldByTime), so the progress bar, the panes and Cancel answer within 50 ms
// without a pass for every chart.
void yield()
{
    QCoreApplication::processEvents();
    lastYield.start();
}

void refuse(const QString& prompt, const QString& title)
{
    platform::MsgBox(prompt, platform::vbCritical | platform::vbOKOnly, title);
}

// Resets and reads the lists of a kind and tests them; false after the message.
bool selectionChosen(VeskAspectarian& w, aspectariancalc::ResearchKind kind)
{
    auto& s = aspectariancalc::Selection;
    s.Transit_Selection = QString(N, QLatin1Char('0'));
    if (kind == aspectariancalc::ResearchKind::ProgressedAlignments) {
        Read_Transit_Planets(w);
        if (s.Transit_Planet_Count < 2) {
            refuse(QStringLiteral("You have not chosen two or more transit planets - please do so."),
                QStringLiteral("Transit planet(s) not selected"));
            return false;
        }
        return true;
    }
    s.Natal_Selection = QString(N, QLatin1Char('0'));
    Read_Transit_Planets(w);
    Read_Natal_Planets(w);
    if (s.Transit_Planet_Count < 1) {
        refuse(QStringLiteral("You have not chosen one or more transit planets - please do so."),
            QStringLiteral("Transit planet(s) not selected"));
        return false;
    }
    if (s.Natal_Planet_Count < 1) {
        refuse(QStringLiteral("You have not chosen a natal planet - please do so."),
            QStringLiteral("Natal planet not selected"));
        return false;
    }
    return true;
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
    const aspectariancalc::RangeCheck range = aspectariancalc::Read_Range(w.rangeBoxes());
    if (range.status == aspectariancalc::RunStatus::InvalidStartDate)
        w.txtDay->setText(QString::number(range.dayBoxValue));
    else if (range.status == aspectariancalc::RunStatus::InvalidEndDate)
        w.txtDiurnalDay->setText(QString::number(range.dayBoxValue));
    else if (range.endRaised)
        platform::MsgBox(aspectariancalc::endBeforeStartNotice());
    return range.status == aspectariancalc::RunStatus::Completed;
}

// True when the natal date of the chart lies inside the ephemeris with a margin of two
// days; a chart outside it is not computed (which would say so chart after chart).
bool natalDateCovered(const chartfiles::ChartFileChart& natal)
{
    const engine::ChartMoment m = chartdata::momentOf(natal);
    const double day = engine::typedDateDayNumber(m.year, m.month, m.day);
    return engine::ephemerisCovers(day - 2) && engine::ephemerisCovers(day + 2);
}

// True when the aspectarian's range (the window's date boxes) lies inside the ephemeris,
// with a day to spare at both ends for the first day's motion and the station search.
bool rangeCovered(VeskAspectarian& w)
{
    if (aspectariancalc::Read_Range(w.rangeBoxes()).status != aspectariancalc::RunStatus::Completed)
        return false;
    const auto& r = aspectariancalc::Range;
    return engine::ephemerisCovers(r.Range_Start_JD - 1)
        && engine::ephemerisCovers(r.Range_Start_JD + r.Range_Day_Count + 1);
}

// Computes a chart of the run whose natal date lies inside the ephemeris; true when its
// natal chart was computed. A natal chart the lookups refuse (a zone or an hour that
// carries the moment outside the ephemeris) says nothing: its block gets the line that
// says so, and the run goes on. The other failures of a computation (the transit date
// refused, an aspect list cut) are shown the first time the run meets them, not for every
// record.
class RunComputation {
public:
    bool compute(chartdata::ChartBatch& charts)
    {
        const engine::ChartOutcome outcome = charts.compute();
        if (!outcome.natalComputed)
            return false;
        for (const engine::Error& error : outcome.errors) {
            if (std::find(said_.begin(), said_.end(), error) != said_.end())
                continue;
            said_.push_back(error);
            platform::MsgBox(error);
        }
        return true;
    }

private:
    engine::Errors said_;
};

// What one chart gives: its lines in order (calendar time for the progression kinds).
struct ChartEvents {
    QStringList lines;
    bool stopped = false;
};

// Sets the range, runs the aspectarian and merges, sorts and converts its lines. A chart
// whose dates lie outside the ephemeris gives the one line that says so.
ChartEvents chartEvents(VeskAspectarian& w, aspectariancalc::ResearchKind kind, const chartfiles::ChartFileChart& natal,
    bool natalCovered, bool showStatus)
{
    ChartEvents out;
    if (!natalCovered || (aspectariancalc::isProgression(kind) && !setProgressedRange(w, natal)) || !rangeCovered(w)) {
        aspectariancalc::clearPublishedLists();
        w.RichText1->setText(QString());
        out.lines << aspectariancalc::outsideEphemerisLine();
        return out;
    }
    const aspectariancalc::RunStatus status = Generate_Aspectarian(showStatus);
    if (status == aspectariancalc::RunStatus::OutsideEphemeris || status == aspectariancalc::RunStatus::InvalidStartDate
        || status == aspectariancalc::RunStatus::InvalidEndDate) {
        out.lines << aspectariancalc::outsideEphemerisLine();
        return out;
    }
    out.stopped = status == aspectariancalc::RunStatus::Stopped;
    Research.Research_Lines = aspectariancalc::mergedResearchLines();
    const double natalJD = engine::Angles.Natal_JD;
    for (qsizetype k = 1; k < Research.Research_Lines.size(); ++k) {
        QString& line = Research.Research_Lines[k];
        if (aspectariancalc::isProgression(kind))
            line = aspectariancalc::toCalendarTime(line, natalJD);
        out.lines << line;
    }
    return out;
}

QString joinedLines(const QStringList& lines)
{
    qsizetype size = 0;
    for (const QString& line : lines)
        size += line.size() + 2;
    QString text;
    text.reserve(size);
    for (const QString& line : lines) {
        text += line;
        text += CRLF;
    }
    return text;
}

// A summary block: the title, one row per line, two empty lines. The outside-ephemeris
// line is no event line and is written as it is.
QString summaryBlock(const QString& title, const QStringList& lines)
{
    qsizetype size = title.size() + 6;
    for (const QString& line : lines)
        size += std::max<qsizetype>(line.size(), 32) + 2;
    QString block;
    block.reserve(size);
    block += title;
    block += CRLF;
    const QString outside = aspectariancalc::outsideEphemerisLine();
    for (const QString& line : lines) {
        block += line == outside ? line : aspectariancalc::Reformat_for_Excel(line);
        block += CRLF;
    }
    block += CRLF;
    block += CRLF;
    return block;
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

bool appendBlock(aspectariancalc::ResearchKind kind, const QString& block)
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

} // namespace

bool researchRunning()
{
    return running;
}

void restartYields()
{
    lastYield.invalidate();
}

void setYieldInterval(qint64 milliseconds)
{
    yieldInterval = std::max<qint64>(milliseconds, 0);
}

void yieldByTime()
{
    if (lastYield.isValid() && yieldInterval > 0 && lastYield.elapsed() < yieldInterval)
        return;
    QCoreApplication::processEvents();
    lastYield.start();
}

bool Get_Research_Folder()
{
    auto& r = Research;
    platform::CommonDialog& dlg = forms::sharedFileDialog();
    dlg.CancelError = true;
    dlg.DefaultExt = QStringLiteral("x??");
    dlg.InitDir = r.Research_Folder.isEmpty() ? platform::App_Path() + QStringLiteral("/research") : r.Research_Folder;
    dlg.FileName = QString();
    dlg.Filter = QStringLiteral("Vesk Research Database Files (*.") + dlg.DefaultExt + QStringLiteral("; *.rch) | *.")
        + dlg.DefaultExt + QStringLiteral("; *.rch");
    dlg.FilterIndex = 1;
    dlg.Flags = 2048;
    platform::MsgBox(QStringLiteral("Please point to a directory where only 1 level of database files is located."),
        platform::vbInformation | platform::vbOKOnly, QStringLiteral("Notice - important"));
    dlg.DialogTitle = QStringLiteral("Select directory where only one level of research database files is located");
    const std::optional<QString> chosen = dlg.chooseFile(platform::DialogKind::Open);
    if (!chosen)
        return false;
    r.Research_File_Path = *chosen;
    const platform::PathParts parts = platform::Split_Path(*chosen);
    r.Research_File_Ext = parts.name.right(3).toLower();
    r.Research_Folder = parts.folderOr(r.Research_Folder);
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
    const std::optional<QString> chosen = forms::askFileName(platform::DialogKind::Save,
        QStringLiteral("Select directory to save the SUMMARY file and type/name the file"), QStringLiteral("csv"),
        folder.isEmpty() ? platform::App_Path() + QStringLiteral("/summary") : folder, proposed,
        QStringLiteral("Vesk Summary Research Database Files (*.csv) | *.csv"));
    if (!chosen)
        return false;
    file = *chosen;
    folder = platform::Split_Path(*chosen).folderOr(folder);
    return true;
}

QString Write_Research_Header(VeskAspectarian& w, int Mode)
{
    auto& s = aspectariancalc::Selection;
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

bool Read_Research_Chart(std::int32_t Index, chartdata::ChartEntry& entry)
{
    const auto& r = Research;
    const QString path = r.Research_Folder + u'/' + r.Research_File_List.value(Index);
    // A file larger than any chart file is not read: it is listed as not readable.
    if (QFileInfo(path).size() > chartfiles::Max_Chart_File_Bytes)
        return false;
    QByteArray bytes;
    try {
        bytes = platform::readFileBytes(path);
    } catch (const platform::RuntimeError&) {
        return false;
    }
    platform::TextReader in(aspectariancalc::researchChartText(bytes, interpstore::Scrambler.Scrambler_Alphabet_Index));
    const bool read = chartdata::readChartFileInto(in, entry);
    yieldByTime();
    return read;
}

bool setProgressedRange(VeskAspectarian& w, const chartfiles::ChartFileChart& natal)
{
    const engine::ChartMoment m = chartdata::momentOf(natal);
    const auto start = aspectariancalc::progressedDate(m.year, m.month, m.day, w.txtProgStartYear->text(), natal.year);
    const auto end = aspectariancalc::progressedDate(m.year, m.month, m.day, w.txtProgEndYear->text(), natal.year);
    if (!start || !end)
        return false;
    w.txtMonth->setText(QString::number(start->month()));
    w.txtDay->setText(QString::number(start->day()));
    w.txtYear->setText(QString::number(start->year()));
    w.txtDiurnalMonth->setText(QString::number(end->month()));
    w.txtDiurnalDay->setText(QString::number(end->day()));
    w.txtDiurnalYear->setText(QString::number(end->year()));
    return true;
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

QString recordBlockTitle(const recordfiles::ApdRecord& record, const QString& name)
{
    const QDate birth = recordBirthDate(record);
    const QString date = !birth.isValid() ? QStringLiteral("?")
        : core::Run.Day_Month_Order != 0  ? platform::Format(birth, QStringLiteral("dd/mm/yyyy"))
                                          : platform::Format(birth, QStringLiteral("mm/dd/yyyy"));
    return name + QStringLiteral(" - born on ") + date;
}

void oracleRun(VeskAspectarian& w, aspectariancalc::ResearchKind kind)
{
    if (researchRunning() || aspectariancalc::aspectarianRunning())
        return;
    auto& run = core::Run;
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
    run.Batch_Cancelled = 0;
    QPointer<VeskAspectarian> window(&w);
    // A closed window or a missing selection ends the run at once; the summary keeps the
    // blocks written.
    bool endedAtOnce = false;
    {
        ResearchScope scope(w);
        chartdata::ChartBatch charts;
        RunComputation computation;
        for (std::int32_t i = 1; i <= r.Research_File_Count; ++i) {
            const QString& name = r.Research_File_List[i];
            QString shown;
            if (!Read_Research_Chart(i, charts.entry())) {
                r.Unreadable_Files += name + CRLF;
                shown = QStringLiteral("Problem reading file named ") + name + CRLF;
            } else {
                const bool covered = natalDateCovered(charts.entry().natal) && computation.compute(charts);
                yieldByTime();
                if (!window || !selectionChosen(w, kind)) {
                    endedAtOnce = true;
                    break;
                }
                const ChartEvents events = chartEvents(w, kind, charts.entry().natal, covered, true);
                const QString folder = r.Research_Folder + u'/' + aspectariancalc::resultFolderName(kind);
                QDir().mkpath(folder);
                const QString resultName
                    = aspectariancalc::resultFileName(name, kind, w.txtProgStartYear->text(), w.txtProgEndYear->text(),
                        aspectariancalc::Range.Range_Start_Digits, aspectariancalc::Range.Range_End_Digits);
                const QString resultPath = folder + u'/' + resultName;
                shown = joinedLines(events.lines);
                QString error;
                if (!platform::writeFileWhole(resultPath, platform::toSingleByte(shown), &error)) {
                    summaryFile.drop();
                    reportUnwritten(QStringLiteral("result file"), resultPath, error);
                    break;
                }
                if (!appendBlock(kind, summaryBlock(QStringLiteral("Filename = ") + resultName, events.lines)))
                    break;
                if (events.stopped)
                    run.Batch_Cancelled = 1;
            }
            w.RichText2->setText(shown);
            yieldByTime();
            forms::deleteReleasedWindows(window);
            if (run.Batch_Cancelled == 1 || w.closeRequested())
                break;
        }
    }
    finishSummary(kind);
    if (endedAtOnce)
        return;
    run.Batch_Cancelled = 0;
    if (!r.Unreadable_Files.isEmpty())
        platform::MsgBox(r.Unreadable_Files, platform::vbInformation, QStringLiteral("Listed files could not be read"));
    if (w.closeRequested())
        forms::unloadForm<VeskAspectarian>();
}

void searchSummary(VeskAspectarian& w, aspectariancalc::ResearchKind kind)
{
    if (researchRunning() || aspectariancalc::aspectarianRunning())
        return;
    auto& run = core::Run;
    auto& db = recordfiles::Current;
    switchKindOn(w, kind);
    if (!selectionChosen(w, kind))
        return;
    if (!database::GetAPDFileFilename(0, false))
        return;
    if (!recordfiles::Test_Open_File(db.Database_Path) || !recordfiles::openCurrentDatabase())
        return;
    const qint64 length = recordfiles::Database_File().length();
    db.Database_Record_Count = aspectariancalc::wholeRecordCount(length);
    if (const qint64 partial = aspectariancalc::partialRecordBytes(length); partial != 0)
        platform::MsgBox(QStringLiteral("The last record of %1 is incomplete (%2 of %3 bytes): it is left out.")
                             .arg(QFileInfo(db.Database_Path).fileName())
                             .arg(partial)
                             .arg(recordfiles::Apd_Record_Length),
            platform::vbExclamation, QStringLiteral("Incomplete record"));
    if (!Get_Summary_File(aspectariancalc::isProgression(kind) ? 1 : 0, true))
        return;
    if (kind == aspectariancalc::ResearchKind::Transits && !windowRangeValid(w))
        return;

    QPointer<VeskAspectarian> window(&w);
    {
        // The buttons are locked from the moment the progress window shows.
        ResearchScope scope(w);
        platform::ui::WaitCursor hourglass;
        run.Batch_Cancelled = 0;
        const auto bar = [] { return forms::form<frmStatus_with_Cancel>(); };
        bar()->Picture2->Cls();
        yield();
        const std::int32_t count = db.Database_Record_Count;
        chartdata::ChartBatch charts;
        RunComputation computation;
        const bool started = window && writeHeader(w, kind);
        for (std::int32_t n = 1; started && n <= count && window; ++n) {
            forms::Show_Progress_With_Cancel(n, count);
            bar()->setWindowTitle(QStringLiteral("Processing record %1 out of %2 records").arg(n).arg(count));
            w.RichText1->setText(QString());
            w.RichText2->setText(QString());
            yieldByTime();
            if (!window)
                break;
            recordfiles::Get_Database_Record(n);
            const recordfiles::ApdRecord record = db.Database_Record;
            chartfiles::ChartFileChart& natal = charts.entry().natal;
            recordToChart(record, natal);
            const bool covered = natalDateCovered(natal) && computation.compute(charts);
            yieldByTime();
            if (!window)
                break;
            const ChartEvents events = chartEvents(w, kind, natal, covered, false);
            if (!appendBlock(kind, summaryBlock(recordBlockTitle(record, natal.name), events.lines)))
                break;
            w.RichText2->setText(joinedLines(events.lines));
            yieldByTime();
            if (!window || w.closeRequested())
                break;
            forms::deleteReleasedWindows(window);
            if (run.Batch_Cancelled == 1) {
                run.Batch_Cancelled = 0;
                const platform::DialogsOver over(&w);
                platform::MsgBox(QStringLiteral("Stopped by user - operation only partially completed"),
                    platform::vbCritical, QStringLiteral("Operation stopped by user"));
                break;
            }
        }
        forms::unloadForm<frmStatus_with_Cancel>();
        if (started)
            finishSummary(kind);
    }
    run.Batch_Cancelled = 0;
    if (window && w.closeRequested())
        forms::unloadForm<VeskAspectarian>();
}

} // namespace aspectarian
