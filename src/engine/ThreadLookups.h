#pragma once
// What the engine's lookups outside a chart computation read and write, for a thread other
// than the windows'. On the windows' thread they read the loaded reader and write the
// current chart's Positions and Loaded.EphemTables' day table. While a ThreadLookups::Use
// lives on another thread, the lookups there read the copy of the reader its ThreadLookups
// holds and write its places and day table instead: any number of threads may look up at
// once, each with its own. What they keep from one call to the next is each thread's own
// already (engine/ThreadMemos.h). A chart computation from a chart other than the current
// one (computeChartPair) keeps to its context as well. The struct ThreadLookups itself is
// in engine/EngineState.h, where Ephemeris_Object() reads it inline. While any ThreadLookups
// exists the loaded day arrays are read by other threads: the windows do not change the
// loaded ephemeris then (ephemerisInUse).
#include "engine/EngineState.h"

namespace engine {

// The places the lookups outside a chart's pass last wrote on this thread: those of the
// ThreadLookups in force, else the current chart's Positions.
PointPositions& lookedUpPositions();

} // namespace engine
