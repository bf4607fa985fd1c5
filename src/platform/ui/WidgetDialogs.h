#pragma once
// Real message boxes, input boxes and common dialogs over Qt Widgets. The printer dialog
// works on the program's shared printer (Printer.h), which keeps the choice for the print
// commands that follow; without an installed printer it offers PDF output. Cancelling any
// dialog is reported as cancel (the Show call returns false and changes nothing).
#include "platform/UiServices.h"

namespace platform::ui {

// Installs the widget handlers into platform::uiHandlers(). Needs a QApplication.
void installWidgetUiHandlers();

// The widget handlers themselves, for callers that want to wrap them.
UiHandlers widgetUiHandlers();

} // namespace platform::ui
