// The bounds of engine/EphemerisBounds.h proven where they are used, over every hour and
// every seam the ephemeris tables serve (1 January 1750 0h to 1 January 2050 23h UT): the
// places and motions looked up through the engine's own lookups and measured here, at
// every instant, not at the instants the tool that wrote the bounds recorded. The uses,
// and what each takes its bound to mean:
//   - the transit-natal screen (boundedDayRange) clears a point's day, or a quarter of
//     it, by a range made from its samples at the span's ends with Speed, Motion_Change
//     and Seam_Step: every hourly sample of the span, which is all the finder reads of
//     the point, lies within that range;
//   - the minute searches on the places (LineReading through placeBend) read the sign of a
//     place's function off the straight line between two instants of one hour: within a
//     polynomial of the tables the precise place bends by at most Motion_Change, and the
//     steps within any hour (at a seam its place's step, with its slope's step times a
//     quarter of the hour; the Sun's and the Node's declinations step also where the
//     single-precision mean obliquity they are formed with steps) add up to at most
//     Seam_Step; the seams lie on whole hours (UT), so between two instants with no whole
//     hour between them only the bend is allowed for, and a seam on one of the two moves
//     only its value (but for those two declinations);
//   - the station test (DayFinder's motion clearances and motionTurns) takes the
//     geocentric longitude's Motion_Change as how fast the motion changes from one minute
//     to the next: within a polynomial (its rate in each hour, and how that rate changes
//     within the hour) and across a seam, where the motion steps (the minute that holds
//     the seam, on the finder's grid of minutes from 0h UT).
// The Speed bound serves the screen alone (and the choice of the bodies looked at by
// quarters of a day), whose ranges are checked here whole. The sidereal zodiac is left
// out: its offset moves under 5e-5 degree a day, which the screen's sample margin (1e-3
// degree) and the bounds' factor of three cover.
//
// Labelled long (a suite whose name ends in Long): a few minutes on one core. It prints
// each use's worst figure against its bound, and where it was met.
#include "aspectariancalc/AspectarianRun.h"
#include "aspectariancalc/DayScreens.h"
#include "aspectariancalc/MinuteSearches.h"
#include "engine/EphemerisBounds.h"
#include "engine/Obliquity.h"
#include "engine/StationTiming.h"
#include "tests/engine/ChartStateFixture.h"

#include <QDate>
#include <QString>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int Points = core::Juno_Point;
constexpr double Hour = 1.0 / 24, Minute = 1.0 / 1440;

using engine::Centre;
using engine::Component;

// The four coordinates of a point, with their bounds' members.
struct Coordinate {
    Centre centre;
    Component component;
    const char* name;
    bool helio() const { return centre == Centre::Helio; }
    bool second() const { return component == Component::Declination; }
};
constexpr std::array<Coordinate, 4> Coordinates { {
    { Centre::Geo, Component::Longitude, "geocentric longitude" },
    { Centre::Geo, Component::Declination, "declination" },
    { Centre::Helio, Component::Longitude, "heliocentric longitude" },
    { Centre::Helio, Component::Declination, "heliocentric latitude" },
} };

const char* pointName(int p)
{
    static constexpr std::array<const char*, Points + 1> Names { "", "Sun", "Mercury", "Venus", "Moon", "Mars",
        "Jupiter", "Saturn", "Uranus", "Neptune", "Pluto", "Earth", "Chiron", "Node", "Ceres", "Pallas", "Vesta",
        "Juno" };
    return p >= 1 && p <= Points ? Names[std::size_t(p)] : "?";
}

// A Julian day (UT) as a date and time to the minute.
std::string when(double jd)
{
    const double minutes = std::round((jd + 0.5) * 1440);
    const double day = std::floor(minutes / 1440);
    const int minute = int(minutes - day * 1440);
    char text[64];
    std::snprintf(text, sizeof text, "%s %02d:%02d UT (JD %.4f)",
        qPrintable(QDate::fromJulianDay(qint64(day)).toString(Qt::ISODate)), minute / 60, minute % 60, jd);
    return text;
}

