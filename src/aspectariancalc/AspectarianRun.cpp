#include "aspectariancalc/AspectarianRun.h"

#include "aspectariancalc/EventLists.h"
#include "core/AppState.h"
#include "engine/Calendar.h"
#include "engine/EngineState.h"
#include "engine/EphemerisBounds.h"
#include "engine/Formatting.h"
#include "engine/PositionLookup.h"
#include "engine/StationTiming.h"
#include "platform/Conversions.h"
#include "platform/GeneralHelpers.h"
#include "platform/UiServices.h"

#include <QDate>
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <tuple>
#include <utility>
#include <vector>

namespace aspectariancalc {

namespace {

constexpr int N = core::Num_Points;

// A date box read as the run reads it: its leading number, whole (halves to even). A
// number beyond 16 bits marks the date invalid.
int boxNumber(const QString& text, bool& tooLarge)
{
    const double v = platform::roundHalfEven(platform::Val(text));
    if (!std::isfinite(v) || v > 32767 || v < -32768) {
        tooLarge = true;
        return 0;
    }
    return int(v);
}

bool validDate(int year, int month, int day)
{
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1
        && day <= platform::Days_In_Month(std::int16_t(year), std::int16_t(month));
}

// The bodies looked at by quarters of a day where the whole day does not clear them:
// those whose longitude moves at most this many degrees a day, and the Moon (whose
// quarters, bounded by how its places bend, clear often enough to pay; where they do
// not, its hours are looked up as before, the quarters' among them).
constexpr double Slow_Body_Bound = 3;

// Covers the single-precision rounding of the samples and the drift of a sidereal zodiac.
constexpr double Sample_Margin = 1e-3;

// The points of `which` as bits (bit p: point p).
std::uint64_t maskBits(const engine::PointMask& which)
{
    std::uint64_t bits = 0;
    for (int p = 1; p <= N; ++p)
        bits |= std::uint64_t(which[p]) << p;
    return bits;
}

// The points of bits (bit p: point p) as a mask.
engine::PointMask maskOf(std::uint64_t bits)
{
    engine::PointMask which {};
    for (; bits; bits &= bits - 1)
        which[std::size_t(std::countr_zero(bits))] = true;
    return which;
}

// The points a day's hours look up: entry h (0..24), bit p: point p at hour h.
using HourPoints = std::array<std::uint64_t, 25>;

// A pass's lookups, into the run's positions. The places are read without the lookups'
// state where the places alone serve (no motions or marks worked out); settle()
// then leaves the state (the positions, the day table) as the lookups so far would have,
// by making again the last lookup of each point, in their order, before anything reads
// it (the finder's own lookups, the next day, the end of the pass). A run whose state is
// its own settles only where it reads the state and at the end of the pass: the last
// lookup of each point is then mostly one of the last day's, and the days before need
// none made again.
class DayLookups {
public:
    DayLookups(engine::Context& context, const engine::Zodiac& zodiac, bool helio, const std::vector<int>& points,
        engine::PointPositions& positions)
        : context_(context)
        , zodiac_(zodiac)
        , helio_(helio)
        , points_(points)
        , positions_(positions)
    {
        for (int p : points)
            if (p >= 1 && p <= core::Juno_Point)
                allPoints_ |= std::uint32_t(1) << p;
        journal_.reserve(64); // a day's lookups (its ends, its quarters and its hours) and more
    }
    // A new day. With the lookups settled, the places are those the lookups' state holds;
    // else they are those of the lookups not yet settled, as the state will hold them.
    // (The day's lookups cover every point before its places are read.)
    void startDay()
    {
        if (journal_.empty())
            copyState();
    }
    // The lookups of the day from day0 at its hours in turn: at hour h (0..24), the instant
    // day0 + h / 24, the points of pointsAt[h]. The hours looked up: 25, or the hour whose
    // instant was refused (those before it looked up). The places are then hourPlaces()'s at
    // the hours looked up, and places() each point's last. Where the tables give every place
    // plainly, each point's hours are looked up at once.
    int hours(double day0, const HourPoints& pointsAt)
    {
        if (rowsOfHours(day0, pointsAt))
            return 25;
        for (int h = 0; h <= 24; ++h) {
            if (!pointsAt[h])
                continue;
            if (!at(day0 + h / 24.0, maskOf(pointsAt[h])))
                return h;
            for (std::uint64_t left = pointsAt[h]; left; left &= left - 1) {
                const int p = std::countr_zero(left);
                hourPlaces_.longitude[p][h] = places_.longitude[p];
                hourPlaces_.second[p][h] = places_.second[p];
            }
        }
        return 25;
    }
    // The places of point p at the hours the last hours() looked it up.
    struct HourPlaces {
        engine::PlaceRows longitude, second;
    };
    const HourPlaces& hourPlaces() const { return hourPlaces_; }
    // The lookup of `which` at t where its places are known already (an instant looked up
    // before this day); nothing is looked up again.
    void known(double t, std::uint64_t which, const PointValuesAt& values)
    {
        note(t, which);
        for (int p : points_)
            if (which >> p & 1) {
                places_.longitude[p] = values.longitude[p];
                places_.second[p] = values.second[p];
            }
    }
    // The places of the chosen points after the day's lookups so far: the last looked up of
    // each (and the state's for a point not looked up).
    const PointValuesAt& places() const { return places_; }
    void settle()
    {
        // The lookups that were last for some point; the very last also leaves the last
        // value written.
        std::uint32_t covered = 0;
        for (std::size_t k = journal_.size(); k-- > 0;) {
            journal_[k].last = (journal_[k].points & ~covered) != 0;
            covered |= journal_[k].points;
        }
        for (const Lookup& l : journal_)
            if (l.last)
                lookUp(l.t, maskOf(l.which));
        journal_.clear();
    }

private:
    // The lookup of the points in `which` at t; false where it refused the instant.
    bool at(double t, const engine::PointMask& which)
    {
        if (engine::Get_Positions(context_, zodiac_, t, centre(), which,
                engine::LookupTarget::placesOnly(places_.longitude, places_.second))) {
            note(t, maskBits(which));
            return true;
        }
        settle();
        if (!lookUp(t, which))
            return false;
        copyState();
        return true;
    }
    // hours() where the tables give every place plainly, each group of points with the
    // same hours looked up at once, noted as the lookups of each hour in turn; false,
    // having looked up and noted nothing, where they do not.
    bool rowsOfHours(double day0, const HourPoints& pointsAt)
    {
        std::array<std::uint32_t, core::Juno_Point + 1> hoursOf {}; // bit h: the point looked up at hour h
        std::uint64_t all = 0;
        for (int h = 0; h <= 24; ++h) {
            const std::uint64_t points = pointsAt[std::size_t(h)];
            if (!points)
                continue;
            // (The journal holds points 1-17 alone, which the rows serve.)
            if (points & ~std::uint64_t(allPoints_))
                return false;
            all |= points;
            for (std::uint64_t left = points; left; left &= left - 1)
                hoursOf[std::size_t(std::countr_zero(left))] |= std::uint32_t(1) << h;
        }
        for (std::uint64_t left = all; left;) {
            const std::uint32_t hours = hoursOf[std::size_t(std::countr_zero(left))];
            std::uint64_t group = 0;
            for (std::uint64_t rest = left; rest; rest &= rest - 1)
                if (hoursOf[std::size_t(std::countr_zero(rest))] == hours)
                    group |= rest & (~rest + 1);
            left &= ~group;
            std::array<double, 25> instants;
            int count = 0;
            for (std::uint32_t h = hours; h; h &= h - 1)
                instants[std::size_t(count++)] = day0 + std::countr_zero(h) / 24.0;
            if (!engine::Get_Positions(context_, zodiac_, std::span<const double>(instants.data(), std::size_t(count)),
                    centre(), maskOf(group), engine::LookupTarget::placeRows(rows_.longitude, rows_.second)))
                return false;
            for (std::uint64_t g = group; g; g &= g - 1) {
                const auto p = std::size_t(std::countr_zero(g));
                int k = 0;
                for (std::uint32_t h = hours; h; h &= h - 1, ++k) {
                    const auto hour = std::size_t(std::countr_zero(h));
                    hourPlaces_.longitude[p][hour] = rows_.longitude[p][std::size_t(k)];
                    hourPlaces_.second[p][hour] = rows_.second[p][std::size_t(k)];
                }
            }
        }
        // Noted as the lookups of each hour in turn, but for those of an hour whose points
        // are all looked up again at a later hour: settle() would make none of them again.
        std::uint32_t lastHours = 0;
        for (std::uint64_t left = all; left; left &= left - 1) {
            const auto p = std::size_t(std::countr_zero(left));
            const auto last = std::size_t(31 - std::countl_zero(hoursOf[p]));
            lastHours |= std::uint32_t(1) << last;
            places_.longitude[p] = hourPlaces_.longitude[p][last];
            places_.second[p] = hourPlaces_.second[p][last];
        }
        for (std::uint32_t h = lastHours; h; h &= h - 1) {
            const int hour = std::countr_zero(h);
            note(day0 + hour / 24.0, pointsAt[std::size_t(hour)]);
        }
        return true;
    }
    // Notes a lookup of the points of `which` (bit p: point p) in the journal. One of every
    // point of the pass leaves none of the lookups before it the last of a point: they are
    // forgotten. (The lookups of places alone serve points 1-17 alone, which decide.)
    void note(double t, std::uint64_t which)
    {
        const auto points = std::uint32_t(which & Table_Points);
        if ((points & allPoints_) == allPoints_)
            journal_.clear();
        journal_.push_back({ t, which, points });
    }
    static constexpr std::uint64_t Table_Points = ((std::uint64_t(2) << core::Juno_Point) - 1) & ~std::uint64_t(1);
    bool lookUp(double t, const engine::PointMask& which) const
    {
        return engine::Get_Positions(context_, zodiac_, t, centre(), which, engine::LookupTarget::into(positions_));
    }
    engine::Centre centre() const { return helio_ ? engine::Centre::Helio : engine::Centre::Geo; }
    void copyState()
    {
        const engine::PointPositions& looked = positions_;
        for (int p : points_) {
            places_.longitude[p] = looked.Planet_Long[p];
            places_.second[p] = looked.Planet_Decl[p];
        }
    }
    struct Lookup {
        double t;
        std::uint64_t which; // bit p: point p looked up
        std::uint32_t points; // those of points 1-17
        bool last = false; // the last lookup of one of its points
    };
    engine::Context& context_;
    engine::Zodiac zodiac_;
    bool helio_;
    const std::vector<int>& points_;
    std::uint32_t allPoints_ = 0; // bit p: point p (1-17) of points_
    engine::PointPositions& positions_;
    PointValuesAt places_;
    HourPlaces hourPlaces_, rows_; // rows_: a group's places by instant
    std::vector<Lookup> journal_;
};

} // namespace

DayRange boundedDayRange(
    int p, bool helio, const PointValuesAt& a, const PointValuesAt& b, double days, const PlaceChangeBounds* bends)
{
    DayRange r;
    if (p < 1 || p > core::Juno_Point)
        return r;
    const engine::bounds::Coordinates& speed = engine::bounds::Speed[p];
    const double V = (helio ? speed.helioLongitude : speed.geoLongitude) * days,
                 V2 = (helio ? speed.helioSecond : speed.geoSecond) * days;
    // The stray from the straight line: infinite where the bend is not known.
    const auto lineStray = [&](bool second) {
        const double c = !bends ? 0 : (second ? bends->second : bends->longitude)[p];
        return c > 0 ? c * days * days / 8 + bends->seam[p] * (24 * days + 1) : std::numeric_limits<double>::infinity();
    };
    const auto usable = [](double v) { return std::isfinite(v) && engine::hasValue(v) && std::fabs(v) < 1e5; };
    const double L0 = a.longitude[p], L1 = b.longitude[p];
    if (V > 0 && usable(L0) && usable(L1)) {
        const double D = engine::turnRemainder(L1 - L0);
        if (std::fabs(D) <= V) {
            const double stray = std::min((V - std::fabs(D)) / 2, lineStray(false)) + Sample_Margin;
            r.longitudeKnown = true;
            r.low = std::min(L0, L0 + D) - stray;
            r.width = std::fabs(D) + 2 * stray;
        }
    }
    const double D0 = a.second[p], D1 = b.second[p];
    if (V2 > 0 && usable(D0) && usable(D1) && std::fabs(D1 - D0) <= V2) {
        const double stray = std::min((V2 - std::fabs(D1 - D0)) / 2, lineStray(true)) + Sample_Margin;
        r.secondKnown = true;
        r.low2 = std::min(D0, D1) - stray;
        r.high2 = std::max(D0, D1) + stray;
        r.absLow2 = r.low2 <= 0 && r.high2 >= 0 ? 0 : std::min(std::fabs(r.low2), std::fabs(r.high2));
        r.absHigh2 = std::max(std::fabs(r.low2), std::fabs(r.high2));
    }
    return r;
}

std::int16_t directionOfMotion(double earlier, double later)
{
    const double d = later - earlier;
    return (d > -1 && d < 0) || d > 358 ? 0 : 1;
}

RangeCheck Read_Range(const RangeBoxes& boxes, int Day_Month_Order)
{
    RangeCheck check;
    RangeValues& r = check.range;
    bool startTooLarge = false, endTooLarge = false;
    r.Range_Start_Month = boxNumber(boxes.Month, startTooLarge);
    r.Range_Start_Day = boxNumber(boxes.Day, startTooLarge);
    r.Range_Start_Year = boxNumber(boxes.Year, startTooLarge);
    r.Range_End_Month = boxNumber(boxes.DiurnalMonth, endTooLarge);
    r.Range_End_Day = boxNumber(boxes.DiurnalDay, endTooLarge);
    r.Range_End_Year = boxNumber(boxes.DiurnalYear, endTooLarge);

    // An end before the start is raised to it, in the values only.
    const bool endBefore = std::tuple(r.Range_End_Year, r.Range_End_Month, r.Range_End_Day)
        < std::tuple(r.Range_Start_Year, r.Range_Start_Month, r.Range_Start_Day);
    if (r.Range_End_Year < r.Range_Start_Year)
        r.Range_End_Year = r.Range_Start_Year;
    if (r.Range_End_Year == r.Range_Start_Year && r.Range_End_Month <= r.Range_Start_Month) {
        r.Range_End_Month = r.Range_Start_Month;
        if (r.Range_End_Day < r.Range_Start_Day)
            r.Range_End_Day = r.Range_Start_Day;
    }

    const bool dayFirst = Day_Month_Order != 0;
    const auto text = [dayFirst](int m, int d, int y) {
        const QString sm = QString::number(m), sd = QString::number(d);
        return (dayFirst ? sd + u'/' + sm : sm + u'/' + sd) + u'/' + QString::number(y);
    };
    const auto digits = [dayFirst](int m, int d, int y) {
        return (dayFirst ? engine::twoDigits(d) + engine::twoDigits(m) : engine::twoDigits(m) + engine::twoDigits(d))
            + QString::number(y);
    };
    r.Range_Start_Text = text(r.Range_Start_Month, r.Range_Start_Day, r.Range_Start_Year);
    r.Range_End_Text = text(r.Range_End_Month, r.Range_End_Day, r.Range_End_Year);
    r.Range_Start_Digits = digits(r.Range_Start_Month, r.Range_Start_Day, r.Range_Start_Year);
    r.Range_End_Digits = digits(r.Range_End_Month, r.Range_End_Day, r.Range_End_Year);

    const auto monthLength
        = [](int year, int month) { return int(platform::Days_In_Month(std::int16_t(year), std::int16_t(month))); };
    if (startTooLarge || !validDate(r.Range_Start_Year, r.Range_Start_Month, r.Range_Start_Day)) {
        check.status = RunStatus::InvalidStartDate;
        check.dayBoxValue = monthLength(r.Range_Start_Year, r.Range_Start_Month);
        return check;
    }
    if (endTooLarge || !validDate(r.Range_End_Year, r.Range_End_Month, r.Range_End_Day)) {
        check.status = RunStatus::InvalidEndDate;
        check.dayBoxValue = monthLength(r.Range_End_Year, r.Range_End_Month);
        return check;
    }

    const double startDay = engine::typedDateDayNumber(r.Range_Start_Year, r.Range_Start_Month, r.Range_Start_Day);
    const double endDay = engine::typedDateDayNumber(r.Range_End_Year, r.Range_End_Month, r.Range_End_Day);
    r.Range_Day_Count = std::int32_t(std::max(1.0, endDay - startDay + 1));
    r.Range_Start_JD = startDay - 0.5;
    check.endRaised = endBefore;
    return check;
}

platform::Message endBeforeStartNotice(const RangeValues& r)
{
    const QString searched = r.Range_Day_Count <= 1 ? r.Range_Start_Text + QStringLiteral(" is")
                                                    : QStringLiteral("the days from ") + r.Range_Start_Text
            + QStringLiteral(" to ") + r.Range_End_Text + QStringLiteral(" are");
    return { QStringLiteral("The end date lies before the start date: only ") + searched + QStringLiteral(" searched."),
        platform::vbExclamation, QStringLiteral("Dates reversed") };
}

RangeBoxes rangeBoxesOf(const RangeValues& r)
{
    return { QString::number(r.Range_Start_Month), QString::number(r.Range_Start_Day),
        QString::number(r.Range_Start_Year), QString::number(r.Range_End_Month), QString::number(r.Range_End_Day),
        QString::number(r.Range_End_Year) };
}

void Set_Start_Directions(engine::Context& context, const engine::Zodiac& zodiac, double JD, DirectionFlags& count,
    engine::PointPositions& positions)
{
    // Two instants an hour apart: the hour before the start when the ephemeris has it. A
    // start outside the ephemeris is left to the run's own lookups (one message).
    if (!engine::ephemerisCovers(JD))
        return;
    double before = JD - 1.0 / 24, after = JD;
    if (!engine::ephemerisCovers(before)) {
        before = JD;
        after = JD + 1.0 / 24;
    }
    const auto longitudesAt = [&](double jd) {
        engine::Get_Positions(
            context, zodiac, jd, engine::Centre::Geo, engine::everyPoint(), engine::LookupTarget::into(positions));
        return positions.Planet_Long;
    };
    const engine::PointPlaces earlier = longitudesAt(before);
    const engine::PointPlaces later = longitudesAt(after);
    for (int p = 1; p <= N; ++p)
        count[p] = directionOfMotion(earlier[p], later[p]);
}

namespace {

void callIfSet(const std::function<void()>& f)
{
    if (f)
        f();
}

// The chosen points a pass looks up, as a list and as a mask.
struct PassPoints {
    std::vector<int> list;
    std::uint64_t bits = 0; // bit p: point p
};

PassPoints passPoints(const QString& selection, bool helio)
{
    PassPoints chosen;
    chosen.bits = passPointBits(selection, helio);
    for (std::uint64_t left = chosen.bits; left; left &= left - 1)
        chosen.list.push_back(std::countr_zero(left));
    return chosen;
}

// True when a point within the range can reach no natal partner's aspect or declination
// (nor a partner whose natal longitude is no number).
bool clearedWithin(const DayRange& range, const NatalScreen& partners)
{
    return !(partners.unplaced() | partners.aspectPartners(range) | partners.parallelPartners(range));
}

// The longitude a fraction f along the way from `from` by `change` degrees, within 0 to
// 360.
double onLine(double from, double change, double f)
{
    double v = from + change * f;
    if (v < 0)
        v += 360;
    else if (v >= 360)
        v -= 360;
    return v;
}

// Hours 1 to 5 of a quarter of the day (bit h: hour h), and how far hour h lies into its
// quarter.
constexpr std::uint32_t Inner_Hours = 0b111110;
constexpr std::array<double, 25> Quarter_Fraction = [] {
    std::array<double, 25> f {};
    for (int h = 0; h <= 24; ++h)
        f[std::size_t(h)] = (h - 6 * (h / 6)) / 6.0;
    return f;
}();

// A body looked at by quarters of the day.
bool slowBody(int p, bool helio)
{
    if (p < 1 || p > core::Juno_Point)
        return false;
    const engine::bounds::Coordinates& speed = engine::bounds::Speed[p];
    return (helio ? speed.helioLongitude : speed.geoLongitude) <= Slow_Body_Bound || p == core::Moon_Point;
}

// How fast each point's motion can change: the station test leaves alone the days on
// which the motion stays clear of zero.
PointValues motionChangeBounds()
{
    PointValues bounds {};
    for (int p = 1; p <= N; ++p)
        bounds[p] = engine::Longitude_Motion_Change_Bound(p);
    return bounds;
}

// What the transit-natal screen found for one day.
struct DayScreen {
    bool on = false; // the screen ran (transit-natal, not the node-sign changes, points chosen)
    std::array<bool, N + 1> quiet {}; // points that report nothing this day
    std::uint64_t hourly = 0; // bit p: point p looked up hour by hour
    // The samples of the day's ends and quarters (the pass's samples of the ends, and those
    // at 6h, 12h and 18h, written where a day is looked at by quarters before anything
    // reads them), and the points looked up at the quarters.
    std::array<const PointValuesAt*, 5> quarters {};
    std::array<PointValuesAt, 3> samples;
    std::uint64_t byQuarters = 0; // bit p: point p
    bool anyByQuarters = false;
    // Of a point looked at by quarters, the quarters its bounded range does not clear (bit
    // q: quarter q); the hours of the others are not looked up.
    std::array<std::uint8_t, N + 1> openQuarters {};
};

// One pass over the range: each day its screen, its hour tables and its events.
class AspectarianPass {
public:
    AspectarianPass(engine::Context& context, int helio, const AspectarianRequest& request, AspectarianRunState& state,
        engine::PointPositions& positions, const RunCalls& calls, const MotionLookup& motion, const PlaceLookup& place,
        const PointValues& motionChangeBound, const PlaceChangeBounds& placeChangeBound)
        : context_(context)
        , helio_(helio)
        , helioPass_(helio == 1)
        , request_(request)
        , state_(state)
        , positions_(positions)
        , calls_(calls)
        , motion_(motion)
        , place_(place)
        , motionChangeBound_(motionChangeBound)
        , placeChangeBound_(placeChangeBound)
        , transitSelection_(placedTransitSelection(request.Transit_Selection, request.Range, helioPass_))
        , points_(passPoints(transitSelection_, helioPass_))
        , natalSelection_(placedNatalSelection(request.Natal_Selection, request.Natal, helioPass_))
        , natalPoints_(passPointBits(natalSelection_, helioPass_))
        , longitude_([this, lookup = geoLongitudeLookup(context, request.Zodiac, positions)](double jd, int point) {
            // The finder's own lookups read and write the state: the pass's lookups settle first.
            lookups_.settle();
            return lookup(jd, point);
        })
        , lookups_(context, request.Zodiac, helioPass_, points_.list, positions)
    { }

