// Geocentric apparent and heliocentric places of date of a body, day by day at 0h UT.
#pragma once

#include "tools/minorbodies/DayFiles.h"
#include "tools/minorbodies/RadauIntegrator.h"

#include <string>
#include <vector>

namespace minorbodies {

// What every body needs on a day: the time, the Earth, and the rotation to the true equator
// and equinox of date.
struct DayFrame {
    double tt = 0; // Julian day TT of 0h UT
    Vec3 earth {}; // heliocentric, ICRF axes, au
    Vec3 earthVelocity {}; // barycentric, au/day
    double rbpn[3][3] = {}; // ICRF -> true equator and equinox of date
    double obliquity = 0; // true obliquity of date, radians
};

class DayFrames {
public:
    // The Swiss Ephemeris part (Delta T, the Earth) for days [first, first + count) counted
    // from kFirstDayJd; runs on the thread that set up the library.
    bool sampleEarth(int first, int count, std::string& error);
    // The precession-nutation part (after sampleEarth), free of the library: may run on any
    // thread, on any range.
    void computeRotations(int first, int count);

    void resize(int count) { frames_.resize(static_cast<std::size_t>(count)); }
    const DayFrame& operator[](int day) const { return frames_[static_cast<std::size_t>(day)]; }
    int size() const { return static_cast<int>(frames_.size()); }

private:
    std::vector<DayFrame> frames_;
};

// The four places of day `frame` for a body whose heliocentric path is `path`: light time,
// light deflection by the Sun, annual aberration, precession and nutation.
DayPosition placeOfDay(const Trajectory& path, const DayFrame& frame);

} // namespace minorbodies
