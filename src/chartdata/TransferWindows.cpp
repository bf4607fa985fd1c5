/*
 * Moves chart data between InputD, chart files and .csv lists. The transfer window works on its
 * own copy of InputD's natal and transit fields and, on command, copies them back and
 * recalculates. The conversion window turns each record of a .csv list into one .opt file, taking
 * name, date and place from the record and the time, zone and coordinates from its own fields.
 * Both share ChartFileDirs, which holds the chosen paths and folders and tells whether the
 * transfer window is open.
 */
#include "chartdata/TransferWindows.h"

#include "chartdata/CalculateCharts.h"
#include "chartdata/ChartDataState.h"
#include "chartdata/ChartFieldBlock.h"
#include "chartdata/ChartFile.h"
#include "chartdata/FieldFamily.h"
#include "chartdata/InputD.h"
#include "core/AppState.h"
#include "engine/ChartComputation.h"
#include "forms/FileDialogs.h"
#include "forms/Forms.h"
#include "forms/LongRun.h"
#include "platform/Conversions.h"
#include "platform/Format.h"
#include "platform/GeneralHelpers.h"
#include "platform/ProgramFolder.h"
#include "platform/RuntimeError.h"
#include "platform/TextFile.h"
#include "platform/UiServices.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/FormKit.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/SpinButton.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/WaitCursor.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFrame>
#include <QHideEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <algorithm>
#include <cmath>
#include <optional>
#include <tuple>

