#pragma once
// The aspects of a chart pair: the twelve searches (natal-natal, transit-natal and
// transit-transit, each in geocentric longitude, declination, heliocentric longitude and
// latitude) into the pair's Aspects, the classifiers that name an aspect within the orb of
// the chart's request, and the applying tests that look the two points up again an hour
// later.
#include "engine/ComputationModes.h"
#include "engine/EngineError.h"
#include "engine/PointSelection.h"

#include <cstdint>
#include <memory>

namespace engine {

struct HourOnValues;

// ---- Classifiers

// An aspect as a search classifies it: its code (1 none; 2 conjunction, 3 sextile, 4
// square, 5 trine, 6 opposition, 8 semi-sextile, 11 quincunx, 14 quintile, 16
// biquintile; 7 parallel, 18 contra-parallel), the first point's value minus the
// second's, the deviation from exact (signed) and its absolute value, the separation.
struct PresentAspect {
    int code = 1;
    double difference = 0;
    double separation = 0;
    double deviation = 0;
};

// What the longitude classifiers find for a separation: the aspect's code, its signed
// deviation from exact and the separation from exact (the folded separation itself, in
// both, when there is none).
struct LongAspectCode {
    int code = 1;
    double deviation = 0;
    double separation = 0;
};
// Longitude classifiers (the orb of the chart in `work`: its request's txtOrb_gl /
// txtOrb_hl) of the absolute difference of two longitudes (0..360, folded here). Where two
// aspects' windows overlap the earlier of semi-sextile, sextile, square, trine, quincunx,
// opposition, quintile, biquintile, conjunction wins.
struct ChartWork;
LongAspectCode Get_Long_Aspect_Code(ChartWork& work, double separation);
LongAspectCode Get_HLong_Aspect_Code(ChartWork& work, double separation);

// Parallel classifiers (the orb of txtOrb_gd / txtOrb_hlat among `orbs`) of the absolute
// difference of the two absolute values: 1, 7 (parallel) or 18 (contra-parallel: exactly
// one of first and second below 0).
int Get_Decl_Aspect_Code(const AspectOrbs& orbs, double separation, double first, double second);
int Get_HLat_Aspect_Code(const AspectOrbs& orbs, double separation, double first, double second);

// The interpretation reports' own numbering, 0 (none) and 1..11 by increasing angle
// (conjunction, semi-sextile, semi-square, sextile, quintile, square, trine,
// sesquiquadrate, biquintile, quincunx, opposition), compared in single precision.
int Get_Aspect_Number(float orb, double separation);

// ---- Applying tests

// Pair kinds of the applying tests.
enum AspectPairKind : int { NatalWithNatal = 0, TransitWithTransit = 1, TransitWithNatal = 2 };

// The applying sign of an aspect: +1 (applying) or -1 (separating); for longitudes also
// the code the later positions classify as.
struct ApplyingSign {
    int sign = 0;
    int laterCode = 0;
};
// The applying sign of the aspect `now` that the search has just classified between
// points first and second of the chart in `work` (in transit-natal pairs the transit point
// first; the later position is measured from the present aspect). The points are looked up
// one hour later, in the work's context and zodiac, into the chart's Positions (a natal
// point of a transit-natal pair stays put; points 18-20 keep their stored values);
// longitudes at the chart's harmonic, as the searches compare them. A later instant
// outside the ephemeris keeps the present position and says so once per chart computation
// (among the work's errors).
ApplyingSign Set_Long_Applying_Sign(
    ChartWork& work, const PresentAspect& now, double first, double second, int pairKind);
ApplyingSign Set_HLong_Applying_Sign(
    ChartWork& work, const PresentAspect& now, double first, double second, int pairKind);
// The sign alone (the code is not classified again).
int Set_Decl_Applying_Sign(ChartWork& work, const PresentAspect& now, double first, double second, int pairKind);
int Set_HLat_Applying_Sign(ChartWork& work, const PresentAspect& now, double first, double second, int pairKind);

// The later positions the applying tests of the searches look up (a point's coordinate an
// hour after its chart's moment), shared across the families of one chart computation: the
// transit chart's serve the transit-natal and the transit-transit families alike; and the
// pairable points of the selection, kept from one computation to the next while it stays
// the same. A chart computation's context holds one; startChart() as its searches begin
// (the positions and the chart moments must not change until they end).
class SharedLaterPositions {
public:
    SharedLaterPositions();
    ~SharedLaterPositions();
    SharedLaterPositions(SharedLaterPositions&&) noexcept;
    SharedLaterPositions& operator=(SharedLaterPositions&&) noexcept;

