#pragma once
// What the engine's procedures keep from one call to the next on a thread, for calls that
// are handed no memo of their own: one value per thread, so that any number of threads
// compute at once, each with its own. Every memo gives, whatever it holds, the result
// computing afresh would give, bit for bit: none is an input. A chart computation's context
// keeps its own (engine/ChartComputation.h). Held by pointer in detail::threadState
// (engine/EngineState.h).
//
// owner: engine. Written and read by the procedures named beside each member.
#include "engine/ChartAngles.h"
#include "engine/EngineState.h"
#include "engine/Ephemeris.h"
#include "engine/Obliquity.h"
#include "engine/PointSelection.h"
#include "engine/PositionLookup.h"
#include "engine/StationTiming.h"

#include <QString>
#include <array>
#include <memory>

namespace engine {

namespace detail {
// The selection selectionOf read last, keyed on the text it was read from.
struct ReadSelection {
    QString readFrom;
    PointSelection selection;
};
// Held by pointer, as each is a type of the one file that uses it; each such file deletes
// its own.
struct OrbWindows; // the aspect searches' windows of the last two orbs (AspectSearch.cpp)
class SearchDays; // the exact-time searches' kept day values (ExactAspectTiming.cpp)
struct MemoDeleter {
    void operator()(OrbWindows* windows) const;
    void operator()(SearchDays* days) const;
};
} // namespace detail

struct ThreadMemos {
    // sharedObliquities(): the obliquities of date of the lookups outside a chart computation.
    ObliquityMemo obliquities;
    // The series' samples of the motion lookups handed no memo (StationTiming.cpp).
    SeriesSampleMemo seriesSamples;
    // The lookup lists, by centre, and the record of samples asked for of the lookups outside
    // a chart's pass (PositionLookup.cpp).
    std::array<TableLookupList, 2> lists;
    Ephemeris::PrefetchMemo prefetched;
    // typedValue(float): the typed values of singles converted without a memo of their own.
    TypedValueMemo typedValues;
    // inputChartAngles(chart): the angles of the current chart's input.
    AngleMemo inputAngles;
    // selectionOf.
    detail::ReadSelection lastSelection;
    // The aspect searches (made on first use).
    std::unique_ptr<detail::OrbWindows, detail::MemoDeleter> orbWindows;
    // The exact-time searches (made on first use; Forget_Kept_Search_Days empties them).
    std::unique_ptr<detail::SearchDays, detail::MemoDeleter> searchDays;
};
// Makes this thread's memos (the first time a procedure asks for them on the thread); they
// are deleted as the thread ends.
ThreadMemos& makeThreadMemos();
// This thread's memos. A procedure that uses them more than once takes a reference once.
inline ThreadMemos& threadMemos()
{
    ThreadMemos* const memos = detail::threadState.memos.get();
    return memos ? *memos : makeThreadMemos();
}

} // namespace engine
