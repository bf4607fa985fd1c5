#pragma once
// The chart file (*.opt) in the windows (its format: ChartFileFormat.h). The writer takes
// InputD's fields (or, for the CSV import, one record's values); the reader fills InputD,
// the transfer window or a predictive window, by the names of their controls. Also the open
// and save dialogs of chart files, the load sequence every caller uses, and the name
// dialog and writer of the fixed-point file (natal positions of the selected points).
#include "chartfiles/ChartFileFormat.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace chartdata {

// The two charts in InputD's fields.
chartfiles::ChartFileChart natalChartOfInputD();
chartfiles::ChartFileChart transitChartOfInputD();

// Writes the seven lines from InputD's fields. Returns false (after a message naming the
// field) when a coordinate's minutes are 60 or more; nothing is written then.
bool Write_OPT_File(platform::TextWriter& out);

// Reads one chart file into the window of Mode: 0 InputD, 1 ProgressForm, 2 ReturnsForm,
// 3 SolarArcForm, 4 frmDB_Transfer_Form, 5 InputD natal data only. True when the file was
// read whole; false (silently) when the text ends early, an item does not fit, the target
// window or one of its named controls is missing: what was set before stays.
[[nodiscard]] bool Read_OPT_File(platform::TextReader& in, std::int16_t Mode);

// The save command: asks for the file (the default name from the chart names) and writes
// it whole; a file that cannot be written is reported.
void Save_OPT_File();
// The open dialog: the chosen path, also put into OutputNameFileOPT and (its folder)
// OPTFileParsedPathName; nothing when cancelled (both then unchanged).
std::optional<QString> GetOPTFileFilename();
// How the load sequence ended.
enum class ChartFileLoad {
    NotRead, // cancelled, or the file is missing, unreadable or too large: nothing read
    Read, // read whole into the window
    NotAChartFile, // not readable as a chart file: the window was put back, the user told
};
// The load sequence: open dialog, then (file present) Read_OPT_File with Mode.
ChartFileLoad Load_OPT_File(std::int16_t Mode);

// The fixed-point file's save dialog: the chosen path, also put into OutputNameFileFIXFile
// and (its folder) FIXFileParsedPathName; nothing when cancelled.
std::optional<QString> Get_FIX_Save_Filename();
// One line per selected natal point that the current chart's computation computed (in
// either centre; a slot of any other point may hold an earlier chart's place): name and
// the four natal positions, "000.0000" each.
QString fixedPointFileText();

} // namespace chartdata
