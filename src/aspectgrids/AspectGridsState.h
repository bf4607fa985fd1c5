#pragma once
// Shared state of the aspect lists and grids: the result sets of the exact-aspect runs
// within time, the open flag of the point-aspect list and the calls the runs make into
// windows of other subsystems. One struct per lifetime, each an inline variable; `X = {}`
// resets it.
//
// owner: aspectgrids. Read by the aspect grid windows, the wheels' aspect lines and the
// list of every aspect of a clicked point; reordered in place by the grid sorts.
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

namespace aspectgrids {

class AspectGridWindow;

// One within-time result set: the aspect rows of its source family (Planet1, Planet2,
// AspCode, Orb copied unchanged) plus Time, the days from the chart's moment to the exact
// moment rounded to hundredths (9999: none found), and Text, the local date and time of
// that moment ("***" when none). Rows 0..Num_Aspects stand from row 0 without gaps; later
// rows hold 0 and empty texts. Time and Text always belong to the aspect of their own row.
struct WithinTimeFamily {
    std::vector<double> Planet1, Planet2, AspCode, Orb, Time;
    std::vector<QString> Text;
    // Rows stored (the count before the first row whose Planet1 is 0).
    int count() const;
    // Rows 0..lastRow, all zero and empty.
    void reset(int lastRow);
};

// owner: aspectgrids (the eight runs of Find_All_Aspects_Within_Time). The program's names
// map as WT_NN_Long_Planet1 = WithinTime.WT_NN_Long.Planet1 ... WT_TN_HLat_Text =
// WithinTime.WT_TN_HLat.Text. They belong to the chart on show only while
// chartdata::session().Current.ChartRun.Within_Time_Done is 1.
struct WithinTimeResults {
    WithinTimeFamily WT_NN_Long, WT_NN_Decl, WT_NN_HLong, WT_NN_HLat;
    WithinTimeFamily WT_TN_Long, WT_TN_Decl, WT_TN_HLong, WT_TN_HLat;
};
inline WithinTimeResults WithinTime;

// owner: aspectgrids (the point-aspect list window DataGrdAspects). 1 while it is loaded.
struct GridWindowFlags {
    int AspectsGrid_Open = 0;
    // The four list windows DataGrdLongAspects, DataGrdDeclAspects and their crucial twins:
    // 1 from load to unload. Sort columns order their combined (duo-wheel) lists; 2 at start.
    int LongGrid_Open = 0, DeclGrid_Open = 0, LongCrucialGrid_Open = 0, DeclCrucialGrid_Open = 0;
    std::int16_t LongGrid_Sort_Column = 2, DeclGrid_Sort_Column = 2, LongCrucialGrid_Sort_Column = 2,
                 DeclCrucialGrid_Sort_Column = 2;
};
inline GridWindowFlags GridFlags;

// owner: aspectgrids (Combine_Long_Aspects / Combine_Decl_Aspects build it,
// Fill_Combined_Aspect_Grid sorts it in place). The combined geocentric + heliocentric list
// of the duo-wheel display; entries 0..Combined_Count-1. Kind " " geocentric, "H" helio.
// Sized for both families it merges, so no aspect of either is lost.
struct CombinedAspectList {
    std::vector<double> Combined_Planet1, Combined_Planet2, Combined_AspCode, Combined_Orb, Combined_Time;
    std::vector<QString> Combined_Text, Combined_Kind;
    int Combined_Count = 0;
};
inline CombinedAspectList Combined;

// The glyph whose aspects the point-aspect list shows, written by the left click on a
// large wheel: Clicked_Point its point code (transit point n as Num_Points + n),
// Clicked_Decl 1 for a declination glyph, Duo_Clicked_Helio 1 when the click fell on the
// duo window's heliocentric wheel. They stay until the next click.
struct ClickedGlyph {
    std::int16_t Clicked_Point = 0;
    std::int16_t Clicked_Decl = 0;
    std::int16_t Duo_Clicked_Helio = 0;
};
inline ClickedGlyph Clicked;

// Calls of the runs into windows of other subsystems, installed by
// installAspectGridHooks(); empty = the default named beside each.
struct AspectGridCalls {
    // True when the time-orb filter drops aspects: its window is open with "On" set and
    // InputD's "Exact" is ticked. Empty: the filter is off.
    std::function<bool()> timeOrbFilterApplies;
    // 1 while the duo wheel window is the wheel in use (Duo_Wheel_Shown). Empty: 0.
    std::function<int()> duoWheelShown;
    // The interpretation of the window's clicked row (its grid's current row), installed
    // by the interpretation windows: column 1 of the four list windows, any column but 0
    // of DataGrdAspects. Empty: such clicks do nothing.
    std::function<void(AspectGridWindow& window)> interpretRow;
    // The fixed-star view's redraw, the last step of Refresh_Open_Windows; installed by the
    // view (unions::installStarScopeHooks), which redraws only while it is open. Empty:
    // nothing.
    std::function<void()> refreshStarScope;
    // The Arabic parts report rebuilt for the new chart when its window is open, a step of
    // Refresh_Open_Windows; installed by predictive::installPredictiveHooks. Empty: nothing.
    std::function<void()> refreshArabicParts;
};
inline AspectGridCalls GridHooks;

} // namespace aspectgrids
