// The personal record window and the eight detail windows, driven as a user drives them:
// open a database, step through it, type, save, reopen, transfer to the data-entry window.
#include "DatabaseFixture.h"
#include "chartdata/CurrentChart.h"
#include "chartdata/InputD.h"
#include "database/RecordDetailWindows.h"
#include "database/RecordFill.h"
#include "database/display_personal.h"
#include "engine/EngineState.h"
#include "forms/Forms.h"
#include "platform/BinaryFile.h"
#include "platform/Format.h"
#include "platform/ui/CheckBox.h"
#include "recordfiles/RecordFilesState.h"
#include "tests/kit/Pictures.h"
#include "wheels/WheelsState.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

using namespace database;
using dbtest::settle;

namespace {

// Gives the date as the day number that records store, at midnight so it has no time fraction and
// can be compared exactly. Arguments run year, month, day whatever order the program shows:
// serial(1950, 3, 14) is 14 March.
double serial(int y, int m, int d)
{
    return platform::toDateSerial(QDateTime(QDate(y, m, d), QTime(0, 0)));
}

// Five invented people; record 3 is blank, record 5 a company with a pitcher-like data set.
QList<recordfiles::ApdRecord> samplePeople()
{
    // Record 1 has values in high slots (Email[2], Comments[19], NumericData[29]) as well as in
    // slot 0, so a fill or save that uses a wrong index shows up as a wrong box or field.
    recordfiles::ApdRecord a = dbtest::person(QStringLiteral("Marlow, Edith"), serial(1950, 3, 14));
    a.FirstName = QStringLiteral("Edith");
    a.MiddleName = QStringLiteral("Rose");
    a.LastName = QStringLiteral("Marlow");
    a.MemberNumber = QStringLiteral("1");
    a.Sex = QStringLiteral("F");
    a.NameChange[0].Name = QStringLiteral("Smith");
    a.NameChange[0].ChangeDate = serial(1975, 6, 1);
    a.Email[2].Address = QStringLiteral("edith@example.org");
    a.Email[2].EmailDate = serial(2001, 2, 3);
    a.ChartData[0].BirthDate_for_Sorting = QStringLiteral("1950-03-14");
    a.ChartData[0].BirthHour = 7;
    a.ChartData[0].BirthMinute = 5;
    a.ChartData[0].BirthAM_PM = QStringLiteral("AM");
    // -5.5 has an exact binary form, so the value read back from the file can be compared with ==
    // and no tolerance.
    a.ChartData[0].BirthTZ = -5.5f;
    a.ChartData[0].BirthPlace = QStringLiteral("Halden");
    a.ChartData[0].ReservedBytes2[7] = 0x5A; // another program's bytes must survive
    a.Comments[19] = QStringLiteral("Last comment");
    // Eight characters; the tests read this field back as ten, padded with two blanks.
    a.HistoricalDates[0].DateText = QStringLiteral("1/2/1999");
    a.HistoricalDates[0].Comment = QStringLiteral("Moved");
    a.NumericData[29].Data = QStringLiteral("12.5");
    a.NumericData[29].Comment = QStringLiteral("Score");
    recordfiles::ApdRecord b = dbtest::person(QStringLiteral("Quill, Tobias"), serial(1962, 11, 2));
    b.ChartData[0].BirthDate_for_Sorting = QStringLiteral("1962-11-02");
    b.Address[3].City = QStringLiteral("Tarnby");
    b.Address[3].Eff_Date = serial(2010, 7, 4);
    b.CellPhone[4].Number = QStringLiteral("555-0199");
    recordfiles::ApdRecord blank;
    recordfiles::ApdRecord d = dbtest::person(QStringLiteral("Orme, Hazel"), 0);
    d.ChartData[0].BirthDate_for_Sorting = QStringLiteral("1970-01-01"); // a sort text without a date
    // An hour is set although the record has no birth date, to show that only the sort text is
    // blanked in that case.
    d.ChartData[0].BirthHour = 12;
    recordfiles::ApdRecord e = dbtest::person(QStringLiteral("Fenwick Ltd"), serial(1988, 4, 21));
    // The numeric window's transfer takes slot 10 as the second chart's date and slot 12 as its
    // name. The blanks around the name must be gone after the transfer.
    e.NumericData[10].Data = QStringLiteral("2023-07-04");
    e.NumericData[12].Data = QStringLiteral("  Harbor Gulls  ");
    // List order fixes the record numbers: index 0 is record 1 in the windows, so records[0] in
    // the tests is the one shown as 1.
    return { a, b, blank, d, e };
}

} // namespace

