#include "engine/AspectSearch.h"

#include "core/AppState.h"
#include "core/Aspects.h"
#include "engine/AspectSearchParts.h"
#include "engine/ComputationModes.h"
#include "engine/Context.h"
#include "engine/EngineState.h"
#include "engine/Formatting.h"
#include "engine/PointSelection.h"
#include "engine/PositionLookup.h"
#include "engine/TableLookups.h"
#include "engine/VectorUnit.h"
#include "platform/Conversions.h"
#include "platform/Format.h"
#include "platform/UiServices.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

namespace engine {

using namespace aspectsearch;

namespace {

constexpr int Earth = core::Earth_Point;

// ---- Longitude classifier (the windows: AspectSearchParts.h)

bool windowHolds(const LongAspect& a, double s, double orb)
{
    if (a.angle == 180)
        return s >= 180 - orb;
    if (a.angle == 0)
        return s <= orb;
    return a.angle - orb <= s && s <= a.angle + orb;
}

// The bounds of bin b.
constexpr double binStart(int b)
{
    return double(b) / Bins_Per_Degree;
}

void buildWindows(Windows& windows, double orb)
{
    auto& masks = windows.byBin;
    masks.fill(0);
    masks[Outside_Bin] = 0x1FFu;
    windows.low[std::size(Long_Aspects)] = std::numeric_limits<double>::infinity();
    windows.high[std::size(Long_Aspects)] = -std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < std::size(Long_Aspects); ++i) {
        const double angle = Long_Aspects[i].angle;
        const double low = angle == 0 ? -std::numeric_limits<double>::infinity() : angle - orb;
        const double high = angle == 180 ? std::numeric_limits<double>::infinity() : angle + orb;
        windows.low[i] = low;
        windows.high[i] = high;
        // Bin b holds b / 8 up to, not including, (b + 1) / 8 (binOf truncates): a window
        // that starts where the bin ends does not reach into it.
        for (int b = 0; b <= Last_Bin; ++b)
            if (low < binStart(b + 1) && high >= binStart(b))
                masks[b] |= std::uint16_t(1u << i);
    }
    for (int b = 0; b <= Outside_Bin; ++b) {
        const unsigned mask = masks[b];
        const unsigned first = unsigned(std::countr_zero(mask));
        const bool whole = b <= Last_Bin && first < std::size(Long_Aspects) && windows.low[first] <= binStart(b)
            && windows.high[first] >= binStart(b + 1);
        windows.answer[b] = mask == 0 ? Windows::No_Window
            : whole                   ? Windows::answerOf(int(first))
                                      : Windows::Test_Window;
        windows.answer32[b] = windows.answer[b];
    }
    windows.answer32[Padding_Bin] = Windows::No_Window;
}

struct WindowsOfOrb {
    double orb = std::numeric_limits<double>::quiet_NaN();
    Windows windows;
};

} // namespace

namespace detail {

// The windows of the last two orbs asked for (the geocentric and heliocentric orbs may
// differ), each rebuilt only when a third orb comes; each context's own.
struct OrbWindows {
    std::array<WindowsOfOrb, 2> built;
    std::size_t last = 0;
};

void MemoDeleter::operator()(OrbWindows* windows) const
{
    delete windows;
}

} // namespace detail

