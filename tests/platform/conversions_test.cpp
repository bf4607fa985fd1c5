/*
 * Fixes the rules by which text becomes numbers and numbers become text. Val takes the leading
 * part of a text that reads as a number, while CDbl wants the whole of it. CInt, CLng and CSng
 * report a value outside their type by setting the caller's ok flag to false or, without one, by
 * throwing RuntimeError; the bounded variants hold it at the limit instead. The text side works on
 * decimal digits, so the small errors of binary fractions do not show. Most rules are rows of
 * input and expected result.
 */
#include "platform/Conversions.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace platform;

TEST(Val, ReadsTheLeadingNumber)
{
    // Blanks, tabs and line ends are skipped even between digits, and reading stops at the first
    // character that does not fit, so "1.2.3" gives 1.2. An exponent without digits is dropped, D
    // works like E, and a value too large for a double gives 0. &H and &O values that fit in 16
    // bits are read as signed: &HFFFF is -1 and &H8000 is -32768, while &H10000 is 65536.
    // &HFFFFFFFF is -1 again, as a signed 32-bit number.
    const struct {
        const char* text;
        double value;
    } cases[] = {
        { "", 0 },
        { "abc", 0 },
        { "12abc", 12 },
        { "  42", 42 },
        { "1 2 3", 123 },
        { "-3.5", -3.5 },
        { "- 3.5", -3.5 },
        { "+7", 7 },
        { ".5", 0.5 },
        { "1.2.3", 1.2 },
        { "1e3", 1000 },
        { "1E-2", 0.01 },
        { "2d2", 200 },
        { "1e", 1 },
        { "1e+", 1 },
        { "&H10", 16 },
        { "&hff", 255 },
        { "&HFFFF", -1 },
        { "&H10000", 65536 },
        { "&HFFFFFFFF", -1 },
        { "&O17", 15 },
        { "&H8000", -32768 },
        { "&O177777", -1 },
        { "&Hxyz", 0 },
        { "1,000", 1 },
        { "--5", 0 },
        { "\t9\n9", 99 },
        { "73.98334", 73.98334 },
        { "1e400", 0 },
        { "1e-400", 0 },
        { "12:30", 12 },
        { "5 PM", 5 },
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(Val(QString::fromLatin1(c.text)), c.value) << "Val(\"" << c.text << "\")";
}

TEST(CDbl, WholeTextMustBeANumber)
{
    bool ok = true;
    EXPECT_DOUBLE_EQ(CDbl(" 12.5 ", &ok), 12.5);
    EXPECT_TRUE(ok);
    // "1 2", which Val would join to 12, is refused here, and so are an empty text and a point
    // without digits.
    for (const char* bad : { "", "12abc", "abc", "1 2", "." }) {
        CDbl(QString::fromLatin1(bad), &ok);
        EXPECT_FALSE(ok) << bad;
    }
    try {
        CDbl(QStringLiteral("x"));
        FAIL() << "no type mismatch";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), errTypeMismatch);
    }
}

TEST(CIntCLng, HalvesGoToEvenAndOverflowIsReported)
{
    // The range is judged after rounding, so 32767.4 and -32768.4 still fit a 16-bit integer.
    const struct {
        double value;
        int expected;
    } cases[] = { { 2.5, 2 }, { 3.5, 4 }, { -2.5, -2 }, { -3.5, -4 }, { 0.5, 0 }, { 1.5, 2 }, { 2.4999, 2 },
        { 2.5001, 3 }, { -0.4, 0 }, { 32767.4, 32767 }, { -32768.4, -32768 } };
    for (const auto& c : cases) {
        EXPECT_EQ(CInt(c.value), c.expected) << c.value;
        EXPECT_EQ(CLng(c.value), c.expected) << c.value;
    }
    EXPECT_EQ(CLng(2147483647.0), 2147483647);
    EXPECT_EQ(CLng(40000.5), 40000);

    bool ok = true;
    // The tie goes to the even 32768, which no longer fits, so the result is 0 and ok is false. In
    // the same way -32768.6 rounds to -32769 and 2147483647.5 to 2147483648.
    EXPECT_EQ(CInt(32767.5, &ok), 0);
    EXPECT_FALSE(ok);
    CInt(-32768.6, &ok);
    EXPECT_FALSE(ok);
    CLng(2147483647.5, &ok);
    EXPECT_FALSE(ok);
    CLng(std::nan(""), &ok);
    EXPECT_FALSE(ok);
    for (double v : { 32768.0, -32769.0, 1e10 }) {
        try {
            CInt(v);
            FAIL() << "no overflow for " << v;
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), errOverflow) << v;
        }
    }
    EXPECT_THROW(CLng(3e9), RuntimeError);
    EXPECT_EQ(CInt(QStringLiteral("12.5")), 12);
    EXPECT_THROW(CInt(QStringLiteral("twelve")), RuntimeError);
}

TEST(CSng, NearestSingleOrOverflow)
{
    EXPECT_EQ(CSng(0.1), 0.1f);
    EXPECT_EQ(Str(CSng(0.1)), " .1");
    // Widened to double, the same value is shown with 15 significant digits instead of 7, and the
    // error of 0.1f becomes visible. The argument's type therefore decides the text.
    EXPECT_EQ(Str(double(CSng(0.1))), " .100000001490116");
    EXPECT_EQ(CSng(-3.4e38), -3.4e38f);
    bool ok = true;
    EXPECT_EQ(CSng(1e39, &ok), 0.0f);
    EXPECT_FALSE(ok);
    EXPECT_THROW(CSng(-1e300), RuntimeError);
}

