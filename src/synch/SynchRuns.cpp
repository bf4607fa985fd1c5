#include "synch/SynchRuns.h"

#include "chartdata/CalculateCharts.h"
#include "chartdata/ChartFile.h"
#include "chartdata/CurrentChart.h"
#include "chartdata/InputD.h"
#include "chartfiles/ChartFilesState.h"
#include "core/AppState.h"
#include "engine/Calendar.h"
#include "engine/ChartComputation.h"
#include "engine/EngineState.h"
#include "forms/FileDialogs.h"
#include "platform/Conversions.h"
#include "platform/GeneralHelpers.h"
#include "platform/ProgramFolder.h"
#include "platform/TextFile.h"
#include "platform/UiServices.h"
#include "platform/ui/TextBox.h"
#include "synch/PlanetPriorities_Opt.h"
#include "synch/SmallWheelOpeners.h"
#include "synch/Syn_Opt.h"
#include "synch/SynchPanes.h"
#include "synch/SynchState.h"
#include "synchcalc/SynchFiles.h"
#include "synchcalc/SynchPoints.h"
#include "synchcalc/SynchSearch.h"

#include <QFileInfo>
#include <array>

namespace synch {

namespace {

const QString& crlf()
{
    return core::Run.CRLF;
}

QString dashes()
{
    return QString(69, QLatin1Char('-'));
}

// A text file written whole; a failure is told (at most once per run when `once` is given).
bool writeResultFile(const QString& path, const QString& text, bool* once = nullptr)
{
    QString error;
    if (platform::writeFileWhole(path, platform::toSingleByte(text), &error))
        return true;
    if (once && *once)
        return false;
    if (once)
        *once = true;
    platform::MsgBox(QStringLiteral("The file ") + path + QStringLiteral(" could not be written.")
            + (error.isEmpty() ? QString() : crlf() + crlf() + error),
        platform::vbExclamation, QStringLiteral("File not written"));
    return false;
}

void noFileMessage(const QString& prompt)
{
    platform::MsgBox(prompt, platform::vbCritical, QStringLiteral("No file found"));
}

QString reportsFolder()
{
    return platform::App_Path() + QStringLiteral("/reports");
}

// Asks for a result file to save; nothing when cancelled.
std::optional<QString> askResultFile(const QString& title, const QString& extension, const QString& filter)
{
    return forms::askFileName({ .kind = platform::DialogKind::Save,
        .title = title,
        .defaultExt = extension,
        .initDir = reportsFolder(),
        .fileName = proposedResultName(QLatin1Char('.') + extension),
        .filter = filter });
}

void saveResultPane(
    SynchPanes& panes, SynchPanes::Pane pane, const QString& title, const QString& extension, const QString& filter)
{
    const std::optional<QString> path = askResultFile(title, extension, filter);
    if (!path)
        return;
    writeResultFile(*path, panes.paneText(pane) + crlf());
}

// The selection of the file in use into the pane and the lists (or the window's selection).
void loadSelection(SynchPanes& panes)
{
    if (synchcalc::Selection.Synch_From_Form) {
        Build_Synch_Planet_List(panes);
    } else {
        loadSelectionPane(panes, core::Settings.OutputNameFile_SynchOpt);
        Load_Synch_Planet_Lists(panes);
    }
}

// The numbers of a date text in the program's date order.
struct DateNumbers {
    int year = 0, month = 0, day = 0;
};
DateNumbers dateNumbers(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char('/'));
    const auto part = [&](int i) { return i < parts.size() ? int(platform::Val(parts.at(i))) : 0; };
    const bool dayFirst = core::Run.Day_Month_Order == 1;
    return { part(2), part(dayFirst ? 1 : 0), part(dayFirst ? 0 : 1) };
}

// The transit date boxes of the data-entry window (year, month, day).
void setTransitDate(int year, int month, int day)
{
    chartdata::InputD* w = chartdata::inputD();
    w->txtDiurnalYear->setText(QString::number(year));
    w->txtDiurnalMonth->setText(QString::number(month));
    w->txtDiurnalDay->setText(QString::number(day));
}

// The outer orbs of the four coordinates, from the window's orb boxes.
std::array<float, 4> outerOrbs(const SynchPanes& panes)
{
    std::array<float, 4> orbs {};
    for (int c = 0; c <= 3; ++c)
        orbs[c] = synchcalc::synchOrb(panes.orbText(c));
    return orbs;
}

// A whole number of a range box (0 when it holds none that fits).
std::int16_t rangeNumber(const SynchPanes& panes, SynchPanes::RangeBox box)
{
    bool ok = false;
    const std::int16_t n = platform::CInt(platform::Val(panes.rangeText(box)), &ok);
    return ok ? n : 0;
}

} // namespace

