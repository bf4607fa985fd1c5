#pragma once
// The zodiac the user has chosen in the windows, which the windows pass to the engine's
// work outside a chart computation (house cusps, position tables, exact times, stations,
// the aspectarian): the zodiac the sidereal window has set (chartdata::Current.Sidereal).
#include "chartdata/CurrentChart.h"
#include "engine/ComputationModes.h"

namespace chartdata {

// The zodiac the sidereal window has set.
engine::Zodiac chosenZodiac();

} // namespace chartdata