namespace {

const Windows& windowsFor(Context& context, double orb)
{
    auto& kept = context.orbWindows;
    if (!kept)
        kept.reset(new detail::OrbWindows);
    for (WindowsOfOrb& built : kept->built)
        if (built.orb == orb)
            return built.windows;
    kept->last = 1 - kept->last;
    WindowsOfOrb& built = kept->built[kept->last];
    built.orb = orb;
    buildWindows(built.windows, orb);
    return built.windows;
}

// The index in Long_Aspects of the first window of `candidates` (bits as in Windows) that
// holds the folded separation s, or -1: windowHolds for each, in the table's order. Two
// candidates at most (the usual orbs) are tested without a branch on the outcome.
[[gnu::always_inline]] inline int firstHoldingWindow(double s, unsigned candidates, const Windows& windows)
{
    const auto holds = [&](int i) { return int(windows.low[i] <= s) & int(s <= windows.high[i]); };
    const unsigned afterFirst = candidates & (candidates - 1);
    if ((afterFirst & (afterFirst - 1)) != 0) { // three or more
        for (; candidates != 0; candidates &= candidates - 1)
            if (holds(std::countr_zero(candidates)))
                return std::countr_zero(candidates);
        return -1;
    }
    // A missing candidate is taken as window 9, whose bounds (an empty window) never hold.
    const int first = std::countr_zero(candidates | 0x200u);
    const int second = std::countr_zero(afterFirst | 0x200u);
    const int holdsFirst = holds(first), holdsSecond = holds(second);
    // first, else second, else -1 (as arithmetic, which the compiler keeps branch-free).
    const int secondOrNone = holdsSecond * second + (holdsSecond - 1);
    return holdsFirst * first + (1 - holdsFirst) * secondOrNone;
}

// The aspect of a folded separation s (0..180) among the windows `candidates` of the table
// of windows (all nine for a separation outside it).
struct LongClass {
    int code; // 1: none
    double deviation; // signed, from exact (s itself when none)
    double separation; // its absolute value
};

LongClass classifyFolded(double s, double orb, unsigned candidates)
{
    // Lowest bit first: the table's order.
    for (; candidates != 0; candidates &= candidates - 1) {
        const LongAspect& a = Long_Aspects[std::countr_zero(candidates)];
        if (windowHolds(a, s, orb))
            return { a.code, s - a.angle, std::fabs(s - a.angle) };
    }
    return { 1, s, s };
}

// The separation folded into 0..180: 360 - s above 180 (the smaller of the two, without a
// branch on which one it is).
double foldedSeparation(double separation)
{
    return std::min(separation, 360 - separation);
}

// The bin of s in the table of windows (Outside_Bin for a separation outside 0..181 or no
// number).
std::size_t binOf(double s)
{
    const bool inside = (s >= 0) & (s <= 181);
    return std::size_t(int(inside ? s * Bins_Per_Degree : double(Outside_Bin)));
}

// The windows of the bin of s in the table.
unsigned windowsOf(double s, const Windows& windows)
{
    return windows.byBin[binOf(s)];
}

// The aspect of an absolute difference of two longitudes (0..360), among the windows of
// the orb.
LongClass classifySeparation(double separation, double orb, const Windows& windows)
{
    const double s = foldedSeparation(separation);
    return classifyFolded(s, orb, windowsOf(s, windows));
}

LongAspectCode classifyLongitude(double separation, double orb, const Windows& windows)
{
    const LongClass k = classifySeparation(separation, orb, windows);
    return { k.code, k.deviation, k.separation };
}

int classifyParallel(double separation, double orb, double first, double second)
{
    if (!(separation <= orb))
        return 1;
    return (first < 0) != (second < 0) ? 18 : 7;
}

// ---- Applying tests

// The chart's stored position of a point in a coordinate.
double storedValue(int point, bool transit, Coordinate c, const ChartResults& r)
{
    return positionsOf(transit, c, r)[point];
}

template <Coordinate C>
double lookUpLater(int point, bool transit, ChartWork& work, std::int8_t* hourCovered = nullptr);
// The applying tests look the points up this long after their chart's moment (days).
constexpr double Hour = Hour_On;
double lookUpLater(int point, bool transit, Coordinate c, ChartWork& work);

// The value of a point of the chart in `work` an hour on (moving = false: the point stays
// where it is).
double laterValue(ChartWork& work, int point, bool transit, bool moving, Coordinate c)
{
    if (point < 1 || point > core::Num_Points)
        return 0;
    // The angles do not move within the hour; a natal point of a transit-natal pair stays.
    if (!moving || (!isHelio(c) && core::isAnglePoint(point)))
        return storedValue(point, transit, c, work.chart.Results);
    return lookUpLater(point, transit, c, work);
}

// The value of a point at one instant as the searches compare it (longitudes at the
// chart's harmonic): the one coordinate the family needs, without motions or marks. The
// instant must be inside the ephemeris; a value the tables cannot give leaves the point
// where it stands. What every point shares (the reader, the zodiac, the harmonic) is found
// once for the lookups of a side.
// A value as the searches compare it: a longitude at the chart's harmonic, within 0..360.
template <Coordinate C> double comparedValue(double value, int harmonic)
{
    if (!isLongitude(C))
        return value;
    const double longitude = value * harmonic;
    // Reduce_To_360 leaves a longitude inside the circle as it is.
    return longitude > 0 && longitude < 360 ? longitude : Reduce_To_360(longitude);
}

template <Coordinate C> class InstantLookup {
public:
    InstantLookup(double jd, bool transit, ChartWork& work)
        : jd_(jd)
        , transit_(transit)
        , harmonic_(transit ? work.chart.ChartRun.Transit_Harmonic : work.chart.ChartRun.Natal_Harmonic)
        , work_(work)
        , reader_(work.context.reader())
        , instant_(reader_.instant(jd))
    {
        // A sidereal zodiac moves the longitudes by the offsets of the instant, found once.
        if (isLongitude(C) && work.modes.zodiac.siderealOn != 0)
            sidereal_ = Calc_Sidereal_Offsets(jd);
    }

    // (In line: the applying tests' lookups of a side call it point by point.)
    [[gnu::always_inline]] double operator()(int point) const
    {
        float value;
        if (tableValue(point, value)) {
            // As lookUpCoveredCoordinate writes it.
            const double written = sidereal_ ? siderealLongitude(work_.modes.zodiac, value, *sidereal_) : double(value);
            PointPositions& pos = work_.chart.Positions;
            (isLongitude(c) ? pos.Planet_Long : pos.Planet_Decl)[point] = written;
            return compared(written);
        }
        PointPositions& pos = work_.chart.Positions;
        if (!lookUpCoveredCoordinate(
                work_.context, work_.modes.zodiac, jd_, std::int16_t(point), centre, component, pos))
            return storedValue(point, transit_, c, work_.chart.Results);
        return compared(isLongitude(c) ? pos.Planet_Long[point] : pos.Planet_Decl[point]);
    }

private:
    static constexpr Coordinate c = C;
    static constexpr Centre centre = isHelio(C) ? Centre::Helio : Centre::Geo;
    static constexpr Component component = isLongitude(C) ? Component::Longitude : Component::Declination;

    // lookUpCoveredCoordinate of a table point (1-17, not an angle) in the tropical zodiac,
    // straight from the reader's plain lookup: false, having written nothing, where the
    // general way must answer (a failure, a point without the coordinate).
    bool tableValue(int point, float& value) const
    {
        if (point < 1 || point > core::Juno_Point || core::isAnglePoint(point))
            return false;
        // As Ephem_Coordinate: the Earth has no geocentric value, the Sun and the Moon no
        // heliocentric one.
        const std::int16_t body = Ephem_Body_Of_Point(point);
        if (noTableCoordinate(body, centre))
            return false;
        return reader_.plainValue(instant_, body, tableQuantity(centre, component), value, work_.context.obliquities)
            && value != No_Value;
    }

    double compared(double value) const { return comparedValue<C>(value, harmonic_); }

    double jd_;
    bool transit_;
    int harmonic_;
    ChartWork& work_;
    Ephemeris& reader_;
    Ephemeris::Instant instant_;
    std::optional<SiderealOffsets> sidereal_;
};

template <Coordinate C> double lookUpAt(double jd, int point, bool transit, ChartWork& work)
{
    return InstantLookup<C>(jd, transit, work)(point);
}

// The out-of-range error among the computation's errors, once.
void noteRangeError(ChartWork& work, const Error& error)
{
    if (work.chart.ChartRun.Range_Message_Shown)
        return;
    work.chart.ChartRun.Range_Message_Shown = true;
    work.errors.push_back(error);
}

// hourCovered, when given, keeps whether the ephemeris covers the hour after the chart's
// moment, which is the same for every point.
template <Coordinate C> double lookUpLater(int point, bool transit, ChartWork& work, std::int8_t* hourCovered)
{
    constexpr Coordinate c = C;
    const double chart = transit ? work.chart.Angles.Transit_JD : work.chart.Angles.Natal_JD;
    const double hour = Hour;
    bool covered;
    if (hourCovered && *hourCovered >= 0) {
        covered = *hourCovered != 0;
    } else {
        covered = ephemerisCovers(chart + hour);
        if (hourCovered)
            *hourCovered = std::int8_t(covered);
    }
    if (covered)
        return lookUpAt<C>(chart + hour, point, transit, work);
    // In the last hour of the ephemeris the motion over the hour before stands in for the
    // hour after, so that the whole last day is served.
    if (ephemerisCovers(chart) && ephemerisCovers(chart - hour)) {
        const double earlier = lookUpAt<C>(chart - hour, point, transit, work);
        const double present = lookUpAt<C>(chart, point, transit, work);
        if (!isLongitude(c))
            return 2 * present - earlier;
        double moved = present - earlier;
        if (moved > 180)
            moved -= 360;
        else if (moved < -180)
            moved += 360;
        return Reduce_To_360(present + moved);
    }
    noteRangeError(work, outsideEphemerisError());
    return storedValue(point, transit, c, work.chart.Results);
}

// lookUpLater for a coordinate known only when the program runs.
double lookUpLater(int point, bool transit, Coordinate c, ChartWork& work)
{
    switch (c) {
    case Coordinate::Long:
        return lookUpLater<Coordinate::Long>(point, transit, work);
    case Coordinate::Decl:
        return lookUpLater<Coordinate::Decl>(point, transit, work);
    case Coordinate::HLong:
        return lookUpLater<Coordinate::HLong>(point, transit, work);
    case Coordinate::HLat:
        return lookUpLater<Coordinate::HLat>(point, transit, work);
    }
    return 0;
}

// The exact angle of a longitude aspect code; -1 for any other code.
double aspectAngle(int code)
{
    static constexpr auto angles = [] {
        std::array<double, 17> a {};
        a.fill(-1);
        for (const LongAspect& aspect : Long_Aspects)
            a[aspect.code] = aspect.angle;
        return a;
    }();
    return code >= 0 && code < int(angles.size()) ? angles[code] : -1;
}

// Both above 0 or both below (computed without a branch: it follows the positions).
bool sameSide(double a, double b)
{
    return (int(a > 0) & int(b > 0)) | (int(a < 0) & int(b < 0));
}

// +1 (applying) or -1 (separating) for the aspect `now` of two points whose values an hour
// on are p1 and p2 (orb: the family's, and for longitudes its windows); for longitudes
// *laterCode, when asked for, receives the aspect code of the later values. The tests are
// all made and then joined (none has a side effect), so that most take no branch.
template <Coordinate C>
[[gnu::always_inline]] inline int applyingSign(
    const PresentAspect& now, double p1, double p2, double orb, const Windows* windows, int* laterCode)
{
    const double newDifference = p1 - p2;
    if constexpr (!isLongitude(C)) {
        const double newDeviation = std::fabs(p1) - std::fabs(p2);
        const bool applying = int(std::fabs(newDeviation) <= now.separation)
            | int(!sameSide(now.deviation, newDeviation)) | int(!sameSide(now.difference, newDifference));
        return 2 * int(applying) - 1;
    }
    const double s = foldedSeparation(std::fabs(newDifference));
    // The later aspect, classified only where it is needed.
    int later = -1;
    double newDeviation = 0, newSeparation = 0;
    const auto laterClass = [&] {
        const LongClass k = classifyFolded(s, orb, windowsOf(s, *windows));
        later = k.code;
        return k;
    };
    // The later position is measured from the same aspect: one that has left its orb (or
    // entered another aspect's window) within the hour is not thereby applying. (Where it
    // is still in the same aspect, that is the later aspect's own deviation.)
    if (const double angle = aspectAngle(now.code); angle >= 0) {
        newDeviation = s - angle;
        newSeparation = std::fabs(newDeviation);
    } else {
        const LongClass k = laterClass();
        newDeviation = k.deviation;
        newSeparation = k.separation;
    }
    const double oldDifference = now.difference;
    const double oldAbs = std::fabs(oldDifference), newAbs = std::fabs(newDifference);
    bool applying = int(newSeparation <= now.separation) | int(!sameSide(now.deviation, newDeviation))
        | // exactness passed within the hour
        (int(oldDifference < 10) & int(newDifference > 350)) | (int(oldDifference > 350) & int(newDifference < 10))
        | // across 0 Aries
        int(!sameSide(oldDifference, newDifference));
    // An opposition across 180 (rare: one test of the joined conditions).
    const int across180 = (int(oldAbs < 180) & int(180 <= newAbs)) | (int(newAbs < 180) & int(180 <= oldAbs));
    if (int(!applying) & across180)
        applying = (later < 0 ? laterClass().code : later) == 6;
    if (laterCode)
        *laterCode = later < 0 ? laterClass().code : later;
    return 2 * int(applying) - 1;
}

// applyingSign for a coordinate known only when the program runs.
int applyingSign(
    const PresentAspect& now, double p1, double p2, Coordinate c, double orb, const Windows* windows, int* laterCode)
{
    switch (c) {
    case Coordinate::Long:
        return applyingSign<Coordinate::Long>(now, p1, p2, orb, windows, laterCode);
    case Coordinate::Decl:
        return applyingSign<Coordinate::Decl>(now, p1, p2, orb, windows, laterCode);
    case Coordinate::HLong:
        return applyingSign<Coordinate::HLong>(now, p1, p2, orb, windows, laterCode);
    case Coordinate::HLat:
        return applyingSign<Coordinate::HLat>(now, p1, p2, orb, windows, laterCode);
    }
    return -1;
}

double orbOf(Coordinate c, const AspectOrbs& orbs)
{
    switch (c) {
    case Coordinate::Long:
        return orbs.geoLong;
    case Coordinate::HLong:
        return orbs.helioLong;
    case Coordinate::Decl:
        return orbs.geoDecl;
    case Coordinate::HLat:
        return orbs.helioLat;
    }
    return 0;
}

// The applying test on the aspect `now`, with the later aspect code of a longitude test.
ApplyingSign applyingSignOf(
    ChartWork& work, const PresentAspect& now, double first, double second, int pairKind, Coordinate c)
{
    const bool firstTransit = pairKind == TransitWithTransit || pairKind == TransitWithNatal;
    const bool secondTransit = pairKind == TransitWithTransit;
    const double p1 = laterValue(work, int(first), firstTransit, true, c);
    const double p2 = laterValue(work, int(second), secondTransit, pairKind != TransitWithNatal, c);
    int laterCode = 0;
    const double orb = isLongitude(c) ? orbOf(c, work.chart.ChartRun.Orbs) : 0;
    const Windows* const windows = isLongitude(c) ? &windowsFor(work.context, orb) : nullptr;
    const int sign = applyingSign(now, p1, p2, c, orb, windows, &laterCode);
    return { sign, isLongitude(c) ? laterCode : now.code };
}

// ---- Searches

enum class Pair { NN, TN, TT };

constexpr bool neverPaired(int point, Coordinate c)
{
    return core::noPositionIn(point, isHelio(c));
}

// Whether the family's columns have capacity + 1 slots each (sizeAspectFamily).
[[gnu::always_inline]] inline bool familySized(const AspectFamily& family, int capacity)
{
    const std::size_t slotCount = std::size_t(capacity) + 1;
    return family.Planet1.size() == slotCount && family.Planet2.size() == slotCount
        && family.AspCode.size() == slotCount && family.Orb.size() == slotCount;
}

void sayListCut(int capacity, ChartWork& work)
{
    auto& run = work.chart.ChartRun;
    if (run.Aspect_List_Cut_Shown)
        return;
    run.Aspect_List_Cut_Shown = true;
    work.errors.push_back(
        { QStringLiteral("More aspects were found than an aspect list can hold (%1). The lists keep the "
                         "first %2; raise Num_Aspects in arrays.txt to keep more.")
                .arg(capacity)
                .arg(platform::counted(capacity, u"aspect", u"aspects")),
            platform::vbExclamation, QStringLiteral("Aspect list cut") });
}

template <Coordinate C>
void fillSide(Side& side, bool transit, const PointSelection& selection, const ChartResults& results)
{
    constexpr Coordinate c = C;
    const auto& selected = selection.of(transit);
    const auto& values = positionsOf(transit, c, results);
    int size = 0;
    std::uint64_t stays = 0;
    bool inCircle = true;
    for (int s = 0; s < selection.inEitherCount; ++s) {
        const int p = selection.inEither[s];
        const double v = values[p];
        if (!selected[p] || neverPaired(p, c) || !hasValue(v))
            continue;
        const auto i = std::size_t(size++);
        side.point[i] = std::int8_t(p);
        side.number[i] = p;
        side.value[i] = v;
        side.later[i] = v;
        if constexpr (isLongitude(c)) {
            inCircle &= (v >= 0) & (v <= 360);
            side.eighths[i] = v * Bins_Per_Degree;
        } else {
            side.absolute[i] = std::fabs(v);
        }
        stays |= std::uint64_t(!isHelio(c) && core::isAnglePoint(p)) << i;
    }
    constexpr double none = std::numeric_limits<double>::quiet_NaN();
    std::fill_n(side.value.begin() + size, 8, none);
    std::fill_n((isLongitude(c) ? side.eighths : side.absolute).begin() + size, 8, none);
    side.size = size;
    side.known = stays;
    side.inCircle = inCircle;
    side.hourCovered = -1;
}

template <bool Helio> void findPairablePoints(PairablePoints& points, bool transit, const PointSelection& selection)
{
    const auto& selected = selection.of(transit);
    int size = 0;
    std::uint64_t stays = 0;
    for (int s = 0; s < selection.inEitherCount; ++s) {
        const int p = selection.inEither[s];
        if (!selected[p] || core::noPositionIn(p, Helio))
            continue;
        const auto i = std::size_t(size);
        points.index[i] = p;
        points.point[i] = std::int8_t(p);
        points.number[i] = p;
        stays |= std::uint64_t(!Helio && core::isAnglePoint(p)) << i;
        ++size;
    }
    std::fill_n(points.index.begin() + size, 4, 0);
    points.size = size;
    points.stays = stays;
}

// The sides of both charts in every coordinate (by coordinate, then natal and transit),
// each made when a search of the chart computation first needs it.
struct SharedSides {
    std::array<Side, 8> side;
    std::array<bool, 8> made {};
    bool selectionSeen = false; // whether pairablePoints has looked at the selection yet
};

// The pairable points of both charts (geocentric natal and transit, then heliocentric),
// each found when a side first needs it, and kept from one chart computation to the next
// while the selection they were found from stays the same (they depend on nothing else).
struct PairableCache {
    std::array<bool, core::Num_Points + 1> natal {}, transit {};
    std::array<std::int8_t, core::Num_Points> inEither {};
    int inEitherCount = -1;
    std::array<PairablePoints, 4> pairable;
    std::array<bool, 4> made {};
};

} // namespace

