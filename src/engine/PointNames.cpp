/*
 * Turns point names and body codes into numbers and display text by scanning the one-based arrays
 * of core::Tables, where the first match wins; no function here changes those tables.
 */
#include "engine/PointNames.h"

#include "core/AppState.h"
#include "platform/UiServices.h"

namespace engine {

int Get_Planet_Number(const QString& name)
{
    if (name == QLatin1String("mc"))
        return 0;
    const auto& names = core::Tables.Planet_Names;
    for (int k = 1; k <= core::Num_Points; ++k) {
        // Only the table's name is cut, as a view without a copy, and case must match.
        if (QStringView(names[k]).left(5) == name)
            return k;
    }
    return Invalid_Point;
}

Error unknownPlanetError(const QString& name)
{
    return { QStringLiteral("I was looking for the planet named ") + name
            + QStringLiteral(" - I could not find it. I have left it out."),
        platform::vbInformation, QStringLiteral("Could not find proper planet name") };
}

QString Get_Midpoint_Name(const QString& bodyCode)
{
    const auto& t = core::Tables;
    QString name;
    const QString glyph = bodyCode.left(1);
    for (int k = 1; k <= core::Num_Ephem_Body_Entries; ++k) {
        if (t.Ephem_Body_Glyphs[k] == glyph) {
            name = t.Ephem_Body_Names[k].left(5);
            break;
        }
    }
    const QString second = bodyCode.mid(1, 2);
    for (int k = 1; k <= core::Num_Ephem_Body_Entries; ++k) {
        if (t.Ephem_Body_Codes[k] == second) {
            // The slash comes with the match: an unknown second code gives "(first)", an unknown
            // glyph "(/second)".
            name = name + u'/' + t.Ephem_Body_Names[k].left(5);
            break;
        }
    }
    // Characters 4 and 5 are not checked.
    if (bodyCode.size() == 7 && bodyCode.mid(5, 2) == QLatin1String("mp"))
        return u'(' + name + u')';
    return QString();
}

QString Text_Before_Dash(const QString& text)
{
    // A dash at index 0 counts as found; -1 means none.
    const int dash = text.indexOf(u'-');
    return dash >= 0 ? text.left(dash) : text;
}

QString Pad_Or_Cut_5(const QString& text)
{
    // "sun" gets 5 - 3 = 2 blanks.
    return text.size() >= 5 ? text.left(5) : text + QString(5 - text.size(), u' ');
}

} // namespace engine
