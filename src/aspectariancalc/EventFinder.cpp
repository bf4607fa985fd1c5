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
    const double day = std::floor(jd + 0.5);
    if (!std::isfinite(day) || std::fabs(day) > 1e9)
        return false;
    int y = 0, m = 0, d = 0;
    QDate::fromJulianDay(qint64(day)).getDate(&y, &m, &d);
    if (!(y >= 1 && y <= 9999))
        return false;
    static constexpr char Months[] = "JanFebMarAprMayJunJulAugSepOctNovDec";
    const char written[11] = { char('0' + d / 10), char('0' + d % 10), ' ', Months[3 * (m - 1)],
        Months[3 * (m - 1) + 1], Months[3 * (m - 1) + 2], ' ', char('0' + y / 1000), char('0' + y / 100 % 10),
        char('0' + y / 10 % 10), char('0' + y % 10) };
    std::copy(std::begin(written), std::end(written), std::begin(text));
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
