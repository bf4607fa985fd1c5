#pragma once
// The drawing of the four small wheels, one family for all of them: the frame (lens ticks
// and circle), the sign ring, the glyph placement and the glyphs with their degree labels,
// the lines of the group or pattern on show and the header blocks. The wheels differ only
// in the values kindInfo() gives; every painter draws on the surface it is handed, in the
// wheel's coordinates (centre (0, 0), y up, angle 0 to the right growing counter-clockwise,
// 0 degrees of the zodiac at angle 0 with the fixed sign-houses of these wheels).
//
// The synchronization wheels join every two members of the group shown that stand in one
// of seven aspects (chords in the aspect's colour, light-green arcs for conjunctions); the
// symmetry wheels join every two members of the pattern shown, by a light-green rim arc
// when they stand within the search's orb or their glyphs lie within 22.5 degrees, else by
// a black chord.
#include "synch/SmallWheelState.h"
#include "wheels/RingLayout.h"

#include <QRectF>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace platform::ui {
class DrawSurface;
}

namespace synch {

enum class SmallWheelKind { Geo = 0, Helio = 1, SymGeo = 2, SymHelio = 3 };

// What tells the four wheels apart.
struct SmallWheelInfo {
    const char* windowName; // objectName
    bool helio; // heliocentric longitudes; sun, moon, node, angles and point 20 left off
    bool symmetry; // symmetrical patterns (else synchronization groups)
    int coordinate; // 0 geocentric, 2 heliocentric longitude
    const char* captionStart; // "Geo synchronization #" ...
    const char* transitLabel; // " Trans " or " T. " in the click readout
    bool symbolism; // the readout puts the point's symbolism in front
    int hitShrink; // the hit box is the glyph cell less this much right and more below
    double headerDrop; // the header blocks start this far below the top
    int line1LeftTwips; // the left end of Line1, from the client area's left edge
};
const SmallWheelInfo& kindInfo(SmallWheelKind kind);

// The window's state and the values it pages with.
SmallWheelGlyphs& glyphsOf(SmallWheelKind kind);
std::int16_t& modeFlagOf(SmallWheelKind kind); // 1 D mode (natal and transit), 0 S mode
std::int16_t& numberOf(SmallWheelKind kind, bool vuz); // the group or pattern shown in the mode
int countOf(SmallWheelKind kind, bool vuz); // groups or patterns of the mode
bool whiteBackgroundOf(SmallWheelKind kind);
std::int16_t& startScaleOf(SmallWheelKind kind);

// What a window draws, taken by its load from the display data its opener wrote, and the
// group or pattern on show resolved once to glyph codes (transit members first).
struct SmallWheelData {
    std::int16_t VUZ = 0;
    GlyphCodeArray Wheel_Long {};
    std::array<double, 13> Wheel_Cusps {};
    QString House_Labels; // 10 characters per glyph code, natal then transit
    QString Long_Marks; // motion marks of the natal longitudes, one character per point
    QStringList Chart_Header_Lines, Chart_Header_Lines_2; // 1..7 used
    std::vector<int> Member_Codes;
    int Transit_Member_Count = 0;
    QString Group_Text; // the caption's group or pattern text
};

// The group or pattern shown in the window's mode, from the result tables: the member
// codes (a transit member p as Num_Points + p) and the caption text. Names are looked up
// once here (an unknown name gets Get_Planet_Number's message and is left out; "mc" is
// point 19).
void Resolve_Shown_Group(SmallWheelKind kind, SmallWheelData& data);

// The lens number of InputD's lens box, whole (halves to even); below 1, empty or
// unreadable it is 12; above 32767 it is 32767. The frame stores it in Veskian_Lens_Number.
std::int16_t smallWheelLens();

// ---- Painters (the paint calls them in this order) ----

// Lens ticks (light blue on grey, black on white or paper; y times 0.9775, on paper 0.955)
// and the black circle of radius Wheel_Size.
void Draw_Small_Wheel_Frame(SmallWheelKind kind, platform::ui::DrawSurface& t, bool printer);
// The glyph ring laid out before anything of it is drawn: the entries (placed in the nine
// slots of their houses, then spread round the ring so that no two of their glyphs and
// degree labels overlap: wheels::layOutRing) at their angles, the texts' size factor, the
// ring's radius and the ink boxes of its texts.
struct SmallWheelRing {
    std::vector<wheels::RingEntry> entries;
    double factor = 1;
    double radius = 0;
    std::vector<QRectF> boxes;
};
// Sorts and groups the glyphs, places each in one of the nine slots of its house and lays
// the ring out (measured on a surface that draws nothing).
SmallWheelRing Lay_Out_Small_Wheel_Ring(
    SmallWheelKind kind, const SmallWheelData& data, platform::ui::DrawSurface& t, bool printer);
// The twelve sign glyphs at their sign's middle with their nudges, each out along the
// radius as far as it takes to keep clear of the boxes (the ring's texts); none while
// degree labels are shown.
void Draw_Small_Wheel_Signs(SmallWheelKind kind, const SmallWheelData& data, platform::ui::DrawSurface& t, bool printer,
    const std::vector<QRectF>& keepClearOf = {});
// Prints every glyph of the ring as laid out (Draw_Small_Wheel_Glyph); records angles,
// corners and the glyphs drawn.
void Place_Small_Wheel_Glyphs(SmallWheelKind kind, const SmallWheelData& data, platform::ui::DrawSurface& t,
    bool printer, const SmallWheelRing& ring);
// The lines of the group (synchronization) or pattern (symmetry) shown.
void Draw_Small_Wheel_Lines(
    SmallWheelKind kind, const SmallWheelData& data, platform::ui::DrawSurface& t, bool printer);
// The natal block at the top left; in D mode the second chart's block right-aligned at
// the top right; in 9 points, or smaller where the corners leave no room for that
// (smallWheelHeaderFontSize).
void Draw_Small_Wheel_Headers(
    SmallWheelKind kind, const SmallWheelData& data, platform::ui::DrawSurface& t, bool printer);

// ---- The header blocks and the glyph ring ----

// A text's box in wheel units (y up: top above bottom).
struct WheelTextBox {
    double left = 0, top = 0, right = 0, bottom = 0;
    bool overlaps(const WheelTextBox& other) const; // they share an area
};
// Every box the wheel's glyphs can cover in this paint, whatever the chart: the glyph cell
// (Glyph_Text_Width by Glyph_Text_Height, widened to the widest glyph of the points the
// wheel shows) at each of the 108 slot angles, with the degree label beyond it while
// labels are shown, else the twelve sign glyphs. Needs the glyph cell of the paint.
std::vector<WheelTextBox> smallWheelGlyphRing(
    SmallWheelKind kind, const SmallWheelData& data, platform::ui::DrawSurface& t, bool printer);
// The header lines' font size: 9 points, or, when a header line would cover a box of the
// ring, the largest size by half points down to 6 at which none does (6 at the least).
// Text keeps its size on the screen while the wheel follows the window, so only a small
// window needs it.
double smallWheelHeaderFontSize(SmallWheelKind kind, const SmallWheelData& data, const std::vector<WheelTextBox>& ring,
    platform::ui::DrawSurface& t);

// ---- The placement on its own (wheels::Placement tables) ----

// Wheel_Glyph_Long / Wheel_Glyph_Offsets = the wheel's glyphs, sorted from the largest
// longitude down by an exchange sort (equal longitudes keep their order); House_Labels set.
void Sort_Wheel_Glyphs(const SmallWheelData& data);
// Selected glyphs per house (the excluded points left out), the house of every sorted
// entry, 9 slots of 3.33 degrees per house, the rotation that keeps the house holding both
// ends of the list together (at most n moves), and an empty slot table.
void Group_Wheel_Glyphs_By_House(const SmallWheelData& data, bool helio);
// The whole placement: for every glyph placed, from the lowest longitude up, the slot and
// angle go to Placement (Point_House_Slot, Glyph_Angle, Glyph_Radius, Wheel_Loop_Index),
// then drawGlyph(code, position) runs with the glyph's position in the sorted list. A
// glyph pushed past the slot table's end takes the first free slot of house 1.
void Place_Synch_Wheel_Glyphs(
    const SmallWheelData& data, bool helio, const std::function<void(int code, int position)>& drawGlyph);
// The points a wheel never shows (natal and transit codes alike).
bool leftOffSmallWheel(int code, bool helio);

// ---- Numbers (for the painters and their tests) ----

// The aspect code of a separation (0..180) for the orb: 1 none, 2 conjunction, 8, 3, 4, 5,
// 11, 6 for 30, 60, 90, 120, 150, 180; tested in that order, the last match wins.
int synchLineCode(double separation, double orb);
// Start and end angle of the rim arc between two glyph angles: the shorter way,
// counter-clockwise from start to end.
void rimArcAngles(double a1, double a2, double& start, double& end);
// The sign glyph's text position of segment k (1..12) and its sign, before the label
// flag decides whether it is printed.
void signGlyphPlace(
    const std::array<double, 13>& cusps, int k, bool printer, double& x, double& y, int& sign, double lift = 0);
// The start scale of a drawing area w wide and h high: 225 / (h / w) rounded when at
// least as wide as high (32767 at most), else 244.
std::int16_t smallWheelStartScale(double w, double h);

} // namespace synch
