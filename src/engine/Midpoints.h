#pragma once
// The midpoint tables of the chart pair (engine::Midpoints), filled for every two points
// that are selected in either chart: the midpoint of two longitudes on the shorter arc,
// the plain mean of two declinations or latitudes; No_Value where either point has no
// value (the heliocentric Node, a point the tables do not cover).
namespace engine {

// The four natal tables from Natal_Geo_Long, Natal_Geo_Decl, Natal_Helio_Long, Natal_Helio_Lat.
void Calc_Natal_Midpoints();
// The two transit tables from Transit_Geo_Long and Transit_Helio_Long.
void Calc_Transit_Midpoints();

// The same fills from the positions and the selection as they are now, done when the
// tables are next read (Midpoints.tables()): the chart computation's.
void deferNatalMidpoints();
void deferTransitMidpoints();

// The midpoint of two longitudes on the shorter arc (exactly opposite: the half-sum).
double nearMidpoint(double a, double b);

} // namespace engine
