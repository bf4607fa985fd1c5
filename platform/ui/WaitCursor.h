#pragma once
// The hourglass pointer for the length of a scope: set when made, restored when it goes
// (also when the scope is left by an exception).
#include <QApplication>

namespace platform::ui {

struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace platform::ui
