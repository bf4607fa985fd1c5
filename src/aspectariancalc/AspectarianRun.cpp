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
#include <cmath>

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
    engine::Get_Geo_Positions(before, 0);
    const auto earlier = engine::Positions.Planet_Long;
    engine::Get_Geo_Positions(after, 0);
    const auto& later = engine::Positions.Planet_Long;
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

        for (std::int32_t i = 0; i < r.Range_Day_Count && !stopped; ++i) {
            if (calls.dayStarts)
                calls.dayStarts(i + 1, r.Range_Day_Count);
            call(calls.yield);
            const double day0 = r.Range_Start_JD + i;
            // The day's date is the last date conversion (the ephemeris table window shows it).
            engine::JD_To_Date_Text(day0);
            for (int h = 0; h <= 24; ++h) {
                const double t = day0 + h / 24.0;
                if (!helioPass && i == 0 && h == 0)
                    Set_Start_Directions(t);
                st.Station_Table[0][std::size_t(h)] = h;
                st.Station_Table_2[0][std::size_t(h)] = h;
                if (points.empty())
                    continue;
                // One lookup of the hour serves every chosen point (the instant's share of
                // the work done once); a refused instant is refused for all of them alike.
                if (!(helioPass ? engine::Get_Helio_Positions_Of : engine::Get_Geo_Positions_Of)(t, wanted))
                    return RunStatus::OutsideEphemeris;
                for (int p : points) {
                    st.Station_Table[std::size_t(p)][std::size_t(h)] = engine::Positions.Planet_Long[std::size_t(p)];
                    st.Station_Table_2[std::size_t(p)][std::size_t(h)] = engine::Positions.Planet_Decl[std::size_t(p)];
                }
            }
            const EventOptions options = calls.options ? calls.options() : EventOptions {};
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
