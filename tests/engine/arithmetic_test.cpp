// Engine arithmetic: angle reduction and position texts, calendar conversions, the chart
// angles and sidereal time, the 13 house systems, house labels, Part of Fortune, the
// declinations of the angles and the midpoint tables. Worked values are those of the
// chart of 1 January 2000, 12.00 P.M., zone 0, longitude 0, latitude 51.30 North.
#include "core/AppState.h"
#include "engine/AngleMath.h"
#include "engine/Calendar.h"
#include "engine/ChartAngles.h"
#include "engine/ComputationModes.h"
#include "engine/Context.h"
#include "engine/EngineState.h"
#include "engine/Formatting.h"
#include "engine/HouseRoutines.h"
#include "engine/HouseSystems.h"
#include "engine/Midpoints.h"
#include "engine/PointSelection.h"
#include "platform/Message.h"
#include "platform/UiServices.h"

#include <QDate>
#include <QLocale>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <iomanip>
#include <limits>
#include <random>
#include <string>
#include <swephexp.h>
#include <utility>
#include <vector>

using namespace engine;

namespace {

// Rounds to the given number of decimals, as the worked values are given.
double rounded(double v, int decimals)
{
    const double f = std::pow(10.0, decimals);
    return std::round(v * f) / f;
}

QString glyph(int code)
{
    return QString(QChar(char16_t(code)));
}

struct Recorded {
    QString prompt, title;
};

// Saves and restores every piece of shared state these procedures touch, and records
// message boxes instead of showing them.
class Arithmetic : public ::testing::Test {
protected:
    // The modes they compute in (passed to each): tropical unless a test asks for another
    // zodiac.
    ComputationModes modes_;
    // The context they compute in and the chart pair they read and write.
    Context context_;
    ChartPair chart_;

    void SetUp() override
    {
        savedHandlers_ = platform::uiHandlers();
        platform::uiHandlers().msgBox = [this](const QString& prompt, int, const QString& title) {
            messages.push_back({ prompt, title });
            return int(platform::vbOK);
        };
        savedRun_ = core::Run;
        savedOpts_ = core::Settings.Geo_Opts;
        savedHooks_ = hooks;
    }
    void TearDown() override
    {
        platform::uiHandlers() = savedHandlers_;
        core::Run = savedRun_;
        core::Settings.Geo_Opts = savedOpts_;
        hooks = savedHooks_;
    }

    // The natal chart of the worked example, at another latitude or local time if asked.
    void setNatal(
        float latitude = 51.30f, const char* northSouth = "North", float hour = 12.00f, const char* ampm = "P.M.")
    {
        auto& in = chart_.Input;
        in.Natal_Year = 2000;
        in.Natal_Month = 1;
        in.Natal_Day = 1;
        in.Natal_Hour = hour;
        in.Natal_AMPM = ampm;
        in.Natal_TZ = 0;
        in.Natal_Longitude = 0;
        in.Natal_Latitude = latitude;
        in.Natal_NorthSouth = northSouth;
        in.Natal_EastWest = "West";
    }

    std::array<double, 14> cuspsOf(const char* system)
    {
        chart_.Houses.House_System = system;
        // The fallback is returned; shown here as the house wheel shows it.
        if (const auto fallback = Calc_House_Cusps(context_, modes_.zodiac, chart_))
            platform::MsgBox(*fallback);
        return chart_.Houses.House_Cusps;
    }

    std::vector<Recorded> messages;

private:
    platform::UiHandlers savedHandlers_;
    core::RunFlags savedRun_;
    QString savedOpts_;
    Hooks savedHooks_;
};

} // namespace

// ---- Angle reduction and position texts ----

TEST_F(Arithmetic, ReduceTo360And30)
{
    const struct {
        double in, out;
    } cases360[] = { { 370, 10 }, { 360, 0 }, { -10, 350 }, { -720, 0 }, { 725.5, 5.5 },
        { -360.00000000000006, 359.99999999999994 } };
    for (const auto& c : cases360) {
        EXPECT_DOUBLE_EQ(Reduce_To_360(c.in), c.out) << "angle " << c.in;
        EXPECT_DOUBLE_EQ(Mod_360(c.in), c.out) << "angle " << c.in;
    }

    EXPECT_EQ(Reduce_To_30(75), 15);
    EXPECT_EQ(Reduce_To_30(30), 0);
    EXPECT_EQ(Reduce_To_30(-5), -5);
    EXPECT_DOUBLE_EQ(Reduce_To_30(75.5), 15.5);
    static_assert(std::is_same_v<decltype(Reduce_To_30(std::int16_t(40))), std::int16_t>);
}

// Every reduced angle lies in [0, 360): a negative angle so small that adding a turn rounds
// to 360 (a star back at 0 Aries comes out of its line as -7.1e-15) reads as 0.
TEST_F(Arithmetic, ReducedAnglesNeverReach360)
{
    for (const double in : { -7.105427357601002e-15, -7.1e-15, -1e-14, -1e-300, -4.9e-324, -2.8e-14, -0.0 }) {
        EXPECT_EQ(Reduce_To_360(in), 0.0) << "angle " << in;
        EXPECT_EQ(Mod_360(in), 0.0) << "angle " << in;
    }
    // Just below a whole turn, either side of zero, and far out: within [0, 360).
    for (int k = -100000; k <= 100000; k += 7) {
        for (const double in : { std::nextafter(360.0 * k, -1e9), std::nextafter(360.0 * k, 1e9), 360.0 * k }) {
            const double r = Reduce_To_360(in), m = Mod_360(in);
            EXPECT_TRUE(r >= 0 && r < 360) << "angle " << in << " gives " << r;
            EXPECT_TRUE(m >= 0 && m < 360) << "angle " << in << " gives " << m;
        }
    }
    EXPECT_TRUE(std::isnan(Reduce_To_360(std::nan(""))));
}

// turnRemainder is std::remainder(x, 360) bit for bit: half turns go to the even number of
// turns, a zero keeps the sign of x, values next to each edge, far out and no number alike.
TEST(TurnRemainder, IsTheLibrarysRemainderOfATurnBitForBit)
{
    std::vector<double> xs { 0.0, -0.0, 1e-300, -4.9e-324, 1073741823.9, 1073741824.0, -3e9, 1e300,
        std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity() };
    for (int k = -3000000; k <= 3000000; k += k > -20 && k < 20 ? 1 : 997)
        for (const double edge : { 360.0 * k, 360.0 * k + 180 })
            for (const double x : { edge, std::nextafter(edge, -1e300), std::nextafter(edge, 1e300) })
                xs.push_back(x);
    std::uint64_t seed = 12345;
    for (int k = 0; k < 200000; ++k) {
        seed = seed * 6364136223846793005u + 1442695040888963407u;
        const double unit = double(seed >> 11) / 9007199254740992.0; // 0 up to 1
        xs.push_back((unit - 0.5) * (k % 3 == 0 ? 1440 : k % 3 == 1 ? 2e6 : 4e9));
    }
    for (const double x : xs) {
        const double expected = std::remainder(x, 360.0), got = engine::turnRemainder(x);
        ASSERT_EQ(std::bit_cast<std::uint64_t>(got), std::bit_cast<std::uint64_t>(expected))
            << std::setprecision(17) << x << " gives " << got << ", not " << expected;
    }
    EXPECT_TRUE(std::isnan(engine::turnRemainder(std::nan(""))));
}

TEST_F(Arithmetic, SineAndCosineUseTheProgramsPi)
{
    EXPECT_NEAR(Sin_Deg(180), 8.98e-11, 0.01e-11);
    EXPECT_NEAR(Cos_Deg(90), 4.49e-11, 0.01e-11);
    EXPECT_EQ(Sin_Deg(90), 1.0);
}

TEST_F(Arithmetic, FormatDegSignMinGivesFiveCharactersWithTheSignGlyph)
{
    const struct {
        double z;
        QString text;
        double sign;
    } cases[] = {
        { 15.1167, "15" + glyph(129) + "07", 1 },
        { 44.25, "14" + glyph(130) + "15", 2 }, // 44 / 30 would leave 13.999... without the rounding
        { 359.5, "29" + glyph(140) + "30", 12 },
        { 0, "00" + glyph(129) + "00", 1 },
        { -32768, "00" + glyph(129) + "00", 1 }, // the "no value" marker
        { 29.9999, "29" + glyph(129) + "59", 1 }, // minutes never carry into the next sign
        { 180, "00" + glyph(135) + "00", 7 },
        { 1e30, "00" + glyph(129) + "00", 1 }, // no position (a damaged file): as no value
        { std::nan(""), "00" + glyph(129) + "00", 1 },
    };
    for (const auto& c : cases) {
        const QString text = Format_Deg_Sign_Min(c.z);
        EXPECT_EQ(text, c.text) << "longitude " << c.z;
        EXPECT_EQ(text.size(), 5);
        EXPECT_EQ(Split_Deg_Sign_Min(shownLongitude(c.z)).sign, c.sign) << "longitude " << c.z;
        EXPECT_EQ(text.toLatin1().size(), 5) << "glyph stays one byte";
    }
}

TEST_F(Arithmetic, SplitDegSignMinGivesItsParts)
{
    const DegSignMin d = Split_Deg_Sign_Min(75.758);
    EXPECT_EQ(d.wholeDegrees, 75);
    EXPECT_EQ(d.sign, 3);
    EXPECT_EQ(d.signDegrees, 15);
    EXPECT_NEAR(d.rawMinutes, 45.48, 1e-9);
    EXPECT_EQ(d.minutes, 45);
}

TEST_F(Arithmetic, FormatDeclDegMinText)
{
    const struct {
        double z;
        const char* text;
    } cases[]
        = { { 0, "00 N 00" }, { -0.2, "00 S 12" }, { 23.9999, "23 N 59" }, { -23.44, "23 S 26" }, { 5.5, "05 N 30" } };
    for (const auto& c : cases)
        EXPECT_EQ(Format_Decl_Deg_Min(c.z), c.text) << "declination " << c.z;
}

