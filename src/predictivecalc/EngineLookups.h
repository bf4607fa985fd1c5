#pragma once
// This subsystem's use of the engine's position lookups: one coordinate of one point at
// an instant as a value (the chart on show keeps its looked-up positions), silently
// refused outside the ephemeris (the caller then shows the range message once).
#include "engine/EngineState.h"

namespace predictivecalc {

// The geocentric (helio false) or heliocentric longitude of a point at jd in `zodiac`;
// false when jd lies outside the ephemeris.
bool longitudeAt(const engine::Zodiac& zodiac, double jd, int point, bool helio, double& longitude);

// Shows the position lookup's message for a date outside the ephemeris.
void sayOutsideEphemeris(double jd);

} // namespace predictivecalc