struct SharedLaterPositions::Kept {
    SharedSides sides;
    PairableCache pairable;
    HourOnValues hourOn;
};

namespace {

// The pairable points of the natal or the transit chart in geocentric or heliocentric
// coordinates, for `selection` (once in a chart computation, the selection is compared with
// the one the kept points were found from).
template <bool Helio>
const PairablePoints& pairablePoints(bool transit, const PointSelection& selection, SharedLaterPositions::Kept& kept)
{
    PairableCache& cache = kept.pairable;
    if (!kept.sides.selectionSeen) {
        kept.sides.selectionSeen = true;
        if (selection.inEitherCount != cache.inEitherCount || selection.natal != cache.natal
            || selection.transit != cache.transit || selection.inEither != cache.inEither) {
            cache.natal = selection.natal;
            cache.transit = selection.transit;
            cache.inEither = selection.inEither;
            cache.inEitherCount = selection.inEitherCount;
            cache.made.fill(false);
        }
    }
    const std::size_t index = 2 * std::size_t(Helio) + (transit ? 1 : 0);
    PairablePoints& points = cache.pairable[index];
    if (!cache.made[index]) {
        findPairablePoints<Helio>(points, transit, selection);
        cache.made[index] = true;
    }
    return points;
}

// The shared side of the natal or the transit chart in coordinate C, made now.
template <Coordinate C>
void fillSharedSide(Side& side, bool transit, const PointSelection& selection, SharedLaterPositions::Kept& kept,
    const ChartResults& results)
{
#if CALVORIN_HAVE_AVX2_PATH
    if (vectorUnit == VectorUnit::Avx2
        && fillSideAvx2<C>(side, pairablePoints<isHelio(C)>(transit, selection, kept), transit, results))
        return;
#else
    (void)kept;
#endif
    fillSide<C>(side, transit, selection, results);
}

// Looks up the values an hour on of the points of the side in `wanted` (bit i: index i)
// not known yet, in increasing order; taken from `hourOn` where its block holds them (none
// given: every value looked up).
template <Coordinate C>
void lookUpLaterValues(Side& side, bool transit, std::uint64_t wanted, const HourOnValues* hourOn, ChartWork& work)
{
    std::uint64_t missing = wanted & ~side.known;
    side.known |= wanted;
    if (missing == 0)
        return;
    // The hour after the chart's moment, asked once for the side (lookUpLater).
    const double later = (transit ? work.chart.Angles.Transit_JD : work.chart.Angles.Natal_JD) + Hour;
    if (side.hourCovered < 0)
        side.hourCovered = std::int8_t(ephemerisCovers(later));
    if (!side.hourCovered) {
        for (; missing != 0; missing &= missing - 1) {
            const auto i = std::size_t(std::countr_zero(missing));
            side.later[i] = lookUpLater<C>(side.point[i], transit, work, &side.hourCovered);
        }
        return;
    }
    // The values the chart's position pass had at hand (tropical, as the tables give them):
    // the lookups' own, as InstantLookup would take and write them (a sidereal zodiac moves
    // the longitudes by the offsets of the hour on, found once).
    if (hourOn && hourOn->block[transit][isHelio(C)].holds(later, work.context.reader().stamp())) {
        const HourOnBlock& held = hourOn->block[transit][isHelio(C)];
        const int harmonic = transit ? work.chart.ChartRun.Transit_Harmonic : work.chart.ChartRun.Natal_Harmonic;
        std::optional<SiderealOffsets> sidereal;
        if (isLongitude(C) && work.modes.zodiac.siderealOn != 0)
            sidereal = Calc_Sidereal_Offsets(later);
        auto& written = isLongitude(C) ? work.chart.Positions.Planet_Long : work.chart.Positions.Planet_Decl;
        std::uint64_t rest = 0;
        // As InstantLookup::tableValue: points 1-17 but the angles; no geocentric Earth, no
        // heliocentric Sun or Moon. Each such point's body (-1: none).
        static constexpr std::array<std::int8_t, core::Num_Points + 1> Held_Body = [] {
            std::array<std::int8_t, core::Num_Points + 1> entry {};
            for (int point = 0; point <= core::Num_Points; ++point) {
                const std::int16_t body = Ephem_Body_Of_Point(point);
                const bool table = point >= 1 && point <= core::Juno_Point && !core::isAnglePoint(point)
                    && !(isHelio(C) ? (body == 0 || body == 1) : body == 4);
                entry[point] = std::int8_t(table ? body : -1);
            }
            return entry;
        }();
        for (; missing != 0; missing &= missing - 1) {
            const auto i = std::size_t(std::countr_zero(missing));
            const int point = side.point[i];
            const int body = unsigned(point) <= unsigned(core::Num_Points) ? Held_Body[point] : -1;
            const float known = body >= 0 ? held.value[body][isLongitude(C) ? 0 : 1] : No_Value;
            if (std::isnan(known) || known == No_Value) {
                rest |= missing & -missing;
                continue;
            }
            const double value = sidereal ? siderealLongitude(work.modes.zodiac, known, *sidereal) : double(known);
            written[point] = value;
            side.later[i] = comparedValue<C>(value, harmonic);
        }
        missing = rest;
        if (missing == 0)
            return;
    }
    const InstantLookup<C> lookUp(later, transit, work);
    for (; missing != 0; missing &= missing - 1) {
        const auto i = std::size_t(std::countr_zero(missing));
        side.later[i] = lookUp(side.point[i]);
    }
}

// The folded separation of the pair 256 i + j of two sides (as the screens compute it).
double separationOf(std::uint16_t pair, const Side& first, const Side& second)
{
    return foldedSeparation(std::fabs(first.value[pair >> 8] - second.value[pair & 0xFF]));
}

// The pairs (i, j) of the two sides, i by i and for each i j from 0 (allPartners) or i + 1,
// whose separation lies in a bin that some window reaches into, with the bin's answer.
// Each pair is written and counted only when near, so that no branch follows the
// positions. Returns how many.
int appendNearLongitudes(
    NearLongitudes& near, const Side& first, const Side& second, bool allPartners, const Windows& windows)
{
#if CALVORIN_HAVE_AVX2_PATH
    if (vectorUnit == VectorUnit::Avx2) {
        const bool inCircle = first.inCircle && second.inCircle;
        if (allPartners)
            return inCircle ? appendNearLongitudesAvx2<true, true>(near, first, second, windows)
                            : appendNearLongitudesAvx2<false, true>(near, first, second, windows);
        return inCircle ? appendNearLongitudesAvx2<true, false>(near, first, second, windows)
                        : appendNearLongitudesAvx2<false, false>(near, first, second, windows);
    }
#endif
    int count = 0;
    for (int i = 0; i < first.size; ++i) {
        const double v1 = first.value[i];
        const int row = i << 8;
        for (int j = allPartners ? 0 : i + 1; j < second.size; ++j) {
            const double s = foldedSeparation(std::fabs(v1 - second.value[j]));
            const std::int8_t answer = windows.answer[binOf(s)];
            near.pair[count] = std::uint16_t(row | j);
            near.window[count] = answer;
            count += answer != Windows::No_Window ? 1 : 0;
        }
    }
    return count;
}

// The pairs (i, j) of the two sides, in the order of appendNearLongitudes, whose absolute
// values differ by the orb at most: 256 i + j each. Eight values at a time on the AVX2
// unit, else one at a time.
int appendNearParallels(NearPairs& near, const Side& first, const Side& second, bool allPartners, double orb)
{
#if CALVORIN_HAVE_AVX2_PATH
    if (vectorUnit == VectorUnit::Avx2)
        return allPartners ? appendNearParallelsAvx2<true>(near, first, second, orb)
                           : appendNearParallelsAvx2<false>(near, first, second, orb);
#endif
    int count = 0;
    for (int i = 0; i < first.size; ++i) {
        const double a1 = first.absolute[i];
        const int row = i << 8;
        for (int j = allPartners ? 0 : i + 1; j < second.size; ++j) {
            near[count] = std::uint16_t(row | j);
            count += int(std::fabs(a1 - second.absolute[j]) <= orb);
        }
    }
    return count;
}

// The aspect k of the list as it stands now.
template <Coordinate C> PresentAspect presentAspect(const StoreInput& in, int k)
{
    const auto i = std::size_t(in.found[k] >> 8), j = std::size_t(in.found[k] & 0xFF);
    const double v1 = in.firstValue[i], v2 = in.secondValue[j];
    if constexpr (isLongitude(C)) {
        // The separation is the folded one of this difference (the same subtraction).
        const double s = foldedSeparation(std::fabs(v1 - v2));
        const LongAspect& a = Long_Aspects[std::size_t(Windows::windowOf(in.longitudes.window[k]))];
        return { a.code, v1 - v2, std::fabs(s - a.angle), s - a.angle };
    }
    const double deviation = std::fabs(v1) - std::fabs(v2);
    return { (v1 < 0) != (v2 < 0) ? 18 : 7, v1 - v2, std::fabs(deviation), deviation };
}

} // namespace