TEST_F(Arithmetic, JdToDateAndTimeInBothDateOrders)
{
    const struct {
        double jd;
        int order;
        const char* date;
        const char* time;
    } cases[] = {
        { 2451545.0 + 0.5 / 24, 0, "01/01/2000", "12:30" }, // 12 h 30 min UT
        { 2451545.0 + 0.5 / 24, 1, "01/01/2000", "12:30" },
        { 2451544.5 + (23 + 59.6 / 60) / 24, 0, "01/02/2000", "00:00" }, // rounds into the next day
        { 2451544.5 + (23 + 59.6 / 60) / 24, 1, "02/01/2000", "00:00" },
        { 2451543.5 + (23 + 59.7 / 60) / 24, 0, "01/01/2000", "00:00" }, // ... and the next year
        { 2451574.5 + (23 + 59.9 / 60) / 24, 1, "01/02/2000", "00:00" }, // 31 January -> 1 February
        { 2451544.5 + (23 + 59.4 / 60) / 24, 1, "01/01/2000", "23:59" },
        { 2451544.5, 0, "01/01/2000", "00:00" },
    };
    for (const auto& c : cases) {
        const DateAndTime t = JD_To_Date_and_Time(c.jd, dateOrderOf(c.order));
        EXPECT_EQ(t.date, c.date) << "jd " << c.jd << " order " << c.order;
        EXPECT_EQ(t.time, c.time) << "jd " << c.jd;
    }
}

TEST_F(Arithmetic, JdToDateAndTimeIgnoresTheSystemLocale)
{
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const DateAndTime t = JD_To_Date_and_Time(2451544.5 + (23 + 59.8 / 60) / 24, DateOrder::MonthDay);
    QLocale::setDefault(saved);
    EXPECT_EQ(t.date, "01/02/2000");
    EXPECT_EQ(t.time, "00:00");
}

TEST_F(Arithmetic, JdToDateAndTimeBeforeTheGregorianReformKeepsTheHour)
{
    // The date text is Gregorian while Date_To_JD reckons 1500 as Julian: the hour still
    // counts from the civil day's midnight.
    const double noonJulian = Date_To_JD(3, 1, 1500);
    EXPECT_EQ(JD_To_Date_and_Time(noonJulian + 0.25, DateOrder::MonthDay).time, "18:00"); // 18:00 UT
}

TEST_F(Arithmetic, CaptionPrefixCarriesTheVersion)
{
    EXPECT_EQ(Make_Caption_Prefix(), "Calvorin_Pro [TM] - (version " + core::Config.Version_Text + ") - ");
    EXPECT_EQ(core::Config.Version_Text, "8.222");
}

// ---- Calendar ----

