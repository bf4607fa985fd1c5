#pragma once
// The StarScope's fixed stars: the star list and the stars' value files, and a star's
// place on a date.
//
// Fixed-star files, beneath the program folder in FixedStars/:
//   "fixed star list.txt"  one star a line, trimmed, then cut by position: characters 1-3
//                          the abbreviation, 5 the label placement code (l, a, b, x, other),
//                          7 on the name
//   <name>l.eph, <name>d.eph  two lines each: the longitude (declination) on 1 January 1900
//                          and 36525 days later; a line that is no number reads as 0
// A star is placed on a date by the straight line through its two values.
#include <QString>
#include <QStringList>
#include <vector>

namespace unionscalc {

// The folder of the fixed-star files beneath the program folder and the list's name.
inline const QString FixedStars_Folder = QStringLiteral("FixedStars");
inline const QString Fixed_Star_List_Name = QStringLiteral("fixed star list.txt");

struct FixedStar {
    QString Abbreviation, Placement, Name;
    double Long_1900 = 0, Long_2000 = 0, Decl_1900 = 0, Decl_2000 = 0;
};

// The stars of the list in the program folder whose two value files exist and hold numbers
// within a million degrees, in the list's order. A missing or unreadable list gives none.
// The files are read whole and closed before it returns.
std::vector<FixedStar> Read_Fixed_Stars();
// The same from a list held in memory, the value files looked up in folder.
std::vector<FixedStar> Read_Fixed_Stars(const QStringList& listLines, const QString& folder);

// The star's longitude (0..360) and declination `days` whole days after 1 January 1900
// (negative: before). The longitude's century motion crosses 0 Aries forward.
void Star_Place(const FixedStar& star, double days, double& longitude, double& declination);
// Whole days from 1 January 1900 to a chart date text (m/d/yyyy, or d/m/yyyy in day-month
// order, as the chart readers write it).
double Days_Since_1900(const QString& dateText);

} // namespace unionscalc
