#pragma once
// The ephemeris workshop's file and folder dialogs (all on the workshop's own dialog,
// never the main window's) and the line readers of its rich text boxes; the routines of
// its file tools are in ephemtoolscalc/WorkshopRoutines.h. installWorkshopHooks gives
// those tools the workshop window's status line.
#include <QString>
#include <optional>

namespace platform {
struct CommonDialog;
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

// Shows DLog as an open (save false) or save dialog with the workshop's settings: default
// extension "eph", the first filter, flags 2050 (confirm overwriting, the path must exist).
// Dialog_Cancelled is cleared first and set to 1 on cancel; true with DLog.FileName holding
// the chosen path when the user accepted.
bool showWorkshopDialog(
    bool save, const QString& title, const QString& filter, const QString& fileName, const QString& initDir);

// The workshop's folder dialogs: a save dialog offering "auto_name" in dir_to_save, of
// which only the folder is used. Sets Workshop_File_Name and returns the folder (without a
// trailing "/"); nullopt with Dialog_Cancelled = 1 on cancel.
std::optional<QString> chooseSaveFolder(const QString& title, const QString& filter, const QString& dir_to_save);

// The folder dialog for fixed binary day files: a save dialog offering "auto_name" in
// dir_to_save, of which only the folder is used. Sets Workshop_File_Name and
// Workshop_Folder, or Dialog_Cancelled = 1 (both then unchanged).
void Get_directory_to_save_FIXED_BINARY_EPH_files(const QString& dir_to_save);

// The text of line line_index (0-based, between line ends) of the box, without its line
// end; empty when there is no such line or no box.
QString Get_Line_Text(const platform::ui::RichTextBox* text_box, int line_index);
// The text of the line holding the caret (the selection's start when text is selected).
QString Get_Current_Line_Text(const platform::ui::RichTextBox* text_box);

} // namespace ephemtools
