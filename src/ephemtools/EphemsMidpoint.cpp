/*
 * Runs the ephemeris workshop window, in which the user picks a folder, marks files in two lists
 * and starts a job that makes midpoint, harmonic, converted or merged ephemeris files. Picking a
 * folder or a filter changes one file model that both lists show. A job then gathers the names
 * into the shared Workshop state, asks for a target where it needs one, checks the files and
 * passes the names to the routines of ephemtoolscalc. Those jobs also communicate through
 * core::Settings.DataDirectory, so the output name, the target folder and the data folder have to
 * be set before the routine that writes is called. Progress and refusals appear in the status line
 * at the bottom.
 */
#include "ephemtools/EphemsMidpoint.h"

#include "core/AppState.h"
#include "dayfiles/DayFiles.h"
#include "ephemtools/DateFields.h"
#include "ephemtools/WorkshopDialogs.h"
#include "ephemtools/frmBatch.h"
#include "ephemtools/frmDisplay.h"
#include "ephemtools/frmViewASCII.h"
#include "ephemtools/mult_InputD.h"
#include "ephemtoolscalc/EphemToolsCalcState.h"
#include "ephemtoolscalc/WorkshopRoutines.h"
#include "ephemtoolscalc/WorkshopTools.h"
#include "forms/Forms.h"
#include "forms/ProgressWindows.h"
#include "platform/FileSystem.h"
#include "platform/Format.h"
#include "platform/GatheredMessages.h"
#include "platform/GeneralHelpers.h"
#include "platform/ProgramFolder.h"
#include "platform/UiServices.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/FolderTree.h"
#include "platform/ui/FormKit.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/SpinButton.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/WaitCursor.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QLabel>
#include <QListView>
#include <QMenuBar>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>
#include <tuple>

