#pragma once
// What the engine's lookups outside a chart computation read, for a thread other than the
// windows'. On the windows' thread they read the loaded reader and fill Loaded.EphemTables'
// day table. While a ThreadLookups::Use lives on another thread, the lookups there read the
// copy of the reader its ThreadLookups holds and fill its day table instead: any number of
// threads may look up at once, each with its own. Every lookup writes into the positions
// its caller gives. What they keep from one call to the next is each thread's own already
// (engine/ThreadMemos.h). A chart computation from a chart other than the current one
// (computeChartPair) keeps to its context as well. The struct ThreadLookups itself is in
// engine/EngineState.h, where Ephemeris_Object() reads it inline. While any ThreadLookups
// exists the loaded day arrays are read by other threads: the windows do not change the
// loaded ephemeris then (ephemerisInUse).
#include "engine/EngineState.h"
