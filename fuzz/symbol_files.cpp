// The symbol files (symbols1.txt, symbolslinkages1.txt, ...), the phrases of the natal
// interpretations: read into two of the tables. The reader empties its table before it
// reads, so the tables need no reset between inputs.
#include "fuzz/FuzzSupport.h"
#include "interpstore/StoreState.h"
#include "interpstore/SymbolFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool ready = [] {
        (void)fuzz::programFolder(); // messages answered silently
        fuzz::resetState();
        return true;
    }();
    (void)ready;
    const QByteArray bytes = fuzz::bytesOf(data, size);
    for (int table : { 0, 5 })
        interpstore::readSymbolsText(table, bytes);
    return 0;
}
