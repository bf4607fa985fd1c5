#pragma once
// The modes the user has chosen in the windows, put in force for the engine's work outside
// a chart computation. The engine computes such work (house cusps, position tables, exact
// times, stations, the aspectarian) in the tropical zodiac unless its caller says
// otherwise; a window that starts such work holds a ChosenModesInForce for its length, so
// the engine computes in the zodiac the sidereal window has set (engine::Current.Sidereal), with
// no solar arc and point 20 the Part of Fortune.
#include "engine/ComputationModes.h"

namespace chartdata {

// The zodiac the sidereal window has set.
engine::Zodiac chosenZodiac();

// While one lives, modesInForce() gives the modes of work outside a chart computation in
// chosenZodiac() as it was when it was made.
class ChosenModesInForce {
public:
    ChosenModesInForce();
    ChosenModesInForce(const ChosenModesInForce&) = delete;
    ChosenModesInForce& operator=(const ChosenModesInForce&) = delete;

private:
    engine::ComputationModes modes_; // before inForce_, which points at it
    engine::ModesInForce inForce_;
};

} // namespace chartdata
