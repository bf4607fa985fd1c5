#include "aspectariancalc/DayScreens.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace aspectariancalc {

namespace {

// A finite x of moderate size less a whole number of periods: 0 up to the period (the
// period itself where x lies a hair below a multiple of it).
inline double withinTurn(double x, double period)
{
    const double r = x - period * double(std::int64_t(x / period));
    return r < 0 ? r + period : r;
}

} // namespace

std::uint64_t passPointBits(const QString& selection, bool helio)
{
    std::uint64_t points = 0;
    for (int p = 1; p <= core::Num_Points; ++p)
        if (!excludedFromPass(p, helio) && chosenIn(selection, p))
            points |= std::uint64_t(1) << p;
    return points;
}

PointRanges hourlyRanges(const std::array<double, 25>& longitudes, const std::array<double, 25>& seconds)
{
    static constexpr double Largest_Hour_Step = 5;
    // The samples in turn: the longitude unwrapped from the first (each one a whole number
    // of turns from its sample, whatever lies between), and whether the sample is a number
    // and the step to it from the one before small.
    double previous = 0, unwrapped = 0;
    bool good = false;
    const auto next = [&](int h) {
        const double v = longitudes[h];
        const bool number = std::isfinite(v);
        const double L = number ? tableLongitude(v) : 0;
        double step = L - previous; // both in 0 up to 360
        if (step > 180)
            step -= 360;
        else if (step < -180)
            step += 360;
        unwrapped = h == 0 ? L : unwrapped + step;
        good = number && (h == 0 || std::fabs(step) <= Largest_Hour_Step);
        previous = L;
    };
    PointRanges r;
    DayRange& day = r.day;
    day.longitudeKnown = day.secondKnown = true;
    next(0);
    for (int q = 0; q < 4; ++q) {
        const int first = q * Quarter_Hours, last = first + Quarter_Hours;
        DayRange& quarter = r.quarters[q];
        // Every sample a number, and every step after the first small (the quarter's first
        // sample is the one before's last).
        bool known = good;
        double low = unwrapped, high = low;
        double low2 = seconds[first], high2 = low2;
        double absLow2 = std::fabs(low2), absHigh2 = absLow2;
        bool second = std::isfinite(low2);
        for (int h = first + 1; h <= last; ++h) {
            next(h);
            known &= good;
            low = std::min(low, unwrapped);
            high = std::max(high, unwrapped);
            const double D = seconds[h];
            second &= std::isfinite(D);
            low2 = std::min(low2, D);
            high2 = std::max(high2, D);
            absLow2 = std::min(absLow2, std::fabs(D));
            absHigh2 = std::max(absHigh2, std::fabs(D));
        }
        quarter.longitudeKnown = known;
        quarter.low = low;
        quarter.width = high - low;
        quarter.secondKnown = second;
        quarter.low2 = low2;
        quarter.high2 = high2;
        quarter.absLow2 = absLow2;
        quarter.absHigh2 = absHigh2;
        // The day is its quarters together.
        day.longitudeKnown = day.longitudeKnown && quarter.longitudeKnown;
        day.secondKnown = day.secondKnown && second;
        if (q == 0) {
            day.low = low;
            day.width = high;
            day.low2 = low2;
            day.high2 = high2;
            day.absLow2 = absLow2;
            day.absHigh2 = absHigh2;
        } else {
            day.low = std::min(day.low, low);
            day.width = std::max(day.width, high);
            day.low2 = std::min(day.low2, low2);
            day.high2 = std::max(day.high2, high2);
            day.absLow2 = std::min(day.absLow2, absLow2);
            day.absHigh2 = std::max(day.absHigh2, absHigh2);
        }
    }
    day.width -= day.low;
    return r;
}

// A parallel needs the difference of the declinations (latitudes) to pass zero, a
// contra-parallel their sum.
bool pairParallelsCleared(const DayRange& a, const DayRange& b, const EventOptions& o)
{
    if (!o.chkDeclLatAspects)
        return true;
    const bool parallel = o.chkAspects[Parallel_Box];
    const bool contra = o.chkAspects[Contra_Parallel_Box];
    if (!parallel && !contra)
        return true;
    if (!a.secondKnown || !b.secondKnown)
        return false;
    const bool noParallel = a.low2 - b.high2 > Bound_Margin || a.high2 - b.low2 < -Bound_Margin;
    const bool noContra = a.low2 + b.low2 > Bound_Margin || a.high2 + b.high2 < -Bound_Margin;
    return (!parallel || noParallel) && (!contra || noContra);
}

