// A real month of the aspectarian (March 2008, the Sun to Saturn, every longitude aspect
// and the ingresses) against a root search of our own on the Swiss Ephemeris library:
// every exact aspect of the Moon and every ingress of the Sun and the Moon is listed once,
// within a minute of the library's moment, and nothing else of them is listed.
#include "RunFixture.h"
#include "aspectariancalc/EventFinder.h"
#include "engine/PositionLookup.h"
#include "engine/StationTiming.h"
#include "tools/ephemtables/SweSource.h"

#include <QDate>
#include <QLocale>
#include <QMap>
#include <QRegularExpression>
#include <cmath>
#include <swephexp.h>

using namespace runtest;

namespace {

constexpr double Minute = 1.0 / 1440;
constexpr double Start = 2454526.5; // 1 March 2008, 0h UT
constexpr int Days = 31;
const int Swe_Body[] = { -1, SE_SUN, SE_MERCURY, SE_VENUS, SE_MOON, SE_MARS, SE_JUPITER, SE_SATURN };
const char* const Name5[] = { "", "sun  ", "mercu", "venus", "moon ", "mars ", "jupit", "satur" };

// Signed difference a - b brought into -180 .. 180.
double difference(double a, double b)
{
    double d = std::fmod(a - b, 360.0);
    if (d > 180)
        d -= 360;
    if (d <= -180)
        d += 360;
    return d;
}

// An event: what (the other body and the code, or "ingress" and the body), and when.
struct Event {
    QString what;
    double jd;
};

// The library's geocentric longitudes of the Sun to Saturn, sampled every ten minutes over
// the month, and the roots of functions of them.
class LibraryRoots {
public:
    static constexpr double Step = 10 * Minute;
    static constexpr int Samples = Days * 144 + 1;

    LibraryRoots()
    {
        for (int p = 1; p <= 7; ++p)
            for (int n = 0; n < Samples; ++n)
                samples_[std::size_t(p)][std::size_t(n)] = longitude(p, at(n));
    }
    static double at(int n) { return Start + n * Step; }
    double longitude(int point, double jd) const { return library_.referenceLongitude(Swe_Body[point], jd); }

    // Every moment in the month where f (of two longitudes) passes zero, to a second; f is
    // continuous there (a change of sign across a jump of a wrapped value is no root).
    template <class F> std::vector<double> roots(int p1, int p2, const F& f) const
    {
        std::vector<double> found;
        const auto value = [&](double t) { return f(longitude(p1, t), longitude(p2, t)); };
        const auto& s1 = samples_[std::size_t(p1)];
        const auto& s2 = samples_[std::size_t(p2)];
        double f0 = f(s1[0], s2[0]);
        for (int n = 1; n < Samples; ++n) {
            const double f1 = f(s1[std::size_t(n)], s2[std::size_t(n)]);
            if ((f0 < 0) != (f1 < 0) && std::fabs(f1 - f0) < 90) {
                double a = at(n - 1), b = at(n), fa = f0;
                while (b - a > 1.0 / 86400) {
                    const double m = (a + b) / 2, fm = value(m);
                    if ((fm < 0) == (fa < 0))
                        a = m, fa = fm;
                    else
                        b = m;
                }
                found.push_back((a + b) / 2);
            }
            f0 = f1;
        }
        return found;
    }

private:
    ephemtables::SweSession library_;
    std::array<std::array<double, Samples>, 8> samples_ {};
};

} // namespace

