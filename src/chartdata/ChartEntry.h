#pragma once
// InputD's two chart blocks as a value, for runs over many charts that compute each one
// without touching the window: a chart file or a database record is read into the value
// as it would be typed into InputD (the hour rule included), the chart is computed from
// the request it makes, and InputD is given the last one when the run ends.
#include "chartfiles/ChartFileFormat.h"
#include "engine/ChartComputation.h"
#include "engine/ChartRequest.h"

#include <QString>
#include <array>
#include <optional>

namespace platform {
class TextReader;
} // namespace platform

namespace chartdata {

struct ChartEntry {
    chartfiles::ChartFileChart natal, transit;
    // The point selection the chart is computed with, laid out as Geo_Opts (a chart file
    // read into the entry sets five switches of it), and the pass-through numbers a chart
    // file read into it carried.
    QString pointSelection;
    std::array<double, 2> passThrough {};
};

// What InputD's chart blocks hold now, with the point selection (Geo_Opts) and the
// pass-through numbers of the program.
ChartEntry chartEntryOfInputD();
// Writes the entry's charts into InputD's chart blocks (texts and option buttons); the
// program's point selection stays as it is.
void showChartEntry(const ChartEntry& entry);

// The hour rule of an hour field, on a value: an empty text (or one that is no number)
// gets the warning (prompt, title "Warning!") and stays; 0 (midnight) becomes 12 A.M.; 13
// and above lose 12 (again and again) and set P.M.
void applyHourRule(QString& hour, bool& am, const QString& prompt);

// Reads one chart file into the entry as Read_OPT_File(in, 0) reads it into InputD: false
// when the text ends early or an item does not fit (what was read before stays); the point
// switches go to the entry's point selection and the pass-through numbers to the entry's
// (the program's stay as they are).
[[nodiscard]] bool readChartFileInto(platform::TextReader& in, ChartEntry& entry);

// A run over many charts (the research runs). Each chart is read into entry() and its
// request (request()) is computed elsewhere (a research record's computation), without
// writing InputD, the program's settings or a window; when the batch ends, InputD holds the
// entry's charts as they then stand and, when any chart was computed, the windows show the
// last one computed, computed as a Recalc of InputD then computes it (position grid, exact
// aspects, wheels, open windows).
class ChartBatch {
public:
    // The entry as InputD holds it, and everything else a record's request takes (the orbs,
    // harmonics, switches, point selection, house names, aspect capacity, the zodiac, the
    // solar arc, point 20, the progression base, the date order) as InputD, the settings and
    // the other windows hold them now: what the user changes during the batch applies to the
    // next one.
    ChartBatch();
    ~ChartBatch();
    ChartBatch(const ChartBatch&) = delete;
    ChartBatch& operator=(const ChartBatch&) = delete;

    ChartEntry& entry() { return entry_; }
    // The entry made ready for the next chart file read into it: the point selection the
    // batch started with (a chart file's switches apply to its own chart alone).
    ChartEntry& freshEntry()
    {
        entry_.pointSelection = rest_.pointSelection;
        return entry_;
    }
    // The request of the entry as it stands: its two moments (in the date order the batch
    // started with) and its point selection, the rest as when the batch started.
    engine::ChartRequest request() const;
    // Before the first chart of the batch is computed: the text windows close, as a
    // computation from InputD closes them, and what a computation sets beside the chart is
    // set (prepareComputation).
    void starting(const engine::ChartRequest& request);
    // The chart of `entry` was computed (its natal date inside the ephemeris) from
    // `request`, in a pair of its own: its date texts become the charts' date texts. When
    // the batch ends, the charts of the last two whose natal charts were computed are
    // computed again here, in order, into the current chart, as a Recalc of InputD then
    // computes them.
    void computed(const ChartEntry& entry, const engine::ChartRequest& request, const engine::ChartOutcome& outcome);

private:
    ChartEntry entry_;
    engine::ChartRequest rest_;
    int dayMonthOrder_ = 0;
    bool started_ = false;
    bool computed_ = false;
    // The charts of the last two computed, the last at the back.
    std::optional<ChartEntry> computeBefore_, computeAgain_;
};

} // namespace chartdata
