/*
 * Narrows events from an hour to a minute and turns the minutes found into clock times. For
 * searches on places, placeBend supplies the limits that let placedMinute skip lookups, and
 * placedTime converts its answer. For stations, motionTurns brackets sign changes of a known
 * motion, while Find_Station_Minute infers the turn from longitudes alone. The functions share no
 * state, and a lookup may return nothing.
 */
#include "aspectariancalc/MinuteSearches.h"

#include "core/AppState.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace aspectariancalc {

Bend placeBend(const PlaceChangeBounds* bounds, int i, int j, bool second)
{
    if (!bounds)
        return {};
    const PointValues& change = second ? bounds->second : bounds->longitude;
    const auto withObliquity = [second](int p) { return second && (p == core::Sun_Point || p == core::Node_Point); };
    Bend bend { change[i], bounds->seam[i], !withObliquity(i) && !withObliquity(j) };
    if (j > 0) {
        const double other = change[j];
        // A sum or difference can bend as fast as both points together, so the bounds add. A
        // partner's 0 makes the pair's change 0, and then no sign is read off a line.
        bend.change = other > 0 ? bend.change + other : 0;
        bend.seams += bounds->seam[j];
    }
    return bend;
}

EventTime placedTime(double M, int h)
{
    // floor, not truncation, sends negative minutes to the hour before: M = -5 from hour 10 gives
    // hour 9 and minute 55. Past the day's ends the hour is clamped and eventTime holds the
    // minutes.
    const int hour = std::clamp(h + int(std::floor(M / 60)), 0, 23);
    return eventTime(M - 60 * (hour - h), hour);
}

void motionTurns(const MotionLookup& motion, int point, double bound, double start, MinuteMotion a, MinuteMotion b,
    std::vector<std::pair<double, double>>& turns)
{
    if (bound > 0 && b.minute - a.minute > 1) {
        // Counts the whole minutes strictly nearer than |m| / bound. A motion of 0.01 with a bound
        // of 0.5 lasts 28.8 minutes, so 28 are kept; two such ends cover the 56 minutes inside a
        // gap of 57.
        const auto keeps = [bound](double m) { return std::ceil(std::fabs(m) * 1440 / bound) - 1; };
        if ((a.motion < 0) == (b.motion < 0) && keeps(a.motion) + keeps(b.motion) >= b.minute - a.minute - 1)
            return;
        const int middle = (a.minute + b.minute) / 2;
        // The earlier half goes first, which keeps the turns in time order. A middle without a
        // motion drops to the scan below.
        if (const auto mm = motion(start + middle / 1440.0, point)) {
            motionTurns(motion, point, bound, start, a, { middle, *mm }, turns);
            motionTurns(motion, point, bound, start, { middle, *mm }, b, turns);
            return;
        }
    }
    double previous = a.motion;
    for (int minute = a.minute + 1; minute <= b.minute; ++minute) {
        const double t = start + minute / 1440.0;
        const auto m = minute == b.minute ? std::optional<double>(b.motion) : motion(t, point);
        if (!m)
            continue;
        if ((previous < 0) != (*m < 0))
            turns.push_back({ t - 1.0 / 1440, t });
        previous = *m;
    }
}

StationTime Find_Station_Minute(int Hour, int Point, int Kind, double chartJD, const LongitudeLookup& lookup)
{
    StationTime result { Hour, 0 };
    double previous = 0;
    bool havePrevious = false;
    // Samples at minutes -60, 0 and 60 for the fall-back.
    std::array<std::optional<double>, 3> marks;
    for (int m = -60; m <= 60; ++m) {
        const double t = chartJD + Hour / 24.0 + m / 1440.0;
        const std::optional<double> found = lookup ? lookup(t, Point) : std::nullopt;
        if (found && m % 60 == 0)
            marks[m / 60 + 1] = *found;
        if (!havePrevious) {
            // The first sample only sets the start (a lookup outside the ephemeris has none).
            if (found) {
                previous = *found;
                havePrevious = true;
            }
            continue;
        }
        // The resulting step of 0 counts as the old way for either kind, so a gap cannot end the
        // search.
        const double L = found ? *found : previous; // outside the ephemeris: unchanged
        // The step across 0 Aries counts the short way round, in either direction.
        double step = L - previous;
        if (step > 180)
            step -= 360;
        else if (step < -180)
            step += 360;
        const bool oldWay = Kind == Turns_Retrograde ? step >= 0 : step <= 0;
        if (oldWay) {
            previous = L;
            continue;
        }
        // The minute before the reversing step is reported: m = -10 gives -11, which is minute 49
        // of the hour before.
        int minute = m - 1;
        if (minute < 0) {
            result.Station_Hour -= 1;
            minute += 60;
        }
        result.Station_Minute = minute;
        return result;
    }
    // No step the other way: where the motion, linear over the two hours (the hour before
    // centred on minute -30, the hour itself on minute 30), passes zero within the hour.
    if (marks[0] && marks[1] && marks[2]) {
        const auto wrap = [](double d) { return d > 180 ? d - 360 : d < -180 ? d + 360 : d; };
        const double v1 = wrap(*marks[1] - *marks[0]), v2 = wrap(*marks[2] - *marks[1]);
        // Equal motions have no crossing and would divide by zero; minute 0 then stands. With v1 =
        // 0.03 and v2 = -0.01 the zero falls at -30 + 60 * 0.75 = 15.
        if (v1 != v2) {
            const double zero = -30 + 60 * v1 / (v1 - v2);
            if (zero >= 0 && zero < 60)
                result.Station_Minute = int(zero);
        }
    }
    return result;
}

} // namespace aspectariancalc
