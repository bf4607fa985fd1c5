#pragma once
// The synchronization search: the selected points of the natal and the transit chart on
// a short scale per coordinate (a longitude within its sign, 0 up to 30; a declination or
// latitude without its sign), grouped when they lie within the coordinate's outer orb of
// an anchor; a group of at least three points with both charts in it is a
// synchronization. Then the rating by planet priorities, and the split of a group into
// point numbers for the synastry report.
//
// The search reads the positions of the chart pair its caller gives (the windows give the
// current chart) of the points that pair's computation computed (engine::ComputedPoints: a
// slot of any other point holds no value of this chart), the point lists
// (synchcalc::Selection), Geo_Opts and the priorities; it writes
// synchcalc::Results and the listing files reports/synch_<tag>.txt, and returns the texts
// the synchronization window shows (synch/SynchRuns.h puts them into its panes).
#include "engine/ChartComputation.h"
#include "engine/EngineState.h"

#include <QString>
#include <array>
#include <cstdint>

namespace synchcalc {

// Per coordinate 0..3: tag of the listing file ("gl", "gd", "hl", "hlat") and title
// ("Geo longitude synchronization", ...).
QString coordinateTag(int coordinate);
QString coordinateTitle(int coordinate);

// The orb of an orb box's text: its leading number as a Single (0 when there is none).
float synchOrb(const QString& text);

// What one day's search gives the synchronization window: each text after the header
// (synchHeader(true)), with CR LF line ends.
struct SynchDayTexts {
    QString natalListing; // the natal listing, for the pane RichText1
    QString transitListing; // the transit listing, for RichText2
    QString report; // the report, for the results pane RichText4
};

// The whole search for the charts now computed, with the outer orbs of the four
// coordinates: rebuilds synchcalc::Results, writes the four listing files and returns the
// header with the natal listing, with the transit listing and with the report.
SynchDayTexts CalculateSynchOneDay(
    const engine::ChartPair& chart, const engine::ComputedPoints& computed, const std::array<float, 4>& orbs);

// The search itself with the given orbs (no header, no panes): the result tables, the
// report and listing texts, and the listing files.
void searchSynchronizations(
    const engine::ChartResults& chart, const engine::ComputedPoints& computed, const std::array<float, 4>& orbs);

// The header of the report and listings: the natal and transit chart lines, an empty line
// and "Synch file used = " with the file name part of OutputNameFile_SynchOpt, or, when
// fromFormLine and Synch_From_Form are set, "from Select Synch Planets form".
QString synchHeader(const engine::ChartPair& chart, bool fromFormLine);

// Rates the natal-transit groups of the last search by planet priorities, sorts them
// (highest first), fills Geo_Synch_Priority and Helio_Synch_Priority and returns the
// prioritized report (the text of the window's results pane).
QString Rearrange_Sync_Data(const engine::ChartPair& chart);

// The point numbers of the members of group Group of coordinate Coordinate into
// synchcalc::KeyPlanets (entries from 1); counts 0 for a group that does not exist.
void Get_Interp_Key_Planets(std::int16_t& Group, std::int16_t& Coordinate);

// The once-per-run notices of the search: a selection past Max_Synch_Entries, a
// coordinate past Max_Synch_Groups, a listing file that cannot be written. A run
// (SynchRun) calls it as it starts, so each is said once per run.
void resetSynchNotices();

// While one lives, every search keeps the texts of the four listing files instead of
// writing them, and the last text of each is written when it ends. A run that searches
// day after day replaces the listings at every search and keeps only the last day's: so
// they are written once, not four times a day (each write a flush to the disk).
class DeferredListingFiles {
public:
    DeferredListingFiles();
    ~DeferredListingFiles();
    DeferredListingFiles(const DeferredListingFiles&) = delete;
    DeferredListingFiles& operator=(const DeferredListingFiles&) = delete;

private:
    bool outermost_;
};

} // namespace synchcalc
