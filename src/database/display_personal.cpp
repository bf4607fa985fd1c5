/*
 * Builds the personal record window and turns its buttons into actions on the current record. The
 * text of txtRecordNumber is the one place where the record number is kept: the step buttons
 * merely change that text, its Change signal calls Display_Database_Record, and other code reads
 * the number through recordNumber or personalRecordNumber. Saving sends the boxes back through a
 * callback given to Save_Database_Record. buildControls has to finish before Form_Load, which
 * registers the window and makes the first fill. WindowFlags.Personal_Window_Open is set there and
 * cleared on unload or destruction.
 */
#include "database/display_personal.h"

#include "chartdata/CalculateCharts.h"
#include "chartdata/InputD.h"
#include "database/DatabaseState.h"
#include "database/NameSearch.h"
#include "database/RecordDetailWindows.h"
#include "database/RecordFill.h"
#include "database/SearchFileExport.h"
#include "database/display_db_grid.h"
#include "engine/ChartComputation.h"
#include "platform/Format.h"
#include "platform/GeneralHelpers.h"
#include "platform/UiServices.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/FormKit.h"
#include "recordfiles/DatabaseFiles.h"
#include "recordfiles/RecordFilesState.h"
#include "recordfiles/RecordText.h"
#include "wheels/HouseWheel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace database {

using platform::ui::addButton;
using platform::ui::addFixedGrid;
using platform::ui::addLabel;
using platform::ui::addStepButtons;
using platform::ui::addTextBox;
using platform::ui::moveTwips;

namespace {

// The eight cmdGoto handlers all pass through here, so a change in how detail windows are opened
// is made in one place.
template <class W> void reopen()
{
    forms::openForm<W>();
}

} // namespace

display_personal::display_personal(QWidget* owner)
    : DatabaseWindow(owner)
{
    setObjectName(QStringLiteral("display_personal"));
    setWindowTitle(QStringLiteral("Personal information"));
    // The controls come first: the fill started by Form_Load writes into them.
    buildControls();
    Form_Load();
}

display_personal::~display_personal()
{
    const QWidget* loaded = forms::loadedForm<display_personal>();
    // Clears the flag unless another window of this type is registered by now. When a newer one
    // has taken the slot, the flag describes that window and must stay set.
    if (!loaded || loaded == this)
        WindowFlags.Personal_Window_Open = 0;
}

