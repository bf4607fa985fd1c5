/*
 * Turns one sorted wheel entry into a glyph and a degree text, first as numbers and then as
 * drawing. Print_Wheel_Glyph takes the angle, radius and house the caller left in Placement, gets
 * positions and sizes from wheelGlyphLayout, and draws them. The layout feeds the small helpers
 * from the shared Draw, Staging and Placement state, which must therefore be filled for the entry
 * beforehand. Printing also leaves click positions and ink boxes in Draw; the lens ticks stop
 * short of those boxes.
 */
#include "wheels/WheelGlyph.h"

#include "chartdata/ChartDataState.h"
#include "chartdata/CurrentChart.h"
#include "core/AppState.h"
#include "engine/EngineState.h"
#include "engine/Formatting.h"
#include "platform/Conversions.h"
#include "platform/Format.h"
#include "platform/ui/DrawSurface.h"
#include "wheels/PointGlyphs.h"
#include "wheels/WheelsState.h"

#include <QRectF>

namespace wheels {
namespace {

// t is not clamped, and degreeTextOffsets relies on that: at 75 degrees it passes t = -1/6 and
// gets about 0.098, below both ends.
double lerp(double from, double to, double t)
{
    return from + (to - from) * t;
}

} // namespace

double glyphFontSize(double n, bool printer, bool duo)
{
    const WheelLook look = wheelLook(printer);
    double size;
    if (n <= 6)
        size = duo ? look.duoGlyphFew : look.glyphFew;
    else if (n <= 8)
        size = look.glyphCrowdBase - n;
    else
        size = look.glyphMany;
    // The cap comes last, so it also limits the crowded sizes; a single wheel or a look without
    // duoGlyphCap ignores it.
    const double duoMax = core::Config.Duo_Wheel_Font_Size;
    if (duo && look.duoGlyphCap && size > duoMax)
        size = duoMax;
    return size;
}

// Interpolates between fixed values at 0, 90, 180 and 270, which meet at each quarter. At 45, t =
// 0.5 gives fx = -0.125 and fy = 0.185. Angles must lie in 0 to 360, since the last branch takes
// everything else and would extrapolate.
void glyphOffsets(double a, double& fx, double& fy)
{
    if (a >= 0 && a < 90) {
        const double t = a / 90;
        fy = lerp(0.25, 0.12, t);
        fx = lerp(0, -0.25, t);
    } else if (a >= 90 && a < 180) {
        const double t = (a - 90) / 90;
        fy = lerp(0.12, 0.25, t);
        fx = lerp(-0.25, -0.75, t);
    } else if (a >= 180 && a < 270) {
        const double t = (a - 180) / 90;
        fy = lerp(0.25, 0.5, t);
        fx = lerp(-0.75, -0.25, t);
    } else {
        const double t = (a - 270) / 90;
        fy = lerp(0.5, 0.25, t);
        fx = lerp(-0.25, 0, t);
    }
}

void degreeTextOffsets(double a, double& h, double& g)
{
    // g's ranges are not the quarters: it jumps at 60 and at 300.
    if (a >= 0 && a < 60)
        g = lerp(0.25, 0.12, a / 90);
    else if (a >= 60 && a < 180)
        g = lerp(0.12, 0.25, (a - 90) / 90);
    else if (a >= 180 && a < 300)
        g = lerp(0.25, 0.5, (a - 180) / 90);
    else
        g = lerp(0.5, 0.25, (a - 270) / 90);

    if (a >= 0 && a < 90)
        h = 0;
    else if (a >= 90 && a < 180)
        h = lerp(0, -1.5, (a - 90) / 90);
    else if (a >= 180 && a < 270)
        h = lerp(-1.5, -0.25, (a - 180) / 90);
    else
        h = lerp(-0.25, 0, (a - 270) / 90);
}

double degreesInSector(double longitude, int lens)
{
    // Also keeps the division below from meeting zero.
    if (lens < 1)
        lens = 12;
    // Lens 12 gives w = 30, so longitude 95 becomes 95 - 3 * 30 = 5.
    const double w = double(float(360.0 / lens)); // a single-precision division
    return longitude - platform::Int(longitude / w) * w;
}

QString degreeText(double degrees, int house, double n, const QString& mark, bool duo, int screenWidthPixels)
{
    const QString plain = platform::Str(degrees).trimmed();
    const QString tenths = platform::Format(plain, QStringLiteral("0.0"));
    const QString whole = platform::Format(plain, QStringLiteral("0"));
    const bool wide = screenWidthPixels >= 1280;
    const double t1 = wide ? 8 : 7, t2 = wide ? 11 : 8;
    const bool crowdedHouse = house == 3 || house == 4 || house == 9 || house == 10;
    if (!crowdedHouse)
        return tenths + mark;
    if (duo)
        return whole + mark;
    if (n < t1)
        return tenths + mark;
    // With a 1280 pixel screen and n = 9, a blank mark leaves room for the tenths, while a real
    // mark costs them. An empty mark is not a blank one and gets whole degrees.
    if (n < t2)
        return mark == QLatin1String(" ") ? tenths : whole + mark;
    return whole + mark;
}

WheelGlyphLayout wheelGlyphLayout(const WheelTarget& t, int k, double a, double R, int house, double fontFactor)
{
    const auto& d = Draw;
    const auto& pl = Placement;
    const bool duo = Staging.Duo_Wheel_Shown != 0;
    const bool printer = t.printing();
    WheelGlyphLayout layout;
    const double n = house >= 0 && house <= 12 ? pl.Wheel_Glyph_Slots[house] : 0;

    // 2. Glyph font size by crowding.
    layout.glyphSize = glyphFontSize(n, printer, duo) * fontFactor;

    // 3. Glyph position.
    const double TH = d.Glyph_Text_Height * fontFactor, TW = d.Glyph_Text_Width * fontFactor;
    double fx = 0, fy = 0;
    glyphOffsets(a, fx, fy);
    layout.glyph = QPointF(R * engine::Cos_Deg(a) + fx * TW, R * engine::Sin_Deg(a) + fy * TH);

    // 4, 5. Degrees within the lens sector; point number.
    const double degrees
        = degreesInSector(pl.Wheel_Glyph_Long[k], chartdata::session().Current.ChartRun.Veskian_Lens_Number);
    const int code = int(pl.Wheel_Glyph_Offsets[k]);

    // 9. Degree text.
    const QString& marks = d.Wheel_Long_Marks;
    // Codes count from 1, string positions from 0. A code past the end of the marks gives an empty
    // mark.
    const QString mark = code >= 1 && code <= marks.size() ? marks.mid(code - 1, 1) : QString();
    layout.text = degreeText(degrees, house, n, mark, duo, core::Run.Screen_Width_Px);

    // 10. Its position, about one glyph further out.
    double h = 0, g = 0;
    degreeTextOffsets(a, h, g);
    // Starts from the glyph's radius, not its corner. At 180 degrees h is -1.5 and the outward
    // step -1, so the text starts 2.5 glyph widths left of the radius point.
    double x = R * engine::Cos_Deg(a) + h * TW + TW * engine::Cos_Deg(a);
    double y = R * engine::Sin_Deg(a) + g * TH + TH * engine::Sin_Deg(a);

    // 11. Font.
    layout.textSize = (duo ? core::Config.Duo_Wheel_Small_Font_Size : 8) * fontFactor;

    // 12. Nudges near the vertical.
    const double quarter = double(float(TH) / 4);
    // The bands of the two tests do not overlap, so a text moves at most once. Neighbouring bands
    // move opposite ways: 85 adds a quarter height, 90 subtracts it, 96 adds it.
    if ((a > 83.4 && a < 87.1) || (a > 95.7 && a < 96.3) || (a > 267.7 && a < 272.1))
        y += quarter;
    if ((a > 263.4 && a < 267.1) || (a > 275.7 && a < 276.3) || (a > 87.7 && a < 92.1))
        y -= quarter;
    layout.textAt = QPointF(x, y);

    // 13. Slot 7 of house 3.
    if (a == 268.25 && mark != QLatin1String(" "))
        layout.text = platform::Format(platform::Str(degrees).trimmed(), QStringLiteral("0")) + mark;

    // On a duo wheel a degree text wider than the glyph cells it is given (a mark, small
    // fonts) would cover its own glyph: it moves out along the radius until it is clear.
    if (duo && t) {
        // TextInkBox measures in the surface's current font, so the size is switched for each text
        // and put back afterwards.
        const double size = t->FontSize;
        t->FontSize = layout.glyphSize;
        const int point = code > core::Num_Points ? code - core::Num_Points : code;
        const QRectF glyph = t->TextInkBox(pointGlyphText(point), layout.glyph.x(), layout.glyph.y());
        t->FontSize = layout.textSize;
        const QPointF out(engine::Cos_Deg(a), engine::Sin_Deg(a));
        // At most 40 steps of half a unit, 20 units at factor 1; a text still overlapping then
        // stays where it is.
        for (int step = 0;
             step < 40 && t->TextInkBox(layout.text, layout.textAt.x(), layout.textAt.y()).intersects(glyph); ++step)
            layout.textAt += out * 0.5 * fontFactor;
        t->FontSize = size;
    }
    return layout;
}

void Print_Wheel_Glyph(const WheelTarget& t, int k)
{
    auto& d = Draw;
    auto& pl = Placement;
    const bool duo = Staging.Duo_Wheel_Shown != 0;

    // 1. The heliocentric flag; the target is the paint's.
    d.Wheel_Helio_Flag = std::int16_t(duo ? d.Duo_Pass : int(chartdata::Switches.Helio));
    // Without a surface only the flag above changes; click tables and label boxes keep their
    // contents.
    platform::ui::DrawSurface* target = t.surface;
    if (!target)
        return;
    const WheelGlyphLayout layout
        = wheelGlyphLayout(t, k, pl.Glyph_Angle, pl.Glyph_Radius, int(pl.Wheel_Loop_Index), d.Ring_Font_Factor);
    const int code = int(pl.Wheel_Glyph_Offsets[k]);
    const int point = code > core::Num_Points ? code - core::Num_Points : code;

    // 6, 7. Colour and click record; 8. the glyph.
    target->FontSize = layout.glyphSize;
    pl.Glyph_X = layout.glyph.x();
    pl.Glyph_Y = layout.glyph.y();
    target->CurrentX = pl.Glyph_X;
    target->CurrentY = pl.Glyph_Y;
    SetPlanetForeColor(*target, code);
    if (code >= 0 && code <= Num_Codes) {
        d.Glyph_Click_X[code] = target->CurrentX;
        d.Glyph_Click_Y[code] = target->CurrentY;
        // The second pass of a duo wheel overwrites the general click tables, so the first wheel's
        // positions are kept separately.
        if (d.Duo_Pass == 0) {
            d.Glyph_Click_X_First[code] = target->CurrentX;
            d.Glyph_Click_Y_First[code] = target->CurrentY;
        }
    }
    // Measured while the glyph's font size is still set.
    d.Printed_Label_Boxes.push_back(target->TextInkBox(pointGlyphText(point), pl.Glyph_X, pl.Glyph_Y));
    if (point <= core::Num_Core_Points)
        PrintPlanetGlyph(*target, point);
    else
        PrintExtraBodyGlyph(*target, point);

    // 14. The degree text.
    pl.Glyph_X = layout.textAt.x();
    // From here Glyph_X and Glyph_Y hold the degree text's corner, no longer the glyph's.
    pl.Glyph_Y = layout.textAt.y();
    target->CurrentX = pl.Glyph_X;
    target->CurrentY = pl.Glyph_Y;
    target->FontSize = layout.textSize;
    SetPlanetForeColor(*target, code);
    d.Printed_Label_Boxes.push_back(target->TextInkBox(layout.text, pl.Glyph_X, pl.Glyph_Y));
    target->Print(layout.text);
}

} // namespace wheels
