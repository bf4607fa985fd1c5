#pragma once
// The position lookups: where a chart point stands at a Julian day (universal time), seen
// from the Earth (its longitude and declination) or from the Sun (its longitude and
// latitude). Points 1-17 come from the ephemeris tables, the extra bodies (21 on;
// heliocentrically 18-20 too) from the day arrays by the three-day parabola; points 18-20
// are the chart angles' (geocentric), which a chart's pass computes itself (and
// Coordinate_At for a place it is given).
//
// Two ways in: Get_Positions looks up the points asked for at one instant into the target
// its caller names (the caller's positions, a chart's pass, or places alone);
// Coordinate_At gives one coordinate of one point as a value, or its motion. Both read
// through the context given (its reader; its day table and memos, which they keep).
//
// A date outside the loaded day arrays (days before 1900 only once the 1750 set is loaded)
// is refused: Get_Positions then returns false and writes nothing (its caller says
// outsideEphemerisError()), Coordinate_At gives nothing (but Place of points 1-17, which
// the tables serve beyond).
#include "core/AppState.h"
#include "engine/ChartAngles.h"
#include "engine/ChartRequest.h"
#include "engine/EngineState.h"
#include "engine/EphemerisAccess.h"
#include "engine/Formatting.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace engine {

class Context;

// Where a position is seen from.
enum class Centre : std::uint8_t { Geo, Helio };

// Which coordinate of a point: its longitude, or its declination (heliocentrically its
// latitude).
enum class Component : std::uint8_t { Longitude, Declination };

// The chart whose place the angles (points 18-20) are reckoned for; in a search, the
// chart whose day it starts from.
enum class Chart : std::uint8_t { Natal, Transit };

// The points a lookup is asked for, indexed by point (slot 0 unused).
using PointMask = std::array<bool, core::Num_Points + 1>;
// Point `point` (1..Num_Points) alone; no point for any other number.
PointMask onePoint(int point);
// Every point 1..Num_Points.
PointMask everyPoint();

// One value for each point (slot 0 unused).
using PointPlaces = std::array<double, core::Num_Points + 1>;
// For each point (slot 0 unused) its values at up to 25 instants (the hours of a day).
inline constexpr int Max_Row_Instants = 25;
using PlaceRows = std::array<std::array<double, Max_Row_Instants>, core::Num_Points + 1>;

// Where Get_Positions writes.
class LookupTarget {
public:
    // The caller's positions: Planet_Long and Planet_Decl of each point asked for, with its
    // marks: an "R" in Natal_House_Text where the geocentric longitude moves back (a point
    // moving forward keeps the mark it had, so a caller that reads the mark blanks it
    // first), "r" or "f" in Transit_House_Text as the declination (latitude) rises or falls,
    // blank where a point has none; and the values and motions of points 1-17 in the
    // context's day table.
    static LookupTarget into(PointPositions& positions) { return { Kind::Positions, &positions }; }

    // One chart's pass: its positions and marks as into() writes them, and the values an
    // hour on that the pass has at hand (`held`, its other entries NaN), which the chart's
    // applying tests read. The pass's list of table lookups is kept in the context for the
    // chart and centre (a chart's passes ask for the same points each time).
    static LookupTarget chartPass(PointPositions& positions, Chart chart, HourOnBlock& held)
    {
        LookupTarget target { Kind::ChartPass, &positions };
        target.chart = chart;
        target.held = &held;
        return target;
    }

    // The places alone: the values into() would write into Planet_Long and Planet_Decl of
    // the points asked for, into `longitude` and `second` instead, with no motions, marks,
    // day table or other state written. Runs that read the places of many instants take
    // them so and leave the state to one lookup of their last instant. Get_Positions then
    // returns false, having written and shown nothing, where it would refuse the instant,
    // while the sidereal zodiac is on, or where the points asked for hold one this does not
    // serve (past 17, the Earth geocentrically): the caller then looks up into positions.
    static LookupTarget placesOnly(PointPlaces& longitude, PointPlaces& second)
    {
        LookupTarget target { Kind::Places, nullptr };
        target.longitude = &longitude;
        target.second = &second;
        return target;
    }

    // The places alone at several instants: placesOnly's values of each point at instant k
    // into longitude[point][k] and second[point][k] (Get_Positions of several instants),
    // where the tables give every one of them plainly (a body's own table with its samples
    // in memory, or a value derived from such: GetValue's numbers without a failure or a
    // file read). Get_Positions returns false where placesOnly would, or where one value is
    // not had so (having shown nothing; rows may be partly written): the caller then looks
    // them up instant by instant.
    static LookupTarget placeRows(PlaceRows& longitude, PlaceRows& second)
    {
        LookupTarget target { Kind::Rows, nullptr };
        target.longitudeRows = &longitude;
        target.secondRows = &second;
        return target;
    }

