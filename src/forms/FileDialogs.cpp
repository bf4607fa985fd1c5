/*
 * Looks the dialog up afresh for each file request, then leaves the asking to platform::pickFile.
 */
#include "forms/FileDialogs.h"

#include "forms/MainWindowServices.h"

namespace forms {

platform::CommonDialog& sharedFileDialog()
{
    // Static because a reference to it is returned and must outlive the call.
    static platform::CommonDialog local;
    platform::CommonDialog* shared = mainWindowServices.DLog();
    return shared ? *shared : local;
}

std::optional<QString> askFileName(const platform::FileRequest& request)
{
    return platform::pickFile(sharedFileDialog(), request);
}

} // namespace forms
