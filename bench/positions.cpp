// Cost of the position lookups for every point of a chart: points 1-17 from the ephemeris
// tables of the build's program folder, the 33 extra-body slots from the day arrays by the
// three-day parabola (filled here with smooth synthetic days).
#include "bench/BenchSetup.h"
#include "core/AppState.h"
#include "engine/DayFileLoaders.h"
#include "engine/EngineState.h"
#include "engine/EphemerisAccess.h"
#include "engine/Interpolation.h"
#include "engine/PositionLookup.h"
#include "platform/BinaryFile.h"
#include "platform/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cmath>
#include <fstream>
#include <unistd.h>

namespace {

void prepare()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    benchsetup::openProgramFolderEphemeris();
    auto& days = engine::Loaded.EphemDays;
    for (int p = core::Num_Core_Points + 1; p <= core::Num_Points; ++p) {
        for (int d = 0; d < core::Num_Ephem_Days; ++d) {
            days.Ephem_Geo_Long(d, p) = float(std::fmod(d * 0.01 * p, 360.0));
            days.Ephem_Geo_Decl(d, p) = float(20 * std::sin(d * 0.001 * p));
        }
    }
}

// The positions the lookups write.
engine::PointPositions& positions()
{
    static engine::PointPositions looked;
    return looked;
}

void blankMarks()
{
    positions().Natal_House_Text = QString(core::Num_Points, QLatin1Char(' '));
    positions().Transit_House_Text = QString(core::Num_Points, QLatin1Char(' '));
}

// One geocentric lookup of points 1-53, stepping the instant so no two calls are alike.
void BM_GeoPositionsAllPoints(benchmark::State& state)
{
    prepare();
    double jd = 2451545.0;
    for (auto _ : state) {
        blankMarks();
        engine::Get_Positions(benchsetup::context(), engine::Zodiac {}, jd, engine::Centre::Geo, engine::everyPoint(),
            engine::LookupTarget::into(positions()));
        benchmark::DoNotOptimize(positions().Planet_Long.data());
        jd += 0.37;
        if (jd > 2469000)
            jd = 2451545.0;
    }
}
BENCHMARK(BM_GeoPositionsAllPoints);

// The extra bodies alone: 33 parabolas with their marks.
void BM_GeoPositionsExtraBody(benchmark::State& state)
{
    prepare();
    double jd = 2451545.0;
    for (auto _ : state) {
        for (std::int16_t p = 21; p <= core::Num_Points; ++p)
            engine::Get_Positions(benchsetup::context(), engine::Zodiac {}, jd, engine::Centre::Geo,
                engine::onePoint(p), engine::LookupTarget::into(positions()));
        benchmark::DoNotOptimize(positions().Planet_Long.data());
        jd += 0.37;
        if (jd > 2469000)
            jd = 2451545.0;
    }
}
BENCHMARK(BM_GeoPositionsExtraBody);

// The interpolation step on its own.
void BM_InterpolateLongitude(benchmark::State& state)
{
    prepare();
    for (auto _ : state) {
        engine::SampleWindow samples { 0, 350.0, 355.0, 2.0 };
        engine::Interpolate_Longitude(21, 0.5, samples, positions());
        benchmark::DoNotOptimize(positions().Planet_Long[21]);
    }
}
BENCHMARK(BM_InterpolateLongitude);

// Loading one body's 1900 set: two day files of 54788 records each.
void BM_Load1900OneBody(benchmark::State& state)
{
    prepare();
    QTemporaryDir folder;
    QDir(folder.path()).mkpath(QStringLiteral("veskeph"));
    platform::ByteWriter writer;
    for (int k = 0; k < core::Num_Ephem_Days_1900; ++k)
        writer.single(100.0f + float(k % 40) / 2).single(float(k % 360));
    for (const char* name : { "/veskeph/]bench1900geo.eph", "/veskeph/]bench1900helio.eph" }) {
        QFile file(folder.path() + QLatin1String(name));
        file.open(QIODevice::WriteOnly);
        file.write(writer.bytes());
    }
    const QString savedFolder = platform::App_Path();
    const auto savedTables = core::Tables;
    const QString savedOpts = core::Settings.Geo_Opts;
    platform::setProgramFolder(folder.path());
    core::Tables.Planet_Names[21] = QStringLiteral("]bench");
    core::Tables.Num_Bodies = 22;
    core::Settings.Geo_Opts = QString(2 * core::Num_Points, QLatin1Char('0'));
    core::Settings.Geo_Opts[20] = QLatin1Char('1');
    for (auto _ : state)
        engine::Load_1900_Ephemerides(core::Settings.Geo_Opts, 0);
    platform::setProgramFolder(savedFolder);
    core::Tables = savedTables;
    core::Settings.Geo_Opts = savedOpts;
}
BENCHMARK(BM_Load1900OneBody)->Unit(benchmark::kMillisecond);

long residentKiB()
{
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Dimensioning the four arrays (about 95 MB) and writing one body's days: the counter
// shows the memory that really became resident (one column, not the whole arrays).
void BM_DimensionDayArrays(benchmark::State& state)
{
    long added = 0;
    for (auto _ : state) {
        engine::Loaded.EphemDays = {};
        const long before = residentKiB();
        engine::dimensionEphemDayArrays();
        for (int d = 0; d < core::Num_Ephem_Days; ++d)
            engine::Loaded.EphemDays.Ephem_Geo_Long(d, 21) = 1.0f;
        added = residentKiB() - before;
    }
    state.counters["resident_MiB_added"] = double(added) / 1024;
}
BENCHMARK(BM_DimensionDayArrays)->Unit(benchmark::kMillisecond);

} // namespace
