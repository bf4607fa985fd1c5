#pragma once
// The one-day event finder of the aspectarian: from one day's hourly tables (25 samples a
// point, 0h to 24h universal time) it finds the day's ingresses, changes of sign of
// declination or latitude, stations, longitude aspects and parallels or contra-parallels
// and writes each as one fixed-column line:
//
//   cols 1-2 blanks (col 1 later takes the pass letter), 3-13 "dd mmm yyyy", 16-20 "hh:mm"
//   UT, 23-27 the first point's name cut or padded to five, 29-31 a code, then the tail:
//   " " + second name (aspects, parallels), " ingress", " declination change" /
//   " latitude change", nothing (stations, code "rx " or "dir").
//
// Times within the hour come from linear interpolation between the samples; where an
// injected place lookup knows the points, the minute of an ingress, a longitude aspect or
// a parallel is found on their places instead (the event found in the hour all the same).
// A station is where the point's motion, from an injected motion lookup, changes sign; for
// a point whose motion the lookup does not give, it is found by a minute-by-minute search
// through an injected longitude lookup.
//
// The finder in parts: the day's ranges and screens (DayScreens.h), the finder itself
// (DayFinder.h; its stations in DayStations.cpp), its memos (LazyRows.h) and the minute
// searches (MinuteSearches.h).
#include "aspectariancalc/DayScreens.h"
#include "aspectariancalc/EventValues.h"
#include "core/AppState.h"
#include "engine/ChartRequest.h"
#include "engine/PositionLookup.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace engine {
class Context;
struct PointPositions;
} // namespace engine

