#pragma once
// The file dialogs of the dbase/lesson family: lesson files and search files share the
// extension "x" + the lesson number in two digits (x01 to x24) and the scrambler alphabet
// of that number (interpstore::Scrambler.Scrambler_Alphabet_Index). The lessons and
// research-notes windows choose their files with GetDBLessonsFileFilename; the search-file
// export picks its folder with Get_Search_Files_Folder.
#include <QString>
#include <cstdint>
#include <optional>

namespace database {

// "x" + the lesson number in interpstore::Scrambler.Scrambler_Alphabet_Index formatted "00".
QString lessonFileExtension();

// Load (SaveMode 0) or save dialog for a dbase/lesson file on the main window's shared
// dialog. It starts at core::Settings.OutputNameFileDBASE_LESSONS (else the program's
// "research" folder). Saving proposes InputD's natal name + "." + extension when the
// transit chart is "now", else natal name + "_" + transit name + "." + extension (made
// safe as a file name); loading proposes the last file when it has this extension. On
// success OutputNameFileDBASE_LESSONS is the chosen path and Choices.DBase_Lessons_Folder
// its folder, and the path is returned; on cancel nothing is, and both stay as they were,
// as they do when a file to load cannot be read (no ordinary file, larger than a notes
// file: a message names it and the reason).
std::optional<QString> GetDBLessonsFileFilename(std::int16_t SaveMode);

// Save dialog used only to choose the folder for search files (its proposed name
// "auto-name.<ext>" is not used): sets Choices.DBase_Lessons_Folder; false when cancelled.
bool Get_Search_Files_Folder();

} // namespace database