TEST_F(AspectarianRunTest, AMonthOfTheMoonAndTheIngressesAgreesWithTheSwissEphemerisWithinAMinute)
{
    for (int p = 1; p <= 7; ++p)
        chooseTransit({ p });
    ASSERT_EQ(range("3", "1", "2008", "3", "31", "2008").status, aspectariancalc::RunStatus::Completed);
    aspectariancalc::RunCalls calls;
    request_.Options = [] {
        aspectariancalc::EventOptions o;
        o.chkDeclLatAspects = false;
        o.chkChangeSign = true;
        o.chkAspects.fill(true);
        return o;
    }();
    ASSERT_EQ(run(calls), aspectariancalc::RunStatus::Completed);
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();

    // The listed events of the Moon and the ingresses of the Sun and the Moon.
    const QMap<QString, int> months { { "Mar", 3 }, { "Apr", 4 } };
    std::vector<Event> listed;
    for (qsizetype k = 1; k < lists().Geo_Event_Lines.size(); ++k) {
        const QString& line = lists().Geo_Event_Lines[k];
        const double jd
            = Start + (line.mid(2, 2).toInt() - 1) + (line.mid(15, 2).toInt() * 60 + line.mid(18, 2).toInt()) * Minute;
        ASSERT_EQ(line.mid(5, 8), QStringLiteral("Mar 2008")) << line.toStdString();
        const QString first = line.mid(22, 5), code = line.mid(28, 3), tail = line.mid(31);
        if (tail == QLatin1String(" ingress")) {
            if (first == QLatin1String("sun  ") || first == QLatin1String("moon "))
                listed.push_back({ first + QStringLiteral(" ingress ") + code, jd });
        } else if (first == QLatin1String("moon ") || tail.mid(1) == QLatin1String("moon ")) {
            const QString other = first == QLatin1String("moon ") ? tail.mid(1) : first;
            listed.push_back({ other + u' ' + code, jd });
        }
    }

    // The same events found on the library's positions.
    LibraryRoots lib;
    std::vector<Event> exact;
    const auto add = [&](const QString& what, const std::vector<double>& moments) {
        for (double t : moments)
            exact.push_back({ what, t });
    };
    for (int other : { 1, 2, 3, 5, 6, 7 }) {
        for (int k = 1; k <= 15; ++k) {
            const QString what
                = QString::fromLatin1(Name5[other]) + u' ' + core::Tables.Aspect_Angle_Codes[std::size_t(k)];
            const double angle = k <= 7
                ? 30.0 * (k - 1)
                : std::array<double, 8> { 72, 144, 45, 135, 36, 40, 360.0 / 11, 360.0 / 7 }[std::size_t(k - 8)];
            if (angle == 0 || angle == 180)
                add(what, lib.roots(4, other, [&](double m, double o) { return difference(difference(m, o), angle); }));
            else
                add(what, lib.roots(4, other, [&](double m, double o) { return std::fabs(difference(m, o)) - angle; }));
        }
    }
    for (int body : { 1, 4 }) {
        for (int sign = 1; sign <= 12; ++sign) {
            const QString what = QString::fromLatin1(Name5[body]) + QStringLiteral(" ingress ")
                + core::Tables.Sign_Abbrevs_Lower[std::size_t(sign)];
            add(what, lib.roots(body, body, [&](double l, double) { return difference(l, 30.0 * (sign - 1)); }));
        }
    }
    ASSERT_GT(exact.size(), 60u) << "the Moon makes many aspects in a month";

    // One listed event per exact one, within a minute, and none besides.
    std::vector<bool> used(listed.size(), false);
    for (const Event& e : exact) {
        bool matched = false;
        for (std::size_t k = 0; k < listed.size(); ++k) {
            if (!used[k] && listed[k].what == e.what && std::fabs(listed[k].jd - e.jd) <= Minute + 1e-9) {
                used[k] = matched = true;
                break;
            }
        }
        EXPECT_TRUE(matched) << e.what.toStdString() << " exact at JD " << std::fixed << e.jd;
    }
    for (std::size_t k = 0; k < listed.size(); ++k)
        EXPECT_TRUE(used[k]) << "listed without an exact moment: " << listed[k].what.toStdString() << " at JD "
                             << std::fixed << listed[k].jd;
}