namespace aspectariancalc {

// Longitude (point, hour 0..24) or declination/latitude table of one day.
using HourTable = std::array<std::array<double, 25>, core::Num_Points + 1>;

// The motions one day's finder looked up at the end of its day (bit p: point p's looked
// up, and one given), which the next day's finder takes as those at its start: one lookup
// serves both.
struct CarriedMotions {
    double jd = 0; // the instant they belong to
    std::uint64_t asked = 0, given = 0;
    PointValues motion {};
};

// How the place lookup's values of each point bend: how fast their motion can change, in
// degrees a day per day (its longitude, and its declination or latitude: second), 0 where
// not known; and how far apart, in degrees, they can lie on the two sides of an instant
// (a seam) where the lookup passes from one piece of its curve to the next, at most one
// within any hour.
struct PlaceChangeBounds {
    PointValues longitude {}, second {}, seam {};
};

// Everything one call of the finder reads.
struct DayInput {
    const HourTable& Station_Table; // longitudes of the pass
    const HourTable& Station_Table_2; // declinations (geocentric) or latitudes (heliocentric)
    int Helio_Pass = 0;
    double Chart_JD = 0; // 0h UT of the day
    const QString& Transit_Selection;
    const QString& Natal_Selection;
    // The natal chart of the pass (transit-natal mode): Natal_Geo_Long and Natal_Geo_Decl,
    // or Natal_Helio_Long and Natal_Helio_Lat.
    const PointValues& Natal_Long;
    const PointValues& Natal_Decl;
    const PointNames& Planet_Names;
    const EventOptions& Options;
    // In transit-natal mode, the points known to report nothing this day (their rows of
    // the tables are then not read, and need not hold the day's values); none when null.
    const std::array<bool, core::Num_Points + 1>* Quiet_Points = nullptr;
    // How fast the motion lookup's motion of each point can change, degrees a day per day
    // (0 where not known). Where given, the station test first looks at a point's motion at
    // 0h and 24h (then 12h, then every three hours) and leaves alone the hours in which it
    // stays clear of zero, and looks at fewer minutes where it searches an hour minute by
    // minute; the motion lookup must then give a motion at every instant of a day where it
    // gives one at 0h and 24h. The stations found are those found without it.
    const PointValues* Motion_Change_Bound = nullptr;
    // Where given, the motions at 0h come from here when it holds them for this day's start
    // (from the finder of the day before, with the same lookup), and the finder leaves its
    // motions at 24h in it.
    CarriedMotions* Carried_Motions = nullptr;
    // Where given, the minute searches on the places look up only the instants whose side
    // of the event these bounds leave open (the minutes found are the same); the place
    // lookup must then give a place at every instant between two where it gives one.
    const PlaceChangeBounds* Place_Change_Bound = nullptr;
    // In transit-natal mode, this day's natal partners sorted (a NatalScreen of Natal_Long,
    // Natal_Decl, Natal_Selection, the pass and Options); the finder sorts them itself where
    // not given.
    const NatalScreen* Natal_Screen = nullptr;
    // The points of Transit_Selection and of Natal_Selection that the pass takes
    // (passPointBits), where the caller has them for many days; else read from the selections.
    std::optional<std::uint64_t> Transit_Points, Natal_Points;
};

// A point's geocentric longitude at an instant (Julian day, UT); nullopt when the instant
// lies outside the ephemeris (the station search then counts the position as unchanged).
using LongitudeLookup = std::function<std::optional<double>(double jd, int point)>;

// A point's geocentric motion in longitude (degrees a day) at an instant; nullopt where it
// is not known (the finder then times stations from the longitudes).
using MotionLookup = std::function<std::optional<double>(double jd, int point)>;

// The lookups the aspectarian run gives Find_Day_Events, made in `context` and `zodiac`:
// the engine's geocentric longitude of the point (engine::Get_Positions into `positions`,
// which the lookup writes; nullopt outside the ephemeris) and its motion (Coordinate_At's
// Motion).
LongitudeLookup geoLongitudeLookup(
    engine::Context& context, const engine::Zodiac& zodiac, engine::PointPositions& positions);
MotionLookup geoMotionLookup(engine::Context& context, const engine::Zodiac& zodiac);

// A point's place at an instant, finer than the hourly tables' single-precision values: its
// longitude or its declination (heliocentrically its latitude), from the Earth or the Sun,
// in the frame of the tables; nullopt where it is not known (the finder then keeps the
// hour's straight-line minute).
using PlaceLookup
    = std::function<std::optional<double>(double jd, int point, engine::Centre centre, engine::Component component)>;

// The place lookup the aspectarian run gives Find_Day_Events, made in `context` and
// `zodiac`: Coordinate_At's PrecisePlace.
PlaceLookup precisePlaceLookup(engine::Context& context, const engine::Zodiac& zodiac);

// Station kinds of Find_Station_Minute.
inline constexpr int Turns_Retrograde = 156;
inline constexpr int Turns_Direct = 171;

struct StationTime {
    int Station_Hour = 0; // -1: the last hour of the previous day
    int Station_Minute = 0;
};

// The minute of a station found in hour `Hour` of the day starting at chartJD: the point's
// longitude is looked up each minute from one hour before to one hour after the start of
// the hour, and the station is the last minute before the first step the other way (a
// step of more than 350 degrees counts as the other way). Without such a step the minute
// is where the motion, taken as changing linearly over the searched two hours, passes
// zero within the hour; minute 0 when it does not.
StationTime Find_Station_Minute(int Hour, int Point, int Kind, double chartJD, const LongitudeLookup& lookup);

// The fraction of an interval at which two values moving linearly from a0 to a1 and from b0
// to b1 are equal; -1 when they move in step (or the result is no number).
double Crossing_Fraction(double a0, double a1, double b0, double b1);

// The date of the day holding jd as "dd mmm yyyy" with English month abbreviations.
QString eventDateText(double jd);
// The eleven characters of eventDateText(jd) where the day falls in the years 1-9999; false
// (and `text` untouched) otherwise.
bool eventDateChars(double jd, char (&text)[11]);

// The time text of a minute count M (normally 0..60) counted from hour h: "hh:mm" with
// the minutes rounded; 60 minutes are the next hour's ":00", or "23:59" in hour 23.
// Counts outside 0..60 are held at those bounds.
QString eventTimeText(double M, int h);

// The day's event lines, in the order found. Every chosen point reports its own events,
// also when it has no partner: at most one ingress and one sign change a day, and its
// stations (never the Sun's or the Moon's). A station is reported in the hour in which the
// point's motion changes sign, at its minute, every one of them; for a point whose motion
// is not known, at most one a day, in the hour whose motion runs against Station_Count.
// Station_Count (1 direct, 0 retrograde per point) takes the new direction at each station
// reported (geocentric pass only).
QStringList Find_Day_Events(const DayInput& day, std::array<std::int16_t, core::Num_Points + 1>& Station_Count,
    const LongitudeLookup& lookup, const MotionLookup& motion = {}, const PlaceLookup& place = {});
// The same events as values (their lines those EventText writes with the names of
// day.Planet_Names and a blank first character).
Events dayEvents(const DayInput& day, std::array<std::int16_t, core::Num_Points + 1>& Station_Count,
    const LongitudeLookup& lookup, const MotionLookup& motion = {}, const PlaceLookup& place = {});

} // namespace aspectariancalc
