// The day series and the binary day files of the extra bodies: one 8-byte record per day at
// 0h UT, first the declination (geocentric file) or heliocentric latitude (heliocentric file)
// plus 100, then the longitude, both little-endian single-precision degrees.
#pragma once

#include <string>
#include <vector>

namespace minorbodies {

struct DaySeries {
    const char* year;   // "1750" or "1900", as it appears in the file names
    double firstJd;     // Julian day (UT) of day 0
    int days;
};

// 1 January 1750 .. 31 December 1899, then 1 January 1900 .. 1 January 2050 (contiguous).
inline constexpr DaySeries kSeries1750{"1750", 2360234.5, 54786};
inline constexpr DaySeries kSeries1900{"1900", 2415020.5, 54788};
inline constexpr double kFirstDayJd = kSeries1750.firstJd;
inline constexpr int kTotalDays = kSeries1750.days + kSeries1900.days;

// Values of one body on one day, degrees.
struct DayPosition {
    double geoLongitude = 0, geoDeclination = 0;
    double helioLongitude = 0, helioLatitude = 0;
};

// The four files of a body (file stem such as "]sedna") for both series, from the positions
// of days 0 .. kTotalDays - 1 counted from kFirstDayJd. Each file is written to a temporary
// name and renamed. Returns false and fills error on a write failure.
bool writeDayFiles(const std::string& folder, const std::string& stem, const std::vector<DayPosition>& days,
                   std::string& error);

// Names of the four files of a stem, in the order 1750geo, 1750helio, 1900geo, 1900helio.
std::vector<std::string> dayFileNames(const std::string& stem);

}  // namespace minorbodies
