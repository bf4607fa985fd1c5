#pragma once
// The main window's work area, the multiple-document area that holds InputD and the wheel
// windows, as windows are placed in it. The area scrolls its windows: scrolled, a point of
// the area stands elsewhere in its view, and a window placed at the view's corner would
// stand where the area's scroll bars say there is nothing.
#include <QPoint>

namespace forms {

// Where the work area's origin (its top-left corner, as it stands unscrolled) is in its
// view now: (0, 0) unless the area is scrolled; (0, 0) when there is no work area. A window
// placed at point p of the area is placed at workAreaOrigin() + p of the view.
QPoint workAreaOrigin();

} // namespace forms
