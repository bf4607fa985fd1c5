// Database file access from the windows: the .apd/.txt dialogs and the blank-file creator.
// (The test-open, record reads and saves, names, keys and record numbers:
// tests/recordfiles/record_access_test.cpp.)
#include "DatabaseFixture.h"
#include "database/DatabaseDialogs.h"
#include "platform/BinaryFile.h"
#include "recordfiles/RecordFilesState.h"
#include "tests/kit/FullDisk.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>

using namespace database;
using dbtest::DatabaseStateTest;

// Drives the .apd and .txt dialogs and the blank-file creator through a scripted user interface:
// answers and cancels are queued on ui_, the call under test uses them up, and ui_ keeps the
// dialogs, input boxes and messages for the checks. A choice lands in the shared
// recordfiles::Current or Choices, so later calls in a test build on earlier ones. After a cancel
// or a failed write, the checks compare that shared state, the open database and the files on disk
// with what stood before.
TEST_F(DatabaseStateTest, ApdDialogStartsInDatabaseFilesAndProposesTheNumberedName)
{
    platform::setProgramFolder(dir_.path());
    ui_.answerFileDialog(file(QStringLiteral("nfl_0007.apd")));
    EXPECT_EQ(GetAPDFileFilename(0, true), file(QStringLiteral("nfl_0007.apd")));
    ASSERT_EQ(ui_.dialogs().size(), 1);
    const auto& first = ui_.dialogs()[0].dialog;
    EXPECT_EQ(first.DialogTitle, QStringLiteral("Specify .apd database file to load"));
    EXPECT_EQ(first.InitDir, dir_.path() + QStringLiteral("/DatabaseFiles"));
    EXPECT_EQ(first.FileName, QString());
    EXPECT_EQ(first.Filter, QStringLiteral(".apd Database Files (*.apd) | *.apd"));
    EXPECT_EQ(first.Flags, 2050);
    EXPECT_EQ(recordfiles::Current.Database_FileName, QStringLiteral("nfl_0007.apd"));
    EXPECT_EQ(recordfiles::Current.Database_Folder, dir_.path());

    // With nfl_0007.apd chosen above, the save dialog starts in that file's folder instead of
    // DatabaseFiles and proposes the next number with its zero padding kept: 0007 becomes 0008.
    ui_.cancelDialog();
    EXPECT_FALSE(GetAPDFileFilename(1, true));
    const auto& second = ui_.dialogs()[1].dialog;
    EXPECT_EQ(second.DialogTitle, QStringLiteral("Specify .apd database file to save"));
    EXPECT_EQ(second.InitDir, dir_.path());
    EXPECT_EQ(second.FileName, file(QStringLiteral("nfl_0008.apd")));
    // A cancel leaves the choice as it was.
    EXPECT_EQ(recordfiles::Current.Database_Path, file(QStringLiteral("nfl_0007.apd")));

    ui_.answerFileDialog(file(QStringLiteral("list.txt")));
    GetTXTFileFilename(0);
    EXPECT_EQ(ui_.dialogs()[2].dialog.DialogTitle, QStringLiteral("Specify .txt file to load"));
    EXPECT_EQ(ui_.dialogs()[2].dialog.InitDir, dir_.path());
    EXPECT_EQ(Choices.TXT_FileName, QStringLiteral("list.txt"));
    // The program folder set at the top would outlast this test, so it is emptied again.
    platform::setProgramFolder(QString());
}

