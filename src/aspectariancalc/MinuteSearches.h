#pragma once
// The minute searches of the aspectarian's event finder: where within the hour that the
// hourly tables name an event falls, found on finer values than their single-precision
// samples. On the places (placedMinute: ingresses, longitude aspects and parallels, to a
// second), on the motion (motionTurns: the minutes a station turns) and, for a point
// whose motion is not known, on the longitudes minute by minute (Find_Station_Minute,
// EventFinder.h). Each looks up only the instants it needs; what it finds does not depend
// on the bounds that spare it lookups.
#include "aspectariancalc/EventFinder.h"

#include <QString>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace aspectariancalc {

// How a function f of an instant, from the places, can bend: how fast its motion can change
// (degrees a day per day; 0: not known) and how far it can step at the seams of the place
// lookup within an hour. The seams of the tables' polynomials lie on whole hours (UT); where
// onHours, f steps nowhere else (the Sun's and the Node's declinations also step where the
// single-precision mean obliquity they are formed with steps, at any instant).
struct Bend {
    double change = 0, seams = 0;
    bool onHours = false;
};

// How far f's values can stray from the one polynomial between two seams, degrees: the
// rounding of an instant into its table's steps (a microsecond at most over the tables'
// three centuries: under 1e-9 degree at under 40 degrees a day for a pair) and of the
// degrees themselves, and the rounding of the line read, far below this.
inline constexpr double Rounding_Stray = 1e-8;

// Whether a whole hour (UT) lies within a third of a second of instant t (the seams lie on
// whole hours to within 4 ms); every instant outside (0, 1e9) counts as near one.
inline bool nearWholeHour(double t)
{
    constexpr double Slack = 1e-4; // hours
    return !(t > 0 && t < 1e9) || std::int64_t(t * 24 - Slack) != std::int64_t(t * 24 + Slack);
}

// Where the whole hours (UT) lie about two instants t0 < t1: near t0, near t1 (as
// nearWholeHour), or between the two farther from both.
struct HoursNear {
    bool atStart, atEnd, between;
};
inline HoursNear hoursNear(double t0, double t1)
{
    constexpr double Slack = 1e-4; // hours
    const bool atStart = nearWholeHour(t0), atEnd = nearWholeHour(t1);
    return { atStart, atEnd,
        atStart || atEnd ? std::int64_t(t0 * 24 + Slack) != std::int64_t(t1 * 24 - Slack)
                         : std::int64_t(t0 * 24) != std::int64_t(t1 * 24) };
}

// The straight line through f's values f0, f1 at instants t0 < t1, to read f's sign off
// between them: f lies within change / 2 (t - t0) (t1 - t) of it, and within its seams'
// steps of that where a seam may lie between them or at t. A seam on an end only moves
// that end's value, by at most its step: the line by that step times the end's weight at
// t. Else f keeps within its rounding of the line.
class LineReading {
public:
    LineReading(double t0, double f0, double t1, double f1, const Bend& bend)
        : t0_(t0)
        , t1_(t1)
        , f0_(f0)
        , slope_((f1 - f0) / (t1 - t0))
        , halfChange_(bend.change / 2)
        , seams_(bend.seams)
        , known_(bend.change > 0)
    {
        const HoursNear ends = hoursNear(t0, t1);
        seamsAtEnds_ = bend.onHours && !ends.between;
        startSeams_ = ends.atStart ? bend.seams / (t1 - t0) : 0;
        endSeams_ = ends.atEnd ? bend.seams / (t1 - t0) : 0;
    }

