#pragma once
// The house wheel: the chart's points in twelve equal 30-degree house sectors, each point
// placed within its sector in proportion to its distance past the house's true cusp in the
// house system in use. The show routines compute one HouseWheelChart from the current
// chart and (re)open the window wheels_small_geo_houses with it; its paint calls the
// preparation and drawing routines below in a fixed order (frame, cusp labels, glyph
// placement, footer), all on that one chart.
#include "engine/EngineError.h"
#include "wheels/WheelTarget.h"
#include "wheels/WheelsState.h"

#include <QPointF>
#include <QRectF>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace wheels {

// The house wheel of the current chart as a show computes it (HouseWheelChart): the cusps
// of House_System in the zodiac the chart was computed in (ChartRun.Chart_Zodiac), the
// house of every point of the kind (0 natal, 1 natal with the second chart), the header
// lines with the system whose cusps these are in line 6 (Porphyry where the chosen one has
// none) and "Sidereal" in line 7 for a chart computed in the sidereal zodiac. Reads the
// current chart and writes nothing; `note` is the house system's fallback message for the
// caller to show.
struct ComputedHouseWheel {
    HouseWheelChart chart;
    std::optional<engine::Error> note;
};
ComputedHouseWheel houseWheelChart(std::int16_t kind);

// Natal chart alone (Houses_Chart_Kind 0) or the natal chart with the second chart (1):
// the chart of the kind (houseWheelChart, its note shown), then the window is unloaded
// and shown again with it.
void Show_Natal_House_Wheel();
void Show_VUZ_House_Wheel();
// After a recomputation: shows the kind last shown again while the window is open.
void Reshow_Open_House_Wheel();

// Wheel_Glyph_Long / Wheel_Glyph_Offsets of the chart's entries sorted from the largest
// longitude down by an exchange sort (equal longitudes keep the swaps' order).
void Setup_House_Wheel_Data(const HouseWheelChart& chart);
// House number of every sorted entry (Wheel_Glyph_Long_2, from the chart's labels), shown
// entries per house (Wheel_Glyph_Slots; the Earth never counts), 9 slots of 3.33 degrees
// per house, the rotation that brings the entries at the end sharing the first entry's
// house to the front, and an empty slot table. A list whose entries all share one house
// stays as it is. opts: the point selection the wheel shows.
void Arrange_House_Planets(const HouseWheelChart& chart, const QString& opts);

// Spokes every 30 degrees and the wheel circle. Drawn once the points are placed: each
// spoke is broken where a label stands on it (House_Label_Boxes, House_Fixed_Label_Boxes).
void Draw_House_Wheel_Frame(const WheelTarget& t);
// Pen colour and font size; on the printer a transparent text background. Draws nothing.
void Draw_House_Cusp_Signs(const WheelTarget& t);
// Glyph and degree text of the sorted entry k at Glyph_Angle / Glyph_Radius in house
// Wheel_Loop_Index, with the chart's motion mark; records the glyph's position for the
// right click.
void Draw_House_Wheel_Planets(const WheelTarget& t, int k, const HouseWheelChart& chart);
// The chart's header block(s): the first chart's at the top left, the second chart's
// right-aligned at the top right (kind 1).
void Draw_House_Wheel_Footer(const WheelTarget& t, const HouseWheelChart& chart);

// The pieces of Draw_House_Wheel_Planets as numbers, for the painter and its tests.
// Glyph font size for c shown entries in the house (the sizes are WheelLook's).
double houseGlyphFontSize(double c, bool printer);
// Degree text for degrees d within the sign, house h, c shown entries and motion mark m.
QString houseDegreeText(double d, int h, double c, const QString& m, int screenWidthPixels);
// Offsets of the degree text in glyph widths (gx) and heights (gy) at angle a.
void houseDegreeTextOffsets(double a, double& gx, double& gy);
// The correction of the degree text near the vertical axis, in scale units.
QPointF houseDegreeCorrection(double a, double TW, double TH);

// Where a point's glyph and its degree text are printed (pen positions, units) when the
// look places them by their ink (WheelLook::houseLabelsApart): the glyph's ink centred on
// the slot's angle a at radius R, or further in until it stands clear of the circle of
// radius `circle` and of the ink boxes in `placed`; the degree on the same radius just
// inside the glyph, or further in until clear. Both boxes are added to `placed`.
struct HouseLabelPlaces {
    QPointF glyph, text;
};
HouseLabelPlaces houseLabelPlaces(platform::ui::DrawSurface& t, const QString& glyph, double glyphSize,
    const QString& text, double textSize, double a, double R, double circle, std::vector<QRectF>& placed);

} // namespace wheels
