#pragma once
// Set-up shared by the engine benchmarks: the build's program folder with its ephemeris
// tables open and the day arrays dimensioned, and the standard point selection.
#include "core/AppState.h"
#include "engine/DayFileLoaders.h"
#include "engine/EphemerisAccess.h"
#include "platform/ProgramFolder.h"

#include <QString>

namespace benchsetup {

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
    QString opts(2 * app::Num_Points, QLatin1Char('0'));
    for (int k = 1; k <= last; ++k)
        opts[k - 1] = opts[app::Num_Points + k - 1] = QLatin1Char('1');
    app::Settings.Geo_Opts = opts;
}

} // namespace benchsetup
