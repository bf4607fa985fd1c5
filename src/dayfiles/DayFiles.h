#pragma once
// Ephemeris day files: one value per calendar day at 0h UT for one of two fixed series of
// days, in two forms.
//
// Binary day file (BinaryEphemFile): no header, one 8-byte record (BinaryEphemRecord) per
// day of its series in day order: a little-endian single holding the declination (a "geo"
// file) or the heliocentric latitude (a "helio" file) plus 100, then a little-endian
// single holding the longitude. A merged file holds a body's 1750 records followed by its
// 1900 records.
//
// Text day file (AsciiEphemFile): one number per line, CR LF after every line, line i + 1
// holding day i; no offset of 100. Writers pick the number form (AsciiNumberForm); readers
// take any of them, blanks around the number ignored.
//
// This library sits below the engine: the engine's loaders, the extra-body generator and
// the ephemeris workshop (ephemtools) all read and write day files through it.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

namespace dayfiles {

// One series of days: "1750" (1 January 1750 .. 31 December 1899) or "1900" (1 January
// 1900 .. 1 January 2050 inclusive). The two touch.
struct EphemSeries {
    const char* year;
    double firstJd; // Julian day (UT) of day index 0
    std::int32_t days;
};
inline constexpr EphemSeries Series_1750 { "1750", 2360234.5, 54786 };
inline constexpr EphemSeries Series_1900 { "1900", 2415020.5, 54788 };
inline constexpr std::int32_t Series_Total_Days = Series_1750.days + Series_1900.days;
inline constexpr qint64 Record_Bytes = 8;

// Bytes of a complete binary file of the series.
constexpr qint64 binaryFileBytes(const EphemSeries& series)
{
    return Record_Bytes * series.days;
}

// The series a file name names: the first "1900" found gives the 1900 series, else a
// "1750" the 1750 series, else nullptr.
const EphemSeries* seriesFromName(const QString& fileName);

// The kinds of day file and the ends of their names: binary "geo.eph", "helio.eph"; text
// "l.eph" (geocentric longitude), "d.eph" (declination), "h.eph" (heliocentric longitude),
// "lat.eph" (heliocentric latitude).
enum class DayFileKind { Geo, Helio, L, D, H, Lat };
QString kindSuffix(DayFileKind kind);
// body + series year + suffix, e.g. dayFileName("mercury", Series_1900, Geo) is
// "mercury1900geo.eph".
QString dayFileName(const QString& body, const EphemSeries& series, DayFileKind kind);
// The merged binary file of a body: body + "_geo.eph" or "_helio.eph".
QString mergedFileName(const QString& body, bool geo);

// One record as stored: the first single already holds angle + 100.
struct BinaryEphemRecord {
    float first = 100.0f;
    float longitude = 0.0f;

    // The record of a declination or latitude and a longitude, in single precision.
    static BinaryEphemRecord of(double angle, double longitude) { return { float(angle + 100.0), float(longitude) }; }
    // The declination or latitude: the first single less 100.
    float angle() const { return first - 100.0f; }
};

// Records of one binary day file held in memory.
using BinaryEphemFile = std::vector<BinaryEphemRecord>;

// Records to the file's bytes and back (whole records only).
QByteArray binaryBytes(const BinaryEphemFile& records);
BinaryEphemFile recordsFromBytes(const QByteArray& bytes, qint64 maxRecords = -1);
// The record at index of a file's bytes (the caller checks the index).
BinaryEphemRecord recordAt(const char* bytes, qint64 index);
void putRecord(char* bytes, qint64 index, const BinaryEphemRecord& record);

// Outcome of reading a day file.
enum class DayFileStatus { Ok, Missing, CannotOpen, TooShort, TooLong, NotANumber };

// Reads the first `series.days` records of a binary day file. TooShort leaves records
// empty; TooLong still gives the series' records (the engine reads exactly that many).
DayFileStatus readBinaryEphemFile(const QString& path, const EphemSeries& series, BinaryEphemFile& records);

// True when path is a file of exactly the series' length in bytes.
bool hasSeriesLength(const QString& path, const EphemSeries& series);

// Writes the records as the whole new file (temporary name, then rename); false with the
// reason in errorText when it could not be written (the old file then stays).
bool writeBinaryEphemFile(const QString& path, const BinaryEphemFile& records, QString* errorText);

// Number forms of text day files.
enum class AsciiNumberForm {
    Fixed4, // "0.0000"
    Padded, // "000.0000" (harmonic files)
    Hash, // "##0.0000" (midpoints of text files)
    SinglePrint, // the single's print form, a blank before a non-negative value
};
QString asciiNumber(double value, AsciiNumberForm form);

// The values of a text day file, one per line.
using AsciiEphemFile = std::vector<double>;

// The largest text day file read: a file of both series (some 110,000 days) in the widest
// number form takes about 2 MB.
inline constexpr qint64 Max_Ascii_Ephem_File_Bytes = 8 * 1024 * 1024;

// Reads every line as a number. NotANumber names the first bad line in badLine (1-based);
// an empty last line (after the final CR LF) is no value. No ordinary file: CannotOpen; a
// file that gives more than Max_Ascii_Ephem_File_Bytes: TooLong, read no further.
DayFileStatus readAsciiEphemFile(const QString& path, AsciiEphemFile& values, qint64* badLine = nullptr);
// The file's text: one value per line in the form, each line ended by CR LF.
QByteArray asciiBytes(const AsciiEphemFile& values, AsciiNumberForm form);
bool writeAsciiEphemFile(const QString& path, const AsciiEphemFile& values, AsciiNumberForm form, QString* errorText);

// A text for a status: "missing", "too short", ... .
QString statusText(DayFileStatus status);

} // namespace dayfiles
