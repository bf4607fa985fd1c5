#pragma once
// This subsystem's use of the engine's position lookups: one coordinate of one point at
// an instant as a value (no chart's positions change), refused outside the ephemeris. It
// shows nothing: where a lookup is refused, the caller that has a window shows the message
// (outsideEphemerisMessage).
#include "engine/Context.h"
#include "engine/EngineError.h"
#include "engine/EngineState.h"

#include <optional>

namespace predictivecalc {

// The geocentric (helio false) or heliocentric longitude of a body (points 1-17) at jd,
// looked up in `context` in `zodiac`; nothing when jd lies outside the ephemeris.
std::optional<double> longitudeAt(
    engine::Context& context, const engine::Zodiac& zodiac, double jd, int point, bool helio);

// The position lookup's message for a date outside the ephemeris where jd lies outside
// it; nothing where the ephemeris covers jd.
std::optional<engine::Error> outsideEphemerisMessage(double jd);

} // namespace predictivecalc