namespace chartdata {

using platform::ui::addButton;
using platform::ui::addCheckBox;
using platform::ui::addMenuBar;
using platform::ui::addMenuItem;
using platform::ui::placeTwips;
using platform::ui::twipsToPixels;

namespace {

using platform::ui::CheckBox;
using platform::ui::OptionButton;
using platform::ui::SpinButton;
using platform::ui::TextBox;

constexpr int RowH = FieldRowHeight;

// Copies the chart fields of one window into the fields of the same names of another.
void copyChartFields(const QWidget* from, QWidget* to)
{
    // Fields are matched by object name, so a control is carried over only if it is in these lists
    // and has the same name in both windows. Renaming one in a single window breaks the link
    // without a compile error.
    copyFieldsByName(from, to, NatalTextFields, NatalOptionFields);
    copyFieldsByName(from, to, TransitTextFields, TransitOptionFields);
}

} // namespace

// ---------------------------------------------------------------- transfer window

frmDB_Transfer_Form::frmDB_Transfer_Form(QWidget* owner)
    : QWidget(owner, forms::OwnedWindowFlags)
{
    setObjectName(QStringLiteral("frmDB_Transfer_Form"));
    setWindowTitle(QStringLiteral("Transfer Data"));
    buildControls();
    Form_Load();
}

void frmDB_Transfer_Form::buildControls()
{
    QMenuBar* menus = addMenuBar(this, QStringLiteral("mnuTransferMenus"));
    mnuLoadOPTFile = addMenuItem(menus, QStringLiteral("mnuLoadOPTFile"), QStringLiteral("&Load .opt file"));
    placeTwips(menus, { 0, 0, BlockWidth + 120, 330 });

    ChartFieldBlock natal, transit;
    // Each block starts where the previous one ended: the natal block at 390 twips, below the
    // 330-twip menu bar, the transit block 60 twips after the natal one. The button and the window
    // height follow from the last y.
    int y = addChartFieldBlock(this, false, QStringLiteral("Natal Data"), 390, natal);
    y = addChartFieldBlock(this, true, QStringLiteral("Transit Data"), y + 60, transit);

    // Stores the blocks' controls in this window's members. It has to come before the connections
    // below, which use those members.
    keepNatalBlock(*this, natal);
    keepTransitBlock(*this, transit);

    cmdXferData = addButton(this, QStringLiteral("cmdXferData"), QStringLiteral("Transfer data to main screen"),
        { 60, y + 60, BlockWidth, RowH + 30 });
    setFixedSize(twipsToPixels(BlockWidth + 120), twipsToPixels(y + RowH + 180));

    connect(txtBirthHour, &TextBox::Change, this, &frmDB_Transfer_Form::txtBirthHour_Change);
    connect(txtDiurnalHour, &TextBox::Change, this, &frmDB_Transfer_Form::txtDiurnalHour_Change);
    connect(udBirthMinute, &SpinButton::Change, this, &frmDB_Transfer_Form::udBirthMinute_Change);
    connect(udDiurnalMinute, &SpinButton::Change, this, &frmDB_Transfer_Form::udDiurnalMinute_Change);
    connect(udDay, &SpinButton::Change, this, &frmDB_Transfer_Form::udDay_Change);
    connect(udDiurnalDay, &SpinButton::Change, this, &frmDB_Transfer_Form::udDiurnalDay_Change);
    connect(udMonth, &SpinButton::Change, this, &frmDB_Transfer_Form::udMonth_Change);
    connect(udDiurnalMonth, &SpinButton::Change, this, &frmDB_Transfer_Form::udDiurnalMonth_Change);
    connect(cmdXferData, &QPushButton::clicked, this, &frmDB_Transfer_Form::cmdXferData_Click);
    connect(mnuLoadOPTFile, &QAction::triggered, this, &frmDB_Transfer_Form::mnuLoadOPTFile_Click);
}

void frmDB_Transfer_Form::Form_Load()
{
    // The window is shown first and then placed, as its outer size is settled only on the screen.
    show();
    placeAtMainLowerRight(this);
    // The year spin buttons keep InputD's lower limit (1750 once that set is loaded).
    InputD* input = inputD();
    // The limits are taken over before the fields are copied, so the years arrive in spin buttons
    // that already have InputD's range.
    udYear->setMin(input->udYear->Min());
    udDiurnalYear->setMin(input->udDiurnalYear->Min());
    copyChartFields(input, this);
    txtName->setFocus(Qt::OtherFocusReason);
    // Set as the last loading step, when the fields are filled; Form_Unload clears it again.
    ChartFileDirs.Transfer_Window_Open = true;
}

void frmDB_Transfer_Form::Form_Unload()
{
    ChartFileDirs.Transfer_Window_Open = false;
}

void frmDB_Transfer_Form::cmdXferData_Click()
{
    // The same copy as on loading, in the other direction. It must precede the calculation, which
    // would otherwise run on InputD's former values.
    copyChartFields(this, inputD());
    chartdata::CalculateCharts();
}

void frmDB_Transfer_Form::mnuLoadOPTFile_Click()
{
    Load_OPT_File(4);
}

void frmDB_Transfer_Form::txtBirthHour_Change()
{
    // Natal and transit fields share the same rules; each handler only picks the controls, and the
    // text names the field for the user.
    hourRule(txtBirthHour, optAM, optPM, QStringLiteral("birth hour"));
}
void frmDB_Transfer_Form::txtDiurnalHour_Change()
{
    hourRule(txtDiurnalHour, optDiurnalAM, optDiurnalPM, QStringLiteral("transit hour"));
}
void frmDB_Transfer_Form::udBirthMinute_Change()
{
    // The date fields go along with the time, so that a minute step across midnight can move the
    // day, month and year too.
    minuteCarry({ txtBirthHour, txtBirthMinute, optAM, optPM }, { txtDay, txtMonth, txtYear });
}
void frmDB_Transfer_Form::udDiurnalMinute_Change()
{
    minuteCarry({ txtDiurnalHour, txtDiurnalMinute, optDiurnalAM, optDiurnalPM },
        { txtDiurnalDay, txtDiurnalMonth, txtDiurnalYear });
}
void frmDB_Transfer_Form::udDay_Change()
{
    // Day and month steps hand over the whole date, because passing the end of a month or year
    // changes more than one field.
    dayCarry({ txtDay, txtMonth, txtYear });
}
void frmDB_Transfer_Form::udDiurnalDay_Change()
{
    dayCarry({ txtDiurnalDay, txtDiurnalMonth, txtDiurnalYear });
}
void frmDB_Transfer_Form::udMonth_Change()
{
    monthCarry({ txtDay, txtMonth, txtYear });
}
void frmDB_Transfer_Form::udDiurnalMonth_Change()
{
    monthCarry({ txtDiurnalDay, txtDiurnalMonth, txtDiurnalYear });
}

void frmDB_Transfer_Form::closeEvent(QCloseEvent* event)
{
    // The close is refused and left to unloadForm, so that closing by the box and by command take
    // the same path through hideEvent.
    event->ignore();
    forms::unloadForm<frmDB_Transfer_Form>();
}

void frmDB_Transfer_Form::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Only a hide made by the program counts as an unload, and only once; minimising the window
    // leaves Transfer_Window_Open set.
    if (!event->spontaneous() && !unloaded_ && forms::ownerWindow()) {
        unloaded_ = true;
        // Another instance may already hold the slot when the window is being reopened, so it is
        // emptied only if it still points here.
        if (forms::loadedForm<frmDB_Transfer_Form>() == this)
            forms::formSlot<frmDB_Transfer_Form>() = nullptr;
        Form_Unload();
    }
}

