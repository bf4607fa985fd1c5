// The stations of the day finder (DayFinder.h): where a point's motion changes sign, from
// the motion lookup where it gives the motion, else from the hour's longitudes and a
// minute-by-minute search on them.
#include "aspectariancalc/DayFinder.h"
#include "aspectariancalc/MinuteSearches.h"
#include "engine/StationTiming.h"

#include <bit>
#include <cmath>
#include <initializer_list>

namespace aspectariancalc {

std::optional<double> DayFinder::motionAt(int i, int h)
{
    return motions_.get(i, h, [&]() -> std::optional<double> {
        CarriedMotions* carried = d_.Carried_Motions;
        if (h == 0 && carried && carried->jd == d_.Chart_JD && (carried->asked >> i & 1))
            return carried->given >> i & 1 ? std::optional<double>(carried->motion[i]) : std::nullopt;
        if (motion_)
            return motion_(d_.Chart_JD + h / 24.0, i);
        return std::nullopt;
    });
}

void DayFinder::carryMotions(std::uint64_t transits)
{
    CarriedMotions* carried = d_.Carried_Motions;
    if (!carried)
        return;
    carried->jd = d_.Chart_JD + 24 / 24.0;
    carried->asked = carried->given = 0;
    for (std::uint64_t left = transits & ((std::uint64_t(2) << N) - 2); left; left &= left - 1) {
        const int i = std::countr_zero(left);
        const std::optional<double>* m = motions_.find(i, 24);
        if (!m)
            continue;
        carried->asked |= std::uint64_t(1) << i;
        if (*m) {
            carried->given |= std::uint64_t(1) << i;
            carried->motion[i] = **m;
        }
    }
}

double DayFinder::motionChangeBound(int i) const
{
    return d_.Motion_Change_Bound ? (*d_.Motion_Change_Bound)[i] : 0;
}

// (The clearances below take the motion lookup to give a motion at every instant of a day
// where it gives one at 0h and 24h.)
// Whether point i's motion stays clear of a station all day, from the bound B (degrees a day
// per day) on how fast the motion lookup's motion changes and its motion at 0h and 24h,
// where each instant of the day lies within 12 hours of one of the two, or else at 0h, 12h
// and 24h, where it lies within 6 hours of one of the three: where these are of one sign
// and at least B (1/2 + 1/24), or B (1/4 + 1/24), from zero, the motion at every hour keeps
// that sign and stays at least B / 24 from zero while it changes by at most B / 24 from one
// hour to the next. No hour then turns or asks for the look minute by minute, and the other
// hours' motions are not looked up. Without a bound, never.
bool DayFinder::motionClearAllDay(int i)
{
    return motionClear_.get(i, [&] {
        const double bound = motionChangeBound(i);
        if (!(bound > 0))
            return false;
        const auto m0 = motionAt(i, 0), m24 = motionAt(i, 24);
        const auto clearOf = [](double least, std::initializer_list<std::optional<double>> motions) {
            bool above = true, below = true;
            for (const auto& m : motions) {
                above = above && m && *m >= least;
                below = below && m && *m <= -least;
            }
            return above || below;
        };
        return clearOf(bound * (1.0 / 2 + 1.0 / 24), { m0, m24 })
            || clearOf(bound * (1.0 / 4 + 1.0 / 24), { m0, motionAt(i, 12), m24 });
    });
}

// Whether point i's motion stays clear of a station in hour h: all day (above), or from its
// motion every three hours (0h, 3h, .. 24h), each end of the hour lying within d = 0 or 1
// hour of one of these: a motion there of one sign and at least B (d + 1) / 24 from zero
// keeps that sign at both ends and at least B / 24 from zero, more than it changes from one
// hour to the next, so the hour neither turns nor asks for the look minute by minute.
bool DayFinder::motionClearInHour(int i, int h)
{
    if (motionClearAllDay(i))
        return true;
    const double bound = motionChangeBound(i);
    if (!(bound > 0))
        return false;
    int sides = 0; // bit 0: an end with a negative motion, bit 1: one with a positive
    for (const int end : { h, h + 1 }) {
        const int sample = (end + 1) / 3 * 3;
        const auto m = motionAt(i, sample);
        if (!m || !(std::fabs(*m) >= bound * (std::abs(end - sample) + 1) / 24))
            return false;
        sides |= *m < 0 ? 1 : 2;
    }
    return sides != 3;
}

void DayFinder::station(int i, int h, const Hour& v)
{
    if (helio_ || !transitTransit_ || !o_.chkChangeDirection || i == 1 || i == 4)
        return;
    // Where the motion itself is known, the station is where it changes sign: every one is
    // reported (the Node can turn twice within a day), once.
    if (motionClearInHour(i, h))
        return;
    const auto m0 = motionAt(i, h), m1 = motionAt(i, h + 1);
    if (m0 && m1) {
        if (!motionStationSeen_[i][h]) {
            motionStationSeen_[i][h] = true;
            motionStations(i, h, *m0, *m1);
        }
        return;
    }
    if (!stationDone_[i])
        stationOnLongitudes(i, h, v);
}

void DayFinder::stationOnLongitudes(int i, int h, const Hour& v)
{
    const double mot = v.Y - v.X;
    auto& flag = stationCount_[i];
    int kind = 0;
    if (flag == 1 && ((mot > -1 && mot < 0) || mot > 358)) {
        flag = 0;
        kind = Turns_Retrograde;
    } else if (flag == 0 && ((mot > 0 && mot < 1) || mot < -358)) {
        flag = 1;
        kind = Turns_Direct;
    } else {
        return;
    }
    const StationTime t = Find_Station_Minute(h, i, kind, d_.Chart_JD, lookup_);
    const bool dayBefore = t.Station_Hour == -1;
    add({ dayBefore ? 23 : t.Station_Hour, t.Station_Minute }, i, EventKind::Station, kind == Turns_Retrograde ? 0 : 1,
        0, dayBefore);
    stationDone_[i] = true;
}

// The stations of point i in hour h, where its motion (degrees a day, 0 counting as direct)
// changes sign: from m0 at the start of the hour to m1 at its end, or twice within the
// hour. The Node's motion can touch zero and turn back within minutes; where the motion at
// both ends of the hour is smaller than it changes in a neighbouring hour, the hour is
// looked at minute by minute. The direction flag takes each new direction.
void DayFinder::motionStations(int i, int h, double m0, double m1)
{
    const double start = d_.Chart_JD + h / 24.0;
    std::vector<std::pair<double, double>> turns; // instants that bracket a sign change
    if ((m0 < 0) != (m1 < 0)) {
        turns.push_back({ start, start + 1.0 / 24 });
    } else {
        double change = std::fabs(m1 - m0);
        if (const auto before = h >= 1 ? motionAt(i, h - 1) : std::nullopt)
            change = std::max(change, std::fabs(m0 - *before));
        if (const auto after = h + 2 <= 24 ? motionAt(i, h + 2) : std::nullopt)
            change = std::max(change, std::fabs(*after - m1));
        if (std::min(std::fabs(m0), std::fabs(m1)) < change)
            motionTurns(motion_, i, motionChangeBound(i), start, { 0, m0 }, { 60, m1 }, turns);
    }
    const auto motion = [this, i](double jd) { return motion_(jd, i); };
    for (const auto& [a, b] : turns) {
        const double t = engine::Motion_Turn_Between(a, b, motion);
        const auto after = motion(b);
        const bool retrograde = after && *after < 0;
        stationCount_[i] = retrograde ? 0 : 1;
        add(eventTime((t - start) * 1440, h), i, EventKind::Station, retrograde ? 0 : 1);
        stationDone_[i] = true;
    }
}

} // namespace aspectariancalc