TEST_F(Arithmetic, DateToJdJulianThroughOctober15th1582)
{
    const struct {
        double month, day, year, jd;
    } cases[] = {
        { 1, 1, 2000, 2451545 },
        { 1, 1, 1900, 2415021 },
        { 10, 15, 1582, 2299171 },
        { 10, 16, 1582, 2299162 },
        { 10, 4, 1582, 2299160 },
        { 1, 1, 1750, 2360235 },
        { 12, 31, 2049, 2469807 },
        { 2, 29, 1900, 2415080 },
        { 3, 1, 1900, 2415080 },
        { 3, 0, 2000, 2451604 },
        { 2, 29, 2000, 2451604 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(Date_To_JD(c.month, c.day, c.year), c.jd) << c.month << "/" << c.day << "/" << c.year;
}

TEST_F(Arithmetic, JdToDateTextInTheProgramsDateOrder)
{
    const struct {
        double jd;
        const char* monthDay;
        const char* dayMonth;
    } cases[] = {
        { 2451545.0, "01/01/2000", "01/01/2000" },
        { 2451544.5, "01/01/2000", "01/01/2000" }, // the midnight that begins the day
        { 2451544.49, "12/31/1999", "31/12/1999" },
        { 2415020.0, "12/31/1899", "31/12/1899" },
        { 2360234.5, "01/01/1750", "01/01/1750" },
        { 2451604.0, "02/29/2000", "29/02/2000" },
        { 2469807.0, "12/31/2049", "31/12/2049" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(JD_To_Date_Text(c.jd, DateOrder::MonthDay), c.monthDay) << "jd " << c.jd;
        EXPECT_EQ(JD_To_Date_Text(c.jd, DateOrder::DayMonth), c.dayMonth) << "jd " << c.jd;
    }
}

// The year's ends, the leap day and one other day of every year 1 to 9999, in both orders,
// against the proleptic Gregorian calendar: the month and day with two digits, the year as
// the runtime's number text gives its last four characters (" 999", " 99").
TEST_F(Arithmetic, JdToDateTextFollowsTheGregorianCalendarThroughout)
{
    for (int y = 1; y <= 9999; ++y) {
        const QDate days[] = { QDate(y, 1, 1), QDate(y, 2, 28), QDate(y, 3, 1), QDate(y, 12, 31),
            QDate(y, 1, 1).addDays(y * 37 % 365), QDate::isLeapYear(y) ? QDate(y, 2, 29) : QDate(y, 6, 30) };
        for (const QDate& date : days) {
            const double n = double(date.toJulianDay());
            const QString year = QStringLiteral(" %1").arg(y).right(4);
            const QString m = QStringLiteral("%1").arg(date.month(), 2, 10, QLatin1Char('0'));
            const QString d = QStringLiteral("%1").arg(date.day(), 2, 10, QLatin1Char('0'));
            ASSERT_EQ(JD_To_Date_Text(n, DateOrder::MonthDay), m + '/' + d + '/' + year)
                << date.toString().toStdString();
            ASSERT_EQ(JD_To_Date_Text(n + 0.49, DateOrder::DayMonth), d + '/' + m + '/' + year)
                << date.toString().toStdString();
        }
    }
}

TEST_F(Arithmetic, CalendarConversionsAreNotInverseBeforeTheReform)
{
    EXPECT_EQ(JD_To_Date_Text(Date_To_JD(10, 4, 1582), DateOrder::MonthDay), "10/14/1582");
}

TEST_F(Arithmetic, YearBelowOneThousandKeepsItsBlank)
{
    // Julian 15 June 999 is Gregorian 20 June.
    EXPECT_EQ(JD_To_Date_Text(Date_To_JD(6, 15, 999) + 10, DateOrder::DayMonth), "30/06/ 999");
}

// ---- Julian day, sidereal time and chart angles ----

TEST_F(Arithmetic, WorkedExampleAngles)
{
    setNatal();
    Calc_Chart_Angles(context_, modes_.zodiac, 0, chart_.Input, chart_.Angles);
    const auto& g = chart_.Angles;
    EXPECT_EQ(g.Chart_JD, 2451545.0);
    EXPECT_EQ(g.Natal_JD, 2451545.0);
    EXPECT_EQ(g.Julian_Centuries, 1.0);
    EXPECT_EQ(g.Day_Fraction, 0.5);
    EXPECT_EQ(g.Natal_Day_Fraction, 0.5);
    EXPECT_EQ(rounded(radToDeg(g.Chart_RAMC), 5), 280.46029);
    EXPECT_EQ(rounded(g.Chart_Obliquity, 6), 23.439281);
    EXPECT_EQ(rounded(g.Natal_MC, 5), 279.61394);
    EXPECT_EQ(rounded(g.Natal_Asc, 5), 24.29664);
    EXPECT_EQ(rounded(g.Natal_Vertex, 5), 188.47364);
    EXPECT_EQ(g.Sidereal_Time_Text, "18H  41M  50S ");
    EXPECT_DOUBLE_EQ(g.Chart_Obliquity_Neg, -degToRad(g.Chart_Obliquity));
    EXPECT_EQ(g.Natal_RAMC, g.Chart_RAMC);
    EXPECT_EQ(g.Natal_Obliquity_Neg, g.Chart_Obliquity_Neg);
    EXPECT_EQ(g.Natal_Asc_Tropical, g.Natal_Asc);
    EXPECT_EQ(g.Natal_MC_Tropical, g.Natal_MC);
    EXPECT_FLOAT_EQ(g.Chart_Latitude_Abs, 51.30f);
    EXPECT_EQ(g.Chart_NorthSouth, "North");
}

// An input is read as the decimal number its shortest text gives (51.3f is 51.3), however
// it is found: typed values of every size and with up to two decimals, values with more,
// and the edges of the shortcut for two decimals.
TEST(TypedValue, IsTheNumberOfTheShortestText)
{
    const auto shortestText = [](float v) {
        char text[32];
        *std::to_chars(text, text + sizeof text - 1, v).ptr = '\0';
        return std::strtod(text, nullptr);
    };
    std::vector<float> values;
    for (int k = -36000; k <= 36000; k += 7)
        values.push_back(float(k) / 100.0f); // hours, zones, degrees.minutes
    for (int k = 0; k < 20000; ++k)
        values.push_back(float(k) * 3.27f); // up to 65400
    for (int k = 0; k < 3000; ++k) {
        const float v = float(k) / 1000.0f; // three decimals
        values.push_back(v);
        values.push_back(-v);
        values.push_back(std::nextafter(float(k) / 100.0f, 1e9f)); // beside a two-decimal number
    }
    for (float v : { 0.0f, -0.0f, 0.01f, -0.01f, 0.005f, 65535.99f, 65536.0f, 65536.5f, -65536.25f, 1e-7f, 1e10f,
             123456.78f, 41.50f, 87.38f, 9.45f, 0.1f, 0.3f, 2.675f })
        values.push_back(v);
    for (float v : values) {
        const double expected = shortestText(v);
        const double got = typedValue(v);
        EXPECT_EQ(std::bit_cast<std::uint64_t>(got), std::bit_cast<std::uint64_t>(expected)) << v;
    }
    EXPECT_TRUE(std::isnan(typedValue(std::nanf(""))));
}

TEST_F(Arithmetic, DayFractionFromTheTwelveHourClock)
{
    const struct {
        float hour;
        const char* ampm;
        float zone;
        double fraction;
    } cases[] = {
        { 12.15f, "A.M.", 0, 0.25 / 24 }, { 12.15f, "A.M.", 5, 5.25 / 24 }, { 12.15f, "P.M.", 5, 5.25 / 24 + 0.5 },
        { 11.59f, "P.M.", 3, (11 + 59.0 / 60 + 3) / 24 + 0.5 },
        { 10.15f, "A.M.", -10, 0.25 / 24 }, // East of Greenwich: 00:15 UT
        { 15.00f, "P.M.", 0, 15.0 / 24 + 0.5 }, // an hour above 12 is used as it stands
    };
    for (const auto& c : cases) {
        setNatal();
        chart_.Input.Natal_Hour = c.hour;
        chart_.Input.Natal_AMPM = c.ampm;
        chart_.Input.Natal_TZ = c.zone;
        Calc_Chart_Angles(context_, modes_.zodiac, 0, chart_.Input, chart_.Angles);
        EXPECT_NEAR(chart_.Angles.Day_Fraction, c.fraction, 1e-12) << c.hour << " " << c.ampm << " zone " << c.zone;
        EXPECT_NEAR(chart_.Angles.Chart_JD, 2451544.5 + c.fraction, 1e-9);
    }
}

TEST_F(Arithmetic, ZoneCarriesTheJulianDayIntoTheNextDay)
{
    setNatal(51.30f, "North", 10.00f, "P.M.");
    chart_.Input.Natal_TZ = 5; // 22:00 at 5 hours west is 03:00 UT the next day
    Calc_Chart_Angles(context_, modes_.zodiac, 0, chart_.Input, chart_.Angles);
    EXPECT_GT(chart_.Angles.Day_Fraction, 1);
    EXPECT_NEAR(chart_.Angles.Chart_JD, 2451545.5 + 3.0 / 24, 1e-9);
}

TEST_F(Arithmetic, GregorianCorrectionStartsOnOctober16th1582)
{
    const struct {
        int day;
        double j;
    } cases[] = { { 16, 2299162 }, { 15, 2299171 }, { 4, 2299160 } };
    for (const auto& c : cases) {
        setNatal();
        chart_.Input.Natal_Year = 1582;
        chart_.Input.Natal_Month = 10;
        chart_.Input.Natal_Day = std::int16_t(c.day);
        Calc_Chart_Angles(context_, modes_.zodiac, 0, chart_.Input, chart_.Angles);
        EXPECT_EQ(chart_.Angles.Natal_JD, c.j) << "October " << c.day; // noon: day fraction 0.5
    }
}

TEST_F(Arithmetic, TransitPassKeepsTheNatalCopies)
{
    setNatal();
    Calc_Chart_Angles(context_, modes_.zodiac, 0, chart_.Input, chart_.Angles);
    const ChartAngles natal = chart_.Angles;
    auto& in = chart_.Input;
    in.Transit_Year = 2010;
    in.Transit_Month = 6;
    in.Transit_Day = 21;
    in.Transit_Hour = 3.30f;
    in.Transit_AMPM = "A.M.";
    in.Transit_TZ = 0;
    in.Transit_Longitude = 74.00f;
    in.Transit_Latitude = 40.43f;
    in.Transit_NorthSouth = "North";
    Calc_Chart_Angles(context_, modes_.zodiac, 1, chart_.Input, chart_.Angles);
    const auto& g = chart_.Angles;
    EXPECT_NE(g.Chart_JD, natal.Chart_JD);
    EXPECT_EQ(g.Transit_JD, g.Chart_JD);
    EXPECT_NEAR(g.Transit_Day_Fraction, 3.5 / 24, 1e-12);
    EXPECT_EQ(g.Natal_JD, natal.Natal_JD);
    EXPECT_EQ(g.Natal_Day_Fraction, natal.Natal_Day_Fraction);
    EXPECT_EQ(g.Natal_RAMC, natal.Natal_RAMC);
    EXPECT_EQ(g.Natal_Asc_Tropical, natal.Natal_Asc_Tropical);
    EXPECT_EQ(g.Natal_MC_Tropical, natal.Natal_MC_Tropical);
    EXPECT_NE(g.Natal_Asc, natal.Natal_Asc); // the angles describe the chart computed last
    EXPECT_FLOAT_EQ(g.Chart_Longitude_Abs, 74.00f);
}

// A chart's angles asked for again with the same input (every chart computation does, in
// its heliocentric pass) leave exactly what the first call left, whatever changed them
// since; any changed input is computed afresh.
TEST_F(Arithmetic, RepeatedAnglesLeaveWhatTheFirstCallLeft)
{
    const auto sameAngles = [](const ChartAngles& a, const ChartAngles& b) {
        for (const auto& [x, y] : { std::pair { a.Chart_JD, b.Chart_JD }, { a.Natal_JD, b.Natal_JD },
                 { a.Transit_JD, b.Transit_JD }, { a.Day_Fraction, b.Day_Fraction },
                 { a.Natal_Day_Fraction, b.Natal_Day_Fraction }, { a.Transit_Day_Fraction, b.Transit_Day_Fraction },
                 { a.Julian_Centuries, b.Julian_Centuries }, { a.Chart_RAMC, b.Chart_RAMC },
                 { a.Chart_Obliquity, b.Chart_Obliquity }, { a.Chart_Obliquity_Neg, b.Chart_Obliquity_Neg },
                 { a.Natal_MC, b.Natal_MC }, { a.Natal_Asc, b.Natal_Asc }, { a.Natal_Vertex, b.Natal_Vertex },
                 { a.SVP_Offset, b.SVP_Offset }, { a.True_Ayanamsa, b.True_Ayanamsa }, { a.Natal_RAMC, b.Natal_RAMC },
                 { a.Natal_Obliquity_Neg, b.Natal_Obliquity_Neg }, { a.Natal_Asc_Tropical, b.Natal_Asc_Tropical },
                 { a.Natal_MC_Tropical, b.Natal_MC_Tropical }, { a.Chart_Latitude_Abs, b.Chart_Latitude_Abs },
                 { a.Chart_Longitude_Abs, b.Chart_Longitude_Abs } })
            if (std::bit_cast<std::uint64_t>(x) != std::bit_cast<std::uint64_t>(y))
                return false;
        return a.Sidereal_Time_Text == b.Sidereal_Time_Text && a.Chart_NorthSouth == b.Chart_NorthSouth;
    };
    for (const std::int16_t sidereal : { std::int16_t(0), std::int16_t(-1) }) {
        modes_.zodiac.siderealOn = sidereal;
        for (const std::int16_t chart : { std::int16_t(0), std::int16_t(1) }) {
            SCOPED_TRACE(testing::Message() << "chart " << chart << " sidereal " << sidereal);
            setNatal(-33.52f, "South", 9.45f, "A.M.");
            chart_.Input.Transit_Year = 2031, chart_.Input.Transit_Month = 3, chart_.Input.Transit_Day = 7,
            chart_.Input.Transit_Hour = 11.05f;
            chart_.Input.Transit_AMPM = "P.M.", chart_.Input.Transit_TZ = -2, chart_.Input.Transit_Longitude = -18.25f;
            chart_.Input.Transit_Latitude = 59.55f, chart_.Input.Transit_NorthSouth = "North";
            Calc_Chart_Angles(context_, modes_.zodiac, chart, chart_.Input, chart_.Angles);
            const ChartAngles first = chart_.Angles;
            chart_.Angles = ChartAngles {};
            chart_.Angles.Natal_JD = chart_.Angles.Transit_JD = 1; // the other chart's copies stay as they are
            Calc_Chart_Angles(context_, modes_.zodiac, chart, chart_.Input, chart_.Angles);
            ChartAngles expected = first;
            (chart == 0 ? expected.Transit_JD : expected.Natal_JD) = 1;
            if (chart == 0)
                expected.Transit_Day_Fraction = 0;
            else
                expected.Natal_Day_Fraction = expected.Natal_RAMC = expected.Natal_Obliquity_Neg
                    = expected.Natal_Asc_Tropical = expected.Natal_MC_Tropical = 0;
            EXPECT_TRUE(sameAngles(chart_.Angles, expected));
            // A new minute of the clock is a new chart.
            (chart == 0 ? chart_.Input.Natal_Hour : chart_.Input.Transit_Hour) += 0.01f;
            Calc_Chart_Angles(context_, modes_.zodiac, chart, chart_.Input, chart_.Angles);
            EXPECT_NE(chart_.Angles.Chart_JD, first.Chart_JD);
        }
    }
}

TEST_F(Arithmetic, SiderealTimeTextsOfEarlierChartsStayAsTheyWere)
{
    // The angles write a new chart's sidereal time into texts of their own: a copy of an
    // earlier chart's text taken elsewhere keeps what it said.
    setNatal();
    std::vector<std::pair<QString, std::string>> held; // a copy, and what it said
    for (int k = 0; k < 4; ++k) {
        chart_.Input.Natal_Hour = k % 2 == 0 ? 9.45f + 0.01f * float(k) : 3.2f;
        Calc_Chart_Angles(context_, modes_.zodiac, 0, chart_.Input, chart_.Angles);
        EXPECT_EQ(chart_.Angles.Sidereal_Time_Text,
            chartAngles(chartPlace(0, chart_.Input), anglesZodiac(modes_.zodiac)).siderealTimeText)
            << k;
        held.emplace_back(chart_.Angles.Sidereal_Time_Text, chart_.Angles.Sidereal_Time_Text.toStdString());
        for (const auto& [copy, said] : held)
            EXPECT_EQ(copy.toStdString(), said) << k;
    }
    EXPECT_NE(held[0].second, held[1].second);
}

TEST_F(Arithmetic, SouthernChartShowsSiderealTimePlusTwelveHours)
{
    setNatal();
    Calc_Chart_Angles(context_, modes_.zodiac, 0, chart_.Input, chart_.Angles);
    const double northRamc = chart_.Angles.Chart_RAMC;
    setNatal(-33.52f, "South");
    Calc_Chart_Angles(context_, modes_.zodiac, 0, chart_.Input, chart_.Angles);
    EXPECT_EQ(chart_.Angles.Chart_RAMC, northRamc);
    EXPECT_EQ(chart_.Angles.Sidereal_Time_Text, "06H  41M  50S ");
    EXPECT_FLOAT_EQ(chart_.Angles.Chart_Latitude_Abs, 33.52f);
}

// The Vertex takes the latitude's side from the North/South text, in any case of its
// letters (as the upper-case text is compared with "SOUTH").
TEST_F(Arithmetic, VertexReadsTheSouthTextInAnyCase)
{
    setNatal(33.52f, "SOUTH");
    Calc_Chart_Angles(context_, modes_.zodiac, 0, chart_.Input, chart_.Angles);
    const double south = chart_.Angles.Natal_Vertex;
    setNatal(33.52f, "North");
    Calc_Chart_Angles(context_, modes_.zodiac, 0, chart_.Input, chart_.Angles);
    const double north = chart_.Angles.Natal_Vertex;
    ASSERT_NE(south, north);
    const struct {
        const char* text;
        bool south;
    } cases[] = { { "South", true }, { "south", true }, { "sOuTh", true }, { "\u017Fouth", true }, // long s: S
        { "South ", false }, { "Sud", false }, { "", false }, { "NORTH", false }, { "Soutx", false }, { "SOUTh", true },
        { "NORTh", false } };
    for (const auto& c : cases) {
        setNatal(33.52f, "North");
        chart_.Input.Natal_NorthSouth = QString::fromUtf8(c.text);
        Calc_Chart_Angles(context_, modes_.zodiac, 0, chart_.Input, chart_.Angles);
        EXPECT_EQ(chart_.Angles.Natal_Vertex, c.south ? south : north) << c.text;
    }
}

TEST_F(Arithmetic, EquatorGivesAFiniteVertex)
{
    setNatal(0.0f, "North");
    Calc_Chart_Angles(context_, modes_.zodiac, 0, chart_.Input, chart_.Angles);
    EXPECT_TRUE(std::isfinite(chart_.Angles.Natal_Vertex));
    EXPECT_GE(chart_.Angles.Natal_Vertex, 0);
    EXPECT_LT(chart_.Angles.Natal_Vertex, 360);
    EXPECT_TRUE(std::isfinite(chart_.Angles.Natal_Asc));
}

TEST_F(Arithmetic, SiderealZodiacShiftsTheAnglesOnly)
{
    setNatal();
    Calc_Chart_Angles(context_, modes_.zodiac, 0, chart_.Input, chart_.Angles);
    const ChartAngles tropical = chart_.Angles;
    EXPECT_NEAR(tropical.SVP_Offset, 360 - 24.0, 1.5); // about 24 degrees of ayanamsa at 2000
    EXPECT_NEAR(tropical.True_Ayanamsa, 23.86, 0.1);

    for (const bool svp : { true, false }) {
        modes_.zodiac = { -1, svp };
        Calc_Chart_Angles(context_, modes_.zodiac, 0, chart_.Input, chart_.Angles);
        const auto& g = chart_.Angles;
        const double shift = svp ? g.SVP_Offset : -g.True_Ayanamsa;
        EXPECT_DOUBLE_EQ(g.Natal_Asc, Reduce_To_360(tropical.Natal_Asc + shift)) << "svp " << svp;
        EXPECT_DOUBLE_EQ(g.Natal_MC, Reduce_To_360(tropical.Natal_MC + shift));
        EXPECT_DOUBLE_EQ(g.Natal_Vertex, Reduce_To_360(tropical.Natal_Vertex + shift));
        EXPECT_EQ(g.Natal_Asc_Tropical, tropical.Natal_Asc);
        EXPECT_EQ(g.Natal_MC_Tropical, tropical.Natal_MC);
    }
    // A sidereal zodiac that names no offset: SVP.
    modes_.zodiac = { -1 };
    Calc_Chart_Angles(context_, modes_.zodiac, 0, chart_.Input, chart_.Angles);
    EXPECT_DOUBLE_EQ(chart_.Angles.Natal_MC, Reduce_To_360(tropical.Natal_MC + tropical.SVP_Offset));
}

// ---- House systems ----

TEST_F(Arithmetic, WorkedExampleCuspsByHouseNumber)
{
    const struct {
        const char* system;
        double h2, h3, h11, h12;
    } cases[] = {
        // Placidus iterated to convergence: house 12 is 327.6907 (the library's too), where
        // ten fixed iterations stopped at 327.6909.
        { "Placidus", 61.1679, 82.0341, 299.0557, 327.6907 },
        { "Koch", 59.0069, 82.1646, 303.5407, 339.5249 },
        { "Campanus", 77.2391, 91.2036, 288.7192, 307.3084 },
        { "Regiomontanus", 67.7868, 86.5494, 294.4123, 322.2247 },
        { "Porphyry", 49.4024, 74.5082, 314.5082, 349.4024 },
    };
    setNatal();
    for (const auto& c : cases) {
        const auto wheel = cuspsOf(c.system);
        const auto& n = chart_.Houses.House_Cusps_Numbered;
        EXPECT_EQ(rounded(n[2], 4), c.h2) << c.system;
        EXPECT_EQ(rounded(n[3], 4), c.h3) << c.system;
        EXPECT_EQ(rounded(n[11], 4), c.h11) << c.system;
        EXPECT_EQ(rounded(n[12], 4), c.h12) << c.system;
        EXPECT_EQ(rounded(n[1], 4), 24.2966) << c.system << ": house 1 is the Ascendant";
        EXPECT_EQ(rounded(n[10], 4), 279.6139) << c.system << ": house 10 is the MC";
        for (int h = 1; h <= 6; ++h)
            EXPECT_NEAR(n[h + 6], Reduce_To_360(n[h] + 180), 1e-6) << c.system << " house " << h + 6;
        // Wheel order: slot d holds house ((d + 8) mod 12) + 1.
        for (int d = 1; d <= 12; ++d)
            EXPECT_EQ(wheel[d], n[(d + 8) % 12 + 1]) << c.system << " slot " << d;
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(Arithmetic, HouseCuspsRecomputeTheNatalAngles)
{
    setNatal();
    auto& in = chart_.Input;
    in.Transit_Year = 2024, in.Transit_Month = 3, in.Transit_Day = 20;
    in.Transit_Hour = 9.00f, in.Transit_AMPM = "P.M.", in.Transit_Latitude = 10.00f;
    Calc_Chart_Angles(context_, modes_.zodiac, 1, chart_.Input, chart_.Angles);
    cuspsOf("Porphyry");
    EXPECT_EQ(chart_.Angles.Chart_JD, 2451545.0);
    EXPECT_EQ(rounded(chart_.Angles.Natal_Asc, 5), 24.29664);
    EXPECT_EQ(chart_.Houses.House_Cusps[4], chart_.Angles.Natal_Asc_Tropical);
}

// A name that is none of the 13 (a wrong case, a shortened name) gives the start-up
// system, Placidus, and says so; it never passes silently for another system.
TEST_F(Arithmetic, UnknownHouseSystemNamesGivePlacidusAndANote)
{
    setNatal();
    const auto placidus = cuspsOf("Placidus");
    ASSERT_TRUE(messages.empty());
    for (const char* name : { "", "placidus", "PORPHYRY", "Equal Asc", "Regio" }) {
        messages.clear();
        EXPECT_EQ(cuspsOf(name), placidus) << '"' << name << '"';
        ASSERT_EQ(messages.size(), 1u) << '"' << name << '"';
        EXPECT_TRUE(messages[0].prompt.contains(QStringLiteral("\"%1\"").arg(QLatin1String(name))))
            << messages[0].prompt.toStdString();
        EXPECT_EQ(messages[0].title, QStringLiteral("House system not available"));
    }
    messages.clear();
    EXPECT_NE(cuspsOf("Regiomontanus"), placidus);
    EXPECT_TRUE(messages.empty());
}

// Every system's name, as the house wheel's menu and the chart headers write it, names it.
TEST_F(Arithmetic, HouseSystemNamesRoundTrip)
{
    int named = 0;
    for (int k = 0; k <= int(HouseSystem::Solar); ++k) {
        const auto system = HouseSystem(k);
        const QString name = houseSystemName(system);
        EXPECT_FALSE(name.isEmpty()) << k;
        EXPECT_EQ(houseSystemNamed(name), system) << name.toStdString();
        ++named;
    }
    EXPECT_EQ(named, 13);
    EXPECT_EQ(houseSystemName(HouseSystem::EqualMC), QStringLiteral("Equal MC"));
    EXPECT_EQ(houseSystemNamed(QStringLiteral("Vesk Astro")), HouseSystem::VeskAstro);
}

TEST_F(Arithmetic, MeridianAndMorinusStepTheEquator)
{
    setNatal();
    const auto& n = chart_.Houses.House_Cusps_Numbered;
    cuspsOf("Meridian");
    EXPECT_EQ(rounded(n[10], 4), 279.6139); // RAMC projected by the meridian is the MC
    EXPECT_EQ(rounded(n[1], 4), 11.3775);
    cuspsOf("Morinus");
    EXPECT_EQ(rounded(n[10], 4), 281.3775);
    EXPECT_EQ(rounded(n[1], 4), 9.6139);
}

TEST_F(Arithmetic, DirectSystemsInWheelOrder)
{
    setNatal();
    chart_.Results.Natal_Geo_Long[1] = 280.75; // the natal Sun
    const double asc = 24.296643;

    const auto equalAsc = cuspsOf("Equal Ascendant");
    EXPECT_NEAR(equalAsc[4], asc, 1e-5);
    for (int d = 1; d <= 12; ++d)
        EXPECT_NEAR(equalAsc[d], Reduce_To_360(equalAsc[4] + 30 * ((d - 4 + 12) % 12)), 1e-9) << "slot " << d;

    const auto equalMc = cuspsOf("Equal MC");
    EXPECT_NEAR(equalMc[1], 279.613938, 1e-5);
    EXPECT_NEAR(equalMc[4], Reduce_To_360(279.613938 + 90), 1e-5);

    const auto arabic = cuspsOf("Arabic");
    EXPECT_EQ(arabic[4], 0);
    EXPECT_EQ(arabic[1], 270);
    EXPECT_EQ(arabic[12], 240);

    const auto solar = cuspsOf("Solar");
    EXPECT_EQ(solar[4], 280.75);
    EXPECT_EQ(solar[5], 310.75);
    EXPECT_EQ(solar[1], 190.75);

    const std::array<double, 14> natural { 0, 270, 300, 330, 0, 30, 60, 90, 120, 150, 180, 210, 240, 0 };
    const std::array<double, 14> vesk { 0, 90, 120, 150, 180, 210, 240, 270, 300, 330, 0, 30, 60, 0 };
    EXPECT_EQ(cuspsOf("Natural"), natural);
    EXPECT_EQ(cuspsOf("Vesk Astro"), vesk);
}

TEST_F(Arithmetic, DirectSystemsLeaveTheNumberedCuspsOfTheLastNumberedSystem)
{
    setNatal();
    cuspsOf("Koch");
    const auto koch = chart_.Houses.House_Cusps_Numbered;
    for (const char* name : { "Equal Ascendant", "Equal MC", "Arabic", "Natural", "Solar", "Vesk Astro" }) {
        cuspsOf(name);
        EXPECT_EQ(chart_.Houses.House_Cusps_Numbered, koch) << name;
    }
}

TEST_F(Arithmetic, SiderealShiftAppliesToTheChartDependentSystems)
{
    setNatal();
    struct Case {
        const char* system;
        bool shifted;
    };
    const Case cases[] = { { "Placidus", true }, { "Koch", true }, { "Campanus", true }, { "Porphyry", true },
        { "Regiomontanus", true }, { "Meridian", true }, { "Morinus", true }, { "Equal Ascendant", true },
        { "Equal MC", true }, { "Arabic", false }, { "Natural", false }, { "Solar", false }, { "Vesk Astro", false } };
    for (const bool svp : { true, false }) {
        for (const auto& c : cases) {
            modes_.zodiac = { 0, svp };
            const auto tropical = cuspsOf(c.system);
            const auto numbered = chart_.Houses.House_Cusps_Numbered;
            modes_.zodiac.siderealOn = -1;
            const auto sidereal = cuspsOf(c.system);
            const double shift = svp ? chart_.Angles.SVP_Offset : -chart_.Angles.True_Ayanamsa;
            for (int d = 1; d <= 12; ++d) {
                const double expected = c.shifted ? Reduce_To_360(tropical[d] + shift) : tropical[d];
                EXPECT_NEAR(sidereal[d], expected, 1e-9) << c.system << " slot " << d << " svp " << svp;
            }
            EXPECT_EQ(chart_.Houses.House_Cusps_Numbered, numbered) << c.system << ": numbered cusps stay tropical";
        }
    }
}

TEST_F(Arithmetic, PolarLatitudeFallsBackToPorphyryWithOneMessage)
{
    setNatal(70.00f, "North");
    const auto porphyry = cuspsOf("Porphyry");
    const auto porphyryNumbered = chart_.Houses.House_Cusps_Numbered;

    EXPECT_EQ(cuspsOf("Placidus"), porphyry);
    EXPECT_EQ(chart_.Houses.House_Cusps_Numbered, porphyryNumbered);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].prompt.contains("Placidus")) << messages[0].prompt.toStdString();
    EXPECT_TRUE(messages[0].prompt.contains(QString("70") + QChar(0xB0) + "00' North"))
        << messages[0].prompt.toStdString();
    EXPECT_TRUE(messages[0].prompt.contains("Porphyry"));
    EXPECT_EQ(chart_.Houses.House_System, "Placidus");

    // At this sidereal time (RAMC 280 degrees, |sin RAMC| = 0.98) Koch fails too.
    messages.clear();
    EXPECT_EQ(cuspsOf("Koch"), porphyry);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].prompt.contains("Koch"));

    // The other systems still give their own cusps, without a message.
    messages.clear();
    for (const char* name : { "Campanus", "Regiomontanus", "Meridian", "Morinus", "Equal Ascendant" }) {
        const auto cusps = cuspsOf(name);
        for (int d = 1; d <= 12; ++d)
            EXPECT_TRUE(std::isfinite(cusps[d]) && cusps[d] >= 0 && cusps[d] < 360) << name << " slot " << d;
    }
    EXPECT_TRUE(messages.empty());
}

// The natal cusps of the house system in use, asked for without writing (the union
// windows' house view): the cusps Calc_House_Cusps writes, with its fallback message
// handed back instead of said, and nothing of the shared chart state changed.
TEST_F(Arithmetic, NatalHouseCuspsComputeWithoutWritingOrSaying)
{
    for (const auto& [latitude, system] : { std::pair { 70.00f, "Placidus" }, std::pair { 51.30f, "Koch" },
             std::pair { 51.30f, "Equal MC" }, std::pair { 51.30f, "Solar" } }) {
        SCOPED_TRACE(testing::Message() << system << " at " << latitude);
        setNatal(latitude, "North");
        modes_.zodiac.siderealOn = -1;
        chart_.Results.Natal_Geo_Long[1] = 280.4;
        chart_.Houses.House_System = system;
        chart_.Angles = {};
        chart_.Houses.House_Cusps.fill(42);
        chart_.Houses.House_Cusps_Numbered.fill(43);
        messages.clear();

        const HouseCusps c = natalHouseCusps(context_, modes_.zodiac, chart_);
        EXPECT_TRUE(messages.empty());
        EXPECT_EQ(chart_.Angles.Chart_JD, 0) << "the angles are not written";
        EXPECT_EQ(chart_.Houses.House_Cusps[4], 42);
        EXPECT_EQ(chart_.Houses.House_Cusps_Numbered[4], 43);
        EXPECT_EQ(c.fallbackMessage.isEmpty(), latitude < 66);
        EXPECT_EQ(houseSystemName(c.system), latitude < 66 ? QString::fromLatin1(system) : QStringLiteral("Porphyry"))
            << "the system whose cusps these are";

        const std::optional<Error> fallback = Calc_House_Cusps(context_, modes_.zodiac, chart_);
        for (int d = 1; d <= 12; ++d) {
            EXPECT_EQ(chart_.Houses.House_Cusps[d], c.wheel[d]) << "slot " << d;
            EXPECT_EQ(chart_.Houses.House_Cusps_Numbered[d], c.byHouseNumber ? c.numbered[d] : 43) << "house " << d;
        }
        EXPECT_TRUE(messages.empty()) << "returned, not said";
        ASSERT_EQ(fallback.has_value(), !c.fallbackMessage.isEmpty());
        if (fallback) {
            EXPECT_EQ(fallback->text, c.fallbackMessage);
            EXPECT_EQ(fallback->title, "House system not available");
            EXPECT_EQ(platform::msgBoxIcon(fallback->style), platform::vbExclamation);
        }
    }
}

TEST_F(Arithmetic, SouthernPolarLatitudeNamesSouth)
{
    setNatal(-75.30f, "South");
    cuspsOf("Placidus");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].prompt.contains(QString("75") + QChar(0xB0) + "30' South"))
        << messages[0].prompt.toStdString();
}

