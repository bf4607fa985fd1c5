/*
 * Shows and edits notes that are stored in one file together with a chart, in one window for
 * research files and another for numbered lessons. Both windows go through Read_Notes_File, which
 * restores the chart, fills the pane and recalculates; the research window also writes such files
 * and prints the notes under the wheel. The alphabet index in interpstore::Scrambler is shared
 * state: each load or save command sets it before its file dialog, 0 for research files and the
 * lesson number for lessons. Break_Notes_Line wraps the printed lines.
 */
#include "interp/frmResearchNotes.h"

#include "chartdata/CalculateCharts.h"
#include "chartdata/ChartFile.h"
#include "chartdata/CurrentChart.h"
#include "chartdata/InputD.h"
#include "core/AppState.h"
#include "database/LessonFiles.h"
#include "engine/ChartComputation.h"
#include "engine/EngineState.h"
#include "forms/FileDialogs.h"
#include "forms/Forms.h"
#include "interp/InterpState.h"
#include "interp/WindowPlacement.h"
#include "interpstore/NotesFile.h"
#include "interpstore/StoreState.h"
#include "platform/Conversions.h"
#include "platform/GeneralHelpers.h"
#include "platform/ProgramFolder.h"
#include "platform/TextFile.h"
#include "platform/UiServices.h"
#include "platform/ui/FormKit.h"
#include "platform/ui/Printer.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/WaitCursor.h"
#include "wheels/WheelModes.h"
#include "wheels/WheelsState.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>
#include <cmath>

using platform::ui::addMenu;
using platform::ui::addMenuBar;
using platform::ui::addMenuItem;
using platform::ui::addRichTextBox;

