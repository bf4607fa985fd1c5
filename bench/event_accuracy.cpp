// How closely the program's timed events and chart angles agree with the Swiss Ephemeris
// library: a measuring program run by hand (not a benchmark and not a test; nothing of it
// ships). It prints, for each kind of event, how many the library has, how many the
// program lists, the worst and median difference in minutes and what is missing or
// listed in excess:
// - the aspectarian (both passes, transit-transit mode, points 1-17, every event on) over
//   the years given (default 1975 and 2024): longitude aspects, parallels and
//   contra-parallels, ingresses, declination and latitude sign changes, stations;
// - the motion readout of a clicked point: next and previous stations of the longitude
//   and turning points of the declination and the heliocentric latitude, from the 1st of
//   every other month of those years;
// - the station files of the ephemeris workshop (.stt, longitude) from day values of the
//   tables at 0h UT, 1900-2050;
// - the motion in longitude of the Sun to Juno from the tables at random instants;
// - the Ascendant, the MC and the cusps of eight house systems at random instants and
//   places against the library's houses for the same universal time.
// The library's events are found on its own positions (10-minute samples, then bisection
// to a second); its turns both where its speed changes sign and where the derivative of
// its positions does, since its speed of some bodies differs from that derivative. The
// Earth's heliocentric longitude is taken as the program defines it, the Sun's apparent
// longitude + 180 degrees.
//
//   event_accuracy [--years 1975,2024] [--points 1,2,...,17 (the aspectarian's)]
//                  [--skip aspectarian,readout,stt,motions,houses]
#include "aspectariancalc/AspectarianCalcState.h"
#include "aspectariancalc/AspectarianRun.h"
#include "core/AppState.h"
#include "engine/ChartAngles.h"
#include "engine/DayFileLoaders.h"
#include "engine/EngineState.h"
#include "engine/EphemerisAccess.h"
#include "engine/HouseSystems.h"
#include "engine/MotionReadout.h"
#include "engine/PositionLookup.h"
#include "engine/StationTiming.h"
#include "ephemtoolscalc/CalcStationFiles.h"
#include "ephemtoolscalc/EphemToolsCalcState.h"
#include "platform/Conversions.h"
#include "platform/ProgramFolder.h"
#include "tools/ephemtables/SweSource.h"

#include <QDate>
#include <QLocale>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <swephexp.h>
#include <vector>

namespace {

constexpr double Minute = 1.0 / 1440;
constexpr int N = core::Num_Points;

// The library body of chart points 1-17 (the Earth: see speedOf / longitudeOf).
const int Swe_Body[18] = { -1, SE_SUN, SE_MERCURY, SE_VENUS, SE_MOON, SE_MARS, SE_JUPITER, SE_SATURN, SE_URANUS,
    SE_NEPTUNE, SE_PLUTO, SE_EARTH, SE_CHIRON, SE_TRUE_NODE, SE_CERES, SE_PALLAS, SE_VESTA, SE_JUNO };

ephemtables::SweSession& library()
{
    static ephemtables::SweSession session(EPHEMTABLES_EPHE_DIR);
    return session;
}

double wrap180(double d)
{
    d = std::fmod(d, 360.0);
    if (d > 180)
        d -= 360;
    if (d <= -180)
        d += 360;
    return d;
}

// The library's longitude (with its speed) and declination or latitude of a point in a pass.
double longitudeOf(int point, bool helio, double jd, double* speed = nullptr)
{
    if (!helio)
        return library().referenceLongitude(Swe_Body[point], jd, speed);
    if (point == 11)
        return std::fmod(library().referenceLongitude(SE_SUN, jd, speed) + 180, 360.0);
    return library().referenceHelioLongitude(Swe_Body[point], jd, speed);
}
double secondOf(int point, bool helio, double jd, double* speed = nullptr)
{
    if (!helio)
        return library().referenceDeclination(Swe_Body[point], jd, speed);
    if (point == 11) {
        if (speed)
            *speed = 0;
        return 0;
    }
    return library().referenceHelioLatitude(Swe_Body[point], jd, speed);
}

QString name5(int point)
{
    return core::Tables.Planet_Names[std::size_t(point)].left(5).leftJustified(5, QLatin1Char(' '));
}

struct Event {
    QString what;
    double jd;
};

// Events of one kind, the library's and the program's, matched by what they are and the
// nearest time (within two days).
struct Tally {
    std::string kind;
    std::vector<Event> reference, listed;