template <Coordinate C> void aspectsearch::storeAspects(const StoreInput& in, const Columns& out, int from, int to)
{
    for (int k = from; k < to; ++k) {
        const auto i = std::size_t(in.found[k] >> 8), j = std::size_t(in.found[k] & 0xFF);
        const PresentAspect now = presentAspect<C>(in, k);
        const int sign
            = in.solarArc ? 1 : applyingSign<C>(now, in.firstLater[i], in.secondLater[j], in.orb, in.windows, nullptr);
        out.planet1[k] = in.firstPoint[i];
        out.planet2[k] = in.secondPoint[j];
        out.aspCode[k] = now.code;
        out.orbs[k] = sign * now.separation;
    }
}
template void aspectsearch::storeAspects<Coordinate::Long>(const StoreInput&, const Columns&, int, int);
template void aspectsearch::storeAspects<Coordinate::Decl>(const StoreInput&, const Columns&, int, int);
template void aspectsearch::storeAspects<Coordinate::HLong>(const StoreInput&, const Columns&, int, int);
template void aspectsearch::storeAspects<Coordinate::HLat>(const StoreInput&, const Columns&, int, int);

namespace {

// Adds the points of the first `count` pairs (256 i + j) to the masks of the first (bit
// i) and the second side's indices (bit j). Narrow: both sides of 32 points at most. The
// eight slots past the pairs may be written over.
inline void pointsOf(NearPairs& pairs, int count, bool narrow, std::uint64_t& first, std::uint64_t& second)
{
    int k = 0;
#if CALVORIN_HAVE_AVX2_PATH
    if (vectorUnit == VectorUnit::Avx2) {
        if (narrow) {
            pointsOfNarrowAvx2(pairs, count, first, second);
            return;
        }
        k = pointsOfAvx2(pairs, count, first, second);
    }
#endif
    for (; k < count; ++k) {
        first |= std::uint64_t(1) << (pairs[k] >> 8);
        second |= std::uint64_t(1) << (pairs[k] & 0xFF);
    }
}

// Settles the entries of the near list whose bin a window ends in (Test_Window): each
// takes the first window that holds its separation, or leaves the list. Returns the
// length of the list.
int settleWindowEnds(NearLongitudes& near, int count, const Side& first, const Side& second, const Windows& windows)
{
    const auto testByte = static_cast<unsigned char>(Windows::Test_Window);
    int kept = 0;
    for (int from = 0;;) {
        const void* const test = std::memchr(near.window.data() + from, testByte, std::size_t(count - from));
        const int end = test ? int(static_cast<const std::int8_t*>(test) - near.window.data()) : count;
        if (kept != from) {
            std::memmove(
                near.pair.data() + kept, near.pair.data() + from, std::size_t(end - from) * sizeof(near.pair[0]));
            std::memmove(near.window.data() + kept, near.window.data() + from, std::size_t(end - from));
        }
        kept += end - from;
        if (!test)
            return kept;
        const std::uint16_t pair = near.pair[end];
        const double s = separationOf(pair, first, second);
        const int window = firstHoldingWindow(s, windowsOf(s, windows), windows);
        near.pair[kept] = pair;
        near.window[kept] = Windows::answerOf(window);
        kept += int(window >= 0);
        from = end + 1;
    }
}

// The side of the natal (transit = false) or the transit chart in coordinate C: the one
// shared in `shared` where there is one, else `own`, made now.
template <Coordinate C>
Side& sideOf(bool transit, Side& own, const PointSelection& selection, SharedLaterPositions::Kept* shared,
    const ChartResults& results)
{
    if (!shared) {
        fillSide<C>(own, transit, selection, results);
        return own;
    }
    const std::size_t index = 2 * std::size_t(C) + (transit ? 1 : 0);
    Side& side = shared->sides.side[index];
    if (!shared->sides.made[index]) {
        fillSharedSide<C>(side, transit, selection, *shared, results);
        shared->sides.made[index] = true;
    }
    return side;
}

// One family's search in coordinate C (a template, so that the coordinate's tests are
// settled when it is compiled and the applying test joins the loop that stores).
template <Coordinate C>
void search(ChartWork& work, AspectFamily& family, Pair pair, const PointSelection& selection, int listCapacity,
    SharedLaterPositions::Kept* shared)
{
    constexpr Coordinate c = C;
    const int capacity = std::max(0, listCapacity);
    // The new list is written over the old one, whose slots past it are cleared after.
    if (!familySized(family, capacity))
        sizeAspectFamily(family, capacity);
    const bool firstTransit = pair != Pair::NN;
    // The orb is read once, as the search starts.
    const double orb = orbOf(c, work.chart.ChartRun.Orbs);
    const bool transitNatal = pair == Pair::TN;
    const bool solarArc = transitNatal && work.modes.solarArc.on;

    // Natal-natal and transit-transit pair a side with itself; in a transit-natal pair the
    // natal point stays where it is.
    Side ownFirst, ownSecond;
    Side& first = sideOf<C>(firstTransit, ownFirst, selection, shared, work.chart.Results);
    Side& second = transitNatal ? sideOf<C>(false, ownSecond, selection, shared, work.chart.Results) : first;

    // Two rounds over the pairs, each in the search's order (first point by first point,
    // each one's partners in increasing order): the pairs near enough to be looked at (most
    // are too far apart), made without a branch on each pair, as its outcome follows the
    // positions; those in an aspect. Then the aspects are stored with their applying signs.
    NearPairs nearPairs;
    int nearCount = 0;
    // The aspects found (256 i + j; for longitudes also the folded separation and window).
    NearLongitudes nearLongitudes;
    NearPairs& found = isLongitude(c) ? nearLongitudes.pair : nearPairs;
    int foundCount = 0;
    const Windows* const orbWindows = isLongitude(c) ? &windowsFor(work.context, orb) : nullptr;
    if constexpr (isLongitude(c)) {
        // Near: the separation lies in a bin that some aspect's window reaches into.
        const Windows& windows = *orbWindows;
        nearCount = appendNearLongitudes(nearLongitudes, first, second, transitNatal, windows);
        // In an aspect: the first window of the table's order that holds the separation (the
        // table gives it for most; the separation decides in the few bins where a window
        // ends). The aspects are kept in place, in order: the runs between such bins moved
        // down whole.
        foundCount = settleWindowEnds(nearLongitudes, nearCount, first, second, windows);
    } else {
        // Parallels: near is in the orb, and every near pair is a parallel.
        nearCount = appendNearParallels(nearPairs, first, second, transitNatal, orb);
        // The Earth with the Earth makes no heliocentric parallel.
        if (transitNatal && c == Coordinate::HLat) {
            const auto* const firstEarth = std::find(first.point.begin(), first.point.begin() + first.size, Earth);
            const auto* const secondEarth = std::find(second.point.begin(), second.point.begin() + second.size, Earth);
            if (firstEarth != first.point.begin() + first.size && secondEarth != second.point.begin() + second.size) {
                const auto both
                    = std::uint16_t((firstEarth - first.point.begin()) << 8 | (secondEarth - second.point.begin()));
                const auto end = nearPairs.begin() + nearCount;
                nearCount = int(std::remove(nearPairs.begin(), end, both) - nearPairs.begin());
            }
        }
        foundCount = nearCount;
    }

    // The list keeps the first `capacity` aspects. Their moving points' values an hour on
    // are looked up first (each point once).
    const int stored = std::min(foundCount, capacity);
    std::uint64_t firstWanted = 0, secondWanted = 0;
    pointsOf(found, stored, first.size <= 32 && second.size <= 32, firstWanted, secondWanted);
    const HourOnValues* const hourOn = shared ? &shared->hourOn : nullptr;
    if (transitNatal) {
        lookUpLaterValues<C>(first, firstTransit, firstWanted, hourOn, work);
    } else {
        lookUpLaterValues<C>(first, firstTransit, firstWanted | secondWanted, hourOn, work);
    }
    if (foundCount > capacity)
        sayListCut(capacity, work);
    const StoreInput in { found, nearLongitudes, first.value.data(), second.value.data(), first.later.data(),
        transitNatal ? second.value.data() : second.later.data(), first.number.data(), second.number.data(), orb,
        orbWindows, solarArc };
    // The family's columns (sized above; nothing resizes them here).
    const Columns columns { family.Planet1.data(), family.Planet2.data(), family.AspCode.data(), family.Orb.data() };
#if CALVORIN_HAVE_AVX2_PATH
    if (vectorUnit == VectorUnit::Avx2) {
        // Three harmless entries past the list's end (the first points, a window) for the
        // last four the vector unit takes.
        std::fill_n(found.begin() + stored, 3, std::uint16_t(0));
        std::fill_n(nearLongitudes.window.begin() + stored, 3, Windows::answerOf(0));
        if (solarArc)
            storeAspectsAvx2<C, true, true>(in, columns, stored);
        else if (transitNatal)
            storeAspectsAvx2<C, false, true>(in, columns, stored);
        else
            storeAspectsAvx2<C, false, false>(in, columns, stored);
    } else {
        storeAspects<C>(in, columns, 0, stored);
    }
#else
    storeAspects<C>(in, columns, 0, stored);
#endif
    // The aspects of the old list past the new one (every slot after a list holds 0).
    const int oldEnd = std::min(family.stored, capacity + 1);
    if (oldEnd > stored)
        for (double* column : { columns.planet1, columns.planet2, columns.aspCode, columns.orbs })
            std::fill(column + stored, column + oldEnd, 0.0);
    family.stored = stored;
}

} // namespace

