#pragma once
// The chart pair recomputed from the data-entry window: the request its fields make, the
// engine's computation, then the windows that show the chart, in their order.
#include "engine/ChartRequest.h"
#include "engine/EngineError.h"

namespace chartdata {

// Recomputes the whole chart pair from InputD and shows it: closes the text windows
// (Reset_Text_Windows), computes (engine::computeChartPair), fills the position grid,
// yields once to the message loop, times the exact aspects when "Exact" is ticked, puts
// the natal chart into the display arrays ("Helio" as it then stands), redraws the wheel
// window, shows the chart menus and reloads the other open windows, with the hourglass
// meanwhile. What the computation met is shown as it returns (engine::ChartOutcome).
// Fields that make no chart (chartfiles::chartInputProblem: coordinate or time minutes of
// 60 or more, an impossible date, an hour outside 1 to 12) are refused first with the
// message naming the field, and a natal date outside the ephemeris with its message:
// nothing is computed, closed or redrawn, the current chart and every window stay as they
// were. A call while a computation runs (from its one yield) is run once it has finished.
// `shownInRun`: a run that computes chart after chart passes the errors shown so far in
// it; one among them is not shown again, a new one is shown and added. Its yield goes at
// the screen's pace (forms::yieldAtPace), not at every chart.
// True when the natal chart was computed and shown; false when its date was refused
// (nothing shown changed: a caller that shows more, the house wheel, leaves it too) and
// for a call while a computation runs (that caller's chart is computed afterwards).
bool CalculateCharts(engine::Errors* shownInRun = nullptr);

// What CalculateCharts does after the computation, for a chart already computed (a
// research run's last): the position grid, the exact aspects when "Exact" is ticked, the
// display arrays, the wheels, the chart menus and the open windows; no yield.
void showComputedChart();

// The Julian day progressions count from (the exact-aspect timing of progressed charts
// reads it): the progression window's base; while it has set none, the transit moment of
// the chart computed last. The windows keep it beside the chart; the engine reads it nowhere.
double progressionBase();

// What a computation sets beside the chart, before it: the progression base
// (progressionBase), Exact_Aspects_On cleared (set again when "Exact" is ticked) and
// TimeOrbValue 3.
void prepareComputation();

} // namespace chartdata
