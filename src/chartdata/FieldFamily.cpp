/*
 * Applies the rules for typed and spun date and time fields: which keys pass, how an hour becomes
 * its 12-hour form, and how a value one step out of range carries into the next larger field. The
 * carries run upward: minuteCarry moves the hour and, across midnight, calls stepDay, which goes
 * through dayCarry to monthCarry, which may change the year. The state lives in the fields
 * themselves, apart from one property that hourRule keeps on the hour field.
 */
#include "chartdata/FieldFamily.h"

#include "platform/Conversions.h"
#include "platform/GeneralHelpers.h"
#include "platform/UiServices.h"
#include "platform/ui/FormKit.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/SpinButton.h"
#include "platform/ui/TextBox.h"

#include <QFontMetricsF>
#include <QFrame>
#include <QObject>
#include <QVariant>
#include <algorithm>
#include <cmath>

namespace chartdata {

using platform::ui::OptionButton;
using platform::ui::SpinButton;
using platform::ui::TextBox;

// Each key is judged alone, without a look at the text already in the field. Code 8 is backspace
// and has to pass, or a filtered field could not be corrected.
int filterKey(KeyFilter filter, int keyAscii)
{
    const bool digit = keyAscii >= '0' && keyAscii <= '9';
    switch (filter) {
    case KeyFilter::None:
        return keyAscii;
    case KeyFilter::Digits:
        return keyAscii == 8 || digit ? keyAscii : 0;
    case KeyFilter::Decimal:
        return keyAscii == 8 || keyAscii == '.' || digit ? keyAscii : 0;
    case KeyFilter::SignedDecimal:
        return keyAscii == 8 || keyAscii == '-' || keyAscii == '.' || digit ? keyAscii : 0;
    }
    return keyAscii;
}

// The handler changes the key through its reference, and a 0 written there discards it. With
// KeyFilter::None no handler is connected.
void attachField(TextBox* field, bool selectOnFocus, KeyFilter filter)
{
    field->setSelectAllOnFocus(selectOnFocus);
    if (filter != KeyFilter::None)
        QObject::connect(
            field, &TextBox::KeyPress, field, [filter](int& keyAscii) { keyAscii = filterKey(filter, keyAscii); });
}

// Rounds to the nearest whole number, halves away from zero: 2.5 gives "3" and -0.4 gives "0"
// without a sign.
QString plainNumber(double value)
{
    return QString::number(static_cast<long long>(std::llround(value)));
}

// A missing field reads as 0, so the carries can work with a DateFields that has no year.
double fieldNumber(const TextBox* field)
{
    return field ? platform::Val(field->text()) : 0;
}

namespace {
// A field as a 16-bit whole number for Days_In_Month (out-of-range values are held at
// the 16-bit bounds; Days_In_Month normalises any month).
std::int16_t field16(const TextBox* field)
{
    return platform::boundedCInt(fieldNumber(field));
}
} // namespace

// Every setText here runs the rule again from inside, so the branches that rewrite the hour return
// at once and leave the rest to that inner run. Typing 13 sets P.M., writes "1", and the inner run
// accepts the 1.
void hourRule(
    TextBox* hour, OptionButton* am, OptionButton* pm, const QString& fieldName, const QString& noNumberPrompt)
{
    // The last text the rule let stand, put back when an hour is refused.
    static constexpr char Accepted[] = "hourRuleAccepted";
    const auto warn = [&](const QString& text) {
        platform::MsgBox(text, platform::vbInformation | platform::vbOKOnly, QStringLiteral("Warning!"));
        hour->selectAllText();
    };
    const QString prompt = QStringLiteral("Please fill in a value for %1.").arg(fieldName);
    if (hour->text().isEmpty()) {
        warn(prompt);
        return;
    }
    bool ok = false;
    const double n = platform::CDbl(hour->text(), &ok);
    if (!ok) {
        warn(noNumberPrompt.isEmpty() ? prompt : noNumberPrompt);
        return;
    }
    if (n >= 24) {
        // No hour of the day: 24 is not noon, and turning it (or 25) into the 12-hour
        // clock would give a chart hours off. The field keeps the hour it had.
        const QString refused = hour->text();
        // The property is unset until an hour has been accepted; until then a refused text stays
        // in the field, selected. The refused text is copied first because the message quotes it
        // after the field has been restored.
        const QVariant before = hour->property(Accepted);
        if (before.isValid())
            hour->setText(before.toString()); // runs the rule again on an hour it let stand
        warn(QStringLiteral("The %1 (%2) is not an hour of the day. Please type an hour from 1 to 12, or from 0 to "
                            "23 (0 and 13 to 23 are turned into A.M. and P.M.).")
                 .arg(fieldName, refused));
        return;
    }
    if (n == 0) {
        // Midnight: 12 A.M. (left as it was, a P.M. half would make it noon).
        if (am)
            am->setValue(true);
        hour->setText(QStringLiteral("12")); // runs the rule again: 12 stays
        return;
    }
    bool ok2 = false;
    const double again = platform::CDbl(hour->text(), &ok2);
    if (ok2 && again > 12) {
        if (pm)
            pm->setValue(true);
        hour->setText(plainNumber(again - 12)); // runs the rule again (13 -> 1)
        return;
    }
    // Converted hours get here only through the inner run, so what is remembered is the converted
    // text, not the 13 or 0 that was typed.
    hour->setProperty(Accepted, hour->text());
}

void monthCarry(const DateFields& date)
{
    if (!date.month)
        return;
    if (date.month->text() == QLatin1String("13")) {
        date.month->setText(QStringLiteral("1"));
        if (date.year)
            date.year->setText(plainNumber(fieldNumber(date.year) + 1));
    } else if (date.month->text() == QLatin1String("0")) {
        date.month->setText(QStringLiteral("12"));
        if (date.year)
            date.year->setText(plainNumber(fieldNumber(date.year) - 1));
    }
    // Runs after the month and year are final, since the length of February depends on the year.
    // Moving from March 31 to month 2 in 2001 leaves day 28.
    if (date.day) {
        const int d = platform::Days_In_Month(field16(date.year), field16(date.month));
        if (fieldNumber(date.day) > d)
            date.day->setText(plainNumber(d));
    }
}

void dayCarry(const DateFields& date)
{
    if (!date.day || !date.month)
        return;
    const int d = platform::Days_In_Month(field16(date.year), field16(date.month));
    if (fieldNumber(date.day) == d + 1) {
        // The day becomes 1 before the month moves, so monthCarry has nothing to shorten. April 31
        // becomes day 1, month 5.
        date.day->setText(QStringLiteral("1"));
        date.month->setText(plainNumber(fieldNumber(date.month) + 1));
        monthCarry(date);
    } else if (date.day->text() == QLatin1String("0")) {
        // Here the month moves first, because the new day is the length of the month arrived at.
        // Day 0 of March 2000 gives month 2 and day 29; day 0 of January gives December 31 of the
        // year before.
        date.month->setText(plainNumber(fieldNumber(date.month) - 1));
        monthCarry(date);
        date.day->setText(plainNumber(platform::Days_In_Month(field16(date.year), field16(date.month))));
    }
}

void stepDay(const DateFields& date, int direction)
{
    if (!date.day)
        return;
    date.day->setText(plainNumber(fieldNumber(date.day) + direction));
    dayCarry(date);
}

void minuteCarry(const TimeFields& time, const DateFields& date)
{
    if (!time.minute || !time.hour)
        return;
    int direction = 0;
    if (time.minute->text() == QLatin1String("60"))
        direction = 1;
    else if (time.minute->text() == QLatin1String("-1"))
        direction = -1;
    if (direction == 0)
        return;
    time.minute->setText(direction > 0 ? QStringLiteral("0") : QStringLiteral("59"));

    // The clock on 24 hours: 12 A.M. is hour 0, 12 P.M. hour 12.
    const bool pm = time.pm && time.pm->Value();
    const int h12 = int(std::lround(fieldNumber(time.hour)));
    // Folding by 12 turns hour 12 into 0 before the P.M. half is added. 11 P.M. stepped forward
    // gives 11 + 12 + 1 = 24, so hour 0 of the next day, shown as 12 A.M.; 12 A.M. stepped back
    // gives -1, so 23, shown as 11 P.M. of the day before.
    int h24 = ((h12 % 12) + 12) % 12 + (pm ? 12 : 0) + direction;
    int dayStep = 0;
    if (h24 >= 24) {
        h24 -= 24;
        dayStep = 1;
    } else if (h24 < 0) {
        h24 += 24;
        dayStep = -1;
    }
    const int shown = h24 % 12 == 0 ? 12 : h24 % 12;
    time.hour->setText(plainNumber(shown));
    if (h24 >= 12) {
        if (time.pm)
            time.pm->setValue(true);
    } else if (time.am) {
        time.am->setValue(true);
    }
    if (dayStep != 0)
        stepDay(date, dayStep);
}

// Only the day field may be missing; the hour field is required.
void timeOrbHourCarry(TextBox* hour, TextBox* day)
{
    if (fieldNumber(hour) == 24) {
        hour->setText(QStringLiteral("0"));
        if (day)
            day->setText(plainNumber(fieldNumber(day) + 1));
    } else if (hour->text() == QLatin1String("-1")) {
        if (day)
            day->setText(plainNumber(fieldNumber(day) - 1));
        hour->setText(QStringLiteral("23"));
    }
}

void timeOrbMinuteCarry(TextBox* minute, TextBox* hour)
{
    if (minute->text() == QLatin1String("60")) {
        minute->setText(QStringLiteral("0"));
        if (hour)
            hour->setText(plainNumber(fieldNumber(hour) + 1));
    } else if (minute->text() == QLatin1String("-1")) {
        minute->setText(QStringLiteral("59"));
        if (hour)
            hour->setText(plainNumber(fieldNumber(hour) - 1));
    }
}

} // namespace chartdata
