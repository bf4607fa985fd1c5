/*
 * Works out pivot levels from a day's high, low and close, and keeps the price files those days
 * come from. The entry boxes are filled by hand or from a row of PriceTable, which a load fills
 * and the data-point number steps through; the levels go through Pivot into the result boxes.
 * Appending and saving read the boxes, not Pivot, so what stands in the window is what reaches the
 * file. The path in the settings names the file for every handler, so a load or create has to
 * settle it before the buttons and captions are refreshed.
 */
#include "aspectarian/frmPivot.h"

#include "aspectarian/AspectarianState.h"
#include "aspectariancalc/PivotFiles.h"
#include "chartdata/ChartFile.h"
#include "chartdata/ChartInput.h"
#include "chartdata/FieldFamily.h"
#include "core/AppState.h"
#include "forms/FileDialogs.h"
#include "forms/Forms.h"
#include "platform/Conversions.h"
#include "platform/Format.h"
#include "platform/GeneralHelpers.h"
#include "platform/ProgramFolder.h"
#include "platform/RuntimeError.h"
#include "platform/TextFile.h"
#include "platform/UiServices.h"
#include "platform/ui/FieldRows.h"
#include "platform/ui/FormKit.h"
#include "platform/ui/SpinButton.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WindowKeys.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <cmath>

