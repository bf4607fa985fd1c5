// The athlete and first-trade-date browsers on databases built from the shipped samples,
// the subsets cut from them and the record date editor, as a user works through them.
#include "DatabaseFixture.h"
#include "chartdata/CurrentChart.h"
#include "chartdata/FieldFamily.h"
#include "chartdata/InputD.h"
#include "database/DatabaseSubsetCreation.h"
#include "database/Edit_database_data_form.h"
#include "database/RecordBrowsers.h"
#include "engine/EngineState.h"
#include "forms/Forms.h"
#include "platform/BinaryFile.h"
#include "platform/Format.h"
#include "platform/TextFile.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/SpinButton.h"
#include "recordfiles/RecordFilesState.h"
#include "recordfiles/RecordReader.h"
#include "tests/kit/FullDisk.h"
#include "tests/kit/Pictures.h"

#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <cerrno>

using namespace database;
using dbtest::settle;

namespace {

// Gives the expected value of a stored birth date: midnight of that day as a date serial. The
// tests compare it exactly, so a stored date that carried a time of day would fail; hour and
// minute have record fields of their own.
double serial(int y, int m, int d)
{
    return platform::toDateSerial(QDateTime(QDate(y, m, d), QTime(0, 0)));
}

} // namespace

// Runs each test in a program started on its own temporary folder and works the forms through
// their widgets. Dialog answers are given before the click or menu command that needs them,
// because the dialog runs inside that call. The chart angles are kept in the session, which is
// still there after the program has ended, so they are saved and put back here.
class Browsers : public dbtest::ProgramTest {
protected:
    void SetUp() override
    {
        dbtest::ProgramTest::SetUp();
        savedAngles_ = chartdata::session().Current.Angles;
    }
    void TearDown() override
    {
        // The program ends first and the angles go back last, so nothing done while it closes can
        // overwrite the restored values.
        dbtest::ProgramTest::TearDown();
        chartdata::session().Current.Angles = savedAngles_;
    }
    // Builds a database from a shipped sample (accepting the proposed count).
    void createFromSample(const char* item, const char* sample, const QString& apd)
    {
        // The answers are used in the order given: first the sample to read, then the database to
        // write.
        ui_.answerFileDialog(folder_.file(QStringLiteral("DatabaseFiles/") + QString::fromLatin1(sample)));
        ui_.answerFileDialog(dbFile(apd));
        platform::UiHandlers& h = platform::uiHandlers();
        const auto recorder = h.inputBox;
        h.inputBox = [](const QString&, const QString&, const QString& def) { return std::optional<QString>(def); };
        kit::trigger(QString::fromLatin1(item));
        h.inputBox = recorder;
        // Windows unloaded by the command are really deleted now, and the recorded messages and
        // dialogs are dropped, so a test's own counts start from zero.
        settle();
        ui_.clear();
    }
    // Opens a database through its menu command and returns the loaded window of type W, or null
    // if there is none, which is why callers assert on the result. The pointer is good only while
    // that window stays loaded; after a step that reopens it, look the form up again.
    template <class W> W* openBrowser(const char* item, const QString& apd)
    {
        ui_.answerFileDialog(dbFile(apd));
        kit::trigger(QString::fromLatin1(item));
        settle();
        return forms::loadedForm<W>();
    }
    engine::ChartAngles savedAngles_;
};

