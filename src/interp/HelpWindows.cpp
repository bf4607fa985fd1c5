/*
 * Runs two editable plain-text windows from one shared class, told apart by a constant record of
 * captions, dialog titles and pointers to the window's own path and folder strings in TextFiles.
 * Building a window picks the path, loads the file into the pane and names it in the caption. Both
 * buttons end in one command that lets the dialog change the shared path and folder, then loads or
 * saves, and puts the old values back on failure. Resizing and deactivation share one layout pass.
 */
#include "interp/HelpWindows.h"

#include "chartdata/ChartFile.h"
#include "core/AppState.h"
#include "forms/FileDialogs.h"
#include "forms/Forms.h"
#include "interp/PlainTextPanes.h"
#include "interp/WindowPlacement.h"
#include "platform/GeneralHelpers.h"
#include "platform/ProgramFolder.h"
#include "platform/UiServices.h"
#include "platform/ui/FormKit.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/Twips.h"
#include "synch/WindowParts.h"

#include <QCloseEvent>
#include <algorithm>

namespace interp {

namespace {

using platform::ui::twipsToPixels;

// The two member pointers select which strings of TextFiles this window reads and writes, so the
// shared code never names them. The record is filled by position, so its values must keep the
// order of the HelpViewerKind fields. With the default file the caption becomes the prefix
// followed by help.txt.
const HelpViewerKind Help_Kind {
    "frmHelpFiles",
    "Help",
    "help.txt",
    "Calvorin_Pro Help File - ",
    "Help Files (*.txt) | *.txt",
    "Load help file",
    "Save help file",
    &TextWindowFiles::Help_File_Path,
    &TextWindowFiles::Help_Folder,
};

const HelpViewerKind Midpoint_Help_Kind {
    "frmHelpMidpointFiles",
    "Help - Midpoints",
    "HelpMidpoint.txt",
    "Calvorin_Pro Midpoint Help File - ",
    "Midpoint Help Files (*.txt) | *.txt",
    "Load midpoint help file",
    "Save midpoint help file",
    &TextWindowFiles::Midpoint_Help_File_Path,
    &TextWindowFiles::Midpoint_Help_Folder,
};

// Places at design (twips): the buttons at the left, the pane right of them.
constexpr int Pane_Left = 1440;
constexpr int Pane_Top = 60;
constexpr int Pane_Margin = 60;

std::optional<QString> helpFileDialog(const HelpViewerKind& kind, int load_save)
{
    // A reference, because the dialog is also given the folder's address and writes an accepted
    // choice straight into TextFiles.
    QString& folder = TextFiles.*kind.folder;
    const bool load = load_save == 0;
    // A help file to load is checked first; a name of a file not there yet is taken (the
    // pane stays as it is, and Save makes the file).
    return forms::askFileName({ .kind = load ? platform::DialogKind::Open : platform::DialogKind::Save,
        .title = QString::fromLatin1(load ? kind.loadTitle : kind.saveTitle),
        .defaultExt = QStringLiteral("txt"),
        .initDir = folder.isEmpty() ? platform::App_Path() : folder,
        .fileName = TextFiles.*kind.path,
        .filter = QString::fromLatin1(kind.filter),
        .path = &(TextFiles.*kind.path),
        .folder = &folder,
        .reads = load ? std::optional<qint64>(Max_Pane_File_Bytes) : std::nullopt });
}

} // namespace

std::optional<QString> GetHELPFileFilename(int load_save)
{
    return helpFileDialog(Help_Kind, load_save);
}

std::optional<QString> GetHELP_Midpoint_FileFilename(int load_save)
{
    return helpFileDialog(Midpoint_Help_Kind, load_save);
}

HelpViewer::HelpViewer(QWidget* owner, const HelpViewerKind& kind)
    : QWidget(owner, forms::OwnedWindowFlags)
    , kind_(kind)
{
    setObjectName(QString::fromLatin1(kind.objectName));
    setWindowTitle(QString::fromLatin1(kind.designCaption));
    cmdLoadFile = platform::ui::addButton<synch::WrapButton>(
        this, QStringLiteral("cmdLoadFile"), QStringLiteral("Edit/Load help file"), { 60, 75, 1300, 1200 });
    cmdSaveAsFile = platform::ui::addButton<synch::WrapButton>(
        this, QStringLiteral("cmdSaveAsFile"), QStringLiteral("Save help file"), { 60, 1455, 1300, 1200 });
    connect(cmdLoadFile, &QPushButton::clicked, this, &HelpViewer::cmdLoadFile_Click);
    connect(cmdSaveAsFile, &QPushButton::clicked, this, &HelpViewer::cmdSaveAsFile_Click);

    RichText1 = platform::ui::addRichTextBox(this, QStringLiteral("RichText1"));
    RichText1->setReadOnly(false);
    RichText1->setFontName(QStringLiteral("Courier New"));
    RichText1->setFontSize(9);
    QFont own = font();
    own.setPointSizeF(9);
    setFont(own);
    platform::ui::placeTwips(RichText1, { Pane_Left, Pane_Top, 10999, 6000 });
    resize(twipsToPixels(Pane_Left + 10999 + Pane_Margin), twipsToPixels(Pane_Top + 6000 + Pane_Margin));

    // The window's file: the one of the last load or save in this run, else the default.
    QString& path = TextFiles.*kind.path;
    // path refers to the string in TextFiles, so the default chosen here is also the file name the
    // next dialog starts with.
    if (path.isEmpty())
        path = platform::programFile(QString::fromLatin1(kind.defaultFile));
    loadPlainTextPane(RichText1, path);
    showFileName(path);
}

void HelpViewer::showFileName(const QString& path)
{
    setWindowTitle(QString::fromLatin1(kind_.captionPrefix) + platform::Split_Path(path).name);
}

void HelpViewer::cmdLoadFile_Click()
{
    fileCommand(0);
}

void HelpViewer::cmdSaveAsFile_Click()
{
    fileCommand(1);
}

void HelpViewer::fileCommand(int load_save)
{
    QString& path = TextFiles.*kind_.path;
    QString& folder = TextFiles.*kind_.folder;
    // Copies are needed because an accepted dialog overwrites both strings before the file is read
    // or written; path and folder are references and would then show only the new values.
    const QString oldPath = path;
    const QString oldFolder = folder;
    // The dialog and every message of the command open over this window.
    const platform::DialogsOver over(this);
    if (!helpFileDialog(kind_, load_save))
        return;
    // Loading counts as done for any result but Failed, so a name with no file behind it yet still
    // becomes the window's file.
    const bool done
        = load_save == 0 ? loadPlainTextPane(RichText1, path) != PaneLoad::Failed : savePlainTextPane(RichText1, path);
    if (!done) {
        path = oldPath;
        folder = oldFolder;
        return;
    }
    showFileName(path);
}

void HelpViewer::Form_Resize()
{
    if (isMinimized())
        return;
    const int left = twipsToPixels(Pane_Left);
    const int top = twipsToPixels(Pane_Top);
    const int margin = twipsToPixels(Pane_Margin);
    // In a window smaller than the offsets the subtraction goes below zero; if left and margin
    // came to 100 pixels, a width of 80 would give 0, not -20.
    RichText1->setGeometry(left, top, std::max(0, width() - left - margin), std::max(0, height() - top - margin));
}

void HelpViewer::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

void HelpViewer::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (isDeactivation(this, event))
        Form_Deactivate();
}

void openHelpFiles()
{
    forms::openForm<frmHelpFiles>();
}

void openHelpMidpointFiles()
{
    forms::openForm<frmHelpMidpointFiles>();
}

} // namespace interp

// The base keeps only a reference to the record, so the record must outlive the window; a constant
// at namespace scope does.
frmHelpFiles::frmHelpFiles(QWidget* owner)
    : HelpViewer(owner, interp::Help_Kind)
{ }

void frmHelpFiles::closeEvent(QCloseEvent* event)
{
    // Each derived class has its own close handler because unloadAndFocusMain needs the concrete
    // window type, which the base does not know.
    event->accept();
    interp::unloadAndFocusMain<frmHelpFiles>();
}

frmHelpMidpointFiles::frmHelpMidpointFiles(QWidget* owner)
    : HelpViewer(owner, interp::Midpoint_Help_Kind)
{ }

void frmHelpMidpointFiles::closeEvent(QCloseEvent* event)
{
    event->accept();
    interp::unloadAndFocusMain<frmHelpMidpointFiles>();
}