    void report() const
    {
        // Pairs of the same event nearest first, each event in one pair at most.
        struct Candidate {
            double gap;
            std::size_t ref, list;
        };
        std::vector<Candidate> candidates;
        for (std::size_t r = 0; r < reference.size(); ++r)
            for (std::size_t k = 0; k < listed.size(); ++k)
                if (listed[k].what == reference[r].what && std::fabs(listed[k].jd - reference[r].jd) < 2)
                    candidates.push_back({ std::fabs(listed[k].jd - reference[r].jd), r, k });
        std::sort(
            candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) { return a.gap < b.gap; });
        std::vector<bool> used(listed.size(), false), matched(reference.size(), false);
        std::vector<std::pair<double, std::string>> errors;
        std::vector<std::string> missed, extra;
        for (const Candidate& c : candidates) {
            if (used[c.list] || matched[c.ref])
                continue;
            used[c.list] = matched[c.ref] = true;
            const Event& e = reference[c.ref];
            errors.push_back({ c.gap / Minute, e.what.toStdString() + " " + dateText(e.jd) });
        }
        for (std::size_t r = 0; r < reference.size(); ++r)
            if (!matched[r])
                missed.push_back(reference[r].what.toStdString() + " " + dateText(reference[r].jd));
        for (std::size_t k = 0; k < listed.size(); ++k)
            if (!used[k])
                extra.push_back(listed[k].what.toStdString() + " " + dateText(listed[k].jd));
        std::sort(errors.begin(), errors.end());
        const double median = errors.empty() ? 0 : errors[errors.size() / 2].first;
        const double worst = errors.empty() ? 0 : errors.back().first;
        const auto within = [&](double minutes) {
            return std::count_if(errors.begin(), errors.end(), [minutes](const auto& e) { return e.first <= minutes; });
        };
        std::printf(
            "%-44s library %5zu  listed %5zu  matched %5zu  worst %8.2f min  median %6.2f  missed %zu  extra %zu\n",
            kind.c_str(), reference.size(), listed.size(), errors.size(), worst, median, missed.size(), extra.size());
        // The three worst, and each body's worst (by the first five characters).
        for (std::size_t k = errors.size(); k > 0 && k + 3 > errors.size(); --k)
            std::printf("      %8.2f min  %s\n", errors[k - 1].first, errors[k - 1].second.c_str());
        std::map<std::string, double> byBody;
        for (const auto& [minutes, what] : errors)
            byBody[what.substr(0, 5)] = std::max(byBody[what.substr(0, 5)], minutes);
        std::string line;
        for (const auto& [body, minutes] : byBody)
            line += " " + body + " " + QString::number(minutes, 'f', 1).toStdString() + ";";
        std::printf("      worst by body:%s\n", line.c_str());
        std::printf("      within 1 minute %td, 5 minutes %td, 60 minutes %td\n", within(1), within(5), within(60));
        for (std::size_t k = 0; k < missed.size() && k < 8; ++k)
            std::printf("      missed: %s\n", missed[k].c_str());
        for (std::size_t k = 0; k < extra.size() && k < 8; ++k)
            std::printf("      extra:  %s\n", extra[k].c_str());
    }

