// The fixed-point list (.fix) as the fixed-point windows read it, and the same file as one
// file of a text day-file set as the ephemeris adjustment reads it: a list it accepts holds
// named points with finite single-range values; the set's file gives a value for every
// day of its series and never counts more lines than the series has days.
//
// A real series has some 54800 days, and its table of values, made afresh for every
// input, held the harness to a few dozen inputs a second; the file is read for a series
// of 64 days instead, which also brings a file too long within reach.
#include "ephemtoolscalc/FixedPointFiles.h"
#include "fuzz/FuzzSupport.h"
#include "platform/ProgramFolder.h"

#include <cfloat>
#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const QString path = [] {
        fuzz::programFolder();
        return platform::programFile(QStringLiteral("fix/fuzz1750l.fix"));
    }();
    const QByteArray bytes = fuzz::bytesOf(data, size);
    fuzz::placeProgramFile(QStringLiteral("fix/fuzz1750l.fix"), bytes);
    std::vector<ephemtoolscalc::FixPoint> points;
    if (ephemtoolscalc::readFixFile(path, points, nullptr)) {
        for (const auto& p : points)
            for (double v : { p.geoLong, p.geoDecl, p.helioLong, p.helioLat })
                fuzz::require(std::isfinite(v) && std::fabs(v) <= double(FLT_MAX), "values fit a single");
    }

    constexpr qint64 Days = 64;
    std::vector<float> table;
    qint64 lines = -1, length = -1;
    bool tooLong = false;
    fuzz::require(ephemtoolscalc::readAdjustFile(path, Days, table, lines, length, tooLong), "the file is read");
    fuzz::require(table.size() == size_t(Days + 1), "a value for every day");
    fuzz::require(lines >= 0 && lines <= Days && (lines == Days || !tooLong), "no more lines than days");
    fuzz::require(length == qint64(size), "the file's length");
    return 0;
}
