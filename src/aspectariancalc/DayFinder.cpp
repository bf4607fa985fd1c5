#include "aspectariancalc/DayFinder.h"

#include "aspectariancalc/MinuteSearches.h"
#include "engine/AngleMath.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace aspectariancalc {

namespace {

// Int(Int(v) / 30) + 1 for a longitude v within a few turns of 0, in whole numbers: Int(v)
// is one, and its quotient by 30 in double precision lies on a whole number only where it
// is one.
int signNumber(double v)
{
    int whole = int(v);
    whole -= v < whole;
    return (whole >= 0 ? whole : whole - 29) / 30 + 1;
}

// The start value moved by half or a whole turn when the hour's change is too large.
double adjustedStart(double v0, double v1)
{
    const double d = v1 - v0;
    if (d > 200)
        return v0 + 360;
    if (d < -200)
        return v0 - 360;
    if (d > 20)
        return v0 + 180;
    if (d < -20)
        return v0 - 180;
    return v0;
}

double hourlyMotion(double v0, double v1)
{
    double d = v1 - v0;
    if (d < -20)
        d += 360;
    else if (d > 20)
        d -= 360;
    return d;
}

// The continuity rule of the longitude aspects: when every value is above `high` or below
// `low` (high > low) and they are not all on one side, the low ones are raised by `lift`.
inline void joinAcrossBoundary(std::array<double, 4>& v, double high, double low, double lift)
{
    // Mostly the first value alone settles it.
    if (v[0] >= low && v[0] <= high)
        return;
    const int above = int(v[0] > high) + int(v[1] > high) + int(v[2] > high) + int(v[3] > high);
    const int below = int(v[0] < low) + int(v[1] < low) + int(v[2] < low) + int(v[3] < low);
    if (above + below != 4 || above == 4 || below == 4)
        return;
    for (double& x : v)
        if (x < low)
            x += lift;
}

// The accepted separations of the same-place aspects k = 1..7 (open bounds).
bool samePlaceAccepted(int k, double A)
{
    if (k == 1)
        return A < 1;
    if (k == 7)
        return A > 179 && A < 181;
    const double angle = 30.0 * (k - 1);
    return A > angle - 1 && A < angle + 1;
}

constexpr std::uint32_t All_Hours = (1u << 24) - 1;
constexpr std::uint32_t quarterHours(int q)
{
    return ((1u << Quarter_Hours) - 1) << (q * Quarter_Hours);
}

} // namespace

DayFinder::DayFinder(const DayInput& day, std::array<std::int16_t, N + 1>& stationCount, const LongitudeLookup& lookup,
    const MotionLookup& motion, const PlaceLookup& place)
    : d_(day)
    , o_(day.Options)
    , stationCount_(stationCount)
    , lookup_(lookup)
    , motion_(motion)
    , place_(place)
    , helio_(day.Helio_Pass != 0)
    , transitTransit_(!day.Options.Transit_Natal)
    , screen_(transitTransit_ ? std::optional<AspectScreen>(day.Options) : std::nullopt)
    , day_(std::floor(day.Chart_JD + 0.5))
{
    for (int k = 1; k <= 15; ++k) {
        if (!o_.chkAspects[k - 1])
            continue;
        if (k <= 7) {
            samePlaceCodes_[samePlaceCodeCount_++] = k;
        } else {
            separationCodes_[separationCodeCount_++] = k;
            separationDegrees_[std::size_t(Separation_Angles[k])] = true;
        }
    }
}

