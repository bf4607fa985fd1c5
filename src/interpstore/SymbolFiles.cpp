/*
 * Fills the phrase tables in Symbols from text files and hands single phrases back by table,
 * number and point. Read_Symbols_Files turns a table index into a path and passes the file's bytes
 * to readSymbolsText, which walks the lines with a current point and a running phrase number. Each
 * table is one flat run of texts, so resetTable, the parser and phrase must share one index
 * formula: number * Points + point.
 */
#include "interpstore/SymbolFiles.h"

#include "core/AppState.h"
#include "engine/EngineState.h"
#include "engine/PointNames.h"
#include "interpstore/StoreState.h"
#include "platform/GeneralHelpers.h"
#include "platform/Message.h"
#include "platform/ProgramFolder.h"
#include "platform/RuntimeError.h"
#include "platform/TextFile.h"
#include "platform/UiServices.h"

namespace interpstore {
namespace {

constexpr int Points = core::Num_Points + 1;

// Makes room for the numbers 0 to Natal_Interp_Limit of every point; the parser's index stays
// inside the table only because of this size.
void resetTable(int index)
{
    Symbols.Symbol_Tables[std::size_t(index)].assign(std::size_t(Natal_Interp_Limit + 1) * Points, QString());
}

} // namespace

// The reference points into the table, so it is good only until that table is next reset.
// Arguments out of range, or a table not filled yet, give the shared empty text.
const QString& SymbolTableState::phrase(int table, int number, int point) const
{
    static const QString none;
    if (table < 0 || table >= Num_Symbol_Tables || number < 0 || number > Natal_Interp_Limit || point < 0
        || point > core::Num_Points)
        return none;
    const auto& t = Symbol_Tables[std::size_t(table)];
    const std::size_t at = std::size_t(number) * Points + std::size_t(point);
    return at < t.size() ? t[at] : none;
}

void readSymbolsText(int FileIndex, const QByteArray& bytes)
{
    if (FileIndex < 0 || FileIndex >= Num_Symbol_Tables)
        return;
    resetTable(FileIndex);
    auto& table = Symbols.Symbol_Tables[std::size_t(FileIndex)];
    int point = 0;
    int count = 0;
    bool limitShown = false;
    // Each line looked at in place, without its leading and trailing blanks; only the
    // lines kept become texts of their own.
    const QString text = platform::fromSingleByte(bytes);
    platform::forEachTextLine(text, [&](QStringView line) {
        while (line.startsWith(u' '))
            line = line.sliced(1);
        while (line.endsWith(u' '))
            line.chop(1);
        if (line.startsWith(u'[')) {
            // A section without "]" takes the rest of the line as its name.
            const qsizetype close = line.indexOf(u']');
            const QString name = (close < 0 ? line.mid(1) : line.mid(1, close - 1)).toString().toLower();
            if (!name.isEmpty()) {
                point = engine::Get_Planet_Number(name.left(5));
                if (point == engine::Invalid_Point)
                    platform::MsgBox(engine::unknownPlanetError(name)); // named as written
            }
            // Phrases are numbered from 1 under a heading; lines before the first heading count
            // from 0 and go to point 0.
            count = 1;
            return;
        }
        if (line.isEmpty() || line.contains(QLatin1String("Copyright")))
            return;
        // With a limit of 250, storing phrase 250 leaves count at 251, so later lines stop here
        // until a heading sets it back to 1.
        if (count > Natal_Interp_Limit) {
            if (!limitShown) {
                platform::MsgBox(QStringLiteral("I cannot add any more natal interps - I have reached my limit of ")
                        + QString::number(Natal_Interp_Limit) + QStringLiteral(" (Read_Symbols_Files)"),
                    platform::vbExclamation, QStringLiteral("Limit reached"));
                limitShown = true;
            }
            return;
        }
        // A point out of range stores nothing, yet its phrases still count toward the limit.
        if (point >= 0 && point <= core::Num_Points)
            table[std::size_t(count) * Points + std::size_t(point)] = line.toString();
        ++count;
    });
}

void Read_Symbols_Files(std::int16_t& FileIndex)
{
    if (FileIndex < 0 || FileIndex >= Num_Symbol_Tables)
        return;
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

} // namespace interpstore