void openTransferForm()
{
    forms::openForm<frmDB_Transfer_Form>();
}

// ---------------------------------------------------------------- CSV import

std::optional<QString> GetCSVFileFilename(std::int16_t Mode, qint64 readLimit)
{
    auto& d = ChartFileDirs;
    // Mode 0 asks for a file to load, any other value for one to save; readLimit matters only when
    // loading.
    const bool load = Mode == 0;
    // An earlier choice brings the dialog back to that file and its folder; the first time it
    // opens in the program folder with no name.
    const bool before = !d.OutputNameFileCSV.isEmpty();
    // The choice is also stored in ChartFileDirs through the three pointers, which is where
    // cmdConvert_Click reads the path after a successful return.
    return forms::askFileName({ .kind = load ? platform::DialogKind::Open : platform::DialogKind::Save,
        .title = load ? QStringLiteral("Specify .csv file to load") : QStringLiteral("Specify .csv file to save"),
        .defaultExt = QStringLiteral("csv"),
        .initDir = before ? d.CSVFileParsedPathName : platform::App_Path(),
        .fileName = before ? d.OutputNameFileCSV : QString(),
        .filter = QStringLiteral(".csv Files (*.csv) | *.csv"),
        .path = &d.OutputNameFileCSV,
        .name = &d.CSVFileName,
        .folder = &d.CSVFileParsedPathName,
        .reads = load ? std::optional<qint64>(readLimit) : std::nullopt });
}

frmCSV_to_OPT_Form::frmCSV_to_OPT_Form(QWidget* owner)
    : QWidget(owner, forms::OwnedWindowFlags)
{
    setObjectName(QStringLiteral("frmCSV_to_OPT_Form"));
    setWindowTitle(QStringLiteral(".csv to .opt Data Form"));
    buildControls();
}