Events DayFinder::run()
{
    const std::uint64_t transits = d_.Transit_Points ? *d_.Transit_Points : passPointBits(d_.Transit_Selection, helio_);
    const std::uint64_t partners = transitTransit_ ? transits
        : d_.Natal_Points                          ? *d_.Natal_Points
                                                   : passPointBits(d_.Natal_Selection, helio_);
    for (std::uint64_t left = transits; left; left &= left - 1) {
        const int i = std::countr_zero(left);
        if (!transitTransit_ && d_.Quiet_Points && (*d_.Quiet_Points)[i])
            continue;
        // In transit-transit mode the partners after i, else every natal one.
        const std::uint64_t own = transitTransit_ ? ~((std::uint64_t(2) << i) - 1) : ~std::uint64_t(0);
        const std::uint64_t chosen = partners & own;
        if (transitTransit_) {
            for (std::uint64_t js = chosen; js; js &= js - 1)
                pair(i, std::countr_zero(js));
        } else if (chosen) {
            // A natal partner the point cannot reach in any quarter of the day has nothing
            // to find with it: its pair is left out once no hour of the point's own events
            // waits for a pair to look at it.
            const std::uint64_t reached = reachedPartners(i);
            const std::uint32_t ownHoursOfI = ownHours(i);
            for (std::uint64_t js = chosen; js;) {
                if (!(ownHoursOfI & ~pointHourSeen_[i]))
                    js &= reached;
                if (!js)
                    break;
                pair(i, std::countr_zero(js));
                js &= js - 1;
            }
        }
        // A point without a partner (in transit-transit mode the last one chosen, or the
        // only one) still reports its own events.
        if (!chosen)
            alone(i);
    }
    carryMotions(transits);
    return std::move(events_);
}

DayFinder::Sample DayFinder::sampleOf(double x)
{
    Sample p {};
    p.value = x;
    p.sign = signNumber(x);
    // v - 30 * Int(Int(v) / 30): the place within the sign.
    p.place = x - 30 * (p.sign - 1);
    p.degree = std::fabs(p.place) < 5 ? p.place + 30 : p.place;
    return p;
}

DayFinder::Part DayFinder::partOf(const Sample& a, const Sample& b)
{
    Part p {};
    p.valid = true;
    p.start = adjustedStart(a.value, b.value);
    p.end = b.value;
    p.motion = hourlyMotion(p.start, b.value);
    const Sample start = p.start == a.value ? a : sampleOf(p.start);
    p.startSign = start.sign;
    p.startDeg = start.degree;
    p.startPlace = start.place;
    p.endSign = b.sign;
    p.endDeg = b.degree;
    p.endPlace = b.place;
    return p;
}

DayFinder::Part DayFinder::natalPart(double longitude)
{
    const Sample natal = sampleOf(longitude);
    Part p {};
    p.valid = true;
    p.start = p.end = longitude;
    p.startSign = p.endSign = natal.sign;
    p.startDeg = p.endDeg = natal.degree;
    p.startPlace = p.endPlace = natal.place;
    return p;
}

const DayFinder::Sample* DayFinder::sampleAt(int p, int h)
{
    const std::optional<Sample>& sample = samples_.get(p, h, [&]() -> std::optional<Sample> {
        const double v = d_.Station_Table[p][h];
        return std::isfinite(v) ? std::optional<Sample>(sampleOf(tableLongitude(v))) : std::nullopt;
    });
    return sample ? &*sample : nullptr;
}

bool DayFinder::hourKnown(int p, int h) const
{
    return std::isfinite(d_.Station_Table[p][h]) && std::isfinite(d_.Station_Table[p][h + 1]);
}

const DayFinder::Part& DayFinder::hourPart(int p, int h)
{
    return parts_.get(p, h, [&] { return makePart(p, h); });
}

DayFinder::Part DayFinder::makePart(int p, int h)
{
    const Sample* a = sampleAt(p, h);
    const Sample* b = a ? sampleAt(p, h + 1) : nullptr;
    return a && b ? partOf(*a, *b) : Part {};
}

const PointRanges& DayFinder::ranges(int p)
{
    return ranges_.get(p, [&] { return hourlyRanges(d_.Station_Table[p], d_.Station_Table_2[p]); });
}

const DayFinder::NatalReach& DayFinder::natalReach(int i)
{
    return natalReaches_.get(i, [&] {
        if (!d_.Natal_Screen && !ownNatalScreen_)
            ownNatalScreen_.emplace(d_.Natal_Long, d_.Natal_Decl, d_.Natal_Selection, helio_, o_);
        const NatalScreen& screen = d_.Natal_Screen ? *d_.Natal_Screen : *ownNatalScreen_;
        const PointRanges& r = ranges(i);
        const std::uint64_t aspects = screen.aspectPartners(r.day), parallels = screen.parallelPartners(r.day);
        NatalReach reach;
        for (int q = 0; q < 4; ++q) {
            const DayRange& quarter = r.quarters[q];
            reach.aspects[q] = aspects ? aspects & screen.aspectPartners(quarter) : 0;
            reach.parallels[q] = parallels ? parallels & screen.parallelPartners(quarter) : 0;
        }
        return reach;
    });
}