// The largest share of its bound that a use needs, and where.
struct Worst {
    double need = 0, bound = 0, jd = 0;
    int point = 0;
    bool seen = false;
    void take(double n, double b, double at, int p)
    {
        if (!seen || n * bound > need * b) {
            need = n;
            bound = b;
            jd = at;
            point = p;
            seen = true;
        }
    }
    double share() const { return bound > 0 ? need / bound : 0; }
};

// A figure measured once an interval (an hour, a half hour), in a row of intervals: what a
// use needs of each is its size and half its change to each neighbouring interval, by which
// it may change within its own. A gap (no value) ends the row.
class FigureRow {
public:
    FigureRow(Worst& worst, double bound, int point)
        : worst_(worst)
        , bound_(bound)
        , point_(point)
    { }
    void add(double value, double jd)
    {
        double need = std::fabs(value);
        if (have_) {
            const double change = std::fabs(value - value_) / 2;
            worst_.take(need_ + change, bound_, jd_, point_);
            need += change;
        }
        have_ = true;
        value_ = value;
        jd_ = jd;
        need_ = need;
    }
    void gap()
    {
        if (have_)
            worst_.take(need_, bound_, jd_, point_);
        have_ = false;
    }

private:
    Worst& worst_;
    const double bound_;
    const int point_;
    bool have_ = false;
    double value_ = 0, jd_ = 0, need_ = 0;
};

double wrapped(double d)
{
    return std::remainder(d, 360.0);
}

// The difference of two places of a coordinate (a longitude's the short way round).
double apart(const Coordinate& c, double later, double earlier)
{
    return c.second() ? later - earlier : wrapped(later - earlier);
}

// Whether a sorted list holds an instant within [from, to].
bool holdsWithin(const std::vector<double>& instants, double from, double to)
{
    const auto it = std::lower_bound(instants.begin(), instants.end(), from);
    return it != instants.end() && *it <= to;
}

// A step of a point's places at an instant, for the sum of those within an hour.
struct Step {
    double jd, size;
    bool operator<(const Step& o) const { return jd < o.jd; }
};

class BoundUsesLong : public charttest::ChartStateTest {
protected:
    void SetUp() override
    {
        ChartStateTest::SetUp();
        openBuildTables();
        // Every day the tables serve, 1750 on.
        engine::Loaded.Ephem_1750_Loaded = 1;
        first_ = engine::Loaded.EphemDays.Ephem_First_Day;
        hours_ = long(core::Num_Ephem_Days) * 24;
    }

    std::optional<double> place(double jd, int p, const Coordinate& c)
    {
        return engine::Coordinate_At(
            context_, engine::Zodiac {}, jd, p, c.centre, c.component, engine::Quantity::PrecisePlace);
    }
    std::optional<double> motion(double jd, int p)
    {
        return engine::Coordinate_At(
            context_, engine::Zodiac {}, jd, p, Centre::Geo, Component::Longitude, engine::Quantity::Motion);
    }
    // The bend bound of point p's coordinate that the minute searches take.
    aspectariancalc::Bend bendOf(int p, const Coordinate& c) const
    {
        return aspectariancalc::placeBend(&bends_[c.helio()], p, 0, c.second());
    }
    // Whether p's coordinate is formed with the mean obliquity (it steps where that steps).
    static bool withObliquity(int p, const Coordinate& c)
    {
        return !c.helio() && c.second() && (p == core::Sun_Point || p == core::Node_Point);
    }

    // Records a fault (the first few in full) and counts it.
    void fault(const std::string& text)
    {
        if (++faults_ <= 20)
            faultTexts_ += text + "\n";
    }

