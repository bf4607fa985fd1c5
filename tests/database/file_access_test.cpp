// Database file access: the test-open, record reads and saves bounded by the record count,
// the numbered name, record keys, the name splitter, record numbers of box texts, the
// .apd/.txt dialogs and the blank-file creator.
#include "DatabaseFixture.h"
#include "database/DatabaseDialogs.h"
#include "platform/BinaryFile.h"
#include "tests/kit/FullDisk.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>

using namespace database;
using dbtest::DatabaseStateTest;

TEST_F(DatabaseStateTest, TestOpenCreatesAMissingFileAndRefusesFolders)
{
    const QString fresh = file(QStringLiteral("new.apd"));
    EXPECT_TRUE(Test_Open_File(fresh));
    EXPECT_TRUE(QFileInfo(fresh).isFile());
    EXPECT_EQ(QFileInfo(fresh).size(), 0);
    EXPECT_FALSE(Test_Open_File(dir_.path()));
    EXPECT_FALSE(Test_Open_File(file(QStringLiteral("missing/x.apd"))));
    EXPECT_FALSE(Test_Open_File(QString()));
}

TEST_F(DatabaseStateTest, ReadsAndSavesStayWithinTheRecordCount)
{
    const QString path = file(QStringLiteral("people.apd"));
    dbtest::writeRecords(path, { dbtest::person("Ann Lee"), dbtest::person("Bob Roy") });
    Current.Database_Path = path;
    ASSERT_TRUE(openCurrentDatabase());
    EXPECT_EQ(Current.Database_Record_Count, 2);

    ASSERT_TRUE(Get_Database_Record(2));
    EXPECT_EQ(Current.Database_Record.PrimaryName.trimmed(), QStringLiteral("Bob Roy"));
    EXPECT_FALSE(Get_Database_Record(0));

    // A save re-reads its record: what another read left in the current record is not
    // written over record 1.
    ASSERT_TRUE(Get_Database_Record(2));
    EXPECT_TRUE(Save_Database_Record(1, [](ApdRecord& r) { r.Sex = QStringLiteral("F"); }));
    auto records = dbtest::readRecords(path);
    ASSERT_EQ(records.size(), 2);
    EXPECT_EQ(records[0].PrimaryName.trimmed(), QStringLiteral("Ann Lee"));
    EXPECT_EQ(records[0].Sex.text(), QStringLiteral("F"));
    EXPECT_EQ(records[1].Sex.text(), QString());

    // Outside 1..count nothing is written and the file never grows.
    for (std::int32_t n : { 0, -1, 3, 99999 })
        EXPECT_FALSE(Save_Database_Record(n, [](ApdRecord& r) { r.Sex = QStringLiteral("M"); })) << n;
    EXPECT_EQ(QFileInfo(path).size(), 2 * 9349);
    EXPECT_TRUE(ui_.messages().isEmpty());

    // A closed database file is reported, not written.
    Close_Database_Files();
    EXPECT_FALSE(Save_Database_Record(1, [](ApdRecord& r) { r.Sex = QStringLiteral("M"); }));
    EXPECT_EQ(ui_.messages().size(), 1);
    EXPECT_EQ(dbtest::readRecords(path)[0].Sex.text(), QStringLiteral("F"));
}

