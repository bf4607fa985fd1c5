#pragma once
// The modes the engine computes in: the zodiac, what point 20 is and the solar arc. A
// chart computation takes its request's (modesOf); the procedures run outside one (a
// house wheel's cusps, the aspectarian, the ephemeris tables, the exact-aspect and
// station timing) take the zodiac their caller passes, with no solar arc and point 20 the
// Part of Fortune (outsideComputation). The engine keeps no zodiac of its own.
#include "engine/ChartRequest.h"

namespace engine {

struct ComputationModes {
    Zodiac zodiac;
    bool partOfFortune = true;
    SolarArc solarArc;
};

// The modes of work outside a chart computation in `zodiac`: no solar arc, point 20 the
// Part of Fortune.
inline ComputationModes outsideComputation(const Zodiac& zodiac)
{
    return { zodiac, true, {} };
}

// The modes of a request.
inline ComputationModes modesOf(const ChartRequest& request)
{
    return { request.zodiac, request.partOfFortune, request.solarArc };
}

} // namespace engine
