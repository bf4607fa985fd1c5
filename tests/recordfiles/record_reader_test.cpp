// A run's own record reader: the file as it stood when opened (its count, its records),
// whatever happens to the path afterwards, and the windows' saves into a file a reader
// reads refused with the research-run notice.
#include "recordfiles/DatabaseFiles.h"
#include "recordfiles/RecordFilesState.h"
#include "recordfiles/RecordReader.h"
#include "tests/recordfiles/RecordFilesFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using dbtest::RecordFilesTest;

namespace {

QList<recordfiles::ApdRecord> people(std::initializer_list<const char*> names)
{
    QList<recordfiles::ApdRecord> out;
    for (const char* n : names)
        out << dbtest::person(QString::fromLatin1(n));
    return out;
}

QString nameOf(const recordfiles::RecordReader& reader, std::int32_t n)
{
    recordfiles::ApdRecord r;
    EXPECT_TRUE(reader.read(n, r)) << n;
    return r.PrimaryName.trimmed();
}

} // namespace

TEST_F(RecordFilesTest, AReaderKeepsTheFileAsItStoodWhenOpened)
{
    const QString path = file(QStringLiteral("run.apd"));
    dbtest::writeRecords(path, people({ "Ann Lee", "Bob Roy", "Cy Dunn" }));
    // A partial fourth record: half a record of Dee's bytes.
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write(dbtest::person(QStringLiteral("Dee Fox")).toBytes().left(recordfiles::Apd_Record_Length / 2));
    }
    std::optional<recordfiles::RecordReader> reader = recordfiles::RecordReader::open(path);
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->count(), 3);
    EXPECT_EQ(reader->length(), 3 * recordfiles::Apd_Record_Length + recordfiles::Apd_Record_Length / 2);
    EXPECT_EQ(reader->path(), path);

    // Another file put in place under its name (as a new database is written) and records
    // added to it: the reader reads its own file as it was.
    const QString replacement = file(QStringLiteral("other.apd"));
    dbtest::writeRecords(replacement, people({ "Xan", "Yul", "Zed", "Wim", "Vic", "Uma" }));
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QFile::rename(replacement, path));
    struct Case {
        std::int32_t n;
        const char* name;
    };
    for (const Case& c : { Case { 1, "Ann Lee" }, Case { 3, "Cy Dunn" }, Case { 4, "Dee Fox" }, Case { 5, "" } })
        EXPECT_EQ(nameOf(*reader, c.n), QString::fromLatin1(c.name)) << c.n;
    recordfiles::ApdRecord r = dbtest::person(QStringLiteral("left over"));
    EXPECT_FALSE(reader->read(0, r));
    EXPECT_EQ(r.toBytes(), recordfiles::ApdRecord {}.toBytes());

    // A file that grew in place: the bytes past the length it had are not the reader's.
    const QString grown = file(QStringLiteral("grown.apd"));
    QList<recordfiles::ApdRecord> two = people({ "One", "Two" });
    dbtest::writeRecords(grown, two);
    std::optional<recordfiles::RecordReader> early = recordfiles::RecordReader::open(grown);
    ASSERT_TRUE(early);
    dbtest::writeRecords(grown, two + people({ "Three" }));
    EXPECT_EQ(early->count(), 2);
    EXPECT_EQ(nameOf(*early, 3), QString());

    // A file that cannot be read gives no reader and the system's reason.
    QString error;
    EXPECT_FALSE(recordfiles::RecordReader::open(file(QStringLiteral("missing.apd")), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(recordfiles::RecordReader::open(dir_.path()));
}

TEST_F(RecordFilesTest, AFileIsInUseWhileAReaderLivesUnderAnyOfItsNames)
{
    const QString path = file(QStringLiteral("run.apd"));
    dbtest::writeRecords(path, people({ "Ann Lee" }));
    const QString otherSpelling = file(QStringLiteral("sub/../run.apd"));
    ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("sub")));
    const QString link = file(QStringLiteral("link.apd"));
    ASSERT_TRUE(QFile::link(path, link));
    const QString other = file(QStringLiteral("other.apd"));
    dbtest::writeRecords(other, people({ "Bob Roy" }));

    EXPECT_FALSE(recordfiles::fileInUse(path));
    {
        std::optional<recordfiles::RecordReader> reader = recordfiles::RecordReader::open(path);
        ASSERT_TRUE(reader);
        // Moved on, it still holds the file; the moved-from one holds nothing.
        std::optional<recordfiles::RecordReader> taken = std::move(reader);
        reader.reset();
        for (const QString& p : { path, otherSpelling, link })
            EXPECT_TRUE(recordfiles::fileInUse(p)) << p.toStdString();
        EXPECT_FALSE(recordfiles::fileInUse(other));
        EXPECT_FALSE(recordfiles::fileInUse(QString()));
        EXPECT_TRUE(recordfiles::sameFile(link, otherSpelling));
        EXPECT_FALSE(recordfiles::sameFile(path, other));
    }
    EXPECT_FALSE(recordfiles::fileInUse(path));
}

TEST_F(RecordFilesTest, SavesIntoAFileARunReadsAreRefusedWithTheNotice)
{
    const QString path = file(QStringLiteral("run.apd"));
    dbtest::writeRecords(path, people({ "Ann Lee", "Bob Roy" }));
    const QByteArray before = [&] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    recordfiles::Current.Database_Path = path;
    ASSERT_TRUE(recordfiles::openCurrentDatabase());
    const auto save = [] {
        return recordfiles::Save_Database_Record(2, [](recordfiles::ApdRecord& r) { r.Sex = QStringLiteral("M"); });
    };
    {
        const std::optional<recordfiles::RecordReader> run = recordfiles::RecordReader::open(path);
        ASSERT_TRUE(run);
        EXPECT_FALSE(save());
        ASSERT_EQ(ui_.messages().size(), 1);
        EXPECT_EQ(ui_.messages()[0].title, QStringLiteral("Research run in progress"));
        EXPECT_EQ(ui_.messages()[0].prompt,
            QStringLiteral("Record 2 cannot be saved while a research run is reading run.apd. Save it again when the "
                           "run has ended."));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_TRUE(f.readAll() == before);
    }
    // The run over, the save goes through.
    EXPECT_TRUE(save());
    EXPECT_EQ(dbtest::readRecords(path).value(1).Sex.text(), QStringLiteral("M"));
    EXPECT_EQ(ui_.messages().size(), 1);
}
