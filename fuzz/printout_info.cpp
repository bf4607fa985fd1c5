// infoforprintout.txt, the print-out heading.
#include "core/ConfigFiles.h"
#include "fuzz/FuzzSupport.h"

// Places the input as the print-out heading file and reads it from freshly reset state.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::resetState();
    fuzz::placeProgramFile(core::Printout_Info_File_Name, data, size);
    core::Read_Printout_Info_File();
    return 0;
}
