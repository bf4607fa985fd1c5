#pragma once
// InputD's two chart blocks as a value, for runs over many charts that compute each one
// without touching the window: a chart file or a database record is read into the value
// as it would be typed into InputD (the hour rule included), the chart is computed from
// the request it makes, and InputD is given the last one when the run ends.
#include "chartfiles/ChartFileFormat.h"
#include "engine/ChartComputation.h"
#include "engine/ChartRequest.h"

#include <QString>
#include <optional>

namespace platform {
class TextReader;
} // namespace platform

namespace chartdata {

struct ChartEntry {
    chartfiles::ChartFileChart natal, transit;
};

// What InputD's chart blocks hold now.
ChartEntry chartEntryOfInputD();
// Writes the entry into InputD's chart blocks (texts and option buttons).
void showChartEntry(const ChartEntry& entry);

// The hour rule of an hour field, on a value: an empty text (or one that is no number)
// gets the warning (prompt, title "Warning!") and stays; 0 becomes 12 with A.M./P.M.
// unchanged; 13 and above lose 12 (again and again) and set P.M.
void applyHourRule(QString& hour, bool& am, const QString& prompt);

// Reads one chart file into the entry as Read_OPT_File(in, 0) reads it into InputD: false
// when the text ends early or an item does not fit (what was read before stays); the point
// switches go to Geo_Opts and the pass-through numbers as that reader leaves them.
[[nodiscard]] bool readChartFileInto(platform::TextReader& in, ChartEntry& entry);

// A run over many charts (the research runs). Each chart is read into entry() and its
// request (request()) is computed elsewhere (a research record's computation), without
// writing InputD or redrawing a window; when the batch ends, InputD holds the entry as it
// then stands and, when any chart was computed, the windows show the last one computed
// (position grid, exact aspects, wheels, open windows).
class ChartBatch {
public:
    // The entry as InputD holds it, and the rest of the requests (orbs, harmonics,
    // switches, the zodiac, the solar arc, point 20, the progression base) as InputD and the
    // other windows hold them now.
    ChartBatch();
    ~ChartBatch();
    ChartBatch(const ChartBatch&) = delete;
    ChartBatch& operator=(const ChartBatch&) = delete;

    ChartEntry& entry() { return entry_; }
    // The request of the entry as it stands: its two moments and the point selection as
    // Geo_Opts holds it now (a chart file read may change it), the rest as when the batch
    // started.
    engine::ChartRequest request() const;
    // Before the first chart of the batch is computed: the text windows close, as a
    // computation from InputD closes them, and what a computation sets beside the chart is
    // set (prepareComputation).
    void starting(const engine::ChartRequest& request);
    // A chart of the batch was computed (its natal date inside the ephemeris), in a pair of
    // its own: its date texts become the charts' date texts. When the batch ends, the last
    // two whose natal charts were computed are computed again here, in order, into the
    // current chart, which then is as a batch computed into it one by one would leave it.
    void computed(const engine::ChartRequest& request, const engine::ChartOutcome& outcome);

private:
    ChartEntry entry_;
    engine::ChartRequest rest_;
    bool started_ = false;
    bool computed_ = false;
    // The last two computed, the last at the back.
    std::optional<engine::ChartRequest> computeBefore_, computeAgain_;
};

} // namespace chartdata