namespace ephemtools {

using platform::ui::addButton;
using platform::ui::addCheckBox;
using platform::ui::addComboBox;
using platform::ui::addFrame;
using platform::ui::addLabel;
using platform::ui::addMenuBar;
using platform::ui::addMenuItem;
using platform::ui::addOptionButton;
using platform::ui::addTextBox;
using platform::ui::placeControl;
using platform::ui::placeTwips;
using platform::ui::twipsToPixels;

namespace {

using platform::ui::OptionButton;

// The workshop's folders beneath the program folder, made at every load.
QStringList workshopFolders()
{
    QStringList folders = { QStringLiteral("adjusted_files"), QStringLiteral("ASCII_ephems"),
        QStringLiteral("ephemsbasic"), QStringLiteral("fix"), QStringLiteral("fixed_ascii"),
        QStringLiteral("fixed_binary"), QStringLiteral("binary_ephems"), QStringLiteral("merged_binary_ephems") };
    // The number is padded to two digits, so 7 gives "harm07" and 30 gives "harm30". The upper end
    // matches the range to which harmonics() clamps the number.
    for (int h = 1; h <= 30; ++h)
        folders << QStringLiteral("harm") + platform::Format(double(h), QStringLiteral("00"));
    return folders;
}

// The file patterns of optShowProperFilter(Index).
QStringList filterPatterns(int index)
{
    // The index is the position of the option button in its group. Anything other than 0 or 1
    // falls to the default and lists all .eph files.
    switch (index) {
    case 0:
        return { QStringLiteral("*1900l.eph") };
    case 1:
        // "*l.eph" also matches what the first option shows: a name ending in "1900l.eph" passes
        // both filters.
        return { QStringLiteral("*l.eph"), QStringLiteral("*h.eph"), QStringLiteral("*geo.eph"),
            QStringLiteral("*helio.eph") };
    default:
        return { QStringLiteral("*.eph") };
    }
}

// Gives folders one spelling, so that a separator can be appended later without doubling it.
// "/data//" becomes "/data", while a lone "/" is kept because the loop stops at one character; an
// empty path comes back empty.
QString withoutTrailingSeparator(QString path)
{
    while (path.size() > 1 && (path.endsWith('/') || path.endsWith('\\')))
        path.chop(1);
    return path;
}

const QString Not_Selected = QStringLiteral("You did not select any files. Start again.");

} // namespace

// The order matters: the controls and both models must exist before the filter and the folder are
// applied, and the start folder goes in last through dirList_Change, which sets up the lists, the
// tree and the data directory together.
EphemsMidpoint::EphemsMidpoint(QWidget* owner)
    : QWidget(owner, forms::OwnedWindowFlags)
    , DLog(workshopDialog())
{
    setObjectName(QStringLiteral("EphemsMidpoint"));
    // Closing must not make Qt delete the window by itself, because closeEvent hands that work to
    // forms::unloadForm.
    setAttribute(Qt::WA_DeleteOnClose, false);
    buildControls();

    // The workshop's folders; one that cannot be made is simply not there.
    for (const QString& f : workshopFolders())
        platform::makeFolder(platform::programFile(f));

    // The patterns are kept in a member as well as in the model, since Get_All_Files reads the
    // folder directly and has to apply the same filter as the lists.
    patterns_ = { QStringLiteral("*l.eph") };
    files_->setNameFilters(patterns_);

    // Where the workshop was left last time, or the program folder when that is gone.
    QString start = withoutTrailingSeparator(core::Settings.Saved_DataDirectory);
    if (start.isEmpty() || !QFileInfo(start).isDir())
        start = platform::App_Path();
    // The drive is marked before the Click handler is connected. In the other order a Click raised
    // by the marking would run drvList_Change and replace the saved folder with the top of its
    // drive.
    for (int k = 0; k < drvList->ListCount(); ++k)
        if (start.startsWith(drvList->List(k)))
            drvList->setListIndex(k);
    connect(drvList, &platform::ui::ComboBox::Click, this, &EphemsMidpoint::drvList_Change);
    dirList_Change(start);

    // The status line stays empty until a tool has something to say: the selection
    // message comes when a pair is asked for with another number of files.
    setWindowTitle(QStringLiteral("EphemsMidpoint"));
}

// Builds the menu, the tree, the two file columns and the button area, and connects them to their
// handlers. Positions and sizes are given in twips relative to the parent widget. No folder is
// chosen here; the constructor does that afterwards.
void EphemsMidpoint::buildControls()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    menuBar = addMenuBar(this, QStringLiteral("menuBar"));
    // The fixed-point, batch, adjustment and viewer windows are wired by their owner.
    mnuCreateFixed = addMenuItem(menuBar, QStringLiteral("mnuCreateFixed"), QStringLiteral("Create &Fixed"));
    mnuBatchFixed = addMenuItem(menuBar, QStringLiteral("mnuBatchFixed"), QStringLiteral("&Batch Fixed"));
    mnuConvertASCIItoBinary
        = addMenuItem(menuBar, QStringLiteral("mnuConvertASCIItoBinary"), QStringLiteral("&Convert ASCII to binary"));
    mnuMerge1750with1900 = addMenuItem(
        menuBar, QStringLiteral("mnuMerge1750with1900"), QStringLiteral("&Merge 1750 files with 1900 files"));
    mnuAdjustEphems = addMenuItem(menuBar, QStringLiteral("mnuAdjustEphems"), QStringLiteral("&Adjust ephems"));
    mnuCompareASCIIEphemFiles = addMenuItem(
        menuBar, QStringLiteral("mnuCompareASCIIEphemFiles"), QStringLiteral("Compare ASCII &ephemeris files"));
    connect(mnuCreateFixed, &QAction::triggered, this, [this] { openFixedDisplay(this); });
    connect(mnuBatchFixed, &QAction::triggered, this, [this] { openFixedBatch(this); });
    connect(mnuAdjustEphems, &QAction::triggered, this, [this] { mnuAdjustEphems_Click(this); });
    connect(mnuCompareASCIIEphemFiles, &QAction::triggered, this, [this] { openViewASCII(this); });
    connect(mnuConvertASCIItoBinary, &QAction::triggered, this, &EphemsMidpoint::mnuConvertASCIItoBinary_Click);
    connect(mnuMerge1750with1900, &QAction::triggered, this, &EphemsMidpoint::mnuMerge1750with1900_Click);
    layout->setMenuBar(menuBar);

    auto* body = new QWidget(this);
    body->setFixedSize(twipsToPixels(16500), twipsToPixels(6900));
    layout->addWidget(body);

    // Three option buttons one below the other, a control array.
    const auto options = [](std::array<OptionButton*, 3>& group, const QString& name, QWidget* parent,
                             const char* const captions[3], int left, int top, int width, int step) {
        // The three buttons share one object name and are told apart by their "Index" property.
        // Each sits one step lower: with top 330 and step 360 the abbreviation options lie at 330,
        // 690 and 1050.
        for (int k = 0; k < 3; ++k) {
            group[k] = addOptionButton(parent, name, QLatin1String(captions[k]), { left, top + k * step, width, 360 });
            group[k]->setProperty("Index", k);
        }
    };