std::uint64_t DayFinder::reachedPartners(int i)
{
    const NatalReach& reach = natalReach(i);
    std::uint64_t reached = 0;
    for (int q = 0; q < 4; ++q)
        reached |= reach.aspects[q] | reach.parallels[q];
    return reached;
}

std::uint32_t DayFinder::ownHours(int i)
{
    return ownHours_.get(i, [&] {
        std::uint32_t own = 0;
        const bool ingresses = transitTransit_ && o_.chkChangeSign;
        if (ingresses || o_.chkChangeNS_SN) {
            const PointRanges& r = ranges(i);
            for (int q = 0; q < 4; ++q) {
                const DayRange& quarter = r.quarters[q];
                // The samples stay within one sign when no edge lies within the range (its
                // steps are then too small for a start to be moved).
                const bool crossesEdge = !quarter.longitudeKnown
                    || std::floor((quarter.low - Bound_Margin) / 30)
                        != std::floor((quarter.low + quarter.width + Bound_Margin) / 30);
                const bool bothSides = !quarter.secondKnown || !(quarter.low2 >= 0 || quarter.high2 < 0);
                if ((ingresses && crossesEdge) || (o_.chkChangeNS_SN && bothSides))
                    own |= quarterHours(q);
            }
        }
        if (transitTransit_ && !helio_ && o_.chkChangeDirection && i != 1 && i != 4 && !motionClearAllDay(i))
            own = All_Hours;
        return own;
    });
}

bool DayFinder::isEarth(int p)
{
    return earth_.get(p, [&] { return d_.Planet_Names[p] == QLatin1String("earth"); });
}

std::pair<std::uint32_t, std::uint32_t> DayFinder::openHours(int i, int j, bool parallels)
{
    // Most pairs of a day are far from every aspect: the day's ranges of the points show that
    // at once, and their hours are not screened one by one. A pair the day does not clear is
    // screened by quarters of the day in turn.
    std::uint32_t aspectHours = 0, parallelHours = 0;
    if (!transitTransit_) {
        const NatalReach& reach = natalReach(i);
        const std::uint64_t partner = std::uint64_t(1) << j;
        for (int q = 0; q < 4; ++q) {
            if (reach.aspects[q] & partner)
                aspectHours |= quarterHours(q);
            if (parallels && (reach.parallels[q] & partner))
                parallelHours |= quarterHours(q);
        }
        return { aspectHours, parallelHours };
    }
    const PointRanges &ri = ranges(i), &rj = ranges(j);
    if (o_.chkLongitudeAspects && !screen_->clearsPair(ri.day, rj.day))
        for (int q = 0; q < 4; ++q)
            if (!screen_->clearsPair(ri.quarters[q], rj.quarters[q]))
                aspectHours |= quarterHours(q);
    if (parallels && !pairParallelsCleared(ri.day, rj.day, o_))
        for (int q = 0; q < 4; ++q)
            if (!pairParallelsCleared(ri.quarters[q], rj.quarters[q], o_))
                parallelHours |= quarterHours(q);
    return { aspectHours, parallelHours };
}

