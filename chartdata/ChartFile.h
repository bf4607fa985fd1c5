#pragma once
// The chart file (*.opt): seven print lines of natal and transit data in 14-column zones,
// names and places in double quotes, read back item by item. The writer takes InputD's
// fields (or, for the CSV import, one record's values); the reader fills InputD, the
// transfer window or a predictive window, by the names of their controls. Also the open
// and save dialogs of chart files, the load sequence every caller uses, and the name
// dialog and writer of the fixed-point file (natal positions of the selected points).
#include <QString>
#include <cstdint>

namespace platform {
struct CommonDialog;
class TextReader;
class TextWriter;
} // namespace platform

namespace chartdata {

// The main window's shared file dialog DLog (a private one before the main window exists).
platform::CommonDialog& sharedFileDialog();

// The values of one chart as a chart file carries them.
struct ChartFileChart {
    QString name, place;
    QString year, month, day; // written as they stand (empty becomes 0)
    bool dateAsNumbers = false; // the CSV import writes the date as numbers
    QString hour; // 12-hour clock text of the hour field
    bool am = true;
    QString minute, tz;
    QString longDeg, longMin, latDeg, latMin;
    bool east = false, south = false;
};

// Checks that the chart can be written: the minutes of each coordinate below 60. Returns
// an empty text, or the message that names the field at fault.
QString chartFileProblem(const ChartFileChart& natal, const ChartFileChart& transit);
// The seven lines for these two charts, with the point flags of Geo_Opts and the
// pass-through numbers of the last read.
void writeChartFileLines(platform::TextWriter& out, const ChartFileChart& natal, const ChartFileChart& transit);
// The two charts in InputD's fields.
ChartFileChart natalChartOfInputD();
ChartFileChart transitChartOfInputD();

// The hour item (0..23) for a 12-hour text and its A.M./P.M. half; the coordinate item
// ("73.98334", "-2.5") for degrees and minutes texts.
int chartFileHour(const QString& hourText, bool am);
QString chartFileCoordinate(const QString& degrees, const QString& minutes, bool negative);

// Writes the seven lines from InputD's fields. Returns false (after a message naming the
// field) when a coordinate's minutes are 60 or more; nothing is written then.
bool Write_OPT_File(platform::TextWriter& out);

// Reads one chart file into the window of Mode: 0 InputD, 1 ProgressForm, 2 ReturnsForm,
// 3 SolarArcForm, 4 frmDB_Transfer_Form, 5 InputD natal data only. Sets Data_Load_Error to
// 1 (silently) when the text ends early, an item does not fit, the target window or one
// of its named controls is missing; what was set before stays.
void Read_OPT_File(platform::TextReader& in, std::int16_t Mode);

// The save command: asks for the file (the default name from the chart names) and writes
// it whole; a file that cannot be written is reported.
void Save_OPT_File();
// The open dialog: sets OutputNameFileOPT and OPTFileParsedPathName, or Dialog_Cancelled.
void GetOPTFileFilename();
// The load sequence: open dialog, then (file present) Read_OPT_File with Mode. Returns
// true when a file was read (Data_Load_Error tells how it went); a cancelled dialog leaves
// Dialog_Cancelled at 0.
bool Load_OPT_File(std::int16_t Mode);

// The fixed-point file's save dialog: sets OutputNameFileFIXFile and FIXFileParsedPathName,
// or Dialog_Cancelled.
void Get_FIX_Save_Filename();
// One line per selected natal point: name and the four natal positions, "000.0000" each.
QString fixedPointFileText();

} // namespace chartdata
