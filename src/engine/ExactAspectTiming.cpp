#include "engine/ExactAspectTiming.h"

#include "core/AppState.h"
#include "engine/AngleMath.h"
#include "engine/ChartAngles.h"
#include "engine/Context.h"
#include "engine/EngineState.h"
#include "engine/Ephemeris.h"
#include "engine/EphemerisAccess.h"
#include "engine/Interpolation.h"
#include "engine/PositionLookup.h"
#include "engine/TableLookups.h"
#include "platform/Conversions.h"
#include "platform/Format.h"

#include <array>
#include <cmath>
#include <limits>
#include <memory>

namespace engine {

namespace {

constexpr int Earth = core::Earth_Point, Sun = core::Sun_Point, Moon = core::Moon_Point, Node = core::Node_Point,
              Asc = core::Ascendant_Point, MC = core::MC_Point, Vertex = core::PoF_Vertex_Point;

bool isAngle(int point)
{
    return point >= Asc && point <= Vertex;
}

// The aspect function of two positions: zero where the aspect is exact, crossed in the
// same sense by both exact configurations (first point ahead or behind).
[[gnu::always_inline]] inline double aspectFunction(double l1, double l2, double d1, double d2, int aspect)
{
    if (aspect == 7)
        return d2 - d1;
    if (aspect == 18)
        return std::fabs(d2) - std::fabs(d1);
    const double d = l2 - l1;
    double sep = std::fabs(d);
    if (sep > 180)
        sep = 360 - sep;
    const double f = sep - aspect;
    return (d > -180 && d < 0) || d >= 180 ? f : -f;
}

[[gnu::always_inline]] inline bool isDeclinationAspect(int aspect)
{
    return aspect == 7 || aspect == 18;
}

Component componentOf(bool decl)
{
    return decl ? Component::Declination : Component::Longitude;
}

// The value of a search point that does not move: an angle keeps its natal geocentric
// coordinate, the second point of a transit search its natal coordinate.
double fixedValue(const ChartResults& r, std::int16_t point, bool decl, Centre centre)
{
    if (isAngle(point) || centre != Centre::Helio)
        return decl ? r.Natal_Geo_Decl[point] : r.Natal_Geo_Long[point];
    return decl ? r.Natal_Helio_Lat[point] : r.Natal_Helio_Long[point];
}

} // namespace

double Day_Start_JD(double jd)
{
    const double f = jd - Int(jd);
    return f >= 0.5 ? Int(jd) + 0.5 : Int(jd) - 0.5;
}

namespace {

// The coordinate an aspect compares (longitude, or declination / latitude for 7 and 18)
// of the two points of a search at one instant.
struct PairValues {
    double first = 0, second = 0;
};

} // namespace

namespace detail {

// The values the searches of one chart looked up on their day steps, by day from the
// chart's day: the exact-aspect runs time every aspect of a chart from the same day, and
// the searches of one point (the transiting Sun against each natal point, ...) step
// through the same days. A value is kept only while it is what a lookup would give
// again: from the same reader, in the same user action, with the samples in memory and
// the zodiac tropical; whether a day lies in the loaded ephemeris likewise, with the
// day arrays' bounds it was found with. Lookups that failed are not kept (they fail the
// same way again, and say so as they would).
class SearchDays {
public:
    static constexpr int First_Day = -250, Day_Count = 502; // day offsets -250 .. 251
    static constexpr int Row_Count = 4 * core::Juno_Point; // a table body's four coordinates

    // A table body's coordinate (0-3: longitude or declination, geocentric or
    // heliocentric).
    static int rowOf(std::int16_t point, bool helio, bool second)
    {
        return (point - 1) * 4 + (helio ? 2 : 0) + (second ? 1 : 0);
    }

