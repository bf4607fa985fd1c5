#include "engine/StartupData.h"

#include "core/AppState.h"

#include <array>

namespace engine {

void Make_Planet_Abbrevs()
{
    auto& t = core::Tables;
    auto& abbrevs = t.Planet_Abbrevs;

    for (int p = core::Num_Core_Points + 1; p <= t.Num_Bodies - 1 && p <= core::Num_Points; ++p) {
        const QString name = t.Planet_Names[p].toLower();
        bool asteroid = false;
        for (const QString& a : t.Asteroid_Names)
            asteroid = asteroid || a.toLower() == name;
        if (!asteroid)
            abbrevs[p] = name.left(2);
    }

    // One counter per first letter; a later copy becomes the letter and the counter's
    // number. A value already in the table is passed over, so that no two entries end
    // up equal (a body's own two letters may be "s1").
    std::array<int, 26> counter;
    counter.fill(1);
    const auto inTable = [&](const QString& text) {
        for (int k = 1; k <= core::Num_Points; ++k) {
            if (abbrevs[k] == text)
                return true;
        }
        return false;
    };
    for (int p = 1; p <= core::Num_Points - 1; ++p) {
        const QString first = abbrevs[p];
        if (first.isEmpty() || first[0] < u'a' || first[0] > u'z')
            continue;
        int& letterCount = counter[first[0].unicode() - u'a'];
        for (int q = p + 1; q <= core::Num_Points; ++q) {
            if (abbrevs[q].isEmpty() || abbrevs[q] != first)
                continue;
            QString candidate;
            do {
                candidate = first.left(1) + QString::number(letterCount);
                ++letterCount;
            } while (inTable(candidate));
            abbrevs[q] = candidate;
        }
    }

    for (int p = 1; p <= core::Num_Points - 1; ++p) {
        if (t.Planet_Names[p] == QLatin1String("[pandora"))
            abbrevs[p] = QStringLiteral("[P");
        else if (t.Planet_Names[p] == QLatin1String("[psyche"))
            abbrevs[p] = QStringLiteral("[p");
    }
}

} // namespace engine