    static std::string dateText(double jd)
    {
        const double whole = std::round((jd + 0.5) * 1440); // minutes since a noon
        const double day = std::floor(whole / 1440);
        const double minutes = whole - day * 1440;
        return QDate::fromJulianDay(qint64(day)).toString(QStringLiteral("yyyy-MM-dd")).toStdString() + " "
            + QString::asprintf("%02d:%02d", int(minutes) / 60, int(minutes) % 60).toStdString();
    }
};

// Moments in [a, b) where f changes sign (|f| jumping by 90 or more is a wrap, no root),
// from samples every `step` days, narrowed by bisection to a second.
std::vector<double> roots(
    const std::function<double(double)>& f, const std::vector<double>& samples, double start, double step)
{
    std::vector<double> found;
    for (std::size_t n = 1; n < samples.size(); ++n) {
        const double f0 = samples[n - 1], f1 = samples[n];
        if ((f0 < 0) == (f1 < 0) || std::fabs(f1 - f0) >= 90)
            continue;
        double a = start + double(n - 1) * step, b = a + step;
        const bool startNegative = f0 < 0;
        while (b - a > 1.0 / 86400) {
            const double m = (a + b) / 2;
            ((f(m) < 0) == startNegative ? a : b) = m;
        }
        found.push_back((a + b) / 2);
    }
    return found;
}

// The library's speed of a coordinate (longitude, or declination or latitude), and the
// derivative of its positions (0.005 day either side): the library's speeds of some
// bodies differ from it by up to 7e-6 degree a day (Pluto), the motion of many minutes
// near a slow body's station.
double librarySpeed(int point, bool helio, bool second, double jd)
{
    double s = 0;
    if (second)
        secondOf(point, helio, jd, &s);
    else
        longitudeOf(point, helio, jd, &s);
    return s;
}
double positionsDerivative(int point, bool helio, bool second, double jd)
{
    const double h = 0.005;
    if (second)
        return (secondOf(point, helio, jd + h) - secondOf(point, helio, jd - h)) / (2 * h);
    return wrap180(longitudeOf(point, helio, jd + h) - longitudeOf(point, helio, jd - h)) / (2 * h);
}
const std::string Stations_By_Derivative = "stations (derivative of the positions)";

// ---------------------------------------------------------------- the aspectarian

const double Aspect_Angles[16] = { 0, 0, 30, 60, 90, 120, 150, 180, 72, 144, 45, 135, 36, 40, 360.0 / 11, 360.0 / 7 };

