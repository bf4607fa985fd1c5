/*
 * Builds the house wheel of the current chart and draws it in separate steps. houseWheelChart
 * gathers cusps, longitudes, house labels and header lines into one HouseWheelChart, which
 * showHouseWheel stores in HouseWheel before opening the window. The steps share the Placement
 * arrays: Setup_House_Wheel_Data fills and sorts them, then Arrange_House_Planets counts and
 * rotates that order. Draw_House_Wheel_Planets reads them with the angle, radius and house its
 * caller has set. Points come before Draw_House_Wheel_Frame, because the label boxes they record
 * decide where the spokes break.
 */
#include "wheels/HouseWheel.h"

#include "chartdata/ChartDataState.h"
#include "chartdata/ChartInput.h"
#include "chartdata/CurrentChart.h"
#include "core/AppState.h"
#include "engine/EngineState.h"
#include "engine/Formatting.h"
#include "engine/HouseRoutines.h"
#include "engine/HouseSystems.h"
#include "forms/Forms.h"
#include "platform/Conversions.h"
#include "platform/Format.h"
#include "platform/Message.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DrawSurface.h"
#include "wheels/GlyphPlacement.h"
#include "wheels/PointGlyphs.h"
#include "wheels/WheelFrame.h"
#include "wheels/WheelGlyph.h"
#include "wheels/WheelModes.h"
#include "wheels/WheelsState.h"
#include "wheels/wheels_small_geo_houses.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace wheels {
namespace {

// Entries 1..N are the natal points and N + 1..2 * N the same points of the second chart, so
// subtracting N from a later entry gives its point.
constexpr int N = core::Num_Points;

// t is not clamped: houseDegreeTextOffsets also passes values below 0 and above 1, and relies on
// the line being carried on past its ends.
double lerp(double from, double to, double t)
{
    return from + (to - from) * t;
}

// Character `position` (from 1) of a selection string is "0" (a missing one is not).
bool isZero(const QString& text, int position)
{
    // The range test comes first because QString::at needs an index inside the text; position 3
    // reads index 2.
    return position >= 1 && position <= text.size() && text.at(position - 1) == QLatin1Char('0');
}

// The Earth has an entry in each chart's half of the list, and both must be recognised.
bool isEarth(int e)
{
    return e == core::Earth_Point || e == N + core::Earth_Point;
}

void showHouseWheel(std::int16_t kind)
{
    ComputedHouseWheel computed = houseWheelChart(kind);
    if (computed.note)
        platform::MsgBox(*computed.note);
    HouseWheel.Houses_Chart_Kind = kind;
    // The chart is moved into the shared state before the window opens, and the note was read
    // before that, so nothing uses computed afterwards.
    HouseWheel.Shown = std::move(computed.chart);
    openHouseWheelWindow();
}

} // namespace

// ---------------------------------------------------------------- show routines