TEST_F(Browsers, AthletesBrowserShowsTheLabelsStoredInTheRecords)
{
    createFromSample("mnuCreateNBAPlayersDatabase", "sample_nba_players.csv", QStringLiteral("nba.apd"));
    auto* b = openBrowser<Athletes_db_display_form>("mnuAdvancedDatabase_Athletes", QStringLiteral("nba.apd"));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->windowTitle(), QStringLiteral("Athletes' database display window - 6 records"));
    EXPECT_EQ(b->lblNamesOnFile->text(), QStringLiteral("nba.apd"));
    EXPECT_EQ(b->txtPrimaryName->text(), QStringLiteral("Kell, Darius"));
    EXPECT_EQ(b->txtFirstName->text(), QStringLiteral("Darius"));
    EXPECT_EQ(b->txtBirthDate->text(), QStringLiteral("2/11/1997"));
    // Year first and zeros filled in, so that comparing these texts puts them in date order; the
    // date shown to the user, 2/11/1997, would not sort that way.
    EXPECT_EQ(b->txtBirthDate_for_Sorting->text(), QStringLiteral("1997-02-11"));
    EXPECT_FALSE(b->txtBirthDate_for_Sorting->isEnabled());
    EXPECT_EQ(b->txtBirthHour->text(), QStringLiteral("12"));
    EXPECT_EQ(b->txtBirthAM_PM->text(), QStringLiteral("PM"));
    EXPECT_EQ(b->txtBirthTZ->text(), QStringLiteral("6"));
    const char* labels[6] = { "Team", "Number", "Position", "Weight", "From", "Years in league" };
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(b->lblData[i]->text(), QString::fromLatin1(labels[i]));
        // isHidden() tells the box's own state, whereas isVisible() would also depend on whether
        // the window around it is shown.
        EXPECT_FALSE(b->txtData[i]->isHidden());
    }
    EXPECT_EQ(b->txtData[0]->text(), QStringLiteral("Lakeside Otters"));
    // Adding needs a subset window to add to, and none is open yet.
    EXPECT_FALSE(b->cmdAdd_to_Subset->isEnabled());
    EXPECT_TRUE(b->cmdCreateSubset->isEnabled());
    // The name list holds every name, sorted; a click shows the first record of that name.
    EXPECT_EQ(b->NamesOnFile->ListCount(), 6);
    EXPECT_EQ(b->NamesOnFile->List(0).trimmed(), QStringLiteral("Adair, Pim"));
    // Row 0 of the sorted list is record 6 of the file, so the click has to find the record by its
    // name and cannot use the row as a record number.
    b->NamesOnFile->setListIndex(0);
    EXPECT_EQ(b->txtRecordNumber->text(), QStringLiteral("6"));
    EXPECT_EQ(b->txtPrimaryName->text(), QStringLiteral("Adair, Pim"));
    // Stepping ends at the last record; key filters on the time boxes.
    b->cmdPreviousNext[1]->click();
    EXPECT_EQ(b->txtRecordNumber->text(), QStringLiteral("6"));
    b->cmdPreviousNext[0]->click();
    EXPECT_EQ(b->txtRecordNumber->text(), QStringLiteral("5"));
    // The keys arrive one by one: the letter and the slash are dropped, while sign, digits and
    // point pass, leaving -5.5.
    dbtest::typeInto(b->txtBirthTZ, QStringLiteral("a-5.5/"));
    EXPECT_EQ(b->txtBirthTZ->text(), QStringLiteral("-5.5"));

    // An NHL database: four data fields shown, the fifth and sixth hidden.
    createFromSample("mnuCreateNHLPlayersDatabase", "sample_nhl_players.csv", QStringLiteral("nhl.apd"));
    // The pointer is taken anew, as the one from the first database need not name the window
    // loaded now.
    b = openBrowser<Athletes_db_display_form>("mnuAdvancedDatabase_Athletes", QStringLiteral("nhl.apd"));
    ASSERT_NE(b, nullptr);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(b->txtData[i]->isHidden(), i >= 4) << i;
        EXPECT_EQ(b->lblData[i]->isHidden(), i >= 4) << i;
    }
}

TEST_F(Browsers, FirstTradeDateBrowserTransfersAndRecomputes)
{
    createFromSample("mnuCreateFTDDatabase", "sample_first_trade_dates.txt", QStringLiteral("ftd.apd"));
    auto* b = openBrowser<FTD_db_display_form>("mnuAdvancedDatabase_FTD", QStringLiteral("ftd.apd"));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(forms::loadedForm<Athletes_db_display_form>(), nullptr);
    EXPECT_EQ(b->windowTitle(), QStringLiteral("First trade date database display window - 8 records"));
    // The member exists in this browser too but stays null, so code that serves both browsers must
    // test it before use.
    EXPECT_EQ(b->txtFirstName, nullptr);
    dbtest::typeInto(b->txtRecordNumber, QStringLiteral("3"));
    EXPECT_EQ(b->txtPrimaryName->text(), QStringLiteral("Cinder Peak Mining"));

    chartdata::InputD* input = chartdata::inputD();
    input->txtPlace->setText(QStringLiteral("Elsewhere"));
    // The old Julian date is kept to show below that the transfer recomputes the chart and does
    // not merely fill the boxes.
    const double before = chartdata::session().Current.Angles.Natal_JD;
    // Mixed case "Am" still selects A.M.; an empty place box leaves InputD's place.
    input->optPM->setValue(true);
    dbtest::typeInto(b->txtBirthAM_PM, QStringLiteral("Am"));
    b->cmdTransferBirthDate->click();
    EXPECT_EQ(input->txtName->text(), QStringLiteral("Cinder Peak Mining"));
    EXPECT_EQ(input->txtMonth->text(), QStringLiteral("6"));
    EXPECT_EQ(input->txtDay->text(), QStringLiteral("18"));
    EXPECT_EQ(input->txtYear->text(), QStringLiteral("1962"));
    EXPECT_EQ(input->txtBirthHour->text(), QStringLiteral("10"));
    EXPECT_EQ(input->txtBirthMinute->text(), QStringLiteral("0"));
    EXPECT_EQ(input->txtTZ->text(), QStringLiteral("5"));
    EXPECT_EQ(input->txtPlace->text(), QStringLiteral("Elsewhere"));
    // P.M. was set before the transfer, so A.M. can only have come from the typed letters.
    EXPECT_TRUE(input->optAM->Value());
    EXPECT_NE(chartdata::session().Current.Angles.Natal_JD, before);
    // Other letters leave the A.M./P.M. choice; a date box that holds no date is refused.
    dbtest::typeInto(b->txtBirthAM_PM, QStringLiteral("xy"));
    dbtest::typeInto(b->txtBirthDate, QStringLiteral("someday"));
    b->cmdTransferBirthDate->click();
    // The refused transfer gives one message and leaves the year and the A.M. choice of the first
    // transfer in place.
    EXPECT_EQ(ui_.messages().size(), 1);
    EXPECT_EQ(input->txtYear->text(), QStringLiteral("1962"));
    EXPECT_TRUE(input->optAM->Value());
}

