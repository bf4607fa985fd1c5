#pragma once
// The program's file dialogs on the main window's shared dialog DLog (platform::pickFile
// says how a file is asked for, checked and remembered).
#include "platform/PickedFiles.h"
#include "platform/UiServices.h"

#include <QString>
#include <optional>

namespace forms {

// The main window's shared file dialog DLog; before the main window exists (or once it has
// gone) one of the program's own.
platform::CommonDialog& sharedFileDialog();

// platform::pickFile on DLog: the chosen path, or nothing when the user cancelled or the
// file was refused (a message said why).
std::optional<QString> askFileName(const platform::FileRequest& request);

} // namespace forms
