/*
 * Lets the user pick ephemeris files in a folder and hands them to the workshop routines that
 * write midpoint, harmonic, converted or merged files. A change of folder goes through
 * dirList_Change, which sets folder_, the root of both file lists and the DataDirectory setting
 * together. Each job first fills Workshop.Selected_Files and Workshop.Num_Selected_Files, from the
 * selection or from the whole folder, and then works from those two. The button and menu handlers
 * only pass a flag to makePair, batch, harmonics or convertOrMerge. Jobs run in the window's own
 * thread and report through setStatus, while a cancelled dialog is signalled by
 * Run.Dialog_Cancelled, which the job resets.
 */
#include "ephemtools/EphemsMidpoint.h"

#include "core/AppState.h"
#include "ephemtools/DateFields.h"
#include "ephemtools/EphemToolsState.h"
#include "ephemtools/WorkshopRoutines.h"
#include "ephemtools/WorkshopTools.h"
#include "ephemtools/frmBatch.h"
#include "ephemtools/frmDisplay.h"
#include "ephemtools/frmViewASCII.h"
#include "ephemtools/mult_InputD.h"
#include "forms/Forms.h"
#include "platform/FileSystem.h"
#include "platform/Format.h"
#include "platform/GeneralHelpers.h"
#include "platform/ProgramFolder.h"
#include "platform/UiServices.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/FolderTree.h"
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

namespace {

using platform::ui::OptionButton;

// The workshop's folders beneath the program folder, made at every load.
QStringList workshopFolders()
{
    // Eight fixed names come first, then thirty numbered ones, so the constructor tries to make 38
    // folders.
    QStringList folders = { QStringLiteral("adjusted_files"), QStringLiteral("ASCII_ephems"),
        QStringLiteral("ephemsbasic"), QStringLiteral("fix"), QStringLiteral("fixed_ascii"),
        QStringLiteral("fixed_binary"), QStringLiteral("binary_ephems"), QStringLiteral("merged_binary_ephems") };
    // The bound of 30 matches the range of udLatDeg and the clamp in harmonics(); the three have
    // to change together. The "00" format pads the number, giving harm01 up to harm30.
    for (int h = 1; h <= 30; ++h)
        folders << QStringLiteral("harm") + platform::Format(double(h), QStringLiteral("00"));
    return folders;
}

// The file patterns of optShowProperFilter(Index).
QStringList filterPatterns(int index)
{
    // Index is the position of the option button, so the order here must follow filterCaptions. An
    // index other than 0 or 1 shows every .eph file. The patterns overlap: a name ending in
    // "1900l.eph" also matches "*l.eph" and is therefore listed under index 1 too.
    switch (index) {
    case 0:
        return { QStringLiteral("*1900l.eph") };
    case 1:
        return { QStringLiteral("*l.eph"), QStringLiteral("*h.eph"), QStringLiteral("*geo.eph"),
            QStringLiteral("*helio.eph") };
    default:
        return { QStringLiteral("*.eph") };
    }
}

// Works on its own copy and removes slashes of both kinds until none is left at the end, so
// "/data//" becomes "/data". The size test keeps a lone "/" from turning into an empty path.
QString withoutTrailingSeparator(QString path)
{
    while (path.size() > 1 && (path.endsWith('/') || path.endsWith('\\')))
        path.chop(1);
    return path;
}

// Shown when GetSelectedFiles leaves the count at 0, which means that the left list does not have
// exactly one file selected, whatever is marked on the right.
const QString Not_Selected = QStringLiteral("You did not select any files. Start again.");

} // namespace

