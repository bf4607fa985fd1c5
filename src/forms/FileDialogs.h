#pragma once
// The program's file dialogs on the main window's shared dialog DLog. A dialog gives the
// path chosen, or nothing when the user cancelled; the caller stops then.
#include "platform/UiServices.h"

#include <QString>
#include <optional>

namespace forms {

// The main window's shared file dialog DLog; before the main window exists (or once it has
// gone) one of the program's own.
platform::CommonDialog& sharedFileDialog();

// DLog made ready for a load or a save the program's way: cancelling reported, the first
// filter chosen, flags 2050 (ask before replacing a file; the path must exist).
platform::CommonDialog& preparedFileDialog(const QString& title, const QString& defaultExt, const QString& initDir,
    const QString& fileName, const QString& filter);

// The prepared dialog shown as an open or a save dialog (kind Open or Save): the chosen
// path, or nothing when the user cancelled.
std::optional<QString> askFileName(platform::DialogKind kind, const QString& title, const QString& defaultExt,
    const QString& initDir, const QString& fileName, const QString& filter);

} // namespace forms
