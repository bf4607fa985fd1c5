#pragma once
// Access routines between the chart engine and the ephemeris tables: opening the table
// files at start-up, the table body of a chart point, the calculation errors of a reader,
// and the small angle functions of the series code. (The lookups that read the tables are
// those of engine/PositionLookup.h.) State: EngineState.h (Loaded.EphemTables).
//
// owner: engine. Callers: start-up (Open_Ephem_Files), the shell (the calculation errors),
// the position lookups.
#include "core/AppState.h"
#include "engine/EngineState.h"
#include "engine/Ephemeris.h"

#include <cstdint>
#include <optional>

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

// "No ephemeris table file (ephem000.dat to ephem006.dat) could be opened in <folder>, so
// the positions of the Sun to Juno cannot be computed." (exclamation, "Ephemeris tables
// missing") while the loaded reader holds no table file: none was there, or start-up
// refused each one it found. What computes positions of points 1-17 says it and computes
// nothing (a chart, a research run, the aspectarian), rather than fill its results with
// No_Value. Nothing while a table file is loaded.
std::optional<Error> tablesMissingError();

// The table body number of a chart point (points outside 1-20 give 0, the Sun).
namespace detail {
inline constexpr std::int16_t Point_Body[21]
    = { 0, 0, 2, 3, 1, 5, 6, 7, 8, 9, 10, 4, 11, 15, 16, 17, 19, 18, 12, 13, 14 };
}
constexpr std::int16_t Ephem_Body_Of_Point(int point)
{
    return point >= 1 && point <= core::Num_Core_Points ? detail::Point_Body[point] : 0;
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
