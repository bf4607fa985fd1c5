/*
 * Each body here is empty, so callers link and run, and a call in whatever order changes nothing.
 */
#include "synch/PendingWindows.h"

namespace synch {

void Show_Synch_SGL_Window() { }
void Show_Synch_DGL_Window() { }
void Show_Synch_SHL_Window() { }
void Show_Synch_DHL_Window() { }
void Unload_Small_Synch_Wheels() { }

void Show_SGL_Symmetry_Wheel() { }
void Show_DGL_Symmetry_Wheel() { }
void Show_SHL_Symmetry_Wheel() { }
void Show_DHL_Symmetry_Wheel() { }

} // namespace synch