// Gives each test its own freshly written five-record file and puts the session's chart angles
// back afterwards. Tests open windows through openPersonal and openDetail, then compare the boxes
// with what readRecords finds on disk.
class RecordWindows : public dbtest::ProgramTest {
protected:
    void SetUp() override
    {
        dbtest::ProgramTest::SetUp();
        path_ = dbFile(QStringLiteral("people.apd"));
        dbtest::writeRecords(path_, samplePeople());
        // A copy by value: a transfer recomputes the natal chart in the shared session, and a
        // reference would follow that change instead of keeping the old angles.
        savedAngles_ = chartdata::session().Current.Angles;
    }
    void TearDown() override
    {
        dbtest::ProgramTest::TearDown();
        // Comes after the base tear-down, so it also overrides anything closing the program does
        // to the angles.
        chartdata::session().Current.Angles = savedAngles_;
    }
    // Opens the personal window through its menu command. The dialog answer has to be queued
    // before the command is triggered, because the command asks for the file while it runs. The
    // result is null if no such window was loaded, so callers check it before use.
    display_personal* openPersonal()
    {
        ui_.answerFileDialog(path_);
        kit::trigger(QStringLiteral("mnuViewPersonalInfo"));
        settle();
        return forms::loadedForm<display_personal>();
    }
    // Clicks a button of the personal window and looks up the window by its type. Nothing ties the
    // button to W: the caller must name the type that this button opens, or the lookup returns
    // null or a different window that was already open.
    template <class W> W* openDetail(QPushButton* button)
    {
        button->click();
        settle();
        return forms::loadedForm<W>();
    }
    QString path_;
    engine::ChartAngles savedAngles_;
};

TEST_F(RecordWindows, PersonalWindowOpensOnTheChosenDatabaseAndSteps)
{
    display_personal* p = openPersonal();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->windowTitle(), QStringLiteral("Database display window - file loaded = people.apd - 5 records"));
    EXPECT_EQ(p->txtRecordNumber->text(), QStringLiteral("1"));
    EXPECT_EQ(p->txtPrimaryName->text(), QStringLiteral("Marlow, Edith"));
    EXPECT_EQ(p->txtMiddleName->text(), QStringLiteral("Rose"));
    EXPECT_EQ(p->txtBirthDate->text(), QStringLiteral("3/14/1950"));

    // "<" at record 1 does nothing; ">" steps; at the last record ">" does nothing.
    p->cmdPreviousNext[0]->click();
    // The step is not wrapped round to record 5; the number stays within 1 to the record count.
    EXPECT_EQ(p->txtRecordNumber->text(), QStringLiteral("1"));
    p->cmdPreviousNext[1]->click();
    EXPECT_EQ(p->txtPrimaryName->text(), QStringLiteral("Quill, Tobias"));
    p->cmdPreviousNext[1]->click();
    // The blank record: empty names, the midnight text for a date never set.
    EXPECT_EQ(p->txtPrimaryName->text(), QString());
    EXPECT_EQ(p->txtBirthDate->text(), QStringLiteral("12:00:00 AM"));
    // Typing a valid number shows that record at once, with no button: this jumps from 3 to 5, the
    // last record, which is where ">" has to stop.
    dbtest::typeInto(p->txtRecordNumber, QStringLiteral("5"));
    p->cmdPreviousNext[1]->click();
    EXPECT_EQ(p->txtRecordNumber->text(), QStringLiteral("5"));
    EXPECT_EQ(p->txtPrimaryName->text(), QStringLiteral("Fenwick Ltd"));

    // A number outside the file, or no number, leaves the record shown; from 0, ">" gives 1.
    for (const char* text : { "0", "6", "x" }) {
        // The number box keeps the rejected text while the fields still show record 5, so box and
        // fields can disagree until the next valid number.
        dbtest::typeInto(p->txtRecordNumber, QString::fromLatin1(text));
        EXPECT_EQ(p->txtPrimaryName->text(), QStringLiteral("Fenwick Ltd")) << text;
    }
    dbtest::typeInto(p->txtRecordNumber, QStringLiteral("0"));
    // The step counts from the number in the box, not from the record on view: 0 + 1 gives record
    // 1, although record 5 was showing.
    p->cmdPreviousNext[1]->click();
    EXPECT_EQ(p->txtPrimaryName->text(), QStringLiteral("Marlow, Edith"));
    // Typing 12 shows record 1 after the first key (record 12 does not exist here).
    dbtest::typeInto(p->txtRecordNumber, QStringLiteral("2"));
    EXPECT_EQ(p->txtPrimaryName->text(), QStringLiteral("Quill, Tobias"));

    // Placed 60 and 640 twips inside the main window's corner.
    const auto m = platform::ui::geometryTwips(forms::ownerWindow());
    const auto g = platform::ui::geometryTwips(p);
    // The tolerance of 15 twips is one pixel at 96 dots per inch, which allows for positions
    // rounded to whole pixels.
    EXPECT_NEAR(g.Left, m.Left + 60, 15);
    EXPECT_NEAR(g.Top, m.Top + 640, 15);
}

