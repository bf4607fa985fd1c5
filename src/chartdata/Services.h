#pragma once
// The chart data entry's start of run: its state reset, and the start-up's calls to show
// InputD. The start-up calls installServices() once per run, before it shows InputD.
namespace chartdata {

// Resets this subsystem's run state.
void installServices();

// Start-up: shows InputD (creating it), enables its heliocentric controls, puts the focus
// on its name field.
void Show_InputD();
void Enable_InputD_Helio_Controls();
void Focus_InputD_Name();

} // namespace chartdata
