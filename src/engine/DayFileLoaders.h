#pragma once
// Loading the binary day files of the extra bodies and midpoints (points 21 on) into the
// ephemeris day arrays (EngineState.h, EphemDays).
//
// A day file is <body name><set><kind>.eph in the ephemeris folder, read through the
// day-file library (dayfiles/DayFiles.h, which gives the format). Record k of a
// 1900 file goes to day index Num_Ephem_Days_1750 + k, of a 1750 file to day index k.
//
// Only files the ephemeris folder lists are opened, read-only; a body name holding a
// path separator or ".." is refused. A missing or short file leaves its days at 0, a record
// that holds no number or a position beyond the circle (longitude outside -360..720,
// declination or latitude beyond 180) reads as a missing day (0); both are reported once,
// in one error per loader call ("Ephemeris day files", exclamation), which the loader
// returns for its caller to say.
#include "dayfiles/DayFiles.h"
#include "engine/EngineError.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace engine {

// Julian day of day index 0: 1 January 1750, 0h UT.
inline constexpr double Ephem_First_Day_Value = dayfiles::Series_1750.firstJd;
// Julian day of the first day of the 1900 set: 1 January 1900, 0h UT.
inline constexpr double Ephem_1900_First_Day = dayfiles::Series_1900.firstJd;

// Dimensions the four day arrays afresh (every cell 0) and forgets which bodies were
// loaded. Start-up and the extra-body selection windows call it before a full load.
// False when the memory cannot be had (the arrays are then empty and read as 0).
bool dimensionEphemDayArrays();

// The loaders below read the extra bodies that `selection` selects for either chart: it is
// laid out as Geo_Opts ("1" at position k for the natal chart's point k, at Num_Points + k
// for the transit chart's; a missing character counts as not selected).

// Fills the 1900 section of every selected extra body. ShowProgress = 1 writes "Loading
// <name> ephemerides" on the title window's button.
std::optional<Error> Load_1900_Ephemerides(const QString& selection, std::int16_t ShowProgress);

// Fills the 1750 section of every selected extra body (not "apollo"), writing its progress
// into the notice window Eph1750.
std::optional<Error> Load_1750_Ephemerides(const QString& selection);

// After a change of the point selection: reads the sets not yet in memory of every
// selected extra body (the 1750 set only while it is on), with the notice window.
std::optional<Error> Load_Selected_Ephemerides(const QString& selection);

// A day file's record as the loaders take it into the day arrays: its declination or
// latitude and its longitude. A record no ephemeris can hold (no number, or far outside
// the circle and the poles) is a missing day, taken as 0 and 0, as the days of a short
// file; false for such a record.
bool takeDayRecord(const dayfiles::BinaryEphemRecord& record, float& angle, float& longitude);

// The ephemeris folder without a trailing "/": program folder + Ephem_Directory.
QString ephemFolder();

} // namespace engine
