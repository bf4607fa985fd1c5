// The day-file library: series, names, the binary record and the text forms.
#include "dayfiles/DayFiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace dayfiles;

namespace {

// WriteOnly truncates an existing file, so each call replaces the whole content, and the
// destructor closes the file before the caller reads it. ASSERT_TRUE only leaves this helper:
// after a failed open the calling test carries on.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

TEST(DayFiles, SeriesAndNames)
{
    // A record takes 8 bytes, two 4-byte floats, and there is one record a day: 54788 days make
    // 438304 bytes.
    EXPECT_EQ(dayfiles::binaryFileBytes(dayfiles::Series_1900), 8 * 54788);
    EXPECT_EQ(dayfiles::binaryFileBytes(dayfiles::Series_1750), 8 * 54786);
    EXPECT_EQ(dayfiles::Series_Total_Days, 109574);
    // The series touch: day 54785 of 1750 is the day before day 0 of 1900; day 54787 of
    // 1900 is 1 January 2050.
    EXPECT_EQ(dayfiles::Series_1750.firstJd + dayfiles::Series_1750.days, dayfiles::Series_1900.firstJd);
    // Day numbers start at 0, so the last day is firstJd + days - 1. Julian days turn over at
    // noon, hence the .5 for a date at midnight: 2469807.5 - 54787 puts day 0 at 2415020.5, 1
    // January 1900.
    EXPECT_EQ(dayfiles::Series_1900.firstJd + dayfiles::Series_1900.days - 1, 2469807.5);

    // The expected name is the body as given, the first year of the series, the kind in lower case
    // and ".eph". The bracket of "]sedna" must come through unchanged.
    const struct {
        const char* body;
        const EphemSeries* series;
        dayfiles::DayFileKind kind;
        const char* name;
    } names[] = {
        { "mercury", &dayfiles::Series_1900, dayfiles::DayFileKind::Geo, "mercury1900geo.eph" },
        { "sun", &dayfiles::Series_1750, dayfiles::DayFileKind::Helio, "sun1750helio.eph" },
        { "mercury", &dayfiles::Series_1900, dayfiles::DayFileKind::L, "mercury1900l.eph" },
        { "mars", &dayfiles::Series_1900, dayfiles::DayFileKind::D, "mars1900d.eph" },
        { "mars", &dayfiles::Series_1750, dayfiles::DayFileKind::H, "mars1750h.eph" },
        { "mercury", &dayfiles::Series_1750, dayfiles::DayFileKind::Lat, "mercury1750lat.eph" },
        { "]sedna", &dayfiles::Series_1900, dayfiles::DayFileKind::Geo, "]sedna1900geo.eph" },
    };
    for (const auto& n : names)
        EXPECT_EQ(dayfiles::dayFileName(QLatin1String(n.body), *n.series, n.kind), QLatin1String(n.name));
    // Merged names carry no year; the flag picks between the geo and helio suffix.
    EXPECT_EQ(dayfiles::mergedFileName(QStringLiteral("mercury"), true), QStringLiteral("mercury_geo.eph"));
    EXPECT_EQ(dayfiles::mergedFileName(QStringLiteral("mercury"), false), QStringLiteral("mercury_helio.eph"));

    // The result is compared by address, so the function has to return the library's own series
    // objects and not copies of them.
    EXPECT_EQ(dayfiles::seriesFromName(QStringLiteral("mars1900l.eph")), &dayfiles::Series_1900);
    EXPECT_EQ(dayfiles::seriesFromName(QStringLiteral("mars1750l.eph")), &dayfiles::Series_1750);
    // A name with neither year gives a null pointer, which a caller has to test before use.
    EXPECT_EQ(dayfiles::seriesFromName(QStringLiteral("mars.eph")), nullptr);
}

TEST(DayFiles, RecordsHoldTheAnglePlus100ThenTheLongitudeLittleEndian)
{
    // The angle is stored shifted: -23.44 + 100 = 76.56.
    const dayfiles::BinaryEphemRecord r = BinaryEphemRecord::of(-23.44, 123.5);
    EXPECT_EQ(r.first, 76.56f);
    EXPECT_EQ(r.angle(), float(76.56f - 100.0f));
    // Floats between 64 and 128 lie about 7.6e-6 apart, so storing 76.56 can move the angle by
    // nearly 4e-6. The angle therefore comes back within a tolerance and not exactly.
    EXPECT_NEAR(r.angle(), -23.44, 1e-5);
    const QByteArray bytes = dayfiles::binaryBytes({ dayfiles::BinaryEphemRecord::of(0, 0), r });
    ASSERT_EQ(bytes.size(), 16);
    // 100.0f is 0x42C80000, stored low byte first.
    EXPECT_EQ(bytes.left(4), QByteArray::fromHex("0000c842"));
    const dayfiles::BinaryEphemFile back = dayfiles::recordsFromBytes(bytes);
    // This has to stop the test on failure, since back[1] is indexed next.
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[1].first, r.first);
    // 123.5 has an exact float form, so plain equality holds for the longitude.
    EXPECT_EQ(back[1].longitude, 123.5f);
}