// The order matters: buildControls creates the models and lists that the rest of the constructor
// uses, and the name filter is set before dirList_Change first points the lists at a folder.
EphemsMidpoint::EphemsMidpoint(QWidget* owner)
    : QWidget(owner, Qt::Window)
    , DLog(workshopDialog())
{
    setObjectName(QStringLiteral("EphemsMidpoint"));
    // Closing must not delete the object behind the back of the forms code; closeEvent passes the
    // request to unloadForm instead.
    setAttribute(Qt::WA_DeleteOnClose, false);
    buildControls();

    // The workshop's folders; one that cannot be made is simply not there.
    for (const QString& f : workshopFolders())
        platform::makeFolder(platform::programFile(f));

    // None of the three filter options yields exactly this pattern, so once the user clicks an
    // option this starting view cannot be chosen again in the window.
    patterns_ = { QStringLiteral("*l.eph") };
    files_->setNameFilters(patterns_);

    // Where the workshop was left last time, or the program folder when that is gone.
    QString start = withoutTrailingSeparator(core::Settings.Saved_DataDirectory);
    // isDir() is false for a missing path as well as for a plain file, so both lead to the program
    // folder.
    if (start.isEmpty() || !QFileInfo(start).isDir())
        start = platform::App_Path();
    // There is no break, so if several drive paths are a prefix of the start folder, the last one
    // in the box is marked.
    for (int k = 0; k < drvList->ListCount(); ++k)
        if (start.startsWith(drvList->List(k)))
            drvList->setListIndex(k);
    // Connected only after the drive has been marked above. Otherwise a Click raised by that
    // marking would move the window to the root of the drive instead of the start folder.
    connect(drvList, &platform::ui::ComboBox::Click, this, &EphemsMidpoint::drvList_Change);
    dirList_Change(start);

    // The status line stays empty until a tool has something to say: the selection
    // message comes when a pair is asked for with another number of files.
    setWindowTitle(QStringLiteral("EphemsMidpoint"));
}