TEST_F(Arithmetic, PlacidusAndKochFallBackAtEverySiderealTimeBeyondThePolarCircle)
{
    // Local times through the day move the RAMC round the circle; at 67 degrees Koch's
    // formula would still give cusps at some of them, out of zodiacal order.
    for (const float latitude : { 67.00f, 70.00f, -70.00f }) {
        for (int hour = 1; hour <= 12; ++hour) {
            for (const char* ampm : { "A.M.", "P.M." }) {
                setNatal(latitude, latitude < 0 ? "South" : "North", float(hour), ampm);
                const auto porphyry = cuspsOf("Porphyry");
                for (const char* name : { "Placidus", "Koch" }) {
                    messages.clear();
                    EXPECT_EQ(cuspsOf(name), porphyry) << name << " lat " << latitude << " " << hour << ampm;
                    EXPECT_EQ(messages.size(), 1u) << name << " lat " << latitude << " " << hour << ampm;
                }
            }
        }
    }
}

namespace {

// True when the wheel-order cusps run once round the zodiac, each house after the last.
bool inZodiacalOrder(const std::array<double, 14>& cusps)
{
    double turn = 0;
    for (int d = 1; d <= 12; ++d) {
        const double gap = Reduce_To_360(cusps[d == 12 ? 1 : d + 1] - cusps[d]);
        if (!(gap > 0))
            return false;
        turn += gap;
    }
    return std::fabs(turn - 360) < 1e-6;
}

} // namespace

