#pragma once
// Where a wheel is drawn and how. The paint of a wheel window hands every wheel painter a
// WheelTarget: the surface (the window's picture, the printer, or an image in a test) and
// its kind (the screen, or paper from the main window's or the research notes' print).
// The painters draw through the surface and never look for their device themselves.
//
// Screen and paper draw one layout under a different scale (ScaleTransform), and differ in
// the look that WheelLook lists, all in one place: the paper's vertical factor (0.955
// against the screen's 0.9775), its larger fonts, its black ticks and spokes, its pen
// widths from the settings file, the printed positions of the duo wheels and the covered
// signs the duo window leaves out on the screen. Nothing else may ask whether it prints.
#include <QString>
#include <cstdint>

namespace platform::ui {
class DrawSurface;
}

namespace wheels {

enum class WheelDevice : std::int16_t {
    Screen = 0,
    Printer = 1, // the main window's and the house wheel's print
    NotesPrinter = 2, // the research notes' print: the legend at the left margin
};

// What the screen and the paper draw differently. Sizes are points, factors and offsets
// wheel units; duo entries are Wheels_2's.
struct WheelLook {
    double verticalFactor; // y of the lens ticks, the aspect-line ends and the house spokes
    bool blackTicks; // lens ticks and house spokes black (the screen: light blue)
    bool settingsPenWidths; // circle, hexagon, lines, arcs in the settings' widths; ticks 2 px (paperPen)
    bool transparentText; // sign glyphs and house cusp signs without a text background
    double frameFontSize, duoFrameFontSize; // the font in force for the sign ring's paint
    double glyphMetricsSize, duoGlyphMetricsSize; // Glyph_Text_Width / _Height's font
    double houseFrameFontSize; // the house wheel's font before the cusp labels
    double signFontSize; // the sign ring's glyphs
    double houseSignFontSize; // Draw_House_Cusp_Signs
    double signRadius, signRadiusWide, duoSignRadius, duoSignRadiusWide; // the sign ring
    double conjunctionGap; // the conjunction arc beyond the ring
    // Glyph sizes by crowding (points in the house): up to 6, 7 and 8 (base less the
    // count), more. The house wheel: up to 6, 7, more.
    double glyphFew, duoGlyphFew, glyphCrowdBase, glyphMany;
    double houseGlyphFew, houseGlyphSome, houseGlyphMany;
    // The house wheel's point glyphs and their degrees placed by their measured ink: each
    // glyph centred on its slot's radius within the circle, clear of the circle and of the
    // glyphs and degrees placed before it, its degree beside it towards the centre (paper,
    // whose glyphs are large against the wheel and whose vertical unit is longer). The
    // screen keeps the offsets by angle.
    bool houseLabelsApart;
    bool duoGlyphCap; // duo glyphs at most Duo_Wheel_Font_Size
    bool duoCoveredSigns; // the duo window leaves out Taurus and Scorpio (covered)
    bool duoSideSignNudge; // Virgo and Libra of a duo wheel one unit left, no other nudge
    bool duoTitleFactors; // the duo window's captions lower by its own factors
    // The duo wheels' centres in the window (first, second wheel): normal view; the
    // full-screen view (the screen only) has its own.
    double duoCentreX[2], duoCentreY[2];
};

// The look of the screen (its duo fonts from the start-up configuration) or of paper.
WheelLook wheelLook(bool printing);

// The pen (DrawWidth, in screen pixels) of a printed line that the paper's look or the
// settings' line widths give `printerPixels` wide and the screen draws `screenPixels` wide.
// The printer pixels are dots of a 600-dpi page, the resolution of the program's PDF
// pages, so those keep their lines; on any paper a line is never thinner than the screen
// shows it.
double paperPen(double printerPixels, double screenPixels);

struct WheelTarget {
    platform::ui::DrawSurface* surface = nullptr; // nullptr: place without drawing
    WheelDevice device = WheelDevice::Screen;
    // The point selection the drawing shows: Geo_Opts; on paper a combined chart whose
    // Geo_Opts holds one half only shows that half for both charts.
    QString shown;

    bool printing() const { return device != WheelDevice::Screen; }
    WheelLook look() const { return wheelLook(printing()); }
    platform::ui::DrawSurface* operator->() const { return surface; }
    platform::ui::DrawSurface& operator*() const { return *surface; }
    explicit operator bool() const { return surface != nullptr; }
};

// A target for the surface with Geo_Opts as the selection; combined: the chart pair,
// whose one-half selection paper doubles.
WheelTarget wheelTarget(platform::ui::DrawSurface* surface, WheelDevice device, bool combined);
// The same for the selection `shown` (laid out as Geo_Opts).
WheelTarget wheelTarget(platform::ui::DrawSurface* surface, WheelDevice device, bool combined, const QString& shown);

} // namespace wheels
