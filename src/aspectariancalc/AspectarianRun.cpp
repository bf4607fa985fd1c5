#include "aspectariancalc/AspectarianRun.h"

#include "aspectariancalc/AspectarianCalcState.h"
#include "aspectariancalc/EventLists.h"
#include "core/AppState.h"
#include "engine/Calendar.h"
#include "engine/EngineState.h"
#include "engine/Formatting.h"
#include "engine/PositionLookup.h"
#include "engine/StationTiming.h"
#include "platform/Conversions.h"
#include "platform/GeneralHelpers.h"

#include <QDate>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace aspectariancalc {

namespace {

constexpr int N = core::Num_Points;

bool running = false;

struct RunningScope {
    RunningScope() { running = true; }
    ~RunningScope() { running = false; }
};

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

// Points the pass never looks up, whatever is chosen.
bool excludedInPass(int p, bool helio)
{
    return core::isAnglePoint(p) || core::noPositionIn(p, helio);
}

// Bounds on how fast a body's coordinate can change, in degrees a day: geocentric
// longitude and declination, heliocentric longitude and latitude, for the Sun to Pluto and
// the Earth (points 1-11). Each is well above the fastest the body ever goes (the Moon
// 15.4 degrees a day in longitude, Mercury 2.2 geocentrically and 6.4 heliocentrically,
// ...); a declination's bound is that of the longitude and the latitude together, but for
// the Sun's (at most 0.41 a day, at the equinoxes). 0 where no bound is kept: such a
// point is never screened by it.
struct MotionBounds {
    double geoLong, geoDecl, helioLong, helioLat;
};
constexpr std::array<MotionBounds, 12> Motion_Bounds { {
    { 0, 0, 0, 0 }, { 1.2, 1.3, 0, 0 }, // Sun
    { 2.6, 3.6, 7.5, 1.0 }, // Mercury
    { 1.6, 2.6, 2.0, 0.2 }, // Venus
    { 16.5, 18.5, 0, 0 }, // Moon
    { 1.2, 1.5, 0.9, 0.05 }, // Mars
    { 0.4, 0.45, 0.15, 0.01 }, // Jupiter
    { 0.2, 0.25, 0.06, 0.01 }, // Saturn
    { 0.1, 0.12, 0.03, 0.01 }, // Uranus
    { 0.06, 0.08, 0.02, 0.01 }, // Neptune
    { 0.06, 0.11, 0.02, 0.01 }, // Pluto
    { 0, 0, 1.2, 0.01 }, // Earth
} };

// The bodies looked at by quarters of a day where the whole day does not clear them:
// those whose longitude moves at most this many degrees a day (not the Moon, which the
// quarters seldom clear).
constexpr double Slow_Body_Bound = 3;

// Covers the single-precision rounding of the samples and the drift of a sidereal zodiac.
constexpr double Sample_Margin = 1e-3;

// The values of the chosen points at one instant (slot 0 unused).
struct PointValuesAt {
    std::array<double, N + 1> longitude {}, second {};
};

// A pass's lookups of one day. The places are read without the lookups' state where
// engine::Position_Values_Of serves (no motions or marks worked out); settle() then leaves
// the state as the day's lookups would have, by making again the last lookup of each point,
// in their order, before anything reads it (the finder's own lookups, the next day).
class DayLookups {
public:
    DayLookups(bool helio, const std::vector<int>& points)
        : helio_(helio)
        , points_(points)
    {
        journal_.reserve(32); // a day's lookups: its ends, its quarters and its hours
    }
    // A new day: the places are those the lookups' state holds.
    void startDay()
    {
        journal_.clear();
        copyState();
    }
    // The lookup of the points in `which` at t; false where it refused the instant.
    bool at(double t, const engine::PointMask& which)
    {
        if (engine::Position_Values_Of(
                t, which, helio_ ? engine::Centre::Helio : engine::Centre::Geo, places_.longitude, places_.second)) {
            journal_.push_back({ t, which, bitsOf(which) });
            return true;
        }
        settle();
        if (!lookUp(t, which))
            return false;
        copyState();
        return true;
    }
    // The lookup of `which` at t where its places are known already (an instant looked up
    // before this day); nothing is looked up again.
    void known(double t, const engine::PointMask& which, const PointValuesAt& values)
    {
        journal_.push_back({ t, which, bitsOf(which) });
        for (int p : points_)
            if (which[std::size_t(p)]) {
                places_.longitude[std::size_t(p)] = values.longitude[std::size_t(p)];
                places_.second[std::size_t(p)] = values.second[std::size_t(p)];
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
                lookUp(l.t, l.which);
        journal_.clear();
    }

private:
    // The points of `which` as bits (bit p: point p). The journal holds lookups that
    // Position_Values_Of served, or that it would serve: points 1-17 only.
    static std::uint32_t bitsOf(const engine::PointMask& which)
    {
        std::uint32_t bits = 0;
        for (int p = 1; p <= core::Juno_Point; ++p)
            bits |= std::uint32_t(which[std::size_t(p)]) << p;
        return bits;
    }
    bool lookUp(double t, const engine::PointMask& which) const
    {
        return (helio_ ? engine::Get_Helio_Positions_Of : engine::Get_Geo_Positions_Of)(t, which);
    }
    void copyState()
    {
        for (int p : points_) {
            places_.longitude[std::size_t(p)] = engine::Positions.Planet_Long[std::size_t(p)];
            places_.second[std::size_t(p)] = engine::Positions.Planet_Decl[std::size_t(p)];
        }
    }
    struct Lookup {
        double t;
        engine::PointMask which;
        std::uint32_t points; // bit p: point p of `which`
        bool last = false; // the last lookup of one of its points
    };
    bool helio_;
    const std::vector<int>& points_;
    PointValuesAt places_;
    std::vector<Lookup> journal_;
};

// Where point p can be during a day (or the part `days` of one) whose samples at its start
// and end are a and b, given its bounds: a body that moves at most V degrees a day and goes D degrees between the ends
// of the day strays at most (V - |D|) / 2 beyond them. Unknown where no bound is kept, a value is no number or missing,
// or the ends lie farther apart than the bound allows.
DayRange boundedDayRange(int p, bool helio, const PointValuesAt& a, const PointValuesAt& b, double days = 1)
{
    DayRange r;
    if (p < 1 || p >= int(Motion_Bounds.size()))
        return r;
    const MotionBounds& m = Motion_Bounds[std::size_t(p)];
    const double V = (helio ? m.helioLong : m.geoLong) * days, V2 = (helio ? m.helioLat : m.geoDecl) * days;
    const auto usable = [](double v) { return std::isfinite(v) && engine::hasValue(v) && std::fabs(v) < 1e5; };
    const double L0 = a.longitude[std::size_t(p)], L1 = b.longitude[std::size_t(p)];
    if (V > 0 && usable(L0) && usable(L1)) {
        const double D = std::remainder(L1 - L0, 360.0);
        if (std::fabs(D) <= V) {
            const double stray = (V - std::fabs(D)) / 2 + Sample_Margin;
            r.longitudeKnown = true;
            r.low = std::min(L0, L0 + D) - stray;
            r.width = std::fabs(D) + 2 * stray;
        }
    }
    const double D0 = a.second[std::size_t(p)], D1 = b.second[std::size_t(p)];
    if (V2 > 0 && usable(D0) && usable(D1) && std::fabs(D1 - D0) <= V2) {
        const double stray = (V2 - std::fabs(D1 - D0)) / 2 + Sample_Margin;
        r.secondKnown = true;
        r.low2 = std::min(D0, D1) - stray;
        r.high2 = std::max(D0, D1) + stray;
        r.absLow2 = r.low2 <= 0 && r.high2 >= 0 ? 0 : std::min(std::fabs(r.low2), std::fabs(r.high2));
        r.absHigh2 = std::max(std::fabs(r.low2), std::fabs(r.high2));
    }
    return r;
}

} // namespace

bool aspectarianRunning()
{
    return running;
}

void clearPublishedLists()
{
    auto& l = Lists;
    l.Geo_Event_Lines = QStringList(1);
    l.Geo_Event_Count = 0;
    l.Helio_Event_Lines = QStringList(1);
    l.Helio_Event_Count = 0;
}

std::int16_t directionOfMotion(double earlier, double later)
{
    const double d = later - earlier;
    return (d > -1 && d < 0) || d > 358 ? 0 : 1;
}

RangeCheck Read_Range(const RangeBoxes& boxes)
{
    auto& r = Range;
    bool startTooLarge = false, endTooLarge = false;
    r.Range_Start_Month = boxNumber(boxes.Month, startTooLarge);
    r.Range_Start_Day = boxNumber(boxes.Day, startTooLarge);
    r.Range_Start_Year = boxNumber(boxes.Year, startTooLarge);
    r.Range_End_Month = boxNumber(boxes.DiurnalMonth, endTooLarge);
    r.Range_End_Day = boxNumber(boxes.DiurnalDay, endTooLarge);
    r.Range_End_Year = boxNumber(boxes.DiurnalYear, endTooLarge);

    // An end before the start is raised to it, in the values only.
    if (r.Range_End_Year < r.Range_Start_Year)
        r.Range_End_Year = r.Range_Start_Year;
    if (r.Range_End_Year == r.Range_Start_Year && r.Range_End_Month <= r.Range_Start_Month) {
        r.Range_End_Month = r.Range_Start_Month;
        if (r.Range_End_Day < r.Range_Start_Day)
            r.Range_End_Day = r.Range_Start_Day;
    }

    const bool dayFirst = core::Run.Day_Month_Order != 0;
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
    if (startTooLarge || !validDate(r.Range_Start_Year, r.Range_Start_Month, r.Range_Start_Day))
        return { RunStatus::InvalidStartDate, monthLength(r.Range_Start_Year, r.Range_Start_Month) };
    if (endTooLarge || !validDate(r.Range_End_Year, r.Range_End_Month, r.Range_End_Day))
        return { RunStatus::InvalidEndDate, monthLength(r.Range_End_Year, r.Range_End_Month) };

    const double startDay = engine::typedDateDayNumber(r.Range_Start_Year, r.Range_Start_Month, r.Range_Start_Day);
    const double endDay = engine::typedDateDayNumber(r.Range_End_Year, r.Range_End_Month, r.Range_End_Day);
    r.Range_Day_Count = std::int32_t(std::max(1.0, endDay - startDay + 1));
    r.Range_Start_JD = startDay - 0.5;
    return {};
}

void Set_Start_Directions(double JD)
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
    const engine::PointPlaces earlier = engine::Geo_Longitudes_At(before);
    const engine::PointPlaces later = engine::Geo_Longitudes_At(after);
    auto& count = engine::Stations.Station_Count;
    for (int p = 1; p <= N; ++p)
        count[std::size_t(p)] = directionOfMotion(earlier[std::size_t(p)], later[std::size_t(p)]);
}

