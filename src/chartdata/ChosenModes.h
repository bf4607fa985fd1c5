#pragma once
// The zodiac the user has chosen in the windows: the zodiac the sidereal window has set
// (chartdata::session().Current.Sidereal). A new computation takes it: a chart request (whose zodiac
// the computed chart keeps as ChartRun.Chart_Zodiac), the ephemeris tables, the
// void-of-course table, the solar arc and the returns; each says "Sidereal" when it computed
// sidereally. What derives from the current chart (its cusps, the Arabic parts, the union
// views, a glyph's readout, the exact times within the time orb, the aspectarian against its
// natal places) takes the chart's own ChartRun.Chart_Zodiac instead, so an open sidereal
// window whose Calculate was not pressed changes none of it.
#include "chartdata/CurrentChart.h"
#include "engine/ComputationModes.h"

namespace chartdata {

// The zodiac the sidereal window has set.
engine::Zodiac chosenZodiac();

} // namespace chartdata
