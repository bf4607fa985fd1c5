#include "engine/MotionReadout.h"

#include "core/AppState.h"
#include "engine/Calendar.h"
#include "engine/Context.h"
#include "engine/EngineState.h"
#include "engine/Formatting.h"
#include "engine/Interpolation.h"
#include "engine/PositionLookup.h"
#include "engine/StationTiming.h"
#include "platform/Conversions.h"
#include "platform/Format.h"

#include <array>
#include <cmath>
#include <optional>

namespace engine {

namespace {

constexpr int N = core::Num_Points;
constexpr int Last_Search_Day = 37000;

// The point's lookup in the frame; false when the instant was refused (the station
// searches test the range first, so only the daily delta meets a refusal).
bool lookUp(Context& context, const ReadoutChart& r, const Zodiac& zodiac, double jd, std::int16_t point, Frame frame)
{
    return Get_Positions(context, zodiac, jd, frame == Frame::Heliocentric ? Centre::Helio : Centre::Geo,
        onePoint(point), LookupTarget::into(r.chart.Positions));
}

QChar markAt(const QString& marks, int point)
{
    return point >= 1 && point <= marks.size() ? marks.at(point - 1) : QLatin1Char(' ');
}

// The looked-up position of a point as the readout writes it: "15.5000 leo" for the
// longitude (whole minutes), "12.2500N" for a declination or latitude.
QString positionText(const ReadoutChart& r, std::int16_t point, std::int16_t coordinate)
{
    if (coordinate == 0) {
        const DegSignMin d = Split_Deg_Sign_Min(r.chart.Positions.Planet_Long[point]);
        const int code = int(d.sign);
        const QString sign
            = code >= 1 && code <= 12 ? core::Tables.Sign_Abbrevs.mid(3 * code - 3, 3).toLower() : QString();
        return platform::Format(d.signDegrees + d.minutes / 60, QStringLiteral("00.0000")) + QLatin1Char(' ') + sign;
    }
    const double value = r.chart.Positions.Planet_Decl[point];
    return platform::Format(std::fabs(value), QStringLiteral("00.0000")) + Format_Decl_Deg_Min(value).mid(3, 1);
}

// A point argument of the wheel: its number 1..N and whether it is the transit chart's.
struct WheelPoint {
    std::int16_t point;
    bool transit;
};
WheelPoint reduce(std::int16_t point)
{
    return point > N ? WheelPoint { std::int16_t(point - N), true } : WheelPoint { point, false };
}

bool hasStation(std::int16_t point, std::int16_t coordinate)
{
    if (point < 1 || point > N || point == core::Earth_Point || core::isAnglePoint(point))
        return false;
    return coordinate != 0 || (point != core::Sun_Point && point != core::Moon_Point && point != core::Node_Point);
}

// The range message for an hourly sample at t, or "" when t is inside the loaded days.
QString rangeMessage(double t, bool forward)
{
    const double first = Loaded.EphemDays.Ephem_First_Day;
    const QString which
        = forward ? QStringLiteral(" the next station occurs ") : QStringLiteral(" the previous station occurs ");
    const QString& crlf = core::Run.CRLF;
    if (t < first)
        return crlf + which + QStringLiteral("earlier than January 1, 1750");
    if (t >= first + core::Num_Ephem_Days)
        return crlf + which + QStringLiteral("later than December 31, 2049");
    if (t < 2415020.5 && !Loaded.with1750Set())
        return crlf + which + QStringLiteral("earlier than January 1, 1900");
    return {};
}

// Whether the hour step from value a to value b turns against the starting state.
bool turns(double a, double b, std::int16_t coordinate, std::int16_t state)
{
    float change;
    if (coordinate != 0) {
        change = float(b - a);
    } else {
        // Motion across 0 degrees, and a midpoint's jump of half a turn, are small motions.
        const double d = b - a;
        if (d > 200)
            a += 360;
        else if (d < -200)
            a -= 360;
        else if (d > 20)
            a += 180;
        else if (d < -20)
            a -= 180;
        change = float(b - a);
    }
    if (state == 1)
        return (change > -1 && change < 0) || (coordinate == 0 && change > 358);
    return (change > 0 && change < 1) || (coordinate == 0 && change < -358);
}

// True when the geocentric longitude moves in one direction at `before` and in the other
// at `after` (always true heliocentrically and for the second coordinate).
bool confirmTurn(Context& context, const ReadoutChart& r, const Zodiac& zodiac, double before, double after,
    std::int16_t point, std::int16_t coordinate, Frame frame)
{
    if (frame == Frame::Heliocentric || coordinate != 0)
        return true;
    auto& marks = r.chart.Positions.Natal_House_Text;
    const QChar saved = markAt(marks, point);
    // The retrograde mark a geocentric lookup leaves, "D" when it leaves none.
    const auto markOn = [&](double jd) {
        setPointMark(marks, point, QLatin1Char('D'));
        if (ephemerisCovers(jd))
            Get_Positions(context, zodiac, jd, Centre::Geo, onePoint(point), LookupTarget::into(r.chart.Positions));
        return markAt(marks, point);
    };
    const QChar first = markOn(before);
    const QChar second = markOn(after);
    setPointMark(marks, point, saved);
    return first != second;
}

// The text of a station found at ts, with its position there, into Station_Text.
void stationText(Context& context, const ReadoutChart& r, const Zodiac& zodiac, double ts, double jdRef,
    std::int16_t point, std::int16_t coordinate, bool forward, Frame frame)
{
    // The date conversion is the last one made (the ephemeris table window shows it).
    r.lastDate.Date_Text = JD_To_Date_Text(ts, dateOrderOf(r.dayMonthOrder));
    const QString date = platform::Format(r.lastDate.Date_Text, QStringLiteral("dd mmm yyyy"), r.dayMonthOrder == 1);
    const QString days = platform::Format(ts - jdRef, QStringLiteral("0.0000"));
    const QString& crlf = core::Run.CRLF;
    QString text;
    if (forward)
        text = (frame == Frame::Heliocentric ? QString() : crlf) + QStringLiteral(" days to next station = ") + days
            + QStringLiteral(" (") + date + QLatin1Char(')');
    else
        text = crlf + QStringLiteral(" days from previous station = ") + days + QStringLiteral(" (") + date
            + QLatin1Char(')');
    lookUp(context, r, zodiac, ts, point, frame);
    if (forward)
        text += crlf + QStringLiteral(" position at next station = ") + positionText(r, point, coordinate);
    else
        text += crlf + QStringLiteral(" position at previous station = ") + positionText(r, point, coordinate) + crlf;
    r.stations.Station_Text = text;
}

// The point's motion in the readout's frame (geocentric or heliocentric) and
// coordinate, where the ephemeris tables give it (points 1-17).
std::optional<double> tableMotion(Context& context, const ReadoutChart& r, const Zodiac& zodiac, double jd,
    std::int16_t point, std::int16_t coordinate, Frame frame)
{
    return Coordinate_At(context, zodiac, jd, point, frame == Frame::Heliocentric ? Centre::Helio : Centre::Geo,
        coordinate != 0 ? Component::Declination : Component::Longitude, Quantity::Motion);
}

void findStation(Context& context, const ReadoutChart& r, const Zodiac& zodiac, std::int16_t isTransit,
    std::int16_t point, std::int16_t coordinate, bool forward, Frame frame)
{
    auto& st = r.stations;
    auto& pos = r.chart.Positions;
    const auto& in = r.chart.Input;
    const bool transit = isTransit == 1;
    const double jdRef = transit ? r.chart.Angles.Transit_JD : r.chart.Angles.Natal_JD;
    const double dayNumber = transit ? Date_To_JD(in.Transit_Month, in.Transit_Day, in.Transit_Year)
                                     : Date_To_JD(in.Natal_Month, in.Natal_Day, in.Natal_Year);
    st.Station_Base_JD = forward ? dayNumber - 0.5 : dayNumber + 0.5;

    // Motion at the start: retrograde (falling) or not, from a lookup on blank marks.
    const QString savedLong = pos.Natal_House_Text, savedDecl = pos.Transit_House_Text;
    setPointMark(pos.Natal_House_Text, point, QLatin1Char(' '));
    setPointMark(pos.Transit_House_Text, point, QLatin1Char(' '));
    if (ephemerisCovers(st.Station_Base_JD))
        lookUp(context, r, zodiac, st.Station_Base_JD, point, frame);
    const bool against = coordinate == 0 ? markAt(pos.Natal_House_Text, point) == QLatin1Char('R')
                                         : markAt(pos.Transit_House_Text, point) == QLatin1Char('f');
    st.Station_Count[point] = against ? 0 : 1;
    pos.Natal_House_Text = savedLong;
    pos.Transit_House_Text = savedDecl;
    // Where the tables give the motion, the turn is where it changes sign: the motion
    // decides the starting state too.
    const std::optional<double> startMotion
        = tableMotion(context, r, zodiac, st.Station_Base_JD, point, coordinate, frame);
    if (startMotion)
        st.Station_Count[point] = *startMotion < 0 ? 0 : 1;
    const auto turned = [state = st.Station_Count[point]](
                            const std::optional<double>& m) { return m && (state == 1 ? *m < 0 : *m >= 0); };
    std::array<std::optional<double>, 25> motions;

    st.Station_Text.clear();
    const int step = forward ? 1 : -1;
    for (int d = forward ? 0 : -1; std::abs(d) <= Last_Search_Day; d += step) {
        for (int h = 0; h <= 24; ++h) {
            const double t = st.Station_Base_JD + d + h / 24.0;
            const QString outside = rangeMessage(t, forward);
            if (!outside.isEmpty()) {
                st.Station_Text = outside;
                return;
            }
            lookUp(context, r, zodiac, t, point, frame);
            st.Station_Table[0][h] = h;
            st.Station_Table_2[0][h] = h;
            st.Station_Table[point][h] = pos.Planet_Long[point];
            st.Station_Table_2[point][h] = pos.Planet_Decl[point];
            if (startMotion)
                motions[std::size_t(h)] = tableMotion(context, r, zodiac, t, point, coordinate, frame);
        }
        const double dayStart = st.Station_Base_JD + d;
        if (startMotion) {
            // The first hour step (from the start of the search) whose motion has turned,
            // narrowed to the instant of the turn.
            int later = -1;
            if (forward) {
                for (int h = 1; h <= 24 && later < 0; ++h)
                    if (turned(motions[std::size_t(h)]))
                        later = h;
            } else {
                for (int h = 23; h >= 0 && later < 0; --h)
                    if (turned(motions[std::size_t(h)]))
                        later = h;
            }
            if (later < 0)
                continue;
            const double t0 = dayStart + (forward ? later - 1 : later + 1) / 24.0, t1 = dayStart + later / 24.0;
            const auto motion
                = [&](double jd) { return tableMotion(context, r, zodiac, jd, point, coordinate, frame); };
            stationText(
                context, r, zodiac, Motion_Turn_Between(t0, t1, motion), jdRef, point, coordinate, forward, frame);
            return;
        }
        // Each day starts without a candidate, so a rejected one is never reported.
        st.Station_Text.clear();
        if (forward)
            Scan_Station_Hours_Forward(r.stations, point, coordinate);
        else
            Scan_Station_Hours_Backward(r.stations, point, coordinate);
        if (st.Station_Text.isEmpty())
            continue;
        // The hourly positions of a slow body are flat round its station, so the turning
        // hour step can lie hours from the station itself: before it in a backward search,
        // after it in a forward one. Both confirm from a whole day beyond the candidate's
        // day on that side to the other end of the day.
        const bool confirmed = forward
            ? Confirm_Station_Day(context, r, zodiac, dayStart, point, coordinate, frame) == -1
            : confirmTurn(context, r, zodiac, dayStart, dayStart + 2, point, coordinate, frame);
        if (!confirmed) {
            st.Station_Text.clear();
            continue;
        }
        stationText(context, r, zodiac, dayStart + platform::Val(st.Station_Text) / 24, jdRef, point, coordinate,
            forward, frame);
        return;
    }
}

} // namespace

QString Get_Daily_Delta_Text(Context& context, const ReadoutChart& r, const Zodiac& zodiac, std::int16_t point,
    std::int16_t coordinate, Frame frame, Errors& errors)
{
    const auto [p, transit] = reduce(point);
    if (p < 1 || p > N)
        return {};
    const bool helio = frame == Frame::Heliocentric;
    const double jd0 = transit ? r.chart.Angles.Transit_JD : r.chart.Angles.Natal_JD;
    const auto& results = r.chart.Results;
    double chartValue;
    if (coordinate == 0)
        chartValue = transit ? (helio ? results.Transit_Helio_Long[p] : results.Transit_Geo_Long[p])
                             : (helio ? results.Natal_Helio_Long[p] : results.Natal_Geo_Long[p]);
    else
        chartValue = transit ? (helio ? results.Transit_Helio_Lat[p] : results.Transit_Geo_Decl[p])
                             : (helio ? results.Natal_Helio_Lat[p] : results.Natal_Geo_Decl[p]);

    if (!lookUp(context, r, zodiac, jd0 + 1, p, frame))
        errors.push_back(outsideEphemerisError());
    double delta = (coordinate == 0 ? r.chart.Positions.Planet_Long[p] : r.chart.Positions.Planet_Decl[p]) - chartValue;
    if (coordinate == 0) {
        if (delta > 180)
            delta -= 360;
        else if (delta < -180)
            delta += 360;
    }
    const QString& crlf = core::Run.CRLF;
    QString text = crlf + QStringLiteral(" daily delta = ") + platform::Format(delta, QStringLiteral("0.0000")) + crlf;
    if (delta != 0) {
        text += QStringLiteral(" days per degree = ") + platform::Format(1 / std::fabs(delta), QStringLiteral("0.0000"))
            + crlf;
        if (!lookUp(context, r, zodiac, jd0 + 30, p, frame))
            errors.push_back(outsideEphemerisError());
    }
    text += QStringLiteral(" position in 30 days = ") + positionText(r, p, coordinate);
    if (helio)
        text += crlf;
    return text;
}

QString Get_Next_Station_Text(Context& context, const ReadoutChart& r, const Zodiac& zodiac, std::int16_t point,
    std::int16_t coordinate, Frame frame)
{
    const auto [p, transit] = reduce(point);
    if (!hasStation(p, coordinate))
        return {};
    Find_Next_Station(context, r, zodiac, transit ? 1 : 0, p, coordinate, frame);
    return r.stations.Station_Text;
}

QString Get_Previous_Station_Text(Context& context, const ReadoutChart& r, const Zodiac& zodiac, std::int16_t point,
    std::int16_t coordinate, Frame frame)
{
    const auto [p, transit] = reduce(point);
    if (!hasStation(p, coordinate))
        return {};
    Find_Previous_Station(context, r, zodiac, transit ? 1 : 0, p, coordinate, frame);
    return r.stations.Station_Text;
}

void Find_Next_Station(Context& context, const ReadoutChart& r, const Zodiac& zodiac, std::int16_t isTransit,
    std::int16_t point, std::int16_t coordinate, Frame frame)
{
    if (point >= 1 && point <= N)
        findStation(context, r, zodiac, isTransit, point, coordinate, true, frame);
}

void Find_Previous_Station(Context& context, const ReadoutChart& r, const Zodiac& zodiac, std::int16_t isTransit,
    std::int16_t point, std::int16_t coordinate, Frame frame)
{
    if (point >= 1 && point <= N)
        findStation(context, r, zodiac, isTransit, point, coordinate, false, frame);
}

void Scan_Station_Hours_Forward(StationTables& st, std::int16_t point, std::int16_t coordinate)
{
    const auto& table = coordinate == 0 ? st.Station_Table[point] : st.Station_Table_2[point];
    for (int h = 0; h <= 23; ++h) {
        if (turns(table[h], table[h + 1], coordinate, st.Station_Count[point])) {
            st.Station_Text = QString::number(h);
            return;
        }
    }
}

void Scan_Station_Hours_Backward(StationTables& st, std::int16_t point, std::int16_t coordinate)
{
    const auto& table = coordinate == 0 ? st.Station_Table[point] : st.Station_Table_2[point];
    for (int h = 23; h >= 0; --h) {
        if (turns(table[h], table[h + 1], coordinate, st.Station_Count[point])) {
            st.Station_Text = QString::number(h + 1);
            return;
        }
    }
}

std::int16_t Confirm_Station_Day(Context& context, const ReadoutChart& r, const Zodiac& zodiac, double dayJD,
    std::int16_t point, std::int16_t coordinate, Frame frame)
{
    const int k = r.stations.Station_Text == QLatin1String("24") ? 1 : 0;
    return confirmTurn(context, r, zodiac, dayJD - 1 + k, dayJD + 1 + k, point, coordinate, frame) ? -1 : 0;
}

} // namespace engine
