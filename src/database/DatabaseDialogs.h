#pragma once
// The dialogs through which the database features reach their files: the .txt and .apd
// file dialogs (on the main window's shared dialog) and the creator of a file of blank
// records. The .csv dialog is the chart data's GetCSVFileFilename.
#include "platform/PickedFiles.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace database {

// .txt dialog, Open (SaveMode 0) or Save: the chosen path, also put into TXT_Path,
// TXT_FileName and TXT_Folder; nothing when cancelled or, opened, when the file cannot be
// read (a message names it and the reason; the three then unchanged).
std::optional<QString> GetTXTFileFilename(std::int16_t SaveMode, qint64 readLimit = platform::Any_Size);

// .apd dialog, Open (SaveMode 0) or Save: the chosen path, also put into Database_Path,
// Database_FileName and Database_Folder (it does not open the file); nothing when
// cancelled or, opened, when the file is there but no ordinary file that may be read (a
// message says why; the three then unchanged). With FromCurrent and a database chosen before, it proposes the next
// numbered name beside it.
std::optional<QString> GetAPDFileFilename(std::int16_t SaveMode, bool FromCurrent);

// The most records a database is made with: the blank-record question takes up to this
// many, and a creator refuses an export that holds more.
inline constexpr std::int32_t Max_Database_Records = 99999;

// True when no run is in progress. Else false, after a notice that `what` ("A database")
// cannot be created now and that the user may create `again` ("it") once the run has
// ended: a database and the search files are made by a run of their own, and one run goes
// at a time. Asked before any dialog of the command.
bool noRunInProgress(const QString& what, const QString& again);

// Asks for a number of records (DefaultCount proposed; 1 to 99999) and a new .apd file,
// and writes that many blank records (9349 zero bytes each) as the file's whole content,
// showing StatusDlg's bar. Afterwards the database files 33 and 34 are closed and
// Database_Record_Count is the new file's count; true then. A cancelled question or dialog
// changes nothing; a failed write is reported, leaves any earlier file of that name as it
// was and the database choice as it was; false for both. During another run it only says
// so (noRunInProgress) and returns false.
//
// RecordsToFill is the number of records a caller will write into the new file afterwards
// (a creator's data records; written past the blank ones, they make the file grow). When
// the larger of the two counts, times the record length, exceeds the free space of the
// chosen file's drive, nothing is written: a message names both figures, the database
// choice stays as it was, and the result is false.
bool Create_Blank_Database_Records(std::int32_t DefaultCount, std::int64_t RecordsToFill = 0);

} // namespace database