TEST_F(Browsers, SubsetsAreSavedInListOrderAndLoadedBack)
{
    createFromSample("mnuCreateMLBPlayersDatabase", "sample_mlb_players.csv", QStringLiteral("mlb.apd"));
    auto* b = openBrowser<Athletes_db_display_form>("mnuAdvancedDatabase_Athletes", QStringLiteral("mlb.apd"));
    ASSERT_NE(b, nullptr);
    b->cmdCreateSubset->click();
    settle();
    EXPECT_TRUE(b->cmdAdd_to_Subset->isEnabled());
    auto* s = forms::loadedForm<DatabaseSubsetCreation>();
    ASSERT_NE(s, nullptr);
    // Records 5 (Fennimore), 1 (Arden) and 5 again; the list sorts them.
    for (const char* n : { "5", "1", "5" }) {
        // Typing a number brings that record into the browser, and the button adds the record
        // shown there. The same record may be added more than once.
        dbtest::typeInto(b->txtRecordNumber, QString::fromLatin1(n));
        b->cmdAdd_to_Subset->click();
    }
    // A number that names no record is refused with a message.
    dbtest::typeInto(b->txtRecordNumber, QStringLiteral("99"));
    b->cmdAdd_to_Subset->click();
    EXPECT_EQ(ui_.messages().size(), 1);
    // Records 5, 1 and 5 make three; the refused 99 is not counted.
    EXPECT_EQ(s->windowTitle(), QStringLiteral("Database Subset Creation - Records = 3"));
    EXPECT_EQ(s->NamesOnFile->List(0), QStringLiteral("Arden, Casey (1)"));
    EXPECT_EQ(s->NamesOnFile->List(1), QStringLiteral("Fennimore, Toby (5)"));

    // Saving over the open database is refused; the proposed name sits beside it.
    ui_.answerFileDialog(dbFile(QStringLiteral("mlb.apd")));
    s->cmdSaveSubsetDB->click();
    // The recorded dialog holds the name the program proposed, not the answer given to it, which
    // was the open database itself.
    EXPECT_EQ(ui_.dialogs().last().dialog.FileName, dbFile(QStringLiteral("mlb_subset.apd")));
    EXPECT_EQ(ui_.dialogs().last().dialog.DialogTitle, QStringLiteral("Specify .apd subset database file to save"));
    // Messages have not been cleared since the refusal of 99, so this is the second one.
    EXPECT_EQ(ui_.messages().size(), 2);
    // All seven records are still there: the refusal comes before anything is written to the file.
    EXPECT_EQ(dbtest::readRecords(dbFile(QStringLiteral("mlb.apd"))).size(), 7);

    const QString subset = dbFile(QStringLiteral("mlb_subset.apd"));
    ui_.answerFileDialog(subset);
    s->cmdSaveSubsetDB->click();
    EXPECT_EQ(s->lblNamesOnFile->text(), QStringLiteral("mlb_subset.apd"));
    auto records = dbtest::readRecords(subset);
    ASSERT_EQ(records.size(), 3);
    EXPECT_EQ(records[0].PrimaryName.trimmed(), QStringLiteral("Arden, Casey"));
    EXPECT_EQ(records[1].PrimaryName.trimmed(), QStringLiteral("Fennimore, Toby"));
    EXPECT_EQ(records[2].PrimaryName.trimmed(), QStringLiteral("Fennimore, Toby"));
    // Both entries come from one source record, yet each saved record has a key of its own.
    EXPECT_NE(records[1].RecordKey.text(), records[2].RecordKey.text());
    // Identity and chart data kept; everything else zero.
    EXPECT_EQ(records[1].MemberNumber.trimmed(), QStringLiteral("5"));
    EXPECT_EQ(records[1].ChartData[0].BirthDate.value(), serial(1997, 5, 19));
    EXPECT_EQ(records[1].ChartData[0].BirthTZ.value(), 6.0f);
    const recordfiles::ApdRecord source = dbtest::readRecords(dbFile(QStringLiteral("mlb.apd")))[4];
    // Starts as a default record and receives just the fields a subset keeps. Comparing the whole
    // byte images then catches a field copied by mistake as well as one left out. The key is taken
    // from the saved record, because it differs between two copies of the same source.
    recordfiles::ApdRecord expected;
    expected.RecordKey = records[1].RecordKey.text();
    expected.MemberNumber = source.MemberNumber.text();
    expected.PrimaryName = source.PrimaryName.text();
    expected.FirstName = source.FirstName.text();
    expected.LastName = source.LastName.text();
    const recordfiles::ChartDataBlock& from = source.ChartData[0];
    recordfiles::ChartDataBlock& to = expected.ChartData[0];
    to.BirthDate_for_Sorting = from.BirthDate_for_Sorting.text();
    to.BirthDate = from.BirthDate.value();
    to.BirthHour = from.BirthHour;
    to.BirthMinute = from.BirthMinute;
    to.BirthAM_PM = from.BirthAM_PM.text();
    to.BirthTZ = from.BirthTZ.value();
    EXPECT_EQ(records[1].toBytes(), expected.toBytes());
    // The browser's record stays the current one.
    EXPECT_EQ(recordfiles::Current.Database_Record.PrimaryName.trimmed(), b->txtPrimaryName->text());

    // Change subset loads it back in list order; delete and save again.
    ui_.answerFileDialog(subset);
    b->cmdChangeSubset->click();
    settle();
    // Looked up again, as the earlier pointer need not be the window that now holds the loaded
    // subset.
    s = forms::loadedForm<DatabaseSubsetCreation>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->windowTitle(), QStringLiteral("Database Subset Creation - Records = 3"));
    ASSERT_EQ(s->NamesOnFile->ListCount(), 3);
    // The number in parentheses survives the round trip: it is still 5, although this is the third
    // record of the subset file.
    EXPECT_EQ(s->NamesOnFile->List(2), QStringLiteral("Fennimore, Toby (5)"));
    s->NamesOnFile->setListIndex(0);
    s->cmdDeleteHighlightedName->click();
    EXPECT_EQ(s->NamesOnFile->ListCount(), 2);
    EXPECT_EQ(s->windowTitle(), QStringLiteral("Database Subset Creation - Records = 3"));
    ui_.answerFileDialog(subset);
    s->cmdSaveSubsetDB->click();
    // Saving goes by the rows left in the list, so the deleted row's record is gone from the file.
    records = dbtest::readRecords(subset);
    ASSERT_EQ(records.size(), 2);
    EXPECT_EQ(records[0].PrimaryName.trimmed(), QStringLiteral("Fennimore, Toby"));
    // A full disk (here a file size limit) is reported with the system's reason and the
    // subset keeps what it held.
    ui_.clear();
    ui_.answerFileDialog(subset);
    {
        // The limit must be smaller than the two-record file, or the save would succeed and no
        // message come. It ends with the block, so that the saves further down can write again.
        const kit::FileSizeLimit full(12000);
        s->cmdSaveSubsetDB->click();
    }
    ASSERT_EQ(ui_.messages().size(), 1);
    EXPECT_EQ(ui_.messages()[0].title, QStringLiteral("Subset not saved"));
    // The expected reason is built from the error code for a file grown too large, so the check
    // holds whatever wording or language the system uses.
    EXPECT_TRUE(ui_.messages()[0].prompt.contains(QLatin1Char('(') + qt_error_string(EFBIG) + QLatin1Char(')')))
        << ui_.messages()[0].prompt.toStdString();
    // The failed save must leave the earlier file whole, neither cut short nor emptied.
    EXPECT_EQ(dbtest::readRecords(subset).size(), 2);
    // An empty subset is a file of no records.
    s->NamesOnFile->Clear();
    ui_.answerFileDialog(subset);
    s->cmdSaveSubsetDB->click();
    // Zero bytes, because an .apd file has no header: it is nothing but its records.
    EXPECT_EQ(QFileInfo(subset).size(), 0);
}

