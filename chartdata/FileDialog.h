#pragma once
// The program's one file dialog made ready for a load or save: cancelling raises the
// dialog's error, the first filter is chosen, existing files and paths are checked, and
// app::Run.Dialog_Cancelled is cleared.
#include "platform/UiServices.h"

#include <QString>

namespace chartdata {

platform::CommonDialog& preparedFileDialog(const QString& title, const QString& defaultExt, const QString& initDir,
    const QString& fileName, const QString& filter);

} // namespace chartdata