    // The instants where the mean obliquity (the true obliquity less the nutation) steps:
    // it is single precision, so it falls a step at a time, days apart. Found day by day,
    // then to a hundred-millionth of a day.
    void findObliquitySteps()
    {
        const auto mean = [](double jd) {
            engine::ObliquityMemo memo;
            return engine::True_Obliquity(jd, memo) - engine::Nutation_In_Obliquity(jd);
        };
        double t0 = first_ - 1, m0 = mean(t0);
        for (int day = 0; day <= core::Num_Ephem_Days + 1; ++day) {
            const double t1 = first_ + day, m1 = mean(t1);
            if (std::fabs(m1 - m0) > 1e-12) {
                double a = t0, b = t1;
                while (b - a > 1e-8) {
                    const double middle = (a + b) / 2;
                    (std::fabs(mean(middle) - m0) > 1e-12 ? b : a) = middle;
                }
                if (std::fabs(mean(b) - m1) > 1e-12 || (!obliquitySteps_.empty() && b - obliquitySteps_.back() < 0.5))
                    fault("two steps of the mean obliquity within half a day, at " + when(b));
                obliquitySteps_.push_back(b);
            }
            t0 = t1;
            m0 = m1;
        }
    }

    // 1. The bends of the precise places, every hour of every coordinate: the second
    // difference over a quarter of an hour either side of each half hour (no seam of the
    // tables falls within: they lie on whole hours, checked below; nor a step of the mean
    // obliquity, whose stencils are left out), and half its change to each neighbouring
    // half hour, by which it may change within the hour.
    void measureBends()
    {
        for (int p = 1; p <= Points; ++p)
            for (std::size_t ci = 0; ci < Coordinates.size(); ++ci) {
                const Coordinate& c = Coordinates[ci];
                const double bound = bendOf(p, c).change;
                FigureRow row(bend_[ci], bound, p);
                for (long k = 0; k < hours_; ++k) {
                    const double t = first_ + (double(k) + 0.5) * Hour, d = Hour / 4;
                    const auto p0 = place(t - d, p, c), p1 = place(t, p, c), p2 = place(t + d, p, c);
                    if (!p0 || !p1 || !p2 || (withObliquity(p, c) && holdsWithin(obliquitySteps_, t - d, t + d))) {
                        row.gap();
                        continue;
                    }
                    const double second = (apart(c, *p2, *p1) - apart(c, *p1, *p0)) / (d * d);
                    if (bound > 0)
                        row.add(second, t);
                    else if (std::fabs(second) > 1e-9)
                        fault(std::string(pointName(p)) + " " + c.name + " bends with no bound at " + when(t));
                }
                row.gap();
            }
    }

    // 2. The station test's coordinate: the motion's rate of change over each hour, and
    // half its change to each neighbouring hour, by which it may change within the hour.
    void measureMotionRates()
    {
        for (int p = 1; p <= Points; ++p) {
            const double bound = engine::Longitude_Motion_Change_Bound(p);
            if (!(bound > 0))
                continue;
            FigureRow row(motionRate_, bound, p);
            std::optional<double> m0;
            for (long k = 0; k <= hours_; ++k) {
                const double t = first_ + double(k) * Hour;
                const auto m1 = motion(t, p);
                if (m0 && m1)
                    row.add((*m1 - *m0) / Hour, t - Hour / 2);
                else
                    row.gap();
                m0 = m1;
            }
            row.gap();
        }
    }