// Creates every control at a fixed position inside one body widget and connects it. The
// constructor calls it once, before anything touches the lists; the drive box is the one control
// left unconnected here.
void EphemsMidpoint::buildControls()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    menuBar = new QMenuBar(this);
    menuBar->setObjectName(QStringLiteral("menuBar"));
    // The menu bar owns each action, so nothing else has to delete it. An "&" in a caption marks
    // the shortcut letter.
    const auto addItem = [this](const char* name, const char* caption) {
        auto* a = new QAction(QString::fromLatin1(caption), menuBar);
        a->setObjectName(QLatin1String(name));
        menuBar->addAction(a);
        return a;
    };
    // The fixed-point, batch, adjustment and viewer windows are wired by their owner.
    mnuCreateFixed = addItem("mnuCreateFixed", "Create &Fixed");
    mnuBatchFixed = addItem("mnuBatchFixed", "&Batch Fixed");
    mnuConvertASCIItoBinary = addItem("mnuConvertASCIItoBinary", "&Convert ASCII to binary");
    mnuMerge1750with1900 = addItem("mnuMerge1750with1900", "&Merge 1750 files with 1900 files");
    mnuAdjustEphems = addItem("mnuAdjustEphems", "&Adjust ephems");
    mnuCompareASCIIEphemFiles = addItem("mnuCompareASCIIEphemFiles", "Compare ASCII &ephemeris files");
    connect(mnuCreateFixed, &QAction::triggered, this, [this] { openFixedDisplay(this); });
    connect(mnuBatchFixed, &QAction::triggered, this, [this] { openFixedBatch(this); });
    connect(mnuAdjustEphems, &QAction::triggered, this, [this] { mnuAdjustEphems_Click(this); });
    connect(mnuCompareASCIIEphemFiles, &QAction::triggered, this, [this] { openViewASCII(this); });
    connect(mnuConvertASCIItoBinary, &QAction::triggered, this, &EphemsMidpoint::mnuConvertASCIItoBinary_Click);
    connect(mnuMerge1750with1900, &QAction::triggered, this, &EphemsMidpoint::mnuMerge1750with1900_Click);
    layout->setMenuBar(menuBar);

    auto* body = new QWidget(this);
    body->setFixedSize(1100, 460);
    layout->addWidget(body);

    const auto label = [body](const QByteArray& name, const QByteArray& caption, QRect at) {
        auto* l = new QLabel(QString::fromLatin1(caption), body);
        l->setObjectName(QLatin1String(name));
        l->setGeometry(at);
        return l;
    };
    // The handler is a member function without arguments; Qt drops the checked flag that clicked
    // carries.
    const auto button
        = [this, body](const char* name, const char* caption, QRect at, void (EphemsMidpoint::*handler)()) {
              auto* b = new QPushButton(QString::fromLatin1(caption), body);
              b->setObjectName(QLatin1String(name));
              b->setGeometry(at);
              connect(b, &QPushButton::clicked, this, handler);
              return b;
          };
    // Fills the group so that array position, "Index" property and caption agree; abbrevLength and
    // filterPatterns depend on that order. The three buttons share one object name and differ only
    // by "Index". Each trio is given a parent of its own, which keeps the trios apart.
    const auto options = [](std::array<OptionButton*, 3>& group, const QByteArray& name, QWidget* parent,
                             const char* const captions[3], int x, int y, int width, int step) {
        for (int k = 0; k < 3; ++k) {
            group[k] = new OptionButton(QString::fromLatin1(captions[k]), parent);
            group[k]->setObjectName(QLatin1String(name));
            group[k]->setProperty("Index", k);
            group[k]->setGeometry(x, y + k * step, width, 24);
        }
    };

    folders_ = new QFileSystemModel(this);
    folders_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    folders_->setRootPath(QDir::rootPath());
    dirList = new QTreeView(body);
    dirList->setObjectName(QStringLiteral("dirList"));
    dirList->setGeometry(8, 8, 240, 340);
    dirList->setModel(folders_);
    dirList->setHeaderHidden(true);
    // Column 0 holds the folder name; the size, type and date columns of the model are hidden.
    for (int c = 1; c < folders_->columnCount(); ++c)
        dirList->hideColumn(c);
    dirList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The model reads folders in the background, so the folder may not be in the tree yet when it
    // is first asked for. Each time a folder on the way to it has loaded, the tree is positioned
    // again. The test compares plain text, so a sibling such as "/da" also matches "/data", which
    // costs just one more call.
    connect(folders_, &QFileSystemModel::directoryLoaded, this, [this](const QString& loaded) {
        if (folder_.startsWith(loaded))
            showFolderInTree();
    });
    // Only the user's own change in the tree picks a folder; the model's background loading
    // moves the current row too.
    connect(dirList->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
        if (current.isValid() && dirList->hasFocus())
            dirList_Change(folders_->filePath(current));
    });

    drvList = new platform::ui::ComboBox(body);
    drvList->setObjectName(QStringLiteral("drvList"));
    drvList->setGeometry(8, 356, 240, 26);
    for (const QFileInfo& drive : QDir::drives())
        drvList->AddItem(drive.absolutePath());

    // One model serves both lists, so they always show the same folder with the same filter, while
    // each view keeps its own selection.
    files_ = new QFileSystemModel(this);
    files_->setFilter(QDir::Files | QDir::NoDotAndDotDot);
    // With this off, files that do not match the filter are hidden instead of greyed out.
    // convertOrMerge relies on it when it takes row 0 as a usable file.
    files_->setNameFilterDisables(false);
    const auto fileList = [this, body](const QByteArray& name, int x, QAbstractItemView::SelectionMode mode) {
        auto* list = new QListView(body);
        list->setObjectName(QLatin1String(name));
        list->setGeometry(x, 32, 210, 250);
        list->setModel(files_);
        list->setSelectionMode(mode);
        list->setEditTriggers(QAbstractItemView::NoEditTriggers);
        return list;
    };
    // The two columns of a body: label, file list, abbreviation frame and a check box.
    static const char* const abbrevCaptions[3] = { "1 letter", "2 letter", "3 letter" };
    // Builds column n and returns its parts in the order in which the std::tie calls below receive
    // them. The label number runs one ahead: column 1 gets Label2 and column 2 gets Label3.
    // Abbreviations start at three letters and the check box starts checked.
    const auto column = [&](int x, int n, QAbstractItemView::SelectionMode mode, std::array<OptionButton*, 3>& abbrevs,
                            const char* checkName, const char* checkCaption) {
        const QByteArray k = QByteArray::number(n);
        QLabel* caption
            = label("Label" + QByteArray::number(n + 1), "Planet " + k + " of midpoint", QRect(x, 8, 210, 22));
        QListView* list = fileList("fil_list_" + k, x, mode);
        auto* frame = new QGroupBox(QStringLiteral("Set Abbreviation Length"), body);
        frame->setObjectName(QLatin1String("Frame" + k));
        frame->setGeometry(x, 288, 210, 100);
        options(abbrevs, "optAbbrev_" + k, frame, abbrevCaptions, 10, 22, 190, 24);
        abbrevs[2]->setValue(true);
        auto* check = new platform::ui::CheckBox(body);
        check->setText(QLatin1String(checkCaption));
        check->setObjectName(QLatin1String(checkName));
        check->setGeometry(x, 394, 210, 24);
        check->setValue(1);
        return std::tuple { caption, list, frame, check };
    };
    // The left list takes a single file and the right one several, which is what lets
    // GetSelectedFiles combine one first body with any number of second bodies.
    std::tie(Label2, fil_list_1, Frame1, chk_Underscore)
        = column(256, 1, QAbstractItemView::SingleSelection, optAbbrev_1, "chk_Underscore", "Add underscore (_)");
    std::tie(Label3, fil_list_2, Frame2, chkUseOnlyAlphaNumeric) = column(
        476, 2, QAbstractItemView::ExtendedSelection, optAbbrev_2, "chkUseOnlyAlphaNumeric", "Use only alpha-numeric");

    // The right-hand block starts at 696 and is 396 wide, so it ends at 1092 and leaves 8 of the
    // body's 1100 pixels. The second button of a row starts at 696 + 396 - 197 = 895, two pixels
    // after the first one ends at 893.
    constexpr int right = 696, half = 197, full = 396;
    cmdMakeMidpointEphems = button("cmdMakeMidpointEphems", "Make mdpt/ASCII", QRect(right, 8, half, 30),
        &EphemsMidpoint::cmdMakeMidpointEphems_Click);
    cmdMakeMidpointEphems_from_Binary = button("cmdMakeMidpointEphems_from_Binary", "Make mdpt/Binary",
        QRect(right + full - half, 8, half, 30), &EphemsMidpoint::cmdMakeMidpointEphems_from_Binary_Click);
    cmdBatchProcess = button(
        "cmdBatchProcess", "Batch mdpt/ASCII", QRect(right, 44, half, 30), &EphemsMidpoint::cmdBatchProcess_Click);
    cmdBatchProcess_from_Binary = button("cmdBatchProcess_from_Binary", "Batch mdpt/Binary",
        QRect(right + full - half, 44, half, 30), &EphemsMidpoint::cmdBatchProcess_from_Binary_Click);

    // The three filter options form their own group.
    auto* filters = new QWidget(body);
    filters->setObjectName(QStringLiteral("fraShowProperFilter"));
    filters->setGeometry(right, 84, full, 84);
    static const char* const filterCaptions[3] = { "Show *1900l.eph files (ASCII)",
        "Show *l.eph;*h.eph;*geo.eph;*helio.eph files (binary)", "Show all files" };
    options(optShowProperFilter, "optShowProperFilter", filters, filterCaptions, 0, 0, full, 28);
    optShowProperFilter[0]->setValue(true); // marked, although the lists start on "*l.eph"
    // Each connection captures its own k by value, so the handler gets the index of the button
    // that was clicked.
    for (int k = 0; k < 3; ++k)
        connect(optShowProperFilter[k], &OptionButton::Click, this, [this, k] { optShowProperFilter_Click(k); });

    Label4 = label("Label4", "Harmonic (1 - 30)", QRect(right, 180, 150, 26));
    txtHarmonicValue = new platform::ui::TextBox(body);
    txtHarmonicValue->setObjectName(QStringLiteral("txtHarmonicValue"));
    txtHarmonicValue->setGeometry(right + 154, 180, 44, 26);
    // Two characters still allow a number such as 45; harmonics() brings it into range when the
    // job starts.
    txtHarmonicValue->setMaxLength(2);
    txtHarmonicValue->setAlignment(Qt::AlignCenter);
    txtHarmonicValue->setText(QStringLiteral("1"));
    txtHarmonicValue->setSelectAllOnFocus(true);
    connect(txtHarmonicValue, &platform::ui::TextBox::KeyPress, this, &EphemsMidpoint::txtHarmonicValue_KeyPress);
    // The arrows step the harmonic within its range.
    udLatDeg = new platform::ui::SpinButton(body);
    udLatDeg->setObjectName(QStringLiteral("udLatDeg"));
    udLatDeg->setGeometry(right + 200, 180, 20, 26);
    udLatDeg->setRange(1, 30);
    udLatDeg->setIncrement(1);
    udLatDeg->setBuddy(txtHarmonicValue);

    cmdHarmonic_from_ASCII = button("cmdHarmonic_from_ASCII", "Convert all harmonic files from ASCII to ASCII",
        QRect(right, 216, full, 30), &EphemsMidpoint::cmdHarmonic_from_ASCII_Click);
    cmdHarmonic_from_binary = button("cmdHarmonic_from_binary", "Convert all harmonic files from binary to binary",
        QRect(right, 252, full, 30), &EphemsMidpoint::cmdHarmonic_from_binary_Click);
    cmdQuit = button("cmdQuit", "Quit", QRect(right, 356, full, 30), &EphemsMidpoint::cmdQuit_Click);

    Label1 = label("Label1", "", QRect(8, 426, 1084, 26));
    Label1->setFrameShape(QFrame::Panel);
    Label1->setFrameShadow(QFrame::Sunken);
}