// ---------------------------------------------------------------- choosing and loading

bool askOneSynchFile()
{
    Files.Synch_Files_Wanted = 1;
    return Get_Synch_File_Names();
}

bool Get_Synch_File_Names()
{
    auto& f = Files;
    const SynchFileChoice before = f;
    const int wanted = std::clamp<int>(f.Synch_Files_Wanted, 1, core::Max_Synch_Files);
    f.Synch_File_List = QStringList(core::Max_Synch_Files + 1);
    f.Synch_File_Count = 1;
    for (;;) {
        const std::optional<QString> chosen = forms::askFileName({ .kind = platform::DialogKind::Open,
            .title = QStringLiteral("Load synchronization file data"),
            .defaultExt = QStringLiteral("syn"),
            .initDir = platform::App_Path(),
            .fileName = core::Settings.OutputNameFile_SynchOpt,
            .filter = QStringLiteral("Synchronization Data Files (*.syn) | *.syn") });
        if (!chosen) {
            f.Synch_File_Count = 0;
            return false;
        }
        // A file no synch planet file can be: the files chosen before stay in use.
        if (!platform::pickedFileReadable(*chosen, synchcalc::Max_Synch_File_Bytes)) {
            f = before;
            return false;
        }
        f.Synch_File_List[f.Synch_File_Count] = *chosen;
        if (f.Synch_File_Count >= wanted)
            break;
        ++f.Synch_File_Count;
    }
    core::Settings.OutputNameFile_SynchOpt = f.Synch_File_List[1];
    return true;
}

bool synchFileWithinLimit(const QString& path)
{
    return QFileInfo(path).size() <= synchcalc::Max_Synch_File_Bytes;
}

void loadSelectionPane(SynchPanes& panes, const QString& path)
{
    // Unreadable (what the whole-file reader refuses), or too large to be a synch planet
    // file: the pane keeps its text, as a failed load leaves a text box.
    const QFileInfo info(path);
    if (path.isEmpty() || path.contains(u'*') || path.contains(u'?') || !info.isFile() || info.isHidden()
        || !synchFileWithinLimit(path))
        return;
    // The lines until both lists (every point; the natal points) have met an entry they
    // leave out, which tells them more were left out: what follows is never used, and the
    // pane's text box would spend long on it.
    QString text;
    int points = 0, natals = 0;
    try {
        platform::forEachLine(
            path,
            [&](const QString& line, bool ended) {
                text += line;
                if (ended)
                    text += crlf();
                const bool natal = line.contains(QLatin1String("-n"));
                points += natal || line.contains(QLatin1String("-t")) ? 1 : 0;
                natals += natal ? 1 : 0;
                return points <= synchcalc::Max_Synch_Entries || natals <= synchcalc::Max_Synch_Entries;
            },
            synchcalc::Max_Synch_File_Bytes);
    } catch (const platform::RuntimeError&) {
        return;
    }
    panes.setPaneText(SynchPanes::SelectionPane, text);
}

