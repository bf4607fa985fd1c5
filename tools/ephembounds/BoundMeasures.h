#pragma once
// What the bounds of engine/EphemerisBounds.h are measured on, shared by the tool that
// writes them (ephembounds.cpp) and the test that checks their margins
// (tests/engine/ephemeris_bounds_test.cpp): the step of a coordinate's place across a seam
// of the tables' polynomials. (A speed is engine::Coordinate_At's Motion; a change of the
// motion, that of the Motion from one hour to the next, times 24.)
#include "engine/ChartRequest.h"
#include "engine/PositionLookup.h"

#include <cmath>
#include <optional>

namespace ephembounds {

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
