/*
 * Builds the windows that each edit one part of the record shown in the personal window, from name
 * changes to numeric data. Each constructor creates its boxes, adds the record row and then calls
 * loadWindow, which registers, shows and places the window and has Display_Database_Record fill
 * it. Saving goes through recordfiles::Save_Database_Record with a callback that copies this
 * window's boxes into the record. A text that is no date stops the whole save in the birth-data
 * window; in the other windows with dates it just keeps the stored date.
 */
#include "database/RecordDetailWindows.h"

#include "chartdata/FieldFamily.h"
#include "chartdata/InputD.h"
#include "database/RecordFill.h"
#include "database/display_personal.h"
#include "platform/Conversions.h"
#include "platform/Format.h"
#include "platform/GeneralHelpers.h"
#include "platform/UiServices.h"
#include "platform/ui/FormKit.h"
#include "recordfiles/RecordFilesState.h"
#include "recordfiles/RecordText.h"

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
using platform::ui::asElement;
using platform::ui::moveTwips;

namespace {

using platform::ui::TextBox;

// A date box takes a stored date with its time of day ("12/31/1999 11:59:59 PM"): a box
// that cut it would save the date without its time.
constexpr int Date_Box_Length = 22;

// A text box with its label before it in one row of a grid.
TextBox* labelledBox(QWidget* w, QGridLayout* grid, int row, int col, const QString& label, const QString& name,
    int maxLength, int visibleChars, bool centred, int index = -1)
{
    // The label goes to column col and the box to col + 1, so a second pair in the same row starts
    // two columns on.
    grid->addWidget(addLabel(w, QString(), label), row, col, Qt::AlignRight);
    TextBox* t = addTextBox(w, name, { .maxLength = maxLength, .visibleChars = visibleChars, .centred = centred });
    if (index >= 0)
        asElement(t, index);
    grid->addWidget(t, row, col + 1, Qt::AlignLeft);
    return t;
}

// Every editable box of a window selects its whole text when it gets the focus.
void selectAllOnFocus(QWidget* w, const TextBox* except)
{
    // Looks for the boxes among the window's children, so it has to run after they have been
    // created. The callers exclude the record-number box, which takes no focus.
    for (TextBox* t : w->findChildren<TextBox*>())
        if (t != except)
            t->setSelectAllOnFocus(true);
}

// The date rule: a box that names a date gives the field that date; any other text
// (empty included) leaves the stored date as it was.
void applyDateRule(recordfiles::RecordDate& field, const TextBox* box)
{
    if (const auto serial = recordfiles::typedDateSerial(box->text()))
        field = *serial;
}

// The number rule: the box's leading number as its shortest text (empty gives "0").
QString numberRuleText(const QString& text)
{
    // For example, "12.50 lb" becomes "12.5", and a text with no leading number becomes "0" just
    // as an empty one does.
    return platform::CStr(platform::Val(text));
}

QString number(int n)
{
    return QString::number(n);
}

} // namespace

// ---------------------------------------------------------------- shared parts

template <class W> void RecordDetailWindow<W>::addRecordRow(QGridLayout* grid, int row, const char* label)
{
    // Adds the record number and the save button in one line across the grid. The line spans the
    // columns the grid has at the moment of the call, so the window's boxes must be in place
    // first; with boxes in columns 0 to 3 it covers four.
    auto* box = new QHBoxLayout;
    box->addWidget(addLabel(this, QString(), QString::fromLatin1(label)));
    box->addSpacing(4);
    txtRecordNumber
        = addTextBox(this, QStringLiteral("txtRecordNumber"), { .maxLength = 5, .visibleChars = 5, .centred = true });
    // The number is set by code alone, so a save cannot be steered to another record by typing
    // here.
    txtRecordNumber->setReadOnly(true);
    txtRecordNumber->setFocusPolicy(Qt::NoFocus);
    box->addWidget(txtRecordNumber);
    box->addSpacing(12);
    cmdSaveRecord = addButton(this, QStringLiteral("cmdSaveRecord"), QStringLiteral("Save Record"));
    // What the save says (a refusal during a run included) shows over this window.
    QObject::connect(cmdSaveRecord, &QPushButton::clicked, this, [this] {
        // This object lives until the handler returns, so it covers the whole save and the
        // messages shown during it.
        const platform::DialogsOver over(this);
        static_cast<W*>(this)->cmdSaveRecord_Click();
    });
    box->addWidget(cmdSaveRecord);
    box->addStretch(1);
    grid->addLayout(box, row, 0, 1, grid->columnCount() > 0 ? grid->columnCount() : 1);
}

