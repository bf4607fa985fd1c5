#pragma once
// Windows of the synchronization tools that are not built yet, by the names their callers
// use. Each does nothing until its window lands; the window's owner then replaces its
// stand-in in PendingWindows.cpp (and removes it from here), so every caller is wired in
// this one place.
#include <QList>
#include <QStringList>

namespace synch {

// The small synchronization wheels wheels_small_geo and wheels_small_helio: the openers
// of the four view buttons of Synch_Ratings, and their unloading by "Wizard/Synch".
void Show_Synch_SGL_Window();
void Show_Synch_DGL_Window();
void Show_Synch_SHL_Window();
void Show_Synch_DHL_Window();
void Unload_Small_Synch_Wheels();

// The planet-priority window PlanetPriorities_Opt and the planet-list window Syn_Opt:
// unload and show anew (the buttons of Synch_Ratings), unload ("Wizard/Synch").
void openPlanetPriorities_Opt();
void openSyn_Opt();
void unloadPlanetPriorities_Opt();
void unloadSyn_Opt();
// Syn_Opt's check boxes in index order (loading the window when it is not loaded).
void synOptBoxes(QStringList& captions, QList<bool>& ticked);

} // namespace synch
