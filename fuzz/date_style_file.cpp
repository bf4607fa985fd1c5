// datestyle.key.
#include "core/ConfigFiles.h"
#include "fuzz/FuzzSupport.h"

// Resets the shared state, stores the input as the date-style file and runs its reader.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::resetState();
    fuzz::placeProgramFile(core::Date_Style_File_Name, data, size);
    (void)core::Read_Date_Style_File();
    return 0;
}