LongAspectCode Get_Long_Aspect_Code(ChartWork& work, double separation)
{
    const double orb = work.chart.ChartRun.Orbs.geoLong;
    return classifyLongitude(separation, orb, windowsFor(work.context, orb));
}
LongAspectCode Get_HLong_Aspect_Code(ChartWork& work, double separation)
{
    const double orb = work.chart.ChartRun.Orbs.helioLong;
    return classifyLongitude(separation, orb, windowsFor(work.context, orb));
}
int Get_Decl_Aspect_Code(const AspectOrbs& orbs, double separation, double first, double second)
{
    return classifyParallel(separation, orbs.geoDecl, first, second);
}
int Get_HLat_Aspect_Code(const AspectOrbs& orbs, double separation, double first, double second)
{
    return classifyParallel(separation, orbs.helioLat, first, second);
}

int Get_Aspect_Number(float orb, double separation)
{
    if (separation > 180)
        separation = 360 - separation;
    const float s = float(separation);
    struct Entry {
        double angle;
        int number;
    };
    static constexpr Entry entries[] = {
        { 30, 2 },
        { 45, 3 },
        { 60, 4 },
        { 90, 6 },
        { 120, 7 },
        { 135, 8 },
        { 150, 10 },
        { 180, 11 },
        { 72, 5 },
        { 144, 9 },
        { 0, 1 },
    };
    for (const Entry& e : entries) {
        bool holds;
        if (e.angle == 180)
            holds = s >= float(180 - double(orb));
        else if (e.angle == 0)
            holds = s <= orb;
        else
            holds = float(e.angle - double(orb)) <= s && s <= float(e.angle + double(orb));
        if (holds)
            return e.number;
    }
    return 0;
}