// Needs no running program, as the function works on the text alone. Searching from the last
// parenthesis lets a name contain parentheses itself: the second case gives 3 and does not stop at
// the word inside the name. Text without a number gives 0, which names no record, since records
// are counted from 1.
TEST(SubsetEntries, TheNumberAfterTheLastParenthesis)
{
    EXPECT_EQ(subsetEntryNumber(QStringLiteral("Smith John (12)")), 12);
    EXPECT_EQ(subsetEntryNumber(QStringLiteral("Acme (Holdings) (3)")), 3);
    EXPECT_EQ(subsetEntryNumber(QStringLiteral("No number")), 0);
    EXPECT_EQ(subsetEntryNumber(QStringLiteral("(")), 0);
    EXPECT_EQ(subsetEntryNumber(QString()), 0);
}

// Opens a database of seven records in the athletes browser before each test. Its name ends in
// _0001, from which the editor works out the next numbered name to propose. A finished edit shows
// the browser again through a new lookup, so browser_ should not be used after one; the tests
// fetch the form again instead.
class DateEditor : public Browsers {
protected:
    Athletes_db_display_form* browser_ = nullptr;
    void SetUp() override
    {
        Browsers::SetUp();
        createFromSample("mnuCreateMLBPlayersDatabase", "sample_mlb_players.csv", QStringLiteral("mlb_0001.apd"));
        browser_
            = openBrowser<Athletes_db_display_form>("mnuAdvancedDatabase_Athletes", QStringLiteral("mlb_0001.apd"));
        ASSERT_NE(browser_, nullptr);
    }
    // Serves both edit buttons, which open the same form with either the date boxes or the time
    // boxes shown. Returns null if no editor is loaded.
    Edit_database_data_form* openEditor(QPushButton* button)
    {
        button->click();
        settle();
        return forms::loadedForm<Edit_database_data_form>();
    }
};

