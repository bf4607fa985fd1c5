#pragma once
// The program's one file dialog made ready for a load or save: cancelling raises the
// dialog's error, the first filter is chosen, existing files and paths are checked, and
// core::Run.Dialog_Cancelled is cleared.
#include "platform/UiServices.h"

#include <QString>

namespace chartdata {

platform::CommonDialog& preparedFileDialog(const QString& title, const QString& defaultExt, const QString& initDir,
    const QString& fileName, const QString& filter);

// The prepared dialog shown as a save or an open dialog: the chosen path, or an empty text
// with core::Run.Dialog_Cancelled = 1 when the user cancels.
QString askFileName(bool save, const QString& title, const QString& defaultExt, const QString& initDir,
    const QString& fileName, const QString& filter);

} // namespace chartdata
