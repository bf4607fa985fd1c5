#pragma once
// The windows the ephemeris workshop opens from its menu: any open instance unloaded, a
// fresh one shown, modeless, owned by the workshop window (by the main window when no
// owner is given), reachable as app::loadedForm<W>() until it is unloaded.
#include "app/Forms.h"

namespace ephemtools {

template <class W>
W* openWorkshopForm(QWidget* owner)
{
    app::unloadForm<W>();
    W* window = new W(owner ? owner : app::ownerWindow());
    window->setWindowFlag(Qt::Window, true);
    app::formSlot<W>() = window;
    window->show();
    window->raise();
    return window;
}

// The fixed-point windows' place: 650 twips below the workshop window's top, their left
// edge that same top plus 15 twips.
inline void placeBelowWorkshop(QWidget* window)
{
    if (QWidget* workshop = window->parentWidget())
        window->move(workshop->y() + 1, workshop->y() + 650 / 15);
}

}  // namespace ephemtools
