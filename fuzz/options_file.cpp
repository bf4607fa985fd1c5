// OPTIONS.DAT: every entry read is a finite single.
#include "core/AppState.h"
#include "core/OptionsFile.h"
#include "fuzz/FuzzSupport.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::resetState();
    fuzz::placeProgramFile(app::Options_File_Name, data, size);
    app::Read_Options_File();
    for (float value : app::Options.Options_Values)
        fuzz::require(std::isfinite(value), "options entries are finite");
    return 0;
}
