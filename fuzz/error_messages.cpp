// errormsg.txt, the message list. The reader sets the message list afresh and reads
// nothing else that changes: the shared state is reset once.
#include "core/ConfigFiles.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool ready = [] {
        fuzz::resetState();
        return true;
    }();
    (void)ready;
    fuzz::placeProgramFile(core::Error_Message_File_Name, data, size);
    core::Read_Error_Message_File();
    return 0;
}
