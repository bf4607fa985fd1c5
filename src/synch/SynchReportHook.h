#pragma once
// The synastry report of a synchronization group, which the interpretation windows own:
// the small synchronization wheels' "&Interpretations" menu item calls
// ReportHook.Show_Synch_Interps(0) on the geocentric wheel and (1) on the heliocentric
// wheel. The interpretation windows install it at start-up; empty = nothing happens.
#include <functional>

namespace synch {

// owner: interp (installed by interp::installReportHooks); called by the small wheels.
struct SynchReportHook {
    // With an interpretation kind chosen, shows frmDisplaySynchInterps afresh with the
    // report of the group on show (Synch_Number_sgl or Synch_Number_shl); without, disables
    // the main window's "Display/Edit/Print Interpretations".
    std::function<void(int helio)> Show_Synch_Interps;
};
inline SynchReportHook ReportHook;

} // namespace synch
