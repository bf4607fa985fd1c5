/*
 * Places the glyphs of a large wheel's points around its ring. Place_Wheel_Glyphs runs the steps
 * in a fixed order: sort the points by longitude, count them per house, build the aspect masks,
 * draw the heliocentric Earth, then either paint the layout test pattern or give each point a
 * slot. The steps pass their results on through the shared Placement and Draw states, so a step
 * run alone works on what the previous paint left there. Place_Points collects the chosen angles
 * first and draws afterwards, because the duo layout needs the whole ring at once.
 */
#include "wheels/GlyphPlacement.h"

#include "chartdata/ChartDataState.h"
#include "chartdata/CurrentChart.h"
#include "core/AppState.h"
#include "engine/EngineState.h"
#include "engine/Formatting.h"
#include "platform/Conversions.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DrawSurface.h"
#include "wheels/RingLayout.h"
#include "wheels/WheelGlyph.h"
#include "wheels/WheelPainters.h"
#include "wheels/WheelsState.h"

#include <QLatin1Char>
#include <utility>
#include <vector>

namespace wheels {
namespace {

constexpr int N = core::Num_Points;
// Twelve houses of 8 slots fill entries 0..95; entries 96..115 take points pushed on past the end
// of house 12.
constexpr int Last_Slot_Entry = 115;

// Character `position` (from 1) of a selection or mask string is "0" (a missing character
// is not "0").
bool isZero(const QString& text, int position)
{
    return position >= 1 && position <= text.size() && text.at(position - 1) == QLatin1Char('0');
}

// With two charts the codes 1..N belong to the first and N+1..2N to the second, so the loops run
// to 2N.
int pointCount(int VUZ)
{
    return VUZ != 0 ? 2 * N : N;
}

bool currentHelioFlag()
{
    return Staging.Duo_Wheel_Shown == 0 ? chartdata::Switches.Helio : Draw.Duo_Pass == 1;
}

// The slot table entry, or -1 outside the table.
int slotEntry(int index)
{
    return index >= 0 && index <= Last_Slot_Entry ? index : -1;
}

} // namespace

// The label string holds ten characters per point and the house number is the first two: code 3
// reads from offset 20. For codes above N this works only while the first chart's part is exactly
// 10 * N characters long. A code below 1 or past the end gives house 0.
int houseOfPoint(int code)
{
    const QString& labels = Placement.House_Labels;
    const int start = 10 * code - 10;
    if (code < 1 || start >= labels.size())
        return 0;
    return int(platform::Val(labels.mid(start, 2)));
}

bool hiddenAtCentre(int code, bool helio)
{
    return core::noPositionIn(code > N ? code - N : code, helio);
}

// Mode 0 accepts every code listed here except 14 and 16, which count in mode 4 alone. A code that
// is not listed counts in no mode.
bool aspectCountsForMode(int code, int mode)
{
    switch (code) {
    case 2:
    case 5:
        return mode == 0 || mode == 2 || mode == 6 || mode == 7;
    case 3:
        return mode == 0 || mode == 2;
    case 4:
    case 6:
        return mode == 0 || mode == 3;
    case 8:
        return mode == 0;
    case 11:
        return mode == 0 || mode == 1 || mode == 7;
    case 14:
    case 16:
        return mode == 4;
    default:
        return false;
    }
}

// Sums slot capacities, not points, which gives the index of the group's first entry in
// House_Slot_Taken: with 8 slots per house, group 3 starts at 16. Groups 0 and 1 both start at 0.
int Count_Points_Before_Group(int Group)
{
    if (Group == 1)
        return 0;
    int sum = 0;
    for (int h = 1; h <= Group - 1 && h <= 12; ++h)
        sum += Placement.House_Slot_Count[h];
    return sum;
}

// The house labels are chosen here too, so this must run before anything calls houseOfPoint. The
// second pass of a duo wheel takes the Pass2 labels; with two charts the first chart's labels come
// first, matching the code order.
void Sort_Points_By_Longitude(int VUZ)
{
    const auto& st = Staging;
    auto& pl = Placement;
    if (st.Duo_Wheel_Shown != 0 && Draw.Duo_Pass != 0)
        pl.House_Labels
            = VUZ != 0 ? st.VUZ_Natal_House_Numbers_Pass2 + st.VUZ_Transit_House_Numbers_Pass2 : st.House_Numbers_Pass2;
    else
        pl.House_Labels = VUZ != 0 ? st.VUZ_Natal_House_Numbers + st.VUZ_Transit_House_Numbers : st.House_Numbers;

    const int n = pointCount(VUZ);
    for (int i = 1; i <= n; ++i) {
        pl.Wheel_Glyph_Long[i] = Draw.Wheel_Long[i];
        pl.Wheel_Glyph_Offsets[i] = i;
    }
    sortGlyphOrder(n);
}

void Prepare_House_Slots(int VUZ, const QString& opts)
{
    auto& pl = Placement;
    Draw.Wheel_Helio_Flag = std::int16_t(Staging.Duo_Wheel_Shown == 0 ? int(chartdata::Switches.Helio) : Draw.Duo_Pass);
    const bool helio = Draw.Wheel_Helio_Flag == 1;

    for (int h = 1; h <= 12; ++h)
        pl.Wheel_Glyph_Slots[h] = 0;
    const int n = pointCount(VUZ);
    for (int k = 1; k <= n; ++k) {
        const int p = int(pl.Wheel_Glyph_Offsets[k]);
        const int h = houseOfPoint(p);
        if (hiddenAtCentre(p, helio))
            continue;
        if (!isZero(opts, p) && h >= 0 && h <= 12)
            pl.Wheel_Glyph_Slots[h] += 1;
        pl.Wheel_Glyph_Long_2[k] = h;
    }
    for (int h = 1; h <= 12; ++h) {
        // 8 slots of 3.75 degrees fill the 30 degrees a house gets on the ring, however wide the
        // house really is.
        pl.House_Slot_Step[h] = 3.75;
        pl.House_Slot_Count[h] = 8;
    }

    // Keep the house that spans the two ends of the sorted order in one run. Bounded: with
    // every entry in one house (or no point selected) n - 1 moves bring nothing more.
    for (int moves = 0; moves < n - 1 && pl.Wheel_Glyph_Long_2[n] == pl.Wheel_Glyph_Long_2[1]; ++moves) {
        // Example: points at 350 and 5 degrees in one house are sorted to opposite ends. Moving
        // the 5 to the front lets Place_Points, which walks from n down to 1, meet 350 and then 5
        // directly after each other. Left apart, the house would restart its place counter halfway
        // through.
        moveLastGlyphToFront(n);
    }

    // No house has number 0, so the first placed point of houses 1..12 counts as a change of house
    // and starts the place counter at 1.
    pl.Wheel_Loop_Index = 0;
    pl.House_Slot_Taken.fill(0);
}

void Mark_Aspect_Only_Points()
{
    Draw.Wheel_Helio_Flag = std::int16_t(Staging.Duo_Wheel_Shown == 0 ? int(chartdata::Switches.Helio) : Draw.Duo_Pass);
    const bool helio = Draw.Wheel_Helio_Flag == 1;
    const int mode = core::Display.Aspect_Line_Mode;
    const int last = core::Config.Num_Aspects;

    const auto walk = [&](const engine::AspectFamily& f, QString& mask, bool decl) {
        mask = QString(N, QLatin1Char('0'));
        const int rows = std::min<int>(last + 1, int(f.Planet1.size()));
        for (int i = 0; i < rows; ++i) {
            const int p1 = int(f.Planet1[i]);
            const int p2 = i < int(f.Planet2.size()) ? int(f.Planet2[i]) : 0;
            // A zero point number ends the list; rows behind it are not read.
            if (p1 == 0 || p2 == 0)
                break;
            const int code = i < int(f.AspCode.size()) ? int(f.AspCode[i]) : 0;
            // Declination rows count by their own two codes, 7 and 18, the latter not in mode 6;
            // only longitude rows go through the mode table.
            const bool counts
                = decl ? (code == 7 || (code == 18 && mode != 6)) : (code > 1 && aspectCountsForMode(code, mode));
            if (!counts)
                continue;
            for (int p : { p1, p2 })
                if (p >= 1 && p <= N)
                    mask[p - 1] = QLatin1Char('1');
        }
    };
    const auto& a = chartdata::session().Current.Aspects;
    walk(helio ? a.NN_HLong : a.NN_Long, Placement.Aspect_Only_Mask, false);
    walk(helio ? a.NN_HLat : a.NN_Decl, Placement.Decl_Aspect_Only_Mask, true);
}

void Draw_Helio_Earth(const WheelTarget& t)
{
    auto& d = Draw;
    d.Wheel_Helio_Flag = std::int16_t(Staging.Duo_Wheel_Shown == 0 ? int(chartdata::Switches.Helio) : d.Duo_Pass);
    platform::ui::DrawSurface* target = t.surface;
    const QString& opts = t.shown;
    const QString& mask = Placement.Decl_Aspect_Only_Mask;
    if (!target || d.Wheel_Helio_Flag != 1 || isZero(mask, 11))
        return;
    if ((isZero(opts, 11) && isZero(opts, N + 11)) || core::Options.Options_Values[17] == 0)
        return;

    const auto earth = [&](std::uint32_t colour, double glyphY, double textY, int code) {
        target->FontSize = 12;
        target->ForeColor = colour;
        target->CurrentX = -12;
        target->CurrentY = glyphY;
        d.Decl_Click_X[code] = -12;
        d.Decl_Click_Y[code] = glyphY;
        // In the duo window the Earth is drawn only in pass 1, so the _First tables are filled
        // here only for the single window.
        if (d.Duo_Pass == 0) {
            d.Decl_Click_X_First[code] = -12;
            d.Decl_Click_Y_First[code] = glyphY;
        }
        target->Print(QString(QChar(205)));
        target->FontSize = 8;
        target->ForeColor = colour;
        target->CurrentX = 0;
        target->CurrentY = textY;
        target->Print(QStringLiteral("0.0"));
    };
    earth(platform::ui::QBColor(0), 10, 8.5, 11);
    if (core::Display.VUZ_Mode == 1) {
        // The second chart's Earth 10 units above the first, or where the first's glyph
        // is taller than that (a small wheel), just above its ink.
        target->FontSize = 12;
        // The size must be 12 again before measuring, since drawing the first Earth left it at 8.
        // The lift is the overlap of the two ink boxes plus 1: if the first reaches 22 and the
        // second would begin at 17, both glyph and text move up by 6.
        const QRectF first = target->TextInkBox(QString(QChar(205)), -12, 10);
        const QRectF second = target->TextInkBox(QString(QChar(205)), -12, 20);
        const double lift = std::max(0.0, first.bottom() - second.top() + 1);
        earth(core::Red_Colour, 20 + lift, 18.5 + lift, N + 11);
    }
}

void Place_Points(const WheelTarget& t)
{
    auto& pl = Placement;
    const int n = pointCount(core::Display.VUZ_Mode);
    const QString& opts = t.shown;
    const bool duo = Staging.Duo_Wheel_Shown != 0;
    std::vector<RingEntry> ring;

    // The order is descending, so walking it backwards places points by rising longitude. Skipped
    // points take no slot and do not advance the place counter.
    for (int k = n; k >= 1; --k) {
        const int p = int(pl.Wheel_Glyph_Offsets[k]);
        // The single window reads "Helio" for each point; the duo window its pass.
        const bool helio = duo ? Draw.Duo_Pass == 1 : currentHelioFlag();
        if (isZero(pl.Aspect_Only_Mask, p) || isZero(opts, p) || hiddenAtCentre(p, helio))
            continue;

        const int h = houseOfPoint(p);
        if (h != int(pl.Wheel_Loop_Index))
            pl.Group_Place_Counter = 1;
        pl.Wheel_Loop_Index = h;
        // The cusp and width tables start at house 10: house 1 is entry 4, house 9 entry 12, house
        // 10 entry 1.
        const int c = h < 10 ? h + 3 : h - 9;

        double d = engine::Reduce_To_360(pl.Wheel_Glyph_Long[k] - Draw.Draw_Cusps[c]);
        if (d >= 360 - 1.0 / 36000 && d <= 360 + 1.0 / 36000)
            d = 0; // within a tenth of an arc second below its own cusp: on it

        const int S = h >= 0 && h <= 12 ? pl.House_Slot_Count[h] : 0;
        const int C = h >= 0 && h <= 12 ? int(pl.Wheel_Glyph_Slots[h]) : 0;
        const int r = pl.Group_Place_Counter;
        const double W = Draw.House_Widths[c];
        // The slot is proportional to the distance from the cusp: 10 degrees into a 30 degree
        // house gives Fix(8 * 10 / 30) = 2. A house of zero width uses slot 0.
        int s = W != 0 ? int(platform::Fix(S * d / W)) : 0;

        // Room rule: leave the points of this house that still follow room behind it.
        if (S - C > s) {
        } else if (S - s - C + r > 0) {
        } else {
            // C - r points of the house are still to come. Example with S = 8, C = 3 and all three
            // points near the end, each wanting slot 7: the first has two behind it and goes to 8
            // - 2 - 1 = 5, the second to 6, and the third keeps 7. If the wanted slot is already
            // taken, the search starts at S - C instead.
            const int t = s - (C - r);
            if (t < 0) {
                s = S - C;
            } else {
                // House 0 gives a negative index for slots 0..7, which slotEntry turns into -1 so
                // the table is not read outside its range.
                const int entry = slotEntry(8 * (h - 1) + s);
                if (entry >= 0 && pl.House_Slot_Taken[entry] == 0)
                    s = S - (C - r) - 1;
                else
                    s = S - C;
            }
        }
        if (s < 0)
            s = 0;

        // A taken slot moves the point on, into the next house's slots when need be; the
        // slot table ends at entry 115, where the last points of an overfull wheel share it.
        const int base = Count_Points_Before_Group(h);
        // base + s runs on across house borders, so s can exceed 7: in house 2 (base 8), slot 8 is
        // entry 16, the first of house 3. The angle below is still counted from the point's own
        // house.
        while (base + s < Last_Slot_Entry && pl.House_Slot_Taken[base + s] == 1)
            ++s;
        if (base + s > Last_Slot_Entry)
            s = Last_Slot_Entry - base;

        pl.Point_House_Slot[p] = s;
        pl.House_Slot_Taken[base + s] = 1;
        const double start = h >= 0 && h <= 12 ? core::Tables.Sign_Base_Angles[h] : 0;
        const double step = h >= 0 && h <= 12 ? pl.House_Slot_Step[h] : 0;
        double angle = step * s + start;
        if (angle >= 360)
            angle -= 360;
        ++pl.Group_Place_Counter;
        ring.push_back({ k, p, h, angle });
    }

    // The duo wheels' ring laid out so that no two labels overlap; then every point drawn.
    const double R = (duo ? Draw.Duo_Wheel_Size : Draw.Wheel_Size) + pl.Glyph_Ring_Offset;
    Draw.Ring_Font_Factor = 1;
    if (duo)
        layOutDuoRing(t, ring, R);
    // Print_Wheel_Glyph is handed only the sorted position, so house, angle and radius are set in
    // Placement anew for each entry. Point_Glyph_Angle is stored even when t is false and nothing
    // is printed.
    for (const RingEntry& e : ring) {
        pl.Wheel_Loop_Index = e.house;
        pl.Glyph_Angle = e.angle;
        pl.Point_Glyph_Angle[e.code] = e.angle;
        pl.Glyph_Radius = R;
        if (t)
            Print_Wheel_Glyph(t, e.k);
    }
}

void Place_Wheel_Glyphs(const WheelTarget& t)
{
    auto& pl = Placement;
    const int VUZ = core::Display.VUZ_Mode;
    pl.Glyph_Ring_Offset = 5;
    Draw.Printed_Label_Boxes.clear();

    Sort_Points_By_Longitude(VUZ);
    Prepare_House_Slots(VUZ, t.shown);
    if (chartdata::Switches.Aspects_Only) {
        Mark_Aspect_Only_Points();
    } else {
        pl.Aspect_Only_Mask = QString(N, QLatin1Char('1'));
        pl.Decl_Aspect_Only_Mask = QString(N, QLatin1Char('1'));
    }
    // The masks cover N points and must be doubled for two charts: isZero treats a missing
    // character as not zero, so without this every point of the second chart would pass.
    if (VUZ != 0) {
        pl.Aspect_Only_Mask += pl.Aspect_Only_Mask;
        pl.Decl_Aspect_Only_Mask += pl.Decl_Aspect_Only_Mask;
    }
    // Needs the finished declination mask, and is drawn with the test pattern as well.
    Draw_Helio_Earth(t);
    if (core::Options.Options_Values[43] != 0) {
        if (Staging.Duo_Wheel_Shown == 0)
            Draw_Glyph_Layout_Test(t);
        else
            Draw_Duo_Glyph_Layout_Test(t);
        return;
    }
    Place_Points(t);
}

// Sorts descending and swaps longitude and point code together. Wheel_Glyph_Long_2 is not swapped,
// so the houses must be filled in after sorting.
void sortGlyphOrder(int n)
{
    auto& pl = Placement;
    for (int i = 1; i <= n - 1; ++i) {
        for (int j = i + 1; j <= n; ++j) {
            if (pl.Wheel_Glyph_Long[j] > pl.Wheel_Glyph_Long[i]) {
                std::swap(pl.Wheel_Glyph_Long[i], pl.Wheel_Glyph_Long[j]);
                std::swap(pl.Wheel_Glyph_Offsets[i], pl.Wheel_Glyph_Offsets[j]);
            }
        }
    }
}

// Rotates the three parallel tables by one place, keeping them in step. The last entry is saved
// first, and the shift runs from the top down so each value is read before it is overwritten.
void moveLastGlyphToFront(int n)
{
    auto& pl = Placement;
    const double l = pl.Wheel_Glyph_Long[n], o = pl.Wheel_Glyph_Offsets[n], h = pl.Wheel_Glyph_Long_2[n];
    for (int i = n; i >= 2; --i) {
        pl.Wheel_Glyph_Long[i] = pl.Wheel_Glyph_Long[i - 1];
        pl.Wheel_Glyph_Offsets[i] = pl.Wheel_Glyph_Offsets[i - 1];
        pl.Wheel_Glyph_Long_2[i] = pl.Wheel_Glyph_Long_2[i - 1];
    }
    pl.Wheel_Glyph_Long[1] = l;
    pl.Wheel_Glyph_Offsets[1] = o;
    pl.Wheel_Glyph_Long_2[1] = h;
}

} // namespace wheels
