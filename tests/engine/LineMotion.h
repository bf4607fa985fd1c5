#pragma once
// Helpers of the timing tests: extra bodies moving in straight lines (so every exact
// instant is known), the signed difference of two longitudes, and the bisection the
// comparisons with the Swiss Ephemeris use.
#include "ChartStateFixture.h"
#include "engine/EngineState.h"

#include <cmath>

namespace charttest {

// Extra body `point` moves in straight lines over +-300 days round `centre`: longitude
// `longitude` + rate per day, declination (latitude) likewise.
inline void lineMotion(int point, double longitude, double rate, double decl = 0, double declRate = 0,
    bool helio = false, double centre = Noon)
{
    auto& days = engine::Loaded.EphemDays;
    auto& longs = helio ? days.Ephem_Helio_Long : days.Ephem_Geo_Long;
    auto& decls = helio ? days.Ephem_Helio_Lat : days.Ephem_Geo_Decl;
    const int centreDay = int(std::floor(centre - days.Ephem_First_Day));
    for (int d = centreDay - 300; d <= centreDay + 300; ++d) {
        if (d < 0 || d >= core::Num_Ephem_Days)
            continue;
        const double dt = days.Ephem_First_Day + d - centre;
        longs(d, point) = float(std::fmod(std::fmod(longitude + rate * dt, 360.0) + 360.0, 360.0));
        decls(d, point) = float(decl + declRate * dt);
    }
}

// a - b in degrees, in -180..180.
inline double angleDifference(double a, double b)
{
    double d = std::fmod(a - b, 360.0);
    if (d > 180)
        d -= 360;
    if (d < -180)
        d += 360;
    return d;
}

// Bisects f between a and b (their values of opposite signs) to a tenth of a second.
template <class F> double bisect(const F& f, double a, double b)
{
    double fa = f(a);
    while (b - a > 1e-6) {
        const double m = (a + b) / 2, fm = f(m);
        if ((fm < 0) == (fa < 0)) {
            a = m;
            fa = fm;
        } else {
            b = m;
        }
    }
    return (a + b) / 2;
}

} // namespace charttest