namespace {

// Where the ecliptic point at `longitude` stands in the sky of the chart of `angles`, at
// the typed `latitude`: its altitude, its component towards the north point of the
// horizon (0 on the prime vertical), and the sine of its hour angle (below 0 east of the
// meridian, above 0 west of it). Radians.
struct SkyPlace {
    double altitude, north, sinHourAngle;
};
SkyPlace skyPlaceOf(const ChartAngles& angles, double longitude, float latitude)
{
    const double eps = degToRad(angles.Chart_Obliquity);
    const double lambda = degToRad(longitude);
    const double ra = std::atan2(std::sin(lambda) * std::cos(eps), std::cos(lambda));
    const double decl = std::asin(std::sin(lambda) * std::sin(eps));
    const double phi = degToRad(DegMin_To_Decimal(std::fabs(latitude))) * (latitude < 0 ? -1 : 1);
    const double hourAngle = angles.Chart_RAMC - ra;
    return { std::asin(std::sin(phi) * std::sin(decl) + std::cos(phi) * std::cos(decl) * std::cos(hourAngle)),
        std::cos(phi) * std::sin(decl) - std::sin(phi) * std::cos(decl) * std::cos(hourAngle), std::sin(hourAngle) };
}

} // namespace

TEST_F(Arithmetic, PolarAscendantIsTheRisingPointOfTheEcliptic)
{
    // The ecliptic point at the Ascendant, seen from the chart's place: on the horizon
    // and east of the meridian (hour angle between -180 and 0 degrees).
    for (const float latitude : { 51.30f, 66.00f, 70.00f, 80.00f, -70.00f, -80.00f }) {
        for (int hour = 1; hour <= 12; ++hour) {
            for (const char* ampm : { "A.M.", "P.M." }) {
                setNatal(latitude, latitude < 0 ? "South" : "North", float(hour) + 0.20f, ampm);
                Calc_Chart_Angles(context_, modes_.zodiac, 0, chart_.Input, chart_.Angles);
                const SkyPlace asc = skyPlaceOf(chart_.Angles, chart_.Angles.Natal_Asc, latitude);
                EXPECT_NEAR(asc.altitude, 0, 1e-7) << latitude << " " << hour << ampm;
                EXPECT_LT(asc.sinHourAngle, 0) << "setting point at " << latitude << " " << hour << ampm;
            }
        }
    }
}