    // The step of point p's places at seam s of its tables (the largest of its
    // coordinates'), with its slope's step times a quarter of an hour: the place's step
    // across two millionths of a day less its slope there, each side's slope from
    // second-order differences within that side (narrowed to keep a step of the mean
    // obliquity out).
    double seamStep(int p, double s)
    {
        const double e = 1e-7;
        double need = 0;
        for (const Coordinate& c : Coordinates) {
            double hl = 1e-3, hr = 1e-3;
            if (withObliquity(p, c)) {
                const auto it = std::lower_bound(obliquitySteps_.begin(), obliquitySteps_.end(), s - 1);
                for (auto o = it; o != obliquitySteps_.end() && *o < s + 1; ++o) {
                    if (*o < s - e)
                        hl = std::min(hl, (s - e - *o) / 3);
                    else if (*o > s + e)
                        hr = std::min(hr, (*o - s - e) / 3);
                }
            }
            const auto l0 = place(s - e, p, c), l1 = place(s - e - hl, p, c), l2 = place(s - e - 2 * hl, p, c);
            const auto r0 = place(s + e, p, c), r1 = place(s + e + hr, p, c), r2 = place(s + e + 2 * hr, p, c);
            if (!l0 || !l1 || !l2 || !r0 || !r1 || !r2)
                continue;
            const double left = (apart(c, *l2, *l0) - 4 * apart(c, *l1, *l0)) / (2 * hl);
            const double right = (4 * apart(c, *r1, *r0) - apart(c, *r2, *r0)) / (2 * hr);
            const double step = std::fabs(apart(c, *r0, *l0) - (left + right) * e);
            need = std::max(need, step + std::fabs(right - left) * Hour / 4);
        }
        return need;
    }

    // 3. The seams: each table's, for every point whose places it may serve (the Moon's
    // tables serve the Node, the Sun's the Earth too; a seam of a table a coordinate does
    // not read shows no step), against Seam_Step; the motion's step at each, and its
    // change over each minute either side of the seam on the finder's grid of minutes,
    // against the station test's bound. The Sun's and the Node's declinations step also
    // where the mean obliquity steps: the steps within an hour are added.
    void measureSeams()
    {
        std::array<std::vector<Step>, Points + 1> steps; // of the points formed with the obliquity
        for (const engine::EphemTableHeader& table : context_.reader().tables()) {
            if (table.Body < 0 || !(table.Step > 0))
                continue;
            std::vector<int> served;
            for (int p = 1; p <= Points; ++p)
                if (engine::Ephem_Body_Of_Point(p) == table.Body || (table.Body == 0 && p == core::Earth_Point))
                    served.push_back(p);
            for (std::int32_t n = 3; n + 4 < table.Sample_Count; ++n) {
                const double s = table.Start_JD + (n + 0.5) * table.Step;
                if (!engine::ephemerisCovers(s - Hour) || !engine::ephemerisCovers(s + Hour))
                    continue;
                ++seams_;
                const double hours = (s - first_) / Hour;
                if (std::fabs(hours - std::nearbyint(hours)) > 1e-6)
                    fault("a seam of table " + table.Code.toStdString() + " off the whole hours, at " + when(s));
                for (int p : served) {
                    const double need = seamStep(p, s);
                    if (p == core::Sun_Point || p == core::Node_Point)
                        steps[std::size_t(p)].push_back({ s, need });
                    else
                        seam_.take(need, engine::bounds::Seam_Step[std::size_t(p)], s, p);
                    const double bound = engine::Longitude_Motion_Change_Bound(p);
                    if (!(bound > 0))
                        continue;
                    const auto m0 = motion(s - 1e-7, p), m1 = motion(s + 1e-7, p);
                    if (m0 && m1)
                        motionStep_.take(std::fabs(*m1 - *m0), bound / 1440, s, p);
                    const double u = first_ + std::nearbyint((s - first_) / Minute) * Minute;
                    const auto before = motion(u - Minute, p), at = motion(u, p), after = motion(u + Minute, p);
                    if (before && at && after)
                        motionMinute_.take(
                            std::max(std::fabs(*at - *before), std::fabs(*after - *at)) / Minute, bound, u, p);
                }
            }
        }
        for (const int p : { core::Sun_Point, core::Node_Point }) {
            const Coordinate& declination = Coordinates[1];
            for (const double o : obliquitySteps_) {
                const double e = 1e-7, h = 1e-3;
                const auto l = place(o - e, p, declination), r = place(o + e, p, declination),
                           r1 = place(o + e + h, p, declination);
                if (l && r && r1)
                    steps[std::size_t(p)].push_back({ o, std::fabs(*r - *l - (*r1 - *r) / h * 2 * e) });
            }
            // A seam the point's tables share (the Sun's longitude and latitude) is one step.
            std::vector<Step> list;
            std::sort(steps[std::size_t(p)].begin(), steps[std::size_t(p)].end());
            for (const Step& step : steps[std::size_t(p)])
                if (!list.empty() && step.jd - list.back().jd < 1e-9)
                    list.back().size = std::max(list.back().size, step.size);
                else
                    list.push_back(step);
            // The steps within an hour from each: the most a search's hour can meet.
            for (std::size_t i = 0; i < list.size(); ++i) {
                double sum = 0;
                for (std::size_t k = i; k < list.size() && list[k].jd <= list[i].jd + Hour + 1e-6; ++k)
                    sum += list[k].size;
                seam_.take(sum, engine::bounds::Seam_Step[std::size_t(p)], list[i].jd, p);
            }
        }
    }