void Load_Synch_Planet_Lists(SynchPanes& panes)
{
    const QString text = panes.paneText(SynchPanes::SelectionPane);
    // The work file; the day-by-day run loads the same selection every day, so an
    // unchanged file is left as it is.
    const QString work = platform::programFile(QStringLiteral("temp2g.txt"));
    bool same = false;
    try {
        same = platform::readFileBytes(work) == platform::toSingleByte(text);
    } catch (const platform::RuntimeError&) { }
    if (!same)
        writeResultFile(work, text);

    synchcalc::readPointLists(platform::splitLines(text));
    auto& s = synchcalc::Selection;
    s.Synch_Planet_Count = std::int16_t(s.Synch_Planet_List.size() - 1);
    s.Synch_Natal_Planet_Count = std::int16_t(s.Synch_Natal_Planet_List.size() - 1);
    panes.setCaption(QStringLiteral("Wizard/synchronization from ")
        + platform::Split_Path(core::Settings.OutputNameFile_SynchOpt).name);
}

QString synchPlanetListText(const QStringList& captions, const QList<bool>& ticked)
{
    const int boxes = int(std::min(captions.size(), ticked.size()));
    QString text;
    for (int i = 0; i < boxes; ++i)
        if (ticked.at(i))
            text += synchcalc::Strip_Extra_Body_Prefix(captions.at(i).toLower()).trimmed()
                + (i < core::Num_Points ? QStringLiteral("-n") : QStringLiteral("-t")) + crlf();
    return text;
}

void Build_Synch_Planet_List(SynchPanes& panes)
{
    QStringList captions;
    QList<bool> ticked;
    synOptBoxes(captions, ticked);
    panes.setPaneText(SynchPanes::SelectionPane, synchPlanetListText(captions, ticked));
}

void DisplayAllSynchFilesSelected(SynchPanes& panes)
{
    const auto& f = Files;
    // Before any file is chosen in the run, the file in use is the one the runs fall back to.
    QStringList files = f.Synch_File_List.mid(1, std::clamp<int>(f.Synch_File_Count, 0, core::Max_Synch_Files));
    if (files.isEmpty() && platform::FileExists(core::Settings.OutputNameFile_SynchOpt))
        files << core::Settings.OutputNameFile_SynchOpt;
    QString text;
    for (const QString& file : files) {
        if (synchcalc::Selection.Synch_From_Form) {
            Build_Synch_Planet_List(panes);
            text += QStringLiteral("from Select Synch Planets form") + crlf();
        } else {
            loadSelectionPane(panes, file);
            text += platform::Split_Path(file).name + crlf();
        }
        text += panes.paneText(SynchPanes::SelectionPane) + crlf() + crlf();
    }
    panes.setPaneText(SynchPanes::SelectionPane, text);
}

void cmdLoadSynchFiles_Click(SynchPanes& panes)
{
    if (!askOneSynchFile())
        return;
    if (!platform::FileExists(core::Settings.OutputNameFile_SynchOpt))
        return;
    loadSelection(panes);
    DisplayAllSynchFilesSelected(panes);
}

// ---------------------------------------------------------------- the one-day run

