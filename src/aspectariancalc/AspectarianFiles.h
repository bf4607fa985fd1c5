#pragma once
// Aspectarian files (*.att): event lines as single-byte text with CR LF line ends; the
// names the save buttons and the merger propose, and the merger's reading, sorting and
// naming. Columns 3-13 of a line hold its date ("05 Mar 2008"), 16-20 its time ("14:23").
#include "aspectariancalc/AspectarianRun.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

namespace aspectariancalc {

// A date typed as month, day and year as "dd mmm yyyy" ("15 Mar 2008"); when the boxes
// make no date, their texts joined by "-" ("4-31-2008").
QString boxDateText(const QString& month, const QString& day, const QString& year);

// Text fit to be part of a file name: \ / : * ? " < > | become "_".
QString fileNamePart(const QString& text);

// The name proposed for an aspectarian of the window's date boxes: start " to " end, then
// "_tt" (transit-transit) or " for " natal name "_tn" (transit-natal), then the suffix
// ("_geo", "_helio", or empty for a merged file).
QString proposedAspectarianName(
    const RangeBoxes& boxes, bool transitNatal, const QString& natalName, const QString& suffix);

// The key the merger sorts by: the day of columns 3-13 and the time of columns 16-20
// read as hours + minutes / 100. nullopt when the line holds no readable date.
struct MergeKey {
    std::int64_t day = 0;
    double time = 0;
};
std::optional<MergeKey> mergeKey(const QString& line);

// One line the merger keeps: its bytes at [offset, offset + length) of MergeInput::text,
// and its key.
struct MergeLine {
    std::uint32_t offset = 0, length = 0;
    MergeKey key;
};

// The name proposed for a merged file: the first and the last date of its lines (their
// keys) as start " to " end, then "_tt" or " for " natal name "_tn" as for a saved box;
// "merged" when no line is kept.
QString proposedMergeName(const std::vector<MergeLine>& lines, bool transitNatal, const QString& natalName);

// The program's exchange sort of merged lines (for each i, each later j whose key is
// earlier is swapped in), which decides the order of lines with equal keys; its result is
// found in O(n log n) steps whatever the lines' order (exchangeSortOrder). keys and lines
// stay paired.
void exchangeSortByKey(std::vector<MergeKey>& keys, QStringList& lines);

// The largest aspectarian file the merger reads. A year of the ten planets with every
// event holds about 3,100 lines (120 KB) a pass, a year of the 17 standard bodies about
// 11,000 geocentric lines (430 KB): a lifetime of 80 years of those is about 35 MB.
inline constexpr qint64 Max_Aspectarian_File_Bytes = 64 * 1024 * 1024;

// What the merger holds of the files it reads, and only that: the lines it keeps (not
// empty, not starting with "geo" or "helio" in any letter case, and with a readable date),
// their bytes one after another in `text` (single bytes, no line ends) and their places
// and keys in `lines`, in file order, then line order. Blank, heading and undated lines
// are only counted, never held. mergedBytes is the size of the merged file of every line
// kept (each with its CR LF); once it passes Max_Aspectarian_File_Bytes the reading goes
// on counting but holds nothing more and lets go of what it held (tooLarge): such a file
// is not written. A file none of whose lines has a date is named in filesWithoutDates
// (in the order read). A file that cannot be read ends the reading: unreadable names it.
// `progress`, when given, is told how far the reading has come (done of total, in bytes
// of the files) every megabyte or so and after each file; when it answers false the
// reading stops there (stopped).
struct MergeInput {
    QByteArray text;
    std::vector<MergeLine> lines;
    qint64 mergedBytes = 0;
    bool tooLarge = false;
    int skippedWithoutDate = 0;
    QStringList filesWithoutDates;
    QString unreadable;
    bool stopped = false;
};
using MergeProgress = std::function<bool(qint64 done, qint64 total)>;
MergeInput readMergeFiles(const QString& folder, const QStringList& names, const MergeProgress& progress = {});

// Puts the kept lines in the order the program's exchange sort of their keys leaves them
// in (as exchangeSortByKey does).
void sortMergeLines(MergeInput& in);

// The merged file: the kept lines in their order, each followed by CR LF.
QByteArray mergedFileText(const MergeInput& in);
// Writes the merged file whole to path (platform::WholeFileWriter: a temporary file, then
// a rename), a block at a time, so that it is never held whole in memory; false with the
// system's reason in *errorText when it could not be written (any earlier file kept).
bool writeMergedFile(const QString& path, const MergeInput& in, QString* errorText);

// The size in bytes of the merged file of these lines: each line and its CR LF.
qint64 mergedFileBytes(const QStringList& lines);

// The part of a file name up to and including its last "_"; without "_", up to and
// including its first "."; empty when it has neither.
QString mergeBaseName(const QString& name);

// For exactly two names with the same base: base + "combined.att"; otherwise empty.
QString automaticMergeName(const QStringList& names);

} // namespace aspectariancalc
