// The numbers of a printed wheel glyph: font size by crowding, the offsets of the glyph
// and of its degree text, the degrees within the lens sector and the degree text itself;
// the frame's sector widths, the captions and the clipboard text.
#include "chartdata/CurrentChart.h"
#include "engine/Formatting.h"
#include "tests/wheels/WheelsFixture.h"
#include "wheels/WheelFrame.h"
#include "wheels/WheelGlyph.h"

#include <cmath>

namespace wheels_test {
namespace {

// These tests hold the wheel's number and text functions to worked values, most of them in tables
// of cases. The glyph and lens tick functions get all their inputs as arguments, so their tests
// need no setup. The frame tests instead write shared state first (wheels::Draw, the session's
// current chart run, core::Display), then call the function that reads it. Within such a test the
// order matters, because later steps build on values left by earlier ones.
TEST(WheelGlyphNumbers, FontSizeByCrowding)
{
    struct Case {
        double n;
        bool printer, duo;
        double size;
    };
    // On the screen the size steps down from 12 at n 6 to 11 at 7 and 10 from 8, while duo gives
    // 10 even at n 1. On the printer duo lowers 16 to 14 at n 3 but changes nothing at n 7.
    const Case cases[] = {
        { 1, false, false, 12 },
        { 6, false, false, 12 },
        { 7, false, false, 11 },
        { 8, false, false, 10 },
        { 9, false, false, 10 },
        { 3, true, false, 16 },
        { 3, true, true, 14 },
        { 7, true, false, 13 },
        { 7, true, true, 13 },
        { 12, true, true, 12 },
        { 1, false, true, 10 },
        { 7, false, true, 10 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(wheels::glyphFontSize(c.n, c.printer, c.duo), c.size)
            << "n " << c.n << " printer " << c.printer << " duo " << c.duo;
}

TEST(WheelGlyphNumbers, OffsetsBelongToTheQuarterTheyOpen)
{
    double fx = 0, fy = 0;
    wheels::glyphOffsets(90, fx, fy);
    EXPECT_DOUBLE_EQ(fy, 0.12);
    EXPECT_DOUBLE_EQ(fx, -0.25);
    wheels::glyphOffsets(0, fx, fy);
    EXPECT_DOUBLE_EQ(fy, 0.25);
    EXPECT_DOUBLE_EQ(fx, 0);
    // 225 is halfway through the quarter that opens at 180, so this checks the slope and not only
    // the corner values.
    wheels::glyphOffsets(225, fx, fy);
    EXPECT_DOUBLE_EQ(fy, 0.375);
    EXPECT_DOUBLE_EQ(fx, -0.5);

    // The degree text's g jumps at 60 (t from -1/3) and at 300.
    double h = 0, g = 0;
    wheels::degreeTextOffsets(59.999, h, g);
    EXPECT_NEAR(g, 0.25 - 0.13 * 59.999 / 90, 1e-12);
    wheels::degreeTextOffsets(60, h, g);
    // From 60 on, t is measured from 90: (60 - 90) / 90 = -1/3. So g drops from about 0.163 just
    // below 60 to about 0.077.
    EXPECT_NEAR(g, 0.12 + 0.13 * (-30.0 / 90), 1e-12);
    EXPECT_DOUBLE_EQ(h, 0);
    wheels::degreeTextOffsets(135, h, g);
    EXPECT_DOUBLE_EQ(h, -0.75);
    wheels::degreeTextOffsets(300, h, g);
    EXPECT_NEAR(g, 0.5 - 0.25 * (30.0 / 90), 1e-12);
}

TEST(WheelGlyphNumbers, DegreesWithinTheLensSector)
{
    // Sectors are 360 / n wide: 149.96 less four sectors of 30 leaves 29.96.
    EXPECT_NEAR(wheels::degreesInSector(149.96, 12), 29.96, 1e-9);
    EXPECT_NEAR(wheels::degreesInSector(85.0, 9), 5.0, 1e-5); // 40-degree sectors
    EXPECT_NEAR(wheels::degreesInSector(10.0, 7), 10.0, 1e-9);
}

TEST(WheelGlyphNumbers, DegreeTextByHouseCrowdingAndMark)
{
    struct Case {
        double degrees;
        int house;
        double n;
        const char* mark;
        bool duo;
        int screen;
        const char* text;
    };
    // For house 10 at n 7 on a 1024 screen, the mark R costs the decimal, and a blank mark gives
    // way to it; at 1280 both fit. An empty mark is not the same as a blank one: no space follows
    // the number. 29.96 rounds to 30.0 and does not wrap to 0.
    const Case cases[] = {
        { 14.23, 1, 1, "R", false, 1024, "14.2R" },
        { 14.23, 1, 1, " ", false, 1024, "14.2 " },
        { 14.23, 10, 7, "R", false, 1024, "14R" },
        { 14.23, 10, 7, " ", false, 1024, "14.2" },
        { 14.23, 10, 7, "R", false, 1280, "14.2R" },
        { 14.23, 10, 7, " ", false, 1280, "14.2 " },
        { 14.23, 10, 7, "R", true, 1024, "14R" },
        { 14.23, 10, 7, " ", true, 1024, "14 " },
        { 14.23, 10, 8, "R", false, 1024, "14R" },
        { 14.23, 4, 9, " ", false, 1280, "14.2" },
        { 14.23, 9, 11, " ", false, 1280, "14 " },
        { 29.96, 2, 1, " ", false, 1024, "30.0 " },
        { 14.23, 3, 7, "", false, 1024, "14" },
        { 14.23, 5, 12, "", false, 1024, "14.2" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(wheels::degreeText(c.degrees, c.house, c.n, QString::fromLatin1(c.mark), c.duo, c.screen),
            QString::fromLatin1(c.text))
            << c.degrees << " house " << c.house << " n " << c.n << " mark '" << c.mark << "' duo " << c.duo;
}

// The empty class gives these tests the WheelsTest fixture under a suite name of their own.
class FrameNumbersTest : public WheelsTest { };

TEST_F(FrameNumbersTest, SectorWidthsAndThe277Rule)
{
    auto& d = wheels::Draw;
    // Cusps count from 1. Cusp 10 comes to 360, which fmod turns into 0, so sector 9 runs from 330
    // to 0 and its width of 30 has to be taken across the zero point.
    for (int k = 1; k <= 12; ++k)
        d.Wheel_Cusps[k] = std::fmod(90.0 + 30 * (k - 1), 360.0);
    wheels::Calc_House_Widths();
    for (int k = 1; k <= 12; ++k)
        EXPECT_DOUBLE_EQ(d.House_Widths[k], 30) << k;
    EXPECT_DOUBLE_EQ(d.Draw_Cusps[10], 0);

    d.Wheel_Cusps[3] = 10;
    d.Wheel_Cusps[4] = 287.5; // sector 3 is 277.5 wide: counted as 7.5
    wheels::Calc_House_Widths();
    EXPECT_DOUBLE_EQ(d.House_Widths[3], 7.5);
    // 180 - 262.5 + 360 = 277.5, the same raw width as sector 3 had, but here no 270 is taken off.
    d.Wheel_Cusps[12] = 262.5;
    d.Wheel_Cusps[1] = 180; // sector 12 keeps 277.5
    wheels::Calc_House_Widths();
    EXPECT_DOUBLE_EQ(d.House_Widths[12], 277.5);
}

TEST_F(FrameNumbersTest, CaptionsAndLegends)
{
    chartdata::session().Current.ChartRun.Natal_Harmonic = 1;
    chartdata::session().Current.ChartRun.Transit_Harmonic = 1;
    core::Display.VUZ_Mode = 1;
    EXPECT_EQ(wheels::chartCaption(false), QStringLiteral("geo chart (1, 1)"));
    // With VUZ_Mode 0 the caption gives the natal harmonic alone, though Transit_Harmonic is still
    // 1.
    core::Display.VUZ_Mode = 0;
    chartdata::session().Current.ChartRun.Natal_Harmonic = 3;
    EXPECT_EQ(wheels::chartCaption(true), QStringLiteral("helio chart (3)"));
    EXPECT_EQ(wheels::aspectLineCaption(2), QStringLiteral("Linkages and Semi-Linkages"));
    EXPECT_EQ(wheels::aspectLineCaption(8), QStringLiteral("Saturn Clashes"));
    EXPECT_TRUE(wheels::aspectLineCaption(9).isEmpty());
}

TEST_F(FrameNumbersTest, ClipboardText)
{
    // The name is padded to 13 characters, so the numbers start in the same column: two spaces
    // after geo_nat_sun, one after hel_tra_mars. Values are rounded to four decimals.
    EXPECT_EQ(wheels::clipboardText(1, 123.45678, 0), QStringLiteral("geo_nat_sun  123.4568"));
    EXPECT_EQ(wheels::clipboardText(N + 5, 7.5, 1), QStringLiteral("hel_tra_mars 7.5000"));
}

} // namespace
} // namespace wheels_test

namespace wheels_test {
namespace {

TEST(WheelFrameNumbers, LensTicks)
{
    const auto twelve = wheels::lensTickAngles(12);
    // The size is asserted first because the loop indexes the vector unchecked.
    ASSERT_EQ(twelve.size(), 12u);
    for (int k = 0; k < 12; ++k)
        EXPECT_NEAR(twelve[k], 30.0 * k, 1e-4) << k;
    const auto seven = wheels::lensTickAngles(7);
    ASSERT_EQ(seven.size(), 7u);
    EXPECT_NEAR(seven[1], 51.43, 0.01);
    // The last tick is at 6 * 360 / 7, about 308.57; one at 360 would repeat the tick at 0.
    EXPECT_LT(seven.back(), 360);
    EXPECT_EQ(wheels::lensTickAngles(1), std::vector<double> { 0 });
    // A count of 0 falls back to twelve ticks.
    EXPECT_EQ(wheels::lensTickAngles(0).size(), 12u);
}

// A lens tick from the ring (200) to 230 ends `gap` short of the first label in its way:
// along the axes and askew, with the vertical factor, a label beside the tick and one on its
// start.
TEST(WheelFrameNumbers, ATickStopsShortOfTheFirstLabelInItsWay)
{
    // The angle a is in degrees with y upward, k scales y only, and end is a distance along the
    // tick before that scaling.
    struct Case {
        const char* what;
        double a, k;
        std::vector<QRectF> labels;
        double end;
    };
    // In the askew case the box's near corner is at 220 * c45 - 1 on both axes. The gap takes off
    // 2 more, and dividing by c45 turns the coordinate back into a distance along the tick.
    const double c45 = engine::Cos_Deg(45); // (the program's pi)
    // With factor 0.5 the label's edge at 110 less the gap is 108, and 108 / 0.5 = 216. The nearer
    // label wins whatever the list order: 212 - 2 = 210. A label starting 1 unit beside the tick
    // is within the gap and stops it at 203; one 3 units away does not. A label over the start
    // leaves a tick of no length.
    const Case cases[] = {
        { "nothing in the way", 90, 0.9775, {}, 230 },
        { "a text across the top tick", 90, 1, { QRectF(-8, 215, 16, 6) }, 213 },
        { "the same with the vertical factor", 90, 0.5, { QRectF(-8, 110, 16, 6) }, 216 },
        { "the nearer of two", 0, 1, { QRectF(224, -3, 10, 6), QRectF(212, -3, 10, 6) }, 210 },
        { "to the left", 180, 1, { QRectF(-226, -1, 4, 2) }, 220 },
        { "a label beside the tick, not on it", 90, 1, { QRectF(3, 205, 20, 20) }, 230 },
        { "a label within the gap of it", 90, 1, { QRectF(1, 205, 20, 20) }, 203 },
        { "askew", 45, 1, { QRectF(220 * c45 - 1, 220 * c45 - 1, 2, 2) }, (220 * c45 - 3) / c45 },
        { "a label on the tick's start", 270, 1, { QRectF(-5, -204, 10, 8) }, 200 },
        { "beyond the tick's end", 0, 1, { QRectF(233, -3, 10, 6) }, 230 },
        { "an empty box", 0, 1, { QRectF(210, 0, 0, 0) }, 230 },
    };
    for (const Case& c : cases)
        EXPECT_NEAR(wheels::tickEnd(c.a, 200, 230, c.k, c.labels, 2), c.end, 1e-7) << c.what;
}

} // namespace
} // namespace wheels_test