ApplyingSign Set_Long_Applying_Sign(
    ChartWork& work, const PresentAspect& now, double first, double second, int pairKind)
{
    return applyingSignOf(work, now, first, second, pairKind, Coordinate::Long);
}
ApplyingSign Set_HLong_Applying_Sign(
    ChartWork& work, const PresentAspect& now, double first, double second, int pairKind)
{
    return applyingSignOf(work, now, first, second, pairKind, Coordinate::HLong);
}
int Set_Decl_Applying_Sign(ChartWork& work, const PresentAspect& now, double first, double second, int pairKind)
{
    return applyingSignOf(work, now, first, second, pairKind, Coordinate::Decl).sign;
}
int Set_HLat_Applying_Sign(ChartWork& work, const PresentAspect& now, double first, double second, int pairKind)
{
    return applyingSignOf(work, now, first, second, pairKind, Coordinate::HLat).sign;
}

void findChartAspects(
    ChartWork& work, const PointSelection& selection, int capacity, SharedLaterPositions& shared, bool transit)
{
    SharedLaterPositions::Kept* const kept = &shared.kept();
    AspectResults& a = work.chart.Aspects;
    search<Coordinate::Long>(work, a.NN_Long, Pair::NN, selection, capacity, kept);
    search<Coordinate::Decl>(work, a.NN_Decl, Pair::NN, selection, capacity, kept);
    search<Coordinate::HLong>(work, a.NN_HLong, Pair::NN, selection, capacity, kept);
    search<Coordinate::HLat>(work, a.NN_HLat, Pair::NN, selection, capacity, kept);
    if (!transit)
        return;
    search<Coordinate::Long>(work, a.TN_Long, Pair::TN, selection, capacity, kept);
    search<Coordinate::Decl>(work, a.TN_Decl, Pair::TN, selection, capacity, kept);
    search<Coordinate::HLong>(work, a.TN_HLong, Pair::TN, selection, capacity, kept);
    search<Coordinate::HLat>(work, a.TN_HLat, Pair::TN, selection, capacity, kept);
    search<Coordinate::Long>(work, a.TT_Long, Pair::TT, selection, capacity, kept);
    search<Coordinate::Decl>(work, a.TT_Decl, Pair::TT, selection, capacity, kept);
    search<Coordinate::HLong>(work, a.TT_HLong, Pair::TT, selection, capacity, kept);
    search<Coordinate::HLat>(work, a.TT_HLat, Pair::TT, selection, capacity, kept);
}

