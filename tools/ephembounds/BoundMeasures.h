#pragma once
// What the bounds of engine/EphemerisBounds.h are measured on, shared by the tool that
// writes them (ephembounds.cpp) and the test that checks their margins
// (tests/engine/ephemeris_bounds_test.cpp): the step of a coordinate's place across a seam
// of the tables' polynomials. (A speed is Coordinate_Motion's motion; a change of the
// motion, that of Coordinate_Motion from one hour to the next, times 24.)
#include "engine/ChartRequest.h"
#include "engine/StationTiming.h"

#include <cmath>
#include <optional>

namespace ephembounds {

// The step of point p's coordinate (helio, second: as Coordinate_Value takes them) across
// the seam at s, less its motion: its places a millionth of a day either side, tropical;
// nothing where either side has no place or no motion.
inline std::optional<double> seamStep(engine::Context& context, int p, int helio, int second, double s)
{
    const engine::Zodiac tropical {};
    const double before = s - 1e-6, after = s + 1e-6;
    const auto v0 = engine::Coordinate_Value(context, tropical, before, p, helio, second);
    const auto v1 = engine::Coordinate_Value(context, tropical, after, p, helio, second);
    const auto m0 = engine::Coordinate_Motion(context, tropical, before, p, helio, second);
    const auto m1 = engine::Coordinate_Motion(context, tropical, after, p, helio, second);
    if (!v0 || !v1 || !m0 || !m1)
        return std::nullopt;
    const double step = second ? *v1 - *v0 : std::remainder(*v1 - *v0, 360.0);
    return std::fabs(step - (*m0 + *m1) / 2 * (after - before));
}

} // namespace ephembounds