void display_personal::buildControls()
{
    auto* grid = addFixedGrid(this);
    int row = 0;
    // Puts a label at the current row and its box in the next column. The lambda captures row by
    // reference, so raising row between calls moves the next pair down.
    const auto labelled = [&](const char* label, const char* name, int length, int visible, bool centred, int col = 0) {
        grid->addWidget(addLabel(this, QString(), QString::fromLatin1(label)), row, col, Qt::AlignRight);
        TextBox* t = addTextBox(
            this, QString::fromLatin1(name), { .maxLength = length, .visibleChars = visible, .centred = centred });
        // In column 0 the box spans columns 1 to 3 of the four used here; in another column it
        // would take a single cell, leaving room for a second pair on the same row.
        grid->addWidget(t, row, col + 1, 1, col == 0 ? 3 : 1, Qt::AlignLeft);
        return t;
    };
    txtPrimaryName = labelled("Primary Name:", "txtPrimaryName", 60, 44, false);
    ++row;
    txtFirstName = labelled("First Name:", "txtFirstName", 20, 20, false);
    ++row;
    txtMiddleName = labelled("Middle Name:", "txtMiddleName", 20, 20, false);
    ++row;
    txtLastName = labelled("Last Name:", "txtLastName", 20, 20, false);
    ++row;
    {
        auto* line = new QHBoxLayout;
        grid->addWidget(addLabel(this, QString(), QStringLiteral("Member #:")), row, 0, Qt::AlignRight);
        txtMemberNumber = addTextBox(this, QStringLiteral("txtMemberNumber"), { .maxLength = 6, .visibleChars = 6 });
        line->addWidget(txtMemberNumber);
        line->addSpacing(12);
        line->addWidget(addLabel(this, QString(), QStringLiteral("Sex:")));
        txtSex = addTextBox(this, QStringLiteral("txtSex"), { .maxLength = 1, .visibleChars = 2, .centred = true });
        line->addWidget(txtSex);
        line->addStretch(1);
        grid->addLayout(line, row, 1, 1, 3);
    }
    ++row;
    txtBirthDate = labelled("Birth date:", "txtBirthDate", 60, 22, false);
    ++row;
    {
        auto* line = new QHBoxLayout;
        grid->addWidget(addLabel(this, QString(), QStringLiteral("Record number:")), row, 0, Qt::AlignRight);
        txtRecordNumber = addTextBox(
            this, QStringLiteral("txtRecordNumber"), { .maxLength = 5, .visibleChars = 5, .centred = true });
        // This text is set before the Change signal is connected further down, so it starts no
        // fill while controls are still missing. Form_Load makes the first fill itself, for record
        // 1.
        txtRecordNumber->setText(QStringLiteral("1"));
        line->addWidget(txtRecordNumber);
        // Index 0 steps back and index 1 steps forward; cmdPreviousNext_Click depends on this
        // order.
        cmdPreviousNext = addStepButtons(this, QStringLiteral("cmdPreviousNext"), line);
        line->addSpacing(12);
        cmdSaveRecord = addButton(this, QStringLiteral("cmdSaveRecord"), QStringLiteral("Save Record"));
        line->addWidget(cmdSaveRecord);
        line->addStretch(1);
        grid->addLayout(line, row, 1, 1, 3);
    }
    ++row;
    {
        auto* line = new QHBoxLayout;
        cmdTransferBirthDate
            = addButton(this, QStringLiteral("cmdTransferBirthDate"), QStringLiteral("Transfer birth date"));
        cmdCloseAll = addButton(this, QStringLiteral("cmdCloseAll"), QStringLiteral("Close All"));
        chkDisplayAllAlphabetically = platform::ui::addCheckBox(
            this, QStringLiteral("chkDisplayAllAlphabetically"), QStringLiteral("Display all alphabetically"));
        line->addWidget(cmdTransferBirthDate);
        line->addWidget(cmdCloseAll);
        line->addWidget(chkDisplayAllAlphabetically);
        line->addStretch(1);
        // Row was already raised above, so this second step leaves grid row 7 empty and puts the
        // line in row 8.
        grid->addLayout(line, ++row, 0, 1, 4);
    }
    {
        auto* buttons = new QGridLayout;
        // Returns the button so that its member can be set. The last two arguments are the row and
        // column within a block of two rows by four.
        const auto go = [&](const char* name, const char* caption, int r, int c) {
            QPushButton* b = addButton(this, QString::fromLatin1(name), QString::fromLatin1(caption));
            buttons->addWidget(b, r, c);
            return b;
        };
        cmdGotoNameChange = go("cmdGotoNameChange", "Alternate Name", 0, 0);
        cmdGotoEmailChange = go("cmdGotoEmailChange", "Email", 0, 1);
        cmdGotoComments = go("cmdGotoComments", "Comments", 0, 2);
        cmdGotoPhoneChange = go("cmdGotoPhoneChange", "Phone", 0, 3);
        cmdGotoAddressChange = go("cmdGotoAddressChange", "Address", 1, 0);
        cmdGotoBirthData = go("cmdGotoBirthData", "Birth Data", 1, 1);
        cmdGotoHistoricalDates = go("cmdGotoHistoricalDates", "Historical Dates", 1, 2);
        cmdGotoNumericHistoricalData = go("cmdGotoNumericHistoricalData", "Historical Data", 1, 3);
        grid->addLayout(buttons, ++row, 0, 1, 4);
    }
    cmdBatchCreateDBFiles = addButton(
        this, QStringLiteral("cmdBatchCreateDBFiles"), QStringLiteral("Batch create encrypted db lesson files"));
    grid->addWidget(cmdBatchCreateDBFiles, ++row, 0, 1, 4, Qt::AlignLeft);

    // Selecting the whole text on focus lets a typed value replace the old one, which matters most
    // for the record number, where added digits would name another record.
    for (TextBox* t : { txtPrimaryName, txtFirstName, txtMiddleName, txtLastName, txtMemberNumber, txtSex, txtBirthDate,
             txtRecordNumber })
        t->setSelectAllOnFocus(true);

    connect(txtRecordNumber, &TextBox::Change, this, &display_personal::txtRecordNumber_Change);
    // The index is captured by value, so each button keeps its own number; a reference would
    // outlive the loop variable.
    for (int i = 0; i < 2; ++i)
        connect(cmdPreviousNext[i], &QPushButton::clicked, this, [this, i] { cmdPreviousNext_Click(i); });
    // What the save and the export say (a refusal during a run included) shows over this
    // window.
    connect(cmdSaveRecord, &QPushButton::clicked, this, [this] {
        // The object needs a name: an unnamed temporary would be destroyed at the end of its own
        // statement, before the save runs.
        const platform::DialogsOver over(this);
        cmdSaveRecord_Click();
    });
    connect(cmdTransferBirthDate, &QPushButton::clicked, this, &display_personal::cmdTransferBirthDate_Click);
    connect(cmdCloseAll, &QPushButton::clicked, this, &display_personal::cmdCloseAll_Click);
    connect(chkDisplayAllAlphabetically, &platform::ui::CheckBox::Click, this,
        &display_personal::chkDisplayAllAlphabetically_Click);
    connect(cmdGotoNameChange, &QPushButton::clicked, this, &display_personal::cmdGotoNameChange_Click);
    connect(cmdGotoEmailChange, &QPushButton::clicked, this, &display_personal::cmdGotoEmailChange_Click);
    connect(cmdGotoComments, &QPushButton::clicked, this, &display_personal::cmdGotoComments_Click);
    connect(cmdGotoPhoneChange, &QPushButton::clicked, this, &display_personal::cmdGotoPhoneChange_Click);
    connect(cmdGotoAddressChange, &QPushButton::clicked, this, &display_personal::cmdGotoAddressChange_Click);
    connect(cmdGotoBirthData, &QPushButton::clicked, this, &display_personal::cmdGotoBirthData_Click);
    connect(cmdGotoHistoricalDates, &QPushButton::clicked, this, &display_personal::cmdGotoHistoricalDates_Click);
    connect(cmdGotoNumericHistoricalData, &QPushButton::clicked, this,
        &display_personal::cmdGotoNumericHistoricalData_Click);
    connect(cmdBatchCreateDBFiles, &QPushButton::clicked, this, [this] {
        const platform::DialogsOver over(this);
        cmdBatchCreateDBFiles_Click();
    });
}

