#pragma once
// Real message boxes, input boxes and common dialogs over Qt Widgets.
#include "platform/UiServices.h"

namespace platform::ui {

// Installs the widget handlers into platform::uiHandlers(). Needs a QApplication.
void installWidgetUiHandlers();

// The widget handlers themselves, for callers that want to wrap them.
UiHandlers widgetUiHandlers();

}  // namespace platform::ui
