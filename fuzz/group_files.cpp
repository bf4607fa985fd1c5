// Group files (group1.sel, group1.cru, group1.syn) and the priority file GeneralUse.ord,
// each read from the same input; every selection string stays 2 x Num_Points long. The
// input is written once, as group1.sel, which the other three names link to.
#include "chartfiles/ChartFilesState.h"
#include "chartfiles/GroupFiles.h"
#include "core/AppState.h"
#include "fuzz/FuzzSupport.h"

#include <QFile>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The readers write only the settings, the run's messages and the groups: those are
    // reset for each input, the rest once.
    static const bool ready = [] {
        fuzz::resetState();
        const QString sel = fuzz::placeProgramFile(QStringLiteral("group1.sel"), QByteArray());
        for (const char* name : { "group1.cru", "group1.syn", "GeneralUse.ord" })
            QFile::link(sel, fuzz::programFolder() + u'/' + QLatin1String(name));
        return true;
    }();
    (void)ready;
    static const core::RunFlags startRun = core::Run;
    core::Settings = {};
    core::Run = startRun;
    chartfiles::Groups = {};
    fuzz::placeProgramFile(QStringLiteral("group1.sel"), data, size);
    chartfiles::Read_Select_Group_File();
    chartfiles::Read_Crucial_Group_File();
    chartfiles::Read_Synch_Group_File();
    chartfiles::Read_Priorities_File();
    const auto& s = core::Settings;
    for (const QString* opts : { &s.Geo_Opts, &s.Crucial_Opts, &s.Synch_Opts })
        fuzz::require(opts->size() == 2 * core::Num_Points, "selection strings keep their length");
    return 0;
}
