// arrays.txt: the capacities read are usable ones.
#include "core/AppState.h"
#include "core/ConfigFiles.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Config outlives the call, so without this reset an input could be judged on capacities an
    // earlier one left.
    fuzz::resetState();
    fuzz::placeProgramFile(core::Arrays_File_Name, data, size);
    core::Read_Arrays_File();
    // Zero passes here; a negative count, say -1, aborts the run.
    fuzz::require(core::Config.Num_Aspects >= 0, "Num_Aspects not negative");
    fuzz::require(core::Config.num_synchs_syms_allowed_in_array >= 0, "synch capacity not negative");
    return 0;
}