// The last step of each window's constructor. The boxes must exist by then, since the fill writes
// into them. Showing comes before placing because several place methods subtract the window's own
// width or height, which Qt settles at the latest when a window is shown.
template <class W> void RecordDetailWindow<W>::loadWindow()
{
    // Loaded from here on: the fill below finds this window.
    forms::formSlot<W>() = static_cast<W*>(this);
    setLoadedCaption();
    this->show();
    this->place();
    // flag_ points to one member of RecordWindowFlags, handed over by each constructor, so this
    // single line marks the right window; -1 stands for open.
    WindowFlags.*flag_ = -1;
    // The personal window's number is copied before the fill, so that this window starts on the
    // same record as the personal window.
    txtRecordNumber->setText(forms::form<display_personal>()->txtRecordNumber->text());
    Display_Database_Record();
}

// ---------------------------------------------------------------- display_name_change

display_name_change::display_name_change(QWidget* owner)
    : RecordDetailWindow(owner, "display_name_change",
        "Name changes - records in database = ", &RecordWindowFlags::NameChange_Window_Open)
{
    auto* grid = addFixedGrid(this);
    txtNameChange1 = labelledBox(
        this, grid, 0, 0, QStringLiteral("Name Change #1:"), QStringLiteral("txtNameChange1"), 60, 40, false);
    txtNC1_Date = labelledBox(
        this, grid, 0, 2, QStringLiteral("Date #1:"), QStringLiteral("txtNC1_Date"), Date_Box_Length, 10, true);
    txtNameChange2 = labelledBox(
        this, grid, 1, 0, QStringLiteral("Name Change #2:"), QStringLiteral("txtNameChange2"), 60, 40, false);
    txtNC2_Date = labelledBox(
        this, grid, 1, 2, QStringLiteral("Date #2:"), QStringLiteral("txtNC2_Date"), Date_Box_Length, 10, true);
    addRecordRow(grid, 2);
    selectAllOnFocus(this, txtRecordNumber);
    loadWindow();
}

void display_name_change::place()
{
    const auto p = platform::ui::geometryTwips(forms::form<display_personal>());
    moveTwips(this, p.Left, p.Top + p.Height);
}

// The callback is handed the record and changes nothing but the two name changes. A name box left
// empty stores an empty name, whereas an empty date box keeps the stored date.
void display_name_change::cmdSaveRecord_Click()
{
    recordfiles::Save_Database_Record(recordNumber(), [this](recordfiles::ApdRecord& r) {
        r.NameChange[0].Name = txtNameChange1->text();
        applyDateRule(r.NameChange[0].ChangeDate, txtNC1_Date);
        r.NameChange[1].Name = txtNameChange2->text();
        applyDateRule(r.NameChange[1].ChangeDate, txtNC2_Date);
    });
}

// ---------------------------------------------------------------- display_email_change

display_email_change::display_email_change(QWidget* owner)
    : RecordDetailWindow(owner, "display_email_change",
        "Email changes - records in database = ", &RecordWindowFlags::EmailChange_Window_Open)
{
    auto* grid = addFixedGrid(this);
    // The loop index serves as grid row, as element number and, plus one, as the number in the
    // caption, so txtEmailChange[0] is Email Change #1.
    for (int i = 0; i < 5; ++i) {
        txtEmailChange[i] = labelledBox(this, grid, i, 0, QStringLiteral("Email Change #%1:").arg(i + 1),
            QStringLiteral("txtEmailChange"), 60, 40, false, i);
        txtEM_Date[i] = labelledBox(this, grid, i, 2, QStringLiteral("Date #%1:").arg(i + 1),
            QStringLiteral("txtEM_Date"), Date_Box_Length, 10, true, i);
    }
    addRecordRow(grid, 5);
    selectAllOnFocus(this, txtRecordNumber);
    loadWindow();
}

