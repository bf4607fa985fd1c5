#include "engine/Midpoints.h"

#include "core/AppState.h"
#include "engine/EngineState.h"
#include "engine/Ephemeris.h"
#include "engine/PointSelection.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

namespace engine {

namespace {

// a when `which`, else b, chosen without a branch: the choice follows the positions.
double pick(bool which, double a, double b)
{
    const std::uint64_t mask = std::uint64_t(0) - std::uint64_t(which);
    return std::bit_cast<double>((std::bit_cast<std::uint64_t>(a) & mask) | (std::bit_cast<std::uint64_t>(b) & ~mask));
}

double shorterArcMidpoint(double a, double b)
{
    const double m = (a + b) / 2;
    const double turned = pick((std::fabs(m - a) > 90) | (std::fabs(m - b) > 90), m + 180, m);
    return pick(turned >= 360, turned - 360, turned);
}

}  // namespace

double nearMidpoint(double a, double b) { return shorterArcMidpoint(a, b); }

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
    for (int i = 1; i <= app::Num_Points; ++i)
        if (selection.either(i))
            p.point[std::size_t(p.count++)] = i;
    return p;
}

// Every two participants i and j get mid(pos[i], pos[j]) (the same both ways round) in
// t[i][j] and t[j][i]; a pair with a point without a value has no midpoint: its entries
// hold the marker. Each pair is computed once and the tables are written row by row
// (a column of a table is a stride through memory).
template <typename Mid>
void fill(MidpointTable& t, const std::array<double, app::Num_Points + 1>& pos, const Participants& p, Mid mid)
{
    std::array<std::array<double, app::Num_Points>, app::Num_Points> pairs;
    for (int a = 0; a < p.count; ++a) {
        const double pa = pos[std::size_t(p.point[std::size_t(a)])];
        const bool known = hasValue(pa);
        for (int b = a + 1; b < p.count; ++b) {
            const double pb = pos[std::size_t(p.point[std::size_t(b)])];
            pairs[std::size_t(a)][std::size_t(b)] = pick(known & hasValue(pb), mid(pa, pb), No_Value);
        }
    }
    for (int a = 0; a < p.count; ++a) {
        auto& row = t[std::size_t(p.point[std::size_t(a)])];
        for (int b = 0; b < a; ++b)
            row[std::size_t(p.point[std::size_t(b)])] = pairs[std::size_t(b)][std::size_t(a)];
        for (int b = a + 1; b < p.count; ++b)
            row[std::size_t(p.point[std::size_t(b)])] = pairs[std::size_t(a)][std::size_t(b)];
    }
}

double mean(double a, double b) { return (a + b) / 2; }

}  // namespace

void Calc_Natal_Midpoints()
{
    auto& t = Midpoints;
    const auto& r = Results;
    const Participants p = participants();
    fill(t.Natal_Geo_Long_Midpoints, r.Natal_Geo_Long, p, shorterArcMidpoint);
    fill(t.Natal_Geo_Decl_Midpoints, r.Natal_Geo_Decl, p, mean);
    fill(t.Natal_Helio_Long_Midpoints, r.Natal_Helio_Long, p, shorterArcMidpoint);
    fill(t.Natal_Helio_Lat_Midpoints, r.Natal_Helio_Lat, p, mean);
}

void Calc_Transit_Midpoints()
{
    auto& t = Midpoints;
    const auto& r = Results;
    const Participants p = participants();
    fill(t.Transit_Geo_Long_Midpoints, r.Transit_Geo_Long, p, shorterArcMidpoint);
    fill(t.Transit_Helio_Long_Midpoints, r.Transit_Helio_Long, p, shorterArcMidpoint);
}

}  // namespace engine
