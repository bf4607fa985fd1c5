#pragma once
// The openers of the four small wheel windows (SmallWheelWindows.h), by the names their
// callers use: the view buttons of Synch_Ratings and Symmetry_form and the windows' own
// paging and degree menus. Each stages the display data of its mode and shows the window
// afresh, owned by the main window.

namespace synch {

// wheels_small_geo and wheels_small_helio: natal-only groups (S) or natal-transit groups
// (D), and their unloading by "Wizard/Synch".
void Show_Synch_SGL_Window();
void Show_Synch_DGL_Window();
void Show_Synch_SHL_Window();
void Show_Synch_DHL_Window();
void Unload_Small_Synch_Wheels();

// wheels_small_sym_geo and wheels_small_sym_helio: natal patterns (S) or natal-and-transit
// patterns (D). Elsewhere called Show_Sym_SGL_Window, Show_Sym_DGL_Window,
// Show_Sym_SHL_Window and Show_Sym_DHL_Window.
void Show_SGL_Symmetry_Wheel();
void Show_DGL_Symmetry_Wheel();
void Show_SHL_Symmetry_Wheel();
void Show_DHL_Symmetry_Wheel();

} // namespace synch