namespace interp {
namespace {

// These names are the prefixes of the settings values that hold each window's place, for example
// frmResearchNotesTop. They must differ, or the two windows would overwrite each other's place,
// and changing one loses the place already stored under it.
const QString Place = QStringLiteral("frmResearchNotes");
const QString LessonPlace = QStringLiteral("frmLessonDisplay");

// Break characters of the printout: the first set breaks before the character, the
// second after it.
const QString BreakBefore = QStringLiteral("\"+*#-$|/([\\~{'` ");
// Break_Notes_Line tests this set first, so a character put in both sets would break after itself.
const QString BreakAfter = QStringLiteral(",.:;!<>?=%&");

// True when the lines hold the start marker and, after it, the end marker: what every notes
// file holds when read with the alphabet it was written with.
bool markersInPlace(const QString& text)
{
    const QStringList lines = platform::splitLines(text);
    const qsizetype start = lines.indexOf(QLatin1String(interpstore::Notes_Start_Marker));
    // The search for the end marker begins one line after the start marker, so an end marker
    // standing earlier does not count. When none follows, indexOf gives -1, which is never greater
    // than start.
    return start >= 0 && lines.indexOf(QLatin1String(interpstore::Notes_End_Marker), start + 1) > start;
}

} // namespace

// Asks for a research file, to load when load_save is 0 and to save otherwise, and returns nothing
// when no file is chosen. A load proposes the name of the remembered file, while a save builds a
// name from the chart names in the data-entry window.
std::optional<QString> GetRESEARCHFileFilename(std::int16_t load_save)
{
    auto& settings = core::Settings;
    QString proposed;
    if (load_save == 0) {
        proposed = platform::Split_Path(settings.OutputNameFileRESEARCH).name;
    } else {
        // With the name "Ann" and a transit chart called "now" in any letter case, the proposal
        // starts from "Ann.rch". With another transit chart and the diurnal name "Trip" it starts
        // from "Ann_Trip.rch".
        const chartdata::InputD* input = chartdata::inputD();
        const QString name = input->txtName->text();
        const QString base = chartdata::session().Current.ChartRun.Transit_Chart_Name.toLower() == u"now"
            ? name
            : name + QLatin1Char('_') + input->txtDiurnalName->text();
        // A chart name may hold "/" or ":"; the proposal stays a plain name in the folder.
        proposed = chartfiles::safeFileName(base + QStringLiteral(".rch"));
    }
    const bool load = load_save == 0;
    // The size limit goes along only for a load, and it is the same one Read_Notes_File applies
    // when it reads the file.
    return forms::askFileName({ .kind = load ? platform::DialogKind::Open : platform::DialogKind::Save,
        .title = load ? QStringLiteral("Load research notes file") : QStringLiteral("Save research notes file"),
        .defaultExt = QStringLiteral("rch"),
        .initDir = settings.OutputNameFileRESEARCH.isEmpty() ? platform::programFile(QStringLiteral("research"))
                                                             : settings.OutputNameFileRESEARCH,
        .fileName = proposed,
        .filter = QStringLiteral("Research Notes Files (*.rch) | *.rch"),
        .path = &settings.OutputNameFileRESEARCH,
        .folder = &ResearchNotes.Research_Folder,
        .reads = load ? std::optional<qint64>(interpstore::Max_Notes_File_Bytes) : std::nullopt });
}

// Joins the current chart's block and the notes into one file. The caller sets the alphabet index
// beforehand. If the chart block cannot be produced, nothing is written, so an existing file at
// that path stays as it was.
void Write_Notes_File(const QString& path, const QString& notes)
{
    platform::TextWriter chart;
    if (!chartdata::Write_OPT_File(chart))
        return;
    const QByteArray bytes = interpstore::Notes_File_Bytes(interpstore::Notes_Plain_Content(chart.content(), notes));
    QString error;
    if (!platform::writeFileWhole(path, bytes, &error))
        platform::MsgBox(
            QStringLiteral("The file %1 could not be written: %2").arg(path, error), platform::vbExclamation);
}

// Replaces the current chart and the pane's notes with those of the file. The alphabet index must
// already be the one the file was written with. The reading and marker checks come before any
// change, so a file that fails them leaves both the chart and the pane alone.
void Read_Notes_File(const QString& path, platform::ui::RichTextBox& pane)
{
    QByteArray bytes;
    try {
        bytes = platform::readFileBytes(path, interpstore::Max_Notes_File_Bytes);
    } catch (const platform::RuntimeError& e) {
        platform::tellFileNotRead(path, e);
        return;
    }
    const QString text = interpstore::Notes_File_Text(bytes);
    if (!markersInPlace(text)) {
        platform::MsgBox(QStringLiteral("The file %1 is damaged or was not written for this dbase/lesson number: "
                                        "nothing was loaded.")
                             .arg(path),
            platform::vbExclamation);
        return;
    }
    // One reader serves both parts: Read_OPT_File takes the chart block, and the notes are then
    // taken from the same reader. The two calls therefore cannot change places.
    platform::TextReader in(text);
    if (!chartdata::Read_OPT_File(in, 0))
        return;
    pane.setText(interpstore::Notes_After_Chart_Block(in));
    // Recalculation comes last, once the chart data of the file has been read in.
    chartdata::CalculateCharts();
}

// Splits a line into pieces for printing, using measure for the width of a text. With a width of 8
// and every character 1 wide, "one two three" gives "one two" and "three", the space at the break
// being dropped. A line that already fits comes back as its only piece, so an empty line still
// prints as one.
QStringList Break_Notes_Line(const QString& line, double width, const std::function<double(const QString&)>& measure)
{
    QStringList printed;
    QString rest = line;
    // Widths are compared by absolute value, so a measure that returns negative numbers works too.
    // Each pass removes at least one character from the rest, which is what ends the loop.
    while (std::fabs(measure(rest)) > width) {
        // The longest start of the rest that fits (at least one character).
        qsizetype k = 1;
        while (k < rest.size() && std::fabs(measure(rest.left(k + 1))) <= width)
            ++k;
        // Searches back from the last character that fits for the nearest break character.
        qsizetype at = k;
        while (at >= 1) {
            const QChar c = rest.at(at - 1);
            // A break before the first character would print nothing and keep the line.
            if (BreakAfter.contains(c) || (BreakBefore.contains(c) && (at > 1 || c == u' ')))
                break;
            --at;
        }
        // No break character lies in the part that fits, so the rest is printed as one piece, even
        // though it is wider than the width.
        if (at < 1)
            break;
        const QChar c = rest.at(at - 1);
        // With a width of 4 and characters 1 wide, "ab,cd" becomes "ab," and "cd", while "ab(cd"
        // becomes "ab" and "(cd".
        if (BreakAfter.contains(c)) {
            printed.append(rest.left(at));
            rest = rest.mid(at);
        } else {
            printed.append(rest.left(at - 1));
            rest = rest.mid(c == u' ' ? at : at - 1);
        }
    }
    printed.append(rest);
    return printed;
}

} // namespace interp

// Form_Resize uses the menu bar and the pane without testing them, so both are created before the
// window is placed and laid out.
frmResearchNotes::frmResearchNotes(QWidget* owner)
    : QWidget(owner, forms::OwnedWindowFlags)
{
    setObjectName(QStringLiteral("frmResearchNotes"));
    setWindowTitle(QStringLiteral("Research Notes"));
    menuBar = addMenuBar(this, QStringLiteral("menuBar"));
    mnuLoad = addMenuItem(
        menuBar, QStringLiteral("mnuLoad"), QStringLiteral("&Load"), this, &frmResearchNotes::mnuLoad_Click);
    mnuSaveAs = addMenuItem(
        menuBar, QStringLiteral("mnuSaveAs"), QStringLiteral("&Save As"), this, &frmResearchNotes::mnuSaveAs_Click);
    mnuPrint = addMenuItem(
        menuBar, QStringLiteral("mnuPrint"), QStringLiteral("&Print"), this, &frmResearchNotes::mnuPrint_Click);
    mnuEncrypt = addMenuItem(
        menuBar, QStringLiteral("mnuEncrypt"), QStringLiteral("&Encrypt"), this, &frmResearchNotes::mnuEncrypt_Click);
    RichText1 = addRichTextBox(this, QStringLiteral("RichText1"));
    RichText1->setFontName(core::Run.Glyph_Font_Name);
    RichText1->setFontSize(12);

    // Form_Load
    interp::applyWindowPlace(this, interp::Place);
    RichText1->setText(QString());
    Form_Resize();
}