void display_email_change::place()
{
    // Below the name-change window's place, which this opens when it is not open.
    const auto p = platform::ui::geometryTwips(forms::form<display_personal>());
    const auto n = platform::ui::geometryTwips(forms::form<display_name_change>());
    // The name-change window's height is used but not its position, so moving that window does not
    // shift this one. With the personal window's top at 1000 and its height 5000, and the
    // name-change window 1500 high, the top here is 7500.
    moveTwips(this, p.Left, p.Top + p.Height + n.Height);
}

void display_email_change::cmdSaveRecord_Click()
{
    recordfiles::Save_Database_Record(recordNumber(), [this](recordfiles::ApdRecord& r) {
        for (int i = 0; i < 5; ++i) {
            r.Email[i].Address = txtEmailChange[i]->text();
            applyDateRule(r.Email[i].EmailDate, txtEM_Date[i]);
        }
    });
}

// ---------------------------------------------------------------- display_comments

display_comments::display_comments(QWidget* owner)
    : RecordDetailWindow(
        owner, "display_comments", "Comments - records in database = ", &RecordWindowFlags::Comments_Window_Open)
{
    auto* grid = addFixedGrid(this);
    for (int i = 0; i < 20; ++i)
        txtComments[i] = labelledBox(this, grid, i, 0, QStringLiteral("Comments #%1:").arg(i + 1),
            QStringLiteral("txtComments"), 120, 70, false, i);
    addRecordRow(grid, 20);
    selectAllOnFocus(this, txtRecordNumber);
    loadWindow();
}

void display_comments::place()
{
    const auto m = mainWindowTwips();
    const auto p = platform::ui::geometryTwips(forms::form<display_personal>());
    const auto own = platform::ui::geometryTwips(this);
    // Measured up from the main window's bottom edge, so the lower edges stay 140 twips apart
    // whatever this window's height. With the main window's top at 0 and its height 9000, and this
    // one 4000 high, the top is 4860 and the bottom 8860.
    moveTwips(this, p.Left, m.Top + m.Height - own.Height - 140);
}

void display_comments::cmdSaveRecord_Click()
{
    // No test filters these texts: clearing a box clears the stored comment.
    recordfiles::Save_Database_Record(recordNumber(), [this](recordfiles::ApdRecord& r) {
        for (int i = 0; i < 20; ++i)
            r.Comments[i] = txtComments[i]->text();
    });
}

// ---------------------------------------------------------------- display_phone_change

display_phone_change::display_phone_change(QWidget* owner)
    : RecordDetailWindow(owner, "display_phone_change",
        "Phone changes - records in database = ", &RecordWindowFlags::PhoneChange_Window_Open)
{
    auto* grid = addFixedGrid(this);
    const char* heads[3] = { "Home", "Work", "Cell" };
    for (int c = 0; c < 3; ++c)
        grid->addWidget(addLabel(this, QString(), QString::fromLatin1(heads[c])), 0, c + 1, Qt::AlignHCenter);
    const QString numberNames[3] = { QStringLiteral("txtHomePhoneChange"), QStringLiteral("txtWorkPhoneChange"),
        QStringLiteral("txtCellPhoneChange") };
    const QString dateNames[3]
        = { QStringLiteral("txtHomePh_Date"), QStringLiteral("txtWorkPh_Date"), QStringLiteral("txtCellPh_Date") };
    // Pointers to the member arrays, one per column, let the loops below treat home, work and cell
    // alike. Their order has to match heads, numberNames and dateNames, or a box would sit under
    // the wrong heading.
    std::array<TextBox*, 5>* numbers[3] = { &txtHomePhoneChange, &txtWorkPhoneChange, &txtCellPhoneChange };
    std::array<TextBox*, 5>* dates[3] = { &txtHomePh_Date, &txtWorkPh_Date, &txtCellPh_Date };
    for (int i = 0; i < 5; ++i) {
        // Row 0 holds the headings and each change takes two rows, number above date: i = 0 uses
        // rows 1 and 2, i = 4 uses rows 9 and 10, and the record row follows in 11.
        const int row = 1 + 2 * i;
        grid->addWidget(
            addLabel(this, QString(), QStringLiteral("Phone Change #%1:").arg(i + 1)), row, 0, Qt::AlignRight);
        grid->addWidget(addLabel(this, QString(), QStringLiteral("Date #%1:").arg(i + 1)), row + 1, 0, Qt::AlignRight);
        for (int c = 0; c < 3; ++c) {
            (*numbers[c])[i] = asElement(addTextBox(this, numberNames[c], { .maxLength = 20, .visibleChars = 16 }), i);
            grid->addWidget((*numbers[c])[i], row, c + 1);
            (*dates[c])[i] = asElement(
                addTextBox(this, dateNames[c], { .maxLength = Date_Box_Length, .visibleChars = 10, .centred = true }),
                i);
            grid->addWidget((*dates[c])[i], row + 1, c + 1);
        }
    }
    addRecordRow(grid, 11);
    selectAllOnFocus(this, txtRecordNumber);
    loadWindow();
}

