#pragma once
// The workshop's point and day-value text files read without a window: the fixed-point
// list (.fix) of the fixed-point windows and one text day file of a set as the ephemeris
// adjustment reads it.
//
// A .fix file holds one point per line, CR LF line ends, no header: the point's name and
// its geocentric longitude, geocentric declination, heliocentric longitude and
// heliocentric latitude in degrees, separated by commas ("sun,280.1234,-023.1000,
// 100.1234,000.0000"). The numbers may be written in any plain or exponent form (".5",
// "0.5", "5E-01").
#include <QString>
#include <QtGlobal>
#include <vector>

namespace ephemtoolscalc {

struct FixPoint {
    QString name;
    double geoLong = 0, geoDecl = 0, helioLong = 0, helioLat = 0;
};

// A name from the user's text (a highlighted point, a .fix file's name, a chosen output
// name) made safe as the start of a file name: path separators and characters not allowed
// in file names become "_", ".." is dropped, blanks at the ends go. Empty when nothing
// usable is left.
QString fixedSafeName(const QString& text);

// One line of a .fix file: the text before the first comma is the name, the next three
// commas part the four numbers; the text after the fourth comma is the latitude. The two
// longitudes are read as angles, within [0, 360) ("-10" is 350). False, with the reason in
// why, for fewer than four commas, a field that is no number or a number beyond single
// precision.
bool parseFixLine(const QString& line, FixPoint& point, QString* why);

// The largest fixed-point list read: a line of about 45 bytes a point, so every point of a
// chart holds under 3 KB.
inline constexpr qint64 Max_Fix_File_Bytes = 1024 * 1024;

// Every point of a .fix file, in file order (blank lines skipped). False, with the
// reason naming the line in errorText, when the file cannot be read or a line is not a
// point; points then stays as it was.
bool readFixFile(const QString& path, std::vector<FixPoint>& points, QString* errorText);

// One text day file of a set, for a series of `days` days: table gets days + 1 values
// (line k at index k, 0 for days the file has no line for), lines the lines read (at most
// days), bytes the file's length; tooLong is set when the file holds more lines. Each
// line is read as its leading number (a line without one gives 0). False (and a table of
// zeros) when the file cannot be read.
bool readAdjustFile(
    const QString& path, qint64 days, std::vector<float>& table, qint64& lines, qint64& bytes, bool& tooLong);

} // namespace ephemtoolscalc
