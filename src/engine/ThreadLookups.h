#pragma once
// What the engine's lookups outside a chart computation read and write, for a thread other
// than the windows'. On the windows' thread they read the loaded reader and write the
// current chart's Positions and Loaded.EphemTables' day table. While a ThreadLookups::Use
// lives on another thread, the lookups there read the copy of the reader its ThreadLookups
// holds and write its places and day table instead: any number of threads may look up at
// once, each with its own. What they keep from one call to the next is each thread's own
// already (engine/ThreadMemos.h). A chart computation from a chart other than the current
// one (computeChartPair) keeps to its context as well.
#include "engine/EngineState.h"

namespace engine {

struct ThreadLookups {
    // Made on the windows' thread, with a copy of the loaded reader (engine::Ephemeris_Object).
    ThreadLookups();
    ~ThreadLookups();
    ThreadLookups(const ThreadLookups&) = delete;
    ThreadLookups& operator=(const ThreadLookups&) = delete;

    // Puts `lookups` in force on the calling thread for its lifetime (one at a time per
    // thread, and each ThreadLookups on one thread at a time).
    class Use {
    public:
        explicit Use(ThreadLookups& lookups);
        ~Use();
        Use(const Use&) = delete;
        Use& operator=(const Use&) = delete;

    private:
        EphemTableState* previousTables_;
        ThreadLookups* previous_;
    };

    EphemTableState tables; // its reader, day table, last values read, calculation error
    PointPositions positions; // what Get_Geo_Positions_Of / Get_Helio_Positions_Of write
};

// The places the lookups outside a chart's pass last wrote on this thread: those of the
// ThreadLookups in force, else the current chart's Positions.
PointPositions& lookedUpPositions();

} // namespace engine
