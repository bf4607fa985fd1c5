#pragma once
// Planet priority files (.ord: "n. sun=70", one weight per natal or transit point) and
// planet group files (.sel, .cru, .syn, .blu: "venus-n", one chosen natal or transit point
// per line): the default group-1 files of the program folder, rewritten and read back at
// every start, and the line readers and writer that the point-selection dialogs share.
//
// A name is matched, ignoring case, against Planet_Names of the points in use (1 ..
// Num_Bodies - 1), first match wins; a name that matches none is collected in
// core::Run.Group_Load_Messages, one line per entry.
#include "platform/GeneralHelpers.h"

#include <QString>
#include <QStringList>

namespace chartfiles {

// Writers of the default group-1 files: group1.sel, group1.cru, group1.syn, GeneralUse.ord.
void Write_Default_Select_Group_File();
void Write_Default_Crucial_Group_File();
void Write_Default_Synch_Group_File();
void Write_Default_Priorities_File();

// Start-up readers: group 1 of each kind into entry 1 of its mask table, then Geo_Opts,
// Crucial_Opts or Synch_Opts from the entry of the group in use; GeneralUse.ord into
// Planet_Priorities. Each empties Group_Load_Messages and clears Ephem_Files_Missing first.
void Read_Select_Group_File();
void Read_Crucial_Group_File();
void Read_Synch_Group_File();
void Read_Priorities_File();

// The point in use whose name equals `name` ignoring case (1 .. Num_Bodies - 1), else 0.
int pointInUse(const QString& name);

// How a group file line gives its name: select, crucial and blue lines are trimmed and
// lose their last two characters; synchronization lines are taken as read, the name
// ending before the first hyphen. Either way the last character "n" marks a natal entry.
enum class GroupLineRule { Trimmed, Synch };

// Reads the lines of a group file into `mask` (made 2 x Num_Points characters "0" first).
// Unmatched entries append: the line as taken, " for group", groupNumber, ending, CR LF.
void readGroupLines(const QStringList& lines, QString& mask, int groupNumber, const QString& ending,
    GroupLineRule rule = GroupLineRule::Trimmed);

// The lines of a group file for `mask`: name + "-n" for each natal point 1..lastPoint whose
// character is "1", then name + "-t" for each such transit point.
QStringList groupFileLines(const QString& mask, int lastPoint);

// A priority file line ("n. sun=70"): true when it holds ". " and, after it, "="; name is
// the text from two characters after the first ". " up to the first "=", value the text
// after that "=".
bool priorityLine(const QString& line, QString& name, QString& value);

// Writes lines, each ended by CR LF, as the whole new content of path. A failure is told
// to the user and gives false.
bool writeTextLines(const QString& path, const QStringList& lines);

// The largest planet group or priority file read (.sel, .cru, .blu, .ord): a line per
// point holds under 2 KB in all.
inline constexpr qint64 Max_Group_File_Bytes = 1024 * 1024;

// The lines of a text file of at most `limit` bytes; an unreadable or larger file gives
// false (and no lines).
bool readTextFileLines(const QString& path, QStringList& lines, qint64 limit = Max_Group_File_Bytes);

// Blanks (spaces only) removed at both ends, as the program's Trim does.
using platform::trimBlanks;

} // namespace chartfiles
