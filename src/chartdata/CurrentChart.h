#pragma once
// The current chart (chartdata::Current) and the windows' steps on it: computing a pair in it, the
// list of what it makes current, and its date conversions, kept as the last date conversion
// (LastDate), which the ephemeris table window puts into its start box when it opens.
#include "engine/ChartComputation.h"
#include "engine/ChartRequest.h"
#include "engine/EngineState.h"
#include "engine/Formatting.h"
#include "engine/MotionReadout.h"

#include <QString>

namespace chartdata {

// The current chart the windows read, and the modes and lists that go with it: the
// windows' own, computed in the windows' context (Chart_Context) and handed to the engine
// and the computation libraries as an argument. `Current.X = {}` resets one and a test
// fixture saves and restores it.
struct CurrentChart : engine::ChartPair {
    // owner: predictive (SiderealForm sets them while it is open); read by the windows, which
    // hand the engine the zodiac it holds (in a chart request, or as an argument of work
    // outside a chart computation): the engine reads it nowhere.
    engine::SiderealMode Sidereal;
    // owner: the windows (chartdata::convertedDate, and chartdata::computeCurrentChart from
    // the request's transit date).
    engine::DateConversion LastDate;
    // owner: predictive (the progression and solar-arc windows set them while open); read by
    // CalculateCharts and the exact-aspect runs.
    engine::PredictiveMode Predictive;
    // owner: the windows (engine/LineLists.h appends to them and resets them; the windows'
    // Add_Output_Line, Add_Overflow_Line and their resets go through it). Live for the whole
    // run.
    engine::LineListState LineLists;
    // owner: the windows (the station readout's work tables on the current chart,
    // chartdata::currentReadout).
    engine::StationTables Stations;
};
inline CurrentChart Current;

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
