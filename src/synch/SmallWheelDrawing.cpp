/*
 * Lays out and draws the four small wheels, geocentric and helio, synchronization and symmetry,
 * with one set of routines that look up what differs by kind. Resolve_Shown_Group turns the shown
 * group's words into glyph codes: 1..N for natal points, N + 1..2N for transits.
 * Lay_Out_Small_Wheel_Ring then gives each shown glyph a slot and an angle and measures the
 * result; Place_Small_Wheel_Glyphs paints that ring and stores the angles that
 * Draw_Small_Wheel_Lines joins, so lines come after glyphs. Steps hand values on through the
 * shared wheels::Placement and wheels::Draw, so two wheels cannot be laid out or drawn in an
 * interleaved way.
 */
#include "synch/SmallWheelDrawing.h"

#include "chartdata/ChartInput.h"
#include "chartdata/CurrentChart.h"
#include "core/AppState.h"
#include "engine/AngleMath.h"
#include "engine/EngineState.h"
#include "engine/Formatting.h"
#include "engine/PointNames.h"
#include "forms/Forms.h"
#include "platform/Conversions.h"
#include "platform/Message.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DrawSurface.h"
#include "synch/SynchState.h"
#include "synch/Synch_Ratings.h"
#include "wheels/AspectLines.h"
#include "wheels/GlyphPlacement.h"
#include "wheels/PointGlyphs.h"
#include "wheels/RingLayout.h"
#include "wheels/WheelFrame.h"
#include "wheels/WheelGlyph.h"
#include "wheels/WheelWindows.h"
#include "wheels/WheelsState.h"

#include <algorithm>
#include <cmath>

