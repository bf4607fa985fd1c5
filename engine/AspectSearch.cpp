#include "engine/AspectSearch.h"

#include "core/AppState.h"
#include "engine/EngineState.h"
#include "engine/Formatting.h"
#include "engine/PositionLookup.h"
#include "platform/Conversions.h"
#include "platform/UiServices.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>

namespace engine {

int AspectFamily::count() const
{
    int n = 0;
    while (n < int(Planet1.size()) && Planet1[n] != 0)
        ++n;
    return n;
}

namespace {

constexpr int Earth = app::Earth_Point;

// ---- Orbs

double orbOf(const char* control, const char* initial)
{
    const QString name = QLatin1String(control);
    const QString text = hooks.inputDText ? hooks.inputDText(name, 0) : QLatin1String(initial);
    // Each search reads its orb: the text last read for each box keeps its value.
    struct Parsed {
        const char* control = nullptr;
        QString text;
        double value = 0;
    };
    static std::array<Parsed, 4> parsed{};
    for (Parsed& p : parsed) {
        if (p.control == control && p.text == text)
            return p.value;
        if (p.control == control || p.control == nullptr) {
            p = {control, text, platform::Val(text)};
            return p.value;
        }
    }
    return platform::Val(text);
}

// ---- Longitude classifier

struct LongAspect {
    double angle;
    int code;
};
// The order is the tie-break: the first window that holds wins.
constexpr LongAspect Long_Aspects[] = {
    {30, 8}, {60, 3}, {90, 4}, {120, 5}, {150, 11}, {180, 6}, {72, 14}, {144, 16}, {0, 2},
};

bool windowHolds(const LongAspect& a, double s, double orb)
{
    if (a.angle == 180)
        return s >= 180 - orb;
    if (a.angle == 0)
        return s <= orb;
    return a.angle - orb <= s && s <= a.angle + orb;
}

// For the orb in use, the aspects whose window reaches into each whole degree d..d + 1 of
// separation (bit i: Long_Aspects[i]): a separation is tested against those only, in the
// table's order, and most separations hold none. Rebuilt when the orb changes.
const std::array<std::uint16_t, 182>& windowsByDegree(double orb)
{
    static double builtFor = std::numeric_limits<double>::quiet_NaN();
    static std::array<std::uint16_t, 182> masks{};
    if (orb == builtFor)
        return masks;
    builtFor = orb;
    masks.fill(0);
    for (std::size_t i = 0; i < std::size(Long_Aspects); ++i) {
        const double angle = Long_Aspects[i].angle;
        const double low = angle == 0 ? -std::numeric_limits<double>::infinity() : angle - orb;
        const double high = angle == 180 ? std::numeric_limits<double>::infinity() : angle + orb;
        for (int d = 0; d <= 181; ++d)
            if (low <= d + 1 && high >= d)
                masks[std::size_t(d)] |= std::uint16_t(1u << i);
    }
    return masks;
}

// The aspect of a folded separation s (0..180) among the windows `candidates` of the table
// of windows (all nine for a separation outside it).
struct LongClass {
    int code;          // 1: none
    double deviation;  // signed, from exact (s itself when none)
    double separation; // its absolute value
};

LongClass classifyFolded(double s, double orb, unsigned candidates)
{
    // Lowest bit first: the table's order.
    for (; candidates != 0; candidates &= candidates - 1) {
        const LongAspect& a = Long_Aspects[std::countr_zero(candidates)];
        if (windowHolds(a, s, orb))
            return {a.code, s - a.angle, std::fabs(s - a.angle)};
    }
    return {1, s, s};
}

double foldedSeparation(double separation) { return separation > 180 ? 360 - separation : separation; }

unsigned windowsOf(double s, const std::array<std::uint16_t, 182>& windows)
{
    return s >= 0 && s <= 181 ? windows[std::size_t(s)] : 0x1FFu;
}

// The aspect of an absolute difference of two longitudes (0..360).
LongClass classifySeparation(double separation, double orb)
{
    const double s = foldedSeparation(separation);
    return classifyFolded(s, orb, windowsOf(s, windowsByDegree(orb)));
}

void classifyLongitude(double orb)
{
    auto& w = Work;
    const LongClass k = classifySeparation(w.Work_Separation, orb);
    w.Work_Code = k.code;
    w.Work_Deviation = k.deviation;
    w.Work_Separation = k.separation;
}

void classifyParallel(double orb, double first, double second)
{
    auto& w = Work;
    w.Work_Code = 1;
    if (w.Work_Separation <= orb) {
        w.Work_Code = 7;
        if ((first < 0) != (second < 0))
            w.Work_Code = 18;
    }
}

// ---- Applying tests

enum class Coordinate { Long, Decl, HLong, HLat };

bool isHelio(Coordinate c) { return c == Coordinate::HLong || c == Coordinate::HLat; }
bool isLongitude(Coordinate c) { return c == Coordinate::Long || c == Coordinate::HLong; }

// The chart's stored position of a point in a coordinate.
double storedValue(int point, bool transit, Coordinate c)
{
    const auto& r = Results;
    switch (c) {
    case Coordinate::Long: return transit ? r.Transit_Geo_Long[point] : r.Natal_Geo_Long[point];
    case Coordinate::Decl: return transit ? r.Transit_Geo_Decl[point] : r.Natal_Geo_Decl[point];
    case Coordinate::HLong: return transit ? r.Transit_Helio_Long[point] : r.Natal_Helio_Long[point];
    case Coordinate::HLat: return transit ? r.Transit_Helio_Lat[point] : r.Natal_Helio_Lat[point];
    }
    return 0;
}

// The later values a search has looked up, by chart and point: within one family the
// instant and coordinate are fixed, so each point is looked up once.
struct LaterValues {
    std::array<double, 2 * (app::Num_Points + 1)> value{};
    std::array<bool, 2 * (app::Num_Points + 1)> known{};
};
// While a SharedLaterPositions lives, one set per coordinate for every family.
std::array<LaterValues, 4>* sharedLater = nullptr;

double lookUpLater(int point, bool transit, Coordinate c);

// The value of a point an hour on (moving = false: the point stays where it is), kept in
// `known` when given.
double laterValue(int point, bool transit, bool moving, Coordinate c, LaterValues* known)
{
    if (point < 1 || point > app::Num_Points)
        return 0;
    // The angles do not move within the hour; a natal point of a transit-natal pair stays.
    if (!moving || (!isHelio(c) && app::isAnglePoint(point)))
        return storedValue(point, transit, c);
    if (!known)
        return lookUpLater(point, transit, c);
    const int slot = (transit ? app::Num_Points + 1 : 0) + point;
    if (!known->known[slot]) {
        known->value[slot] = lookUpLater(point, transit, c);
        known->known[slot] = true;
    }
    return known->value[slot];
}

// The value of a point at jd as the searches compare it (longitudes at the chart's
// harmonic): the one coordinate the family needs, without motions or marks. jd must be
// inside the ephemeris; a value the tables cannot give leaves the point where it stands.
double lookUpAt(double jd, int point, bool transit, Coordinate c)
{
    if (!lookUpCoordinate(jd, std::int16_t(point), isHelio(c) ? 1 : 0, isLongitude(c) ? 0 : 1))
        return storedValue(point, transit, c);
    if (!isLongitude(c))
        return Positions.Planet_Decl[point];
    const int harmonic = transit ? ChartRun.Transit_Harmonic : ChartRun.Natal_Harmonic;
    return Reduce_To_360(Positions.Planet_Long[point] * harmonic);
}

double lookUpLater(int point, bool transit, Coordinate c)
{
    const double chart = transit ? Angles.Transit_JD : Angles.Natal_JD;
    const double hour = 1.0 / 24;
    if (ephemerisCovers(chart + hour))
        return lookUpAt(chart + hour, point, transit, c);
    // In the last hour of the ephemeris the motion over the hour before stands in for the
    // hour after, so that the whole last day is served.
    if (ephemerisCovers(chart) && ephemerisCovers(chart - hour)) {
        const double earlier = lookUpAt(chart - hour, point, transit, c);
        const double present = lookUpAt(chart, point, transit, c);
        if (!isLongitude(c))
            return 2 * present - earlier;
        double moved = present - earlier;
        if (moved > 180)
            moved -= 360;
        else if (moved < -180)
            moved += 360;
        return Reduce_To_360(present + moved);
    }
    showRangeMessageOnce();
    return storedValue(point, transit, c);
}

// The exact angle of a longitude aspect code; -1 for any other code.
double aspectAngle(int code)
{
    static constexpr auto angles = [] {
        std::array<double, 17> a{};
        a.fill(-1);
        for (const LongAspect& aspect : Long_Aspects)
            a[std::size_t(aspect.code)] = aspect.angle;
        return a;
    }();
    return code >= 0 && code < int(angles.size()) ? angles[std::size_t(code)] : -1;
}

bool sameSide(double a, double b) { return (a > 0 && b > 0) || (a < 0 && b < 0); }

// An aspect as the search has classified it.
struct PresentAspect {
    int code;
    double difference;  // first minus second
    double separation;
    double deviation;
};

// +1 (applying) or -1 (separating) for the aspect `now` of two points whose values an hour
// on are p1 and p2; for longitudes laterCode receives the aspect code of the later values
// (orb: the family's).
int applyingSign(const PresentAspect& now, double p1, double p2, Coordinate c, double orb, int& laterCode)
{
    const double newDifference = p1 - p2;
    if (isLongitude(c)) {
        const LongClass later = classifySeparation(std::fabs(newDifference), orb);
        laterCode = later.code;
        double newSeparation = later.separation;
        double newDeviation = later.deviation;
        // The later position is measured from the same aspect: one that has left its orb
        // (or entered another aspect's window) within the hour is not thereby applying.
        if (const double angle = aspectAngle(now.code); angle >= 0 && later.code != now.code) {
            newDeviation = foldedSeparation(std::fabs(newDifference)) - angle;
            newSeparation = std::fabs(newDeviation);
        }
        const double oldDifference = now.difference;
        const double oldAbs = std::fabs(oldDifference), newAbs = std::fabs(newDifference);
        if (newSeparation <= now.separation)
            return 1;
        if (!sameSide(now.deviation, newDeviation))
            return 1;  // exactness passed within the hour
        if ((oldDifference < 10 && newDifference > 350) || (oldDifference > 350 && newDifference < 10))
            return 1;  // across 0 Aries
        if (!sameSide(oldDifference, newDifference))
            return 1;
        if (later.code == 6 && ((oldAbs < 180 && 180 <= newAbs) || (newAbs < 180 && 180 <= oldAbs)))
            return 1;  // an opposition across 180
        return -1;
    }
    const double newDeviation = std::fabs(p1) - std::fabs(p2);
    const double newSeparation = std::fabs(newDeviation);
    if (newSeparation <= now.separation)
        return 1;
    if (!sameSide(now.deviation, newDeviation))
        return 1;
    return sameSide(now.difference, newDifference) ? -1 : 1;
}

double orbOf(Coordinate c)
{
    switch (c) {
    case Coordinate::Long: return Long_Orb();
    case Coordinate::HLong: return HLong_Orb();
    case Coordinate::Decl: return Decl_Orb();
    case Coordinate::HLat: return HLat_Orb();
    }
    return 0;
}

// The applying test on the aspect in Work (Work_Code, Work_Difference, Work_Separation,
// Work_Deviation); a longitude test leaves the later aspect code in Work_Code.
void setApplyingSign(double first, double second, int pairKind, Coordinate c)
{
    auto& w = Work;
    const PresentAspect now{int(w.Work_Code), w.Work_Difference, w.Work_Separation, w.Work_Deviation};
    const bool firstTransit = pairKind == TransitWithTransit || pairKind == TransitWithNatal;
    const bool secondTransit = pairKind == TransitWithTransit;
    const double p1 = laterValue(int(first), firstTransit, true, c, nullptr);
    const double p2 = laterValue(int(second), secondTransit, pairKind != TransitWithNatal, c, nullptr);
    int laterCode = 0;
    w.Applying_Sign = applyingSign(now, p1, p2, c, isLongitude(c) ? orbOf(c) : 0, laterCode);
    if (isLongitude(c))
        w.Work_Code = laterCode;
}

// ---- Searches

enum class Pair { NN, TN, TT };

const std::array<double, app::Num_Points + 1>& positionsOf(bool transit, Coordinate c)
{
    const auto& r = Results;
    switch (c) {
    case Coordinate::Long: return transit ? r.Transit_Geo_Long : r.Natal_Geo_Long;
    case Coordinate::Decl: return transit ? r.Transit_Geo_Decl : r.Natal_Geo_Decl;
    case Coordinate::HLong: return transit ? r.Transit_Helio_Long : r.Natal_Helio_Long;
    case Coordinate::HLat: return transit ? r.Transit_Helio_Lat : r.Natal_Helio_Lat;
    }
    return r.Natal_Geo_Long;
}

bool neverPaired(int point, Coordinate c)
{
    if (!isHelio(c))
        return point == Earth;
    return point == app::Sun_Point || point == app::Moon_Point || point == app::Node_Point || app::isAnglePoint(point);
}

bool selected(const QString& opts, int position)
{
    return position >= 1 && position <= opts.size() && opts.at(position - 1) == QLatin1Char('1');
}

int familyCapacity() { return std::max(0, app::Config.Num_Aspects); }

void sayListCut()
{
    auto& run = ChartRun;
    if (run.Aspect_List_Cut_Shown)
        return;
    run.Aspect_List_Cut_Shown = true;
    platform::MsgBox(QStringLiteral("More aspects were found than an aspect list can hold (%1). The lists keep the "
                                    "first %1 aspects; raise Num_Aspects in arrays.txt to keep more.")
                         .arg(familyCapacity()),
                     platform::vbExclamation, QStringLiteral("Aspect list cut"));
}

// The points of one side of a search that take part, in increasing order, with their
// values: a point without a value makes no aspect and is left out.
struct Side {
    std::array<std::int8_t, app::Num_Points> point{};
    std::array<double, app::Num_Points> value{};
    int size = 0;
};

Side sideOf(bool transit, Coordinate c)
{
    constexpr int n = app::Num_Points;
    const QString& opts = app::Settings.Geo_Opts;
    const auto& values = positionsOf(transit, c);
    Side side;
    for (int p = 1; p <= n; ++p) {
        if (neverPaired(p, c) || !selected(opts, transit ? n + p : p) || !hasValue(values[std::size_t(p)]))
            continue;
        side.point[std::size_t(side.size)] = std::int8_t(p);
        side.value[std::size_t(side.size)] = values[std::size_t(p)];
        ++side.size;
    }
    return side;
}

void search(AspectFamily& family, Pair pair, Coordinate c)
{
    clearAspectFamily(family);
    const int capacity = familyCapacity();
    const bool firstTransit = pair != Pair::NN;
    const bool secondTransit = pair == Pair::TT;
    const int pairKind = pair == Pair::NN ? NatalWithNatal : pair == Pair::TT ? TransitWithTransit : TransitWithNatal;
    // The orb is read once, as the search starts.
    const double orb = orbOf(c);
    LaterValues ownLater;
    LaterValues& later = sharedLater ? (*sharedLater)[std::size_t(c)] : ownLater;
    const bool secondMoves = pairKind != TransitWithNatal;
    const bool solarArc = pair == Pair::TN && Predictive.Solar_Arc_On != 0;

    const Side first = sideOf(firstTransit, c);
    const Side ownSecond = pair == Pair::TN ? sideOf(secondTransit, c) : Side{};
    const Side& second = pair == Pair::TN ? ownSecond : first;

    // Stores an aspect with its applying sign; false when the list is full.
    auto& w = Work;
    int count = 0;
    const auto store = [&](int y, int x, const PresentAspect& now) {
        if (count >= capacity) {
            sayListCut();
            return false;
        }
        family.Planet1[count] = y;
        family.Planet2[count] = x;
        family.AspCode[count] = now.code;
        const double p1 = laterValue(y, firstTransit, true, c, &later);
        const double p2 = laterValue(x, secondTransit, secondMoves, c, &later);
        int laterCode = 0;
        int sign = applyingSign(now, p1, p2, c, orb, laterCode);
        if (solarArc)
            sign = 1;
        family.Orb[count] = sign * now.separation;
        w.Work_Y = y;
        w.Work_X = x;
        w.Work_Code = now.code;
        w.Work_Difference = now.difference;
        w.Work_Separation = now.separation;
        w.Work_Deviation = now.deviation;
        w.Applying_Sign = sign;
        ++count;
        return true;
    };

    if (isLongitude(c)) {
        // Most separations lie in no aspect's window: those are passed by on the table of
        // windows alone.
        const auto& windows = windowsByDegree(orb);
        for (int i = 0; i < first.size; ++i) {
            const double p1 = first.value[std::size_t(i)];
            for (int j = pair == Pair::TN ? 0 : i + 1; j < second.size; ++j) {
                const double difference = p1 - second.value[std::size_t(j)];
                const double s = foldedSeparation(std::fabs(difference));
                const unsigned candidates = windowsOf(s, windows);
                if (candidates == 0)
                    continue;
                const LongClass k = classifyFolded(s, orb, candidates);
                if (k.code == 1)
                    continue;
                if (!store(first.point[std::size_t(i)], second.point[std::size_t(j)],
                           {k.code, difference, k.separation, k.deviation}))
                    return;
            }
        }
        return;
    }
    const bool earthWithEarth = pair == Pair::TN && c == Coordinate::HLat;
    for (int i = 0; i < first.size; ++i) {
        const double p1 = first.value[std::size_t(i)];
        const double a1 = std::fabs(p1);
        for (int j = pair == Pair::TN ? 0 : i + 1; j < second.size; ++j) {
            const double p2 = second.value[std::size_t(j)];
            const double deviation = a1 - std::fabs(p2);
            const double separation = std::fabs(deviation);
            if (!(separation <= orb))
                continue;
            const int y = first.point[std::size_t(i)], x = second.point[std::size_t(j)];
            if (earthWithEarth && x == Earth && y == Earth)
                continue;
            const int code = (p1 < 0) != (p2 < 0) ? 18 : 7;
            if (!store(y, x, {code, p1 - p2, separation, deviation}))
                return;
        }
    }
}

}  // namespace

double Long_Orb() { return orbOf("txtOrb_gl", "3.00"); }
double Decl_Orb() { return orbOf("txtOrb_gd", "1.20"); }
double HLong_Orb() { return orbOf("txtOrb_hl", "3.00"); }
double HLat_Orb() { return orbOf("txtOrb_hlat", "0.30"); }

void Get_Long_Aspect_Code() { classifyLongitude(Long_Orb()); }
void Get_HLong_Aspect_Code() { classifyLongitude(HLong_Orb()); }
void Get_Decl_Aspect_Code(double first, double second) { classifyParallel(Decl_Orb(), first, second); }
void Get_HLat_Aspect_Code(double first, double second) { classifyParallel(HLat_Orb(), first, second); }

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
        {30, 2}, {45, 3}, {60, 4}, {90, 6}, {120, 7}, {135, 8}, {150, 10}, {180, 11}, {72, 5}, {144, 9}, {0, 1},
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

void Set_Long_Applying_Sign(double first, double second, int pairKind)
{
    setApplyingSign(first, second, pairKind, Coordinate::Long);
}
void Set_HLong_Applying_Sign(double first, double second, int pairKind)
{
    setApplyingSign(first, second, pairKind, Coordinate::HLong);
}
void Set_Decl_Applying_Sign(double first, double second, int pairKind)
{
    setApplyingSign(first, second, pairKind, Coordinate::Decl);
}
void Set_HLat_Applying_Sign(double first, double second, int pairKind)
{
    setApplyingSign(first, second, pairKind, Coordinate::HLat);
}

void Find_NN_Long_Aspects() { search(Aspects.NN_Long, Pair::NN, Coordinate::Long); }
void Find_NN_Decl_Aspects() { search(Aspects.NN_Decl, Pair::NN, Coordinate::Decl); }
void Find_NN_HLong_Aspects() { search(Aspects.NN_HLong, Pair::NN, Coordinate::HLong); }
void Find_NN_HLat_Aspects() { search(Aspects.NN_HLat, Pair::NN, Coordinate::HLat); }
void Find_TN_Long_Aspects() { search(Aspects.TN_Long, Pair::TN, Coordinate::Long); }
void Find_TN_Decl_Aspects() { search(Aspects.TN_Decl, Pair::TN, Coordinate::Decl); }
void Find_TN_HLong_Aspects() { search(Aspects.TN_HLong, Pair::TN, Coordinate::HLong); }
void Find_TN_HLat_Aspects() { search(Aspects.TN_HLat, Pair::TN, Coordinate::HLat); }
void Find_TT_Long_Aspects() { search(Aspects.TT_Long, Pair::TT, Coordinate::Long); }
void Find_TT_Decl_Aspects() { search(Aspects.TT_Decl, Pair::TT, Coordinate::Decl); }
void Find_TT_HLong_Aspects() { search(Aspects.TT_HLong, Pair::TT, Coordinate::HLong); }
void Find_TT_HLat_Aspects() { search(Aspects.TT_HLat, Pair::TT, Coordinate::HLat); }

SharedLaterPositions::SharedLaterPositions()
{
    if (!sharedLater)
        sharedLater = new std::array<LaterValues, 4>{};
    else
        outer_ = true;
}

SharedLaterPositions::~SharedLaterPositions()
{
    if (outer_)
        return;
    delete sharedLater;
    sharedLater = nullptr;
}

void clearAspectFamily(AspectFamily& family)
{
    const std::size_t slotCount = std::size_t(familyCapacity()) + 1;
    auto columns = {&family.Planet1, &family.Planet2, &family.AspCode, &family.Orb};
    const bool sized = std::all_of(columns.begin(), columns.end(), [&](auto* v) { return v->size() == slotCount; });
    if (!sized) {
        for (auto* v : columns)
            v->assign(slotCount, 0.0);
        return;
    }
    // Every slot after the aspects stored holds 0 already: clear the stored ones only.
    const auto used = std::ptrdiff_t(family.count());
    for (auto* v : columns)
        std::fill_n(v->begin(), used, 0.0);
}

void showRangeMessageOnce()
{
    Lookup.Position_Error = 0;
    auto& run = ChartRun;
    if (run.Range_Message_Shown)
        return;
    run.Range_Message_Shown = true;
    platform::MsgBox(QStringLiteral("You have entered a date outside the range of my ephemeris. Please enter another date."),
                     platform::vbCritical, QStringLiteral("Error - Some Data Produced Is Inaccurate"));
}

}  // namespace engine
