/*
 * Pins the exact text that Format produces for numbers, texts, dates and times, along with the
 * conversions between date serials, date texts and QDateTime. Most tests walk a table of inputs
 * and expected results and print the failing input, so a new case usually needs just one more row.
 * The tests share no state and can run in any order. Numbers and dates meet in the date serial, a
 * count of days from 1899-12-30 with the time of day as the fraction, which lets a date pattern
 * format a plain number.
 */
#include "platform/Format.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace platform;

// Digit rules: "0" forces a digit and "#" shows one only when needed, so 5 gives "05" with "00"
// but 0 gives an empty text with "#". Extra integer digits are never cut off, as 123 with "00"
// shows.
TEST(FormatNumber, PatternsTheProgramUses)
{
    // Rounding works on the value's decimal text at fifteen significant digits, not on the binary
    // value. 2.675 is stored slightly below its written value, yet reads as 2.67500000000000 and
    // so rounds up to 2.68. 2.67499999999 differs within those fifteen digits and stays at 2.67.
    // Places past the fifteenth digit are filled with zeros, as the row for one third shows.
    const struct {
        double value;
        // Semicolons split a pattern into sections for positive, negative and zero values. A
        // negative section supplies its own sign, so -5 with "0;(0)" gives "(5)" without a minus.
        // With a single section the value's minus is put in front, which is why "-00.00" gives two
        // for -11.725.
        const char* pattern;
        const char* expected;
    } cases[] = {
        // rounding on the decimal text, halves away from zero
        { 2.675, "0.00", "2.68" },
        { 1.005, "0.00", "1.01" },
        { -2.675, "0.00", "-2.68" },
        { 0.125, "0.00", "0.13" },
        { 2.5, "0", "3" },
        { -2.5, "0", "-3" },
        { 9.995, "0.00", "10.00" },
        { std::nextafter(2.675, 0.0), "0.00", "2.68" }, // 2.6749999999999994: fifteen significant digits first
        { 2.67499999999, "0.00", "2.67" },
        { 0.1 + 0.2, "0.00000000000000000", "0.30000000000000000" },
        { 1.0 / 3.0, "0.00000000000000000", "0.33333333333333300" },
        { 0.0, "0.00", "0.00" },
        // integer digits
        { 5, "00", "05" },
        { 123, "00", "123" },
        { 7, "000", "007" },
        { 90, "000", "090" },
        { 1960, "0000", "1960" },
        { 59.6, "00", "60" },
        { 5.26, "00.0", "05.3" },
        { 23.445, "00.00", "23.45" },
        { 5, "00.00", "05.00" },
        { 5.5, "#0", "6" },
        { 0.3, "#0.00", "0.30" },
        { 12.345, "#0.00", "12.35" },
        { 3.14159, "##0.00", "3.14" },
        { 359.999, "##0.00", "360.00" },
        { 0.05, "#0.0", "0.1" },
        { 3.14159, "0.0000", "3.1416" },
        { 3.14159, "000.0000", "003.1416" },
        { -3.14159, "000.0000", "-003.1416" },
        { 12.5, "00.0000", "12.5000" },
        { 0.5, "0.000", "0.500" },
        { 123.4567, "000.000", "123.457" },
        { 1.2345, "#0.0000", "1.2345" },
        { 45.00005, "##0.0000", "45.0001" },
        { 1.5, "00.00000000", "01.50000000" },
        { 2451545.0, "0000000.00000000", "2451545.00000000" },
        // a literal minus in the pattern
        { 11.725, "-00.00", "-11.73" },
        { -11.725, "-00.00", "--11.73" },
        // optional decimals
        { 0.5, ".0####", ".5" },
        { 0.0, ".0####", ".0" },
        { 59 * 1.66667 / 100, ".0####", ".98334" },
        { 12.5, ".0####", "12.5" },
        { 0.123456, ".0####", ".12346" },
        { 5, "#.##", "5." },
        { 0, "#", "" },
        // sections
        { 1.23456, "0.0000; -0.0000", "1.2346" },
        { -1.23456, "0.0000; -0.0000", " -1.2346" },
        { 0, "0.0000; -0.0000", "0.0000" },
        { -5, "0;(0)", "(5)" },
        { 0, "0;(0);\"zero\"", "zero" },
        // grouping, percent, scientific, literals
        { 1234567.891, "#,##0.00", "1,234,567.89" },
        { 999.5, "#,##0", "1,000" },
        { 0.256, "0.0%", "25.6%" },
        { 12345, "0.00E+00", "1.23E+04" },
        { 0.00012345, "0.00E+00", "1.23E-04" },
        { 0.00012345, "0.00E-00", "1.23E-04" },
        { 12345, "0.00E-00", "1.23E04" },
        { 5, "\\[00\\]", "[05]" },
        { 5, "\"deg \"00", "deg 05" },
        { 1234.5, "Fixed", "1234.50" },
        { 1234.5, "Standard", "1,234.50" },
        { 0.256, "Percent", "25.60%" },
        { 2, "Yes/No", "Yes" },
        { 0, "On/Off", "Off" },
        // the sign comes from the value, so a small negative value shows "-0.00"
        { -0.001, "0.00", "-0.00" },
        { -0.001, "0.00;(0.00)", "(0.00)" },
        // letters beside digit placeholders are literal text
        { 5.25, "00.00 N", "05.25 N" },
        { 5.25, "0.0 hrs", "5.3 hrs" },
        // date patterns read the number as a date serial
        { 36000.75, "dd mmm yyyy hh:mm", "24 Jul 1998 18:00" },
        { 0, "yyyy-mm-dd", "1899-12-30" },
        { -1.25, "yyyy-mm-dd hh:nn", "1899-12-29 06:00" },
    };
    // EXPECT rather than ASSERT lets the loop go on after a mismatch, so one run reports every
    // failing row.
    for (const auto& c : cases)
        EXPECT_EQ(Format(c.value, QString::fromLatin1(c.pattern)), QString::fromLatin1(c.expected))
            << "Format(" << c.value << ", \"" << c.pattern << "\")";
}

