/*
 * Turns the chosen extra bodies and midpoints into chart points by writing their names into
 * core::Tables.Planet_Names from slot Num_Bodies on, and finds which bodies have a day file in the
 * ephemeris folder. The install step takes its input from ExtraBodies and moves Num_Bodies, the
 * limit at which name lookups such as pointInUse stop. The folder functions keep no state: they
 * read the directory afresh unless given a listing.
 */
#include "chartfiles/ExtraBodies.h"

#include "chartfiles/ChartFilesState.h"
#include "core/AppState.h"
#include "engine/DayFileLoaders.h"
#include "engine/PointNames.h"
#include "platform/UiServices.h"

#include <QDir>
#include <algorithm>

namespace chartfiles {

namespace {

constexpr int N = core::Num_Points;
const QString kGeoEnding = QStringLiteral("1900geo.eph");

// The text before the first "1900" of a name (the whole name when it holds none).
QString beforeFirst1900(const QString& name)
{
    const qsizetype at = name.indexOf(QStringLiteral("1900"));
    return at < 0 ? name : name.left(at);
}

} // namespace

void Find_Midpoint_Ephem_Files()
{
    auto& x = ExtraBodies;
    auto& t = core::Tables;
    x.Num_Midpoint_Files_Found = x.Num_Selected_Universals;

    QStringList names;
    for (int i = 1; i <= x.Num_Selected_Universals && i < x.Selected_Universal_Names.size(); ++i) {
        // The ending is appended first so that the cut has a "1900" to find: "sedna" stays
        // "sedna", while "ab1900cd" becomes "ab".
        const QString name = beforeFirst1900(x.Selected_Universal_Names.at(i) + kGeoEnding);
        bool fixed = false;
        for (int p = 1; p <= core::Num_Core_Points && !fixed; ++p)
            fixed = t.Planet_Names[p] == name;
        if (!fixed)
            names << name;
    }
    // Exact comparison of character codes.
    std::stable_sort(names.begin(), names.end(), [](const QString& a, const QString& b) { return a.compare(b) < 0; });

    // The list is already sorted, so the names dropped are the last in character order, not the
    // last chosen.
    if (names.size() > Max_Extra_Points) {
        names = names.mid(0, Max_Extra_Points);
        platform::MsgBox(QStringLiteral("You have too many midpoint ephemeris files loaded in your ")
                + engine::ephemFolder()
                + QStringLiteral(" directory. I am ignoring the extra files. You may only have a maximum "
                                 "of 33 midpoints."),
            platform::vbCritical | platform::vbOKOnly, QStringLiteral("WARNING!"));
    }
    // Never past the last point slot, whatever first slot the caller left.
    const int first = std::clamp<int>(t.Num_Bodies, 1, N + 1);
    // With first slot 21 the room is 54 - 21 = 33, equal to Max_Extra_Points; with 54 it is 0 and
    // no name is written.
    const int room = N + 1 - first;
    if (names.size() > room)
        names = names.mid(0, room);
    for (int k = 0; k < names.size(); ++k)
        t.Planet_Names[first + k] = names.at(k);
    // Two names from slot 21 fill 21 and 22 and give 23. Later slots may still hold older names,
    // so loops over points must end at Num_Bodies - 1.
    t.Num_Bodies = std::int16_t(first + names.size());
    x.Num_Midpoint_Ephems = std::int16_t(names.size());
}

void Verify_Extra_Body_Ephemeris(std::int16_t& Body)
{
    (void)Body;
    core::Run.Ephem_Files_Missing = 0;
}

void resetExtraBodies()
{
    ExtraBodies = {};
}

QStringList listBodyCodes()
{
    QStringList codes;
    for (const QString& file : ephemFolderListing())
        if (file.endsWith(kGeoEnding))
            codes << beforeFirst1900(file);
    return codes;
}

bool isMidpointCode(const QString& code)
{
    // The test is case-sensitive: "hjp--mp" passes by its "-" and "mp", "sedna" does not.
    const bool joined
        = code.contains(QLatin1Char('+')) || code.contains(QLatin1Char('-')) || code.contains(QLatin1Char('_'));
    return joined && code.contains(QStringLiteral("mp"));
}

QString bodyListEntry(const QString& code)
{
    return isMidpointCode(code) ? code + QStringLiteral("   ") + engine::Get_Midpoint_Name(code) : code;
}

QString entryCode(const QString& entry)
{
    const qsizetype paren = entry.indexOf(QLatin1Char('('));
    return paren < 0 ? entry : entry.left(paren).trimmed();
}

QStringList ephemFolderListing()
{
    return QDir(engine::ephemFolder()).entryList(QDir::Files | QDir::Hidden);
}

bool bodyFilesPresent(const QString& code)
{
    return bodyFilesPresent(code, ephemFolderListing());
}

bool bodyFilesPresent(const QString& code, const QStringList& listing)
{
    // The code becomes part of a file name, so path characters are refused. An empty code would
    // otherwise match a file called just "1900geo.eph".
    if (code.isEmpty() || code.contains(QLatin1Char('/')) || code.contains(QLatin1Char('\\'))
        || code.contains(QStringLiteral("..")) || code.contains(QChar(0)))
        return false;
    return listing.contains(code + kGeoEnding);
}

} // namespace chartfiles