TEST_F(Arithmetic, VertexIsTheWesternPointOfThePrimeVertical)
{
    // The Ascendant formula at the co-latitude gave the eastern point in a third to half
    // of the charts within the tropics.
    for (const float latitude : { 5.00f, 15.00f, 23.00f, -10.00f, 40.00f, 51.30f, 70.00f }) {
        for (int step = 0; step < 48; ++step) {
            setNatal(latitude, latitude < 0 ? "South" : "North", float(step / 2 % 12 + 1) + 0.30f * (step % 2),
                step < 24 ? "A.M." : "P.M.");
            Calc_Chart_Angles(context_, modes_.zodiac, 0, chart_.Input, chart_.Angles);
            const SkyPlace vertex = skyPlaceOf(chart_.Angles, chart_.Angles.Natal_Vertex, latitude);
            EXPECT_NEAR(vertex.north, 0, 1e-7) << latitude << " step " << step;
            EXPECT_GT(vertex.sinHourAngle, 0) << "eastern point at " << latitude << " step " << step;
        }
    }
}

TEST_F(Arithmetic, EveryHouseSystemKeepsZodiacalOrderBeyondThePolarCircles)
{
    // 70 N, 3 March 2001, 9.00 A.M. at Greenwich gave Porphyry houses 2 and 6 both at
    // 239.04 degrees from the setting point; now every system runs in zodiacal order with
    // house 1 at the Ascendant and house 10 at the MC.
    const char* const systems[] = { "Placidus", "Koch", "Campanus", "Porphyry", "Equal Ascendant", "Equal MC",
        "Meridian", "Morinus", "Arabic", "Natural", "Solar", "Vesk Astro", "Regiomontanus" };
    for (const float latitude : { 70.00f, 80.00f, -70.00f, 89.30f }) {
        for (int step = 0; step < 48; ++step) {
            setNatal(latitude, latitude < 0 ? "South" : "North", float(step / 4 % 12 + 1) + 0.15f * (step % 4),
                step < 24 ? "A.M." : "P.M.");
            chart_.Input.Natal_Year = 2001;
            chart_.Input.Natal_Month = 3;
            chart_.Input.Natal_Day = 3;
            for (const char* name : systems) {
                const auto cusps = cuspsOf(name);
                EXPECT_TRUE(inZodiacalOrder(cusps)) << name << " lat " << latitude << " step " << step;
                const bool quadrant = QString(name) != "Equal MC" && QString(name) != "Natural"
                    && QString(name) != "Vesk Astro" && QString(name) != "Arabic" && QString(name) != "Solar"
                    && QString(name) != "Meridian" && QString(name) != "Morinus";
                // (Campanus divides the prime vertical from 0.000001 degrees past the
                // east point, so its house 1 lies a few millionths of a degree off.)
                if (quadrant) {
                    EXPECT_NEAR(cusps[4], chart_.Angles.Natal_Asc_Tropical, 1e-5) << name << " lat " << latitude;
                }
                if (quadrant && QString(name) != "Equal Ascendant") {
                    EXPECT_NEAR(cusps[1], chart_.Angles.Natal_MC_Tropical, 1e-5) << name << " lat " << latitude;
                }
            }
        }
    }
    setNatal(70.00f, "North", 9.00f, "A.M.");
    chart_.Input.Natal_Year = 2001;
    chart_.Input.Natal_Month = 3;
    chart_.Input.Natal_Day = 3;
    cuspsOf("Porphyry");
    EXPECT_NE(rounded(chart_.Houses.House_Cusps_Numbered[2], 2), rounded(chart_.Houses.House_Cusps_Numbered[6], 2));
}

TEST_F(Arithmetic, PlacidusAgreesWithTheLibraryToAnArcSecondBelowThePolarCircle)
{
    // Ten fixed iterations left the cusps 31" off at 60 degrees and 19' at 66.
    double worst = 0;
    for (const float latitude : { 45.00f, 60.00f, 66.00f, 66.30f, -66.00f }) {
        for (int step = 0; step < 96; ++step) {
            setNatal(latitude, latitude < 0 ? "South" : "North", float(step / 4 % 12 + 1) + 0.15f * (step % 4),
                step < 48 ? "A.M." : "P.M.");
            cuspsOf("Placidus");
            const auto& g = chart_.Angles;
            double cusps[13], ascmc[10];
            const double phi = DegMin_To_Decimal(std::fabs(latitude)) * (latitude < 0 ? -1 : 1);
            swe_houses_armc(radToDeg(g.Natal_RAMC), phi, -radToDeg(g.Natal_Obliquity_Neg), 'P', cusps, ascmc);
            for (const int house : { 2, 3, 5, 6, 8, 9, 11, 12 }) {
                const double arcsec
                    = std::fabs(std::remainder(chart_.Houses.House_Cusps_Numbered[house] - cusps[house], 360.0)) * 3600;
                worst = std::max(worst, arcsec);
                EXPECT_LT(arcsec, 1.0) << "house " << house << " lat " << latitude << " step " << step;
            }
        }
    }
    std::printf("largest difference from the library's Placidus: %.4f\"\n", worst);
    EXPECT_TRUE(messages.empty());
}

TEST_F(Arithmetic, PlacidusAndKochHoldUpToSixtySixDegrees)
{
    for (const float latitude : { 66.00f, -66.00f, 45.00f, 0.0f }) {
        for (int hour = 1; hour <= 12; ++hour) {
            for (const char* ampm : { "A.M.", "P.M." }) {
                setNatal(latitude, latitude < 0 ? "South" : "North", float(hour) + 0.17f, ampm);
                for (const char* name : { "Placidus", "Koch" }) {
                    const auto cusps = cuspsOf(name);
                    for (int d = 1; d <= 12; ++d)
                        ASSERT_TRUE(std::isfinite(cusps[d])) << name << " lat " << latitude << " " << hour << ampm;
                    EXPECT_NEAR(chart_.Houses.House_Cusps_Numbered[1], chart_.Angles.Natal_Asc_Tropical, 1e-6) << name;
                    EXPECT_NEAR(chart_.Houses.House_Cusps_Numbered[10], chart_.Angles.Natal_MC_Tropical, 1e-6) << name;
                }
            }
        }
    }
    EXPECT_TRUE(messages.empty());
}

// ---- House labels, Part of Fortune, declinations of the angles ----

namespace {

void fixedSectors(HouseState& houses)
{
    for (int k = 1; k <= 12; ++k)
        houses.House_Cusps[k] = Reduce_To_360(90 + 30 * (k - 1));
}

QString labelOf(const HouseState& houses, int point)
{
    return houses.House_Labels.mid(10 * point - 10, 10);
}

QString selection(std::initializer_list<int> positions)
{
    QString s(2 * core::Num_Points, QLatin1Char('0'));
    for (int p : positions)
        s[p - 1] = QLatin1Char('1');
    return s;
}

} // namespace

TEST_F(Arithmetic, HouseLabelsOfTheFixedSectors)
{
    fixedSectors(chart_.Houses);
    const struct {
        double longitude;
        const char* label;
    } cases[] = {
        { 185, " 1ST HOUSE" },
        { 95, "10TH HOUSE" },
        { 0, " 7TH HOUSE" },
        { 359.5, " 6TH HOUSE" },
        { 359.99999, "     HOUSE" }, // pushed past 360: in no sector
        { 180, " 1ST HOUSE" }, // on a cusp: the sector that begins there
        { 180 - 1.0 / 72000, " 1ST HOUSE" }, // less than 0.1 arc-second before it: the next one
        { 179.99, "12TH HOUSE" },
        { 270, " 4TH HOUSE" },
        { 60, " 9TH HOUSE" },
    };
    core::Settings.Geo_Opts = selection({ 1 });
    for (const auto& c : cases) {
        chart_.Positions.Planet_Long[1] = c.longitude;
        Put_Planets_In_Houses(chart_, core::Settings.Geo_Opts, core::Tables.House_Names_Text);
        EXPECT_EQ(labelOf(chart_.Houses, 1), c.label) << "longitude " << c.longitude;
    }
    EXPECT_EQ(chart_.Houses.House_Labels.size(), 10 * core::Num_Points);
}