TEST(DayFiles, BinaryReaderChecksTheSeriesLength)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x1900geo.eph"));
    dayfiles::BinaryEphemFile records;
    // Nothing has been written at this path yet, so this check must stay ahead of the loop that
    // creates the file.
    EXPECT_EQ(dayfiles::readBinaryEphemFile(path, dayfiles::Series_1900, records), DayFileStatus::Missing);
    // One day fewer than the series, the exact length and one day more, to pin the boundary on
    // both sides.
    const struct {
        qint64 records;
        DayFileStatus status;
        bool exact;
    } cases[] = {
        { 54787, DayFileStatus::TooShort, false },
        { 54788, DayFileStatus::Ok, true },
        { 54789, DayFileStatus::TooLong, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.records);
        dayfiles::BinaryEphemFile in(std::size_t(c.records), BinaryEphemRecord::of(1.5, 200));
        ASSERT_TRUE(dayfiles::writeBinaryEphemFile(path, in, nullptr));
        EXPECT_EQ(dayfiles::readBinaryEphemFile(path, dayfiles::Series_1900, records), c.status);
        EXPECT_EQ(dayfiles::hasSeriesLength(path, dayfiles::Series_1900), c.exact);
        // An overlong file still delivers data: of 54789 records the first 54788 are kept, and
        // only the status tells it from a good file. A short file delivers none.
        if (c.status != DayFileStatus::TooShort) {
            ASSERT_EQ(records.size(), std::size_t(dayfiles::Series_1900.days));
            EXPECT_EQ(records.back().longitude, 200.0f);
        } else {
            EXPECT_TRUE(records.empty());
        }
    }
}

TEST(DayFiles, TextFormsAndReader)
{
    // Fixed4 rounds to four decimals. Padded adds zeros up to three integer digits, after the
    // minus sign. Hash rounds 359.99999 up to 360.0000 without wrapping it to 0. SinglePrint drops
    // the zero before the point and puts a blank where a minus would stand.
    const struct {
        double value;
        dayfiles::AsciiNumberForm form;
        const char* text;
    } forms[] = {
        { 12.34567, dayfiles::AsciiNumberForm::Fixed4, "12.3457" },
        { -0.5, dayfiles::AsciiNumberForm::Fixed4, "-0.5000" },
        { 5.25, dayfiles::AsciiNumberForm::Padded, "005.2500" },
        { -23.44, dayfiles::AsciiNumberForm::Padded, "-023.4400" },
        { 5.25, dayfiles::AsciiNumberForm::Hash, "5.2500" },
        { 359.99999, dayfiles::AsciiNumberForm::Hash, "360.0000" },
        { 0.5, dayfiles::AsciiNumberForm::SinglePrint, " .5" },
        { -12.25, dayfiles::AsciiNumberForm::SinglePrint, "-12.25" },
    };
    for (const auto& f : forms)
        EXPECT_EQ(dayfiles::asciiNumber(f.value, f.form), QLatin1String(f.text)) << f.value;

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("mars1900l.eph"));
    ASSERT_TRUE(dayfiles::writeAsciiEphemFile(path, { 1.5, -0.25, 359.5 }, dayfiles::AsciiNumberForm::Fixed4, nullptr));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file was opened without the Text flag, so the line ends arrive untranslated and the
    // check sees the CRLF after each number, the last one included.
    EXPECT_EQ(f.readAll(), QByteArray("1.5000\r\n-0.2500\r\n359.5000\r\n"));
    // Closed here because writeBytes opens the same path again for writing.
    f.close();

    // Every writer's form reads back; blanks around numbers, LF-only lines and trailing
    // blank lines are accepted.
    writeBytes(path, " .5\r\n0.5\r\n-001.2500\r\n  12.5  \n1E+01\r\n\r\n");
    dayfiles::AsciiEphemFile values;
    ASSERT_EQ(dayfiles::readAsciiEphemFile(path, values), DayFileStatus::Ok);
    // Six lines give five values: the blank one at the end adds nothing, and "1E+01" reads as 10.
    EXPECT_EQ(values, (dayfiles::AsciiEphemFile { 0.5, 0.5, -1.25, 12.5, 10 }));

    qint64 bad = 0;
    writeBytes(path, "1.0\r\nabc\r\n2.0\r\n");
    EXPECT_EQ(dayfiles::readAsciiEphemFile(path, values, &bad), DayFileStatus::NotANumber);
    // The reported position counts lines from 1: "abc" stands on the second line.
    EXPECT_EQ(bad, 2);
    writeBytes(path, "1.0\r\n\r\n2.0\r\n");
    EXPECT_EQ(dayfiles::readAsciiEphemFile(path, values, &bad), DayFileStatus::NotANumber);
    EXPECT_EQ(bad, 2);
}
