#pragma once
// What a large wheel shows whatever the chart: the ring with its lens ticks and the
// declination hexagon, the twelve sign glyphs, the sector widths the glyph placement uses,
// and the title block with the chart captions and the legend of the aspect-line family.
// Each painter draws on the target the paint hands it, about the origin of the wheel being
// drawn.
#include "wheels/WheelTarget.h"

#include <QLineF>
#include <QRectF>
#include <QString>
#include <array>
#include <vector>

namespace wheels {

// Draw_Cusps = Wheel_Cusps; House_Widths(n) = the sector from cusp n to cusp n + 1 in
// [0, 360) (a width of exactly 277.5 in sectors 1..11 counts as 7.5).
void Calc_House_Widths();
// The same for the cusps `cusps` (slots 1..12, as Wheel_Cusps) instead of Wheel_Cusps.
void Calc_House_Widths(const std::array<double, 13>& cusps);
// The angle on the wheel of the middle of house h (1..12), counted from the cusp of house
// 7 (the left end of the horizontal axis), in [0, 360); cusps as Wheel_Cusps holds them.
// The sign glyph of the house opposite sits there.
double houseMiddleAngle(const std::array<double, 13>& cusps, int h);
// The lens ticks, the ring circle and (Options_Values(17) not 0) the hexagon. Drawn once
// the ring's glyphs are printed: each tick stops short of the glyphs and degree texts
// beside it (Draw.Printed_Label_Boxes, tickEnd).
void Draw_Wheel_Frame(const WheelTarget& t);
// The pieces of `line` that keep `gap` units clear of every box of `labels` (ink boxes):
// the line with each stretch within a box grown by the gap left out, in order from its
// start. All of it where no box is in its way; nothing where one covers it.
std::vector<QLineF> piecesClearOf(const QLineF& line, const std::vector<QRectF>& labels, double gap);
// How far out a lens tick along angle `a`, from radius `inner` to `outer` with the vertical
// factor k (the point at radius r is (r cos a, k r sin a)), runs: to `outer`, or to where it
// would come within `gap` units of the first of the `labels` in its way. At most `inner`
// where a label stands on the tick's start (no tick then).
double tickEnd(double a, double inner, double outer, double k, const std::vector<QRectF>& labels, double gap);
// The gap (wheel units) between a cusp line (a lens tick, a house wheel's spoke) and the
// labels it stops short of.
inline constexpr double Tick_Label_Gap = 2;
// The twelve sign glyphs, each at its sector's middle with its nudge.
void Draw_Sign_Ring(const WheelTarget& t);
// Where Draw_Sign_Ring prints each sign glyph it draws (the top-left corner of its text),
// in the font size of the look's signFontSize.
struct SignGlyphPlace {
    int sign = 0;
    double x = 0, y = 0;
};
std::vector<SignGlyphPlace> signGlyphPlaces(const WheelTarget& t);
// The glyph of sign 1..12 at the pen.
void Print_Sign_Glyph(const WheelTarget& t, int sign);
// Header lines of both charts, the chart captions, the lens label and the legend.
void Draw_Wheel_Title(const WheelTarget& t);

// The legend caption of an aspect-line family (empty for an unknown family).
QString aspectLineCaption(int mode);
// The angles of the lens ticks for lens L (12 when below 1).
std::vector<double> lensTickAngles(int lens);
// "geo chart (" / "helio chart (" with the harmonics: "(h)" or "(h, t)" on a combined wheel.
QString chartCaption(bool helio);

} // namespace wheels