TEST_F(DatabaseStateTest, NumberedNamesCountUpOrStartAtOne)
{
    const struct {
        const char* path;
        const char* proposed;
    } cases[] = {
        { "/db/nfl_0007.apd", "/db/nfl_0008.apd" },
        { "/db/nfl_0009.apd", "/db/nfl_0010.apd" },
        { "/db/nfl_abcd.apd", "/db/nfl_abcd_0001.apd" },
        { "/db/players.apd", "/db/players_0001.apd" },
        { "/db/ab.apd", "/db/ab_0001.apd" },
        { "/db/noext", "/db/noext_0001.apd" },
        { "/db/x_9999.apd", "/db/x_10000.apd" },
        { "/db/v1.2_0003.old.apd", "/db/v1_0001.apd" },
        { "C:\\data\\mlb_0001.apd", "C:\\data/mlb_0002.apd" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(numberedDatabaseName(QString::fromLatin1(c.path)), QString::fromLatin1(c.proposed)) << c.path;
}

TEST_F(DatabaseStateTest, RecordKeysHoldOnlyDigitsOneToNineAndCapitals)
{
    for (int i = 0; i < 2000; ++i) {
        const QString key = Generate_Record_Key();
        ASSERT_EQ(key.size(), 16);
        for (QChar c : key)
            ASSERT_TRUE((c >= u'1' && c <= u'9') || (c >= u'A' && c <= u'Z')) << key.toStdString();
    }
    EXPECT_NE(Generate_Record_Key(), Generate_Record_Key());
}

TEST_F(DatabaseStateTest, SplitFullNameTurnsTheNameRound)
{
    const struct {
        const char* full;
        const char* result;
        const char* first;
        const char* last;
    } cases[] = { { "John Smith", "Smith, John", "John", "Smith" },
        { "Mary Ann Lee", "Ann Lee, Mary", "Mary", "Ann Lee" }, { "Cher", "Cher", "", "Cher" }, { "", "", "", "" } };
    for (const auto& c : cases) {
        EXPECT_EQ(Split_Full_Name(QString::fromLatin1(c.full)), QString::fromLatin1(c.result));
        EXPECT_EQ(Choices.Parsed_First_Name, QString::fromLatin1(c.first));
        EXPECT_EQ(Choices.Parsed_Last_Name, QString::fromLatin1(c.last));
    }
}

TEST_F(DatabaseStateTest, RecordNumbersOfBoxTexts)
{
    const struct {
        const char* text;
        std::int32_t n;
    } cases[] = { { "12", 12 }, { " 7 ", 7 }, { "2.5", 2 }, { "3.5", 4 }, { "12abc", 12 }, { "abc", 0 }, { "", 0 },
        { "-3", -3 }, { "99999999999", 0 } };
    for (const auto& c : cases)
        EXPECT_EQ(recordNumberOfText(QString::fromLatin1(c.text)), c.n) << c.text;
}

TEST_F(DatabaseStateTest, ApdDialogStartsInDatabaseFilesAndProposesTheNumberedName)
{
    platform::setProgramFolder(dir_.path());
    ui_.answerFileDialog(file(QStringLiteral("nfl_0007.apd")));
    GetAPDFileFilename(0, true);
    ASSERT_EQ(ui_.dialogs().size(), 1);
    const auto& first = ui_.dialogs()[0].dialog;
    EXPECT_EQ(first.DialogTitle, QStringLiteral("Specify .apd database file to load"));
    EXPECT_EQ(first.InitDir, dir_.path() + QStringLiteral("/DatabaseFiles"));
    EXPECT_EQ(first.FileName, QString());
    EXPECT_EQ(first.Filter, QStringLiteral(".apd Database Files (*.apd) | *.apd"));
    EXPECT_EQ(first.Flags, 2050);
    EXPECT_EQ(Current.Database_FileName, QStringLiteral("nfl_0007.apd"));
    EXPECT_EQ(Current.Database_Folder, dir_.path());

    ui_.cancelDialog();
    GetAPDFileFilename(1, true);
    const auto& second = ui_.dialogs()[1].dialog;
    EXPECT_EQ(second.DialogTitle, QStringLiteral("Specify .apd database file to save"));
    EXPECT_EQ(second.InitDir, dir_.path());
    EXPECT_EQ(second.FileName, file(QStringLiteral("nfl_0008.apd")));
    // A cancel leaves the choice as it was.
    EXPECT_EQ(core::Run.Dialog_Cancelled, 1);
    EXPECT_EQ(Current.Database_Path, file(QStringLiteral("nfl_0007.apd")));

    ui_.answerFileDialog(file(QStringLiteral("list.txt")));
    GetTXTFileFilename(0);
    EXPECT_EQ(ui_.dialogs()[2].dialog.DialogTitle, QStringLiteral("Specify .txt file to load"));
    EXPECT_EQ(ui_.dialogs()[2].dialog.InitDir, dir_.path());
    EXPECT_EQ(Choices.TXT_FileName, QStringLiteral("list.txt"));
    platform::setProgramFolder(QString());
}

TEST_F(DatabaseStateTest, BlankFilesHoldTheCountAskedFor)
{
    const QString path = file(QStringLiteral("master.apd"));
    ui_.answerInputs({ QStringLiteral("100000"), QStringLiteral("-2"), QStringLiteral("3") });
    ui_.answerFileDialog(path);
    Create_Blank_Database_Records(15000);
    ASSERT_EQ(ui_.inputs().size(), 3);
    EXPECT_EQ(ui_.inputs()[0].title, QStringLiteral("Number of records"));
    EXPECT_EQ(ui_.inputs()[0].prompt, QStringLiteral("Enter how many blank records you wish to create:"));
    EXPECT_EQ(ui_.inputs()[0].defaultText, QStringLiteral("15000"));
    EXPECT_EQ(core::Run.Dialog_Cancelled, 0);
    EXPECT_EQ(QFileInfo(path).size(), 28047);
    EXPECT_EQ(dbtest::readRecords(path)[2].toBytes(), QByteArray(9349, '\0'));
    EXPECT_EQ(Current.Database_Record_Count, 3);
    EXPECT_EQ(Current.Database_Path, path);
    EXPECT_FALSE(Database_File().isOpen());
}

TEST_F(DatabaseStateTest, ABlankFileCancelledOrNotWrittenChangesNothing)
{
    const QString keep = file(QStringLiteral("keep.apd"));
    dbtest::writeRecords(keep, { dbtest::person("Ann Lee") });
    Current.Database_Path = keep;
    ASSERT_TRUE(openCurrentDatabase());

    // 0, an empty answer, a cancelled box or text that is no number: no dialog.
    for (const std::optional<QString>& answer :
        { std::optional<QString>(QStringLiteral("0")), std::optional<QString>(QString()),
            std::optional<QString>(std::nullopt), std::optional<QString>(QStringLiteral("many")) }) {
        ui_.clear();
        ui_.answerInputs({ answer });
        core::Run.Dialog_Cancelled = 0;
        Create_Blank_Database_Records(10);
        EXPECT_EQ(core::Run.Dialog_Cancelled, 1);
        EXPECT_TRUE(ui_.dialogs().isEmpty());
    }
    // A cancelled file dialog.
    ui_.clear();
    ui_.answerInputs({ QStringLiteral("2") });
    ui_.cancelDialog();
    Create_Blank_Database_Records(10);
    EXPECT_EQ(core::Run.Dialog_Cancelled, 1);
    EXPECT_TRUE(Database_File().isOpen());
    EXPECT_EQ(Current.Database_Record_Count, 1);

    // A file that cannot be written (a folder stands at the name): reported; the earlier
    // choice, the open database and the folder stay as they were.
    const QString blocked = file(QStringLiteral("blocked.apd"));
    ASSERT_TRUE(QDir().mkpath(blocked));
    ui_.clear();
    ui_.answerInputs({ QStringLiteral("2") });
    ui_.answerFileDialog(blocked);
    Create_Blank_Database_Records(10);
    EXPECT_EQ(core::Run.Dialog_Cancelled, 1);
    ASSERT_EQ(ui_.messages().size(), 1);
    EXPECT_EQ(ui_.messages()[0].title, QStringLiteral("Database not created"));
    EXPECT_EQ(Current.Database_Path, keep);
    EXPECT_TRUE(Database_File().isOpen());
    EXPECT_TRUE(QFileInfo(blocked).isDir());
    EXPECT_EQ(dbtest::readRecords(keep).size(), 1);

    // A full disk (here a file size limit) is reported with the system's reason; an earlier
    // file of that name keeps its records.
    const QString earlier = file(QStringLiteral("earlier.apd"));
    dbtest::writeRecords(earlier, { dbtest::person("Cy Dunn") });
    ui_.clear();
    ui_.answerInputs({ QStringLiteral("5") });
    ui_.answerFileDialog(earlier);
    {
        const kit::FileSizeLimit full(20000);
        Create_Blank_Database_Records(10);
    }
    ASSERT_EQ(ui_.messages().size(), 1);
    EXPECT_EQ(ui_.messages()[0].title, QStringLiteral("Database not created"));
    EXPECT_TRUE(ui_.messages()[0].prompt.contains(QLatin1Char('(') + qt_error_string(EFBIG) + QLatin1Char(')')))
        << ui_.messages()[0].prompt.toStdString();
    EXPECT_EQ(Current.Database_Path, keep);
    ASSERT_EQ(dbtest::readRecords(earlier).size(), 1);
    EXPECT_EQ(dbtest::readRecords(earlier)[0].PrimaryName.trimmed(), QStringLiteral("Cy Dunn"));
}