ComputedHouseWheel houseWheelChart(std::int16_t kind)
{
    ComputedHouseWheel out;
    HouseWheelChart& c = out.chart;
    const auto& r = chartdata::session().Current.Results;
    const QString& selection = core::Settings.Geo_Opts;
    c.Houses_Chart_Kind = kind;
    c.Geo_Opts = selection;

    // The cusps of the current chart in the zodiac it was computed in (an open sidereal
    // window whose Calculate was not pressed leaves it tropical); a system without cusps
    // here gives Porphyry's, and the wheel says so.
    const engine::Zodiac zodiac = chartdata::session().Current.ChartRun.Chart_Zodiac;
    const engine::HouseCusps cusps
        = engine::natalHouseCusps(chartdata::session().Chart_Context, zodiac, chartdata::session().Current);
    if (!cusps.fallbackMessage.isEmpty())
        out.note = engine::houseFallbackError(cusps.fallbackMessage);
    c.House_System = engine::houseSystemName(cusps.system);
    for (int i = 1; i <= 12; ++i)
        c.Wheel_Cusps[i] = cusps.wheel[i];

    // Natal and transit points are placed in the same cusps.
    for (int p = 1; p <= N; ++p)
        c.Wheel_Long[p] = r.Natal_Geo_Long[p];
    // The labels come from the true cusps, not from the equal 30-degree sectors that are drawn,
    // and the selection goes into them as well.
    c.House_Labels = engine::houseLabels(cusps.wheel, r.Natal_Geo_Long, selection, core::Tables.House_Names_Text);
    c.Long_Marks = chartdata::session().Current.ChartRun.Natal_Geo_Retro_Flags;
    if (kind == 0) {
        c.Chart_Header_Lines = chartdata::chartHeaderLines();
    } else {
        for (int p = 1; p <= N; ++p)
            c.Wheel_Long[N + p] = r.Transit_Geo_Long[p];
        // Appended, not stored apart: Arrange_House_Planets reads entry e from character 10 * e -
        // 10, so the natal text must be exactly 10 * N characters long for entry N + 1 to find the
        // first transit label.
        c.House_Labels
            += engine::houseLabels(cusps.wheel, r.Transit_Geo_Long, selection, core::Tables.House_Names_Text);
        c.Chart_Header_Lines = combinedNatalHeaderLines();
        c.Chart_Header_Lines_2 = transitHeaderLines();
    }
    QStringList& lines = c.Chart_Header_Lines;
    // Indexes 6 and 7 are used below, so a shorter list is filled up with empty lines; a longer
    // one is left alone.
    if (lines.size() < 8)
        lines.resize(8);
    // Text the header already has in this line wins over the name of the house system.
    if (lines[6].isEmpty())
        lines[6] = c.House_System;
    if (lines[7].isEmpty() && zodiac.siderealOn == -1)
        lines[7] = QStringLiteral("Sidereal");
    return out;
}

void Show_Natal_House_Wheel()
{
    showHouseWheel(0);
}

void Show_VUZ_House_Wheel()
{
    showHouseWheel(1);
}

void Reshow_Open_House_Wheel()
{
    if (HouseWheel.Houses_Window_Open != 1)
        return;
    // The chart is computed anew by the show routine, so the window does not keep results from
    // before the recomputation.
    if (HouseWheel.Houses_Chart_Kind != 0)
        Show_VUZ_House_Wheel();
    else
        Show_Natal_House_Wheel();
}

// ---------------------------------------------------------------- preparation

void Setup_House_Wheel_Data(const HouseWheelChart& chart)
{
    auto& pl = Placement;
    const int n = chart.Houses_Chart_Kind == 0 ? N : 2 * N;
    for (int k = 1; k <= n; ++k) {
        pl.Wheel_Glyph_Long[k] = chart.Wheel_Long[k];
        // Remembers which entry the longitude belongs to, since the sort moves both arrays
        // together and the position alone no longer tells.
        pl.Wheel_Glyph_Offsets[k] = k;
    }
    sortGlyphOrder(n);
}

// Needs the order left by Setup_House_Wheel_Data, and may turn it round, so the sorted position of
// an entry is final only after this call.
void Arrange_House_Planets(const HouseWheelChart& chart, const QString& opts)
{
    auto& pl = Placement;
    const QString& labels = chart.House_Labels;
    const int n = chart.Houses_Chart_Kind == 0 ? N : 2 * N;
    for (int h = 1; h <= 12; ++h)
        pl.Wheel_Glyph_Slots[h] = 0;
    for (int k = 1; k <= n; ++k) {
        const int e = int(pl.Wheel_Glyph_Offsets[k]);
        // Each label takes ten characters and begins with a two-character house number: entry 3
        // starts at index 20. A blank one gives 0 through Val.
        const int h = int(platform::Val(labels.mid(10 * e - 10, 2)));
        if (isEarth(e))
            continue;
        // opts is indexed by entry, not by sorted position. An entry past the end of the text
        // counts as shown, because isZero is false there.
        if (!isZero(opts, e) && h >= 0 && h <= 12)
            pl.Wheel_Glyph_Slots[h] += 1;
        // Hidden points get their house too, because the rotation below compares entries whether
        // they are shown or not.
        pl.Wheel_Glyph_Long_2[k] = h;
    }
    for (int h = 1; h <= 12; ++h) {
        // Nine slots of 3.33 degrees take 29.97 degrees, so they stay inside a 30-degree sector.
        pl.House_Slot_Step[h] = 3.33;
        pl.House_Slot_Count[h] = 9;
    }
    // Bring the entries at the end that share the first entry's house to the front. When
    // every entry has one house nothing moves (the rotation would never end).
    bool allOneHouse = true;
    for (int k = 2; k <= n && allOneHouse; ++k)
        allOneHouse = pl.Wheel_Glyph_Long_2[k] == pl.Wheel_Glyph_Long_2[1];
    if (!allOneHouse) {
        // A house that spans the ends of the sorted list is joined in this way: houses 2, 1, 12, 2
        // become 2, 2, 1, 12, and the loop stops at 12. A moved entry has the first entry's house,
        // so the value compared against does not change.
        while (pl.Wheel_Glyph_Long_2[n] == pl.Wheel_Glyph_Long_2[1]) {
            moveLastGlyphToFront(n);
        }
    }
    // 0 is no house: Draw_House_Wheel_Planets returns without drawing until the index is set to
    // 1..12.
    pl.Wheel_Loop_Index = 0;
    pl.House_Slot_Taken.fill(0);
}

