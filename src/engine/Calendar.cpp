#include "engine/Calendar.h"

#include "engine/AngleMath.h"
#include "platform/Conversions.h"

#include <cmath>

namespace engine {

// The Julian day number of a typed date: Julian calendar through 15 October 1582 (day
// number 2299171), Gregorian from the 16th on. Shared with the chart angles.
double typedDateDayNumber(double year, double month, double day)
{
    const double a = (year + 4800) * 12 + month - 3;
    double j = Int((2 * (a - Int(a / 12) * 12) + 7 + 365 * a) / 12) + day + Int(a / 48) - 32083;
    if (j > 2299171)
        j = j + Int(a / 4800) - Int(a / 1200) + 38;
    return j;
}

double Date_To_JD(double month, double day, double year)
{
    return typedDateDayNumber(year, month, day);
}

namespace {

// "05" for 5, "12" for 12: the number with a leading 0 below 10.
QString monthDayText(double v)
{
    const QString t = QString::number(static_cast<long long>(v));
    return v < 10 && v >= 0 ? QStringLiteral("0") + t : t;
}

// The last four characters of the runtime's number text (" 1999" -> "1999", " 999" stays " 999").
QString yearText(double v)
{
    return platform::Str(v).right(4);
}

} // namespace

QString JD_To_Date_Text(double jd, DateOrder order)
{
    // Fliegel and Van Flandern, Gregorian calendar throughout.
    double l = Int(jd + 0.5) + 68569;
    const double n = Int(4 * l / 146097);
    l = l - Int((146097 * n + 3) / 4);
    const double i = Int(4000 * (l + 1) / 1461001);
    l = l - Int(1461 * i / 4) + 31;
    const double j = Int(80 * l / 2447);
    const double day = l - Int(2447 * j / 80);
    l = Int(j / 11);
    const double month = j + 2 - 12 * l;
    const double year = 100 * (n - 49) + i + l;

    // Whole numbers of the calendar's ranges (every day the tables serve and far beyond)
    // written straight away: what the general way below writes for them.
    if (month >= 1 && month <= 12 && day >= 1 && day <= 31 && year >= 100 && year <= 9999 && year == std::floor(year)) {
        const int mm = int(month), dd = int(day), yy = int(year);
        const bool dayFirst = order == DateOrder::DayMonth;
        const int a = dayFirst ? dd : mm, b = dayFirst ? mm : dd;
        const char text[10] = { char('0' + a / 10), char('0' + a % 10), '/', char('0' + b / 10), char('0' + b % 10),
            '/', yy >= 1000 ? char('0' + yy / 1000) : ' ', char('0' + yy / 100 % 10), char('0' + yy / 10 % 10),
            char('0' + yy % 10) };
        return QString::fromLatin1(text, 10);
    }
    const QString m = monthDayText(month), d = monthDayText(day), y = yearText(year);
    const QString text = order == DateOrder::DayMonth ? d + QLatin1Char('/') + m + QLatin1Char('/') + y
                                                      : m + QLatin1Char('/') + d + QLatin1Char('/') + y;
    qsizetype lead = 0;
    while (lead < text.size() && text.at(lead) == QLatin1Char(' '))
        ++lead;
    return text.mid(lead);
}

} // namespace engine