void measureAspectarian(int year, const std::vector<int>& chosen)
{
    std::printf("\n== Aspectarian, %d (transit-transit, %zu points, every event)\n", year, chosen.size());
    aspectariancalc::Selection = {};
    for (int p : chosen)
        aspectariancalc::Selection.Transit_Selection[p - 1] = QLatin1Char('1');
    const QString y = QString::number(year);
    aspectariancalc::Read_Range({ "1", "1", y, "12", "31", y });
    aspectariancalc::RunCalls calls;
    calls.options = [] {
        aspectariancalc::EventOptions o;
        o.chkChangeDirection = o.chkChangeSign = o.chkChangeNS_SN = true;
        o.chkLongitudeAspects = o.chkDeclLatAspects = true;
        o.chkAspects.fill(true);
        return o;
    };
    if (aspectariancalc::Run_Aspectarian_Passes(calls) != aspectariancalc::RunStatus::Completed) {
        std::printf("the run did not complete\n");
        return;
    }
    const double start = aspectariancalc::Range.Range_Start_JD;
    const double end = start + aspectariancalc::Range.Range_Day_Count;

    for (int helioPass = 0; helioPass <= 1; ++helioPass) {
        const bool helio = helioPass == 1;
        const char* pass = helio ? "helio " : "geo ";
        std::vector<int> points;
        for (int p : chosen)
            if (helio ? (p != 1 && p != 4 && p != 13) : p != 11)
                points.push_back(p);
        std::map<std::string, Tally> kinds;
        const auto tally = [&](const std::string& kind) -> Tally& {
            Tally& t = kinds[kind];
            t.kind = std::string(pass) + kind;
            return t;
        };

        // The program's lines.
        const QStringList& lines
            = helio ? aspectariancalc::Lists.Helio_Event_Lines : aspectariancalc::Lists.Geo_Event_Lines;
        for (qsizetype k = 1; k < lines.size(); ++k) {
            const QString& line = lines[k];
            const QDate date = QLocale::c().toDate(line.mid(2, 11), QStringLiteral("dd MMM yyyy"));
            const double jd
                = double(date.toJulianDay()) - 0.5 + (line.mid(15, 2).toInt() * 60 + line.mid(18, 2).toInt()) * Minute;
            const QString first = line.mid(22, 5), code = line.mid(28, 3), tail = line.mid(31);
            if (tail == QLatin1String(" ingress"))
                tally("ingresses").listed.push_back({ first + u' ' + code, jd });
            else if (tail.endsWith(QLatin1String(" change")))
                tally(helio ? "latitude sign changes" : "declination sign changes")
                    .listed.push_back({ first + u' ' + code, jd });
            else if (tail.isEmpty())
                tally("stations").listed.push_back({ first + u' ' + code, jd });
            else if (code == QLatin1String("par") || code == QLatin1String("c.p"))
                tally("parallels and contra-parallels").listed.push_back({ first + u' ' + code + tail, jd });
            else
                tally("longitude aspects").listed.push_back({ first + u' ' + code + tail, jd });
        }

        // The library's events on 10-minute samples.
        const double step = 10 * Minute;
        const std::size_t count = std::size_t(std::llround((end - start) / step)) + 1;
        std::map<int, std::vector<double>> longs, seconds;
        for (int p : points) {
            auto& l = longs[p];
            auto& s = seconds[p];
            l.resize(count);
            s.resize(count);
            for (std::size_t n = 0; n < count; ++n) {
                l[n] = longitudeOf(p, helio, start + double(n) * step);
                s[n] = secondOf(p, helio, start + double(n) * step);
            }
        }
        const auto sampled = [&](const std::vector<double>& a, const std::vector<double>& b, const auto& f) {
            std::vector<double> v(count);
            for (std::size_t n = 0; n < count; ++n)
                v[n] = f(a[n], b[n]);
            return v;
        };
        for (std::size_t x = 0; x < points.size(); ++x) {
            const int i = points[x];
            // Ingresses.
            for (int sign = 1; sign <= 12; ++sign) {
                const auto f = [&](double l, double) { return wrap180(l - 30.0 * (sign - 1)); };
                for (double t : roots([&](double jd) { return f(longitudeOf(i, helio, jd), 0); },
                         sampled(longs[i], longs[i], f), start, step)) {
                    // Named by the sign entered, whichever way the point moves.
                    const double after = longitudeOf(i, helio, t + 1.0 / 1440);
                    const int entered = int(std::floor(after / 30)) % 12 + 1;
                    tally("ingresses")
                        .reference.push_back(
                            { name5(i) + u' ' + core::Tables.Sign_Abbrevs_Lower[std::size_t(entered)], t });
                }
            }
            // Declination or latitude sign changes.
            if (!(helio && i == 11)) {
                const auto f = [](double d, double) { return d; };
                for (double t : roots([&](double jd) { return secondOf(i, helio, jd); },
                         sampled(seconds[i], seconds[i], f), start, step))
                    tally(helio ? "latitude sign changes" : "declination sign changes")
                        .reference.push_back({ name5(i) + (secondOf(i, helio, t + Minute) >= 0 ? " par" : " c.p"), t });
            }
            // Stations (geocentric, not the Sun or the Moon): where the library's speed
            // changes sign, and where the derivative of its positions does.
            if (!helio && i != 1 && i != 4) {
                for (const bool derivative : { false, true }) {
                    const auto speed = [&](double jd) {
                        return derivative ? positionsDerivative(i, false, false, jd)
                                          : librarySpeed(i, false, false, jd);
                    };
                    // Hour steps; minute steps for the Node, which can turn twice within an hour.
                    const double sampleStep = i == 13 ? Minute : 1.0 / 24;
                    std::vector<double> speeds(std::size_t((end - start) / sampleStep) + 1);
                    for (std::size_t n = 0; n < speeds.size(); ++n)
                        speeds[n] = speed(start + double(n) * sampleStep);
                    for (double t : roots(speed, speeds, start, sampleStep))
                        tally(derivative ? Stations_By_Derivative : "stations")
                            .reference.push_back({ name5(i) + (speed(t + Minute) < 0 ? " rx " : " dir"), t });
                }
            }
            for (std::size_t z = x + 1; z < points.size(); ++z) {
                const int j = points[z];
                for (int k = 1; k <= 15; ++k) {
                    const double angle = Aspect_Angles[k];
                    const auto f = [angle](double a, double b) {
                        return angle == 0 || angle == 180 ? wrap180(wrap180(a - b) - angle)
                                                          : std::fabs(wrap180(a - b)) - angle;
                    };
                    const QString what
                        = name5(i) + u' ' + core::Tables.Aspect_Angle_Codes[std::size_t(k)] + u' ' + name5(j);
                    for (double t :
                        roots([&](double jd) { return f(longitudeOf(i, helio, jd), longitudeOf(j, helio, jd)); },
                            sampled(longs[i], longs[j], f), start, step))
                        tally("longitude aspects").reference.push_back({ what, t });
                }
                if (helio && (i == 11 || j == 11))
                    continue;
                const auto g = [](double a, double b) { return std::fabs(a) - std::fabs(b); };
                for (double t : roots([&](double jd) { return g(secondOf(i, helio, jd), secondOf(j, helio, jd)); },
                         sampled(seconds[i], seconds[j], g), start, step)) {
                    const bool same = (secondOf(i, helio, t) >= 0) == (secondOf(j, helio, t) >= 0);
                    tally("parallels and contra-parallels")
                        .reference.push_back({ name5(i) + (same ? " par " : " c.p ") + name5(j), t });
                }
            }
        }
        if (!helio)
            tally(Stations_By_Derivative).listed = tally("stations").listed;
        for (const auto& [kind, t] : kinds)
            t.report();
    }
}

