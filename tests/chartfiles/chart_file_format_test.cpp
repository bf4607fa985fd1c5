// The chart file's items and the list import's file names, without a window.
#include "chartfiles/ChartFileFormat.h"

#include <gtest/gtest.h>

// Twelve is the special hour: 12 AM becomes 0 and 12 PM stays 12, while another PM hour gains 12,
// so 3 PM is 15. Coordinates join degrees and minutes, as in 2 + 30/60 = 2.5. The sign is kept
// even on zero ("-0.0"), and an empty degree field counts as 0.
TEST(ChartFileFormat, HoursAndCoordinatesAreConverted)
{
    struct HourCase {
        const char* text;
        bool am;
        int item;
    } hours[] = { { "3", false, 15 }, { "12", true, 0 }, { "12", false, 12 }, { "9", true, 9 }, { "11", false, 23 } };
    for (const auto& c : hours)
        EXPECT_EQ(chartfiles::chartFileHour(QString::fromLatin1(c.text), c.am), c.item)
            << c.text << (c.am ? " AM" : " PM");

    struct CoordCase {
        const char *deg, *min;
        bool negative;
        const char* item;
    } coords[] = { { "73", "59", false, "73.98334" }, { "2", "30", true, "-2.5" }, { "0", "0", true, "-0.0" },
        { "51", "30", false, "51.5" }, { "40", "46", false, "40.76667" }, { "", "15", false, "0.25" } };
    for (const auto& c : coords)
        EXPECT_EQ(chartfiles::chartFileCoordinate(QString::fromLatin1(c.deg), QString::fromLatin1(c.min), c.negative),
            QString::fromLatin1(c.item))
            << c.deg << "°" << c.min;
}

// Each character that is not allowed becomes its own underscore, so the four at the end of the
// fifth name give four. Names of only blanks, "." or ".." come back empty.
TEST(CsvList, SafeFileNames)
{
    const struct {
        const char *name, *safe;
    } cases[] = { { "Ann Lee", "Ann Lee" }, { "../up", ".._up" }, { "a\\b", "a_b" }, { "x<y>z|?*\"", "x_y_z____" },
        { "tab\there", "tab_here" }, { "", "" }, { ".", "" }, { "..", "" }, { "  ", "" } };
    for (const auto& c : cases)
        EXPECT_EQ(chartfiles::safeFileName(QString::fromLatin1(c.name)), QString::fromLatin1(c.safe)) << c.name;
}
