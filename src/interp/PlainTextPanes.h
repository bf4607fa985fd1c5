#pragma once
// Plain-text files in the rich-text panes of the help viewers and the text file viewer:
// loaded and saved as single-byte text (a rich-text file shows its markup). A file that
// exists but cannot be read, or a save that fails, is reported in a message naming the
// file and the reason, and the pane keeps what it showed.
#include <QString>

namespace platform::ui {
class RichTextBox;
}

namespace interp {

enum class PaneLoad { Loaded, Missing, Failed };

// Loads path into the pane as plain text. Missing: no such file (nothing said, the pane
// unchanged); Failed: the file could not be read (reported, the pane unchanged).
PaneLoad loadPlainTextPane(platform::ui::RichTextBox* pane, const QString& path);

// Writes the pane's plain text whole to path; false (reported, any earlier file of that
// name kept) when it cannot be written.
bool savePlainTextPane(const platform::ui::RichTextBox* pane, const QString& path);

} // namespace interp
