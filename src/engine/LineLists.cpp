/*
 * Keeps text lists in pairs, a full one and a display one, and writes a display list out as a
 * report page. Output and overflow appends both go through Add_List_Line, where the limits are
 * tested. Each list has its own count, the index of its next free entry, so count and list must
 * change together.
 */
#include "engine/LineLists.h"

#include "engine/EngineState.h"
#include "platform/GeneralHelpers.h"
#include "platform/ProgramFolder.h"
#include "platform/TextFile.h"
#include "platform/UiServices.h"

#include <limits>
#include <new>

namespace engine {
namespace {

constexpr std::int16_t Max_Lines = std::numeric_limits<std::int16_t>::max();

// list = two empty entries: in place where it is a list of its own of two (as every chart
// computation finds it), else a new one.
void emptyToTwo(QStringList& list)
{
    // Writing to a list that shares its data would first copy all of it, so only an unshared one
    // is reused.
    if (list.size() == 2 && list.isDetached()) {
        for (QString& line : list)
            if (!line.isNull())
                line = QString();
    } else {
        list = QStringList(2);
    }
}

} // namespace

bool Add_List_Line(
    QStringList& full, std::int16_t& fullCount, QStringList& display, std::int16_t& displayCount, const QString& text)
{
    // A count of 32766 still passes and becomes 32767, so the increments below cannot overflow.
    if (fullCount >= Max_Lines || displayCount >= Max_Lines)
        return false;
    // Both lists grow before any text or count changes, so a failed allocation leaves the counts
    // as they were.
    try {
        full.resize(fullCount + 2);
        display.resize(displayCount + 2);
    } catch (const std::bad_alloc&) {
        return false;
    }
    full[fullCount] = text;
    ++fullCount;
    display[displayCount] = text;
    ++displayCount;
    display.resize(displayCount + 1);
    return true;
}

Error listFullError()
{
    return { QStringLiteral("Buffer cannot hold any more data."), platform::vbCritical, QStringLiteral("Warning!") };
}

void Write_List_Page(const QString& relative, const QStringList& display, std::int16_t count)
{
    QString text;
    for (int k = count; k >= 0; --k) {
        // A count at or past the list's end gives blank lines instead of an out-of-range read.
        text += k < display.size() ? display[k] : QString();
        text += QStringLiteral("\r\n");
    }
    platform::writeFileWhole(platform::programFile(relative), platform::toSingleByte(text));
}

bool appendOutputLine(LineListState& l, const QString& text)
{
    return Add_List_Line(l.Output_Lines, l.Output_Lines_Count, l.Output_Display_Lines, l.Output_Display_Count, text);
}

void clearOutputDisplay(LineListState& l)
{
    l.Output_Display_Count = 0;
    l.Output_Display_Lines = QStringList(2);
}

void Clear_Output_Lines(LineListState& l)
{
    l.Output_Lines_Count = l.Output_Display_Count = 0;
    emptyToTwo(l.Output_Lines);
    emptyToTwo(l.Output_Display_Lines);
}

bool appendOverflowLine(LineListState& l, const QString& text)
{
    return Add_List_Line(l.Overflow_Lines, l.Overflow_Lines_Count, l.Overflow_Points, l.Overflow_Point_Count, text);
}

void clearOverflowDisplay(LineListState& l)
{
    l.Overflow_Point_Count = 0;
    l.Overflow_Points = QStringList(2);
}

void Clear_Overflow_Lines(LineListState& l)
{
    // With a count left at 5, the next append would put its text after five blank entries.
    l.Overflow_Lines_Count = l.Overflow_Point_Count = 0;
    emptyToTwo(l.Overflow_Lines);
    emptyToTwo(l.Overflow_Points);
}

} // namespace engine