// ---------------------------------------------------------------- numbers

double houseGlyphFontSize(double c, bool printer)
{
    // For whole counts the middle size applies to exactly 7 points; 6 or fewer take the first size
    // and 8 or more the last.
    const WheelLook look = wheelLook(printer);
    if (c <= 6)
        return look.houseGlyphFew;
    if (c < 8)
        return look.houseGlyphSome;
    return look.houseGlyphMany;
}

QString houseDegreeText(double d, int h, double c, const QString& m, int screenWidthPixels)
{
    // From these counts on, the texts in houses 3, 4, 9 and 10 are shortened. On a 1920 pixel
    // screen, 12.34 degrees in house 4 with 9 points gives 12.3 for a blank mark and 12R for the
    // mark R; with 11 points the decimal goes in both cases.
    const double limitA = screenWidthPixels >= 1280 ? 11 : 8;
    const double limitB = screenWidthPixels >= 1280 ? 8 : 7;
    const QString d1 = platform::Format(d, QStringLiteral("0.0"));
    const QString d0 = platform::Format(d, QStringLiteral("0"));
    if (h == 3 || h == 4 || h == 9 || h == 10) {
        if (c >= limitA)
            return d0 + m;
        if (c >= limitB)
            return m != QLatin1String(" ") ? d0 + m : d1;
    }
    return d1 + m;
}

void houseDegreeTextOffsets(double a, double& gx, double& gy)
{
    // The bands do not match the quarter they interpolate over, so t can leave 0..1. At a = 75 the
    // second band has t = -15 / 90, and gy = -1.75 - 0.083 = -1.833.
    if (a < 60)
        gy = lerp(0.12, -3, a / 90);
    else if (a < 120)
        gy = lerp(-1.75, -1.25, (a - 90) / 90);
    else if (a < 150)
        gy = lerp(-2.5, 0, (a - 90) / 90);
    else if (a < 180)
        gy = lerp(-2, 0, (a - 90) / 90);
    else if (a < 240)
        gy = lerp(0.25, 3.75, (a - 180) / 90);
    else if (a < 300)
        gy = lerp(1.75, 2.5, (a - 180) / 90);
    else
        gy = lerp(3.5, 0.25, (a - 270) / 90);

    // The horizontal offset has its own bands and jumps between them: just below 90 it is nearly
    // -1, at 90 it is -0.5. Moving a band edge in one chain does not require moving it in the
    // other.
    if (a < 90)
        gx = lerp(-3, -1, a / 90);
    else if (a < 120)
        gx = lerp(-0.5, 1.5, (a - 90) / 90);
    else if (a < 150)
        gx = lerp(0.75, 1.5, (a - 90) / 90);
    else if (a < 180)
        gx = lerp(-0.5, 1.5, (a - 90) / 90);
    else if (a < 270)
        gx = lerp(1.5, -0.25, (a - 180) / 90);
    else
        gx = lerp(-0.5, -3.5, (a - 270) / 90);
}

