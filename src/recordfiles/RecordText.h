#pragma once
// The texts in which the record windows show and read record values: dates in the
// program's date order (month-day or day-month, core::Run), never the system's; singles in
// their shortest decimal text. Qt Core only.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

namespace recordfiles {

// A date serial as a general date: "3/14/1950" (or "14/3/1950"), followed by the time of
// day ("2:30:00 PM") when it has one; serial 0 (30 December 1899) shows its time alone,
// "12:00:00 AM". "" for a value that is no usable date (not finite, beyond year 9999).
QString generalDateText(double serial);
// "" for 0 (no date), else generalDateText.
QString dateOrEmpty(double serial);
// A typed date in the program's date order ("3/14/1950", "1950-03-14", "14 Mar 1950",
// optionally with a time); nullopt when it is no date.
std::optional<QDateTime> typedDate(const QString& text);
// The serial of a typed date; nullopt when it is no date.
std::optional<double> typedDateSerial(const QString& text);
// "yyyy-mm-dd", the sortable form of a date.
QString sortDateText(const QDate& date);
// A single as its shortest decimal text ("6", "-3.5"); "" when it is not finite.
QString singleText(float value);

} // namespace recordfiles
