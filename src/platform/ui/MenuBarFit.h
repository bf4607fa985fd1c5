#pragma once
// A window's menu bar shown whole: a menu bar narrower than its items puts the last ones
// behind an overflow button ("»"), where a user does not look for Print or Interpretations.
class QMenuBar;

namespace platform::ui {

// The width the menu bar needs to show every visible item in one row, as the style lays
// them out (frame, margins, item spacing and each item's caption or icon).
int menuBarWidthNeeded(const QMenuBar* bar);

// Keeps the menu bar's window at least as wide as the bar's items need, now and whenever
// an item is added, removed or renamed (a toggle item whose caption changes).
void keepMenuBarWhole(QMenuBar* bar);

} // namespace platform::ui
