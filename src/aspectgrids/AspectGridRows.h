#pragma once
// The rows of the four aspect list windows (DataGrdLongAspects, DataGrdDeclAspects and
// their crucial twins): the eight single-coordinate fillers and, for the duo-wheel display,
// the combined geocentric + heliocentric list with its exchange sort.
//
// Cells: 0 the user's "*" mark (shaded, or "H" for a heliocentric row of the combined
// list), 1 the running number, 2 the first point (the transit point in modes 8 and 9),
// 3 the aspect ("000" angle, or the glyph-font character code + 159), 4 the second point,
// 5 "a "/"s " and the orb, 6 the time to exactness with "d" or "y", 7 its date text. The
// interpretation lookups and the printed reports read these texts back from the grid.
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

class QLabel;

namespace platform::ui {
class FlexGrid;
}

namespace aspectgrids {

// One coordinate of the aspect lists: its four filler pairs and result families.
enum class GridCoordinate { Long, HelioLong, Decl, HelioLat };

// Whether the aspect-line family Aspect_Line_Mode keeps an aspect in a list: the rows of
// the family (engine/AspectLineFamilies.h), the longitude ones for the longitude
// coordinates, the declination ones for declinations and latitudes.
bool aspectLineKeeps(bool declination, int aspectLineMode, int code, int p1, int p2);

// The text of the "Deg Sep" cell: "a " and the orb as "0.00" when that text's value is not
// below 0, else "s " and the absolute orb.
QString orbCellText(double orb);

// What one single-coordinate filler writes: the caption of Label1, the format string and
// the data rows (cells 1..7; cell 0 is left alone).
struct AspectGridContent {
    QString caption;
    QString formatString;
    std::vector<std::array<QString, 8>> rows;
};
// The rows of the single-coordinate list of one coordinate, for the plain (crucial false,
// display mode Data_Mode) or crucial window (Crucial_Data_Mode), with its filters.
AspectGridContent aspectGridContent(GridCoordinate coordinate, bool crucial);
// Writes them into grid and label: caption always; nothing more when no row is kept (the
// grid keeps what its window's load left).
void fillAspectGrid(platform::ui::FlexGrid& grid, QLabel* label, GridCoordinate coordinate, bool crucial);

// The eight fillers, each into its own loaded window (nothing when it is not loaded).
void Fill_Long_Aspect_Grid();
void Fill_Helio_Long_Aspect_Grid();
void Fill_Decl_Aspect_Grid();
void Fill_Helio_Lat_Aspect_Grid();
void Fill_Crucial_Long_Aspect_Grid();
void Fill_Crucial_Helio_Long_Aspect_Grid();
void Fill_Crucial_Decl_Aspect_Grid();
void Fill_Crucial_Helio_Lat_Aspect_Grid();

// The combined list (aspectgrids::Combined) of the geocentric and heliocentric longitude,
// or declination and latitude, families of the display mode: within-time families while
// Exact_Aspects_On is set, transit x natal in modes 8 and 9. Geocentric entries first.
void Combine_Long_Aspects(const std::int16_t& mode);
void Combine_Decl_Aspects(const std::int16_t& mode);
// Exchange sort of the combined list by the grid column: 2 Planet1, 4 Planet2, 5 orb,
// 6 and above the time; 0, 1, 3 leave it as it is. Equal keys never change places.
void sortCombinedList(std::int16_t sortColumn);
// Sorts the combined list and writes it into grid (window 0..3: long, decl, crucial long,
// crucial decl), dropping what the applying-only, crucial and aspect-line filters exclude.
// Always rewrites the grid (only the heading row when nothing is kept).
void fillCombinedAspectGrid(platform::ui::FlexGrid& grid, int window, int mode, std::int16_t sortColumn);
// The same into the loaded window of that number; any other number does nothing.
void Fill_Combined_Aspect_Grid(const std::int16_t& window, const std::int16_t& mode, const std::int16_t& sortColumn);

} // namespace aspectgrids
