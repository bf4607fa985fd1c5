/*
 * Cuts the symbolism file into sections and keeps one text per chart point in Symbolism_Texts.
 * Read_Symbolism_File finds and reads the file, and readSymbolismText searches for bracket pairs
 * in the whole text rather than line by line, so a "[" inside a section's text also starts a new
 * section. When a point is named twice, the later section replaces the earlier one.
 */
#include "interpstore/Symbolism.h"

#include "core/AppState.h"
#include "engine/EngineState.h"
#include "engine/PointNames.h"
#include "interpstore/StoreState.h"
#include "platform/GeneralHelpers.h"
#include "platform/Message.h"
#include "platform/ProgramFolder.h"
#include "platform/RuntimeError.h"
#include "platform/TextFile.h"

namespace interpstore {

void readSymbolismText(const QByteArray& bytes)
{
    auto& texts = Symbolism.Symbolism_Texts;
    texts.fill(QString());
    const QString all = QString::fromLatin1(bytes);
    qsizetype from = 0;
    while (true) {
        const qsizetype open = all.indexOf(u'[', from);
        if (open < 0)
            break;
        const qsizetype close = all.indexOf(u']', open);
        if (close < 0 || close == open + 1)
            break; // "[]" ends the file (a "[" without "]" too)
        const QString name = all.mid(open + 1, close - open - 1).toLower();
        const int point = engine::Get_Planet_Number(name.left(5));
        if (point == engine::Invalid_Point)
            platform::MsgBox(engine::unknownPlanetError(name)); // named as written
        if (point >= 0 && point < core::Num_Points) {
            // The text between the marker's line break and the line break before the next "[".
            qsizetype next = all.indexOf(u'[', close);
            if (next < 0)
                next = all.size();
            // Skips "]" CR LF. In "[sun]" CR LF "Hot" CR LF "[", close is 4 and next is 12, so
            // start is 7, end is 10 and the three letters remain.
            const qsizetype start = close + 3;
            const qsizetype end = next - 2;
            texts[point] = end > start ? all.mid(start, end - start) : QString();
        }
        // Moving past this heading's "[" is what lets the loop advance, also after an unknown
        // name.
        from = close;
    }
}

void Read_Symbolism_File()
{
    Symbolism.Symbolism_Texts.fill(QString());
    const QString path = platform::programFile(QStringLiteral("symbolism.txt"));
    if (!platform::FileExists(path))
        return;
    try {
        readSymbolismText(platform::readFileBytes(path));
    } catch (const platform::RuntimeError&) {
        Symbolism.Symbolism_Texts.fill(QString()); // unreadable: as if missing
    }
}

} // namespace interpstore