void frmCSV_to_OPT_Form::buildControls()
{
    addHeading(this, QStringLiteral("Defaults"), 60, 60, 3000);
    // Label columns as wide as their longest caption needs in the window's font.
    const int w1 = labelColumnWidth(this, { "Hour", "Minute", "T Zone", "Lat Deg", "Lng Deg" }, 720);
    const int w2 = labelColumnWidth(this, { "Lat Min", "Lng Min" }, 660);
    const int x1 = 120 + w1; // the first column of fields
    const int x2 = x1 + 720 + w2; // the second
    // The right-hand option pairs start at x2 + 720 and need 1260 twips plus a margin of 120.
    // Label widths of 800 and 700 give x1 = 920, x2 = 2340 and a width of 4440; narrower labels
    // fall back to the minimum of 4350.
    const int windowWidth = std::max(4350, x2 + 720 + 1260 + 120);
    int y = 60 + RowH;
    addFieldLabel(this, QStringLiteral("Hour"), 60, y, w1);
    txtBirthHour = addFieldText(this, QStringLiteral("txtBirthHour"), x1, y, 420, 2);
    udBirthHour = addSpin(this, QStringLiteral("udBirthHour"), txtBirthHour, 1, 12);
    std::tie(optAM, optPM)
        = addOptionPair(this, x1 + 810, y, RowH - 30, QStringLiteral("optAM"), "AM", QStringLiteral("optPM"), "PM");
    y += RowH;
    addFieldLabel(this, QStringLiteral("Minute"), 60, y, w1);
    txtBirthMinute = addFieldText(this, QStringLiteral("txtBirthMinute"), x1, y, 420, 2);
    // The limits -1 and 60 lie one step outside the valid minutes, so that udBirthMinute_Change
    // can turn a step past either end into a change of the hour.
    udBirthMinute = addSpin(this, QStringLiteral("udBirthMinute"), txtBirthMinute, -1, 60);
    y += RowH;
    addFieldLabel(this, QStringLiteral("T Zone"), 60, y, w1);
    txtTZ = addFieldText(this, QStringLiteral("txtTZ"), x1, y, 510, 4);
    udTZ = addSpin(this, QStringLiteral("udTZ"), txtTZ, -13, 13);
    txtTZ->setToolTip(QString::fromLatin1(Zone_Tooltip));
    y += RowH;
    addFieldLabel(this, QStringLiteral("Lat Deg"), 60, y, w1);
    txtLatDeg = addFieldText(this, QStringLiteral("txtLatDeg"), x1, y, 420, 2);
    udLatDeg = addSpin(this, QStringLiteral("udLatDeg"), txtLatDeg, 0, 66);
    addFieldLabel(this, QStringLiteral("Lat Min"), x1 + 720, y, w2);
    txtLatMin = addFieldText(this, QStringLiteral("txtLatMin"), x2, y, 420, 2);
    udLatMin = addSpin(this, QStringLiteral("udLatMin"), txtLatMin, 0, 59);
    std::tie(optNorth, optSouth)
        = addOptionPair(this, x2 + 720, y, RowH - 30, QStringLiteral("optNorth"), "N", QStringLiteral("optSouth"), "S");
    y += RowH;
    addFieldLabel(this, QStringLiteral("Lng Deg"), 60, y, w1);
    txtLongDeg = addFieldText(this, QStringLiteral("txtLongDeg"), x1, y, 420, 3);
    udLongDeg = addSpin(this, QStringLiteral("udLongDeg"), txtLongDeg, 0, 180);
    addFieldLabel(this, QStringLiteral("Lng Min"), x1 + 720, y, w2);
    txtLongMin = addFieldText(this, QStringLiteral("txtLongMin"), x2, y, 420, 2);
    udLongMin = addSpin(this, QStringLiteral("udLongMin"), txtLongMin, 0, 59);
    std::tie(optWest, optEast)
        = addOptionPair(this, x2 + 720, y, RowH - 30, QStringLiteral("optWest"), "W", QStringLiteral("optEast"), "E");
    y += RowH;
    chkIndex
        = addCheckBox(this, QStringLiteral("chkIndex"), QStringLiteral("Index files?"), { 60, y, 1800, RowH - 30 });
    y += RowH;
    cmdConvert = addButton(this, QStringLiteral("cmdConvert"), QStringLiteral("Convert .csv data to .opt file"),
        { 60, y, windowWidth - 210, RowH + 30 });
    setFixedSize(twipsToPixels(windowWidth), twipsToPixels(y + RowH + 150));

    // Design values: noon at 40°46' N, 73°59' W, zone 4, files indexed.
    txtBirthHour->setText(QStringLiteral("12"));
    optPM->setValue(true);
    txtBirthMinute->setText(QStringLiteral("0"));
    txtTZ->setText(QStringLiteral("4"));
    txtLatDeg->setText(QStringLiteral("40"));
    txtLatMin->setText(QStringLiteral("46"));
    optNorth->setValue(true);
    txtLongDeg->setText(QStringLiteral("73"));
    txtLongMin->setText(QStringLiteral("59"));
    optWest->setValue(true);
    chkIndex->setValue(1);

    // The whole-number fields accept digits only; their direction comes from the N/S and W/E
    // options, never from a sign.
    for (TextBox* t : { txtBirthHour, txtBirthMinute, txtLatDeg, txtLatMin, txtLongDeg, txtLongMin })
        attachField(t, true, KeyFilter::Digits);
    // A time zone may be negative or have a fraction, and an entry such as -9.5 just fits the
    // box's four characters.
    attachField(txtTZ, true, KeyFilter::SignedDecimal);
    // Connected after the design values are in place, so filling in the hour does not run the hour
    // rule on a half-filled window.
    connect(txtBirthHour, &TextBox::Change, this, &frmCSV_to_OPT_Form::txtBirthHour_Change);
    connect(udBirthMinute, &SpinButton::Change, this, &frmCSV_to_OPT_Form::udBirthMinute_Change);
    connect(cmdConvert, &QPushButton::clicked, this, &frmCSV_to_OPT_Form::cmdConvert_Click);
}

void frmCSV_to_OPT_Form::txtBirthHour_Change()
{
    hourRule(txtBirthHour, optAM, optPM, QStringLiteral("birth hour"));
}

void frmCSV_to_OPT_Form::udBirthMinute_Change()
{
    // No date fields are passed, unlike in the transfer window: the date comes from each record of
    // the list, so a carry stays within hour, minute and AM/PM.
    minuteCarry({ txtBirthHour, txtBirthMinute, optAM, optPM });
}

