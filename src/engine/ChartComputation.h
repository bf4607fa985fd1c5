#pragma once
// The chart computation: from one request (engine/ChartRequest.h) it computes both charts
// geocentrically and heliocentrically, applies the harmonics and the solar arc, leaves the
// midpoint tables to be filled and runs the twelve aspect searches, in the chart pair it is
// given. It touches no window: the data-entry window's CalculateCharts (chartdata) builds
// the request, computes it in the current chart (the pair the windows read) and then
// refreshes the windows.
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

// The points a chart computation computed, by chart and centre: point k is set where the
// request selects it for that chart and the computation gave it a value in that centre. A
// slot of the pair whose point is not set holds no value of this chart: what the pair held
// before it (another chart's value), a blank or No_Value. The windows show the pair as it
// stands; what a run writes (its lines, summaries, files, reports) reads only these points.
struct ComputedPoints {
    PointMask natalGeo {}, natalHelio {}, transitGeo {}, transitHelio {};
    const PointMask& of(bool transit, bool helio) const
    {
        return transit ? (helio ? transitHelio : transitGeo) : (helio ? natalHelio : natalGeo);
    }
};

// Every point of both charts in both centres counted as computed: for a pair whose slots
// its caller has set itself (a constructed chart).
inline ComputedPoints everyPointComputed()
{
    return { everyPoint(), everyPoint(), everyPoint(), everyPoint() };
}

struct ChartOutcome {
    // False when the natal date lies outside the ephemeris (errors holds the out-of-range
    // error): the positions (Results, Positions' values), aspect families and midpoint
    // tables of the pair computed in stay those of the chart before; but the computation
    // has already written the chart input (Input), the natal angles (Angles), the run's
    // names, harmonics, lens number, orbs, header lines and natal sidereal time text, the
    // fixed house cusps, blank house labels and blank motion marks (Positions' texts).
    bool natalComputed = false;
    // False when the transit date lies outside it: the transit results (positions, marks,
    // midpoints, TN and TT families) are cleared (errors holds the out-of-range error once).
    bool transitCovered = false;
    // The points computed: none of a chart whose date was refused.
    ComputedPoints computed;
    // What the computation met, in order, for the caller to show as the program shows it:
    // the out-of-range error (once), "Aspect list cut" (once).
    Errors errors;
};

// What a computation takes over from the chart pair `pair`, as a pair of its own: the
// positions of the points selected in neither chart (Results, and Positions' coordinates),
// the house cusps (slots 0 and 13 stay as they are; the longitudes of points 18 to 20 place
// their house labels, which every pass places before it looks up the angles) and the
// midpoint tables (shared, not copied), which the new selection may not fill; the rest as
// a new pair has it. Computed in, it gives the pair computed in `pair` itself: for a
// computation that must not read `pair` while it may change (a research run's records).
ChartPair chartBefore(const ChartPair& pair);

// Computes the chart pair of `request` in `context`, in `pair`, which holds the chart before
// it: the chart input, harmonics, lens number and orbs taken from the request, the four
// position passes, the midpoint tables (filled when first read) and the aspect families.
// It reads and writes nothing else: any number of threads may compute at once, each in a
// context and a pair of its own. The windows compute the current chart in itself
// (chartdata::computeCurrentChart).
ChartOutcome computeChartPair(const ChartRequest& request, Context& context, ChartPair& pair);

// The geocentric or heliocentric position pass of one chart (0 natal, 1 transit) in `pair`,
// as the computation runs it (a heliocentric pass takes the angles its chart's geocentric
// pass has just written, when none have been written since). False when the date lies
// outside the ephemeris (the caller says so): nothing has been looked up. The points
// looked up and placed are those `selection` selects, their house labels made of
// `houseNames`, in `modes`.
bool positionPass(Context& context, ChartPair& pair, const ComputationModes& modes, std::int16_t chart, bool helio,
    const PointSelection& selection, const QString& houseNames);

// The natal chart of `pair` into its Positions.Planet_Long / Planet_Decl for the natal
// points `selection` selects: heliocentric longitude and latitude when `helio`, else
// geocentric longitude and declination (the chart the windows display).
void placeDisplayedNatalChart(ChartPair& pair, bool helio, const PointSelection& selection);

// One chart's moment into the chart input `input`.
void setChartInput(const ChartMoment& moment, bool transit, ChartInput& input);

// A harmonic or lens number as typed: the leading number, rounded halves to even,
// clamped to the 16-bit range.
std::int16_t typedWholeNumber(const QString& text);

} // namespace engine
