/*
 * Turns date serials and singles into display text, and typed text back into dates. Showing and
 * reading both take the day or month first from core::Run through dayMonthOrder(), so a date can
 * be typed in the order it is shown. Values outside the accepted range give an empty text or
 * nullopt rather than an error.
 */
#include "recordfiles/RecordText.h"

#include "core/AppState.h"
#include "platform/Conversions.h"
#include "platform/Format.h"

#include <QRegularExpression>
#include <cmath>

namespace recordfiles {

namespace {

// Serials of 1 January 100 and 31 December 9999, the dates a record may hold.
constexpr double First_Serial = -657434;
constexpr double Last_Serial = 2958466;

bool dayMonthOrder()
{
    return core::Run.Day_Month_Order == 1;
}

} // namespace

QString generalDateText(double serial)
{
    if (!std::isfinite(serial) || serial < First_Serial || serial >= Last_Serial)
        return QString();
    const QDateTime moment = platform::fromDateSerial(serial);
    const QString time = platform::Format(moment.time(), QStringLiteral("h:nn:ss AM/PM"));
    // Day 0 shows its time alone: 0.25 gives "6:00:00 AM".
    if (moment.date() == QDate(1899, 12, 30))
        return time;
    const QString date
        = platform::Format(moment.date(), dayMonthOrder() ? QStringLiteral("d/m/yyyy") : QStringLiteral("m/d/yyyy"));
    return moment.time() == QTime(0, 0) ? date : date + u' ' + time;
}

QString dateOrEmpty(double serial)
{
    return serial == 0 ? QString() : generalDateText(serial);
}

std::optional<QDateTime> typedDate(const QString& text)
{
    // A time of day alone ("12:00:00 AM", what a date never set shows) names no date.
    static const QRegularExpression trailingHour(QStringLiteral("\\d+\\s*$"));
    // Cuts at the first colon and drops the hour digits before it: "12:00:00 AM" leaves nothing
    // and is refused, while "3/14/1950 2:30 PM" leaves the date, and CDate then gets the whole
    // text.
    QString datePart = text.section(u':', 0, 0);
    if (text.contains(u':'))
        datePart.remove(trailingHour);
    if (datePart.trimmed().isEmpty())
        return std::nullopt;
    const auto moment = platform::CDate(text, dayMonthOrder());
    if (!moment || moment->date().year() < 100 || moment->date().year() > 9999)
        return std::nullopt;
    return moment;
}

std::optional<double> typedDateSerial(const QString& text)
{
    const auto moment = typedDate(text);
    if (!moment)
        return std::nullopt;
    return platform::toDateSerial(*moment);
}

QString sortDateText(const QDate& date)
{
    return platform::Format(date, QStringLiteral("yyyy-mm-dd"));
}

QString singleText(float value)
{
    return std::isfinite(value) ? platform::CStr(value) : QString();
}

} // namespace recordfiles
