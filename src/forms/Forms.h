#pragma once
// Windows reached through one default instance per window class, created on first use
// and alive until unloaded, as every window of the program is reached.
//
//   forms::form<frmPivot>()          the instance, loading it (constructing it) when needed
//   forms::loadedForm<frmPivot>()    the instance, or nullptr when it is not loaded
//   forms::isCurrentForm(this)       in a destructor: no fresh instance has replaced this one
//   forms::unloadForm<frmPivot>()    closes and releases it (safe from its own handlers)
//   forms::openForm<frmPivot>()      the menu pattern: unload when loaded, load afresh and
//                                  show modeless, owned by the main window
//
// A window class W is constructed as W(QWidget* owner); its constructor is its load
// handler, which makes it with OwnedWindowFlags. Owned windows are top-level windows whose
// owner is the main window (or the window that opened them), so they close with it, are
// found by name beneath it, and stay in front of it (ownWindow).
#include "forms/ProgramRun.h"

#include <QHideEvent>
#include <QPointer>
#include <QWidget>

namespace forms {

// The window flags every owned window is made with, QWidget(owner, OwnedWindowFlags): a
// dialog-type window, which the window manager keeps above its owner and leaves out of the
// task bar (a plain Qt::Window falls behind the main window, which fills the screen, at
// the first click on it), with a main window's minimize, maximize and close boxes. Made
// so, a window is shown once (a type changed after showing hides and shows it again).
inline constexpr Qt::WindowFlags OwnedWindowFlags = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
    | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;

// Makes a top-level window with a parent an owned window: whenever the program shows it,
// it is kept within the available area of its screen, frame included, with its title bar
// below the main window's menu bar (a window already shown, one that shows itself while it
// loads, is kept there at once), as it is shown and again once the window manager has
// framed it. The window keeps the type it was made with (OwnedWindowFlags, or a dialog's
// own).
void ownWindow(QWidget* window);

// Shows a window (a progress window) centred over the window that raised it: the window a
// run's dialogs open over (platform::DialogsOver), else the window the user is in, else its
// owner's window; on the screen and below the main window's menu bar where it would cover
// that bar. A window already shown stays where it is.
void showCentred(QWidget* window);

// Opens every dialog the program shows unowned (message boxes, the file, input, colour
// and printer dialogs) centred over the window that raised it, within the screen and below
// the main window's menu bar, and keeps it there as owned windows are kept; on while the
// run has a main window (setOwnerWindow).
void keepDialogsInView(bool on);

template <class W> QPointer<W>& formSlot()
{
    static QPointer<W> instance;
    return instance;
}

template <class W> W* loadedForm()
{
    return formSlot<W>().data();
}

// True while no other instance of W has been loaded in place of `window`. An unloaded
// window is deleted later, after a fresh load may have replaced it; its destructor asks
// this before clearing shared state (an open flag) that now belongs to its successor.
template <class W> bool isCurrentForm(const W* window)
{
    const W* loaded = loadedForm<W>();
    return !loaded || loaded == window;
}

template <class W> void unloadForm()
{
    QPointer<W>& slot = formSlot<W>();
    if (W* window = slot.data()) {
        slot = nullptr;
        releaseWindow(window);
    }
}

// The instance of W owned by `owner` (a run's window, so that W stays in front of it; the
// main window when null), loaded afresh when the one loaded has another owner.
template <class W> W* formOwnedBy(QWidget* owner)
{
    if (!owner)
        owner = ownerWindow();
    if (const W* loaded = loadedForm<W>(); loaded && loaded->parentWidget() != owner)
        unloadForm<W>();
    QPointer<W>& slot = formSlot<W>();
    if (!slot) {
        W* window = new W(owner);
        ownWindow(window);
        slot = window;
    }
    return slot.data();
}

template <class W> W* form()
{
    if (W* loaded = loadedForm<W>())
        return loaded;
    return formOwnedBy<W>(nullptr);
}

// A window's unload steps run however it closes (its close box, a command, the menu's
// unload-and-reopen), from its hideEvent: true once, when the program hid it (not a
// minimize) while the main window stands; its slot is then released.
template <class W> bool hiddenForUnload(W* window, const QHideEvent* event, bool& unloaded)
{
    if (event->spontaneous() || unloaded || !ownerWindow())
        return false;
    unloaded = true;
    if (loadedForm<W>() == window)
        formSlot<W>() = nullptr;
    return true;
}

template <class W> W* openForm()
{
    unloadForm<W>();
    W* window = form<W>();
    window->show();
    window->raise();
    return window;
}

} // namespace forms
