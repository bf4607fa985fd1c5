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

bool minimized(const Hooks::LineListWindow& window)
{
    return window.zeroHeight && window.zeroHeight();
}

void loadAndShow(const Hooks::LineListWindow& window, const QString& relative)
{
    const QString path = platform::programFile(relative);
    if (window.loadFile && platform::FileExists(path))
        window.loadFile(path);
    if (window.show)
        window.show();
}

const QString dataFile = QStringLiteral("reports/lastpage2.txt");
const QString overflowFile = QStringLiteral("reports/lastpage4.txt");

} // namespace

bool Add_List_Line(
    QStringList& full, std::int16_t& fullCount, QStringList& display, std::int16_t& displayCount, const QString& text)
{
    if (fullCount >= Max_Lines || displayCount >= Max_Lines) {
        platform::MsgBox(
            QStringLiteral("Buffer cannot hold any more data."), platform::vbCritical, QStringLiteral("Warning!"));
        return false;
    }
    try {
        full.resize(fullCount + 2);
        display.resize(displayCount + 2);
    } catch (const std::bad_alloc&) {
        platform::MsgBox(
            QStringLiteral("Buffer cannot hold any more data."), platform::vbCritical, QStringLiteral("Warning!"));
        return false;
    }
    full[fullCount] = text;
    ++fullCount;
    display[displayCount] = text;
    ++displayCount;
    display.resize(displayCount + 1);
    return true;
}

void Write_List_Page(const QString& relative, const QStringList& display, std::int16_t count)
{
    QString text;
    for (int k = count; k >= 0; --k) {
        text += k < display.size() ? display[k] : QString();
        text += QStringLiteral("\r\n");
    }
    platform::writeFileWhole(platform::programFile(relative), platform::toSingleByte(text));
}

void Add_Output_Line(const QString& text)
{
    auto& l = LineLists;
    Add_List_Line(l.Output_Lines, l.Output_Lines_Count, l.Output_Display_Lines, l.Output_Display_Count, text);
}

void Show_Output_Lines()
{
    auto& l = LineLists;
    if (minimized(hooks.outputD2) || l.Output_Lines_Count == 0)
        return;
    Write_List_Page(dataFile, l.Output_Display_Lines, l.Output_Display_Count);
    loadAndShow(hooks.outputD2, dataFile);
}

void Reset_Output_Lines()
{
    LineLists.Output_Display_Count = 0;
    LineLists.Output_Display_Lines = QStringList(2);
    if (hooks.outputD2.resetDisplay)
        hooks.outputD2.resetDisplay();
}

void Clear_Output_Lines()
{
    auto& l = LineLists;
    l.Output_Lines_Count = l.Output_Display_Count = 0;
    l.Output_Lines = l.Output_Display_Lines = QStringList(2);
}

void Add_Overflow_Line(const QString& text)
{
    auto& l = LineLists;
    Add_List_Line(l.Overflow_Lines, l.Overflow_Lines_Count, l.Overflow_Points, l.Overflow_Point_Count, text);
}

void Show_Overflow_Lines()
{
    auto& l = LineLists;
    if (minimized(hooks.overflow) || l.Overflow_Lines_Count == 0)
        return;
    Write_List_Page(overflowFile, l.Overflow_Points, l.Overflow_Point_Count);
    if (hooks.overflow.reopen)
        hooks.overflow.reopen();
    loadAndShow(hooks.overflow, overflowFile);
}

void Reset_Overflow_Lines()
{
    LineLists.Overflow_Point_Count = 0;
    LineLists.Overflow_Points = QStringList(2);
    if (hooks.overflow.resetDisplay)
        hooks.overflow.resetDisplay();
}

void Clear_Overflow_Lines()
{
    auto& l = LineLists;
    l.Overflow_Lines_Count = l.Overflow_Point_Count = 0;
    l.Overflow_Lines = l.Overflow_Points = QStringList(2);
}

} // namespace engine