// The selection read from Geo_Opts: each chart's points, and those of either chart as a
// list and as a mask, the same whether the text is replaced or changed in place.
TEST_F(Arithmetic, SelectedPointsOfEachAndOfEitherChart)
{
    const int n = core::Num_Points;
    const auto expectSelection = [n](std::initializer_list<int> natal, std::initializer_list<int> transit) {
        const PointSelection got = selectionOf(core::Settings.Geo_Opts);
        std::vector<int> either;
        for (int k = 1; k <= n; ++k) {
            const bool inNatal = std::find(natal.begin(), natal.end(), k) != natal.end();
            const bool inTransit = std::find(transit.begin(), transit.end(), k) != transit.end();
            EXPECT_EQ(got.natal[std::size_t(k)], inNatal) << "point " << k;
            EXPECT_EQ(got.transit[std::size_t(k)], inTransit) << "point " << k;
            EXPECT_EQ(got.eitherMask[std::size_t(k)], inNatal || inTransit) << "point " << k;
            if (inNatal || inTransit)
                either.push_back(k);
        }
        EXPECT_FALSE(got.eitherMask[0]);
        ASSERT_EQ(got.inEitherCount, int(either.size()));
        for (std::size_t s = 0; s < either.size(); ++s)
            EXPECT_EQ(got.inEither[s], either[s]) << "entry " << s;
    };
    core::Settings.Geo_Opts = selection({ 1, 4, n + 2, n + 4, 2 * n });
    expectSelection({ 1, 4 }, { 2, 4, n });
    core::Settings.Geo_Opts[0] = QLatin1Char('0'); // in place
    expectSelection({ 4 }, { 2, 4, n });
    core::Settings.Geo_Opts = "101"; // short: the transit chart selects nothing
    expectSelection({ 1, 3 }, {});
    core::Settings.Geo_Opts.clear();
    expectSelection({}, {});
}

TEST_F(Arithmetic, HouseLabelsFollowTheSelectionOfEitherChart)
{
    fixedSectors(chart_.Houses);
    const int n = core::Num_Points;
    core::Settings.Geo_Opts = selection({ 1, n + 2 }); // Sun natal, Mercury transit only
    chart_.Positions.Planet_Long[1] = 185;
    chart_.Positions.Planet_Long[2] = 95;
    chart_.Positions.Planet_Long[3] = 0;
    Put_Planets_In_Houses(chart_, core::Settings.Geo_Opts, core::Tables.House_Names_Text);
    EXPECT_EQ(labelOf(chart_.Houses, 1), " 1ST HOUSE");
    EXPECT_EQ(labelOf(chart_.Houses, 2), "10TH HOUSE");
    EXPECT_EQ(labelOf(chart_.Houses, 3), "          ");

    core::Settings.Geo_Opts = "1"; // a short selection: missing characters are not selected
    Put_Planets_In_Houses(chart_, core::Settings.Geo_Opts, core::Tables.House_Names_Text);
    EXPECT_EQ(labelOf(chart_.Houses, 1), " 1ST HOUSE");
    EXPECT_EQ(labelOf(chart_.Houses, 2), "          ");
}

// The names come from the house name text as it is at each call: replaced, changed in
// place, or shorter than twelve names (blanks for the missing characters).
TEST_F(Arithmetic, HouseLabelsFollowTheHouseNamesAsTheyChange)
{
    fixedSectors(chart_.Houses);
    core::Settings.Geo_Opts = selection({ 1, 2 });
    chart_.Positions.Planet_Long[1] = 185; // sector 4
    chart_.Positions.Planet_Long[2] = 95; // sector 1
    QString& names = core::Tables.House_Names_Text;
    const QString kept = names;
    Put_Planets_In_Houses(chart_, core::Settings.Geo_Opts, core::Tables.House_Names_Text);
    EXPECT_EQ(labelOf(chart_.Houses, 1), " 1ST HOUSE");

    names = QStringLiteral("AAAABBBBCCCCDDDD");
    Put_Planets_In_Houses(chart_, core::Settings.Geo_Opts, core::Tables.House_Names_Text);
    EXPECT_EQ(labelOf(chart_.Houses, 1), "DDDD HOUSE");
    EXPECT_EQ(labelOf(chart_.Houses, 2), "AAAA HOUSE");

    names[13] = QLatin1Char('x'); // in place: the text is detached from any copy kept
    Put_Planets_In_Houses(chart_, core::Settings.Geo_Opts, core::Tables.House_Names_Text);
    EXPECT_EQ(labelOf(chart_.Houses, 1), "DxDD HOUSE");

    names = QStringLiteral("AAAABBBBCCCCDD");
    Put_Planets_In_Houses(chart_, core::Settings.Geo_Opts, core::Tables.House_Names_Text);
    EXPECT_EQ(labelOf(chart_.Houses, 1), "DD   HOUSE");
    names.clear();
    Put_Planets_In_Houses(chart_, core::Settings.Geo_Opts, core::Tables.House_Names_Text);
    EXPECT_EQ(labelOf(chart_.Houses, 2), "     HOUSE");

    names = kept;
    Put_Planets_In_Houses(chart_, core::Settings.Geo_Opts, core::Tables.House_Names_Text);
    EXPECT_EQ(labelOf(chart_.Houses, 2), "10TH HOUSE");
}

TEST_F(Arithmetic, HouseLabelsWithRealCuspsAndEmptySectors)
{
    setNatal();
    cuspsOf("Placidus");
    core::Settings.Geo_Opts = selection({ 1, 2 });
    chart_.Positions.Planet_Long[1] = 30; // between house 1 (24.30) and house 2 (61.17)
    chart_.Positions.Planet_Long[2] = 300; // house 11 starts at 299.06
    Put_Planets_In_Houses(chart_, core::Settings.Geo_Opts, core::Tables.House_Names_Text);
    EXPECT_EQ(labelOf(chart_.Houses, 1), " 1ST HOUSE");
    EXPECT_EQ(labelOf(chart_.Houses, 2), "11TH HOUSE");

    for (int d = 1; d <= 12; ++d)
        chart_.Houses.House_Cusps[d] = 100; // every sector empty
    Put_Planets_In_Houses(chart_, core::Settings.Geo_Opts, core::Tables.House_Names_Text);
    EXPECT_EQ(labelOf(chart_.Houses, 1), "     HOUSE");
    // Cusps out of order: sectors overlap, and the last sector that holds the point names
    // its house (sector d by the name text's entry d: sector 1 is the 10th house, sector 4
    // the 1st). Sectors 2 (200 to 100) and 3 (100 to 20) wrap past 0 degrees, and so does
    // sector 12 (340 to the first cusp, 150).
    const double cusps[] = { 0, 150, 200, 100, 20, 40, 60, 80, 120, 140, 250, 320, 340 };
    std::copy(std::begin(cusps), std::end(cusps), chart_.Houses.House_Cusps.begin());
    const struct {
        double longitude;
        const char* label;
    } overlapping[] = {
        { 30, " 9TH HOUSE" }, // in sectors 2, 4 and 12
        { 300, " 7TH HOUSE" }, // in sectors 2, 3 and 10
        { 170, " 6TH HOUSE" }, // in sectors 1, 3 and 9
    };
    for (const auto& c : overlapping) {
        chart_.Positions.Planet_Long[1] = c.longitude;
        Put_Planets_In_Houses(chart_, core::Settings.Geo_Opts, core::Tables.House_Names_Text);
        EXPECT_EQ(labelOf(chart_.Houses, 1), c.label) << "longitude " << c.longitude;
    }
}

// Cusps in order round the circle (the usual case, looked up by counting the cusps below
// a point) against the definition: a point's house is the last sector whose span holds it.
TEST_F(Arithmetic, HouseLabelsOfCuspsInOrderFollowTheSectorsThatHoldThePoints)
{
    const auto holdingSector = [](const std::array<double, 14>& cusps, double longitude) {
        const double x = longitude + 1.0 / 36000;
        int found = 0;
        for (int d = 1; d <= 12; ++d) {
            const double start = cusps[std::size_t(d)], end = cusps[std::size_t(d == 12 ? 1 : d + 1)];
            const bool holds = start <= end ? x >= start && x < end : (x >= start && x < 360) || (x >= 0 && x < end);
            if (holds)
                found = d;
        }
        return found;
    };
    core::Settings.Geo_Opts = QString(2 * core::Num_Points, QLatin1Char('1'));
    const QString& names = core::Tables.House_Names_Text;
    std::mt19937 random(15122026);
    std::uniform_real_distribution<double> unit(0, 1);
    std::array<double, 14> cusps {};
    std::array<double, core::Num_Points + 1> longs {};
    int checked = 0;
    for (int chart = 0; chart < 400; ++chart) {
        SCOPED_TRACE(testing::Message() << "chart " << chart);
        // Sectors of uneven widths from a random start, some of them empty (two equal cusps),
        // one with a cusp at 0 or at the last double below 360.
        std::array<double, 12> widths {};
        double total = 0;
        for (int d = 0; d < 12; ++d)
            total += widths[std::size_t(d)] = chart % 5 == 1 && d % 4 == 2 ? 0 : 0.2 + unit(random);
        const double start = chart % 7 == 3 ? 0 : chart % 7 == 4 ? std::nextafter(360.0, 0.0) : 360 * unit(random);
        double at = start;
        for (int d = 1; d <= 12; ++d) {
            cusps[std::size_t(d)] = at >= 360 ? at - 360 : at;
            at += 360 * widths[std::size_t(d - 1)] / total;
        }
        // Points anywhere, on a cusp less the push, just short of one, and at the ends.
        for (int p = 1; p <= 20; ++p) {
            const double cusp = cusps[std::size_t(p % 12 + 1)];
            longs[std::size_t(p)] = p % 5 == 0 ? cusp - 1.0 / 36000
                : p % 5 == 1                   ? std::nextafter(cusp - 1.0 / 36000, -1.0)
                : p == 2                       ? 0
                : p == 3                       ? 359.99999
                                               : 360 * unit(random);
        }
        const QString labels = houseLabels(cusps, longs, core::Settings.Geo_Opts, core::Tables.House_Names_Text);
        for (int p = 1; p <= 20; ++p) {
            const int d = holdingSector(cusps, longs[std::size_t(p)]);
            const QString expected = (d == 0 ? QStringLiteral("    ") : names.mid(4 * d - 4, 4)) + " HOUSE";
            EXPECT_EQ(labels.mid(10 * p - 10, 10), expected) << "point " << p << " at " << longs[std::size_t(p)];
            checked += d != 0;
        }
    }
    EXPECT_GT(checked, 7000);
}