// Repaints at once because a job keeps the event loop waiting until it ends; with setText alone
// the messages in between might never be drawn.
void EphemsMidpoint::setStatus(const QString& text)
{
    Label1->setText(text);
    Label1->repaint();
}

// An index below 0 means that no drive is chosen, and the folder then stays as it is. Otherwise
// the window moves to the root of the drive.
void EphemsMidpoint::drvList_Change()
{
    if (drvList->ListIndex() >= 0)
        dirList_Change(drvList->Text());
}

// The one place where the folder changes; the constructor, the drive box and the tree all come
// here. For "/data/eph/" folder_ becomes "/data/eph" and the DataDirectory setting "/data/eph/".
// The setting always ends in a slash, because file names are appended to it directly, and the root
// "/" is not doubled.
void EphemsMidpoint::dirList_Change(const QString& path)
{
    const platform::ui::WaitCursor wait;
    folder_ = withoutTrailingSeparator(QDir::fromNativeSeparators(path));
    // Both lists need the index returned for the new root; without it they would go on showing the
    // former folder.
    const QModelIndex root = files_->setRootPath(folder_);
    files_->sort(0, Qt::AscendingOrder);
    fil_list_1->setRootIndex(root);
    fil_list_2->setRootIndex(root);
    core::Settings.DataDirectory = folder_.endsWith('/') ? folder_ : folder_ + '/';
    showFolderInTree();
}

