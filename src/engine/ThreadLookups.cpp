#include "engine/ThreadLookups.h"

#include "engine/EphemerisAccess.h"

namespace engine {

ThreadLookups::ThreadLookups()
{
    tables.Ephemeris_Object = Ephemeris_Object().copyForThread();
}

ThreadLookups::~ThreadLookups() = default;

ThreadLookups::Use::Use(ThreadLookups& lookups)
    : previous_(detail::threadLookups)
{
    detail::threadLookups = &lookups;
}

ThreadLookups::Use::~Use()
{
    detail::threadLookups = previous_;
}

PointPositions& lookedUpPositions()
{
    ThreadLookups* const own = detail::threadLookups;
    return own ? own->positions : Current.Positions;
}

} // namespace engine
