#include "engine/Formatting.h"

#include "core/AppState.h"
#include "engine/AngleMath.h"
#include "engine/Calendar.h"
#include "engine/EngineState.h"
#include "platform/Conversions.h"
#include "platform/Format.h"

#include <QChar>
#include <algorithm>
#include <cmath>

namespace engine {

// Reduce_To_360 of an angle not strictly between 0 and 360.
double reduceFromOutsideTurn(double angle)
{
    if (angle >= 0)
        return withinFullTurn(angle - 360 * Int(angle / 360));
    return withinFullTurn(angle - 360 * (Int(angle / 360) + 1) + 360);
}

QString blankText(int count)
{
    static const QString points(core::Num_Points, QLatin1Char(' '));
    static const QString labels(10 * core::Num_Points, QLatin1Char(' '));
    if (count == points.size())
        return points;
    if (count == labels.size())
        return labels;
    return QString(std::max(count, 0), QLatin1Char(' '));
}

QString twoDigits(double value)
{
    // Whole numbers below 100 (times, minutes, degrees in a sign) directly; the general
    // formatter gives the same text.
    if (value >= 0 && value < 100 && value == std::floor(value)) {
        const int v = int(value);
        const QChar digits[2] = { QLatin1Char(char('0' + v / 10)), QLatin1Char(char('0' + v % 10)) };
        return QString(digits, 2);
    }
    return platform::Format(value, QStringLiteral("00"));
}

namespace {

// Int(v + 0.5), with 60 or more held at 59: minutes never carry into the next degree.
double wholeMinutes(double rawMinutes)
{
    const double m = Int(rawMinutes + 0.5);
    return m >= 60 ? 59 : m;
}

} // namespace

DegSignMin Split_Deg_Sign_Min(double z)
{
    DegSignMin d;
    d.wholeDegrees = Int(z);
    d.sign = Int(d.wholeDegrees / 30) + 1;
    // The rounding to hundredths repairs remainders such as 44 / 30 that come out as 13.999...
    const double inSign = (d.wholeDegrees / 30 - Int(d.wholeDegrees / 30)) * 30;
    d.signDegrees = Int(Int(inSign * 100 + 0.5) / 100);
    d.rawMinutes = (z - d.wholeDegrees) * 60;
    d.minutes = wholeMinutes(d.rawMinutes);
    return d;
}

double shownLongitude(double z)
{
    return z == -32768 || !(std::fabs(z) < 1e6) ? 0 : z;
}

QString Format_Deg_Sign_Min(double z)
{
    const DegSignMin d = Split_Deg_Sign_Min(shownLongitude(z));
    return twoDigits(d.signDegrees) + QChar(static_cast<char16_t>(128 + static_cast<int>(d.sign)))
        + twoDigits(d.minutes);
}

QString Format_Decl_Deg_Min(double value)
{
    const double a = std::fabs(value);
    const double whole = Int(a);
    const double minutes = wholeMinutes((a - whole) * 60);
    const QLatin1Char letter(value >= 0 ? 'N' : 'S');
    return twoDigits(whole) + QLatin1Char(' ') + letter + QLatin1Char(' ') + twoDigits(minutes);
}

DateAndTime JD_To_Date_and_Time(double instant, DateOrder order)
{
    const QString date = JD_To_Date_Text(instant, order);
    // The hours count from 0h of the civil day that holds the instant.
    const double dayStart = Int(instant + 0.5) - 0.5;
    const double h = (instant - dayStart) * 24;
    const double packed = Decimal_To_DegMin(h);
    double hours = Int(packed);
    double minutes = platform::roundHalfEven((packed - hours) * 100);
    if (minutes == 60) {
        hours += 1;
        minutes = 0;
    }
    DateAndTime r { date, twoDigits(hours) + QLatin1Char(':') + twoDigits(minutes) };

    if (r.time == QLatin1String("24:00")) {
        // Midnight rounds into the next day; its date is written in the same order.
        r.time = QStringLiteral("00:00");
        r.date = JD_To_Date_Text(dayStart + 1 + 0.5, order);
    }
    return r;
}

QString Make_Caption_Prefix()
{
    return QStringLiteral("Calvorin_Pro [TM] - (version ") + core::Config.Version_Text + QStringLiteral(") - ");
}

} // namespace engine