    // Two separate models are used: this one holds directories only and feeds the tree, while
    // files_ holds files only and feeds the lists. Changing the folder or the name filter of the
    // lists therefore leaves the tree's contents alone.
    folders_ = new QFileSystemModel(this);
    folders_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    folders_->setRootPath(QDir::rootPath());
    dirList = new QTreeView(body);
    dirList->setObjectName(QStringLiteral("dirList"));
    placeTwips(dirList, { 120, 120, 3600, 5100 });
    dirList->setModel(folders_);
    dirList->setHeaderHidden(true);
    // Column 0 holds the name; the further columns of a file system model (size, type, date) are
    // hidden.
    for (int c = 1; c < folders_->columnCount(); ++c)
        dirList->hideColumn(c);
    dirList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The folder is passed as a function, so the tree gets the value folder_ has when it asks and
    // not the value from the time the window was built.
    platform::ui::followFolderInTree(dirList, folders_, [this] { return folder_; });
    // Only the user's own change in the tree picks a folder; the model's background loading
    // moves the current row too.
    connect(dirList->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
        if (current.isValid() && dirList->hasFocus())
            dirList_Change(folders_->filePath(current));
    });

    drvList = addComboBox(body, QStringLiteral("drvList"), { 120, 5340, 3600, 390 });
    for (const QFileInfo& drive : QDir::drives())
        drvList->AddItem(drive.absolutePath());

    files_ = new QFileSystemModel(this);
    files_->setFilter(QDir::Files | QDir::NoDotAndDotDot);
    // Files that do not match the filter are hidden. By default the model would show them greyed
    // out.
    files_->setNameFilterDisables(false);
    // Both lists are views of the same model, so they show the same folder and filter, but each
    // keeps a selection of its own.
    const auto fileList = [this, body](const QByteArray& name, int x, QAbstractItemView::SelectionMode mode) {
        auto* list = new QListView(body);
        list->setObjectName(QLatin1String(name));
        placeTwips(list, { x, 480, 3150, 3750 });
        list->setModel(files_);
        list->setSelectionMode(mode);
        list->setEditTriggers(QAbstractItemView::NoEditTriggers);
        return list;
    };
    // The two columns of a body: label, file list, abbreviation frame and a check box.
    static const char* const abbrevCaptions[3] = { "1 letter", "2 letter", "3 letter" };
    // Builds column n, whose label carries the number n + 1: column 1 has Label2 and column 2 has
    // Label3. The widgets come back as a tuple so that std::tie can store them in the members.
    const auto column = [&](int x, int n, QAbstractItemView::SelectionMode mode, std::array<OptionButton*, 3>& abbrevs,
                            const char* checkName, const char* checkCaption) {
        const QByteArray k = QByteArray::number(n);
        QLabel* caption = addLabel(body, QLatin1String("Label" + QByteArray::number(n + 1)),
            QLatin1String("Planet " + k + " of midpoint"), { x, 120, 3150, 330 });
        QListView* list = fileList("fil_list_" + k, x, mode);
        QGroupBox* frame = addFrame(
            body, QLatin1String("Frame" + k), QStringLiteral("Set Abbreviation Length"), { x, 4320, 3150, 1500 });
        options(abbrevs, QLatin1String("optAbbrev_" + k), frame, abbrevCaptions, 150, 330, 2850, 360);
        // Three letters is the starting choice, the same length abbrevLength falls back to when no
        // option is marked.
        abbrevs[2]->setValue(true);
        platform::ui::CheckBox* check
            = addCheckBox(body, QLatin1String(checkName), QLatin1String(checkCaption), { x, 5910, 3150, 360 });
        check->setValue(1);
        return std::tuple { caption, list, frame, check };
    };
    // The left list allows one file, the first body, while the right one allows several.
    // GetSelectedFiles relies on this arrangement: one name from the left, then the names from the
    // right.
    std::tie(Label2, fil_list_1, Frame1, chk_Underscore)
        = column(3840, 1, QAbstractItemView::SingleSelection, optAbbrev_1, "chk_Underscore", "Add underscore (_)");
    std::tie(Label3, fil_list_2, Frame2, chkUseOnlyAlphaNumeric) = column(
        7140, 2, QAbstractItemView::ExtendedSelection, optAbbrev_2, "chkUseOnlyAlphaNumeric", "Use only alpha-numeric");

    // Two half-width buttons fill one full row: the second starts at 10440 + 5940 - 2955 = 13425,
    // which leaves a gap of 30 after the first, and both rows end at 16380 within the body's width
    // of 16500.
    constexpr int right = 10440, half = 2955, full = 5940;
    cmdMakeMidpointEphems = addButton(
        body, QStringLiteral("cmdMakeMidpointEphems"), QStringLiteral("Make mdpt/ASCII"), { right, 120, half, 450 });
    connect(cmdMakeMidpointEphems, &QPushButton::clicked, this, &EphemsMidpoint::cmdMakeMidpointEphems_Click);
    cmdMakeMidpointEphems_from_Binary = addButton(body, QStringLiteral("cmdMakeMidpointEphems_from_Binary"),
        QStringLiteral("Make mdpt/Binary"), { right + full - half, 120, half, 450 });
    connect(cmdMakeMidpointEphems_from_Binary, &QPushButton::clicked, this,
        &EphemsMidpoint::cmdMakeMidpointEphems_from_Binary_Click);
    cmdBatchProcess = addButton(
        body, QStringLiteral("cmdBatchProcess"), QStringLiteral("Batch mdpt/ASCII"), { right, 660, half, 450 });
    connect(cmdBatchProcess, &QPushButton::clicked, this, &EphemsMidpoint::cmdBatchProcess_Click);
    cmdBatchProcess_from_Binary = addButton(body, QStringLiteral("cmdBatchProcess_from_Binary"),
        QStringLiteral("Batch mdpt/Binary"), { right + full - half, 660, half, 450 });
    connect(
        cmdBatchProcess_from_Binary, &QPushButton::clicked, this, &EphemsMidpoint::cmdBatchProcess_from_Binary_Click);

    // The three filter options form their own group.
    auto* filters = new QWidget(body);
    filters->setObjectName(QStringLiteral("fraShowProperFilter"));
    placeTwips(filters, { right, 1260, full, 1260 });
    static const char* const filterCaptions[3] = { "Show *1900l.eph files (ASCII)",
        "Show *l.eph;*h.eph;*geo.eph;*helio.eph files (binary)", "Show all files" };
    options(optShowProperFilter, QStringLiteral("optShowProperFilter"), filters, filterCaptions, 0, 0, full, 420);
    optShowProperFilter[0]->setValue(true); // marked, although the lists start on "*l.eph"
    // The handlers are connected after the first option has been marked, so that marking it cannot
    // run optShowProperFilter_Click.
    for (int k = 0; k < 3; ++k)
        connect(optShowProperFilter[k], &OptionButton::Click, this, [this, k] { optShowProperFilter_Click(k); });

    Label4 = addLabel(body, QStringLiteral("Label4"), QStringLiteral("Harmonic (1 - 30)"), { right, 2700, 2250, 390 });
    txtHarmonicValue = addTextBox(
        body, QStringLiteral("txtHarmonicValue"), { right + 2310, 2700, 660, 390 }, 2, QStringLiteral("1"));
    txtHarmonicValue->setAlignment(Qt::AlignCenter);
    txtHarmonicValue->setSelectAllOnFocus(true);
    connect(txtHarmonicValue, &platform::ui::TextBox::KeyPress, this, &EphemsMidpoint::txtHarmonicValue_KeyPress);
    // The arrows step the harmonic within its range.
    udLatDeg = placeControl(
        new platform::ui::SpinButton(body), QStringLiteral("udLatDeg"), { right + 3000, 2700, 300, 390 });
    // The same limits are applied again in harmonics(), because the text box can also be typed
    // into directly.
    udLatDeg->setRange(1, 30);
    udLatDeg->setIncrement(1);
    udLatDeg->setBuddy(txtHarmonicValue);

    cmdHarmonic_from_ASCII = addButton(body, QStringLiteral("cmdHarmonic_from_ASCII"),
        QStringLiteral("Convert all harmonic files from ASCII to ASCII"), { right, 3240, full, 450 });
    connect(cmdHarmonic_from_ASCII, &QPushButton::clicked, this, &EphemsMidpoint::cmdHarmonic_from_ASCII_Click);
    cmdHarmonic_from_binary = addButton(body, QStringLiteral("cmdHarmonic_from_binary"),
        QStringLiteral("Convert all harmonic files from binary to binary"), { right, 3780, full, 450 });
    connect(cmdHarmonic_from_binary, &QPushButton::clicked, this, &EphemsMidpoint::cmdHarmonic_from_binary_Click);
    cmdQuit = addButton(body, QStringLiteral("cmdQuit"), QStringLiteral("Quit"), { right, 5340, full, 450 });
    connect(cmdQuit, &QPushButton::clicked, this, &EphemsMidpoint::cmdQuit_Click);

    Label1 = addLabel(body, QStringLiteral("Label1"), QString(), { 120, 6390, 16260, 390 });
    Label1->setFrameShape(QFrame::Panel);
    Label1->setFrameShadow(QFrame::Sunken);
}

