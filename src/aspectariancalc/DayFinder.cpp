#include "aspectariancalc/DayScreens.h"
#include "aspectariancalc/EventFinder.h"
#include "engine/AngleMath.h"
#include "engine/Context.h"
#include "engine/Formatting.h"
#include "engine/PointNames.h"
#include "engine/PositionLookup.h"
#include "engine/StationTiming.h"
#include "platform/Format.h"

#include <QDate>
#include <algorithm>
#include <bit>
#include <bitset>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace aspectariancalc {

namespace {

constexpr int N = core::Num_Points;

// Int(Int(v) / 30) + 1 for a finite v of moderate size.
int signNumber(double v)
{
    return int(std::floor(std::floor(v) / 30)) + 1;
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

class DayFinder {
public:
    DayFinder(const DayInput& day, std::array<std::int16_t, N + 1>& stationCount, const LongitudeLookup& lookup,
        const MotionLookup& motion, const PlaceLookup& place)
        : d_(day)
        , o_(day.Options)
        , stationCount_(stationCount)
        , lookup_(lookup)
        , motion_(motion)
        , place_(place)
        , helio_(day.Helio_Pass != 0)
        , transitTransit_(!day.Options.Transit_Natal)
        , screen_(day.Options)
    {
        for (int k = 1; k <= 15; ++k) {
            if (!o_.chkAspects[std::size_t(k - 1)])
                continue;
            if (k <= 7) {
                samePlaceCodes_[std::size_t(samePlaceCodeCount_++)] = k;
            } else {
                separationCodes_[std::size_t(separationCodeCount_++)] = k;
                separationDegrees_[std::size_t(Separation_Angles[std::size_t(k)])] = true;
            }
        }
    }

    QStringList run()
    {
        const std::uint64_t transits = passPoints(d_.Transit_Selection);
        const std::uint64_t partners = transitTransit_ ? transits : passPoints(d_.Natal_Selection);
        for (std::uint64_t left = transits; left; left &= left - 1) {
            const int i = std::countr_zero(left);
            if (!transitTransit_ && d_.Quiet_Points && (*d_.Quiet_Points)[std::size_t(i)])
                continue;
            // In transit-transit mode the partners after i, else every natal one.
            const std::uint64_t own = transitTransit_ ? ~((std::uint64_t(2) << i) - 1) : ~std::uint64_t(0);
            bool partnered = false;
            for (std::uint64_t js = partners & own; js; js &= js - 1) {
                pair(i, std::countr_zero(js));
                partnered = true;
            }
            // A point without a partner (in transit-transit mode the last one chosen, or
            // the only one) still reports its own events.
            if (!partnered)
                alone(i);
        }
        carryMotions();
        return std::move(lines_);
    }

private:
    // The points of a selection the pass does not leave out (bit p: point p).
    std::uint64_t passPoints(const QString& selection) const
    {
        std::uint64_t points = 0;
        for (int p = 1; p <= N; ++p)
            if (!excludedFromPass(p, helio_) && chosenIn(selection, p))
                points |= std::uint64_t(1) << p;
        return points;
    }

    // Values of one hour of a point that its own events read (Parts of the finder's
    // preparation).
    struct Hour {
        double X, Y;
        int SignX, SignY;
        double DegX, DegY;
    };

    // The values prepare() takes from one point's hour (its start moved by adjustedStart, its
    // motion) or from a natal longitude (which stays put), each worked out once per day and
    // point rather than once per pair.
    struct Part {
        bool valid; // false: an hour with a value that is no number
        double start, end; // the start adjusted
        double motion;
        int startSign, endSign;
        double startDeg, endDeg; // the place as DegX / DegY take it
        double startPlace, endPlace; // the place within the sign
    };
    using DayParts = std::array<Part, 24>;
    // A longitude with its sign, its degree as DegX / DegY take it and its place within the
    // sign, worked out once for each sample.
    // (No initial values: the finder keeps a day's samples of every point unset until
    // first used.)
    struct Sample {
        double value;
        int sign;
        double degree, place;
    };
    static Sample sampleOf(double x)
    {
        Sample p {};
        p.value = x;
        p.sign = signNumber(x);
        // v - 30 * Int(Int(v) / 30): the place within the sign.
        p.place = x - 30 * (p.sign - 1);
        p.degree = std::fabs(p.place) < 5 ? p.place + 30 : p.place;
        return p;
    }
    // The part of an hour from its two samples.
    static Part partOf(const Sample& a, const Sample& b)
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
    // A natal longitude: start and end alike, without motion and never adjusted.
    static Part natalPart(double longitude)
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
    // Sample h of point p's row of the station table, made on first use; nullptr where it
    // is no number.
    const Sample* sampleAt(int p, int h)
    {
        const std::uint32_t bit = 1u << h;
        if (!(samplesMade_[std::size_t(p)] & bit)) {
            samplesMade_[std::size_t(p)] |= bit;
            const double v = d_.Station_Table[std::size_t(p)][std::size_t(h)];
            if (std::isfinite(v)) {
                samples_[std::size_t(p)][std::size_t(h)] = sampleOf(tableLongitude(v));
                sampleNumbers_[std::size_t(p)] |= bit;
            }
        }
        return sampleNumbers_[std::size_t(p)] & bit ? &samples_[std::size_t(p)][std::size_t(h)] : nullptr;
    }
    // The part of point p's hour h (from its samples h and h + 1), made on first use. An
    // hour with a value that is no number is never prepared: its part stays empty.
    const Part& hourPart(int p, int h)
    {
        if (partsMade_[std::size_t(p)] >> h & 1)
            return hourParts_[std::size_t(p)][std::size_t(h)];
        return makePart(p, h);
    }
    [[gnu::noinline]] const Part& makePart(int p, int h)
    {
        Part& part = hourParts_[std::size_t(p)][std::size_t(h)];
        partsMade_[std::size_t(p)] |= 1u << h;
        const Sample* a = sampleAt(p, h);
        const Sample* b = a ? sampleAt(p, h + 1) : nullptr;
        part = a && b ? partOf(*a, *b) : Part {};
        return part;
    }

    static constexpr std::uint32_t All_Hours = (1u << 24) - 1;
    static constexpr std::uint32_t quarterHours(int q) { return ((1u << Quarter_Hours) - 1) << (q * Quarter_Hours); }

    void pair(int i, int j)
    {
        pairPlaced_.clear();
        double natalLong = 0;
        // Pairs with Earth never report a parallel or contra-parallel.
        const bool parallels = o_.chkDeclLatAspects && !isEarth(i) && !isEarth(j);
        // Most pairs of a day are far from every aspect: the day's ranges of the points show
        // that at once, and their hours are not screened one by one. A pair the day does
        // not clear is screened by quarters of the day in turn. Bit h: hour h looked at.
        std::uint32_t aspectHours = 0, parallelHours = 0;
        if (!transitTransit_) {
            natalLong = tableLongitude(d_.Natal_Long[std::size_t(j)]);
            if (!std::isfinite(natalLong))
                return;
            const NatalReach& reach = natalReach(i);
            const std::uint64_t partner = std::uint64_t(1) << j;
            for (int q = 0; q < 4; ++q) {
                if (reach.aspects[std::size_t(q)] & partner)
                    aspectHours |= quarterHours(q);
                if (parallels && (reach.parallels[std::size_t(q)] & partner))
                    parallelHours |= quarterHours(q);
            }
        } else {
            const PointRanges &ri = ranges(i), &rj = ranges(j);
            if (o_.chkLongitudeAspects && !screen_.clearsPair(ri.day, rj.day))
                for (int q = 0; q < 4; ++q)
                    if (!screen_.clearsPair(ri.quarters[std::size_t(q)], rj.quarters[std::size_t(q)]))
                        aspectHours |= quarterHours(q);
            if (parallels && !pairParallelsCleared(ri.day, rj.day, o_))
                for (int q = 0; q < 4; ++q)
                    if (!pairParallelsCleared(ri.quarters[std::size_t(q)], rj.quarters[std::size_t(q)], o_))
                        parallelHours |= quarterHours(q);
        }
        // The point's own events depend on it alone: they are looked for in the first pair
        // that reaches the hour (another pair would find nothing more), in the hours that
        // can hold one.
        std::uint32_t& pointHourSeen = pointHourSeen_[std::size_t(i)];
        const std::uint32_t own = ownHours(i);
        std::uint32_t visit = aspectHours | parallelHours | (own & ~pointHourSeen);
        if (!visit)
            return;
        const Part natal = transitTransit_ ? Part {} : natalPart(natalLong);
        for (; visit; visit &= visit - 1) {
            const int h = std::countr_zero(visit);
            const Part& a = hourPart(i, h);
            const Part& b = transitTransit_ ? hourPart(j, h) : natal;
            if (!a.valid || !b.valid)
                continue;
            // Ingresses and stations are transit-transit events; each step is called only
            // where it can report, so the hour's values stay in registers in between.
            if (!(pointHourSeen >> h & 1)) {
                pointHourSeen |= 1u << h;
                if (own >> h & 1)
                    ownEvents(i, h, prepare(a, b));
            }
            if (aspectHours >> h & 1)
                longitudeAspect(i, j, h, a, b);
            if (parallelHours >> h & 1)
                parallel(i, j, h);
        }
    }

    // The natal partners point i can reach in each quarter of the day (bit j: partner j),
    // by aspect and by parallel: none in a quarter of a day that reaches none.
    struct NatalReach {
        std::array<std::uint64_t, 4> aspects, parallels;
    };
    const NatalReach& natalReach(int i)
    {
        NatalReach& reach = natalReaches_[std::size_t(i)];
        if (reachKnown_ >> i & 1)
            return reach;
        reachKnown_ |= std::uint64_t(1) << i;
        if (!d_.Natal_Screen && !ownNatalScreen_)
            ownNatalScreen_.emplace(d_.Natal_Long, d_.Natal_Decl, d_.Natal_Selection, helio_, o_);
        const NatalScreen& screen = d_.Natal_Screen ? *d_.Natal_Screen : *ownNatalScreen_;
        const PointRanges& r = ranges(i);
        const std::uint64_t aspects = screen.aspectPartners(r.day), parallels = screen.parallelPartners(r.day);
        for (int q = 0; q < 4; ++q) {
            const DayRange& quarter = r.quarters[std::size_t(q)];
            reach.aspects[std::size_t(q)] = aspects ? aspects & screen.aspectPartners(quarter) : 0;
            reach.parallels[std::size_t(q)] = parallels ? parallels & screen.parallelPartners(quarter) : 0;
        }
        return reach;
    }

    void ownEvents(int i, int h, const Hour& v)
    {
        if (transitTransit_)
            ingress(i, h, v);
        if (o_.chkChangeNS_SN && !signChangeDone_[std::size_t(i)])
            declinationSignChange(i, h);
        if (transitTransit_)
            station(i, h, v);
    }

    // The hours in which point i can report an event of its own (bit h: hour h): an
    // ingress where its range crosses the edge of a sign, a sign change of declination
    // (latitude) where its range holds both signs, a station where its motion is not clear
    // of zero all day. Worked out once a day.
    std::uint32_t ownHours(int i)
    {
        if (ownKnown_ >> i & 1)
            return ownHours_[std::size_t(i)];
        ownKnown_ |= std::uint64_t(1) << i;
        std::uint32_t own = 0;
        const bool ingresses = transitTransit_ && o_.chkChangeSign;
        if (ingresses || o_.chkChangeNS_SN) {
            const PointRanges& r = ranges(i);
            for (int q = 0; q < 4; ++q) {
                const DayRange& quarter = r.quarters[std::size_t(q)];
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
        ownHours_[std::size_t(i)] = own;
        return own;
    }

    // Point p's ranges over the day and its quarters (hourlyRanges), made on first use.
    const PointRanges& ranges(int p)
    {
        if (!(rangesMade_ >> p & 1))
            makeRanges(p);
        return pointRanges_[std::size_t(p)];
    }
    [[gnu::noinline]] void makeRanges(int p)
    {
        rangesMade_ |= std::uint64_t(1) << p;
        pointRanges_[std::size_t(p)]
            = hourlyRanges(d_.Station_Table[std::size_t(p)], d_.Station_Table_2[std::size_t(p)]);
    }

    // The events of point i alone, hour by hour, for a point that has no partner.
    void alone(int i)
    {
        const auto& row = d_.Station_Table[std::size_t(i)];
        const Part none = natalPart(0);
        for (std::uint32_t own = ownHours(i); own; own &= own - 1) {
            const int h = std::countr_zero(own);
            const double a0raw = row[std::size_t(h)], a1raw = row[std::size_t(h + 1)];
            if (!std::isfinite(a0raw) || !std::isfinite(a1raw))
                continue;
            const Part& part = hourPart(i, h);
            const Hour v = prepare(part, transitTransit_ ? part : none);
            ingress(i, h, v);
            declinationSignChange(i, h);
            station(i, h, v);
        }
    }

    // The hour of a pair from its first point's part a and its second's b (in transit-natal
    // mode the natal longitude's part): X the first's adjusted start, Y its end or the natal
    // longitude.
    Hour prepare(const Part& a, const Part& b) const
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

    const QString& dayDate()
    {
        if (dayDate_.isEmpty())
            dayDate_ = eventDateText(d_.Chart_JD);
        return dayDate_;
    }

    // Whether point p is named "earth" (asked once a day).
    bool isEarth(int p)
    {
        if (!(earthKnown_ >> p & 1)) {
            earthKnown_ |= std::uint64_t(1) << p;
            if (d_.Planet_Names[std::size_t(p)] == QLatin1String("earth"))
                earth_ |= std::uint64_t(1) << p;
        }
        return earth_ >> p & 1;
    }

    const QString& name(int p)
    {
        QString& n = names_[std::size_t(p)];
        if (n.isEmpty())
            n = engine::Pad_Or_Cut_5(d_.Planet_Names[std::size_t(p)]);
        return n;
    }

    // "  date  time  name code", and the partner's name after a blank where given.
    QString head(const QString& date, const QString& time, int i, const QString& code, const QString* partner = nullptr)
    {
        const QString& n = name(i);
        // Sized once and filled through a pointer: one allocation and no append calls for
        // every event line of a run.
        QString line(7 + date.size() + time.size() + n.size() + code.size() + (partner ? 1 + partner->size() : 0),
            Qt::Uninitialized);
        char16_t* at = reinterpret_cast<char16_t*>(line.data());
        const auto put = [&at](const QString& s) {
            at = std::copy_n(reinterpret_cast<const char16_t*>(s.constData()), s.size(), at);
        };
        const auto blanks = [&at](int count) { at = std::fill_n(at, count, u' '); };
        blanks(2);
        put(date);
        blanks(2);
        put(time);
        blanks(2);
        put(n);
        blanks(1);
        put(code);
        if (partner) {
            blanks(1);
            put(*partner);
        }
        return line;
    }

    // Point p's place at jd from the place lookup, in the pass's frame: its longitude, or
    // (second) its declination or latitude.
    std::optional<double> placeOf(double jd, int p, bool second) const
    {
        return place_ ? place_(jd, p, helio_ ? 1 : 0, second ? 1 : 0) : std::nullopt;
    }

    // Whether the pair in hand has listed the event of code k (1..17) at the instant M
    // minutes from the start of hour h, as placedMinute finds it; the instant is noted. The
    // single-precision samples of a slow pair can show one crossing in two neighbouring
    // hours (their difference is coarser than the pair's motion in an hour), whose searches
    // on the places then find the same instant: it is listed once.
    bool placedBefore(int k, int h, double M)
    {
        const double jd = d_.Chart_JD + h / 24.0 + M / 1440;
        for (const auto& [code, at] : pairPlaced_)
            if (code == k && std::fabs(at - jd) < 2.0 / 86400)
                return true;
        pairPlaced_.push_back({ k, jd });
        return false;
    }

    // How f of a search can bend: how fast its motion can change (degrees a day per day;
    // 0: not known) and how far it can step at seams of the place lookup within an hour.
    struct Bend {
        double change = 0, seams = 0;
    };
    // Whether f is below zero at t, from its values at t0 < t < t1: it lies within
    // change / 2 (t - t0) (t1 - t) of the straight line through the two, and within its
    // seams' steps of that. Nothing where the line is nearer zero than that.
    static std::optional<bool> signOnLine(double t0, double f0, double t1, double f1, double t, const Bend& bend)
    {
        if (!(bend.change > 0))
            return std::nullopt;
        const double line = f0 + (f1 - f0) * ((t - t0) / (t1 - t0));
        const double stray = bend.change / 2 * (t - t0) * (t1 - t) + bend.seams;
        if (line > stray)
            return false;
        if (line < -stray)
            return true;
        return std::nullopt;
    }

    // How f of a search on the places of point i (and of j in transit-transit mode, as a
    // difference or a sum) can bend: their longitudes, or (second) their declinations or
    // latitudes.
    Bend placeBend(int i, int j, bool second) const
    {
        const PlaceChangeBounds* b = d_.Place_Change_Bound;
        if (!b)
            return {};
        const PointValues& change = second ? b->second : b->longitude;
        Bend bend { change[std::size_t(i)], b->seam[std::size_t(i)] };
        if (j > 0) {
            const double other = change[std::size_t(j)];
            bend.change = other > 0 ? bend.change + other : 0;
            bend.seams += b->seam[std::size_t(j)];
        }
        return bend;
    }

    // Where f (of an instant, from the places) changes sign within hour h, or else within
    // the hour before or after it (of the same day): the minute of the change counted from
    // the start of hour h (below 0 or above 60 in a neighbouring hour), bisected to a
    // second. The hourly samples are single-precision (a longitude is coarse to 3e-5
    // degree, which a slow body takes minutes to cross), so the hour they find can be the
    // one next to the event, and their straight line strays where f turns within the
    // hour. Nothing where f is not known or does not change sign there: the caller keeps
    // its straight-line minute.
    // With a bend (how fast f's motion can change, and how far it can step at a seam), the
    // sign of f at an instant of the bisection is read off the straight line between the
    // nearest instants looked up on either side where that line lies farther from zero
    // than f can stray from it; only the others are looked up. The minute is the same.
    template <class F> std::optional<double> placedMinute(int h, const Bend& bend, const F& f) const
    {
        if (!place_)
            return std::nullopt;
        const double start = d_.Chart_JD + h / 24.0;
        for (const int k : { h, h - 1, h + 1 }) {
            if (k < 0 || k > 23)
                continue;
            double a = d_.Chart_JD + k / 24.0, b = a + 1.0 / 24;
            const std::optional<double> fa = f(a), fb = f(b);
            if (!fa || !fb)
                return std::nullopt;
            if ((*fa < 0) == (*fb < 0))
                continue;
            const bool aNegative = *fa < 0;
            // The instants looked up nearest the sign change, on its two sides.
            double before = a, fBefore = *fa, after = b, fAfter = *fb;
            while (b - a > 1.0 / 86400) {
                const double middle = (a + b) / 2;
                bool negative;
                if (const auto read = signOnLine(before, fBefore, after, fAfter, middle, bend)) {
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
                }
                (negative == aNegative ? a : b) = middle;
            }
            return ((a + b) / 2 - start) * 1440;
        }
        return std::nullopt;
    }

    // The time text of an event M minutes from the start of hour h, M as placedMinute
    // gives it (in hour h or a neighbouring one of the day).
    static QString placedTimeText(double M, int h)
    {
        const int hour = std::clamp(h + int(std::floor(M / 60)), 0, 23);
        return eventTimeText(M - 60 * (hour - h), hour);
    }

    void ingress(int i, int h, const Hour& v)
    {
        if (!o_.chkChangeSign || !transitTransit_ || v.SignX == v.SignY || ingressDone_[std::size_t(i)])
            return;
        if (v.SignY < 1 || v.SignY > 12)
            return;
        // The sign edge crossed: where the sign entered starts (forward) or the sign left
        // starts (backward); the hour's straight-line minute where the places do not tell.
        std::optional<double> placed;
        const int left = (v.SignX + 11) % 12 + 1, entered = v.SignY;
        if (entered == left % 12 + 1 || left == entered % 12 + 1) {
            const double edge = 30.0 * ((entered == left % 12 + 1 ? entered : left) - 1);
            placed = placedMinute(h, placeBend(i, 0, false), [&](double jd) -> std::optional<double> {
                const auto l = placeOf(jd, i, false);
                return l ? std::optional<double>(std::remainder(*l - edge, 360.0)) : std::nullopt;
            });
        }
        const QString time = placed ? placedTimeText(*placed, h)
                                    : eventTimeText(v.DegX != v.DegY ? 60 * (v.DegX - 30) / (v.DegX - v.DegY) : 0, h);
        lines_ << head(dayDate(), time, i, core::Tables.Sign_Abbrevs_Lower[std::size_t(v.SignY)])
                + QLatin1String(" ingress");
        ingressDone_[std::size_t(i)] = true;
    }

    void declinationSignChange(int i, int h)
    {
        if (!o_.chkChangeNS_SN || signChangeDone_[std::size_t(i)])
            return;
        const double D0 = d_.Station_Table_2[std::size_t(i)][std::size_t(h)];
        const double D1 = d_.Station_Table_2[std::size_t(i)][std::size_t(h + 1)];
        if (!((D0 < 0 && D1 >= 0) || (D0 >= 0 && D1 < 0)))
            return;
        const double M = D0 != D1 ? 60 * D0 / (D0 - D1) : 0;
        lines_ << head(dayDate(), eventTimeText(M, h), i, D1 >= 0 ? QStringLiteral("par") : QStringLiteral("c.p"))
                + (helio_ ? QLatin1String(" latitude change") : QLatin1String(" declination change"));
        signChangeDone_[std::size_t(i)] = true;
    }

    // The motion of point i at hour h of the day (0..24), looked up once.
    std::optional<double> motionAt(int i, int h)
    {
        const std::uint32_t bit = 1u << h;
        double& value = motionValues_[std::size_t(i)][std::size_t(h)];
        if (!(motionAsked_[std::size_t(i)] & bit)) {
            motionAsked_[std::size_t(i)] |= bit;
            std::optional<double> m;
            CarriedMotions* carried = d_.Carried_Motions;
            if (h == 0 && carried && carried->jd == d_.Chart_JD && (carried->asked >> i & 1))
                m = carried->given >> i & 1 ? std::optional<double>(carried->motion[std::size_t(i)]) : std::nullopt;
            else if (motion_)
                m = motion_(d_.Chart_JD + h / 24.0, i);
            if (m) {
                value = *m;
                motionGiven_[std::size_t(i)] |= bit;
            }
        }
        return motionGiven_[std::size_t(i)] & bit ? std::optional<double>(value) : std::nullopt;
    }

    // The motions looked up at 24h, left for the next day's finder (its 0h).
    void carryMotions()
    {
        CarriedMotions* carried = d_.Carried_Motions;
        if (!carried)
            return;
        carried->jd = d_.Chart_JD + 24 / 24.0;
        carried->asked = carried->given = 0;
        for (int i = 1; i <= N; ++i) {
            if (!(motionAsked_[std::size_t(i)] >> 24 & 1))
                continue;
            carried->asked |= std::uint64_t(1) << i;
            if (motionGiven_[std::size_t(i)] >> 24 & 1) {
                carried->given |= std::uint64_t(1) << i;
                carried->motion[std::size_t(i)] = motionValues_[std::size_t(i)][24];
            }
        }
    }

    // (The clearances below take the motion lookup to give a motion at every instant of a
    // day where it gives one at 0h and 24h.)
    // Whether point i's motion stays clear of a station all day, from the bound B (degrees
    // a day per day) on how fast the motion lookup's motion changes and its motion at 0h
    // and 24h, where each instant of the day lies within 12 hours of one of the two, or
    // else at 0h, 12h and 24h, where it lies within 6 hours of one of the three: where
    // these are of one sign and at least B (1/2 + 1/24), or B (1/4 + 1/24), from zero, the
    // motion at every hour keeps that sign and stays at least B / 24 from zero while it
    // changes by at most B / 24 from one hour to the next. No hour then turns or asks for
    // the look minute by minute, and the other hours' motions are not looked up. Without a
    // bound, never.
    bool motionClearAllDay(int i)
    {
        auto& clear = motionClear_[std::size_t(i)];
        if (clear == 0) {
            clear = -1;
            const double bound = d_.Motion_Change_Bound ? (*d_.Motion_Change_Bound)[std::size_t(i)] : 0;
            if (bound > 0) {
                const auto m0 = motionAt(i, 0), m24 = motionAt(i, 24);
                const auto clearOf = [](double least, std::initializer_list<std::optional<double>> motions) {
                    bool above = true, below = true;
                    for (const auto& m : motions) {
                        above = above && m && *m >= least;
                        below = below && m && *m <= -least;
                    }
                    return above || below;
                };
                if (clearOf(bound * (1.0 / 2 + 1.0 / 24), { m0, m24 })
                    || clearOf(bound * (1.0 / 4 + 1.0 / 24), { m0, motionAt(i, 12), m24 }))
                    clear = 1;
            }
        }
        return clear == 1;
    }

    // Whether point i's motion stays clear of a station in hour h: all day (above), or from
    // its motion every three hours (0h, 3h, .. 24h), each end of the hour lying within d = 0
    // or 1 hour of one of these: a motion there of one sign and at least B (d + 1) / 24 from
    // zero keeps that sign at both ends and at least B / 24 from zero, more than it changes
    // from one hour to the next, so the hour neither turns nor asks for the look minute by
    // minute.
    bool motionClearInHour(int i, int h)
    {
        if (motionClearAllDay(i))
            return true;
        const double bound = d_.Motion_Change_Bound ? (*d_.Motion_Change_Bound)[std::size_t(i)] : 0;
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

    void station(int i, int h, const Hour& v)
    {
        if (helio_ || !transitTransit_ || !o_.chkChangeDirection || i == 1 || i == 4)
            return;
        // Where the motion itself is known, the station is where it changes sign: every
        // one is reported (the Node can turn twice within a day), once.
        if (motionClearInHour(i, h))
            return;
        const auto m0 = motionAt(i, h), m1 = motionAt(i, h + 1);
        if (m0 && m1) {
            if (!motionStationSeen_[std::size_t(i)][std::size_t(h)]) {
                motionStationSeen_[std::size_t(i)][std::size_t(h)] = true;
                motionStations(i, h, *m0, *m1);
            }
            return;
        }
        if (stationDone_[std::size_t(i)])
            return;
        const double mot = v.Y - v.X;
        auto& flag = stationCount_[std::size_t(i)];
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
        StationTime t = Find_Station_Minute(h, i, kind, d_.Chart_JD, lookup_);
        QString date;
        if (t.Station_Hour == -1) {
            date = eventDateText(d_.Chart_JD - 1);
            t.Station_Hour = 23;
        } else {
            date = dayDate();
        }
        const QString time = engine::twoDigits(t.Station_Hour) + QLatin1Char(':') + engine::twoDigits(t.Station_Minute);
        lines_ << head(date, time, i, kind == Turns_Retrograde ? QStringLiteral("rx ") : QStringLiteral("dir"));
        stationDone_[std::size_t(i)] = true;
    }

    // The stations of point i in hour h, where its motion (degrees a day, 0 counting as
    // direct) changes sign: from m0 at the start of the hour to m1 at its end, or twice
    // within the hour. The Node's motion can touch zero and turn back within minutes; where
    // the motion at both ends of the hour is smaller than it changes in a neighbouring hour,
    // the hour is looked at minute by minute. The direction flag takes each new direction.
    void motionStations(int i, int h, double m0, double m1)
    {
        const double start = d_.Chart_JD + h / 24.0;
        const auto motion = [this, i](double jd) { return motion_(jd, i); };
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
                minuteTurns(i, start, 0, m0, 60, m1, turns);
        }
        for (const auto& [a, b] : turns) {
            const double t = engine::Motion_Turn_Between(a, b, motion);
            const auto after = motion(b);
            const bool retrograde = after && *after < 0;
            stationCount_[std::size_t(i)] = retrograde ? 0 : 1;
            lines_ << head(dayDate(), eventTimeText((t - start) * 1440, h), i,
                retrograde ? QStringLiteral("rx ") : QStringLiteral("dir"));
            stationDone_[std::size_t(i)] = true;
        }
    }

    // The turns of point i's motion among the minutes a to b of the hour from `start`,
    // whose motions ma and mb are known: the minutes t at which the motion's sign differs
    // from that of the last minute before with a motion, as brackets (t - 1 minute, t), in
    // order. With a bound B on how fast the motion changes, a motion m keeps its sign for
    // the minutes nearer than |m| / B: where both ends keep one sign across the minutes
    // between, these hold no turn; elsewhere the minutes are halved. Without a bound, or
    // where a minute has no motion, each minute is looked up in turn.
    void minuteTurns(
        int i, double start, int a, double ma, int b, double mb, std::vector<std::pair<double, double>>& turns)
    {
        const double bound = d_.Motion_Change_Bound ? (*d_.Motion_Change_Bound)[std::size_t(i)] : 0;
        if (bound > 0 && b - a > 1) {
            const auto keeps = [bound](double m) { return std::ceil(std::fabs(m) * 1440 / bound) - 1; };
            if ((ma < 0) == (mb < 0) && keeps(ma) + keeps(mb) >= b - a - 1)
                return;
            const int middle = (a + b) / 2;
            if (const auto mm = motion_(start + middle / 1440.0, i)) {
                minuteTurns(i, start, a, ma, middle, *mm, turns);
                minuteTurns(i, start, middle, *mm, b, mb, turns);
                return;
            }
        }
        double previous = ma;
        for (int minute = a + 1; minute <= b; ++minute) {
            const double t = start + minute / 1440.0;
            const auto m = minute == b ? std::optional<double>(mb) : motion_(t, i);
            if (!m)
                continue;
            if ((previous < 0) != (*m < 0))
                turns.push_back({ t - 1.0 / 1440, t });
            previous = *m;
        }
    }

    // The longitude aspects of the pair in hour h, from the parts of its first point (a)
    // and its second (b; the natal longitude's in transit-natal mode): the faster of the
    // two is F, the slower S, by their motions in the hour.
    void longitudeAspect(int i, int j, int h, const Part& a, const Part& b)
    {
        const double DA = a.motion, DB = transitTransit_ ? b.motion : 0;
        const Part& f = DA > DB ? a : b;
        const Part& s = DA > DB ? b : a;
        // Places within the sign and whole longitudes, each joined across its boundary.
        std::array<double, 4> place { f.startPlace, f.endPlace, s.startPlace, s.endPlace },
            whole { f.start, f.end, s.start, s.end };
        joinAcrossBoundary(place, 28, 5, 30);
        joinAcrossBoundary(whole, 358, 5, 360);
        const auto [F0, F1, S0, S1] = place;
        const double sep0 = engine::shortArc(whole[0], whole[2]), sep1 = engine::shortArc(whole[1], whole[3]);
        // The same-place aspects (k = 1..7) share their test and their minute, where the
        // faster point passes the slower; k then decides only the separation accepted there.
        // A meeting belongs to the hour that holds its start, so one on a sample is listed
        // once.
        const bool passes = (F0 <= S0) & (F1 > S1);
        // The first ticked aspect found, in the order of the codes: a same-place aspect at
        // the meeting, else a separation aspect whose angle the separation reaches.
        int k = 0;
        double M = 0;
        if (passes) {
            const double q = (S1 - S0) - F1 + F0;
            const double passMinute = q != 0 ? 60 * (F0 - S0) / q : 0;
            const double fastSpeed = DA > DB ? DA : DB, slowSpeed = DA > DB ? DB : DA;
            const double pF = f.start + (passMinute / 60) * fastSpeed, pS = s.start + (passMinute / 60) * slowSpeed;
            const double passSeparation = engine::shortArc(pS, pF);
            for (int n = 0; n < samePlaceCodeCount_ && k == 0; ++n)
                if (samePlaceAccepted(samePlaceCodes_[std::size_t(n)], passSeparation)) {
                    k = samePlaceCodes_[std::size_t(n)];
                    M = passMinute;
                }
        }
        // The separation reaches an angle when it lies above the smaller and at most the
        // larger of the hour's two: only where a ticked angle's whole degree lies between
        // their whole degrees.
        if (k == 0 && separationCodeCount_ > 0 && reachesSeparationDegree(sep0, sep1)) {
            for (int n = 0; n < separationCodeCount_ && k == 0; ++n) {
                const int code = separationCodes_[std::size_t(n)];
                const double angle = Separation_Angles[std::size_t(code)];
                if (((sep0 < angle) & (angle <= sep1)) | ((sep1 < angle) & (angle <= sep0))) {
                    k = code;
                    M = sep0 != sep1 ? 60 * std::fabs(sep0 - angle) / std::fabs(sep0 - sep1) : 0;
                }
            }
        }
        if (k == 0)
            return;
        // The minute on the places, where the separation passes the aspect's angle; else the
        // hour's straight-line minute.
        const double angle = k <= 7 ? 30.0 * (k - 1) : Separation_Angles[std::size_t(k)];
        const double natalLong = transitTransit_ ? 0 : tableLongitude(d_.Natal_Long[std::size_t(j)]);
        const auto placed
            = placedMinute(h, placeBend(i, transitTransit_ ? j : 0, false), [&](double jd) -> std::optional<double> {
                  const auto li = placeOf(jd, i, false);
                  const auto lj = transitTransit_ ? placeOf(jd, j, false) : std::optional<double>(natalLong);
                  if (!li || !lj)
                      return std::nullopt;
                  const double difference = std::remainder(*li - *lj, 360.0);
                  if (angle == 0)
                      return difference;
                  if (angle == 180)
                      return std::remainder(difference - 180, 360.0);
                  return std::fabs(difference) - angle;
              });
        if (placed && placedBefore(k, h, *placed))
            return;
        const QString time = placed ? placedTimeText(*placed, h) : eventTimeText(M, h);
        lines_ << head(dayDate(), time, i, core::Tables.Aspect_Angle_Codes[std::size_t(k)], &name(j));
    }

    // Whether a ticked separation angle's whole degree lies from the whole degree of the
    // smaller of two separations to that of the larger: the screen before the separation
    // aspects' own tests.
    bool reachesSeparationDegree(double sep0, double sep1) const
    {
        const double low = std::min(sep0, sep1), high = std::max(sep0, sep1);
        if (!(low < high))
            return false;
        // (Longitudes a turn apart fold to a separation below 0.)
        const int to = high < 180 ? int(high) : 180;
        for (int d = low > 0 ? int(low) : 0; d <= to; ++d)
            if (separationDegrees_[std::size_t(d)])
                return true;
        return false;
    }

    // The parallels and contra-parallels of a pair without Earth.
    void parallel(int i, int j, int h)
    {
        const auto& T2 = d_.Station_Table_2;
        const double Di0 = T2[std::size_t(i)][std::size_t(h)], Di1 = T2[std::size_t(i)][std::size_t(h + 1)];
        double Dj0, Dj1;
        if (transitTransit_) {
            Dj0 = T2[std::size_t(j)][std::size_t(h)];
            Dj1 = T2[std::size_t(j)][std::size_t(h + 1)];
        } else {
            Dj0 = Dj1 = d_.Natal_Decl[std::size_t(j)];
        }
        // Equal distances from the equator (the ecliptic) are equal values, a parallel, or
        // opposite values, a contra-parallel: each a straight line over the hour, met
        // where its difference or sum passes zero. Where a value changes side within the
        // hour both can fall in it. A meeting belongs to the hour that holds its start,
        // so one on a sample is listed once.
        struct Meeting {
            double M;
            int box;
        };
        std::array<Meeting, 2> meetings {};
        int count = 0;
        const auto meet = [&](double g0, double g1, int box) {
            if (!((g0 <= 0 && g1 > 0) || (g0 >= 0 && g1 < 0)) || !std::isfinite(g0) || !std::isfinite(g1))
                return;
            meetings[std::size_t(count++)] = { 60 * g0 / (g0 - g1), box };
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
            const Meeting& m = meetings[std::size_t(n)];
            if (!o_.chkAspects[std::size_t(m.box)])
                continue;
            // The minute on the places, where the difference (or the sum) passes zero; else
            // the hour's straight-line minute.
            const double sign = m.box == Parallel_Box ? -1 : 1;
            const auto placed
                = placedMinute(h, placeBend(i, transitTransit_ ? j : 0, true), [&](double jd) -> std::optional<double> {
                      const auto a = placeOf(jd, i, true);
                      const auto b = transitTransit_ ? placeOf(jd, j, true) : std::optional<double>(Dj0);
                      if (!a || !b)
                          return std::nullopt;
                      return *a + sign * *b;
                  });
            if (placed && placedBefore(m.box + 1, h, *placed))
                continue;
            const QString time = placed ? placedTimeText(*placed, h) : eventTimeText(m.M, h);
            lines_ << head(dayDate(), time, i, core::Tables.Aspect_Angle_Codes[std::size_t(m.box + 1)], &name(j));
        }
    }

    const DayInput& d_;
    const EventOptions& o_;
    std::array<std::int16_t, N + 1>& stationCount_;
    const LongitudeLookup& lookup_;
    const MotionLookup& motion_;
    const PlaceLookup& place_;
    const bool helio_;
    const bool transitTransit_;
    const AspectScreen screen_;
    // The codes k of the longitude aspects ticked, in increasing order: the same-place
    // aspects (1..7) and the separation aspects (8..15), whose angles' whole degrees are
    // marked.
    std::array<int, 7> samePlaceCodes_ {};
    int samePlaceCodeCount_ = 0;
    std::array<int, 8> separationCodes_ {};
    int separationCodeCount_ = 0;
    std::array<bool, 181> separationDegrees_ {};
    std::array<bool, N + 1> ingressDone_ {}, signChangeDone_ {}, stationDone_ {};
    std::array<QString, N + 1> names_ {};
    std::uint64_t earthKnown_ = 0, earth_ = 0; // bit p: point p's name asked, and found "earth"
    static_assert(N < 64);
    // Each point's motions at the hours of the day (bit h: hour h looked up, and a motion
    // given), left unset until looked up.
    std::array<std::array<double, 25>, N + 1> motionValues_;
    std::array<std::uint32_t, N + 1> motionAsked_ {}, motionGiven_ {};
    std::array<std::int8_t, N + 1> motionClear_ {}; // 0 not yet known, 1 clear all day, -1 not
    std::array<std::bitset<24>, N + 1> motionStationSeen_ {};
    // The hours in which each point's own events have been looked for (bit h, hour h).
    std::array<std::uint32_t, N + 1> pointHourSeen_ {};
    // Each point's samples and parts, made on first use (left unset until then: the day's
    // finder is made for every day); bit h of the masks: sample or part h made, sample h a
    // number.
    std::array<std::array<Sample, 25>, N + 1> samples_;
    std::array<DayParts, N + 1> hourParts_;
    std::array<std::uint32_t, N + 1> samplesMade_ {}, sampleNumbers_ {}, partsMade_ {};
    std::vector<std::pair<int, double>> pairPlaced_; // (code, instant) listed for the pair in hand
    // Each point's ranges, made on first use (bit p of rangesMade_) and left unset until
    // then.
    union {
        std::array<PointRanges, N + 1> pointRanges_;
    };
    std::uint64_t rangesMade_ = 0;
    // The hours of each point's own events (bit p of ownKnown_: worked out).
    std::array<std::uint32_t, N + 1> ownHours_;
    std::uint64_t ownKnown_ = 0;
    // The natal partners each point reaches (bit p of reachKnown_: worked out), and the
    // finder's own sorting of them where the day brings none.
    std::array<NatalReach, N + 1> natalReaches_;
    std::uint64_t reachKnown_ = 0;
    std::optional<NatalScreen> ownNatalScreen_;
    QString dayDate_;
    QStringList lines_;
};

} // namespace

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
    if (!(M >= 0))
        M = 0;
    if (M > 60)
        M = 60;
    // Format(M, "00") rounds the value's fifteen significant digits half up: away from a
    // half, that is the nearest whole number; at a half (within what fifteen digits can
    // move) it says itself.
    int minutes = int(std::floor(M + 0.5));
    if (!(std::fabs(M - std::floor(M) - 0.5) > 1e-9))
        minutes = platform::Format(M, QStringLiteral("00")).toInt();
    if (minutes >= 60)
        return h <= 22 ? engine::twoDigits(h + 1) + QLatin1String(":00") : QStringLiteral("23:59");
    const char text[5]
        = { char('0' + h / 10 % 10), char('0' + h % 10), ':', char('0' + minutes / 10), char('0' + minutes % 10) };
    if (h < 0 || h > 99)
        return engine::twoDigits(h) + QLatin1Char(':') + QLatin1StringView(text + 3, 2);
    return QString::fromLatin1(text, 5);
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
            marks[std::size_t(m / 60 + 1)] = *found;
        if (!havePrevious) {
            // The first sample only sets the start (a lookup outside the ephemeris has none).
            if (found) {
                previous = *found;
                havePrevious = true;
            }
            continue;
        }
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
        if (v1 != v2) {
            const double zero = -30 + 60 * v1 / (v1 - v2);
            if (zero >= 0 && zero < 60)
                result.Station_Minute = int(zero);
        }
    }
    return result;
}

QStringList Find_Day_Events(const DayInput& day, std::array<std::int16_t, core::Num_Points + 1>& Station_Count,
    const LongitudeLookup& lookup, const MotionLookup& motion, const PlaceLookup& place)
{
    return DayFinder(day, Station_Count, lookup, motion, place).run();
}

LongitudeLookup geoLongitudeLookup(
    engine::Context& context, const engine::Zodiac& zodiac, engine::PointPositions& positions)
{
    return [&context, zodiac, &positions](double jd, int point) -> std::optional<double> {
        if (!engine::ephemerisCovers(jd))
            return std::nullopt;
        return engine::Position_At(context, zodiac, jd, std::int16_t(point), engine::Centre::Geo, positions).longitude;
    };
}

MotionLookup geoMotionLookup(engine::Context& context, const engine::Zodiac& zodiac)
{
    return [&context, zodiac](
               double jd, int point) { return engine::Coordinate_Motion(context, zodiac, jd, point, 0, 0); };
}

} // namespace aspectariancalc
