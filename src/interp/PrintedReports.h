#pragma once
// The printed position and midpoint reports of the File menu: one grid printed as a paged
// table in the glyph font "VeskGeo" on the printer chosen in the printer dialog.
//
// Page (twips over the printable area, PW x PH): the chart's name, date and place lines at
// x 360 from y 360 (and "Sidereal" under them while the sidereal zodiac is chosen); bold column headings at y 1152,
// centred in their columns; a black rule at y 1350 from x 360 to 5242; rows from y 1390 down by 198, each cell centred
// in its column (five spaces for an empty cell); the footer line (glyph 252 and Contact_Line) at x 360, y PH - 540
// in 6.75 points with the report's title ending at PW - 360 on the same line. A row whose top would pass PH - 820 goes
// to a new page, which repeats the whole frame. A table wider than PW - 720 (the aspect pairs on A4) is narrowed as a
// whole, columns, gap, rule and type alike, to end at PW - 360.
//
// Cancel in the printer dialog prints nothing. A printer that cannot take the job is told
// in one message.
#include <QString>

namespace interp {

// "Print natal positions": InputD's position grid, rows of unselected points (empty label)
// skipped.
void Print_Natal_Positions();
// "Print transit positions": TransitDataGrid opened afresh, set up and filled, printed like
// the natal report under the transit chart's lines, and closed at the end (also after
// Cancel).
void Print_Transit_Positions();
// "Print midpoints": MidpointGrid's grid (loaded hidden when not open) with its own column
// widths; no row is skipped.
void Print_Midpoints();

// "Print interaspects/transits/natal aspects": the aspect lists of DataGrdLongAspects and
// DataGrdDeclAspects side by side, one aspect of each per line, numbered by the report;
// the column widths from the longitude grid (Orb 200 narrower, the time column 100 wider,
// the date column 650 narrower); the transit chart's lines at x 6522 in data modes 8 and 9.
// "Print a single planet's aspects": the list of DataGrdAspects alone; before any glyph has
// been clicked (no point chosen) a message says what to click and no dialog opens. Grid windows that are
// not open are loaded hidden and stay loaded. Titled "Heliocentric Aspects" while InputD's
// "Helio" is ticked, else "Geocentric Aspects".
void Print_Aspect_Pairs();
void Print_Single_Point_Aspects();

// The chart's date "dd mmm yyyy" with English months from its numbers, the time line and
// the place line of the header block (natal or second chart).
QString Report_Date_Line(bool transit);
QString Report_Place_Line(bool transit);

} // namespace interp
