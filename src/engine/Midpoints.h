#pragma once
// The midpoint tables of a chart pair (its Midpoints), filled for every two points
// that `selection` selects in either chart: the midpoint of two longitudes on the shorter arc,
// the plain mean of two declinations or latitudes; No_Value where either point has no
// value (the heliocentric Node, a point the tables do not cover).
#include "engine/PointSelection.h"

namespace engine {

// The four natal tables of `chart` from its Natal_Geo_Long, Natal_Geo_Decl,
// Natal_Helio_Long, Natal_Helio_Lat.
struct ChartPair;
void Calc_Natal_Midpoints(ChartPair& chart, const PointSelection& selection);
// The two transit tables from Transit_Geo_Long and Transit_Helio_Long.
void Calc_Transit_Midpoints(ChartPair& chart, const PointSelection& selection);

// The same fills from `results` as they are now into `midpoints`, done when the tables are
// next read (Midpoints.tables()): the chart computation's.
struct ChartResults;
class MidpointStore;
void deferNatalMidpoints(const PointSelection& selection, const ChartResults& results, MidpointStore& midpoints);
void deferTransitMidpoints(const PointSelection& selection, const ChartResults& results, MidpointStore& midpoints);

// The midpoint of two longitudes on the shorter arc (exactly opposite: the half-sum).
double nearMidpoint(double a, double b);

} // namespace engine