void EphemsMidpoint::setStatus(const QString& text)
{
    forms::showStatusText(Label1, text);
}

void EphemsMidpoint::drvList_Change()
{
    // A negative index means that no drive is chosen; the current folder then stays.
    if (drvList->ListIndex() >= 0)
        dirList_Change(drvList->Text());
}

// The one place where the folder changes, whether it comes from the tree, the drive box or the
// saved setting. It keeps folder_, the root of both lists, core::Settings.DataDirectory and the
// tree in step, so a new way of choosing a folder should go through here too.
void EphemsMidpoint::dirList_Change(const QString& path)
{
    const platform::ui::WaitCursor wait;
    // Set before anything else, because showFolderInTree and the function given to the tree read
    // folder_.
    folder_ = withoutTrailingSeparator(QDir::fromNativeSeparators(path));
    const QModelIndex root = files_->setRootPath(folder_);
    files_->sort(0, Qt::AscendingOrder);
    // Setting the model's root path does not move the views. Without these two calls the lists
    // would go on showing the previous folder.
    fil_list_1->setRootIndex(root);
    fil_list_2->setRootIndex(root);
    // folder_ has no trailing separator but the setting has one: "/data/eph" is stored as
    // "/data/eph/", and the root "/" stays as it is instead of becoming "//".
    core::Settings.DataDirectory = folder_.endsWith('/') ? folder_ : folder_ + '/';
    showFolderInTree();
}