QPointF houseDegreeCorrection(double a, double TW, double TH)
{
    // The bands do not overlap, so at most one correction applies, and the gaps between them, such
    // as 87.1 to 87.7, get none. With TW = 8 and TH = 12, a = 85 gives (8, 3).
    QPointF c(0, 0);
    if (a > 83.4 && a < 87.1)
        c += QPointF(TW, TH / 4);
    if (a > 87.7 && a <= 90)
        c += QPointF(TW / 1.5, TH / 4);
    if (a > 90 && a < 92.1)
        c += QPointF(-TW / 4, TH / 4);
    if (a > 263.4 && a < 267.1)
        c += QPointF(0, -TH / 4);
    if (a > 267.7 && a < 270)
        c += QPointF(-TW / 2, TH / 4);
    if (a >= 270 && a < 272.1)
        c += QPointF(TW / 4, TH / 2);
    return c;
}

// ---------------------------------------------------------------- drawing

void Draw_House_Wheel_Frame(const WheelTarget& t)
{
    if (!t)
        return;
    const WheelLook look = t.look();
    std::uint32_t spoke = platform::ui::QBColor(look.blackTicks ? 0 : 9);
    // With the background switched on the spokes are black whatever the look asks for.
    if (core::Display.Houses_Wheel_Background_Toggle != 0)
        spoke = platform::ui::QBColor(0);
    const double factor = look.verticalFactor;
    const double R0 = Draw.Wheel_Size;
    // Each spoke broken where a label (a point's glyph or degree, a cusp's sign or degrees, a
    // house number) stands on it.
    std::vector<QRectF> labels = HouseWheel.House_Label_Boxes;
    // The points' boxes and the fixed labels' boxes are kept in two lists, and a spoke has to
    // avoid both; joining them in a copy leaves the shared lists as they were.
    labels.insert(labels.end(), HouseWheel.House_Fixed_Label_Boxes.begin(), HouseWheel.House_Fixed_Label_Boxes.end());
    for (int a = 0; a <= 330; a += 30) {
        const QLineF line(R0 * engine::Cos_Deg(a), R0 * factor * engine::Sin_Deg(a), 0, 0);
        for (const QLineF& piece : piecesClearOf(line, labels, Tick_Label_Gap))
            if (piece.length() >= 2 * Tick_Label_Gap) // no crumb between two labels
                t->Line(piece.x1(), piece.y1(), piece.x2(), piece.y2(), spoke);
    }
    t->Circle(0, 0, R0, platform::ui::QBColor(0));
}

void Draw_House_Cusp_Signs(const WheelTarget& t)
{
    if (!t)
        return;
    // These settings stay on the surface for the text printed after this call, so it has to come
    // before that text.
    const WheelLook look = t.look();
    t->FontSize = look.houseSignFontSize;
    t->ForeColor = core::Light_Blue_Colour_2;
    if (look.transparentText)
        t->FontTransparent = true;
}

