// The time rules of the predictive windows (natal instant, local clock of a result,
// progression) and the return searches, on straight-line fake ephemerides.
#include "predictivecalc/PredictiveCalc.h"

#include <QDate>
#include <cmath>
#include <gtest/gtest.h>

using namespace predictivecalc;

namespace {

constexpr double Second = 1.0 / 86400;

// Julian day (universal time) of a civil date and clock time.
double jd(int y, int m, int d, int h = 0, int mi = 0, double s = 0)
{
    return double(QDate(y, m, d).toJulianDay()) - 0.5 + (h * 3600 + mi * 60 + s) * Second;
}

std::string clockText(const LocalClock& c)
{
    char buf[64];
    std::snprintf(
        buf, sizeof buf, "%d/%d/%d %d:%02d %s", c.month, c.day, c.year, c.hour, c.minute, c.am ? "A.M." : "P.M.");
    return buf;
}

double reduce(double a)
{
    a = std::fmod(a, 360);
    return a < 0 ? a + 360 : a;
}

// A body moving in a straight line: longitude `at` at instant t0, `speed` degrees a day.
LongitudeAt straightLine(double t0, double at, double speed)
{
    return [=](double t) -> std::optional<double> { return reduce(at + speed * (t - t0)); };
}

} // namespace

TEST(NatalInstant, ClockTimeZoneAndHalfOfTheDay)
{
    const struct {
        double hour, minute;
        bool am;
        double zone, fraction;
    } cases[] = {
        { 12, 30, false, 5, (0.5 + 5) / 24 + 0.5 }, // 12:30 P.M. counts as 0:30 before the half day
        { 12, 30, true, 5, (0.5 + 5) / 24 }, // 12:30 A.M.
        { 12, 30, false, -5.5, (0.5 - 5.5) / 24 + 0.5 },
        { 9, 45, true, 0, 9.75 / 24 },
        { 11, 59, false, 0, (11 + 59 / 60.0) / 24 + 0.5 },
    };
    for (const auto& c : cases) {
        const NatalInstant n = natalInstant({ 3, 5, 1975, c.hour, c.minute, c.am, c.zone });
        EXPECT_NEAR(n.fraction, c.fraction, 1e-7) << c.hour << ":" << c.minute << (c.am ? " AM " : " PM ") << c.zone;
        EXPECT_EQ(n.dayNumber, QDate(1975, 3, 5).toJulianDay());
        EXPECT_DOUBLE_EQ(n.jd, n.dayNumber + n.fraction - 0.5);
        EXPECT_EQ(n.Natal_Hour, float(c.hour + c.minute / 100));
    }
}

TEST(LocalClock, SecondsRoundTheMinuteAndCarriesMoveTheHalfDayAndDate)
{
    const struct {
        double ut, zone;
        const char* expected;
    } cases[] = {
        { jd(2024, 3, 5, 14, 10, 29.8), 0, "3/5/2024 2:10 P.M." },
        { jd(2024, 3, 5, 14, 10, 30.2), 0, "3/5/2024 2:11 P.M." },
        { jd(2023, 12, 31, 23, 59, 31), 0, "1/1/2024 12:00 A.M." }, // into the next year
        { jd(2024, 3, 5, 11, 59, 40), 0, "3/5/2024 12:00 P.M." }, // noon, same date
        { jd(2024, 3, 5, 0, 59, 40), 0, "3/5/2024 1:00 A.M." },
        { jd(2024, 3, 5, 12, 59, 40), 0, "3/5/2024 1:00 P.M." },
        { jd(2024, 3, 5, 0, 20), 0, "3/5/2024 12:20 A.M." },
        { jd(2024, 3, 5, 12, 20), 0, "3/5/2024 12:20 P.M." },
        { jd(2024, 3, 5, 20, 0), -5.5, "3/6/2024 1:30 A.M." }, // east of Greenwich: later
        { jd(2024, 3, 5, 3, 0), 5, "3/4/2024 10:00 P.M." }, // west: earlier
        { jd(2024, 2, 28, 23, 59, 45), 0, "2/29/2024 12:00 A.M." },
    };
    for (const auto& c : cases)
        EXPECT_EQ(clockText(localClock(c.ut, c.zone)), c.expected) << std::fixed << c.ut << " zone " << c.zone;
}

TEST(Progression, ADayOfMotionForEveryYearOfLife)
{
    // Born 1 January 1960, 12:00 P.M. at Greenwich; progressed to 1 January 1990: 10958
    // days, 30.00201 days of motion, 12 hours 2 minutes 53 seconds on 31 January 1960.
    const NatalInstant natal = natalInstant({ 1, 1, 1960, 12, 0, false, 0 });
    EXPECT_DOUBLE_EQ(natal.jd, jd(1960, 1, 1, 12));
    const Progression p = progression(natal, dayNumberOf(1, 1, 1990));
    EXPECT_DOUBLE_EQ(p.targetJD, jd(1990, 1, 1, 12));
    EXPECT_NEAR(p.progressedJD - natal.jd, 30.00201, 1e-5);
    EXPECT_EQ(clockText(localClock(p.progressedJD, 0)), "1/31/1960 12:03 P.M.");

    // The birth date itself gives the natal moment back, to the minute.
    const NatalInstant evening = natalInstant({ 3, 5, 1975, 10, 45, false, 5 });
    const Progression same = progression(evening, dayNumberOf(3, 5, 1975));
    EXPECT_EQ(clockText(localClock(same.progressedJD, 5)), "3/5/1975 10:45 P.M.");

    // 365 days later: 0.99934 day of motion, 57 seconds short of the next day's birth time.
    const NatalInstant morning = natalInstant({ 1, 1, 1960, 10, 30, true, 0 });
    const Progression year = progression(morning, dayNumberOf(12, 31, 1960));
    EXPECT_NEAR(year.progressedJD - morning.jd, 0.99934, 1e-5);
    EXPECT_EQ(clockText(localClock(year.progressedJD, 0)), "1/2/1960 10:29 A.M.");

    // A date before the birth progresses backwards.
    const Progression before = progression(natal, dayNumberOf(1, 1, 1930));
    EXPECT_LT(before.progressedJD, natal.jd);
}