TEST_F(RecordWindows, PersonalSaveWritesItsSixFieldsAndKeepsTheRest)
{
    // Runs one good save on record 1, then three that must be ignored, and checks the file itself
    // after each stage.
    display_personal* p = openPersonal();
    ASSERT_NE(p, nullptr);
    dbtest::typeInto(p->txtFirstName, QStringLiteral("Edie"));
    dbtest::typeInto(p->txtSex, QStringLiteral("X"));
    // Text typed into the birth-date box is not saved here.
    dbtest::typeInto(p->txtBirthDate, QStringLiteral("1/1/2000"));
    p->cmdSaveRecord->click();
    auto records = dbtest::readRecords(path_);
    // A fatal check, because the lines below index into the list.
    ASSERT_EQ(records.size(), 5);
    // Text fields have a fixed width and text() keeps the padding: "Edie" is 4 characters plus 16
    // blanks. trimmed() is used where the padding does not matter.
    EXPECT_EQ(records[0].FirstName.text(), QStringLiteral("Edie").leftJustified(20));
    EXPECT_EQ(records[0].Sex.text(), QStringLiteral("X"));
    EXPECT_EQ(records[0].ChartData[0].BirthDate.value(), serial(1950, 3, 14));
    EXPECT_EQ(records[0].ChartData[0].ReservedBytes2[7], 0x5A);
    EXPECT_EQ(records[0].Comments[19].trimmed(), QStringLiteral("Last comment"));
    // Saved to the same record only; the box limits a name to its field.
    EXPECT_EQ(records[1].toBytes(), samplePeople()[1].toBytes());
    EXPECT_EQ(p->txtFirstName->maxLength(), 20);
    EXPECT_EQ(p->txtPrimaryName->maxLength(), 60);

    // With 0, an empty box or a number above the count nothing is written.
    const QByteArray before = QFile(path_).exists() ? dbtest::readRecords(path_)[0].toBytes() : QByteArray();
    for (const char* text : { "0", "", "9" }) {
        // Save goes by the number in this box. Record 1 is still on view in all three cases, so
        // saving the record shown instead would write "Nobody" into it.
        dbtest::typeInto(p->txtRecordNumber, QString::fromLatin1(text));
        dbtest::typeInto(p->txtLastName, QStringLiteral("Nobody"));
        p->cmdSaveRecord->click();
    }
    // A record takes 9349 bytes, so five make 46745. A save under number 9 that was let through
    // would write beyond the end and lengthen the file.
    EXPECT_EQ(QFileInfo(path_).size(), 5 * 9349);
    EXPECT_EQ(dbtest::readRecords(path_)[0].toBytes(), before);
    // These refusals are silent: no message appears for a bad record number.
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
}

