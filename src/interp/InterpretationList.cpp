/*
 * Gathers interpretation texts in two lists and shows one of them as a page. Adding a text feeds
 * both lists, clearing resets the display list alone, and displaying writes that list to a file
 * which OutputD3 then loads.
 */
#include "interp/InterpretationList.h"

#include "engine/EngineState.h"
#include "engine/LineLists.h"
#include "forms/Forms.h"
#include "interp/InformationWindows.h"
#include "interp/InterpState.h"
#include "platform/GeneralHelpers.h"
#include "platform/Message.h"
#include "platform/ProgramFolder.h"

namespace interp {
namespace {

const QString Page_File = QStringLiteral("reports/lastpage3.txt");

} // namespace

void Clear_Interp_List()
{
    InterpLists.Interp_Display_List_Count = 0;
    InterpLists.Interp_Display_List = QStringList(2);
}

void Add_Interp_To_List(const QString& text)
{
    auto& l = InterpLists;
    if (!engine::Add_List_Line(
            l.Interp_List, l.Interp_List_Count, l.Interp_Display_List, l.Interp_Display_List_Count, text))
        platform::MsgBox(engine::listFullError());
}

void Display_Interp_List()
{
    // The count tested is the full list's, which Clear_Interp_List leaves alone, so after a clear
    // the window still opens, on a page written from the emptied display list.
    const auto& l = InterpLists;
    OutputD3* window = forms::form<OutputD3>();
    if (window->isMinimized() || l.Interp_List_Count == 0)
        return;
    engine::Write_List_Page(Page_File, l.Interp_Display_List, l.Interp_Display_List_Count);
    const QString path = platform::programFile(Page_File);
    if (platform::FileExists(path))
        window->RichText1->LoadFile(path, platform::ui::rtfText);
    window->show();
    window->raise();
    window->setWindowTitle(QStringLiteral("Interpretation"));
}

} // namespace interp
