#pragma once
// The aspect lines of the large wheels: longitude aspects as chords between the glyph
// angles on the wheel's inner circle (conjunctions as short arcs), parallels and
// contra-parallels as straight lines between the glyphs of the declination hexagon. The
// painters themselves (Draw_Aspect_Lines and its three twins) are declared in
// WheelPainters.h; these are their rules as values, for the painters and their tests.
#include <cstdint>

namespace wheels {

// Whether the line family Aspect_Line_Mode (0..8) draws aspect code between points p1 and
// p2 (point numbers; Saturn is 7): the lines of the family (engine/AspectLineFamilies.h).
// decl: a declination / latitude list.
bool lineFamilyDraws(int mode, int code, int p1, int p2, bool decl);
// The colour of a longitude line of the aspect code (0 for codes that have none).
std::uint32_t aspectLineColour(int code);
// The width of a longitude line by its orb while widths vary: 4 below 1 degree, 3 below 2,
// 2 below 3, else 1.
int variableLineWidth(double orb);

} // namespace wheels
