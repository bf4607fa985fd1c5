// Selection files: a .unv file's entries filtered as the extra-body window takes them (the
// ephemeris folder listed once) and applied (the extra points installed, at most 33), and
// the same lines read as a .blu file's blue selection.
#include "chartfiles/ChartFilesState.h"
#include "chartfiles/ExtraBodies.h"
#include "chartfiles/GroupFiles.h"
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
    chartfiles::ExtraBodies = {};
    const QByteArray bytes = fuzz::bytesOf(data, size);

    QStringList lines;
    chartfiles::readTextFileLines(fuzz::placeProgramFile(QStringLiteral("choice.unv"), bytes), lines);
    const QStringList listing = chartfiles::ephemFolderListing();
    QStringList codes;
    for (const QString& line : lines)
        if (chartfiles::bodyFilesPresent(chartfiles::entryCode(line), listing))
            codes << chartfiles::entryCode(line);
    auto& x = chartfiles::ExtraBodies;
    x.Selected_Universal_Names = QStringList { QString() } + codes;
    x.Num_Selected_Universals = int(codes.size());
    chartfiles::Find_Midpoint_Ephem_Files();
    fuzz::require(core::Tables.Num_Bodies <= core::Num_Points + 1, "no point beyond the last slot");
    fuzz::require(x.Num_Midpoint_Ephems <= chartfiles::Max_Extra_Points, "at most 33 extra points");

    QString mask;
    chartfiles::readGroupLines(lines, mask, 0, QStringLiteral(".blu"));
    fuzz::require(mask.size() == 2 * core::Num_Points, "the blue selection keeps its length");
    return 0;
}
