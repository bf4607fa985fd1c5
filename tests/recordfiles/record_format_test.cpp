// The .apd record format: every field at its offset in the 9349 bytes, text fields padded,
// cut and read back, never-set fields empty, whole records read and written unchanged
// (reserved bytes included), and the record count of a file length.
#include "recordfiles/ApdRecord.h"
#include "recordfiles/DatabaseFiles.h"

#include <QtEndian>
#include <cstring>
#include <gtest/gtest.h>

using namespace recordfiles;

namespace {

QByteArray textAt(const QByteArray& bytes, int offset, int length)
{
    return bytes.mid(offset, length);
}

double doubleAt(const QByteArray& bytes, int offset)
{
    return qFromLittleEndian<double>(bytes.constData() + offset);
}

float floatAt(const QByteArray& bytes, int offset)
{
    return qFromLittleEndian<float>(bytes.constData() + offset);
}

QByteArray padded(const char* text, int width)
{
    QByteArray b(text);
    b.resize(width, ' ');
    return b;
}

// A record with every field of the format given a distinct value.
ApdRecord fullRecord()
{
    ApdRecord r;
    r.RecordKey = QStringLiteral("ABCDEFGH12345678");
    r.PrimaryName = QStringLiteral("Marlow, Edith");
    r.FirstName = QStringLiteral("Edith");
    r.MiddleName = QStringLiteral("Rose");
    r.LastName = QStringLiteral("Marlow");
    r.NameChange[0].Name = QStringLiteral("Edith Pratt");
    r.NameChange[0].ChangeDate = 20000.5;
    r.NameChange[1].Name = QStringLiteral("Edith Lowe");
    r.NameChange[1].ChangeDate = 30000;
    r.MemberNumber = QStringLiteral("123456");
    r.Sex = QStringLiteral("F");
    ChartDataBlock& c = r.ChartData[0];
    c.BirthDate_for_Sorting = QStringLiteral("1950-03-14");
    c.BirthDate = 18336;
    c.BirthHour = 11;
    c.BirthMinute = 45;
    c.BirthAM_PM = QStringLiteral("PM");
    c.BirthTZ = -5.5f;
    c.BirthPlace = QStringLiteral("Halden");
    for (int i = 0; i < 4; ++i) {
        AddressEntry& a = r.Address[i];
        a.Address1 = QStringLiteral("Addr1-%1").arg(i);
        a.Address2 = QStringLiteral("Addr2-%1").arg(i);
        a.Address3 = QStringLiteral("Addr3-%1").arg(i);
        a.City = QStringLiteral("City-%1").arg(i);
        a.State = QStringLiteral("State-%1").arg(i);
        a.Country = QStringLiteral("Country-%1").arg(i);
        a.ZIP = QStringLiteral("ZIP-%1").arg(i);
        a.Eff_Date = 40000 + i;
    }
    for (int i = 0; i < 5; ++i) {
        r.HomePhone[i].Number = QStringLiteral("H%1").arg(i);
        r.HomePhone[i].PhoneDate = 41000 + i;
        r.WorkPhone[i].Number = QStringLiteral("W%1").arg(i);
        r.WorkPhone[i].PhoneDate = 42000 + i;
        r.CellPhone[i].Number = QStringLiteral("C%1").arg(i);
        r.CellPhone[i].PhoneDate = 43000 + i;
        r.Email[i].Address = QStringLiteral("e%1@example.org").arg(i);
        r.Email[i].EmailDate = 44000 + i;
    }
    for (int i = 0; i < 20; ++i) {
        r.Comments[i] = QStringLiteral("Comment %1").arg(i);
        r.HistoricalDates[i].DateText = QStringLiteral("2001-01-%1").arg(i + 1, 2, 10, QLatin1Char('0'));
        r.HistoricalDates[i].Comment = QStringLiteral("Event %1").arg(i);
    }
    for (int i = 0; i < 30; ++i) {
        r.NumericData[i].Data = QStringLiteral("%1.5").arg(i);
        r.NumericData[i].Comment = QStringLiteral("Label %1").arg(i);
    }
    return r;
}

} // namespace

