#pragma once
// The 18 symbol files of the program folder that the natal interpretations are composed
// from: for each chart point lists of "linkage" and "clash" statements and of "symbol"
// phrases, in a general, a romance and a finance group (the composing:
// interp/natal_interps.h, Display_Natal_Interps).
//
// Symbol file: a line "[name]" opens the phrases of a point (its first five letters, in
// small letters, name it); every other line that is not empty and holds no "Copyright" is
// the next phrase; lines are trimmed of blanks. State: interpstore::Symbols.
#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>

namespace interpstore {

// The files by table index (in the program folder).
inline constexpr std::array<const char*, 18> Symbol_File_Names = { "symbolslinkages1.txt", "symbolsclashes1.txt",
    "symbols2.txt", "symbolslinkages2.txt", "symbolsclashes2.txt", "symbols1.txt", "symbolslinkagesromance1.txt",
    "symbolsclashesromance1.txt", "symbolsromance2.txt", "symbolslinkagesromance2.txt", "symbolsclashesromance2.txt",
    "symbolsromance1.txt", "symbolslinkagesfinance1.txt", "symbolsclashesfinance1.txt", "symbolsfinance2.txt",
    "symbolslinkagesfinance2.txt", "symbolsclashesfinance2.txt", "symbolsfinance1.txt" };

// Reads the symbol file of a table into it (emptied first; a missing file leaves it
// empty). A point keeps at most Natal_Interp_Limit phrases: the first phrase past the
// limit shows "I cannot add any more natal interps - I have reached my limit of 250
// (Read_Symbols_Files)" (title "Limit reached"), once per file, and the phrases past it
// are left out; reading goes on with the next point.
void Read_Symbols_Files(std::int16_t& FileIndex);
// The same from a file's bytes (single-byte text).
void readSymbolsText(int FileIndex, const QByteArray& bytes);

} // namespace interpstore