std::int32_t display_personal::recordNumber() const
{
    return recordfiles::recordNumberOfText(txtRecordNumber->text());
}

void display_personal::setLoadedCaption()
{
    // The caption is a snapshot of recordfiles::Current. After another file is loaded or the
    // record count changes, it has to be set again.
    setWindowTitle(QStringLiteral("Database display window - file loaded = ")
        + platform::Split_Path(recordfiles::Current.Database_Path).name + QStringLiteral(" - ")
        + platform::counted(recordfiles::Current.Database_Record_Count, u"record", u"records"));
}

void display_personal::Form_Load()
{
    // Loaded from here on: the fill below finds this window.
    forms::formSlot<display_personal>() = this;
    show();
    // The offsets from the main window are in twips, 1440 to the inch: 60 to the right is 1/24
    // inch, and 640 down is 4/9 inch.
    const auto m = mainWindowTwips();
    moveTwips(this, m.Left + 60, m.Top + 640);
    // The flag holds -1 for open and 0 for closed, so test it against 0 and not against 1.
    WindowFlags.Personal_Window_Open = -1;
    // Called directly because the number box got its text before its signal was connected, and
    // nothing else would start the first fill. The slot must already be set at this point.
    Display_Database_Record();
    setLoadedCaption();
}

void display_personal::Form_Unload()
{
    // The dependent windows go first, then the search window, which Close All leaves open, and
    // last the flag.
    cmdCloseAll_Click();
    Unload_frmSearch();
    WindowFlags.Personal_Window_Open = 0;
}

void display_personal::txtRecordNumber_Change()
{
    // The step buttons arrive here too, through the text they set, so they need no fill of their
    // own.
    Display_Database_Record();
}

void display_personal::cmdPreviousNext_Click(int Index)
{
    // Stepping stops at both ends. With 10 records, Next does nothing at 10 and Previous does
    // nothing at 1. An empty box counts as 0, so Next leads to record 1. A typed 50 is not pulled
    // back: Next does nothing and Previous gives 49.
    const std::int32_t n = recordNumber();
    if (Index == 1 && n < recordfiles::Current.Database_Record_Count)
        txtRecordNumber->setText(QString::number(n + 1));
    else if (Index == 0 && n > 1)
        txtRecordNumber->setText(QString::number(n - 1));
}

