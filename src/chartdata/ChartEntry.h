#pragma once
// InputD's two chart blocks as a value, for runs over many charts that compute each one
// without touching the window: a chart file or a database record is read into the value
// as it would be typed into InputD (the hour rule included), the chart is computed from
// the request it makes, and InputD is given the last one when the run ends.
#include "chartfiles/ChartFileFormat.h"
#include "engine/ChartComputation.h"
#include "engine/ChartRequest.h"

#include <QString>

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

// A run over many charts (the research runs). Each chart is read into entry() and
// computed by compute() without writing InputD or redrawing a window; when the batch
// ends, InputD holds the last chart read and, when any chart was computed, the windows
// show the last one computed (position grid, exact aspects, wheels, open windows).
class ChartBatch {
public:
    ChartBatch();
    ~ChartBatch();
    ChartBatch(const ChartBatch&) = delete;
    ChartBatch& operator=(const ChartBatch&) = delete;

    ChartEntry& entry() { return entry_; }
    // The request of the entry, the rest (orbs, harmonics, switches, selection) as InputD
    // holds it.
    engine::ChartRequest request() const;
    // Computes the entry's chart pair and puts its natal chart into the display arrays.
    // Says nothing: the outcome holds what the computation met (natalComputed false when
    // the natal date lies outside the ephemeris), for the run to write or show.
    engine::ChartOutcome compute();

private:
    ChartEntry entry_;
    bool computed_ = false;
};

} // namespace chartdata
