#pragma once
// The library's side of the paired exact-timing benchmarks: Find_Exact_Aspect_Time's
// search (four scans of day steps from the chart's day, each step looking up one new day,
// a secant refinement of a step the aspect crosses) on the Swiss Ephemeris library's
// positions, for the chart points it has (1 to 17; the angles keep their natal values).
// With a PairDays, the searches of one chart pair share the values of the days they step
// through, as the engine's searches of one pair share theirs.
#include "bench/LibraryPositions.h"
#include "core/AppState.h"
#include "engine/EngineState.h"
#include "engine/ExactAspectTiming.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace librarysearch {

// One search as the exact-aspect runs ask for it.
struct Search {
    std::int16_t point1, point2, natal, aspect, helio, backward;
};

// The library's body of chart points 1-17 (-1: none).
constexpr int Swe_Body[18] = { -1, SE_SUN, SE_MERCURY, SE_VENUS, SE_MOON, SE_MARS, SE_JUPITER, SE_SATURN, SE_URANUS,
    SE_NEPTUNE, SE_PLUTO, SE_EARTH, SE_CHIRON, SE_TRUE_NODE, SE_CERES, SE_PALLAS, SE_VESTA, SE_JUNO };

// The day values of one chart pair's searches: a body's compared coordinate on a day step
// from the chart's day (the natal or the transit chart's), looked up once for every search
// of the pair, as the engine keeps its own (engine/ExactAspectTiming.cpp). The values of
// the secant refinement are looked up afresh on both sides. One per chart pair: a new
// pair, or a new user action on the same pair, starts with a new one.
class PairDays {
public:
    static constexpr int First_Day = -250, Day_Count = 502; // day offsets -250 .. 251

    // The value of `point`'s coordinate on day `day` from the chart day `start`, from
    // lookup() the first time it is asked for.
    template <class Lookup> double at(double start, int point, bool helio, bool decl, int day, Lookup lookup)
    {
        std::vector<double>& values = daysOf(start);
        double& value
            = values[std::size_t(((point - 1) * 4 + (helio ? 2 : 0) + (decl ? 1 : 0)) * Day_Count + (day - First_Day))];
        if (std::isnan(value))
            value = lookup();
        return value;
    }

private:
    std::vector<double>& daysOf(double start)
    {
        for (auto& d : days_)
            if (d.start == start)
                return d.values;
        days_.push_back({ start, std::vector<double>(17 * 4 * Day_Count, std::numeric_limits<double>::quiet_NaN()) });
        return days_.back().values;
    }
    struct Days {
        double start;
        std::vector<double> values; // by body and coordinate, then by day; NaN: not looked up
    };
    std::vector<Days> days_;
};

// One search of the aspects of `chart`, the pair the engine computed.
struct LibrarySearch {
    const engine::ChartPair& chart;
    const Search& s;
    PairDays* days = nullptr; // the pair's day values, or none (every day looked up)
    bool decl() const { return s.aspect == 7 || s.aspect == 18; }
    // The compared coordinate of one point at t: the angles and, in a transit search, the
    // second point keep their natal values, as in the engine's search.
    double value(int point, bool second, double t) const
    {
        const auto& r = chart.Results;
        const bool helio = s.helio != 0;
        if ((point >= 18 && point <= 20) || (second && s.natal != 1)) {
            if (helio)
                return decl() ? r.Natal_Helio_Lat[point] : r.Natal_Helio_Long[point];
            return decl() ? r.Natal_Geo_Decl[point] : r.Natal_Geo_Long[point];
        }
        char serr[AS_MAXCH];
        double x[6];
        if (helio) {
            swe_calc_ut(t, Swe_Body[point], SEFLG_SWIEPH | SEFLG_HELCTR | SEFLG_TRUEPOS, x, serr);
            return decl() ? x[1] : x[0];
        }
        if (decl()) {
            swe_calc_ut(t, Swe_Body[point], SEFLG_SWIEPH | SEFLG_NOGDEFL | SEFLG_EQUATORIAL, x, serr);
            return x[1];
        }
        swe_calc_ut(t, Swe_Body[point], SEFLG_SWIEPH | SEFLG_NOGDEFL, x, serr);
        return x[0];
    }
    double function(double v1, double v2) const
    {
        if (s.aspect == 7)
            return v2 - v1;
        if (s.aspect == 18)
            return std::fabs(v2) - std::fabs(v1);
        const double d = v2 - v1;
        double sep = std::fabs(d);
        if (sep > 180)
            sep = 360 - sep;
        const double f = sep - s.aspect;
        return (d > -180 && d < 0) || d >= 180 ? f : -f;
    }
    double at(double t) const { return function(value(s.point1, false, t), value(s.point2, true, t)); }

