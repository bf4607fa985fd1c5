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

constexpr int Earth = 11;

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

void classifyLongitude(double orb)
{
    auto& w = Work;
    double s = w.Work_Separation;
    if (s > 180)
        s = 360 - s;
    w.Work_Code = 1;
    w.Work_Deviation = s;
    w.Work_Separation = s;
    unsigned candidates = s >= 0 && s <= 181 ? windowsByDegree(orb)[std::size_t(s)] : 0x1FFu;
    // Lowest bit first: the table's order.
    for (; candidates != 0; candidates &= candidates - 1) {
        const LongAspect& a = Long_Aspects[std::countr_zero(candidates)];
        if (windowHolds(a, s, orb)) {
            w.Work_Code = a.code;
            w.Work_Deviation = s - a.angle;
            w.Work_Separation = std::fabs(w.Work_Deviation);
            return;
        }
    }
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

// While a search runs, the later values it has looked up, by chart and point: within one
// family the instant and coordinate are fixed, so each point is looked up once.
struct LaterValues {
    std::array<double, 2 * (app::Num_Points + 1)> value{};
    std::array<bool, 2 * (app::Num_Points + 1)> known{};
};
LaterValues* laterValues = nullptr;
// While a SharedLaterPositions lives, one set per coordinate for every family.
std::array<LaterValues, 4>* sharedLater = nullptr;
// While a search runs, its orb (read once from the window as it starts), so the applying
// test does not read and parse the orb's text again for every aspect found.
const double* searchOrb = nullptr;

double lookUpLater(int point, bool transit, Coordinate c);

// The value of a point an hour on (moving = false: the point stays where it is).
double laterValue(int point, bool transit, bool moving, Coordinate c)
{
    if (point < 1 || point > app::Num_Points)
        return 0;
    // The angles do not move within the hour; a natal point of a transit-natal pair stays.
    if (!moving || (!isHelio(c) && point >= 18 && point <= 20))
        return storedValue(point, transit, c);
    if (!laterValues)
        return lookUpLater(point, transit, c);
    const int slot = (transit ? app::Num_Points + 1 : 0) + point;
    if (!laterValues->known[slot]) {
        laterValues->value[slot] = lookUpLater(point, transit, c);
        laterValues->known[slot] = true;
    }
    return laterValues->value[slot];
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
    for (const LongAspect& a : Long_Aspects)
        if (a.code == code)
            return a.angle;
    return -1;
}

bool sameSide(double a, double b) { return (a > 0 && b > 0) || (a < 0 && b < 0); }

void setApplyingSign(double first, double second, int pairKind, Coordinate c)
{
    auto& w = Work;
    const double oldSeparation = w.Work_Separation;
    const double oldDeviation = w.Work_Deviation;
    const double oldDifference = w.Work_Difference;

    const bool firstTransit = pairKind == TransitWithTransit || pairKind == TransitWithNatal;
    const bool secondTransit = pairKind == TransitWithTransit;
    const double p1 = laterValue(int(first), firstTransit, true, c);
    const double p2 = laterValue(int(second), secondTransit, pairKind != TransitWithNatal, c);

    const double newDifference = p1 - p2;
    int sign;
    if (isLongitude(c)) {
        const int presentCode = int(w.Work_Code);
        w.Work_Difference = newDifference;
        w.Work_Separation = std::fabs(newDifference);
        if (searchOrb)
            classifyLongitude(*searchOrb);
        else if (c == Coordinate::Long)
            Get_Long_Aspect_Code();
        else
            Get_HLong_Aspect_Code();
        double newSeparation = w.Work_Separation;
        double newDeviation = w.Work_Deviation;
        // The later position is measured from the same aspect: one that has left its orb
        // (or entered another aspect's window) within the hour is not thereby applying.
        if (const double angle = aspectAngle(presentCode); angle >= 0 && int(w.Work_Code) != presentCode) {
            double folded = std::fabs(newDifference);
            if (folded > 180)
                folded = 360 - folded;
            newDeviation = folded - angle;
            newSeparation = std::fabs(newDeviation);
        }
        const double oldAbs = std::fabs(oldDifference), newAbs = std::fabs(newDifference);
        if (newSeparation <= oldSeparation)
            sign = 1;
        else if (!sameSide(oldDeviation, newDeviation))
            sign = 1;  // exactness passed within the hour
        else if ((oldDifference < 10 && newDifference > 350) || (oldDifference > 350 && newDifference < 10))
            sign = 1;  // across 0 Aries
        else if (!sameSide(oldDifference, newDifference))
            sign = 1;
        else if (w.Work_Code == 6 && ((oldAbs < 180 && 180 <= newAbs) || (newAbs < 180 && 180 <= oldAbs)))
            sign = 1;  // an opposition across 180
        else
            sign = -1;
    } else {
        const double newDeviation = std::fabs(p1) - std::fabs(p2);
        const double newSeparation = std::fabs(newDeviation);
        if (newSeparation <= oldSeparation)
            sign = 1;
        else if (!sameSide(oldDeviation, newDeviation))
            sign = 1;
        else
            sign = sameSide(oldDifference, newDifference) ? -1 : 1;
    }
    w.Applying_Sign = sign;
    w.Work_Separation = oldSeparation;
    w.Work_Deviation = oldDeviation;
    w.Work_Difference = oldDifference;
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
    return point == 1 || point == 4 || point == 13 || point == 18 || point == 19 || point == 20;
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

void search(AspectFamily& family, Pair pair, Coordinate c)
{
    constexpr int n = app::Num_Points;
    clearAspectFamily(family);
    const int capacity = familyCapacity();
    const QString& opts = app::Settings.Geo_Opts;
    const bool firstTransit = pair != Pair::NN;
    const bool secondTransit = pair == Pair::TT;
    const auto& first = positionsOf(firstTransit, c);
    const auto& second = positionsOf(secondTransit, c);
    const int pairKind = pair == Pair::NN ? NatalWithNatal : pair == Pair::TT ? TransitWithTransit : TransitWithNatal;
    const double orb = c == Coordinate::Long    ? Long_Orb()
                       : c == Coordinate::HLong ? HLong_Orb()
                       : c == Coordinate::Decl  ? Decl_Orb()
                                                : HLat_Orb();
    // The longitude families' table of windows (the others have none).
    const auto* windows = isLongitude(c) ? &windowsByDegree(orb) : nullptr;
    auto& w = Work;
    int count = 0;
    LaterValues ownLater;
    LaterValues& later = sharedLater ? (*sharedLater)[std::size_t(c)] : ownLater;
    struct Active {
        Active(LaterValues* v, const double* o)
        {
            laterValues = v;
            searchOrb = o;
        }
        ~Active()
        {
            laterValues = nullptr;
            searchOrb = nullptr;
        }
    } active(&later, &orb);

    // The points of each side that take part, in increasing order.
    const auto takingPart = [&](bool transit) {
        std::array<std::int8_t, n> points{};
        int size = 0;
        for (int p = 1; p <= n; ++p)
            if (!neverPaired(p, c) && selected(opts, transit ? n + p : p))
                points[std::size_t(size++)] = std::int8_t(p);
        return std::pair{points, size};
    };
    const auto firstPoints = takingPart(firstTransit);
    const auto secondPoints = pair == Pair::NN || pair == Pair::TT ? firstPoints : takingPart(secondTransit);

    for (int i = 0; i < firstPoints.second; ++i) {
        const int y = firstPoints.first[std::size_t(i)];
        for (int j = pair == Pair::TN ? 0 : i + 1; j < secondPoints.second; ++j) {
            const int x = secondPoints.first[std::size_t(j)];
            if (pair == Pair::TN && c == Coordinate::HLat && x == Earth && y == Earth)
                continue;
            const double p1 = first[y], p2 = second[x];
            if (!hasValue(p1) || !hasValue(p2))
                continue;  // a point without a value makes no aspect
            w.Work_Y = y;
            w.Work_X = x;
            w.Work_Difference = p1 - p2;
            bool aspect;
            if (isLongitude(c)) {
                // Most separations lie in no aspect's window: those are passed by on the
                // table of windows alone.
                double folded = std::fabs(p1 - p2);
                if (folded > 180)
                    folded = 360 - folded;
                if (folded >= 0 && folded <= 181 && (*windows)[std::size_t(folded)] == 0)
                    continue;
                w.Work_Separation = std::fabs(p1 - p2);
                classifyLongitude(orb);
                aspect = w.Work_Code > 1 && w.Work_Code < 17;
            } else {
                w.Work_Deviation = std::fabs(p1) - std::fabs(p2);
                w.Work_Separation = std::fabs(w.Work_Deviation);
                classifyParallel(orb, p1, p2);
                aspect = w.Work_Code == 7 || w.Work_Code == 18;
            }
            if (!aspect)
                continue;
            if (count >= capacity) {
                sayListCut();
                return;
            }
            family.Planet1[count] = y;
            family.Planet2[count] = x;
            family.AspCode[count] = w.Work_Code;
            setApplyingSign(y, x, pairKind, c);
            if (pair == Pair::TN && Predictive.Solar_Arc_On != 0)
                w.Applying_Sign = 1;
            family.Orb[count] = w.Applying_Sign * w.Work_Separation;
            ++count;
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
