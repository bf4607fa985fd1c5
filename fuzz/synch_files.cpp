// The synchronization tools' option files: a synch planet file (.syn) read into the point
// lists, and a priority file (.ord) into the priorities; the lists stay within their bounds.
#include "chartdata/ChartDataState.h"
#include "fuzz/FuzzSupport.h"
#include "platform/TextFile.h"
#include "synch/PlanetPriorities_Opt.h"
#include "synch/SynchRuns.h"
#include "synch/SynchState.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    (void)fuzz::programFolder(); // messages answered silently
    fuzz::resetState();
    chartdata::Groups = {};
    synch::Selection = {};
    const QStringList lines = platform::splitLines(platform::fromSingleByte(fuzz::bytesOf(data, size)));
    synch::readPointLists(lines);
    const auto& s = synch::Selection;
    fuzz::require(s.Synch_Planet_List.size() <= synch::Max_Synch_Entries + 1
            && s.Synch_Natal_Planet_List.size() <= synch::Max_Synch_Entries + 1,
        "the planet lists within their bounds");
    synch::readPriorityFileLines(lines, QStringLiteral(".ord"));
    return 0;
}