TEST(SignedSeparation, PositiveOncePastTheNatalPlaceAndContinuousThroughAries)
{
    const struct {
        double body, natal, expected;
    } cases[] = {
        { 101, 100, 1 },
        { 99, 100, -1 },
        { 1, 359, 2 },
        { 359, 1, -2 },
        { 0.1, 359.9, 0.2 },
        { 359.9, 0.1, -0.2 },
        { 100, 100, -0 },
        { 279, 100, 179 },
        { 281, 100, -179 },
    };
    for (const auto& c : cases)
        EXPECT_NEAR(signedSeparation(c.body, c.natal), c.expected, 1e-9) << c.body << " from " << c.natal;
}

TEST(SolarReturn, YearOfTheLastBirthdayAndTheSevenDayWindow)
{
    const NatalFields born { 3, 10, 1980, 12, 0, false, 0 };
    EXPECT_EQ(solarReturnYear(born, dayNumberOf(2, 1, 2024)), 2023);
    EXPECT_EQ(solarReturnYear(born, dayNumberOf(3, 10, 2024)), 2024); // 16071 days, 44.0008 years

    // A Sun that comes back exactly one tropical year later each year, crossing 0 Aries.
    const NatalInstant natal = natalInstant(born);
    const double speed = 360 / Tropical_Year;
    const double found = solarReturn(born, dayNumberOf(2, 1, 2024), 359.9, straightLine(natal.jd, 359.9, speed));
    EXPECT_NEAR(found, natal.jd + 43 * Tropical_Year, 1e-4);

    // The window runs from the universal midnight three days before the birthday of the
    // year to the midnight four days after it.
    const double birthday = jd(2023, 3, 10);
    const struct {
        double offset;
        bool found;
    } edges[] = { { -2.9, true }, { -3.1, false }, { 3.9, true }, { 4.1, false } };
    for (const auto& e : edges) {
        const double target = birthday + e.offset;
        const LongitudeAt sun = straightLine(natal.jd, 200, 360 * 43 / (target - natal.jd));
        const double t = solarReturn(born, dayNumberOf(2, 1, 2024), 200, sun);
        if (e.found) {
            EXPECT_NEAR(t, target, 1e-4) << e.offset;
        } else {
            EXPECT_EQ(t, 0) << e.offset;
        }
    }
}

TEST(LunarReturn, TheLastOneOnOrBeforeTheLocalReturnDate)
{
    // Returns at 10h UT of 5 March 2024 and every 27.3 days around it; zone 5 (local date
    // of that return: 5 March).
    const double at = jd(2024, 3, 5, 10);
    const double period = 27.321661;
    const LongitudeAt moon = straightLine(at, 123.4, 360 / period);
    const float zone = 5.0f / 24;
    EXPECT_NEAR(lunarReturn(dayNumberOf(3, 5, 2024), zone, 123.4, moon), at, 1e-4);
    EXPECT_NEAR(lunarReturn(dayNumberOf(3, 20, 2024), zone, 123.4, moon), at, 1e-4);
    EXPECT_NEAR(lunarReturn(dayNumberOf(3, 4, 2024), zone, 123.4, moon), at - period, 1e-4);
    // The local day decides: 10h UT is still 4 March 21h local 13 hours west.
    EXPECT_NEAR(lunarReturn(dayNumberOf(3, 4, 2024), 13.0f / 24, 123.4, moon), at, 1e-4);

    // A body too slow to come back within the 32 trial days: none.
    EXPECT_EQ(lunarReturn(dayNumberOf(3, 20, 2024), zone, 10, straightLine(at, 50, 1)), 0);

    // An instant the ephemeris refuses stops the search.
    const LongitudeAt edge = [&moon, at](double t) { return t < at - 3 ? moon(t) : std::nullopt; };
    EXPECT_THROW(lunarReturn(dayNumberOf(3, 5, 2024), zone, 123.4, edge), ReturnSearchRefused);
}

TEST(ReturnSearch, TheOppositionJumpIsNoReturn)
{
    // During this day the body passes the point opposite its natal place, where the
    // separation jumps from +180 to -180: the secant is thrown out, nothing is found.
    const double day = jd(2024, 3, 5);
    const LongitudeAt moon = straightLine(day + 0.5, 280, 13);
    EXPECT_EQ(Find_Exact_Date_and_Time(100, day, 1, moon), 0);
    // The same body finds its natal place where it passes it.
    const double t = Find_Exact_Date_and_Time(280 - 6.5, day, 1, moon);
    EXPECT_NEAR(t, day, 1e-4);
    EXPECT_EQ(SecantMethod(day, day + 1, 0.00007, 100, 100, moon), 0);
}
