#pragma once
// The windows' chart session (chartdata::session()): the current chart and the engine context
// the windows compute it in, one object that the start-up makes afresh; and the windows'
// steps on it: computing a pair in it, the list of what it makes current, and its date
// conversions, kept as the last date conversion (LastDate), which the ephemeris table window
// puts into its start box when it opens.
#include "engine/ChartComputation.h"
#include "engine/ChartRequest.h"
#include "engine/Context.h"
#include "engine/EngineState.h"
#include "engine/Formatting.h"
#include "engine/MotionReadout.h"

#include <QString>

namespace chartdata {

// The current chart the windows read, and the modes and lists that go with it: the
// windows' own, computed in the session's context and handed to the engine and the
// computation libraries as an argument. `session().Current.X = {}` resets one and a test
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
    // owner: chartdata::computeCurrentChart (its computation's outcome). The points the
    // pair's last computation computed: the windows show every slot as it stands, what
    // a run or a report takes from the chart reads only these (the aspectarian's natal
    // places, the compatibility report's key planets).
    engine::ComputedPoints Computed;
};

// The windows' chart session: the chart every window reads what it shows from (Current), and
// the context the windows compute it in (Chart_Context: its reader is the loaded ephemeris,
// its memos what the windows' computations keep from one chart to the next). One for the run
// of the program: the start-up makes it afresh (startSession). No window looks up positions
// into the current chart: the windows' lookups of their own (the exact times, a glyph's
// readout, the predictive charts, the house cusps of a report) write positions of their own
// through Chart_Context, and the runs that yield to the windows while they compute (the
// aspectarian's, the void-of-course year, the ephemeris tables) take a context of their own.
class ChartSession {
public:
    CurrentChart Current;
    engine::Context Chart_Context;
};

// The session of the run (made on first use when no start-up made it, as in a test that opens
// windows without starting the program).
ChartSession& session();
// A new session, every chart value and memo empty: the start-up's first step on the windows'
// chart.
void startSession();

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