TEST(BoundedConversions, ValuesBeyondTheTypeAreHeldAtItsBounds)
{
    const double nan = std::nan("");
    EXPECT_EQ(boundedCInt(2.5), 2);
    // This value gets into range by rounding alone; 9e99 below is the one held at 32767. NaN lies
    // beyond neither bound and gives 0, and a single that overflows becomes the largest finite
    // float, not infinity.
    EXPECT_EQ(boundedCInt(-32768.4), -32768);
    EXPECT_EQ(boundedCInt(9e99), 32767);
    EXPECT_EQ(boundedCInt(-1e300), -32768);
    EXPECT_EQ(boundedCInt(nan), 0);
    EXPECT_EQ(boundedCSng(0.1), 0.1f);
    EXPECT_EQ(boundedCSng(1e300), std::numeric_limits<float>::max());
    EXPECT_EQ(boundedCSng(-1e39), -std::numeric_limits<float>::max());
    EXPECT_EQ(boundedCSng(nan), 0.0f);
}

TEST(IntFix, FloorAndTruncate)
{
    // The two differ for negative fractions: Int goes down (-2.7 to -3), Fix goes toward zero
    // (-2). EXPECT_EQ compares with ==, so a negative zero from Fix(-0.5) would pass as 0.
    const struct {
        double value, intValue, fixValue;
    } cases[]
        = { { 2.7, 2, 2 }, { -2.7, -3, -2 }, { -2.0, -2, -2 }, { 0.0, 0, 0 }, { -0.5, -1, 0 }, { 99.9999, 99, 99 } };
    for (const auto& c : cases) {
        EXPECT_EQ(Int(c.value), c.intValue) << c.value;
        EXPECT_EQ(Fix(c.value), c.fixValue) << c.value;
    }
}

TEST(StrAndCStr, RuntimeNumberText)
{
    // Str keeps a blank in the place of a plus sign and drops the zero before the point; CStr does
    // neither. Doubles are rounded to 15 significant digits, and the choice of exponent form
    // follows that rounding: 999999999999999.5 becomes 1E+15, while 123456789012345 stays plain.
    // Small values change form between 0.0001 and 0.00001.
    const struct {
        double value;
        const char* str;
        const char* cstr;
    } doubles[] = {
        { 5, " 5", "5" },
        { -5, "-5", "-5" },
        { 0, " 0", "0" },
        { 0.5, " .5", "0.5" },
        { -0.5, "-.5", "-0.5" },
        { 2.675, " 2.675", "2.675" },
        { 1.0 / 3.0, " .333333333333333", "0.333333333333333" },
        { 2.0 / 3.0, " .666666666666667", "0.666666666666667" },
        { 0.1 + 0.2, " .3", "0.3" },
        { 123456789012345.0, " 123456789012345", "123456789012345" },
        { 1e15, " 1E+15", "1E+15" },
        { 1234567890123456.0, " 1.23456789012346E+15", "1.23456789012346E+15" },
        { 0.0001, " .0001", "0.0001" },
        { 0.00001, " 1E-05", "1E-05" },
        { -0.000015, "-1.5E-05", "-1.5E-05" },
        { 1e100, " 1E+100", "1E+100" },
        { 73.98334, " 73.98334", "73.98334" },
        { 999999999999999.5, " 1E+15", "1E+15" },
    };
    for (const auto& c : doubles) {
        EXPECT_EQ(Str(c.value), QString::fromLatin1(c.str)) << c.value;
        EXPECT_EQ(CStr(c.value), QString::fromLatin1(c.cstr)) << c.value;
    }
    // Singles get 7 significant digits: 1234567 stays plain, and 12345678 needs an eighth, so it
    // turns into 1.234568E+07.
    const struct {
        float value;
        const char* str;
    } singles[] = {
        { 1.1f, " 1.1" },
        { 1.0f / 3.0f, " .3333333" },
        { 1234567.0f, " 1234567" },
        { 12345678.0f, " 1.234568E+07" },
        { -0.25f, "-.25" },
        { 73.98334f, " 73.98334" },
        { 40.76667f, " 40.76667" },
    };
    for (const auto& c : singles)
        EXPECT_EQ(Str(c.value), QString::fromLatin1(c.str)) << c.value;
    EXPECT_EQ(Str(12), " 12");
    EXPECT_EQ(Str(-12), "-12");
    EXPECT_EQ(Str(true), "True");
}

TEST(DecimalText, RoundsItsDecimalDigitsHalfAwayFromZero)
{
    // The double nearest to 2.675 lies slightly below it, so rounding the binary value would give
    // 2.67; rounding the decimal digits gives 2.68. A carry can lengthen the integer part (9.995
    // to 10.00), and an integer part of zero is an empty string, not "0".
    const struct {
        double value;
        int decimals;
        const char* integer;
        const char* fraction;
    } cases[] = {
        { 2.675, 2, "2", "68" },
        { 1.005, 2, "1", "01" },
        { 0.125, 2, "", "13" },
        { 9.995, 2, "10", "00" },
        { 99.5, 0, "100", "" },
        { 0.4, 0, "", "" },
        { 0.05, 1, "", "1" },
        { 1234.5678, 2, "1234", "57" },
        { 0.0004, 3, "", "000" },
        { 0.0005, 3, "", "001" },
        { 5e-324, 2, "", "00" },
        { 1e20, 1, "100000000000000000000", "0" },
    };
    for (const auto& c : cases) {
        DecimalText d = DecimalText::fromDouble(c.value);
        d.roundToDecimals(c.decimals);
        EXPECT_EQ(d.integerDigits(), c.integer) << c.value << " to " << c.decimals;
        // With 0 decimals there is no fraction to compare; the empty fraction in those rows only
        // fills the column.
        if (c.decimals > 0) {
            EXPECT_EQ(d.fractionDigits(c.decimals), c.fraction) << c.value << " to " << c.decimals;
        }
    }
}
