#pragma once
// The symbolism text of each chart point, read from "symbolism.txt" in the program folder
// at start-up, and its display in OutputD2's right pane when a wheel glyph is clicked.
// "symbolism.txt": sections "[name]" CR LF text CR LF, the next "[" ...; "[]" ends it.
// State: interp::Symbolism (InterpState.h).
#include <QByteArray>

namespace interp {

// Reads the program folder's "symbolism.txt" into Symbolism_Texts (all empty first; a
// missing or unreadable file leaves them so).
void Read_Symbolism_File();
// The same from the file's bytes (single-byte text).
void readSymbolismText(const QByteArray& bytes);
// Puts the point's text and a line break in front of OutputD2's RichText2 (loading the
// window hidden when it is not loaded). Numbers above Num_Points are transit points.
void Display_Planet_Symbolism(int PointNumber);

// Installs Read_Symbolism_File as the engine's start-up hook.
void installSymbolismHooks();

} // namespace interp
