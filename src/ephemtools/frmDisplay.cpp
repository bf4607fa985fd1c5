/*
 * Edits a .fix list as plain text and makes the ephemeris files of one point picked in it. Loading
 * and saving go through one dialog helper and keep the window title in step with the file. For a
 * set, the highlighted text supplies the file name and the text line supplies the position; both
 * are checked before anything is stored or written. The text files come first and the binary
 * conversion is then given their folder, so a cancel at the second folder dialog still leaves the
 * text set. The chosen folders are kept in the shared settings.
 */
#include "ephemtools/frmDisplay.h"

#include "core/AppState.h"
#include "ephemtools/EphemsMidpoint.h"
#include "ephemtools/FixedEphems.h"
#include "ephemtools/WorkshopDialogs.h"
#include "ephemtools/WorkshopForms.h"
#include "ephemtoolscalc/EphemToolsCalcState.h"
#include "platform/FileSystem.h"
#include "platform/GeneralHelpers.h"
#include "platform/PickedFiles.h"
#include "platform/ProgramFolder.h"
#include "platform/TextFile.h"
#include "platform/UiServices.h"
#include "platform/ui/FormKit.h"
#include "platform/ui/RichTextBox.h"

#include <QFileInfo>
#include <QHideEvent>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

namespace ephemtools {

namespace {

// The buttons' column right of the text box: the design's 1645 twips widened to the
// longest caption in the program's font.
constexpr int Least_Button_Width = 2250;
// The height below the text box, pixels.
constexpr int Below_Text = 38;

} // namespace

frmDisplay::frmDisplay(QWidget* owner)
    : WorkshopToolWindow(owner)
{
    loadFixedPointWindow(this, QStringLiteral("frmDisplay"));
    const auto& s = core::Settings;

    RichText1 = platform::ui::addRichTextBox(this, QStringLiteral("RichText1"), { 120, 120, 6300, 6000 });
    RichText1->setFontName(QStringLiteral("Courier New"));
    RichText1->setFontSize(9);
    // Each fixed point is one line of the file, and without wrapping it is also one line on the
    // screen.
    RichText1->setLineWrapMode(QTextEdit::NoWrap);

    using platform::ui::addButton;
    cmdLoadFile = addButton(this, QStringLiteral("cmdLoadFile"), QStringLiteral("Edit/Load FIX file"),
        { 6540, 120, Least_Button_Width, 510 });
    cmdSaveAsFile = addButton(
        this, QStringLiteral("cmdSaveAsFile"), QStringLiteral("Save FIX file"), { 6540, 750, Least_Button_Width, 510 });
    cmdCreateFixedEphems = addButton(this, QStringLiteral("cmdCreateFixedEphems"),
        QStringLiteral("Create fixed ASCII and binary ephems"), { 6540, 1380, Least_Button_Width, 510 });
    Label1 = platform::ui::addLabel(this, QStringLiteral("Label1"),
        QStringLiteral(
            "Double-click on a planet to highlight it, then click on \"Create fixed ASCII and binary ephems\"."),
        { 6540, 2100, Least_Button_Width, 2100 });
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    // The column is the widest button's preferred width plus 16 pixels, 8 for the gap on either
    // side. The design width given to the buttons above is replaced in the next loop.
    for (QPushButton* b : { cmdLoadFile, cmdSaveAsFile, cmdCreateFixedEphems })
        rightColumn_ = std::max(rightColumn_, b->sizeHint().width() + 16);
    for (QWidget* w : std::initializer_list<QWidget*> { cmdLoadFile, cmdSaveAsFile, cmdCreateFixedEphems, Label1 })
        w->resize(rightColumn_ - 16, w->height());
    connect(cmdLoadFile, &QPushButton::clicked, this, &frmDisplay::cmdLoadFile_Click);
    connect(cmdSaveAsFile, &QPushButton::clicked, this, &frmDisplay::cmdSaveAsFile_Click);
    connect(cmdCreateFixedEphems, &QPushButton::clicked, this, &frmDisplay::cmdCreateFixedEphems_Click);

    // With no file there yet the box stays empty, but the title below still shows the name held in
    // the settings.
    if (platform::FileExists(s.OutputNameFileFIXFile))
        showFixFile(s.OutputNameFileFIXFile);
    setWindowTitle(QStringLiteral(".fix file - ") + platform::Split_Path(s.OutputNameFileFIXFile).name);
    // 8 pixels of left margin, 420 for the text box (6300 twips) and the button column, which are
    // the sizes Form_Resize works back from.
    resize(8 + 420 + rightColumn_, platform::ui::twipsToPixels(6000) + Below_Text);
}

bool frmDisplay::showFixFile(const QString& path)
{
    if (!platform::pickedFileReadable(path, Max_Fix_File_Bytes))
        return false;
    try {
        // The bytes are read before setText is called, so a read that throws leaves the former
        // text in the box. The size limit is passed again because the check above and this read
        // are separate accesses.
        RichText1->setText(platform::fromSingleByte(platform::readFileBytes(path, Max_Fix_File_Bytes)));
    } catch (const platform::RuntimeError& e) {
        platform::tellFileNotRead(path, e);
    }
    return true;
}

std::optional<QString> frmDisplay::GetFIXFileFilename(std::int16_t load_save)
{
    // The Save kind serves loading too, since cmdLoadFile_Click accepts the name of a file that
    // does not exist yet.
    return showFixFileDialog(platform::DialogKind::Save,
        load_save == 0 ? QStringLiteral("Load .fix file data") : QStringLiteral("Save .fix file data"), load_save == 0,
        this);
}

void frmDisplay::cmdLoadFile_Click()
{
    // A file refused (no ordinary file, too large) leaves the file in use, the title and the
    // text as they were; a name of a file not there yet only becomes the file in use.
    const std::optional<QString> chosen = GetFIXFileFilename(0);
    if (!chosen)
        return;
    const QString path = *chosen;
    if (QFileInfo::exists(path) && !showFixFile(path))
        return;
    setWindowTitle(QStringLiteral(".fix File - ") + platform::Split_Path(path).name);
}

void frmDisplay::cmdSaveAsFile_Click()
{
    const std::optional<QString> chosen = GetFIXFileFilename(1);
    if (!chosen)
        return;
    const QString path = *chosen;
    // Plain text with CR LF line ends, written whole.
    QString text = RichText1->Text();
    // Every line end is first reduced to a single LF, CR LF pairs before lone CRs, so that one
    // line end does not become two. Expanding to CR LF straight away would turn an existing CR LF
    // into CR CR LF.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    QString error;
    // A failed write returns before the title changes, and the text stays in the box for another
    // try.
    if (!platform::writeFileWhole(path, platform::toSingleByte(text), &error)) {
        platform::MsgBox(QStringLiteral("The file %1 could not be written (%2).").arg(path, error),
            platform::vbCritical, QStringLiteral("File not saved"));
        return;
    }
    setWindowTitle(QStringLiteral(".fix File - ") + platform::Split_Path(path).name);
}

void frmDisplay::cmdCreateFixedEphems_Click()
{
    // Only the highlighted text names the files, so highlighting half of a name gives files named
    // after that half.
    const QString highlighted = RichText1->SelText();
    if (highlighted.isEmpty()) {
        platform::MsgBox(QStringLiteral("You did not highlight a planet. Please do so."), platform::vbCritical,
            QStringLiteral("No planet selected"));
        return;
    }
    // The text is reduced to what a file name can hold. When nothing is left there is no name to
    // write under, and the run ends.
    const QString name = fixedSafeName(highlighted);
    if (name.isEmpty()) {
        platform::MsgBox(QStringLiteral("The highlighted text \"%1\" cannot name a file. Please highlight the point's "
                                        "name.")
                             .arg(highlighted),
            platform::vbCritical, QStringLiteral("No planet selected"));
        return;
    }
    const QString line = Get_Current_Line_Text(RichText1);
    FixPoint point;
    QString why;
    // Last of the checks: up to here no setting, folder or file has been touched, so a bad line
    // costs nothing but the message.
    if (!parseFixLine(line, point, &why)) {
        platform::MsgBox(
            QStringLiteral("The line \"%1\" is not a fixed point: %2. Nothing was written.").arg(line, why),
            platform::vbCritical, QStringLiteral("Line not usable"));
        return;
    }
    holdFixedPoint(point);

    // The workshop's data folder (and its folder list, when the workshop is open) moves to
    // the fixed text folder and stays there.
    const QString textFolder = fixedAsciiSettingFolder();
    // The setting carries a closing slash, while the workshop's folder list and the writers below
    // get the path without it.
    core::Settings.DataDirectory = textFolder + QLatin1Char('/');
    // Null when the workshop is not open; the setting alone has moved then.
    if (EphemsMidpoint* workshop = forms::loadedForm<EphemsMidpoint>())
        workshop->dirList_Change(textFolder);
    QString error;
    // The conversion at the end is handed this folder, so a failed text set stops the run before a
    // binary folder is asked for.
    if (!writeFixedTextSet(textFolder, name, point, &error)) {
        platform::MsgBox(
            error + QStringLiteral(" The set was not made."), platform::vbCritical, QStringLiteral("File not written"));
        return;
    }
    // Cancelling here ends the run with the text files in place and the data folder already moved.
    if (!Get_directory_to_save_FIXED_BINARY_EPH_files(core::Settings.FIXED_BINARYFileParsedPathName))
        return;
    // The dialog leaves its choice in Workshop_Folder. It is copied to the setting, which is
    // handed to the dialog next time, before convertFixedSet runs, as that call gets no target
    // folder as an argument.
    core::Settings.FIXED_BINARYFileParsedPathName = ephemtoolscalc::Workshop.Workshop_Folder;
    convertFixedSet(name, textFolder);
}

void frmDisplay::Form_Resize()
{
    if (isMinimized())
        return;
    // The text box takes what the column leaves, but at least 120 by 60 pixels. With a column of
    // 200 and a window 628 wide it gets 420.
    RichText1->resize(std::max(width() - rightColumn_ - 8, 120), std::max(height() - Below_Text, 60));
    // Read after the resize above, since the column hangs on the box's new right edge. In the same
    // example x is 436, and buttons 184 wide end at 620, 8 pixels short of the window's edge.
    const int x = RichText1->x() + RichText1->width() + 8;
    for (QWidget* w : std::initializer_list<QWidget*> { cmdLoadFile, cmdSaveAsFile, cmdCreateFixedEphems, Label1 })
        w->move(x, w->y());
}

frmDisplay* openFixedDisplay(QWidget* owner)
{
    return openWorkshopForm<frmDisplay>(owner);
}

} // namespace ephemtools