RunStatus Run_Aspectarian_Passes(const RunCalls& calls)
{
    RunningScope scope;
    auto& l = Lists;
    clearPublishedLists();

    const auto call = [](const std::function<void()>& f) {
        if (f)
            f();
    };
    call(calls.yield);

    const auto& r = Range;
    auto& st = engine::Stations;
    bool stopped = false;
    // The run's lookups of motions and places keep what they computed last: every point's
    // motion at an hour shares the nutation's rate, and the searches near one instant the
    // polynomials of the tables' samples.
    engine::LookupMemo memo;
    const MotionLookup motion = [&memo](double jd, int point) { return memo.motion(jd, point, 0, 0); };
    const PlaceLookup place
        = [&memo](double jd, int point, int helio, int second) { return memo.value(jd, point, helio, second); };
    // How fast each point's motion can change: the station test leaves alone the days on
    // which the motion stays clear of zero.
    PointValues motionChangeBound {};
    for (int p = 1; p <= N; ++p)
        motionChangeBound[std::size_t(p)] = engine::Longitude_Motion_Change_Bound(p);
    for (int helio = 0; helio <= 1; ++helio) {
        startPass();
        l.Helio_Pass = helio;
        const bool helioPass = helio == 1;
        // The chosen points this pass looks up.
        std::vector<int> points;
        engine::PointMask wanted {};
        for (int p = 1; p <= N; ++p)
            if (!excludedInPass(p, helioPass) && p - 1 < Selection.Transit_Selection.size()
                && Selection.Transit_Selection.at(p - 1) == QLatin1Char('1')) {
                points.push_back(p);
                wanted[std::size_t(p)] = true;
            }
        const auto& natal = engine::Results;

        DayLookups lookups(helioPass, points);
        const auto lookUp = [&lookups](double t, const engine::PointMask& which) { return lookups.at(t, which); };
        std::vector<std::pair<double, double>> partners; // the day's natal partners
        // The samples at the start and the end of the day, for the transit-natal screen.
        PointValuesAt dayStart, dayEnd;
        bool haveDayStart = false;
        const auto keep = [&points, &lookups](PointValuesAt& values) {
            for (int p : points) {
                values.longitude[std::size_t(p)] = lookups.places().longitude[std::size_t(p)];
                values.second[std::size_t(p)] = lookups.places().second[std::size_t(p)];
            }
        };

        for (std::int32_t i = 0; i < r.Range_Day_Count && !stopped; ++i) {
            if (calls.dayStarts)
                calls.dayStarts(i + 1, r.Range_Day_Count);
            call(calls.yield);
            const double day0 = r.Range_Start_JD + i;
            // The day's date is the last date conversion (the ephemeris table window shows it).
            engine::JD_To_Date_Text(day0);
            if (!helioPass && i == 0)
                Set_Start_Directions(day0);
            const EventOptions options = calls.options ? calls.options() : EventOptions {};
            lookups.startDay();

            // Transit-natal: a point whose bounded range over the day (from its samples at
            // 0h and 24h) keeps it from every natal partner reports nothing that day, and
            // its hours are not looked up. The finder's lines stay the same.
            std::array<bool, N + 1> quiet {};
            engine::PointMask hourly = wanted;
            // The samples of the day's ends and quarters, and the points looked up at the quarters.
            std::array<PointValuesAt, 5> quarters;
            engine::PointMask byQuarters {};
            bool anyByQuarters = false;
            const bool screen = options.Transit_Natal && !options.chkChangeNS_SN && !points.empty();
            if (screen) {
                if (!haveDayStart) {
                    if (!lookUp(day0, wanted))
                        return RunStatus::OutsideEphemeris;
                    keep(dayStart);
                }
                if (!lookUp(day0 + 1, wanted))
                    return RunStatus::OutsideEphemeris;
                keep(dayEnd);
                // The natal partners, in order: each one's longitude brought into 0 to 360
                // and its declination (latitude).
                partners.clear();
                for (int j = 1; j <= N; ++j) {
                    if (excludedInPass(j, helioPass) || j - 1 >= Selection.Natal_Selection.size()
                        || Selection.Natal_Selection.at(j - 1) != QLatin1Char('1'))
                        continue;
                    double natalLong = (helioPass ? natal.Natal_Helio_Long : natal.Natal_Geo_Long)[std::size_t(j)];
                    if (natalLong >= 360 || natalLong < 0) {
                        natalLong = std::fmod(natalLong, 360.0);
                        if (natalLong < 0)
                            natalLong += 360;
                    }
                    partners.emplace_back(
                        natalLong, (helioPass ? natal.Natal_Helio_Lat : natal.Natal_Geo_Decl)[std::size_t(j)]);
                }
                // True when point p, within the range, can reach no natal partner's aspect or
                // declination.
                const auto clearedWithin = [&](const DayRange& range) {
                    for (const auto& [natalLong, d] : partners)
                        if (!(std::isfinite(natalLong) && aspectsCleared(range, natalLong, options)
                                && parallelsCleared(range, d, options)))
                            return false;
                    return true;
                };
                byQuarters = {};
                for (int p : points) {
                    const bool cleared = clearedWithin(boundedDayRange(p, helioPass, dayStart, dayEnd));
                    quiet[std::size_t(p)] = cleared;
                    hourly[std::size_t(p)] = !cleared;
                    // A slow body the day does not clear is looked at by quarters of the day
                    // (three more samples), whose bounds are four times narrower.
                    const bool slow = p < int(Motion_Bounds.size())
                        && (helioPass ? Motion_Bounds[std::size_t(p)].helioLong : Motion_Bounds[std::size_t(p)].geoLong)
                            <= Slow_Body_Bound;
                    byQuarters[std::size_t(p)] = !cleared && slow;
                    anyByQuarters = anyByQuarters || byQuarters[std::size_t(p)];
                }
                if (anyByQuarters) {
                    quarters[0] = dayStart;
                    quarters[4] = dayEnd;
                    for (int q = 1; q <= 3; ++q) {
                        if (!lookUp(day0 + q / 4.0, byQuarters))
                            return RunStatus::OutsideEphemeris;
                        keep(quarters[std::size_t(q)]);
                    }
                    for (int p : points) {
                        if (!byQuarters[std::size_t(p)])
                            continue;
                        bool cleared = true;
                        for (int q = 0; q < 4 && cleared; ++q)
                            cleared = clearedWithin(boundedDayRange(
                                p, helioPass, quarters[std::size_t(q)], quarters[std::size_t(q + 1)], 0.25));
                        quiet[std::size_t(p)] = cleared;
                        hourly[std::size_t(p)] = !cleared;
                    }
                }
            }
            const bool anyHourly
                = std::any_of(points.begin(), points.end(), [&](int p) { return hourly[std::size_t(p)]; });
            // Where the screen looked the hourly points up at the day's ends and quarters,
            // those hours take its samples (the same instants) instead of new lookups; the
            // last, at 24h, still counts as the points' last lookup of the day.
            const bool quartersKnown = screen && anyByQuarters && std::all_of(points.begin(), points.end(), [&](int p) {
                return !hourly[std::size_t(p)] || byQuarters[std::size_t(p)];
            });
            for (int h = 0; h <= 24; ++h) {
                const double t = day0 + h / 24.0;
                st.Station_Table[0][std::size_t(h)] = h;
                st.Station_Table_2[0][std::size_t(h)] = h;
                if (!anyHourly)
                    continue;
                const PointValuesAt* sampled = !screen ? nullptr
                    : h == 0                           ? &dayStart
                    : h == 24                          ? &dayEnd
                    : quartersKnown && h % 6 == 0      ? &quarters[std::size_t(h / 6)]
                                                       : nullptr;
                if (sampled) {
                    if (h == 24)
                        lookups.known(t, hourly, *sampled);
                    for (int p : points) {
                        const PointValuesAt& from = hourly[std::size_t(p)] ? *sampled : lookups.places();
                        st.Station_Table[std::size_t(p)][std::size_t(h)] = from.longitude[std::size_t(p)];
                        st.Station_Table_2[std::size_t(p)][std::size_t(h)] = from.second[std::size_t(p)];
                    }
                    continue;
                }
                // One lookup of the hour serves every chosen point (the instant's share of
                // the work done once); a refused instant is refused for all of them alike.
                if (!lookUp(t, hourly))
                    return RunStatus::OutsideEphemeris;
                for (int p : points) {
                    st.Station_Table[std::size_t(p)][std::size_t(h)] = lookups.places().longitude[std::size_t(p)];
                    st.Station_Table_2[std::size_t(p)][std::size_t(h)] = lookups.places().second[std::size_t(p)];
                }
            }
            if (screen) {
                dayStart = dayEnd;
                haveDayStart = true;
            }
            lookups.settle();
            const DayInput in { .Station_Table = st.Station_Table,
                .Station_Table_2 = st.Station_Table_2,
                .Helio_Pass = helio,
                .Chart_JD = day0,
                .Transit_Selection = Selection.Transit_Selection,
                .Natal_Selection = Selection.Natal_Selection,
                .Natal_Long = helioPass ? natal.Natal_Helio_Long : natal.Natal_Geo_Long,
                .Natal_Decl = helioPass ? natal.Natal_Helio_Lat : natal.Natal_Geo_Decl,
                .Planet_Names = core::Tables.Planet_Names,
                .Options = options,
                .Quiet_Points = screen ? &quiet : nullptr,
                .Motion_Change_Bound = &motionChangeBound };
            l.Day_Event_Lines = Find_Day_Events(in, st.Station_Count, geoLongitudeLookup, motion, place);
            l.Day_Event_Count = int(l.Day_Event_Lines.size());
            Sort_Day_Events();
            if (calls.stopRequested && calls.stopRequested()) {
                stopped = true;
                call(calls.stopped);
            }
        }
        const QString text = publishPass(helio);
        if (calls.published)
            calls.published(helio, text);
    }
    return stopped ? RunStatus::Stopped : RunStatus::Completed;
}

} // namespace aspectariancalc
