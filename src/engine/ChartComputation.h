#pragma once
// The chart computation: reads the natal and transit input (through the data-entry
// window's hooks), computes both charts geocentrically and heliocentrically, applies the
// harmonics and the solar arc, fills the midpoint tables and the twelve aspect families,
// and drives the windows that show them (engine::hooks). Results: engine::Results,
// engine::ChartRun, engine::Aspects, engine::Midpoints, Positions.Planet_Long/Planet_Decl.
#include <QString>
#include <cstdint>

namespace engine {

// Recomputes the whole chart pair. A natal date outside the ephemeris stops it after one
// message, the previous chart left in place; a transit date outside it says so once and
// clears the transit results (positions, marks, midpoints, TN and TT families). A call
// while a computation runs (from its one yield to the message loop) is run after it.
void CalculateCharts();

// The geocentric or heliocentric position pass of one chart (0 natal, 1 transit), as the
// computation runs it (a heliocentric pass takes the angles its chart's geocentric pass
// has just written, when none have been written since). False when the date lies outside
// the ephemeris: a natal pass has shown the lookup's message; a transit pass has looked
// nothing up and said nothing.
bool positionPass(std::int16_t chart, bool helio);

// A harmonic or lens number as typed: the leading number, rounded halves to even,
// clamped to the 16-bit range.
std::int16_t typedWholeNumber(const QString& text);

} // namespace engine
