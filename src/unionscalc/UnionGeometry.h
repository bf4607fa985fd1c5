#pragma once
// The arithmetic of the union views, apart from any window: where a body stands on the
// union plane, which pairs of bodies form unions, which bodies lie within range of the
// plane's centre, and the house window of a natal house.
//
// The plane: one unit is one degree on both axes, x grows to the right and longitude to
// the left, y (declination, or heliocentric latitude) grows upwards; the centre column
// stands at x = Union_Long_Margin and the plotting frame reaches E = 1.5 x Obliquity
// (35.175) on each side of it and of y = 0.
#include "engine/ChartComputation.h"
#include "engine/EngineState.h"
#include "unionscalc/UnionConstants.h"

#include <QString>
#include <array>
#include <vector>

namespace unionscalc {

// The half-width of the plotting frame and the range limit, 1.5 x the single-precision
// Obliquity (35.1750011).
double Frame_Half_Width();

// The longitude offset of a body at longitude L against the reference R (both 0..360):
// R - L folded to the shorter arc, positive when the body lies at a lower longitude
// (right of the centre). Exactly opposite: R - L = 180 gives -180, -180 gives +180.
double Longitude_Offset(double reference, double longitude);
// The body's x on the plane: x0 + the offset, or, farther than the frame's half-width,
// parked 3 units outside the frame on the side of the shorter arc.
double Plane_X(double reference, double longitude, double x0);
// A declination (latitude) beyond the frame is drawn on the frame's top or bottom line.
double Plane_Y(double vertical);

// Within range of a centre: the arc distance |C - L| (or 360 - it) at most the frame's
// half-width, both limits included.
bool Within_Range(double centre, double longitude);

// The house window of house n (1..12) from the natal cusps in house order (slots 1..12);
// slot 13 becomes a copy of slot 1 so that house 12 ends at the first cusp. A house whose
// cusps lie more than 180 degrees apart spans 0 Aries: its centre moves by 180 and its
// width is taken the short way round.
struct HouseWindow {
    double Start = 0, End = 0, Centre = 0, Width = 0;
};
HouseWindow Derive_House_Window(std::array<double, 14>& cusps, int n);

// The sign character of the glyph font for a longitude (182 Aries .. 193 Pisces) and
// the degrees within its sign as the plane writes them ("0.00" and one space); 360
// counts as 0 Aries.
QChar Sign_Glyph(double longitude);
QString Sign_Degrees_Text(double longitude);

// One chart's coordinates in the mode shown: longitudes and declinations (heliocentric:
// latitudes), by point, read from a chart pair's positions, and the points its computation
// computed in that centre (engine::ComputedPoints). A point has a place on the plane only
// where it was computed and has both values: another slot may hold an earlier chart's value.
struct ChartCoordinates {
    const std::array<double, N + 1>* Long = nullptr;
    const std::array<double, N + 1>* Vertical = nullptr;
    engine::PointMask Computed {};
    bool hasValue(int point) const;
};
ChartCoordinates Natal_Coordinates(const engine::ChartResults& r, const engine::ComputedPoints& computed, bool helio);
ChartCoordinates Transit_Coordinates(const engine::ChartResults& r, const engine::ComputedPoints& computed, bool helio);

// True when the two distances (double) make a union: the longitude distance within
// Union_Long_Orb of 0 or of 360 and the vertical one within the limit, each compared in
// single precision, limits included. folded gets the longitude distance across 0 Aries.
bool Is_Union(double longDistance, double verticalDistance, float verticalLimit, double* folded);

// Every union of the selected bodies (Geo_Opts, natal half, for both bodies of a pair)
// that the mode can show, in the order found: one chart with itself (first < second), or
// every natal body with every transit body (twoCharts, a body with itself included).
// Bodies without a value, or not computed (`computed`), take part in no union. The
// positions are those of the chart pair given.
std::vector<UnionPair> Find_Unions(const engine::ChartResults& chart, const engine::ComputedPoints& computed,
    bool twoCharts, bool helio, const QString& geoOpts);

// Character p (from 1) of a point selection is "1".
bool Selected(const QString& opts, int position);

} // namespace unionscalc