TEST_F(DateEditor, ADateEditedIntoTheSameFileReadsBackInTheBrowser)
{
    dbtest::typeInto(browser_->txtRecordNumber, QStringLiteral("2"));
    auto* e = openEditor(browser_->cmdEditDate);
    ASSERT_NE(e, nullptr);
    EXPECT_FALSE(e->txtMonth->isHidden());
    EXPECT_TRUE(e->txtBirthHour->isHidden());
    EXPECT_EQ(e->txtMonth->text(), QStringLiteral("1"));
    EXPECT_EQ(e->txtDay->text(), QStringLiteral("5"));
    EXPECT_EQ(e->txtYear->text(), QStringLiteral("1993"));
    e->txtDay->setText(QStringLiteral("31"));
    e->udDay->stepUp(); // 31 January + 1 day = 1 February
    EXPECT_EQ(e->txtMonth->text(), QStringLiteral("2"));
    EXPECT_EQ(e->txtDay->text(), QStringLiteral("1"));

    // The same file: asked first; No writes nothing.
    ui_.answerFileDialog(dbFile(QStringLiteral("mlb_0001.apd")));
    ui_.answerMessages({ platform::vbNo });
    e->cmdEditThisRecord->click();
    // The proposal counts on from the open file, _0001 to _0002, so accepting it makes a copy;
    // overwriting takes a deliberate choice of the same name.
    EXPECT_EQ(ui_.dialogs().last().dialog.FileName, dbFile(QStringLiteral("mlb_0002.apd")));
    ASSERT_EQ(ui_.messages().size(), 1);
    EXPECT_EQ(ui_.messages()[0].title, QStringLiteral("Overwrite data in same file?"));
    // With vbDefaultButton2 the preselected answer is No, so a hasty Enter leaves the file as it
    // was.
    EXPECT_EQ(ui_.messages()[0].style, platform::vbYesNo | platform::vbCritical | platform::vbDefaultButton2);
    EXPECT_EQ(dbtest::readRecords(dbFile(QStringLiteral("mlb_0001.apd")))[1].ChartData[0].BirthDate.value(),
        serial(1993, 1, 5));
    // A fatal check, because the steps below click through e again: after No the same editor must
    // still be open with the edit in its boxes.
    ASSERT_EQ(forms::loadedForm<Edit_database_data_form>(), e);

    // Yes: written; the editor closes and the browser shows the record again.
    ui_.answerFileDialog(dbFile(QStringLiteral("mlb_0001.apd")));
    ui_.answerMessages({ platform::vbYes });
    // Record 2 is at index 1. It is read before the write, to serve as the base of the byte
    // comparison.
    const auto before = dbtest::readRecords(dbFile(QStringLiteral("mlb_0001.apd")))[1];
    e->cmdEditThisRecord->click();
    settle();
    EXPECT_EQ(forms::loadedForm<Edit_database_data_form>(), nullptr);
    const auto after = dbtest::readRecords(dbFile(QStringLiteral("mlb_0001.apd")))[1];
    EXPECT_EQ(after.ChartData[0].BirthDate.value(), serial(1993, 2, 1));
    EXPECT_EQ(after.ChartData[0].BirthDate_for_Sorting.text(), QStringLiteral("1993-02-01"));
    // Only the date fields changed.
    recordfiles::ApdRecord expected = before;
    expected.ChartData[0].BirthDate = serial(1993, 2, 1);
    // The date is stored twice, as a serial and as sortable text. An edit must write both, or
    // sorting would go by the old date.
    expected.ChartData[0].BirthDate_for_Sorting = QStringLiteral("1993-02-01");
    EXPECT_EQ(after.toBytes(), expected.toBytes());
    auto* reopened = forms::loadedForm<Athletes_db_display_form>();
    ASSERT_NE(reopened, nullptr);
    // The browser comes back at the edited record, not at the first one.
    EXPECT_EQ(reopened->txtRecordNumber->text(), QStringLiteral("2"));
    EXPECT_EQ(reopened->txtBirthDate->text(), QStringLiteral("2/1/1993"));
}

