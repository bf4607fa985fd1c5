#pragma once
// The ephemeris workshop's file and folder dialogs (all on the workshop's own dialog,
// never the main window's) and the line readers of its rich text boxes; the routines of
// its file tools are in ephemtoolscalc/WorkshopRoutines.h. installWorkshopHooks gives
// those tools the workshop window's status line.
#include "platform/PickedFiles.h"
#include "platform/UiServices.h"

#include <QString>
#include <optional>

namespace platform {
namespace ui {
class RichTextBox;
}
} // namespace platform

namespace ephemtools {

// The file tools' status line: the workshop window's Label1, repainted at once (nothing
// when the window is not open). Once per run, at start-up.
void installWorkshopHooks();

// The workshop's own common dialog DLog (every workshop window uses it).
platform::CommonDialog& workshopDialog();

// platform::pickFile on DLog, with the workshop's default extension "eph" where the request
// names none: the chosen path, or nothing when the user cancelled or the file was refused.
std::optional<QString> showWorkshopDialog(platform::FileRequest request);

// The workshop's folder dialogs: a save dialog offering "auto_name" in dir_to_save, of
// which only the folder is used. Sets Workshop_File_Name and returns the folder (without a
// trailing "/"; dir_to_save when the answer names no folder); nothing on cancel.
std::optional<QString> chooseSaveFolder(const QString& title, const QString& filter, const QString& dir_to_save);

// The folder dialog for fixed binary day files: a save dialog offering "auto_name" in
// dir_to_save, of which only the folder is used. Sets Workshop_File_Name and
// Workshop_Folder; false on cancel (both then unchanged).
bool Get_directory_to_save_FIXED_BINARY_EPH_files(const QString& dir_to_save);

// The text of line line_index (0-based, between line ends) of the box, without its line
// end; empty when there is no such line or no box.
QString Get_Line_Text(const platform::ui::RichTextBox* text_box, int line_index);
// The text of the line holding the caret (the selection's start when text is selected).
QString Get_Current_Line_Text(const platform::ui::RichTextBox* text_box);

} // namespace ephemtools
