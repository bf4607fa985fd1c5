/*
 * Computes and draws what surrounds the points of a wheel: ticks, circle, hexagon, sign glyphs and
 * title text. Helpers return angles, places or line pieces, and the drawing functions put them on
 * the target; layOutDuoRing measures the same sign places to keep its labels off them. The window
 * kind, the pass, the cusps and the printed label boxes are read from shared state, so they must
 * be set before a call. The three Draw functions refresh the heliocentric flag even when the
 * target is null, and only then return.
 */
#include "wheels/WheelFrame.h"

#include "chartdata/ChartDataState.h"
#include "chartdata/CurrentChart.h"
#include "core/AppState.h"
#include "engine/EngineState.h"
#include "engine/Formatting.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DrawSurface.h"
#include "wheels/WheelsState.h"

#include <algorithm>
#include <cmath>

namespace wheels {
namespace {

bool duoWindow()
{
    return Staging.Duo_Wheel_Shown != 0;
}
bool wideScreen()
{
    return core::Run.Screen_Width_Px >= 1280;
}

// The heliocentric flag, as every wheel painter sets it on entry.
void enter()
{
    // In the duo window the pass number itself becomes the flag, so pass 1 counts as heliocentric
    // whatever the chart's own switch says.
    Draw.Wheel_Helio_Flag = std::int16_t(duoWindow() ? Draw.Duo_Pass : int(chartdata::Switches.Helio));
}

// An offset added to a sign's computed place. Entry 0 of each table is only a filler, because
// signs count from 1.
struct Nudge {
    int x, y;
};

// Sign nudges (index sign 1..12): single window, duo first wheel, duo second wheel,
// duo in the full-screen view.
constexpr Nudge singleNudges[13] = { { 0, 0 }, { 11, 0 }, { 6, 6 }, { -5, 1 }, { 0, 0 }, { -6, 0 }, { -6, 0 },
    { -6, 0 }, { -6, 0 }, { 0, 0 }, { -5, 0 }, { 11, 0 }, { 11, 0 } };
constexpr Nudge duoFirstNudges[13] = { { 0, 0 }, { 2, 0 }, { 2, 2 }, { -8, 3 }, { 5, 3 }, { 2, 2 }, { 4, 0 }, { 4, 0 },
    { 4, -4 }, { 5, -2 }, { -8, -2 }, { 2, -3 }, { 2, 0 } };
constexpr Nudge duoSecondNudges[13] = { { 0, 0 }, { 2, 0 }, { 2, 2 }, { -8, -1 }, { 5, -1 }, { 2, 2 }, { 4, 0 },
    { 4, 0 }, { 4, -4 }, { 5, 3 }, { -8, 3 }, { 2, -3 }, { 2, 0 } };
constexpr Nudge duoFullNudges[13] = { { 0, 0 }, { 16, 0 }, { 14, 9 }, { -5, 16 }, { 0, 16 }, { -6, 8 }, { -15, 0 },
    { -15, 0 }, { -6, -8 }, { 0, -12 }, { -5, -12 }, { 11, -9 }, { 16, 0 } };

QString harmonics()
{
    const auto& run = chartdata::session().Current.ChartRun;
    QString text = QString::number(run.Natal_Harmonic);
    if (core::Display.VUZ_Mode == 1)
        text += QStringLiteral(", ") + QString::number(run.Transit_Harmonic);
    // Only the closing bracket is added here; the callers' texts end with the opening one.
    return text + u')';
}

const QString& headerLine(const QStringList& lines, int i)
{
    // Static, so that the returned reference outlives the call when the header has fewer lines
    // than asked for.
    static const QString empty;
    return i < lines.size() ? lines.at(i) : empty;
}

} // namespace

// The drawing angle of the middle of house h, in 0 to 360, measured from C(7), which is cusps[10].
// C shifts the numbering by three: C(1) is cusps[4] and C(10) is cusps[1]. With cusps 0, 30, 60
// and so on, h = 7 gives 270 - 270 + 15 = 15, and h = 12 gives 60 - 270 + 15 = -195, turned into
// 165.
double houseMiddleAngle(const std::array<double, 13>& cusps, int h)
{
    const auto C = [&](int i) { return i <= 9 ? cusps[i + 3] : cusps[i - 9]; };
    // A house that crosses 0 degrees comes out negative: from 330 to 0 is -330, which the next
    // step makes 30.
    double W = (h == 12 ? C(1) : C(h + 1)) - C(h);
    if (W < -180)
        W += 360;
    double D = C(h) - C(7) + W / 2;
    if (D < 0)
        D += 360;
    if (D >= 360)
        D -= 360;
    return D;
}

QString aspectLineCaption(int mode)
{
    switch (mode) {
    case 0:
        return QStringLiteral("All 30 Degree Aspects");
    case 1:
        return QStringLiteral("Quincunxes");
    case 2:
        return QStringLiteral("Linkages and Semi-Linkages");
    case 3:
        return QStringLiteral("Clashes");
    case 4:
        return QStringLiteral("Quintiles and Bi-Quintiles");
    case 5:
        return QStringLiteral("No Aspect Lines");
    case 6:
        return QStringLiteral("Pure Linkages");
    case 7:
        return QStringLiteral("All Linkages");
    case 8:
        return QStringLiteral("Saturn Clashes");
    default:
        return QString();
    }
}

QString chartCaption(bool helio)
{
    return (helio ? QStringLiteral("helio chart (") : QStringLiteral("geo chart (")) + harmonics();
}

std::vector<double> lensTickAngles(int lens)
{
    if (lens < 1)
        lens = 12;
    // 0, 360 / L, 2 x 360 / L, ... up to and including 359, the step in single precision.
    const double step = double(float(360.0 / lens));
    std::vector<double> angles;
    // Stopping at 359 keeps out a last tick near 360 that would repeat the one at 0, even when the
    // rounded step adds up to slightly less than a full turn. Lens 12 gives 0, 30 and so on up to
    // 330.
    for (double a = 0; a <= 359; a += step)
        angles.push_back(a);
    return angles;
}

void Calc_House_Widths()
{
    Calc_House_Widths(Draw.Wheel_Cusps);
}

void Calc_House_Widths(const std::array<double, 13>& cusps)
{
    auto& d = Draw;
    for (int n = 1; n <= 12; ++n)
        d.Draw_Cusps[n] = cusps[n];
    for (int n = 1; n <= 11; ++n) {
        d.House_Widths[n] = engine::Reduce_To_360(d.Draw_Cusps[n + 1] - d.Draw_Cusps[n]);
        if (d.House_Widths[n] == 277.5)
            d.House_Widths[n] = 7.5;
    }
    // House 12 closes the circle back to cusp 1, so it cannot be part of the loop.
    d.House_Widths[12] = engine::Reduce_To_360(d.Draw_Cusps[1] - d.Draw_Cusps[12]);
}

// The parts of the line outside the labels, in order from p1 to p2; empty when all of it is
// covered. A line from (0, 0) to (100, 0) with a label from x = 40 to 60 across it and a gap of 2
// is hidden for t from 0.38 to 0.62, leaving 0 to 38 and 62 to 100.
std::vector<QLineF> piecesClearOf(const QLineF& line, const std::vector<QRectF>& labels, double gap)
{
    // The line's points are p1 + t (p2 - p1), t from 0 to 1: within each grown box, t lies
    // in one interval along x and one along y; where both meet the line is in the box.
    const QPointF from = line.p1(), along = line.p2() - line.p1();
    const auto within = [](double lo, double hi, double start, double d, double& t0, double& t1) {
        // A zero step cannot be divided by. When the line runs inside the strip, t0 and t1 keep
        // their huge starting values, so this axis sets no limit.
        if (std::fabs(d) < 1e-12)
            return lo <= start && start <= hi; // running along the axis: in or out throughout
        t0 = std::min((lo - start) / d, (hi - start) / d);
        t1 = std::max((lo - start) / d, (hi - start) / d);
        return true;
    };
    std::vector<std::pair<double, double>> hidden;
    for (const QRectF& box : labels) {
        if (box.isEmpty())
            continue;
        const QRectF grown = box.adjusted(-gap, -gap, gap, gap);
        double x0 = -1e300, x1 = 1e300, y0 = -1e300, y1 = 1e300;
        if (!within(grown.left(), grown.right(), from.x(), along.x(), x0, x1)
            || !within(grown.top(), grown.bottom(), from.y(), along.y(), y0, y1))
            continue;
        const double t0 = std::max({ x0, y0, 0.0 }), t1 = std::min({ x1, y1, 1.0 });
        if (t0 <= t1)
            hidden.emplace_back(t0, t1);
    }
    std::sort(hidden.begin(), hidden.end());
    std::vector<QLineF> pieces;
    double t = 0;
    for (const auto& [t0, t1] : hidden) {
        if (t0 > t)
            pieces.emplace_back(line.pointAt(t), line.pointAt(t0));
        // The larger end is kept because a label may lie within an earlier one: after 0.2 to 0.8,
        // the interval 0.3 to 0.5 must not bring t back to 0.5.
        t = std::max(t, t1);
    }
    if (t < 1)
        pieces.emplace_back(line.pointAt(t), line.p2());
    return pieces;
}

// The radius a tick starting at inner can reach before the first label. Both lengths are measured
// along the same stretched direction, so k cancels out: a tick from 105 to 135 whose first 40
// percent is free ends at 117.
double tickEnd(double a, double inner, double outer, double k, const std::vector<QRectF>& labels, double gap)
{
    const QPointF unit(engine::Cos_Deg(a), k * engine::Sin_Deg(a));
    const std::vector<QLineF> pieces = piecesClearOf(QLineF(unit * inner, unit * outer), labels, gap);
    // A first piece that starts elsewhere means a label covers the tick's foot; the free part
    // beyond it is not drawn.
    if (pieces.empty() || pieces.front().p1() != unit * inner)
        return inner;
    return inner + (outer - inner) * pieces.front().length() / QLineF(unit * inner, unit * outer).length();
}

void Draw_Wheel_Frame(const WheelTarget& t)
{
    enter();
    if (!t)
        return;
    const WheelLook look = t.look();
    const double R = duoWindow() ? Draw.Duo_Wheel_Size : Draw.Wheel_Size;
    const double k = look.verticalFactor;
    const std::uint32_t tick = look.blackTicks || core::Display.Chartwheel_Background_Toggle == 1
        ? platform::ui::QBColor(0)
        : platform::ui::QBColor(9);

    for (double a : lensTickAngles(chartdata::session().Current.ChartRun.Veskian_Lens_Number)) {
        // Only boxes already in Printed_Label_Boxes shorten a tick, so the labels must be recorded
        // before the frame is drawn.
        const double end = tickEnd(a, R, R + 30, k, Draw.Printed_Label_Boxes, Tick_Label_Gap);
        if (end <= R)
            continue;
        if (look.settingsPenWidths)
            t->DrawWidth = paperPen(2, 1);
        t->Line(R * engine::Cos_Deg(a), k * R * engine::Sin_Deg(a), end * engine::Cos_Deg(a),
            k * end * engine::Sin_Deg(a), tick);
        t->DrawWidth = 1;
    }

    if (look.settingsPenWidths)
        t->DrawWidth = paperPen(core::Settings.width_of_circle, 1);
    t->Circle(0, 0, R, platform::ui::QBColor(0));
    t->DrawWidth = 1;

    if (core::Options.Options_Values[17] != 0) {
        if (look.settingsPenWidths)
            t->DrawWidth = paperPen(core::Settings.width_of_hexagon, 1);
        const std::uint32_t violet = chartdata::session().Current.ChartRun.Veskian_Lens_Colour;
        const double xo = duoWindow() ? 100 : 170, xi = duoWindow() ? 55 : 80, y = duoWindow() ? 75 : 120;
        // The corners lie symmetrically about both axes, so the shape is the same whichever way
        // the vertical scale runs.
        t->Line(-xo, 0, -xi, y, violet);
        t->Line(-xi, y, xi, y, violet);
        t->Line(xi, y, xo, 0, violet);
        t->Line(xo, 0, xi, -y, violet);
        t->Line(-xi, -y, xi, -y, violet);
        t->Line(-xi, -y, -xo, 0, violet);
        t->DrawWidth = 1;
    }
}

void Print_Sign_Glyph(const WheelTarget& t, int sign)
{
    if (!t)
        return;
    if (t.look().transparentText)
        t->FontTransparent = true;
    // layOutDuoRing measures this same character, 128 + sign; the two must change together or its
    // boxes no longer match the ink.
    t->Print(QString(QChar(128 + sign)));
}

std::vector<SignGlyphPlace> signGlyphPlaces(const WheelTarget& t)
{
    const WheelLook look = t.look();
    const bool duo = duoWindow(), wide = wideScreen();
    const bool full = core::Display.CW_View != 0;
    const double Rs
        = duo ? (wide ? look.duoSignRadiusWide : look.duoSignRadius) : (wide ? look.signRadiusWide : look.signRadius);
    std::vector<SignGlyphPlace> places;
    for (int h = 1; h <= 12; ++h) {
        // House 1 carries sign 7, house 6 sign 12 and house 7 sign 1.
        const int sign = h + 6 > 12 ? h + 6 - 12 : h + 6;
        const double D = houseMiddleAngle(Draw.Wheel_Cusps, h);
        double x = 0.91984662 * Rs * engine::Cos_Deg(D) + 4;
        if (D > 90 && D < 270)
            x -= 20;
        double y = 0.91984662 * Rs * engine::Sin_Deg(D) + 4;

        Nudge n = singleNudges[sign];
        if (duo) {
            if (full)
                n = duoFullNudges[sign];
            else
                n = Draw.Duo_Pass == 0 ? duoFirstNudges[sign] : duoSecondNudges[sign];
            // Replaces the table's offset rather than adding to it. With equal houses, signs 6 and
            // 7 stand at 165 and 195 degrees, on either side of the wheel's left end.
            if (!full && look.duoSideSignNudge && (sign == 6 || sign == 7))
                n = { -1, 0 };
        }
        // The duo window on the screen leaves out Taurus on its first wheel and Scorpio on
        // its second, where the other wheel's ring would cover them.
        if (duo && look.duoCoveredSigns && !full
            && ((Draw.Duo_Pass == 0 && sign == 2) || (Draw.Duo_Pass != 0 && sign == 8)))
            continue;
        places.push_back({ sign, x + n.x, y + n.y });
    }
    return places;
}

void Draw_Sign_Ring(const WheelTarget& t)
{
    enter();
    if (!t)
        return;
    // Size and colour stay changed on the target afterwards. The font name is not set here, so the
    // glyph font must already be selected.
    t->FontSize = t.look().signFontSize;
    t->ForeColor = core::Light_Blue_Colour_2;
    for (const SignGlyphPlace& place : signGlyphPlaces(t)) {
        t->CurrentX = place.x;
        t->CurrentY = place.y;
        Print_Sign_Glyph(t, place.sign);
    }
}

void Draw_Wheel_Title(const WheelTarget& t)
{
    enter();
    if (!t)
        return;
    const bool duo = duoWindow(), full = core::Display.CW_View != 0;
    const bool combined = core::Display.VUZ_Mode == 1;
    const double L = duo ? 31 : 7;
    const auto& run = chartdata::session().Current.ChartRun;
    const auto margin = [&] { t->CurrentX = t->ScaleLeft + 10; };

    t->FontName = core::Run.Glyph_Font_Name;
    t->FontSize = 9;
    t->ForeColor = platform::ui::QBColor(0);
    margin();
    t->CurrentY = t->ScaleTop;

    if (!(run.Natal_Harmonic == 1 && run.Transit_Harmonic == 1)) {
        t->ForeColor = platform::ui::QBColor(12);
        t->FontBold = true;
        t->Print(QStringLiteral("HARMONIC"));
        margin();
        t->Print(QStringLiteral("CHART (") + harmonics());
        t->ForeColor = platform::ui::QBColor(0);
        t->FontBold = false;
    }

    margin();
    for (int i = 1; i <= 7; ++i) {
        t->Print(headerLine(run.Chart_Header_Lines, i));
        margin();
    }

    if (combined) {
        if (!duo) {
            t->CurrentY = t->ScaleTop;
            for (int i = 1; i <= 7; ++i) {
                const QString& line = headerLine(run.Chart_Header_Lines_2, i);
                t->CurrentX = t->ScaleWidth / 2 - 10 - t->TextWidth(line);
                t->Print(line);
            }
        } else {
            for (int i = 1; i <= 7; ++i) {
                margin();
                t->Print(headerLine(run.Chart_Header_Lines_2, i));
            }
        }
    }

    // The captions below the header lines: where the layout puts them, or lower where the
    // header reaches further (a small window).
    const double headerBottom = t->CurrentY;
    const double th = std::fabs(t->TextHeight(headerLine(run.Chart_Header_Lines_2, 1)));
    double f = 2;
    if (duo && t.look().duoTitleFactors)
        f = full ? (wideScreen() ? 2.2 : 1.7) : (wideScreen() ? 1.88 : 1.58);
    const double captions = t->ScaleHeight / f + L * th;
    // With a negative ScaleHeight, lower on the page means a smaller y, so the minimum is the
    // lower place. At height -500, f = 2, L = 7 and th = 10 the layout asks for -180; a header
    // reaching down to -200 moves the captions to -200.
    t->CurrentY = t->ScaleHeight < 0 ? std::min(captions, headerBottom) : std::max(captions, headerBottom);

    margin();
    t->Print(chartCaption(!duo && Draw.Wheel_Helio_Flag == 1));
    margin();
    t->Print(QStringLiteral("Vesk = ") + QString::number(run.Veskian_Lens_Number));
    margin();
    if (run.Chart_Zodiac.siderealOn == -1) // the chart's zodiac, not the sidereal window's
        t->Print(QStringLiteral("Sidereal"));

    if (duo) {
        t->CurrentX = t->ScaleLeft + (full ? 340 : 260);
        t->CurrentY = t->ScaleTop;
        t->Print(chartCaption(true));
        t->CurrentY = t->ScaleHeight / (full ? 1.55 : 1.52) + 12;
    } else {
        t->CurrentY = t->ScaleHeight / 1.77 + L * th;
    }

    // Off the notes printer the start is measured from one fixed text, so the caption begins at
    // the same x whichever mode is on.
    if (t.device == WheelDevice::NotesPrinter)
        margin();
    else
        t->CurrentX
            = t->ScaleLeft + t->ScaleWidth - 10 - std::fabs(t->TextWidth(QStringLiteral("Linkages and Semi-Linkages")));
    t->Print(aspectLineCaption(core::Display.Aspect_Line_Mode));
    t->FontSize = 9;
}

} // namespace wheels