TEST_F(RecordWindows, DetailWindowsFollowThePersonalWindowAndSave)
{
    // Keeps the eight detail windows open at once and takes them through fill, step, save, refill
    // and close. The stages build on each other: the values checked after the refill are those
    // saved before it.
    display_personal* p = openPersonal();
    ASSERT_NE(p, nullptr);
    auto* names = openDetail<display_name_change>(p->cmdGotoNameChange);
    auto* email = openDetail<display_email_change>(p->cmdGotoEmailChange);
    auto* comments = openDetail<display_comments>(p->cmdGotoComments);
    auto* phone = openDetail<display_phone_change>(p->cmdGotoPhoneChange);
    auto* address = openDetail<display_address_change>(p->cmdGotoAddressChange);
    auto* birth = openDetail<display_birthdata_change>(p->cmdGotoBirthData);
    auto* history = openDetail<display_historical_dates>(p->cmdGotoHistoricalDates);
    auto* numeric = openDetail<display_numeric_historical_data>(p->cmdGotoNumericHistoricalData);
    // The shared QWidget base lets one loop check eight different types. ASSERT leaves the test at
    // the first null, before a pointer is used.
    for (QWidget* w :
        std::initializer_list<QWidget*> { names, email, comments, phone, address, birth, history, numeric })
        ASSERT_NE(w, nullptr);
    EXPECT_EQ(email->windowTitle(), QStringLiteral("Email changes - records in database = 5"));
    EXPECT_EQ(numeric->windowTitle(), QStringLiteral("Numeric historical data - records in database = 5"));

    // Record 1 as stored: the name change with its trailing blanks, dates in the program's
    // order, the rest trimmed.
    EXPECT_EQ(names->txtNameChange1->text(), QStringLiteral("Smith").leftJustified(60));
    EXPECT_EQ(names->txtNC1_Date->text(), QStringLiteral("6/1/1975"));
    // A date never set is an empty box here, where the personal window shows "12:00:00 AM" for it.
    EXPECT_EQ(names->txtNC2_Date->text(), QString());
    EXPECT_EQ(email->txtEmailChange[2]->text(), QStringLiteral("edith@example.org"));
    EXPECT_EQ(email->txtEM_Date[2]->text(), QStringLiteral("2/3/2001"));
    EXPECT_EQ(comments->txtComments[19]->text(), QStringLiteral("Last comment"));
    EXPECT_EQ(birth->txtBirthTZ->text(), QStringLiteral("-5.5"));
    EXPECT_EQ(birth->txtBirthHour->text(), QStringLiteral("7"));
    EXPECT_EQ(birth->txtBirthAM_PM->text(), QStringLiteral("AM"));
    // This box keeps its padding too, 8 characters and 2 blanks, because the field holds text and
    // not a date number.
    EXPECT_EQ(history->txtDate[0]->text(), QStringLiteral("1/2/1999  "));
    EXPECT_EQ(numeric->txtData[29]->text(), QStringLiteral("12.5"));

    // Stepping the personal window moves every window.
    p->cmdPreviousNext[1]->click();
    for (auto* box :
        { names->txtRecordNumber, email->txtRecordNumber, numeric->txtRecordNumber, birth->txtRecordNumber })
        EXPECT_EQ(box->text(), QStringLiteral("2"));
    EXPECT_EQ(address->txtCity[3]->text(), QStringLiteral("Tarnby"));
    EXPECT_EQ(address->txtEff_Date[3]->text(), QStringLiteral("7/4/2010"));
    EXPECT_EQ(phone->txtCellPhoneChange[4]->text(), QStringLiteral("555-0199"));
    // Record 2 has no email address, so record 1's address must be cleared from the box rather
    // than left behind.
    EXPECT_EQ(email->txtEmailChange[2]->text(), QString());
    // The blank record: empty birth date and sort text, hour, minute and zone 0.
    p->cmdPreviousNext[1]->click();
    // Same record and same unset date as in the personal window, but shown as an empty box here.
    EXPECT_EQ(birth->txtBirthDate->text(), QString());
    EXPECT_EQ(birth->txtBirthHour->text(), QStringLiteral("0"));
    EXPECT_EQ(birth->txtBirthTZ->text(), QStringLiteral("0"));
    // A sort text without a date shows empty.
    p->cmdPreviousNext[1]->click();
    // Record 4 stores "1970-01-01" as its sort text but has a birth date of 0. The box hides the
    // text; the hour beside it still shows the stored 12.
    EXPECT_EQ(birth->txtBirthDate_for_Sorting->text(), QString());
    EXPECT_EQ(birth->txtBirthHour->text(), QStringLiteral("12"));

    // Saves, each changing only its own window's fields of its own record.
    dbtest::typeInto(p->txtRecordNumber, QStringLiteral("1"));
    dbtest::typeInto(email->txtEM_Date[2], QString()); // emptied: the stored date stays
    // Neither month-first nor day-first reading makes a date of 31/31, so the field, empty before,
    // must still be 0 afterwards.
    dbtest::typeInto(email->txtEM_Date[1], QStringLiteral("31/31/2000")); // no date: stays empty
    dbtest::typeInto(email->txtEmailChange[0], QStringLiteral("new@example.org"));
    email->cmdSaveRecord->click();
    // Data boxes are saved as numbers, not as typed: "12.50" becomes 12.5, "1,234" is read up to
    // the comma and becomes 1, and an empty box becomes 0.
    dbtest::typeInto(numeric->txtData[0], QStringLiteral("12.50"));
    dbtest::typeInto(numeric->txtData[1], QStringLiteral("1,234"));
    dbtest::typeInto(numeric->txtData[29], QString());
    numeric->cmdSaveRecord->click();
    // Not a date, so the stored "1/2/1999" has to survive the save, while the valid date in the
    // next box is written.
    dbtest::typeInto(history->txtDate[0], QStringLiteral("next week"));
    dbtest::typeInto(history->txtDate[1], QStringLiteral("2/3/2004"));
    history->cmdSaveRecord->click();
    dbtest::typeInto(comments->txtComments[0], QStringLiteral("First comment"));
    comments->cmdSaveRecord->click();
    // The ZIP is text, so its leading zero must not be lost as it would be in a number.
    dbtest::typeInto(address->txtZIP[0], QStringLiteral("04711"));
    dbtest::typeInto(address->txtEff_Date[0], QStringLiteral("5/6/2007"));
    address->cmdSaveRecord->click();
    dbtest::typeInto(phone->txtHomePhoneChange[0], QStringLiteral("555-0100"));
    phone->cmdSaveRecord->click();
    dbtest::typeInto(names->txtNameChange2, QStringLiteral("Edith Vane"));
    dbtest::typeInto(names->txtNC2_Date, QStringLiteral("8/9/1980"));
    names->cmdSaveRecord->click();

    // Read only after seven windows have saved to the same record. A save that wrote back an old
    // copy of the whole record would undo an earlier window's change, and that would show here.
    const recordfiles::ApdRecord r = dbtest::readRecords(path_)[0];
    EXPECT_EQ(r.Email[0].Address.trimmed(), QStringLiteral("new@example.org"));
    EXPECT_EQ(r.Email[2].EmailDate.value(), serial(2001, 2, 3));
    // 0 is the stored form of a date never set.
    EXPECT_EQ(r.Email[1].EmailDate.value(), 0);
    EXPECT_EQ(r.NumericData[0].Data.trimmed(), QStringLiteral("12.5"));
    EXPECT_EQ(r.NumericData[1].Data.trimmed(), QStringLiteral("1"));
    EXPECT_EQ(r.NumericData[29].Data.trimmed(), QStringLiteral("0"));
    // Emptying the data box changed the number from 12.5 to 0 but must leave the comment of the
    // same slot alone.
    EXPECT_EQ(r.NumericData[29].Comment.trimmed(), QStringLiteral("Score"));
    EXPECT_EQ(r.HistoricalDates[0].DateText.text(), QStringLiteral("1/2/1999  "));
    EXPECT_EQ(r.HistoricalDates[1].DateText.text(), QStringLiteral("2/3/2004  "));
    EXPECT_EQ(r.Comments[0].trimmed(), QStringLiteral("First comment"));
    EXPECT_EQ(r.Comments[19].trimmed(), QStringLiteral("Last comment"));
    EXPECT_EQ(r.Address[0].ZIP.trimmed(), QStringLiteral("04711"));
    EXPECT_EQ(r.Address[0].Eff_Date.value(), serial(2007, 5, 6));
    EXPECT_EQ(r.HomePhone[0].Number.trimmed(), QStringLiteral("555-0100"));
    EXPECT_EQ(r.NameChange[1].Name.trimmed(), QStringLiteral("Edith Vane"));
    EXPECT_EQ(r.NameChange[1].ChangeDate.value(), serial(1980, 8, 9));
    EXPECT_EQ(r.PrimaryName.trimmed(), QStringLiteral("Marlow, Edith"));
    EXPECT_EQ(r.ChartData[0].ReservedBytes2[7], 0x5A);
    // The next fill shows what was saved (an empty data box as 0).
    p->cmdPreviousNext[1]->click();
    p->cmdPreviousNext[0]->click();
    EXPECT_EQ(numeric->txtData[29]->text(), QStringLiteral("0"));
    EXPECT_EQ(email->txtEM_Date[2]->text(), QStringLiteral("2/3/2001"));

    // "Close All" leaves the personal window alone.
    p->cmdCloseAll->click();
    settle();
    // From here windows are looked up by type; the pointers taken above belong to closed windows
    // and must not be used.
    EXPECT_EQ(forms::loadedForm<display_email_change>(), nullptr);
    EXPECT_EQ(forms::loadedForm<display_numeric_historical_data>(), nullptr);
    // The window flags hold 0 for closed and -1 for open, not 1, so compare them with these
    // values.
    EXPECT_EQ(WindowFlags.EmailChange_Window_Open, 0);
    EXPECT_EQ(WindowFlags.BirthData_Window_Open, 0);
    EXPECT_NE(forms::loadedForm<display_personal>(), nullptr);
    EXPECT_EQ(WindowFlags.Personal_Window_Open, -1);
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
}

