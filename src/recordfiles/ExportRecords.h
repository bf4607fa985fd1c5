#pragma once
// Spreadsheet exports as the database creators read them, and the record each data row
// becomes. Six kinds: first trade dates (.txt, two fields, no header row) and five athlete
// kinds (.csv with a header row): baseball pitchers (one game per row), MLB, NBA, NFL and
// NHL players. Fields are separated by commas or line ends, so records are counted in
// fields, not lines; quoted fields keep their commas. Qt Core only.
#include "recordfiles/ApdRecord.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <initializer_list>

namespace platform {
class OutsideTextFile;
}

namespace recordfiles {

enum class ExportKind { FirstTradeDates, BaseballPitchers, MLBPlayers, NBAPlayers, NFLPlayers, NHLPlayers };

// Fields per record and whether the first record is a header row.
int exportFieldCount(ExportKind kind);
bool exportHasHeader(ExportKind kind);

// The characters a field keeps: a longer field is read to its end and keeps its first
// characters (every text of a record is narrower, and so a field never holds much memory).
inline constexpr qsizetype Max_Export_Field = 4096;

// The most bytes an export is read to: a database of the most records it holds takes an
// export of some 10 to 20 MB; a file that gives more (a special file whose size reads 0)
// is refused as too large rather than read on.
inline constexpr qint64 Max_Export_File_Bytes = 32 * 1024 * 1024;

// Reads an export record by record. A field ends at a comma or a line end (so "a,\r\n"
// holds an empty last field); blanks and tabs before a field are skipped; a field that
// begins with a double quote runs to the next double quote and keeps its commas; blank
// lines between records are skipped. The bytes are read as platform::decodeOutsideText
// reads them: UTF-8 (what spreadsheets export today) when they are UTF-8 or carry its mark,
// else Windows-1252 (what they exported before). Read from its file (OutsideTextFile), an
// export is never held whole: the reader holds the file's piece in hand and one record.
class ExportReader {
public:
    ExportReader(const QByteArray& bytes, ExportKind kind);
    ExportReader(const QString& text, ExportKind kind);
    // The text of `file` from where it stands (the file must outlive the reader).
    ExportReader(platform::OutsideTextFile& file, ExportKind kind);
    enum class Result { Record, End, Incomplete };
    // The next record's fields: Record when all were read, End when nothing is left,
    // Incomplete when the text ends inside the record (fields then holds those read).
    // Reading the file may raise platform::RuntimeError.
    Result next(QStringList& fields);

private:
    QString field();
    // True while text is left: the piece in hand holds a character at pos_ (the file's next
    // piece taken when the one in hand is used up).
    bool more();
    bool atLineEnd();
    void skipLineEnd();
    // Moves past the characters up to the first of `stops` (or the end), keeping them in
    // value as far as Max_Export_Field allows.
    void takeUntil(std::initializer_list<char16_t> stops, QString& value);

    QString text_; // the piece in hand (the whole text when not read from a file)
    qsizetype pos_ = 0;
    platform::OutsideTextFile* file_ = nullptr;
    int count_;
};

// Whole data records of an export (the header row not counted); a record cut short at the
// end is not counted. The file is read from its start; errors as OutsideTextFile's.
std::int32_t countExportRecords(const QByteArray& bytes, ExportKind kind);
std::int32_t countExportRecords(const QString& text, ExportKind kind);
std::int32_t countExportRecords(platform::OutsideTextFile& file, ExportKind kind);

// The record made from data record n: a new key, n as the member number, names, the chart
// data with the kind's default time and zone, and the history and numeric entries. False
// when the birth-date field is neither empty nor a date (out is then incomplete).
bool buildExportRecord(ExportKind kind, const QStringList& fields, std::int32_t n, ApdRecord& out);

// The name and the birth-date field as the failure message names a record (fields not
// read give empty texts).
QString exportRecordName(ExportKind kind, const QStringList& fields);
QString exportBirthField(ExportKind kind, const QStringList& fields);

} // namespace recordfiles
