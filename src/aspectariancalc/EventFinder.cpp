// The public entry points of the aspectarian's event finder (EventFinder.h): the day's
// events (the finder itself is DayFinder.h), the engine's lookups it is given, and the
// date and time texts of its lines.
#include "aspectariancalc/EventFinder.h"

#include "aspectariancalc/DayFinder.h"
#include "engine/Context.h"
#include "engine/Formatting.h"
#include "engine/PositionLookup.h"
#include "platform/Format.h"

#include <QDate>
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace aspectariancalc {

double Crossing_Fraction(double a0, double a1, double b0, double b1)
{
    const double denominator = (a1 - a0) - (b1 - b0);
    if (denominator == 0)
        return -1;
    const double t = (b0 - a0) / denominator;
    return std::isfinite(t) ? t : -1;
}

bool eventDateChars(double jd, char (&text)[11])
{
    // The Julian days of 1 January 1 and 31 December 9999 (Gregorian, as QDate counts).
    constexpr double First_Day = 1721426, Last_Day = 5373484;
    // The day is floor(jd + 0.5): in that range the whole part of a positive number.
    const double noonAfter = jd + 0.5;
    if (!(noonAfter >= First_Day && noonAfter < Last_Day + 1))
        return false;
    // The Gregorian date in whole numbers, the year counted from 1 March: 400-year eras of
    // 146,097 days, years of 365 days with a leap day every fourth but the hundredth (not
    // the four hundredth), months of 153 days a five.
    const int z = int(noonAfter) - 1721120; // days since 1 March 0
    const int era = z / 146097, dayOfEra = z % 146097;
    const int yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int monthFromMarch = (5 * dayOfYear + 2) / 153;
    const int d = dayOfYear - (153 * monthFromMarch + 2) / 5 + 1;
    const int m = monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9;
    const int y = 400 * era + yearOfEra + (m <= 2);
    static constexpr char Months[] = "JanFebMarAprMayJunJulAugSepOctNovDec";
    text[0] = char('0' + d / 10);
    text[1] = char('0' + d % 10);
    text[2] = ' ';
    std::copy_n(Months + 3 * (m - 1), 3, text + 3);
    text[6] = ' ';
    text[7] = char('0' + y / 1000);
    text[8] = char('0' + y / 100 % 10);
    text[9] = char('0' + y / 10 % 10);
    text[10] = char('0' + y % 10);
    return true;
}

QString eventDateText(double jd)
{
    char text[11];
    if (eventDateChars(jd, text))
        return QString::fromLatin1(text, 11);
    const double day = std::floor(jd + 0.5);
    if (!std::isfinite(day) || std::fabs(day) > 1e9)
        return QStringLiteral("?? ??? ????");
    const QDate date = QDate::fromJulianDay(qint64(day));
    return engine::twoDigits(date.day()) + QLatin1Char(' ') + platform::monthName(date.month(), true) + QLatin1Char(' ')
        + QString::number(date.year()).rightJustified(4, QLatin1Char('0'));
}

QString eventTimeText(double M, int h)
{
    return timeText(eventTime(M, h));
}

Events dayEvents(const DayInput& day, std::array<std::int16_t, core::Num_Points + 1>& Station_Count,
    const LongitudeLookup& lookup, const MotionLookup& motion, const PlaceLookup& place)
{
    return DayFinder(day, Station_Count, lookup, motion, place).run();
}

QStringList Find_Day_Events(const DayInput& day, std::array<std::int16_t, core::Num_Points + 1>& Station_Count,
    const LongitudeLookup& lookup, const MotionLookup& motion, const PlaceLookup& place)
{
    const EventText text(day.Planet_Names);
    QStringList lines;
    for (const Event& e : dayEvents(day, Station_Count, lookup, motion, place))
        lines << text.line(e, QLatin1Char(' '));
    return lines;
}

LongitudeLookup geoLongitudeLookup(
    engine::Context& context, const engine::Zodiac& zodiac, engine::PointPositions& positions)
{
    return [&context, zodiac, &positions](double jd, int point) -> std::optional<double> {
        if (!engine::ephemerisCovers(jd))
            return std::nullopt;
        engine::Get_Positions(
            context, zodiac, jd, engine::Centre::Geo, engine::onePoint(point), engine::LookupTarget::into(positions));
        return positions.Planet_Long[std::size_t(point)];
    };
}

MotionLookup geoMotionLookup(engine::Context& context, const engine::Zodiac& zodiac)
{
    return [&context, zodiac](double jd, int point) {
        return engine::Coordinate_At(
            context, zodiac, jd, point, engine::Centre::Geo, engine::Component::Longitude, engine::Quantity::Motion);
    };
}

PlaceLookup precisePlaceLookup(engine::Context& context, const engine::Zodiac& zodiac)
{
    return [&context, zodiac](double jd, int point, engine::Centre centre, engine::Component component) {
        return engine::Coordinate_At(context, zodiac, jd, point, centre, component, engine::Quantity::PrecisePlace);
    };
}

} // namespace aspectariancalc