    // 4. The screen, day by day in both passes: each point's range over the day and over
    // each quarter, from the samples the run's lookups give at the span's ends (the places
    // alone, as the run looks them up), holds every hourly sample of the span. How far a
    // sample lies beyond its span's ends, against how far the range reaches beyond them.
    void measureScreens()
    {
        for (const bool helio : { false, true }) {
            engine::PointMask wanted {};
            std::vector<int> points;
            for (int p = 1; p <= Points; ++p)
                if (!aspectariancalc::excludedFromPass(p, helio)) {
                    wanted[std::size_t(p)] = true;
                    points.push_back(p);
                }
            std::array<aspectariancalc::PointValuesAt, 25> hour;
            bool haveStart = false;
            for (int day = 0; day < core::Num_Ephem_Days; ++day) {
                const double day0 = first_ + day;
                if (!engine::ephemerisCovers(day0) || !engine::ephemerisCovers(day0 + 1)) {
                    haveStart = false;
                    continue;
                }
                if (haveStart)
                    hour[0] = hour[24];
                for (int h = haveStart ? 1 : 0; h <= 24; ++h) {
                    aspectariancalc::PointValuesAt& v = hour[std::size_t(h)];
                    ASSERT_TRUE(engine::Get_Positions(context_, engine::Zodiac {}, day0 + h * Hour,
                        helio ? Centre::Helio : Centre::Geo, wanted,
                        engine::LookupTarget::placesOnly(v.longitude, v.second)))
                        << when(day0 + h * Hour);
                }
                haveStart = true;
                for (const int span : { 24, 6 })
                    for (int from = 0; from < 24; from += span)
                        for (int p : points)
                            screenSpan(p, helio, day0, from, from + span, hour);
            }
        }
    }

    void screenSpan(
        int p, bool helio, double day0, int from, int to, const std::array<aspectariancalc::PointValuesAt, 25>& hour)
    {
        const aspectariancalc::PointValuesAt &a = hour[std::size_t(from)], &b = hour[std::size_t(to)];
        const aspectariancalc::DayRange r
            = aspectariancalc::boundedDayRange(p, helio, a, b, (to - from) * Hour, &bends_[helio]);
        const std::string name = std::string(pointName(p)) + (helio ? " (heliocentric)" : "");
        if (!r.longitudeKnown || !r.secondKnown)
            fault("no range for " + name + " from " + when(day0 + from * Hour));
        Worst* worst = &screen_[std::size_t(helio * 4 + (to - from == 6) * 2)];
        const double d = wrapped(b.longitude[p] - a.longitude[p]);
        const double low2 = std::min(a.second[p], b.second[p]), high2 = std::max(a.second[p], b.second[p]);
        for (int h = from; h <= to; ++h) {
            const double t = day0 + h * Hour;
            const aspectariancalc::PointValuesAt& v = hour[std::size_t(h)];
            if (r.longitudeKnown) {
                const double beyond
                    = std::max(0.0, std::fabs(wrapped(v.longitude[p] - (a.longitude[p] + d / 2))) - std::fabs(d) / 2);
                const double reach = r.width / 2 - std::fabs(d) / 2;
                worst[0].take(beyond, reach, t, p);
                if (beyond > reach)
                    fault(name + "'s longitude " + std::to_string(v.longitude[p]) + " outside its range at " + when(t));
            }
            if (r.secondKnown) {
                const double beyond = std::max({ 0.0, v.second[p] - high2, low2 - v.second[p] });
                const double reach = (r.high2 - r.low2 - (high2 - low2)) / 2;
                worst[1].take(beyond, reach, t, p);
                if (beyond > reach)
                    fault(name + "'s " + (helio ? "latitude " : "declination ") + std::to_string(v.second[p])
                        + " outside its range at " + when(t));
            }
        }
    }