TEST_F(RecordWindows, BirthDataSaveIsGatedAndFiltersKeys)
{
    // Two conditions stand before the write: a valid birth date, then an hour that is not empty.
    // The record's bytes are compared after each refusal, and only the last save may change them.
    display_personal* p = openPersonal();
    auto* birth = openDetail<display_birthdata_change>(p->cmdGotoBirthData);
    ASSERT_NE(birth, nullptr);
    const QByteArray before = dbtest::readRecords(path_)[0].toBytes();

    // No valid birth date: nothing changes, even with other boxes edited.
    dbtest::typeInto(birth->txtBirthPlace, QStringLiteral("Elsewhere"));
    dbtest::typeInto(birth->txtBirthDate, QString());
    birth->cmdSaveRecord->click();
    EXPECT_EQ(dbtest::readRecords(path_)[0].toBytes(), before);

    // Key filters: digits only in hour and minute; digits, "-" and "." in the zone.
    dbtest::typeInto(birth->txtBirthHour, QStringLiteral("a1-.9"));
    EXPECT_EQ(birth->txtBirthHour->text(), QStringLiteral("19"));
    // The letter and the slash fall away and leave -5.5, the zone already stored, which is why the
    // final check expects that value.
    dbtest::typeInto(birth->txtBirthTZ, QStringLiteral("x-5.5/"));
    EXPECT_EQ(birth->txtBirthTZ->text(), QStringLiteral("-5.5"));

    // An empty hour is refused with a message rather than stored as 0.
    dbtest::typeInto(birth->txtBirthDate, QStringLiteral("4/5/1951"));
    dbtest::typeInto(birth->txtBirthHour, QString());
    birth->cmdSaveRecord->click();
    // The count covers both refusals so far, so the one for the missing date gave no message and
    // this one gave exactly one.
    EXPECT_EQ(ui_.messages().size(), 1);
    EXPECT_EQ(dbtest::readRecords(path_)[0].toBytes(), before);

    dbtest::typeInto(birth->txtBirthHour, QStringLiteral("9"));
    dbtest::typeInto(birth->txtBirthMinute, QStringLiteral("30"));
    dbtest::typeInto(birth->txtBirthAM_PM, QStringLiteral("PM"));
    dbtest::typeInto(birth->txtBirthDate_for_Sorting, QStringLiteral("1951-04-05"));
    birth->cmdSaveRecord->click();
    // Copied by value, since the list it comes from is a temporary that is gone after this line.
    const recordfiles::ChartDataBlock c = dbtest::readRecords(path_)[0].ChartData[0];
    // Month first in this program: 4/5/1951 is 5 April. The day-month test types the same text and
    // expects 4 May.
    EXPECT_EQ(c.BirthDate.value(), serial(1951, 4, 5));
    EXPECT_EQ(c.BirthDate_for_Sorting.text(), QStringLiteral("1951-04-05"));
    EXPECT_EQ(c.BirthHour, 9);
    EXPECT_EQ(c.BirthMinute, 30);
    EXPECT_EQ(c.BirthAM_PM.text(), QStringLiteral("PM"));
    EXPECT_EQ(c.BirthTZ.value(), -5.5f);
    EXPECT_EQ(c.BirthPlace.trimmed(), QStringLiteral("Elsewhere"));
    // The reserved byte lies in the very block this save writes, so the save has to change single
    // fields in the stored block and not build a new one.
    EXPECT_EQ(c.ReservedBytes2[7], 0x5A);
}

