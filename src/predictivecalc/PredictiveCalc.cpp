/*
 * Turns typed birth data and dates into Julian days, converts instants back to local clock time,
 * and searches for the moment a body returns to its natal longitude. The searches are layered:
 * solarReturn and lunarReturn choose the days, Find_Exact_Date_and_Time tests each day, and
 * SecantMethod refines a hit. Longitudes come from the caller's function, and an instant it
 * refuses ends the search with an exception.
 */
#include "predictivecalc/PredictiveCalc.h"

#include "engine/AngleMath.h"
#include "engine/Calendar.h"

#include <QDate>
#include <algorithm>
#include <cmath>

namespace predictivecalc {

using engine::Int;

double dayNumberOf(double month, double day, double year)
{
    return engine::typedDateDayNumber(year, month, day);
}

NatalInstant natalInstant(const NatalFields& natal)
{
    NatalInstant n;
    n.dayNumber = dayNumberOf(natal.month, natal.day, natal.year);
    n.Natal_Hour = float(natal.hour + natal.minute / 100);
    float t = n.Natal_Hour;
    if (Int(n.Natal_Hour) == 12)
        t = n.Natal_Hour - 12;
    // A negative clock (a file's "-1" minute) is converted by its size, sign kept.
    const double clock = t < 0 ? -engine::DegMin_To_Decimal(-double(t)) : engine::DegMin_To_Decimal(double(t));
    // Adding the zone turns local time into universal time: 3:00 P.M. in zone 5 gives (3 + 5) /
    // 24, and with the half day added below 0.833.
    n.fraction = (clock + natal.zone) / 24;
    if (!natal.am)
        n.fraction += 0.5;
    n.jd = n.dayNumber + n.fraction - 0.5;
    return n;
}

LocalClock localClock(double universalJD, double zoneHours)
{
    const double local = universalJD - zoneHours / 24;
    LocalClock c;
    // Instants come from the ephemeris' range; the bound only keeps the conversion defined.
    QDate date = QDate::fromJulianDay(qint64(std::clamp(std::floor(local + 0.5), 0.0, 1e8)));

    // The fraction from noon: below one half the afternoon, from one half the morning.
    double e = local - std::floor(local);
    c.am = false;
    if (e >= 0.5) {
        c.am = true;
        e -= 0.5;
    }
    e *= 24;
    if (e < 1)
        e += 12;
    int hour = int(std::floor(e));
    int minute = int(Int((e - hour) * 60));
    const int second = int(Int(((e - hour) * 60 - minute) * 60));
    if (second >= 30) {
        ++minute;
        if (minute >= 60) {
            ++hour;
            minute -= 60;
            if (hour == 12) {
                // 11:59:30 A.M. is noon; 11:59:30 P.M. is midnight, the start of the next day.
                if (!c.am)
                    date = date.addDays(1);
                c.am = !c.am;
            }
        }
    }
    // 12:59:30 rounds to 1:00 of the same half of the day.
    if (hour == 13)
        hour = 1;
    c.hour = hour;
    c.minute = minute;
    c.year = date.year();
    c.month = date.month();
    c.day = date.day();
    return c;
}

Progression progression(const NatalInstant& natal, double targetDayNumber)
{
    Progression p;
    p.targetJD = targetDayNumber + natal.fraction - 0.5;
    // One day after birth stands for a year of life: a target 3652.422 days after birth gives an
    // instant 10 days after it.
    p.progressedJD = natal.jd + (p.targetJD - natal.jd) / Tropical_Year;
    return p;
}

double signedSeparation(double longitude, double natalLongitude)
{
    const double e = natalLongitude - longitude;
    double m = std::fabs(e);
    if (m > 180)
        m = 360 - m;
    // Handles the wrap at 0 degrees: longitude 5 against natal 355 gives e = 350 and a result of
    // +10; longitude 355 against natal 5 gives -10.
    return (e > -180 && e < 0) || e >= 180 ? m : -m;
}

namespace {

double separationAt(double jd, double natalLongitude, const LongitudeAt& longitudeAt)
{
    const std::optional<double> longitude = longitudeAt(jd);
    if (!longitude)
        throw ReturnSearchRefused { jd };
    return signedSeparation(*longitude, natalLongitude);
}

} // namespace

double SecantMethod(
    double X0, double X1, double Tolerance, int MaxIterations, double TargetLong, const LongitudeAt& longitudeAt)
{
    for (int iteration = 1; iteration <= MaxIterations; ++iteration) {
        const double f1 = separationAt(X1, TargetLong, longitudeAt);
        const double f0 = separationAt(X0, TargetLong, longitudeAt);
        double step = 0;
        // Equal separations leave no slope to follow, so the midpoint is taken; step stays 0 and
        // the tolerance test then returns it.
        if (f1 - f0 == 0)
            X1 = (X0 + X1) / 2;
        else
            step = (X1 - X0) / (f1 - f0) * f1;
        // Rejects the jump from +180 to -180 opposite the natal place, which also looks like a
        // change of sign.
        if (std::fabs(f1 - f0) > 20 && iteration >= 2)
            return 0;
        if (std::fabs(step) < Tolerance)
            return X1;
        X0 = X1;
        if (std::fabs(step) >= 1.001)
            return 0;
        X1 = X1 - step;
    }
    return X1;
}

double Find_Exact_Date_and_Time(double natalLongitude, double StartJD, int Days, const LongitudeAt& longitudeAt)
{
    const double last = StartJD + Days - 1;
    double result = 0;
    for (double x = StartJD; x <= last; x += 1) {
        const double f1 = separationAt(x + 1, natalLongitude, longitudeAt);
        const double f0 = separationAt(x, natalLongitude, longitudeAt);
        // Share of the day between the crossing and the day's end: separations -4 and 9 give 9 /
        // 13 = 0.69, a hit, while 2 and 15 give 1.15 and are skipped.
        const double ratio = f1 - f0 == 0 ? 1000 : f1 / (f1 - f0);
        if (std::fabs(ratio) < 1.001) {
            const double r = SecantMethod(x, x + 1, 0.00007, 100, natalLongitude, longitudeAt);
            // Accepted when it lies in the day, judged on its value to four decimals.
            const double r4 = std::round(r * 10000) / 10000;
            // Separations -15 and -2 pass the ratio test with -0.15, but their crossing lies after
            // x + 1, so it is left to the next day.
            if (x <= r4 && r4 < x + 1)
                result = r;
        }
    }
    return result;
}

int solarReturnYear(const NatalFields& natal, double returnDayNumber)
{
    const double n = dayNumberOf(natal.month, natal.day, natal.year);
    // Whole years lived, rounded down: a birth on 1 June 1980 and a return date of 1 March 2020
    // give 39, so 2019.
    const double y = natal.year + std::floor((returnDayNumber - n) / Tropical_Year);
    return int(std::llround(std::clamp(y, -1e6, 1e6)));
}

double solarReturn(
    const NatalFields& natal, double returnDayNumber, double natalLongitude, const LongitudeAt& sunLongitude)
{
    const int y = solarReturnYear(natal, returnDayNumber);
    const double start = dayNumberOf(natal.month, natal.day, y) - 0.5 - 3.0;
    return Find_Exact_Date_and_Time(natalLongitude, start, 7, sunLongitude);
}

double lunarReturn(double returnDayNumber, double zoneDays, double natalLongitude, const LongitudeAt& moonLongitude)
{
    const double first = returnDayNumber - 0.5 + zoneDays;
    // Goes backwards from the return date, so the first hit is the latest return. The Moon circles
    // the zodiac in about 27.3 days, which this span exceeds.
    for (int k = 0; k <= 31; ++k) {
        const double t = Find_Exact_Date_and_Time(natalLongitude, first - k, 1, moonLongitude);
        if (t != 0)
            return t;
    }
    return 0;
}

} // namespace predictivecalc
