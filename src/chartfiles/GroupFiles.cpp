/*
 * Converts planet selections and weights between text files and the in-memory tables. The writers
 * build a list of lines and hand it to writeTextLines; the start-up readers load a program-folder
 * file, find each name with pointInUse and store a mark or a weight. A selection is a string of 2
 * x Num_Points characters, natal half first, while the weights sit in a numeric array counted from
 * 1. Names are looked up only among the points in use, so extra bodies must be installed before a
 * file that names them is read. Unmatched names go to core::Run.Group_Load_Messages, which the
 * start-up readers share.
 */
#include "chartfiles/GroupFiles.h"

#include "chartfiles/ChartFilesState.h"
#include "core/AppState.h"
#include "platform/Conversions.h"
#include "platform/ProgramFolder.h"
#include "platform/RuntimeError.h"
#include "platform/TextFile.h"
#include "platform/UiServices.h"

namespace chartfiles {

namespace {

constexpr int N = core::Num_Points;

// The name must equal the Planet_Names text apart from case, including the trailing blank of "mc
// ", because priority lines are not trimmed when read back.
struct DefaultWeight {
    const char* name;
    int natal;
    int transit;
};
// GeneralUse.ord: points 1..20 in point order.
constexpr DefaultWeight kDefaultWeights[] = {
    { "sun", 70, 80 },
    { "mercury", 15, 15 },
    { "venus", 85, 90 },
    { "moon", 40, 40 },
    { "mars", 35, 35 },
    { "jupiter", 95, 99 },
    { "saturn", 99, 55 },
    { "uranus", 40, 60 },
    { "neptune", 65, 78 },
    { "pluto", 60, 60 },
    { "earth", 65, 75 },
    { "chiron", 93, 98 },
    { "node", 45, 0 },
    { "ceres", 30, 70 },
    { "pallas", 25, 15 },
    { "vesta", 30, 15 },
    { "juno", 50, 50 },
    { "ascendant", 65, 0 },
    { "mc ", 10, 0 },
    { "partf", 40, 0 },
};

// Built once and shared by reference; a caller that needs a different set must change a copy. The
// node and the three angles are not in it.
const QStringList& selectGroupNames()
{
    static const QStringList names { "sun", "mercury", "venus", "moon", "mars", "jupiter", "saturn", "uranus",
        "neptune", "pluto", "earth", "chiron", "ceres", "pallas", "vesta", "juno" };
    return names;
}

QStringList markedLines(const QStringList& names)
{
    QStringList lines;
    for (const QString& n : names)
        lines << n + QStringLiteral("-n");
    for (const QString& n : names)
        lines << n + QStringLiteral("-t");
    return lines;
}

QString programFile(const QString& name)
{
    return platform::App_Path() + QLatin1Char('/') + name;
}

QString zeroMask()
{
    return QString(2 * N, QLatin1Char('0'));
}

// The group entry in use, or an empty selection for a group number outside 0..10 (only a
// hand-edited settings file can give one).
QString maskOfGroup(const std::array<QString, 11>& table, int group)
{
    // An entry that was never filled has length 0 instead of 106, so it also counts as an empty
    // selection. Callers can therefore index the result up to 105.
    if (group < 0 || group > 10)
        return zeroMask();
    return table[group].size() == 2 * N ? table[group] : zeroMask();
}

void startReader()
{
    // Messages of the previous reader are lost here, so a caller that wants them must collect them
    // before starting the next one.
    core::Run.Group_Load_Messages.clear();
    core::Run.Ephem_Files_Missing = 0;
}

int pointInUse(QStringView name)
{
    const auto& t = core::Tables;
    // Num_Bodies is one past the last point in use; the cap at N keeps the loop inside
    // Planet_Names. With 21 the search covers points 1 to 20, and the "unused" slots are not
    // reached.
    const int last = std::min<int>(t.Num_Bodies - 1, N);
    const QString wanted = name.toString().toLower();
    for (int p = 1; p <= last; ++p)
        if (t.Planet_Names[p].toLower() == wanted)
            return p;
    return 0;
}

// One line of a group file into `mask` (readGroupLines), looked at in place.
void readGroupLine(QStringView read, QString& mask, int groupNumber, const QString& ending, GroupLineRule rule)
{
    QStringView line = read;
    // Only the ends are stripped, and only of spaces, so the blank inside "mc -n" survives and the
    // name still matches "mc ".
    if (rule == GroupLineRule::Trimmed) {
        while (line.startsWith(u' '))
            line = line.sliced(1);
        while (line.endsWith(u' '))
            line.chop(1);
    }
    const qsizetype hyphen = line.indexOf(QLatin1Char('-'));
    // Blank lines and notes without a hyphen are passed over without a message.
    if (hyphen < 0)
        return;
    // Cutting two characters keeps hyphens that belong to the name: "hjp--mp-n" gives "hjp--mp".
    // The lower bound of 0 turns a lone "-" into an empty name instead of a negative length.
    const QStringView name
        = rule == GroupLineRule::Trimmed ? line.left(std::max<qsizetype>(0, line.size() - 2)) : line.left(hyphen);
    const int p = pointInUse(name);
    if (p == 0) {
        QString& messages = core::Run.Group_Load_Messages;
        messages += line;
        messages += QLatin1String(" for group");
        messages += QString::number(groupNumber);
        messages += ending;
        messages += core::Run.CRLF;
        return;
    }
    const bool natal = line.endsWith(QLatin1Char('n'));
    // The mask counts from 0 and must already hold 2 x N characters. Venus is point 3, so
    // "venus-n" sets index 2 and "venus-t" sets index 3 + 53 - 1 = 55. An ending other than "n"
    // counts as transit.
    mask[(natal ? p : N + p) - 1] = QLatin1Char('1');
}

// The text of a program file, empty when it cannot be read.
QString programFileText(const QString& name)
{
    try {
        return platform::fromSingleByte(platform::readFileBytes(programFile(name)));
    } catch (const platform::RuntimeError&) {
        // A missing file reads like an empty one, so start-up goes on with no points chosen or
        // with zero weights.
        return QString();
    }
}

// group1.<ending> into entry 1 of the table; then the selection string of the group in use.
// The file's lines are looked at in place.
void readGroupOne(
    std::array<QString, 11>& table, const QString& ending, GroupLineRule rule, QString& opts, int groupInUse)
{
    startReader();
    const QString text = programFileText(QStringLiteral("group1") + ending);
    QString& mask = table[1];
    mask = zeroMask();
    platform::forEachTextLine(text, [&](QStringView line) { readGroupLine(line, mask, 1, ending, rule); });
    // This comes last because the group in use may be the entry just filled. The selection string
    // that the settings held until now is overwritten.
    opts = maskOfGroup(table, groupInUse);
}

} // namespace

bool writeTextLines(const QString& path, const QStringList& lines)
{
    QString text;
    // The last line gets its CR LF too, so a file with no lines is empty and a file with one line
    // ends in a line break.
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    QString error;
    if (platform::writeFileWhole(path, platform::toSingleByte(text), &error))
        return true;
    platform::MsgBox(QStringLiteral("The file ") + path + QStringLiteral(" could not be written.")
            + (error.isEmpty() ? QString() : QStringLiteral("\r\n\r\n") + error),
        platform::vbExclamation | platform::vbOKOnly, QStringLiteral("File not written"));
    return false;
}

bool readTextFileLines(const QString& path, QStringList& lines, qint64 limit)
{
    // Clearing first means that a failed read cannot leave the caller with the lines of an earlier
    // file.
    lines.clear();
    try {
        lines = platform::splitLines(platform::fromSingleByte(platform::readFileBytes(path, limit)));
        return true;
    } catch (const platform::RuntimeError&) {
        return false;
    }
}

bool priorityLine(const QString& line, QString& name, QString& value)
{
    const qsizetype stop = line.indexOf(QStringLiteral(". "));
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    // In "n. sun=70" the stop is at 1 and the "=" at 6, so the name is the 3 characters from 3 and
    // the value is "70". An "=" directly after the ". " passes with an empty name.
    // Read_Priorities_File repeats this test on string views, so change both together.
    if (stop < 0 || equals < 0 || equals < stop + 2)
        return false; // not a weight line (an "=" before the ". " gives no name either)
    name = line.mid(stop + 2, equals - stop - 2);
    value = line.mid(equals + 1);
    return true;
}

int pointInUse(const QString& name)
{
    return pointInUse(QStringView(name));
}

void readGroupLines(const QStringList& lines, QString& mask, int groupNumber, const QString& ending, GroupLineRule rule)
{
    mask = zeroMask();
    for (const QString& read : lines)
        readGroupLine(read, mask, groupNumber, ending, rule);
}

QStringList groupFileLines(const QString& mask, int lastPoint)
{
    const auto& names = core::Tables.Planet_Names;
    // The clamp keeps the loops inside Planet_Names. A mask that is too short is allowed: the
    // characters it lacks count as not chosen.
    lastPoint = std::clamp(lastPoint, 0, N);
    QStringList lines;
    for (int p = 1; p <= lastPoint; ++p)
        if (p <= mask.size() && mask.at(p - 1) == QLatin1Char('1'))
            lines << names[p] + QStringLiteral("-n");
    for (int p = 1; p <= lastPoint; ++p)
        if (N + p <= mask.size() && mask.at(N + p - 1) == QLatin1Char('1'))
            lines << names[p] + QStringLiteral("-t");
    return lines;
}

// ---------------------------------------------------------------- default writers

void Write_Default_Select_Group_File()
{
    writeTextLines(programFile(QStringLiteral("group1.sel")), markedLines(selectGroupNames()));
}

void Write_Default_Crucial_Group_File()
{
    // The same four points as the default Crucial_Opts in core::SettingsValues: 3, 9, 10 and 12.
    writeTextLines(programFile(QStringLiteral("group1.cru")), markedLines({ "venus", "neptune", "pluto", "chiron" }));
}

void Write_Default_Synch_Group_File()
{
    // This is a copy, so taking out the moon leaves the shared list whole for the select group.
    QStringList names = selectGroupNames();
    names.removeAll(QStringLiteral("moon"));
    writeTextLines(programFile(QStringLiteral("group1.syn")), markedLines(names));
}

void Write_Default_Priorities_File()
{
    QStringList lines;
    for (const DefaultWeight& w : kDefaultWeights)
        lines << QStringLiteral("n. ") + QLatin1String(w.name) + QLatin1Char('=') + QString::number(w.natal);
    for (const DefaultWeight& w : kDefaultWeights)
        lines << QStringLiteral("t. ") + QLatin1String(w.name) + QLatin1Char('=') + QString::number(w.transit);
    // The notice line is skipped on reading because it has no "=" after a ". "; a new text for it
    // must keep that property.
    lines << QString() << core::Config.File_Notice_Line;
    writeTextLines(programFile(QStringLiteral("GeneralUse.ord")), lines);
}

// ---------------------------------------------------------------- start-up readers

void Read_Select_Group_File()
{
    readGroupOne(Groups.Geo_Group_Masks, QStringLiteral(".sel"), GroupLineRule::Trimmed, core::Settings.Geo_Opts,
        core::Settings.GeoGroup);
}

void Read_Crucial_Group_File()
{
    readGroupOne(Groups.Crucial_Group_Masks, QStringLiteral(".cru"), GroupLineRule::Trimmed,
        core::Settings.Crucial_Opts, core::Settings.CrucialGroup);
}

void Read_Synch_Group_File()
{
    readGroupOne(Groups.Synch_Group_Masks, QStringLiteral(".syn"), GroupLineRule::Synch, core::Settings.Synch_Opts,
        core::Settings.SynchGroup);
}

void Read_Priorities_File()
{
    startReader();
    // Points without a line in the file end up with weight 0, not with the weight of an earlier
    // read.
    Groups.Planet_Priorities.fill(0);
    // The lines looked at in place, as priorityLine reads them.
    const QString text = programFileText(QStringLiteral("GeneralUse.ord"));
    platform::forEachTextLine(text, [](QStringView line) {
        const qsizetype stop = line.indexOf(QLatin1String(". "));
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (stop < 0 || equals < 0 || equals < stop + 2)
            return;
        const QStringView name = line.mid(stop + 2, equals - stop - 2);
        const QStringView valueText = line.mid(equals + 1);
        const int p = pointInUse(name);
        if (p == 0) {
            QString& messages = core::Run.Group_Load_Messages;
            messages += name;
            messages += QLatin1String(" - GeneralUse.ord");
            messages += core::Run.CRLF;
            return;
        }
        // A weight that is no number or does not fit 16 bits leaves the entry as it is.
        bool ok = false;
        const double value = platform::CDbl(valueText, &ok);
        if (!ok)
            return;
        const std::int16_t weight = platform::CInt(value, &ok);
        if (!ok)
            return;
        // Unlike the masks, this array counts from 1: the natal weight of venus goes to 3 and its
        // transit weight to 3 + 53 = 56.
        Groups.Planet_Priorities[line.startsWith(QLatin1Char('n')) ? p : N + p] = weight;
    });
}

} // namespace chartfiles