void display_personal::cmdSaveRecord_Click()
{
    // The callback receives the record and overwrites six fields, leaving the rest as it finds
    // them. The birth date is shown in this window but is not among the fields written.
    recordfiles::Save_Database_Record(recordNumber(), [this](recordfiles::ApdRecord& r) {
        r.PrimaryName = txtPrimaryName->text();
        r.FirstName = txtFirstName->text();
        r.MiddleName = txtMiddleName->text();
        r.LastName = txtLastName->text();
        r.MemberNumber = txtMemberNumber->text();
        r.Sex = txtSex->text();
    });
}

void display_personal::cmdTransferBirthDate_Click()
{
    // A refused date has already been reported to the user, so the handler just stops and the
    // present chart is not recalculated.
    if (!transferNatalNameAndDate(txtPrimaryName->text(), txtBirthDate->text()))
        return;
    // The house wheel is shown again when the calculation reports success; otherwise it is left
    // alone.
    if (chartdata::CalculateCharts())
        wheels::Reshow_Open_House_Wheel();
}

void display_personal::chkDisplayAllAlphabetically_Click()
{
    // The list is unloaded in both cases, so clearing the box closes it and ticking the box starts
    // from a newly opened one.
    Unload_Names();
    if (chkDisplayAllAlphabetically->Value() == 1)
        Show_Names();
}

void display_personal::cmdGotoNameChange_Click()
{
    reopen<display_name_change>();
}
void display_personal::cmdGotoEmailChange_Click()
{
    reopen<display_email_change>();
}
void display_personal::cmdGotoComments_Click()
{
    reopen<display_comments>();
}
void display_personal::cmdGotoPhoneChange_Click()
{
    reopen<display_phone_change>();
}
void display_personal::cmdGotoAddressChange_Click()
{
    reopen<display_address_change>();
}
void display_personal::cmdGotoBirthData_Click()
{
    reopen<display_birthdata_change>();
}
void display_personal::cmdGotoHistoricalDates_Click()
{
    reopen<display_historical_dates>();
}
void display_personal::cmdGotoNumericHistoricalData_Click()
{
    reopen<display_numeric_historical_data>();
}

void display_personal::cmdCloseAll_Click()
{
    // Closes the eight detail windows, the data grid and the name list, while this window stays
    // open. Form_Unload relies on the same list, so a new detail window has to be added here as
    // well.
    forms::unloadForm<display_name_change>();
    forms::unloadForm<display_email_change>();
    forms::unloadForm<display_comments>();
    forms::unloadForm<display_phone_change>();
    forms::unloadForm<display_address_change>();
    forms::unloadForm<display_birthdata_change>();
    forms::unloadForm<display_historical_dates>();
    forms::unloadForm<display_numeric_historical_data>();
    forms::unloadForm<display_db_grid>();
    Unload_Names();
}

void display_personal::cmdBatchCreateDBFiles_Click()
{
    // The button reaches this through a lambda that places message boxes over this window; a
    // direct call has to arrange that itself.
    Batch_Create_DB_Files_From_Personal_Window();
}

std::int32_t personalRecordNumber()
{
    const display_personal* p = forms::loadedForm<display_personal>();
    // Record numbers start at 1, so 0 can stand for no window as well as for a box without a
    // number.
    return p ? p->recordNumber() : 0;
}

bool transferNatalNameAndDate(const QString& name, const QString& dateText)
{
    // The date is read before InputD is requested, so a refusal leaves all four of its boxes as
    // they were.
    const auto date = recordfiles::typedDate(dateText);
    if (!date) {
        platform::MsgBox(QStringLiteral("The birth date box holds no date, so there is no birth date to transfer."),
            platform::vbInformation, QStringLiteral("No birth date"));
        return false;
    }
    chartdata::InputD* input = chartdata::inputD();
    input->txtName->setText(platform::trimBlanks(name));
    // The numbers are written without leading zeros: 7 March 1985 becomes "3", "7" and "1985".
    input->txtMonth->setText(QString::number(date->date().month()));
    input->txtDay->setText(QString::number(date->date().day()));
    input->txtYear->setText(QString::number(date->date().year()));
    return true;
}

} // namespace database
