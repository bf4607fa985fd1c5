/*
 * Builds the names under which interpretation texts are stored and listed, and opens the data file
 * that holds them. Keys, headings and file names are put together from the shared tables and
 * settings, with a few points named differently from the table. Open_Interp_File leaves its map in
 * slot 0 of InterpStore.Interp_Maps, where callers look up a key, and Close_Interp_File then
 * releases the file.
 */
#include "interpstore/InterpFiles.h"

#include "core/AppState.h"
#include "interpstore/StoreState.h"
#include "platform/FileSystem.h"
#include "platform/GeneralHelpers.h"
#include "platform/PickedFiles.h"
#include "platform/ProgramFolder.h"
#include "platform/UiServices.h"

namespace interpstore {

QString Interp_Short_Name(int point)
{
    const auto& names = core::Tables.Planet_Names;
    // A number outside the table gives an empty name, so a key built from it is merely shorter.
    if (point < 0 || point >= int(names.size()))
        return QString();
    const QString shortName = names[std::size_t(point)].left(3);
    // The stored keys use "mid" where the table name begins with "mc ". The revision editor relies
    // on this too when it looks up "mc " for MIDHEAVEN.
    return shortName == QLatin1String("mc ") ? QStringLiteral("mid") : shortName;
}

QString Interp_Key(int firstPoint, const QString& aspectPart, int secondPoint)
{
    // Short names "sun" and "mer" with aspect part "120" give Tsun120mer. The order matters:
    // swapping the points gives a different key.
    return QStringLiteral("T") + Interp_Short_Name(firstPoint) + aspectPart + Interp_Short_Name(secondPoint);
}

QString Interp_Aspect_Part(const QString& cell, bool declinationList, const QString& otherGlyph)
{
    const int code = cell.isEmpty() ? 0 : cell.at(0).unicode();
    // These two codes are tested first, so they give the same part in either kind of list. Any
    // other cell, even an empty one, is used as it stands, or replaced by otherGlyph in a
    // declination list.
    if (code == 166)
        return QStringLiteral("011");
    if (code == 177)
        return QStringLiteral("-011");
    return declinationList ? otherGlyph : cell;
}

QString Interp_Data_File(int setDigit)
{
    return Interp_Data_File(setDigit, core::Run.Interp_File_Choice);
}

QString Interp_Data_File(int setDigit, int kind)
{
    QString folder = core::Settings.InterpsFileParsedPathName;
    if (folder.isEmpty())
        folder = platform::programFile(QStringLiteral("interps"));
    // The set digit comes before the kind: set 4 with kind 2 is coded_interp42.dat.
    return platform::joinPath(folder,
        QStringLiteral("coded_interp") + QString::number(setDigit) + QString::number(kind) + QStringLiteral(".dat"));
}

QString Interp_Heading_Name(int point)
{
    // The revision editor reads these names back from the list by their first five letters, and
    // EARTH/MOON COMPLEX by its full text. A change here must be matched in keyPart and
    // Revision_Lookup.
    switch (point) {
    case 11:
        return QStringLiteral("EARTH/MOON COMPLEX");
    case 13:
        return QStringLiteral("NODE");
    case 19:
        return QStringLiteral("MIDHEAVEN");
    case 20:
        return QStringLiteral("VERTEX");
    case 21:
        return QStringLiteral("SATCHI");
    case 22:
        return QStringLiteral("SATJUP");
    case 23:
        return QStringLiteral("JUPCHI");
    default:
        break;
    }
    const auto& names = core::Tables.Planet_Names;
    return point >= 0 && point < int(names.size()) ? names[std::size_t(point)].toUpper() : QString();
}

QString Interp_Heading(int secondPoint, int aspectNumber, int natalPoint)
{
    const auto& aspects = core::Tables.Aspect_Names_Upper;
    // Trimmed so that single spaces separate the parts, which Revision_Lookup depends on when it
    // splits the line.
    const QString aspect = aspectNumber >= 1 && aspectNumber < int(aspects.size())
        ? aspects[std::size_t(aspectNumber)].trimmed()
        : QString();
    return (Interp_Heading_Name(secondPoint) + QStringLiteral(" ") + aspect + QStringLiteral(" your ")
        + Interp_Heading_Name(natalPoint))
        .toUpper();
}

QStringList Master_Interp_List(const QString& selection)
{
    const auto selected = [&selection](int position) {
        // Positions count from 1, and those past the end of the string count as not selected, so a
        // short selection is accepted.
        return position >= 1 && position <= selection.size() && selection.at(position - 1) == u'1';
    };
    QStringList lines;
    for (int second = 1; second <= core::Num_Points; ++second) {
        // The string holds two runs of flags: the first Num_Points for the natal points, the next
        // Num_Points for the points named first in a heading.
        if (!selected(core::Num_Points + second))
            continue;
        // Headings are grouped by first point, then aspect, then natal point. Two first points and
        // three natal points give 2 x 13 x 3 = 78 lines.
        for (int aspect = 1; aspect <= 13; ++aspect)
            for (int natal = 1; natal <= core::Num_Points; ++natal)
                if (selected(natal))
                    lines.append(Interp_Heading(second, aspect, natal));
    }
    return lines;
}

void Select_Interp_Directory(platform::CommonDialog& DLog)
{
    // Only the folder of the chosen file is kept; cancelled, the folder stays as it was.
    auto& settings = core::Settings;
    platform::pickFile(DLog,
        { .kind = platform::DialogKind::Open,
            .title = QStringLiteral("Select directory where .dat files are located"),
            .defaultExt = QStringLiteral("dat"),
            .initDir = settings.InterpsFileParsedPathName.isEmpty() ? platform::programFile(QStringLiteral("interps"))
                                                                    : settings.InterpsFileParsedPathName,
            .filter = QStringLiteral("Vesk Interpretation Files (*.dat) | *.dat"),
            .flags = platform::cdlOFNFileMustExist | platform::cdlOFNPathMustExist,
            .folder = &settings.InterpsFileParsedPathName });
}

void Open_Interp_File(const QString& FileName)
{
    auto& s = InterpStore;
    // Destroys every map, not just slot 0, so a pointer to an earlier map must not be used after
    // this call.
    for (auto& map : s.Interp_Maps)
        map.reset();
    s.Interp_Maps[0] = std::make_unique<StringMap>();
    StringMap& map = *s.Interp_Maps[0];
    if (map.OpenFile(FileName, StringMap::Access::ReadOnly))
        return;
    // The store keeps the name (it stays plain and in memory: nothing is written).
    map.setFileName(FileName);
    // A missing file leaves just an empty map, while one that exists but did not open has its
    // lookups refused.
    if (platform::FileExists(FileName))
        map.refuseLookups();
}

void Close_Interp_File()
{
    auto& s = InterpStore;
    StringMap* map = s.Interp_Maps[0].get();
    // Closes only a file whose number is the one recorded in the store. The map itself stays in
    // slot 0 until the next open, and a call with nothing open does nothing.
    if (map && map->fileNumber() != 0 && map->fileNumber() == s.Interp_File_Number)
        map->closeFile();
}

} // namespace interpstore
