#pragma once
// The calculations of the progression, solar-arc and return windows, as pure functions of
// the numbers typed in a window and of a longitude source. Julian days are universal
// time and a day's fraction 0 is its noon; zones are hours positive west of Greenwich
// (local time = universal time - zone); a year of life is 365.2422 days.
#include <functional>
#include <optional>

namespace predictivecalc {

inline constexpr double Tropical_Year = 365.2422;

// The natal block of a window as numbers (empty or partly numeric fields read leniently).
struct NatalFields {
    double month = 0, day = 0, year = 0;
    double hour = 0, minute = 0; // 12-hour clock
    bool am = true; // optAM selected
    double zone = 0; // txtTZ
};

// The natal instant: the day number N of the birth date (N - 0.5 is its midnight), the
// packed clock time Natal_Hour (single precision, hours + minutes / 100), the day fraction
// F (clock time and zone, in days from midnight; 12:xx counts as 0:xx before the half of
// the day is added) and the Julian day N + F - 0.5.
struct NatalInstant {
    double dayNumber = 0;
    float Natal_Hour = 0;
    double fraction = 0;
    double jd = 0;
};
NatalInstant natalInstant(const NatalFields& natal);

// The day number (Julian day at noon) of a typed date, as Date_To_JD reckons it.
double dayNumberOf(double month, double day, double year);

// The local date and 12-hour clock time of a universal instant in a zone, to the minute
// (30 seconds and more raise the minute; a carry moves the half of the day and the date).
// The date is the calendar date of the local instant's Julian day.
struct LocalClock {
    int month = 0, day = 0, year = 0;
    int hour = 0, minute = 0; // hour 1..12
    bool am = true; // "A.M." (false: "P.M.")
};
LocalClock localClock(double universalJD, double zoneHours);

// The secondary progression to a target date: the target instant B (the date at the
// natal clock time and zone), which is both the progression's target and base instant,
// and the progressed instant A + (B - A) / 365.2422.
struct Progression {
    double targetJD = 0;
    double progressedJD = 0;
};
Progression progression(const NatalInstant& natal, double targetDayNumber);

// The body's longitude (degrees) at an instant; nothing when the instant lies outside the
// ephemeris. The searches below stop at the first refused instant (ReturnSearchRefused).
using LongitudeAt = std::function<std::optional<double>(double jd)>;
struct ReturnSearchRefused {
    double jd = 0;
};

// The body's distance past its natal longitude, -180..+180, positive once it has passed it.
double signedSeparation(double longitude, double natalLongitude);

// Secant refinement of the return between X0 and X1: the instant, or 0 when the
// iteration leaves its bounds (a jump of more than 20 degrees from the second iteration
// on, or a step of 1.001 days or more).
double SecantMethod(
    double X0, double X1, double Tolerance, int MaxIterations, double TargetLong, const LongitudeAt& longitudeAt);

// The last instant within Days whole days from StartJD at which the body comes back to
// natalLongitude; 0 when there is none.
double Find_Exact_Date_and_Time(double natalLongitude, double StartJD, int Days, const LongitudeAt& longitudeAt);

// The solar return of the year reached at the return date: the year Y of the last
// birthday reached there, then a search over the seven days from the universal midnight
// three days before the birthday of year Y. 0 when none is found.
double solarReturn(
    const NatalFields& natal, double returnDayNumber, double natalLongitude, const LongitudeAt& sunLongitude);
// The year Y of that rule.
int solarReturnYear(const NatalFields& natal, double returnDayNumber);
// The last lunar return on or before the local return date (zone in days): the local day
// itself, then each of the 31 days before it. 0 when none is found.
double lunarReturn(double returnDayNumber, double zoneDays, double natalLongitude, const LongitudeAt& moonLongitude);

} // namespace predictivecalc