    enum class Kind : std::uint8_t { Positions, ChartPass, Places, Rows };
    Kind kind;
    PointPositions* positions; // Positions, ChartPass
    Chart chart = Chart::Natal; // ChartPass
    HourOnBlock* held = nullptr; // ChartPass
    PointPlaces* longitude = nullptr; // Places
    PointPlaces* second = nullptr; // Places
    PlaceRows* longitudeRows = nullptr; // Rows
    PlaceRows* secondRows = nullptr; // Rows
};

// Looks up the points of `wanted` (in increasing order) at jd from `centre`, in `zodiac`,
// into `target`, through `context`. False when the date was refused (and, for places
// alone, where that target cannot serve): nothing is written then. Heliocentrically the
// Node has no value (No_Value), the Sun and the Moon read 0. A sidereal zodiac takes the
// sidereal offsets of jd that the context's chart angles found for that very instant
// (siderealOffsetsAt), as a chart's pass finds them, else computes them.
bool Get_Positions(Context& context, const Zodiac& zodiac, double jd, Centre centre, const PointMask& wanted,
    const LookupTarget& target);
// Get_Positions at several instants (at most Max_Row_Instants), in turn: a rows target
// (LookupTarget::placeRows) takes the values of instant k at k, all at once; any other
// holds the last instant's. False where an instant was refused (the instants after it are
// not looked up) or the rows cannot be had so.
bool Get_Positions(Context& context, const Zodiac& zodiac, std::span<const double> instants, Centre centre,
    const PointMask& wanted, const LookupTarget& target);

// What Coordinate_At gives of a coordinate.
enum class Quantity : std::uint8_t {
    // Its place as the position lookups give it: for points 1-17 the tables' value in
    // single precision (read wherever the tables serve, also outside the loaded day
    // arrays: the day files are built from it), for points 21 on the day arrays' (nothing
    // outside the loaded days). The angles have none here.
    Place,
    // Its place formed from the tables' samples in double precision (points 1-17): the
    // lookups' single-precision longitude is coarse to 3e-5 degree, which a slow body
    // takes minutes to cross.
    PrecisePlace,
    // Its motion in degrees a day (points 1-17), from the derivative of the tables'
    // polynomials: the Node's longitude moves with the Moon's node table; the Sun's and the
    // Node's declinations, which the tables do not hold, move as their longitude (and the
    // Sun's latitude) and the true obliquity carry them. While the sidereal zodiac is on, a
    // longitude's motion includes the drift of the zodiac's offset.
    Motion,
};

// One coordinate of chart point `point` at jd from `centre`, in `zodiac` (a longitude moved
// into the sidereal zodiac while that is on), read through `context`, whose memos keep
// what it formed (a result is the same with them as without, bit for bit). Nothing where
// the point has no such coordinate (the Earth geocentrically; the Sun, the Moon and the
// Node heliocentrically; the angles; the extra bodies but for Place), where the tables or
// day arrays give no value, and, but for Place of points 1-17, where jd lies outside the
// loaded ephemeris. The Earth's heliocentric latitude is 0 as PrecisePlace, and has no
// Motion.
std::optional<double> Coordinate_At(Context& context, const Zodiac& zodiac, double jd, int point, Centre centre,
    Component component, Quantity quantity);
// The same, where the angles (points 18-20) have a Place: that of `place` on the Earth
// (chartPlace of a chart input: its longitude and latitude are read), the Ascendant, the
// MC and the Vertex (point 20 whatever the chart's toggle) at jd, from the sidereal time
// and the obliquity of jd, tropical in any zodiac and the same from either centre, at any
// instant; none for the Ascendant at a pole or the Vertex on the equator.
std::optional<double> Coordinate_At(Context& context, const Zodiac& zodiac, double jd, int point, Centre centre,
    Component component, Quantity quantity, const ChartPlace& place);

// The range test alone: true when a lookup at jd would be accepted (no message).
bool ephemerisCovers(double jd);

// Whether a lookup at jd finds point p's own places in `centre`: for an extra body (points
// 21 on), the day files of every set its days are read from were read; points 1-20 come
// from the tables and the angles.
bool dayFilesHold(int point, double jd, Centre centre);

} // namespace engine
