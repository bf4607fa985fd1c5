#include "wheels/DeclinationHexagon.h"

#include "chartdata/ChartDataState.h"
#include "chartdata/CurrentChart.h"
#include "chartdata/PositionGrids.h"
#include "core/AppState.h"
#include "engine/EngineState.h"
#include "engine/LineLists.h"
#include "platform/Conversions.h"
#include "platform/Format.h"
#include "platform/RuntimeError.h"
#include "platform/UiServices.h"
#include "wheels/PointGlyphs.h"
#include "wheels/WheelPainters.h"
#include "wheels/WheelsState.h"

#include <algorithm>
#include <cmath>

namespace wheels {
namespace {

constexpr int N = core::Num_Points;

// One row of groups 5..12 on the single wheel: its Y, the three wide slots and the first
// narrow slot with its step (10 units apart).
struct RowTable {
    float y;
    float wide[3];
    float narrowStart;
    float narrowStep;
};
constexpr RowTable Rows[13] = {
    {},
    {},
    {},
    {},
    {},
    { 120, { -80.0f, -49.44f, -18.88f }, -60, 10 },
    { -104, { 68.8f, 38.24f, 7.68f }, 48, -10 },
    { 136, { -84.0f, -53.44f, -22.88f }, -84, 10 },
    { -120, { 72.8f, 42.24f, 11.68f }, 72, -10 },
    { 120, { 72.8f, 42.24f, 11.68f }, 52, -10 },
    { -104, { -84.0f, -53.44f, -22.88f }, -64, 10 },
    { 136, { 68.8f, 38.24f, 7.68f }, 68, -10 },
    { -120, { -80.0f, -49.44f, -18.88f }, -80, 10 },
};

bool outerRow(int g)
{
    return g == 7 || g == 8 || g == 11 || g == 12;
}

bool oddGroup(int g)
{
    return g % 2 == 1;
}

// The character of a selection or mark string at point code p ("" beyond its end).
QString charAt(const QString& s, int p)
{
    return p >= 1 && p <= s.size() ? s.mid(p - 1, 1) : QString();
}

bool isDuo()
{
    return Staging.Duo_Wheel_Shown != 0;
}

// The wheel in hand is heliocentric: Wheels follows InputD's "Helio", Wheels_2 its pass.
bool helioWheel()
{
    return isDuo() ? Draw.Duo_Pass == 1 : chartdata::Switches.Helio;
}

// Points without a declination of this kind on the wheel: the Earth on a geocentric wheel;
// the Sun, Moon, Earth, Node, Ascendant, MC and point 20 on a heliocentric one.
bool skippedOnWheel(int code, bool helio)
{
    const int p = code > N ? code - N : code;
    return core::noPositionIn(p, helio) || (helio && p == core::Earth_Point);
}

int pointCount()
{
    return core::Display.VUZ_Mode != 0 ? Num_Codes : N;
}

void printGlyph(platform::ui::DrawSurface& t, double x, double y, int code, int p)
{
    auto& d = Draw;
    t.CurrentX = x;
    t.CurrentY = y;
    d.Decl_Click_X[code] = t.CurrentX;
    d.Decl_Click_Y[code] = t.CurrentY;
    if (d.Duo_Pass == 0) {
        d.Decl_Click_X_First[code] = t.CurrentX;
        d.Decl_Click_Y_First[code] = t.CurrentY;
    }
    SetPlanetForeColor(t, code);
    if (p <= core::Num_Core_Points)
        PrintPlanetGlyph(t, p);
    else
        PrintExtraBodyGlyph(t, p);
}

void printText(platform::ui::DrawSurface& t, double x, double y, int code, const QString& text)
{
    t.CurrentX = x;
    t.CurrentY = y;
    SetPlanetForeColor(t, code);
    t.Print(text);
}

// The value as a column of characters: two digits, the point, the last digit.
void printColumn(platform::ui::DrawSurface& t, double x, double y, double gap, int code, double value)
{
    const QString s = platform::Format(std::fabs(value), QStringLiteral("00.0"));
    SetPlanetForeColor(t, code);
    t.CurrentX = x;
    t.CurrentY = y;
    t.Print(s.left(1));
    t.CurrentX = x;
    t.CurrentY += 1;
    t.Print(s.mid(1, 1));
    t.CurrentX = x;
    t.CurrentY += gap;
    t.Print(QStringLiteral("."));
    t.CurrentX = x;
    t.CurrentY += 1.5;
    t.Print(s.right(1));
}

// How far a label whose ink covers `moving` must go along one axis (y when `vertical`, else
// x), in the direction `away` (+1 or -1 in the wheel's units), to stand `gap` clear of the
// ink `fixed`: 0 when the two do not meet.
double clearance(const QRectF& fixed, const QRectF& moving, bool vertical, int away, double gap)
{
    if (!fixed.intersects(moving))
        return 0;
    if (vertical)
        return away < 0 ? fixed.top() - gap - moving.bottom() : fixed.bottom() + gap - moving.top();
    return away < 0 ? fixed.left() - gap - moving.right() : fixed.right() + gap - moving.left();
}

void placeOnHexagon(const WheelTarget& t, bool duo);

} // namespace

// ---------------------------------------------------------------- slot tables

void Build_Decl_Group_Slots(int Group)
{
    if (Group < 5 || Group > 12)
        return;
    auto& h = Hexagon;
    const RowTable& r = Rows[Group];
    const bool narrow = h.Decl_Group_Count[Group] >= 4;
    const int size = !narrow ? 3 : outerRow(Group) ? 8 : 6;
    auto& xs = h.Decl_Group_Slot_X[Group];
    auto& ys = h.Decl_Group_Slot_Y[Group];
    xs.assign(size, 0.0f);
    ys.assign(size, 0.0f);
    for (int s = 0; s < size; ++s) {
        xs[s] = narrow ? r.narrowStart + r.narrowStep * float(s) : r.wide[s];
        ys[s] = r.y;
    }
}

// The duo tables are the single window's without their first wide slot or first two
// narrow slots, every row 45 units nearer the horizontal axis; the slots not listed stay 0.
void Build_Duo_Decl_Group_Slots(int Group)
{
    if (Group < 5 || Group > 12)
        return;
    auto& h = Hexagon;
    const RowTable& r = Rows[Group];
    const bool narrow = h.Decl_Group_Count[Group] >= 3;
    const int size = !narrow ? 3 : outerRow(Group) ? 8 : 6;
    const int filled = !narrow ? 2 : outerRow(Group) ? 6 : 4;
    const float y = r.y > 0 ? r.y - 45 : r.y + 45;
    auto& xs = h.Decl_Group_Slot_X[Group];
    auto& ys = h.Decl_Group_Slot_Y[Group];
    xs.assign(size, 0.0f);
    ys.assign(size, 0.0f);
    for (int s = 0; s < filled; ++s) {
        xs[s] = narrow ? r.narrowStart + r.narrowStep * float(s + 2) : r.wide[s + 1];
        ys[s] = y;
    }
}

void Fill_Duo_Side_Slots()
{
    auto& h = Hexagon;
    for (int g = 1; g <= 4; ++g) {
        h.Duo_Decl_Group_Slot_X[g].assign(13, 0.0f);
        h.Duo_Decl_Group_Slot_Y[g].assign(13, 0.0f);
        for (int s = 0; s <= 12; ++s) {
            h.Duo_Decl_Group_Slot_X[g][s] = g <= 2 ? float(-94 + 5 * s) : float(67 - 5 * s);
            h.Duo_Decl_Group_Slot_Y[g][s] = g == 1 ? float(8 + 8 * s)
                : g == 2                           ? float(1 - 8 * s)
                : g == 3                           ? float(6.5 + 8 * s)
                                                   : float(-0.5 - 8 * s);
        }
    }
}

// ---------------------------------------------------------------- one point

void Draw_Decl_Group_Point(
    const WheelTarget& target, int Group, int Slot, double Value, int PointCode, bool duo, double fontFactor)
{
    auto& h = Hexagon;
    if (!target)
        return;
    platform::ui::DrawSurface& t = *target;
    if (duo)
        Build_Duo_Decl_Group_Slots(Group);
    else
        Build_Decl_Group_Slots(Group);
    const int p = PointCode > N ? PointCode - N : PointCode;
    const double glyphSize = (duo ? core::Config.Duo_Wheel_Font_Size : 12) * fontFactor;
    const double textSize = (duo ? core::Config.Duo_Wheel_Small_Font_Size : 8) * fontFactor;
    const bool glyphFirst = Group == 1 || Group == 2 || Group == 5 || Group == 8 || Group == 9 || Group == 12;
    t.FontSize = glyphFirst ? glyphSize : textSize;
    if (Group < 1 || Group > 12 || PointCode < 1 || PointCode > Num_Codes)
        return;

    const auto& xs = Group <= 4 && duo ? h.Duo_Decl_Group_Slot_X[Group] : h.Decl_Group_Slot_X[Group];
    const auto& ys = Group <= 4 && duo ? h.Duo_Decl_Group_Slot_Y[Group] : h.Decl_Group_Slot_Y[Group];
    if (Slot < 0 || Slot >= int(xs.size()) || Slot >= int(ys.size()))
        return;
    const double X = xs[Slot], Y = ys[Slot];
    const bool narrow = h.Decl_Group_Count[Group] >= 4;
    const double v = oddGroup(Group) ? Value : std::fabs(Value);

    // Where the fonts are large against the wheel (a small window, a duo wheel's own sizes),
    // a point's value would run into its glyph: it moves away from the glyph, on the side
    // the layout gives it, until the two stand apart.
    const QString glyph = pointGlyphText(p);
    const auto glyphAt = [&](double x, double y) {
        const double size = t.FontSize;
        t.FontSize = glyphSize;
        const QRectF box = t.TextInkBox(glyph, x, y);
        t.FontSize = size;
        return box;
    };
    const auto apart = [&](const QRectF& glyphBox, const QString& text, double x, double y, bool vertical, int away) {
        const double size = t.FontSize;
        t.FontSize = textSize;
        const double gap = std::fabs(t.TextHeight()) / 10;
        const double shift = clearance(glyphBox, t.TextInkBox(text, x, y), vertical, away, gap);
        t.FontSize = size;
        return shift;
    };
    switch (Group) {
    case 1:
    case 2: {
        const QString text = platform::Format(v, QStringLiteral("#0.0"));
        const QRectF box = glyphAt(X, Y);
        printGlyph(t, X, Y, PointCode, p);
        t.FontSize = textSize;
        printText(t, X + 12 + apart(box, text, X + 12, Y - 1.5, false, +1), Y - 1.5, PointCode, text);
        break;
    }
    case 3:
    case 4: {
        const QString text = platform::Format(v, QStringLiteral("#0.0"));
        printText(t, X + apart(glyphAt(X + 20, Y + 1.5), text, X, Y, false, -1), Y, PointCode, text);
        t.FontSize = glyphSize;
        printGlyph(t, X + 20, Y + 1.5, PointCode, p);
        break;
    }
    case 5:
    case 8:
    case 9:
    case 12: {
        const QRectF box = glyphAt(X, Y);
        printGlyph(t, X, Y, PointCode, p);
        t.FontSize = textSize;
        if (narrow) {
            // The column runs down from its first digit, the one nearest the glyph.
            const QString first = platform::Format(std::fabs(Value), QStringLiteral("00.0")).left(1);
            printColumn(t, X + 2.2, Y - 9 + apart(box, first, X + 2.2, Y - 9, true, -1), 6, PointCode, Value);
        } else {
            // Half the text height (not its width) comes off X.
            const double half = std::fabs(t.TextHeight(QStringLiteral("29.8"))) / 2;
            const QString text = platform::Format(v, QStringLiteral("00.0"));
            printText(t, X - half, Y - 9 + apart(box, text, X - half, Y - 9, true, -1), PointCode, text);
        }
        break;
    }
    default: // 6, 7, 10, 11: the text first
        if (narrow) {
            // The column stands above the glyph (whose top is at Y - 6). With fonts whose
            // lines are taller than the layout allows for, its last digit would fall on the
            // glyph: the column then rises by the difference.
            const double gap = Group == 6 || Group == 10 ? 5.5 : 6;
            const double lineHeight = t.TextHeight(); // signed, in the wheel's units
            const double drop = 4 * lineHeight + 1 + gap + 1.5;
            const double glyphTop = Y - 6;
            double top = Y + 16;
            if (lineHeight < 0 && top + drop < glyphTop) // the wheel's y axis points up
                top = glyphTop - drop;
            printColumn(t, X + 6.2, top, gap, PointCode, Value);
        } else {
            const QString text = platform::Format(v, QStringLiteral("00.0"));
            printText(t, X, Y + apart(glyphAt(X + 4, Y - 6), text, X, Y, true, +1), PointCode, text);
        }
        t.FontSize = glyphSize;
        printGlyph(t, X + 4, Y - 6, PointCode, p);
        break;
    }
}

// ---------------------------------------------------------------- placement

void Sort_Points_By_Declination()
{
    auto& pl = Placement;
    const int n = pointCount();
    for (int i = 1; i <= n; ++i) {
        pl.Wheel_Glyph_Long[i] = Draw.Wheel_Decl[i];
        pl.Wheel_Glyph_Offsets[i] = i;
    }
    for (int i = 1; i <= n - 1; ++i)
        for (int j = i + 1; j <= n; ++j)
            if (pl.Wheel_Glyph_Long[j] > pl.Wheel_Glyph_Long[i]) {
                std::swap(pl.Wheel_Glyph_Long[i], pl.Wheel_Glyph_Long[j]);
                std::swap(pl.Wheel_Glyph_Offsets[i], pl.Wheel_Glyph_Offsets[j]);
            }
}

void Classify_Declination_Groups(const QString& shown)
{
    auto& h = Hexagon;
    const auto& pl = Placement;
    Draw.Wheel_Helio_Flag = std::int16_t(isDuo() ? Draw.Duo_Pass : int(chartdata::Switches.Helio));
    const bool helio = Draw.Wheel_Helio_Flag == 1;
    for (int g = 1; g <= 12; ++g)
        h.Decl_Group_Count[g] = 0;
    // Points not classified in this paint belong to no group (a group left from the other
    // wheel would let the thinning count them off a group they are not in).
    h.Decl_Group_Of_Point.fill(0);
    // The wheel's own declination marks (the engine's Transit_House_Text is left as the
    // chart computation wrote it).
    const QString& marks = Draw.Wheel_Decl_Marks;
    const int n = pointCount();
    for (int i = 1; i <= n; ++i) {
        const int p = int(pl.Wheel_Glyph_Offsets[i]);
        const double d = pl.Wheel_Glyph_Long[i];
        if (p < 1 || p > Num_Codes || skippedOnWheel(p, helio) || charAt(shown, p) == u"0")
            continue;
        const bool rising = charAt(marks, p) == u"r";
        int g;
        if (d >= 23)
            g = rising ? 7 : 11;
        else if (d <= -23)
            g = rising ? 12 : 8;
        else if (d >= 21)
            g = rising ? 5 : 9;
        else if (d <= -21)
            g = rising ? 10 : 6;
        else if (d >= 0)
            g = rising ? 1 : 3;
        else
            g = rising ? 2 : 4;
        h.Decl_Group_Count[g] += 1;
        h.Decl_Group_Of_Point[p] = std::int16_t(g);
    }
}

void Thin_Declination_Group(int Group, int Capacity, const QString& shown)
{
    auto& h = Hexagon;
    const auto& pl = Placement;
    h.Decl_Group_Thinned = 1;
    if (Group < 1 || Group > 12)
        return;
    const int n = pointCount();
    for (int pass = 1; pass <= 5; ++pass) {
        for (int i = 1; i <= n; ++i) {
            if (h.Decl_Group_Count[Group] <= Capacity)
                return;
            const int p = int(pl.Wheel_Glyph_Offsets[i]);
            if (p < 1 || p > Num_Codes || h.Decl_Group_Of_Point[p] != Group || charAt(shown, p) != u"1")
                continue;
            const int number = p > N ? p - N : p;
            bool remove = false;
            switch (pass) {
            case 1:
                remove = number > 12 && charAt(core::Settings.Crucial_Opts, p) == u"0";
                break;
            case 2:
                remove = number == 4;
                break;
            case 3:
                remove = number == 2;
                break;
            case 4:
                remove = number == 8;
                break;
            default:
                remove = number > 12;
                break;
            }
            if (!remove)
                continue;
            h.Decl_Group_Count[Group] -= 1;
            h.Decl_Group_Of_Point[p] = 13;
            if (h.Decl_Group_Count[Group] <= Capacity)
                return;
        }
    }
}

int declGroupCapacity(int Group, bool duo)
{
    const int count = Group >= 1 && Group <= 12 ? Hexagon.Decl_Group_Count[Group] : 0;
    if (Group <= 4)
        return duo ? 7 : 13;
    if (!duo)
        return count >= 4 ? 6 : 3;
    if (outerRow(Group))
        return count >= 4 ? 6 : 2;
    return count >= 4 ? 4 : 2;
}

QString Format_Decl_Overflow_Text(double Value, int PointCode)
{
    const bool transit = PointCode > N;
    const int point = transit ? PointCode - N : PointCode;
    const bool helio = chartdata::Switches.Helio;
    QString position;
    if (transit)
        position = helio ? chartdata::Format_Transit_Helio_Position(Value, point)
                         : chartdata::Format_Transit_Geo_Position(Value, point);
    else
        position = helio ? chartdata::Format_Natal_Helio_Position(Value, point)
                         : chartdata::Format_Natal_Geo_Position(Value, point);
    if (!chartdata::Switches.Degrees) {
        const QString formatted = position;
        position = platform::Format(std::fabs(Value), QStringLiteral("00.00")) + formatted.mid(2, 1);
        if (formatted.mid(6, 1) == QString(QChar(240)))
            position += QChar(240);
    }
    return (Draw.Duo_Pass == 1 ? QStringLiteral(" (helio) is at ") : QStringLiteral(" (geo) is at ")) + position;
}

void Place_Declination_Glyphs(const WheelTarget& t)
{
    const auto& opts = core::Options.Options_Values;
    if (opts[43] != 0 || opts[17] == 0)
        return;
    const bool duo = isDuo();
    if (duo)
        Fill_Duo_Side_Slots();
    placeOnHexagon(t, duo);
}

namespace {

// One point the hexagon shows: its group, slot, declination and code.
struct DeclPlace {
    int group, slot;
    double value;
    int code;
};

// The smallest type a duo wheel's declination label is drawn in on the screen or paper:
// smaller, the crowded hexagon's labels were unreadable (4 px of ink at 0.45 of their size).
constexpr double Smallest_Decl_Font_Size = 7;

// How many labels of other shown points, and of the ring (Ring_Label_Boxes), the labels of
// point i meet.
int meetings(const std::vector<std::vector<QRectF>>& boxes, const std::vector<bool>& shown, std::size_t i)
{
    int n = 0;
    for (const QRectF& mine : boxes[i]) {
        for (std::size_t j = 0; j < boxes.size(); ++j)
            if (j != i && shown[j])
                for (const QRectF& other : boxes[j])
                    n += mine.intersects(other) ? 1 : 0;
        for (const QRectF& ring : Draw.Ring_Label_Boxes)
            n += mine.intersects(ring) ? 1 : 0;
    }
    return n;
}

// The order in which crowded points leave the hexagon for the overflow list, as the
// thinning of a full group takes them: extra bodies not marked crucial first, then points
// 4, 2 and 8, then the other extra bodies; the others last.
int leavingRank(int code)
{
    const int number = code > N ? code - N : code;
    if (number > 12 && charAt(core::Settings.Crucial_Opts, code) == u"0")
        return 0;
    if (number == 4)
        return 1;
    if (number == 2)
        return 2;
    if (number == 8)
        return 3;
    if (number > 12)
        return 4;
    return 5;
}

// The duo wheels' declination labels as they are drawn: their size factor (1, or smaller
// while every label stays at Smallest_Decl_Font_Size or more) and which points stand on the
// hexagon. Where labels would still meet each other or the ring's, points leave the hexagon
// for the overflow list (`listed`) one at a time, the one meeting most first, until no two
// labels meet: a crowded hexagon is never drawn in type too small to read. Measured on a
// surface that draws nothing.
struct DuoDeclLayout {
    double factor = 1;
    std::vector<DeclPlace> shown, listed;
};

DuoDeclLayout duoDeclLayout(const WheelTarget& t, const std::vector<DeclPlace>& places)
{
    DuoDeclLayout layout;
    layout.shown = places;
    if (!t || places.empty())
        return layout;
    const auto measuring = t->measuringSurface();
    const WheelTarget m { measuring.get(), t.device, t.shown };
    const auto clicks = Draw.Decl_Click_X, clicksY = Draw.Decl_Click_Y;
    const auto firstX = Draw.Decl_Click_X_First, firstY = Draw.Decl_Click_Y_First;
    // Each place's label boxes at factor f.
    const auto boxesAt = [&](double f) {
        std::vector<std::vector<QRectF>> boxes(places.size());
        std::size_t in = 0;
        measuring->recorder = [&](const platform::ui::DrawCall& c) {
            if (c.kind == platform::ui::DrawCall::Text && !c.ink.isEmpty())
                boxes[in].push_back(c.ink);
        };
        for (in = 0; in < places.size(); ++in)
            Draw_Decl_Group_Point(m, places[in].group, places[in].slot, places[in].value, places[in].code, true, f);
        measuring->recorder = nullptr;
        return boxes;
    };
    const double smallest = std::min<double>(core::Config.Duo_Wheel_Font_Size, core::Config.Duo_Wheel_Small_Font_Size);
    const double floor = smallest > Smallest_Decl_Font_Size ? Smallest_Decl_Font_Size / smallest : 1;
    std::vector<bool> shown(places.size(), true);
    std::vector<std::vector<QRectF>> boxes;
    for (double f = 1;; f *= 0.92) {
        layout.factor = std::max(f, floor);
        boxes = boxesAt(layout.factor);
        bool clear = true;
        for (std::size_t i = 0; i < places.size() && clear; ++i)
            clear = meetings(boxes, shown, i) == 0;
        if (clear || layout.factor <= floor)
            break;
    }
    for (;;) {
        std::size_t leaving = places.size();
        int most = 0;
        for (std::size_t i = 0; i < places.size(); ++i) {
            if (!shown[i])
                continue;
            const int n = meetings(boxes, shown, i);
            if (n > 0
                && (n > most || (n == most && leavingRank(places[i].code) <= leavingRank(places[leaving].code)))) {
                most = n;
                leaving = i;
            }
        }
        if (leaving == places.size())
            break;
        shown[leaving] = false;
    }
    layout.shown.clear();
    for (std::size_t i = 0; i < places.size(); ++i)
        (shown[i] ? layout.shown : layout.listed).push_back(places[i]);
    // The measuring put its glyphs in the click tables: the drawing puts them there again.
    Draw.Decl_Click_X = clicks;
    Draw.Decl_Click_Y = clicksY;
    Draw.Decl_Click_X_First = firstX;
    Draw.Decl_Click_Y_First = firstY;
    return layout;
}

// A point that finds no place on the hexagon, in the overflow list.
void listOverflow(int p, double value)
{
    auto& d = Draw;
    d.Overflow_Happened = 1;
    d.Overflow_Text += (p > N ? QStringLiteral("T. ") + core::Tables.Planet_Names[p - N]
                              : QStringLiteral("N. ") + core::Tables.Planet_Names[p])
        + Format_Decl_Overflow_Text(value, p) + core::Run.CRLF;
}

void placeOnHexagon(const WheelTarget& t, bool duo)
{
    auto& h = Hexagon;
    auto& pl = Placement;
    auto& d = Draw;
    std::vector<DeclPlace> placed;
    Sort_Points_By_Declination();
    Classify_Declination_Groups(t.shown);
    h.Decl_Slot_Used = {};
    const bool helio = helioWheel();
    const int n = pointCount();

    for (int g = 1; g <= 12; ++g) {
        pl.Group_Place_Counter = 1;
        h.Decl_Group_Thinned = 0;
        const bool up = oddGroup(g);
        for (int i = n; i >= 1; --i) {
            const int p = int(pl.Wheel_Glyph_Offsets[i]);
            if (p < 1 || p > Num_Codes || skippedOnWheel(p, helio))
                continue;
            if (h.Decl_Group_Of_Point[p] != g || charAt(pl.Decl_Aspect_Only_Mask, p) == u"0"
                || charAt(t.shown, p) == u"0")
                continue;
            const double value = pl.Wheel_Glyph_Long[i];
            const double a = std::fabs(value);
            int K = declGroupCapacity(g, duo);
            int slot;
            if (g <= 4)
                slot = int(platform::Fix(K * a / 21));
            else if (!outerRow(g))
                slot = int(platform::Fix(K * (a - 21) / 2));
            else
                slot = std::min(int(platform::Fix(K * (a - 23) / 19)), K - 1);

            bool checkFirst = false;
            if (h.Decl_Group_Count[g] > K) {
                if (h.Decl_Group_Thinned == 0)
                    Thin_Declination_Group(g, K, t.shown);
                if (h.Decl_Group_Of_Point[p] != g)
                    continue;
                slot = g == 1 || g == 3 || g == 7 || g == 11 ? pl.Group_Place_Counter - 1 : K - pl.Group_Place_Counter;
                checkFirst = true;
            } else {
                // Keep room for the points of the group still to come.
                const int count = h.Decl_Group_Count[g];
                if (!up && slot < count - pl.Group_Place_Counter)
                    slot = count - pl.Group_Place_Counter;
                if (up && slot >= K - count + pl.Group_Place_Counter)
                    slot = K - (count - pl.Group_Place_Counter + 1);
            }
            bool overflow = checkFirst && (slot < 0 || slot > K - 1);
            while (!overflow && h.Decl_Slot_Used[g][std::clamp(slot, 0, 12)] == 1) {
                slot += up ? 1 : -1;
                overflow = slot < 0 || slot > K - 1;
            }
            if (!overflow && (slot < 0 || slot > 12))
                overflow = true; // never within 0..K - 1 by the rules; kept safe
            h.Decl_Slot = slot;
            if (!overflow) {
                h.Decl_Slot_Used[g][slot] = 1;
                pl.Group_Place_Counter += 1;
                placed.push_back({ g, slot, value, p });
                continue;
            }
            listOverflow(p, value);
        }
    }

    DuoDeclLayout layout;
    layout.shown = placed;
    if (duo)
        layout = duoDeclLayout(t, placed);
    for (const DeclPlace& place : layout.shown)
        Draw_Decl_Group_Point(t, place.group, place.slot, place.value, place.code, duo, layout.factor);
    for (const DeclPlace& place : layout.listed)
        listOverflow(place.code, place.value);

    if (d.Overflow_Happened == 0) {
        engine::clearOverflowDisplay(chartdata::session().Current.LineLists);
    } else {
        try {
            if (InfoHooks.writeOverflowLine)
                InfoHooks.writeOverflowLine(d.Overflow_Text);
        } catch (const platform::RuntimeError& e) {
            // The list page could not be written: say so once, the wheel is drawn all the same.
            platform::MsgBox(e.description());
        }
    }
}

} // namespace

} // namespace wheels
