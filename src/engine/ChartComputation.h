#pragma once
// The chart computation: from one request (engine/ChartRequest.h) it computes both charts
// geocentrically and heliocentrically, applies the harmonics and the solar arc, leaves the
// midpoint tables to be filled and runs the twelve aspect searches. It touches no window:
// the data-entry window's CalculateCharts (chartdata) builds the request, calls it and
// then refreshes the windows. Results: engine::Input, engine::Results, engine::ChartRun,
// engine::Aspects, engine::Midpoints, Positions.Planet_Long/Planet_Decl.
#include "engine/ChartRequest.h"

#include <QString>
#include <cstdint>

namespace engine {

struct ChartOutcome {
    // False when the natal date lies outside the ephemeris: the lookup has said so, and
    // the previous chart's positions, tables and aspects stay.
    bool natalComputed = false;
    // False when the transit date lies outside it: said once, and the transit results
    // (positions, marks, midpoints, TN and TT families) are cleared.
    bool transitCovered = false;
};

// Computes the chart pair of `request`: the chart input variables, harmonics, lens number
// and orbs taken from it, the data and overflow lists emptied, the four position passes,
// the midpoint tables and the aspect families. Positions.Planet_Long/Planet_Decl are left
// as the last pass looked them up (placeDisplayedNatalChart puts the natal chart there).
ChartOutcome computeChartPair(const ChartRequest& request);

// The natal chart into Positions.Planet_Long / Planet_Decl for the natal points `selection`
// selects (laid out as Geo_Opts): heliocentric longitude and latitude when `helio`, else
// geocentric longitude and declination.
void placeDisplayedNatalChart(bool helio, const QString& selection);

// computeChartPair, then placeDisplayedNatalChart with the request's "Helio": the whole
// chart as a window-less caller (a research run, a test) wants it.
ChartOutcome castChart(const ChartRequest& request);

// The geocentric or heliocentric position pass of one chart (0 natal, 1 transit), as the
// computation runs it (a heliocentric pass takes the angles its chart's geocentric pass
// has just written, when none have been written since). False when the date lies outside
// the ephemeris: a natal pass has shown the lookup's message; a transit pass has looked
// nothing up and said nothing.
bool positionPass(std::int16_t chart, bool helio);

// One chart's moment into the chart input variables (engine::Input); its date text becomes
// the last date conversion.
void setChartInput(const ChartMoment& moment, bool transit);

// A harmonic or lens number as typed: the leading number, rounded halves to even,
// clamped to the 16-bit range.
std::int16_t typedWholeNumber(const QString& text);

} // namespace engine