TEST(FormatNumber, NoPatternAndTexts)
{
    EXPECT_EQ(Format(0.5), "0.5");
    EXPECT_EQ(Format(-12.25), "-12.25");
    // Text that reads as a number is formatted as that number, and spaces around it are ignored,
    // as the next check shows.
    EXPECT_EQ(Format(QStringLiteral("12.5"), QStringLiteral("00.00")), "12.50");
    EXPECT_EQ(Format(QStringLiteral(" 7 "), QStringLiteral("00")), "07");
    // Text that is neither a number nor a date comes back unchanged instead of failing.
    EXPECT_EQ(Format(QStringLiteral("abc"), QStringLiteral("00")), "abc");
    // date texts in the program's own order
    EXPECT_EQ(Format(QStringLiteral("3/5/2008"), QStringLiteral("dd mmm yyyy")), "05 Mar 2008");
    // The third argument makes the day come first, so 3/5 turns from 5 March into 3 May.
    EXPECT_EQ(Format(QStringLiteral("3/5/2008"), QStringLiteral("dd mmm yyyy"), true), "03 May 2008");
    EXPECT_EQ(Format(QStringLiteral("not a date"), QStringLiteral("dd mmm yyyy")), "not a date");
    // Exact comparison works because 0.75 has an exact binary form and stands for 18:00 sharp.
    EXPECT_EQ(toDateSerial(fromDateSerial(36000.75)), 36000.75);
    // Before day zero the time fraction is still added to the size of the number: 1899-12-29 is
    // day -1, and 06:00 makes it -1.25, not -0.75.
    EXPECT_EQ(toDateSerial(QDateTime(QDate(1899, 12, 29), QTime(6, 0), Qt::UTC)), -1.25);
}

TEST(FormatDate, SerialsOutsideTheCalendarAreWrittenAsNumbers)
{
    // A serial outside the supported range ignores the date pattern and is written as a plain
    // number.
    EXPECT_EQ(Format(1e32, QStringLiteral("mm/dd/yyyy")), "1E+32");
    EXPECT_EQ(Format(-1e300, QStringLiteral("dd mmm yyyy")), "-1E+300");
    EXPECT_EQ(Format(Last_Date_Serial + 1, QStringLiteral("yyyy")), "2958466");
    // The upper limit covers the whole last day, so a fraction on top of Last_Date_Serial is still
    // a valid time.
    EXPECT_EQ(Format(Last_Date_Serial + 0.5, QStringLiteral("yyyy-mm-dd hh:mm")), "9999-12-31 12:00");
    EXPECT_EQ(Format(First_Date_Serial, QStringLiteral("yyyy-mm-dd")), "0100-01-01");
    EXPECT_FALSE(fromDateSerial(1e32).isValid());
    // Every ordered comparison with NaN is false, so a test for "too small or too large" alone
    // would let it through.
    EXPECT_FALSE(fromDateSerial(std::nan("")).isValid());
}

