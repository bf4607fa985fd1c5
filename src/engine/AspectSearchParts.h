#pragma once
// What the aspect search's plain code (AspectSearch.cpp) and its paths for the AVX2 unit
// (AspectSearchAvx2.cpp) share: the aspects' windows of separation, the coordinates, one
// chart's side of a search, the lists of near pairs and what the stores read; and the
// entry points of the AVX2 paths, each giving the plain code's results bit for bit and
// called only where engine::vectorUnit is VectorUnit::Avx2.
//
// owner: engine (AspectSearch.cpp). Not for use elsewhere.
#include "calvorin_config.h"
#include "core/AppState.h"
#include "core/Aspects.h"
#include "engine/EngineState.h"

#include <array>
#include <cstdint>
#include <iterator>

namespace engine::aspectsearch {

// ---- Longitude classifier

struct LongAspect {
    double angle;
    int code;
};
constexpr LongAspect longAspect(core::AspectCode code)
{
    return { double(core::aspectAngle(code)), int(code) };
}
// The order is the tie-break: the first window that holds wins.
constexpr LongAspect Long_Aspects[] = {
    longAspect(core::AspectCode::SemiSextile),
    longAspect(core::AspectCode::Sextile),
    longAspect(core::AspectCode::Square),
    longAspect(core::AspectCode::Trine),
    longAspect(core::AspectCode::Quincunx),
    longAspect(core::AspectCode::Opposition),
    longAspect(core::AspectCode::Quintile),
    longAspect(core::AspectCode::Biquintile),
    longAspect(core::AspectCode::Conjunction),
};

// Separations are sorted into bins of an eighth of a degree, b / 8 to (b + 1) / 8 (not
// included) for b = 0 .. Last_Bin (the last one starting at 181 degrees); Outside_Bin serves a separation
// beyond 0..181 (or no number). Eight times a separation is exact, so the bin is found
// without rounding.
constexpr int Bins_Per_Degree = 8;
constexpr int Last_Bin = 181 * Bins_Per_Degree;
constexpr int Outside_Bin = Last_Bin + 1;
constexpr int Padding_Bin = Outside_Bin + 1;

// For an orb, the aspects' windows: the bounds of each (what windowHolds tests) and, for
// each bin of separation, the aspects whose window reaches into it (bit i:
// Long_Aspects[i]): a separation is tested against those only, in the table's order, and
// most separations hold none. The outside bin has all nine.
struct Windows {
    std::array<std::uint16_t, Outside_Bin + 1> byBin {};
    // Bounds of each window, and of a tenth that holds nothing.
    std::array<double, std::size(Long_Aspects) + 1> low {}, high {};
    // For each bin, what every separation in it makes of the windows: No_Window when none
    // reaches into it, the window (answerOf its index in Long_Aspects) when the first one
    // that does covers the whole bin, else Test_Window (the separation decides).
    std::array<std::int8_t, Outside_Bin + 1> answer {};
    // The same as 32-bit numbers for the vector unit, and one more bin past the outside one
    // (Padding_Bin) that no window reaches.
    std::array<std::int32_t, Padding_Bin + 1> answer32 {};
    // A window's answer is its index less Window_Slots, negative like Test_Window: the
    // sign of an answer says whether a separation in the bin may be in an aspect.
    static constexpr int Window_Slots = 16;
    static constexpr std::int8_t No_Window = 0, Test_Window = -1;
    static constexpr std::int8_t answerOf(int window) { return std::int8_t(window - Window_Slots); }
    static constexpr int windowOf(std::int8_t answer) { return answer + Window_Slots; }
};
static_assert(std::size(Long_Aspects) < Windows::Window_Slots);

// ---- Coordinates

enum class Coordinate { Long, Decl, HLong, HLat };

constexpr bool isHelio(Coordinate c)
{
    return c == Coordinate::HLong || c == Coordinate::HLat;
}
constexpr bool isLongitude(Coordinate c)
{
    return c == Coordinate::Long || c == Coordinate::HLong;
}

// ---- Sides and lists

// One side's values for the rounds that look at every pair, from index 0 (past the side's
// end not a number, which no comparison of appendNearParallels holds; the vector paths
// read up to seven values past the end).
using PaddedValues = std::array<double, core::Num_Points + 8>;

// The points of one chart that take part in the searches in one coordinate, in increasing
// order, with their values (a point without a value makes no aspect and is left out) and
// their values an hour on as far as the searches have looked them up (an angle in
// geocentric coordinates stays where it is: its value is known from the start).
// Every member is set when the side is filled (fillSide).
struct Side {
    int size;
    std::array<std::int8_t, core::Num_Points> point;
    std::array<double, core::Num_Points + 4> number; // the point, as the lists store it (+4: as later)
    PaddedValues value;
    PaddedValues absolute; // |value|, for the parallels (declinations, latitudes) only
    // For longitudes, the values in eighths of a degree (exact), for the screens of a side
    // within the circle (inCircle).
    PaddedValues eighths;
    PaddedValues later; // past the side's end room for the vector fill, never read there
    std::uint64_t known; // bit i: later[i] holds the value an hour on
    // For longitudes: every value within 0..360 (no number left out), so that every
    // separation of two such sides' values lies within 0..180, inside the table of windows.
    bool inCircle;
    // Whether the ephemeris covers the hour after the chart's moment (-1: not asked yet).
    std::int8_t hourCovered;
};
static_assert(core::Num_Points <= 64, "a side's points are kept as the bits of a 64-bit mask");

// The points of one chart that can take part in the searches in geocentric or in
// heliocentric coordinates: selected in the chart and with a position there, in
// increasing order. A side in either coordinate of the kind holds these points, less any
// without a value.
struct PairablePoints {
    int size = 0;
    // The points as 32-bit indices, past the last one 0 (four more slots).
    std::array<std::int32_t, core::Num_Points + 4> index;
    std::array<std::int8_t, core::Num_Points> point;
    std::array<double, core::Num_Points + 4> number;
    std::uint64_t stays = 0; // bit i: point i does not move within the hour (Side::known)
};

// The pairs near enough to be looked at, each as 256 i + j. The lists are written eight
// entries at a time past the last one kept: eight more slots than pairs.
constexpr std::size_t Near_Slots = core::Num_Points * core::Num_Points + 8;
using NearPairs = std::array<std::uint16_t, Near_Slots>;

// The longitude pairs near enough to be looked at: each as 256 i + j, with what the table
// of windows makes of its folded separation's bin (a window, or Test_Window).
// (32 more window slots than pairs: the vector scans for Test_Window read 32 bytes from
// any entry of the list.)
struct NearLongitudes {
    NearPairs pair;
    std::array<std::int8_t, Near_Slots + 32> window;
};

// What the stores of a search's aspects read: the aspects found (256 i + j, and for
// longitudes their folded separations and windows) and by index on each side the point's
// value, its value an hour on and its number.
struct StoreInput {
    const NearPairs& found;
    const NearLongitudes& longitudes;
    const double *firstValue, *secondValue;
    const double *firstLater, *secondLater;
    const double *firstPoint, *secondPoint;
    double orb;
    const Windows* windows; // the orb's (longitudes)
    bool solarArc; // every aspect applying
};
struct Columns {
    double *planet1, *planet2, *aspCode, *orbs;
};

// The chart's values in coordinate c.
inline const std::array<double, core::Num_Points + 1>& positionsOf(bool transit, Coordinate c, const ChartResults& r)
{
    switch (c) {
    case Coordinate::Long:
        return transit ? r.Transit_Geo_Long : r.Natal_Geo_Long;
    case Coordinate::Decl:
        return transit ? r.Transit_Geo_Decl : r.Natal_Geo_Decl;
    case Coordinate::HLong:
        return transit ? r.Transit_Helio_Long : r.Natal_Helio_Long;
    case Coordinate::HLat:
        return transit ? r.Transit_Helio_Lat : r.Natal_Helio_Lat;
    }
    return r.Natal_Geo_Long;
}
// Stores aspects from .. to - 1 of the list with their applying signs (AspectSearch.cpp;
// made for each coordinate).
template <Coordinate C> void storeAspects(const StoreInput& in, const Columns& out, int from, int to);

#if CALVORIN_HAVE_AVX2_PATH
// ---- The AVX2 paths (AspectSearchAvx2.cpp)

// fillSide from the chart's pairable points in the side's kind of coordinate, four points
// at a time: the same side when every point has a value, else false (the side then to be
// filled one point at a time).
template <Coordinate C>
[[gnu::target("avx2")]] bool fillSideAvx2(
    Side& side, const PairablePoints& points, bool transit, const ChartResults& results);
// appendNearLongitudes eight pairs at a time: the same separations, bins and answers, and
// the same entries in the same order. InCircle: every value of both sides within 0..360.
template <bool InCircle, bool AllPartners>
[[gnu::target("avx2")]] int appendNearLongitudesAvx2(
    NearLongitudes& near, const Side& first, const Side& second, const Windows& windows);
// appendNearParallels eight values at a time.
template <bool AllPartners>
[[gnu::target("avx2")]] int appendNearParallelsAvx2(NearPairs& near, const Side& first, const Side& second, double orb);
// storeAspects of aspects 0 .. to - 1 four at a time. SolarArc: in.solarArc (every aspect
// applying); SecondStays: the second side's later values are its values. The three entries
// past the list's end must be harmless ones (the search puts them there).
template <Coordinate C, bool SolarArc, bool SecondStays>
[[gnu::target("avx2")]] void storeAspectsAvx2(const StoreInput& in, const Columns& out, int to);
// pointsOf four pairs at a time, as far as whole fours go; returns the first pair not
// taken in.
[[gnu::target("avx2")]] int pointsOfAvx2(
    const NearPairs& pairs, int count, std::uint64_t& first, std::uint64_t& second);
// pointsOf eight pairs at a time for sides of 32 points at most.
[[gnu::target("avx2")]] void pointsOfNarrowAvx2(
    NearPairs& pairs, int count, std::uint64_t& first, std::uint64_t& second);
#endif

} // namespace engine::aspectsearch
