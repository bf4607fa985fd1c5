#include "engine/ThreadLookups.h"

#include "engine/EphemerisAccess.h"

namespace engine {

ThreadLookups::ThreadLookups()
{
    tables.Ephemeris_Object = Ephemeris_Object().copyForThread();
}

ThreadLookups::~ThreadLookups() = default;

ThreadLookups::Use::Use(ThreadLookups& lookups)
    : previousTables_(detail::threadTables)
    , previous_(detail::threadLookups)
{
    detail::threadTables = &lookups.tables;
    detail::threadLookups = &lookups;
}

ThreadLookups::Use::~Use()
{
    detail::threadTables = previousTables_;
    detail::threadLookups = previous_;
}

PointPositions& lookedUpPositions()
{
    ThreadLookups* const own = detail::threadLookups;
    return own ? own->positions : Current.Positions;
}

} // namespace engine
