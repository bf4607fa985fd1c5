#pragma once
// The interpretation data files and their keys: which file a lookup names, the key it
// asks for, the heading a stored text carries, and the opening of a file for lookups.
//
// The road of a lookup: build the key (Interp_Key) and the path (Interp_Data_File), test
// that the file exists, Open_Interp_File(path), ask Interp_Maps number 0 for
// Interpretation_Decrypt or Interpretation_Decrypt_RTF, then Close_Interp_File().
#include <QString>
#include <QStringList>

namespace platform {
struct CommonDialog;
}

namespace interpstore {

// Set digits of the data files coded_interp<set><kind>.dat.
enum InterpSet : int { Geo_Long_Set = 4, Geo_Decl_Set = 5, Helio_Long_Set = 6, Helio_Lat_Set = 7 };

// The three characters of a point in a key: the first three of its Planet_Names entry,
// "mc " written "mid"; "" for a number outside 0..Num_Points.
QString Interp_Short_Name(int point);
// "T" + short name of the first point (the second chart's, for a transit x natal pair) +
// the aspect part + short name of the second (natal) point. The aspect part is the angle
// text of a longitude aspect ("000" .. "180"), "011" for a parallel and "-011" for a
// contra-parallel. A complete longitude key has 10 characters (Tsun120mer).
QString Interp_Key(int firstPoint, const QString& aspectPart, int secondPoint);
// The aspect part of a grid's aspect cell: a declination glyph (code + 159) gives "011"
// (parallel, 166) or "-011" (contra-parallel, 177) and any other glyph otherGlyph; a
// longitude cell gives its whole text.
QString Interp_Aspect_Part(const QString& cell, bool declinationList, const QString& otherGlyph);

// The data file of a set for an interpretation kind (1 romance compatibility, 2 financial
// compatibility, 3 romance transits, 4 financial transits; by default the chosen
// Interp_File_Choice): InterpsFileParsedPathName (or the program folder's "interps")
// + "/coded_interp" + set + kind + ".dat".
QString Interp_Data_File(int setDigit);
QString Interp_Data_File(int setDigit, int kind);

// A point as the master list and the stored headings name it, in capitals: its
// Planet_Names entry, except 11 "EARTH/MOON COMPLEX", 13 "NODE", 19 "MIDHEAVEN",
// 20 "VERTEX", 21 "SATCHI", 22 "SATJUP", 23 "JUPCHI".
QString Interp_Heading_Name(int point);
// The heading of the pair: second-chart point + " " + Aspect_Key_Names(aspectNumber) +
// " YOUR " + natal point (SUN TRINE YOUR MERCURY); aspect numbers 1..13.
QString Interp_Heading(int secondPoint, int aspectNumber, int natalPoint);

// The master list of interpretation headings for a point selection (Geo_Opts form:
// character i selects natal point i, character Num_Points + i second-chart point i; only
// "1" selects): every selected second-chart point, then every aspect 1..13, then every
// selected natal point, each ascending. Empty without a selected second-chart point.
QStringList Master_Interp_List(const QString& selection);
// The file name of the master list, in the program folder and in its "interp_revisions".
inline constexpr const char* Master_Interp_List_File = "master_interp_list.txt";

// The folder of the interpretation files, chosen by picking any .dat file in it with the
// main window's file dialog (starting in InterpsFileParsedPathName, or the program
// folder's "interps"): only the picked file's folder is kept. Cancel changes nothing.
void Select_Interp_Directory(platform::CommonDialog& DLog);

// Puts a fresh store into Interp_Maps number 0 (ending the one it held) and opens the
// file in it for lookups, read-only. A missing file leaves the store empty (every lookup
// ""); a damaged one leaves it empty and its lookups say so once. Nothing is converted,
// created or written.
void Open_Interp_File(const QString& FileName);
// Closes the file of Interp_Maps number 0 when it is the one Interp_File_Number names (a
// handle another store took is never touched). Lookups in the closed store fail.
void Close_Interp_File();

} // namespace interpstore
