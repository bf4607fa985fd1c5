#pragma once
// The search-file export: one scrambled search file per record of a database, in the
// file family of the dbase/lessons (extension "x" + lesson number, the lesson's scrambler
// alphabet). Each file holds the record's name and birth date as a chart of InputD (the
// chart-file lines), ten "*", the database's file name and ten "+", stored as a seed line
// and the scrambled text.
#include <QString>
#include <cstdint>

namespace database {

// "Create Veskian Search files" (menu VeskOracle/DB): asks for the database, then runs the
// export over it (the chosen database becomes the open one).
void mnuVeskOracleCreateVeskianSearchFiles_Click();
// The personal window's "Batch create encrypted db lesson files": the export over the
// open database, each record shown in the personal window as it is written.
void Batch_Create_DB_Files_From_Personal_Window();

// Asks for the lesson number (1 to 24; other numbers are asked again) and sets
// interpstore::Scrambler.Scrambler_Alphabet_Index. False for 0, an empty answer or Cancel.
bool askLessonNumber(const QString& prompt);

// The name of record n's search file: the chart name, "_", n, ".x" and the lesson number
// in two digits, made safe as a file name (separators, control and reserved characters
// become "_").
QString searchFileName(const QString& chartName, std::int32_t n);

// The plain text of a search file for the chart now in InputD: its seven chart-file lines,
// "**********", databaseFileName and "++++++++++", each with CR LF. False (after
// Write_OPT_File's message) when the chart-entry fields cannot be written.
bool searchFilePlainText(const QString& databaseFileName, QString& text);
// A search file's stored text: a new seed (interpstore::Scrambler.Scrambler_Seed), CR LF, the
// plain text scrambled with it and the lesson's alphabet, CR LF.
QString scrambledSearchFile(const QString& plain);

} // namespace database