    // Whether f is below zero at t (t0 < t < t1); nothing where the line lies nearer zero
    // than f can stray from it.
    std::optional<bool> negativeAt(double t) const
    {
        if (!known_)
            return std::nullopt;
        const double d0 = t - t0_, d1 = t1_ - t;
        const double line = f0_ + slope_ * d0;
        const double bent = halfChange_ * d0 * d1;
        double stray = bent + seams_;
        if (std::fabs(line) <= stray && seamsAtEnds_ && !nearWholeHour(t))
            stray = bent + Rounding_Stray + startSeams_ * d1 + endSeams_ * d0;
        if (line > stray)
            return false;
        if (line < -stray)
            return true;
        return std::nullopt;
    }

private:
    double t0_, t1_, f0_, slope_, halfChange_, seams_;
    double startSeams_ = 0, endSeams_ = 0; // an end's seams over the time between the ends
    bool known_;
    bool seamsAtEnds_ = false; // steps only at seams, none between the ends (but near them)
};

// How f of a search on the places of point i (and of j > 0 in transit-transit mode, as a
// difference or a sum) can bend: their longitudes, or (second) their declinations or
// latitudes; no bend where no bounds are given.
Bend placeBend(const PlaceChangeBounds* bounds, int i, int j, bool second);

// Where f (of an instant, from the places) changes sign within hour h of the day from
// chartJD, or else within the hour before or after it (of the same day): the minute of the
// change counted from the start of hour h (below 0 or above 60 in a neighbouring hour),
// bisected to a second. The hourly samples are single-precision (a longitude is coarse to
// 3e-5 degree, which a slow body takes minutes to cross), so the hour they find can be the
// one next to the event, and their straight line strays where f turns within the hour.
// Nothing where f is not known or does not change sign there: the caller keeps its
// straight-line minute.
// With a bend, the sign of f at an instant of the bisection is read off the straight line
// between the nearest instants looked up on either side where that line lies farther from
// zero than f can stray from it; only the others are looked up. The minute is the same.
template <class F> std::optional<double> placedMinute(double chartJD, int h, const Bend& bend, const F& f)
{
    const double start = chartJD + h / 24.0;
    for (const int k : { h, h - 1, h + 1 }) {
        if (k < 0 || k > 23)
            continue;
        double a = chartJD + k / 24.0, b = a + 1.0 / 24;
        const std::optional<double> fa = f(a), fb = f(b);
        if (!fa || !fb)
            return std::nullopt;
        if ((*fa < 0) == (*fb < 0))
            continue;
        const bool aNegative = *fa < 0;
        // The instants looked up nearest the sign change, on its two sides.
        double before = a, fBefore = *fa, after = b, fAfter = *fb;
        LineReading reading(before, fBefore, after, fAfter, bend);
        while (b - a > 1.0 / 86400) {
            const double middle = (a + b) / 2;
            bool negative;
            if (const auto read = reading.negativeAt(middle)) {
                negative = *read;
            } else {
                const std::optional<double> fm = f(middle);
                if (!fm)
                    return std::nullopt;
                negative = *fm < 0;
                if (negative == aNegative) {
                    before = middle;
                    fBefore = *fm;
                } else {
                    after = middle;
                    fAfter = *fm;
                }
                reading = LineReading(before, fBefore, after, fAfter, bend);
            }
            (negative == aNegative ? a : b) = middle;
        }
        return ((a + b) / 2 - start) * 1440;
    }
    return std::nullopt;
}

// The time of an event M minutes from the start of hour h, M as placedMinute gives it (in
// hour h or a neighbouring one of the day).
EventTime placedTime(double M, int h);

// A minute of an hour and the motion there (degrees a day).
struct MinuteMotion {
    int minute;
    double motion;
};

// The turns of point's motion among the minutes from `a` to `b` of the hour from `start`
// (their motions known): the minutes t at which the motion's sign (0 counting as direct)
// differs from that of the last minute before with a motion, as brackets (t - 1 minute,
// t), appended in order. With a bound B on how fast the motion changes (degrees a day per
// day), a motion m keeps its sign for the minutes nearer than |m| / B: where both ends keep
// one sign across the minutes between, these hold no turn; elsewhere the minutes are
// halved. Without a bound, or where a minute has no motion, each minute is looked up in
// turn.
void motionTurns(const MotionLookup& motion, int point, double bound, double start, MinuteMotion a, MinuteMotion b,
    std::vector<std::pair<double, double>>& turns);

} // namespace aspectariancalc
