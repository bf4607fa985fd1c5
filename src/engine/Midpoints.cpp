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

using Fill = MidpointStore::Fill;

// The fill of a table from a chart's positions: the points that take part in the tables of
// both charts (those either chart selects), and the positions whole (a copy of the arrays
// as they stand, fewer steps than picking the points' values out one by one).
void fillFrom(const std::array<double, core::Num_Points + 1>& pos, const PointSelection& selection, Fill& f)
{
    f.count = selection.inEitherCount;
    f.point = selection.inEither;
    f.positions = pos;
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
    if (vectorUnit != VectorUnit::None) {
        const __m128d first = _mm_set1_pd(a);
        for (; b + 2 <= to; b += 2)
            _mm_storeu_pd(row + b, mid(first, _mm_loadu_pd(values + b)));
    }
#endif
    for (; b < to; ++b)
        row[b] = mid(a, values[b]);
}

// Every two points i and j of the fill get mid(value of i, value of j) in t[i][j] and
// t[j][i] (the same both ways round); a pair with a point without a value has no midpoint:
// its entries hold the marker. A point's own entry is left as it is.
template <typename Mid> void fill(MidpointTable& t, const Fill& f, Mid mid)
{
    if (f.count == 0)
        return;
    const int firstPoint = f.point[0];
    const auto value = [&](int a) { return f.positions[std::size_t(f.point[std::size_t(a)])]; };
    if (f.point[std::size_t(f.count - 1)] == firstPoint + f.count - 1) {
        // The values of the run of points side by side.
        const double* values = f.positions.data() + firstPoint;
        // One run of points (the usual selection): row by row, a row's entries after the
        // diagonal side by side, each copied to its mirror entry (mid(a, b) and mid(b, a)
        // are the same number: a sum and the tests of both ends do not depend on the order).
        const auto row = [&](int a) { return t[std::size_t(firstPoint + a)].data() + firstPoint; };
        for (int a = 0; a < f.count; ++a)
            fillRow(row(a), values, values[a], a + 1, f.count, mid);
        // The mirror entries, two rows at a time: entries (a, b) and (a + 1, b) stand side by
        // side in row b.
        for (int a = 0; a + 1 < f.count; a += 2) {
            const double* upper = row(a);
            const double* lower = row(a + 1);
            row(a + 1)[a] = upper[a + 1];
            for (int b = a + 2; b < f.count; ++b) {
                row(b)[a] = upper[b];
                row(b)[a + 1] = lower[b];
            }
        }
    } else {
        for (int a = 0; a < f.count; ++a) {
            auto& row = t[std::size_t(f.point[std::size_t(a)])];
            for (int b = 0; b < f.count; ++b)
                if (b != a)
                    row[std::size_t(f.point[std::size_t(b)])] = mid(value(a), value(b));
        }
    }
    for (int a = 0; a < f.count; ++a) {
        if (hasValue(value(a)))
            continue;
        const auto i = std::size_t(f.point[std::size_t(a)]);
        for (int b = 0; b < f.count; ++b) {
            const auto j = std::size_t(f.point[std::size_t(b)]);
            if (j != i)
                t[i][j] = t[j][i] = No_Value;
        }
    }
}

// The tables in the order of MidpointStore's numbering, with their kind of midpoint.
constexpr MidpointTable MidpointTables::*Table_Members[MidpointStore::Table_Count] = {
    &MidpointTables::Natal_Geo_Long_Midpoints,
    &MidpointTables::Natal_Geo_Decl_Midpoints,
    &MidpointTables::Natal_Helio_Long_Midpoints,
    &MidpointTables::Natal_Helio_Lat_Midpoints,
    &MidpointTables::Transit_Geo_Long_Midpoints,
    &MidpointTables::Transit_Helio_Long_Midpoints,
};
constexpr bool isMeanTable(int table)
{
    return table == 1 || table == 3; // the declinations and latitudes
}

void fillTable(MidpointTables& tables, int table, const Fill& f)
{
    MidpointTable& t = tables.*Table_Members[table];
    if (isMeanTable(table))
        fill(t, f, Mean {});
    else
        fill(t, f, OnShorterArc {});
}

