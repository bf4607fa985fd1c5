#pragma once
// The point-aspect list and midpoint grid fillers. Each rebuilds its grid completely from
// the shared chart results: the rows are formed first (pointAspectList, midpointRows,
// free of widgets), then written cell by cell. Column 0 stays empty for the user's "*"
// marks and is only shaded. Both grids are drawn in the glyph font, so the characters
// 128 + sign and 159 + aspect code show as glyphs.
#include <QString>
#include <array>
#include <vector>

class QLabel;

namespace platform::ui {
class FlexGrid;
}

namespace aspectgrids {

// The aspects of the clicked glyph (Clicked_Point, Clicked_Decl), from the family chosen
// by the heliocentric view (InputD's "Helio", or the duo window's heliocentric wheel) and
// VUZ_Mode, in their stored order, filtered by Aspect_Line_Mode and InputD's applying-only
// box. Cells 1..7 of each row: running number, first point, angle (or parallel glyph),
// second point, "a "/"s " and the orb, and while "Exact" is on the time and date of the
// row's own aspect in the within-time set (empty when that set has no row for it).
struct PointAspectList {
    QString caption; // "Geo Longitudes", "Helio Longitudes", "Geo Declinations", "Helio Latitudes"
    QString formatString; // heading row, "Tr" or "Nt" in column 2
    std::vector<std::array<QString, 8>> rows;
};
PointAspectList pointAspectList();
// True when the point-aspect list shows heliocentric aspects: InputD's "Helio" is ticked,
// or the duo wheel is in use and the click fell on its heliocentric wheel.
bool pointAspectListHelio();

// Fills `grid` (and the caption into `label` when given) as the point-aspect list.
void Fill_Point_Aspect_Grid(platform::ui::FlexGrid& grid, QLabel* label);
// The same into grdOutput and Label1 of the loaded window DataGrdAspects; nothing when it
// is not loaded.
void Fill_Point_Aspect_Grid();

// One row per ordered pair of distinct points selected for either chart (Geo_Opts):
// "name/name", the geocentric longitude and declination midpoints (empty for the Earth)
// and the heliocentric longitude and latitude midpoints (empty for the Sun, Moon, Node).
std::vector<std::array<QString, 6>> midpointRows();

// Fills `grid` as the midpoint grid.
void Fill_Midpoint_Grid(platform::ui::FlexGrid& grid);
// The same into grdOutput of the loaded window MidpointGrid (also while it is loading).
void Fill_Midpoint_Grid();

// The longitude cell of a midpoint: degrees in the sign plus minutes / 60 as "00.00", then
// the sign glyph; the declination or latitude cell: the absolute value "00.00", then N or S.
QString midpointLongitudeText(double longitude);
QString midpointDeclinationText(double declination);

} // namespace aspectgrids
