#pragma once
// Registration of the chart data entry with the layers below it: the engine's hooks into
// InputD (chart input readers, control texts and values, the position grid fill). The
// start-up calls installServices() once per run, before it shows InputD.
namespace chartdata {

// Resets this subsystem's run state and installs its engine hooks. The hooks reach InputD
// through inputD(), which creates the window on first use.
void installServices();

// Start-up: shows InputD (creating it), enables its heliocentric controls, puts the focus
// on its name field.
void Show_InputD();
void Enable_InputD_Helio_Controls();
void Focus_InputD_Name();

} // namespace chartdata
