#include "engine/Midpoints.h"

#include "core/AppState.h"
#include "engine/Branchless.h"
#include "engine/EngineState.h"
#include "engine/Ephemeris.h"
#include "engine/PointSelection.h"

#include <algorithm>
#include <array>
#include <cmath>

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

}  // namespace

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
    std::array<int, app::Num_Points> point{};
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

// Every two participants i and j get mid(pos[i], pos[j]) (the same both ways round) in
// t[i][j] and t[j][i]; a pair with a point without a value has no midpoint: its entries
// hold the marker. Each pair is computed once and the tables are written row by row
// (a column of a table is a stride through memory).
template <typename Mid>
void fill(MidpointTable& t, const std::array<double, app::Num_Points + 1>& pos, const Participants& p, Mid mid)
{
    // Both halves of the pairs' table first (a small table, in the nearest cache).
    std::array<std::array<double, app::Num_Points>, app::Num_Points> pairs;
    bool allKnown = true;
    for (int a = 0; a < p.count; ++a) {
        const double pa = pos[std::size_t(p.point[std::size_t(a)])];
        allKnown = allKnown && hasValue(pa);
        for (int b = a + 1; b < p.count; ++b) {
            const double m = mid(pa, pos[std::size_t(p.point[std::size_t(b)])]);
            pairs[std::size_t(a)][std::size_t(b)] = m;
            pairs[std::size_t(b)][std::size_t(a)] = m;
        }
    }
    if (!allKnown) {
        for (int a = 0; a < p.count; ++a) {
            if (hasValue(pos[std::size_t(p.point[std::size_t(a)])]))
                continue;
            for (int b = 0; b < p.count; ++b)
                pairs[std::size_t(a)][std::size_t(b)] = pairs[std::size_t(b)][std::size_t(a)] = No_Value;
        }
    }
    // Then row by row, every entry but a point's own: the participants are mostly one run
    // of points (copied as such).
    const int firstPoint = p.point[0];
    const bool run = p.count > 0 && p.point[std::size_t(p.count - 1)] == firstPoint + p.count - 1;
    for (int a = 0; a < p.count; ++a) {
        auto& row = t[std::size_t(p.point[std::size_t(a)])];
        const auto& from = pairs[std::size_t(a)];
        if (run) {
            std::copy_n(from.begin(), a, row.begin() + firstPoint);
            std::copy_n(from.begin() + a + 1, p.count - a - 1, row.begin() + firstPoint + a + 1);
            continue;
        }
        for (int b = 0; b < p.count; ++b)
            if (b != a)
                row[std::size_t(p.point[std::size_t(b)])] = from[std::size_t(b)];
    }
}

// The two kinds of midpoint, as types so that fill() takes them in line.
struct OnShorterArc {
    double operator()(double a, double b) const { return shorterArcMidpoint(a, b); }
};
struct Mean {
    double operator()(double a, double b) const { return (a + b) / 2; }
};

}  // namespace

void Calc_Natal_Midpoints()
{
    auto& t = Midpoints;
    const auto& r = Results;
    const Participants p = participants();
    fill(t.Natal_Geo_Long_Midpoints, r.Natal_Geo_Long, p, OnShorterArc{});
    fill(t.Natal_Geo_Decl_Midpoints, r.Natal_Geo_Decl, p, Mean{});
    fill(t.Natal_Helio_Long_Midpoints, r.Natal_Helio_Long, p, OnShorterArc{});
    fill(t.Natal_Helio_Lat_Midpoints, r.Natal_Helio_Lat, p, Mean{});
}

void Calc_Transit_Midpoints()
{
    auto& t = Midpoints;
    const auto& r = Results;
    const Participants p = participants();
    fill(t.Transit_Geo_Long_Midpoints, r.Transit_Geo_Long, p, OnShorterArc{});
    fill(t.Transit_Helio_Long_Midpoints, r.Transit_Helio_Long, p, OnShorterArc{});
}

}  // namespace engine