    // (It points into itself.)
    AspectarianPass(const AspectarianPass&) = delete;
    AspectarianPass& operator=(const AspectarianPass&) = delete;

    // The end of the pass: the lookups' state as its lookups leave it.
    void finish() { lookups_.settle(); }

    // Day i of the range (from 0); false when a sample lay outside the ephemeris.
    bool runDay(std::int32_t i)
    {
        const auto& r = request_.Range;
        if (calls_.dayStarts)
            calls_.dayStarts(i + 1, r.Range_Day_Count);
        callIfSet(calls_.yield);
        const double day0 = r.Range_Start_JD + i;
        state_.Last_Day_JD = day0;
        if (!helioPass_ && i == 0)
            Set_Start_Directions(context_, request_.Zodiac, day0, state_.Station_Count, positions_);
        const EventOptions& options = request_.Options;
        lookups_.startDay();

        // The screen is the pass's, made anew each day but for its quarters' samples, which
        // a day writes before it reads them.
        DayScreen& screen = screen_;
        screen.quiet = {};
        screen.hourly = points_.bits;
        screen.byQuarters = 0;
        screen.anyByQuarters = false;
        screen.openQuarters = {};
        screen.on = options.Transit_Natal && !options.chkChangeNS_SN && !points_.list.empty();
        if (screen.on && !screenDay(day0, options, screen))
            return false;
        if (!fillHourTables(day0, screen))
            return false;
        if (screen.on) {
            dayStart_ = dayEnd_;
            dayEnd_ = &ends_[dayStart_ == &ends_[0] ? 1 : 0];
            haveDayStart_ = true;
        }
        if (!calls_.ownState)
            lookups_.settle();
        findEvents(day0, options, screen);
        return true;
    }

private:
    // The lookups of the points of `points` at hours of the day in turn (HourPoints).
    bool lookUp(double day0, const HourPoints& points) { return lookups_.hours(day0, points) == 25; }
    static HourPoints atHours(std::initializer_list<int> hours, std::uint64_t points)
    {
        HourPoints at {};
        for (const int h : hours)
            at[std::size_t(h)] = points;
        return at;
    }