// Stations of slow bodies and of the Node, and the events of the last body chosen, on real
// days. A station's reference is where the derivative of the library's positions (0.005
// day either side) changes sign: the library's own speed of Pluto differs from it by up to
// 7e-6 degree a day, which at this station of Pluto is six minutes. The Node's stations of
// 1916, 1970 and 2033 were listed 9 to 13 minutes off while its table's polynomials still
// made their error in the Node's terms of two weeks.
TEST_F(AspectarianRunTest, StationsOfSlowBodiesAndTheNodeAndTheLastBodysEventsAgreeWithTheSwissEphemeris)
{
    struct Case {
        const char* start; // month, day and year of a three-day range
        std::initializer_list<int> points;
        int point, swe;
        const char* code; // "rx ", "dir" or "leo", the sign entered
        double minutes; // from the library's moment, at most
    };
    const Case cases[] {
        { "8 13 1975", { 10, 13, 17 }, 13, SE_TRUE_NODE, "rx ", 5 }, // the Node, 14 Aug 1975
        { "7 20 1916", { 13, 17 }, 13, SE_TRUE_NODE, "rx ", 1 }, // the Node, 21 Jul 1916
        { "5 27 1970", { 13, 17 }, 13, SE_TRUE_NODE, "rx ", 1 }, // the Node, 28 May 1970
        { "12 28 2033", { 13, 17 }, 13, SE_TRUE_NODE, "rx ", 1 }, // the Node, 29 Dec 2033
        { "1 10 1975", { 9, 10, 17 }, 10, SE_PLUTO, "rx ", 5 }, // Pluto, 11 Jan 1975
        { "3 13 1975", { 9, 10, 17 }, 9, SE_NEPTUNE, "rx ", 5 }, // Neptune, 14 Mar 1975
        { "4 21 2024", { 5, 17 }, 17, SE_JUNO, "dir", 5 }, // Juno, the last chosen, 22 Apr 2024
        { "8 18 1975", { 13, 17 }, 17, SE_JUNO, "leo", 1 }, // Juno enters Leo, 19 Aug 1975
    };
    ephemtables::SweSession library;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        request_ = {};
        chooseTransit(c.points);
        const QStringList date = QString::fromLatin1(c.start).split(u' ');
        const QDate first(date[2].toInt(), date[0].toInt(), date[1].toInt());
        const QDate last = first.addDays(2);
        ASSERT_EQ(readRange({ date[0], date[1], date[2], QString::number(last.month()), QString::number(last.day()),
                                QString::number(last.year()) })
                      .status,
            aspectariancalc::RunStatus::Completed);
        aspectariancalc::RunCalls calls;
        request_.Options = [] {
            aspectariancalc::EventOptions o;
            o.chkLongitudeAspects = o.chkDeclLatAspects = false;
            o.chkChangeDirection = o.chkChangeSign = true;
            return o;
        }();
        ASSERT_EQ(run(calls), aspectariancalc::RunStatus::Completed);

        const double start = double(first.toJulianDay()) - 0.5;
        const QString name = core::Tables.Planet_Names[std::size_t(c.point)].left(5).leftJustified(5, u' ');
        std::vector<double> listed;
        for (qsizetype k = 1; k < lists().Geo_Event_Lines.size(); ++k) {
            const QString& line = lists().Geo_Event_Lines[k];
            if (line.mid(22, 5) != name || line.mid(28, 3) != QLatin1String(c.code))
                continue;
            const QDate day = QLocale::c().toDate(line.mid(2, 11), QStringLiteral("dd MMM yyyy"));
            listed.push_back(
                double(day.toJulianDay()) - 0.5 + (line.mid(15, 2).toInt() * 60 + line.mid(18, 2).toInt()) * Minute);
        }
        ASSERT_EQ(listed.size(), 1u) << lists().Geo_Event_Lines.join(u'\n').toStdString();

        // The library's moment: a station where the derivative of its positions changes
        // sign, the ingress where the longitude reaches 120.
        const bool ingress = QLatin1String(c.code) == QLatin1String("leo");
        const auto f = [&](double t) {
            if (ingress)
                return difference(library.referenceLongitude(c.swe, t), 120);
            return difference(
                library.referenceLongitude(c.swe, t + 0.005), library.referenceLongitude(c.swe, t - 0.005));
        };
        // A turn to retrograde (or a backward ingress) goes from positive to negative.
        const bool toNegative = QLatin1String(c.code) == QLatin1String("rx ");
        double exact = 0;
        for (double a = start; a < start + 3 && exact == 0; a += 1.0 / 24) {
            double lo = a, hi = a + 1.0 / 24;
            const bool negative = f(lo) < 0;
            if ((f(hi) < 0) == negative || negative == toNegative)
                continue;
            while (hi - lo > 1.0 / 86400)
                ((f((lo + hi) / 2) < 0) == negative ? lo : hi) = (lo + hi) / 2;
            exact = lo;
        }
        ASSERT_NE(exact, 0) << "the library has the event in the range";
        EXPECT_NEAR(listed.front(), exact, c.minutes * Minute + 1e-9)
            << "listed " << std::fixed << listed.front() << ", library " << exact;
    }
}

