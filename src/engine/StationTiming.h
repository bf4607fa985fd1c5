#pragma once
// Station timing from the motion itself: the daily motion of one coordinate of a chart
// point, taken from the derivative of the ephemeris tables' polynomials, formed in double
// precision from their samples, and the instant at which it changes sign. Comparing
// looked-up positions cannot time a station: near it a slow body moves less per minute
// than a single-precision longitude can show (about 1e-6 degree at 15 degrees), so
// positions stay flat for minutes (Mercury) to days (Pluto) around the turn.
//
// owner: engine. Callers: the aspectarian's event finder (stations of the longitude, and
// the places that time its other events) and the motion readout of a clicked point
// (stations and turning points).
#include <functional>
#include <optional>

namespace engine {

// The motion, in degrees a day, of one coordinate of chart point 1-17 at jd (universal
// time): the geocentric longitude (helio 0, second 0), declination (helio 0, second != 0),
// heliocentric longitude or latitude. The Node's longitude moves with the Moon's node
// table; the Sun's and the Node's declinations, which the tables do not hold, move as
// their longitude (and the Sun's latitude) and the true obliquity carry them. While the
// sidereal zodiac is on, a longitude's motion includes the drift of the zodiac's offset.
// Nothing where the point has no such coordinate in the tables (the Earth geocentrically,
// the Sun, the Moon and the Node heliocentrically, the angles, the extra bodies), where
// jd lies outside the loaded ephemeris, or where the tables give no value.
std::optional<double> Coordinate_Motion(double jd, int point, int helio, int second);

// One coordinate of chart point 1-17 at jd in the frame of the position lookups (helio and
// second as above, a longitude in the sidereal zodiac while that is on), from the tables'
// samples in double precision: the lookups' single-precision longitude is coarse to 3e-5
// degree, which a slow body takes minutes to cross. Nothing where Coordinate_Motion gives
// nothing (the Earth's heliocentric latitude is 0).
std::optional<double> Coordinate_Value(double jd, int point, int helio, int second);

// The instant between t0 and t1 at which `motion` changes sign, given values of opposite
// sign (a motion of 0 counts as positive) at the two ends: bisection to a tenth of a
// second. An end without a value gives the other end.
double Motion_Turn_Between(double t0, double t1, const std::function<std::optional<double>(double)>& motion);

} // namespace engine
