// The synchronization tools' option files: a synch planet file (.syn) read into the point
// lists, and a priority file (.ord) into the priorities; the lists stay within their bounds.
#include "chartfiles/ChartFilesState.h"
#include "fuzz/FuzzSupport.h"
#include "platform/TextFile.h"
#include "synchcalc/SynchCalcState.h"
#include "synchcalc/SynchFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    (void)fuzz::programFolder(); // messages answered silently
    fuzz::resetState();
    chartfiles::Groups = {};
    synchcalc::Selection = {};
    const QStringList lines = platform::splitLines(platform::fromSingleByte(fuzz::bytesOf(data, size)));
    synchcalc::readPointLists(lines);
    const auto& s = synchcalc::Selection;
    fuzz::require(s.Synch_Planet_List.size() <= synchcalc::Max_Synch_Entries + 1
            && s.Synch_Natal_Planet_List.size() <= synchcalc::Max_Synch_Entries + 1,
        "the planet lists within their bounds");
    synchcalc::readPriorityFileLines(lines, QStringLiteral(".ord"));
    return 0;
}