void EphemsMidpoint::showFolderInTree()
{
    platform::ui::showFolderInTree(dirList, folders_, folder_);
}

// Returns the names in the order of the model's rows. Rows the model is still loading are absent,
// which is why Get_All_Files reads the folder instead of asking here.
QStringList EphemsMidpoint::listedFiles(const QListView* list) const
{
    QStringList names;
    const QModelIndex root = list->rootIndex();
    for (int r = 0; r < files_->rowCount(root); ++r)
        names << files_->fileName(files_->index(r, 0, root));
    return names;
}

void EphemsMidpoint::optShowProperFilter_Click(int Index)
{
    // The member and the model are changed together, so that a harmonic run treats the same kinds
    // of files as the lists show. One call serves both lists, since they share the model.
    patterns_ = filterPatterns(Index);
    files_->setNameFilters(patterns_);
}

void EphemsMidpoint::txtHarmonicValue_KeyPress(int& KeyAscii)
{
    // The key code is passed by reference, so the helper can alter the keystroke. The value itself
    // is checked later, when harmonics() clamps it.
    keepDigits(KeyAscii);
}

void EphemsMidpoint::cmdQuit_Click()
{
    forms::unloadForm<EphemsMidpoint>();
}

// Collects the files that match the current filter in the current folder, whatever is selected in
// the lists. The names and their count go into the shared Workshop state, replacing the previous
// selection.
void EphemsMidpoint::Get_All_Files()
{
    const platform::ui::WaitCursor wait;
    setStatus(QStringLiteral("Finding ALL files"));
    // The names the left list shows, read from the folder itself so that a list still
    // loading in the background loses none.
    ephemtoolscalc::Workshop.Selected_Files = platform::listFiles(folder_, patterns_);
    // The count is 16 bits wide, so it is capped before the cast. Uncapped, 40000 files would turn
    // into -25536, and 65536 files into 0, which harmonics() takes for an empty folder.
    ephemtoolscalc::Workshop.Num_Selected_Files
        = std::int16_t(std::min<qsizetype>(ephemtoolscalc::Workshop.Selected_Files.size(), 32767));
}

