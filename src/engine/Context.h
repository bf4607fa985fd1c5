#pragma once
// What the engine's procedures work in for one caller: the ephemeris reader they read (the
// loaded one, or a copy of it for a thread of its own), the day table its lookups fill with
// the values they last read, and what the procedures keep from one call to the next to
// spare work (the memos). Every memo gives, whatever it holds, the result computing afresh
// would give, bit for bit: none is an input, and a new context computes what an old one
// does. The caller owns a context and hands it to each procedure; a context serves one
// thread at a time, so two threads with two contexts compute at once.
//
// owner: its caller (the windows' thread: the one of the windows' chart session; a research
// worker, a test or a benchmark: its own). Written and read by the procedures named beside
// each member.
#include "engine/AspectSearch.h"
#include "engine/ChartAngles.h"
#include "engine/EngineState.h"
#include "engine/Ephemeris.h"
#include "engine/HouseRoutines.h"
#include "engine/Obliquity.h"
#include "engine/PointSelection.h"
#include "engine/PositionLookup.h"

#include <array>
#include <memory>

namespace engine {

namespace detail {
// Held by pointer, as each is a type of the one file that uses it; each such file deletes
// its own.
struct OrbWindows; // the aspect searches' windows of the last two orbs (AspectSearch.cpp)
class SearchDays; // the exact-time searches' kept day values (ExactAspectTiming.cpp)
struct LookupMemos; // the position lookups' memos (TableLookups.h)
struct MemoDeleter {
    void operator()(OrbWindows* windows) const;
    void operator()(SearchDays* days) const;
    void operator()(LookupMemos* memos) const;
};
} // namespace detail

class Context {
public:
    // Which reader a context's lookups read: the loaded one (Loaded.EphemTables), for the
    // windows' thread, which loads and changes it; or a copy of it of its own, for another
    // thread (made on the windows' thread, then used on one thread at a time). While a
    // context with a copy exists another thread may read the loaded day arrays and the
    // tables' bytes, so the windows do not change the loaded ephemeris (ephemerisInUse).
    enum class Reader { Loaded, OwnCopy };
    explicit Context(Reader reader = Reader::Loaded);
    ~Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    // The reader its lookups read (the loaded one is made on first use).
    Ephemeris& reader()
    {
        if (ownReader_)
            return *ownReader_;
        auto& loaded = Loaded.EphemTables.Ephemeris_Object;
        return loaded ? *loaded : createEphemerisObject();
    }

    // The values and motions the table lookups last read, body number x slot: 0 geo
    // longitude, 1 declination, 2 its motion, 3 geo longitude motion, 4 helio longitude, 5
    // its motion, 6 helio latitude, 7 its motion (a chart's passes and the lookups outside
    // them alike).
    EphemDayTable Ephem_Day_Table {};

    // The memos.
    // The true obliquities of date of the lookups that derive a declination.
    ObliquityMemo obliquities;
    // The angles of the natal and the transit chart last asked for, and the typed values of
    // their inputs (ChartAngles.cpp).
    AngleMemo angles;
    // The reader's record of the samples last asked for (the position lookups).
    Ephemeris::PrefetchMemo prefetched;
    // The position lookups' memos (made on first use): the lists of table lookups of the
    // passes, the series' samples, the nutation's rates and the tables' polynomials of the
    // precise places and motions (each kept for the tables it was formed from).
    std::unique_ptr<detail::LookupMemos, detail::MemoDeleter> lookupMemos;
    // The later positions and pairable points of a chart's aspect searches.
    SharedLaterPositions laterPositions;
    // The cusp order and sector labels of the house labels.
    HouseLabelMemo houseLabels;
    // The selection read last (selectionOf).
    SelectionMemo selections;
    // The aspect searches' windows (made on first use).
    std::unique_ptr<detail::OrbWindows, detail::MemoDeleter> orbWindows;
    // The exact-time searches' days (made on first use; Forget_Kept_Search_Days empties them).
    std::unique_ptr<detail::SearchDays, detail::MemoDeleter> searchDays;

private:
    std::unique_ptr<Ephemeris> ownReader_;
};

} // namespace engine
