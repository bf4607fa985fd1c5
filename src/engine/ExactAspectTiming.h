#pragma once
// Exact aspect timing: the instant, within 250 days of the chart day, at which an aspect
// between two chart points becomes exact, and the position of one point at any instant.
// Used by the exact-aspect runs of the aspect lists (through ExactSearch in
// EngineState.h) and by the return searches of the predictive charts.
//
// Every lookup writes Positions.Planet_Long / Planet_Decl of its point, so a caller that
// needs the chart's own values there afterwards sets them again. Not reentrant. The
// searches from one chart day keep the table values of the days they step through for
// one another (as long as a lookup would give them again).
#include <cstdint>

namespace engine {

// The Julian day of 0h UT of the civil day that holds jd (2451545.0 gives 2451544.5).
double Day_Start_JD(double jd);

// Ascendant, MC and Vertex of the natal (natal == 1) or the transit chart's place at jd,
// from the sidereal time: Planet_Long and Planet_Decl of point 18, 19 or 20. Nothing is
// written for the Ascendant at a pole or the Vertex on the equator; false then.
bool Calc_Asc_At_JD(double jd, std::int16_t natal);
bool Calc_MC_At_JD(double jd, std::int16_t natal);
bool Calc_Vertex_At_JD(double jd, std::int16_t natal);

// Planet_Long(point) (second == 0) or Planet_Decl(point) (declination, heliocentric
// latitude) at jd, geocentric (helio == 0) or heliocentric; points 18-20 are the angles
// of the chart chosen by `natal` (both coordinates). Returns false, writing nothing and
// saying nothing, when the instant lies outside the loaded ephemeris or the point has no
// such coordinate (the Earth geocentric, the Sun, Moon and Node heliocentric).
bool Get_Position_At_JD(double jd, std::int16_t point, std::int16_t helio, std::int16_t second, std::int16_t natal);

// f1 / (f1 - f0) of the aspect function over the step in hand (1000 when f does not
// change): within [0, 1] the straight line through the two ends crosses zero in the step.
// The search fills the step values (ExactSearch.Step_Long1_T0 .. Step_Decl2_T1) of the
// coordinate the aspect compares only; points 18-20 keep their natal geocentric values,
// and in a transit search (natal != 1) the second point keeps its natal position.
double Step_Crossing_Ratio(std::int16_t aspect);

// Secant refinement of the exact instant between ta and tb: ExactSearch.Refined_Exact_JD,
// 0 on failure (divergence, the jump of the aspect function, a contraparallel that is a
// parallel, a refused lookup).
void Refine_Exact_Time(std::int16_t point1, std::int16_t point2, double ta, double tb, double tolerance,
    std::int32_t maxIterations, std::int16_t aspect, std::int16_t helio, std::int16_t natal);

// The search: aspect is the angle in degrees (0-180), or 7 (parallel) / 18
// (contraparallel) for declinations and latitudes. Reads ExactSearch.Exact_Search_Backward;
// sets Exact_Search_Threshold, Exact_Search_Status and, when found, Exact_Aspect_JD. Four
// scans of day steps (0..100 days in the first direction, then the other, then 100..250
// both ways); a day outside the ephemeris ends the scan in hand only. Each step looks up
// one new day of the one coordinate compared; the refinement carries its values too.
void Find_Exact_Aspect_Time(
    std::int16_t point1, std::int16_t point2, std::int16_t natal, std::int16_t aspect, std::int16_t helio);

} // namespace engine
