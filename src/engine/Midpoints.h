#pragma once
// The midpoint tables of the chart pair (engine::Current.Midpoints), filled for every two points
// that `selection` selects in either chart: the midpoint of two longitudes on the shorter arc,
// the plain mean of two declinations or latitudes; No_Value where either point has no
// value (the heliocentric Node, a point the tables do not cover).
#include "engine/PointSelection.h"

namespace engine {

// The four natal tables from Natal_Geo_Long, Natal_Geo_Decl, Natal_Helio_Long, Natal_Helio_Lat.
void Calc_Natal_Midpoints(const PointSelection& selection);
// The two transit tables from Transit_Geo_Long and Transit_Helio_Long.
void Calc_Transit_Midpoints(const PointSelection& selection);

// The same fills from the positions as they are now, done when the tables are next read
// (Midpoints.tables()): the chart computation's.
void deferNatalMidpoints(const PointSelection& selection);
void deferTransitMidpoints(const PointSelection& selection);
// The same from `results` into `midpoints` (a pair being built).
struct ChartResults;
class MidpointStore;
void deferNatalMidpoints(const PointSelection& selection, const ChartResults& results, MidpointStore& midpoints);
void deferTransitMidpoints(const PointSelection& selection, const ChartResults& results, MidpointStore& midpoints);

// The midpoint of two longitudes on the shorter arc (exactly opposite: the half-sum).
double nearMidpoint(double a, double b);

} // namespace engine