    struct Days {
        double start = std::numeric_limits<double>::quiet_NaN();
        std::array<std::uint8_t, Day_Count> covered {}; // 0 not yet known, 1 covered, 2 not
        std::array<std::array<std::uint64_t, (Day_Count + 63) / 64>, Row_Count> known {};
        std::array<std::array<float, Day_Count>, Row_Count> values {};
        bool coveredAt(int k, double t)
        {
            std::uint8_t& c = covered[std::size_t(k - First_Day)];
            if (c == 0)
                c = ephemerisCovers(t) ? 1 : 2;
            return c == 1;
        }
        bool has(int row, int k) const
        {
            const auto i = std::size_t(k - First_Day);
            return (known[std::size_t(row)][i / 64] >> (i % 64)) & 1;
        }
        float value(int row, int k) const { return values[std::size_t(row)][std::size_t(k - First_Day)]; }
        void keep(int row, int k, float value)
        {
            const auto i = std::size_t(k - First_Day);
            known[std::size_t(row)][i / 64] |= std::uint64_t(1) << (i % 64);
            values[std::size_t(row)][i] = value;
        }
        // Keeps the values of `lookup` on the days from k on in the scan's direction
        // (sign), a few at a time (the scan mostly goes on to them), as far as they are
        // had without a failure; the lookups of the scan see to the rest.
        void fill(int row, int k, int sign, const CoordinateLookup& lookup)
        {
            constexpr int Run = 8;
            Context& context = lookup.context();
            Ephemeris& reader = context.reader();
            for (int n = 0; n < Run; ++n, k += sign) {
                if (k < First_Day || k >= First_Day + Day_Count)
                    return;
                if (has(row, k))
                    continue;
                const double t = start + double(k);
                float value;
                if (!coveredAt(k, t)
                    || !reader.plainValue(t, lookup.body(), lookup.quantity(), value, context.obliquities)
                    || value == No_Value)
                    return;
                keep(row, k, value);
            }
        }
    };

    // The days of the chart day `start` (the natal and the transit chart's: the two last
    // asked for are kept) as `reader` gives them; nullptr while values cannot be kept.
    Days* daysOf(const Ephemeris& reader, const Zodiac& zodiac, double start)
    {
        if (zodiac.siderealOn != 0)
            return nullptr;
        if (!reader.samplesHeldInMemory())
            return nullptr;
        if (!days[0]) {
            days[0] = std::make_unique<Days>();
            days[1] = std::make_unique<Days>();
        }
        const State now { reader.stamp(), Loaded.EphemDays.Ephem_First_Day, Loaded.Ephem_Folder_Found,
            Loaded.Ephem_1750_Loaded };
        if (!(now == state)) {
            state = now;
            for (auto& d : days)
                d->start = std::numeric_limits<double>::quiet_NaN();
        }
        if (days[0]->start == start)
            return days[0].get();
        std::swap(days[0], days[1]);
        if (days[0]->start != start) {
            Days& d = *days[0];
            d.start = start;
            d.covered.fill(0);
            for (auto& row : d.known)
                row.fill(0);
        }
        return days[0].get();
    }

