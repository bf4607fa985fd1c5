/*
 * Turns chart positions into places on the union plane and into the list of unions. Plane_X folds
 * a longitude through Longitude_Offset and parks what falls outside Frame_Half_Width. Find_Unions
 * takes one or two ChartCoordinates, drops unusable bodies and passes each remaining pair's
 * distances to Is_Union. The functions keep no state, but Derive_House_Window writes to the cusps
 * it is given.
 */
#include "unionscalc/UnionGeometry.h"

#include "engine/EngineState.h"
#include "engine/Formatting.h"
#include "platform/Format.h"

#include <cmath>

namespace unionscalc {

double Frame_Half_Width()
{
    return 1.5 * double(Obliquity());
}

double Longitude_Offset(double reference, double longitude)
{
    // Reference 350 and body 10 give 340, then -340, and the fold below makes it -20: left of the
    // centre.
    double d = reference - longitude;
    if ((0 <= d && d < 180) || d <= -180)
        d = std::fabs(d);
    else
        d = -std::fabs(d);
    // The limits are 200, not 180: between them the sign of step two decides the edge.
    if (d > 200)
        d = 360 - d;
    // An offset of -190 stays unfolded, yet Plane_X parks it on the same side as -170.
    if (d < -200)
        d = -(360 + d);
    return d;
}

double Plane_X(double reference, double longitude, double x0)
{
    const double E = Frame_Half_Width();
    const double d = Longitude_Offset(reference, longitude);
    if (std::fabs(d) > E)
        return x0 + (d > 0 ? 1 : -1) * (E + 3);
    return x0 + d;
}

double Plane_Y(double vertical)
{
    const double E = Frame_Half_Width();
    if (std::fabs(vertical) > E)
        return vertical > 0 ? E : -E;
    return vertical;
}

bool Within_Range(double centre, double longitude)
{
    const double T = Frame_Half_Width();
    const double d = std::fabs(centre - longitude);
    return d <= T || d >= 360 - T;
}

HouseWindow Derive_House_Window(std::array<double, 14>& cusps, int n)
{
    HouseWindow w;
    // A house number outside 1..12 gives an all-zero window and leaves slot 13 untouched.
    if (n < 1 || n > 12)
        return w;
    cusps[13] = cusps[1];
    w.Start = cusps[n];
    w.End = cusps[n + 1];
    w.Centre = (w.End + w.Start) / 2;
    w.Width = w.End - w.Start;
    // Cusps 350 and 20 give centre 185 and width -330, corrected here to 5 and 30.
    if (std::fabs(w.End - w.Start) > 180) {
        w.Centre = engine::Reduce_To_360(w.Centre + 180);
        w.Width = engine::Reduce_To_360(w.Width + 360);
    }
    return w;
}

namespace {

double belowFullCircle(double longitude)
{
    // One turn at most is taken off, so 360 becomes 0.
    return longitude >= 360 ? longitude - 360 : longitude;
}

} // namespace

QChar Sign_Glyph(double longitude)
{
    const double l = belowFullCircle(longitude);
    // Longitude 45 gives sign 1, character 183; a value still outside the circle falls back to
    // sign 0.
    const int sign = l >= 0 && l < 360 ? int(l / 30) : 0;
    return QChar(182 + sign);
}

QString Sign_Degrees_Text(double longitude)
{
    return platform::Format(engine::Reduce_To_30(belowFullCircle(longitude)), QStringLiteral("0.00")) + u' ';
}

bool ChartCoordinates::hasValue(int point) const
{
    // The range test must come first, because it guards the indexing after it.
    return point >= 1 && point <= N && Computed[std::size_t(point)] && engine::hasValue((*Long)[point])
        && engine::hasValue((*Vertical)[point]);
}

ChartCoordinates Natal_Coordinates(const engine::ChartResults& r, const engine::ComputedPoints& computed, bool helio)
{
    // The result points into r, so r must outlive it.
    return helio ? ChartCoordinates { &r.Natal_Helio_Long, &r.Natal_Helio_Lat, computed.natalHelio }
                 : ChartCoordinates { &r.Natal_Geo_Long, &r.Natal_Geo_Decl, computed.natalGeo };
}

ChartCoordinates Transit_Coordinates(const engine::ChartResults& r, const engine::ComputedPoints& computed, bool helio)
{
    return helio ? ChartCoordinates { &r.Transit_Helio_Long, &r.Transit_Helio_Lat, computed.transitHelio }
                 : ChartCoordinates { &r.Transit_Geo_Long, &r.Transit_Geo_Decl, computed.transitGeo };
}

bool Is_Union(double longDistance, double verticalDistance, float verticalLimit, double* folded)
{
    const float orb = Union_Long_Orb();
    const float across = 360.0f - orb;
    const float dlon = float(longDistance);
    // The negated comparisons also reject a distance that is not a number.
    if (!(dlon <= orb || dlon >= across) || !(float(verticalDistance) <= verticalLimit))
        return false;
    // With an orb of 14.14, a distance of 350 passes the upper limit and folds to 10. A rejected
    // pair leaves folded unwritten.
    if (folded)
        *folded = dlon >= across ? 360 - longDistance : longDistance;
    return true;
}

bool Selected(const QString& opts, int position)
{
    return position >= 1 && position <= opts.size() && opts.at(position - 1) == QLatin1Char('1');
}

std::vector<UnionPair> Find_Unions(const engine::ChartResults& chart, const engine::ComputedPoints& computed,
    bool twoCharts, bool helio, const QString& geoOpts)
{
    const ChartCoordinates first = Natal_Coordinates(chart, computed, helio);
    const ChartCoordinates second = twoCharts ? Transit_Coordinates(chart, computed, helio) : first;
    const float limit = helio ? Union_Lat_Orb() : Union_Decl_Orb();
    const auto usable = [&](const ChartCoordinates& c, int p) {
        return !Ruled_Out(p, helio) && Selected(geoOpts, p) && c.hasValue(p);
    };
    std::vector<UnionPair> found;
    // Within one chart the last body has no later partner, so the loop stops at N - 1.
    for (int i = 1; i <= (twoCharts ? N : N - 1); ++i) {
        if (!usable(first, i))
            continue;
        for (int j = twoCharts ? 1 : i + 1; j <= N; ++j) {
            if (!usable(second, j))
                continue;
            const double dlon = std::fabs((*first.Long)[i] - (*second.Long)[j]);
            const double dy = std::fabs((*first.Vertical)[i] - (*second.Vertical)[j]);
            double folded = 0;
            if (Is_Union(dlon, dy, limit, &folded))
                found.push_back({ i, j, folded, dy });
        }
    }
    return found;
}

} // namespace unionscalc