TEST_F(RecordWindows, TransfersWriteTheNatalAndSecondChart)
{
    display_personal* p = openPersonal();
    chartdata::InputD* input = chartdata::inputD();
    // Marker values that differ from record 1, which has hour 7 and place Halden. If the transfer
    // copied more than the name and the date, they would change.
    input->txtBirthHour->setText(QStringLiteral("4"));
    input->txtPlace->setText(QStringLiteral("Keepsake"));
    const double jdBefore = chartdata::session().Current.Angles.Natal_JD;

    p->cmdTransferBirthDate->click();
    EXPECT_EQ(input->txtName->text(), QStringLiteral("Marlow, Edith"));
    EXPECT_EQ(input->txtMonth->text(), QStringLiteral("3"));
    EXPECT_EQ(input->txtDay->text(), QStringLiteral("14"));
    EXPECT_EQ(input->txtYear->text(), QStringLiteral("1950"));
    EXPECT_EQ(input->txtBirthHour->text(), QStringLiteral("4"));
    EXPECT_EQ(input->txtPlace->text(), QStringLiteral("Keepsake"));
    EXPECT_NE(chartdata::session().Current.Angles.Natal_JD, jdBefore); // recomputed

    // A blank record's birth date is no date: refused with a message, InputD unchanged.
    dbtest::typeInto(p->txtRecordNumber, QStringLiteral("3"));
    // Clears what was logged so far, so that the count below concerns this transfer alone.
    ui_.clear();
    p->cmdTransferBirthDate->click();
    EXPECT_EQ(ui_.messages().size(), 1);
    EXPECT_EQ(input->txtYear->text(), QStringLiteral("1950"));

    // The numeric window: natal from the personal window, the game and opponent as the
    // second chart, nothing recomputed.
    dbtest::typeInto(p->txtRecordNumber, QStringLiteral("5"));
    auto* numeric = openDetail<display_numeric_historical_data>(p->cmdGotoNumericHistoricalData);
    ASSERT_NE(numeric, nullptr);
    // Taken after the first transfer has recomputed the chart. The exact comparison at the end
    // holds only if the numeric transfer leaves the value untouched.
    const double jd = chartdata::session().Current.Angles.Natal_JD;
    numeric->cmdTransferData->click();
    // The natal half comes from the personal window's record, 21 April 1988, although the button
    // is on the numeric window.
    EXPECT_EQ(input->txtName->text(), QStringLiteral("Fenwick Ltd"));
    EXPECT_EQ(input->txtYear->text(), QStringLiteral("1988"));
    EXPECT_EQ(input->txtDiurnalName->text(), QStringLiteral("Harbor Gulls"));
    // The stored "2023-07-04" is split into three boxes as plain numbers, so 07 and 04 arrive as 7
    // and 4.
    EXPECT_EQ(input->txtDiurnalMonth->text(), QStringLiteral("7"));
    EXPECT_EQ(input->txtDiurnalDay->text(), QStringLiteral("4"));
    EXPECT_EQ(input->txtDiurnalYear->text(), QStringLiteral("2023"));
    EXPECT_EQ(chartdata::session().Current.Angles.Natal_JD, jd);
}

