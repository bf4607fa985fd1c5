#pragma once
// Set-up shared by the engine benchmarks: the build's program folder with its ephemeris
// tables open and the day arrays dimensioned, the standard point selection, a context of
// the benchmarks' own, and a chart pair computed from its input as a Recalc computes it.
// Nothing here is the windows': the benchmarks of the windows' path add
// bench/CurrentChartSetup.h.
#include "core/AppState.h"
#include "engine/ChartComputation.h"
#include "engine/ChartRequest.h"
#include "engine/Context.h"
#include "engine/DayFileLoaders.h"
#include "engine/EngineState.h"
#include "engine/EphemerisAccess.h"
#include "platform/ProgramFolder.h"

#include <QString>

namespace benchsetup {

// The context the engine benchmarks compute in: one of their own, reading the loaded
// ephemeris, which their chart computations and lookups use alike.
inline engine::Context& context()
{
    static engine::Context own;
    return own;
}

// The build's program folder (CALVORIN_BENCH_PROGRAM_DIR), its ephemeris tables open and
// the day arrays dimensioned.
inline void openProgramFolderEphemeris()
{
    platform::setProgramFolder(QStringLiteral(CALVORIN_BENCH_PROGRAM_DIR));
    engine::Open_Ephem_Files();
    engine::dimensionEphemDayArrays();
}

// Points 1..last selected in both charts, every other point off.
inline void selectPoints(int last)
{
    QString opts(2 * core::Num_Points, QLatin1Char('0'));
    for (int k = 1; k <= last; ++k)
        opts[k - 1] = opts[core::Num_Points + k - 1] = QLatin1Char('1');
    core::Settings.Geo_Opts = opts;
}

// The usual benchmark set-up: the program folder's ephemeris, points 1 to 21 selected in
// both charts (21 the extra body Diana), the 1900-2049 day files loaded.
inline void loadTwentyOnePoints()
{
    engine::Loaded.Ephem_Folder_Found = 1;
    openProgramFolderEphemeris();
    core::Tables.Planet_Names[21] = QStringLiteral("[diana");
    core::Tables.Num_Bodies = 22;
    selectPoints(21);
    engine::Load_1900_Ephemerides(core::Settings.Geo_Opts, 0);
}

// The natal or the transit chart of `in` (A.M., West, North), as Get_Natal_Input /
// Get_Transit_Input would leave it.
inline void setChart(engine::ChartInput& in, bool transit, int year, int month, int day, float hour, float zone,
    float longitude, float latitude)
{
    (transit ? in.Transit_Year : in.Natal_Year) = std::int16_t(year);
    (transit ? in.Transit_Month : in.Natal_Month) = std::int16_t(month);
    (transit ? in.Transit_Day : in.Natal_Day) = std::int16_t(day);
    (transit ? in.Transit_Hour : in.Natal_Hour) = hour;
    (transit ? in.Transit_AMPM : in.Natal_AMPM) = QStringLiteral("A.M.");
    (transit ? in.Transit_TZ : in.Natal_TZ) = zone;
    (transit ? in.Transit_Longitude : in.Natal_Longitude) = longitude;
    (transit ? in.Transit_Latitude : in.Natal_Latitude) = latitude;
    (transit ? in.Transit_EastWest : in.Natal_EastWest) = QStringLiteral("West");
    (transit ? in.Transit_NorthSouth : in.Natal_NorthSouth) = QStringLiteral("North");
}

// The request of the chart pair `in` holds (as setChart or a scattered pair leaves it),
// with the data-entry window's initial orbs, harmonics and lens number, the selection
// Geo_Opts and `zodiac`: what a Recalc asks for.
inline engine::ChartRequest requestOf(const engine::ChartInput& in, const engine::Zodiac& zodiac = {})
{
    engine::ChartRequest r;
    const auto moment
        = [](std::int16_t year, std::int16_t month, std::int16_t day, float hour, const QString& ampm, float zone,
              float longitude, const QString& eastWest, float latitude, const QString& northSouth) {
              engine::ChartMoment m;
              m.year = year;
              m.month = month;
              m.day = day;
              m.hour = hour;
              m.ampm = ampm;
              m.zone = zone;
              m.longitude = longitude;
              m.eastWest = eastWest;
              m.latitude = latitude;
              m.northSouth = northSouth;
              return m;
          };
    r.natal = moment(in.Natal_Year, in.Natal_Month, in.Natal_Day, in.Natal_Hour, in.Natal_AMPM, in.Natal_TZ,
        in.Natal_Longitude, in.Natal_EastWest, in.Natal_Latitude, in.Natal_NorthSouth);
    r.transit = moment(in.Transit_Year, in.Transit_Month, in.Transit_Day, in.Transit_Hour, in.Transit_AMPM,
        in.Transit_TZ, in.Transit_Longitude, in.Transit_EastWest, in.Transit_Latitude, in.Transit_NorthSouth);
    r.pointSelection = core::Settings.Geo_Opts;
    r.houseNames = core::Tables.House_Names_Text;
    r.aspectCapacity = core::Config.Num_Aspects;
    r.zodiac = zodiac;
    return r;
}

// The chart pair `pair.Input` holds, computed in place in the benchmarks' context (from the
// pair before it) as a Recalc computes it, its natal chart placed for display
// (geocentric): the engine's part of the windows' steps, in a pair of the benchmark's own.
inline engine::ChartOutcome computeInputCharts(engine::ChartPair& pair, const engine::Zodiac& zodiac = {})
{
    const engine::ChartRequest r = requestOf(pair.Input, zodiac);
    engine::Context& own = context();
    const engine::ChartOutcome outcome = engine::computeChartPair(r, own, pair);
    if (outcome.natalComputed)
        engine::placeDisplayedNatalChart(pair, r.helio, own.selections.of(r.pointSelection));
    return outcome;
}

} // namespace benchsetup
