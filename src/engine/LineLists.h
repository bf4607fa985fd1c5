#pragma once
// The data and overflow line lists (LineLists in EngineState.h): short texts collected
// for the text windows OutputD2 (clicked bodies and grid cells) and Overflow (points that
// did not fit on a wheel), written newest first to reports/lastpage2.txt and
// reports/lastpage4.txt and shown in their window.
//
// Callers: optionally the reset, then the add for each text, then the show. The windows
// are reached through hooks.outputD2 and hooks.overflow.
#include <QStringList>
#include <cstdint>

namespace engine {

// The machinery of these lists, shared with the interpretation list of OutputD3: appends
// text to a full and a display list, each keeping one empty entry after its last; at
// 32767 texts in either (or when memory runs out) shows "Buffer cannot hold any more data."
// and adds nothing (false).
bool Add_List_Line(
    QStringList& full, std::int16_t& fullCount, QStringList& display, std::int16_t& displayCount, const QString& text);
// Writes a display list to a report page of the program folder (relative path): its last
// entry (index count, empty), then the entries down to 0, CR LF after each; so the page
// starts with an empty line and the newest text comes first. Written whole; a failure
// raises platform::RuntimeError.
void Write_List_Page(const QString& relative, const QStringList& display, std::int16_t count);

// Appends text to the full and the display data list. At 32767 lines (or when memory
// runs out) shows "Buffer cannot hold any more data." and adds nothing.
void Add_Output_Line(const QString& text);
// Writes reports/lastpage2.txt from the display list (an empty line, then the newest to
// the oldest line, CR LF each), loads it into OutputD2.RichText1 and shows OutputD2.
// Does nothing while OutputD2 is minimized or no line was added since the full reset.
// A file that cannot be written raises platform::RuntimeError.
void Show_Output_Lines();
// Clears the display data list only (the full list stays).
void Reset_Output_Lines();
// Full reset of the data list: both counts 0, both lists two empty entries.
void Clear_Output_Lines();

// The same on the overflow list, reports/lastpage4.txt and the window Overflow, which
// the show closes and opens afresh before loading the file.
void Add_Overflow_Line(const QString& text);
void Show_Overflow_Lines();
void Reset_Overflow_Lines();
void Clear_Overflow_Lines();

} // namespace engine
