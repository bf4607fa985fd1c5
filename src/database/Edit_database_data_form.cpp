/*
 * Fills a small editing window and writes its contents into one record of a database file.
 * Form_Load takes the data-entry window's values first, then lays the browser's values over them.
 * HandOff.Edit_Time_Only decides which half of the boxes is shown and, later, which half
 * recordChange reads. recordChange turns the boxes into a function that alters a record;
 * cmdEditThisRecord_Click applies it in the open file or in a copy under another name. The file
 * dialog puts its choice into the shared recordfiles::Current, so when another file was chosen and
 * the work stops, the old path is put back.
 */
#include "database/Edit_database_data_form.h"

#include "chartdata/FieldFamily.h"
#include "chartdata/InputD.h"
#include "core/AppState.h"
#include "database/DatabaseCommands.h"
#include "database/DatabaseDialogs.h"
#include "database/DatabaseState.h"
#include "database/RecordBrowsers.h"
#include "platform/BinaryFile.h"
#include "platform/Conversions.h"
#include "platform/Format.h"
#include "platform/GeneralHelpers.h"
#include "platform/Message.h"
#include "platform/UiServices.h"
#include "platform/ui/FieldRows.h"
#include "platform/ui/FormKit.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/SpinButton.h"
#include "platform/ui/WaitCursor.h"
#include "recordfiles/DatabaseFiles.h"
#include "recordfiles/RecordFilesState.h"
#include "recordfiles/RecordReader.h"
#include "recordfiles/RecordText.h"

#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <cmath>

