// The text day files the planetary station job reads (l, d, h and lat of one body): the
// input read as a quantity file of a series of 400 days, and, when it reads, its turning
// points found and written as the station files are, for an angle and for a value. Every
// line of a station file has its five fields and a finite Julian day.
//
// The job reads the 1900 series (54788 days); a file must hold every day, which no input
// of the fuzzer's size does, so the harness's series is short.
#include "ephemtools/CalcStationFiles.h"
#include "ephemtools/EphemToolsState.h"
#include "fuzz/FuzzSupport.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const QString path = [] {
        (void)fuzz::programFolder(); // messages answered silently
        fuzz::resetState();
        return fuzz::placeProgramFile(QStringLiteral("stations/venus1900l.eph"), QByteArray());
    }();
    constexpr std::int32_t Days = 400;
    fuzz::placeProgramFile(QStringLiteral("stations/venus1900l.eph"), data, size);
    QStringList notes;
    std::vector<float> values = ephemtools::readQuantityFile(path, Days, notes);
    if (values.empty())
        return 0;
    fuzz::require(values.size() == std::size_t(Days) + 1, "a value for every day");
    auto& station = ephemtools::Station;
    station.Station_Day_Values = std::move(values);
    for (const char* code : { "l", "lat" }) {
        station.Unconfirmed_Turn_Shown = false;
        const QByteArray text = ephemtools::stationFileText(QLatin1String(code));
        // Each line looked at in place.
        for (qsizetype start = 0; start < text.size();) {
            qsizetype end = text.indexOf('\n', start);
            if (end < 0)
                end = text.size();
            const QByteArrayView line = QByteArrayView(text).sliced(start, end - start);
            start = end + 1;
            if (line.isEmpty())
                continue;
            fuzz::require(line.count(',') == 4, "five fields a line");
            bool ok = false;
            const double jd = line.first(line.indexOf(',')).toDouble(&ok);
            fuzz::require(ok && std::isfinite(jd), "a Julian day");
        }
    }
    station.Station_Day_Values.clear();
    return 0;
}
