#pragma once
// The chart file (*.opt) and the name-date-place list (CSV) that converts to chart files,
// as text alone: the writer of the seven print lines, the reader of its items into a
// target's fields by control name, and the list's records. Qt Core only (no window): the
// windows of ChartFile.h and TransferWindows.h put the fields in and take them out, and
// the file readers' fuzz harnesses compile this file on its own.
//
// The file: seven print lines in 14-column zones, names and places in double quotes:
//   1 natal name, year, month, day, hour (0..23), minute, 0, zone, 1, 0
//   2 natal place, longitude, latitude (degrees, minutes as hundredths of 1.66667; East
//     and South negative), two pass-through numbers
//   3 99 99 3 1 1 1 False
//   4 point switches: Node, Ascendant (and MC), Point 20, Chiron, Moon (1 on)
//   5 transit name, year, month, day, hour, minute, 0, zone
//   6 transit place, longitude, latitude
//   7 0 1
#include <QString>
#include <array>

namespace platform {
class TextReader;
class TextWriter;
} // namespace platform

namespace chartfiles {

// The largest chart file read when picked: its seven lines hold about 500 bytes.
inline constexpr qint64 Max_Chart_File_Bytes = 1024 * 1024;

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
// Checks the two charts as a computation takes them: what chartFileProblem checks, then for
// the natal and the transit chart the date (a month of 1 to 12, a day that month has), the
// hour (a whole hour of 1 to 12) and the minutes of the time (0 to 59). Returns an empty
// text, or the message that names the field at fault.
QString chartInputProblem(const ChartFileChart& natal, const ChartFileChart& transit);
// The seven lines for these two charts, with the point flags of Geo_Opts and the
// pass-through numbers of the last read.
void writeChartFileLines(platform::TextWriter& out, const ChartFileChart& natal, const ChartFileChart& transit);

// The hour item (0..23) for a 12-hour text and its A.M./P.M. half; the coordinate item
// ("73.98334", "-2.5") for degrees and minutes texts.
int chartFileHour(const QString& hourText, bool am);
QString chartFileCoordinate(const QString& degrees, const QString& minutes, bool negative);

// Where the reader puts what it reads: text fields and option buttons by the names of the
// data-entry window's controls ("txtName", "optAM", "txtDiurnalYear"). A target that lacks
// a control throws platform::RuntimeError (438), which stops the read.
class ChartFileTarget {
public:
    virtual ~ChartFileTarget() = default;
    virtual void setText(const char* control, const QString& value) = 0;
    virtual void select(const char* optionButton) = 0;
    // The point selection whose five switches line 4 sets (2 x Num_Points characters, laid
    // out as Geo_Opts) and the two pass-through numbers of line 2: the program's own
    // (chartFileGeoOpts(), ChartFile.OPT_Pass_Through) unless the target keeps its own, as a
    // research run's charts do.
    virtual QString& pointSwitches();
    virtual std::array<double, 2>& passThrough();
};

// Reads one chart file into target as the window of Mode takes it: 0 the data-entry
// window, 1 ProgressForm, 2 ReturnsForm, 3 SolarArcForm, 4 frmDB_Transfer_Form, 5 the
// data-entry window's natal data only. Line 4 sets the point switches of the target's point
// selection, line 2 its pass-through numbers. Throws platform::RuntimeError when the text ends early or an
// item does not fit (an hour, or degrees of longitude or latitude, beyond 16 bits); what
// was set before stays.
void readChartFile(platform::TextReader& in, int Mode, ChartFileTarget& target);
// Lines 1 and 2 only (the natal chart), into the natal control names; the transit load
// of a chart file renames them.
void readChartFileFirstChart(platform::TextReader& in, ChartFileTarget& target);

// Geo_Opts, made 2 x Num_Points characters long first (with "0") when it is shorter.
QString& chartFileGeoOpts();

// The largest name-date-place list turned into chart files: it is read whole (some 200,000
// births of 80 bytes), each record becoming a file.
inline constexpr qint64 Max_Csv_List_Bytes = 16 * 1024 * 1024;

// One record of a name-date-place list: three items, quoted or not.
struct CsvRecord {
    QString name, dateText, place; // trimmed
};
// Reads the next record of the list into r. False when the list ends inside the record
// (r then holds the items read before).
bool readCsvRecord(platform::TextReader& in, CsvRecord& r);

// A record's name made safe as a file name: path separators, control characters (below
// U+0020, U+007F to U+009F) and the characters < > : " | ? * become "_". Empty when nothing
// usable is left ("", ".", "..", blanks).
QString safeFileName(const QString& name);

} // namespace chartfiles