void display_phone_change::place()
{
    const auto m = mainWindowTwips();
    const auto p = platform::ui::geometryTwips(forms::form<display_personal>());
    const auto own = platform::ui::geometryTwips(this);
    moveTwips(this, m.Left + m.Width - own.Width - 140, p.Top + p.Height);
}

void display_phone_change::cmdSaveRecord_Click()
{
    // Each date passes the date rule by itself, so a text that is no date in one box does not hold
    // back the numbers or the other dates.
    recordfiles::Save_Database_Record(recordNumber(), [this](recordfiles::ApdRecord& r) {
        for (int i = 0; i < 5; ++i) {
            r.HomePhone[i].Number = txtHomePhoneChange[i]->text();
            applyDateRule(r.HomePhone[i].PhoneDate, txtHomePh_Date[i]);
            r.WorkPhone[i].Number = txtWorkPhoneChange[i]->text();
            applyDateRule(r.WorkPhone[i].PhoneDate, txtWorkPh_Date[i]);
            r.CellPhone[i].Number = txtCellPhoneChange[i]->text();
            applyDateRule(r.CellPhone[i].PhoneDate, txtCellPh_Date[i]);
        }
    });
}

// ---------------------------------------------------------------- display_address_change

display_address_change::display_address_change(QWidget* owner)
    : RecordDetailWindow(owner, "display_address_change",
        "Address changes - records in database = ", &RecordWindowFlags::AddressChange_Window_Open)
{
    auto* grid = addFixedGrid(this);
    struct Row {
        const char* label;
        const char* name;
        std::array<TextBox*, 4>* boxes;
        int length;
    };
    // The order of this table is the order of the grid rows and of the tab steps within an
    // address. Each entry points to the member array that receives its four boxes.
    const Row rows[8]
        = { { "Address 1:", "txtAddress1", &txtAddress1, 30 }, { "Address 2:", "txtAddress2", &txtAddress2, 30 },
              { "Address 3:", "txtAddress3", &txtAddress3, 30 }, { "City:", "txtCity", &txtCity, 30 },
              { "State:", "txtState", &txtState, 30 }, { "Country:", "txtCountry", &txtCountry, 30 },
              { "ZIP Code:", "txtZIP", &txtZIP, 30 }, { "Eff. Date:", "txtEff_Date", &txtEff_Date, Date_Box_Length } };
    for (int c = 0; c < 4; ++c)
        grid->addWidget(addLabel(this, QString(), QStringLiteral("# %1").arg(c + 1)), 0, c + 1, Qt::AlignHCenter);
    for (int k = 0; k < 8; ++k) {
        grid->addWidget(addLabel(this, QString(), QString::fromLatin1(rows[k].label)), k + 1, 0, Qt::AlignRight);
        for (int c = 0; c < 4; ++c) {
            // The length doubles as the mark of the date row: 22 occurs there alone, while the
            // other rows have 30. Giving another row 22 characters would also centre it and narrow
            // it to 10 visible ones.
            const bool date = rows[k].length == Date_Box_Length;
            (*rows[k].boxes)[c]
                = asElement(addTextBox(this, QString::fromLatin1(rows[k].name),
                                { .maxLength = rows[k].length, .visibleChars = date ? 10 : 18, .centred = date }),
                    c);
            grid->addWidget((*rows[k].boxes)[c], k + 1, c + 1);
        }
    }
    // Tab order down each address, as the columns are read.
    QWidget* previous = nullptr;
    // The boxes were created row by row, and Qt's default tab order follows creation, so it would
    // run across the four addresses. Chaining each box to the one before leads from Address 1 to
    // Eff. Date of the first address and then to Address 1 of the second.
    for (int c = 0; c < 4; ++c)
        for (int k = 0; k < 8; ++k) {
            QWidget* box = (*rows[k].boxes)[c];
            if (previous)
                setTabOrder(previous, box);
            previous = box;
        }
    addRecordRow(grid, 9);
    selectAllOnFocus(this, txtRecordNumber);
    loadWindow();
}

