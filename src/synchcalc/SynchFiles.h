#pragma once
// The lines of the synchronization tools' files: the synch planet file's point lists and
// the priority file's weights.
#include <QString>
#include <QStringList>
#include <cstdint>

namespace synchcalc {

// The point lists from the lines of a synch planet file or pane: every line holding "-n"
// or "-t" into Synch_Planet_List, every line holding "-n" into Synch_Natal_Planet_List
// (entries from 1, at most Max_Synch_Entries each; more are left out with one message).
void readPointLists(const QStringList& lines);

// Reads a priority file's lines into Planet_Priorities (cleared first): natal lines
// ("n" first, exact case) at p, all others at Num_Points + p; the value is the leading
// whole number after "=", held within the 16-bit range (no number reads 0). Names not
// among the points in use are collected in Group_Load_Messages with `suffix`.
void readPriorityFileLines(const QStringList& lines, const QString& suffix);

// A priority weight: the whole number nearest the value (halves to even), held within the
// 16-bit range.
std::int16_t priorityWeight(double value);

} // namespace synchcalc