void frmResearchNotes::Form_Resize()
{
    // A minimized window has no useful size, so the layout is left as it was until the window is
    // restored.
    if (isMinimized())
        return;
    interp::storeWindowPlaceUnlessLoading(this, interp::Place);
    const int top = menuBar->sizeHint().height();
    menuBar->setGeometry(0, 0, width(), top);
    // The pane gets what remains below the menu bar. The lower bound of 0 avoids a negative height
    // when the window is shorter than the bar.
    RichText1->setGeometry(0, top, width(), std::max(0, height() - top));
}

void frmResearchNotes::mnuSaveAs_Click()
{
    const platform::DialogsOver over(this); // the dialog and the messages over this window
    // Index 0 is set again at each save because an earlier encryption or lesson load may have left
    // a lesson number there.
    interpstore::Scrambler.Scrambler_Alphabet_Index = 0;
    const std::optional<QString> path = interp::GetRESEARCHFileFilename(1);
    if (!path)
        return;
    interp::Write_Notes_File(*path, RichText1->Text());
}

// Saves the notes as a lesson file under the alphabet of a number the user enters. The question is
// repeated until the number rounds to 1 to 24 or to 0; 24.4 counts as 24, while 25 asks again.
void frmResearchNotes::mnuEncrypt_Click()
{
    const platform::DialogsOver over(this); // the dialog and the messages over this window
    int lesson = 0;
    for (;;) {
        const double answer = platform::Val(
            platform::InputBox(QStringLiteral("Enter the number of the dbase/lesson you wish to encrypt: "),
                QStringLiteral("Enter dbase/lesson number"), QStringLiteral("1")));
        // This runs before the conversion to int, which a huge value would overflow. Written as a
        // negated comparison, it also turns away a value that is not a number.
        if (!(std::fabs(answer) < 1e6))
            continue;
        lesson = int(std::lround(answer));
        if (lesson == 0)
            return; // 0, an empty answer and Cancel
        if (lesson >= 1 && lesson <= 24)
            break;
    }
    // The number stays set even if the dialog is cancelled, which does no harm to the other
    // commands here since each sets its own.
    interpstore::Scrambler.Scrambler_Alphabet_Index = std::int16_t(lesson);
    const std::optional<QString> path = database::GetDBLessonsFileFilename(1);
    if (!path)
        return;
    interp::Write_Notes_File(*path, RichText1->Text());
}

void frmResearchNotes::mnuLoad_Click()
{
    const platform::DialogsOver over(this); // the dialog and the messages over this window
    interpstore::Scrambler.Scrambler_Alphabet_Index = 0;
    const std::optional<QString> chosen = interp::GetRESEARCHFileFilename(0);
    if (!chosen)
        return;
    const QString path = *chosen;
    // Only the last three characters are compared, in any letter case. Another ending returns
    // without a message and leaves the chart and pane unchanged.
    if (path.right(3).toLower() != QLatin1String("rch"))
        return;
    interp::Read_Notes_File(path, *RichText1);
}

