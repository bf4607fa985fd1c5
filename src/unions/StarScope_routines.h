#pragma once
// The StarScope's drawing: one half of the zodiac as a strip (longitude across, growing to
// the left; declination up), with the fixed stars of the star list and the natal (and,
// with "VUZ/natal only" ticked, the transit) bodies of the last chart computation, on the
// surface it is handed: the window's picture (StarScope.StarScope_Picture) or the paper's
// image. The window's caption and labels are set when the window is loaded. The star
// files: unionscalc/FixedStars.h.
//
// A star is placed on the natal date by the straight line through its two values. Its
// label goes where its code says, unless that covers a body's glyph: the glyph keeps its
// true position and the label moves to a free place near the star.
#include <QString>
#include <vector>

namespace platform::ui {
class DrawSurface;
}

namespace unions {

// The strip's colours: the screen's (black background, white text, yellow natal bodies)
// or the paper's (white background, black text, blue natal bodies).
enum class StarScopeColours { Screen, Paper };

// Redraws the whole strip for the current charts and state, then the window's caption and
// labels. Does nothing while no window is loaded.
void Display_StarScope();
// The strip alone on s (the window's picture, or an image for the paper).
void drawStarScope(platform::ui::DrawSurface& s, StarScopeColours colours);
// Clears s and draws the scale, the grid and the axis labels.
void Draw_StarScope_Frame(platform::ui::DrawSurface& s, StarScopeColours colours);
// Print the glyph of point p (1..20), or the symbol of extra body p (21 on), at s's pen.
void PrintPlanetGlyph_StarScope(platform::ui::DrawSurface& s, const int& p);
void PrintAsteroidGlyph_StarScope(platform::ui::DrawSurface& s, const int& p);

// The heading (window caption and Label1) and the "Prepared by" line for the charts and
// state in force; vuz: transit part included.
QString StarScope_Heading(bool vuz);
QString StarScope_Prepared_By();

// Installs the redraw that ends every chart computation while the window is open.
void installStarScopeHooks();

} // namespace unions
