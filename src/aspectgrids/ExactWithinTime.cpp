/*
 * Finds when each listed aspect becomes exact and stores the result as days from the chart's
 * moment and as local date text. Find_All_Aspects_Within_Time runs eight searches, one per
 * coordinate and chart pairing, and each passes through runWithinTime from an aspect family into
 * its WithinTime set. The text takes its time zone from the global Data_Mode, so that mode is set
 * before each group of four runs and restored at the end.
 */
#include "aspectgrids/ExactWithinTime.h"

#include "aspectgrids/AspectGridsState.h"
#include "chartdata/ChartDataState.h"
#include "chartdata/CurrentChart.h"
#include "chartdata/SmallWindows.h"
#include "core/AppState.h"
#include "engine/EngineState.h"
#include "engine/ExactAspectTiming.h"
#include "platform/Conversions.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace aspectgrids {

int WithinTimeFamily::count() const
{
    int n = 0;
    while (n < int(Planet1.size()) && Planet1[std::size_t(n)] != 0)
        ++n;
    return n;
}

// Makes the target exactly lastRow + 1 rows long, at least one, so runWithinTime can write by
// index without growing it. When the size already fits, only the stored rows are cleared.
void WithinTimeFamily::reset(int lastRow)
{
    const std::size_t rows = std::size_t(std::max(0, lastRow) + 1);
    auto columns = { &Planet1, &Planet2, &AspCode, &Orb, &Time };
    const bool sized = Text.size() == rows
        && std::all_of(columns.begin(), columns.end(), [&](auto* column) { return column->size() == rows; });
    if (!sized) {
        for (auto* column : columns)
            column->assign(rows, 0.0);
        Text.assign(rows, QString());
        return;
    }
    // Every row after the rows stored is empty already: clear the stored ones only.
    const auto used = std::ptrdiff_t(count());
    // The count had to be taken before this loop: Planet1 is the first column cleared, and count()
    // would return 0 afterwards.
    for (auto* column : columns)
        std::fill_n(column->begin(), used, 0.0);
    std::fill_n(Text.begin(), used, QString());
}

