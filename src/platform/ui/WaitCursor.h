#pragma once
// The hourglass pointer for the length of a scope: set when made, restored when it goes
// (also when the scope is left by an exception). Scopes nest: the pointer comes back when
// the outermost one goes.
#include <QApplication>

namespace platform::ui {

// The hourglass on (busy) or one step back off, for a caller that cannot hold a
// WaitCursor for a scope (the engine's hourglass hook): every on needs its off.
inline void showWaitCursor(bool busy)
{
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

struct WaitCursor {
    WaitCursor() { showWaitCursor(true); }
    ~WaitCursor() { showWaitCursor(false); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace platform::ui
