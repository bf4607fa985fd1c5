// symbolism.txt, the points' descriptions.
#include "interpstore/Symbolism.h"

#include "fuzz/FuzzSupport.h"

// Hands the input bytes to the symbolism reader and checks nothing of its result.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    interpstore::readSymbolismText(fuzz::bytesOf(data, size));
    return 0;
}
