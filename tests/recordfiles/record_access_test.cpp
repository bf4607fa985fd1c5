// Record access to .apd files: the test-open, record reads and saves bounded by the record
// count, the numbered name, record keys, the name splitter, record numbers of box texts and
// the name scan of the search and the name list.
#include "platform/BinaryFile.h"
#include "recordfiles/DatabaseFiles.h"
#include "recordfiles/PrimaryNameScan.h"
#include "recordfiles/RecordFilesState.h"
#include "tests/recordfiles/RecordFilesFixture.h"

#include <QFileInfo>
#include <cstring>
#include <random>

using dbtest::RecordFilesTest;

TEST_F(RecordFilesTest, TestOpenCreatesAMissingFileAndRefusesFolders)
{
    const QString fresh = file(QStringLiteral("new.apd"));
    EXPECT_TRUE(recordfiles::Test_Open_File(fresh));
    EXPECT_TRUE(QFileInfo(fresh).isFile());
    EXPECT_EQ(QFileInfo(fresh).size(), 0);
    EXPECT_FALSE(recordfiles::Test_Open_File(dir_.path()));
    EXPECT_FALSE(recordfiles::Test_Open_File(file(QStringLiteral("missing/x.apd"))));
    EXPECT_FALSE(recordfiles::Test_Open_File(QString()));
}

TEST_F(RecordFilesTest, ReadsAndSavesStayWithinTheRecordCount)
{
    const QString path = file(QStringLiteral("people.apd"));
    dbtest::writeRecords(path, { dbtest::person("Ann Lee"), dbtest::person("Bob Roy") });
    recordfiles::Current.Database_Path = path;
    ASSERT_TRUE(recordfiles::openCurrentDatabase());
    EXPECT_EQ(recordfiles::Current.Database_Record_Count, 2);

    ASSERT_TRUE(recordfiles::Get_Database_Record(2));
    EXPECT_EQ(recordfiles::Current.Database_Record.PrimaryName.trimmed(), QStringLiteral("Bob Roy"));
    EXPECT_FALSE(recordfiles::Get_Database_Record(0));

    // A save re-reads its record: what another read left in the current record is not
    // written over record 1.
    ASSERT_TRUE(recordfiles::Get_Database_Record(2));
    EXPECT_TRUE(recordfiles::Save_Database_Record(1, [](recordfiles::ApdRecord& r) { r.Sex = QStringLiteral("F"); }));
    auto records = dbtest::readRecords(path);
    ASSERT_EQ(records.size(), 2);
    EXPECT_EQ(records[0].PrimaryName.trimmed(), QStringLiteral("Ann Lee"));
    EXPECT_EQ(records[0].Sex.text(), QStringLiteral("F"));
    EXPECT_EQ(records[1].Sex.text(), QString());

    // Outside 1..count nothing is written and the file never grows.
    for (std::int32_t n : { 0, -1, 3, 99999 })
        EXPECT_FALSE(recordfiles::Save_Database_Record(n, [](recordfiles::ApdRecord& r) {
            r.Sex = QStringLiteral("M");
        })) << n;
    EXPECT_EQ(QFileInfo(path).size(), 2 * 9349);
    EXPECT_TRUE(ui_.messages().isEmpty());

    // A closed database file is reported, not written.
    recordfiles::Close_Database_Files();
    EXPECT_FALSE(recordfiles::Save_Database_Record(1, [](recordfiles::ApdRecord& r) { r.Sex = QStringLiteral("M"); }));
    EXPECT_EQ(ui_.messages().size(), 1);
    EXPECT_EQ(dbtest::readRecords(path)[0].Sex.text(), QStringLiteral("F"));
}

TEST_F(RecordFilesTest, NumberedNamesCountUpOrStartAtOne)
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
        EXPECT_EQ(recordfiles::numberedDatabaseName(QString::fromLatin1(c.path)), QString::fromLatin1(c.proposed))
            << c.path;
}

TEST_F(RecordFilesTest, RecordKeysHoldOnlyDigitsOneToNineAndCapitals)
{
    for (int i = 0; i < 2000; ++i) {
        const QString key = recordfiles::Generate_Record_Key();
        ASSERT_EQ(key.size(), 16);
        for (QChar c : key)
            ASSERT_TRUE((c >= u'1' && c <= u'9') || (c >= u'A' && c <= u'Z')) << key.toStdString();
    }
    EXPECT_NE(recordfiles::Generate_Record_Key(), recordfiles::Generate_Record_Key());
}

