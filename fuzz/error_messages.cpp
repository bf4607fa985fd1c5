// errormsg.txt, the message list.
#include "core/ConfigFiles.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::resetState();
    fuzz::placeProgramFile(core::Error_Message_File_Name, data, size);
    core::Read_Error_Message_File();
    return 0;
}
