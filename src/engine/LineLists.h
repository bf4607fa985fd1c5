#pragma once
// The data and overflow line lists (LineListState in EngineState.h) as values: short texts
// collected for the text windows OutputD2 (clicked bodies and grid cells) and Overflow
// (points that did not fit on a wheel), and the report pages they are shown from
// (reports/lastpage2.txt, reports/lastpage4.txt), written newest first.
//
// The engine appends, clears and writes the pages; it says when a list is full and shows
// nothing. The windows' procedures Add_Output_Line, Show_Output_Lines, Reset_Output_Lines
// and their overflow twins live with the windows (interp/InformationWindows.h).
#include "engine/EngineError.h"

#include <QStringList>
#include <cstdint>

namespace engine {

// The report pages of the two lists, relative to the program folder.
inline constexpr const char* Output_Page_File = "reports/lastpage2.txt";
inline constexpr const char* Overflow_Page_File = "reports/lastpage4.txt";

// The machinery of these lists, shared with the interpretation list of OutputD3: appends
// text to a full and a display list, each keeping one empty entry after its last. False,
// adding nothing, when either list holds 32767 texts or memory runs out: the caller says
// listFullError().
bool Add_List_Line(
    QStringList& full, std::int16_t& fullCount, QStringList& display, std::int16_t& displayCount, const QString& text);
// "Buffer cannot hold any more data." (critical, "Warning!").
Error listFullError();
// Writes a display list to a report page of the program folder (relative path): its last
// entry (index count, empty), then the entries down to 0, CR LF after each; so the page
// starts with an empty line and the newest text comes first. Written whole; a failure
// raises platform::RuntimeError.
void Write_List_Page(const QString& relative, const QStringList& display, std::int16_t count);

// Appends text to the full and the display data list of `lists`; false (nothing added)
// when full.
struct LineListState;
bool appendOutputLine(LineListState& lists, const QString& text);
// Clears the display data list only (the full list stays).
void clearOutputDisplay(LineListState& lists);
// Full reset of the data list: both counts 0, both lists two empty entries.
void Clear_Output_Lines(LineListState& lists);

// The same on the overflow list.
bool appendOverflowLine(LineListState& lists, const QString& text);
void clearOverflowDisplay(LineListState& lists);
void Clear_Overflow_Lines(LineListState& lists);

} // namespace engine