// "mm" means minutes after an hour and the month elsewhere, so "dd mmm yyyy  hh:mm" uses both
// meanings; "n" means minutes in either place.
TEST(FormatDate, EnglishNamesAndFixedSeparators)
{
    // Single-digit day, month and minute show whether a pattern pads, and the afternoon hour tells
    // 14 from 2 PM.
    const QDateTime moment(QDate(2008, 3, 5), QTime(14, 7, 55), Qt::UTC);
    // The hour after midnight covers the 12-hour clock's special case, where hour 0 is written as
    // 12 AM.
    const QDateTime morning(QDate(1960, 5, 17), QTime(0, 5, 9), Qt::UTC);
    const struct {
        const QDateTime* moment;
        const char* pattern;
        const char* expected;
    } cases[] = {
        { &moment, "dd mmm yyyy", "05 Mar 2008" },
        { &moment, "mm/dd/yyyy", "03/05/2008" },
        { &moment, "dd/mm/yyyy", "05/03/2008" },
        { &moment, "yyyy-mm-dd", "2008-03-05" },
        { &moment, "mmddyyyy", "03052008" },
        { &moment, "mm/dd", "03/05" },
        { &moment, "yyyy", "2008" },
        { &moment, "hh_mm_ss", "14_07_55" },
        { &moment, "hh:mm", "14:07" },
        { &moment, "hh:nn", "14:07" },
        { &moment, "dd mmm yyyy  hh:mm", "05 Mar 2008  14:07" },
        { &moment, "m", "3" },
        { &moment, "d", "5" },
        { &moment, "h", "14" },
        { &moment, "n", "7" },
        { &moment, "dddd d mmmm yy", "Wednesday 5 March 08" },
        { &moment, "ddd", "Wed" },
        { &moment, "h:mm AM/PM", "2:07 PM" },
        { &moment, "hh:mm am/pm", "02:07 pm" },
        { &moment, "h A/P", "2 P" },
        { &moment, "Short Time", "14:07" },
        { &moment, "Long Date", "Wednesday, March 5, 2008" },
        { &morning, "Short Time", "00:05" },
        { &morning, "h:mm:ss AM/PM", "12:05:09 AM" },
        { &morning, "mmm", "May" },
        { &morning, "mmmm", "May" },
        { &morning, "\\d\\a\\y d", "day 17" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(Format(*c.moment, QString::fromLatin1(c.pattern)), QString::fromLatin1(c.expected))
            << "pattern \"" << c.pattern << "\"";
    EXPECT_EQ(Format(QDate(1990, 3, 5), QStringLiteral("dd mmm yyyy")), "05 Mar 1990");
    EXPECT_EQ(Format(QTime(9, 30), QStringLiteral("hh:mm")), "09:30");
    // Each abbreviation must be exactly three letters long, September's included.
    for (int m = 1; m <= 12; ++m)
        EXPECT_EQ(monthName(m, true).size(), 3) << m;
    EXPECT_EQ(monthName(9, false), "September");
}

TEST(CDate, ReadsTheProgramsDateTexts)
{
    const struct {
        const char* text;
        // This flag only settles the order of numeric dates. Texts with the year first or a month
        // name read the same either way.
        bool dayMonth;
        QDate date;
        // A text without a time must yield midnight, and 12:05 AM must become 00:05 rather than
        // 12:05.
        QTime time;
    } cases[] = {
        { "5/17/1960", false, QDate(1960, 5, 17), QTime(0, 0) },
        { "17/5/1960", true, QDate(1960, 5, 17), QTime(0, 0) },
        { "3/5/2008", false, QDate(2008, 3, 5), QTime(0, 0) },
        { "3/5/2008", true, QDate(2008, 5, 3), QTime(0, 0) },
        { "17/5/1960", false, QDate(1960, 5, 17), QTime(0, 0) }, // a month above 12 is taken as the day
        { "1960-05-17", true, QDate(1960, 5, 17), QTime(0, 0) },
        { "17 May 1960", false, QDate(1960, 5, 17), QTime(0, 0) },
        { "May 17, 1960", true, QDate(1960, 5, 17), QTime(0, 0) },
        { "5/17/60", false, QDate(1960, 5, 17), QTime(0, 0) },
        { "5/17/08", false, QDate(2008, 5, 17), QTime(0, 0) },
        { "5/17/1960 14:30", false, QDate(1960, 5, 17), QTime(14, 30) },
        { "5/17/1960 2:30 PM", false, QDate(1960, 5, 17), QTime(14, 30) },
        { "5/17/1960 12:05 AM", false, QDate(1960, 5, 17), QTime(0, 5) },
    };
    for (const auto& c : cases) {
        const auto d = CDate(QString::fromLatin1(c.text), c.dayMonth);
        // ASSERT stops here because reading an empty optional in the next checks would be
        // undefined behaviour.
        ASSERT_TRUE(d.has_value()) << c.text;
        EXPECT_EQ(d->date(), c.date) << c.text;
        EXPECT_EQ(d->time(), c.time) << c.text;
    }
    // A text is rejected as a whole: "5/17" lacks a year, 13/13 has no valid month in either
    // order, and hour 25 spoils an otherwise good date.
    for (const char* bad : { "", "2/30/2001", "13/13/2000", "hello", "5/17", "Smarch 5 2000", "5/17/1960 25:00" })
        EXPECT_FALSE(CDate(QString::fromLatin1(bad), false).has_value()) << bad;
}

// Only a count of exactly 1 takes the singular, so 21 and -1 take the plural, and large counts are
// written without grouping.
TEST(Counted, TheNounAgreesWithTheCount)
{
    struct Case {
        qint64 count;
        const char* text;
    };
    const Case cases[] = { { 0, "0 records" }, { 1, "1 record" }, { 2, "2 records" }, { 11, "11 records" },
        { 21, "21 records" }, { -1, "-1 records" }, { 1200000, "1200000 records" } };
    for (const Case& c : cases)
        EXPECT_EQ(platform::counted(c.count, u"record", u"records"), QLatin1String(c.text)) << c.count;
    // The noun is used whole as passed in, so a slash in it has no special meaning.
    EXPECT_EQ(platform::counted(1, u"eclipse/union", u"eclipses/unions"), QStringLiteral("1 eclipse/union"));
}
