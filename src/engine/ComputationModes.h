#pragma once
// The modes the engine computes in: the zodiac, what point 20 is and the solar
// arc. A chart computation puts its request's in force for its length
// (ModesInForce). The procedures run outside one (a house wheel's cusps, the
// aspectarian, the ephemeris tables, the exact-aspect and station timing) compute
// in the modes their caller puts in force (outsideComputation of the zodiac the
// user chose); with none in force, in the standing modes: the tropical zodiac, no
// solar arc and point 20 the Part of Fortune. The engine keeps no zodiac of its
// own: a caller that wants another says so.
#include "engine/ChartRequest.h"

namespace engine {

struct ComputationModes {
    Zodiac zodiac;
    bool partOfFortune = true;
    SolarArc solarArc;
};

namespace detail {
// The modes of the computation in hand on this thread, or none.
inline constinit thread_local const ComputationModes* modesOfComputation = nullptr;
// Tropical, no solar arc, point 20 the Part of Fortune.
inline constexpr ComputationModes standingModes {};
} // namespace detail

// The modes of the computation in hand (ModesInForce), else the standing ones.
inline const ComputationModes& modesInForce()
{
    const ComputationModes* const inForce = detail::modesOfComputation;
    return inForce ? *inForce : detail::standingModes;
}

// The modes of work outside a chart computation in `zodiac`: no solar arc, point 20 the
// Part of Fortune.
inline ComputationModes outsideComputation(const Zodiac& zodiac)
{
    return { zodiac, true, {} };
}

// While one lives, modesInForce() gives `modes`, which must outlive it; one
// inside another gives way to the outer one's modes only when it goes.
class ModesInForce {
public:
    explicit ModesInForce(const ComputationModes& modes);
    ~ModesInForce();
    ModesInForce(const ModesInForce&) = delete;
    ModesInForce& operator=(const ModesInForce&) = delete;

private:
    const ComputationModes* previous_;
};

// The modes of a request.
inline ComputationModes modesOf(const ChartRequest& request)
{
    return { request.zodiac, request.partOfFortune, request.solarArc };
}

} // namespace engine
