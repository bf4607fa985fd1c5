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
    fuzz::require(s.Synch_Planet_Count >= 0 && s.Synch_Planet_Count <= synch::Max_Synch_Entries,
        "the planet list within its bounds");
    fuzz::require(s.Synch_Planet_List.size() == s.Synch_Planet_Count + 1, "the planet list as long as its count");
    synch::readPriorityFileLines(lines, QStringLiteral(".ord"));
    return 0;
}