    // The places of the chosen points after the lookups so far.
    void keep(PointValuesAt& values) const
    {
        for (int p : points_.list) {
            values.longitude[p] = lookups_.places().longitude[p];
            values.second[p] = lookups_.places().second[p];
        }
    }

    // The natal partners of the pass sorted for the screens of these options.
    const NatalScreen& natalScreen(const EventOptions& options)
    {
        if (!natalScreen_ || !natalScreen_->sortsFor(options)) {
            const NatalPlaces& natal = request_.Natal;
            natalScreen_.emplace(helioPass_ ? natal.Natal_Helio_Long : natal.Natal_Geo_Long,
                helioPass_ ? natal.Natal_Helio_Lat : natal.Natal_Geo_Decl, natalSelection_, helioPass_, options);
        }
        return *natalScreen_;
    }

    // Transit-natal: a point whose bounded range over the day (from its samples at 0h and
    // 24h) keeps it from every natal partner reports nothing that day, and its hours are
    // not looked up. The finder's lines stay the same.
    bool screenDay(double day0, const EventOptions& options, DayScreen& s)
    {
        if (!haveDayStart_) {
            if (!lookUp(day0, atHours({ 0 }, points_.bits)))
                return false;
            keep(*dayStart_);
        }
        if (!lookUp(day0, atHours({ 24 }, points_.bits)))
            return false;
        keep(*dayEnd_);
        const NatalScreen& partners = natalScreen(options);
        for (int p : points_.list) {
            const bool cleared
                = clearedWithin(boundedDayRange(p, helioPass_, *dayStart_, *dayEnd_, 1, &placeChangeBound_), partners);
            const std::uint64_t bit = std::uint64_t(1) << p;
            s.quiet[p] = cleared;
            s.hourly = cleared ? s.hourly & ~bit : s.hourly | bit;
            // A slow body the day does not clear is looked at by quarters of the day (three
            // more samples), whose bounds are four times narrower.
            if (!cleared && slowBody(p, helioPass_))
                s.byQuarters |= bit;
        }
        s.anyByQuarters = s.byQuarters != 0;
        return !s.anyByQuarters || screenByQuarters(day0, partners, s);
    }

