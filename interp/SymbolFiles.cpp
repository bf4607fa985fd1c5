/*
 * Loads phrase files into in-memory tables and joins their phrases into the text of the natal
 * interpretation window. Each table is one flat list indexed by phrase number and point; the
 * reader fills it section by section, and phrase() is the bounds-checked way back out. For the
 * chosen row of the point grid, the display picks a group of six tables by kind, pairs statements
 * of one point with symbols of the other in both directions, and appends the lines to the window.
 * Tables must be read before the display has anything to show.
 */
#include "interp/SymbolFiles.h"

#include "aspectgrids/AspectGridWindows.h"
#include "core/AppState.h"
#include "engine/EngineState.h"
#include "engine/PointNames.h"
#include "forms/Forms.h"
#include "interp/InterpState.h"
#include "interp/natal_interps.h"
#include "platform/GeneralHelpers.h"
#include "platform/ProgramFolder.h"
#include "platform/RuntimeError.h"
#include "platform/TextFile.h"
#include "platform/UiServices.h"
#include "platform/ui/FlexGrid.h"

namespace interp {
namespace {

// The stride of a table: every phrase number takes this many places, one for each point from 0 to
// Num_Points.
constexpr int Points = core::Num_Points + 1;

// Allots every place at once, so the reader can store by index without growing the list. The index
// is not checked here; callers must have done so.
void resetTable(int index)
{
    Symbols.Symbol_Tables[std::size_t(index)].assign(std::size_t(Natal_Interp_Limit + 1) * Points, QString());
}

// The table indexes of a kind's group: statements and symbols of the first and the second
// point, in file order (linkages 1, clashes 1, symbols 2, linkages 2, clashes 2, symbols 1).
struct Group {
    int linkages1, clashes1, symbols2, linkages2, clashes2, symbols1;
};

// Lines "statement symbol" CR LF for every statement of `from` and every symbol of `to`,
// each list up to its first empty phrase.
QString combine(int statements, int from, int symbols, int to)
{
    QString lines;
    const QString crlf = core::Run.CRLF;
    // Numbering starts at 1 and an empty phrase ends its list, so a gap hides whatever follows it.
    // Two statements and three symbols give six lines.
    for (int i = 1; i <= Natal_Interp_Limit; ++i) {
        const QString& statement = Symbols.phrase(statements, i, from);
        if (statement.isEmpty())
            break;
        for (int j = 1; j <= Natal_Interp_Limit; ++j) {
            const QString& symbol = Symbols.phrase(symbols, j, to);
            if (symbol.isEmpty())
                break;
            lines += statement;
            lines += u' ';
            lines += symbol;
            lines += crlf;
        }
    }
    return lines;
}

} // namespace

const QString& SymbolTableState::phrase(int table, int number, int point) const
{
    // Static because a reference is returned, which must outlive the call. A reference into a
    // table, by contrast, goes stale when that table is reset.
    static const QString none;
    if (table < 0 || table >= Num_Symbol_Tables || number < 0 || number > Natal_Interp_Limit || point < 0
        || point > core::Num_Points)
        return none;
    const auto& t = Symbol_Tables[std::size_t(table)];
    const std::size_t at = std::size_t(number) * Points + std::size_t(point);
    // A table that was never reset is still empty, so the size is tested even though number and
    // point are in range.
    return at < t.size() ? t[at] : none;
}

void readSymbolsText(int FileIndex, const QByteArray& bytes)
{
    if (FileIndex < 0 || FileIndex >= Num_Symbol_Tables)
        return;
    resetTable(FileIndex);
    auto& table = Symbols.Symbol_Tables[std::size_t(FileIndex)];
    // Lines ahead of the first section go to point 0 and start at number 0, whereas a section
    // header restarts the count at 1, where combine begins to read.
    int point = 0;
    int count = 0;
    bool limitShown = false;
    for (const QString& raw : platform::splitLines(platform::fromSingleByte(bytes))) {
        const QString line = platform::trimBlanks(raw);
        if (line.startsWith(u'[')) {
            // A section without "]" takes the rest of the line as its name.
            const qsizetype close = line.indexOf(u']');
            const QString name = (close < 0 ? line.mid(1) : line.mid(1, close - 1)).toLower();
            // The lookup gets at most five lower-case letters: "[Mercury]" is looked up as
            // "mercu". An empty name keeps the previous point, but the count still restarts, so
            // its phrases overwrite the earlier ones.
            if (!name.isEmpty())
                point = engine::Get_Planet_Number(name.left(5));
            count = 1;
            continue;
        }
        if (line.isEmpty() || line.contains(QLatin1String("Copyright")))
            continue;
        if (count > Natal_Interp_Limit) {
            if (!limitShown) {
                platform::MsgBox(QStringLiteral("I cannot add any more natal interps - I have reached my limit of ")
                        + QString::number(Natal_Interp_Limit) + QStringLiteral(" (Read_Symbols_Files)"),
                    platform::vbExclamation, QStringLiteral("Limit reached"));
                limitShown = true;
            }
            continue;
        }
        // Phrases of a point out of range are dropped but still counted, so the limit applies to
        // them too.
        if (point >= 0 && point <= core::Num_Points)
            table[std::size_t(count) * Points + std::size_t(point)] = line;
        ++count;
    }
}

void Read_Symbols_Files(std::int16_t& FileIndex)
{
    if (FileIndex < 0 || FileIndex >= Num_Symbol_Tables)
        return;
    // Emptied before the file is looked for, so a missing file leaves an empty table and not the
    // phrases of an earlier reading.
    resetTable(FileIndex);
    const QString path = platform::programFile(QLatin1String(Symbol_File_Names[std::size_t(FileIndex)]));
    if (!platform::FileExists(path))
        return;
    try {
        readSymbolsText(FileIndex, platform::readFileBytes(path));
    } catch (const platform::RuntimeError&) {
        resetTable(FileIndex); // unreadable: as if missing
    }
}

void Display_Natal_Interps()
{
    aspectgrids::AspectGridWindow* grids = aspectgrids::loadedGridWindow(aspectgrids::GridWindowKind::Point);
    if (!grids)
        return;
    const platform::ui::FlexGrid& grid = *grids->grdOutput;
    // The row may no longer fit the grid, so it is checked before any cell is read.
    const int row = NatalInterp.Natal_Interp_Row;
    if (row < 0 || row >= grid.Rows())
        return;
    const int first = engine::Get_Planet_Number(grid.TextMatrix(row, 2));
    const int second = engine::Get_Planet_Number(grid.TextMatrix(row, 4));
    const QString aspect = grid.TextMatrix(row, 3);
    const int code = aspect.isEmpty() ? 0 : aspect.at(0).unicode();

    static const char* const captions[] = { "Natal Interpretations - Full", "Natal Interpretations - Romance only",
        "Natal Interpretations - Money only" };
    const int kind = NatalInterp.Natal_Interp_Kind;
    if (kind < 0 || kind > 2)
        return;
    // Each kind owns six consecutive tables: kind 2 uses 12 to 17, with linkages1 at 12 and
    // symbols1 at 17.
    const int base = 6 * kind;
    const Group g { base, base + 1, base + 2, base + 3, base + 4, base + 5 };
    // Aspects are compared as text, so the leading zeros matter: "90" would not match. An aspect
    // in neither class adds no lines, and only the caption changes.
    const bool clash = aspect == QLatin1String("090") || aspect == QLatin1String("180");
    const bool linkage = aspect == QLatin1String("000") || aspect == QLatin1String("120") || code == 166 || code == 177;

    natal_interps* window = forms::form<natal_interps>();
    const QString crlf = core::Run.CRLF;
    if (clash || linkage) {
        // Both directions, each followed by an empty line when it added lines, appended at once.
        QString lines = combine(clash ? g.clashes1 : g.linkages1, first, g.symbols2, second);
        if (!lines.isEmpty())
            lines += crlf;
        const QString two = combine(clash ? g.clashes2 : g.linkages2, second, g.symbols1, first);
        if (!two.isEmpty())
            lines += two + crlf;
        // Appending keeps what the window already shows, so successive choices accumulate.
        if (!lines.isEmpty())
            window->RichText1->appendText(lines);
    }
    window->setWindowTitle(QLatin1String(captions[kind]));
}

void installSymbolFileHooks()
{
    engine::hooks.Read_Symbols_Files = [](std::int16_t& index) { Read_Symbols_Files(index); };
}

} // namespace interp