void DayFinder::pair(int i, int j)
{
    pairPlaced_.clear();
    double natalLong = 0;
    if (!transitTransit_) {
        natalLong = tableLongitude(d_.Natal_Long[j]);
        if (!std::isfinite(natalLong))
            return;
    }
    // Pairs with Earth never report a parallel or contra-parallel.
    const bool parallels = o_.chkDeclLatAspects && !isEarth(i) && !isEarth(j);
    const auto [aspectHours, parallelHours] = openHours(i, j, parallels);
    // The point's own events depend on it alone: they are looked for in the first pair that
    // reaches the hour (another pair would find nothing more), in the hours that can hold
    // one.
    std::uint32_t& pointHourSeen = pointHourSeen_[i];
    const std::uint32_t own = ownHours(i);
    std::uint32_t visit = aspectHours | parallelHours | (own & ~pointHourSeen);
    if (!visit)
        return;
    // (In transit-natal mode only the aspects read the natal longitude's part.)
    const Part natal = transitTransit_ || !aspectHours ? Part {} : natalPart(natalLong);
    for (; visit; visit &= visit - 1) {
        const int h = std::countr_zero(visit);
        // An hour with a longitude that is no number is passed by; the parts are made where
        // they are read.
        if (!hourKnown(i, h) || (transitTransit_ && !hourKnown(j, h)))
            continue;
        // Ingresses and stations are transit-transit events; each step is called only where
        // it can report, so the hour's values stay in registers in between.
        if (!(pointHourSeen >> h & 1)) {
            pointHourSeen |= 1u << h;
            if (own >> h & 1)
                ownEvents(i, h, prepare(hourPart(i, h), transitTransit_ ? hourPart(j, h) : natal));
        }
        if (aspectHours >> h & 1)
            longitudeAspect(i, j, h, hourPart(i, h), transitTransit_ ? hourPart(j, h) : natal);
        if (parallelHours >> h & 1)
            parallel(i, j, h);
    }
}

void DayFinder::ownEvents(int i, int h, const Hour& v)
{
    if (transitTransit_)
        ingress(i, h, v);
    if (o_.chkChangeNS_SN && !signChangeDone_[i])
        declinationSignChange(i, h);
    if (transitTransit_)
        station(i, h, v);
}

void DayFinder::alone(int i)
{
    const Part none = natalPart(0);
    for (std::uint32_t own = ownHours(i); own; own &= own - 1) {
        const int h = std::countr_zero(own);
        const Part& part = hourPart(i, h);
        if (!part.valid)
            continue;
        const Hour v = prepare(part, transitTransit_ ? part : none);
        ingress(i, h, v);
        declinationSignChange(i, h);
        station(i, h, v);
    }
}

DayFinder::Hour DayFinder::prepare(const Part& a, const Part& b) const
{
    Hour v {};
    v.X = a.start;
    v.SignX = a.startSign;
    v.DegX = a.startDeg;
    const Part& y = transitTransit_ ? a : b;
    v.Y = y.end;
    v.SignY = y.endSign;
    v.DegY = y.endDeg;
    return v;
}

void DayFinder::add(EventTime t, int i, EventKind kind, int code, int partner, bool dayBefore)
{
    // A day with events mostly has a few: room for them at the first.
    static constexpr std::size_t First_Room = 8;
    if (events_.capacity() == 0)
        events_.reserve(First_Room);
    events_.push_back({ .day = dayBefore ? day_ - 1 : day_,
        .hour = std::int8_t(t.hour),
        .minute = std::int8_t(t.minute),
        .point = std::int8_t(i),
        .partner = std::int8_t(partner),
        .kind = kind,
        .code = std::int8_t(code),
        .helio = helio_ });
}

std::optional<double> DayFinder::placeOf(double jd, int p, bool second) const
{
    return place_ ? place_(jd, p, helio_ ? engine::Centre::Helio : engine::Centre::Geo,
               second ? engine::Component::Declination : engine::Component::Longitude)
                  : std::nullopt;
}

template <class F> std::optional<double> DayFinder::placedMinuteOf(int h, int i, int j, bool second, const F& f) const
{
    if (!place_)
        return std::nullopt;
    return placedMinute(d_.Chart_JD, h, placeBend(d_.Place_Change_Bound, i, j, second), f);
}

bool DayFinder::placedBefore(int k, int h, double M)
{
    const double jd = d_.Chart_JD + h / 24.0 + M / 1440;
    for (const auto& [code, at] : pairPlaced_)
        if (code == k && std::fabs(at - jd) < 2.0 / 86400)
            return true;
    pairPlaced_.push_back({ k, jd });
    return false;
}