    // A new chart: each side is made again when a search first needs it.
    void startChart();

    struct Kept; // engine/AspectSearch.cpp
    Kept& kept() { return *kept_; }
    // The values an hour on the chart's position passes had at hand (written by the passes
    // of the computation, read by its searches).
    HourOnValues& hourOn();

private:
    std::unique_ptr<Kept> kept_;
};

// ---- The twelve searches (rebuild their family of the chart in `work` from slot 0; at
// most Num_Aspects aspects each, the last slot staying 0; a cut list is said once per chart
// computation, among the work's errors), over the points the selection selects, at most
// `capacity` aspects a family (arrays.txt's Num_Aspects), in the work's context and modes
// (the zodiac of the later positions, the solar arc of the transit-natal searches); sharing
// the later positions where a SharedLaterPositions is given.

void Find_NN_Long_Aspects(ChartWork&, const PointSelection&, int capacity, SharedLaterPositions* = nullptr);
void Find_NN_Decl_Aspects(ChartWork&, const PointSelection&, int capacity, SharedLaterPositions* = nullptr);
void Find_NN_HLong_Aspects(ChartWork&, const PointSelection&, int capacity, SharedLaterPositions* = nullptr);
void Find_NN_HLat_Aspects(ChartWork&, const PointSelection&, int capacity, SharedLaterPositions* = nullptr);
void Find_TN_Long_Aspects(ChartWork&, const PointSelection&, int capacity, SharedLaterPositions* = nullptr);
void Find_TN_Decl_Aspects(ChartWork&, const PointSelection&, int capacity, SharedLaterPositions* = nullptr);
void Find_TN_HLong_Aspects(ChartWork&, const PointSelection&, int capacity, SharedLaterPositions* = nullptr);
void Find_TN_HLat_Aspects(ChartWork&, const PointSelection&, int capacity, SharedLaterPositions* = nullptr);
void Find_TT_Long_Aspects(ChartWork&, const PointSelection&, int capacity, SharedLaterPositions* = nullptr);
void Find_TT_Decl_Aspects(ChartWork&, const PointSelection&, int capacity, SharedLaterPositions* = nullptr);
void Find_TT_HLong_Aspects(ChartWork&, const PointSelection&, int capacity, SharedLaterPositions* = nullptr);
void Find_TT_HLat_Aspects(ChartWork&, const PointSelection&, int capacity, SharedLaterPositions* = nullptr);

// The twelve searches of a chart computation into `work` (the transit-natal and
// transit-transit families only where `transit`: the transit chart was computed), sharing
// the later positions in `shared`.
void findChartAspects(
    ChartWork& work, const PointSelection& selection, int capacity, SharedLaterPositions& shared, bool transit);

// A family emptied to capacity + 1 zero slots (a search writes its list over the old one
// and clears the old slots past it).
struct AspectFamily;
void clearAspectFamily(AspectFamily& family, int capacity);
// Sizes the family's columns to capacity + 1 slots, every one 0, when they are not that
// size; true when they were already (their aspects then left as they are).
bool sizeAspectFamily(AspectFamily& family, int capacity);

// The out-of-range error of the position lookups among the errors of `work`, at most once
// per chart computation (its chart's ChartRun.Range_Message_Shown), with the instant
// refused (outsideEphemerisError(jd)).
void noteRangeErrorOnce(ChartWork& work, double jd);

} // namespace engine
