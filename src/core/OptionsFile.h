#pragma once
// The options number file "OPTIONS.DAT" of the program folder: up to 60 numbers, one per
// line, that set the default place and time zone of the present moment and a few switches
// of the wheel painters. Only read, once, at start-up.
namespace core {

inline constexpr const char* Options_File_Name = "OPTIONS.DAT";

// Sets Options_Values to its defaults, then reads the file when it exists: line k gives
// entry k, from the leading number of its first seven characters (0 when none; a number
// beyond single precision leaves the default). The first empty line or the end of the file
// ends the data; lines after the 60th are ignored.
void Read_Options_File();

} // namespace core