void DayFinder::ingress(int i, int h, const Hour& v)
{
    if (!o_.chkChangeSign || !transitTransit_ || v.SignX == v.SignY || ingressDone_[i])
        return;
    if (v.SignY < 1 || v.SignY > 12)
        return;
    // The sign edge crossed: where the sign entered starts (forward) or the sign left starts
    // (backward); the hour's straight-line minute where the places do not tell.
    std::optional<double> placed;
    const int left = (v.SignX + 11) % 12 + 1, entered = v.SignY;
    if (entered == left % 12 + 1 || left == entered % 12 + 1) {
        const double edge = 30.0 * ((entered == left % 12 + 1 ? entered : left) - 1);
        placed = placedMinuteOf(h, i, 0, false, [&](double jd) -> std::optional<double> {
            const auto l = placeOf(jd, i, false);
            return l ? std::optional<double>(engine::turnRemainder(*l - edge)) : std::nullopt;
        });
    }
    add(placed ? placedTime(*placed, h) : eventTime(v.DegX != v.DegY ? 60 * (v.DegX - 30) / (v.DegX - v.DegY) : 0, h),
        i, EventKind::Ingress, v.SignY);
    ingressDone_[i] = true;
}

void DayFinder::declinationSignChange(int i, int h)
{
    if (!o_.chkChangeNS_SN || signChangeDone_[i])
        return;
    const double D0 = d_.Station_Table_2[i][h];
    const double D1 = d_.Station_Table_2[i][h + 1];
    if (!((D0 < 0 && D1 >= 0) || (D0 >= 0 && D1 < 0)))
        return;
    const double M = D0 != D1 ? 60 * D0 / (D0 - D1) : 0;
    add(eventTime(M, h), i, EventKind::SignChange, D1 >= 0 ? 1 : 0);
    signChangeDone_[i] = true;
}

std::pair<int, double> DayFinder::hourAspect(const Part& f, const Part& s, double fastSpeed, double slowSpeed) const
{
    // Places within the sign and whole longitudes, each joined across its boundary.
    std::array<double, 4> place { f.startPlace, f.endPlace, s.startPlace, s.endPlace },
        whole { f.start, f.end, s.start, s.end };
    joinAcrossBoundary(place, 28, 5, 30);
    joinAcrossBoundary(whole, 358, 5, 360);
    const auto [F0, F1, S0, S1] = place;
    const double sep0 = engine::shortArc(whole[0], whole[2]), sep1 = engine::shortArc(whole[1], whole[3]);
    // The same-place aspects (k = 1..7) share their test and their minute, where the faster
    // point passes the slower; k then decides only the separation accepted there. A meeting
    // belongs to the hour that holds its start, so one on a sample is listed once.
    if ((F0 <= S0) & (F1 > S1)) {
        const double q = (S1 - S0) - F1 + F0;
        const double passMinute = q != 0 ? 60 * (F0 - S0) / q : 0;
        const double pF = f.start + (passMinute / 60) * fastSpeed, pS = s.start + (passMinute / 60) * slowSpeed;
        const double passSeparation = engine::shortArc(pS, pF);
        for (int n = 0; n < samePlaceCodeCount_; ++n)
            if (samePlaceAccepted(samePlaceCodes_[n], passSeparation))
                return { samePlaceCodes_[n], passMinute };
    }
    // The separation reaches an angle when it lies above the smaller and at most the larger
    // of the hour's two: only where a ticked angle's whole degree lies between their whole
    // degrees.
    if (separationCodeCount_ > 0 && reachesSeparationDegree(sep0, sep1)) {
        for (int n = 0; n < separationCodeCount_; ++n) {
            const int code = separationCodes_[n];
            const double angle = Separation_Angles[code];
            if (((sep0 < angle) & (angle <= sep1)) | ((sep1 < angle) & (angle <= sep0)))
                return { code, sep0 != sep1 ? 60 * std::fabs(sep0 - angle) / std::fabs(sep0 - sep1) : 0 };
        }
    }
    return { 0, 0 };
}

