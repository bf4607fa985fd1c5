#include "aspectarian/frmMerger.h"

#include "aspectarian/AspectarianState.h"
#include "aspectarian/VeskAspectarian.h"
#include "aspectariancalc/AspectarianFiles.h"
#include "chartdata/InputD.h"
#include "forms/Forms.h"
#include "forms/LongRun.h"
#include "platform/Format.h"
#include "platform/GeneralHelpers.h"
#include "platform/PickedFiles.h"
#include "platform/ProgramFolder.h"
#include "platform/TextFile.h"
#include "platform/UiServices.h"
#include "platform/ui/FolderTree.h"
#include "platform/ui/FormKit.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/WaitCursor.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QTreeView>
#include <cmath>

namespace aspectarian {

using platform::ui::placeTwips;

frmMerger::frmMerger(QWidget* owner)
    : QWidget(owner, forms::OwnedWindowFlags)
{
    setObjectName(QStringLiteral("frmMerger"));
    setWindowTitle(QStringLiteral("Merge Aspectarian Files"));
    QFont small = font();
    small.setPointSizeF(8);
    setFont(small);
    setFixedSize(348, 495);

    lblAspectarianFiles
        = platform::ui::addLabel(this, QStringLiteral("lblAspectarianFiles"), QStringLiteral("Aspectarian Files"));
    placeTwips(lblAspectarianFiles, { 120, 90, 4980, 300 });
    lblAspectarianFiles->setAlignment(Qt::AlignCenter);
    lblAspectarianFiles->setAutoFillBackground(true);
    QPalette p = lblAspectarianFiles->palette();
    p.setColor(QPalette::Window, QColor(192, 192, 192));
    p.setColor(QPalette::WindowText, QColor(0, 0, 128));
    lblAspectarianFiles->setPalette(p);

    files_ = new QFileSystemModel(this);
    files_->setFilter(QDir::Files | QDir::NoDotAndDotDot);
    files_->setNameFilters({ QStringLiteral("*.att") });
    files_->setNameFilterDisables(false);
    filList1 = new QListView(this);
    filList1->setObjectName(QStringLiteral("filList1"));
    placeTwips(filList1, { 120, 420, 4980, 3420 });
    filList1->setModel(files_);
    filList1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    filList1->setEditTriggers(QAbstractItemView::NoEditTriggers);

    folders_ = new QFileSystemModel(this);
    folders_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    folders_->setRootPath(QDir::rootPath());
    dirList1 = new QTreeView(this);
    dirList1->setObjectName(QStringLiteral("dirList1"));
    placeTwips(dirList1, { 120, 3930, 4980, 2460 });
    dirList1->setModel(folders_);
    dirList1->setHeaderHidden(true);
    for (int c = 1; c < folders_->columnCount(); ++c)
        dirList1->hideColumn(c);
    dirList1->setEditTriggers(QAbstractItemView::NoEditTriggers);

    cmdCalc = platform::ui::addButton(this, QStringLiteral("cmdCalc"), QStringLiteral("&Merge Selected Files"));
    placeTwips(cmdCalc, { 120, 6510, 4980, 390 });
    cmdHelp = platform::ui::addButton(this, QStringLiteral("cmdHelp"), QStringLiteral("&Help"));
    placeTwips(cmdHelp, { 120, 6960, 4980, 390 });

    connect(cmdCalc, &QPushButton::clicked, this, &frmMerger::cmdCalc_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmMerger::cmdHelp_Click);
    // The folders load in the background: once the shown folder's branch has, open it to it.
    platform::ui::followFolderInTree(dirList1, folders_, [this] { return folder_; });
    // Only a change the user makes in the tree picks the folder: the model's background
    // loading can move the current row too, which must not undo a folder chosen meanwhile.
    connect(dirList1->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
        if (current.isValid() && dirList1->hasFocus())
            dirList1_Change(folders_->filePath(current));
    });

    // The program's aspectarian folder (start-up makes it; the program folder without it).
    const QString aspectarianFolder = platform::App_Path() + QStringLiteral("/aspectarian");
    Merge.Merge_File_Count = 0;
    dirList1_Change(QFileInfo(aspectarianFolder).isDir() ? aspectarianFolder : platform::App_Path());
}

void frmMerger::dirList1_Change(const QString& folder)
{
    if (folder == folder_)
        return;
    folder_ = folder;
    filList1->setRootIndex(files_->setRootPath(folder));
    files_->sort(0, Qt::AscendingOrder);
    showFolderInTree();
}

void frmMerger::showFolderInTree()
{
    platform::ui::showFolderInTree(dirList1, folders_, folder_);
}

