#pragma once
// What the bounds of engine/EphemerisBounds.h are measured on, shared by the tool that
// writes them (ephembounds.cpp) and the test that checks their margins
// (tests/engine/ephemeris_bounds_test.cpp): the four coordinates, the seams of the tables'
// polynomials and the step of a coordinate's place across one. (A speed is
// engine::Coordinate_At's Motion; a change of the motion, that of the Motion from one hour
// to the next, times 24.)
#include "engine/ChartRequest.h"
#include "engine/Ephemeris.h"
#include "engine/EphemerisBounds.h"
#include "engine/PositionLookup.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>

namespace ephembounds {

// The four coordinates of a point, in the order of engine::bounds::Coordinates, with the
// name a message gives each and its member there.
struct Coordinate {
    engine::Centre centre;
    engine::Component component;
    const char* name;
    double engine::bounds::Coordinates::*field;
    bool helio() const { return centre == engine::Centre::Helio; }
    bool second() const { return component == engine::Component::Declination; }
};
inline constexpr std::array<Coordinate, 4> Coordinates { {
    { engine::Centre::Geo, engine::Component::Longitude, "geocentric longitude",
        &engine::bounds::Coordinates::geoLongitude },
    { engine::Centre::Geo, engine::Component::Declination, "declination", &engine::bounds::Coordinates::geoSecond },
    { engine::Centre::Helio, engine::Component::Longitude, "heliocentric longitude",
        &engine::bounds::Coordinates::helioLongitude },
    { engine::Centre::Helio, engine::Component::Declination, "heliocentric latitude",
        &engine::bounds::Coordinates::helioSecond },
} };

// The instant (Julian day) of a table's seam after its centre sample n, midway between
// samples n and n + 1, where a lookup passes from the one's polynomial to the next's;
// nothing where the ephemeris does not cover both sides of it, a millionth of a day away.
inline std::optional<double> seamInstant(const engine::EphemTableHeader& table, std::int32_t n)
{
    const double s = table.Start_JD + (n + 0.5) * table.Step;
    if (!engine::ephemerisCovers(s - 1e-6) || !engine::ephemerisCovers(s + 1e-6))
        return std::nullopt;
    return s;
}

// The step of point p's coordinate across the seam at s, less its motion: its precise
// places a millionth of a day either side, tropical; nothing where either side has no
// place or no motion.
inline std::optional<double> seamStep(
    engine::Context& context, int p, engine::Centre centre, engine::Component component, double s)
{
    const engine::Zodiac tropical {};
    const double before = s - 1e-6, after = s + 1e-6;
    const auto at = [&](double jd, engine::Quantity quantity) {
        return engine::Coordinate_At(context, tropical, jd, p, centre, component, quantity);
    };
    const auto v0 = at(before, engine::Quantity::PrecisePlace), v1 = at(after, engine::Quantity::PrecisePlace);
    const auto m0 = at(before, engine::Quantity::Motion), m1 = at(after, engine::Quantity::Motion);
    if (!v0 || !v1 || !m0 || !m1)
        return std::nullopt;
    const double step = component == engine::Component::Declination ? *v1 - *v0 : std::remainder(*v1 - *v0, 360.0);
    return std::fabs(step - (*m0 + *m1) / 2 * (after - before));
}

} // namespace ephembounds
