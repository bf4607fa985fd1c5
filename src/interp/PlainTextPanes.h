#pragma once
// Plain-text files in the rich-text panes of the help viewers and the text file viewer
// (a rich-text file shows its markup). A file that exists but cannot be read, or a save
// that fails, is reported in a message naming the file and the reason, and the pane keeps
// what it showed.
#include "platform/TextFile.h"

#include <QString>

namespace platform::ui {
class RichTextBox;
}

namespace interp {

enum class PaneLoad { Loaded, Missing, Failed };

// The largest file a pane loads. A pane lays a file out in time and memory growing with its
// size (a 4 MB file of one line in about 2 s, and some 45 times its size at the peak while
// it is laid out): larger files are refused, and no more of a file than this is read
// whatever size the file system reports for it.
inline constexpr qint64 Max_Pane_File_Bytes = 16 * 1024 * 1024;

// Loads path into the pane as plain text. Missing: no such file (nothing said, the pane
// unchanged); Failed: the file could not be read, is no ordinary file or gives more than
// Max_Pane_File_Bytes (reported, naming the file and the reason; the pane unchanged). Without
// `outsideEncoding` the file is one of the program's own, read in single bytes; with it,
// a file from outside, read as platform::decodeOutsideText reads it (UTF-8 when it is
// UTF-8, else Windows-1252), and its encoding is put there.
PaneLoad loadPlainTextPane(
    platform::ui::RichTextBox* pane, const QString& path, platform::TextEncoding* outsideEncoding = nullptr);

// Writes the pane's plain text whole to path in `encoding` (single bytes unless told);
// false (reported, any earlier file of that name kept) when it cannot be written. Text that
// single bytes (Latin-1, or Windows-1252 for a file read so) cannot hold is listed in one
// question first: saved with "?" in its place
// on OK, nothing written on Cancel.
bool savePlainTextPane(
    const platform::ui::RichTextBox* pane, const QString& path, const platform::TextEncoding& encoding = {});

} // namespace interp
