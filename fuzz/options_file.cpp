// OPTIONS.DAT: every entry read is a finite single.
#include "core/AppState.h"
#include "core/OptionsFile.h"
#include "fuzz/FuzzSupport.h"

#include <cmath>

// Stores the input under the options file's name, loads it through the program's reader and
// requires that no entry is NaN or infinite.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::resetState();
    fuzz::placeProgramFile(core::Options_File_Name, data, size);
    core::Read_Options_File();
    for (float value : core::Options.Options_Values)
        fuzz::require(std::isfinite(value), "options entries are finite");
    return 0;
}
