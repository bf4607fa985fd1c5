/*
 * Finds, for one year, the spans between the Moon's last aspect in a sign and its entry into the
 * next, and writes them as a text table. vocYearReport goes day by day: it fills an hourly
 * longitude table, AnalyzeMoonAspectarian turns that into event lines, and SortMoonAspectarian
 * orders them and appends them to the run's list. vocReportText then pairs sign entries with the
 * aspect just before them. The steps share VocMoon and depend on this order, so two runs must not
 * overlap.
 */
#include "predictivecalc/VocMoon.h"

#include "core/AppState.h"
#include "engine/AngleMath.h"
#include "engine/EngineState.h"
#include "engine/Formatting.h"
#include "engine/PointNames.h"
#include "platform/Conversions.h"
#include "platform/Format.h"
#include "predictivecalc/EngineLookups.h"
#include "predictivecalc/PredictiveCalc.h"
#include "predictivecalc/PredictiveCalcState.h"

#include <QDate>
#include <algorithm>
#include <cmath>

namespace predictivecalc {

using engine::Int;

namespace {

constexpr int Moon = core::Moon_Point;
constexpr int Earth = core::Earth_Point;
constexpr int Chiron = core::Chiron_Point;

// Brings the earlier sample next to the later one across 0 degrees.
void unwrap(double& earlier, double later)
{
    // Samples of 359.8 and then 0.3 differ by -359.5, so the earlier becomes -0.2 and the hour's
    // motion reads 0.5.
    const double d = later - earlier;
    if (d > 200)
        earlier += 360;
    else if (d < -200)
        earlier -= 360;
    else if (d > 20)
        earlier += 180;
    else if (d < -20)
        earlier -= 180;
}

double foldMotion(double d)
{
    if (d < -20)
        d += 360;
    if (d > 20)
        d -= 360;
    return d;
}

int signOf(double longitude)
{
    return int(Int(Int(longitude) / 30)) + 1;
}

double degreesInSign(double longitude)
{
    return longitude - 30 * Int(Int(longitude) / 30);
}

// The aspect code (1..7 of Aspect_Angle_Codes) whose window holds the separation; 0 for none.
int aspectOfSeparation(double separation)
{
    const auto& v = VocMoon;
    struct Window {
        int code;
        double low, high;
    };
    // Contacts are found by degree within the sign, so separations fall near multiples of 30, and
    // one degree each side, bounds excluded, is enough to name the aspect.
    static constexpr Window windows[] = {
        { 1, -1e300, 1 },
        { 2, 29, 31 },
        { 3, 59, 61 },
        { 4, 89, 91 },
        { 5, 119, 121 },
        { 6, 149, 151 },
        { 7, 179, 181 },
    };
    for (const Window& w : windows) {
        if ((w.code == 2 && !v.Include_30) || (w.code == 6 && !v.Include_150))
            continue;
        if (separation > w.low && separation < w.high)
            return w.code;
    }
    return 0;
}

QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

QString dateText(const QDate& date)
{
    return platform::Format(date, QStringLiteral("dd mmm yyyy"));
}

QDate dateOfJD(double jd)
{
    return QDate::fromJulianDay(qint64(std::clamp(std::floor(jd + 0.5), 0.0, 1e8)));
}

// "dd mmm yyyy  hh:mm" of an instant, to the nearest minute.
QString dateTimeText(double jd)
{
    // Rounds to whole minutes before splitting off the day, so 23:59:40 becomes 00:00 of the next
    // date.
    const double minutes = std::round(std::clamp((jd + 0.5) * 1440, 0.0, 1e11));
    const double day = std::floor(minutes / 1440);
    const int ofDay = int(minutes - day * 1440);
    return dateText(QDate::fromJulianDay(qint64(day))) + QStringLiteral("  ") + twoDigits(ofDay / 60) + QLatin1Char(':')
        + twoDigits(ofDay % 60);
}

// The universal instant of an event line's characters 3-20 ("dd mmm yyyy  hh:mm").
double lineInstant(const QString& line)
{
    int month = 1;
    const QString name = line.mid(5, 3);
    for (int m = 1; m <= 12; ++m)
        if (platform::monthName(m, true) == name)
            month = m;
    const QDate date(line.mid(9, 4).toInt(), month, line.mid(2, 2).toInt());
    return double(date.toJulianDay()) - 0.5 + (line.mid(15, 2).toInt() * 60 + line.mid(18, 2).toInt()) / 1440.0;
}

} // namespace

bool vocPointSelected(const QString& selection, int point)
{
    // The selection holds two blocks of Num_Points flags, and a point counts when it is on in
    // either; positions past the end of the string are off.
    const auto on = [&selection](int position) {
        return position >= 1 && position <= selection.size() && selection.at(position - 1) == QLatin1Char('1');
    };
    return on(point) || on(point + core::Num_Points);
}

QString vocEventTime(int hour, double minute)
{
    const int m = int(std::clamp(Int(minute + 0.5), 0.0, 60.0));
    // Minute 59.6 of hour 7 is shown as 08:00, but in hour 23 the text stays at 23:59 because the
    // line carries the current day's date.
    if (m == 60)
        return hour == 23 ? QStringLiteral("23:59") : twoDigits(hour + 1) + QStringLiteral(":00");
    return twoDigits(hour) + QLatin1Char(':') + twoDigits(m);
}

void AnalyzeMoonAspectarian()
{
    auto& v = VocMoon;
    const auto& t = v.Station_Table;
    const auto& names = core::Tables.Planet_Names;
    v.Day_Event_Lines.clear();
    v.Day_Event_Minutes.clear();
    v.Day_Event_Count = 0;
    // The sign entry is tested again for each body that is not skipped; this flag lets only the
    // day's first finding through.
    bool entryWritten = false;
    const QString moonName = engine::Pad_Or_Cut_5(names[Moon]);
    const auto append = [&v, &moonName](int hour, double minute, const QString& rest) {
        // The columns are fixed: the sort reads the hour at 15 and the minute at 18, and
        // lineInstant also reads the date from 2, so this prefix cannot change without them.
        v.Day_Event_Lines.append(QStringLiteral("  ") + v.Date_Text + QStringLiteral("  ") + vocEventTime(hour, minute)
            + QStringLiteral("  ") + moonName + QLatin1Char(' ') + rest);
        v.Day_Event_Minutes.push_back(60 * hour + minute);
        ++v.Day_Event_Count;
    };

    for (int p = 1; p <= 12; ++p) {
        if (p == Moon || p == Earth || (p == Chiron && !v.Include_Chiron) || !vocPointSelected(v.Selection, p))
            continue;
        for (int h = 0; h <= 23; ++h) {
            double m0 = t[Moon][h], b0 = t[p][h];
            const double m1 = t[Moon][h + 1], b1 = t[p][h + 1];
            unwrap(m0, m1);
            unwrap(b0, b1);
            const double dM = foldMotion(m1 - m0), dB = foldMotion(b1 - b0);

            // Sign entry: the Moon's sign at both ends of the hour.
            const int s0 = signOf(m0), s1 = signOf(m1);
            double g0 = m0 - 30 * (s0 - 1), g1 = m1 - 30 * (s1 - 1);
            if (std::fabs(g0) < 5)
                g0 += 30;
            if (std::fabs(g1) < 5)
                g1 += 30;
            if (s0 != s1 && !entryWritten && s1 >= 1 && s1 <= 12) {
                // Values under 5 were raised by 30 to put both ends on one scale: a move from 29.8
                // to 30.3 gives 60 * -0.2 / -0.5 = minute 24.
                const double minute = g0 == g1 ? 0 : 60 * (g0 - 30) / (g0 - g1);
                append(h, minute, core::Tables.Sign_Abbrevs_Lower[std::size_t(s1)] + QStringLiteral(" ingress"));
                entryWritten = true;
            }

            // Contact: the Moon passes the body's degree within the signs.
            std::array<double, 4> d { degreesInSign(m0), degreesInSign(m1), degreesInSign(b0), degreesInSign(b1) };
            // When all four places are near a sign boundary and lie on both sides of it, the low
            // ones are raised by 30. If the Moon goes from 29.7 to 0.2 past a body at 29.9, the
            // comparison below would otherwise miss the contact.
            const bool edges = std::all_of(d.begin(), d.end(), [](double x) { return x > 28 || x < 5; });
            const bool high = std::any_of(d.begin(), d.end(), [](double x) { return x > 28; });
            const bool low = std::any_of(d.begin(), d.end(), [](double x) { return x < 5; });
            if (edges && high && low)
                for (double& x : d)
                    if (x < 5)
                        x += 30;
            const auto [M0, M1, B0, B1] = d;
            if (!(M0 <= B0 && M1 >= B1))
                continue;
            const double divisor = (B1 - B0) - (M1 - M0);
            // Moon 10.0 to 10.5 and body 10.2 to 10.25 give 60 * -0.2 / -0.45 = minute 26.7. Equal
            // motions would divide by zero, so they take minute 0.
            const double minute = divisor == 0 ? 0 : 60 * (M0 - B0) / divisor;
            // Equal degrees within signs can be any multiple of 30 apart, so the full longitudes
            // at that minute decide the aspect; 240 folds to 120.
            double separation = std::fabs((m0 + minute / 60 * dM) - (b0 + minute / 60 * dB));
            if (separation > 180)
                separation = 360 - separation;
            const int code = aspectOfSeparation(separation);
            if (code == 0)
                continue;
            append(h, minute,
                core::Tables.Aspect_Angle_Codes[std::size_t(code)] + QLatin1Char(' ') + engine::Pad_Or_Cut_5(names[p]));
        }
    }
}

// Orders the day's lines by time with pairwise exchanges, then appends them to Event_Lines. Days
// must come in date order, since the run's list is not sorted as a whole.
void SortMoonAspectarian()
{
    auto& v = VocMoon;
    QStringList& lines = v.Day_Event_Lines;
    const int n = std::min<int>(v.Day_Event_Count, int(lines.size()));
    const auto hourOf = [](const QString& l) { return platform::Val(l.mid(15, 2)); };
    const auto minuteOf = [](const QString& l) { return platform::Val(l.mid(18, 2)); };
    // Events shown at one minute go in the order of their unrounded minutes where these are
    // known, so that an aspect just before a sign entry stays before it.
    std::vector<double>& found = v.Day_Event_Minutes;
    const bool timed = found.size() == std::size_t(n) && std::size_t(n) == std::size_t(lines.size());
    const auto later = [&](int i, int j) {
        const double hi = hourOf(lines[i]), hj = hourOf(lines[j]);
        if (hi != hj)
            return hi > hj;
        const double mi = minuteOf(lines[i]), mj = minuteOf(lines[j]);
        if (mi != mj)
            return mi > mj;
        // An aspect at minute 23.6 and a sign entry at 24.2 both show as 24; reversed, the report
        // would not see that aspect as the start of the span.
        return timed && found[std::size_t(i)] > found[std::size_t(j)];
    };
    for (int i = 0; i < n - 1; ++i)
        for (int j = i + 1; j < n; ++j)
            if (later(i, j)) {
                // Lines and minutes move together, or later comparisons would use another line's
                // minute.
                lines.swapItemsAt(i, j);
                if (timed)
                    std::swap(found[std::size_t(i)], found[std::size_t(j)]);
            }
    for (int i = 0; i < n; ++i) {
        if (v.Event_Lines.size() <= v.Event_Count)
            v.Event_Lines.resize(v.Event_Count + 1);
        v.Event_Lines[v.Event_Count] = lines[i];
        ++v.Event_Count;
    }
    v.Event_Lines.resize(v.Event_Count + 1);
}

QString vocReportText(double year, double zone, const engine::Zodiac& zodiac)
{
    const auto& v = VocMoon;
    const QString& crlf = core::Run.CRLF;
    QString text = QStringLiteral("  For year ") + platform::CStr(year) + QStringLiteral(" at time zone = ")
        + platform::CStr(zone) + crlf + (zodiac.siderealOn == -1 ? QStringLiteral("  Sidereal") + crlf : QString())
        + crlf + QStringLiteral("  VOC starts at          VOC ends at") + crlf;
    // Zones count hours west, so 03:00 universal in zone 5 becomes 22:00 of the day before.
    const double shift = std::clamp(zone, -1e6, 1e6) / 24;
    for (int i = 0; i + 1 < v.Event_Count && i + 1 < v.Event_Lines.size(); ++i) {
        const QString& line = v.Event_Lines[i];
        const QString& next = v.Event_Lines[i + 1];
        // A row needs an aspect directly followed by a sign entry; two entries in a row, or an
        // entry first in the list, give none.
        if (line.isEmpty() || line.contains(QLatin1String("ingress")) || !next.contains(QLatin1String("ingress")))
            continue;
        text += QStringLiteral("  ") + dateTimeText(lineInstant(line) - shift) + QStringLiteral("     ")
            + dateTimeText(lineInstant(next) - shift) + crlf;
    }
    return text;
}

VocYearReport vocYearReport(engine::Context& context, const engine::Zodiac& zodiac, double year, double zone,
    const VocOptions& options, const std::function<bool(int day, int lastDay)>& progress)
{
    auto& v = VocMoon;
    v.Include_30 = options.Include_30;
    v.Include_150 = options.Include_150;
    v.Include_Chiron = options.Include_Chiron;
    v.Selection = options.Selection;
    // Runs from 31 December before the year to 1 January after it, 367 days for a 365-day year,
    // which covers events that the zone shift moves across the year's edges.
    const double first = dayNumberOf(12, 31, year - 1);
    const double span = dayNumberOf(1, 1, year + 1) - first + 1;
    const int dayCount = std::isfinite(span) ? int(std::clamp(span, 1.0, 400.0)) : 1;
    const double start = first - 0.5;

    v.Event_Lines = QStringList { QString(), QString() };
    v.Event_Count = 1;
    std::array<bool, 13> sampled {};
    // Has to match the skips in AnalyzeMoonAspectarian: a body used there but not sampled here
    // would be read from old table rows. The Moon is sampled even when unselected.
    for (int p = 1; p <= 12; ++p)
        sampled[std::size_t(p)]
            = p == Moon || (p != Earth && (p != Chiron || v.Include_Chiron) && vocPointSelected(v.Selection, p));

    for (int k = 0; k < dayCount; ++k) {
        // A true answer stops the run with neither text nor refusal.
        if (progress && dayCount > 1 && progress(k, dayCount - 1))
            return {};
        v.Date_Text = dateText(dateOfJD(start + k));
        // Hour 24 is the next day's hour 0, so the hour from 23:00 to midnight has both its ends.
        for (int h = 0; h <= 24; ++h) {
            const double instant = start + k + h / 24.0;
            for (int p = 1; p <= 12; ++p) {
                if (!sampled[std::size_t(p)])
                    continue;
                const std::optional<double> longitude = longitudeAt(context, zodiac, instant, p, false);
                // One refused instant ends the whole run: the days already gathered give no text,
                // and the caller gets the message.
                if (!longitude)
                    return { std::nullopt, outsideEphemerisMessage(instant) };
                v.Station_Table[std::size_t(p)][std::size_t(h)] = *longitude;
            }
        }
        AnalyzeMoonAspectarian();
        SortMoonAspectarian();
    }
    return { vocReportText(year, zone, zodiac), std::nullopt };
}

} // namespace predictivecalc
