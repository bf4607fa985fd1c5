// symbolism.txt, the points' descriptions.
#include "fuzz/FuzzSupport.h"
#include "interp/Symbolism.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    interp::readSymbolismText(fuzz::bytesOf(data, size));
    return 0;
}
