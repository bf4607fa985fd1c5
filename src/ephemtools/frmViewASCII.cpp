/*
 * Shows stretches of two text ephemeris files side by side, with a date put before each line. The
 * files hold one line per day and the date is worked out from the line number, so the first day,
 * taken from the file name, decides every date shown. Each pane has its own button, label and
 * remembered file and folder, while the start date and day count are shared and read when a button
 * is pressed. A load picks the file, checks the date against the series in its name and then fills
 * the pane.
 */
#include "ephemtools/frmViewASCII.h"

#include "core/AppState.h"
#include "dayfiles/DayFiles.h"
#include "ephemtools/EphemToolsState.h"
#include "ephemtools/WorkshopDialogs.h"
#include "ephemtools/WorkshopForms.h"
#include "ephemtoolscalc/WorkshopRoutines.h"
#include "platform/Conversions.h"
#include "platform/GeneralHelpers.h"
#include "platform/ProgramFolder.h"
#include "platform/TextFile.h"
#include "platform/UiServices.h"
#include "platform/ui/FormKit.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/WaitCursor.h"

#include <QFile>
#include <QHideEvent>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <cmath>

namespace ephemtools {

using platform::ui::addButton;
using platform::ui::addLabel;
using platform::ui::addRichTextBox;
using platform::ui::addTextBox;
using platform::ui::twipsToPixels;

namespace {

// The window is laid out for two panes of 3000 twips side by side; the rows above them
// (date fields, day count, buttons, file names) take the program's font height, so the
// panes start a little lower than the design's 2145 twips and the window keeps 8 pixels
// below them.
constexpr int Window_Width_Twips = 6375;
constexpr int Pane_Top_Twips = 2790;
constexpr int Pane_Width_Twips = 3000;
// The first pane ends at 3090 and the second begins at 3180, which leaves a gap of 90 twips. The
// load buttons use the same positions.
constexpr int Pane_Lefts_Twips[2] = { 90, 3180 };
constexpr int Pane_Height_Twips = 5700;
// 2790 / 15 + 8 = 194 pixels. With panes of 5700 twips, 380 pixels, the window opens 574 high, and
// Form_Resize subtracts the same 194.
constexpr int Below_Panes = Pane_Top_Twips / 15 + 8; // window height less the panes' height, pixels
constexpr int Least_Pane_Height_Twips = 600;

// The day count field as a count: 0 when empty, never beyond what any file can hold.
qint64 dayCount(const QString& text)
{
    const double v = platform::Val(text);
    if (!std::isfinite(v) || v <= 0)
        return 0;
    // Capped before the cast, because converting a double too large for qint64 is undefined. The
    // cap also keeps the later sum of start line and count far from overflow. Fractions are cut,
    // so 2.7 counts as 2.
    return qint64(std::min(v, 1.0e9));
}

} // namespace

QDate asciiFileFirstDay(const QString& fileName)
{
    // A name without "1900" counts as the 1750 series, even when it holds neither year. A wrong
    // guess would shift every date in the pane.
    return fileName.contains(QLatin1String("1900")) ? QDate(1900, 1, 1) : QDate(1750, 1, 1);
}

bool viewerStartFits(const QString& fileName, const QDate& start)
{
    if (!start.isValid())
        return false;
    // The upper years are excluded: a 1900 file takes 1900 to 2049, a 1750 file 1750 to 1899. A
    // name with neither year accepts any valid date. Only the bare file name is passed in, so a
    // folder called 1900 has no effect.
    const int y = start.year();
    if (fileName.contains(QLatin1String("1900")) && (y < 1900 || y >= 2050))
        return false;
    if (fileName.contains(QLatin1String("1750")) && (y < 1750 || y >= 1900))
        return false;
    return true;
}

QString viewerPaneText(const QString& path, const QDate& start, qint64 numDays)
{
    const QString name = platform::Split_Path(path).name;
    QFile file;
    // A file that is missing or cannot be opened gives its bare name as the pane's text, so the
    // pane is not left blank.
    if (!platform::FileExists(path))
        return name;
    try {
        platform::openOrdinaryFile(file, path);
    } catch (const platform::RuntimeError&) {
        return name;
    }
    const QDate first = asciiFileFirstDay(name);
    // Lines count from 1: in a 1900 file a start of 3 January 1900 is two days after the first, so
    // s is 3.
    const qint64 s = first.daysTo(start) + 1; // the start's line
    QString text;
    // No more than a text day file holds is read, whatever size the file system reports.
    qint64 read = 0;
    // Lines before the start are read and dropped, since the start is found by counting lines. The
    // byte total therefore covers them too.
    for (qint64 n = 1; !file.atEnd() && read < dayfiles::Max_Ascii_Ephem_File_Bytes; ++n) {
        QByteArray line = platform::readLineKeeping(file, 4096, &read);
        // LF goes first, as the CR of a CR LF end only becomes the last character after that. A
        // last line with no line end passes unchanged.
        if (line.endsWith('\n'))
            line.chop(1);
        if (line.endsWith('\r'))
            line.chop(1);
        if (n >= s)
            text += fixedDateText(first.addDays(n - 1)) + QStringLiteral("   ") + platform::fromSingleByte(line)
                + QStringLiteral("\r\n");
        if (n + 1 >= s + numDays)
            break;
    }
    return text;
}

frmViewASCII::frmViewASCII(QWidget* owner)
    : WorkshopToolWindow(owner)
{
    setObjectName(QStringLiteral("frmViewASCII"));
    setWindowTitle(QStringLiteral("Compare ASCII ephems"));

    Label9 = addLabel(this, QStringLiteral("Label9"), QStringLiteral("Start on this day"), { 90, 60, 3000, 270 });
    Start = makeDateFields(this, QStringLiteral("Start"), 90, 390);

    lblNumDays = addLabel(
        this, QStringLiteral("lblNumDays"), QStringLiteral("Number of days to view: "), { 90, 1170, 2550, 330 });
    txtNumDays = addTextBox(this, QStringLiteral("txtNumDays"), { 2670, 1155, 900, 360 }, 0, QStringLiteral("500"));
    txtNumDays->setSelectAllOnFocus(true);
    connect(txtNumDays, &platform::ui::TextBox::KeyPress, this, [](int& key) { keepDigits(key); });

    for (int i = 0; i < 2; ++i) {
        QPushButton* b = addButton(this, QStringLiteral("cmdLoadEph"), QStringLiteral("Load ephem %1").arg(i + 1),
            { Pane_Lefts_Twips[i], 1620, Pane_Width_Twips, 420 });
        b->setProperty("Index", i);
        // The pane number is captured by value, so each button keeps its own; it indexes the panes
        // as well as the remembered files and folders.
        connect(b, &QPushButton::clicked, this, [this, i] { cmdLoadEph_Click(std::int16_t(i)); });
        cmdLoadEph[i] = b;
    }
    lblFileName1 = addLabel(this, QStringLiteral("lblFileName1"), QString(), { 90, 2100, 6090, 300 });
    lblFileName2 = addLabel(this, QStringLiteral("lblFileName2"), QString(), { 90, 2400, 6090, 300 });

    for (int i = 0; i < 2; ++i) {
        platform::ui::RichTextBox* pane = addRichTextBox(this, QStringLiteral("RichText1"),
            { Pane_Lefts_Twips[i], Pane_Top_Twips, Pane_Width_Twips, Pane_Height_Twips });
        pane->setProperty("Index", i);
        pane->setFontName(QStringLiteral("Courier New"));
        pane->setFontSize(9);
        pane->setLineWrapMode(QTextEdit::NoWrap);
        RichText1[i] = pane;
    }

    // Fits a 1900 file at once; for a 1750 file the date has to be changed first, or the load is
    // refused.
    Start.setDate(1, 1, 1900);
    resize(twipsToPixels(Window_Width_Twips), twipsToPixels(Pane_Height_Twips) + Below_Panes);
}

std::optional<QString> frmViewASCII::GetASCIIFileFilename(std::int16_t idx)
{
    // The index must be 0 or 1, as it is used unchecked. The same two slots give the dialog its
    // starting values and receive the choice, so the panes remember their files separately.
    const QString folder = AsciiView.ASCII_View_Folders[idx];
    return showWorkshopDialog({ .kind = platform::DialogKind::Open,
        .title = QStringLiteral("Load ASCII ephemeris file"),
        .initDir = folder.isEmpty() ? platform::App_Path() : folder,
        .fileName = AsciiView.ASCII_View_Files[idx],
        .filter = QStringLiteral("ASCII Ephemeris Files (*.eph) | *.eph"),
        .path = &AsciiView.ASCII_View_Files[idx],
        .folder = &AsciiView.ASCII_View_Folders[idx],
        .reads = dayfiles::Max_Ascii_Ephem_File_Bytes,
        .over = this });
}

void frmViewASCII::cmdLoadEph_Click(std::int16_t Index)
{
    if (!GetASCIIFileFilename(Index))
        return;
    // Emptied once a file is chosen, so a refused date leaves a blank pane and not the rows of the
    // file before. The choice is already stored, and the next attempt offers it again.
    RichText1[Index]->setText(QString());
    const QString path = AsciiView.ASCII_View_Files[Index];
    const QString name = platform::Split_Path(path).name;
    const QDate start = Start.date();
    if (!viewerStartFits(name, start)) {
        platform::MsgBox(QStringLiteral("Please fix your start date."), platform::vbCritical,
            QStringLiteral("Incorrect start date"));
        return;
    }
    platform::ui::WaitCursor wait;
    RichText1[Index]->setText(viewerPaneText(path, start, dayCount(txtNumDays->text())));
    (Index == 0 ? lblFileName1 : lblFileName2)->setText(ephemtoolscalc::Short_Path_Name(path));
}

void frmViewASCII::Form_Resize()
{
    if (isMinimized())
        return;
    // The width is fixed while the height is free. Testing for a difference first keeps this
    // resize from setting off another without end.
    if (width() != twipsToPixels(Window_Width_Twips))
        resize(twipsToPixels(Window_Width_Twips), height());
    // A window made lower than the space above and below the panes keeps a small pane.
    const int h = std::max(height() - Below_Panes, twipsToPixels(Least_Pane_Height_Twips));
    for (auto* pane : RichText1)
        pane->resize(pane->width(), h);
}

frmViewASCII* openViewASCII(QWidget* owner)
{
    return openWorkshopForm<frmViewASCII>(owner);
}

} // namespace ephemtools
