/*
 * Lets the user pick extra bodies and midpoints in one of two windows and makes the choice current
 * for the whole program. Both windows list the body files found, collect entries in a right-hand
 * list and share loading, saving and clearing through UniversalSelectionBase. Apply hands the
 * chosen codes to applyExtraBodySelection, which closes the open point-selection dialogs, stores
 * the codes, clears the old points' option flags, reloads the ephemerides and opens the dialogs
 * again. That order matters, because the dialogs write their flags when they close and the loaders
 * work from the stored selection.
 */
#include "chartdata/ExtraBodySelection.h"

#include "chartdata/ChartDataState.h"
#include "chartdata/ChartFile.h"
#include "chartdata/PointSelection.h"
#include "chartfiles/ChartFilesState.h"
#include "chartfiles/ExtraBodies.h"
#include "chartfiles/GroupFiles.h"
#include "core/AppState.h"
#include "engine/DayFileLoaders.h"
#include "engine/EphemerisAccess.h"
#include "engine/StartupData.h"
#include "forms/FileDialogs.h"
#include "forms/Forms.h"
#include "platform/Format.h"
#include "platform/GeneralHelpers.h"
#include "platform/Message.h"
#include "platform/ProgramFolder.h"
#include "platform/TextFile.h"
#include "platform/UiServices.h"
#include "platform/ui/FormKit.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Twips.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <algorithm>