// Called on a change of folder and again while the tree is still loading. The platform prefix is
// needed, since the bare name would find this member.
void EphemsMidpoint::showFolderInTree()
{
    platform::ui::showFolderInTree(dirList, folders_, folder_);
}

// Returns the rows the model holds at this moment, in the order shown. While a folder is still
// loading this can be fewer than the files on disk, which is why Get_All_Files does not use it.
QStringList EphemsMidpoint::listedFiles(const QListView* list) const
{
    QStringList names;
    const QModelIndex root = list->rootIndex();
    for (int r = 0; r < files_->rowCount(root); ++r)
        names << files_->fileName(files_->index(r, 0, root));
    return names;
}

// The patterns are kept in patterns_ as well as in the model, because Get_All_Files reads the
// folder itself and must apply the same filter as the lists.
void EphemsMidpoint::optShowProperFilter_Click(int Index)
{
    patterns_ = filterPatterns(Index);
    files_->setNameFilters(patterns_);
}

// The key code is passed on by reference, so keepDigits can change it before the text box uses it.
void EphemsMidpoint::txtHarmonicValue_KeyPress(int& KeyAscii)
{
    keepDigits(KeyAscii);
}

void EphemsMidpoint::cmdQuit_Click()
{
    forms::unloadForm<EphemsMidpoint>();
}

// Takes the whole filtered folder and ignores the selection; harmonics() is its caller.
void EphemsMidpoint::Get_All_Files()
{
    const platform::ui::WaitCursor wait;
    setStatus(QStringLiteral("Finding ALL files"));
    // The names the left list shows, read from the folder itself so that a list still
    // loading in the background loses none.
    Workshop.Selected_Files = platform::listFiles(folder_, patterns_);
    // The count is a 16-bit number, so it is capped at 32767 instead of wrapping to a negative
    // value. The list itself is not shortened.
    Workshop.Num_Selected_Files = std::int16_t(std::min<qsizetype>(Workshop.Selected_Files.size(), 32767));
}

