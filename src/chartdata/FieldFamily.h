#pragma once
// The field family shared by every date, time and place entry of the program: select on
// focus, key filters, the hour rule, and the carries of the minute, day and month spin
// buttons (and of the time-orb filter's hour and minute). Each window wires its fields
// with these helpers; the rules are told once here.
//
// The helpers write fields with setText(), so each write runs the field's own Change at
// once (the hour rule of an hour field then runs before the carry goes on).
#include "platform/ui/FieldRows.h"

#include <QString>

class QWidget;

namespace platform::ui {
class OptionButton;
class SpinButton;
class TextBox;
} // namespace platform::ui

namespace chartdata {

enum class KeyFilter {
    None,
    Digits, // backspace and 0-9
    Decimal, // backspace, "." and 0-9
    SignedDecimal, // backspace, "-", "." and 0-9
};

// The key code a filter lets through: keyAscii itself, or 0 (the key is discarded).
int filterKey(KeyFilter filter, int keyAscii);

// Select on focus and the key filter of one field.
void attachField(platform::ui::TextBox* field, bool selectOnFocus, KeyFilter filter);

// The field-row controls (platform/ui/FieldRows.h), as the windows of this family use them.
using platform::ui::addOptionPair;
using platform::ui::addSpin;
using platform::ui::bindSpin;
using platform::ui::labelColumnWidth;

// Plain digits with a leading minus sign when negative ("0", "12", "-1").
QString plainNumber(double value);

// The hour rule, run on every change of an hour field: an emptied field (or text that is
// no number) gets the warning "Please fill in a value for <fieldName>." (title "Warning!")
// and is selected; 0 (midnight on the 24-hour clock) becomes 12 and sets A.M., whichever
// half was selected (12 P.M. would be noon); 13 to 23 lose 12 and set P.M.; 24 and above
// are refused with a message naming the field, which gets back the last hour the rule let
// stand (when it had one) and is selected. A window may warn about text that is no number
// with a prompt of its own (noNumberPrompt). fieldName: "birth hour", "transit hour".
void hourRule(platform::ui::TextBox* hour, platform::ui::OptionButton* am, platform::ui::OptionButton* pm,
    const QString& fieldName, const QString& noNumberPrompt = QString());

// The date fields of one chart, for the carries.
struct DateFields {
    platform::ui::TextBox* day = nullptr;
    platform::ui::TextBox* month = nullptr;
    platform::ui::TextBox* year = nullptr;
};
// The time fields of one chart.
struct TimeFields {
    platform::ui::TextBox* hour = nullptr;
    platform::ui::TextBox* minute = nullptr;
    platform::ui::OptionButton* am = nullptr;
    platform::ui::OptionButton* pm = nullptr;
};

// Month carry: "13" is January of the next year, "0" December of the previous one; then
// the day is kept within the month.
void monthCarry(const DateFields& date);
// Day carry: one past the month's last day is the 1st of the next month, "0" the last
// day of the previous month (with the month carry).
void dayCarry(const DateFields& date);
// Moves the date by one day (+1 or -1) through the day carry.
void stepDay(const DateFields& date, int direction);
// Minute carry: "60" is minute 0 of the next hour, "-1" minute 59 of the previous one.
// The clock is counted on the 24 hours: noon and midnight swap A.M./P.M., and crossing
// midnight moves the date by one day when date fields are given.
void minuteCarry(const TimeFields& time, const DateFields& date = {});

// The time-orb filter's carries: hour 24 is hour 0 of the next day and -1 hour 23 of the
// previous day (no lower carry on the day); minute 60 and -1 carry into the hour field,
// which is only written (it may then read 24 or -1).
void timeOrbHourCarry(platform::ui::TextBox* hour, platform::ui::TextBox* day);
void timeOrbMinuteCarry(platform::ui::TextBox* minute, platform::ui::TextBox* hour);

// Leading number of a field's text, 0 when none (as the carries read their fields).
double fieldNumber(const platform::ui::TextBox* field);

} // namespace chartdata