// ---------------------------------------------------------------- the motion readout

void measureReadout(const std::vector<int>& years)
{
    std::printf("\n== Motion readout of a clicked point (next and previous, from the 1st of every other month)\n");
    int helioMode = 0;
    engine::hooks.inputDValue = [&helioMode](const QString& control) { return control == "chkHelio" ? helioMode : 0; };
    struct Kind {
        const char* name;
        int coordinate, helio;
    };
    for (const Kind& kind : { Kind { "longitude stations", 0, 0 }, Kind { "declination turning points", 1, 0 },
             Kind { "heliocentric latitude turning points", 1, 1 } })
        for (const bool derivative : { false, true }) {
            helioMode = kind.helio;
            Tally tally;
            tally.kind = std::string("readout ") + kind.name + (derivative ? " (derivative)" : "");
            for (int point = 1; point <= 17; ++point) {
                if (point == 11 || (kind.coordinate == 0 && (point == 1 || point == 4 || point == 13))
                    || (kind.helio && (point == 1 || point == 4 || point == 13)))
                    continue;
                const auto speed = [&](double jd) {
                    return derivative ? positionsDerivative(point, kind.helio == 1, kind.coordinate != 0, jd)
                                      : librarySpeed(point, kind.helio == 1, kind.coordinate != 0, jd);
                };
                for (int year : years) {
                    for (int month = 1; month <= 12; month += 2) {
                        auto& in = engine::Input;
                        in.Natal_Year = std::int16_t(year);
                        in.Natal_Month = std::int16_t(month);
                        in.Natal_Day = 1;
                        const double noon = double(QDate(year, month, 1).toJulianDay());
                        engine::Angles.Natal_JD = noon;
                        for (int forward = 0; forward <= 1; ++forward) {
                            const QString text = forward
                                ? engine::Get_Next_Station_Text(std::int16_t(point), std::int16_t(kind.coordinate))
                                : engine::Get_Previous_Station_Text(std::int16_t(point), std::int16_t(kind.coordinate));
                            const QString label
                                = forward ? " days to next station = " : " days from previous station = ";
                            const qsizetype at = text.indexOf(label);
                            // The library's turn next after 0h (previous before 24h) of the date.
                            const double from = forward ? noon - 0.5 : noon + 0.5;
                            const double dir = forward ? 1 : -1;
                            // Day steps (hour steps for the Node, which can turn twice within a
                            // day), then bisection.
                            const double step = point == 13 ? 1.0 / 24 : 1.0;
                            double a = from, sa = speed(a), found = 0;
                            for (int k = 1;
                                 found == 0 && from + dir * k * step > 2415020.5 && from + dir * k * step < 2469807.5;
                                 ++k) {
                                const double b = from + dir * k * step, sb = speed(b);
                                if ((sa < 0) != (sb < 0)) {
                                    double lo = std::min(a, b), hi = std::max(a, b);
                                    const bool loNegative = speed(lo) < 0;
                                    while (hi - lo > 1.0 / 86400) {
                                        const double m = (lo + hi) / 2;
                                        ((speed(m) < 0) == loNegative ? lo : hi) = m;
                                    }
                                    found = (lo + hi) / 2;
                                }
                                a = b, sa = sb;
                            }
                            const QString what = name5(point) + (forward ? " next" : " previous");
                            if (found != 0 && found > 2415020.5 && found < 2469807.5)
                                tally.reference.push_back({ what, found });
                            if (at >= 0)
                                tally.listed.push_back({ what, noon + platform::Val(text.mid(at + label.size())) });
                        }
                    }
                }
            }
            tally.report();
        }
    engine::hooks.inputDValue = nullptr;
}