AspectScreen::AspectScreen(const EventOptions& o)
    : on_(o.chkLongitudeAspects)
{
    // The angles ticked of each kind, in increasing order.
    std::array<double, 8> samePlace {}, separation {};
    int samePlaceCount = 0, separationCount = 0;
    for (int k = 1; k <= 15; ++k) {
        if (!o.chkAspects[k - 1])
            continue;
        if (k <= 7) {
            samePlace[samePlaceCount++] = 30.0 * (k - 1);
        } else {
            int n = separationCount++;
            for (; n > 0 && separation[n - 1] > Separation_Angles[k]; --n)
                separation[n] = separation[n - 1];
            separation[n] = Separation_Angles[k];
        }
    }
    // Each angle a (0 to 180) as a and 360 - a, then all of them a turn lower and higher.
    const auto fill = [](Centres& c, const std::array<double, 8>& angles, int count) {
        for (int n = 0; n < count; ++n)
            c.at[c.count++] = angles[n];
        for (int n = count; n-- > 0;)
            c.at[c.count++] = 360 - angles[n];
        const int turn = c.count;
        for (int n = 0; n < turn; ++n) {
            c.at[turn + n] = c.at[n];
            c.at[2 * turn + n] = c.at[n] + 360;
            c.at[n] -= 360;
        }
        c.count = 3 * turn;
    };
    fill(samePlace_, samePlace, samePlaceCount);
    fill(separation_, separation, separationCount);
}

bool AspectScreen::reaches(const Centres& c, double from, double width, double margin)
{
    const double* end = c.at.data() + c.count;
    const double* first = std::lower_bound(c.at.data(), end, from - margin);
    return first != end && *first <= from + width + margin;
}

bool AspectScreen::clears(const DayRange& r, double n) const
{
    if (!on_)
        return true;
    if (!r.longitudeKnown || !(r.width < 180))
        return false;
    // A same-place aspect (codes 1-7) needs the point's place within its sign to pass the
    // natal one, at a separation within a degree of the aspect's angle; a separation
    // aspect (codes 8-15) needs the separation to pass the angle. Either happens on the
    // straight line of an hour between two samples, so somewhere within the range: the
    // range less n, within 0 to 360, reaches the angle or its negative.
    double from = r.low - n;
    if (!std::isfinite(from))
        return false;
    from = withinTurn(from, 360);
    const double place = withinTurn(Bound_Margin - from, 30); // n past the range's start, within a sign
    const bool passesPlace = !(place > r.width + 2 * Bound_Margin && place < 30);
    return !(passesPlace && reaches(samePlace_, from, r.width, 1 + Bound_Margin))
        && !reaches(separation_, from, r.width, Bound_Margin);
}

bool AspectScreen::clearsPair(const DayRange& a, const DayRange& b) const
{
    if (!on_)
        return true;
    if (!a.longitudeKnown || !b.longitudeKnown || !(a.width + b.width < 180))
        return false;
    // The first point's longitude less the second's stays within this arc all day; the
    // separation is that difference folded into 0 to 180. A separation aspect needs the
    // separation to pass the angle at a sample or between two, so the difference to reach
    // the angle or its negative; a same-place aspect needs the separation within a degree
    // of the angle at the instant the two pass each other.
    double from = a.low - b.low - b.width;
    if (!std::isfinite(from))
        return false;
    from = withinTurn(from, 360);
    const double width = a.width + b.width;
    return !reaches(samePlace_, from, width, 1 + Bound_Margin) && !reaches(separation_, from, width, Bound_Margin);
}

NatalScreen::NatalScreen(const PointValues& natalLong, const PointValues& natalDecl, const QString& selection,
    bool helio, const EventOptions& o)
    : options_(o)
    , aspects_(o)
    , parallels_(o.chkDeclLatAspects && (o.chkAspects[Parallel_Box] || o.chkAspects[Contra_Parallel_Box]))
{
    std::vector<double> angles;
    for (int k = 1; k <= 15; ++k)
        if (o.chkAspects[k - 1])
            angles.push_back(k <= 7 ? 30.0 * (k - 1) : Separation_Angles[k]);
    if (o.chkLongitudeAspects)
        longitudes_.reserve(3 * 2 * angles.size() * core::Num_Points);
    for (int j = 1; j <= core::Num_Points; ++j) {
        if (excludedFromPass(j, helio) || !chosenIn(selection, j))
            continue;
        const std::uint64_t partner = std::uint64_t(1) << j;
        all_ |= partner;
        const double n = tableLongitude(natalLong[j]);
        natal_[j] = n;
        if (!std::isfinite(n)) {
            unplaced_ |= partner;
        } else if (o.chkLongitudeAspects) {
            for (const double angle : angles)
                for (const double x : { n + angle, n - angle })
                    longitudes_.add(withinTurn(x, 360), partner);
        }
        const double d = natalDecl[j];
        if (!std::isfinite(d)) {
            undeclined_ |= partner;
        } else {
            declinations_.add(d, partner);
            magnitudes_.add(std::fabs(d), partner);
        }
    }
    longitudes_.sort(true);
    declinations_.sort(false);
    magnitudes_.sort(false);
}