TEST_F(Arithmetic, PartOfFortuneIsMoonPlusAscendantMinusSun)
{
    chart_.Positions.Planet_Long[1] = 350;
    chart_.Positions.Planet_Long[4] = 10;
    chart_.Angles.Natal_Asc = 100;
    Calc_Part_Of_Fortune(chart_.Positions, chart_.Angles);
    EXPECT_DOUBLE_EQ(chart_.Angles.Natal_PartOfFortune, 120);
    chart_.Positions.Planet_Long[1] = 10;
    chart_.Positions.Planet_Long[4] = 350;
    chart_.Angles.Natal_Asc = 30;
    Calc_Part_Of_Fortune(chart_.Positions, chart_.Angles);
    EXPECT_DOUBLE_EQ(chart_.Angles.Natal_PartOfFortune, 10);
}

TEST_F(Arithmetic, DeclinationsOfTheAngles)
{
    chart_.Angles.Chart_Obliquity_Neg = -degToRad(23.44);
    const struct {
        double angle, decl;
        char flag;
    } cases[] = { { 0, 0, 'r' }, { 90, 23.44, 'f' }, { 270, -23.44, 'r' }, { 180, 0, 'f' }, { 30, 11.47, 'r' } };
    for (const auto& c : cases) {
        chart_.Angles.Natal_Asc = c.angle;
        chart_.Angles.Natal_MC = c.angle;
        chart_.Angles.Natal_PartOfFortune = c.angle;
        Calc_Angle_Declinations(
            chart_.Angles, true, context_.angles); // point 20 the Part of Fortune, as outside a computation
        EXPECT_NEAR(chart_.Angles.Natal_Asc_Decl, c.decl, 0.01) << "angle " << c.angle;
        EXPECT_NEAR(chart_.Angles.Natal_MC_Decl, c.decl, 0.01);
        EXPECT_NEAR(chart_.Angles.Natal_PartOfFortune_Decl, c.decl, 0.01);
        EXPECT_EQ(chart_.Angles.Angle_Decl_Flags, QString(3, QLatin1Char(c.flag))) << "angle " << c.angle;
    }
}

TEST_F(Arithmetic, AngleDeclinationsTakeTheObliquitysSineAndCosineAsComputed)
{
    // The angles keep the sine and cosine of their obliquity for the angles' declinations:
    // the very numbers std::sin and std::cos give, for the chart's obliquity and for any
    // other (an obliquity set by hand).
    setNatal();
    Calc_Chart_Angles(context_, modes_.zodiac, 0, chart_.Input, chart_.Angles);
    const auto same
        = [](double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); };
    const double chart = -chart_.Angles.Chart_Obliquity_Neg;
    for (const double eps : { chart, std::nextafter(chart, 1.0), -chart, degToRad(23.44) }) {
        const SineCosine kept = obliquitySineCosine(eps, context_.angles);
        EXPECT_TRUE(same(kept.sine, std::sin(eps)) && same(kept.cosine, std::cos(eps))) << eps;
    }
    const double ascendant = chart_.Angles.Natal_Asc;
    Calc_Angle_Declinations(chart_.Angles, true, context_.angles);
    const double sinA = Sin_Deg(ascendant);
    EXPECT_TRUE(same(chart_.Angles.Natal_Asc_Decl,
        Rect_To_Spherical(Cos_Deg(ascendant), std::cos(chart) * sinA, std::sin(chart) * sinA)));
}

TEST_F(Arithmetic, OnlyThePointTwentyInUseIsRecomputed)
{
    chart_.Angles.Chart_Obliquity_Neg = -degToRad(23.44);
    chart_.Angles.Natal_Asc = 10;
    chart_.Angles.Natal_MC = 280;
    chart_.Angles.Natal_PartOfFortune = 90;
    chart_.Angles.Natal_Vertex = 200;
    chart_.Angles.Natal_Vertex_Decl = 99;
    Calc_Angle_Declinations(chart_.Angles, true, context_.angles);
    EXPECT_EQ(chart_.Angles.Natal_Vertex_Decl, 99);
    EXPECT_NEAR(chart_.Angles.Natal_PartOfFortune_Decl, 23.44, 1e-9);
    EXPECT_EQ(chart_.Angles.Angle_Decl_Flags, "rrf");

    chart_.Angles.Natal_PartOfFortune_Decl = 77;
    Calc_Angle_Declinations(chart_.Angles, false, context_.angles);
    EXPECT_EQ(chart_.Angles.Natal_PartOfFortune_Decl, 77);
    EXPECT_LT(chart_.Angles.Natal_Vertex_Decl, 0);
    EXPECT_EQ(chart_.Angles.Angle_Decl_Flags, "rrf");
}

TEST_F(Arithmetic, RectToSphericalAtThePoles)
{
    for (const auto& [z, decl] : std::vector<std::pair<double, double>> { { 1, 90 }, { 0, 0 }, { -2, -90 } })
        EXPECT_EQ(Rect_To_Spherical(0, 0, z), decl) << "z " << z;
}

// ---- Midpoint tables ----

TEST_F(Arithmetic, NearMidpointsOnTheShorterArc)
{
    const struct {
        double a, b, m;
    } cases[]
        = { { 10, 350, 0 }, { 100, 200, 150 }, { 80, 260, 170 }, { 350, 10, 0 }, { 0, 90, 45 }, { 300, 100, 20 } };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(nearMidpoint(c.a, c.b), c.m) << c.a << " and " << c.b;
}

TEST_F(Arithmetic, MidpointTablesOfTheSelectedPoints)
{
    const int n = core::Num_Points;
    chart_.Midpoints = {};
    chart_.Midpoints.tables().Natal_Geo_Long_Midpoints[1][4] = -1; // an earlier run's value
    chart_.Midpoints.tables().Natal_Geo_Long_Midpoints[2][2] = -2;
    core::Settings.Geo_Opts = selection({ 1, 2, n + 3 }); // point 3 selected for the transit only
    auto& r = chart_.Results;
    r.Natal_Geo_Long[1] = 10, r.Natal_Geo_Long[2] = 350, r.Natal_Geo_Long[3] = 100, r.Natal_Geo_Long[4] = 200;
    r.Natal_Geo_Decl[1] = 20, r.Natal_Geo_Decl[2] = -10, r.Natal_Geo_Decl[3] = 4;
    r.Natal_Helio_Long[1] = 100, r.Natal_Helio_Long[2] = 200, r.Natal_Helio_Long[3] = 80;
    r.Natal_Helio_Lat[1] = 1, r.Natal_Helio_Lat[2] = -2;
    r.Transit_Geo_Long[1] = 80, r.Transit_Geo_Long[3] = 260;
    r.Transit_Helio_Long[2] = 0, r.Transit_Helio_Long[3] = 90;

    Calc_Natal_Midpoints(chart_, selectionOf(core::Settings.Geo_Opts));
    Calc_Transit_Midpoints(chart_, selectionOf(core::Settings.Geo_Opts));
    const auto& t = chart_.Midpoints.tables();
    EXPECT_EQ(t.Natal_Geo_Long_Midpoints[1][2], 0);
    EXPECT_EQ(t.Natal_Geo_Long_Midpoints[2][3], 45);
    EXPECT_EQ(t.Natal_Geo_Long_Midpoints[1][3], 55); // a transit-only point takes part in the natal tables
    EXPECT_EQ(t.Natal_Geo_Decl_Midpoints[1][2], 5);
    EXPECT_EQ(t.Natal_Helio_Long_Midpoints[1][2], 150);
    EXPECT_EQ(t.Natal_Helio_Lat_Midpoints[1][2], -0.5);
    EXPECT_EQ(t.Transit_Geo_Long_Midpoints[1][3], 170);
    EXPECT_EQ(t.Transit_Helio_Long_Midpoints[2][3], 45);
    EXPECT_EQ(t.Natal_Geo_Long_Midpoints[1][4], -1) << "an unselected point keeps its old value";
    EXPECT_EQ(t.Natal_Geo_Long_Midpoints[2][2], -2) << "the diagonal is never written";
    for (const MidpointTable* table :
        { &t.Natal_Geo_Long_Midpoints, &t.Natal_Geo_Decl_Midpoints, &t.Natal_Helio_Long_Midpoints,
            &t.Natal_Helio_Lat_Midpoints, &t.Transit_Geo_Long_Midpoints, &t.Transit_Helio_Long_Midpoints }) {
        for (int i = 1; i <= 3; ++i) {
            for (int j = 1; j <= 3; ++j) {
                if (i != j) {
                    EXPECT_EQ((*table)[i][j], (*table)[j][i]) << i << "," << j;
                }
            }
        }
    }
}