TEST_F(RecordWindows, EmailWindowBringsTheNameChangeWindowAndPlacesBelowIt)
{
    display_personal* p = openPersonal();
    auto* email = openDetail<display_email_change>(p->cmdGotoEmailChange);
    ASSERT_NE(email, nullptr);
    // Only the email button was clicked. The name-change window has to be there as well, because
    // the email window is placed by its height, and it must be filled, not just open.
    auto* names = forms::loadedForm<display_name_change>();
    ASSERT_NE(names, nullptr);
    EXPECT_EQ(WindowFlags.NameChange_Window_Open, -1);
    EXPECT_EQ(names->txtNameChange1->text().trimmed(), QStringLiteral("Smith"));
    const auto pg = platform::ui::geometryTwips(p);
    const auto ng = platform::ui::geometryTwips(names);
    const auto eg = platform::ui::geometryTwips(email);
    EXPECT_NEAR(ng.Top, pg.Top + pg.Height, 15);
    // The windows are stacked: name change starts at the personal window's bottom edge, email one
    // name-change height further down, with the personal window's left edge.
    EXPECT_NEAR(eg.Top, pg.Top + pg.Height + ng.Height, 15);
    EXPECT_NEAR(eg.Left, pg.Left, 15);

    // Closing the personal window closes the detail windows with it.
    p->close();
    settle();
    EXPECT_EQ(forms::loadedForm<display_email_change>(), nullptr);
    EXPECT_EQ(forms::loadedForm<display_name_change>(), nullptr);
    EXPECT_EQ(WindowFlags.Personal_Window_Open, 0);
    EXPECT_EQ(WindowFlags.NameChange_Window_Open, 0);
}

