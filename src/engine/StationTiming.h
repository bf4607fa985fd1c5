#pragma once
// Station timing from the motion itself: the daily motion of one coordinate of a chart
// point (Coordinate_At's Motion and PrecisePlace, engine/PositionLookup.h, taken from the
// derivative of the ephemeris tables' polynomials, formed in double precision from their
// samples), its sign, and the instant at which it changes sign. Comparing
// looked-up positions cannot time a station: near it a slow body moves less per minute
// than a single-precision longitude can show (about 1e-6 degree at 15 degrees), so
// positions stay flat for minutes (Mercury) to days (Pluto) around the turn.
//
// owner: engine. Callers: the aspectarian's event finder (stations of the longitude, and
// the places that time its other events) and the motion readout of a clicked point
// (stations and turning points).
#include "engine/ChartRequest.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace engine {

class Context;

// Whether the geocentric motion in longitude of point 1-17 (Coordinate_At's Motion,
// engine/PositionLookup.h) is below 0 (retrograde; 0 counts as direct, as the station
// search counts it), at a fraction of its cost where the sign is clear from the table's
// own motion. Nothing where that motion is nothing.
std::optional<bool> Longitude_Motion_Negative(Context& context, const Zodiac& zodiac, double jd, int point);

// How fast the geocentric motion in longitude of point 1-17 (Coordinate_At's Motion)
// can change, in degrees a day per day: the bound measured on the tables
// (bounds::Motion_Change, engine/EphemerisBounds.h: three times the largest change from
// one hour to the next). 0 (not known) for the Sun, the Moon and the Earth, which have no
// stations, and for any other point.
double Longitude_Motion_Change_Bound(int point);

// The instant between t0 and t1 at which `motion` changes sign, given values of opposite
// sign (a motion of 0 counts as positive) at the two ends: bisection to a tenth of a
// second. An end without a value gives the other end.
double Motion_Turn_Between(double t0, double t1, const std::function<std::optional<double>(double)>& motion);

} // namespace engine
