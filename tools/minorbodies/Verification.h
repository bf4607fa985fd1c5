// Checking the integration against the Swiss Ephemeris' own positions of the control bodies.
#pragma once

#include "tools/minorbodies/ApparentPlace.h"

#include <string>
#include <vector>

namespace minorbodies {

// The library's geocentric apparent longitude and declination and heliocentric geometric
// longitude and latitude of date at the instants of the given days. Call on the thread that
// set up the library. Returns false and fills error when the library has no data.
bool referencePlaces(int sweBody, const DayFrames& frames, const std::vector<int>& days, std::vector<DayPosition>& out,
    std::string& error);

// Largest differences, arcseconds, and the day of the largest of all.
struct PlaceErrors {
    double geoLongitude = 0, geoDeclination = 0, helioLongitude = 0, helioLatitude = 0;
    double largest = 0;
    int worstDay = 0;
};

PlaceErrors comparePlaces(
    const std::vector<DayPosition>& ours, const std::vector<DayPosition>& reference, const std::vector<int>& days);

// Calendar date (proleptic Gregorian) of day d of the series, "yyyy-mm-dd".
std::string dayDate(int day);

} // namespace minorbodies