namespace synch {
namespace {

constexpr int N = core::Num_Points;
// Twelve houses of nine slots fill entries 0..107. The eight entries above them take glyphs that
// are pushed past the ninth slot of house 12.
constexpr int Last_Slot_Entry = 115;
constexpr double Slot_Step = 3.33; // nine slots of 3.33 degrees in every sign-house
constexpr int Glyph_Ring_Gap = 5; // the glyphs stand this far outside the circle
constexpr double Pi = 3.1415926535;

// Squeezes the y of ticks and aspect lines. Glyph places, the rim circle and the arcs do not use
// it.
double yRatio(bool printer)
{
    return double(printer ? 0.955f : 0.9775f);
}

// Character `position` (from 1) of a selection string is "0" (a missing one is not).
bool isZero(const QString& text, int position)
{
    // A code beyond the end of the string therefore counts as selected, and its glyph is shown.
    return position >= 1 && position <= text.size() && text.at(position - 1) == QLatin1Char('0');
}

int houseOf(const QString& labels, int code)
{
    const int start = 10 * code - 10;
    if (code < 1 || start >= labels.size())
        return 0;
    const int h = int(platform::Val(labels.mid(start, 2)));
    return h >= 0 && h <= 12 ? h : 0;
}

// Index of a house in Draw_Cusps and House_Widths, which start three houses earlier: house 1 is
// entry 4, house 9 entry 12, house 10 entry 1 and house 12 entry 3.
int cuspSlot(int house)
{
    return house < 10 ? house + 3 : house - 9;
}

// With VUZ set the transit codes N + 1..2N join the natal ones.
int glyphCount(const SmallWheelData& data)
{
    return data.VUZ != 0 ? 2 * N : N;
}

// Natal or transit longitude of glyph code c in the wheel's coordinate.
double chartLongitude(SmallWheelKind kind, int code)
{
    const auto& r = chartdata::session().Current.Results;
    const bool helio = kindInfo(kind).helio;
    if (code > N) {
        const int p = code - N;
        return helio ? r.Transit_Helio_Long[p] : r.Transit_Geo_Long[p];
    }
    return helio ? r.Natal_Helio_Long[code] : r.Natal_Geo_Long[code];
}

// The synchronization window's outer orb for longitudes of the coordinate: the number in
// its box (0 for none); the box's first value while the window is closed.
double synchOrb(int coordinate)
{
    const Synch_Ratings* w = forms::loadedForm<Synch_Ratings>();
    const QString text = w ? w->orbText(coordinate) : QStringLiteral("4.00");
    return platform::Val(text);
}

void printGlyphOf(platform::ui::DrawSurface& t, int point)
{
    if (point > core::Num_Core_Points)
        wheels::PrintExtraBodyGlyph(t, point);
    else
        wheels::PrintPlanetGlyph(t, point);
}

// The top left corner of a degree label: one glyph cell further out than the glyph at
// angle a and radius r, staggered near the vertical axis.
void degreeLabelPlace(double a, double r, double TW, double TH, double& x, double& y)
{
    double h = 0, gy = 0;
    wheels::degreeTextOffsets(a, h, gy);
    y = (r + TH) * engine::Sin_Deg(a) + gy * TH;
    x = (r + TW) * engine::Cos_Deg(a) + h * TW;
    const double quarter = double(float(TH) / 4);
    // Bands 180 degrees apart are shifted in opposite directions, and so are neighbouring bands. A
    // label at 85 degrees goes up a quarter of a cell and one at 90 goes down, which keeps labels
    // that stand almost side by side from sharing one row.
    if ((a > 83.4 && a < 87.1) || (a > 95.7 && a < 96.3) || (a > 267.7 && a < 272.1))
        y += quarter;
    if ((a > 263.4 && a < 267.1) || (a > 275.7 && a < 276.3) || (a > 87.7 && a < 92.1))
        y -= quarter;
}

// The width of a point's glyph text (an extra body without a glyph of its own: its abbreviation,
// whose characters the painter sets side by side).
double glyphTextWidth(platform::ui::DrawSurface& t, int point)
{
    if (point <= core::Num_Core_Points)
        return std::fabs(t.TextWidth(wheels::planetGlyph(point)));
    const QString asteroid = wheels::extraBodyAsteroidGlyph(point);
    if (!asteroid.isEmpty())
        return std::fabs(t.TextWidth(asteroid));
    // A point number above the table's range gets an empty abbreviation and so the width 0,
    // instead of an index past the table.
    const QString abbrev = point <= core::Num_Points ? core::Tables.Planet_Abbrevs[point] : QString();
    double width = 0;
    for (const QChar c : abbrev)
        width += std::fabs(t.TextWidth(QString(c)));
    return width;
}

// A text's box: its top left corner (x, y) and its size as the surface measures it.
WheelTextBox textBox(const platform::ui::DrawSurface& t, double x, double y, double width)
{
    // y grows upward here, so the bottom edge is the top minus the text height.
    return { x, y, x + width, y - std::fabs(t.TextHeight()) };
}

// Draws one placed glyph, at sorted position k, (and its degree label) at Placement's
// angle and radius, their sizes times fontFactor (a ring laid out to fit, RingLayout).
void Draw_Small_Wheel_Glyph(SmallWheelKind kind, const SmallWheelData& data, int code, int k,
    platform::ui::DrawSurface& t, bool printer, double fontFactor)
{
    // House, angle and radius are not parameters: the caller must have set Wheel_Loop_Index,
    // Glyph_Angle and Glyph_Radius in Placement. The measuring pass and the real painting both
    // come through here, so a change to the drawing changes the measured boxes with it.
    auto& g = glyphsOf(kind);
    const auto& pl = wheels::Placement;
    const int house = int(pl.Wheel_Loop_Index);
    // S is the number of glyphs counted in this house. It influences the font size and the form of
    // the degree text; a house outside 1..12 counts as 0.
    const double S = house >= 1 && house <= 12 ? pl.Wheel_Glyph_Slots[house] : 0;
    const double a = pl.Glyph_Angle, r = pl.Glyph_Radius;
    const double TW = g.Glyph_Text_Width * fontFactor, TH = g.Glyph_Text_Height * fontFactor;
    const int point = code > N ? code - N : code;

    t.FontSize = wheels::glyphFontSize(S, printer, false) * fontFactor;
    double fx = 0, fy = 0;
    wheels::glyphOffsets(a, fx, fy);
    t.CurrentY = r * engine::Sin_Deg(a) + fy * TH;
    t.CurrentX = r * engine::Cos_Deg(a) + fx * TW;
    const double degrees
        = wheels::degreesInSector(pl.Wheel_Glyph_Long[k], chartdata::session().Current.ChartRun.Veskian_Lens_Number);
    wheels::SetPlanetForeColor(t, code);
    // The corner is noted before printing, because printing moves the current position; the
    // label's overlap test below needs the glyph's own corner.
    g.Glyph_X[code] = t.CurrentX;
    g.Glyph_Y[code] = t.CurrentY;
    g.Glyph_Drawn[code] = true;
    printGlyphOf(t, point);
    if (g.Display_Degrees == 0)
        return;

    // One mark per glyph code; a string that is too short gives an empty mark.
    const QString& marks = data.Long_Marks;
    const QString mark = code <= marks.size() ? marks.mid(code - 1, 1) : QString();
    QString label = wheels::degreeText(degrees, house, S, mark, false, core::Run.Screen_Width_Px);
    // Must be measured while the glyph's font size is still set, before the next line switches to
    // the label's size.
    const QRectF glyph = t.TextInkBox(wheels::pointGlyphText(point), g.Glyph_X[code], g.Glyph_Y[code]);
    t.FontSize = 8 * fontFactor;
    wheels::SetPlanetForeColor(t, code);
    double x = 0, y = 0;
    degreeLabelPlace(a, r, TW, TH, x, y);
    if (kindInfo(kind).symmetry && a == 268.25 && mark != QLatin1String(" "))
        label = wheels::degreeText(degrees, 3, 99, mark, false, core::Run.Screen_Width_Px);
    // A label wider than the glyph cells it is given would cover its own glyph: it moves
    // out along the radius until it is clear.
    for (int step = 0; step < 40 && t.TextInkBox(label, x, y).intersects(glyph); ++step) {
        // Half a unit per step, scaled with the font, so 40 steps move the label at most 20 units
        // at factor 1. A label that still touches its glyph then is printed where it stands.
        x += 0.5 * fontFactor * engine::Cos_Deg(a);
        y += 0.5 * fontFactor * engine::Sin_Deg(a);
    }
    t.CurrentX = x;
    t.CurrentY = y;
    t.Print(label);
}

} // namespace

// ---------------------------------------------------------------- the four wheels

const SmallWheelInfo& kindInfo(SmallWheelKind kind)
{
    // Indexed by the enumerator's value, so the rows must stay in the order of SmallWheelKind. The
    // coordinate is 0 for the geocentric wheels and 2 for the helio ones and picks the column in
    // the pattern and group tables.
    static const SmallWheelInfo info[4] = {
        { "wheels_small_geo", false, false, 0, "Geo synchronization #", " Trans ", true, 4, 6, -952 },
        { "wheels_small_helio", true, false, 2, "Helio synchronization #", " Trans ", true, 4, 6, 0 },
        { "wheels_small_sym_geo", false, true, 0, "Geo symmetrical #", " T. ", false, 4, 6, -952 },
        { "wheels_small_sym_helio", true, true, 2, "Helio symmetrical #", " T. ", false, 0, 0, 0 },
    };
    return info[int(kind)];
}

// Returns a reference to the kind's own lasting record, so what one drawing step writes there is
// found by the next. The last kind is answered after the switch, which leaves no path without a
// result.
SmallWheelGlyphs& glyphsOf(SmallWheelKind kind)
{
    auto& s = SmallWheels;
    switch (kind) {
    case SmallWheelKind::Geo:
        return s.sgl;
    case SmallWheelKind::Helio:
        return s.shl;
    case SmallWheelKind::SymGeo:
        return s.sgl_sym;
    case SmallWheelKind::SymHelio:
        break;
    }
    return s.shl_sym;
}

std::int16_t& modeFlagOf(SmallWheelKind kind)
{
    switch (kind) {
    case SmallWheelKind::Geo:
        return WheelPaging.Synch_Wheel_VUZ_sgl;
    case SmallWheelKind::Helio:
        return WheelPaging.Synch_Wheel_VUZ_shl;
    case SmallWheelKind::SymGeo:
        return SymPaging.Sym_Wheel_Mode_Geo;
    case SmallWheelKind::SymHelio:
        break;
    }
    return SymPaging.Sym_Wheel_Mode_Helio;
}

// Each kind keeps two separate positions, one among the natal groups and one among those with
// transits, so paging in one mode does not move the other. The result is a reference and can be
// changed by the caller.
std::int16_t& numberOf(SmallWheelKind kind, bool vuz)
{
    auto& w = WheelPaging;
    auto& s = SymPaging;
    switch (kind) {
    case SmallWheelKind::Geo:
        return vuz ? w.Synch_Number_sgl : w.Natal_Synch_Number_sgl;
    case SmallWheelKind::Helio:
        return vuz ? w.Synch_Number_shl : w.Natal_Synch_Number_shl;
    case SmallWheelKind::SymGeo:
        return vuz ? s.Sym_Index_VUZ_Geo : s.Sym_Index_Natal_Geo;
    case SmallWheelKind::SymHelio:
        break;
    }
    return vuz ? s.Sym_Index_VUZ_Helio : s.Sym_Index_Natal_Helio;
}

// The number of groups that numberOf pages through for the same kind and mode; the two must be
// asked with the same vuz.
int countOf(SmallWheelKind kind, bool vuz)
{
    const int c = kindInfo(kind).coordinate;
    if (kindInfo(kind).symmetry)
        return vuz ? synchcalc::Symmetry.Sym_VUZ_Pattern_Count[c] : synchcalc::Symmetry.Sym_Natal_Pattern_Count[c];
    return vuz ? synchcalc::Results.Synch_Group_Count[c] : synchcalc::Results.Natal_Synch_Group_Count[c];
}

// The toggle means white at the value 1; other values leave the background as not white.
bool whiteBackgroundOf(SmallWheelKind kind)
{
    const auto& d = core::Display;
    switch (kind) {
    case SmallWheelKind::Geo:
        return d.Small_Geo_Wheel_Background_Toggle == 1;
    case SmallWheelKind::Helio:
        return d.Small_Helio_Wheel_Background_Toggle == 1;
    case SmallWheelKind::SymGeo:
        return d.Sym_Geo_Wheel_Background_Toggle == 1;
    case SmallWheelKind::SymHelio:
        break;
    }
    return d.Sym_Helio_Wheel_Background_Toggle == 1;
}

std::int16_t& startScaleOf(SmallWheelKind kind)
{
    auto& s = core::Settings;
    switch (kind) {
    case SmallWheelKind::Geo:
        return s.StartScale_sgl;
    case SmallWheelKind::Helio:
        return s.StartScale_shl;
    case SmallWheelKind::SymGeo:
        return s.StartScale_sgl_sym;
    case SmallWheelKind::SymHelio:
        break;
    }
    return s.StartScale_shl_sym;
}

// Looks up the group at the kind's current number and rebuilds Group_Text, Member_Codes and
// Transit_Member_Count from it. A number outside the table, as when nothing has been found yet,
// leaves the text and the member list empty rather than reading past the end.
void Resolve_Shown_Group(SmallWheelKind kind, SmallWheelData& data)
{
    const SmallWheelInfo& info = kindInfo(kind);
    const bool vuz = data.VUZ != 0;
    const int k = numberOf(kind, vuz);
    const int c = info.coordinate;
    QString transitWords, natalWords;
    data.Group_Text.clear();
    if (info.symmetry) {
        const auto& s = synchcalc::Symmetry;
        if (vuz && k >= 0 && k < int(s.Sym_VUZ_Patterns.size())) {
            transitWords = s.Sym_VUZ_Patterns[k][c][0];
            natalWords = s.Sym_VUZ_Patterns[k][c][1];
            data.Group_Text = s.Sym_VUZ_Patterns[k][c][2];
        } else if (!vuz && k >= 0 && k < int(s.Sym_Natal_Patterns.size())) {
            natalWords = data.Group_Text = s.Sym_Natal_Patterns[k][c];
        }
    } else {
        const auto& r = synchcalc::Results;
        if (vuz && k >= 0 && k < int(r.Synch_Groups.size())) {
            transitWords = r.Synch_Groups[k][c][0];
            natalWords = r.Synch_Groups[k][c][1];
            data.Group_Text = r.Synch_Groups[k][c][2];
        } else if (!vuz && k >= 0 && k < int(r.Natal_Synch_Groups.size())) {
            natalWords = data.Group_Text = r.Natal_Synch_Groups[k][c];
        }
    }
    data.Member_Codes.clear();
    const auto add = [&](const QString& words, bool transit) {
        int added = 0;
        for (const QString& word : words.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            // "mc" is settled here as point 19 and does not go through the name lookup.
            int p = word == QLatin1String("mc") ? 19 : engine::Get_Planet_Number(word);
            if (p == engine::Invalid_Point)
                platform::MsgBox(engine::unknownPlanetError(word));
            // Words that give no point on the wheel are left out of the members, and the rest of
            // the group is still used.
            if (p < 1 || p > N)
                continue;
            // With both parts present, transit Mars and natal Mars differ by exactly N, so the
            // same point can be a member twice.
            data.Member_Codes.push_back(transit ? N + p : p);
            ++added;
        }
        return added;
    };
    // Transit members have to be added first: the count then marks the border in Member_Codes,
    // with transits below that index and natal points from it on.
    data.Transit_Member_Count = vuz ? add(transitWords, true) : 0;
    add(natalWords, false);
}

std::int16_t smallWheelLens()
{
    return chartdata::chartRequest().lensNumber;
}

// ---------------------------------------------------------------- frame and signs

void Draw_Small_Wheel_Frame(SmallWheelKind kind, platform::ui::DrawSurface& t, bool printer)
{
    const double k = yRatio(printer);
    // Light blue ticks on the screen, black ones on paper or on a white background.
    int c = printer ? 0 : 9;
    if (whiteBackgroundOf(kind))
        c = 0;
    const std::int16_t lens = smallWheelLens();
    // Stored in the current chart because Draw_Small_Wheel_Glyph reads the lens from there for its
    // degree labels. The frame therefore has to be drawn before the glyphs.
    chartdata::session().Current.ChartRun.Veskian_Lens_Number = lens;
    const double R = wheels::Draw.Wheel_Size;
    const std::uint32_t tick = platform::ui::QBColor(c);
    // Ticks start on the rim and reach 30 units outward.
    for (double a : wheels::lensTickAngles(lens))
        t.Line(engine::Cos_Deg(a) * R, engine::Sin_Deg(a) * R * k, engine::Cos_Deg(a) * (R + 30),
            engine::Sin_Deg(a) * (R + 30) * k, tick);
    t.Circle(0, 0, R, platform::ui::QBColor(0));
}

// Puts a sign glyph in the middle of house k of the given cusps and returns which sign it is. The
// sign is six places away from k: k = 1 gives 7, k = 6 gives 12 and k = 7 gives 1. lift adds to
// the radius before the 0.91984662 factor, so a lift of 10 moves the glyph about 9.2 units
// outward.
void signGlyphPlace(
    const std::array<double, 13>& cusps, int k, bool printer, double& x, double& y, int& sign, double lift)
{
    const double R = (printer ? 248 : 232) + lift;
    sign = k + 6 > 12 ? k - 6 : k + 6;
    const double mid = wheels::houseMiddleAngle(cusps, k);
    x = R * engine::Cos_Deg(mid) * 0.91984662 + 4;
    // x is the left edge of the text, so in the left half of the wheel the glyph is moved further
    // left to stand outside the rim instead of reaching in over it.
    if (mid > 90 && mid < 270)
        x -= 20;
    y = R * engine::Sin_Deg(mid) * 0.91984662 + 4;
    // Small shifts for single glyphs, in wheel units; signs 4 and 9 stay where the angle puts
    // them.
    switch (sign) {
    case 1:
    case 11:
    case 12:
        x += 11;
        break;
    case 2:
        x += 6;
        y += 6;
        break;
    case 3:
        x -= 5;
        y += 1;
        break;
    case 5:
    case 8:
        x -= 6;
        break;
    case 6:
    case 7:
        x -= 10;
        break;
    case 10:
        x -= 5;
        break;
    default:
        break;
    }
}

void Draw_Small_Wheel_Signs(SmallWheelKind kind, const SmallWheelData& data, platform::ui::DrawSurface& t, bool printer,
    const std::vector<QRectF>& keepClearOf)
{
    t.FontSize = printer ? 13 : 11.4;
    t.ForeColor = core::Light_Blue_Colour_2;
    // The degree labels take up the room of the signs, so with labels on no sign is drawn. Font
    // size and colour have been changed by then all the same.
    if (glyphsOf(kind).Display_Degrees != 0)
        return;
    for (int k = 1; k <= 12; ++k) {
        double x = 0, y = 0;
        int sign = 0;
        // Out along the radius, a unit at a time, while a glyph of the ring covers it.
        const auto covered = [&] {
            // Reads x, y and sign by reference, so signGlyphPlace must have run for the current
            // lift before this is asked. The signs are characters 129..140 of the glyph font.
            const QRectF box = t.TextInkBox(QString(QChar(128 + sign)), x, y);
            return std::any_of(
                keepClearOf.begin(), keepClearOf.end(), [&](const QRectF& b) { return b.intersects(box); });
        };
        double lift = 0;
        signGlyphPlace(data.Wheel_Cusps, k, printer, x, y, sign, lift);
        // Stops at a lift of 60, about 55 units of real distance, and prints the sign there even
        // if it is still covered, so a crowded ring cannot keep the loop running.
        while (lift < 60 && covered())
            signGlyphPlace(data.Wheel_Cusps, k, printer, x, y, sign, ++lift);
        t.CurrentX = x;
        t.CurrentY = y;
        t.Print(QString(QChar(128 + sign)));
    }
}

// ---------------------------------------------------------------- placement

bool leftOffSmallWheel(int code, bool helio)
{
    // A transit code is brought back to its point first, so a point without a position loses its
    // natal and its transit glyph alike.
    return core::noPositionIn(code > N ? code - N : code, helio);
}

// Fills two parallel arrays, longitude and glyph code, and has them put in order together.
// Afterwards Wheel_Glyph_Offsets[k] is the code of the glyph at sorted position k, no longer k
// itself.
void Sort_Wheel_Glyphs(const SmallWheelData& data)
{
    auto& pl = wheels::Placement;
    const int n = glyphCount(data);
    for (int i = 1; i <= n; ++i) {
        pl.Wheel_Glyph_Long[i] = data.Wheel_Long[i];
        pl.Wheel_Glyph_Offsets[i] = i;
    }
    wheels::sortGlyphOrder(n);
}

// Needs the order made by Sort_Wheel_Glyphs. Counts the glyphs to be shown in each house, on which
// the slot choice rests, and clears the slot table for a new placement.
void Group_Wheel_Glyphs_By_House(const SmallWheelData& data, bool helio)
{
    auto& pl = wheels::Placement;
    const QString& opts = core::Settings.Geo_Opts;
    const int n = glyphCount(data);
    for (int h = 1; h <= 12; ++h)
        pl.Wheel_Glyph_Slots[h] = 0;
    for (int i = 1; i <= n; ++i) {
        const int p = int(pl.Wheel_Glyph_Offsets[i]);
        if (leftOffSmallWheel(p, helio))
            continue;
        const int house = houseOf(data.House_Labels, p);
        // A deselected point takes no room in the count, but its house is still noted below for
        // the turning of the list.
        if (!isZero(opts, p) && house >= 1)
            pl.Wheel_Glyph_Slots[house] += 1;
        pl.Wheel_Glyph_Long_2[i] = house;
    }
    for (int h = 1; h <= 12; ++h) {
        pl.House_Slot_Step[h] = Slot_Step;
        pl.House_Slot_Count[h] = 9;
    }
    // Entries at the end that share the first entry's house go to the front; n moves at
    // most (when every entry has one house the turn would never end).
    for (int moves = 0; moves < n && pl.Wheel_Glyph_Long_2[n] == pl.Wheel_Glyph_Long_2[1]; ++moves)
        wheels::moveLastGlyphToFront(n);
    // No house has the number 0, so the first glyph placed is seen as a change of house and starts
    // the counter at 1.
    pl.Wheel_Loop_Index = 0;
    pl.House_Slot_Taken.fill(0);
}

// Walks the sorted glyphs from the last position to the first and gives each a free slot near its
// true place in its house. drawGlyph is called once per placed glyph with its code and sorted
// position, while Placement holds its house, angle and radius.
void Place_Synch_Wheel_Glyphs(
    const SmallWheelData& data, bool helio, const std::function<void(int code, int position)>& drawGlyph)
{
    auto& pl = wheels::Placement;
    const QString& opts = core::Settings.Geo_Opts;
    pl.Glyph_Ring_Offset = Glyph_Ring_Gap;
    Sort_Wheel_Glyphs(data);
    Group_Wheel_Glyphs_By_House(data, helio);
    const int n = glyphCount(data);
    for (int k = n; k >= 1; --k) {
        const int p = int(pl.Wheel_Glyph_Offsets[k]);
        if (isZero(opts, p) || leftOffSmallWheel(p, helio))
            continue;
        const int house = houseOf(data.House_Labels, p);
        if (house < 1)
            continue; // a selected point always has a house; nothing to place without one
        // The counter numbers the glyphs within one house. This works because glyphs of one house
        // follow each other in the list, which is why the list was turned at its ends before.
        if (house != int(pl.Wheel_Loop_Index))
            pl.Group_Place_Counter = 1;
        pl.Wheel_Loop_Index = house;

        const int hc = cuspSlot(house);
        // Distance from the house cusp. A point on the cusp can come out as almost 360 through
        // rounding; within a tenth of an arc second it is taken as 0, or it would ask for a slot
        // far behind the house.
        double offset = engine::Reduce_To_360(pl.Wheel_Glyph_Long[k] - wheels::Draw.Draw_Cusps[hc]);
        if (offset >= 360 - 1.0 / 36000 && offset <= 360 + 1.0 / 36000)
            offset = 0;
        const int count = int(pl.Wheel_Glyph_Slots[house]);
        const int slotCount = pl.House_Slot_Count[house];
        const int ordinal = pl.Group_Place_Counter;
        const double width = wheels::Draw.House_Widths[hc];
        const int base = 9 * (house - 1);
        // The wanted slot is the share of the house already passed: 20 degrees into a house 30
        // wide gives 9 * 20 / 30 = 6. A width of 0 gives slot 0, and the cap of 1000 keeps a tiny
        // width from overflowing the integer.
        int slot = width > 0 ? int(std::trunc(std::min(slotCount * offset / width, 1000.0))) : 0;
        // The two empty branches keep the wanted slot, since enough slots remain behind it for the
        // glyphs still to come. Otherwise the house's glyphs are packed against its end in walking
        // order: three that all want slot 8 get 9 - 3 + 1 - 1 = 6, then 7, and the third keeps 8.
        // If the wanted slot is taken, the search starts at the first slot of that packed block.
        if (slotCount - count > slot) {
        } else if (slotCount - slot - count + ordinal > 0) {
        } else if (slot - (count - ordinal) < 0 || pl.House_Slot_Taken[std::min(base + slot, Last_Slot_Entry)] != 0) {
            slot = slotCount - count;
        } else {
            slot = slotCount - count + ordinal - 1;
        }
        // More than nine glyphs in a house make the packed start negative: 9 - 12 = -3.
        if (slot < 0)
            slot = 0;
        // May run past slot 8 into the entries of the next house: slot 9 of house 3 is entry 18 +
        // 9 = 27, the first slot of house 4. Both houses look at the same entry, so no two glyphs
        // get the same one.
        while (base + slot <= Last_Slot_Entry && pl.House_Slot_Taken[base + slot] == 1)
            ++slot;
        int slotHouse = house;
        if (base + slot > Last_Slot_Entry) {
            // Past the table's end: the first free slot of house 1 (then of any house).
            int entry = 0;
            while (entry <= Last_Slot_Entry && pl.House_Slot_Taken[entry] == 1)
                ++entry;
            if (entry > Last_Slot_Entry)
                continue; // 116 glyphs already stand on the wheel
            // Entry 20, for example, is slot 2 of house 3.
            slotHouse = entry / 9 + 1;
            slot = entry % 9;
        }
        pl.Point_House_Slot[p] = slot;
        pl.House_Slot_Taken[9 * (slotHouse - 1) + slot] = 1;
        double angle = pl.House_Slot_Step[slotHouse] * slot + core::Tables.Sign_Base_Angles[slotHouse];
        if (angle >= 360)
            angle -= 360;
        // Set before the callback, which reads the angle and the house from Placement and not from
        // its arguments.
        pl.Glyph_Angle = angle;
        pl.Glyph_Radius = wheels::Draw.Wheel_Size + pl.Glyph_Ring_Offset;
        pl.Group_Place_Counter += 1;
        drawGlyph(p, k);
    }
}

// Works in two passes: the slots give each glyph a first angle, then layOutRing uses the measured
// boxes to settle the ring and a common font factor. Nothing appears on t; the returned ring is
// what Place_Small_Wheel_Glyphs paints, and its boxes serve to keep the sign glyphs clear.
SmallWheelRing Lay_Out_Small_Wheel_Ring(
    SmallWheelKind kind, const SmallWheelData& data, platform::ui::DrawSurface& t, bool printer)
{
    auto& g = glyphsOf(kind);
    auto& pl = wheels::Placement;
    // The sector widths of this wheel's cusps (the large wheels' cusps are not touched).
    wheels::Calc_House_Widths(data.Wheel_Cusps);
    SmallWheelRing ring;
    // The callback gathers entries instead of drawing, so the slot placement is finished before
    // anything is measured.
    Place_Synch_Wheel_Glyphs(data, kindInfo(kind).helio, [&](int code, int position) {
        ring.entries.push_back({ position, code, int(pl.Wheel_Loop_Index), pl.Glyph_Angle });
    });
    ring.radius = wheels::Draw.Wheel_Size + pl.Glyph_Ring_Offset;

    // Each entry measured as the painter draws it, on a surface that draws nothing.
    const auto measuring = t.measuringSurface();
    const auto boxesOf = [&](const wheels::RingEntry& e, double a, double f) {
        // The glyph's texts (an abbreviation: one per character), then the degree label.
        std::vector<QRectF> inks;
        // Collects the ink of each text the painter prints, in printing order; other drawing calls
        // are ignored.
        measuring->recorder = [&](const platform::ui::DrawCall& c) {
            if (c.kind == platform::ui::DrawCall::Text)
                inks.push_back(c.ink);
        };
        pl.Wheel_Loop_Index = e.house;
        pl.Glyph_Angle = a;
        pl.Glyph_Radius = ring.radius;
        Draw_Small_Wheel_Glyph(kind, data, e.code, e.k, *measuring, printer, f);
        // The recorder refers to the local inks, so it must be removed before this call returns.
        measuring->recorder = nullptr;
        wheels::RingBoxes boxes;
        // The painter prints the degree label last, so the last ink is the label and the others
        // make up the glyph.
        if (g.Display_Degrees != 0 && !inks.empty()) {
            boxes.text = inks.back();
            inks.pop_back();
        }
        for (const QRectF& ink : inks)
            boxes.glyph = boxes.glyph.united(ink);
        return boxes;
    };
    std::vector<wheels::RingBoxes> laidOut;
    ring.factor = wheels::layOutRing(ring.entries, ring.radius, boxesOf, {}, &laidOut);
    for (const wheels::RingBoxes& b : laidOut) {
        ring.boxes.push_back(b.glyph);
        if (!b.text.isNull())
            ring.boxes.push_back(b.text);
    }
    // Measuring went through the real painter, which noted positions and marked glyphs as drawn.
    // These traces are wiped, so that after painting the record shows what really stands on the
    // wheel.
    g.Glyph_X.fill(0);
    g.Glyph_Y.fill(0);
    g.Glyph_Drawn.fill(false);
    return ring;
}

// Paints a ring from Lay_Out_Small_Wheel_Ring, with the same kind, data and printer flag it was
// measured with; other values would make the texts differ from their boxes.
void Place_Small_Wheel_Glyphs(SmallWheelKind kind, const SmallWheelData& data, platform::ui::DrawSurface& t,
    bool printer, const SmallWheelRing& ring)
{
    auto& g = glyphsOf(kind);
    auto& pl = wheels::Placement;
    for (const wheels::RingEntry& e : ring.entries) {
        pl.Wheel_Loop_Index = e.house;
        pl.Glyph_Angle = e.angle;
        pl.Glyph_Radius = ring.radius;
        // The final angle after the layout, kept by glyph code: Draw_Small_Wheel_Lines ends its
        // lines at it.
        g.Glyph_Angle[e.code] = e.angle;
        Draw_Small_Wheel_Glyph(kind, data, e.code, e.k, t, printer, ring.factor);
    }
}

// ---------------------------------------------------------------- lines

int synchLineCode(double sep, double o)
{
    int code = 1;
    if (sep >= 30 - o && sep <= 30 + o)
        code = 8;
    if (sep >= 60 - o && sep <= 60 + o)
        code = 3;
    if (sep >= 90 - o && sep <= 90 + o)
        code = 4;
    if (sep >= 120 - o && sep <= 120 + o)
        code = 5;
    if (sep >= 150 - o && sep <= 150 + o)
        code = 11;
    if (sep >= 180 - o)
        code = 6;
    if (sep <= o)
        code = 2;
    return code;
}

// Orders two angles so that the arc from start up to end is the shorter way round. 40 and 70 stay
// as they are; 350 and 10, in either order, give start 350 and end 10, across the zero point.
void rimArcAngles(double a1, double a2, double& start, double& end)
{
    if ((a1 < a2 && a2 - a1 < 180) || a1 - a2 > 180) {
        start = a1;
        end = a2;
    } else {
        start = a2;
        end = a1;
    }
}

void Draw_Small_Wheel_Lines(SmallWheelKind kind, const SmallWheelData& data, platform::ui::DrawSurface& t, bool printer)
{
    const SmallWheelInfo& info = kindInfo(kind);
    const auto& angles = glyphsOf(kind).Glyph_Angle;
    const double k = yRatio(printer);
    const double W = wheels::Draw.Wheel_Size;
    const double orb = info.symmetry
        ? double(info.helio ? synchcalc::SymOrbs.Sym_Orb_Helio : synchcalc::SymOrbs.Sym_Orb_Geo)
        : synchOrb(info.coordinate);
    wheels::Draw.Aspect_Line_Colour = 0;
    // Drawn one unit outside the rim so that the circle stays visible. The pen goes back to width
    // 1 for the lines that follow.
    const auto arc = [&](double a1, double a2) {
        double start = 0, end = 0;
        rimArcAngles(a1, a2, start, end);
        t.DrawWidth = printer ? wheels::paperPen(core::Settings.width_of_conjunction, 2) : 2;
        t.Circle(0, 0, W + 1, core::Light_Green_Colour, start * Pi / 180, end * Pi / 180);
        t.DrawWidth = 1;
    };
    const auto& codes = data.Member_Codes;
    // Written as i + 1 < size because the size is unsigned: size - 1 would wrap round for an empty
    // group. Each pair is visited once.
    for (std::size_t i = 0; i + 1 < codes.size(); ++i) {
        for (std::size_t j = i + 1; j < codes.size(); ++j) {
            const int ci = codes[i], cj = codes[j];
            // The aspect is judged by the true longitudes, while the line ends at the drawn
            // angles, which the slots may have moved by some degrees.
            const double sep = engine::shortArc(chartLongitude(kind, ci), chartLongitude(kind, cj));
            const double ai = angles[ci], aj = angles[cj];
            if (info.symmetry) {
                // A symmetry wheel joins all pairs, whatever their aspect. Pairs whose glyphs
                // stand close get an arc, since a chord would almost lie on the rim; 350 and 5
                // differ by 345, which is above 337.5 and so also counts as close.
                const double d = std::fabs(ai - aj);
                if (sep <= orb || d < 22.5 || d > 337.5)
                    arc(ai, aj);
                else
                    t.Line(engine::Cos_Deg(ai) * W, engine::Sin_Deg(ai) * W * k, engine::Cos_Deg(aj) * W,
                        engine::Sin_Deg(aj) * W * k, platform::ui::QBColor(0));
                continue;
            }
            const int code = synchLineCode(sep, orb);
            if (code <= 1 || code >= 17)
                continue;
            wheels::Draw.Aspect_Line_Colour = wheels::aspectLineColour(code);
            if (code == 2)
                arc(ai, aj);
            else
                t.Line(engine::Cos_Deg(ai) * W, engine::Sin_Deg(ai) * W * k, engine::Cos_Deg(aj) * W,
                    engine::Sin_Deg(aj) * W * k, wheels::Draw.Aspect_Line_Colour);
        }
    }
}

// ---------------------------------------------------------------- headers

bool WheelTextBox::overlaps(const WheelTextBox& o) const
{
    // Top is the larger y. The comparisons are strict, so boxes that share just an edge do not
    // overlap.
    return left < o.right && o.left < right && bottom < o.top && o.bottom < top;
}

// Gives the boxes of all 108 slots, taken or not, so the header size found from them does not hang
// on where the planets stand. With degree labels on there are 216 boxes; without them the twelve
// signs are added, making 120. The surface's font name and size are put back at the end.
std::vector<WheelTextBox> smallWheelGlyphRing(
    SmallWheelKind kind, const SmallWheelData& data, platform::ui::DrawSurface& t, bool printer)
{
    const auto& g = glyphsOf(kind);
    const double keptSize = t.FontSize;
    const QString keptFont = t.FontName;
    t.FontName = core::Run.Glyph_Font_Name;
    std::vector<WheelTextBox> ring;

    // The glyph cell, as wide as the widest glyph the wheel can show.
    t.FontSize = printer ? 16 : 12;
    const double TW = g.Glyph_Text_Width, TH = g.Glyph_Text_Height;
    double cellWidth = TW;
    const QString& opts = core::Settings.Geo_Opts;
    for (int code = 1; code <= glyphCount(data); ++code) {
        if (!isZero(opts, code) && !leftOffSmallWheel(code, kindInfo(kind).helio))
            cellWidth = std::max(cellWidth, glyphTextWidth(t, code > N ? code - N : code));
    }
    const double r = wheels::Draw.Wheel_Size + Glyph_Ring_Gap;
    t.FontSize = 8;
    // A sample text stands for all labels, whose real wording is not known for an empty slot.
    const double labelWidth = std::fabs(t.TextWidth(QStringLiteral("00.0R")));
    for (int house = 1; house <= 12; ++house) {
        for (int slot = 0; slot < 9; ++slot) {
            double a = Slot_Step * slot + core::Tables.Sign_Base_Angles[house];
            if (a >= 360)
                a -= 360;
            double fx = 0, fy = 0;
            wheels::glyphOffsets(a, fx, fy);
            const double x = r * engine::Cos_Deg(a) + fx * TW, y = r * engine::Sin_Deg(a) + fy * TH;
            ring.push_back({ x, y, x + cellWidth, y - TH });
            if (g.Display_Degrees != 0) {
                double lx = 0, ly = 0;
                degreeLabelPlace(a, r, TW, TH, lx, ly);
                ring.push_back(textBox(t, lx, ly, labelWidth));
            }
        }
    }
    if (g.Display_Degrees == 0) {
        t.FontSize = printer ? 13 : 11.4;
        for (int k = 1; k <= 12; ++k) {
            double x = 0, y = 0;
            int sign = 0;
            signGlyphPlace(data.Wheel_Cusps, k, printer, x, y, sign);
            ring.push_back(textBox(t, x, y, std::fabs(t.TextWidth(QString(QChar(128 + sign))))));
        }
    }
    t.FontSize = keptSize;
    t.FontName = keptFont;
    return ring;
}

// Tries 9 points and goes down by halves until no header line touches a box of the ring. 6.5 is
// the last size tested; if that fails too, 6 is returned untested as the smallest allowed. Widths
// depend on the font name, so the caller sets it first.
double smallWheelHeaderFontSize(SmallWheelKind kind, const SmallWheelData& data, const std::vector<WheelTextBox>& ring,
    platform::ui::DrawSurface& t)
{
    const double keptSize = t.FontSize;
    const double top = t.ScaleTop - kindInfo(kind).headerDrop;
    const auto clear = [&] {
        // Taken anew for each size tried, as the line height changes with the font.
        const double step = t.TextHeight();
        for (int i = 1; i <= 7; ++i) {
            const double y = top + (i - 1) * step;
            for (int block = 0; block < (data.VUZ == 1 ? 2 : 1); ++block) {
                const QStringList& lines = block == 0 ? data.Chart_Header_Lines : data.Chart_Header_Lines_2;
                const QString text = i < lines.size() ? lines.at(i) : QString();
                if (text.isEmpty())
                    continue;
                const double width = std::fabs(t.TextWidth(text));
                const double x = block == 0 ? t.ScaleLeft + 3 : t.ScaleWidth / 2 - 3 - width;
                // Max and min give a proper box whether the surface reports the line height as
                // positive or negative.
                const WheelTextBox box { x, std::max(y, y + step), x + width, std::min(y, y + step) };
                for (const WheelTextBox& glyph : ring)
                    if (box.overlaps(glyph))
                        return false;
            }
        }
        return true;
    };
    double size = 9;
    for (; size > 6; size -= 0.5) {
        t.FontSize = size;
        if (clear())
            break;
    }
    t.FontSize = keptSize;
    return size;
}

// Prints the first chart's lines at the left edge and, when VUZ is 1, the second chart's lines
// flush right at the other side. Entry 0 of both lists is not printed.
void Draw_Small_Wheel_Headers(
    SmallWheelKind kind, const SmallWheelData& data, platform::ui::DrawSurface& t, bool printer)
{
    const double drop = kindInfo(kind).headerDrop;
    t.FontName = core::Run.Glyph_Font_Name;
    t.FontSize = smallWheelHeaderFontSize(kind, data, smallWheelGlyphRing(kind, data, t, printer), t);
    t.ForeColor = platform::ui::QBColor(0);
    const double left = t.ScaleLeft + 3;
    const auto line = [](const QStringList& lines, int i) { return i < lines.size() ? lines.at(i) : QString(); };
    t.CurrentX = left;
    t.CurrentY = t.ScaleTop - drop;
    for (int i = 1; i <= 7; ++i) {
        t.Print(line(data.Chart_Header_Lines, i));
        // Printing ends the line and leaves the position at another x, so the left margin is set
        // again for each line.
        t.CurrentX = left;
    }
    if (data.VUZ != 1)
        return;
    // The first block has moved the position down seven rows; the second starts again at the top.
    t.CurrentY = t.ScaleTop - drop;
    for (int i = 1; i <= 7; ++i) {
        const QString text = line(data.Chart_Header_Lines_2, i);
        // The right edge stays fixed 3 units inside half the width, so the start depends on each
        // text's own width.
        t.CurrentX = t.ScaleWidth / 2 - 3 - t.TextWidth(text);
        t.Print(text);
    }
}

// Sizes may come in negative from a flipped scale, hence the absolute values. A square window
// counts as wide; a window taller than wide, such as 400 by 600, gets the fixed 244.
std::int16_t smallWheelStartScale(double w, double h)
{
    w = std::fabs(w);
    h = std::fabs(h);
    if (w >= h)
        return wheels::wideHalfWidth(w, h);
    return 244;
}

} // namespace synch
