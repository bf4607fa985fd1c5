#pragma once
// Access routines between the chart engine and the ephemeris tables: opening the table
// files at start-up, reading one chart point's geocentric or heliocentric values into
// the day table and the positions given, with their motion marks, and the small angle
// functions of the series code. State: EngineState.h (Loaded.EphemTables).
//
// owner: engine. Callers: start-up (Open_Ephem_Files), the position lookups and the
// ephemeris workshop builders (Get_Geo_Ephem_Values, Get_Helio_Ephem_Values), the
// exact-aspect search (Get_Ephem_Value).
#include "core/AppState.h"
#include "engine/EngineState.h"
#include "engine/Ephemeris.h"
#include "engine/StationTiming.h"

#include <cstdint>

namespace engine {

// What the windows say when they may not change the ephemeris now (ephemerisInUse).
platform::Message ephemerisInUseNotice();

// The loaded reader, created on first use (Context::reader()).
Ephemeris& createEphemerisObject();

// Opens ephem000.dat ... ephem006.dat of the ephemeris folder that exist. A missing file
// is skipped silently. Returns, in order, for the caller to say: each file that could
// not be loaded ("Unable to load ephemeris file <path>"), then, when no file at all could
// be loaded, "No ephemeris table file ..." (the positions of points 1-17 would otherwise
// all read as 0 Aries / No_Value without a word).
Errors Open_Ephem_Files();

// Geocentric longitude, declination and their daily motions of chart point `point`
// (1-20; any other point reads as the Sun) at Julian day jd (universal time), read through
// `context`: its day-table slots 0-3 and Last_Ephem_Long/Last_Ephem_Lat, and
// Planet_Long/Planet_Decl(point) of `positions` with its "R" and "r"/"f" marks. The Earth
// (point 11) reads nothing. The instant is the reader's instant(jd), found once for the
// points of a pass.
void Get_Geo_Ephem_Values(Context& context, const Zodiac& zodiac, const Ephemeris::Instant& at, std::int16_t point,
    PointPositions& positions);

// The heliocentric twin: longitude, latitude and motions (slots 4-7). The Sun, the Moon
// and points 18-20 give 0 and blank marks and leave Last_Ephem_Long/Lat unchanged.
void Get_Helio_Ephem_Values(
    Context& context, const Ephemeris::Instant& at, std::int16_t point, PointPositions& positions);

// The two in steps, for the points of a pass looked up together: first the lookups of the
// points 1-17 marked in `wanted` (indexed by point) in increasing order, as
// Get_Geo_Ephem_Values (helio: Get_Helio_Ephem_Values, the Node, which has no heliocentric
// table, left out) makes them one point at a time (written into `out`; their count
// returned); once they are done, the rest for each point (Place_...).
// The values and motions go into `table` (the context's day table).
int Ephem_Wanted_Of(const bool* wanted, bool helio, HourOnBlock* held, Ephemeris::Wanted* out, EphemDayTable& table);
// Where a pass's placing writes: the positions and their two mark texts (Natal_House_Text,
// Transit_House_Text; `natal` and `transit` their characters, to be written in place, where
// both are the positions' own and hold every point (passMarks); else null, and the marks
// are put one by one (setPointMark)). The context's day table holds what the lookups read;
// its Last_Ephem_Long / Last_Ephem_Lat take the values placed last where `keepLast` (the
// lookups outside a chart's pass), and an "R" near a station keeps the series' samples
// there.
struct PassMarks {
    QChar* natal = nullptr;
    QChar* transit = nullptr;
};
struct PassTarget {
    Context& context;
    PointPositions& positions;
    PassMarks marks {};
    bool keepLast = false;
    const Zodiac& zodiac; // the zodiac of the station search's motion
};
PassMarks passMarks(PointPositions& positions);
// The placing of each table point 1-17 that wanted[point] marks, in increasing order (a
// pass's points; heliocentrically the Node left out: it has no heliocentric value). jd:
// the instant of the lookups (universal time), at which an "R" near a station follows the
// motion the station search uses (Longitude_Motion_Negative).
void Place_Geo_Ephem_Values_Of(const bool* wanted, double jd, const PassTarget& target);
void Place_Helio_Ephem_Values_Of(const bool* wanted, const PassTarget& target);

// The two at a Julian day (universal time) alone.
void Get_Geo_Ephem_Values(
    Context& context, const Zodiac& zodiac, double jd, std::int16_t point, PointPositions& positions);
void Get_Helio_Ephem_Values(Context& context, double jd, std::int16_t point, PointPositions& positions);

// One coordinate with its motion, without marks, into the context's day table and
// `positions`: geocentric longitude (helio 0, second 0), declination (helio 0, second !=
// 0), heliocentric longitude (helio != 0, second 0) or heliocentric latitude (both != 0).
void Get_Ephem_Value(Context& context, double jd, std::int16_t point, std::int16_t helio, std::int16_t second,
    PointPositions& positions);

// The table body number of a chart point (points outside 1-20 give 0, the Sun).
namespace detail {
inline constexpr std::int16_t Point_Body[21]
    = { 0, 0, 2, 3, 1, 5, 6, 7, 8, 9, 10, 4, 11, 15, 16, 17, 19, 18, 12, 13, 14 };
}
constexpr std::int16_t Ephem_Body_Of_Point(int point)
{
    return point >= 1 && point <= core::Num_Core_Points ? detail::Point_Body[point] : 0;
}

// One coordinate of chart point 1-17 from the tables, as Get_Ephem_Value reads it but
// without its motion and writing nothing: geocentric longitude (helio 0, second 0),
// declination (helio 0, second != 0), heliocentric longitude or latitude. No_Value where
// the tables cannot give it or the point has no such coordinate (the Earth
// geocentrically; the Sun, the Moon and points 18-20 heliocentrically).
// (In line: the applying tests and the exact-time searches ask for one coordinate at a
// time.)
// Read from `reader` (a context's), the obliquities of date of a declination kept in
// `obliquities` (the same context's).
inline float Ephem_Coordinate(Ephemeris& reader, ObliquityMemo& obliquities, double jd, std::int16_t point,
    std::int16_t helio, std::int16_t second)
{
    const std::int16_t b = Ephem_Body_Of_Point(point);
    if (helio == 0)
        return b == 4 ? No_Value : reader.GetValue(jd, b, second == 0 ? 0 : 3, obliquities);
    // No heliocentric value for the Sun, the Moon and the angles.
    if (b == 0 || b == 1 || b == 12 || b == 13 || b == 14)
        return No_Value;
    return reader.GetValue(jd, b, second == 0 ? 4 : 5, obliquities);
}

// Declination in degrees of the ecliptic point at `longitude` degrees for the obliquity
// `obliquity` radians, single precision; No_Value stays No_Value.
float Decl_From_Long(float longitude, float obliquity);

// arctan(y / x) brought into 0 to 2 pi, with the axes handled (x = 0).
double Arc_Tan2(float y, float x);

// angle - Int(angle / 2 pi) * 2 pi: the angle brought into 0 to 2 pi.
double Mod_2Pi(double angle);

// Starts a new user action for `reader`: its next calculation error is kept again, and it
// checks its files' sizes again. The shell calls it for the windows' reader on each of the
// user's key and mouse presses.
void Reset_Ephem_Error_Message(Ephemeris& reader);
// The calculation error the lookups of `reader` met since it was last taken ("Calculation
// Error: Pl=..., comp=..., jd=..., cause=..."), now taken; the shell shows the windows'
// reader's as the event loop next waits.
std::optional<Error> takeCalcError(Ephemeris& reader);

} // namespace engine