void EphemsMidpoint::GetSelectedFiles()
{
    const platform::ui::WaitCursor wait;
    setStatus(QStringLiteral("Looking for selected files"));
    const auto selectedNames = [this](const QListView* list) {
        QModelIndexList rows = list->selectionModel()->selectedIndexes();
        // Qt does not return selected indexes in any promised order, so they are sorted by row to
        // process the files in the order shown.
        std::sort(
            rows.begin(), rows.end(), [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
        QStringList names;
        // Only names are kept, without their folder, so an index that does not lie directly under
        // the list's current root must be left out: its name would be looked for in the wrong
        // folder.
        for (const QModelIndex& i : rows)
            if (i.column() == 0 && i.parent() == list->rootIndex())
                names << files_->fileName(i);
        return names;
    };
    QStringList names = selectedNames(fil_list_1);
    if (names.size() == 1) {
        names += selectedNames(fil_list_2);
        ephemtoolscalc::Workshop.Num_Selected_Files = std::int16_t(std::min<qsizetype>(names.size(), 32767));
    } else {
        ephemtoolscalc::Workshop.Num_Selected_Files = 0;
    }
    ephemtoolscalc::Workshop.Selected_Files = names;
}

// The position in the group gives the length: the first option means 1 letter, the third means 3.
int EphemsMidpoint::abbrevLength(const std::array<OptionButton*, 3>& options)
{
    for (int k = 0; k < 3; ++k)
        if (options[k]->Value())
            return k + 1;
    return 3;
}

// Takes the first num_abbrev characters that are ASCII letters or digits, in lower case, and skips
// the others. "Mo_1900l.eph" with 3 gives "mo1": the underscore is dropped and the digit moves up.
// The extension's letters count as well, so "a.eph" gives "aep". The result is shorter when the
// name has too few usable characters.
QString EphemsMidpoint::Fetch_alpha_numeric_filename(const QString& ephem_filename, int num_abbrev)
{
    QString result;
    for (const QChar c : ephem_filename) {
        if (result.size() >= num_abbrev)
            break;
        const QChar lower = c.toLower();
        if ((lower >= 'a' && lower <= 'z') || (lower >= '0' && lower <= '9'))
            result += lower;
    }
    return result;
}

// Builds the automatic output name, without extension, in Workshop.Output_Ephem_Name. With three
// letters on both sides and both boxes ticked, "Sun1900l.eph" and "Moon1900l.eph" give "sun_moo".
// With the alpha-numeric box cleared the leading characters are taken unchanged, which gives
// "Sun_Moo".
void EphemsMidpoint::GetName_of_EphemFile(const QString& ephem_filename1, const QString& ephem_filename2)
{
    const int n1 = abbrevLength(optAbbrev_1), n2 = abbrevLength(optAbbrev_2);
    const bool alnum = chkUseOnlyAlphaNumeric->Value() == 1;
    const QString part1 = alnum ? Fetch_alpha_numeric_filename(ephem_filename1, n1) : ephem_filename1.left(n1);
    const QString part2 = alnum ? Fetch_alpha_numeric_filename(ephem_filename2, n2) : ephem_filename2.left(n2);
    ephemtoolscalc::Workshop.Output_Ephem_Name
        = part1 + (chk_Underscore->Value() == 1 ? QStringLiteral("_") : QString()) + part2;
}

// GetName_of_EphemFile has to run first, because the dialog suggests the name it leaves in the
// Workshop state. On cancel the method returns false and changes neither the output folder nor the
// output name.
bool EphemsMidpoint::GetOutputFile_Filename()
{
    const std::optional<QString> chosen = showWorkshopDialog({ .kind = platform::DialogKind::Save,
        .title = QStringLiteral("Specify where to save your ASCII ephemeris files"),
        .initDir = platform::programFile(QStringLiteral("veskeph")),
        .fileName = ephemtoolscalc::Workshop.Output_Ephem_Name,
        .filter = QStringLiteral("Midpoint Ephemeris Files (*.eph) | *.eph"),
        .over = this });
    if (!chosen)
        return false;
    // The folder is kept with its separator, the name without its extension.
    const platform::PathParts parts = platform::Split_Path(*chosen);
    // A path without a folder part leaves the output folder chosen earlier in force.
    if (parts.hasFolder)
        ephemtoolscalc::Workshop.Output_Ephem_Folder = parts.folder + u'/';
    if (parts.name.endsWith(QLatin1String(".eph"), Qt::CaseInsensitive))
        ephemtoolscalc::Workshop.Output_Ephem_Name = parts.name.chopped(4);
    return true;
}

// 0 asks for a file to load, any other value for one to save. The dialog starts in
// Workshop_Folder, or in "ASCII_ephems" while that is empty. Get_directory_to_save_EPH_files
// writes the same field, so a target folder chosen there is also the next starting folder here.
std::optional<QString> EphemsMidpoint::GetEPHFileFilename(std::int16_t load_save)
{
    auto& w = ephemtoolscalc::Workshop;
    const bool save = load_save != 0;
    // A file to load names the set of text day files read (each checked as it is read); it
    // is checked itself first.
    return showWorkshopDialog({ .kind = save ? platform::DialogKind::Save : platform::DialogKind::Open,
        .title = save ? QStringLiteral("Save ASCII .eph ephemeris file")
                      : QStringLiteral("Load ASCII .eph ephemeris file (select any .eph of any planet)"),
        .initDir
        = w.Workshop_Folder.isEmpty() ? platform::programFile(QStringLiteral("ASCII_ephems")) : w.Workshop_Folder,
        .fileName = w.Workshop_File_Name,
        .filter = QStringLiteral("ASCII .eph Ephemeris Files (*.eph) | *.eph"),
        .path = &w.Workshop_File_Name,
        .folder = &w.Workshop_Folder,
        .reads = save ? std::nullopt : std::optional<qint64>(dayfiles::Max_Ascii_Ephem_File_Bytes),
        .over = this });
}

// Returns false on cancel and leaves Workshop_Folder as it was; convertOrMerge copies that field
// into the setting only after a true result.
bool EphemsMidpoint::Get_directory_to_save_EPH_files(const QString& dir_to_save)
{
    const auto folder = chooseSaveFolder(QStringLiteral("Select directory to save binary .eph files into"),
        QStringLiteral("Binary Ephemeris Files (*.eph) | *.eph"), dir_to_save);
    if (!folder)
        return false;
    ephemtoolscalc::Workshop.Workshop_Folder = *folder;
    return true;
}

// Unlike the method for binary files, this one stores the folder directly in core::Settings and
// does not touch Workshop_Folder.
bool EphemsMidpoint::Get_directory_to_save_FIXED_ASCII_EPH_files(const QString& dir_to_save)
{
    const auto folder = chooseSaveFolder(QStringLiteral("Select directory to save fixed ASCII .eph files into"),
        QStringLiteral("Fixed ASCII Ephemeris Files (*.eph) | *.eph"), dir_to_save);
    if (!folder)
        return false;
    core::Settings.FIXED_ASCIIFileParsedPathName = *folder;
    return true;
}

// The buttons come in pairs that share one method; the flag says whether the source files are
// binary (true) or text (false).
void EphemsMidpoint::cmdMakeMidpointEphems_Click()
{
    makePair(false);
}
void EphemsMidpoint::cmdMakeMidpointEphems_from_Binary_Click()
{
    makePair(true);
}
void EphemsMidpoint::cmdBatchProcess_Click()
{
    batch(false);
}
void EphemsMidpoint::cmdBatchProcess_from_Binary_Click()
{
    batch(true);
}
void EphemsMidpoint::cmdHarmonic_from_ASCII_Click()
{
    harmonics(false);
}
void EphemsMidpoint::cmdHarmonic_from_binary_Click()
{
    harmonics(true);
}
// Both menu items run the same loop; false converts text files to binary, true merges.
void EphemsMidpoint::mnuConvertASCIItoBinary_Click()
{
    convertOrMerge(false);
}
void EphemsMidpoint::mnuMerge1750with1900_Click()
{
    convertOrMerge(true);
}

// Makes the midpoint files of one pair. Binary sources are first turned into text files, since
// GetDataFromFiles is used for both kinds. Returns false only when the user cancels the output
// dialog; the conversions have already run by then.
bool EphemsMidpoint::writePair(const QString& name1, const QString& name2, bool fromBinary, bool askOutput)
{
    // It has to be a named variable that lives to the end of the method, because DataDirectory is
    // changed below; a temporary would be gone after this statement.
    const ephemtoolscalc::DataDirectoryKeeper keep;
    if (fromBinary) {
        // The source folder is read before DataDirectory is pointed at the text files, and both
        // conversions use that same value.
        const QString data = ephemtoolscalc::workshopDataFolder();
        ephemtoolscalc::Make_ASCII_from_Binary(data, name1);
        ephemtoolscalc::Make_ASCII_from_Binary(data, name2);
        core::Settings.DataDirectory = platform::programFile(QStringLiteral("ASCII_ephems")) + '/';
    }
    // The name is set before the dialog, which offers it as a suggestion. When no dialog is asked
    // for, this automatic name stands and the folder chosen earlier is used.
    GetName_of_EphemFile(name1, name2);
    if (askOutput && !askOutputFolder())
        return false;
    ephemtoolscalc::GetDataFromFiles(name1, name2);
    return true;
}

bool EphemsMidpoint::askOutputFolder()
{
    if (GetOutputFile_Filename())
        return true;
    // Callers return at once after a false result, so this message stays in the status line and is
    // not replaced by "Done".
    setStatus(QStringLiteral("Operation aborted by user"));
    return false;
}

// Handles exactly one left and one right file. Nothing is converted or asked until the count is
// right and both files have been found.
void EphemsMidpoint::makePair(bool fromBinary)
{
    const ephemtoolscalc::DataDirectoryKeeper keep;
    GetSelectedFiles();
    const QStringList& s = ephemtoolscalc::Workshop.Selected_Files;
    const int n = ephemtoolscalc::Workshop.Num_Selected_Files;
    if (n == 0) {
        setStatus(Not_Selected);
        return;
    }
    // A count of 1 means that nothing is marked on the right; a count above 2 means that several
    // files are, which is a case for batch().
    if (n != 2) {
        platform::MsgBox(
            QStringLiteral("Please select 2 and only 2 files."), platform::vbCritical, QStringLiteral("Incorrect"));
        setStatus(QStringLiteral("Please select 2 and only 2 files."));
        return;
    }
    setStatus(QStringLiteral("Processing each file and its data"));
    const QString data = ephemtoolscalc::workshopDataFolder();
    if (ephemtoolscalc::Find_Day_File(data, s[0]).isEmpty() || ephemtoolscalc::Find_Day_File(data, s[1]).isEmpty()) {
        platform::MsgBox(QStringLiteral("One or more of your selected files do not exist."), platform::vbCritical,
            QStringLiteral("Error"));
    } else if (!writePair(s[0], s[1], fromBinary, true)) {
        return;
    }
    setStatus(QStringLiteral("Done"));
}

// Pairs the left file with each file marked on the right. Four names give the pairs 0-1, 0-2 and
// 0-3; the files on the right are not paired with one another.
void EphemsMidpoint::batch(bool fromBinary)
{
    const ephemtoolscalc::DataDirectoryKeeper keep;
    GetSelectedFiles();
    // A copy, so that the loop keeps its list even if a routine it calls changes the shared
    // Workshop state.
    const QStringList s = ephemtoolscalc::Workshop.Selected_Files;
    const int n = ephemtoolscalc::Workshop.Num_Selected_Files;
    if (n == 0) {
        setStatus(Not_Selected);
        return;
    }
    setStatus(QStringLiteral("Processing each file and its data"));
    // The dialog only chooses the folder: every pair gets its own automatic name.
    GetName_of_EphemFile(s[0], n > 1 ? s[1] : QString());
    if (!askOutputFolder())
        return;
    const QString data = ephemtoolscalc::workshopDataFolder();
    const bool firstFound = !ephemtoolscalc::Find_Day_File(data, s[0]).isEmpty();
    for (int k = 1; k < n; ++k) {
        if (!firstFound || ephemtoolscalc::Find_Day_File(data, s[k]).isEmpty()) {
            platform::MsgBox(QStringLiteral("One or more of your selected files do not exist."), platform::vbCritical,
                QStringLiteral("Error"));
            // The first missing file ends the run: pairs made before it stay, those after it are
            // not tried. A missing left file stops the loop at its first step, so the message
            // comes once and not for each pair.
            break;
        }
        // No dialog is asked for here, so the call cannot return false and its result is not
        // needed.
        writePair(s[0], s[k], fromBinary, false);
    }
    setStatus(QStringLiteral("Done"));
}

// Works on the files the current filter lists, not on the selection, so the filter option decides
// what is processed. It must suit the source kind of the button pressed.
void EphemsMidpoint::harmonics(bool fromBinary)
{
    const ephemtoolscalc::DataDirectoryKeeper keep;
    // Text that is not a number converts to 0 and is raised to 1, as an empty box is; 45 is
    // lowered to 30.
    ephemtoolscalc::Workshop.Harmonic_Number
        = std::int16_t(std::clamp(txtHarmonicValue->text().trimmed().toInt(), 1, 30));
    Get_All_Files();
    if (ephemtoolscalc::Workshop.Num_Selected_Files == 0) {
        setStatus(QStringLiteral("There are no files to process. Start again."));
        return;
    }
    setStatus(QStringLiteral("Processing each file and its data"));
    // A file that cannot be used is listed with the others at the end; the rest are made.
    const platform::GatheredMessages problems(QStringLiteral("Harmonic ephemerides"));
    for (const QString& name : ephemtoolscalc::Workshop.Selected_Files) {
        if (fromBinary)
            ephemtoolscalc::Make_Harmonic_from_Binary(name);
        else
            ephemtoolscalc::Make_Harmonic_from_ASCII(name);
    }
    setStatus(QStringLiteral("Done"));
}

// Asks for the target folder first, then treats the files marked on the right one by one.
// Cancelling the dialog leaves the setting and the status line unchanged.
void EphemsMidpoint::convertOrMerge(bool merge)
{
    const ephemtoolscalc::DataDirectoryKeeper keep;
    // A reference to one of two settings, so converting and merging each remember their own
    // folder. The assignment after the dialog writes through it.
    QString& remembered
        = merge ? core::Settings.MergedBINARYFileParsedPathName : core::Settings.BINARYFileParsedPathName;
    if (!Get_directory_to_save_EPH_files(remembered))
        return;
    // Stored before the selection is checked, so the chosen folder is remembered even when no file
    // turns out to be marked.
    remembered = ephemtoolscalc::Workshop.Workshop_Folder;
    // The left list's first file stands as the first body: the files treated are those
    // selected on the right.
    const QModelIndex first = files_->index(0, 0, fil_list_1->rootIndex());
    // GetSelectedFiles gives a count of 0 unless one file is marked on the left, so the first row
    // is marked here, replacing the user's own choice there. An empty list has no first row, and
    // the run then ends with the message that nothing was selected.
    if (first.isValid())
        fil_list_1->selectionModel()->setCurrentIndex(first, QItemSelectionModel::ClearAndSelect);
    GetSelectedFiles();
    const QStringList s = ephemtoolscalc::Workshop.Selected_Files;
    const int n = ephemtoolscalc::Workshop.Num_Selected_Files;
    if (n == 0) {
        setStatus(Not_Selected);
        return;
    }
    setStatus(QStringLiteral("Processing each file and its data"));
    const QString data = ephemtoolscalc::workshopDataFolder();
    // A file that cannot be used is listed with the others at the end; the rest are made.
    const platform::GatheredMessages problems(
        merge ? QStringLiteral("Merge 1750 files with 1900 files") : QStringLiteral("Convert ASCII to binary"));
    // Starts at 1 to pass over the file marked on the left. That file is treated only if it is
    // marked on the right as well.
    for (int k = 1; k < n; ++k) {
        if (ephemtoolscalc::Find_Day_File(data, s[k]).isEmpty()) {
            platform::sayOrGather({ data + s[k] + QStringLiteral(" does not exist."), platform::vbInformation,
                QStringLiteral("No such file exists") });
            // Unlike in batch(), a missing file is passed over and the loop goes on, since each
            // file here is handled independently of the others.
            continue;
        }
        if (merge)
            ephemtoolscalc::MergeDataFromTwoBinaryFiles(s[k]);
        else
            ephemtoolscalc::Make_Binary_from_ASCII(s[k]);
    }
    setStatus(QStringLiteral("Done"));
}

void EphemsMidpoint::closeEvent(QCloseEvent* event)
{
    // The event is refused so that Qt does not close the window on its own; unloadForm does it,
    // and the window's close button takes the same path as "Quit".
    event->ignore();
    forms::unloadForm<EphemsMidpoint>();
}

void openEphemsMidpoint()
{
    forms::openForm<EphemsMidpoint>();
}

} // namespace ephemtools