// Puts the left file at position 0 and the files selected on the right after it. One file on the
// left and three on the right give a count of 4; one on the left and none on the right give 1.
// Without a left file the count is 0 and the right list is not read. A file marked in both lists
// appears twice.
void EphemsMidpoint::GetSelectedFiles()
{
    const platform::ui::WaitCursor wait;
    setStatus(QStringLiteral("Looking for selected files"));
    const auto selectedNames = [this](const QListView* list) {
        QModelIndexList rows = list->selectionModel()->selectedIndexes();
        // selectedIndexes promises no order, so the rows are sorted to process the files in the
        // order in which they are listed.
        std::sort(
            rows.begin(), rows.end(), [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
        QStringList names;
        // Takes each row once, through column 0, and only if it lies directly in the folder now
        // shown.
        for (const QModelIndex& i : rows)
            if (i.column() == 0 && i.parent() == list->rootIndex())
                names << files_->fileName(i);
        return names;
    };
    QStringList names = selectedNames(fil_list_1);
    if (names.size() == 1) {
        names += selectedNames(fil_list_2);
        Workshop.Num_Selected_Files = std::int16_t(std::min<qsizetype>(names.size(), 32767));
    } else {
        Workshop.Num_Selected_Files = 0;
    }
    Workshop.Selected_Files = names;
}

// Position 0, 1 or 2 stands for one, two or three letters. If no button is set, the answer is 3,
// the same as the starting choice.
int EphemsMidpoint::abbrevLength(const std::array<OptionButton*, 3>& options)
{
    for (int k = 0; k < 3; ++k)
        if (options[k]->Value())
            return k + 1;
    return 3;
}

// Keeps the letters a to z and the digits, lower-cased, and stops as soon as num_abbrev characters
// are collected. "V-1 x.eph" with 3 gives "v1x": the dash and the space are skipped without
// counting. Accented letters are dropped, and a name with too few usable characters gives a
// shorter result.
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

// Builds the output name without an extension. With lengths 3 and 2, both boxes checked,
// "sun1900l.eph" and "Moon1900l.eph" give "sun_mo"; with the alpha-numeric box off the capital
// stays and the result is "sun_Mo". An empty second name leaves "sun_".
void EphemsMidpoint::GetName_of_EphemFile(const QString& ephem_filename1, const QString& ephem_filename2)
{
    const int n1 = abbrevLength(optAbbrev_1), n2 = abbrevLength(optAbbrev_2);
    const bool alnum = chkUseOnlyAlphaNumeric->Value() == 1;
    const QString part1 = alnum ? Fetch_alpha_numeric_filename(ephem_filename1, n1) : ephem_filename1.left(n1);
    const QString part2 = alnum ? Fetch_alpha_numeric_filename(ephem_filename2, n2) : ephem_filename2.left(n2);
    Workshop.Output_Ephem_Name = part1 + (chk_Underscore->Value() == 1 ? QStringLiteral("_") : QString()) + part2;
}

// Offers the name built by GetName_of_EphemFile, which therefore has to run first. If the dialog
// reports false, folder and name stay unchanged.
void EphemsMidpoint::GetOutputFile_Filename()
{
    if (!showWorkshopDialog(true, QStringLiteral("Specify where to save your ASCII ephemeris files"),
            QStringLiteral("Midpoint Ephemeris Files (*.eph) | *.eph"), Workshop.Output_Ephem_Name,
            platform::programFile(QStringLiteral("veskeph"))))
        return;
    const QString name = platform::Split_Path(DLog.FileName);
    // Parsed_Folder is filled by the Split_Path call just above, so these two lines cannot be
    // swapped.
    Workshop.Output_Ephem_Folder = platform::PathSplit.Parsed_Folder + '/';
    // Only a name ending in .eph, in either case, replaces the proposed one: "abc.EPH" is stored
    // as "abc". With another ending the new folder counts but the automatic name stays.
    if (name.endsWith(QLatin1String(".eph"), Qt::CaseInsensitive))
        Workshop.Output_Ephem_Name = name.chopped(4);
}

// A load_save of 0 opens a load dialog, and other values open a save dialog. It starts in the
// folder used last, or in ASCII_ephems if there is none, and changes nothing when the dialog
// reports false.
void EphemsMidpoint::GetEPHFileFilename(std::int16_t load_save)
{
    const bool save = load_save != 0;
    const QString start = Workshop.Workshop_Folder.isEmpty() ? platform::programFile(QStringLiteral("ASCII_ephems"))
                                                             : Workshop.Workshop_Folder;
    if (!showWorkshopDialog(save,
            save ? QStringLiteral("Save ASCII .eph ephemeris file")
                 : QStringLiteral("Load ASCII .eph ephemeris file (select any .eph of any planet)"),
            QStringLiteral("ASCII .eph Ephemeris Files (*.eph) | *.eph"), Workshop.Workshop_File_Name, start))
        return;
    Workshop.Workshop_File_Name = DLog.FileName;
    // Called for its side effect on PathSplit, which the next line reads; the returned name is not
    // needed.
    platform::Split_Path(DLog.FileName);
    Workshop.Workshop_Folder = platform::PathSplit.Parsed_Folder;
}

// Without a chosen folder Workshop_Folder keeps its old value, so a caller has to test
// Run.Dialog_Cancelled before using it, as convertOrMerge does.
void EphemsMidpoint::Get_directory_to_save_EPH_files(const QString& dir_to_save)
{
    if (const auto folder = chooseSaveFolder(QStringLiteral("Select directory to save binary .eph files into"),
            QStringLiteral("Binary Ephemeris Files (*.eph) | *.eph"), dir_to_save))
        Workshop.Workshop_Folder = *folder;
}

void EphemsMidpoint::Get_directory_to_save_FIXED_ASCII_EPH_files(const QString& dir_to_save)
{
    if (const auto folder = chooseSaveFolder(QStringLiteral("Select directory to save fixed ASCII .eph files into"),
            QStringLiteral("Fixed ASCII Ephemeris Files (*.eph) | *.eph"), dir_to_save))
        core::Settings.FIXED_ASCIIFileParsedPathName = *folder;
}

// In this handler and the five after it the flag tells whether the source files are binary (true)
// or ASCII (false).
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
// Here and in the next handler the flag selects the job instead: false converts ASCII to binary,
// true merges.
void EphemsMidpoint::mnuConvertASCIItoBinary_Click()
{
    convertOrMerge(false);
}
void EphemsMidpoint::mnuMerge1750with1900_Click()
{
    convertOrMerge(true);
}

// Makes one midpoint file and returns false only if the output dialog was asked for and cancelled.
// Binary sources are first turned into ASCII, and DataDirectory is then set to the ASCII_ephems
// folder before GetDataFromFiles runs. That conversion comes before the dialog, so it has already
// happened when the user cancels.
bool EphemsMidpoint::writePair(const QString& name1, const QString& name2, bool fromBinary, bool askOutput)
{
    const DataDirectoryKeeper keep;
    if (fromBinary) {
        const QString data = workshopDataFolder();
        Make_ASCII_from_Binary(data, name1);
        Make_ASCII_from_Binary(data, name2);
        core::Settings.DataDirectory = platform::programFile(QStringLiteral("ASCII_ephems")) + '/';
    }
    // Runs for every pair, so in a batch this automatic name replaces the one typed in the folder
    // dialog. In a single pair the dialog comes afterwards and can still change it.
    GetName_of_EphemFile(name1, name2);
    if (askOutput && !askOutputFolder())
        return false;
    GetDataFromFiles(name1, name2);
    return true;
}

// Resets the cancel flag once it has been seen; left at 1, it would make the next job look
// cancelled too.
bool EphemsMidpoint::askOutputFolder()
{
    GetOutputFile_Filename();
    if (core::Run.Dialog_Cancelled == 0)
        return true;
    core::Run.Dialog_Cancelled = 0;
    setStatus(QStringLiteral("Operation aborted by user"));
    return false;
}

// Needs exactly one file on each side. A count of 0 means that the left file is missing and gets
// its own message; a count of 1, or one above 2, is refused with a message box.
void EphemsMidpoint::makePair(bool fromBinary)
{
    const DataDirectoryKeeper keep;
    GetSelectedFiles();
    const QStringList& s = Workshop.Selected_Files;
    const int n = Workshop.Num_Selected_Files;
    if (n == 0) {
        setStatus(Not_Selected);
        return;
    }
    if (n != 2) {
        platform::MsgBox(
            QStringLiteral("Please select 2 and only 2 files."), platform::vbCritical, QStringLiteral("Incorrect"));
        setStatus(QStringLiteral("Please select 2 and only 2 files."));
        return;
    }
    setStatus(QStringLiteral("Processing each file and its data"));
    const QString data = workshopDataFolder();
    // Both files are looked up before anything is converted or asked; an empty result means that
    // no file was found.
    if (Find_Day_File(data, s[0]).isEmpty() || Find_Day_File(data, s[1]).isEmpty()) {
        platform::MsgBox(QStringLiteral("One or more of your selected files do not exist."), platform::vbCritical,
            QStringLiteral("Error"));
    } else if (!writePair(s[0], s[1], fromBinary, true)) {
        // Leaves before "Done" is set, so the abort message from askOutputFolder stays visible.
        return;
    }
    setStatus(QStringLiteral("Done"));
}

// Pairs the left file with each file selected on the right: A on the left and B, C, D on the right
// give n = 4 and the pairs A-B, A-C and A-D. With nothing selected on the right the loop does not
// run at all.
void EphemsMidpoint::batch(bool fromBinary)
{
    const DataDirectoryKeeper keep;
    GetSelectedFiles();
    // A copy, unlike the reference in makePair, so the loop does not depend on what happens to the
    // Workshop list while the pairs are written.
    const QStringList s = Workshop.Selected_Files;
    const int n = Workshop.Num_Selected_Files;
    if (n == 0) {
        setStatus(Not_Selected);
        return;
    }
    setStatus(QStringLiteral("Processing each file and its data"));
    // The dialog only chooses the folder: every pair gets its own automatic name.
    GetName_of_EphemFile(s[0], n > 1 ? s[1] : QString());
    if (!askOutputFolder())
        return;
    const QString data = workshopDataFolder();
    // The left file belongs to every pair, so it is looked up once, ahead of the loop.
    const bool firstFound = !Find_Day_File(data, s[0]).isEmpty();
    for (int k = 1; k < n; ++k) {
        if (!firstFound || Find_Day_File(data, s[k]).isEmpty()) {
            platform::MsgBox(QStringLiteral("One or more of your selected files do not exist."), platform::vbCritical,
                QStringLiteral("Error"));
            // A missing file ends the whole batch; the pairs handled before it are kept.
            break;
        }
        writePair(s[0], s[k], fromBinary, false);
    }
    setStatus(QStringLiteral("Done"));
}

// Treats all files that match the current filter, not the selected ones, and applies the one
// harmonic number to each.
void EphemsMidpoint::harmonics(bool fromBinary)
{
    const DataDirectoryKeeper keep;
    // toInt gives 0 for an empty or unreadable text, which the clamp turns into 1; an entry of 45
    // becomes 30.
    Workshop.Harmonic_Number = std::int16_t(std::clamp(txtHarmonicValue->text().trimmed().toInt(), 1, 30));
    Get_All_Files();
    if (Workshop.Num_Selected_Files == 0) {
        setStatus(QStringLiteral("There are no files to process. Start again."));
        return;
    }
    setStatus(QStringLiteral("Processing each file and its data"));
    // Walks the Workshop list itself, so the two routines called here must not add to or replace
    // Selected_Files.
    for (const QString& name : Workshop.Selected_Files) {
        if (fromBinary)
            Make_Harmonic_from_Binary(name);
        else
            Make_Harmonic_from_ASCII(name);
    }
    setStatus(QStringLiteral("Done"));
}

// Asks for the target folder first and then treats the files selected on the right, one by one.
// Cancelling the dialog ends the job before the selection is touched.
void EphemsMidpoint::convertOrMerge(bool merge)
{
    const DataDirectoryKeeper keep;
    // A reference to the setting that belongs to the job: it supplies the folder offered now and
    // receives the chosen one below, so converting and merging remember separate folders.
    QString& remembered
        = merge ? core::Settings.MergedBINARYFileParsedPathName : core::Settings.BINARYFileParsedPathName;
    Get_directory_to_save_EPH_files(remembered);
    if (core::Run.Dialog_Cancelled != 0) {
        core::Run.Dialog_Cancelled = 0;
        return;
    }
    remembered = Workshop.Workshop_Folder;
    // The left list's first file stands as the first body: the files treated are those
    // selected on the right.
    const QModelIndex first = files_->index(0, 0, fil_list_1->rootIndex());
    // GetSelectedFiles returns nothing unless one file is selected on the left, so the first row
    // is selected here, replacing the user's choice. In an empty folder the index is invalid and
    // the count becomes 0.
    if (first.isValid())
        fil_list_1->selectionModel()->setCurrentIndex(first, QItemSelectionModel::ClearAndSelect);
    GetSelectedFiles();
    const QStringList s = Workshop.Selected_Files;
    const int n = Workshop.Num_Selected_Files;
    if (n == 0) {
        setStatus(Not_Selected);
        return;
    }
    setStatus(QStringLiteral("Processing each file and its data"));
    const QString data = workshopDataFolder();
    for (int k = 1; k < n; ++k) {
        if (Find_Day_File(data, s[k]).isEmpty()) {
            platform::MsgBox(data + s[k] + QStringLiteral(" does not exist."), platform::vbInformation,
                QStringLiteral("No such file exists"));
            // Unlike in batch(), a missing file is skipped and the others are still treated, since
            // none of them depends on it.
            continue;
        }
        if (merge)
            MergeDataFromTwoBinaryFiles(s[k]);
        else
            Make_Binary_from_ASCII(s[k]);
    }
    setStatus(QStringLiteral("Done"));
}

// Refuses Qt's own closing and takes the same way as the Quit button, so the window has a single
// path for going away.
void EphemsMidpoint::closeEvent(QCloseEvent* event)
{
    event->ignore();
    forms::unloadForm<EphemsMidpoint>();
}

// Entry point for other windows; it leaves creating and showing the window to the forms code, the
// counterpart of unloadForm above.
void openEphemsMidpoint()
{
    forms::openForm<EphemsMidpoint>();
}

} // namespace ephemtools
