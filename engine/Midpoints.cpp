#include "engine/Midpoints.h"

#include "core/AppState.h"
#include "engine/EngineState.h"
#include "engine/Ephemeris.h"

#include <cmath>

namespace engine {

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

// Point k takes part in the tables of both charts when either chart selects it.
bool takesPart(int k)
{
    const QString& opts = app::Settings.Geo_Opts;
    auto one = [&](int pos) { return pos <= opts.size() && opts.at(pos - 1) == QLatin1Char('1'); };
    return one(k) || one(app::Num_Points + k);
}

template <typename Fill>
void forEachPair(Fill fill)
{
    constexpr int n = app::Num_Points;
    std::array<int, n> points{};
    int count = 0;
    for (int i = 1; i <= n; ++i)
        if (takesPart(i))
            points[std::size_t(count++)] = i;
    for (int a = 0; a < count; ++a)
        for (int b = a + 1; b < count; ++b)
            fill(points[std::size_t(a)], points[std::size_t(b)]);
}

// A pair with a point without a value has no midpoint: its entries hold the marker.
void setLong(MidpointTable& t, const auto& pos, int i, int j)
{
    const double m = hasValue(pos[i]) && hasValue(pos[j]) ? nearMidpoint(pos[i], pos[j]) : No_Value;
    t[i][j] = m;
    t[j][i] = m;
}

void setMean(MidpointTable& t, const auto& pos, int i, int j)
{
    const double m = hasValue(pos[i]) && hasValue(pos[j]) ? (pos[i] + pos[j]) / 2 : No_Value;
    t[i][j] = m;
    t[j][i] = m;
}

}  // namespace

void Calc_Natal_Midpoints()
{
    auto& t = Midpoints;
    const auto& r = Results;
    forEachPair([&](int i, int j) {
        setLong(t.Natal_Geo_Long_Midpoints, r.Natal_Geo_Long, i, j);
        setMean(t.Natal_Geo_Decl_Midpoints, r.Natal_Geo_Decl, i, j);
        setLong(t.Natal_Helio_Long_Midpoints, r.Natal_Helio_Long, i, j);
        setMean(t.Natal_Helio_Lat_Midpoints, r.Natal_Helio_Lat, i, j);
    });
}

void Calc_Transit_Midpoints()
{
    auto& t = Midpoints;
    const auto& r = Results;
    forEachPair([&](int i, int j) {
        setLong(t.Transit_Geo_Long_Midpoints, r.Transit_Geo_Long, i, j);
        setLong(t.Transit_Helio_Long_Midpoints, r.Transit_Helio_Long, i, j);
    });
}

}  // namespace engine
