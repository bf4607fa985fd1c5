// The glyph layout test pattern of the large wheels (options entry 43 not 0): the glyph of
// one chosen point (sorted position entry 44) at every slot of the twelve house sectors,
// entry 48 slots per sector, each with its degree text, and the glyph with a sample degree
// text "29.8" at every slot of the declination groups, so the places glyphs and degree
// texts can take are seen at once. Entry 43 = 1 or 2 also fills groups 5..12 with the
// counts of their wide (1) or narrow (2) layout. Called by Place_Wheel_Glyphs instead of
// its placement.
#include "core/AppState.h"
#include "engine/EngineState.h"
#include "platform/Conversions.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DrawSurface.h"
#include "wheels/DeclinationHexagon.h"
#include "wheels/WheelGlyph.h"
#include "wheels/WheelPainters.h"
#include "wheels/WheelsState.h"

#include <algorithm>
#include <cmath>

namespace wheels {
namespace {

// More slots per house sector than this would only paint glyphs over each other (a 360th
// of a sector is already far below a glyph's width) and keep the window busy for minutes.
constexpr double Max_Slots_Per_Sector = 360;

// The point position chosen by entry 44 as a whole number (0, no point, below 1).
int chosenPosition(float entry)
{
    return entry >= 1 ? int(std::min(double(entry), double(core::Num_Points))) : 0;
}

// The ring of the pattern on the wheel of the given radius. A slot count that comes out
// as 0 or below draws no slot (there is no step to divide), one above 360 draws 360, and
// a chosen position below 1 names no point.
void drawSlotRing(const WheelTarget& t, double wheelRadius)
{
    auto& opts = core::Options.Options_Values;
    auto& pl = Placement;
    const int k = platform::CInt(std::clamp(double(opts[48]), -1.0, Max_Slots_Per_Sector));
    if (opts[44] > core::Num_Points)
        opts[44] = float(core::Num_Points);
    const int position = chosenPosition(opts[44]);
    if (k <= 0 || position < 1 || position > Num_Codes)
        return;
    const double step = 30.0 / k;
    for (int h = 1; h <= 12; ++h) {
        pl.Wheel_Loop_Index = h;
        pl.Wheel_Glyph_Slots[h] = opts[48];
        pl.Group_Place_Counter = 1;
        for (int s = 0; s <= k - 1; ++s) {
            const int p = int(pl.Wheel_Glyph_Offsets[position]);
            if (p >= 0 && p <= Num_Codes)
                pl.Point_House_Slot[p] = s;
            pl.Glyph_Angle = s * step + core::Tables.Sign_Base_Angles[h];
            if (pl.Glyph_Angle >= 360)
                pl.Glyph_Angle -= 360;
            if (p >= 0 && p <= Num_Codes)
                pl.Point_Glyph_Angle[p] = pl.Glyph_Angle;
            pl.Glyph_Radius = wheelRadius + pl.Glyph_Ring_Offset;
            pl.Group_Place_Counter = std::int16_t(pl.Group_Place_Counter + 1);
            Print_Wheel_Glyph(t, position);
        }
    }
}

constexpr double Glyph_Points = 12;
constexpr double Text_Points = 8;

bool glyphFirst(int group)
{
    return group == 5 || group == 8 || group == 9 || group == 12;
}

// Prints text in the given size with its top-left corner at (x, y).
void printAt(platform::ui::DrawSurface& t, double x, double y, double size, const QString& text)
{
    t.FontSize = size;
    t.CurrentX = x;
    t.CurrentY = y;
    t.Print(text);
}

// "29.8" one character below the other, starting at (x, y); before each following
// character the pen moves on by the next gap from where the previous print left it.
void printSampleColumn(platform::ui::DrawSurface& t, double x, double y, const double (&gaps)[3])
{
    static const QString chars[4]
        = { QStringLiteral("2"), QStringLiteral("9"), QStringLiteral("."), QStringLiteral("8") };
    t.FontSize = Text_Points;
    t.CurrentY = y;
    for (int i = 0; i < 4; ++i) {
        if (i > 0)
            t.CurrentY += gaps[i - 1];
        t.CurrentX = x;
        t.Print(chars[i]);
    }
}

// The slots of one group of 5..12 after its tables are built: the group's count, never
// more than its tables hold.
int builtSlotCount(int group)
{
    const auto& h = Hexagon;
    const int size = int(std::min(h.Decl_Group_Slot_X[group].size(), h.Decl_Group_Slot_Y[group].size()));
    return std::clamp(int(h.Decl_Group_Count[group]), 0, size);
}

} // namespace

void Draw_Glyph_Layout_Groups(platform::ui::DrawSurface& t, bool duo)
{
    auto& h = Hexagon;
    const auto& opts = core::Options.Options_Values;
    const QString sample = QStringLiteral("29.8");
    // The chosen point's glyph; a position that names no character of the font draws none.
    const int code = 194 + int(std::clamp(double(opts[44]), -1000.0, double(core::Num_Points)));
    const QString glyph = code >= 0 && code <= 255 ? QString(QChar(code)) : QString();
    t.ForeColor = platform::ui::QBColor(0);

    // Groups 1..4 from their fixed tables.
    if (duo)
        Fill_Duo_Side_Slots();
    const int lastSideSlot = duo ? 6 : 12;
    for (int g = 1; g <= 4; ++g) {
        const auto& xs = duo ? h.Duo_Decl_Group_Slot_X[g] : h.Decl_Group_Slot_X[g];
        const auto& ys = duo ? h.Duo_Decl_Group_Slot_Y[g] : h.Decl_Group_Slot_Y[g];
        const int last = std::min({ lastSideSlot, int(xs.size()) - 1, int(ys.size()) - 1 });
        for (int s = 0; s <= last; ++s) {
            const double X = xs[s], Y = ys[s];
            if (g <= 2) {
                printAt(t, X, Y, Glyph_Points, glyph);
                printAt(t, X + 12, Y - 1.5, Text_Points, sample);
            } else {
                printAt(t, X, Y, Text_Points, sample);
                printAt(t, X + 20, Y + 1.5, Glyph_Points, glyph);
            }
        }
    }

    const int preset = opts[43] == 1 ? 1 : opts[43] == 2 ? 2 : 0;
    if (preset != 1 && preset != 2)
        return;
    auto build = duo ? Build_Duo_Decl_Group_Slots : Build_Decl_Group_Slots;

    if (preset == 1) {
        for (int g = 5; g <= 12; ++g)
            h.Decl_Group_Count[g] = duo ? 2 : 3;
        for (int g = 5; g <= 12; ++g) {
            build(g);
            const int n = builtSlotCount(g);
            for (int s = 0; s < n; ++s) {
                const double X = h.Decl_Group_Slot_X[g][s], Y = h.Decl_Group_Slot_Y[g][s];
                if (glyphFirst(g)) {
                    printAt(t, X, Y, Glyph_Points, glyph);
                    t.FontSize = Text_Points;
                    printAt(t, X - std::fabs(t.TextWidth(sample)) / 2, Y - 9, Text_Points, sample);
                } else {
                    printAt(t, X, Y, Text_Points, sample);
                    printAt(t, X + 4, Y - 6, Glyph_Points, glyph);
                }
            }
        }
        return;
    }

    // Preset 2: the narrow layout, the degree text as a column.
    for (int g : { 5, 6, 9, 10 })
        h.Decl_Group_Count[g] = duo ? 4 : 6;
    for (int g : { 7, 8, 11, 12 })
        h.Decl_Group_Count[g] = duo ? 6 : 8;
    for (int g : { 8, 12, 7, 11, 5, 6, 9, 10 }) {
        build(g);
        const int n = builtSlotCount(g);
        for (int s = 0; s < n; ++s) {
            const double X = h.Decl_Group_Slot_X[g][s], Y = h.Decl_Group_Slot_Y[g][s];
            if (glyphFirst(g)) {
                printAt(t, X, Y, Glyph_Points, glyph);
                printSampleColumn(t, X + 2.2, Y - 9, { 1, 6, 1.5 });
            } else {
                const double gap = g == 6 || g == 10 ? 5.5 : 6;
                printSampleColumn(t, X + 6.2, Y + 16, { 1, gap, 1 });
                printAt(t, X + 4, Y - 6, Glyph_Points, glyph);
            }
        }
    }
}

void Draw_Glyph_Layout_Test(const WheelTarget& t)
{
    drawSlotRing(t, Draw.Wheel_Size);
    if (t)
        Draw_Glyph_Layout_Groups(*t, false);
}

void Draw_Duo_Glyph_Layout_Test(const WheelTarget& t)
{
    drawSlotRing(t, Draw.Duo_Wheel_Size);
    if (t)
        Draw_Glyph_Layout_Groups(*t, true);
}

} // namespace wheels
