#pragma once
// Point names: looking a point up by name, naming a midpoint body by its code, and the
// small name-text helpers the grids, wheels and group tools share.
#include "engine/EngineError.h"

#include <QString>

namespace engine {

// The number Get_Planet_Number gives for a name that is no point's name. It is no point:
// every caller skips it (an unknown name is never counted as point 53).
inline constexpr int Invalid_Point = -1;

// The point whose name, cut to its first five characters, equals name exactly (the
// first of 1 .. Num_Points); 0 for exactly "mc". Names longer than five characters
// therefore never match: callers pass "sun" whole but only "jupit" of "jupiter". An
// unknown name gives Invalid_Point and says nothing: the caller says
// unknownPlanetError(name).
int Get_Planet_Number(const QString& name);
// "I was looking for the planet named <name> - I could not find it. I have left it out."
// (information, "Could not find proper planet name").
Error unknownPlanetError(const QString& name);

// The display name of a midpoint body from its seven-character code: the first body by
// its glyph letter (character 1), the second by its two-letter code (characters 2 and
// 3), each cut to five characters, as "(first/second)". Empty unless the code is exactly
// seven characters ending in "mp". A part that matches no body stays empty.
QString Get_Midpoint_Name(const QString& bodyCode);

// The text before the first "-" (empty when it starts with one), or the whole text.
QString Text_Before_Dash(const QString& text);

// Exactly five characters: the first five, or the text followed by blanks.
QString Pad_Or_Cut_5(const QString& text);

} // namespace engine