void Find_NN_Long_Aspects(ChartWork& work, const PointSelection& selection, int capacity, SharedLaterPositions* shared)
{
    search<Coordinate::Long>(
        work, work.chart.Aspects.NN_Long, Pair::NN, selection, capacity, shared ? &shared->kept() : nullptr);
}
void Find_NN_Decl_Aspects(ChartWork& work, const PointSelection& selection, int capacity, SharedLaterPositions* shared)
{
    search<Coordinate::Decl>(
        work, work.chart.Aspects.NN_Decl, Pair::NN, selection, capacity, shared ? &shared->kept() : nullptr);
}
void Find_NN_HLong_Aspects(ChartWork& work, const PointSelection& selection, int capacity, SharedLaterPositions* shared)
{
    search<Coordinate::HLong>(
        work, work.chart.Aspects.NN_HLong, Pair::NN, selection, capacity, shared ? &shared->kept() : nullptr);
}
void Find_NN_HLat_Aspects(ChartWork& work, const PointSelection& selection, int capacity, SharedLaterPositions* shared)
{
    search<Coordinate::HLat>(
        work, work.chart.Aspects.NN_HLat, Pair::NN, selection, capacity, shared ? &shared->kept() : nullptr);
}
void Find_TN_Long_Aspects(ChartWork& work, const PointSelection& selection, int capacity, SharedLaterPositions* shared)
{
    search<Coordinate::Long>(
        work, work.chart.Aspects.TN_Long, Pair::TN, selection, capacity, shared ? &shared->kept() : nullptr);
}
void Find_TN_Decl_Aspects(ChartWork& work, const PointSelection& selection, int capacity, SharedLaterPositions* shared)
{
    search<Coordinate::Decl>(
        work, work.chart.Aspects.TN_Decl, Pair::TN, selection, capacity, shared ? &shared->kept() : nullptr);
}
void Find_TN_HLong_Aspects(ChartWork& work, const PointSelection& selection, int capacity, SharedLaterPositions* shared)
{
    search<Coordinate::HLong>(
        work, work.chart.Aspects.TN_HLong, Pair::TN, selection, capacity, shared ? &shared->kept() : nullptr);
}
void Find_TN_HLat_Aspects(ChartWork& work, const PointSelection& selection, int capacity, SharedLaterPositions* shared)
{
    search<Coordinate::HLat>(
        work, work.chart.Aspects.TN_HLat, Pair::TN, selection, capacity, shared ? &shared->kept() : nullptr);
}
void Find_TT_Long_Aspects(ChartWork& work, const PointSelection& selection, int capacity, SharedLaterPositions* shared)
{
    search<Coordinate::Long>(
        work, work.chart.Aspects.TT_Long, Pair::TT, selection, capacity, shared ? &shared->kept() : nullptr);
}
void Find_TT_Decl_Aspects(ChartWork& work, const PointSelection& selection, int capacity, SharedLaterPositions* shared)
{
    search<Coordinate::Decl>(
        work, work.chart.Aspects.TT_Decl, Pair::TT, selection, capacity, shared ? &shared->kept() : nullptr);
}
void Find_TT_HLong_Aspects(ChartWork& work, const PointSelection& selection, int capacity, SharedLaterPositions* shared)
{
    search<Coordinate::HLong>(
        work, work.chart.Aspects.TT_HLong, Pair::TT, selection, capacity, shared ? &shared->kept() : nullptr);
}
void Find_TT_HLat_Aspects(ChartWork& work, const PointSelection& selection, int capacity, SharedLaterPositions* shared)
{
    search<Coordinate::HLat>(
        work, work.chart.Aspects.TT_HLat, Pair::TT, selection, capacity, shared ? &shared->kept() : nullptr);
}