bool NatalScreen::sortsFor(const EventOptions& o) const
{
    return o.chkLongitudeAspects == options_.chkLongitudeAspects && o.chkDeclLatAspects == options_.chkDeclLatAspects
        && o.chkAspects == options_.chkAspects;
}

void NatalScreen::Marks::sort(bool withTurns)
{
    std::sort(list_.begin(), list_.end(), [](const Mark& a, const Mark& b) { return a.at < b.at; });
    if (withTurns) {
        // The places lie within 0 to 360, so those a turn lower all lie at or below them
        // and those a turn higher at or above.
        const std::size_t count = list_.size();
        list_.resize(3 * count);
        for (std::size_t n = 0; n < count; ++n) {
            const Mark m = list_[n];
            list_[n] = { m.at + -360.0, m.partner };
            list_[count + n] = m;
            list_[2 * count + n] = { m.at + 360.0, m.partner };
        }
    }
    // The degrees indexed: where the ranges start (a longitude's start lies within a turn
    // from 0, a hair below it at most), else those of the places.
    degreeStart_.clear();
    if (list_.empty())
        return;
    static constexpr double Widest = 4096;
    const double first = withTurns ? -1 : std::floor(list_.front().at);
    const double last = withTurns ? 360 : std::floor(list_.back().at);
    if (!(first > -Widest && last < Widest))
        return;
    firstDegree_ = int(first);
    indexedFrom_ = first;
    indexedTo_ = last + 1;
    degreeStart_.resize(std::size_t(last - first) + 1);
    auto m = list_.begin();
    for (std::size_t k = 0; k < degreeStart_.size(); ++k) {
        const double degree = first + double(k);
        while (m != list_.end() && m->at < degree)
            ++m;
        degreeStart_[k] = std::uint32_t(m - list_.begin());
    }
}

std::uint64_t NatalScreen::Marks::within(double from, double to) const
{
    const Mark* m = list_.data();
    const Mark* const end = m + list_.size();
    if (from > indexedFrom_ && from < indexedTo_) {
        // From the first place of from's whole degree.
        int degree = int(from);
        if (from < degree)
            --degree;
        for (m += degreeStart_[std::size_t(degree - firstDegree_)]; m != end && m->at < from;)
            ++m;
    } else {
        m = std::lower_bound(m, end, from, [](const Mark& mark, double x) { return mark.at < x; });
    }
    std::uint64_t partners = 0;
    for (; m != end && m->at <= to; ++m)
        partners |= m->partner;
    return partners;
}

std::uint64_t NatalScreen::aspectPartners(const DayRange& r) const
{
    if (!options_.chkLongitudeAspects)
        return 0;
    const std::uint64_t placed = all_ & ~unplaced_;
    if (!r.longitudeKnown || !(r.width < 180) || !std::isfinite(r.low))
        return placed;
    if (!(r.width < 28)) {
        std::uint64_t partners = 0;
        for (std::uint64_t left = placed; left; left &= left - 1) {
            const int j = std::countr_zero(left);
            if (!aspects_.clears(r, natal_[j]))
                partners |= std::uint64_t(1) << j;
        }
        return partners;
    }
    // Below 28 degrees a range whose places pass a natal one's (mod 30) and come within a
    // degree of a same-place aspect's angle from it holds that angle itself: the same
    // margin serves both kinds of aspect.
    const double from = withinTurn(r.low, 360);
    return longitudes_.within(from - 2 * Bound_Margin, from + r.width + 2 * Bound_Margin);
}

std::uint64_t NatalScreen::parallelPartners(const DayRange& r) const
{
    if (!parallels_)
        return 0;
    if (!r.secondKnown)
        return all_;
    return undeclined_ | declinations_.within(r.low2 - Bound_Margin, r.high2 + Bound_Margin)
        | magnitudes_.within(r.absLow2 - Bound_Margin, r.absHigh2 + Bound_Margin);
}

bool aspectsCleared(const DayRange& r, double n, const EventOptions& o)
{
    return AspectScreen(o).clears(r, n);
}

bool parallelsCleared(const DayRange& r, double d, const EventOptions& o)
{
    if (!o.chkDeclLatAspects || (!o.chkAspects[Parallel_Box] && !o.chkAspects[Contra_Parallel_Box]))
        return true;
    if (!r.secondKnown)
        return false;
    // The hour's test needs d between the hour's two values, or its magnitude between theirs.
    const double a = std::fabs(d);
    return (d < r.low2 - Bound_Margin || d > r.high2 + Bound_Margin)
        && (a < r.absLow2 - Bound_Margin || a > r.absHigh2 + Bound_Margin);
}

} // namespace aspectariancalc
