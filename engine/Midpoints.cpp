#include "engine/Midpoints.h"

#include "core/AppState.h"
#include "engine/Branchless.h"
#include "engine/EngineState.h"
#include "engine/Ephemeris.h"
#include "engine/PointSelection.h"
#include "engine/VectorUnit.h"

#include <algorithm>
#include <array>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {

// nearMidpoint for the chart's longitudes, without a branch on the positions (which would
// follow them): adding or taking 0 leaves m as it is, as a chart longitude (reduced to
// 0..360) is never -0.
double shorterArcMidpoint(double a, double b)
{
    const double m = (a + b) / 2;
    const double turned = m + onlyIf((std::fabs(m - a) > 90) | (std::fabs(m - b) > 90), 180.0);
    return turned - onlyIf(turned >= 360, 360.0);
}

#if defined(__SSE2__)
// The same for two pairs at once on the vector unit (each lane as the scalar operations,
// the comparisons giving masks).
__m128d shorterArcMidpoints(__m128d a, __m128d b)
{
    const __m128d m = _mm_div_pd(_mm_add_pd(a, b), _mm_set1_pd(2));
    const __m128d magnitude = _mm_castsi128_pd(_mm_set1_epi64x(0x7FFFFFFFFFFFFFFF));
    const __m128d quarter = _mm_set1_pd(90);
    const __m128d longer = _mm_or_pd(_mm_cmpgt_pd(_mm_and_pd(_mm_sub_pd(m, a), magnitude), quarter),
        _mm_cmpgt_pd(_mm_and_pd(_mm_sub_pd(m, b), magnitude), quarter));
    const __m128d turned = _mm_add_pd(m, _mm_and_pd(longer, _mm_set1_pd(180)));
    const __m128d past = _mm_cmpge_pd(turned, _mm_set1_pd(360));
    return _mm_sub_pd(turned, _mm_and_pd(past, _mm_set1_pd(360)));
}
#endif

} // namespace

double nearMidpoint(double a, double b)
{
    double m = (a + b) / 2;
    if (std::fabs(m - a) > 90 || std::fabs(m - b) > 90)
        m += 180;
    if (m >= 360)
        m -= 360;
    return m;
}

namespace {

// The points that take part in the tables of both charts: those either chart selects.
struct Participants {
    std::array<int, core::Num_Points> point {};
    int count = 0;
};

Participants participants()
{
    const PointSelection& selection = selectedPoints();
    Participants p;
    for (int s = 0; s < selection.inEitherCount; ++s)
        p.point[std::size_t(p.count++)] = selection.inEither[std::size_t(s)];
    return p;
}

// The two kinds of midpoint, as types so that fill() takes them in line (on two pairs at
// once where the vector unit serves).
struct OnShorterArc {
    double operator()(double a, double b) const { return shorterArcMidpoint(a, b); }
#if defined(__SSE2__)
    __m128d operator()(__m128d a, __m128d b) const
    {
        return shorterArcMidpoints(a, b);
    }
#endif
};
struct Mean {
    double operator()(double a, double b) const { return (a + b) / 2; }
#if defined(__SSE2__)
    __m128d operator()(__m128d a, __m128d b) const
    {
        return _mm_div_pd(_mm_add_pd(a, b), _mm_set1_pd(2));
    }
#endif
};

// row[b] = mid(a, values[b]) for b from `from` to before `to` (two at a time on the vector
// unit where there is one).
template <typename Mid> void fillRow(double* row, const double* values, double a, int from, int to, Mid mid)
{
    int b = from;
#if defined(__SSE2__)
    if (useVectorUnit) {
        const __m128d first = _mm_set1_pd(a);
        for (; b + 2 <= to; b += 2)
            _mm_storeu_pd(row + b, mid(first, _mm_loadu_pd(values + b)));
    }
#endif
    for (; b < to; ++b)
        row[b] = mid(a, values[b]);
}

// Every two participants i and j get mid(pos[i], pos[j]) in t[i][j] and t[j][i] (the same
// both ways round); a pair with a point without a value has no midpoint: its entries hold
// the marker. A point's own entry is left as it is.
template <typename Mid>
void fill(MidpointTable& t, const std::array<double, core::Num_Points + 1>& pos, const Participants& p, Mid mid)
{
    if (p.count == 0)
        return;
    const int firstPoint = p.point[0];
    if (p.point[std::size_t(p.count - 1)] == firstPoint + p.count - 1) {
        // One run of points (the usual selection): row by row, a row's entries after the
        // diagonal side by side, each copied to its mirror entry (mid(a, b) and mid(b, a)
        // are the same number: a sum and the tests of both ends do not depend on the order).
        const double* values = pos.data() + firstPoint;
        const auto row = [&](int a) { return t[std::size_t(firstPoint + a)].data() + firstPoint; };
        for (int a = 0; a < p.count; ++a)
            fillRow(row(a), values, values[a], a + 1, p.count, mid);
        // The mirror entries, two rows at a time: entries (a, b) and (a + 1, b) stand side by
        // side in row b.
        for (int a = 0; a + 1 < p.count; a += 2) {
            const double* upper = row(a);
            const double* lower = row(a + 1);
            row(a + 1)[a] = upper[a + 1];
            int b = a + 2;
#if defined(__SSE2__)
            if (useVectorUnit)
                for (; b < p.count; ++b)
                    _mm_storeu_pd(row(b) + a, _mm_set_pd(lower[b], upper[b]));
#endif
            for (; b < p.count; ++b) {
                row(b)[a] = upper[b];
                row(b)[a + 1] = lower[b];
            }
        }
    } else {
        for (int a = 0; a < p.count; ++a) {
            const double pa = pos[std::size_t(p.point[std::size_t(a)])];
            auto& row = t[std::size_t(p.point[std::size_t(a)])];
            for (int b = 0; b < p.count; ++b)
                if (b != a)
                    row[std::size_t(p.point[std::size_t(b)])] = mid(pa, pos[std::size_t(p.point[std::size_t(b)])]);
        }
    }
    for (int a = 0; a < p.count; ++a) {
        const auto i = std::size_t(p.point[std::size_t(a)]);
        if (hasValue(pos[i]))
            continue;
        for (int b = 0; b < p.count; ++b) {
            const auto j = std::size_t(p.point[std::size_t(b)]);
            if (j != i)
                t[i][j] = t[j][i] = No_Value;
        }
    }
}

} // namespace

void Calc_Natal_Midpoints()
{
    auto& t = Midpoints;
    const auto& r = Results;
    const Participants p = participants();
    fill(t.Natal_Geo_Long_Midpoints, r.Natal_Geo_Long, p, OnShorterArc {});
    fill(t.Natal_Geo_Decl_Midpoints, r.Natal_Geo_Decl, p, Mean {});
    fill(t.Natal_Helio_Long_Midpoints, r.Natal_Helio_Long, p, OnShorterArc {});
    fill(t.Natal_Helio_Lat_Midpoints, r.Natal_Helio_Lat, p, Mean {});
}

void Calc_Transit_Midpoints()
{
    auto& t = Midpoints;
    const auto& r = Results;
    const Participants p = participants();
    fill(t.Transit_Geo_Long_Midpoints, r.Transit_Geo_Long, p, OnShorterArc {});
    fill(t.Transit_Helio_Long_Midpoints, r.Transit_Helio_Long, p, OnShorterArc {});
}

} // namespace engine
