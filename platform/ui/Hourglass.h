#pragma once
// The hourglass mouse pointer while a search, run or write works: shown for the life of
// the object, the pointer before it restored at the end (also on an early return).
#include <QApplication>

namespace platform::ui {

struct Hourglass {
    Hourglass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Hourglass() { QApplication::restoreOverrideCursor(); }
    Hourglass(const Hourglass&) = delete;
    Hourglass& operator=(const Hourglass&) = delete;
};

} // namespace platform::ui
