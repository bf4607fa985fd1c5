#pragma once
// The global defaults and the small configuration files of the program folder that
// start-up reads once: the array capacities ("arrays.txt"), the user's print-out heading
// ("infoforprintout.txt"), the message list ("errormsg.txt") and the date order
// ("datestyle.key"). None of the readers shows a message; a missing optional file leaves
// the defaults.
#include <QString>

namespace core {

// Gives every global default its start value (Config = {}).
void Set_Global_Defaults();

// Reads Num_Aspects and num_synchs_syms_allowed_in_array from "arrays.txt". A line counts
// for Num_Aspects when it starts with "Num_Aspects" (exact case), else for the other
// capacity when it starts with "num_synchs_syms_allowed_in_array"; its value is the
// leading number after the first "=" (0 when none), rounded. Later lines win. A value
// outside 0..32767 is not a usable capacity: that line is ignored. When the file is
// missing it is written with the current values.
void Read_Arrays_File();

// Empties the four print-out globals and, when "infoforprintout.txt" exists, takes its
// first three lines as the headings (missing lines give empty headings) and up to 200
// further lines, each followed by CR LF, as Printout_Heading_Text.
void Read_Printout_Info_File();

// Loads "errormsg.txt" into Error_Messages (from 1; element 0 and one spare element at the
// end empty). Lines are trimmed of blanks; empty lines, the separator "*=?" and lines that
// begin and end with "*" (headings) are skipped. Start-up makes sure the file exists; a
// missing file gives an empty list.
void Read_Error_Message_File();

// The date order of "datestyle.key": true (month-day) when its first line, trimmed and in
// lower case, is "american" or when it is exactly "1"; false otherwise, an empty file
// included. A missing file is created with the line "American" and gives true.
bool Read_Date_Style_File();

// File names in the program folder.
inline constexpr const char* Arrays_File_Name = "arrays.txt";
inline constexpr const char* Printout_Info_File_Name = "infoforprintout.txt";
inline constexpr const char* Error_Message_File_Name = "errormsg.txt";
inline constexpr const char* Date_Style_File_Name = "datestyle.key";

} // namespace core