namespace database {

using platform::ui::addButton;
using platform::ui::addFixedGrid;
using platform::ui::addLabel;
using platform::ui::addTextBox;
using platform::ui::moveTwips;

namespace {

using platform::ui::OptionButton;
using platform::ui::SpinButton;
using platform::ui::TextBox;

using platform::ui::WaitCursor;

// A whole number typed into a box of digits; nullopt when the box is empty.
std::optional<int> wholeNumber(const TextBox* box)
{
    // An empty box gives nullopt rather than 0, so recordChange can refuse a missing minute and
    // still accept a typed 0.
    if (box->text().trimmed().isEmpty())
        return std::nullopt;
    return int(platform::Val(box->text()));
}

} // namespace

Edit_database_data_form::Edit_database_data_form(QWidget* owner)
    : DatabaseWindow(owner)
{
    setObjectName(QStringLiteral("Edit_database_data_form"));
    setWindowTitle(QStringLiteral("Edit database data record"));
    buildControls();
    Form_Load();
}

void Edit_database_data_form::buildControls()
{
    auto* grid = addFixedGrid(this);
    // Builds one caption, box and spin button side by side in the grid. The pointer parameters are
    // references, so each call sets the form's own members. The label's object name is made from
    // the box's: "txtMonth" loses its first three letters and gives "lblMonth".
    const auto field = [&](int row, int col, QLabel*& label, const char* caption, TextBox*& box, const char* name,
                           int length, SpinButton*& spin, const char* spinName, int min, int max) {
        label = addLabel(this, QStringLiteral("lbl") + QString::fromLatin1(name).mid(3), QString::fromLatin1(caption));
        grid->addWidget(label, row, col, Qt::AlignRight);
        auto* pair = new QHBoxLayout;
        pair->setSpacing(0);
        box = addTextBox(
            this, QString::fromLatin1(name), { .maxLength = length, .visibleChars = length + 1, .centred = true });
        spin = new SpinButton(this);
        spin->setObjectName(QString::fromLatin1(spinName));
        spin->setFixedSize(16, box->sizeHint().height());
        platform::ui::bindSpin(spin, box, min, max);
        pair->addWidget(box);
        pair->addWidget(spin);
        pair->addStretch(1);
        grid->addLayout(pair, row, col + 1);
    };
    // Month runs from 0 to 13, day from 0 to 32 and, below, minute from -1 to 60. That is one step
    // past the real values at both ends, which leaves the carry handlers a value to act on. Year,
    // hour and zone have no spin handler connected here, so their ranges are plain limits.
    field(0, 0, lblMonth, "Month", txtMonth, "txtMonth", 3, udMonth, "udMonth", 0, 13);
    field(0, 2, lblDay, "Day", txtDay, "txtDay", 2, udDay, "udDay", 0, 32);
    field(0, 4, lblYear, "Year", txtYear, "txtYear", 4, udYear, "udYear", 1500, 2300);
    field(1, 0, lblBirthHour, "Hour", txtBirthHour, "txtBirthHour", 2, udBirthHour, "udBirthHour", 1, 12);
    field(1, 2, lblBirthMinute, "Minute", txtBirthMinute, "txtBirthMinute", 2, udBirthMinute, "udBirthMinute", -1, 60);
    field(2, 0, lblBirthTZ, "T Zone", txtTZ, "txtTZ", 4, udTZ, "udTZ", -13, 13);
    // The field helper named this label "lblTZ" after its box, so the object name is set again to
    // match the member.
    lblBirthTZ->setObjectName(QStringLiteral("lblBirthTZ"));
    // AM and PM sit in a frame of their own, so Form_Load can show or hide the pair through one
    // widget.
    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* frameLayout = new QHBoxLayout(Frame1);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    optAM = platform::ui::addOptionButton(Frame1, QStringLiteral("optAM"), QStringLiteral("AM"));
    optPM = platform::ui::addOptionButton(Frame1, QStringLiteral("optPM"), QStringLiteral("PM"));
    frameLayout->addWidget(optAM);
    frameLayout->addWidget(optPM);
    grid->addWidget(Frame1, 1, 4, 1, 2, Qt::AlignLeft);
    cmdEditThisRecord = addButton(
        this, QStringLiteral("cmdEditThisRecord"), QStringLiteral("Click here to edit and save this record"));
    cmdXferNatalData
        = addButton(this, QStringLiteral("cmdXferNatalData"), QStringLiteral("Transfer data from main screen"));
    grid->addWidget(cmdEditThisRecord, 3, 0, 1, 6);
    grid->addWidget(cmdXferNatalData, 4, 0, 1, 6);

    setTabOrder(txtMonth, txtDay);
    setTabOrder(txtDay, txtYear);
    setTabOrder(txtYear, txtBirthHour);
    setTabOrder(txtBirthHour, txtBirthMinute);
    setTabOrder(txtBirthMinute, txtTZ);
    for (TextBox* t : { txtMonth, txtDay, txtYear, txtBirthHour, txtBirthMinute })
        chartdata::attachField(t, true, chartdata::KeyFilter::Digits);
    // A zone can be negative or hold a fraction, as in -5.5, so this box takes a different key
    // filter from the digit boxes above.
    chartdata::attachField(txtTZ, true, chartdata::KeyFilter::SignedDecimal);

    // The handlers are connected after all the controls exist, because each of them passes several
    // boxes or buttons on at once.
    connect(txtBirthHour, &TextBox::Change, this, &Edit_database_data_form::txtBirthHour_Change);
    connect(udBirthMinute, &SpinButton::Change, this, &Edit_database_data_form::udBirthMinute_Change);
    connect(udDay, &SpinButton::Change, this, &Edit_database_data_form::udDay_Change);
    connect(udMonth, &SpinButton::Change, this, &Edit_database_data_form::udMonth_Change);
    connect(cmdEditThisRecord, &QPushButton::clicked, this, &Edit_database_data_form::cmdEditThisRecord_Click);
    connect(cmdXferNatalData, &QPushButton::clicked, this, &Edit_database_data_form::cmdXferNatalData_Click);
}

// Overwrites every box, the hidden ones too, whichever mode the window is in. The hidden half does
// no harm to the record, since recordChange reads only the boxes of the current mode. The AM and
// PM buttons come last because a change of the hour box hands both of them to hourRule.
void Edit_database_data_form::copyFromInputD()
{
    const chartdata::InputD* input = chartdata::inputD();
    txtMonth->setText(input->txtMonth->text());
    txtDay->setText(input->txtDay->text());
    txtYear->setText(input->txtYear->text());
    txtBirthHour->setText(input->txtBirthHour->text());
    txtBirthMinute->setText(input->txtBirthMinute->text());
    txtTZ->setText(input->txtTZ->text());
    optAM->setValue(input->optAM->Value());
    optPM->setValue(input->optPM->Value());
}

void Edit_database_data_form::Form_Load()
{
    forms::formSlot<Edit_database_data_form>() = this;
    // These values are the fallback: they stay wherever the browser below supplies nothing, for
    // instance when there is no browser or its date text cannot be read.
    copyFromInputD();
    const bool timeOnly = HandOff.Edit_Time_Only == 1;
    // The two lists are shown in turn, never together: the date controls when timeOnly is false,
    // the time controls when it is true. A new control for one mode has to be added to its list,
    // or it shows in both.
    for (QWidget* w : std::initializer_list<QWidget*> {
             lblMonth, lblDay, lblYear, txtMonth, txtDay, txtYear, udMonth, udDay, udYear })
        w->setVisible(!timeOnly);
    for (QWidget* w : std::initializer_list<QWidget*> { lblBirthHour, lblBirthMinute, lblBirthTZ, txtBirthHour,
             txtBirthMinute, udBirthHour, udBirthMinute, txtTZ, udTZ, Frame1 })
        w->setVisible(timeOnly);
    if (const RecordBrowser* browser = editingBrowser()) {
        if (timeOnly) {
            txtBirthHour->setText(browser->txtBirthHour->text());
            txtBirthMinute->setText(browser->txtBirthMinute->text());
            txtTZ->setText(browser->txtBirthTZ->text());
            // The comparison ignores case, so "AM" and "am" both select AM. Other text, an empty
            // field included, selects PM.
            if (browser->txtBirthAM_PM->text().toLower() == u"am")
                optAM->setValue(true);
            else
                optPM->setValue(true);
        } else if (const auto date = recordfiles::typedDate(browser->txtBirthDate->text())) {
            // Month, day and year come from one parsed date, so the three boxes always start as a
            // real calendar day.
            txtMonth->setText(QString::number(date->date().month()));
            txtDay->setText(QString::number(date->date().day()));
            txtYear->setText(QString::number(date->date().year()));
        }
    }
    show();
    // Beside the browser that opened it.
    if (const RecordBrowser* browser = editingBrowser()) {
        // The browser's left edge plus its width is its right edge, so a browser at 1000 that is
        // 5000 wide puts this window at 6000, level with its top.
        const auto b = platform::ui::geometryTwips(browser);
        moveTwips(this, b.Left + b.Width, b.Top);
    }
}

void Edit_database_data_form::cmdXferNatalData_Click()
{
    copyFromInputD();
}

void Edit_database_data_form::txtBirthHour_Change()
{
    chartdata::hourRule(txtBirthHour, optAM, optPM, QStringLiteral("birth hour"),
        QStringLiteral("You are typing too fast. Please slow down."));
}

void Edit_database_data_form::udBirthMinute_Change()
{
    chartdata::minuteCarry({ txtBirthHour, txtBirthMinute, optAM, optPM });
}

// A step past either end of a month has to reach the month and perhaps the year, so all three
// boxes go along.
void Edit_database_data_form::udDay_Change()
{
    chartdata::dayCarry({ txtDay, txtMonth, txtYear });
}

void Edit_database_data_form::udMonth_Change()
{
    chartdata::monthCarry({ txtDay, txtMonth, txtYear });
}

// Reads the boxes without touching a record. An empty problem means that apply is set; with a
// problem, apply is an empty function and must not be called. The returned functions hold copies
// of the values, so later changes to the boxes do not alter what gets written.
Edit_database_data_form::Change Edit_database_data_form::recordChange() const
{
    if (HandOff.Edit_Time_Only == 1) {
        const auto hour = wholeNumber(txtBirthHour);
        const auto minute = wholeNumber(txtBirthMinute);
        bool zoneOk = false;
        const double zone = platform::CDbl(txtTZ->text(), &zoneOk);
        // The limit of 255 is the largest value the casts to std::uint8_t below can keep; 256
        // would turn into 0. A zone of exactly 24 or -24 passes, while 24.5 is refused.
        if (!hour || !minute || *hour > 255 || *minute > 255 || !zoneOk || std::abs(zone) > 24)
            return { QStringLiteral("Please fill in the hour, the minute and a time zone between -24 and 24."), {} };
        const bool am = optAM->Value();
        // Only the time fields of the first chart block are set, so the record's birth date and
        // its other data stay as read.
        return { QString(), [hour, minute, zone, am](recordfiles::ApdRecord& r) {
                    recordfiles::ChartDataBlock& c = r.ChartData[0];
                    c.BirthHour = std::uint8_t(*hour);
                    c.BirthMinute = std::uint8_t(*minute);
                    c.BirthAM_PM = am ? QStringLiteral("AM") : QStringLiteral("PM");
                    c.BirthTZ = float(zone);
                } };
    }
    const auto month = wholeNumber(txtMonth), day = wholeNumber(txtDay), year = wholeNumber(txtYear);
    // QDate does the calendar check: February 30 or month 13 gives an invalid date, as does a
    // single empty box.
    const QDate date = month && day && year ? QDate(*year, *month, *day) : QDate();
    // Years below 100 are refused, so a typed "85" is reported as no date and is not taken for
    // 1985.
    if (!date.isValid() || date.year() < 100)
        return { QStringLiteral("The month, day and year boxes do not form a date."), {} };
    return { QString(), [date](recordfiles::ApdRecord& r) {
                recordfiles::ChartDataBlock& c = r.ChartData[0];
                // The date and its sorting text are set from the same QDate, so the two cannot
                // disagree. Midnight is used because the birth time has fields of its own.
                c.BirthDate = platform::toDateSerial(QDateTime(date, QTime(0, 0)));
                c.BirthDate_for_Sorting = recordfiles::sortDateText(date);
            } };
}

// Checks the input, asks for a target file, writes, and then shows the result. Each early return
// leaves this window open with its boxes as typed; only a finished write unloads it.
void Edit_database_data_form::cmdEditThisRecord_Click()
{
    // Its dialogs and messages over this window, also while a run goes on.
    const platform::DialogsOver over(this);
    auto& c = recordfiles::Current;
    // The record number is taken once at the start, so the range checks, the write and the browser
    // at the end all use the same one.
    const std::int32_t n = HandOff.Edit_Record_Number;
    const QString notWritten = QStringLiteral("Record not written");
    // The boxes are checked before the file dialog opens, so a problem here returns with
    // recordfiles::Current untouched.
    const Change change = recordChange();
    if (!change.problem.isEmpty()) {
        platform::MsgBox(change.problem, platform::vbExclamation, notWritten);
        return;
    }

    WaitCursor hourglass;
    // This is a copy, while c refers to the live state. GetAPDFileFilename changes the path in c,
    // and old is then the only place that still knows the database being edited.
    const recordfiles::CurrentDatabase old = c;
    // Puts back only the three path fields, which must change together so that path, folder and
    // file name describe the same file.
    const auto restorePath = [&] {
        c.Database_Path = old.Database_Path;
        c.Database_Folder = old.Database_Folder;
        c.Database_FileName = old.Database_FileName;
    };
    if (!GetAPDFileFilename(0, true)) {
        restorePath();
        return;
    }
    const QString chosen = c.Database_Path;
    // A run reading the chosen file takes its records as they stood when it started.
    if (recordfiles::fileInUse(chosen)) {
        restorePath();
        platform::MsgBox(platform::researchRunNotice(
            QStringLiteral("Record %1 cannot be written into %2 while a research run is reading it. Write it again "
                           "when the run has ended.")
                .arg(n)
                .arg(platform::Split_Path(chosen).name)));
        return;
    }
    // Decides between writing in place and making a copy. It has to compare with old, since c
    // already holds the chosen path.
    const bool samePath = recordfiles::sameFile(chosen, old.Database_Path);
    // Names the file that was counted: the chosen one when writing in place, otherwise the source
    // of the copy. Capturing old lets it work after restorePath too.
    const auto outside = [&](std::int32_t count) {
        platform::MsgBox(QStringLiteral("Record %1 is not in %2 (it holds %3), so nothing was written.")
                             .arg(n)
                             .arg(platform::Split_Path(samePath ? chosen : old.Database_Path).name)
                             .arg(platform::counted(count, u"record", u"records")),
            platform::vbExclamation, notWritten);
    };

    if (samePath) {
        // The second button, No, is the default, so pressing Enter without reading does not
        // overwrite the record.
        if (platform::MsgBox(QStringLiteral("You have chosen to overwrite data in the same file. Is this what you "
                                            "really want to do?"),
                platform::vbYesNo | platform::vbCritical | platform::vbDefaultButton2,
                QStringLiteral("Overwrite data in same file?"))
            != platform::vbYes)
            return;
        if (!openDatabaseForWindows())
            return;
        // Records count from 1, so in a file of 10 records 0 and 11 are both refused. The test
        // follows the opening, so that it uses the count of the file as opened.
        if (n < 1 || n > c.Database_Record_Count) {
            outside(c.Database_Record_Count);
            return;
        }
        if (!recordfiles::Save_Database_Record(n, change.apply))
            return;
    } else {
        // A copy of the open database holding the edited record; an existing file of the
        // chosen name is replaced only when the user agrees.
        if (QFileInfo::exists(chosen)
            && platform::MsgBox(QStringLiteral("The file %1 exists. Replace it with a copy of %2 that holds the edited "
                                               "record?")
                                    .arg(chosen, platform::Split_Path(old.Database_Path).name),
                   platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2,
                   QStringLiteral("Replace file?"))
                != platform::vbYes) {
            restorePath();
            return;
        }
        // The record must exist in the source, so the count comes from the old path;
        // c.Database_Path already names the target.
        const std::int32_t count = recordfiles::recordCountOfFile(old.Database_Path);
        if (n < 1 || n > count) {
            restorePath();
            outside(count);
            return;
        }
        platform::RecordFile source;
        recordfiles::ApdRecord record;
        QString error;
        bool read = false;
        // The source is opened for reading only. An exception leaves read false and its
        // description in error, which the message below shows.
        try {
            source.open(old.Database_Path, recordfiles::Apd_Record_Length, platform::RecordFile::Access::Read);
            read = recordfiles::readRecordAt(source, n, record);
        } catch (const platform::RuntimeError& e) {
            error = e.description();
        }
        // The source is closed on both paths, after a read and after an exception, before the copy
        // opens the same file by its path.
        source.close();
        // From here read stands for the whole job: it becomes false when the copy fails, so one
        // test below covers a failed read and a failed copy. The edit is made to the record in
        // memory, and the source file keeps its old data.
        if (read) {
            change.apply(record);
            read = recordfiles::copyDatabaseWithRecord(old.Database_Path, chosen, n, record, &error);
        }
        if (!read) {
            restorePath();
            platform::MsgBox(
                QStringLiteral("The copy %1 could not be written (%2). Nothing was changed.").arg(chosen, error),
                platform::vbExclamation, notWritten);
            return;
        }
        // c still holds the chosen path, so this opens the new copy. If that fails, the old path
        // is put back first and the old database is then opened again; in the other order the
        // second call would try the copy once more.
        if (!openDatabaseForWindows()) {
            restorePath();
            openDatabaseForWindows();
            return;
        }
    }

    // The browser shows the written database, at the edited record.
    RecordBrowser* browser = reopenEditingBrowser();
    browser->txtRecordNumber->setText(QString::number(n));
    forms::unloadForm<Edit_database_data_form>();
}

} // namespace database