void display_address_change::place()
{
    const auto m = mainWindowTwips();
    const auto own = platform::ui::geometryTwips(this);
    // The lower right corner of the main window, 140 twips in from both edges.
    moveTwips(this, m.Left + m.Width - own.Width - 140, m.Top + m.Height - own.Height - 140);
}

void display_address_change::cmdSaveRecord_Click()
{
    recordfiles::Save_Database_Record(recordNumber(), [this](recordfiles::ApdRecord& r) {
        for (int i = 0; i < 4; ++i) {
            recordfiles::AddressEntry& a = r.Address[i];
            a.Address1 = txtAddress1[i]->text();
            a.Address2 = txtAddress2[i]->text();
            a.Address3 = txtAddress3[i]->text();
            a.City = txtCity[i]->text();
            a.State = txtState[i]->text();
            a.Country = txtCountry[i]->text();
            a.ZIP = txtZIP[i]->text();
            applyDateRule(a.Eff_Date, txtEff_Date[i]);
        }
    });
}

// ---------------------------------------------------------------- display_birthdata_change

display_birthdata_change::display_birthdata_change(QWidget* owner)
    : RecordDetailWindow(owner, "display_birthdata_change",
        "Birth data changes - records in database = ", &RecordWindowFlags::BirthData_Window_Open)
{
    auto* grid = addFixedGrid(this);
    int row = 0;
    // row is captured by reference and raised with each call, so the boxes stack in the order they
    // are made; after the seven boxes it is 7, the free row that addRecordRow takes.
    const auto box = [&](const char* label, const char* name, int length, int visible, bool centred) {
        return labelledBox(
            this, grid, row++, 0, QString::fromLatin1(label), QString::fromLatin1(name), length, visible, centred);
    };
    txtBirthDate = box("Birth date:", "txtBirthDate", Date_Box_Length, 10, true);
    txtBirthHour = box("Birth Hour:", "txtBirthHour", 2, 3, true);
    txtBirthMinute = box("Birth Minute:", "txtBirthMinute", 2, 3, true);
    txtBirthAM_PM = box("AM/PM:", "txtBirthAM_PM", 2, 3, true);
    txtBirthTZ = box("Time zone:", "txtBirthTZ", 5, 5, true);
    txtBirthPlace = box("Birth Place:", "txtBirthPlace", 30, 24, false);
    txtBirthDate_for_Sorting = box("B.D. (for sort):", "txtBirthDate_for_Sorting", 10, 10, true);
    addRecordRow(grid, row);
    selectAllOnFocus(this, txtRecordNumber);
    // Hour and minute take digits; the zone needs a signed decimal because it may be negative or
    // fractional, such as -5.5. The save still tests the texts itself.
    chartdata::attachField(txtBirthHour, true, chartdata::KeyFilter::Digits);
    chartdata::attachField(txtBirthMinute, true, chartdata::KeyFilter::Digits);
    chartdata::attachField(txtBirthTZ, true, chartdata::KeyFilter::SignedDecimal);
    loadWindow();
}

void display_birthdata_change::place()
{
    const auto p = platform::ui::geometryTwips(forms::form<display_personal>());
    const auto own = platform::ui::geometryTwips(this);
    moveTwips(this, p.Left + p.Width - own.Width, p.Top + p.Height);
}

