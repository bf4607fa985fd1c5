#pragma once
// The library's side of the paired benchmarks: what the Swiss Ephemeris must compute to
// give what the engine's position passes give for the Sun to Juno at one instant, done the
// cheapest way the library offers:
// - geocentric: one call per body (apparent ecliptic longitude and latitude with their
//   speeds), turned to the equator with the true obliquity of the instant (one call per
//   instant) for the declination and its speed;
// - heliocentric: one call per body (geometric longitude and latitude with their speeds);
// - for a chart, its houses (which give the angles).
// Sixteen geocentric bodies and fourteen heliocentric ones, as the engine's chart points 1
// to 17 have them.
#include "engine/AngleMath.h"
#include "engine/EngineState.h"
#include "tools/ephemtables/SweSource.h"

#include <cmath>
#include <swephexp.h>

namespace librarypositions {

inline constexpr int Geo_Bodies[] = { SE_SUN, SE_MERCURY, SE_VENUS, SE_MOON, SE_MARS, SE_JUPITER, SE_SATURN, SE_URANUS,
    SE_NEPTUNE, SE_PLUTO, SE_CHIRON, SE_TRUE_NODE, SE_CERES, SE_PALLAS, SE_VESTA, SE_JUNO };
inline constexpr int Helio_Bodies[] = { SE_MERCURY, SE_VENUS, SE_MARS, SE_JUPITER, SE_SATURN, SE_URANUS, SE_NEPTUNE,
    SE_PLUTO, SE_EARTH, SE_CHIRON, SE_CERES, SE_PALLAS, SE_VESTA, SE_JUNO };

// The library with its data files, set up once.
inline void ensureOpen()
{
    static ephemtables::SweSession session(EPHEMTABLES_EPHE_DIR);
}

// Every position of one instant; returns a sum of the results (so nothing is optimized away).
inline double positionsAt(double jdUt)
{
    ensureOpen();
    char serr[AS_MAXCH];
    double x[6], equatorial[6], nutation[6];
    double sum = 0;
    swe_calc_ut(jdUt, SE_ECL_NUT, 0, nutation, serr);
    for (int body : Geo_Bodies) {
        swe_calc_ut(jdUt, body, SEFLG_SWIEPH | SEFLG_NOGDEFL | SEFLG_SPEED, x, serr);
        swe_cotrans_sp(x, equatorial, -nutation[0]);
        sum += x[0] + x[3] + equatorial[1] + equatorial[4];
    }
    for (int body : Helio_Bodies) {
        swe_calc_ut(jdUt, body, SEFLG_SWIEPH | SEFLG_HELCTR | SEFLG_TRUEPOS | SEFLG_SPEED, x, serr);
        sum += x[0] + x[1] + x[3] + x[4];
    }
    return sum;
}

// A chart: its positions and its houses at the place as the program packs it (degrees +
// minutes / 100, West and North positive).
inline double chartAt(double jdUt, float packedLatitude, float packedLongitude)
{
    const auto degrees
        = [](float packed) { return engine::DegMin_To_Decimal(std::fabs(packed)) * (packed < 0 ? -1 : 1); };
    double cusps[13], ascmc[10];
    double sum = positionsAt(jdUt);
    swe_houses_ex(jdUt, 0, degrees(packedLatitude), -degrees(packedLongitude), 'P', cusps, ascmc);
    return sum + ascmc[0] + ascmc[1];
}

// The two charts of a pair the engine computed (its input and its angles).
inline double computedChartPair(const engine::ChartPair& pair)
{
    const auto& in = pair.Input;
    return chartAt(pair.Angles.Natal_JD, in.Natal_Latitude, in.Natal_Longitude)
        + chartAt(pair.Angles.Transit_JD, in.Transit_Latitude, in.Transit_Longitude);
}

} // namespace librarypositions
