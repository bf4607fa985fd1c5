#pragma once
// Routines the ephemeris workshop's file tools share: the two midpoint rules, the lookup
// of a day file by name, the data folder, the status line and the converter of a pair of
// text day files into one binary day file, and the short path for captions. No window:
// the workshop's status line is reached through hooks.status, the hourglass through the
// engine's hook. The workshop's dialogs and the line readers of its text boxes are in
// ephemtools/WorkshopDialogs.h.
//
// They keep no state of their own; they work on ephemtoolscalc::Workshop and the data
// folder core::Settings.DataDirectory (ending in "/").
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace ephemtoolscalc {

// What the file tools ask of the workshop's windows; an empty hook does nothing.
struct WorkshopHooks {
    // Sets the workshop window's status line and repaints it at once (nothing when the
    // window is not open).
    std::function<void(const QString& text)> status;
};
// owner: ephemtoolscalc; installed by the ephemtools windows (installWorkshopHooks).
inline WorkshopHooks hooks;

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
// A folder with exactly one trailing "/" (extra separators at its end dropped).
QString withOneTrailingSlash(QString folder);

// The workshop window's status line (hooks.status).
void setWorkshopStatus(const QString& text);

// The critical "could not be written" message naming the file and the reason.
void reportUnwritable(const QString& path, const QString& error);

// Converts the text day files of file_name (the bare name of an "l" or "h" text file in the
// data folder) and its partner ("d" or "lat") into the binary day file stem + "geo.eph" or
// stem + "helio.eph" in Workshop_Folder (stem: the name before "l.eph" / "h.eph", year
// included). Series_1900_Flag is set from the name ("1900" anywhere: the 1900 series).
// Both inputs are checked first (present, exactly one number per day of the series); on
// any fault a message names the file and nothing is written. The output is written whole
// (temporary name, then rename). Returns true when the binary file was written; a name
// with neither "l.eph" nor "h.eph" does nothing and returns false without a message.
bool Make_Binary_from_ASCII(const QString& file_name);
// The same with the text files read from data_folder instead of the data folder.
bool Make_Binary_from_ASCII(const QString& file_name, const QString& data_folder);

// The last folder and the file name of a path for captions: "C:\eph\data\sun1900l.eph"
// gives "\data\sun1900l.eph", a path with one separator the text after it ("/a.eph" gives
// "a.eph"), an empty path or one without any separator itself. "/" and "\" both separate.
QString Short_Path_Name(const QString& path);

} // namespace ephemtoolscalc