TEST_F(DateEditor, ATimeEditedIntoANumberedCopyLeavesTheOriginal)
{
    dbtest::typeInto(browser_->txtRecordNumber, QStringLiteral("3"));
    auto* e = openEditor(browser_->cmdEditTime);
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->txtMonth->isHidden());
    EXPECT_FALSE(e->txtBirthHour->isHidden());
    EXPECT_EQ(e->txtBirthHour->text(), QStringLiteral("12"));
    EXPECT_EQ(e->txtTZ->text(), QStringLiteral("6"));
    EXPECT_TRUE(e->optPM->Value());
    dbtest::typeInto(e->txtBirthHour, QStringLiteral("9"));
    dbtest::typeInto(e->txtBirthMinute, QStringLiteral("45"));
    dbtest::typeInto(e->txtTZ, QStringLiteral("-5.5"));
    e->optAM->setValue(true);
    // Record 3 as it stands in the open file, kept to show that the edit changes the copy alone.
    const QByteArray original = dbtest::readRecords(dbFile(QStringLiteral("mlb_0001.apd")))[2].toBytes();
    // The proposed numbered name is taken.
    ui_.answerFileDialog(dbFile(QStringLiteral("mlb_0002.apd")));
    e->cmdEditThisRecord->click();
    settle();
    // No question is asked here: the overwrite warning belongs to the open file, and this name is
    // a new one.
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
    const auto copy = dbtest::readRecords(dbFile(QStringLiteral("mlb_0002.apd")));
    // The copy holds all seven records, not just the edited one.
    ASSERT_EQ(copy.size(), 7);
    const recordfiles::ChartDataBlock& c = copy[2].ChartData[0];
    EXPECT_EQ(c.BirthHour, 9);
    EXPECT_EQ(c.BirthMinute, 45);
    EXPECT_EQ(c.BirthAM_PM.text(), QStringLiteral("AM"));
    // An exact comparison works because -5.5 has an exact binary form, so storing it as a float
    // loses nothing.
    EXPECT_EQ(c.BirthTZ.value(), -5.5f);
    EXPECT_EQ(dbtest::readRecords(dbFile(QStringLiteral("mlb_0001.apd")))[2].toBytes(), original);
    // The copy is the open database, shown in the browser at the edited record.
    EXPECT_EQ(recordfiles::Current.Database_Path, dbFile(QStringLiteral("mlb_0002.apd")));
    auto* b = forms::loadedForm<Athletes_db_display_form>();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->txtBirthHour->text(), QStringLiteral("9"));
    EXPECT_EQ(b->txtBirthAM_PM->text(), QStringLiteral("AM"));
    EXPECT_EQ(b->lblNamesOnFile->text(), QStringLiteral("mlb_0002.apd"));
}

TEST_F(DateEditor, BadFieldsAndCancelsWriteNothing)
{
    auto* e = openEditor(browser_->cmdEditDate);
    ASSERT_NE(e, nullptr);
    ui_.clear();
    // 31 February is no date: refused before any dialog.
    e->txtMonth->setText(QStringLiteral("2"));
    e->txtDay->setText(QStringLiteral("31"));
    e->cmdEditThisRecord->click();
    EXPECT_EQ(ui_.messages().size(), 1);
    EXPECT_TRUE(ui_.dialogs().isEmpty());
    // A cancelled dialog keeps the database choice.
    e->txtDay->setText(QStringLiteral("28"));
    ui_.cancelDialog();
    e->cmdEditThisRecord->click();
    // The chosen path may replace the current one only after the dialog is accepted; a cancel
    // leaves the path and the editor as they were.
    EXPECT_EQ(recordfiles::Current.Database_Path, dbFile(QStringLiteral("mlb_0001.apd")));
    EXPECT_NE(forms::loadedForm<Edit_database_data_form>(), nullptr);
    // A record number beyond the file writes nothing and says so.
    HandOff.Edit_Record_Number = 8;
    // The hand-off tells the editor which record to write. The file has seven, so 8 is the first
    // number past its end.
    ui_.clear();
    ui_.answerFileDialog(dbFile(QStringLiteral("mlb_0003.apd")));
    e->cmdEditThisRecord->click();
    // No copy is left behind, and the path below still names the old file, so the failed edit does
    // not switch databases.
    EXPECT_FALSE(QFileInfo::exists(dbFile(QStringLiteral("mlb_0003.apd"))));
    EXPECT_EQ(ui_.messages().size(), 1);
    EXPECT_EQ(recordfiles::Current.Database_Path, dbFile(QStringLiteral("mlb_0001.apd")));
    // "Transfer data from main screen" takes InputD's values.
    chartdata::inputD()->txtYear->setText(QStringLiteral("1977"));
    e->cmdXferNatalData->click();
    EXPECT_EQ(e->txtYear->text(), QStringLiteral("1977"));
}