// Events of slow pairs, on real days where the hourly single-precision samples put them
// minutes off (a longitude is coarse to 3e-5 degree, which a slow body takes minutes to
// cross) or where the Moon's distance from the equator turns within the hour: each is
// listed within a minute of the library's moment.
TEST_F(AspectarianRunTest, EventsOfSlowPairsAndTurningDeclinationsAgreeWithTheSwissEphemerisWithinAMinute)
{
    enum Kind { Ingress, Aspect, Parallel };
    struct Case {
        const char* start; // month, day and year of a two-day range
        bool helio;
        int first, second; // chart points (second unused for an ingress)
        int sweFirst, sweSecond;
        Kind kind;
        double angle; // the aspect's angle, or the sign edge of the ingress
        const char* listed; // the line from the first point's name on
        int count; // lines of the two days
    };
    const Case cases[] {
        // Before: 6.4 minutes off.
        { "11 10 2011", true, 9, 0, SE_NEPTUNE, 0, Ingress, 330, "neptu pis ingress", 1 },
        // Before: 7.9 minutes off.
        { "8 30 2011", true, 8, 9, SE_URANUS, SE_NEPTUNE, Aspect, 360.0 / 11, "uranu 032 neptu", 1 },
        // Before: 29 and 11 minutes off (Jupiter turns: the aspect twice in 13 hours).
        { "9 8 1961", false, 6, 12, SE_JUPITER, SE_CHIRON, Aspect, 36, "jupit 036 chiro", 2 },
        // Before: 22 minutes off (the Moon near its greatest declination).
        { "10 15 2009", false, 4, 15, SE_MOON, SE_PALLAS, Parallel, 0, "moon  c.p palla", 1 },
        // Before: 25 minutes off.
        { "4 29 1997", true, 2, 12, SE_MERCURY, SE_CHIRON, Parallel, 0, "mercu c.p chiro", 1 },
    };
    ephemtables::SweSession library;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.listed);
        request_ = {};
        chooseTransit({ c.first });
        if (c.kind != Ingress)
            chooseTransit({ c.second });
        const QStringList date = QString::fromLatin1(c.start).split(u' ');
        const QDate first(date[2].toInt(), date[0].toInt(), date[1].toInt());
        const QDate last = first.addDays(1);
        ASSERT_EQ(readRange({ date[0], date[1], date[2], QString::number(last.month()), QString::number(last.day()),
                                QString::number(last.year()) })
                      .status,
            aspectariancalc::RunStatus::Completed);
        aspectariancalc::RunCalls calls;
        request_.Options = [kind = c.kind] {
            aspectariancalc::EventOptions o;
            o.chkLongitudeAspects = kind == Aspect;
            o.chkDeclLatAspects = kind == Parallel;
            o.chkChangeSign = kind == Ingress;
            o.chkAspects.fill(true);
            return o;
        }();
        ASSERT_EQ(run(calls), aspectariancalc::RunStatus::Completed);

        const QStringList& lines = c.helio ? lists().Helio_Event_Lines : lists().Geo_Event_Lines;
        std::vector<double> listed;
        for (qsizetype k = 1; k < lines.size(); ++k) {
            if (lines[k].mid(22) != QLatin1String(c.listed))
                continue;
            const QDate day = QLocale::c().toDate(lines[k].mid(2, 11), QStringLiteral("dd MMM yyyy"));
            listed.push_back(double(day.toJulianDay()) - 0.5
                + (lines[k].mid(15, 2).toInt() * 60 + lines[k].mid(18, 2).toInt()) * Minute);
        }
        ASSERT_EQ(listed.size(), std::size_t(c.count)) << lines.join(u'\n').toStdString();

        const auto longitude = [&](int body, double t) {
            return c.helio ? library.referenceHelioLongitude(body, t) : library.referenceLongitude(body, t);
        };
        const auto distance = [&](int body, double t) {
            return std::fabs(c.helio ? library.referenceHelioLatitude(body, t) : library.referenceDeclination(body, t));
        };
        const auto f = [&](double t) {
            switch (c.kind) {
            case Ingress:
                return difference(longitude(c.sweFirst, t), c.angle);
            case Aspect:
                return std::fabs(difference(longitude(c.sweFirst, t), longitude(c.sweSecond, t))) - c.angle;
            default:
                return distance(c.sweFirst, t) - distance(c.sweSecond, t);
            }
        };
        // The library's moment nearest each listed one, from ten-minute steps.
        for (const double time : listed) {
            double exact = 0;
            for (double a = time - 0.25; a < time + 0.25; a += 10 * Minute) {
                double lo = a, hi = a + 10 * Minute;
                const bool negative = f(lo) < 0;
                if ((f(hi) < 0) == negative)
                    continue;
                while (hi - lo > 1.0 / 86400)
                    ((f((lo + hi) / 2) < 0) == negative ? lo : hi) = (lo + hi) / 2;
                if (exact == 0 || std::fabs(lo - time) < std::fabs(exact - time))
                    exact = lo;
            }
            ASSERT_NE(exact, 0) << "the library has the event near the listed moment";
            EXPECT_NEAR(time, exact, Minute + 1e-9) << "listed " << std::fixed << time << ", library " << exact;
        }
    }
}