TEST_F(RecordFilesTest, SplitFullNameTurnsTheNameRound)
{
    const struct {
        const char* full;
        const char* result;
        const char* first;
        const char* last;
    } cases[] = { { "John Smith", "Smith, John", "John", "Smith" },
        { "Mary Ann Lee", "Ann Lee, Mary", "Mary", "Ann Lee" }, { "Cher", "Cher", "", "Cher" }, { "", "", "", "" } };
    for (const auto& c : cases) {
        EXPECT_EQ(recordfiles::Split_Full_Name(QString::fromLatin1(c.full)), QString::fromLatin1(c.result));
        EXPECT_EQ(recordfiles::Parsed.Parsed_First_Name, QString::fromLatin1(c.first));
        EXPECT_EQ(recordfiles::Parsed.Parsed_Last_Name, QString::fromLatin1(c.last));
    }
}

TEST_F(RecordFilesTest, RecordNumbersOfBoxTexts)
{
    const struct {
        const char* text;
        std::int32_t n;
    } cases[] = { { "12", 12 }, { " 7 ", 7 }, { "2.5", 2 }, { "3.5", 4 }, { "12abc", 12 }, { "abc", 0 }, { "", 0 },
        { "-3", -3 }, { "99999999999", 0 } };
    for (const auto& c : cases)
        EXPECT_EQ(recordfiles::recordNumberOfText(QString::fromLatin1(c.text)), c.n) << c.text;
}

// The name scan reads records in runs of 112; every name it gives is the one a whole-record
// read gives, across run boundaries, in a partial last record cut before, inside and after
// the name field, and for records counted beyond the end of the file. Names hold random
// bytes (zeros, blanks, bytes above 127), some with a zero inside or blanks around them.
TEST_F(RecordFilesTest, NameScanGivesTheNamesOfWholeRecordReads)
{
    std::mt19937 random(108);
    QByteArray records;
    for (int i = 0; i < 230; ++i) {
        QByteArray r(recordfiles::Apd_Record_Length, '\0');
        for (char& b : r)
            b = char(random() % 256);
        char* name = r.data() + 16;
        if (i % 5 == 0)
            std::memset(name, ' ', 3);
        if (i % 6 == 0)
            std::memset(name + 50, ' ', 10);
        if (i % 7 == 0)
            name[random() % 60] = '\0';
        if (i % 11 == 0)
            std::memset(name, ' ', 60);
        records += r;
    }
    const QByteArray lastRecord = records.right(recordfiles::Apd_Record_Length);
    for (const qsizetype tail : { 0, 20, 41, 76, 4675, 9348 }) {
        const QString path = file(QStringLiteral("tail%1.apd").arg(tail));
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(records + lastRecord.left(tail));
        }
        platform::RecordFile db;
        db.open(path, recordfiles::Apd_Record_Length);
        const std::int32_t count = recordfiles::recordCountOfLength(db.length());
        for (const std::int32_t scanned : { count, count + 120 }) {
            recordfiles::PrimaryNameScan names(db, scanned);
            recordfiles::ApdRecord r;
            std::int32_t n = 0;
            while (names.next()) {
                ++n;
                ASSERT_EQ(names.recordNumber(), n);
                ASSERT_TRUE(names.readOk()) << n;
                ASSERT_TRUE(recordfiles::readRecordAt(db, n, r));
                ASSERT_EQ(QString(names.storedName()), r.PrimaryName.text()) << "tail " << tail << ", record " << n;
                ASSERT_EQ(QString(names.trimmedName()), r.PrimaryName.trimmed()) << "tail " << tail << ", record " << n;
            }
            EXPECT_EQ(n, scanned) << "tail " << tail;
        }
    }

    // A file that is not open: every record reads as failed and blank; no count, no record.
    platform::RecordFile closed;
    recordfiles::PrimaryNameScan unread(closed, 3);
    int seen = 0;
    while (unread.next()) {
        ++seen;
        EXPECT_FALSE(unread.readOk());
        EXPECT_TRUE(unread.storedName().isEmpty());
    }
    EXPECT_EQ(seen, 3);
    for (const std::int32_t none : { 0, -5 })
        EXPECT_FALSE(recordfiles::PrimaryNameScan(closed, none).next()) << none;
}
