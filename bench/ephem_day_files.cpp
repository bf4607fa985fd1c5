// The midpoint ephemeris set builder: stage 1 for one body and series (the Moon's 1900
// geocentric single-body file from the ephemeris tables, paired with the Swiss Ephemeris
// computing the same 54788 days' longitude and declination), and one midpoint pair (the
// 1900 geocentric file of Saturn and Jupiter from their single-body files).
#include "bench/Paired.h"
#include "engine/EphemerisAccess.h"
#include "ephemtools/MidpointEphems.h"
#include "platform/ProgramFolder.h"
#include "tools/ephemtables/SweSource.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <swephexp.h>

namespace {

using namespace ephemtools;

// Both benchmarks that read the tables call this. The static's initialiser runs once per process,
// so later calls cost only a check.
void openTables()
{
    static const bool opened = [] {
        // Set before the open call, which takes no path of its own.
        platform::setProgramFolder(QStringLiteral(CALVORIN_BENCH_PROGRAM_DIR));
        engine::Open_Ephem_Files();
        return true;
    }();
    (void)opened;
}

// Created at the first call and shared by the benchmarks that write files; QTemporaryDir removes
// the folder when the static is destroyed at exit.
QTemporaryDir& workFolder()
{
    static QTemporaryDir dir;
    return dir;
}

void BM_SingleBodyFile_Ours(benchmark::State& state)
{
    // Opened ahead of the loop, so that the one-time loading stays out of the measured time.
    openTables();
    const QString path = workFolder().filePath(QStringLiteral("moo1900geo.eph"));
    for (auto _ : state) {
        // New records at every iteration, so none starts with the storage or values of the one
        // before.
        dayfiles::BinaryEphemFile records;
        computePointRecords(4, dayfiles::Series_1900, true, records, nullptr);
        dayfiles::writeBinaryEphemFile(path, records, nullptr);
    }
}
BENCHMARK(BM_SingleBodyFile_Ours)->Name("Stage 1, one body and series/ours")->Unit(benchmark::kMillisecond);

void BM_SingleBodyFile_Library(benchmark::State& state)
{
    // Static because the benchmark library may call this function several times while it settles
    // the iteration count; the session is opened once.
    static ephemtables::SweSession session(EPHEMTABLES_EPHE_DIR);
    for (auto _ : state) {
        double sum = 0;
        for (int i = 0; i < dayfiles::Series_1900.days; ++i) {
            double longitude = 0, declination = 0;
            session.geocentric(
                SE_MOON, session.ephemerisTime(dayfiles::Series_1900.firstJd + i), longitude, &declination);
            sum += longitude + declination;
        }
        // Using the sum keeps the compiler from dropping the calculations as unused.
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_SingleBodyFile_Library)->Name("Stage 1, one body and series/library")->Unit(benchmark::kMillisecond);

void BM_OnePair(benchmark::State& state)
{
    openTables();
    const QString folder = workFolder().path();
    // Points 6 (Jupiter) and 7 (Saturn) are written once, untimed: the loop below measures only
    // the building of the pair from these two files.
    for (int point : { 6, 7 }) {
        dayfiles::BinaryEphemFile records;
        computePointRecords(point, dayfiles::Series_1900, true, records, nullptr);
        dayfiles::writeBinaryEphemFile(
            QDir(folder).filePath(dayfiles::dayFileName(point == 6 ? QStringLiteral("jup") : QStringLiteral("sat"),
                dayfiles::Series_1900, dayfiles::DayFileKind::Geo)),
            records, nullptr);
    }
    const MidpointPair pair { QStringLiteral("sat"), QStringLiteral("jup"), QStringLiteral("hjp--mp") };
    for (auto _ : state)
        buildMidpointFile(folder, folder, pair, dayfiles::Series_1900, dayfiles::DayFileKind::Geo, nullptr);
}
BENCHMARK(BM_OnePair)->Name("One midpoint pair file (1900 geocentric)")->Unit(benchmark::kMillisecond);

} // namespace

CALVORIN_PAIRED_BENCHMARK_MAIN()
