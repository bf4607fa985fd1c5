#pragma once
// This subsystem's use of the engine's position lookups: one coordinate of one point at
// an instant, silently refused outside the ephemeris (the caller then shows the range
// message once), and the chart's looked-up positions kept while a calculation probes
// other instants.
#include "engine/EngineState.h"

namespace predictivecalc {

// The geocentric (helio false) or heliocentric longitude of a point at jd in `zodiac`;
// false when jd lies outside the ephemeris.
bool longitudeAt(const engine::Zodiac& zodiac, double jd, int point, bool helio, double& longitude);

// Shows the position lookup's message for a date outside the ephemeris.
void sayOutsideEphemeris(double jd);

// Keeps Planet_Long and Planet_Decl as they are while it lives (the wheels read them).
class KeptPositions {
public:
    KeptPositions();
    ~KeptPositions();
    KeptPositions(const KeptPositions&) = delete;
    KeptPositions& operator=(const KeptPositions&) = delete;

private:
    decltype(engine::PointPositions::Planet_Long) long_;
    decltype(engine::PointPositions::Planet_Decl) decl_;
};

} // namespace predictivecalc
