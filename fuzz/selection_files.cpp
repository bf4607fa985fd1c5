// Selection files: a .unv file's entries filtered as the extra-body window takes them (the
// ephemeris folder listed once) and applied (the extra points installed, at most 33), and
// the same lines read as a .blu file's blue selection.
#include "chartdata/ChartDataState.h"
#include "chartdata/ExtraBodies.h"
#include "chartdata/GroupFiles.h"
#include "core/AppState.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool bodies = [] {
        // Two bodies in the ephemeris folder for the entries to name.
        for (const char* file : { "veskeph/]sedna1900geo.eph", "veskeph/[eros1900geo.eph" })
            fuzz::placeProgramFile(QLatin1String(file), QByteArray());
        return true;
    }();
    (void)bodies;
    fuzz::resetState();
    chartdata::ExtraBodies = {};
    const QByteArray bytes = fuzz::bytesOf(data, size);

    QStringList lines;
    chartdata::readTextFileLines(fuzz::placeProgramFile(QStringLiteral("choice.unv"), bytes), lines);
    const QStringList listing = chartdata::ephemFolderListing();
    QStringList codes;
    for (const QString& line : lines)
        if (chartdata::bodyFilesPresent(chartdata::entryCode(line), listing))
            codes << chartdata::entryCode(line);
    auto& x = chartdata::ExtraBodies;
    x.Selected_Universal_Names = QStringList { QString() } + codes;
    x.Num_Selected_Universals = int(codes.size());
    chartdata::Find_Midpoint_Ephem_Files();
    fuzz::require(core::Tables.Num_Bodies <= core::Num_Points + 1, "no point beyond the last slot");
    fuzz::require(x.Num_Midpoint_Ephems <= chartdata::Max_Extra_Points, "at most 33 extra points");

    QString mask;
    chartdata::readGroupLines(lines, mask, 0, QStringLiteral(".blu"));
    fuzz::require(mask.size() == 2 * core::Num_Points, "the blue selection keeps its length");
    return 0;
}