// ---------------------------------------------------------------- station files

void measureStationFiles()
{
    std::printf("\n== Station files (.stt, longitude), day values of the tables at 0h UT, 1900-2050\n");
    constexpr int Days = core::Num_Ephem_Days_1900;
    constexpr double First = 2415020.5;
    for (int point : { 2, 3, 5, 6, 7, 8, 9, 10, 12, 13, 14, 15, 16, 17 }) {
        auto& values = ephemtoolscalc::Station.Station_Day_Values;
        values.assign(std::size_t(Days) + 1, 0.0f);
        for (int k = 1; k <= Days; ++k)
            values[std::size_t(k)] = engine::Ephem_Coordinate(First + (k - 1), std::int16_t(point), 0, 0);
        ephemtoolscalc::Station.Station_First_JD = First;
        const QList<QByteArray> lines = ephemtoolscalc::stationFileText(QStringLiteral("l")).split('\n');
        Tally tally;
        tally.kind = ".stt stations " + name5(point).toStdString();
        double last = 0;
        for (const QByteArray& line : lines) {
            const QList<QByteArray> fields = line.split(',');
            if (fields.size() < 5)
                continue;
            const double jd = fields[0].toDouble();
            if (jd == last || jd >= 2469807.5)
                continue;
            last = jd;
            tally.listed.push_back({ QString::fromLatin1(fields[3]), jd });
        }
        // The library's stations over the same days (where the derivative of its positions
        // changes sign): day steps, then bisection.
        const auto speed = [point](double jd) { return positionsDerivative(point, false, false, jd); };
        // The Node can turn twice within hours: its samples are hourly.
        const double sampleStep = point == 13 ? 1.0 / 24 : 1.0;
        std::vector<double> samples(static_cast<std::size_t>((Days - 1) / sampleStep) + 1);
        for (std::size_t k = 0; k < samples.size(); ++k)
            samples[k] = speed(First + double(k) * sampleStep);
        double closest = 1e9;
        int withinAnHour = 0, withinADay = 0;
        for (double t : roots(speed, samples, First, sampleStep)) {
            if (!tally.reference.empty()) {
                const double gap = t - tally.reference.back().jd;
                closest = std::min(closest, gap);
                withinAnHour += gap < 1.0 / 24;
                withinADay += gap < 1;
            }
            tally.reference.push_back({ speed(t + Minute) < 0 ? QStringLiteral("ret") : QStringLiteral("dir"), t });
        }
        tally.report();
        std::printf("      the library's closest two stations: %.2f hours apart; %d pairs within an hour, %d within a "
                    "day\n",
            closest * 24, withinAnHour, withinADay);
    }
}