void Draw_House_Wheel_Planets(const WheelTarget& t, int k, const HouseWheelChart& chart)
{
    if (!t)
        return;
    const auto& pl = Placement;
    auto& hw = HouseWheel;
    const bool printer = t.printing();
    // k is checked before it indexes the arrays, and e and h below before they are used as indexes
    // in turn.
    if (k < 1 || k > Num_Codes)
        return;
    const int e = int(pl.Wheel_Glyph_Offsets[k]);
    const double L = pl.Wheel_Glyph_Long[k];
    const int h = int(pl.Wheel_Loop_Index);
    if (e < 1 || e > Num_Codes || h < 1 || h > 12)
        return;
    const double c = pl.Wheel_Glyph_Slots[h];
    const double a = pl.Glyph_Angle, R = pl.Glyph_Radius;
    const double TW = Draw.Glyph_Text_Width, TH = Draw.Glyph_Text_Height;

    const double glyphSize = houseGlyphFontSize(c, printer);
    // Degrees within the sign: 95.5 gives 95.5 - 90 = 5.5. floor keeps the result at 0 or above
    // for a negative longitude too.
    const double d = L - 30 * std::floor(L / 30);
    const int p = e > N ? e - N : e;
    // The chart's natal geocentric marks (the shared marks text holds whatever the large
    // wheel drew last: heliocentric, or both charts).
    const QString& marks = chart.Long_Marks;
    // An entry beyond the marks text gets an empty mark instead of reading another point's.
    const QString m = e <= marks.size() ? marks.mid(e - 1, 1) : QString();
    const QString text = houseDegreeText(d, h, c, m, core::Run.Screen_Width_Px);
    constexpr double TextSize = 8;

    QPointF glyphAt, textAt;
    // With labels apart, the places are searched from the real ink boxes and the boxes already
    // placed; otherwise fixed offsets by angle are used and other labels are not looked at.
    if (t.look().houseLabelsApart) {
        const HouseLabelPlaces places = houseLabelPlaces(
            *t, pointGlyphText(p), glyphSize, text, TextSize, a, R, Draw.Wheel_Size, hw.House_Label_Boxes);
        glyphAt = places.glyph;
        textAt = places.text;
    } else {
        double fx = 0, fy = 0;
        glyphOffsets(a, fx, fy);
        glyphAt = QPointF(R * engine::Cos_Deg(a) + TW * fx, R * engine::Sin_Deg(a) + TH * fy);
        double gx = 0, gy = 0;
        houseDegreeTextOffsets(a, gx, gy);
        textAt = QPointF((R + TW) * engine::Cos_Deg(a) + TW * gx, (R + TH) * engine::Sin_Deg(a) + TH * gy)
            + houseDegreeCorrection(a, TW, TH);
        // (the spokes keep clear of them)
        const double size = t->FontSize;
        // Each box is measured at the size its text is printed in below, as the ink depends on it,
        // and the former size is put back after both.
        t->FontSize = glyphSize;
        hw.House_Label_Boxes.push_back(t->TextInkBox(pointGlyphText(p), glyphAt.x(), glyphAt.y()));
        t->FontSize = TextSize;
        hw.House_Label_Boxes.push_back(t->TextInkBox(text, textAt.x(), textAt.y()));
        t->FontSize = size;
    }

    t->FontSize = glyphSize;
    t->CurrentX = glyphAt.x();
    t->CurrentY = glyphAt.y();
    SetPlanetForeColor(*t, e);
    // Stored by entry e, not by sorted position k, so a click can be matched to the point however
    // the list was sorted or rotated.
    hw.House_Glyph_Click_X[e] = glyphAt.x();
    hw.House_Glyph_Click_Y[e] = glyphAt.y();
    if (p > core::Num_Core_Points)
        PrintExtraBodyGlyph(*t, p);
    else
        PrintPlanetGlyph(*t, p);

    t->FontSize = TextSize;
    SetPlanetForeColor(*t, e);
    t->CurrentX = textAt.x();
    t->CurrentY = textAt.y();
    t->Print(text);
}

