/*
 * Gives a thread its own copy of the ephemeris reader, counted in Loaded.Thread_Readers while it
 * lives; nested Use scopes put back the one before.
 */
#include "engine/ThreadLookups.h"

#include "engine/EphemerisAccess.h"

namespace engine {

ThreadLookups::ThreadLookups()
{
    tables.Ephemeris_Object = Ephemeris_Object().copyForThread();
    ++Loaded.Thread_Readers;
}

ThreadLookups::~ThreadLookups()
{
    --Loaded.Thread_Readers;
}

ThreadLookups::Use::Use(ThreadLookups& lookups)
    : previous_(detail::threadState.lookups)
{
    detail::threadState.lookups = &lookups;
}

ThreadLookups::Use::~Use()
{
    detail::threadState.lookups = previous_;
}

} // namespace engine
