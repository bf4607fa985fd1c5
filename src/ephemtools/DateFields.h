#pragma once
// The month, day and year fields with spin buttons of the workshop windows (the text
// ephemeris viewer, the ephemeris adjustment): digits only, the whole text selected on
// focus, and the folds that carry a step past the end of a month or a year into the next
// one (day 32 of January becomes 1 February, month 0 December of the year before).
#include <QDate>
#include <QString>

class QWidget;

namespace platform::ui {
class SpinButton;
class TextBox;
} // namespace platform::ui

namespace ephemtools {

struct DateFields {
    platform::ui::TextBox* month = nullptr;
    platform::ui::TextBox* day = nullptr;
    platform::ui::TextBox* year = nullptr;
    platform::ui::SpinButton* monthSpin = nullptr;
    platform::ui::SpinButton* daySpin = nullptr;
    platform::ui::SpinButton* yearSpin = nullptr;

    // The calendar date the three fields name; invalid for an impossible date (31 February,
    // month 13, an empty field).
    QDate date() const;
    void setDate(int monthValue, int dayValue, int yearValue);
};

// Makes lbl<which>Month, txt<which>Month, ud<which>Month and the same for Day and Year
// (which is "Start" or "End") on parent, at x, y in twips, in month, day, year order; the
// spin ranges reach one step past the valid values (month 0..13, day 0..32) for the folds,
// years 1500..2300. Returns the fields with their folds connected.
DateFields makeDateFields(QWidget* parent, const QString& which, int x, int y);

// The folds after a step of the day or the month spin button: day M + 1 (M the month's
// length) becomes 1 of the next month, day 0 the last day of the month before; month 13
// becomes January of the next year, month 0 December of the year before, and a day beyond
// the new month's length is cut to it.
void foldDay(const DateFields& f);
void foldMonth(const DateFields& f);

// Key filter of a number field: digits and Backspace pass, any other key is dropped.
void keepDigits(int& KeyAscii);

// A date in the program's date order as two-digit day and month and four-digit year:
// "01/15/1900", or "15/01/1900" in day-month order.
QString fixedDateText(const QDate& date);

} // namespace ephemtools