namespace chartdata {

using platform::ui::addButton;
using platform::ui::addLabel;
using platform::ui::addListBox;

using platform::ui::ListBox;
using platform::ui::twipsToPixels;

namespace {

// The unknown entries of a selection file a message names at most.
constexpr qsizetype Listed_Unknown_Entries = 20;

// A sorted list box in the fixed-pitch face, so that the pair names line up.
ListBox* list(QWidget* parent, const QString& name, const platform::ui::TwipsPlace& place)
{
    ListBox* box = addListBox(parent, name, place);
    box->setSorted(true);
    QFont courier(QStringLiteral("Courier New"));
    // Where Courier New is not installed, the hint asks Qt for another typewriter face, so the
    // columns still line up.
    courier.setStyleHint(QFont::TypeWriter);
    box->setFont(courier);
    return box;
}

// Lists the body files of the ephemeris folder into Found_Body_Files (entries
// 1..Num_Found_Body_Files) and returns their codes, in the listing's order.
QStringList recordFoundBodyFiles()
{
    auto& x = chartfiles::ExtraBodies;
    const QStringList codes = chartfiles::listBodyCodes();
    // The empty first string takes index 0, so the codes run from 1 to Num_Found_Body_Files; the
    // count leaves it out.
    x.Found_Body_Files = QStringList { QString() } + codes;
    x.Num_Found_Body_Files = int(codes.size());
    return codes;
}

// Returns the lines in the order the list shows them, which for the sorted boxes here is the
// sorted order and not the order of picking.
QStringList listEntries(const ListBox* box)
{
    QStringList entries;
    for (int i = 0; i < box->ListCount(); ++i)
        entries << box->List(i);
    return entries;
}

// Runs `handler` for a click on a list line (also on a line already highlighted) and for
// Enter on a line. A line that only becomes current (the list taking the focus, the arrow
// keys) adds nothing.
template <class W> void onListClick(ListBox* box, W* window, void (W::*handler)())
{
    // A double click can raise both signals, so the handler may run more than once for one line;
    // the duplicate check in addToSelection keeps that from adding the line again.
    QObject::connect(box, &QListWidget::itemClicked, window, [window, handler] { (window->*handler)(); });
    QObject::connect(box, &QListWidget::itemActivated, window, [window, handler] { (window->*handler)(); });
}

// An option string holds one character per point, '0' for not chosen: the first N belong to one
// chart and the next N to the transits.
constexpr int N = core::Num_Points;

// The 1750 set is in use once it was loaded, or once its menu item was chosen.
bool set1750InUse()
{
    return engine::Loaded.Ephem_1750_Loaded != 0 || core::Display.Ephem_1750_Chosen;
}

void clearExtraPositions(QString& opts)
{
    // Older or short strings are filled up with '0' to the full 2 * N characters.
    // clearExtraTransitPositions writes up to the last position without a length test, so this
    // function has to run on a string first.
    if (opts.size() < 2 * N)
        opts = opts.leftJustified(2 * N, QLatin1Char('0'));
    // Points count from 1 and characters from 0, hence k - 1. The core points keep their flags.
    for (int k = core::Num_Core_Points + 1; k <= N; ++k)
        opts[k - 1] = QLatin1Char('0');
}

void clearExtraTransitPositions(QString& opts)
{
    for (int k = core::Num_Core_Points + N + 1; k <= 2 * N; ++k)
        opts[k - 1] = QLatin1Char('0');
}

} // namespace

void applyExtraBodySelection(const QStringList& codes)
{
    // Not while a research run's threads read the bodies loaded: nothing changes.
    if (engine::ephemerisInUse()) {
        platform::MsgBox(engine::ephemerisInUseNotice());
        return;
    }
    // An open point-selection dialog stores its boxes when it unloads; let it do so before
    // the extra positions are cleared, or the old points' ticks would select the new points.
    // The crucial and blue dialogs open again afterwards with the new points.
    forms::unloadForm<Geo_Opt>();
    // Noted before the unloading, since afterwards loadedForm could no longer tell which dialogs
    // had been open.
    const bool crucialOpen = forms::loadedForm<Crucial_Opt>() != nullptr;
    const bool blueOpen = forms::loadedForm<Blue_Opt>() != nullptr;
    forms::unloadForm<Crucial_Opt>();
    forms::unloadForm<Blue_Opt>();

    auto& x = chartfiles::ExtraBodies;
    x.Num_Selected_Universals = int(codes.size());
    // Index 0 is a filler here as well: the first code is at 1 and the last at
    // Num_Selected_Universals.
    x.Selected_Universal_Names = QStringList { QString() } + codes;

    auto& s = core::Settings;
    for (QString* opts : { &s.Blue_Opts, &s.Geo_Opts, &s.Synch_Opts, &s.Crucial_Opts })
        clearExtraPositions(*opts);
    for (QString* opts : { &s.Blue_Opts, &s.Geo_Opts, &s.Synch_Opts, &s.Crucial_Opts })
        clearExtraTransitPositions(*opts);

    // Both counts go back to their starting values before the search, so that applying a second
    // selection does not build on the numbers left by the first.
    core::Tables.Num_Bodies = core::Num_Core_Points + 1;
    x.Num_Midpoint_Files_Found = 0;
    chartfiles::Find_Midpoint_Ephem_Files();

    // The day arrays are sized for the new selection before the loaders run. A problem reported by
    // a loader is shown but does not stop the remaining steps.
    engine::dimensionEphemDayArrays();
    if (const auto problems = engine::Load_1900_Ephemerides(core::Settings.Geo_Opts, 0))
        platform::MsgBox(*problems);
    // The 1750 set is reloaded only when it is in use and its folder was found; otherwise the new
    // selection affects the 1900 set alone.
    if (set1750InUse() && engine::Loaded.Ephem_Folder_Found == 1) {
        if (const auto problems = engine::Load_1750_Ephemerides(core::Settings.Geo_Opts))
            platform::MsgBox(*problems);
    }
    engine::Make_Planet_Abbrevs();

    if (crucialOpen)
        forms::openForm<Crucial_Opt>();
    if (blueOpen)
        forms::openForm<Blue_Opt>();
    // Opened whether or not it was open before: the extra points have just lost their flags, and
    // here the user can tick the new ones.
    forms::openForm<Geo_Opt>();
}

// ---------------------------------------------------------------- shared by both windows

UniversalSelectionBase::UniversalSelectionBase(QWidget* owner)
    : QWidget(owner, forms::OwnedWindowFlags)
{ }

void UniversalSelectionBase::addToSelection(const QString& entry)
{
    // The comparison is exact, including case. An entry already present is skipped without a
    // message, and the count is refreshed either way.
    if (!listEntries(lstSelectedUniversals).contains(entry))
        lstSelectedUniversals->AddItem(entry);
    Count_selected();
}

// Asks for the selection file, to load when loadsave is 0 and to save otherwise. The chosen path
// goes into ExtraBodies.OutputNameFileUNV, where both callers read it; an empty result means they
// must stop. The folder is remembered in the settings, with the program folder as the first
// default, and the size limit applies to loading only.
std::optional<QString> UniversalSelectionBase::GetUNVFileFilename(std::int16_t loadsave)
{
    auto& s = core::Settings;
    const bool save = loadsave != 0;
    // A missing file empties the list (cmdLoadFile_Click); one no selection file can be is
    // refused before anything changes.
    return forms::askFileName({ .kind = save ? platform::DialogKind::Save : platform::DialogKind::Open,
        .title = save ? QStringLiteral("Specify .unv file to save") : QStringLiteral("Specify .unv file to load"),
        .defaultExt = QStringLiteral("unv"),
        .initDir = s.UNVFileParsedPathName.isEmpty() ? platform::App_Path() : s.UNVFileParsedPathName,
        .filter = QStringLiteral(".unv Files (*.unv) | *.unv"),
        .path = &chartfiles::ExtraBodies.OutputNameFileUNV,
        .folder = &s.UNVFileParsedPathName,
        .reads = save ? std::nullopt : std::optional<qint64>(chartfiles::Max_Selection_File_Bytes),
        .over = this });
}

// Replaces the right-hand list with the accepted lines of a file. Lines are first gathered in kept
// and put into the list box after reading has ended, so a read that breaks off halfway leaves no
// partial selection. Messages about unknown or surplus entries come after the list is filled.
void UniversalSelectionBase::cmdLoadFile_Click()
{
    if (!GetUNVFileFilename(0))
        return;
    const QString& path = chartfiles::ExtraBodies.OutputNameFileUNV;
    lstSelectedUniversals->Clear();
    if (!QFileInfo::exists(path)) {
        Count_selected();
        return;
    }
    // The file is read line by line. With a limit, only the entries the window can use are
    // kept: the first ones in the list's order (case-insensitive, equal entries in file
    // order), as the sorted list would hold them first.
    const int limit = loadedEntriesLimit();
    QStringList kept;
    bool more = false;
    QStringList dropped; // the first unknown entries, for the message
    qsizetype droppedCount = 0;
    // Taken once for the whole file, so that testing a line does not list the folder again.
    const QStringList listing = chartfiles::ephemFolderListing();
    try {
        platform::forEachLine(
            path,
            [&](const QString& line, bool) {
                if (!entryAccepted(line, listing)) {
                    // Blank lines are passed over silently and not counted. Other unknown lines
                    // are all counted, but only the first 20 are kept by name.
                    if (!platform::trimBlanks(line).isEmpty() && ++droppedCount <= Listed_Unknown_Entries)
                        dropped << line;
                    return true;
                }
                // A limit of zero or less means no limit: each accepted line is kept in file
                // order.
                if (limit <= 0) {
                    kept << line;
                    return true;
                }
                // Keeps the list sorted while reading and never longer than the limit. With a
                // limit of 3 and A, C, D kept, a line B goes in at index 1 and pushes D out; a
                // line E would land at index 3 and is dropped at once. Either case sets more.
                // upper_bound places an equal entry behind the earlier one, and reading must go on
                // to the end because a late line can still sort ahead.
                const auto at = std::upper_bound(kept.cbegin(), kept.cend(), line,
                    [](const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; });
                if (at - kept.cbegin() >= limit) {
                    more = true;
                    return true;
                }
                kept.insert(at - kept.cbegin(), line);
                if (kept.size() > limit) {
                    kept.removeLast();
                    more = true;
                }
                return true;
            },
            chartfiles::Max_Selection_File_Bytes);
    } catch (const platform::RuntimeError& e) {
        // Unreadable after all (changed since it was picked): the list stays empty, and the
        // user is told why.
        platform::tellFileNotRead(path, e);
        // Everything gathered so far is thrown away, the counters too, so that neither of the two
        // messages below follows the read error.
        kept.clear();
        dropped.clear();
        droppedCount = 0;
        more = false;
    }
    for (const QString& entry : kept)
        lstSelectedUniversals->AddItem(entry);
    if (droppedCount > 0) {
        QString names = dropped.join(core::Run.CRLF);
        // With 25 unknown entries, 20 are named and the last line reads "... and 5 more".
        if (droppedCount > dropped.size())
            names += core::Run.CRLF + QStringLiteral("... and %1 more").arg(droppedCount - dropped.size());
        platform::MsgBox(QStringLiteral("These entries of ") + path
                + QStringLiteral(" name no body file of the ephemeris folder and were left out:") + core::Run.CRLF
                + core::Run.CRLF + names,
            platform::vbExclamation | platform::vbOKOnly, QStringLiteral("Unknown bodies"));
    }
    if (more)
        platform::MsgBox(
            QStringLiteral("%1 holds more than %2 planets/midpoints: the first %2 in the list's order were "
                           "loaded.")
                .arg(path)
                .arg(limit),
            platform::vbExclamation | platform::vbOKOnly, QStringLiteral("Too many selections"));
    Count_selected();
}

void UniversalSelectionBase::cmdSaveAsFile_Click()
{
    if (!GetUNVFileFilename(1))
        return;
    // Writes the entries as shown, one per line, and not the bare codes; entryAccepted in the same
    // window has to accept that form when the file is loaded again.
    chartfiles::writeTextLines(chartfiles::ExtraBodies.OutputNameFileUNV, listEntries(lstSelectedUniversals));
}

void UniversalSelectionBase::cmdClearRightList_Click()
{
    lstSelectedUniversals->Clear();
    Count_selected();
}

// ---------------------------------------------------------------- frmSelectMPS_and_core

frmSelectMPS_and_core::frmSelectMPS_and_core(QWidget* owner)
    : UniversalSelectionBase(owner)
{
    setObjectName(QStringLiteral("frmSelectMPS_and_core"));
    setWindowTitle(QStringLiteral("Select Midpoints and non-core Planets"));
    addLabel(this, QStringLiteral("Label1"), QStringLiteral("Midpoints"), { 120, 60, 3600, 255 });
    addLabel(this, QStringLiteral("Label2"), QStringLiteral("Non-core Planets"), { 3840, 60, 2400, 255 });
    addLabel(this, QStringLiteral("Label3"), QStringLiteral("Selected Planets/Midpoints"), { 6360, 60, 3600, 255 });
    // Places are left, top, width and height in twips. The three columns span 120 to 3720, 3840 to
    // 6240 and 6360 to 9960, so the window width of 10080 leaves the same margin of 120 on the
    // right; a wider column means moving its neighbours and the resize below.
    lstMidpoints = list(this, QStringLiteral("lstMidpoints"), { 120, 360, 3600, 4800 });
    lstNonMidpoints = list(this, QStringLiteral("lstNonMidpoints"), { 3840, 360, 2400, 4800 });
    lstSelectedUniversals = list(this, QStringLiteral("lstSelectedUniversals"), { 6360, 360, 3600, 4800 });
    Label4 = addLabel(this, QStringLiteral("Label4"), QString(), { 6360, 5220, 3600, 255 });
    cmdLoadFile = addButton(this, QStringLiteral("cmdLoadFile"), QStringLiteral("&Load"), { 120, 5580, 1200, 400 });
    cmdSaveAsFile
        = addButton(this, QStringLiteral("cmdSaveAsFile"), QStringLiteral("&Save"), { 1440, 5580, 1200, 400 });
    cmdApply = addButton(this, QStringLiteral("cmdApply"), QStringLiteral("&Apply"), { 2760, 5580, 1200, 400 });
    cmdHelp = addButton(this, QStringLiteral("cmdHelp"), QStringLiteral("&Help"), { 4080, 5580, 1200, 400 });
    cmdClearRightList = addButton(this, QStringLiteral("cmdClearRightList"),
        QStringLiteral("&Clear all selected planets/midpoints"), { 6360, 5580, 3600, 400 });
    cmdClearSelectedPlanetorMP = addButton(this, QStringLiteral("cmdClearSelectedPlanetorMP"),
        QStringLiteral("&Remove highlighted planet/midpoint from selected planets/midpoints"),
        { 120, 6060, 9840, 400 });
    resize(twipsToPixels(10080), twipsToPixels(6600));

    onListClick(lstMidpoints, this, &frmSelectMPS_and_core::lstMidpoints_Click);
    onListClick(lstNonMidpoints, this, &frmSelectMPS_and_core::lstNonMidpoints_Click);
    connect(cmdLoadFile, &QPushButton::clicked, this, &UniversalSelectionBase::cmdLoadFile_Click);
    connect(cmdSaveAsFile, &QPushButton::clicked, this, &UniversalSelectionBase::cmdSaveAsFile_Click);
    connect(cmdApply, &QPushButton::clicked, this, &frmSelectMPS_and_core::cmdApply_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmSelectMPS_and_core::cmdHelp_Click);
    connect(cmdClearRightList, &QPushButton::clicked, this, &UniversalSelectionBase::cmdClearRightList_Click);
    connect(cmdClearSelectedPlanetorMP, &QPushButton::clicked, this,
        &frmSelectMPS_and_core::cmdClearSelectedPlanetorMP_Click);
    // Comes last because it fills the lists and writes the count into Label4, so those widgets
    // must exist by then.
    Form_Load();
}

// Reads the folder again, sorts the codes into the midpoint or planet list, and starts with an
// empty selection. Midpoints are shown as bodyListEntry writes them, other bodies by their plain
// code, which is why Apply passes entries through entryCode.
void frmSelectMPS_and_core::Form_Load()
{
    // Filling a list moves its current line; that is no click of the user.
    const QSignalBlocker quietMidpoints(lstMidpoints), quietNonMidpoints(lstNonMidpoints);
    lstMidpoints->Clear();
    lstNonMidpoints->Clear();
    lstSelectedUniversals->Clear();
    for (const QString& code : recordFoundBodyFiles()) {
        if (chartfiles::isMidpointCode(code))
            lstMidpoints->AddItem(chartfiles::bodyListEntry(code));
        else
            lstNonMidpoints->AddItem(code);
    }
    // No line starts out highlighted; the click handlers test for an index of at least 0 before
    // they read the text.
    lstMidpoints->setListIndex(-1);
    lstNonMidpoints->setListIndex(-1);
    Count_selected();
}

void frmSelectMPS_and_core::lstMidpoints_Click()
{
    if (lstMidpoints->ListIndex() >= 0)
        addToSelection(lstMidpoints->Text());
}

void frmSelectMPS_and_core::lstNonMidpoints_Click()
{
    if (lstNonMidpoints->ListIndex() >= 0)
        addToSelection(lstNonMidpoints->Text());
}

void frmSelectMPS_and_core::cmdClearSelectedPlanetorMP_Click()
{
    // Without a highlighted line the index is negative and nothing is removed.
    const int i = lstSelectedUniversals->ListIndex();
    if (i >= 0)
        lstSelectedUniversals->RemoveItem(i);
    Count_selected();
}

void frmSelectMPS_and_core::cmdHelp_Click()
{
    // The help window is reached through a hook; while none is set, the button does nothing.
    if (ChartDataHooks.Show_frmHelpMidpointFiles)
        ChartDataHooks.Show_frmHelpMidpointFiles();
}

void frmSelectMPS_and_core::Count_selected()
{
    Label4->setText(QStringLiteral("You have selected ")
        + platform::counted(lstSelectedUniversals->ListCount(), u"planet/midpoint", u"planets/midpoints"));
}

bool frmSelectMPS_and_core::entryAccepted(const QString& line, const QStringList& listing) const
{
    // The line may be a display entry, so it is reduced to its code before the files are looked
    // up.
    return chartfiles::bodyFilesPresent(chartfiles::entryCode(line), listing);
}

int frmSelectMPS_and_core::loadedEntriesLimit() const
{
    // The same limit that Apply tests, so a freshly loaded list is not refused there; only entries
    // clicked in afterwards can exceed it.
    return chartfiles::Max_Extra_Points;
}

void frmSelectMPS_and_core::cmdApply_Click()
{
    const int n = lstSelectedUniversals->ListCount();
    // Refuses the whole selection instead of cutting it, and changes nothing. The message asks for
    // the surplus, 3 entries when 36 are chosen under a limit of 33. That 33 is typed into the
    // text, so it must be kept in step with Max_Extra_Points.
    if (n > chartfiles::Max_Extra_Points) {
        platform::MsgBox(
            QStringLiteral("You have selected too many planets/midpoints. You may only select a maximum of "
                           "33. Please use the remove button to remove ")
                + platform::counted(n - chartfiles::Max_Extra_Points, u"planet/midpoint", u"planets/midpoints")
                + QStringLiteral("."),
            platform::vbCritical | platform::vbOKOnly, QStringLiteral("Too many selections"));
        return;
    }
    QStringList codes;
    for (const QString& entry : listEntries(lstSelectedUniversals))
        codes << chartfiles::entryCode(entry);
    applyExtraBodySelection(codes);
}

// ---------------------------------------------------------------- frmUniversalSelection

frmUniversalSelection::frmUniversalSelection(QWidget* owner)
    : UniversalSelectionBase(owner)
{
    setObjectName(QStringLiteral("frmUniversalSelection"));
    setWindowTitle(QStringLiteral("Select additional planetary bodies"));
    lstUniversalBodies = list(this, QStringLiteral("lstUniversalBodies"), { 120, 120, 3600, 4800 });
    lstSelectedUniversals = list(this, QStringLiteral("lstSelectedUniversals"), { 3960, 120, 3600, 4800 });
    cmdLoadFile = addButton(this, QStringLiteral("cmdLoadFile"), QStringLiteral("Load"), { 120, 5040, 1100, 400 });
    cmdSaveAsFile = addButton(this, QStringLiteral("cmdSaveAsFile"), QStringLiteral("Save"), { 1340, 5040, 1100, 400 });
    cmdApply = addButton(this, QStringLiteral("cmdApply"), QStringLiteral("Apply"), { 2560, 5040, 1100, 400 });
    cmdClearRightList = addButton(
        this, QStringLiteral("cmdClearRightList"), QStringLiteral("Clear right list"), { 3960, 5040, 3600, 400 });
    // The right list ends at 3960 + 3600 = 7560 twips, which leaves a margin of 120 in a width of
    // 7680.
    resize(twipsToPixels(7680), twipsToPixels(5580));

    onListClick(lstUniversalBodies, this, &frmUniversalSelection::lstUniversalBodies_Click);
    connect(cmdLoadFile, &QPushButton::clicked, this, &UniversalSelectionBase::cmdLoadFile_Click);
    connect(cmdSaveAsFile, &QPushButton::clicked, this, &UniversalSelectionBase::cmdSaveAsFile_Click);
    connect(cmdApply, &QPushButton::clicked, this, &frmUniversalSelection::cmdApply_Click);
    connect(cmdClearRightList, &QPushButton::clicked, this, &UniversalSelectionBase::cmdClearRightList_Click);
    Form_Load();
}

void frmUniversalSelection::Form_Load()
{
    // Filling the list and resetting its index move the current line, so its signals are held back
    // until this function returns.
    const QSignalBlocker quiet(lstUniversalBodies);
    lstUniversalBodies->Clear();
    lstSelectedUniversals->Clear();
    for (const QString& code : recordFoundBodyFiles())
        lstUniversalBodies->AddItem(code);
    lstUniversalBodies->setListIndex(-1);
}

void frmUniversalSelection::lstUniversalBodies_Click()
{
    if (lstUniversalBodies->ListIndex() >= 0)
        addToSelection(lstUniversalBodies->Text());
}

// The twin applies its entries unchanged, so a loaded line must itself be a body code.
bool frmUniversalSelection::entryAccepted(const QString& line, const QStringList& listing) const
{
    return chartfiles::bodyFilesPresent(line, listing);
}

void frmUniversalSelection::cmdApply_Click()
{
    // No entryCode step is needed, because this window lists the plain codes, midpoints included.
    applyExtraBodySelection(listEntries(lstSelectedUniversals));
}

// ---------------------------------------------------------------- openers

void openSelectMidpoints()
{
    forms::openForm<frmSelectMPS_and_core>();
}

void openUniversalSelection()
{
    // The count tested next is filled by the window's own Form_Load, so the window has to be
    // opened first; with no body files found, it is closed again.
    forms::openForm<frmUniversalSelection>();
    if (chartfiles::ExtraBodies.Num_Found_Body_Files == 0)
        forms::unloadForm<frmUniversalSelection>();
}

} // namespace chartdata
