#pragma once
// Format: the runtime's pattern formatter for numbers, dates and times, always in the
// invariant form (point as decimal separator, "/" and ":" as date and time separators,
// English month and day names), never the system locale.
//
// Numbers: "0" and "#" digit placeholders, ".", "," (thousands), "%", "E+00"/"E-00",
// literal characters, "\x" escapes and "quoted" literals; up to three sections
// "positive;negative;zero" (a negative value shown through the positive section gets a
// "-" in front: Format(-5, "-00.00") is "--05.00"; the sign comes from the value, so
// Format(-0.001, "0.00") is "-0.00"). The value is taken as its fifteen significant
// digits (of its shortest decimal text) and rounded half away from zero on that decimal
// text, so Format(2.675, "0.00") is "2.68", never printf's "2.67".
// A number formatted with a date pattern is read as a date serial (days since
// 30 Dec 1899, the fraction the time of day), as the runtime does.
// Dates and times: d dd ddd dddd, m mm mmm mmmm (minutes after h or before s), yy yyyy,
// h hh, n nn, s ss, AM/PM am/pm A/P a/p, and the named formats "Short Time" (24-hour
// "hh:nn"), "Long Time", "Medium Time", "Short Date" ("mm/dd/yyyy"), "Medium Date",
// "Long Date", "General Date".
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <optional>

namespace platform {

QString Format(double value, const QString& pattern = QString());
QString Format(const QDateTime& moment, const QString& pattern);
QString Format(const QDate& date, const QString& pattern);
QString Format(const QTime& time, const QString& pattern);
// A text that is a number (as CDbl reads it) is formatted as that number; with a date
// pattern, a date text (CDate, day and month in the order dayMonthOrder says: pass
// Day_Month_Order) is formatted as that date; any other text is returned unchanged.
QString Format(const QString& text, const QString& pattern, bool dayMonthOrder = false);

// True when the pattern formats dates or times: a named date format, or one of the
// letters d m y h n s w q outside quotes and escapes and no "0" or "#" placeholder.
bool isDatePattern(const QString& pattern);
// Date serials: days since 30 Dec 1899 (midnight), the fraction the time of day; for
// negative serials the fraction still counts forward from midnight (-1.25 is
// 29 Dec 1899 06:00). Times are rounded to the nearest second. Dates run from 1 January
// 100 to 31 December 9999; a serial outside (or no number) gives an invalid QDateTime,
// and Format with a date pattern writes it as a plain number.
inline constexpr double First_Date_Serial = -657434; // 1 January 100
inline constexpr double Last_Date_Serial = 2958465; // 31 December 9999
bool isDateSerial(double serial);
QDateTime fromDateSerial(double serial);
double toDateSerial(const QDateTime& moment);

// A date text as the program writes it ("5/17/1960", "17/5/1960", "1960-05-17",
// "17 May 1960", optionally followed by a time "14:30" or "2:30 PM"): day and month in
// the order given by dayMonthOrder when the text leaves it open. nullopt when it is no
// valid date.
std::optional<QDateTime> CDate(const QString& text, bool dayMonthOrder);

// English month names ("January"...) and their three-letter forms, 1-based.
QString monthName(int month, bool abbreviated);

// A count with its noun, the count in plain decimal: "1 record", "0 records", "1200
// records"; the plural for every count but 1.
QString counted(qint64 count, QStringView singular, QStringView plural);

} // namespace platform