    // The slow bodies the whole day did not clear, looked at in its four quarters (hours 6,
    // 12 and 18 looked up).
    bool screenByQuarters(double day0, const NatalScreen& partners, DayScreen& s)
    {
        const std::uint64_t byQuarters = s.byQuarters;
        if (!lookUp(day0, atHours({ 6, 12, 18 }, byQuarters)))
            return false;
        s.quarters[0] = dayStart_;
        s.quarters[4] = dayEnd_;
        for (int q = 1; q <= 3; ++q)
            s.quarters[std::size_t(q)] = &s.samples[std::size_t(q - 1)];
        const auto& looked = lookups_.hourPlaces();
        for (int q = 1; q <= 3; ++q)
            for (int p : points_.list) {
                const bool here = byQuarters >> p & 1;
                PointValuesAt& sample = s.samples[std::size_t(q - 1)];
                sample.longitude[p] = here ? looked.longitude[p][6 * q] : lookups_.places().longitude[p];
                sample.second[p] = here ? looked.second[p][6 * q] : lookups_.places().second[p];
            }
        for (int p : points_.list) {
            if (!(byQuarters >> p & 1))
                continue;
            std::uint8_t open = 0;
            for (int q = 0; q < 4; ++q)
                if (!clearedWithin(
                        boundedDayRange(p, helioPass_, *s.quarters[q], *s.quarters[q + 1], 0.25, &placeChangeBound_),
                        partners))
                    open |= std::uint8_t(1u << q);
            s.openQuarters[p] = open;
            s.quiet[p] = open == 0;
            if (open == 0)
                s.hourly &= ~(std::uint64_t(1) << p);
        }
        return true;
    }