void frmCSV_to_OPT_Form::closeEvent(QCloseEvent* event)
{
    // This window has no closing steps of its own, so unloading it is all that is needed.
    event->ignore();
    forms::unloadForm<frmCSV_to_OPT_Form>();
}

bool frmCSV_to_OPT_Form::GetOPTDirectory()
{
    // Only the folder counts: the chosen file name is ignored.
    auto& d = ChartFileDirs;
    // The dialog starts in the last .opt folder, or in the .csv file's folder when none was chosen
    // yet. A file name is filled in beforehand so that the user can accept without picking a file.
    // Cancelling gives false.
    return forms::askFileName(
        { .kind = platform::DialogKind::Open,
            .title = QStringLiteral("Specify directory for .opt files"),
            .defaultExt = QStringLiteral("opt"),
            .initDir = d.OPTFileParsedPathName.isEmpty() ? d.CSVFileParsedPathName : d.OPTFileParsedPathName,
            .fileName = QStringLiteral("does_not_matter.opt"),
            .filter = QStringLiteral("Natal and Transit Data Files (*.opt) | *.opt"),
            .folder = &d.OPTFileParsedPathName,
            .over = this })
        .has_value();
}

bool frmCSV_to_OPT_Form::Write_CSV_OPT_File(
    platform::TextWriter& out, const QString& Name, const QString& DateText, const QString& Place)
{
    // A text such as 03/04/1980 can mean 3 April or 4 March; the run's day and month order decides
    // which.
    const auto moment = platform::CDate(DateText, core::Run.Day_Month_Order == 1);
    // Returns before a single line goes to the writer, and the caller then drops the writer
    // without committing it.
    if (!moment)
        return false;
    const QDate date = moment->date();
    chartfiles::ChartFileChart c;
    c.name = Name;
    c.place = Place;
    // The date is handed over as plain numbers without leading zeros: 3 April 1980 becomes year
    // 1980, month 4, day 3.
    c.dateAsNumbers = true;
    c.year = QString::number(date.year());
    c.month = QString::number(date.month());
    c.day = QString::number(date.day());
    c.hour = txtBirthHour->text();
    // Each option pair is stored as one flag: not AM means PM, and further down not east means
    // west and not south means north.
    c.am = optAM->Value();
    c.minute = txtBirthMinute->text();
    c.tz = txtTZ->text();
    c.longDeg = txtLongDeg->text();
    c.longMin = txtLongMin->text();
    c.latDeg = txtLatDeg->text();
    c.latMin = txtLatMin->text();
    c.east = optEast->Value();
    c.south = optSouth->Value();
    // The file holds a natal and a transit chart; the list gives only one, so the same chart is
    // written as both.
    chartfiles::writeChartFileLines(out, c, c);
    return true;
}

