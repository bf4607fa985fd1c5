#include "engine/ClockTime.h"

#include "engine/AngleMath.h"
#include "platform/Conversions.h"

namespace engine {

namespace {

// Gregorian year, month and day of a Julian day number (Fliegel and Van Flandern).
ClockTime civilDate(double dayNumber)
{
    long long l = static_cast<long long>(dayNumber) + 68569;
    const long long n = 4 * l / 146097;
    l = l - (146097 * n + 3) / 4;
    const long long i = 4000 * (l + 1) / 1461001;
    l = l - 1461 * i / 4 + 31;
    const long long j = 80 * l / 2447;
    ClockTime t;
    t.day = l - 2447 * j / 80;
    l = j / 11;
    t.month = j + 2 - 12 * l;
    t.year = 100 * (n - 49) + i + l;
    return t;
}

} // namespace

ClockTime clockTimeOf(double jd)
{
    // Clock time on the 12-hour clock (jd's fraction is 0 at noon), packed hours.minutes.
    double f = jd - Int(jd);
    bool pm = true;
    if (f >= 0.5) {
        pm = false;
        f -= 0.5;
    }
    double t = Decimal_To_DegMin(f * 24);
    if (t < 1)
        t += 12;
    const double hour = Int(t);
    const double minute = platform::roundHalfEven((t - hour) * 100);

    // Minutes since midnight, with the carry of a minute rounded up to 60.
    long long total = (static_cast<long long>(hour) % 12 + (pm ? 12 : 0)) * 60 + static_cast<long long>(minute);
    double dayNumber = Int(jd + 0.5);
    if (total >= 1440) {
        total -= 1440;
        dayNumber += 1;
    }
    const long long h24 = total / 60;
    ClockTime clock = civilDate(dayNumber);
    clock.hour = int(h24 % 12 == 0 ? 12 : h24 % 12);
    clock.minute = int(total % 60);
    clock.pm = h24 >= 12;
    return clock;
}

} // namespace engine
