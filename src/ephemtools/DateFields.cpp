/*
 * Builds a month, day and year row and keeps the three texts in step as the spin buttons move. The
 * text boxes hold the only state: each fold reads them through fieldNumber, writes them back
 * through setNumber, and foldDay hands a changed month on to foldMonth, which also carries the
 * year. The folds run on spin changes only, so a typed date is judged by date() alone.
 */
#include "ephemtools/DateFields.h"

#include "core/AppState.h"
#include "platform/Conversions.h"
#include "platform/GeneralHelpers.h"
#include "platform/ui/FormKit.h"
#include "platform/ui/SpinButton.h"
#include "platform/ui/TextBox.h"

#include <algorithm>
#include <cmath>

namespace ephemtools {

namespace {

using platform::ui::SpinButton;
using platform::ui::TextBox;

// The whole number a field holds, kept within a range any date field can use (a typed
// "99999999999" must not overflow the conversion).
int fieldNumber(const TextBox* box)
{
    // Clamped while still a double, as converting a non-finite or too large double to int is
    // undefined.
    const double v = platform::Val(box->text());
    if (!std::isfinite(v))
        return 0;
    return int(std::clamp(std::trunc(v), -99999.0, 99999.0));
}

int monthLength(const DateFields& f)
{
    return platform::Days_In_Month(std::int16_t(fieldNumber(f.year)), std::int16_t(fieldNumber(f.month)));
}

void setNumber(TextBox* box, int value)
{
    box->setText(QString::number(value));
}

} // namespace

QDate DateFields::date() const
{
    if (month->text().trimmed().isEmpty() || day->text().trimmed().isEmpty() || year->text().trimmed().isEmpty())
        return {};
    return QDate(fieldNumber(year), fieldNumber(month), fieldNumber(day));
}

void DateFields::setDate(int monthValue, int dayValue, int yearValue)
{
    setNumber(month, monthValue);
    setNumber(day, dayValue);
    setNumber(year, yearValue);
}

// Month 0 is matched as text, so an empty field is not taken for a step below January.
void foldMonth(const DateFields& f)
{
    const int m = fieldNumber(f.month);
    if (m == 13) {
        setNumber(f.month, 1);
        setNumber(f.year, fieldNumber(f.year) + 1);
    } else if (f.month->text() == QLatin1String("0")) {
        setNumber(f.month, 12);
        setNumber(f.year, fieldNumber(f.year) - 1);
    }
    const int length = monthLength(f);
    if (fieldNumber(f.day) > length)
        setNumber(f.day, length);
}

// From 32 December 1999 the day becomes 1 and the month 13, which foldMonth turns into January
// 2000. From 0 March 2000 the month must change first: only then does monthLength give February's
// 29.
void foldDay(const DateFields& f)
{
    const int length = monthLength(f);
    if (fieldNumber(f.day) == length + 1) {
        setNumber(f.day, 1);
        setNumber(f.month, fieldNumber(f.month) + 1);
        foldMonth(f);
    } else if (f.day->text() == QLatin1String("0")) {
        setNumber(f.month, fieldNumber(f.month) - 1);
        foldMonth(f);
        setNumber(f.day, monthLength(f));
    }
}

void keepDigits(int& KeyAscii)
{
    if (KeyAscii != 8 && (KeyAscii < '0' || KeyAscii > '9'))
        KeyAscii = 0;
}

QString fixedDateText(const QDate& date)
{
    // An invalid date gives an empty string.
    return date.toString(core::Run.Day_Month_Order == 1 ? QStringLiteral("dd/MM/yyyy") : QStringLiteral("MM/dd/yyyy"));
}

DateFields makeDateFields(QWidget* parent, const QString& which, int x, int y)
{
    DateFields f;
    struct Part {
        const char* name;
        TextBox** box;
        SpinButton** spin;
        int min, max, width;
    };
    const Part parts[] = {
        { "Month", &f.month, &f.monthSpin, 0, 13, 540 },
        { "Day", &f.day, &f.daySpin, 0, 32, 540 },
        { "Year", &f.year, &f.yearSpin, 1500, 2300, 780 },
    };
    int left = x;
    for (const Part& p : parts) {
        const QString name = QString::fromLatin1(p.name);
        platform::ui::addLabel(parent, QStringLiteral("lbl") + which + name, name, { left, y, p.width + 300, 270 });
        TextBox* box
            = platform::ui::addTextBox(parent, QStringLiteral("txt") + which + name, { left, y + 300, p.width, 360 });
        box->setSelectAllOnFocus(true);
        QObject::connect(box, &TextBox::KeyPress, box, [](int& key) { keepDigits(key); });
        auto* spin = platform::ui::placeControl(
            new SpinButton(parent), QStringLiteral("ud") + which + name, { left + p.width, y + 300, 270, 360 });
        spin->setBuddy(box);
        spin->setRange(p.min, p.max);
        *p.box = box;
        *p.spin = spin;
        left += p.width + 450;
    }
    // Connected after the loop, since each lambda copies f and needs its pointers already set.
    QObject::connect(f.daySpin, &SpinButton::Change, parent, [f] { foldDay(f); });
    QObject::connect(f.monthSpin, &SpinButton::Change, parent, [f] { foldMonth(f); });
    return f;
}

} // namespace ephemtools
