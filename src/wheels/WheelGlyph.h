#pragma once
// One chart point on a large wheel: its glyph at the polar position the placement chose,
// then its degree text just beyond it, with the glyph's position recorded for the clicks.
#include "wheels/WheelTarget.h"

#include <QPointF>
#include <QString>

namespace wheels {

// Prints the point at sorted position k at Glyph_Angle and Glyph_Radius (house
// Wheel_Loop_Index) on the target, its texts scaled by Ring_Font_Factor; sets
// Wheel_Helio_Flag, Glyph_X / Glyph_Y and the click tables.
void Print_Wheel_Glyph(const WheelTarget& t, int k);

// What Print_Wheel_Glyph draws for the sorted entry k at angle a on radius R in house
// `house`, with its font sizes times fontFactor: the glyph's top-left corner and font
// size, the degree text, its top-left corner and font size.
struct WheelGlyphLayout {
    QPointF glyph;
    double glyphSize = 0;
    QString text;
    QPointF textAt;
    double textSize = 0;
};
WheelGlyphLayout wheelGlyphLayout(const WheelTarget& t, int k, double a, double R, int house, double fontFactor);

// The pieces of Print_Wheel_Glyph as numbers, for the painter and its tests.
// Glyph font size for n points in the house (screen or printer, single or duo window;
// the sizes are WheelLook's).
double glyphFontSize(double n, bool printer, bool duo);
// Offsets of the glyph (fx, fy) and of the degree text (h, g), in glyph widths and heights.
void glyphOffsets(double angle, double& fx, double& fy);
void degreeTextOffsets(double angle, double& h, double& g);
// Degrees of the longitude within its lens sector.
double degreesInSector(double longitude, int lens);
// The degree text for the house, crowding n, mark, window and screen width.
QString degreeText(double degrees, int house, double n, const QString& mark, bool duo, int screenWidthPixels);

} // namespace wheels