// Prints the wheel first and then the notes beneath it, going on to new pages as needed. It works
// on a copy of the text, so the pane is not changed.
void frmResearchNotes::mnuPrint_Click()
{
    platform::ui::WaitCursor hourglass;
    QString notes = RichText1->Text();
    const bool duo = wheels::Staging.Duo_Wheel_Shown == 1;
    wheels::Draw_Wheel_On_Printer(2);
    platform::ui::Printer& p = platform::ui::printer();
    // Set after the wheel is drawn and before anything is measured, because the text height and
    // the wrapping widths below depend on the current font size.
    p.FontSize = 12;
    const bool smallFont = p.FontSize == 9;
    const double duoGap = smallFont ? 40 : 50, singleGap = smallFont ? 15 : 11;
    const double bottom = p.ScaleHeight + (duo ? 193 : 305);
    p.CurrentY = duo ? p.ScaleHeight / 1.55 + duoGap
                     : p.ScaleHeight / 1.82 + singleGap * std::fabs(p.TextHeight(QStringLiteral("This is dummy text")));

    // Leading empty lines are dropped so that the first line with text starts directly under the
    // wheel.
    while (notes.startsWith(QLatin1String("\r\n")))
        notes.remove(0, 2);
    const double width = p.ScaleWidth - 200;
    const auto measure = [&p](const QString& text) { return p.TextWidth(text); };
    const auto printLine = [&](const QString& text) {
        // A smaller CurrentY counts as further down the page here. The test precedes each line, so
        // a new page is started only when there is another line to print.
        if (p.CurrentY < bottom) {
            p.NewPage();
            p.CurrentY = p.ScaleTop - 30;
        }
        p.CurrentX = p.ScaleLeft + 175;
        p.Print(text);
    };
    QStringList lines = notes.split(QStringLiteral("\r\n"));
    // split returns at least one element, so takeLast has something to take even for empty notes.
    // Text ending in CR LF leaves an empty last element, which is skipped below and prints no
    // extra blank line.
    const QString last = lines.takeLast();
    for (const QString& line : lines)
        for (const QString& piece : interp::Break_Notes_Line(line, width, measure))
            printLine(piece);
    if (!last.isEmpty())
        printLine(last);

    wheels::Finish_Wheel_Printout();
    p.FontSize = 9;
}

// ---------------------------------------------------------------- frmLessonDisplay

frmLessonDisplay::frmLessonDisplay(QWidget* owner)
    : QWidget(owner, forms::OwnedWindowFlags)
{
    setObjectName(QStringLiteral("frmLessonDisplay"));
    setWindowTitle(QStringLiteral("DBase/Lessons"));
    menuBar = addMenuBar(this, QStringLiteral("menuBar"));
    mnuMainLoad = addMenu(menuBar, QStringLiteral("mnuMainLoad"), QStringLiteral("&Load"));
    for (int index = 1; index <= 24; ++index) {
        QAction* a
            = addMenuItem(mnuMainLoad, QStringLiteral("mnuLoad"), QStringLiteral("Load dbase/lesson %1").arg(index));
        a->setProperty("Index", index);
        // The index is captured by value, since the loop variable is gone by the time an item is
        // chosen. The items are stored under their own numbers, 1 to 24, and slot 0 is not filled.
        connect(a, &QAction::triggered, this, [this, index] { mnuLoad_Click(index); });
        mnuLoad[index] = a;
    }
    RichText1 = addRichTextBox(this, QStringLiteral("RichText1"));
    RichText1->setFontName(core::Run.Glyph_Font_Name);
    RichText1->setFontSize(12);

    // Form_Load
    interp::applyWindowPlace(this, interp::LessonPlace);
    RichText1->setText(QString());
    Form_Resize();
}

void frmLessonDisplay::Form_Resize()
{
    if (isMinimized())
        return;
    interp::storeWindowPlaceUnlessLoading(this, interp::LessonPlace);
    const int top = menuBar->sizeHint().height();
    menuBar->setGeometry(0, 0, width(), top);
    RichText1->setGeometry(0, top, width(), std::max(0, height() - top));
}

// Index is the lesson number and becomes the alphabet index. Choosing a file of another lesson
// therefore decodes it with the wrong alphabet, and the marker check in Read_Notes_File is there
// to catch that.
void frmLessonDisplay::mnuLoad_Click(int Index)
{
    const platform::DialogsOver over(this); // the dialog and the messages over this window
    interpstore::Scrambler.Scrambler_Alphabet_Index = std::int16_t(Index);
    const std::optional<QString> chosen = database::GetDBLessonsFileFilename(0);
    if (!chosen)
        return;
    // Only names of the lesson pattern (an "x" third from the end) are read.
    const QString path = *chosen;
    // The length is tested first because at() needs a valid position. A name ending in "x05" or
    // "X05" passes; others return without a message.
    if (path.size() < 3 || path.at(path.size() - 3).toLower() != u'x')
        return;
    interp::Read_Notes_File(path, *RichText1);
}

void frmLessonDisplay::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

void frmLessonDisplay::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Moving a window sends no resize event, so losing activation is the moment when a new
    // position gets stored.
    if (interp::isDeactivation(this, event))
        Form_Deactivate();
}

void frmLessonDisplay::closeEvent(QCloseEvent* event)
{
    event->accept();
    interp::unloadAndFocusMain<frmLessonDisplay>();
}

// ---------------------------------------------------------------- frmResearchNotes events

void frmResearchNotes::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

void frmResearchNotes::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (interp::isDeactivation(this, event))
        Form_Deactivate();
}

void frmResearchNotes::closeEvent(QCloseEvent* event)
{
    // The event is accepted before the unload, which releases this window's instance; nothing
    // after that call uses the window.
    event->accept();
    interp::unloadAndFocusMain<frmResearchNotes>();
}
