#pragma once
// The small helpers every subsystem calls: file test, path split, whole-file reading, text
// replacement, month lengths, free disk space and the OK-only message box with its icon
// chosen by name.
#include "platform/RuntimeError.h"

#include <QString>
#include <cstdint>

namespace platform {

// A path cut at its last "/" or "\".
struct PathParts {
    QString folder; // the text before the last separator, without it; empty when there is none
    QString name; // the text after it; the whole path when there is none
    bool hasFolder = false; // false when the path holds no separator
};

// True when an ordinary file of that name exists and may be read (asked of the file
// system without opening it). False for a folder, a pipe, device or socket, an empty
// name, a name with wildcards ("*", "?"), a missing or unreadable file. Never fails.
bool FileExists(const QString& FileName);

// FullPath's folder part (everything before the last "/" or "\") and file-name part. A
// path without separator is all name, with no folder. "/" and "\" both separate, so paths
// stored by older settings files still split; the folder text is kept as it stands.
PathParts Split_Path(const QString& FullPath);

// The whole content of an ordinary file, one byte one character. A missing file, a
// folder, a hidden file or a wildcard name raises RuntimeError 53 ("File not found");
// a file that cannot be read raises 75.
QString Read_Whole_File(const QString& FileName);

// Expression with occurrences of Find replaced by Replacement, searching from the 1-based
// position Start, at most Count times (-1: no limit; 0 or below still replaces once),
// Compare 0 exact, 1 ignoring case. Inserted text is never searched again. An empty
// Find, or Find equal to Replacement, gives Expression unchanged. The part before Start
// is kept.
QString Replace_String(const QString& Expression, const QString& Find, const QString& Replacement,
    std::int32_t Start = 1, std::int32_t Count = -1, std::int32_t Compare = 0);

// Days of the month (Gregorian for every year). Months outside 1..12 roll into the
// neighbouring years as the calendar's date construction does: 0 is the December
// before, 13 the January after (both 31).
std::int16_t Days_In_Month(std::int16_t Year, std::int16_t Month);

// Free bytes available to the user on the file system holding Path; 0 when Path does
// not exist or the query fails.
std::int64_t Get_Disk_Free_Space(const QString& Path);

// Blanks (spaces only) removed at both ends, as the program's Trim does (tabs and other
// white space are kept).
QString trimBlanks(const QString& text);

// An OK-only message box. IconName "vbCritical", "vbQuestion" or "vbExclamation"
// (exact letter case) picks that icon; any other text the information icon.
void Show_Message_Box(const QString& Prompt, const QString& IconName, const QString& Title);
// The MsgBox icon style Show_Message_Box uses for an icon name.
int messageIconStyle(const QString& IconName);

} // namespace platform
