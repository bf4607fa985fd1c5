#pragma once
// The extra chart points 21 onward: the bodies and midpoints chosen in the selection
// windows (Selected_Universal_Names) installed into Planet_Names, the listing of the body
// files of the ephemeris folder. The Apply step of the two selection windows is in
// chartdata/ExtraBodySelection.h.
#include <QString>
#include <QStringList>
#include <cstdint>

namespace chartfiles {

// Installs the applied choice as points Num_Bodies onward (callers set Num_Bodies to 21 and
// Num_Midpoint_Files_Found to 0 first): each name cut before an embedded "1900", fixed
// point names (exact case) skipped, sorted by character codes, at most 33 (a warning names
// the rest as ignored). Num_Bodies ends one past the last point in use.
void Find_Midpoint_Ephem_Files();

// Called by the day-file loader after an extra body's files were read: clears
// Ephem_Files_Missing.
void Verify_Extra_Body_Ephemeris(std::int16_t& Body);

// Start-up: Num_Midpoint_Files_Found = 0 and no extra body chosen.
void resetExtraBodies();

// The codes of the body files "<code>1900geo.eph" of the ephemeris folder (the name up to
// its first "1900"), in the order of the folder listing.
QStringList listBodyCodes();

// True for a midpoint code: it holds "mp" and one of "+", "-", "_".
bool isMidpointCode(const QString& code);

// A list line of the selection windows: the code, or for a midpoint the code, three blanks
// and the pair's name.
QString bodyListEntry(const QString& code);

// The code a midpoint-and-core list entry applies as: the text before its first "(",
// trimmed, when it holds one; else the entry unchanged.
QString entryCode(const QString& entry);

// True when the ephemeris folder lists the day file "<code>1900geo.eph" (exact name) and
// the code cannot name another place; the second form checks a listing taken before
// (ephemFolderListing), for many codes at once.
bool bodyFilesPresent(const QString& code);
bool bodyFilesPresent(const QString& code, const QStringList& listing);
// The names of the files in the ephemeris folder.
QStringList ephemFolderListing();

// The largest selection that Apply accepts in frmSelectMPS_and_core.
inline constexpr int Max_Extra_Points = 33;
// The largest selection file (.unv) read: one of 33 entries holds about 1 KB.
inline constexpr qint64 Max_Selection_File_Bytes = 1024 * 1024;

} // namespace chartfiles
