#pragma once
// Routines the ephemeris workshop windows share: the two midpoint rules, the converter of
// a pair of text day files into one binary day file, the line readers of a rich text box,
// the short path for captions and the workshop's file and folder dialogs (all on the
// workshop's own dialog, never the main window's).
//
// They keep no state of their own; they work on ephemtools::Workshop and the data folder
// core::Settings.DataDirectory (ending in "/").
#include "platform/UiServices.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace platform {
namespace ui {
class RichTextBox;
}
} // namespace platform

namespace ephemtools {

// The plain mean (a + b) / 2, for declinations and latitudes.
double Calc_MP_Plain(double a, double b);
// The midpoint of two longitudes (0 to under 360) on the shorter arc, 0 to under 360; two
// longitudes exactly 180 apart give their plain mean.
double Calc_MP_Circular(double a, double b);

// The path of the file called name in folder: the exact name when it is there, else the
// first file whose name matches it without regard to case; empty when there is none.
// Day files keep whatever case their maker gave them.
QString Find_Day_File(const QString& folder, const QString& name);
// The same for a run of lookups in one folder: the folder's names are listed once, on the
// first name not found as given, and kept in listing (reset it after writing there).
QString Find_Day_File(const QString& folder, const QString& name, std::optional<QStringList>& listing);

// The workshop's data folder core::Settings.DataDirectory with exactly one trailing "/".
QString workshopDataFolder();

// Sets the workshop window's status line Label1 and repaints it at once (nothing when the
// window is not open).
void setWorkshopStatus(const QString& text);

// The critical "could not be written" message naming the file and the reason.
void reportUnwritable(const QString& path, const QString& error);

// The workshop's own common dialog DLog (every workshop window uses it).
platform::CommonDialog& workshopDialog();

// Shows DLog as an open or a save dialog (kind Open or Save) with the workshop's settings:
// default extension "eph", the first filter, flags 2050 (confirm overwriting, the path must
// exist). The chosen path, or nothing when the user cancelled.
std::optional<QString> showWorkshopDialog(platform::DialogKind kind, const QString& title, const QString& filter,
    const QString& fileName, const QString& initDir);

// The workshop's folder dialogs: a save dialog offering "auto_name" in dir_to_save, of
// which only the folder is used. Sets Workshop_File_Name and returns the folder (without a
// trailing "/"); nothing on cancel.
std::optional<QString> chooseSaveFolder(const QString& title, const QString& filter, const QString& dir_to_save);

// The folder dialog for fixed binary day files: a save dialog offering "auto_name" in
// dir_to_save, of which only the folder is used. Sets Workshop_File_Name and
// Workshop_Folder; false on cancel (both then unchanged).
bool Get_directory_to_save_FIXED_BINARY_EPH_files(const QString& dir_to_save);

// Converts the text day files of file_name (the bare name of an "l" or "h" text file in the
// data folder) and its partner ("d" or "lat") into the binary day file stem + "geo.eph" or
// stem + "helio.eph" in Workshop_Folder (stem: the name before "l.eph" / "h.eph", year
// included). Series_1900_Flag is set from the name ("1900" anywhere: the 1900 series).
// Both inputs are checked first (present, exactly one number per day of the series); on
// any fault a message names the file and nothing is written. The output is written whole
// (temporary name, then rename). Returns true when the binary file was written; a name
// with neither "l.eph" nor "h.eph" does nothing and returns false without a message.
bool Make_Binary_from_ASCII(const QString& file_name);

// The text of line line_index (0-based, between line ends) of the box, without its line
// end; empty when there is no such line or no box.
QString Get_Line_Text(const platform::ui::RichTextBox* text_box, int line_index);
// The text of the line holding the caret (the selection's start when text is selected).
QString Get_Current_Line_Text(const platform::ui::RichTextBox* text_box);

// The last folder and the file name of a path for captions: "C:\eph\data\sun1900l.eph"
// gives "\data\sun1900l.eph", a path with one separator the text after it ("/a.eph" gives
// "a.eph"), an empty path or one without any separator itself. "/" and "\" both separate.
QString Short_Path_Name(const QString& path);

} // namespace ephemtools