void frmCSV_to_OPT_Form::cmdConvert_Click()
{
    // One run at a time: during another, said before anything is asked.
    if (!forms::noRunInProgress(
            this, QStringLiteral("Chart files cannot be made from a .csv list"), QStringLiteral("Make them")))
        return;
    // Coordinates that no chart file can carry are refused before anything is asked.
    chartfiles::ChartFileChart place;
    // The coordinates are the same for every record, so one trial chart is enough to check them
    // before the loop. Only the two minute fields are filled in; the rest keep their defaults.
    place.longMin = txtLongMin->text();
    place.latMin = txtLatMin->text();
    // The check words its message for a natal chart; the word is taken out because this window
    // makes no such distinction.
    const QString problem = chartfiles::chartFileProblem(place, place).replace(QLatin1String("natal "), QString());
    if (!problem.isEmpty()) {
        platform::MsgBox(problem, platform::vbExclamation, QStringLiteral("No chart files written"));
        return;
    }
    // One run at a time; its dialogs and messages open over this window.
    forms::LongRun run(this);
    // The run object lives until the handler returns, so the dialogs, the loop and the closing
    // messages all belong to the same run.
    if (!run.began())
        return;
    // Cancelling either file dialog ends the handler before anything is read or written.
    if (!GetCSVFileFilename(0, chartfiles::Max_Csv_List_Bytes))
        return;
    if (!QFileInfo::exists(ChartFileDirs.OutputNameFileCSV))
        return;
    if (!GetOPTDirectory())
        return;
    // Held in an optional so that the wait cursor can be ended early, before a message box, and is
    // still ended on every other way out.
    std::optional<platform::ui::WaitCursor> busy(std::in_place); // off for the closing message
    run.showProgress(forms::RunProgress::None);
    QByteArray bytes;
    try {
        // The size limit is the one given to the file dialog, and it is applied again to the
        // actual read.
        bytes = platform::readFileBytes(ChartFileDirs.OutputNameFileCSV, chartfiles::Max_Csv_List_Bytes);
    } catch (const platform::RuntimeError& e) {
        // The cursor is put back before the message, which waits for the user.
        busy.reset();
        platform::tellFileNotRead(ChartFileDirs.OutputNameFileCSV, e);
        return;
    }
    // A list from a spreadsheet is read as UTF-8 when it is UTF-8, else as Windows-1252;
    // what a chart file does not keep is written as "?".
    platform::TextReader in(platform::decodeOutsideText(bytes).text);
    QString written; // the names and places written, for the characters a chart file cannot hold
    const QString folder = ChartFileDirs.OPTFileParsedPathName;
    const bool indexed = chkIndex->Value() == 1;
    // Numbers the files 1000, 1010, 1020 and so on, leaving gaps for files to be put in between by
    // hand.
    std::int32_t counter = 1000;
    QStringList skipped;
    int record = 0;
    while (!in.atEnd()) {
        ++record;
        chartfiles::CsvRecord r;
        // Nothing can follow an incomplete last record, so the loop ends here; the files already
        // written stay.
        if (!chartfiles::readCsvRecord(in, r)) {
            skipped << QStringLiteral("Record %1 (%2): the list ends inside the record.").arg(record).arg(r.name);
            break;
        }
        // The texts are kept as read, because the question marks put in by keptCharacters would
        // hide which characters were lost.
        const QString asRead = r.name + u'\n' + r.place + u'\n';
        const QString Name = platform::keptCharacters(r.name), &DateText = r.dateText,
                      Place = platform::keptCharacters(r.place);
        // Made from the name as read and not from Name, whose replacement question marks Windows
        // does not allow in file names.
        const QString fileName = chartfiles::safeFileName(r.name);
        const QString prefix = indexed ? QString::number(counter) : QString();
        // Advanced before the checks, so a skipped record still uses up its number: if the second
        // of three records is skipped, the files are numbered 1000 and 1020.
        counter += 10;
        if (fileName.isEmpty()) {
            skipped << QStringLiteral("Record %1 (\"%2\"): the name cannot be a file name.").arg(record).arg(Name);
            continue;
        }
        // With indexing, two records both named Test become 1000Test.opt and 1010Test.opt; without
        // it they would share one path.
        const QString path = folder + u'/' + prefix + fileName + QStringLiteral(".opt");
        platform::TextWriter out(path);
        if (!Write_CSV_OPT_File(out, Name, DateText, Place)) {
            skipped << QStringLiteral("Record %1 (%2): \"%3\" is not a date.").arg(record).arg(Name, DateText);
            continue;
        }
        QString error;
        // A failed write is noted with its reason and the loop goes on, so one bad path does not
        // stop the rest. Only committed records are added to written, which limits the message
        // about lost characters to files that exist.
        if (!out.commit(&error))
            skipped
                << QStringLiteral("Record %1 (%2): %3 could not be written (%4).").arg(record).arg(Name, path, error);
        else
            written += asRead;
    }
    busy.reset();
    // The two reports are independent and can both appear; when nothing was skipped or lost, the
    // handler ends without a message.
    if (!skipped.isEmpty())
        platform::MsgBox(QStringLiteral("These records were skipped:\r\n") + skipped.join(QStringLiteral("\r\n")),
            platform::vbExclamation, QStringLiteral("Records not converted"));
    if (const QStringList lost = platform::charactersNotKept(written); !lost.isEmpty())
        platform::MsgBox(QStringLiteral("Chart files keep their texts in single bytes, which cannot hold these "
                                        "characters of the list; they were written as \"?\":\r\n")
                + platform::characterListText(lost),
            platform::vbExclamation, QStringLiteral("Characters not kept"));
}

void openCSVToOPTForm()
{
    forms::openForm<frmCSV_to_OPT_Form>();
}

} // namespace chartdata
