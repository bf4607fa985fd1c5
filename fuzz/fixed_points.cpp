// The fixed-point list (.fix) as the fixed-point windows read it, and the same bytes as
// one file of a text day-file set as the ephemeris adjustment loads it: a list it accepts
// holds named points with finite single-range values; the set loader keeps every series
// day in its tables and never counts more lines than the series has days.
#include "ephemtools/FixedEphems.h"
#include "ephemtools/mult_InputD.h"
#include "fuzz/FuzzSupport.h"
#include "platform/ProgramFolder.h"

#include <cfloat>
#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool placed = [] {
        fuzz::programFolder();
        return true;
    }();
    (void)placed;
    const QByteArray bytes = fuzz::bytesOf(data, size);
    fuzz::placeProgramFile(QStringLiteral("fix/fuzz.fix"), bytes);
    std::vector<ephemtools::FixPoint> points;
    if (ephemtools::readFixFile(platform::programFile(QStringLiteral("fix/fuzz.fix")), points, nullptr)) {
        for (const auto& p : points)
            for (double v : { p.geoLong, p.geoDecl, p.helioLong, p.helioLat })
                fuzz::require(std::isfinite(v) && std::fabs(v) <= double(FLT_MAX), "values fit a single");
    }

    fuzz::placeProgramFile(QStringLiteral("set/fuzz1750l.eph"), bytes);
    const ephemtools::AdjustSet set
        = ephemtools::loadAdjustSet(platform::programFile(QStringLiteral("set")), QStringLiteral("fuzz1750l.eph"));
    fuzz::require(set.series == &ephemtools::Series_1750, "the 1750 series from the name");
    fuzz::require(set.missing.size() == 3, "the three other files are missing");
    fuzz::require(set.lines[0] <= ephemtools::Series_1750.days, "no more lines than days");
    for (const auto& table : set.data)
        fuzz::require(table.size() == size_t(ephemtools::Series_1750.days + 1), "a value for every day");
    return 0;
}
