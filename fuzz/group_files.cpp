// Group files (group1.sel, group1.cru, group1.syn) and the priority file GeneralUse.ord,
// each read from the same input; every selection string stays 2 x Num_Points long.
#include "chartfiles/ChartFilesState.h"
#include "chartfiles/GroupFiles.h"
#include "core/AppState.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The readers write only the settings, the run's messages and the groups: those are
    // reset for each input, the rest once.
    static const bool ready = [] {
        fuzz::resetState();
        return true;
    }();
    (void)ready;
    static const core::RunFlags startRun = core::Run;
    core::Settings = {};
    core::Run = startRun;
    chartfiles::Groups = {};
    const QByteArray bytes = fuzz::bytesOf(data, size);
    for (const char* name : { "group1.sel", "group1.cru", "group1.syn", "GeneralUse.ord" })
        fuzz::placeProgramFile(QLatin1String(name), bytes);
    chartfiles::Read_Select_Group_File();
    chartfiles::Read_Crucial_Group_File();
    chartfiles::Read_Synch_Group_File();
    chartfiles::Read_Priorities_File();
    const auto& s = core::Settings;
    for (const QString* opts : { &s.Geo_Opts, &s.Crucial_Opts, &s.Synch_Opts })
        fuzz::require(opts->size() == 2 * core::Num_Points, "selection strings keep their length");
    return 0;
}