// Days on which the hourly samples showed an event twice, dropped one or named it by the
// wrong kind: a parallel and a contra-parallel of one pair in one hour as a declination
// changes side, equal distances across the equator, a meeting on an hourly sample, and a
// square of a slow pair whose single-precision samples show the crossing in several
// hours. Every event of the pair the library has is listed once, of its kind, within a
// minute, and nothing else of the pair is listed.
TEST_F(AspectarianRunTest, EveryEventOfAPairIsListedOnceOfItsKindWhereTheSamplesMisledTheHour)
{
    struct Case {
        const char* start; // month, day and year of a two-day range
        int first, second; // chart points
        int sweFirst, sweSecond;
        double angle; // a longitude aspect's angle, or -1 for the parallels
        std::initializer_list<const char*> lines; // lines of the run (from the date on)
    };
    const Case cases[] {
        // Before: the contra-parallel missing.
        { "1 24 1901", 4, 15, SE_MOON, SE_PALLAS, -1,
            { "24 Jan 1901  01:06  moon  c.p palla", "24 Jan 1901  01:20  moon  par palla" } },
        // Before: "par" at both times.
        { "3 29 1949", 3, 4, SE_VENUS, SE_MOON, -1,
            { "29 Mar 1949  06:21  venus c.p moon ", "29 Mar 1949  07:01  venus par moon " } },
        // Before: the contra-parallel at 20:00 missing.
        { "10 16 2039", 4, 7, SE_MOON, SE_SATURN, -1,
            { "16 Oct 2039  20:00  moon  c.p satur", "16 Oct 2039  20:33  moon  par satur" } },
        // Before: listed twice.
        { "5 17 1925", 4, 6, SE_MOON, SE_JUPITER, 60, { "17 May 1925  08:00  moon  060 jupit" } },
        // Before: three times at 16:09 and twice at 03:28.
        { "1 31 2039", 7, 12, SE_SATURN, SE_CHIRON, 90,
            { "31 Jan 2039  16:09  satur 090 chiro", "01 Feb 2039  03:28  satur 090 chiro" } },
    };
    ephemtables::SweSession library;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        request_ = {};
        chooseTransit({ c.first, c.second });
        const QStringList date = QString::fromLatin1(c.start).split(u' ');
        const QDate first(date[2].toInt(), date[0].toInt(), date[1].toInt());
        const QDate last = first.addDays(1);
        ASSERT_EQ(readRange({ date[0], date[1], date[2], QString::number(last.month()), QString::number(last.day()),
                                QString::number(last.year()) })
                      .status,
            aspectariancalc::RunStatus::Completed);
        aspectariancalc::RunCalls calls;
        const bool parallels = c.angle < 0;
        request_.Options = [parallels, angle = c.angle] {
            // The parallels, or the one aspect (a multiple of 30 degrees: box angle / 30).
            aspectariancalc::EventOptions o;
            o.chkLongitudeAspects = !parallels;
            o.chkDeclLatAspects = parallels;
            o.chkAspects.fill(parallels);
            if (!parallels)
                o.chkAspects[std::size_t(angle / 30)] = true;
            return o;
        }();
        ASSERT_EQ(run(calls), aspectariancalc::RunStatus::Completed);
        const QStringList& lines = lists().Geo_Event_Lines;
        for (const char* expected : c.lines)
            EXPECT_EQ(lines.filter(QLatin1String(expected)).size(), 1) << expected;

        // The pair's events of the run and of the library (code and instant).
        std::vector<Event> listed, exact;
        for (qsizetype k = 1; k < lines.size(); ++k) {
            const QDate day = QLocale::c().toDate(lines[k].mid(2, 11), QStringLiteral("dd MMM yyyy"));
            listed.push_back({ lines[k].mid(28, 3),
                double(day.toJulianDay()) - 0.5
                    + (lines[k].mid(15, 2).toInt() * 60 + lines[k].mid(18, 2).toInt()) * Minute });
        }
        const double start = double(first.toJulianDay()) - 0.5;
        const auto f = [&](double t, int kind) {
            if (!parallels)
                return std::fabs(difference(
                           library.referenceLongitude(c.sweFirst, t), library.referenceLongitude(c.sweSecond, t)))
                    - c.angle;
            const double a = library.referenceDeclination(c.sweFirst, t),
                         b = library.referenceDeclination(c.sweSecond, t);
            return kind == 0 ? a - b : a + b;
        };
        for (int kind = 0; kind <= (parallels ? 1 : 0); ++kind) {
            const QString code = parallels ? QString::fromLatin1(kind == 0 ? "par" : "c.p")
                                           : QString::number(int(c.angle)).rightJustified(3, u'0');
            for (double a = start; a < start + 2; a += 10 * Minute) {
                double lo = a, hi = a + 10 * Minute;
                const bool negative = f(lo, kind) < 0;
                if ((f(hi, kind) < 0) == negative)
                    continue;
                while (hi - lo > 1.0 / 86400)
                    ((f((lo + hi) / 2, kind) < 0) == negative ? lo : hi) = (lo + hi) / 2;
                exact.push_back({ code, lo });
            }
        }
        ASSERT_EQ(listed.size(), exact.size()) << lines.join(u'\n').toStdString();
        for (const Event& e : exact) {
            const auto near = std::find_if(listed.begin(), listed.end(),
                [&](const Event& l) { return l.what == e.what && std::fabs(l.jd - e.jd) <= Minute + 1e-9; });
            EXPECT_NE(near, listed.end()) << e.what.toStdString() << " exact at JD " << std::fixed << e.jd;
        }
    }
}

