#pragma once
// The windows the ephemeris workshop opens from its menu: any open instance unloaded, a
// fresh one shown, modeless, owned by the workshop window (by the main window when no
// owner is given), reachable as forms::loadedForm<W>() until it is unloaded. A window
// whose place is that of another window the workshop shows (the two fixed-point windows
// share theirs) opens beside it.
#include "forms/Forms.h"
#include "platform/ui/Twips.h"

#include <QEvent>
#include <QHideEvent>
#include <QResizeEvent>
#include <QWidget>

namespace ephemtools {

template <class W> W* openWorkshopForm(QWidget* owner)
{
    forms::unloadForm<W>();
    W* window = new W(owner ? owner : forms::ownerWindow());
    forms::ownWindow(window);
    forms::formSlot<W>() = window;
    const QRect place = platform::ui::frameRect(window);
    for (const QWidget* other : window->parentWidget()->template findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (other != window && other->isWindow() && other->isVisible()
            && platform::ui::frameRect(other).topLeft() == place.topLeft())
            window->move(platform::ui::besideWindow(window, place.size(), other).topLeft());
    window->show();
    window->raise();
    return window;
}

// The base of the workshop's tool windows W: Form_Resize runs on every resize and when
// the window loses the focus (Form_Deactivate); hiding the window for good unloads it
// (Form_Unload), so the next opening loads it afresh.
template <class W> class WorkshopToolWindow : public QWidget {
public:
    explicit WorkshopToolWindow(QWidget* owner)
        : QWidget(owner, forms::OwnedWindowFlags)
    { }

protected:
    virtual void Form_Resize() { }
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        Form_Resize();
    }
    void changeEvent(QEvent* event) override
    {
        QWidget::changeEvent(event);
        if (event->type() == QEvent::ActivationChange && !isActiveWindow())
            Form_Resize();
    }
    void hideEvent(QHideEvent* event) override
    {
        QWidget::hideEvent(event);
        forms::hiddenForUnload(static_cast<W*>(this), event, unloaded_);
    }

private:
    bool unloaded_ = false;
};

// The fixed-point windows' place: 650 twips below the workshop window's top, their left
// edge that same top plus 15 twips.
inline void placeBelowWorkshop(QWidget* window)
{
    if (QWidget* workshop = window->parentWidget())
        window->move(workshop->y() + 1, workshop->y() + 650 / 15);
}

} // namespace ephemtools