bool cmdCalcSynchOneDay_Click(SynchPanes& panes)
{
    auto& f = Files;
    QString& inUse = core::Settings.OutputNameFile_SynchOpt;
    if (f.Synch_File_Count < 1) {
        if (inUse.isEmpty()) {
            noFileMessage(QStringLiteral("You have not specified a synch file to use - please do so."));
            return false;
        }
        if (!platform::FileExists(inUse)) {
            noFileMessage(QStringLiteral("The file you tried to use no longer exists. Please select another file."));
            return false;
        }
        f.Synch_File_List = QStringList(core::Max_Synch_Files + 1);
        f.Synch_File_List[1] = inUse;
        f.Synch_File_Count = 1;
    }

    // Each name is looked up once, and what the searches meet is said once, at the end.
    const synchcalc::SynchRun run;
    QString natal, transit, report;
    const int count = std::clamp<int>(f.Synch_File_Count, 0, core::Max_Synch_Files);
    for (int k = 1; k <= count; ++k) {
        inUse = f.Synch_File_List.value(k);
        if (!platform::FileExists(inUse))
            continue;
        loadSelection(panes);
        const synchcalc::SynchDayTexts day = synchcalc::CalculateSynchOneDay(
            chartdata::session().Current, chartdata::session().Current.Computed, outerOrbs(panes));
        const QString closing = crlf() + dashes() + crlf() + crlf();
        natal += day.natalListing + closing;
        transit += day.transitListing + closing;
        report += day.report
            + (synchcalc::Selection.Synch_From_Form
                    ? QStringLiteral("end of synch file used from Select Synch Planets form")
                    : QStringLiteral("end of synch file used - ") + platform::Split_Path(inUse).name)
            + closing;
    }
    panes.setPaneText(SynchPanes::NatalListing, natal);
    panes.setPaneText(SynchPanes::TransitListing, transit);
    panes.setPaneText(SynchPanes::ResultsPane, report);
    DisplayAllSynchFilesSelected(panes);
    panes.setPaneText(SynchPanes::ResultsPane, synchcalc::Rearrange_Sync_Data(chartdata::session().Current));
    panes.enableViewButtons();
    return true;
}

// ---------------------------------------------------------------- the day-by-day run

QString Print_Synch_Files_Used()
{
    const auto& f = Files;
    QString text = QStringLiteral("Synchronization Files Used") + crlf();
    const int count = std::clamp<int>(f.Synch_File_Count, 0, core::Max_Synch_Files);
    for (int k = 1; k <= count; ++k) {
        const QString path = f.Synch_File_List.value(k);
        text += QLatin1Char('{') + platform::Split_Path(path).name + QLatin1Char('}') + crlf() + crlf();
        try {
            // A file gone (or grown too large) since it was chosen lists no lines.
            if (synchFileWithinLimit(path))
                for (const QString& line : platform::splitLines(
                         platform::fromSingleByte(platform::readFileBytes(path, synchcalc::Max_Synch_File_Bytes))))
                    text += line + crlf();
        } catch (const platform::RuntimeError&) { }
        text += crlf();
    }
    return text + crlf();
}

std::optional<QString> Get_SBD_File_Name()
{
    const std::optional<QString> path = askResultFile(QStringLiteral("Save synchronization day by day file data"),
        QStringLiteral("sbd"), QStringLiteral("Synchronization Day By Day Data Files (*.sbd) | *.sbd"));
    if (path)
        Files.Synch_Day_File_Name = *path;
    return path;
}

std::optional<QString> Get_S1D_File_Name()
{
    const std::optional<QString> path = askResultFile(QStringLiteral("Save synchronization one day file data"),
        QStringLiteral("s1d"), QStringLiteral("Synchronization One Day Data Files (*.s1d) | *.s1d"));
    if (path)
        Files.Synch_One_Day_File_Name = *path;
    return path;
}

void cmdCalcSynchForDays_Click(SynchPanes& panes)
{
    if (!Get_SBD_File_Name())
        return;
    Calc_Synch_For_Days(panes);
}

