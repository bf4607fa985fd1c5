#pragma once
// Which glyph of a large wheel lies under the mouse. Codes are tried from 1 up, for each
// the longitude glyph first, then the declination glyph; the first hit wins. Only glyphs
// drawn in the last paint have a hit box (a recorded position of (0, 0) is no glyph).
namespace wheels {

struct GlyphHit {
    int code = 0; // point code, 0 for a miss
    int decl = 0; // 1 for a declination glyph
};

// The longitude-glyph box (also the left-click box of a declination glyph): from the
// recorded point right by Glyph_Text_Width - Small_Wheel_Scale and up by Glyph_Text_Height
// + Small_Wheel_Scale, edges included.
bool glyphBoxHit(double gx, double gy, double x, double y);
// The right-click box of a declination glyph: 7 right, 7.5 up.
bool declRightBoxHit(double gx, double gy, double x, double y);

// The glyph of Wheels under (X, Y) for the button (1 left, 2 right).
GlyphHit findWheelsGlyph(int Button, double X, double Y);
// 1 when (X, Y) of Wheels_2 falls on its second (heliocentric) wheel.
int duoClickedHelio(double X, double Y);
// The first duo wheel's glyphs are recorded in its own coordinates; a click comes in the
// second wheel's. The difference of the two wheels' centres (full-screen view or not).
void duoFirstWheelOffset(bool fullScreen, double& dx, double& dy);
// The glyph of Wheels_2 under (X, Y) on the wheel helio names.
GlyphHit findDuoGlyph(int Button, double X, double Y, int helio);

} // namespace wheels
