#pragma once
// Exact aspect timing: the instant, within 250 days of the chart day, at which an aspect
// between two chart points becomes exact. Used by the exact-aspect runs of the aspect
// lists. (The position of one point at any instant is Coordinate_At's,
// engine/PositionLookup.h.)
//
// Every lookup writes Planet_Long / Planet_Decl of its point into the positions its caller
// gives, so a caller that needs the chart's own values there afterwards sets them again.
// The searches from one chart day keep the table values of the days they step through for
// one another in their context (as long as a lookup would give them again).
#include "engine/PositionLookup.h"

#include <cstdint>
#include <optional>

namespace engine {

// The Julian day of 0h UT of the civil day that holds jd (2451545.0 gives 2451544.5).
double Day_Start_JD(double jd);

// One search (in the zodiac its caller gives): the two points, the aspect (the angle in
// degrees, 0-180, or 7 parallel / 18 contraparallel for declinations and latitudes) and the
// coordinates it compares. From the natal chart's day both points move; from the transit
// chart's day the first point moves and the second keeps its natal position. Points 18-20
// keep their natal geocentric values (those of the chart pair searched).
struct ExactQuery {
    std::int16_t point1 = 0, point2 = 0;
    std::int16_t aspect = 0;
    Chart chart = Chart::Natal;
    Centre centre = Centre::Geo;
    // Earlier days first (the aspect lists ask so for a separating aspect).
    bool backward = false;
};

// The compared coordinate of both points at the two ends (T0, T1) of a day step.
struct StepSamples {
    double first0 = 0, first1 = 0, second0 = 0, second1 = 0;
};

// f1 / (f1 - f0) of the aspect function over the step (1000 when f does not change):
// within [0, 1] the straight line through the two ends crosses zero in the step.
// `aspectCapacity`: the chart's (ChartRunState::Aspect_Capacity); a longitude aspect code
// at its last slot or beyond has no aspect function (0).
double Step_Crossing_Ratio(std::int16_t aspect, int aspectCapacity, const StepSamples& step);

// The stretch a secant refinement starts from, and when it stops.
struct RefineSpan {
    double ta = 0, tb = 0;
    double tolerance = 7e-05; // days
    std::int32_t maxIterations = 100;
};

// Secant refinement of the exact instant of the query's aspect between span.ta and
// span.tb, for the points of `chart`, looked up in `context` into `positions`; nothing on
// failure (divergence, the jump of the aspect function, a contraparallel that is a
// parallel, a refused lookup).
struct ChartPair;
std::optional<double> Refine_Exact_Time(Context& context, const Zodiac& zodiac, const ChartPair& chart,
    const ExactQuery& query, const RefineSpan& span, PointPositions& positions);

// The search from the day of `chart` the query names (its Angles' Natal_JD or Transit_JD),
// its fixed points taken from its Results: the exact instant (Julian day, UT), or nothing
// when none lies within 250 days. Four scans of day steps (0..100 days in the first
// direction, then the other, then 100..250 both ways); a day outside the ephemeris ends the
// scan in hand only. Each step looks up one new day of the one coordinate compared, in
// `context`, into `positions`; the refinement carries its values too.
std::optional<double> Find_Exact_Aspect_Time(
    Context& context, const Zodiac& zodiac, const ChartPair& chart, const ExactQuery& query, PointPositions& positions);

// Drops the day values the searches of `context` keep for one another: the next search
// looks up every day it steps through, as a first search does. (A new user action keeps
// them: they are dropped by themselves only when a lookup could give other values.)
void Forget_Kept_Search_Days(Context& context);

} // namespace engine