    // The aspect function on day `day` from the chart day `start` (a day step of a scan).
    double atDay(double start, int day) const
    {
        const double t = start + day;
        if (!days)
            return at(t);
        const auto dayValue = [&](int point, bool second) {
            if ((point >= 18 && point <= 20) || (second && s.natal != 1))
                return value(point, second, t); // a stored value, no lookup
            return days->at(start, point, s.helio != 0, decl(), day, [&] { return value(point, second, t); });
        };
        return function(dayValue(s.point1, false), dayValue(s.point2, true));
    }

    // The secant refinement from the two ends' values; NaN on failure.
    double refine(double ta, double tb, double fa, double fb) const
    {
        for (int n = 1; n <= 100; ++n) {
            double delta = 0;
            if (fb == fa)
                tb = (ta + tb) / 2;
            else
                delta = fb * (tb - ta) / (fb - fa);
            if (std::fabs(fb - fa) > 20 && n >= 2)
                return NAN;
            if (std::fabs(delta) < 7e-05)
                return tb;
            ta = tb;
            fa = fb;
            if (std::fabs(delta) >= 1.001)
                return NAN;
            tb -= delta;
            fb = at(tb);
        }
        return tb;
    }

    // The four scans; the exact instant or NaN.
    double find() const
    {
        // The engine refuses these without looking anything up; so does this side.
        const auto either = [&](int p) { return s.point1 == p || s.point2 == p; };
        if ((s.helio == 0 && either(11))
            || (s.helio != 0 && (either(1) || either(4) || either(13) || either(18) || either(19) || either(20))))
            return NAN;
        const double start = engine::Day_Start_JD(s.natal == 1 ? chart.Angles.Natal_JD : chart.Angles.Transit_JD);
        const int dir = s.backward == -1 ? -1 : 1;
        const int scans[4][3] = { { 0, 100, dir }, { 0, 100, -dir }, { 100, 250, dir }, { 100, 250, -dir } };
        for (const auto& scan : scans) {
            double carried = atDay(start, scan[0] * scan[2] + (scan[2] > 0 ? 0 : 1));
            for (int k = scan[0]; k <= scan[1]; ++k) {
                const double t = start + k * scan[2];
                const double fresh = atDay(start, k * scan[2] + (scan[2] > 0 ? 1 : 0));
                const double f0 = scan[2] > 0 ? carried : fresh, f1 = scan[2] > 0 ? fresh : carried;
                carried = fresh;
                const double r = f1 - f0 == 0 ? 1000.0 : f1 / (f1 - f0);
                if (!(std::fabs(r) < 1.001))
                    continue;
                const double x = refine(t, t + 1, f0, f1);
                if (t <= x && x < t + 1)
                    return x;
            }
        }
        return NAN;
    }
};

// The engine's query of a search.
inline engine::ExactQuery queryOf(const Search& s)
{
    engine::ExactQuery q;
    q.point1 = s.point1;
    q.point2 = s.point2;
    q.aspect = s.aspect;
    q.chart = s.natal == 1 ? engine::Chart::Natal : engine::Chart::Transit;
    q.centre = s.helio != 0 ? engine::Centre::Helio : engine::Centre::Geo;
    q.backward = s.backward == -1;
    return q;
}

// The searches the exact-aspect runs ask for after the computation of `chart`: one per
// aspect of the natal-natal and transit-natal families in the four coordinates, between
// points up to lastPoint, in the direction of its applying sign.
inline std::vector<Search> familySearches(const engine::ChartPair& chart, int lastPoint = core::Num_Points)
{
    const auto& a = chart.Aspects;
    const struct {
        const engine::AspectFamily& family;
        std::int16_t natal, helio;
        bool declination;
    } families[] = {
        { a.NN_Long, 1, 0, false },
        { a.NN_Decl, 1, 0, true },
        { a.NN_HLong, 1, 1, false },
        { a.NN_HLat, 1, 1, true },
        { a.TN_Long, 0, 0, false },
        { a.TN_Decl, 0, 0, true },
        { a.TN_HLong, 0, 1, false },
        { a.TN_HLat, 0, 1, true },
    };
    std::vector<Search> searches;
    for (const auto& f : families) {
        for (int n = 0; n < f.family.count(); ++n) {
            const int p1 = int(f.family.Planet1[n]), p2 = int(f.family.Planet2[n]);
            if (p1 > lastPoint || p2 > lastPoint)
                continue;
            const int code = int(f.family.AspCode[n]);
            const auto aspect = f.declination ? std::int16_t(code) : core::Tables.Aspect_Angles[std::size_t(code)];
            searches.push_back({ std::int16_t(p1), std::int16_t(p2), f.natal, aspect, f.helio,
                std::int16_t(f.family.Orb[n] < 0 ? -1 : 1) });
        }
    }
    return searches;
}

} // namespace librarysearch
