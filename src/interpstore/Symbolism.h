#pragma once
// The symbolism text of each chart point, read from "symbolism.txt" in the program folder
// at start-up (its display in OutputD2: interp/InformationWindows.h).
// "symbolism.txt": sections "[name]" CR LF text CR LF, the next "[" ...; "[]" ends it.
// State: interpstore::Symbolism (StoreState.h).
#include <QByteArray>

namespace interpstore {

// Reads the program folder's "symbolism.txt" into Symbolism_Texts (all empty first; a
// missing or unreadable file leaves them so).
void Read_Symbolism_File();
// The same from the file's bytes (single-byte text).
void readSymbolismText(const QByteArray& bytes);

} // namespace interpstore
