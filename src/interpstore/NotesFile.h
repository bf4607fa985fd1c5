#pragma once
// The research-notes file (*.rch) and the dbase/lesson file (x01 .. x24): one format, told
// apart by the scrambler alphabet (0 for notes, the lesson number for a lesson) and the
// name. The file is the 12-character seed, CR LF, the scrambled plain content, CR LF; the
// plain content is the seven chart-file lines of the chart pair, the start marker, the
// notes followed by CR LF, and the end marker, every line ending in CR LF. The lesson
// number is not stored: the reader must know it.
//
// Reading goes as the program always read these files, in memory: the text after the seed
// is unscrambled, the chart block is read from its start (Read_OPT_File), and every line
// after it except the two markers joins the notes. The unscrambled text keeps the file's
// last line break and one more ends it, so notes read back end in two more empty lines than
// they were saved with.
#include "platform/TextFile.h"

#include <QByteArray>
#include <QString>

namespace interpstore {

inline constexpr const char* Notes_Start_Marker = "**********";
inline constexpr const char* Notes_End_Marker = "++++++++++";
// The largest notes or lesson file read: its text goes whole into the window's text box,
// which takes about thirteen times the file's size (a book of 500 pages is 1 MB).
inline constexpr qint64 Max_Notes_File_Bytes = 4 * 1024 * 1024;

// The plain content from the chart lines (as the chart-file writer gives them, each ending
// in CR LF) and the notes.
QString Notes_Plain_Content(const QString& chartLines, const QString& notes);
// The file's bytes for a plain content: draws a fresh seed (Make_Random_Encryption_Seed)
// and scrambles with Scrambler_Alphabet_Index. Characters beyond Latin-1 become "?".
QByteArray Notes_File_Bytes(const QString& plain);
// The text the readers take from a file's bytes: Scrambler_Seed = its first 12 characters,
// then the text from character 15 on unscrambled with Scrambler_Alphabet_Index, followed by
// CR LF. A file of 14 characters or fewer gives "" (no chart block).
QString Notes_File_Text(const QByteArray& bytes);
// The notes after the chart block: every further line of in but the two markers, each
// followed by CR LF.
QString Notes_After_Chart_Block(platform::TextReader& in);

} // namespace interpstore
