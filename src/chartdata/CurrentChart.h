#pragma once
// The windows' steps on the current chart (engine::Current): computing a pair in it, the
// list of what it makes current, and its date conversions, kept as the last date conversion
// (LastDate), which the ephemeris table window puts into its start box when it opens.
#include "engine/ChartComputation.h"
#include "engine/ChartRequest.h"
#include "engine/Formatting.h"
#include "engine/MotionReadout.h"

#include <QString>

namespace chartdata {

// The chart the data-entry window computes, made current in one step: the data and overflow
// lists emptied, the pair of `request` computed in the current chart (from the chart before
// it, in the windows' context) and the transit date text the last date conversion. The
// computation's outcome is returned for the caller to show. A natal date outside the
// ephemeris leaves the current chart as ChartOutcome says: the data-entry window refuses
// such a date before it computes.
engine::ChartOutcome computeCurrentChart(const engine::ChartRequest& request);
// The current chart's natal chart placed for display as `request` shows it (geocentric, or
// heliocentric): the last step, once the exact aspects within time have been timed.
void placeDisplayedNatalChart(const engine::ChartRequest& request);

// The station readout's view of the current chart: the pair, its station work tables and
// the last date conversion (which the readout's station dates set).
engine::ReadoutChart currentReadout();

// The date of jd in the program's date order (engine::JD_To_Date_Text), kept as the last
// date conversion.
QString convertedDate(double jd);
// engine::JD_To_Date_and_Time in the program's date order, its date kept likewise.
engine::DateAndTime convertedDateAndTime(double instant);

} // namespace chartdata