void Calc_Synch_For_Days(SynchPanes& panes)
{
    auto& f = Files;
    // One run for every day: each name looked up once, each problem said once at the end
    // (after the listing files below are written).
    const synchcalc::SynchRun run;
    f.Start_Month = rangeNumber(panes, SynchPanes::StartMonth);
    f.Start_Year = rangeNumber(panes, SynchPanes::StartYear);
    f.End_Month = rangeNumber(panes, SynchPanes::EndMonth);
    f.End_Year = rangeNumber(panes, SynchPanes::EndYear);
    if (f.End_Year < f.Start_Year)
        f.End_Year = f.Start_Year;
    if (f.End_Year == f.Start_Year && f.End_Month < f.Start_Month)
        f.End_Month = f.Start_Month;
    int endMonth = f.End_Month + 1, endYear = f.End_Year;
    if (endMonth == 13) {
        endMonth = 1;
        ++endYear;
    }

    std::array<QString, 32> dayTexts;
    // Each day's search replaces the listing files; only the last day's are written.
    const synchcalc::DeferredListingFiles listingsOfLastDay;
    const double stopMark = engine::Date_To_JD(endMonth, 1, endYear) - 0.5;

    // A day's chart that the engine cannot compute as asked (a transit day past the
    // ephemeris, a natal date outside it) is said once in the run, not every day.
    engine::Errors shownInRun;
    setTransitDate(f.Start_Year, f.Start_Month, 1);
    chartdata::CalculateCharts(&shownInRun);
    const double first = chartdata::session().Current.Angles.Transit_JD;
    int collectingMonth = f.Start_Month, collectingYear = f.Start_Year;
    bool writeFailureShown = false;

    const auto writeMonthFile = [&] {
        const QString& name = f.Synch_Day_File_Name;
        const QString path = name.left(std::max<qsizetype>(0, name.size() - 4)) + QLatin1Char('_')
            + QString::number(collectingMonth) + QLatin1Char('_') + QString::number(collectingYear)
            + QStringLiteral(".sbd");
        QString text = Print_Synch_Files_Used();
        for (int d = 1; d <= 31; ++d)
            if (!dayTexts[d].isEmpty())
                text += dayTexts[d] + crlf() + crlf() + crlf();
        writeResultFile(path, text, &writeFailureShown);
        dayTexts.fill(QString());
    };

    for (double step = first; step < stopMark; step += 1) {
        const DateNumbers date = dateNumbers(chartdata::convertedDate(step));
        setTransitDate(date.year, date.month, date.day);
        if (date.day == 1 && step > first + 10)
            writeMonthFile();
        if (date.day != 1) {
            collectingMonth = date.month;
            collectingYear = date.year;
        }
        chartdata::CalculateCharts(&shownInRun);
        if (!cmdCalcSynchOneDay_Click(panes))
            return; // no synch file: told once, nothing written
        if (date.day >= 1 && date.day <= 31)
            dayTexts[date.day] = QStringLiteral("START OF NEW DAY") + crlf() + panes.paneText(SynchPanes::ResultsPane)
                + QStringLiteral("-----") + crlf();
    }
    writeMonthFile();
    chartdata::CalculateCharts(&shownInRun);
}

// ---------------------------------------------------------------- saves

QString proposedResultName(const QString& extension)
{
    const chartdata::InputD* input = chartdata::loadedInputD();
    const QString natal = input ? input->txtName->text() : QString();
    const QString transit = input ? input->txtDiurnalName->text() : QString();
    const bool now = chartdata::session().Current.ChartRun.Transit_Chart_Name.toLower() == QLatin1String("now");
    return natal + (now ? QString() : transit) + extension;
}

void cmdSaveSynch_Click(SynchPanes& panes)
{
    const std::optional<QString> path = Get_S1D_File_Name();
    if (!path)
        return;
    writeResultFile(*path, panes.paneText(SynchPanes::ResultsPane) + crlf());
}

void cmdSaveNatal_Click(SynchPanes& panes)
{
    saveResultPane(panes, SynchPanes::NatalListing, QStringLiteral("Save NATAL synchronization one day file data"),
        QStringLiteral("n1d"), QStringLiteral("NATAL Synchronization One Day Data Files (*.n1d) | *.n1d"));
}

void cmdSaveTransits_Click(SynchPanes& panes)
{
    saveResultPane(panes, SynchPanes::TransitListing, QStringLiteral("Save TRANSIT synchronization one day file data"),
        QStringLiteral("t1d"), QStringLiteral("TRANSIT Synchronization One Day Data Files (*.t1d) | *.t1d"));
}

} // namespace synch
