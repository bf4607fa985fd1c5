#include "ephemtools/WorkshopDialogs.h"

#include "ephemtools/EphemsMidpoint.h"
#include "ephemtoolscalc/EphemToolsCalcState.h"
#include "ephemtoolscalc/WorkshopRoutines.h"
#include "forms/Forms.h"
#include "platform/GeneralHelpers.h"
#include "platform/UiServices.h"
#include "platform/ui/RichTextBox.h"

namespace ephemtools {

void installWorkshopHooks()
{
    ephemtoolscalc::hooks.status = [](const QString& text) {
        if (EphemsMidpoint* workshop = forms::loadedForm<EphemsMidpoint>())
            workshop->setStatus(text);
    };
}

platform::CommonDialog& workshopDialog()
{
    static platform::CommonDialog dialog;
    return dialog;
}

std::optional<QString> showWorkshopDialog(platform::DialogKind kind, const QString& title, const QString& filter,
    const QString& fileName, const QString& initDir)
{
    platform::CommonDialog& dlg = workshopDialog();
    dlg.FileName = fileName;
    dlg.CancelError = true;
    dlg.DefaultExt = QStringLiteral("eph");
    dlg.InitDir = initDir;
    dlg.DialogTitle = title;
    dlg.Filter = filter;
    dlg.FilterIndex = 1;
    dlg.Flags = 2050;
    return dlg.chooseFile(kind);
}

std::optional<QString> chooseSaveFolder(const QString& title, const QString& filter, const QString& dir_to_save)
{
    const std::optional<QString> chosen
        = showWorkshopDialog(platform::DialogKind::Save, title, filter, QStringLiteral("auto_name"), dir_to_save);
    if (!chosen)
        return std::nullopt;
    ephemtoolscalc::Workshop.Workshop_File_Name = *chosen;
    return platform::Split_Path(*chosen).folderOr(dir_to_save);
}

bool Get_directory_to_save_FIXED_BINARY_EPH_files(const QString& dir_to_save)
{
    const auto folder = chooseSaveFolder(QStringLiteral("Select directory to save fixed binary .eph files into"),
        QStringLiteral("Fixed Binary Ephemeris Files (*.eph) | *.eph"), dir_to_save);
    if (!folder)
        return false;
    ephemtoolscalc::Workshop.Workshop_Folder = *folder;
    return true;
}

QString Get_Line_Text(const platform::ui::RichTextBox* text_box, int line_index)
{
    return text_box ? text_box->GetLine(line_index) : QString();
}

QString Get_Current_Line_Text(const platform::ui::RichTextBox* text_box)
{
    return text_box ? Get_Line_Text(text_box, text_box->LineFromChar(-1)) : QString();
}

} // namespace ephemtools