namespace {

// In an ascending time sort this value puts aspects without an exact moment after all times below
// 9999.
constexpr double No_Exact_Time = 9999;
const QString Not_Found = QStringLiteral("***");

// Days to the nearest hundredth (-3.456 gives -3.46, 0.004 gives 0, never -0).
double roundHundredths(double days)
{
    // Adding 0.0 turns a negative zero into a plain one: -0.004 rounds to -0 and comes out as 0.
    return std::round(days * 100) / 100 + 0.0;
}

// C++ division truncates toward zero, while the calendar arithmetic needs rounding down: -7 / 2
// gives -3, and the correction makes it -4.
long long floorDiv(long long a, long long b)
{
    long long q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

struct CivilDate {
    long long year;
    int month, day;
};

// The Gregorian date of a Julian day number.
CivilDate civilDate(long long jdn)
{
    // Years are counted from March here, so the leap day falls at the end of a year; m is 0 for
    // March, and the last lines shift January and February into the next year. Day 2451545 gives b
    // 67, d 99, e 306 and m 10, hence 1 January 2000.
    const long long a = jdn + 32044;
    const long long b = floorDiv(4 * a + 3, 146097);
    const long long c = a - floorDiv(146097 * b, 4);
    const long long d = floorDiv(4 * c + 3, 1461);
    const long long e = c - floorDiv(1461 * d, 4);
    const long long m = floorDiv(5 * e + 2, 153);
    const int day = int(e - floorDiv(153 * m + 2, 5) + 1);
    const int month = int(m + 3 - 12 * floorDiv(m, 10));
    const long long year = 100 * b + d - 4800 + floorDiv(m, 10);
    return { year, month, day };
}

QString twoDigits(long long v)
{
    return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
}

// The text of exactDateTimeText, or nothing when the local date lies outside the years
// 100..9999 that a date value can hold.
std::optional<QString> localDateTimeText(double exactJD, double zoneHours, bool americanOrder)
{
    // Rejects NaN, infinity and huge values before they reach llround, whose result is unspecified
    // when it does not fit.
    if (!std::isfinite(exactJD) || std::fabs(exactJD) > 1e9)
        return std::nullopt;
    // The universal moment to the whole minute (halves to even), then the zone.
    const double dayStart = std::floor(exactJD + 0.5) - 0.5;
    // Julian days begin at noon, so dayStart is the preceding midnight. For 2451545.25 it is
    // 2451544.5, the day number is 2451545 and the minute of the day 1080, or 18:00.
    const long long jdn = std::llround(dayStart + 0.5);
    const long long minuteOfDay = std::llround(platform::roundHalfEven((exactJD - dayStart) * 1440));
    // Day and minutes are joined into one count, so a minute rounded up to 1440 or a zone shift
    // carries into the neighbouring day by itself. The zone is subtracted, so positive hours lie
    // west of Greenwich: 18:00 with zone 5 becomes 13:00.
    const long long local = jdn * 1440 + minuteOfDay - std::llround(zoneHours * 60);
    const long long localDay = floorDiv(local, 1440);
    const long long minute = local - localDay * 1440;
    const CivilDate date = civilDate(localDay);
    if (date.year < 100 || date.year > 9999)
        return std::nullopt;
    const QString day = twoDigits(date.day), month = twoDigits(date.month);
    const QString year = QStringLiteral("%1").arg(date.year, 4, 10, QLatin1Char('0'));
    const QString dateText = americanOrder ? month + QLatin1Char('/') + day + QLatin1Char('/') + year
                                           : day + QLatin1Char('/') + month + QLatin1Char('/') + year;
    return dateText + QStringLiteral("   ") + twoDigits(minute / 60) + QLatin1Char(':') + twoDigits(minute % 60);
}

// The zone depends on the global display mode and not on an argument: 8 and 9 use the transit
// zone, any other mode the natal one. Callers must have the right mode set.
std::optional<QString> chartDateTimeText(double exactJD)
{
    const int mode = core::Display.Data_Mode;
    const auto& in = chartdata::session().Current.Input;
    const double zone = (mode == 8 || mode == 9) ? in.Transit_TZ : in.Natal_TZ;
    return localDateTimeText(exactJD, zone, core::Run.American_Date_Style);
}

struct RunKind {
    bool natalPair; // both points move; Time from Natal_JD
    bool secondCoordinate; // declination or latitude: the aspect is the code, 7 or 18
    bool helio;
};

// One run (the same steps for all eight): each aspect of `source` is timed and copied,
// with its time and date text, into `target`.
void runWithinTime(const engine::AspectFamily& source, WithinTimeFamily& target, RunKind kind)
{
    // The chart's aspects timed in the zodiac the chart was computed in: its natal places,
    // which the transits are timed against, are in it.
    const engine::Zodiac zodiac = chartdata::session().Current.ChartRun.Chart_Zodiac;
    const int last = core::Config.Num_Aspects;
    target.reset(last);

    // The searches' lookups write into positions of the run's own: the chart's stay as they are.
    engine::PointPositions searched;

    const auto& angles = chartdata::session().Current.Angles;
    // The two starting points belong together: base is the zero of the search time and
    // progressionBase the calendar moment shown for it in a progressed chart.
    const double base = kind.natalPair ? angles.Natal_JD : angles.Transit_JD;
    const auto& pr = chartdata::session().Current.Predictive;
    const bool progressed = pr.Progressions_On != 0 && pr.Progressed_Chart != 0;
    const double progressionBase = kind.natalPair ? pr.Progression_Target_JD : pr.Progression_Base_JD;
    const bool filtered = GridHooks.timeOrbFilterApplies && GridHooks.timeOrbFilterApplies();
    const double timeOrb = chartdata::Switches.TimeOrbFilter_Orb;
    const auto& angleOf = core::Tables.Aspect_Angles;

    engine::ExactQuery query;
    query.chart = kind.natalPair ? engine::Chart::Natal : engine::Chart::Transit;
    query.centre = kind.helio ? engine::Centre::Helio : engine::Centre::Geo;
    const auto timeAspect = [&](int p1, int p2, int aspect) {
        query.point1 = std::int16_t(p1);
        query.point2 = std::int16_t(p2);
        query.aspect = std::int16_t(aspect);
        return engine::Find_Exact_Aspect_Time(
            chartdata::session().Chart_Context, zodiac, chartdata::session().Current, query, searched);
    };

    // Bounded by both the configured row count and the source size. Since r never exceeds i, every
    // write stays inside the rows that reset prepared.
    const int rows = std::min<int>(last + 1, int(source.Planet1.size()));
    int r = 0;
    for (int i = 0; i < rows; ++i) {
        const std::size_t s = std::size_t(i);
        const int p1 = int(source.Planet1[s]);
        // The first empty row ends the list, as in count().
        if (p1 == 0)
            break;
        const int p2 = int(source.Planet2[s]);
        const int code = int(source.AspCode[s]);
        const double orb = source.Orb[s];

        // The sign of the orb chooses the search direction; an orb of 0 searches forward.
        query.backward = orb < 0;
        std::optional<double> exact;
        if (kind.secondCoordinate) {
            exact = timeAspect(p1, p2, code);
            // A parallel found only as a contraparallel (or the reverse) keeps its code.
            if (!exact && code == 18)
                exact = timeAspect(p1, p2, 7);
            else if (!exact && code == 7)
                exact = timeAspect(p1, p2, 18);
        } else if (code >= 0 && code < int(angleOf.size())) {
            // In longitude the code is an index into the angle table. A code outside the table
            // leaves exact empty, and the row is stored as not found.
            exact = timeAspect(p1, p2, angleOf[std::size_t(code)]);
        }
        const bool ok = exact.has_value();
        const double exactJD = exact.value_or(0);
        const double time = ok ? roundHundredths(exactJD - base) : No_Exact_Time;

        // With a time orb of 3, a time of -3.46 is dropped. An aspect without an exact moment
        // carries 9999 and is dropped as well for any time orb below that.
        if (!(filtered && std::fabs(time) > timeOrb)) {
            QString text = Not_Found;
            if (ok && progressed) {
                // One day of search time stands for 365.2422 calendar days, so an exact moment 2
                // days after base is shown 730.4844 days after progressionBase. Beyond 50 days
                // either way the text stays "***", while Time still keeps the unscaled days.
                const double t = (exactJD - base) * 365.2422 + progressionBase;
                if (std::fabs(exactJD - base) <= 50)
                    text = chartDateTimeText(t).value_or(Not_Found);
            } else if (ok) {
                text = chartDateTimeText(exactJD).value_or(Not_Found);
            }
            // Kept rows are packed through r, so the target has no gaps and its row numbers can
            // differ from the source's once the filter drops something.
            const std::size_t o = std::size_t(r);
            target.Planet1[o] = source.Planet1[s];
            target.Planet2[o] = source.Planet2[s];
            target.AspCode[o] = source.AspCode[s];
            target.Orb[o] = orb;
            target.Time[o] = time;
            target.Text[o] = text;
            ++r;
        }
    }
}

constexpr RunKind NatalLong { true, false, false }, NatalDecl { true, true, false }, NatalHLong { true, false, true },
    NatalHLat { true, true, true };
constexpr RunKind TransitLong { false, false, false }, TransitDecl { false, true, false },
    TransitHLong { false, false, true }, TransitHLat { false, true, true };

} // namespace

QString exactDateTimeText(double exactJD, double zoneHours, bool americanOrder)
{
    return localDateTimeText(exactJD, zoneHours, americanOrder).value_or(Not_Found);
}

// Uses the zone of the current display mode, unlike exactDateTimeText, which is given its zone and
// date order.
QString Format_Exact_Date_Time(double exactJD)
{
    return chartDateTimeText(exactJD).value_or(Not_Found);
}

void Find_NN_Long_Within_Time()
{
    runWithinTime(chartdata::session().Current.Aspects.NN_Long, WithinTime.WT_NN_Long, NatalLong);
}
void Find_NN_Decl_Within_Time()
{
    runWithinTime(chartdata::session().Current.Aspects.NN_Decl, WithinTime.WT_NN_Decl, NatalDecl);
}
void Find_NN_HLong_Within_Time()
{
    runWithinTime(chartdata::session().Current.Aspects.NN_HLong, WithinTime.WT_NN_HLong, NatalHLong);
}
void Find_NN_HLat_Within_Time()
{
    runWithinTime(chartdata::session().Current.Aspects.NN_HLat, WithinTime.WT_NN_HLat, NatalHLat);
}
void Find_TN_Long_Within_Time()
{
    runWithinTime(chartdata::session().Current.Aspects.TN_Long, WithinTime.WT_TN_Long, TransitLong);
}
void Find_TN_Decl_Within_Time()
{
    runWithinTime(chartdata::session().Current.Aspects.TN_Decl, WithinTime.WT_TN_Decl, TransitDecl);
}
void Find_TN_HLong_Within_Time()
{
    runWithinTime(chartdata::session().Current.Aspects.TN_HLong, WithinTime.WT_TN_HLong, TransitHLong);
}
void Find_TN_HLat_Within_Time()
{
    runWithinTime(chartdata::session().Current.Aspects.TN_HLat, WithinTime.WT_TN_HLat, TransitHLat);
}

void Find_All_Aspects_Within_Time()
{
    auto& run = chartdata::session().Current.ChartRun;
    // The searches run once per chart; later calls return until the flag is 0 again.
    if (run.Within_Time_Done != 0)
        return;
    const engine::BusyPointer busy;
    auto& display = core::Display;
    const int keptMode = display.Data_Mode;
    run.Within_Time_Done = 1;

    // Mode 1 makes chartDateTimeText use the natal zone for these four runs; mode 8 below switches
    // it to the transit zone.
    display.Data_Mode = 1;
    Find_NN_Long_Within_Time();
    Find_NN_Decl_Within_Time();
    Find_NN_HLong_Within_Time();
    Find_NN_HLat_Within_Time();

    display.Data_Mode = 8;
    Find_TN_Long_Within_Time();
    Find_TN_Decl_Within_Time();
    Find_TN_HLong_Within_Time();
    Find_TN_HLat_Within_Time();

    // Puts the user's mode back; without it the grids would go on under mode 8.
    display.Data_Mode = keptMode;
}

void installAspectGridHooks()
{
    chartdata::ChartDataHooks.Find_All_Aspects_Within_Time = &Find_All_Aspects_Within_Time;
    GridHooks.timeOrbFilterApplies = &chartdata::timeOrbFilterApplies;
}

} // namespace aspectgrids
