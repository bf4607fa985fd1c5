/*
 * Asks the workshop's file and folder questions through one shared dialog object and returns the
 * answer or leaves it in the shared Workshop state. A folder is asked for with a save dialog whose
 * file name does not affect the result: chooseSaveFolder returns the folder, and the fixed binary
 * variant stores it. The code also routes the file tools' status text to the workshop window and
 * reads single lines from rich text boxes.
 */
#include "ephemtools/WorkshopDialogs.h"

#include "ephemtools/EphemsMidpoint.h"
#include "ephemtoolscalc/EphemToolsCalcState.h"
#include "ephemtoolscalc/WorkshopRoutines.h"
#include "forms/Forms.h"
#include "platform/UiServices.h"
#include "platform/ui/RichTextBox.h"

namespace ephemtools {

void installWorkshopHooks()
{
    // The window is looked up on every call instead of being captured, so the hook holds no
    // pointer that could outlive it.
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

std::optional<QString> showWorkshopDialog(platform::FileRequest request)
{
    if (request.defaultExt.isEmpty())
        request.defaultExt = QStringLiteral("eph");
    return platform::pickFile(workshopDialog(), request);
}

std::optional<QString> chooseSaveFolder(const QString& title, const QString& filter, const QString& dir_to_save)
{
    // Starts as the proposed folder, so an answer that sets no folder still returns a usable one.
    QString folder = dir_to_save;
    if (!showWorkshopDialog({ .kind = platform::DialogKind::Save,
            .title = title,
            .initDir = dir_to_save,
            .fileName = QStringLiteral("auto_name"),
            .filter = filter,
            .path = &ephemtoolscalc::Workshop.Workshop_File_Name,
            .folder = &folder }))
        return std::nullopt;
    return folder;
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