    // The hour tables (Station_Table, Station_Table_2) of the day's 25 hours.
    bool fillHourTables(double day0, const DayScreen& s)
    {
        auto& st = state_;
        for (int h = 0; h <= 24; ++h) {
            st.Station_Table[0][h] = h;
            st.Station_Table_2[0][h] = h;
        }
        const std::uint64_t hourly = s.hourly & points_.bits;
        if (!hourly)
            return true;
        // Where the screen looked the hourly points up at the day's ends and quarters, those
        // hours take its samples (the same instants) instead of new lookups; the last, at
        // 24h, still counts as the points' last lookup of the day.
        const bool quartersKnown = s.on && s.anyByQuarters && (hourly & ~s.byQuarters) == 0;
        std::array<const PointValuesAt*, 25> sampledAt {};
        if (s.on) {
            sampledAt[0] = dayStart_;
            sampledAt[24] = dayEnd_;
            if (quartersKnown)
                for (int q = 1; q <= 3; ++q)
                    sampledAt[std::size_t(6 * q)] = s.quarters[std::size_t(q)];
        }
        // A point whose quarter of an hour the screen cleared is not looked up then: its
        // sample lies on the straight line between the quarter's ends, within the bounded
        // range that cleared it, so the finder finds nothing in those hours, as with the
        // places themselves. One lookup of the hour serves the other hourly points (the
        // instant's share of the work done once); a refused instant is refused for all of
        // them alike.
        HourPoints lookedUp {};
        for (int h = 0; h <= 24; ++h)
            if (!sampledAt[std::size_t(h)])
                lookedUp[std::size_t(h)] = hourly;
        std::array<std::uint32_t, N + 1> betweenHours {}; // of point p, bit h: hour h between
        if (s.on && s.anyByQuarters)
            for (std::uint64_t left = hourly & s.byQuarters; left; left &= left - 1) {
                const int p = std::countr_zero(left);
                // The hours within each quarter cleared (those past its start, before its end).
                std::uint32_t between = 0;
                for (int q = 0; q < 4; ++q)
                    if (!(s.openQuarters[std::size_t(p)] >> q & 1))
                        between |= Inner_Hours << (6 * q);
                betweenHours[std::size_t(p)] = between;
                for (std::uint32_t h = between; h; h &= h - 1)
                    lookedUp[std::size_t(std::countr_zero(h))] &= ~(std::uint64_t(1) << p);
            }
        // The points not looked up this day keep their last places in every hour.
        const PointValuesAt before = lookups_.places();
        // A refused instant leaves the hours before it filled in.
        const int hours = lookups_.hours(day0, lookedUp);
        const auto& looked = lookups_.hourPlaces();
        if (hours == 25 && sampledAt[24])
            lookups_.known(day0 + 1, s.hourly, *sampledAt[24]);
        for (const int p : points_.list) {
            const auto i = std::size_t(p);
            auto &longitude = st.Station_Table[i], &second = st.Station_Table_2[i];
            if (!(hourly >> p & 1)) {
                for (int h = 0; h < hours; ++h) {
                    longitude[h] = before.longitude[i];
                    second[h] = before.second[i];
                }
                continue;
            }
            for (int h = 0; h < hours; ++h) {
                const auto hour = std::size_t(h);
                if (const PointValuesAt* sampled = sampledAt[hour]) {
                    longitude[h] = sampled->longitude[i];
                    second[h] = sampled->second[i];
                } else if (betweenHours[i] >> h & 1) {
                    const int q = h / 6;
                    const double f = Quarter_Fraction[hour];
                    const PointValuesAt &a = *s.quarters[std::size_t(q)], &b = *s.quarters[std::size_t(q + 1)];
                    longitude[h] = onLine(a.longitude[i], engine::turnRemainder(b.longitude[i] - a.longitude[i]), f);
                    second[h] = a.second[i] + (b.second[i] - a.second[i]) * f;
                } else {
                    longitude[h] = looked.longitude[i][hour];
                    second[h] = looked.second[i][hour];
                }
            }
        }
        return hours == 25;
    }

