/*
 * Counts the contexts that own a reader copy.
 */
#include "engine/Context.h"

#include "engine/EphemerisAccess.h"

namespace engine {

Context::Context(Reader reader)
{
    if (reader == Reader::OwnCopy) {
        // ownReader_ is still null, so reader() returns the loaded one.
        ownReader_ = this->reader().copyForThread();
        ++Loaded.Thread_Readers;
    }
}

Context::~Context()
{
    if (ownReader_)
        --Loaded.Thread_Readers;
}

} // namespace engine