namespace aspectarian {

using platform::ui::addButton;
using platform::ui::addLabel;
using platform::ui::addTextBox;
using platform::ui::pixelsToTwips;
using platform::ui::placeControl;
using platform::ui::twipsToPixels;

using platform::ui::SpinButton;
using platform::ui::TextBox;

namespace {

const QString Price_File_Filter = QStringLiteral("Stock/Futures Data Files (*.prn; *.csf) | *.prn; *.csf");
// Stands on the button until a create or load puts the file's name there.
const QString Append_Caption = QStringLiteral("Append price data to . . .");

// The path is read from the settings at each call. The file dialog is handed the address of this
// same setting, so a caller that needs the path after a dialog has to ask again instead of keeping
// an earlier copy.
QString fileInUse()
{
    return core::Settings.OutputNameFilePivotFile;
}

// The number a box holds, as a record number (0 for no number; kept within the int range).
int boxNumber(const TextBox* box)
{
    // Negative and non-finite values become 0, which callers treat as below the first record. The
    // cap comes before the rounding because a larger double would not fit an int: 3000000000 gives
    // 1000000000, while 2.6 gives 3.
    const double v = platform::Val(box->text());
    if (!std::isfinite(v) || v < 0)
        return 0;
    return v > 1e9 ? 1000000000 : int(std::lround(v));
}

// One dialog of the price files on the program's shared file dialog, over the pivot window:
// the chosen path, nothing on cancel. A price file to load is checked first (an ordinary
// file no larger than a price file is read); a name of a file not made yet is taken, as
// appending creates it.
std::optional<QString> askPriceFile(
    platform::DialogKind kind, const QString& title, const QString& startFolder, long flags, QObject* over)
{
    // The size limit applies to opening only; for saving, reads stays empty because the chosen
    // file is written, not read.
    return forms::askFileName({ .kind = kind,
        .title = title,
        .defaultExt = QStringLiteral("prn"),
        .initDir = startFolder,
        .fileName = fileInUse(),
        .filter = Price_File_Filter,
        .flags = flags,
        .path = &core::Settings.OutputNameFilePivotFile,
        .reads = kind == platform::DialogKind::Open ? std::optional<qint64>(aspectariancalc::Max_Price_File_Bytes)
                                                    : std::nullopt,
        .over = over });
}

} // namespace

// Builds the controls first, then the tab order and the signals, and fills in the date last.
// Positions are in twips, 15 to the pixel, so the grid step of 390 is 26 pixels.
frmPivot::frmPivot(QWidget* owner)
    : QWidget(owner, forms::OwnedWindowFlags)
{
    setObjectName(QStringLiteral("frmPivot"));
    setWindowTitle(QStringLiteral("Pivot Calculations"));
    QFont small = font();
    small.setPointSizeF(8);
    setFont(small);
    QFont bold = small;
    bold.setBold(true);

    // A field typed through the field family.
    auto field = [](TextBox* box, chartdata::KeyFilter filter) {
        chartdata::attachField(box, true, filter);
        return box;
    };
    // A spin button just right of its field, 16 pixels wide.
    auto spin = [this](const QString& name, TextBox* buddy, int min, int max) {
        // The field must already be placed, since the spin button takes its position and height
        // from it. Geometry is in pixels and placeControl takes twips, hence the conversions.
        // QRect's right() is the last column inside the field, so adding 1 gives the first column
        // beyond it.
        const QRect b = buddy->geometry();
        auto* s = placeControl(new SpinButton(this), name,
            { int(pixelsToTwips(b.right() + 1)), int(pixelsToTwips(b.top())), 240, int(pixelsToTwips(b.height())) });
        platform::ui::bindSpin(s, buddy, min, max);
        return s;
    };
    auto bolded = [&bold](QPushButton* b) {
        b->setFont(bold);
        return b;
    };
    using chartdata::KeyFilter;

    // Date row.
    lblMonth = addLabel(this, QStringLiteral("lblMonth"), QStringLiteral("Month"), { 120, 60, 900, 240 });
    txtMonth = field(addTextBox(this, QStringLiteral("txtMonth"), { 120, 300, 540, 330 }, 3), KeyFilter::Digits);
    // The range is one step wider than the real months on both sides: spinning up from 12 leaves
    // 13 in the box and down from 1 leaves 0, and udMonth_Change passes that on to the carry. The
    // day's range of 0 to 32 works the same way.
    udMonth = spin(QStringLiteral("udMonth"), txtMonth, 0, 13);
    lblDay = addLabel(this, QStringLiteral("lblDay"), QStringLiteral("Day"), { 1230, 60, 900, 240 });
    txtDay = field(addTextBox(this, QStringLiteral("txtDay"), { 1230, 300, 480, 330 }, 2), KeyFilter::Digits);
    udDay = spin(QStringLiteral("udDay"), txtDay, 0, 32);
    lblYear = addLabel(this, QStringLiteral("lblYear"), QStringLiteral("Year"), { 2280, 60, 900, 240 });
    txtYear = field(addTextBox(this, QStringLiteral("txtYear"), { 2280, 300, 720, 330 }, 4), KeyFilter::Digits);
    udYear = spin(QStringLiteral("udYear"), txtYear, 1900, 2049);

    // Entry column: label rows high, low, close (in red), open, volume, open interest.
    const std::array<int, 6> entryOfRow { 1, 2, 3, 0, 4, 5 };
    const std::array<const char*, 6> entryCaption { "PRICE HIGH", "PRICE LOW", "PRICE CLOSE", "Price Open", "Volume",
        "Open Interest" };
    for (int row = 0; row < 6; ++row) {
        const int y = 780 + row * 390;
        lblDataEntry[std::size_t(row)] = addLabel(this, QStringLiteral("lblDataEntry"),
            QLatin1String(entryCaption[std::size_t(row)]), { 120, y + 45, 1200, 240 });
        lblDataEntry[std::size_t(row)]->setProperty("Index", row);
        // The three red rows are the ones the pivot calculation needs; the other three entries do
        // not enter it.
        if (row < 3)
            lblDataEntry[std::size_t(row)]->setStyleSheet(QStringLiteral("color: #ff0000"));
        // The boxes are numbered in file order (open, high, low, close, volume, open interest),
        // while the rows put the open fourth. Row 0 therefore makes box 1, the high, and row 3 at
        // y 1950 makes box 0, the open. Labels keep the row number, so a label and its box can
        // differ in index.
        const int k = entryOfRow[std::size_t(row)];
        txtDataEntry[std::size_t(k)]
            = field(addTextBox(this, QStringLiteral("txtDataEntry"), { 1380, y, 840, 330 }, 8), KeyFilter::Decimal);
        txtDataEntry[std::size_t(k)]->setProperty("Index", k);
    }
    // Result column: the pivot row carries label 1, the R1 row label 0.
    const std::array<int, 7> labelOfRow { 1, 0, 2, 3, 4, 5, 6 };
    const std::array<const char*, 7> outputCaption { "Pivot", "R1", "R2", "S1", "S2", "Breakout", "Breakdown" };
    for (int row = 0; row < 7; ++row) {
        const int y = 780 + row * 390;
        const int l = labelOfRow[std::size_t(row)];
        lblDataOutput[std::size_t(l)] = addLabel(this, QStringLiteral("lblDataOutput"),
            QLatin1String(outputCaption[std::size_t(row)]), { 2340, y + 45, 990, 240 });
        lblDataOutput[std::size_t(l)]->setProperty("Index", l);
        // Result boxes are numbered by row, unlike their labels: the pivot is box 0 beside label
        // 1. showLevels fills them in this order.
        txtDataOutput[std::size_t(row)]
            = field(addTextBox(this, QStringLiteral("txtDataOutput"), { 3360, y, 840, 330 }, 8), KeyFilter::Decimal);
        txtDataOutput[std::size_t(row)]->setProperty("Index", row);
    }

    // Data-point row.
    lblDataPoint
        = addLabel(this, QStringLiteral("lblDataPoint"), QStringLiteral("Data Point #"), { 120, 3585, 1200, 240 });
    txtDataPoint
        = field(addTextBox(this, QStringLiteral("txtDataPoint"), { 1380, 3540, 690, 330 }, 5), KeyFilter::Digits);
    // The upper limit is provisional; a load or append replaces it with the number of records.
    udDataPoint = spin(QStringLiteral("udDataPoint"), txtDataPoint, 1, 32767);

    cmdCalculate = bolded(addButton(
        this, QStringLiteral("cmdCalculate"), QStringLiteral("Calculate Pivot Data"), { 120, 4020, 4080, 390 }));
    platform::ui::setDefaultButton(this, cmdCalculate); // Enter in the window presses it
    cmdAppendTo = bolded(addButton(this, QStringLiteral("cmdAppendTo"), Append_Caption, { 120, 4470, 4080, 390 }));
    cmdCreate = bolded(
        addButton(this, QStringLiteral("cmdCreate"), QStringLiteral("Create New File"), { 120, 4920, 2010, 390 }));
    cmdClear = bolded(addButton(this, QStringLiteral("cmdClear"), QStringLiteral("Clear"), { 2190, 4920, 2010, 390 }));
    cmdLoadFile = bolded(
        addButton(this, QStringLiteral("cmdLoadFile"), QStringLiteral("Load Data File"), { 120, 5370, 2010, 390 }));
    cmdNow = bolded(addButton(this, QStringLiteral("cmdNow"), QStringLiteral("Now"), { 2190, 5370, 2010, 390 }));
    cmdSaveCSV = bolded(addButton(
        this, QStringLiteral("cmdSaveCSV"), QStringLiteral("Save pivot calcs to .csv file"), { 120, 5820, 4080, 390 }));
    lblLastDate = addLabel(
        this, QStringLiteral("lblLastDate"), QStringLiteral("Last date in file = "), { 120, 6300, 4080, 480 });
    // File errors are shown in this label too, so it wraps over its double height.
    lblLastDate->setWordWrap(true);
    lblLastDate->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setFixedSize(twipsToPixels(4320), twipsToPixels(6840));

    // Tab order: date, the entries high to open interest, the results, the data point,
    // then the buttons.
    QList<QWidget*> order { txtMonth, txtDay, txtYear, txtDataEntry[1], txtDataEntry[2], txtDataEntry[3],
        txtDataEntry[0], txtDataEntry[4], txtDataEntry[5] };
    for (TextBox* t : txtDataOutput)
        order << t;
    order << txtDataPoint << cmdCalculate << cmdAppendTo << cmdCreate << cmdLoadFile << cmdClear << cmdNow
          << cmdSaveCSV;
    // Qt needs the pairs chained from front to back, each starting with the widget that ended the
    // one before. The spin buttons are not in the chain.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    connect(cmdCalculate, &QPushButton::clicked, this, &frmPivot::cmdCalculate_Click);
    connect(cmdCreate, &QPushButton::clicked, this, &frmPivot::cmdCreate_Click);
    connect(cmdLoadFile, &QPushButton::clicked, this, &frmPivot::cmdLoadFile_Click);
    connect(cmdAppendTo, &QPushButton::clicked, this, &frmPivot::cmdAppendTo_Click);
    connect(cmdSaveCSV, &QPushButton::clicked, this, &frmPivot::cmdSaveCSV_Click);
    connect(cmdClear, &QPushButton::clicked, this, &frmPivot::cmdClear_Click);
    connect(cmdNow, &QPushButton::clicked, this, &frmPivot::cmdNow_Click);
    // A typed number and a spun one take different routes: leaving the box corrects the number and
    // shows the row's date, while the spin button also refills the entries and recalculates.
    connect(txtDataPoint, &TextBox::LostFocus, this, &frmPivot::txtDataPoint_LostFocus);
    connect(udDataPoint, &SpinButton::Change, this, &frmPivot::udDataPoint_Change);
    connect(udDay, &SpinButton::Change, this, &frmPivot::udDay_Change);
    connect(udMonth, &SpinButton::Change, this, &frmPivot::udMonth_Change);

    // Load: placed at half the main window's size less its own; today's date; the file in
    // use named; the data-point row off until a load.
    show();
    // The window is shown first because its frame size is not reliable before that. With the main
    // window at left 100 and 1200 wide and this one 300 wide, the left edge lands at 100 + 600 -
    // 300 = 400, so the right edge meets the main window's middle. The lower bound of 0 avoids
    // negative coordinates.
    if (QWidget* main = forms::ownerWindow()) {
        const QRect m = main->frameGeometry();
        const QRect own = platform::ui::frameRect(this);
        move(std::max(0, m.left() + m.width() / 2 - own.width()), std::max(0, m.top() + m.height() / 2 - own.height()));
    }
    const QDate today = chartdata::presentMoment().date();
    txtMonth->setText(QString::number(today.month()));
    txtDay->setText(QString::number(today.day()));
    txtYear->setText(QString::number(today.year()));
    lblLastDate->setText(QStringLiteral("Current file = ") + platform::Split_Path(fileInUse()).name);
    for (QWidget* w : std::initializer_list<QWidget*> { lblDataPoint, txtDataPoint, udDataPoint })
        w->setEnabled(false);
    fileButtonsFollowPath();
}

// Has to run after anything that may change the path in use; the constructor, create and load call
// it.
void frmPivot::fileButtonsFollowPath()
{
    // Nothing is ever written to an empty path: Append and Save wait for a file.
    const bool haveFile = !fileInUse().isEmpty();
    cmdAppendTo->setEnabled(haveFile);
    cmdSaveCSV->setEnabled(haveFile);
}

// Callers pass the result of computePivotLevels straight in, so Pivot is already updated when its
// texts are taken. Without a result all seven boxes are emptied, which also keeps cmdSaveCSV_Click
// from writing old levels.
void frmPivot::showLevels(bool computed)
{
    if (!computed) {
        for (TextBox* t : txtDataOutput)
            t->setText(QString());
        return;
    }
    const std::array<QString, 7> texts = aspectariancalc::pivotLevelTexts(Pivot);
    for (std::size_t i = 0; i < texts.size(); ++i)
        txtDataOutput[i]->setText(texts[i]);
}

// Uses the high, low and close as they stand in the boxes, so typed changes count even when a
// table row is shown.
void frmPivot::cmdCalculate_Click()
{
    // An empty or unreadable high, low or close empties the results; the set keeps its values.
    showLevels(aspectariancalc::computePivotLevels(
        txtDataEntry[1]->text(), txtDataEntry[2]->text(), txtDataEntry[3]->text(), Pivot));
}

// The same calculation from the current table row. Column 0 is the date, so high, low and close
// are columns 2 to 4 here but boxes 1 to 3 above. Pivot_Data_Point must name an existing row;
// udDataPoint_Change clamps it before calling.
void frmPivot::CalcPivot()
{
    const QStringList row = PriceTable.Pivot_Data[PriceTable.Pivot_Data_Point];
    showLevels(aspectariancalc::computePivotLevels(row[2], row[3], row[4], Pivot));
}

// Writes a file of zero bytes under the chosen name, so choosing an existing file empties it.
// False means the dialog was cancelled; whether the write worked is told in the label, not by the
// return value.
bool frmPivot::CreatePivotFileName()
{
    const QString start = fileInUse().isEmpty() ? platform::programFile(QStringLiteral("pivots")) : fileInUse();
    const std::optional<QString> chosen = askPriceFile(platform::DialogKind::Save,
        QStringLiteral("Create stock/futures file data"), start, platform::cdlOFNPathMustExist, this);
    if (!chosen) {
        lblLastDate->setText(QStringLiteral("No file created"));
        return false;
    }
    const QString path = *chosen;
    QString error;
    if (platform::writeFileWhole(path, QByteArray(), &error))
        lblLastDate->setText(QStringLiteral("File created = ") + platform::Split_Path(path).name);
    else
        lblLastDate->setText(QStringLiteral("File not created = ") + platform::Split_Path(path).name
            + QStringLiteral(" (") + error + u')');
    return true;
}

// The steps after the dialog run on a cancel as well, so the data-point row goes off either way.
// Point 0 stands for no record, as records count from 1.
void frmPivot::cmdCreate_Click()
{
    CreatePivotFileName();
    for (QWidget* w : std::initializer_list<QWidget*> { lblDataPoint, txtDataPoint, udDataPoint })
        w->setEnabled(false);
    PriceTable.Pivot_Data_Point = 0;
    cmdAppendTo->setText(QStringLiteral("Append to ") + platform::Split_Path(fileInUse()).name);
    fileButtonsFollowPath();
}

std::optional<QString> frmPivot::GetPivotFileName()
{
    return askPriceFile(platform::DialogKind::Open, QStringLiteral("Load stock/futures file data"),
        platform::programFile(QStringLiteral("pivots")),
        platform::cdlOFNPathMustExist | platform::cdlOFNOverwritePrompt, this);
}

void frmPivot::cmdLoadFile_Click()
{
    // A file that cannot be a price file by its kind or size is refused before it is read:
    // the file in use, the table and the window stay as they were.
    if (!GetPivotFileName())
        return;
    // The dialog's answer is tested only for a cancel; the path itself comes from the setting the
    // dialog was given.
    const QString path = fileInUse();
    const QString name = platform::Split_Path(path).name;
    const bool prn = aspectariancalc::isPrnPriceFile(path);
    cmdAppendTo->setText(QStringLiteral("Append to ") + name);
    fileButtonsFollowPath();
    // The file is read into a local table, so PriceTable never holds a half-read file: it is
    // replaced after a full read and emptied after a failed one.
    aspectariancalc::PriceFileTable table;
    try {
        table = aspectariancalc::loadPriceFile(path, prn);
    } catch (const platform::RuntimeError& e) {
        // A name typed for a file not made yet: appending creates it.
        PriceTable = {};
        for (QWidget* w : std::initializer_list<QWidget*> { lblDataPoint, txtDataPoint, udDataPoint })
            w->setEnabled(false);
        lblLastDate->setText(QStringLiteral("Cannot read ") + name + QStringLiteral(": ") + e.description());
        return;
    }
    PriceTable.Pivot_Data = std::move(table.rows);
    // Row 0 is not counted as a record, so records run from 1 to the count: 251 rows mean 250
    // records, and the last one is row 250.
    PriceTable.Num_Pivot_Records = std::int32_t(PriceTable.Pivot_Data.size() - 1);
    // A .prn line carries no open interest, so that entry is switched off for such files.
    txtDataEntry[5]->setEnabled(!prn);
    lblDataEntry[5]->setEnabled(!prn);
    const int last = PriceTable.Num_Pivot_Records;
    QString status = QStringLiteral("Last date in ") + name + QStringLiteral(" = ");
    // Without records there is no last date, and the status ends after the equals sign.
    if (last > 0)
        status += platform::Format(QDate::fromString(PriceTable.Pivot_Data[last][0], QStringLiteral("MM/dd/yyyy")),
            QStringLiteral("dd mmm yyyy"));
    if (table.skipped > 0)
        status
            += QStringLiteral(" (%1 unreadable line%2 skipped)").arg(table.skipped).arg(table.skipped == 1 ? "" : "s");
    lblLastDate->setText(status);
    // The newest record is shown first. Its number must be in the box before udDataPoint_Change
    // runs, because that method takes the row from the box and not from Pivot_Data_Point. The date
    // is shown separately since that method returns at once for a table without records.
    PriceTable.Pivot_Data_Point = last;
    showRowDate(last);
    txtDataPoint->setText(QString::number(last));
    udDataPoint->setMax(last);
    for (QWidget* w : std::initializer_list<QWidget*> { lblDataPoint, txtDataPoint, udDataPoint })
        w->setEnabled(true);
    udDataPoint_Change();
}

// Gives the date as eight digits, year first, or an empty text when the boxes hold no date; append
// and save both stop on the empty text.
QString frmPivot::dateDigits() const
{
    return aspectariancalc::pivotDateDigits(txtYear->text(), txtMonth->text(), txtDay->text());
}

void frmPivot::cmdAppendTo_Click()
{
    // Open, high, low, close and volume must all be filled. Open interest, box 5, may stay empty.
    for (int k = 0; k < 5; ++k)
        if (txtDataEntry[std::size_t(k)]->text().isEmpty())
            return;
    const QString path = fileInUse();
    if (path.isEmpty())
        return;
    const QString date = dateDigits();
    if (date.isEmpty()) {
        lblLastDate->setText(QStringLiteral("Not appended: the month, day and year boxes hold no date"));
        return;
    }
    std::array<QString, 6> fields;
    for (std::size_t k = 0; k < fields.size(); ++k)
        fields[k] = txtDataEntry[k]->text();
    const bool prn = aspectariancalc::isPrnPriceFile(path);
    QString error;
    // The file is written before the table is touched, so a failed write leaves the two in
    // agreement.
    if (!aspectariancalc::appendToFile(path, aspectariancalc::priceFileLine(date, fields, prn), &error)) {
        lblLastDate->setText(
            QStringLiteral("Not appended to ") + platform::Split_Path(path).name + QStringLiteral(": ") + error);
        return;
    }
    // The new record joins the loaded table, so the data point can reach it.
    QStringList row(7);
    // Turns 20240315 into 03/15/2024, the form showRowDate reads back.
    row[0] = date.mid(4, 2) + u'/' + date.right(2) + u'/' + date.left(4);
    // Box k goes to column k + 1, since the date takes column 0.
    for (int c = 1; c <= 5; ++c)
        row[c] = fields[std::size_t(c - 1)];
    // The row has seven columns for either kind of file; for .prn the last one just stays empty.
    if (!prn)
        row[6] = fields[5];
    // The record goes at the end whatever its date; nothing is sorted. The current data point
    // stays where it was, and only the reachable range grows, for example from 250 to 251.
    PriceTable.Pivot_Data.append(row);
    PriceTable.Num_Pivot_Records = std::int32_t(PriceTable.Pivot_Data.size() - 1);
    udDataPoint->setMax(PriceTable.Num_Pivot_Records);
}

void frmPivot::cmdSaveCSV_Click()
{
    // One empty level is enough to write nothing, so a line in the results file has all seven.
    for (TextBox* t : txtDataOutput)
        if (t->text().isEmpty())
            return;
    const QString priceFile = fileInUse();
    if (priceFile.isEmpty())
        return;
    const QString path = aspectariancalc::pivotResultsPath(priceFile);
    // Compared as files and not as texts, so two spellings of the path of one existing file count
    // as equal. Without this test a results line could be appended among the prices.
    if (QFileInfo(path) == QFileInfo(priceFile)) {
        lblLastDate->setText(
            QStringLiteral("Not saved: the results would go into the price file ") + platform::Split_Path(path).name);
        return;
    }
    const QString date = dateDigits();
    if (date.isEmpty()) {
        lblLastDate->setText(QStringLiteral("Not saved: the month, day and year boxes hold no date"));
        return;
    }
    // Levels are taken from the boxes, so a value changed by hand is saved as changed.
    std::array<QString, 7> levels;
    for (std::size_t i = 0; i < levels.size(); ++i)
        levels[i] = txtDataOutput[i]->text();
    QString error;
    if (!aspectariancalc::appendToFile(path, aspectariancalc::pivotResultsLine(date, levels), &error))
        lblLastDate->setText(
            QStringLiteral("Not saved to ") + platform::Split_Path(path).name + QStringLiteral(": ") + error);
}

// Empties only the entries and results. The date, the loaded table, the data point and Pivot keep
// their values.
void frmPivot::cmdClear_Click()
{
    for (TextBox* t : txtDataEntry)
        t->setText(QString());
    for (TextBox* t : txtDataOutput)
        t->setText(QString());
}

// Prepares the window for typing in today's record. The loaded table stays, so spinning the data
// point brings its rows back.
void frmPivot::cmdNow_Click()
{
    cmdClear_Click();
    const QDate today = chartdata::presentMoment().date();
    txtMonth->setText(QString::number(today.month()));
    txtDay->setText(QString::number(today.day()));
    txtYear->setText(QString::number(today.year()));
}

// The row must exist in the table. A date that does not parse empties all three boxes, so the
// previous row's date cannot remain beside other prices. 03/05/2024 shows as 3, 5 and 2024,
// without leading zeros.
void frmPivot::showRowDate(int row)
{
    const QDate d = QDate::fromString(PriceTable.Pivot_Data[row].value(0), QStringLiteral("MM/dd/yyyy"));
    txtMonth->setText(d.isValid() ? QString::number(d.month()) : QString());
    txtDay->setText(d.isValid() ? QString::number(d.day()) : QString());
    txtYear->setText(d.isValid() ? QString::number(d.year()) : QString());
}

void frmPivot::udDataPoint_Change()
{
    auto& t = PriceTable;
    // Must come before the clamp: std::clamp is undefined when its upper limit lies below the
    // lower one, as 0 does below 1. With 250 records, a box holding 0 selects row 1 and one
    // holding 400 selects row 250.
    if (t.Num_Pivot_Records == 0)
        return;
    // Only rows of the table are read.
    t.Pivot_Data_Point = std::clamp(boxNumber(txtDataPoint), 1, t.Num_Pivot_Records);
    showRowDate(t.Pivot_Data_Point);
    const QStringList row = t.Pivot_Data[t.Pivot_Data_Point];
    // The reverse of the shift in cmdAppendTo_Click: column k + 1 fills box k, past the date.
    for (int k = 0; k < 5; ++k)
        txtDataEntry[std::size_t(k)]->setText(row[k + 1]);
    // Only a .csf file, in upper or lower case, shows open interest; otherwise the box is emptied
    // so that no value from an earlier file stays in it.
    txtDataEntry[5]->setText(fileInUse().right(3).toLower() == QLatin1String("csf") ? row[6] : QString());
    CalcPivot();
}

// Unlike the spin handler, this writes the corrected number back into the box: with 250 records,
// 400 becomes 250 and an empty box becomes 1. The entries and levels are left alone, so prices
// typed in are not overwritten when the focus moves on.
void frmPivot::txtDataPoint_LostFocus()
{
    auto& t = PriceTable;
    if (t.Num_Pivot_Records == 0)
        return;
    int n = boxNumber(txtDataPoint);
    if (n > t.Num_Pivot_Records) {
        n = t.Num_Pivot_Records;
        txtDataPoint->setText(QString::number(n));
    } else if (n < 1) {
        n = 1;
        txtDataPoint->setText(QStringLiteral("1"));
    }
    t.Pivot_Data_Point = n;
    showRowDate(n);
}

// The spin button may have left 0 or 32 in the day box. The month and year boxes go along because
// a carry out of the day can reach them.
void frmPivot::udDay_Change()
{
    chartdata::dayCarry({ txtDay, txtMonth, txtYear });
}

void frmPivot::udMonth_Change()
{
    chartdata::monthCarry({ txtDay, txtMonth, txtYear });
}

// The close is refused to Qt, and unloadForm is left to take the window down, so the form registry
// stays in step with the windows.
void frmPivot::closeEvent(QCloseEvent* event)
{
    event->ignore();
    forms::unloadForm<frmPivot>();
}

void openPivotWindow()
{
    forms::openForm<frmPivot>();
}

} // namespace aspectarian
