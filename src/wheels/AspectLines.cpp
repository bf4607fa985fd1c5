// The four aspect-line painters of the large wheels. Each reads one result family per
// pass (the chart computation's, or the within-time runs' for the time-window twins),
// filters its rows by wheel, selection, line family, crucial points and the single-planet
// mode, and draws what is left in the family's colour and dash.
#include "wheels/AspectLines.h"

#include "aspectgrids/AspectGridsState.h"
#include "chartdata/ChartDataState.h"
#include "chartdata/CurrentChart.h"
#include "core/AppState.h"
#include "engine/AspectLineFamilies.h"
#include "engine/EngineState.h"
#include "engine/Formatting.h"
#include "platform/Conversions.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DrawSurface.h"
#include "wheels/WheelPainters.h"
#include "wheels/WheelsState.h"

#include <cmath>
#include <vector>

namespace wheels {
namespace {

constexpr int N = core::Num_Points;

// One list as the painters read it: the four columns of a result or within-time family.
struct LineList {
    const std::vector<double>* p1 = nullptr;
    const std::vector<double>* p2 = nullptr;
    const std::vector<double>* code = nullptr;
    const std::vector<double>* orb = nullptr;
    std::size_t rows() const
    {
        // A list with a missing column counts as empty, and the shortest column sets the limit so
        // that no row index runs past another's end.
        if (!p1 || !p2 || !code || !orb)
            return 0;
        return std::min({ p1->size(), p2->size(), code->size(), orb->size() });
    }
};

template <class F> LineList listOf(const F& f)
{
    return { &f.Planet1, &f.Planet2, &f.AspCode, &f.Orb };
}

// The TN families serve the VUZ pass and the NN families the natal one; heliocentric lists replace
// declination with latitude. The result points into shared state, so it is chosen afresh for each
// pass.
LineList chooseList(bool decl, bool withinTime, bool helio, bool vuz)
{
    if (withinTime) {
        const auto& w = aspectgrids::WithinTime;
        if (!decl)
            return listOf(vuz ? (helio ? w.WT_TN_HLong : w.WT_TN_Long) : (helio ? w.WT_NN_HLong : w.WT_NN_Long));
        return listOf(vuz ? (helio ? w.WT_TN_HLat : w.WT_TN_Decl) : (helio ? w.WT_NN_HLat : w.WT_NN_Decl));
    }
    const auto& a = chartdata::session().Current.Aspects;
    if (!decl)
        return listOf(vuz ? (helio ? a.TN_HLong : a.TN_Long) : (helio ? a.NN_HLong : a.NN_Long));
    return listOf(vuz ? (helio ? a.TN_HLat : a.TN_Decl) : (helio ? a.NN_HLat : a.NN_Decl));
}

bool zeroAt(const QString& s, int position)
{
    // A position beyond the string is not a zero, so a short or empty mask hides nothing.
    return position >= 1 && position <= s.size() && s.at(position - 1) == u'0';
}

bool noPositionOnWheel(int p, bool helio)
{
    // Points above N are the second half of the wheel and are tested as their counterpart: N + 1
    // as 1.
    return core::noPositionIn(p > N ? p - N : p, helio);
}

// Does the work of all four public painters. It makes one or two passes over a result family,
// drops rows through a chain of filters, and joins the glyph places left in Draw and Placement.
// The glyphs must therefore be placed before it runs. It changes core::Display.VUZ_Mode while it
// works and puts it back at the end.
void drawLines(const WheelTarget& target, bool decl, bool withinTime)
{
    const auto& opts = core::Options.Options_Values;
    if (opts[43] != 0)
        return;
    const auto& display = core::Display;
    const bool longLines = display.Long_Aspect_Lines;
    if (!(decl ? display.DekLat_Aspect_Lines : longLines))
        return;
    auto& d = Draw;
    const bool duo = Staging.Duo_Wheel_Shown != 0;
    // A duo wheel takes its centre from the pass being drawn, a single wheel from the Helio
    // switch. The flag is stored even when there is no target.
    d.Wheel_Helio_Flag = std::int16_t(duo ? d.Duo_Pass : int(chartdata::Switches.Helio));
    if (!target)
        return;
    platform::ui::DrawSurface& t = *target;
    const WheelLook look = target.look();
    const double R = duo ? d.Duo_Wheel_Size : d.Wheel_Size;
    const double k = look.verticalFactor;
    const bool helio = d.Wheel_Helio_Flag == 1;

    const bool crucialOnly = display.Crucial_Lines_Only;
    const bool allSolid = display.All_Lines_Solid;
    const bool variable = display.Variable_Lines;
    const int applyingOnly = chartdata::Switches.Applying_Only;
    const bool singlePlanet = chartdata::InputDRun.Single_Planet_Aspects_On == -1;
    const int single = chartdata::InputDRun.Single_Planet_Point;
    const QString& geo = target.shown;
    const QString& crucial = core::Settings.Crucial_Opts;
    const QString& onlyMask = Placement.Aspect_Only_Mask; // the ring's mask, for both kinds of line
    const int mode = core::Display.Aspect_Line_Mode;
    const double L = duo ? 55 : 80;

    int& vuzMode = core::Display.VUZ_Mode;
    const int savedVuz = vuzMode;
    // With natal lines wanted beside VUZ lines, pass 1 draws the VUZ lines and pass 2 the natal
    // ones. Otherwise the one pass follows the saved mode.
    const int passes = display.Show_Natal_Aspect_Lines && savedVuz >= 1 ? 2 : 1;
    for (int pass = 1; pass <= passes; ++pass) {
        vuzMode = savedVuz == 0 ? 0 : pass == 1 ? 1 : 0;
        const bool vuz = vuzMode != 0;
        // Skips only this pass, so a natal pass can still follow.
        if (vuz && core::Display.Chart_Kind_Name != QLatin1String("NatalTransit"))
            continue;
        const LineList list = chooseList(decl, withinTime, helio, vuz);
        // Num_Aspects is the last index allowed, not the count: 10 admits rows 0 to 10.
        const std::size_t rows = std::min(list.rows(), std::size_t(std::max(0, core::Config.Num_Aspects)) + 1);
        for (std::size_t i = 0; i < rows; ++i) {
            const int p1 = int((*list.p1)[i]);
            const int p2 = int((*list.p2)[i]);
            const int code = int((*list.code)[i]);
            const double orb = (*list.orb)[i];
            // A zero body marks the end of the list, so the rows behind it are not read.
            if (p1 == 0 || p2 == 0)
                break;
            // Keeps the glyph array indexes below within their halves.
            if (p1 < 1 || p1 > N || p2 < 1 || p2 > N)
                continue;
            if (noPositionOnWheel(p1, helio) || noPositionOnWheel(p2, helio))
                continue;
            if (zeroAt(onlyMask, p1) || zeroAt(onlyMask, p2))
                continue;
            // A row goes only when one of its bodies is switched off in both halves; being shown
            // in either half is enough.
            if ((zeroAt(geo, p1) && zeroAt(geo, N + p1)) || (zeroAt(geo, p2) && zeroAt(geo, N + p2)))
                continue;
            if (!lineFamilyDraws(mode, code, p1, p2, decl))
                continue;
            if (crucialOnly && (zeroAt(crucial, N + p1) || zeroAt(crucial, p2)))
                continue;
            if (singlePlanet) {
                // On a VUZ pass a chosen point up to N matches the second body, and one above N
                // matches the first: N + 3 selects first body 3.
                const bool drawn = vuz
                    ? ((single >= 1 && single <= N && p2 == single) || (single > N && p1 == single - N))
                    : (p1 == single || p2 == single);
                if (!drawn)
                    continue;
            }

            double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
            // On a VUZ pass the first body's glyph is kept N slots up, so with N = 53 body 3 is
            // read from slot 56.
            const int q = vuz ? N + p1 : p1;
            if (decl) {
                x1 = d.Decl_Click_X[q];
                y1 = d.Decl_Click_Y[q];
                x2 = d.Decl_Click_X[p2];
                y2 = d.Decl_Click_Y[p2];
                // Glyphs near the vertical axis (and glyphs not printed, at 0) join nothing.
                if ((-L < x1 && x1 < L) || (-L < x2 && x2 < L))
                    continue;
                // Declination lines are blue alone and light green when longitude lines are
                // switched on too.
                d.Aspect_Line_Colour = longLines ? core::Light_Green_Colour : core::Blue_Colour;
            } else {
                d.Aspect_Line_Colour = aspectLineColour(code);
            }

            t.DrawStyle = platform::ui::vbSolid;
            // A negative orb is left out when only applying aspects are wanted, and is otherwise
            // dashed unless all lines are solid.
            if (orb < 0) {
                if (applyingOnly != 0)
                    continue;
                if (!allSolid)
                    t.DrawStyle = platform::ui::vbDash;
            }
            // With two passes the dash tells natal lines from VUZ lines, so it overrides the style
            // just chosen from the orb's sign.
            if (passes == 2) {
                if (!vuz)
                    t.DrawStyle = allSolid ? platform::ui::vbSolid : platform::ui::vbDash;
                else
                    t.DrawStyle = platform::ui::vbSolid;
            }

            // Declination lines end here: orb-dependent widths and the conjunction arc apply to
            // longitude lines only.
            if (decl) {
                t.Line(x1, y1, x2, y2, d.Aspect_Line_Colour);
                t.DrawWidth = 1;
                t.DrawStyle = platform::ui::vbSolid;
                continue;
            }

            if (variable || applyingOnly == 2)
                t.DrawWidth = variableLineWidth(orb);
            const double a1 = Placement.Point_Glyph_Angle[q];
            const double a2 = Placement.Point_Glyph_Angle[p2];
            // A conjunction is an arc at conjunctionGap from the wheel's radius instead of a
            // chord, and its own pen width replaces the variable one.
            if (code == 2) {
                t.DrawWidth = look.settingsPenWidths ? paperPen(core::Settings.width_of_conjunction, 2) : 2;
                double from = a2, to = a1;
                // Circle draws counterclockwise, so the ends are ordered to take the shorter arc:
                // angles 10 and 350 run from 350 to 10, 20 degrees through 0.
                if ((a1 < a2 && a2 - a1 < 180) || a1 - a2 > 180) {
                    from = a1;
                    to = a2;
                }
                constexpr double toRad = 3.1415926535 / 180;
                // Equal angles would make the arc a whole circle: there is nothing to join.
                if (from != to)
                    t.Circle(0, 0, R + look.conjunctionGap, d.Aspect_Line_Colour, from * toRad, to * toRad);
                t.DrawWidth = 1;
            } else {
                // Dashed lines keep their present width; only solid ones take the width from the
                // settings.
                if (look.settingsPenWidths && t.DrawStyle == platform::ui::vbSolid)
                    t.DrawWidth = paperPen(core::Settings.width_of_aspect_lines, t.DrawWidth);
                // Both ends lie on the circle of radius R, with the vertical factor applied to y
                // alone.
                t.Line(R * engine::Cos_Deg(a1), k * R * engine::Sin_Deg(a1), R * engine::Cos_Deg(a2),
                    k * R * engine::Sin_Deg(a2), d.Aspect_Line_Colour);
                // The surface keeps its pen between calls, so width and style are reset lest the
                // next row inherit them.
                t.DrawWidth = 1;
            }
            t.DrawStyle = platform::ui::vbSolid;
        }
    }
    // No path leaves the loops without reaching this line, so the user's mode survives the passes.
    vuzMode = savedVuz;
}

} // namespace

// Declination and longitude lines have separate rules within a family, so the same code and bodies
// can pass for one kind and fail for the other.
bool lineFamilyDraws(int mode, int code, int p1, int p2, bool decl)
{
    const engine::AspectLineFamily& family = engine::aspectLineFamily(mode);
    return (decl ? family.declinationLines : family.longitudeLines).passes(code, p1, p2);
}

// Codes not listed give 0, which is black, the same as codes 3 and 8.
std::uint32_t aspectLineColour(int code)
{
    switch (code) {
    case 2:
        return core::Light_Green_Colour;
    case 3:
    case 8:
        return platform::ui::QBColor(0);
    case 4:
    case 6:
        return core::Red_Colour;
    case 5:
        return core::Green_Colour;
    case 11:
        return core::Blue_Colour;
    case 14:
    case 16:
        return chartdata::session().Current.ChartRun.Quintile_Colour;
    default:
        return 0;
    }
}

int variableLineWidth(double orb)
{
    // The sign is ignored and the fraction cut off: 0.5 gives width 4, -1.2 gives 3, and 4 or more
    // gives the minimum of 1.
    const int w = 4 - int(platform::Fix(std::fabs(orb)));
    return w <= 0 ? 1 : w;
}

void Draw_Aspect_Lines(const WheelTarget& t)
{
    drawLines(t, false, false);
}
void Draw_Decl_Aspect_Lines(const WheelTarget& t)
{
    drawLines(t, true, false);
}
void Draw_Time_Window_Aspect_Lines(const WheelTarget& t)
{
    drawLines(t, false, true);
}
// The two flags are independent: the first picks declination lines, the second the within-time
// lists.
void Draw_Time_Window_Decl_Aspect_Lines(const WheelTarget& t)
{
    drawLines(t, true, true);
}

} // namespace wheels