// The run's lookups keep what they computed last (the nutation of an instant, the tables'
// polynomials) and bound how fast each motion changes and how the places bend, so that
// quiet hours of the station test are left alone and the minute searches on the places
// look up fewer instants: on real days with stations of Pluto, Mercury, Juno and the Node
// (twice in a day), and an ordinary day, every pass finds the same lines and directions as
// with the plain lookups.
TEST_F(AspectarianRunTest, TheRunsMemoAndBoundsChangeNoLineOnRealDays)
{
    const QString all = QString(17, QLatin1Char('1')).leftJustified(core::Num_Points, QLatin1Char('0'));
    const QString none(core::Num_Points, QLatin1Char('0'));
    aspectariancalc::EventOptions options;
    options.chkChangeDirection = options.chkChangeSign = options.chkChangeNS_SN = true;
    options.chkAspects.fill(true);
    aspectariancalc::PointValues bounds {};
    for (int p = 1; p <= 17; ++p)
        bounds[std::size_t(p)] = engine::Longitude_Motion_Change_Bound(p);
    // The run's lookups keep what they computed in the context's memos; the plain ones below
    // look up each motion and place in a new context, with nothing kept.
    const aspectariancalc::MotionLookup motion = aspectariancalc::geoMotionLookup(context_, engine::Zodiac {});
    const aspectariancalc::PlaceLookup place = aspectariancalc::precisePlaceLookup(context_, engine::Zodiac {});
    const auto freshAt
        = [](double jd, int p, engine::Centre centre, engine::Component component, engine::Quantity quantity) {
              engine::Context fresh;
              return engine::Coordinate_At(fresh, engine::Zodiac {}, jd, p, centre, component, quantity);
          };
    const struct {
        QDate day;
        bool stations;
    } days[] = { { QDate(1975, 1, 11), true }, { QDate(1975, 1, 30), true }, { QDate(1982, 4, 1), true },
        { QDate(1988, 12, 1), true }, { QDate(2024, 4, 22), true }, { QDate(2008, 3, 5), false } };
    for (const auto& [day, stations] : days) {
        SCOPED_TRACE(day.toString(Qt::ISODate).toStdString());
        const double jd = double(day.toJulianDay()) - 0.5;
        for (const int helio : { 0, 1 }) {
            aspectariancalc::HourTable longitude {}, second {};
            for (int h = 0; h <= 24; ++h) {
                engine::PointMask wanted {};
                for (int p = 1; p <= 17; ++p)
                    wanted[std::size_t(p)] = true;
                engine::Get_Positions(context_, engine::Zodiac {}, jd + h / 24.0,
                    helio ? engine::Centre::Helio : engine::Centre::Geo, wanted,
                    engine::LookupTarget::into(chart_.Positions));
                for (int p = 1; p <= 17; ++p) {
                    longitude[std::size_t(p)][std::size_t(h)] = chart_.Positions.Planet_Long[std::size_t(p)];
                    second[std::size_t(p)][std::size_t(h)] = chart_.Positions.Planet_Decl[std::size_t(p)];
                }
            }
            const aspectariancalc::PointValues natal {};
            aspectariancalc::DayInput in { .Station_Table = longitude,
                .Station_Table_2 = second,
                .Helio_Pass = helio,
                .Chart_JD = jd,
                .Transit_Selection = all,
                .Natal_Selection = none,
                .Natal_Long = natal,
                .Natal_Decl = natal,
                .Planet_Names = core::Tables.Planet_Names,
                .Options = options };
            std::array<std::int16_t, core::Num_Points + 1> plainCount {}, keptCount {};
            plainCount.fill(1);
            keptCount.fill(1);
            const QStringList plain = aspectariancalc::Find_Day_Events(
                in, plainCount, aspectariancalc::geoLongitudeLookup(context_, engine::Zodiac {}, chart_.Positions),
                [&](double jd, int point) {
                    return freshAt(
                        jd, point, engine::Centre::Geo, engine::Component::Longitude, engine::Quantity::Motion);
                },
                [&](double jd, int point, engine::Centre centre, engine::Component component) {
                    return freshAt(jd, point, centre, component, engine::Quantity::PrecisePlace);
                });
            in.Motion_Change_Bound = &bounds;
            const aspectariancalc::PlaceChangeBounds bends = aspectariancalc::enginePlaceBends(helio != 0);
            in.Place_Change_Bound = &bends;
            const QStringList kept = aspectariancalc::Find_Day_Events(in, keptCount,
                aspectariancalc::geoLongitudeLookup(context_, engine::Zodiac {}, chart_.Positions), motion, place);
            EXPECT_EQ(kept, plain) << "helio " << helio;
            EXPECT_EQ(keptCount, plainCount) << "helio " << helio;
            if (helio == 0)
                EXPECT_EQ(plain.join(u'\n').contains(QRegularExpression(QStringLiteral(" (rx |dir)(\n|$)"))), stations);
        }
    }
}