    // Nothing kept: the next search looks up every day it steps through.
    void forget()
    {
        for (auto& d : days)
            if (d)
                d->start = std::numeric_limits<double>::quiet_NaN();
    }

private:
    struct State {
        std::uint64_t reader = 0; // the reader's stamp: its files as they are
        double firstDay = 0;
        std::int32_t folderFound = 0, loaded1750 = 0;
        bool operator==(const State&) const = default;
    };
    State state;
    std::array<std::unique_ptr<Days>, 2> days; // made on first use
};

void MemoDeleter::operator()(SearchDays* days) const
{
    delete days;
}

} // namespace detail

namespace {

using detail::SearchDays;

// The context's kept days.
SearchDays& searchDays(Context& context)
{
    auto& days = context.searchDays;
    if (!days)
        days.reset(new SearchDays);
    return *days;
}

} // namespace

void Forget_Kept_Search_Days(Context& context)
{
    if (const auto& days = context.searchDays)
        days->forget();
}

namespace {

// Where a point of a search finds its value: its stored value (an angle; the second point
// of a transit search), the same at every instant, or a lookup.
struct PointSource {
    bool stored = false;
    double value = 0;
    CoordinateLookup lookup;
    int row = -1; // the SearchDays row of a table body's coordinate, else -1
};
PointSource sourceOf(Context& context, const Zodiac& zodiac, const ChartResults& results, PointPositions& positions,
    std::int16_t point, bool second, bool decl, Centre centre, Chart chart)
{
    PointSource source { false, 0, CoordinateLookup(context, zodiac, positions, point, centre, componentOf(decl)) };
    if (isAngle(point) || (second && chart == Chart::Transit)) {
        source.stored = true;
        source.value = fixedValue(results, point, decl, centre);
    } else if (source.lookup.fromTables()) {
        source.row = SearchDays::rowOf(point, centre == Centre::Helio, decl);
    }
    return source;
}

struct SearchPair {
    SearchPair(Context& context, const Zodiac& zodiac, const ChartResults& results, const ExactQuery& query,
        PointPositions& positions)
        : point1(query.point1)
        , point2(query.point2)
        , aspect(query.aspect)
        , positions(positions)
        , source1(sourceOf(context, zodiac, results, positions, point1, false, decl(), query.centre, query.chart))
        , source2(sourceOf(context, zodiac, results, positions, point2, true, decl(), query.centre, query.chart))
    { }
    std::int16_t point1, point2, aspect;
    PointPositions& positions; // where the lookups write
    PointSource source1, source2;
    bool decl() const { return isDeclinationAspect(aspect); }
    // The values of both points at t (looked up, or fixed), the range test made once for
    // the instant.
    bool valuesAt(double t, PairValues& v) const
    {
        const bool covered = (source1.stored && source2.stored) || ephemerisCovers(t);
        return valueOf(point1, source1, covered, t, v.first) && valueOf(point2, source2, covered, t, v.second);
    }
    bool valueOf(std::int16_t point, const PointSource& source, bool covered, double t, double& value) const
    {
        if (source.stored) {
            value = source.value;
            return true;
        }
        if (!covered || !source.lookup.at(t))
            return false;
        value = decl() ? positions.Planet_Decl[point] : positions.Planet_Long[point];
        return true;
    }
    // The last values a search's day steps took of its looked-up table points: the write
    // of a lookup to the point's position is left to flush(), which makes the last one (no
    // lookup in between reads the positions, and one that writes them itself is no kept
    // value's).
    struct Pending {
        double value1 = 0, value2 = 0;
        bool have1 = false, have2 = false;
    };
    void flush(Pending& pending) const
    {
        if (pending.have1)
            source1.lookup.slot() = pending.value1;
        if (pending.have2)
            source2.lookup.slot() = pending.value2;
        pending.have1 = pending.have2 = false;
    }
    // valuesAt of the day step k days from the chart's day (t), through the chart's kept
    // days where there are any (sign: the direction of the scan).
    [[gnu::always_inline]] bool valuesOnDay(
        SearchDays::Days* kept, int k, int sign, double t, PairValues& v, Pending& pending) const
    {
        if (!kept)
            return valuesAt(t, v);
        const bool covered = (source1.stored && source2.stored) || kept->coveredAt(k, t);
        return valueOnDay(point1, source1, covered, *kept, k, sign, t, v.first, pending.value1, pending.have1)
            && valueOnDay(point2, source2, covered, *kept, k, sign, t, v.second, pending.value2, pending.have2);
    }
    // (In line: mostly a kept value.)
    [[gnu::always_inline]] bool valueOnDay(std::int16_t point, const PointSource& source, bool covered,
        SearchDays::Days& kept, int k, int sign, double t, double& value, double& last, bool& haveLast) const
    {
        if (source.row >= 0 && covered && kept.has(source.row, k)) {
            value = last = kept.value(source.row, k);
            haveLast = true;
            return true;
        }
        if (!lookUpOnDay(point, source, covered, kept, k, sign, t, value))
            return false;
        if (source.row >= 0) {
            last = value;
            haveLast = true;
        }
        return true;
    }
    // The values of day k from the kept days alone: false where a point's value is not
    // kept (or is an extra body's) or the day is not covered.
    [[gnu::always_inline]] bool keptOnDay(SearchDays::Days& kept, int k, double start, PairValues& v) const
    {
        if (!(source1.stored && source2.stored) && !kept.coveredAt(k, start + double(k)))
            return false;
        return keptValue(source1, kept, k, v.first) && keptValue(source2, kept, k, v.second);
    }
    [[gnu::always_inline]] static bool keptValue(
        const PointSource& source, const SearchDays::Days& kept, int k, double& value)
    {
        if (source.stored) {
            value = source.value;
            return true;
        }
        if (source.row < 0 || !kept.has(source.row, k))
            return false;
        value = kept.value(source.row, k);
        return true;
    }
    // What the lookups of a day step that found kept values v leave for flush().
    void keptValuesTaken(const PairValues& v, Pending& pending) const
    {
        if (source1.row >= 0) {
            pending.value1 = v.first;
            pending.have1 = true;
        }
        if (source2.row >= 0) {
            pending.value2 = v.second;
            pending.have2 = true;
        }
    }
    [[gnu::noinline]] bool lookUpOnDay(std::int16_t point, const PointSource& source, bool covered,
        SearchDays::Days& kept, int k, int sign, double t, double& value) const
    {
        if (source.row < 0)
            return valueOf(point, source, covered, t, value);
        if (!covered)
            return false;
        kept.fill(source.row, k, sign, source.lookup);
        if (kept.has(source.row, k)) {
            value = kept.value(source.row, k);
            return true;
        }
        if (!source.lookup.at(t))
            return false;
        value = source.lookup.slot();
        kept.keep(source.row, k, float(value));
        return true;
    }
    double function(const PairValues& v) const
    {
        return decl() ? aspectFunction(0, 0, v.first, v.second, aspect)
                      : aspectFunction(v.first, v.second, 0, 0, aspect);
    }
};

// What a secant refinement found: the instant, 0 when it failed; lookedUp is false when a
// lookup was refused (the refinement failed then too).
struct Refinement {
    bool lookedUp = true;
    double jd = 0;
};
constexpr Refinement Failed {}, Refused { false, 0 };

// The secant refinement between ta and tb from the values already known there: each pass
// looks up only its new end (the other is the last pass's).
Refinement refine(const SearchPair& pair, double ta, double tb, PairValues atA, PairValues atB, double tolerance,
    std::int32_t maxIterations)
{
    if (maxIterations < 1)
        return { true, tb };
    bool knownB = true;
    bool converged = false;
    for (std::int32_t n = 1; n <= maxIterations; ++n) {
        if (!knownB && !pair.valuesAt(tb, atB))
            return Refused;
        knownB = true;
        const double fa = pair.function(atA), fb = pair.function(atB);
        double delta = 0;
        if (fb == fa) {
            tb = (ta + tb) / 2;
            knownB = false;
        } else {
            delta = fb * (tb - ta) / (fb - fa);
        }
        if (std::fabs(fb - fa) > 20 && n >= 2)
            return Failed;
        if (std::fabs(delta) < tolerance) {
            converged = true;
            break;
        }
        ta = tb;
        atA = atB;
        if (std::fabs(delta) >= 1.001)
            return Failed;
        tb = tb - delta;
        knownB = false;
    }
    if (converged && pair.aspect == 18) {
        // A contraparallel needs the two declinations on opposite sides of zero.
        if (!knownB && !pair.valuesAt(tb, atB))
            return Refused;
        if ((atB.first < 0) == (atB.second < 0))
            return Failed;
    }
    return { true, tb };
}

} // namespace

namespace {

// The aspect function of one end of a step as Step_Crossing_Ratio takes it.
[[gnu::always_inline]] inline double stepFunction(std::int16_t aspect, int aspectCapacity, const PairValues& at)
{
    if (isDeclinationAspect(aspect))
        return aspectFunction(0, 0, at.first, at.second, aspect);
    if (aspect < aspectCapacity - 1)
        return aspectFunction(at.first, at.second, 0, 0, aspect);
    return 0;
}

// Step_Crossing_Ratio of a step whose ends have the aspect functions f0 and f1.
[[gnu::always_inline]] inline double crossingRatio(double f0, double f1)
{
    return f1 - f0 == 0 ? 1000.0 : f1 / (f1 - f0);
}

// Whether the refined instant, written with three decimals as the search has always
// compared it (the value of its "0.000" text), lies in the step [t, t + 1). Three decimals
// move an instant by at most half a thousandth of a day: an instant well inside the step or
// well outside it (and the failed refinement's 0) is settled without writing it out.
bool inStep(double refined, double t)
{
    if (refined == 0)
        return t <= 0 && 0 < t + 1;
    const double offset = refined - t;
    constexpr double Margin = 0.002;
    if (offset >= Margin && offset <= 1 - Margin)
        return true;
    if ((offset <= -Margin && offset >= -2) || (offset >= 1 + Margin && offset <= 3))
        return false;
    const double x = platform::Val(platform::Format(refined, QStringLiteral("0.000")));
    return t <= x && x < t + 1;
}

} // namespace

double Step_Crossing_Ratio(std::int16_t aspect, int aspectCapacity, const StepSamples& step)
{
    return crossingRatio(stepFunction(aspect, aspectCapacity, { step.first0, step.second0 }),
        stepFunction(aspect, aspectCapacity, { step.first1, step.second1 }));
}

std::optional<double> Refine_Exact_Time(Context& context, const Zodiac& zodiac, const ChartPair& chart,
    const ExactQuery& query, const RefineSpan& span, PointPositions& positions)
{
    const SearchPair pair(context, zodiac, chart.Results, query, positions);
    PairValues atA, atB;
    if (span.maxIterations >= 1 && (!pair.valuesAt(span.ta, atA) || !pair.valuesAt(span.tb, atB)))
        return std::nullopt;
    const Refinement r = refine(pair, span.ta, span.tb, atA, atB, span.tolerance, span.maxIterations);
    if (r.jd == 0)
        return std::nullopt;
    return r.jd;
}

namespace {

// One scan of the exact-time search: its days from `from` to `to` days away from the start,
// in the scan's own direction (sign).
struct Scan {
    int from, to; // day offsets, in the scan's own direction
    int sign;
};

// The steps of a scan from day k on whose new day is kept and that the aspect does not
// cross, passed over together, leaving what they would leave: the carried end (and its
// aspect function f) moved to the last of them and the positions taken. The count passed.
template <class F>
int passKeptDays(const SearchPair& pair, SearchDays::Days& kept, const Scan& scan, int k, double start,
    const F& function, PairValues& carried, double& carriedFunction, SearchPair::Pending& pending)
{
    PairValues v = carried;
    double f = carriedFunction;
    int passed = 0;
    for (int j = k; j <= scan.to; ++j) {
        PairValues next;
        if (!pair.keptOnDay(kept, scan.sign > 0 ? j + 1 : -j, start, next))
            break;
        const double fNext = function(next);
        const double r = scan.sign > 0 ? crossingRatio(f, fNext) : crossingRatio(fNext, f);
        if (std::fabs(r) < 1.001)
            break;
        v = next;
        f = fNext;
        ++passed;
    }
    if (passed > 0) {
        carried = v;
        carriedFunction = f;
        pair.keptValuesTaken(v, pending);
    }
    return passed;
}

} // namespace

std::optional<double> Find_Exact_Aspect_Time(
    Context& context, const Zodiac& zodiac, const ChartPair& chart, const ExactQuery& query, PointPositions& positions)
{
    const double start = Day_Start_JD(query.chart == Chart::Natal ? chart.Angles.Natal_JD : chart.Angles.Transit_JD);
    const std::int16_t aspect = query.aspect;

    const auto either = [&](int p) { return query.point1 == p || query.point2 == p; };
    const bool helio = query.centre == Centre::Helio;
    if (!helio && either(Earth))
        return std::nullopt;
    if (helio && (either(Sun) || either(Moon) || either(Node) || either(Asc) || either(MC) || either(Vertex)))
        return std::nullopt;

    const SearchPair pair(context, zodiac, chart.Results, query, positions);
    // The positions the lookups leave, written when a refinement starts and when the search
    // ends (nothing in between reads them).
    SearchPair::Pending pending;
    const auto leave = [&] { pair.flush(pending); };
    // stepFunction, its choice made once.
    const bool declFunction = pair.decl();
    const bool longFunction = !declFunction && aspect < chart.ChartRun.Aspect_Capacity - 1;
    const auto function = [&](const PairValues& at) {
        return declFunction ? aspectFunction(0, 0, at.first, at.second, aspect)
            : longFunction  ? aspectFunction(at.first, at.second, 0, 0, aspect)
                            : 0.0;
    };

    SearchDays::Days* const kept = searchDays(context).daysOf(context.reader(), zodiac, start);

    const int dir = query.backward ? -1 : 1;
    const Scan scans[] = { { 0, 100, dir }, { 0, 100, -dir }, { 100, 250, dir }, { 100, 250, -dir } };
    for (const Scan& scan : scans) {
        // The days of a scan follow each other: one end of each step is the last step's
        // other end, so each step looks up one new day.
        // (The aspect function of the carried end is carried with its values.)
        PairValues carried;
        double carriedFunction = 0;
        bool haveCarried = false;
        for (int k = scan.from; k <= scan.to; ++k) {
            if (haveCarried && kept) {
                k += passKeptDays(pair, *kept, scan, k, start, function, carried, carriedFunction, pending);
                if (k > scan.to)
                    break;
            }
            const double t = start + double(k * scan.sign);
            PairValues at0, at1;
            PairValues& fresh = scan.sign > 0 ? at1 : at0;
            PairValues& known = scan.sign > 0 ? at0 : at1;
            const double freshTime = scan.sign > 0 ? t + 1 : t;
            // A day outside the ephemeris ends this scan (its later days lie further out)
            // rather than letting stale positions stand in; the other scans go on.
            double knownFunction = carriedFunction;
            const int day = k * scan.sign;
            if (haveCarried) {
                known = carried;
            } else {
                if (!pair.valuesOnDay(
                        kept, scan.sign > 0 ? day : day + 1, scan.sign, scan.sign > 0 ? t : t + 1, known, pending))
                    break;
                knownFunction = function(known);
            }
            if (!pair.valuesOnDay(kept, scan.sign > 0 ? day + 1 : day, scan.sign, freshTime, fresh, pending))
                break;
            const double freshFunction = function(fresh);
            carried = fresh;
            carriedFunction = freshFunction;
            haveCarried = true;
            const double r = scan.sign > 0 ? crossingRatio(knownFunction, freshFunction)
                                           : crossingRatio(freshFunction, knownFunction);
            if (!(std::fabs(r) < 1.001))
                continue;
            leave();
            const Refinement refined = refine(pair, t, t + 1, at0, at1, 7e-05, 100);
            if (!refined.lookedUp)
                break;
            if (inStep(refined.jd, t))
                return refined.jd;
        }
    }
    leave();
    return std::nullopt;
}

} // namespace engine