TEST(ApdRecordFormat, EveryFieldLiesAtItsOffset)
{
    const QByteArray b = fullRecord().toBytes();
    ASSERT_EQ(b.size(), 9349);
    struct TextCase {
        int offset;
        int width;
        const char* text;
    };
    const TextCase texts[] = {
        { 0, 16, "ABCDEFGH12345678" },
        { 16, 60, "Marlow, Edith" },
        { 76, 20, "Edith" },
        { 96, 20, "Rose" },
        { 116, 20, "Marlow" },
        { 136, 60, "Edith Pratt" },
        { 204, 60, "Edith Lowe" },
        { 272, 6, "123456" },
        { 278, 1, "F" },
        { 287, 10, "1950-03-14" },
        { 307, 2, "PM" },
        { 313, 30, "Halden" },
        // Address 1 and 4 (entries of 218 bytes from 2567): first and last member.
        { 2567, 30, "Addr1-0" },
        { 2567 + 180, 30, "ZIP-0" },
        { 2567 + 3 * 218, 30, "Addr1-3" },
        { 2567 + 3 * 218 + 150, 30, "Country-3" },
        // Phones: first and fifth entries of each set (28 bytes each).
        { 3439, 20, "H0" },
        { 3439 + 4 * 28, 20, "H4" },
        { 3579, 20, "W0" },
        { 3579 + 4 * 28, 20, "W4" },
        { 3719, 20, "C0" },
        { 3719 + 4 * 28, 20, "C4" },
        // E-mail 1 at 3859 and 5 at 4131.
        { 3859, 60, "e0@example.org" },
        { 4131, 60, "e4@example.org" },
        { 4199, 120, "Comment 0" },
        { 4199 + 19 * 120, 120, "Comment 19" },
        { 6599, 10, "2001-01-01" },
        { 6609, 60, "Event 0" },
        { 6599 + 19 * 70, 10, "2001-01-20" },
        { 6599 + 19 * 70 + 10, 60, "Event 19" },
        // Numeric datum 1 at 7999 and 30 at 9304.
        { 7999, 30, "0.5" },
        { 8029, 15, "Label 0" },
        { 9304, 30, "29.5" },
        { 9334, 15, "Label 29" },
    };
    for (const TextCase& t : texts)
        EXPECT_EQ(textAt(b, t.offset, t.width), padded(t.text, t.width)) << "offset " << t.offset;

    struct DateCase {
        int offset;
        double value;
    };
    const DateCase dates[] = { { 196, 20000.5 }, { 264, 30000 }, { 297, 18336 }, { 2567 + 210, 40000 },
        { 2567 + 3 * 218 + 210, 40003 }, { 3459, 41000 }, { 3459 + 4 * 28, 41004 }, { 3599 + 4 * 28, 42004 },
        { 3739, 43000 }, { 3919, 44000 }, { 4131 + 60, 44004 } };
    for (const DateCase& d : dates)
        EXPECT_EQ(doubleAt(b, d.offset), d.value) << "offset " << d.offset;

    EXPECT_EQ(quint8(b[305]), 11); // BirthHour
    EXPECT_EQ(quint8(b[306]), 45); // BirthMinute
    EXPECT_EQ(floatAt(b, 309), -5.5f); // BirthTZ
    // Reserved parts stay zero: Reserved8, the reserved arrays of block 1, blocks 2 to 5.
    EXPECT_EQ(b.mid(279, 8), QByteArray(8, '\0'));
    EXPECT_EQ(b.mid(343, 400), QByteArray(400, '\0'));
    EXPECT_EQ(b.mid(743, 4 * 456), QByteArray(4 * 456, '\0'));
}

TEST(ApdRecordFormat, TextsArePaddedCutAndReadBack)
{
    ApdRecord r;
    // Never given a value: zero bytes, read as empty.
    EXPECT_EQ(r.FirstName.text(), QString());
    EXPECT_EQ(r.NameChange[0].Name.text(), QString());
    r.FirstName = QStringLiteral("Bartholomew-Alexander-X"); // 23 characters into 20
    EXPECT_EQ(r.FirstName.text(), QStringLiteral("Bartholomew-Alexande"));
    r.NameChange[0].Name = QStringLiteral("Smith");
    EXPECT_EQ(r.NameChange[0].Name.text(), QStringLiteral("Smith").leftJustified(60, u' '));
    EXPECT_EQ(r.NameChange[0].Name.trimmed(), QStringLiteral("Smith"));
    // Latin-1 kept byte for byte; characters beyond it become "?".
    r.LastName = QString::fromUtf8("Ørsted €");
    EXPECT_EQ(r.LastName.bytes[0], char(0xD8));
    EXPECT_EQ(r.LastName.trimmed(), QString::fromUtf8("Ørsted ?"));
    // An empty value is a field of blanks.
    r.Sex = QString();
    EXPECT_EQ(r.Sex.bytes[0], ' ');
}

TEST(ApdRecordFormat, RecordsSurviveAReadAndWriteWhole)
{
    QByteArray bytes(9349, '\0');
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char((i * 7 + 3) & 0xFF);
    const ApdRecord r = ApdRecord::fromBytes(bytes);
    EXPECT_EQ(r.toBytes(), bytes);
    // A short block reads as the bytes it has and zeros after them.
    const ApdRecord shortRecord = ApdRecord::fromBytes(bytes.left(100));
    EXPECT_EQ(shortRecord.toBytes().left(100), bytes.left(100));
    EXPECT_EQ(shortRecord.toBytes().mid(100), QByteArray(9249, '\0'));
}

TEST(ApdRecordFormat, RecordCountIsTheNearestWholeNumberOfRecords)
{
    // A partial record counts only from half a record on (9349 is odd, so a length is
    // never exactly half-way).
    const struct {
        qint64 length;
        std::int32_t count;
    } cases[] = { { 0, 0 }, { 4674, 0 }, { 4675, 1 }, { 9349, 1 }, { 28047, 3 }, { 9349 + 4674, 1 }, { 9349 + 4675, 2 },
        { qint64(9349) * 99999, 99999 }, { qint64(1) << 60, 2147483647 } };
    for (const auto& c : cases)
        EXPECT_EQ(recordCountOfLength(c.length), c.count) << c.length;
}
