#include "ephemtools/WorkshopDialogs.h"

#include "core/AppState.h"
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

bool showWorkshopDialog(
    bool save, const QString& title, const QString& filter, const QString& fileName, const QString& initDir)
{
    core::Run.Dialog_Cancelled = 0;
    platform::CommonDialog& dlg = workshopDialog();
    dlg.FileName = fileName;
    dlg.CancelError = true;
    dlg.DefaultExt = QStringLiteral("eph");
    dlg.InitDir = initDir;
    dlg.DialogTitle = title;
    dlg.Filter = filter;
    dlg.FilterIndex = 1;
    dlg.Flags = 2050;
    if (save ? dlg.ShowSave() : dlg.ShowOpen())
        return true;
    core::Run.Dialog_Cancelled = 1;
    return false;
}

std::optional<QString> chooseSaveFolder(const QString& title, const QString& filter, const QString& dir_to_save)
{
    if (!showWorkshopDialog(true, title, filter, QStringLiteral("auto_name"), dir_to_save))
        return std::nullopt;
    ephemtoolscalc::Workshop.Workshop_File_Name = workshopDialog().FileName;
    platform::Split_Path(ephemtoolscalc::Workshop.Workshop_File_Name);
    return platform::PathSplit.Parsed_Folder;
}

void Get_directory_to_save_FIXED_BINARY_EPH_files(const QString& dir_to_save)
{
    if (const auto folder = chooseSaveFolder(QStringLiteral("Select directory to save fixed binary .eph files into"),
            QStringLiteral("Fixed Binary Ephemeris Files (*.eph) | *.eph"), dir_to_save))
        ephemtoolscalc::Workshop.Workshop_Folder = *folder;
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
