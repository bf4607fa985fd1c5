#pragma once
// What the subsystems' windows use of the main window beyond owning them (its geometry
// they read from forms::ownerWindow()): the two shared common dialogs and the
// multiple-document area. The main window fills them at start-up; each default answers as
// when there is no main window, so callers keep their fallback. (The main window's menu
// ticks are fields of core::Display, which the windows read.)
//
// owner: app (the main window installs them); read by every subsystem's windows.
#include "platform/UiServices.h"

#include <QString>
#include <functional>

class QMdiArea;

namespace forms {

struct MainWindowServices {
    // The shared common dialogs: DLog for files and colours, printDlg for the printer.
    // Default: nullptr (the caller uses a dialog of its own).
    std::function<platform::CommonDialog*()> DLog = []() -> platform::CommonDialog* { return nullptr; };
    std::function<platform::CommonDialog*()> printDlg = []() -> platform::CommonDialog* { return nullptr; };
    // The multiple-document area that holds InputD and the wheel windows. Default: nullptr
    // (the window stands alone).
    std::function<QMdiArea*()> mdiArea = []() -> QMdiArea* { return nullptr; };
};
inline MainWindowServices mainWindowServices;

} // namespace forms
