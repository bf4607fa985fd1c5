#pragma once
// The StarScope's drawing: one half of the zodiac as a strip (longitude across, growing to
// the left; declination up), with the fixed stars of the star list and the natal (and,
// with "VUZ/natal only" ticked, the transit) bodies of the last chart computation. Every
// call draws on StarScope.StarScope_Picture; the window's caption and labels are set when
// the window is loaded. The star files: unionscalc/FixedStars.h.
//
// A star is placed on the natal date by the straight line through its two values. Its
// label goes where its code says, unless that covers a body's glyph: the glyph keeps its
// true position and the label moves to a free place near the star.
#include <QString>
#include <vector>

namespace unions {

// Redraws the whole strip for the current charts and state, then the window's caption and
// labels. Does nothing while no window is loaded.
void Display_StarScope();
// Clears the picture and draws the scale, the grid and the axis labels.
void Draw_StarScope_Frame();
// Print the glyph of point p (1..20), or the symbol of extra body p (21 on), at the pen.
void PrintPlanetGlyph_StarScope(const int& p);
void PrintAsteroidGlyph_StarScope(const int& p);

// The heading (window caption and Label1) and the "Prepared by" line for the charts and
// state in force; vuz: transit part included.
QString StarScope_Heading(bool vuz);
QString StarScope_Prepared_By();

// Installs the redraw that ends every chart computation while the window is open.
void installStarScopeHooks();

} // namespace unions
