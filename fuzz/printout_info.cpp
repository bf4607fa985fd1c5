// infoforprintout.txt, the print-out heading.
#include "core/ConfigFiles.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::resetState();
    fuzz::placeProgramFile(app::Printout_Info_File_Name, data, size);
    app::Read_Printout_Info_File();
    return 0;
}
