#pragma once
// This subsystem's use of the engine's position lookups: one coordinate of one point at
// an instant as a value (no chart's positions change), silently
// refused outside the ephemeris (the caller then shows the range message once).
#include "engine/Context.h"
#include "engine/EngineState.h"

namespace predictivecalc {

// The geocentric (helio false) or heliocentric longitude of a body (points 1-17) at jd,
// looked up in `context` in `zodiac`; false when jd lies outside the ephemeris.
bool longitudeAt(
    engine::Context& context, const engine::Zodiac& zodiac, double jd, int point, bool helio, double& longitude);

// Shows the position lookup's message for a date outside the ephemeris.
void sayOutsideEphemeris(double jd);

} // namespace predictivecalc