    // The finder over the day's hour tables; its lines, sorted, are the day's.
    void findEvents(double day0, const EventOptions& options, const DayScreen& s)
    {
        auto& st = state_;
        auto& l = state_.Lists;
        const auto& natal = request_.Natal;
        const DayInput in { .Station_Table = st.Station_Table,
            .Station_Table_2 = st.Station_Table_2,
            .Helio_Pass = helio_,
            .Chart_JD = day0,
            .Transit_Selection = transitSelection_,
            .Natal_Selection = natalSelection_,
            .Natal_Long = helioPass_ ? natal.Natal_Helio_Long : natal.Natal_Geo_Long,
            .Natal_Decl = helioPass_ ? natal.Natal_Helio_Lat : natal.Natal_Geo_Decl,
            .Planet_Names = request_.Planet_Names,
            .Options = options,
            .Quiet_Points = s.on ? &s.quiet : nullptr,
            .Motion_Change_Bound = &motionChangeBound_,
            .Carried_Motions = &carriedMotions_,
            .Place_Change_Bound = &placeChangeBound_,
            .Natal_Screen = options.Transit_Natal ? &natalScreen(options) : nullptr,
            .Transit_Points = points_.bits,
            .Natal_Points = natalPoints_ };
        l.Day_Events = dayEvents(in, st.Station_Count, longitude_, motion_, place_);
        Sort_Day_Events(l);
    }

