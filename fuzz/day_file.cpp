// The day files of an extra body (veskeph/<name>1900geo.eph and ...helio.eph): the input,
// repeated to the length of a full set of days, read by the day-file loader, then the
// body's positions looked up at three instants. Every position is a finite number.
#include "core/AppState.h"
#include "engine/DayFileLoaders.h"
#include "engine/EngineState.h"
#include "engine/PositionLookup.h"
#include "fuzz/FuzzSupport.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool dimensioned = [] {
        fuzz::programFolder();
        return engine::dimensionEphemDayArrays();
    }();
    if (!dimensioned)
        return 0;
    fuzz::resetState();
    constexpr int Point = 21;
    app::Tables.Planet_Names[Point] = QStringLiteral("]fuzz");
    app::Tables.Num_Bodies = Point + 1;
    app::Settings.Geo_Opts = QString(2 * app::Num_Points, QLatin1Char('0'));
    app::Settings.Geo_Opts[Point - 1] = QLatin1Char('1');
    engine::Lookup.Position_Error = 1;
    engine::EphemDays.loaded1900.fill(false);

    // Short inputs are written as they are (a file too short); others fill the whole set.
    QByteArray file = fuzz::bytesOf(data, size);
    const qsizetype full = qsizetype(app::Num_Ephem_Days_1900) * 8;
    if (file.size() >= 8) {
        QByteArray tiled;
        tiled.reserve(full);
        while (tiled.size() < full)
            tiled += file;
        file = tiled.left(full);
    }
    fuzz::placeProgramFile(QStringLiteral("veskeph/]fuzz1900geo.eph"), file);
    fuzz::placeProgramFile(QStringLiteral("veskeph/]fuzz1900helio.eph"), file);
    engine::Load_1900_Ephemerides(0);
    for (double jd : { 2415021.3, 2451545.0, 2469806.9 }) {
        engine::Get_Geo_Positions(jd, Point);
        fuzz::require(std::isfinite(engine::Positions.Planet_Long[Point]), "geocentric longitude finite");
        fuzz::require(std::isfinite(engine::Positions.Planet_Decl[Point]), "declination finite");
        engine::Get_Helio_Positions(jd, Point);
        fuzz::require(std::isfinite(engine::Positions.Planet_Long[Point]), "heliocentric longitude finite");
    }
    return 0;
}