// While a run reads a database (a reader of its own stands here for the run), the date
// editor and the subset window write nothing into that file: each is refused with the
// research-run notice over its window, before the question that would follow. A copy into
// a file no run reads goes on.
TEST_F(DateEditor, WritesIntoAFileARunReadsAreRefused)
{
    const QString open = dbFile(QStringLiteral("mlb_0001.apd"));
    const QString copy = dbFile(QStringLiteral("mlb_0002.apd"));
    const QString third = dbFile(QStringLiteral("mlb_0003.apd"));
    // Makes an existing second file with the same bytes, so openBytes serves as the reference for
    // both. The copy fails if the target already exists, hence the assertion.
    ASSERT_TRUE(QFile::copy(open, copy));
    const QByteArray openBytes = platform::readFileBytes(open);
    dbtest::typeInto(browser_->txtRecordNumber, QStringLiteral("2"));
    auto* e = openEditor(browser_->cmdEditDate);
    ASSERT_NE(e, nullptr);
    e->txtYear->setText(QStringLiteral("1994"));
    ui_.clear();
    {
        // The two readers have to live until the end of the block: while they hold the files open,
        // the files count as read by a run. Closing them any earlier would let the writes below
        // succeed.
        const auto run = recordfiles::RecordReader::open(open);
        const auto secondRun = recordfiles::RecordReader::open(copy);
        ASSERT_TRUE(run && secondRun);
        // Into the open database, and into an existing copy: refused, nothing asked after.
        for (const QString& target : { open, copy }) {
            ui_.clear();
            ui_.answerFileDialog(target);
            // Yes is prepared although no question should come: if the overwrite question were
            // asked before the check, it would be accepted, and the message count, its title or
            // the file bytes would show it.
            ui_.answerMessages({ platform::vbYes });
            e->cmdEditThisRecord->click();
            settle();
            ASSERT_EQ(ui_.messages().size(), 1) << target.toStdString();
            EXPECT_EQ(ui_.messages()[0].title, QStringLiteral("Research run in progress"));
            EXPECT_EQ(ui_.messages()[0].over, QStringLiteral("Edit_database_data_form"));
            EXPECT_EQ(forms::loadedForm<Edit_database_data_form>(), e);
            EXPECT_EQ(recordfiles::Current.Database_Path, open);
        }
        // Comparing with == inside EXPECT_TRUE keeps a failure from printing the contents of both
        // files.
        EXPECT_TRUE(platform::readFileBytes(open) == openBytes);
        EXPECT_TRUE(platform::readFileBytes(copy) == openBytes);

        // Into a file no run reads: written, and the browser shows it.
        ui_.clear();
        ui_.answerFileDialog(third);
        e->cmdEditThisRecord->click();
        settle();
        EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
        // value(1) yields a default record if the list is too short, so a failed write shows as a
        // wrong date instead of a crash. Record 2 held 5 January 1993, and just the year was
        // changed.
        EXPECT_EQ(dbtest::readRecords(third).value(1).ChartData[0].BirthDate.value(), serial(1994, 1, 5));
        EXPECT_EQ(recordfiles::Current.Database_Path, third);

        // A subset saved as a file a run reads: refused.
        auto* b = forms::loadedForm<Athletes_db_display_form>();
        // The edit has reopened the browser, now on the third file, so browser_ is not used here.
        // That file is free of readers; what gets the subset refused is its target.
        ASSERT_NE(b, nullptr);
        b->cmdCreateSubset->click();
        settle();
        auto* subset = forms::loadedForm<DatabaseSubsetCreation>();
        ASSERT_NE(subset, nullptr);
        // No number is typed first, so this adds the record the browser is showing.
        b->cmdAdd_to_Subset->click();
        ui_.clear();
        ui_.answerFileDialog(copy);
        subset->cmdSaveSubsetDB->click();
        ASSERT_EQ(ui_.messages().size(), 1);
        EXPECT_EQ(ui_.messages()[0].title, QStringLiteral("Research run in progress"));
        EXPECT_EQ(ui_.messages()[0].over, QStringLiteral("DatabaseSubsetCreation"));
        EXPECT_TRUE(platform::readFileBytes(copy) == openBytes);
    }
    // The runs over, the same subset is saved.
    ui_.clear();
    ui_.answerFileDialog(copy);
    // A refusal closes nothing, so the window still holds its one entry. With the readers gone,
    // the save replaces the seven records of the copy with that one.
    forms::loadedForm<DatabaseSubsetCreation>()->cmdSaveSubsetDB->click();
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
    EXPECT_EQ(dbtest::readRecords(copy).size(), 1);
}