HouseLabelPlaces houseLabelPlaces(platform::ui::DrawSurface& t, const QString& glyph, double glyphSize,
    const QString& text, double textSize, double a, double R, double circle, std::vector<QRectF>& placed)
{
    // A vertical unit may be longer than a horizontal one (paper): a point at a true radius
    // r stands at y = r sin(a) x k.
    const platform::ui::ScaleTransform s = t.transform();
    // Inches per unit along each axis. With 0.02 across and 0.025 down, k is 0.8, and a point at
    // true radius 100 straight up stands at y = 80.
    const double perX = std::fabs(s.pixelsPerUnitX()) / s.dpiX, perY = std::fabs(s.pixelsPerUnitY()) / s.dpiY;
    const double k = perY > 0 ? perX / perY : 1;
    const double cosA = engine::Cos_Deg(a), sinA = engine::Sin_Deg(a);
    const double gap = circle / 100; // 2 units about the wheel of 200
    // The true radius of a point of the page.
    const auto radiusOf = [k](double x, double y) { return std::hypot(x, y / k); };
    // Whether a box stands a gap clear of `own` and, with `others`, twice as far from the
    // other points' labels: a degree stands nearer its own glyph than any other.
    const auto clearOf = [&](const QRectF& box, const QRectF* own, bool others) {
        // The vertical margin is scaled by k so that the clearance is equally wide on the page in
        // both directions.
        const auto grown = [&](double by) { return box.adjusted(-by, -by * k, by, by * k); };
        if (others)
            for (const QRectF& other : placed)
                if (grown(2 * gap).intersects(other))
                    return false;
        return !own || !grown(gap).intersects(*own);
    };
    // The ink box `ink` (measured at the pen 0, 0) centred on the slot's radius at true radius r, and the pen
    // position that prints it there.
    const auto at = [&](const QRectF& ink, double r, QPointF& pen) {
        const QPointF centre(r * cosA, r * sinA * k);
        pen = centre - ink.center();
        return ink.translated(pen);
    };
    // Both searches end at 30 percent of the circle's radius, so they stop even in a crowded
    // house; the labels are then placed there although they may still overlap.
    const double inmost = circle * 0.3;
    constexpr double Step = 0.5;

    const double size = t.FontSize;
    t.FontSize = glyphSize;
    const QRectF glyphInk = t.TextInkBox(glyph, 0, 0);
    t.FontSize = textSize;
    const QRectF textInk = t.TextInkBox(text, 0, 0);
    t.FontSize = size;

    HouseLabelPlaces out;
    // The degree's place against the glyph: on the same radius, just inside it.
    double r = R;
    QRectF glyphBox = at(glyphInk, r, out.glyph);
    double below = 0;
    // Moves only the degree inwards, half a unit at a time, until it is one gap from its glyph.
    // Other points are left out here, since the pair is tested against them together below.
    while (below < R - inmost && !clearOf(at(textInk, r - below, out.text), &glyphBox, false))
        below += Step;
    // The two together: at the slot's radius, or further in until the glyph stands clear of
    // the circle and both of the labels placed before them.
    const auto withinCircle = [&](const QRectF& b) {
        // The farthest point of a box from the centre is one of its corners, so testing the four
        // is enough.
        return std::max({ radiusOf(b.left(), b.top()), radiusOf(b.right(), b.top()), radiusOf(b.left(), b.bottom()),
                   radiusOf(b.right(), b.bottom()) })
            <= circle - gap;
    };
    QRectF textBox = at(textInk, r - below, out.text);
    // Glyph and degree move in by the same step and keep the distance below, so the degree stays
    // with its own glyph.
    while (r - below > inmost
        && (!withinCircle(glyphBox) || !clearOf(glyphBox, nullptr, true) || !clearOf(textBox, nullptr, true))) {
        r -= Step;
        glyphBox = at(glyphInk, r, out.glyph);
        textBox = at(textInk, r - below, out.text);
    }
    // Later points must keep clear of these boxes, so the order of the calls decides who stays
    // nearest the rim. The list only grows here: a new paint has to start with it empty, or points
    // would avoid their own earlier labels.
    placed.push_back(glyphBox);
    placed.push_back(textBox);
    return out;
}

void Draw_House_Wheel_Footer(const WheelTarget& t, const HouseWheelChart& chart)
{
    if (!t)
        return;
    t->FontName = core::Run.Glyph_Font_Name;
    t->FontSize = 9;
    t->ForeColor = platform::ui::QBColor(0);
    const QStringList& lines = chart.Chart_Header_Lines;
    const double left = t->ScaleLeft, top = t->ScaleTop;
    t->CurrentY = top - 6;
    for (int i = 1; i <= 7; ++i) {
        t->CurrentX = left + 3;
        t->Print(i < lines.size() ? lines[i] : QString());
    }
    if (chart.Houses_Chart_Kind == 1) {
        const QStringList& second = chart.Chart_Header_Lines_2;
        t->CurrentY = top - 6;
        for (int i = 1; i <= 7; ++i) {
            const QString line = i < second.size() ? second[i] : QString();
            // Right-aligned by the width of each line, with x = 0 taken as the middle of the
            // surface: a width of 400 and a text of 50 start at 200 - 3 - 50 = 147.
            t->CurrentX = t->ScaleWidth / 2 - 3 - std::fabs(t->TextWidth(line));
            t->Print(line);
        }
    }
}

} // namespace wheels