TEST_F(RecordWindows, OpeningCommandsAndTheMasterFile)
{
    // A new name in the Open dialog creates an empty database; the windows show nothing.
    const QString empty = dbFile(QStringLiteral("empty.apd"));
    ui_.answerFileDialog(empty);
    kit::trigger(QStringLiteral("mnuFileOpenDB"));
    EXPECT_TRUE(QFileInfo(empty).exists());
    EXPECT_EQ(recordfiles::Current.Database_Record_Count, 0);
    EXPECT_TRUE(recordfiles::Database_File().isOpen());

    // "View personal information" asks only when no database was chosen.
    kit::trigger(QStringLiteral("mnuViewPersonalInfo"));
    settle();
    // Still the one dialog from opening the file: the view command found a database already chosen
    // and did not ask again.
    EXPECT_EQ(ui_.dialogs().size(), 1);
    display_personal* p = forms::loadedForm<display_personal>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->txtPrimaryName->text(), QString());
    EXPECT_TRUE(p->windowTitle().endsWith(QStringLiteral("empty.apd - 0 records")));

    // Loading another database refreshes the open window.
    ui_.answerFileDialog(path_);
    kit::trigger(QStringLiteral("mnuFileOpenDB"));
    // The same window object as before, refilled in place, so p stays valid while databases are
    // exchanged.
    EXPECT_EQ(p->txtPrimaryName->text(), QStringLiteral("Marlow, Edith"));
    EXPECT_TRUE(p->windowTitle().endsWith(QStringLiteral("people.apd - 5 records")));

    // A cancelled dialog changes nothing.
    ui_.cancelDialog();
    kit::trigger(QStringLiteral("mnuFileOpenDB"));
    EXPECT_EQ(recordfiles::Current.Database_Path, path_);

    // The master file becomes the open database.
    const QString master = dbFile(QStringLiteral("master.apd"));
    // The command asks for a record count and a file, and both answers must be waiting before it
    // is triggered. The 4 gives a file of 4 * 9349 = 37396 bytes.
    ui_.answerInputs({ QStringLiteral("4") });
    ui_.answerFileDialog(master);
    kit::trigger(QStringLiteral("mnuMakeMasterDatabaseFile"));
    EXPECT_EQ(QFileInfo(master).size(), 4 * 9349);
    EXPECT_EQ(recordfiles::Current.Database_Record_Count, 4);
    EXPECT_TRUE(recordfiles::Database_File().isOpen());
    EXPECT_EQ(recordfiles::Database_File().path(), master);
    EXPECT_TRUE(p->windowTitle().endsWith(QStringLiteral("master.apd - 4 records")));
    // The new records are blank, so the name from the former database must be gone from the box.
    EXPECT_EQ(p->txtPrimaryName->text(), QString());
    // One record counts as one.
    ui_.answerInputs({ QStringLiteral("1") });
    ui_.answerFileDialog(dbFile(QStringLiteral("one.apd")));
    kit::trigger(QStringLiteral("mnuMakeMasterDatabaseFile"));
    EXPECT_TRUE(p->windowTitle().endsWith(QStringLiteral("one.apd - 1 record"))) << p->windowTitle().toStdString();

    // File > Exit closes the record windows and the database.
    kit::trigger(QStringLiteral("mnuFileExit"));
    settle();
    // Exit runs inside the test process, which goes on; p belongs to a closed window from here, so
    // only the shared state is checked.
    EXPECT_FALSE(recordfiles::Database_File().isOpen());
    EXPECT_EQ(WindowFlags.Personal_Window_Open, 0);
}

// The day-month program shows and reads dates day first, whatever the system says.
class DayMonthRecordWindows : public RecordWindows {
protected:
    void SetUp() override
    {
        // Set before the base set-up runs, so the option is already in place while the program is
        // being prepared.
        options_.forceDayMonthOrder = true;
        RecordWindows::SetUp();
    }
};

TEST_F(DayMonthRecordWindows, DatesAreShownAndReadDayFirst)
{
    display_personal* p = openPersonal();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->txtBirthDate->text(), QStringLiteral("14/3/1950"));
    auto* birth = openDetail<display_birthdata_change>(p->cmdGotoBirthData);
    ASSERT_NE(birth, nullptr);
    dbtest::typeInto(birth->txtBirthDate, QStringLiteral("4/5/1951"));
    birth->cmdSaveRecord->click();
    // Day first, 4/5/1951 is 4 May, so month and day are the reverse of what the month-first test
    // expects.
    EXPECT_EQ(dbtest::readRecords(path_)[0].ChartData[0].BirthDate.value(), serial(1951, 5, 4));
    p->cmdTransferBirthDate->click();
    chartdata::InputD* input = chartdata::inputD();
    // The file now holds 4 May 1951, but the personal window was not refilled after that save, so
    // its own date, 14 March 1950, is transferred. Shown as 14/3, it must still reach the month
    // box as 3 and the day box as 14.
    EXPECT_EQ(input->txtMonth->text(), QStringLiteral("3"));
    EXPECT_EQ(input->txtDay->text(), QStringLiteral("14"));
}

// On request (CALVORIN_SCREENSHOTS=<folder>), pictures of the record windows for a look.
using RecordWindowsPictures = kit::PictureTest<RecordWindows>;

TEST_F(RecordWindowsPictures, ScreenshotsOnRequest)
{
    const QString folder = kit::pictureFolder();
    display_personal* p = openPersonal();
    ASSERT_NE(p, nullptr);
    // Opens the detail windows in one go and settles once afterwards, since no pointer to them is
    // needed here.
    for (QPushButton* b : { p->cmdGotoNameChange, p->cmdGotoEmailChange, p->cmdGotoComments, p->cmdGotoPhoneChange,
             p->cmdGotoAddressChange, p->cmdGotoBirthData, p->cmdGotoHistoricalDates, p->cmdGotoNumericHistoricalData })
        b->click();
    settle();
    // Lets waiting paint events run before the pictures are taken.
    kit::processEvents();
    for (const char* name : { "display_personal", "display_name_change", "display_email_change", "display_comments",
             "display_phone_change", "display_address_change", "display_birthdata_change", "display_historical_dates",
             "display_numeric_historical_data" })
        EXPECT_TRUE(kit::grab(QString::fromLatin1(name), folder + u'/' + QString::fromLatin1(name) + ".png")) << name;
}
