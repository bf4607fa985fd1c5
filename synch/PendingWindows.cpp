#include "synch/PendingWindows.h"

namespace synch {

void Show_Synch_SGL_Window() { }
void Show_Synch_DGL_Window() { }
void Show_Synch_SHL_Window() { }
void Show_Synch_DHL_Window() { }
void Unload_Small_Synch_Wheels() { }

void openPlanetPriorities_Opt() { }
void openSyn_Opt() { }
void unloadPlanetPriorities_Opt() { }
void unloadSyn_Opt() { }
void synOptBoxes(QStringList& captions, QList<bool>& ticked)
{
    captions.clear();
    ticked.clear();
}

} // namespace synch