// The checks come before Save_Database_Record is called, so either all the birth fields are handed
// over or none. A record number outside 1 to the record count ends the save without a message.
void display_birthdata_change::cmdSaveRecord_Click()
{
    const std::int32_t n = recordNumber();
    if (n < 1 || n > recordfiles::Current.Database_Record_Count)
        return;
    // The birth date gates the whole save.
    const auto date = recordfiles::typedDate(txtBirthDate->text());
    // A text that is no date also ends the save without a message, and the stored record stays as
    // it is.
    if (!date)
        return;
    // Hour and minute are bytes and the zone a number: a box that holds none is refused
    // rather than stored as 0.
    bool zoneOk = false;
    // zoneOk tells a typed 0 from a text that is no number, which the value alone would not.
    const double zone = platform::CDbl(txtBirthTZ->text(), &zoneOk);
    // The zone limits are inclusive: 24 and -24 pass, 24.5 is refused.
    if (txtBirthHour->text().isEmpty() || txtBirthMinute->text().isEmpty() || !zoneOk || std::abs(zone) > 24) {
        platform::MsgBox(QStringLiteral("The birth data was not saved: please fill in the birth hour and minute and a "
                                        "time zone between -24 and 24."),
            platform::vbExclamation, QStringLiteral("Birth data not saved"));
        return;
    }
    const double serial = platform::toDateSerial(*date);
    // The callback captures by reference, so serial and zone have to be alive when it runs; it
    // must not be kept for use after this method returns.
    recordfiles::Save_Database_Record(n, [&](recordfiles::ApdRecord& r) {
        recordfiles::ChartDataBlock& c = r.ChartData[0];
        c.BirthDate = serial;
        c.BirthDate_for_Sorting = txtBirthDate_for_Sorting->text();
        // The box takes two characters, so the value is at most 99, well within what the byte can
        // hold.
        c.BirthHour = std::uint8_t(platform::Val(txtBirthHour->text()));
        c.BirthMinute = std::uint8_t(platform::Val(txtBirthMinute->text()));
        c.BirthAM_PM = txtBirthAM_PM->text();
        c.BirthTZ = float(zone);
        c.BirthPlace = txtBirthPlace->text();
    });
}

// ---------------------------------------------------------------- display_historical_dates

display_historical_dates::display_historical_dates(QWidget* owner)
    : RecordDetailWindow(owner, "display_historical_dates",
        "Historical dates - records in database = ", &RecordWindowFlags::HistoricalDates_Window_Open)
{
    auto* grid = addFixedGrid(this);
    for (int i = 0; i < 20; ++i) {
        txtDate[i] = labelledBox(
            this, grid, i, 0, QStringLiteral("Date #%1:").arg(i + 1), QStringLiteral("txtDate"), 10, 10, false, i);
        txtComments[i] = labelledBox(this, grid, i, 2, QStringLiteral("Comments #%1:").arg(i + 1),
            QStringLiteral("txtComments"), 60, 40, false, i);
    }
    addRecordRow(grid, 20);
    selectAllOnFocus(this, txtRecordNumber);
    loadWindow();
}

void display_historical_dates::place()
{
    const auto m = mainWindowTwips();
    const auto p = platform::ui::geometryTwips(forms::form<display_personal>());
    const auto own = platform::ui::geometryTwips(this);
    // 6120 twips, or 4.25 inches, right of the personal window's left edge, with the bottom 140
    // twips above the main window's.
    moveTwips(this, p.Left + 6120, m.Top + m.Height - own.Height - 140);
}

void display_historical_dates::cmdSaveRecord_Click()
{
    recordfiles::Save_Database_Record(recordNumber(), [this](recordfiles::ApdRecord& r) {
        for (int i = 0; i < 20; ++i) {
            // The date is kept as the text typed, when that text is a date.
            if (recordfiles::typedDate(txtDate[i]->text()))
                r.HistoricalDates[i].DateText = txtDate[i]->text();
            // Stands outside the date test, so the comment is stored even when the text beside it
            // is no date.
            r.HistoricalDates[i].Comment = txtComments[i]->text();
        }
    });
}

// ---------------------------------------------------------------- display_numeric_historical_data

