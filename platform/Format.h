#pragma once
// Format: the runtime's pattern formatter for numbers, dates and times, always in the
// invariant form (point as decimal separator, "/" and ":" as date and time separators,
// English month and day names), never the system locale.
//
// Numbers: "0" and "#" digit placeholders, ".", "," (thousands), "%", "E+00"/"E-00",
// literal characters, "\x" escapes and "quoted" literals; up to three sections
// "positive;negative;zero" (a negative value shown through the positive section gets a
// "-" in front: Format(-5, "-00.00") is "--05.00"). The value is rounded half away from
// zero on its shortest decimal text, so Format(2.675, "0.00") is "2.68".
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
// A text that is a number (as CDbl reads it) is formatted as that number; any other text
// is returned unchanged.
QString Format(const QString& text, const QString& pattern);

// A date text as the program writes it ("5/17/1960", "17/5/1960", "1960-05-17",
// "17 May 1960", optionally followed by a time "14:30" or "2:30 PM"): day and month in
// the order given by dayMonthOrder when the text leaves it open. nullopt when it is no
// valid date.
std::optional<QDateTime> CDate(const QString& text, bool dayMonthOrder);

// English month names ("January"...) and their three-letter forms, 1-based.
QString monthName(int month, bool abbreviated);

}  // namespace platform
