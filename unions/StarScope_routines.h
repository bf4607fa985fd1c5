#pragma once
// The StarScope's drawing: one half of the zodiac as a strip (longitude across, growing to
// the left; declination up), with the fixed stars of the star list and the natal (and,
// with "VUZ/natal only" ticked, the transit) bodies of the last chart computation. Every
// call draws on StarScope.StarScope_Picture; the window's caption and labels are set when
// the window is loaded.
//
// Fixed-star files, beneath the program folder in FixedStars/:
//   "fixed star list.txt"  one star a line, trimmed, then cut by position: characters 1-3
//                          the abbreviation, 5 the label placement code (l, a, b, x, other),
//                          7 on the name
//   <name>l.eph, <name>d.eph  two lines each: the longitude (declination) on 1 January 1900
//                          and 36525 days later; a line that is no number reads as 0
// A star is placed on the natal date by the straight line through its two values. Its
// label goes where its code says, unless that covers a body's glyph: the glyph keeps its
// true position and the label moves to a free place near the star.
#include <QString>
#include <vector>

namespace unions {

struct FixedStar {
    QString Abbreviation, Placement, Name;
    double Long_1900 = 0, Long_2000 = 0, Decl_1900 = 0, Decl_2000 = 0;
};

// The stars of the list in the program folder whose two value files exist and hold numbers
// within a million degrees, in the list's order. A missing or unreadable list gives none. The files are read
// whole and closed before it returns.
std::vector<FixedStar> Read_Fixed_Stars();
// The same from a list held in memory, the value files looked up in folder.
std::vector<FixedStar> Read_Fixed_Stars(const QStringList& listLines, const QString& folder);

// The star's longitude (0..360) and declination `days` whole days after 1 January 1900
// (negative: before). The longitude's century motion crosses 0 Aries forward.
void Star_Place(const FixedStar& star, double days, double& longitude, double& declination);
// Whole days from 1 January 1900 to a chart date text (m/d/yyyy, or d/m/yyyy in day-month
// order, as the chart readers write it).
double Days_Since_1900(const QString& dateText);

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