display_numeric_historical_data::display_numeric_historical_data(QWidget* owner)
    : RecordDetailWindow(owner, "display_numeric_historical_data",
        "Numeric historical data - records in database = ", &RecordWindowFlags::NumericData_Window_Open)
{
    auto* grid = addFixedGrid(this);
    // Two blocks of fifteen rows side by side.
    for (int i = 0; i < 30; ++i) {
        // For i = 17, Data #18, this gives row 2 and column 4: its label and box take columns 4
        // and 5, its comment 6 and 7.
        const int row = i % 15, col = i < 15 ? 0 : 4;
        txtData[i] = labelledBox(
            this, grid, row, col, QStringLiteral("Data #%1:").arg(i + 1), QStringLiteral("txtData"), 30, 14, false, i);
        txtComments[i] = labelledBox(this, grid, row, col + 2, QStringLiteral("Comments #%1:").arg(i + 1),
            QStringLiteral("txtComments"), 15, 12, false, i);
    }
    grid->setColumnMinimumWidth(4, 0);
    addRecordRow(grid, 15, "Record #:");
    cmdTransferData
        = addButton(this, QStringLiteral("cmdTransferData"), QStringLiteral("Transfer data to main screen"));
    // Shares row 15 with the record row, which spans all eight columns. Aligned right in columns 4
    // to 7, the button lies over the stretch that ends the record row.
    grid->addWidget(cmdTransferData, 15, 4, 1, 4, Qt::AlignRight);
    selectAllOnFocus(this, txtRecordNumber);
    connect(cmdTransferData, &QPushButton::clicked, this, &display_numeric_historical_data::cmdTransferData_Click);
    loadWindow();
}

void display_numeric_historical_data::place()
{
    const auto m = mainWindowTwips();
    const auto p = platform::ui::geometryTwips(forms::form<display_personal>());
    const auto own = platform::ui::geometryTwips(this);
    moveTwips(this, p.Left, m.Top + m.Height - own.Height - 140);
}

void display_numeric_historical_data::cmdSaveRecord_Click()
{
    recordfiles::Save_Database_Record(recordNumber(), [this](recordfiles::ApdRecord& r) {
        for (int i = 0; i < 30; ++i) {
            r.NumericData[i].Data = numberRuleText(txtData[i]->text());
            // The athletes' browser uses the first six of these comments as captions, and an empty
            // one hides its entry there.
            r.NumericData[i].Comment = txtComments[i]->text();
        }
    });
}

// Sends the natal name and date, the opponent and the game date to the data-entry window. Both
// date checks come before the first write, so a transfer refused by them leaves that window
// untouched. The browsers' transfer goes on to call CalculateCharts; this one does not.
void display_numeric_historical_data::cmdTransferData_Click()
{
    display_personal* p = forms::form<display_personal>();
    // Item 11 holds the game date in a pitchers' database, item 13 the opponent.
    const QString gameDate = txtData[10]->text();
    const QString opponent = platform::trimBlanks(txtData[12]->text());
    const QString title = QStringLiteral("Transfer data to main screen");
    // The date is taken from the personal window's box, not from the stored record, so a date
    // typed there but not yet saved counts.
    if (!recordfiles::typedDate(p->txtBirthDate->text())) {
        platform::MsgBox(QStringLiteral("The birth date box of the personal window holds no date, so nothing was "
                                        "transferred."),
            platform::vbInformation, title);
        return;
    }
    // game is empty both for an empty box and for a text that is no date. The next test tells them
    // apart: an empty box is allowed and merely skips the date at the end, while a wrong text
    // stops the transfer.
    const auto game = gameDate.isEmpty() ? std::nullopt : recordfiles::typedDate(gameDate);
    if (!gameDate.isEmpty() && !game) {
        platform::MsgBox(QStringLiteral("Data #11 (the game date) holds no date, so nothing was transferred."),
            platform::vbInformation, title);
        return;
    }
    transferNatalNameAndDate(p->txtPrimaryName->text(), p->txtBirthDate->text());
    chartdata::InputD* input = chartdata::inputD();
    if (!opponent.isEmpty())
        input->txtDiurnalName->setText(opponent);
    // Month, day and year go to separate boxes: 12 May 1999 gives 5, 12 and 1999. A time of day in
    // the text is not passed on.
    if (game) {
        input->txtDiurnalMonth->setText(number(game->date().month()));
        input->txtDiurnalDay->setText(number(game->date().day()));
        input->txtDiurnalYear->setText(number(game->date().year()));
    }
}

} // namespace database