TEST_F(DateEditor, UpDownCarriesCascade)
{
    HandOff.Edit_Time_Only = 0;
    auto* e = openEditor(browser_->cmdEditDate);
    ASSERT_NE(e, nullptr);
    struct DateCase {
        const char* start; // month/day/year
        int udDay, udMonth; // +1 / -1 / 0 clicks
        const char* end;
    };
    // Stepping carries from day to month to year: a day back from 1/1/2000 gives 12/31/1999. A day
    // back from 1 March gives the 29th in the leap year 2000 and the 28th in 2001. A month step
    // keeps the day if the new month has it and otherwise takes that month's last day, so
    // 3/31/2001 becomes 2/28/2001.
    const DateCase dates[] = {
        { "12/15/2000", 0, 1, "1/15/2001" },
        { "1/15/2000", 0, -1, "12/15/1999" },
        { "1/31/2000", 1, 0, "2/1/2000" },
        { "3/1/2000", -1, 0, "2/29/2000" },
        { "3/1/2001", -1, 0, "2/28/2001" },
        { "3/31/2001", 0, -1, "2/28/2001" },
        { "1/1/2000", -1, 0, "12/31/1999" },
        { "12/31/2000", 1, 0, "1/1/2001" },
        { "4/30/2000", 1, 0, "5/1/2000" },
    };
    for (const DateCase& c : dates) {
        // The parts are month, day and year, without leading zeros, just as the boxes show them.
        const QStringList s = QString::fromLatin1(c.start).split(u'/');
        e->txtMonth->setText(s[0]);
        e->txtDay->setText(s[1]);
        e->txtYear->setText(s[2]);
        if (c.udDay > 0)
            e->udDay->stepUp();
        if (c.udDay < 0)
            e->udDay->stepDown();
        if (c.udMonth > 0)
            e->udMonth->stepUp();
        if (c.udMonth < 0)
            e->udMonth->stepDown();
        EXPECT_EQ(
            e->txtMonth->text() + u'/' + e->txtDay->text() + u'/' + e->txtYear->text(), QString::fromLatin1(c.end))
            << c.start;
    }
    // The editor was opened for a date, so the time boxes are hidden; the carry from minute to
    // hour works on them all the same.
    struct TimeCase {
        const char* start; // hour:minute
        bool pm;
        int step;
        const char* end;
        bool endPm;
    };
    // On the 12-hour clock 12 comes before 1, so the half of the day changes between 11:59 and
    // 12:00 and not between 12:59 and 1:00. A minute after 11:59 P.M. is 12:0 A.M.; minutes are
    // shown without a leading zero.
    const TimeCase times[] = { { "11:59", false, 1, "12:0", true }, { "12:0", true, -1, "11:59", false },
        { "12:59", true, 1, "1:0", true }, { "1:0", true, -1, "12:59", true }, { "11:59", true, 1, "12:0", false },
        { "5:30", false, 1, "5:31", false } };
    for (const TimeCase& c : times) {
        const QStringList s = QString::fromLatin1(c.start).split(u':');
        e->txtBirthHour->setText(s[0]);
        e->txtBirthMinute->setText(s[1]);
        (c.pm ? e->optPM : e->optAM)->setValue(true);
        if (c.step > 0)
            e->udBirthMinute->stepUp();
        else
            e->udBirthMinute->stepDown();
        EXPECT_EQ(e->txtBirthHour->text() + u':' + e->txtBirthMinute->text(), QString::fromLatin1(c.end)) << c.start;
        EXPECT_EQ(e->optPM->Value(), c.endPm) << c.start;
    }
    // The hour rule: 15 becomes 3 P.M., 0 becomes 12; an emptied hour warns.
    e->optAM->setValue(true);
    // A.M. is set beforehand, so P.M. can only come from the hour rule. The first key leaves a
    // valid 1; the second makes 15, which turns into 15 - 12 = 3.
    dbtest::typeInto(e->txtBirthHour, QStringLiteral("15"));
    EXPECT_EQ(e->txtBirthHour->text(), QStringLiteral("3"));
    EXPECT_TRUE(e->optPM->Value());
    // Set by code and not by keys: the rule follows each change of the text, so an hour filled in
    // by the program is corrected too.
    e->txtBirthHour->setText(QStringLiteral("0"));
    EXPECT_EQ(e->txtBirthHour->text(), QStringLiteral("12"));
    ui_.clear();
    e->txtBirthHour->setText(QString());
    ASSERT_EQ(ui_.messages().size(), 1);
    EXPECT_EQ(ui_.messages()[0].prompt, QStringLiteral("Please fill in a value for birth hour."));
    EXPECT_EQ(ui_.messages()[0].title, QStringLiteral("Warning!"));
    // Key filters: the zone takes -5.5 and no letters; the year only digits.
    dbtest::typeInto(e->txtTZ, QStringLiteral("x-5.5"));
    EXPECT_EQ(e->txtTZ->text(), QStringLiteral("-5.5"));
    dbtest::typeInto(e->txtYear, QStringLiteral("19a8"));
    EXPECT_EQ(e->txtYear->text(), QStringLiteral("198"));
}

// On request (CALVORIN_SCREENSHOTS=<folder>), pictures of the browsers, the subset window
// and the date editor.
using BrowsersPictures = kit::PictureTest<Browsers>;

// Opens the subset window and the editor beside the browser, so that one loop can take all three
// pictures by form name. Events are processed before each round of pictures, so that the windows
// have been laid out and painted.
TEST_F(BrowsersPictures, ScreenshotsOnRequest)
{
    const QString folder = kit::pictureFolder();
    createFromSample("mnuCreateBBPitchersDatabase", "sample_pitchers.csv", QStringLiteral("pitchers.apd"));
    auto* a = openBrowser<Athletes_db_display_form>("mnuAdvancedDatabase_Athletes", QStringLiteral("pitchers.apd"));
    ASSERT_NE(a, nullptr);
    a->cmdCreateSubset->click();
    a->cmdAdd_to_Subset->click();
    a->cmdEditTime->click();
    settle();
    kit::processEvents();
    for (const char* name : { "Athletes_db_display_form", "DatabaseSubsetCreation", "Edit_database_data_form" })
        EXPECT_TRUE(kit::grab(QString::fromLatin1(name), folder + u'/' + QString::fromLatin1(name) + ".png")) << name;
    // The same form now shows its date boxes; the picture gets a file name of its own so that it
    // does not replace the one with the time boxes.
    a->cmdEditDate->click();
    settle();
    kit::processEvents();
    EXPECT_TRUE(kit::grab(
        QStringLiteral("Edit_database_data_form"), folder + QStringLiteral("/Edit_database_data_form_date.png")));
    createFromSample("mnuCreateFTDDatabase", "sample_first_trade_dates.txt", QStringLiteral("ftd.apd"));
    auto* f = openBrowser<FTD_db_display_form>("mnuAdvancedDatabase_FTD", QStringLiteral("ftd.apd"));
    ASSERT_NE(f, nullptr);
    kit::processEvents();
    EXPECT_TRUE(kit::grab(QStringLiteral("FTD_db_display_form"), folder + QStringLiteral("/FTD_db_display_form.png")));
}
