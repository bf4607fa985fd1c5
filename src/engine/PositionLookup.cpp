#include "engine/PositionLookup.h"

#include "engine/AngleMath.h"
#include "engine/ChartAngles.h"
#include "engine/Context.h"
#include "engine/DayFileLoaders.h"
#include "engine/EngineState.h"
#include "engine/Ephemeris.h"
#include "engine/EphemerisAccess.h"
#include "engine/Formatting.h"
#include "engine/Interpolation.h"
#include "engine/TableLookups.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

namespace engine {

namespace {

constexpr int Node_Point = core::Node_Point;

// The 0h UT that begins the civil day of jd, and the fraction of the day since then.
struct DayOfInstant {
    double reference;
    double fraction;
};
DayOfInstant dayOfInstant(double jd)
{
    const double whole = std::trunc(jd);
    const double f = jd - whole;
    const double reference = f >= 0.5 ? whole + 0.5 : whole - 0.5;
    return { reference, jd - reference };
}

bool accepts(double reference)
{
    const double first = Loaded.EphemDays.Ephem_First_Day;
    return first <= reference && first + core::Num_Ephem_Days > reference
        && (reference >= Ephem_1900_First_Day || Loaded.with1750Set());
}

// The interpolation window of the day with index `day` in the day arrays, kept inside
// the loaded days (1 January 1900, or 1 January 1750 once that set is loaded, to
// 1 January 2050): the index of its first day, and what to add to the fraction of the
// instant's day (-1 on the first loaded day, +1 on the last, else 0), so that the first
// and last days are served by the parabola through the three days at that end.
struct DayWindow {
    long long first;
    double shift;
};
DayWindow dayWindow(long long day)
{
    const long long lowest = Loaded.with1750Set() ? 0 : core::Num_Ephem_Days_1750;
    const long long highest = core::Num_Ephem_Days - 1; // 1 January 2050
    const long long first
        = std::clamp<long long>(day - core::Ephem_Sample_Offset, lowest, highest - (core::Num_Ephem_Bodies - 1));
    return { first, double(day - core::Ephem_Sample_Offset - first) };
}

// Fills `s` 1..Num_Ephem_Bodies from one day array: the window of days that `window`
// starts with. An index outside the array reads 0.
void fillWindow(const DayArray& values, const DayWindow& window, int point, SampleWindow& s)
{
    // The whole window in the array (as it mostly is): read from the point's days directly.
    constexpr int last = core::Num_Ephem_Bodies - 1;
    if (values.contains(window.first, point) && window.first + last <= values.lastDay()) {
        const float* const days = values.column(point) + window.first;
        for (int i = 1; i <= core::Num_Ephem_Bodies; ++i)
            s[i] = days[i - 1];
        return;
    }
    for (int i = 1; i <= core::Num_Ephem_Bodies; ++i)
        s[i] = values.at(window.first + i - 1, point);
}

template <typename Serve> void forPoints(const PointMask& wanted, Serve serve)
{
    for (std::int16_t p = 1; p <= core::Num_Points; ++p)
        if (wanted[std::size_t(p)])
            serve(p);
}

// Starts fetching the day values of the extra bodies of `list` that a lookup in the window
// will read from the given arrays.
void prefetchDays(const TableLookupList& list, const DayWindow& window, std::initializer_list<const DayArray*> arrays)
{
    for (int s = 0; s < list.afterTablesCount; ++s) {
        const int p = list.afterTables[std::size_t(s)];
        if (p <= core::Num_Core_Points)
            continue;
        for (const DayArray* values : arrays)
            if (values->contains(window.first, p))
                __builtin_prefetch(values->column(p) + window.first);
    }
}

} // namespace

PointMask onePoint(int point)
{
    PointMask wanted {};
    if (point >= 1 && point <= core::Num_Points)
        wanted[std::size_t(point)] = true;
    return wanted;
}

PointMask everyPoint()
{
    PointMask wanted {};
    wanted.fill(true);
    wanted[0] = false;
    return wanted;
}

bool ephemerisCovers(double jd)
{
    return accepts(dayOfInstant(jd).reference);
}

bool dayFilesHold(int point, double jd, Centre centre)
{
    if (point <= core::Num_Core_Points)
        return true;
    const double reference = dayOfInstant(jd).reference;
    if (point > core::Num_Points || !accepts(reference))
        return false;
    const auto& days = Loaded.EphemDays;
    const DayWindow window = dayWindow(roundedDay(reference - days.Ephem_First_Day));
    const auto held
        = [&](const HeldDayFiles& set) { return (centre == Centre::Geo ? set.geo : set.helio)[std::size_t(point)]; };
    const long long last = window.first + core::Num_Ephem_Bodies - 1;
    return (window.first >= core::Num_Ephem_Days_1750 || held(days.held1750))
        && (last < core::Num_Ephem_Days_1750 || held(days.held1900));
}

namespace {

// Moves Planet_Long(point) (1..Num_Points) of `positions` into the sidereal `zodiac` by the
// offsets of its instant (siderealLongitude); a No_Value longitude stays as it is. The
// lookups call it for every point they wrote while the zodiac is sidereal.
void Apply_Sidereal_Offset(
    const Zodiac& zodiac, const SiderealOffsets& offsets, PointPositions& positions, std::int16_t point)
{
    double& longitude = positions.Planet_Long[std::size_t(point)];
    if (longitude != No_Value)
        longitude = siderealLongitude(zodiac, longitude, offsets);
}

// Starts a pass's block of values an hour on: all NaN, for the instant an hour after jd
// (GetValuesAndMotions fills in what the pass has at hand).
void startHourOn(const Ephemeris& reader, HourOnBlock* held, double jd)
{
    if (!held)
        return;
    held->later = reader.instant(jd + Hour_On);
    held->stamp = reader.stamp();
    for (auto& values : held->value)
        values.fill(std::numeric_limits<float>::quiet_NaN());
}

// The list of a pass's table lookups and of its points after Juno, `list`, for `wanted`
// (made again where the points or the places it writes to changed).
const TableLookupList& passList(
    const PointMask& wanted, HourOnBlock* held, Centre centre, EphemDayTable& table, TableLookupList& list)
{
    if (!list.made || list.wanted != wanted || list.table != &table || list.held != held) {
        list.made = true;
        list.wanted = wanted;
        list.table = &table;
        list.held = held;
        list.count = Ephem_Wanted_Of(wanted.data(), centre, held, list.list.data(), table);
        list.afterTablesCount = 0;
        for (int p = core::Juno_Point + 1; p <= core::Num_Points; ++p)
            if (wanted[std::size_t(p)])
                list.afterTables[std::size_t(list.afterTablesCount++)] = std::int8_t(p);
    }
    return list;
}

// The table lookups of a pass's points 1-17 (the heliocentric pass has no Node), in
// increasing order, all at once, into the list's day table.
void lookUpTablePoints(Context& context, const Ephemeris::Instant& at, HourOnBlock* held, const TableLookupList& list)
{
    context.reader().GetValuesAndMotions(
        at, held ? &held->later : nullptr, list.list.data(), list.count, context.obliquities);
}

// Where a pass reads and writes: its context (the reader, the day table, the record of the
// samples asked for, the obliquities of date and the series' samples), the positions and
// marks, and the list of its table lookups.
struct Target {
    Context& context;
    PointPositions& Positions;
    TableLookupList& list;
    const Zodiac& zodiac;
};

// The offsets of jd where `zodiac` is sidereal.
std::optional<SiderealOffsets> siderealOffsetsOf(const Zodiac& zodiac, double jd, const Context& context)
{
    if (zodiac.siderealOn == 0)
        return std::nullopt;
    return siderealOffsetsAt(jd, context.angles);
}

bool geoPositions(double jd, const PointMask& wanted, HourOnBlock* held, const Target& target)
{
    const auto [reference, t] = dayOfInstant(jd);
    if (!accepts(reference)) // the caller says outsideEphemerisError()
        return false;
    const double day = reference - Loaded.EphemDays.Ephem_First_Day;
    const DayWindow window = dayWindow(roundedDay(day));
    const double x = t + window.shift;
    // The samples of this pass and of the heliocentric one that mostly follows at the same
    // instant, and the day values of the extra bodies, asked for up front.
    Context& context = target.context;
    const Ephemeris& reader = context.reader();
    reader.prefetch(jd, { 0, 1, 3, 4, 5, 6 }, context.prefetched);
    const TableLookupList& list = passList(wanted, held, Centre::Geo, context.Ephem_Day_Table, target.list);
    prefetchDays(list, window,
        { &Loaded.EphemDays.Ephem_Geo_Long, &Loaded.EphemDays.Ephem_Geo_Decl, &Loaded.EphemDays.Ephem_Helio_Long,
            &Loaded.EphemDays.Ephem_Helio_Lat });
    const std::optional<SiderealOffsets> sidereal = siderealOffsetsOf(target.zodiac, jd, context);
    const Ephemeris::Instant at = reader.instant(jd);
    startHourOn(reader, held, jd);
    lookUpTablePoints(context, at, held, list);
    auto& pos = target.Positions;
    // The table points (1-17) first, then the extra bodies (the angles are the pass's); then,
    // in a sidereal zodiac, every point moved into it (each point's steps touch only its own
    // slots, so the order between points does not matter).
    Place_Geo_Ephem_Values_Of(wanted.data(), jd, { context, pos, passMarks(pos), target.zodiac });
    SampleWindow samples {};
    for (int s = 0; s < list.afterTablesCount; ++s) {
        const std::int16_t p = list.afterTables[std::size_t(s)];
        if (p <= core::Num_Core_Points)
            continue; // an angle: the pass's own
        fillWindow(Loaded.EphemDays.Ephem_Geo_Long, window, p, samples);
        Interpolate_Longitude(p, x, samples, pos);
        fillWindow(Loaded.EphemDays.Ephem_Geo_Decl, window, p, samples);
        Interpolate_Declination(p, x, samples, pos);
        Set_Decl_Motion_Flag(p, day, true, pos.Transit_House_Text);
    }
    if (sidereal)
        forPoints(wanted, [&](std::int16_t p) { Apply_Sidereal_Offset(target.zodiac, *sidereal, pos, p); });
    return true;
}

bool helioPositions(double jd, const PointMask& wanted, HourOnBlock* held, const Target& target)
{
    const auto [reference, t] = dayOfInstant(jd);
    if (!accepts(reference)) // the caller says outsideEphemerisError()
        return false;
    const double day = reference - Loaded.EphemDays.Ephem_First_Day;
    const DayWindow window = dayWindow(roundedDay(day));
    const double x = t + window.shift;
    Context& context = target.context;
    const Ephemeris& reader = context.reader();
    reader.prefetch(jd, { 4, 5 }, context.prefetched);
    auto& pos = target.Positions;
    const std::optional<SiderealOffsets> sidereal = siderealOffsetsOf(target.zodiac, jd, context);
    const Ephemeris::Instant at = reader.instant(jd);
    startHourOn(reader, held, jd);
    const TableLookupList& list = passList(wanted, held, Centre::Helio, context.Ephem_Day_Table, target.list);
    lookUpTablePoints(context, at, held, list);
    // The table points (1-17) first, then the Node, the angles and the extra bodies; then, in
    // a sidereal zodiac, every point moved into it.
    Place_Helio_Ephem_Values_Of(wanted.data(), { context, pos, passMarks(pos), target.zodiac });
    if (wanted[std::size_t(Node_Point)]) {
        // The tables hold no heliocentric Node: it has no value.
        pos.Planet_Long[Node_Point] = No_Value;
        pos.Planet_Decl[Node_Point] = No_Value;
        setPointMark(pos.Natal_House_Text, Node_Point, QLatin1Char(' '));
        setPointMark(pos.Transit_House_Text, Node_Point, QLatin1Char(' '));
    }
    SampleWindow samples {};
    for (int s = 0; s < list.afterTablesCount; ++s) {
        const std::int16_t p = list.afterTables[std::size_t(s)];
        fillWindow(Loaded.EphemDays.Ephem_Helio_Long, window, p, samples);
        Interpolate_Longitude(p, x, samples, pos);
        setPointMark(pos.Natal_House_Text, p, QLatin1Char(' '));
        fillWindow(Loaded.EphemDays.Ephem_Helio_Lat, window, p, samples);
        Interpolate_Declination(p, x, samples, pos);
        Set_Decl_Motion_Flag(p, day, false, pos.Transit_House_Text);
    }
    if (sidereal)
        forPoints(wanted, [&](std::int16_t p) { Apply_Sidereal_Offset(target.zodiac, *sidereal, pos, p); });
    return true;
}

// The places alone (LookupTarget::placesOnly), as the tables give the values the lookups
// into positions write, in their order; false where they cannot be had so.
bool placesOnly(Context& context, const Zodiac& zodiac, double jd, const PointMask& wanted, Centre centre,
    PointPlaces& longitude, PointPlaces& second)
{
    if (zodiac.siderealOn != 0)
        return false;
    const bool helio = centre == Centre::Helio;
    const bool beyond
        = std::memchr(wanted.data() + core::Juno_Point + 1, true, wanted.size() - core::Juno_Point - 1) != nullptr;
    if (beyond || (!helio && wanted[std::size_t(core::Earth_Point)]) || !accepts(dayOfInstant(jd).reference))
        return false;
    // As the table lookups read them, in their order. (No prefetch: a run's instants follow
    // one another, and their samples stay at hand.) The heliocentric lookup writes No_Value
    // for the Node and 0 for the Sun and the Moon, where the tables hold nothing.
    for (std::int16_t p = 1; p <= core::Juno_Point; ++p) {
        if (!wanted[std::size_t(p)])
            continue;
        double& l = longitude[std::size_t(p)];
        double& s = second[std::size_t(p)];
        if (helio && p == Node_Point) {
            l = s = No_Value;
        } else if (helio && (p == core::Sun_Point || p == core::Moon_Point)) {
            l = s = 0;
        } else {
            l = Ephem_Coordinate(context.reader(), context.obliquities, jd, p, centre, Component::Longitude);
            s = Ephem_Coordinate(context.reader(), context.obliquities, jd, p, centre, Component::Declination);
        }
    }
    return true;
}

// The places alone at several instants (LookupTarget::placeRows): as placesOnly at each,
// where every value is had plainly; false otherwise.
bool placeRows(Context& context, const Zodiac& zodiac, std::span<const double> instants, const PointMask& wanted,
    Centre centre, PlaceRows& longitude, PlaceRows& second)
{
    if (zodiac.siderealOn != 0 || instants.size() > std::size_t(Max_Row_Instants))
        return false;
    const bool helio = centre == Centre::Helio;
    const bool beyond
        = std::memchr(wanted.data() + core::Juno_Point + 1, true, wanted.size() - core::Juno_Point - 1) != nullptr;
    if (beyond || (!helio && wanted[std::size_t(core::Earth_Point)]))
        return false;
    // Increasing instants (a day's hours) have days that do not decrease, and the days
    // accepted follow one another: where the first and the last are accepted, all are.
    const int count = int(instants.size());
    const Ephemeris::RowInstants at = Ephemeris::rowInstants(instants.data(), count);
    if (at.rowed) {
        if (!accepts(dayOfInstant(instants.front()).reference) || !accepts(dayOfInstant(instants.back()).reference))
            return false;
    } else {
        for (const double jd : instants)
            if (!accepts(dayOfInstant(jd).reference))
                return false;
    }
    // The rows the tables give, asked for all at once, each into a row of single-precision
    // values until they are all had.
    constexpr int Most_Rows = 2 * core::Juno_Point;
    std::array<Ephemeris::PlainRow, Most_Rows> asked;
    std::array<double*, Most_Rows> into;
    std::array<std::array<float, Max_Row_Instants>, Most_Rows> values;
    int rows = 0;
    for (std::int16_t p = 1; p <= core::Juno_Point; ++p) {
        if (!wanted[std::size_t(p)])
            continue;
        for (const Component component : { Component::Longitude, Component::Declination }) {
            double* const row = (component == Component::Longitude ? longitude : second)[std::size_t(p)].data();
            // As placesOnly: no heliocentric Node, the Sun and the Moon at 0 there.
            const std::int16_t b = Ephem_Body_Of_Point(p);
            if (helio && (p == core::Sun_Point || p == core::Moon_Point)) {
                std::fill_n(row, count, 0.0);
                continue;
            }
            if ((helio && p == Node_Point) || noTableCoordinate(b, centre)) {
                std::fill_n(row, count, double(No_Value));
                continue;
            }
            asked[std::size_t(rows)] = { b, tableQuantity(centre, component), values[std::size_t(rows)].data() };
            into[std::size_t(rows)] = row;
            ++rows;
        }
    }
    if (!context.reader().plainRows(at, asked.data(), rows, context.obliquities))
        return false;
    for (int r = 0; r < rows; ++r)
        std::copy_n(values[std::size_t(r)].data(), count, into[std::size_t(r)]);
    return true;
}

} // namespace

bool Get_Positions(Context& context, const Zodiac& zodiac, std::span<const double> instants, Centre centre,
    const PointMask& wanted, const LookupTarget& target)
{
    if (target.kind == LookupTarget::Kind::Rows)
        return placeRows(context, zodiac, instants, wanted, centre, *target.longitudeRows, *target.secondRows);
    for (const double jd : instants)
        if (!Get_Positions(context, zodiac, jd, centre, wanted, target))
            return false;
    return true;
}

bool Get_Positions(Context& context, const Zodiac& zodiac, double jd, Centre centre, const PointMask& wanted,
    const LookupTarget& target)
{
    const bool helio = centre == Centre::Helio;
    switch (target.kind) {
    case LookupTarget::Kind::Rows:
        return placeRows(context, zodiac, { &jd, 1 }, wanted, centre, *target.longitudeRows, *target.secondRows);
    case LookupTarget::Kind::Places:
        return placesOnly(context, zodiac, jd, wanted, centre, *target.longitude, *target.second);
    case LookupTarget::Kind::ChartPass: {
        const Target pass { context, *target.positions,
            lookupMemos(context).passLists[std::size_t(target.chart == Chart::Transit)][std::size_t(helio)], zodiac };
        return helio ? helioPositions(jd, wanted, target.held, pass) : geoPositions(jd, wanted, target.held, pass);
    }
    case LookupTarget::Kind::Positions:
        break;
    }
    const Target into { context, *target.positions, lookupMemos(context).lookupLists[std::size_t(helio)], zodiac };
    return helio ? helioPositions(jd, wanted, nullptr, into) : geoPositions(jd, wanted, nullptr, into);
}

namespace {

// The place of a coordinate (lookUpCoveredCoordinate's value), or nothing.
std::optional<double> coveredCoordinate(
    Context& context, const Zodiac& zodiac, double jd, int point, Centre centre, Component component)
{
    if (point < 1 || point > core::Num_Points || core::isAnglePoint(point))
        return std::nullopt;
    const bool longitude = component == Component::Longitude;
    double value;
    if (point <= core::Juno_Point) {
        const float v = Ephem_Coordinate(context.reader(), context.obliquities, jd, point, centre, component);
        if (v == No_Value)
            return std::nullopt;
        value = v;
    } else {
        const auto [reference, fraction] = dayOfInstant(jd);
        const auto& days = Loaded.EphemDays;
        const bool helio = centre == Centre::Helio;
        const DayArray& values = longitude ? (helio ? days.Ephem_Helio_Long : days.Ephem_Geo_Long)
                                           : (helio ? days.Ephem_Helio_Lat : days.Ephem_Geo_Decl);
        const DayWindow window = dayWindow(roundedDay(reference - days.Ephem_First_Day));
        SampleWindow s {};
        for (int i = 1; i <= core::Num_Ephem_Bodies; ++i) {
            const long long k = window.first + (i - 1);
            if (!values.contains(k, point))
                return std::nullopt;
            s[std::size_t(i)] = values(k, point);
        }
        value = Interpolated_Point_Value(fraction + window.shift, longitude ? 0 : 1, s);
    }
    // The zodiac shift moves longitudes only.
    if (longitude && zodiac.siderealOn != 0 && value != No_Value)
        value = siderealLongitude(zodiac, value, Calc_Sidereal_Offsets(jd));
    return value;
}

} // namespace

bool lookUpCoveredCoordinate(Context& context, const Zodiac& zodiac, double jd, std::int16_t point, Centre centre,
    Component component, PointPositions& pos)
{
    const std::optional<double> value = coveredCoordinate(context, zodiac, jd, point, centre, component);
    if (!value)
        return false;
    (component == Component::Longitude ? pos.Planet_Long : pos.Planet_Decl)[std::size_t(point)] = *value;
    return true;
}

namespace {

constexpr double Two_Pi = 6.283185307;

// A packed place coordinate in decimal degrees (West and North positive).
double placeDegrees(float packed)
{
    const double x = typedValue(packed);
    const double d = DegMin_To_Decimal(std::fabs(x));
    return x < 0 ? -d : d;
}

struct SiderealFrame {
    double obliquity; // radians
    double ramc; // radians
};

// Obliquity and RAMC of jd at the place of longitude `lambda` degrees.
SiderealFrame siderealFrame(double jd, double lambda)
{
    const double t = (jd - 2451545.0) / 36525;
    const double eps = 0.409092802 - ((8.796e-9 * t + 2.79e-9) * t + 0.000226966) * t;
    const double theta0 = (6.77e-6 * t + 628.33197064) * t + 1.753368559;
    const double ramc = Mod_2Pi(theta0 + Two_Pi * ((jd - Int(jd)) + 0.5) - lambda * Deg_To_Rad);
    return { eps, ramc };
}

// The MC (radians) for the obliquity and RAMC (radians).
double mcOf(double obliquity, double ramc)
{
    return Arc_Tan2(float(std::sin(ramc)), float(std::cos(ramc) * std::cos(obliquity)));
}

// An angle's longitude (radians) as its coordinate: the longitude in degrees, or the
// declination of that ecliptic point.
double angleCoordinate(double radians, double obliquity, Component component)
{
    const double longitude = radians * Rad_To_Deg;
    if (component == Component::Longitude)
        return longitude;
    return Decl_From_Long(float(longitude), float(obliquity));
}

// Coordinate_At's Place of angle `point` (18-20) of `place` at jd.
std::optional<double> anglePlace(const ChartPlace& place, double jd, int point, Component component)
{
    const auto [eps, ramc] = siderealFrame(jd, placeDegrees(place.longitude));
    if (point == core::MC_Point)
        return angleCoordinate(mcOf(eps, ramc), eps, component);
    const double phi = placeDegrees(place.latitude);
    if (point == core::Ascendant_Point) {
        if (std::fabs(phi) == 90) // cos(latitude) = 0: no Ascendant at a pole
            return std::nullopt;
        const double phiRad = phi * Deg_To_Rad;
        double a = Arc_Tan2(
            float(std::cos(ramc)), float(-std::sin(ramc) * std::cos(eps) - std::tan(phiRad) * std::sin(eps)));
        // The rising point of the ecliptic lies less than half a turn after the MC; beyond
        // the polar circles the formula sometimes gives the setting one.
        if (Mod_2Pi(a - mcOf(eps, ramc)) >= Two_Pi / 2)
            a = Mod_2Pi(a + Two_Pi / 2);
        return angleCoordinate(a, eps, component);
    }
    if (phi == 0) // sin(latitude) = 0: no Vertex on the equator
        return std::nullopt;
    double x = std::sin(ramc) * std::cos(eps);
    if (std::fabs(phi) != 90)
        x -= std::sin(eps) / std::tan(phi * Deg_To_Rad);
    double v = Arc_Tan2(float(-std::cos(ramc)), float(x));
    // The western point of the prime vertical lies less than half a turn before the MC;
    // within the tropics the formula sometimes gives the eastern one.
    if (Mod_2Pi(v - mcOf(eps, ramc)) < Two_Pi / 2)
        v = Mod_2Pi(v + Two_Pi / 2);
    return angleCoordinate(v, eps, component);
}

} // namespace

std::optional<double> Coordinate_At(
    Context& context, const Zodiac& zodiac, double jd, int point, Centre centre, Component component, Quantity quantity)
{
    switch (quantity) {
    case Quantity::Place:
        // The tables serve points 1-17 beyond the loaded days; the day arrays do not.
        if (point > core::Juno_Point && !ephemerisCovers(jd))
            return std::nullopt;
        return coveredCoordinate(context, zodiac, jd, point, centre, component);
    case Quantity::PrecisePlace:
        return Precise_Coordinate(context, zodiac, jd, point, centre, component);
    case Quantity::Motion:
        break;
    }
    return Coordinate_Motion(context, zodiac, jd, point, centre, component);
}

std::optional<double> Coordinate_At(Context& context, const Zodiac& zodiac, double jd, int point, Centre centre,
    Component component, Quantity quantity, const ChartPlace& place)
{
    if (quantity == Quantity::Place && core::isAnglePoint(point))
        return anglePlace(place, jd, point, component);
    return Coordinate_At(context, zodiac, jd, point, centre, component, quantity);
}

CoordinateLookup::CoordinateLookup(Context& context, const Zodiac& zodiac, PointPositions& positions,
    std::int16_t point, Centre centre, Component component)
    : context_(&context)
    , reader_(&context.reader())
    , obliquities_(&context.obliquities)
    , zodiac_(zodiac)
    , positions_(&positions)
    , point_(point)
    , centre_(centre)
    , component_(component)
{
    if (point < 1 || point > core::Juno_Point || core::isAnglePoint(point))
        return;
    fromTables_ = true;
    auto& pos = positions;
    slot_ = component == Component::Longitude ? &pos.Planet_Long[point] : &pos.Planet_Decl[point];
    // As Ephem_Coordinate.
    body_ = Ephem_Body_Of_Point(point);
    noValue_ = noTableCoordinate(body_, centre);
    quantity_ = tableQuantity(centre, component);
}

void detail::MemoDeleter::operator()(LookupMemos* memos) const
{
    delete memos;
}

} // namespace engine
