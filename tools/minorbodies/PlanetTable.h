// Heliocentric positions of the eight major planets (the Earth as the Earth-Moon barycentre),
// sampled once from the Swiss Ephemeris and held as piecewise Chebyshev series, so that the
// integrator threads evaluate them cheaply. The series hold barycentric positions (the Sun's
// among them): heliocentric ones carry the Sun's wobble at every planet's period and fit
// worse, and the integrator's step control sees any roughness of the forces.
#pragma once

#include "tools/minorbodies/Elements.h"

#include <string>
#include <vector>

namespace minorbodies {

// Gravitational parameters, au^3/day^2 (DE440).
inline constexpr double kGmSun = 2.9591220828411951e-04;
inline constexpr double kSpeedOfLight = 173.1446326846693; // au per day

struct Perturber {
    const char* name;
    int sweBody; // body number in the Swiss Ephemeris
    double gm; // system mass (planet with its moons), au^3/day^2
    double segmentDays; // length of one Chebyshev segment of its barycentric position
};

// The eight planets, then the three most massive asteroids (Ceres and Pallas share an orbit
// size and pull each other along over the centuries).
const std::vector<Perturber>& perturbers();
inline constexpr std::size_t kPlanetCount = 8;

// The Swiss Ephemeris flags for geometric heliocentric positions in the ICRF frame.
int heliocentricIcrfFlags();

using PlanetPositions = std::array<Vec3, 11>;

class PlanetTable {
public:
    // Samples every perturber over [tStart, tEnd] (Julian days TT). With jobs > 1 the series
    // are sampled on that many threads, each setting up its own (thread-local) Swiss Ephemeris
    // state from ephePath; otherwise on the calling thread, which set the library up. Returns
    // false and fills error when the library fails for a planet; the asteroids are left out
    // when the library has no data for them.
    bool build(double tStart, double tEnd, std::string& error, const std::string& ephePath = {}, int jobs = 1);

    // Number of perturbers held: the planets, and the asteroids when they were found.
    std::size_t count() const { return series_.size(); }
    // Names of the asteroids left out ("" when none).
    const std::string& missing() const { return missing_; }

    // Heliocentric positions of the perturbers at Julian day t (TT) inside the built span.
    void positions(double t, PlanetPositions& out) const;
    Vec3 position(std::size_t k, double t) const;

    double start() const { return start_; }
    double end() const { return end_; }

    static constexpr int kCoefficients = 12; // per coordinate and segment

private:
    struct Series {
        double segmentDays = 0;
        std::size_t segments = 0;
        std::vector<double> coefficients; // segment-major: [segment][coordinate][coefficient]
    };
    Vec3 evaluate(const Series& s, double t) const;
    Series sun_;
    std::vector<Series> series_;
    double start_ = 0, end_ = 0;
    std::string missing_;
};

} // namespace minorbodies
