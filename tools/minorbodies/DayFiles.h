// The extra bodies' day files, written through the program's day-file library
// (dayfiles/DayFiles.h gives the series and the record form).
#pragma once

#include "dayfiles/DayFiles.h"

#include <string>
#include <vector>

namespace minorbodies {

// Day 0 is 1 January 1750 (0h UT); the 1750 and the 1900 series follow each other.
inline constexpr double kFirstDayJd = dayfiles::Series_1750.firstJd;
inline constexpr int kTotalDays = dayfiles::Series_Total_Days;

// Values of one body on one day, degrees.
struct DayPosition {
    double geoLongitude = 0, geoDeclination = 0;
    double helioLongitude = 0, helioLatitude = 0;
};

// The four files of a body (file stem such as "]sedna") for both series, from the positions
// of days 0 .. kTotalDays - 1 counted from kFirstDayJd. Each file is written whole
// (temporary name, then rename). Returns false and fills error on a write failure.
bool writeDayFiles(
    const std::string& folder, const std::string& stem, const std::vector<DayPosition>& days, std::string& error);

// Names of the four files of a stem, in the order 1750geo, 1750helio, 1900geo, 1900helio.
std::vector<std::string> dayFileNames(const std::string& stem);

} // namespace minorbodies
