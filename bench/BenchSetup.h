#pragma once
// Set-up shared by the engine benchmarks: the build's program folder with its ephemeris
// tables open and the day arrays dimensioned, and the standard point selection.
#include "chartdata/ChartDataState.h"
#include "chartdata/CurrentChart.h"
#include "core/AppState.h"
#include "engine/ChartComputation.h"
#include "engine/DayFileLoaders.h"
#include "engine/EngineState.h"
#include "engine/EphemerisAccess.h"
#include "platform/ProgramFolder.h"

#include <QString>

namespace benchsetup {

// The context the benchmarks compute in: the windows' own (the loaded reader), which their
// chart computations and lookups use alike.
inline engine::Context& context()
{
    return chartdata::Chart_Context;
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

// The chart input of the natal or the transit chart (A.M., West, North), as
// Get_Natal_Input / Get_Transit_Input would leave it.
inline void setChart(
    bool transit, int year, int month, int day, float hour, float zone, float longitude, float latitude)
{
    auto& in = engine::Current.Input;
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

// The chart pair engine::Current.Input holds (as setChart or a scattered pair leaves it), with the
// data-entry window's initial orbs, harmonics and lens number, the selection Geo_Opts and
// `zodiac`, computed as a Recalc computes it: the pair computed, made the current chart and
// its natal chart placed for display (geocentric): the windows' steps
// (chartdata::computeCurrentChart, placeDisplayedNatalChart).
inline engine::ChartOutcome computeInputCharts(const engine::Zodiac& zodiac = {})
{
    const auto& in = engine::Current.Input;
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
    const engine::ChartOutcome outcome = chartdata::computeCurrentChart(r);
    if (outcome.natalComputed)
        chartdata::placeDisplayedNatalChart(r);
    return outcome;
}

} // namespace benchsetup