// ---------------------------------------------------------------- motions

void measureMotions()
{
    std::printf("\n== Motion in longitude from the tables against the library's speed, 20000 instants 1900-2050 "
                "(degrees a day)\n");
    std::mt19937_64 random(3);
    std::uniform_real_distribution<double> instant(2415021.0, 2469806.0);
    for (int point : { 2, 3, 5, 6, 7, 8, 9, 10, 12, 13, 14, 15, 16, 17 }) {
        double worst = 0, sum = 0, worstNumeric = 0, sumNumeric = 0, worstSpeed = 0;
        int n = 0;
        for (int k = 0; k < 20000; ++k) {
            const double jd = instant(random);
            const auto ours = engine::Coordinate_Motion(jd, point, 0, 0);
            double speed = 0;
            longitudeOf(point, false, jd, &speed);
            // The derivative of the library's own positions, 0.01 day either side.
            const double numeric
                = wrap180(longitudeOf(point, false, jd + 0.005) - longitudeOf(point, false, jd - 0.005)) / 0.01;
            if (!ours)
                continue;
            const double e = std::fabs(*ours - speed), f = std::fabs(*ours - numeric);
            worst = std::max(worst, e);
            sum += e * e;
            worstNumeric = std::max(worstNumeric, f);
            sumNumeric += f * f;
            worstSpeed = std::max(worstSpeed, std::fabs(numeric - speed));
            ++n;
        }
        std::printf("%s  against its speed: worst %.2e rms %.2e; against its positions' derivative: worst %.2e rms "
                    "%.2e; the library's speed against its positions' derivative: worst %.2e\n",
            name5(point).toStdString().c_str(), worst, std::sqrt(sum / n), worstNumeric, std::sqrt(sumNumeric / n),
            worstSpeed);
    }
}

// ---------------------------------------------------------------- angles and cusps

