#pragma once
// Windows of the synchronization tools that are not built yet, by the names their callers
// use. Each does nothing until its window lands; the window's owner then replaces its
// stand-in in PendingWindows.cpp (and removes it from here), so every caller is wired in
// this one place.

namespace synch {

// The small synchronization wheels wheels_small_geo and wheels_small_helio: the openers
// of the four view buttons of Synch_Ratings, and their unloading by "Wizard/Synch".
void Show_Synch_SGL_Window();
void Show_Synch_DGL_Window();
void Show_Synch_SHL_Window();
void Show_Synch_DHL_Window();
void Unload_Small_Synch_Wheels();

// The small symmetry wheels wheels_small_sym_geo (natal and VUZ patterns in geocentric
// longitude) and wheels_small_sym_helio (heliocentric): the openers of the four view
// buttons of Symmetry_form.
void Show_SGL_Symmetry_Wheel();
void Show_DGL_Symmetry_Wheel();
void Show_SHL_Symmetry_Wheel();
void Show_DHL_Symmetry_Wheel();

} // namespace synch
