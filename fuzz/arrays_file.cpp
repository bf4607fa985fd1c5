// arrays.txt: the capacities read are usable ones.
#include "core/AppState.h"
#include "core/ConfigFiles.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::resetState();
    fuzz::placeProgramFile(app::Arrays_File_Name, data, size);
    app::Read_Arrays_File();
    fuzz::require(app::Config.Num_Aspects >= 0, "Num_Aspects not negative");
    fuzz::require(app::Config.num_synchs_syms_allowed_in_array >= 0, "synch capacity not negative");
    return 0;
}