TEST_F(DatabaseStateTest, BlankFilesHoldTheCountAskedFor)
{
    const QString path = file(QStringLiteral("master.apd"));
    // 100000 and -2 are turned down and the box comes back each time; 3 is accepted, which makes
    // the three boxes counted below.
    ui_.answerInputs({ QStringLiteral("100000"), QStringLiteral("-2"), QStringLiteral("3") });
    ui_.answerFileDialog(path);
    EXPECT_TRUE(Create_Blank_Database_Records(15000));
    ASSERT_EQ(ui_.inputs().size(), 3);
    EXPECT_EQ(ui_.inputs()[0].title, QStringLiteral("Number of records"));
    EXPECT_EQ(ui_.inputs()[0].prompt, QStringLiteral("Enter how many blank records you wish to create:"));
    EXPECT_EQ(ui_.inputs()[0].defaultText, QStringLiteral("15000"));
    // A record takes 9349 bytes and the file holds nothing else: 3 * 9349 = 28047.
    EXPECT_EQ(QFileInfo(path).size(), 28047);
    // Index 2 is the last record. Blank means zero bytes throughout, not fields padded with
    // spaces.
    EXPECT_EQ(dbtest::readRecords(path)[2].toBytes(), QByteArray(9349, '\0'));
    EXPECT_EQ(recordfiles::Current.Database_Record_Count, 3);
    EXPECT_EQ(recordfiles::Current.Database_Path, path);
    // Creating a file makes it the current choice and sets its count, but leaves no database open.
    EXPECT_FALSE(recordfiles::Database_File().isOpen());
}

TEST_F(DatabaseStateTest, ABlankFileCancelledOrNotWrittenChangesNothing)
{
    const QString keep = file(QStringLiteral("keep.apd"));
    // A single record, so that a count of 1 further down can be told from the 2 records asked for.
    dbtest::writeRecords(keep, { dbtest::person("Ann Lee") });
    recordfiles::Current.Database_Path = keep;
    ASSERT_TRUE(recordfiles::openCurrentDatabase());

    // 0, an empty answer, a cancelled box or text that is no number: no dialog.
    for (const std::optional<QString>& answer :
        { std::optional<QString>(QStringLiteral("0")), std::optional<QString>(QString()),
            std::optional<QString>(std::nullopt), std::optional<QString>(QStringLiteral("many")) }) {
        ui_.clear();
        ui_.answerInputs({ answer });
        EXPECT_FALSE(Create_Blank_Database_Records(10));
        EXPECT_TRUE(ui_.dialogs().isEmpty());
    }
    // A cancelled file dialog.
    ui_.clear();
    ui_.answerInputs({ QStringLiteral("2") });
    ui_.cancelDialog();
    EXPECT_FALSE(Create_Blank_Database_Records(10));
    EXPECT_TRUE(recordfiles::Database_File().isOpen());
    EXPECT_EQ(recordfiles::Current.Database_Record_Count, 1);

    // A file that cannot be written (a folder stands at the name): reported; the earlier
    // choice, the open database and the folder stay as they were.
    const QString blocked = file(QStringLiteral("blocked.apd"));
    ASSERT_TRUE(QDir().mkpath(blocked));
    ui_.clear();
    ui_.answerInputs({ QStringLiteral("2") });
    ui_.answerFileDialog(blocked);
    EXPECT_FALSE(Create_Blank_Database_Records(10));
    ASSERT_EQ(ui_.messages().size(), 1);
    EXPECT_EQ(ui_.messages()[0].title, QStringLiteral("Database not created"));
    EXPECT_EQ(recordfiles::Current.Database_Path, keep);
    EXPECT_TRUE(recordfiles::Database_File().isOpen());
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
        // Five records need 5 * 9349 = 46745 bytes. Two fit under the limit (18698) and the third
        // crosses it, so the failure comes with part of the data already fitting. The block ends
        // the limit's lifetime before the checks.
        const kit::FileSizeLimit full(20000);
        EXPECT_FALSE(Create_Blank_Database_Records(10));
    }
    ASSERT_EQ(ui_.messages().size(), 1);
    EXPECT_EQ(ui_.messages()[0].title, QStringLiteral("Database not created"));
    // A size limit gives EFBIG where a disk that is really full gives ENOSPC. The expected text
    // comes from Qt's own lookup, so it holds in whatever language the system reports errors.
    EXPECT_TRUE(ui_.messages()[0].prompt.contains(QLatin1Char('(') + qt_error_string(EFBIG) + QLatin1Char(')')))
        << ui_.messages()[0].prompt.toStdString();
    EXPECT_EQ(recordfiles::Current.Database_Path, keep);
    ASSERT_EQ(dbtest::readRecords(earlier).size(), 1);
    EXPECT_EQ(dbtest::readRecords(earlier)[0].PrimaryName.trimmed(), QStringLiteral("Cy Dunn"));
}
