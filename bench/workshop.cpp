// The ephemeris workshop's text midpoints of one pair: the eight midpoint files of Mars and
// Jupiter (1900 and 1750; l, d, h, lat) from their full-length text day files, read, paired
// line by line and written whole. Also the converter of one text pair into a binary file.
#include "bench/BenchApplication.h"
#include "core/AppState.h"
#include "dayfiles/DayFiles.h"
#include "ephemtoolscalc/EphemToolsCalcState.h"
#include "ephemtoolscalc/WorkshopRoutines.h"
#include "ephemtoolscalc/WorkshopTools.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cmath>

namespace {

using namespace ephemtoolscalc;
using namespace dayfiles;

QTemporaryDir& workFolder()
{
    static QTemporaryDir dir;
    return dir;
}

// Text day files of two bodies in both series, moving at different speeds.
void prepare()
{
    static const bool done = [] {
        benchsetup::startOffscreenApplication("bench_workshop");
        const QString data = workFolder().path();
        QDir(data).mkpath(QStringLiteral("out"));
        for (const EphemSeries* s : { &Series_1900, &Series_1750 }) {
            for (const auto& [body, speed] : { std::pair { "mars", 0.524 }, std::pair { "jupiter", 0.083 } }) {
                dayfiles::AsciiEphemFile longitude(std::size_t(s->days)), angle(std::size_t(s->days));
                for (std::size_t i = 0; i < longitude.size(); ++i) {
                    longitude[i] = std::fmod(speed * double(i), 360.0);
                    angle[i] = 23.44 * std::sin(double(i) * speed / 57.3);
                }
                for (const auto& [kind, values] : { std::pair { dayfiles::DayFileKind::L, &longitude },
                         std::pair { dayfiles::DayFileKind::D, &angle },
                         std::pair { dayfiles::DayFileKind::H, &longitude },
                         std::pair { dayfiles::DayFileKind::Lat, &angle } })
                    dayfiles::writeAsciiEphemFile(data + '/' + dayFileName(QLatin1String(body), *s, kind), *values,
                        AsciiNumberForm::Fixed4, nullptr);
            }
        }
        core::Settings.DataDirectory = data + '/';
        Workshop.Output_Ephem_Folder = data + QStringLiteral("/out/");
        Workshop.Output_Ephem_Name = QStringLiteral("mar_jup");
        Workshop.Workshop_Folder = data + QStringLiteral("/out");
        return true;
    }();
    (void)done;
}

void BM_TextMidpointsOfOnePair(benchmark::State& state)
{
    prepare();
    for (auto _ : state)
        GetDataFromFiles(QStringLiteral("mars1900l.eph"), QStringLiteral("jupiter1900l.eph"));
}
BENCHMARK(BM_TextMidpointsOfOnePair)->Name("Text midpoints of one pair (eight files)")->Unit(benchmark::kMillisecond);

void BM_TextToBinary(benchmark::State& state)
{
    prepare();
    for (auto _ : state)
        Make_Binary_from_ASCII(QStringLiteral("mars1900l.eph"));
}
BENCHMARK(BM_TextToBinary)->Name("Text to binary, one 1900 file pair")->Unit(benchmark::kMillisecond);

} // namespace
