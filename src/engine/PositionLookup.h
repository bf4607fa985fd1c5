#pragma once
// The position lookups: geocentric longitude and declination, or heliocentric longitude and
// latitude, of one chart point or of all of them at a Julian day (universal time), into the
// Planet_Long / Planet_Decl of the positions their caller gives, with their motion marks.
// Points 1-17 come from the ephemeris tables, the extra bodies (21 on; heliocentrically
// 18-20 too) from the day arrays by the three-day parabola; points 18-20 are the chart
// angles' (geocentric).
//
// A date outside the loaded day arrays (days before 1900 only once the 1750 set is loaded)
// is refused, and nothing is written: the lookup then returns false (its caller says
// outsideEphemerisError()).
#include "core/AppState.h"
#include "engine/ChartAngles.h"
#include "engine/ChartRequest.h"
#include "engine/EngineState.h"
#include "engine/EphemerisAccess.h"
#include "engine/Formatting.h"

#include <array>
#include <cstdint>

namespace engine {

class Context;

// point 1..Num_Points: that point alone; 0 or below: every point 1..Num_Points, into
// `positions`, read through `context` (its reader, whose day table and last values it
// fills; the memos it keeps). False when the date was refused.
bool Get_Geo_Positions(
    Context& context, const Zodiac& zodiac, double jd, std::int16_t point, PointPositions& positions);
bool Get_Helio_Positions(
    Context& context, const Zodiac& zodiac, double jd, std::int16_t point, PointPositions& positions);

// The every-point lookups for the points marked in `wanted` only (in increasing order):
// the chart computation's passes, which read no other slot.
using PointMask = std::array<bool, core::Num_Points + 1>;
bool Get_Geo_Positions_Of(
    Context& context, const Zodiac& zodiac, double jd, const PointMask& wanted, PointPositions& positions);
bool Get_Helio_Positions_Of(
    Context& context, const Zodiac& zodiac, double jd, const PointMask& wanted, PointPositions& positions);
// The table lookups of one chart's pass in one centre, kept while the points asked for and
// the places they are written to stay the same (a chart's passes ask for the same points);
// with the points asked for after Juno (the angles and the extra bodies), in increasing
// order, which the pass serves from its angles and the day files.
struct TableLookupList {
    bool made = false;
    PointMask wanted {};
    const EphemDayTable* table = nullptr;
    const HourOnBlock* held = nullptr;
    int count = 0;
    std::array<Ephemeris::Wanted, 2 * core::Juno_Point> list;
    int afterTablesCount = 0;
    std::array<std::int8_t, core::Num_Points - core::Juno_Point> afterTables {};
};
// Where a chart's pass writes: its positions and marks, the list of its chart and centre
// (its context's), and the values an hour on that the lookups have at hand (`held`, its
// other entries NaN); `offsets` are jd's sidereal offsets (the chart's angles have found
// them), which a sidereal zodiac takes.
struct ChartPassTarget {
    PointPositions& positions;
    TableLookupList& list;
    HourOnBlock& held;
    SiderealOffsets offsets;
    Zodiac zodiac;
};
// The two for a chart's pass, in `context`, writing only into `target` (and the context's
// day table and memos).
bool Get_Chart_Geo_Positions(Context& context, double jd, const PointMask& wanted, const ChartPassTarget& target);
bool Get_Chart_Helio_Positions(Context& context, double jd, const PointMask& wanted, const ChartPassTarget& target);

// Where a position is seen from.
enum class Centre : std::uint8_t { Geo, Helio };

// The values Get_Geo_Positions_Of (Geo) or Get_Helio_Positions_Of (Helio) would write into
// Planet_Long and Planet_Decl for the points of `wanted`, into `longitude` and `second`
// instead, with no motions, marks or other state written. Runs that read the places of many
// instants take them so and leave the state to one lookup of their last instant. False,
// having written and shown nothing, where that lookup would refuse the instant, while the
// sidereal zodiac is on, or where `wanted` holds a point this does not serve (past 17, the
// Earth geocentrically): the caller then takes the lookup itself.
using PointPlaces = std::array<double, core::Num_Points + 1>;
bool Position_Values_Of(Context& context, const Zodiac& zodiac, double jd, const PointMask& wanted, Centre centre,
    PointPlaces& longitude, PointPlaces& second);

// One point's lookup as a value: Get_Geo_Positions (Geo) or Get_Helio_Positions (Helio) of
// `point` (1..Num_Points) into `positions`, the point's marks blanked first. Gives what that
// leaves in the point's slots: its longitude, declination (heliocentric latitude) and their
// marks ("R"; "r"/"f"), blank where the lookup sets none. `found` false when the date was
// refused: `positions` then is as it was, and the marks read blank.
struct PointPosition {
    bool found = false;
    double longitude = 0;
    double second = 0;
    QChar longitudeMark = QLatin1Char(' ');
    QChar secondMark = QLatin1Char(' ');
};
PointPosition Position_At(
    Context& context, const Zodiac& zodiac, double jd, std::int16_t point, Centre centre, PointPositions& positions);
// Every point's longitude as Get_Geo_Positions(jd, 0) leaves it in the Planet_Long of
// `positions`, which it writes (a refused date leaves what was there).
PointPlaces Geo_Longitudes_At(Context& context, const Zodiac& zodiac, double jd, PointPositions& positions);

// Which coordinate of a point: its longitude, or its declination (heliocentrically its
// latitude).
enum class Component : std::uint8_t { Longitude, Declination };

// One coordinate of one point at jd, an instant the caller has found inside the loaded
// ephemeris (ephemerisCovers(jd)), without its motion or marks, into `positions`:
// Planet_Long(point) (the longitude, shifted into `zodiac` where it is sidereal) or
// Planet_Decl(point) (declination, heliocentric latitude), for points 1-17 and 21 on. False,
// writing nothing and saying nothing, when the point has no such coordinate or the tables
// give no value. Read through `context`, which keeps the obliquities of date.
bool lookUpCoveredCoordinate(Context& context, const Zodiac& zodiac, double jd, std::int16_t point, Centre centre,
    Component component, PointPositions& positions);

// Moves Planet_Long(point) (1..Num_Points) of `positions` into the sidereal `zodiac` by the
// offsets of its instant; a No_Value longitude stays as it is. The lookups call it for every
// point they wrote while the zodiac is sidereal.
void Apply_Sidereal_Offset(
    const Zodiac& zodiac, const SiderealOffsets& offsets, PointPositions& positions, std::int16_t point);
// A longitude (not No_Value) moved into the sidereal zodiac by `offsets` (by the SVP
// offset where `zodiac` takes it, else by minus the true ayanamsa), as
// Apply_Sidereal_Offset moves Planet_Long.
inline double siderealLongitude(const Zodiac& zodiac, double longitude, const SiderealOffsets& offsets)
{
    return zodiac.svp ? Reduce_To_360(longitude + offsets.svpOffset) : Reduce_To_360(longitude - offsets.trueAyanamsa);
}

// lookUpCoveredCoordinate of one point's coordinate resolved once for lookups at many
// instants (the exact-time searches step through hundreds of days): the point's table body
// and quantity found in advance, the lookup of a table point taken in line.
class CoordinateLookup {
public:
    CoordinateLookup(Context& context, const Zodiac& zodiac, PointPositions& positions, std::int16_t point,
        Centre centre, Component component);
    // lookUpCoveredCoordinate(context, zodiac, jd, point, centre, component) into the
    // positions given, with the same results.
    bool at(double jd) const
    {
        if (!fromTables_)
            return lookUpCoveredCoordinate(*context_, zodiac_, jd, point_, centre_, component_, *positions_);
        if (noValue_)
            return false;
        const float value = reader_->GetValue(jd, body_, quantity_, *obliquities_);
        if (value == No_Value)
            return false;
        *slot_ = value;
        // The zodiac shift moves longitudes only.
        if (component_ == Component::Longitude && zodiac_.siderealOn != 0)
            *slot_ = siderealLongitude(zodiac_, *slot_, Calc_Sidereal_Offsets(jd));
        return true;
    }
    // The coordinate the last lookup wrote.
    double value() const { return *slot_; }
    // True for a coordinate of a table body (points 1-17) that the tables hold: at()
    // then writes the value GetValue gives (shifted while the sidereal zodiac is on)
    // to the slot, and nothing else.
    bool fromTables() const { return fromTables_ && !noValue_; }
    double& slot() const { return *slot_; }
    // The context it reads through.
    Context& context() const { return *context_; }
    // The table body and quantity GetValue is asked for (fromTables()).
    std::int16_t body() const { return body_; }
    std::int16_t quantity() const { return quantity_; }

private:
    Context* context_;
    Ephemeris* reader_; // the context's
    ObliquityMemo* obliquities_; // the context's
    Zodiac zodiac_;
    PointPositions* positions_; // where the lookups write
    std::int16_t point_;
    Centre centre_;
    Component component_;
    bool fromTables_ = false; // points 1-17 (not the angles): the ephemeris tables
    bool noValue_ = false; // a point without that coordinate in the tables
    std::int16_t body_ = 0, quantity_ = 0;
    double* slot_ = nullptr; // Planet_Long or Planet_Decl of the point in positions_
};

// The range test alone: true when a lookup at jd would be accepted (no message).
bool ephemerisCovers(double jd);

// The interpolation window of the day with index `day` in the day arrays, kept inside
// the loaded days (1 January 1900, or 1 January 1750 once that set is loaded, to
// 1 January 2050): the index of its first day, and what to add to the fraction of the
// instant's day (-1 on the first loaded day, +1 on the last, else 0), so that the first
// and last days are served by the parabola through the three days at that end.
struct DayWindow {
    long long first;
    double shift;
};
DayWindow dayWindow(long long day);

} // namespace engine
