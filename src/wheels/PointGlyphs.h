#pragma once
// A chart point's symbol on a drawing surface, in the colour its role gives it. Every
// wheel painter calls SetPlanetForeColor, then PrintPlanetGlyph (points 1 to 20) or
// PrintExtraBodyGlyph (points 21 on), with the glyph font selected on the surface.
#include "platform/ui/DrawSurface.h"

#include <QString>
#include <cstdint>

namespace wheels {

// The glyph-font text of point 1..20: character 194 + point, or 250 for point 20 while
// it is the Part of Fortune (PoF_Vertex_Toggle True).
QString planetGlyph(int point);
// Prints planetGlyph(point) at the pen (the pen then goes to the next line). On the
// printer the text is drawn with a transparent background.
void PrintPlanetGlyph(platform::ui::DrawSurface& target, int point);

// The asteroid glyph (character 215 + k) when the point's name is asteroid k in any mix
// of case, else empty.
QString extraBodyAsteroidGlyph(int point);
// Prints the asteroid glyph, or else the point's abbreviation from Planet_Abbrevs with
// its characters side by side, each at the pen's starting line.
void PrintExtraBodyGlyph(platform::ui::DrawSurface& target, int point);
// The text PrintPlanetGlyph (points 1..20) or PrintExtraBodyGlyph prints for the point,
// as one line (for measuring it).
QString pointGlyphText(int point);

// The colour of point 1..2 x Num_Points (natal 1..53, transit 54..106): crucial
// (Crucial_Opts "1" while crucialMode), else blue (Blue_Opts "1" while
// Blue_Planets_Shown), else black (natal) or Red_Colour (transit).
std::uint32_t planetForeColor(int point, bool crucialMode);
// True while the main window's "Change Crucial Planet Color" is checked.
bool crucialColoursOn();
// Sets the surface's ForeColor to planetForeColor(point, crucialColoursOn()).
void SetPlanetForeColor(platform::ui::DrawSurface& target, int point);

} // namespace wheels