QStringList frmMerger::listedFiles() const
{
    QStringList names;
    const QModelIndex root = filList1->rootIndex();
    for (int r = 0; r < files_->rowCount(root); ++r)
        names << files_->fileName(files_->index(r, 0, root));
    return names;
}

void frmMerger::cmdHelp_Click()
{
    const QString crlf = QStringLiteral("\r\n");
    platform::MsgBox(QStringLiteral("1. Select the aspectarian files you wish to combine.") + crlf
            + QStringLiteral("2. Click on Merge Selected Files.") + crlf
            + QStringLiteral("3. Your combined files will be in your selected directory.") + crlf + crlf,
        platform::vbInformation, QStringLiteral("HELP"));
}

void frmMerger::Get_Selected_Files()
{
    auto& m = Merge;
    m.Merge_File_Names = QStringList(2);
    m.Merge_File_Count = 1;
    const QModelIndex root = filList1->rootIndex();
    const QItemSelectionModel* selected = filList1->selectionModel();
    for (int r = 0; r < files_->rowCount(root); ++r) {
        const QModelIndex index = files_->index(r, 0, root);
        if (!selected->isSelected(index))
            continue;
        m.Merge_File_Names[m.Merge_File_Count] = files_->fileName(index);
        ++m.Merge_File_Count;
        m.Merge_File_Names.append(QString());
    }
    --m.Merge_File_Count;
}

void frmMerger::cmdCalc_Click()
{
    // One run at a time: during another, said before any file is read.
    if (!forms::noRunInProgress(
            this, QStringLiteral("Aspectarian files cannot be merged"), QStringLiteral("Merge them")))
        return;
    const platform::ui::WaitCursor busy;
    Get_Selected_Files();
    MergeFiles();
}

bool frmMerger::merging() const
{
    return forms::runRaisedBy(this);
}

void frmMerger::MergeFiles()
{
    // One run at a time; its messages and dialogs open over this window.
    forms::LongRun run(this);
    if (!run.began())
        return;
    const QString folder = folder_;
    const QStringList names = Merge.Merge_File_Names.mid(1, Merge.Merge_File_Count);
    // A file no aspectarian can be (gone since it was listed, no ordinary file, too large)
    // is refused before any file is read: nothing is merged.
    qint64 inputBytes = 0;
    for (const QString& name : names) {
        if (!platform::pickedFileReadable(folder + u'/' + name, aspectariancalc::Max_Aspectarian_File_Bytes))
            return;
        inputBytes += QFileInfo(folder + u'/' + name).size();
    }
    // Events go through while large files are read and sorted: this window may close, or a
    // new merger replace it, meanwhile; then nothing more of it is touched.
    const QPointer<frmMerger> self(this);
    cmdCalc->setEnabled(false);
    mergeSelected(run, folder, names, inputBytes >= Progress_Bytes);
    if (self)
        cmdCalc->setEnabled(true);
}