SharedLaterPositions::SharedLaterPositions()
    : kept_(std::make_unique<Kept>())
{ }

SharedLaterPositions::~SharedLaterPositions() = default;
SharedLaterPositions::SharedLaterPositions(SharedLaterPositions&&) noexcept = default;
SharedLaterPositions& SharedLaterPositions::operator=(SharedLaterPositions&&) noexcept = default;

HourOnValues& SharedLaterPositions::hourOn()
{
    return kept_->hourOn;
}

void SharedLaterPositions::startChart()
{
    kept_->sides.made.fill(false);
    kept_->sides.selectionSeen = false;
}

bool sizeAspectFamily(AspectFamily& family, int capacity)
{
    capacity = std::max(0, capacity);
    const bool sized = familySized(family, capacity);
    if (!sized) {
        for (auto* v : { &family.Planet1, &family.Planet2, &family.AspCode, &family.Orb })
            v->assign(std::size_t(capacity) + 1, 0.0);
        family.stored = 0;
    }
    return sized;
}

void clearAspectFamily(AspectFamily& family, int capacity)
{
    capacity = std::max(0, capacity);
    if (!sizeAspectFamily(family, capacity))
        return;
    // Every slot after the aspects stored holds 0 already: clear the stored ones only.
    const auto used = std::ptrdiff_t(std::min(family.stored, capacity + 1));
    for (auto* v : { &family.Planet1, &family.Planet2, &family.AspCode, &family.Orb })
        std::fill_n(v->begin(), used, 0.0);
    family.stored = 0;
}

void noteRangeErrorOnce(ChartWork& work, double jd)
{
    noteRangeError(work, outsideEphemerisError(jd));
}

} // namespace engine
