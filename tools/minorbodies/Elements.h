// Osculating elements of the minor bodies and their conversion to a heliocentric state.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace minorbodies {

using Vec3 = std::array<double, 3>;

// One row of the element table: heliocentric osculating elements, ecliptic and equinox
// J2000, angles in degrees, epoch a Julian day (TDB).
struct OrbitalElements {
    std::string name;
    long number = 0;
    double epochJd = 0;
    double a = 0, e = 0, i = 0, node = 0, peri = 0, meanAnomaly = 0;
    std::string orbitClass;
};

// Reads the comma-separated table (lines starting with "#" and the header line are skipped).
// Returns false and fills error on a missing file or a malformed row.
bool readElementTable(const std::string& path, std::vector<OrbitalElements>& rows, std::string& error);

struct State {
    Vec3 r {}; // au
    Vec3 v {}; // au per day
};

// Heliocentric position and velocity at the epoch, equatorial (ICRF) axes, for the gravitational
// parameter gm (au^3/day^2). The elements' ecliptic is the JPL one (obliquity 84381.448").
// Only elliptic orbits (e < 1).
State stateFromElements(const OrbitalElements& el, double gm);

} // namespace minorbodies