void frmMerger::mergeSelected(forms::LongRun& run, const QString& folder, const QStringList& names, bool showProgress)
{
    if (showProgress)
        run.showProgress(forms::RunProgress::WithCancel, QStringLiteral("Merging: reading the files"));
    // A step of the bar (in thousandths) under its caption; false when Cancel was pressed
    // or this window closed.
    const auto step = [&](const QString& caption, qint64 thousandths) {
        if (!showProgress)
            return true;
        run.tell(std::int32_t(thousandths), 1000, caption);
        return !run.step();
    };
    // The progress window goes when the reading and sorting end, however they end.
    const auto stopped = [&] {
        run.closeProgress();
        run.sayStopped(
            QStringLiteral("Stopped by user - nothing was merged and no file was written."), platform::vbInformation);
    };

    const aspectariancalc::MergeProgress reading = [&](qint64 done, qint64 total) {
        return step(QStringLiteral("Merging: reading the files"), total > 0 ? done * 800 / total : 0);
    };
    aspectariancalc::MergeInput in
        = aspectariancalc::readMergeFiles(folder, names, showProgress ? reading : aspectariancalc::MergeProgress());
    if (in.stopped)
        return stopped();
    run.closeProgress();
    if (!in.unreadable.isEmpty()) {
        platform::MsgBox(QStringLiteral("The file %1 could not be read, so nothing was merged.").arg(in.unreadable),
            platform::vbExclamation, QStringLiteral("Aspectarian files not merged"));
        return;
    }
    // A selection of files none of which holds a dated line merges into nothing: no file
    // is written, and the files are named.
    if (!names.isEmpty() && in.filesWithoutDates.size() == names.size()) {
        platform::MsgBox(
            (names.size() == 1 ? QStringLiteral("The file %1 holds") : QStringLiteral("None of the files %1 holds"))
                    .arg(in.filesWithoutDates.join(QStringLiteral(", ")))
                + QStringLiteral(" no event line with a readable date in columns 3 to 13, so nothing was merged and "
                                 "no file was written."),
            platform::vbExclamation, QStringLiteral("Aspectarian files not merged"));
        return;
    }
    // The merger reads files up to the limit: a merged file beyond it could not be merged
    // again, so it is not written.
    if (in.tooLarge) {
        constexpr double MB = 1024.0 * 1024.0;
        platform::MsgBox(QStringLiteral("The merged file would hold %1 MB, more than the %2 MB up to which aspectarian "
                                        "files are read, so it could not be merged again. Nothing was written: "
                                        "merge fewer or shorter files.")
                             .arg(QString::number(std::ceil(double(in.mergedBytes) / MB * 10) / 10, 'f', 1),
                                 QString::number(double(aspectariancalc::Max_Aspectarian_File_Bytes) / MB, 'g', 6)),
            platform::vbExclamation, QStringLiteral("Aspectarian files not merged"));
        return;
    }
    if (showProgress) {
        run.showProgress(forms::RunProgress::WithCancel);
        if (!step(QStringLiteral("Merging: sorting ") + platform::counted(in.lines.size(), u"line", u"lines"), 800))
            return stopped();
    }
    aspectariancalc::sortMergeLines(in);
    if (!step(QStringLiteral("Merging: sorted ") + platform::counted(in.lines.size(), u"line", u"lines"), 1000))
        return stopped();
    run.closeProgress();

    // The two files of one aspectarian are named after it, in the merger's folder; any
    // other choice is named in the dialog, which opens on the merger's folder and proposes
    // the first and last dates of the merged lines. The file goes where the dialog says.
    QString outName = aspectariancalc::automaticMergeName(names);
    QString target = folder + u'/' + outName;
    if (outName.isEmpty()) {
        const VeskAspectarian* w = forms::loadedForm<VeskAspectarian>();
        const QString proposed = aspectariancalc::proposedMergeName(
            in.lines, w && w->optTT_TN[1]->Value(), chartdata::inputD()->txtName->text());
        const std::optional<QString> chosen
            = askAspectarianSavePath(proposed, QStringLiteral("Save merged aspectarian file data"),
                QStringLiteral("Merged Aspectarian Data Files (*.att) | *.att"), folder);
        if (!chosen)
            return;
        target = *chosen;
        outName = QFileInfo(target).fileName();
    } else if (QFileInfo::exists(target)) {
        // The dialog asks before replacing a file; the automatic name asks here.
        const int answer
            = platform::MsgBox(QStringLiteral("The file %1 already exists. Do you want to replace it?").arg(target),
                platform::vbQuestion | platform::vbYesNo | platform::vbDefaultButton2,
                QStringLiteral("Merge Aspectarian Files"));
        if (answer != platform::vbYes)
            return;
    }

    QString error;
    if (!aspectariancalc::writeMergedFile(target, in, &error)) {
        platform::MsgBox(QStringLiteral("The merged file %1 could not be written.\r\n%2").arg(target, error),
            platform::vbCritical, QStringLiteral("Aspectarian files not merged"));
        return;
    }
    // What was left out, in one box: lines without a date, and files without any.
    QStringList leftOut;
    if (in.skippedWithoutDate > 0)
        leftOut << QStringLiteral("%1 line(s) without a readable date in columns 3 to 13 were left out of %2.")
                       .arg(in.skippedWithoutDate)
                       .arg(outName);
    if (in.filesWithoutDates.size() == 1)
        leftOut << QStringLiteral("The file %1 holds no event line with a readable date: nothing of it is in %2.")
                       .arg(in.filesWithoutDates.front(), outName);
    else if (in.filesWithoutDates.size() > 1)
        leftOut << QStringLiteral("The files %1 hold no event line with a readable date: nothing of them is in %2.")
                       .arg(in.filesWithoutDates.join(QStringLiteral(", ")), outName);
    if (!leftOut.isEmpty())
        platform::MsgBox(
            leftOut.join(QStringLiteral("\r\n")), platform::vbInformation, QStringLiteral("Merge Aspectarian Files"));
}

void frmMerger::closeEvent(QCloseEvent* event)
{
    event->ignore();
    forms::unloadForm<frmMerger>();
}

} // namespace aspectarian