    const std::array<aspectariancalc::PlaceChangeBounds, 2> bends_ { aspectariancalc::enginePlaceBends(false),
        aspectariancalc::enginePlaceBends(true) };
    double first_ = 0;
    long hours_ = 0;
    std::vector<double> obliquitySteps_;
    long seams_ = 0;
    std::array<Worst, 8> screen_; // [helio][quarters][second]
    std::array<Worst, 4> bend_;
    Worst seam_, motionRate_, motionStep_, motionMinute_;
    long faults_ = 0;
    std::string faultTexts_;
};

TEST_F(BoundUsesLong, EveryHourAndSeamOfTheTablesKeepsEachUseWithinItsBound)
{
    findObliquitySteps();
    measureBends();
    measureMotionRates();
    measureSeams();
    measureScreens();
    if (HasFatalFailure())
        return;
    EXPECT_GT(seams_, 2000000);
    EXPECT_GT(obliquitySteps_.size(), 10000u);

    // The closing table: each use's worst need against its bound, and where.
    struct Row {
        std::string use;
        const Worst& worst;
    };
    std::vector<Row> rows;
    const char* spans[] = { "day", "quarters" };
    for (std::size_t i = 0; i < screen_.size(); ++i)
        rows.push_back({ std::string("screen by ") + spans[i / 2 % 2] + ", " + Coordinates[i / 4 * 2 + i % 2].name
                + ": stray beyond the ends / the range's reach",
            screen_[i] });
    for (std::size_t ci = 0; ci < Coordinates.size(); ++ci)
        rows.push_back(
            { std::string("place searches, ") + Coordinates[ci].name + ": |second derivative| / Motion_Change",
                bend_[ci] });
    rows.push_back({ "place searches, steps within an hour (place, slope x 1 h / 4) / Seam_Step", seam_ });
    rows.push_back({ "station test, the motion's rate of change in an hour / Motion_Change", motionRate_ });
    rows.push_back({ "station test, the motion's change over a seam's minute x 1440 / Motion_Change", motionMinute_ });
    rows.push_back({ "station test, the motion's step at a seam / (Motion_Change / 1440)", motionStep_ });
    std::printf("The bounds' uses over every hour and seam, 1750-2049 (%ld seams, %zu steps of the obliquity):\n",
        seams_, obliquitySteps_.size());
    for (const Row& row : rows) {
        if (row.worst.need > 0)
            std::printf("  %s\n    worst %.4g of %.4g (%.1f%%): %s, %s\n", row.use.c_str(), row.worst.need,
                row.worst.bound, row.worst.share() * 100, pointName(row.worst.point), when(row.worst.jd).c_str());
        else
            std::printf("  %s\n    none anywhere\n", row.use.c_str());
        EXPECT_TRUE(row.worst.seen) << row.use;
        EXPECT_LE(row.worst.share(), 1) << row.use;
    }
    EXPECT_EQ(faults_, 0) << faultTexts_;
}

} // namespace