void DayFinder::longitudeAspect(int i, int j, int h, const Part& a, const Part& b)
{
    // The faster of the two is F, the slower S, by their motions in the hour.
    const double DA = a.motion, DB = transitTransit_ ? b.motion : 0;
    const bool aFaster = DA > DB;
    const auto [k, M] = hourAspect(aFaster ? a : b, aFaster ? b : a, aFaster ? DA : DB, aFaster ? DB : DA);
    if (k == 0)
        return;
    // The minute on the places, where the separation passes the aspect's angle; else the
    // hour's straight-line minute.
    const double angle = k <= 7 ? 30.0 * (k - 1) : Separation_Angles[k];
    const double natalLong = transitTransit_ ? 0 : tableLongitude(d_.Natal_Long[j]);
    const auto placed = placedMinuteOf(h, i, transitTransit_ ? j : 0, false, [&](double jd) -> std::optional<double> {
        const auto li = placeOf(jd, i, false);
        const auto lj = transitTransit_ ? placeOf(jd, j, false) : std::optional<double>(natalLong);
        if (!li || !lj)
            return std::nullopt;
        const double difference = engine::turnRemainder(*li - *lj);
        if (angle == 0)
            return difference;
        if (angle == 180)
            return engine::turnRemainder(difference - 180);
        return std::fabs(difference) - angle;
    });
    if (placed && placedBefore(k, h, *placed))
        return;
    add(placed ? placedTime(*placed, h) : eventTime(M, h), i, EventKind::Aspect, k, j);
}

bool DayFinder::reachesSeparationDegree(double sep0, double sep1) const
{
    const double low = std::min(sep0, sep1), high = std::max(sep0, sep1);
    if (!(low < high))
        return false;
    // (Longitudes a turn apart fold to a separation below 0.)
    const int to = high < 180 ? int(high) : 180;
    for (int d = low > 0 ? int(low) : 0; d <= to; ++d)
        if (separationDegrees_[d])
            return true;
    return false;
}

void DayFinder::parallel(int i, int j, int h)
{
    const auto& T2 = d_.Station_Table_2;
    const double Di0 = T2[i][h], Di1 = T2[i][h + 1];
    const double Dj0 = transitTransit_ ? T2[j][h] : d_.Natal_Decl[j];
    const double Dj1 = transitTransit_ ? T2[j][h + 1] : d_.Natal_Decl[j];
    // Equal distances from the equator (the ecliptic) are equal values, a parallel, or
    // opposite values, a contra-parallel: each a straight line over the hour, met where its
    // difference or sum passes zero. Where a value changes side within the hour both can
    // fall in it. A meeting belongs to the hour that holds its start, so one on a sample is
    // listed once.
    struct Meeting {
        double M;
        int box;
    };
    std::array<Meeting, 2> meetings {};
    int count = 0;
    const auto meet = [&](double g0, double g1, int box) {
        if (!((g0 <= 0 && g1 > 0) || (g0 >= 0 && g1 < 0)) || !std::isfinite(g0) || !std::isfinite(g1))
            return;
        meetings[count++] = { 60 * g0 / (g0 - g1), box };
    };
    meet(Di0 - Dj0, Di1 - Dj1, Parallel_Box);
    meet(Di0 + Dj0, Di1 + Dj1, Contra_Parallel_Box);
    if (count == 2) {
        // Both on the equator at once is a parallel alone.
        if (meetings[0].M == meetings[1].M)
            count = 1;
        else if (meetings[1].M < meetings[0].M)
            std::swap(meetings[0], meetings[1]);
    }
    for (int n = 0; n < count; ++n) {
        const Meeting& m = meetings[n];
        if (!o_.chkAspects[m.box])
            continue;
        // The minute on the places, where the difference (or the sum) passes zero; else the
        // hour's straight-line minute.
        const double sign = m.box == Parallel_Box ? -1 : 1;
        const auto placed
            = placedMinuteOf(h, i, transitTransit_ ? j : 0, true, [&](double jd) -> std::optional<double> {
                  const auto a = placeOf(jd, i, true);
                  const auto b = transitTransit_ ? placeOf(jd, j, true) : std::optional<double>(Dj0);
                  if (!a || !b)
                      return std::nullopt;
                  return *a + sign * *b;
              });
        if (placed && placedBefore(m.box + 1, h, *placed))
            continue;
        add(placed ? placedTime(*placed, h) : eventTime(m.M, h), i, EventKind::Aspect, m.box + 1, j);
    }
}

} // namespace aspectariancalc