    engine::Context& context_;
    const int helio_;
    const bool helioPass_;
    const AspectarianRequest& request_;
    AspectarianRunState& state_;
    engine::PointPositions& positions_;
    const RunCalls& calls_;
    const MotionLookup& motion_;
    const PlaceLookup& place_;
    const PointValues& motionChangeBound_;
    const PlaceChangeBounds& placeChangeBound_;
    // The transit bodies of the request whose places this pass can look up.
    const QString transitSelection_;
    const PassPoints points_;
    // The natal bodies of the request that the natal chart has in this pass.
    const QString natalSelection_;
    const std::uint64_t natalPoints_; // bit p: point p of natalSelection_ taken
    const LongitudeLookup longitude_;
    DayLookups lookups_; // reads points_.list
    std::optional<NatalScreen> natalScreen_; // the natal partners, sorted for the options last asked
    CarriedMotions carriedMotions_; // the finder's motions at the end of the day before
    DayScreen screen_; // the day's screen
    // The samples at the start and the end of the day, for the transit-natal screen: two
    // sets whose roles change each day (a day's end is the next day's start).
    std::array<PointValuesAt, 2> ends_;
    PointValuesAt* dayStart_ = &ends_[0];
    PointValuesAt* dayEnd_ = &ends_[1];
    bool haveDayStart_ = false;
};

} // namespace

PlaceChangeBounds enginePlaceBends(bool helio)
{
    PlaceChangeBounds bounds;
    for (int p = 1; p <= core::Juno_Point; ++p) {
        const engine::bounds::Coordinates& change = engine::bounds::Motion_Change[p];
        bounds.longitude[p] = helio ? change.helioLongitude : change.geoLongitude;
        bounds.second[p] = helio ? change.helioSecond : change.geoSecond;
        bounds.seam[p] = engine::bounds::Seam_Step[p];
    }
    return bounds;
}

NatalPlaces natalPlacesOf(const engine::ChartResults& chart)
{
    return { chart.Natal_Geo_Long, chart.Natal_Geo_Decl, chart.Natal_Helio_Long, chart.Natal_Helio_Lat };
}

NatalPlaces natalPlacesOf(const engine::ChartResults& chart, const engine::ComputedPoints& computed)
{
    NatalPlaces natal = natalPlacesOf(chart);
    natal.Geo_Placed = computed.natalGeo;
    natal.Helio_Placed = computed.natalHelio;
    return natal;
}

QString placedNatalSelection(const QString& selection, const NatalPlaces& natal, bool helio)
{
    const engine::PointMask& placed = helio ? natal.Helio_Placed : natal.Geo_Placed;
    QString kept = selection;
    for (int p = 1; p <= N && p <= kept.size(); ++p)
        if (!placed[std::size_t(p)])
            kept[p - 1] = QLatin1Char('0');
    return kept;
}

QList<int> unplacedNatalPoints(const QString& selection, const NatalPlaces& natal)
{
    QList<int> points;
    for (int p = 1; p <= N; ++p) {
        if (!chosenIn(selection, p))
            continue;
        const bool geoMissing = !excludedFromPass(p, false) && !natal.Geo_Placed[std::size_t(p)];
        const bool helioMissing = !excludedFromPass(p, true) && !natal.Helio_Placed[std::size_t(p)];
        if (geoMissing || helioMissing)
            points << p;
    }
    return points;
}

namespace {

// The first and the last instant a pass over `range` reads a body's places at: the hour
// before its first day (the start directions, the station searches of its first hour)
// where the ephemeris has it, and the end of its last day.
std::pair<double, double> rangeInstants(const RangeValues& range)
{
    const double first = range.Range_Start_JD, before = first - 1.0 / 24;
    return { engine::ephemerisCovers(before) ? before : first, first + range.Range_Day_Count };
}

// Whether the pass over instants `span` can look up transit body p. The day files are read
// by sets of years, so the sets the ends read hold every day between them; an end outside
// the ephemeris is left to the run, which refuses it.
bool transitPlaced(int p, const std::pair<double, double>& span, bool helio)
{
    const engine::Centre centre = helio ? engine::Centre::Helio : engine::Centre::Geo;
    for (const double t : { span.first, span.second })
        if (engine::ephemerisCovers(t) && !engine::dayFilesHold(p, t, centre))
            return false;
    return true;
}

} // namespace

QString placedTransitSelection(const QString& selection, const RangeValues& range, bool helio)
{
    const std::pair<double, double> span = rangeInstants(range);
    QString kept = selection;
    for (int p = core::Num_Core_Points + 1; p <= N && p <= kept.size(); ++p)
        if (chosenIn(kept, p) && !transitPlaced(p, span, helio))
            kept[p - 1] = QLatin1Char('0');
    return kept;
}

QList<int> unplacedTransitPoints(const QString& selection, const RangeValues& range)
{
    const std::pair<double, double> span = rangeInstants(range);
    QList<int> points;
    for (int p = core::Num_Core_Points + 1; p <= N; ++p) {
        if (!chosenIn(selection, p))
            continue;
        const bool geoMissing = !excludedFromPass(p, false) && !transitPlaced(p, span, false);
        const bool helioMissing = !excludedFromPass(p, true) && !transitPlaced(p, span, true);
        if (geoMissing || helioMissing)
            points << p;
    }
    return points;
}

QString unplacedTransitLine(const QList<int>& points, const PointNames& names)
{
    QStringList named;
    for (const int p : points)
        named << names[std::size_t(p)].trimmed();
    return QStringLiteral("No events for transiting %1: not computed for these dates")
        .arg(named.join(QStringLiteral(", ")));
}

RunStatus Run_Aspectarian_Passes(engine::Context& context, const AspectarianRequest& request,
    AspectarianRunState& state, engine::PointPositions& positions, const RunCalls& calls)
{
    auto& lists = state.Lists;
    clearPublishedLists(lists);
    state.Last_Day_JD.reset();
    callIfSet(calls.yield);

    // The run's lookups of motions and places keep what they computed last in the context:
    // every point's motion at an hour shares the nutation's rate, and the searches near one
    // instant the polynomials of the tables' samples.
    const engine::Zodiac& zodiac = request.Zodiac;
    const MotionLookup motion = geoMotionLookup(context, zodiac);
    const PlaceLookup place = precisePlaceLookup(context, zodiac);
    const PointValues motionChangeBound = motionChangeBounds();
    const std::array<PlaceChangeBounds, 2> placeChangeBound { enginePlaceBends(false), enginePlaceBends(true) };
    const EventText text(request.Planet_Names);
    bool stopped = false;
    for (int helio = 0; helio <= 1; ++helio) {
        startPass(lists);
        lists.Helio_Pass = helio;
        if (calls.passStarts)
            calls.passStarts(helio);
        AspectarianPass pass(context, helio, request, state, positions, calls, motion, place, motionChangeBound,
            placeChangeBound[helio]);
        for (std::int32_t i = 0; i < request.Range.Range_Day_Count && !stopped; ++i) {
            if (!pass.runDay(i)) {
                pass.finish();
                return RunStatus::OutsideEphemeris;
            }
            if (calls.stopRequested && calls.stopRequested()) {
                stopped = true;
                callIfSet(calls.stopped);
            }
        }
        pass.finish();
        publishPass(lists, helio, request.eventLines ? &text : nullptr);
        if (calls.published)
            calls.published(helio, eventBoxText(helio == 0 ? lists.Geo_Event_Lines : lists.Helio_Event_Lines));
    }
    return stopped ? RunStatus::Stopped : RunStatus::Completed;
}

} // namespace aspectariancalc
