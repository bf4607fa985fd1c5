// symbolism.txt, the points' descriptions.
#include "interp/Symbolism.h"

#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    interp::readSymbolismText(fuzz::bytesOf(data, size));
    return 0;
}
