#pragma once
// The chart computation: from one request (engine/ChartRequest.h) it computes both charts
// geocentrically and heliocentrically, applies the harmonics and the solar arc, leaves the
// midpoint tables to be filled and runs the twelve aspect searches. It touches no window:
// the data-entry window's CalculateCharts (chartdata) builds the request, calls it, makes
// the pair it gives the current chart (the engine's state structs the windows read) and
// then refreshes the windows.
#include "engine/AspectSearch.h"
#include "engine/ChartAngles.h"
#include "engine/ChartRequest.h"
#include "engine/Context.h"
#include "engine/EngineError.h"
#include "engine/EngineState.h"
#include "engine/HouseRoutines.h"
#include "engine/Obliquity.h"
#include "engine/PointSelection.h"
#include "engine/PositionLookup.h"
#include "engine/StationTiming.h"

#include <QString>
#include <cstdint>

namespace engine {

struct ChartOutcome {
    // False when the natal date lies outside the ephemeris (errors holds the out-of-range
    // error). Computed from the current chart, its positions (Results, Positions' values),
    // aspect families and midpoint tables then stay; but the computation has already
    // written the chart input (Input, the last date text), the natal angles (Angles), the
    // run's names, harmonics, lens number, orbs, header lines and natal sidereal time text,
    // the fixed house cusps, blank house labels and blank motion marks (Positions' texts),
    // and has emptied the data and overflow lists. Computed from another chart, the current
    // chart is untouched.
    bool natalComputed = false;
    // False when the transit date lies outside it: the transit results (positions, marks,
    // midpoints, TN and TT families) are cleared (errors holds the out-of-range error once).
    bool transitCovered = false;
    // What the computation met, in order, for the caller to show as the program shows it:
    // the out-of-range error (once), "Aspect list cut" (once).
    Errors errors;
};

// A computed chart pair as a value: both charts' input, angles, house cusps and labels,
// positions, motion marks, names, harmonics and orbs (run), aspect families and midpoint
// tables, what the grids, lists and wheels show. Two can be held at once; makeCurrent()
// makes one the chart the windows read.
struct ChartPair {
    ChartOutcome outcome;
    ChartInput input;
    ChartAngles angles;
    std::array<double, 14> houseCusps {};
    QString houseLabels;
    ChartResults positions;
    // The coordinates and marks as the last pass left them (Positions).
    PointPositions lookedUp;
    ChartRunState run;
    AspectResults aspects;
    // Filled when first read; the tables of the chart before are shared, not copied.
    MidpointStore midpoints;
};

// What a chart computation takes over from the chart before it, read where it stands: the
// positions of the points selected in neither chart (their slots of positions and
// lookedUp), the entries of the midpoint tables that the new selection does not fill,
// the cusp slots 0 and 13, and the longitudes of points 18 to 20 by which every pass
// places their house labels (it places the labels before it looks up the angles, so
// those of the chart before).
struct ChartBefore {
    const ChartResults& positions;
    const PointPositions& lookedUp;
    const std::array<double, 14>& houseCusps;
    const MidpointStore& midpoints;
};

// The chart before as `pair` holds it.
ChartBefore chartBefore(const ChartPair& pair);
// The chart before as the current chart (the engine's state structs) holds it.
ChartBefore currentChart();
// What a computation takes over from the current chart, as a pair of its own (the midpoint
// tables shared, not copied): for computations that must not read the current chart while
// it may change.
ChartPair currentChartBefore();

// Computes the chart pair of `request` in `context` from the chart `before`: the chart input
// variables, harmonics, lens number and orbs taken from the request, the data and
// overflow lists emptied, the four position passes, the midpoint tables and the aspect
// families. From the current chart (currentChart()) the pair is computed in the current
// chart's structs, whose data and overflow lists are emptied first, and taken out of them
// whole (its aspect tables and midpoint tables moved, not copied); the engine's state is
// then left as ChartOutcome::natalComputed says. From any other chart it is computed in a
// pair of its own and the current chart is neither read nor written: any number of threads
// may do so at once, each with its own context. When the natal date lies outside the
// ephemeris the pair holds the outcome alone.
ChartPair computeChartPair(const ChartRequest& request, Context& context, const ChartBefore& before);

// Makes `pair` the current chart (engine::Current.Input, Angles, Houses' cusps and labels, Results,
// Positions, ChartRun, Aspects, Midpoints), taking its tables over; a pair without a natal
// chart changes nothing more.
void makeCurrent(ChartPair&& pair);

// The natal chart into Positions.Planet_Long / Planet_Decl for the natal points `selection`
// selects: heliocentric longitude and latitude when `helio`, else geocentric longitude and
// declination.
void placeDisplayedNatalChart(bool helio, const PointSelection& selection);

// The chart the data-entry window leaves: the pair of `request` computed in `context` from
// the current chart, made the current chart and, when its natal chart was computed, that
// chart placed for display. Returns the pair's outcome.
ChartOutcome computeCurrentChart(const ChartRequest& request, Context& context);

// The geocentric or heliocentric position pass of one chart (0 natal, 1 transit), as the
// computation runs it (a heliocentric pass takes the angles its chart's geocentric pass
// has just written, when none have been written since). False when the date lies outside
// the ephemeris (the caller says so): nothing has been looked up. The points looked up and
// placed are those `selection` selects, their house labels made of `houseNames`, in
// `modes`.
bool positionPass(const ComputationModes& modes, std::int16_t chart, bool helio, const PointSelection& selection,
    const QString& houseNames, Context& context);

// One chart's moment into the chart input variables (engine::Current.Input); its date text becomes
// the last date conversion.
void setChartInput(const ChartMoment& moment, bool transit);
// The same into `input`, the last date conversion left as it is.
void setChartInput(const ChartMoment& moment, bool transit, ChartInput& input);

// A harmonic or lens number as typed: the leading number, rounded halves to even,
// clamped to the 16-bit range.
std::int16_t typedWholeNumber(const QString& text);

} // namespace engine