void measureHouses()
{
    std::printf("\n== Ascendant, MC and cusps against the library's houses (same UT), 2000 charts 1900-2050, "
                "latitudes within the polar circles (arc-seconds)\n");
    struct System {
        const char* name;
        int letter;
    };
    const System systems[] = { { "Placidus", 'P' }, { "Koch", 'K' }, { "Campanus", 'C' }, { "Regiomontanus", 'R' },
        { "Porphyry", 'O' }, { "Meridian", 'X' }, { "Morinus", 'M' }, { "Equal Ascendant", 'A' } };
    std::mt19937_64 random(7);
    std::uniform_int_distribution<int> dayOf(0, 54786), minuteOf(0, 1439), latOf(-65, 65), lonOf(-180, 180),
        arcmin(0, 59);
    double worstAsc = 0, worstMc = 0;
    std::map<std::string, double> worstCusp;
    for (int n = 0; n < 2000; ++n) {
        const QDate date = QDate::fromJulianDay(2415021 + dayOf(random));
        const int minute = minuteOf(random);
        const int latDeg = latOf(random), lonDeg = lonOf(random), latMin = arcmin(random), lonMin = arcmin(random);
        auto& in = engine::Input;
        in.Natal_Year = std::int16_t(date.year());
        in.Natal_Month = std::int16_t(date.month());
        in.Natal_Day = std::int16_t(date.day());
        const int hour = minute / 60;
        in.Natal_Hour = float((hour % 12 == 0 ? 12 : hour % 12) + (minute % 60) / 100.0);
        in.Natal_AMPM = hour < 12 ? QStringLiteral("A.M.") : QStringLiteral("P.M.");
        in.Natal_TZ = 0;
        const double latitude = (std::abs(latDeg) + latMin / 60.0) * (latDeg < 0 ? -1 : 1);
        const double longitude = (std::abs(lonDeg) + lonMin / 60.0) * (lonDeg < 0 ? -1 : 1); // West positive
        in.Natal_Latitude = float((std::abs(latDeg) + latMin / 100.0) * (latDeg < 0 ? -1 : 1));
        in.Natal_Longitude = float((std::abs(lonDeg) + lonMin / 100.0) * (lonDeg < 0 ? -1 : 1));
        in.Natal_NorthSouth = latDeg < 0 ? QStringLiteral("South") : QStringLiteral("North");
        in.Natal_EastWest = lonDeg < 0 ? QStringLiteral("East") : QStringLiteral("West");
        engine::Calc_Chart_Angles(0);
        const double jd = engine::Angles.Natal_JD;
        for (const System& s : systems) {
            double cusps[13], ascmc[10];
            swe_houses_ex(jd, 0, latitude, -longitude, s.letter, cusps, ascmc);
            engine::Houses.House_System = QString::fromLatin1(s.name);
            engine::Calc_House_Cusps();
            if (s.letter == 'P') {
                worstAsc = std::max(worstAsc, std::fabs(wrap180(engine::Angles.Natal_Asc_Tropical - ascmc[0])) * 3600);
                worstMc = std::max(worstMc, std::fabs(wrap180(engine::Angles.Natal_MC_Tropical - ascmc[1])) * 3600);
            }
            // House_Cusps in wheel order: slot 1 house 10, slot 4 house 1.
            double& w = worstCusp[s.name];
            for (int h = 1; h <= 12; ++h)
                w = std::max(
                    w, std::fabs(wrap180(engine::Houses.House_Cusps[std::size_t((h + 2) % 12 + 1)] - cusps[h])) * 3600);
        }
    }
    std::printf("Ascendant: worst %.1f\"   MC: worst %.1f\"\n", worstAsc, worstMc);
    for (const auto& [name, w] : worstCusp)
        std::printf("%-16s cusps: worst %.1f\"\n", name.c_str(), w);
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<int> years { 1975, 2024 };
    std::vector<int> points { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17 };
    QStringList skip;
    for (int i = 1; i + 1 < argc; i += 2) {
        const QString arg = QString::fromLocal8Bit(argv[i]), value = QString::fromLocal8Bit(argv[i + 1]);
        if (arg == "--years") {
            years.clear();
            for (const QString& y : value.split(u','))
                years.push_back(y.toInt());
        } else if (arg == "--points") {
            points.clear();
            for (const QString& p : value.split(u','))
                points.push_back(p.toInt());
        } else if (arg == "--skip") {
            skip = value.split(u',');
        }
    }
    platform::setProgramFolder(QStringLiteral(CALVORIN_BENCH_PROGRAM_DIR));
    engine::Open_Ephem_Files();
    engine::dimensionEphemDayArrays();
    core::Run.Day_Month_Order = 0;
    if (!skip.contains("aspectarian"))
        for (int year : years)
            measureAspectarian(year, points);
    if (!skip.contains("readout"))
        measureReadout(years);
    if (!skip.contains("stt"))
        measureStationFiles();
    if (!skip.contains("motions"))
        measureMotions();
    if (!skip.contains("houses"))
        measureHouses();
    return 0;
}