// The chart's positions of each of its tables, in the order of MidpointStore's numbering.
const std::array<double, core::Num_Points + 1>* positionsOf(int table, const ChartResults& r)
{
    const std::array<double, core::Num_Points + 1>* positions[MidpointStore::Table_Count] = { &r.Natal_Geo_Long,
        &r.Natal_Geo_Decl, &r.Natal_Helio_Long, &r.Natal_Helio_Lat, &r.Transit_Geo_Long, &r.Transit_Helio_Long };
    return positions[table];
}

// True when every point of `earlier` is one of the first `count` of `later` (both in
// increasing order): the later fill writes every entry the earlier one would.
bool covers(int count, const MidpointStore::Points& later, const Fill& earlier)
{
    if (count == earlier.count && std::equal(later.begin(), later.begin() + count, earlier.point.begin()))
        return true;
    int k = 0;
    for (int e = 0; e < earlier.count; ++e) {
        while (k < count && later[std::size_t(k)] < earlier.point[std::size_t(e)])
            ++k;
        if (k == count || later[std::size_t(k)] != earlier.point[std::size_t(e)])
            return false;
    }
    return true;
}

void fillNow(int firstTable, int lastTable, const PointSelection& selection, ChartPair& chart)
{
    MidpointTables& tables = chart.Midpoints.tables();
    Fill f;
    for (int table = firstTable; table <= lastTable; ++table) {
        fillFrom(*positionsOf(table, chart.Results), selection, f);
        fillTable(tables, table, f);
    }
}

void deferFills(int firstTable, int lastTable, const PointSelection& selection, const ChartResults& results,
    MidpointStore& midpoints)
{
    for (int table = firstTable; table <= lastTable; ++table)
        midpoints.defer(table, selection.inEitherCount, selection.inEither, *positionsOf(table, results));
}

} // namespace

void MidpointStore::defer(int table, int count, const Points& point, const Positions& positions)
{
    const unsigned bit = 1u << table;
    if (!fills_)
        fills_ = std::make_unique<std::array<Fill, Table_Count>>();
    Fill& kept = (*fills_)[std::size_t(table)];
    if ((deferred_ & bit) != 0 && !covers(count, point, kept))
        fillTable(ownTables(), table, kept);
    kept.count = count;
    kept.point = point;
    kept.positions = positions;
    deferred_ |= bit;
}

void MidpointStore::takeFills(const MidpointStore& other)
{
    deferred_ = other.deferred_;
    if (deferred_ != 0 && !fills_)
        fills_ = std::make_unique<std::array<Fill, Table_Count>>();
    for (int table = 0; table < Table_Count; ++table)
        if ((deferred_ & (1u << table)) != 0)
            (*fills_)[std::size_t(table)] = (*other.fills_)[std::size_t(table)];
}

MidpointStore& MidpointStore::operator=(const MidpointStore& other)
{
    if (this != &other) {
        tables_ = other.tables_;
        takeFills(other);
    }
    return *this;
}

MidpointStore& MidpointStore::operator=(MidpointStore&& other) noexcept
{
    if (this != &other) {
        tables_ = std::move(other.tables_);
        fills_ = std::move(other.fills_);
        deferred_ = other.deferred_;
        other.deferred_ = 0;
    }
    return *this;
}

MidpointTables& MidpointStore::ownTables()
{
    if (!tables_)
        tables_ = std::make_shared<MidpointTables>();
    else if (tables_.use_count() != 1)
        tables_ = std::make_shared<MidpointTables>(*tables_);
    return *tables_;
}

void MidpointStore::fillDeferred()
{
    MidpointTables& tables = ownTables();
    for (int table = 0; table < Table_Count; ++table)
        if ((deferred_ & (1u << table)) != 0)
            fillTable(tables, table, (*fills_)[std::size_t(table)]);
    deferred_ = 0;
}

void Calc_Natal_Midpoints(ChartPair& chart, const PointSelection& selection)
{
    fillNow(0, 3, selection, chart);
}

void Calc_Transit_Midpoints(ChartPair& chart, const PointSelection& selection)
{
    fillNow(4, 5, selection, chart);
}

void deferNatalMidpoints(const PointSelection& selection, const ChartResults& results, MidpointStore& midpoints)
{
    deferFills(0, 3, selection, results, midpoints);
}

void deferTransitMidpoints(const PointSelection& selection, const ChartResults& results, MidpointStore& midpoints)
{
    deferFills(4, 5, selection, results, midpoints);
}

} // namespace engine
