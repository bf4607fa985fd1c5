/*
 * Turns a point number into glyph text and a colour for a drawing surface. Core points map
 * straight to a character code; the others are looked up by name among the asteroids and fall back
 * to their abbreviation. The measuring function repeats the choices of the two print functions, so
 * a change to one side must be made on the other as well.
 */
#include "wheels/PointGlyphs.h"

#include "core/AppState.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Printer.h"

namespace wheels {
namespace {

void transparentOnPrinter(platform::ui::DrawSurface& target)
{
    // The flag is left on, so later text on the same printer is transparent too until something
    // resets it.
    if (dynamic_cast<platform::ui::Printer*>(&target))
        target.FontTransparent = true;
}

// Character `point` (from 1) of a selection string is "1".
bool selected(const QString& opts, int point)
{
    return point >= 1 && point <= opts.size() && opts[point - 1] == u'1';
}

} // namespace

QString planetGlyph(int point)
{
    if (point == core::PoF_Vertex_Point && core::Run.PoF_Vertex_Toggle == -1)
        return QString(QChar(250));
    // Point 1 gives character 195 and point 20 gives 214, just below the first asteroid character,
    // 215.
    return QString(QChar(194 + point));
}

void PrintPlanetGlyph(platform::ui::DrawSurface& target, int point)
{
    transparentOnPrinter(target);
    target.Print(planetGlyph(point));
}

QString extraBodyAsteroidGlyph(int point)
{
    const auto& t = core::Tables;
    if (point < 0 || point > core::Num_Points)
        return QString();
    const QString name = t.Planet_Names[point].toLower();
    for (int k = 0; k < int(t.Asteroid_Names.size()); ++k) {
        if (t.Asteroid_Names[k].toLower() == name)
            return QString(QChar(215 + k));
    }
    return QString();
}

void PrintExtraBodyGlyph(platform::ui::DrawSurface& target, int point)
{
    const QString asteroid = extraBodyAsteroidGlyph(point);
    if (!asteroid.isEmpty()) {
        target.Print(asteroid);
        return;
    }
    const QString abbrev = point >= 0 && point <= core::Num_Points ? core::Tables.Planet_Abbrevs[point] : QString();
    if (abbrev.isEmpty()) {
        target.Print(QString());
        return;
    }
    // Side by side on one line; the last character ends the line as Print does.
    const double y = target.CurrentY;
    for (int i = 0; i < abbrev.size(); ++i) {
        const QString ch = abbrev.mid(i, 1);
        const double x = target.CurrentX;
        // Each character starts from the y saved before the loop, with x carried on by the width
        // of the one before.
        target.CurrentY = y;
        if (i + 1 == abbrev.size()) {
            target.Print(ch);
        } else {
            target.PrintOnLine(ch);
            target.CurrentX = x + target.TextWidth(ch);
        }
    }
}

QString pointGlyphText(int point)
{
    if (point <= core::Num_Core_Points)
        return planetGlyph(point);
    const QString asteroid = extraBodyAsteroidGlyph(point);
    if (!asteroid.isEmpty())
        return asteroid;
    // A transit code has to be reduced by Num_Points first, as ringBoxes does; above Num_Points
    // the text is empty.
    return point >= 0 && point <= core::Num_Points ? core::Tables.Planet_Abbrevs[point] : QString();
}

std::uint32_t planetForeColor(int point, bool crucialMode)
{
    const auto& s = core::Settings;
    const bool transit = point > core::Num_Points;
    // Crucial is tested before blue, so a point marked in both strings takes the crucial colour.
    // Transit points have their own places in the strings: point 54 reads index 53.
    if (crucialMode && selected(s.Crucial_Opts, point))
        return transit ? platform::ui::RGB(230, 0, 230) : core::Light_Blue_Colour;
    if (core::Display.Blue_Planets_Shown != 0 && selected(s.Blue_Opts, point))
        return core::Lavender_Colour;
    return transit ? core::Red_Colour : platform::ui::QBColor(0);
}

bool crucialColoursOn()
{
    return core::Display.Crucial_Planet_Colour;
}

void SetPlanetForeColor(platform::ui::DrawSurface& target, int point)
{
    target.ForeColor = planetForeColor(point, crucialColoursOn());
}

} // namespace wheels
