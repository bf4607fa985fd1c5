#pragma once
// The pivot tool's arithmetic and its files, without the window. One trading day's high,
// low and close give seven price levels for the next day; daily prices are kept in price
// data files (".prn": date, open, high, low, close, volume; any other name, ".csf" in the
// dialogs: the same and the open interest), one CR LF line per day, the date as yyyymmdd;
// saved levels go to a results file beside the price file (".csv", one line per save).
#include "aspectariancalc/AspectarianCalcState.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>

namespace aspectariancalc {

// The largest price data file loaded: a century of daily prices holds about 1 MB.
inline constexpr qint64 Max_Price_File_Bytes = 16 * 1024 * 1024;

// A price text as the pivot reads it: digits with at most one ".", at least one digit
// (so "", "." and "1.2.3" are no price). nullopt-like: ok is false for those.
double pivotPrice(const QString& text, bool* ok);

// Fills the result set from high, low and close in the fixed order (range, point, R1, R2,
// S1, S2, breakout, breakdown). False, and the set unchanged, when a text is no price.
bool computePivotLevels(const QString& high, const QString& low, const QString& close, PivotResults& out);

// The seven levels as the result boxes show them ("0.00"): pivot, R1, R2, S1, S2,
// breakout, breakdown.
std::array<QString, 7> pivotLevelTexts(const PivotResults& r);

// True for a ".prn" price file (six fields); any other is read with seven.
bool isPrnPriceFile(const QString& path);
// The results file of a price file: its three-letter extension replaced by "csv", or
// ".csv" added to a name without one.
QString pivotResultsPath(const QString& priceFile);

// The date field written for the date boxes: the year as typed, month and day with two
// digits ("2004", "3", "7" give "20040307"). Empty when the boxes hold no calendar date
// with a four-digit year (such a line could never be read back).
QString pivotDateDigits(const QString& year, const QString& month, const QString& day);

// A price data file read into the table: rows 1..count of Pivot_Data (row 0 empty; column
// 0 the date as mm/dd/yyyy, columns 1..5 open to volume, 6 the open interest of a seven-
// field file). Blank lines are passed over; a line with another number of fields, or
// whose date is not eight digits of a calendar date, is skipped and counted.
struct PriceFileTable {
    PriceRows rows;
    int skipped = 0;
};
PriceFileTable readPriceFile(const QByteArray& bytes, bool prn);
// The same read from the file line by line, holding no more of it than the table, and no
// more of the file than Max_Price_File_Bytes. Errors as platform::readFileBytes.
PriceFileTable loadPriceFile(const QString& path, bool prn);

// The line appended for one day (CR LF ended): date, then open..volume and, for a
// seven-field file, the open interest (fields as typed, indexes 0..5 of the entry boxes).
QByteArray priceFileLine(const QString& dateDigits, const std::array<QString, 6>& fields, bool prn);
// The line saved to the results file: the date and the seven result texts.
QByteArray pivotResultsLine(const QString& dateDigits, const std::array<QString, 7>& levels);

// Adds bytes at the end of path (a missing file is created); the file is rewritten whole
// through a temporary file, so a failed write leaves it as it was. False with the reason.
bool appendToFile(const QString& path, const QByteArray& bytes, QString* error);

} // namespace aspectariancalc
