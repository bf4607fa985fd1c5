#include "forms/FileDialogs.h"

#include "forms/MainWindowServices.h"

namespace forms {

platform::CommonDialog& sharedFileDialog()
{
    static platform::CommonDialog local;
    platform::CommonDialog* shared = mainWindowServices.DLog();
    return shared ? *shared : local;
}

platform::CommonDialog& preparedFileDialog(const QString& title, const QString& defaultExt, const QString& initDir,
    const QString& fileName, const QString& filter)
{
    platform::CommonDialog& dlg = sharedFileDialog();
    dlg.CancelError = true;
    dlg.DialogTitle = title;
    dlg.DefaultExt = defaultExt;
    dlg.InitDir = initDir;
    dlg.FileName = fileName;
    dlg.Filter = filter;
    dlg.FilterIndex = 1;
    dlg.Flags = 2050;
    return dlg;
}

std::optional<QString> askFileName(platform::DialogKind kind, const QString& title, const QString& defaultExt,
    const QString& initDir, const QString& fileName, const QString& filter)
{
    return preparedFileDialog(title, defaultExt, initDir, fileName, filter).chooseFile(kind);
}

} // namespace forms
