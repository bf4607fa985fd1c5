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
// - the Ascendant, the MC and the cusps of eight house systems at random instants and
//   places against the library's houses for the same universal time.
// The library's events are found on its own positions and speeds (10-minute samples,
// then bisection to a second); the Earth's heliocentric longitude is taken as the
// program defines it, the Sun's apparent longitude + 180 degrees.
//
//   event_accuracy [--years 1975,2024] [--skip aspectarian,readout,stt,houses]
#include "aspectarian/AspectarianRun.h"
#include "aspectarian/AspectarianState.h"
#include "core/AppState.h"
#include "engine/ChartAngles.h"
#include "engine/DayFileLoaders.h"
#include "engine/EngineState.h"
#include "engine/EphemerisAccess.h"
#include "engine/HouseSystems.h"
#include "engine/MotionReadout.h"
#include "engine/PositionLookup.h"
#include "ephemtools/CalcStationFiles.h"
#include "ephemtools/EphemToolsState.h"
#include "platform/Conversions.h"
#include "platform/ProgramFolder.h"
#include "tools/ephemtables/SweSource.h"

#include <QDate>
#include <QLocale>
#include <QStringList>

#include <swephexp.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr double Minute = 1.0 / 1440;
constexpr int N = app::Num_Points;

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
    return app::Tables.Planet_Names[std::size_t(point)].left(5).leftJustified(5, QLatin1Char(' '));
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
        std::vector<bool> used(listed.size(), false);
        std::vector<std::pair<double, std::string>> errors;
        std::vector<std::string> missed, extra;
        for (const Event& e : reference) {
            std::size_t best = listed.size();
            for (std::size_t k = 0; k < listed.size(); ++k)
                if (!used[k] && listed[k].what == e.what && std::fabs(listed[k].jd - e.jd) < 2
                    && (best == listed.size() || std::fabs(listed[k].jd - e.jd) < std::fabs(listed[best].jd - e.jd)))
                    best = k;
            if (best == listed.size()) {
                missed.push_back(e.what.toStdString() + " " + dateText(e.jd));
                continue;
            }
            used[best] = true;
            errors.push_back({ std::fabs(listed[best].jd - e.jd) / Minute, e.what.toStdString() + " " + dateText(e.jd) });
        }
        for (std::size_t k = 0; k < listed.size(); ++k)
            if (!used[k])
                extra.push_back(listed[k].what.toStdString() + " " + dateText(listed[k].jd));
        std::sort(errors.begin(), errors.end());
        const double median = errors.empty() ? 0 : errors[errors.size() / 2].first;
        const double worst = errors.empty() ? 0 : errors.back().first;
        std::printf("%-44s library %5zu  listed %5zu  matched %5zu  worst %8.2f min  median %6.2f  missed %zu  extra %zu\n",
            kind.c_str(), reference.size(), listed.size(), errors.size(), worst, median, missed.size(), extra.size());
        for (std::size_t k = errors.size(); k > 0 && k + 3 > errors.size(); --k)
            std::printf("      %8.2f min  %s\n", errors[k - 1].first, errors[k - 1].second.c_str());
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
std::vector<double> roots(const std::function<double(double)>& f, const std::vector<double>& samples, double start,
    double step)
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

// ---------------------------------------------------------------- the aspectarian

const double Aspect_Angles[16] = { 0, 0, 30, 60, 90, 120, 150, 180, 72, 144, 45, 135, 36, 40, 360.0 / 11, 360.0 / 7 };

void measureAspectarian(int year)
{
    std::printf("\n== Aspectarian, %d (transit-transit, points 1-17, every event)\n", year);
    aspectarian::Selection = {};
    for (int p = 1; p <= 17; ++p)
        aspectarian::Selection.Transit_Selection[p - 1] = QLatin1Char('1');
    const QString y = QString::number(year);
    aspectarian::Read_Range({ "1", "1", y, "12", "31", y });
    aspectarian::RunCalls calls;
    calls.options = [] {
        aspectarian::EventOptions o;
        o.chkChangeDirection = o.chkChangeSign = o.chkChangeNS_SN = true;
        o.chkLongitudeAspects = o.chkDeclLatAspects = true;
        o.chkAspects.fill(true);
        return o;
    };
    if (aspectarian::Run_Aspectarian_Passes(calls) != aspectarian::RunStatus::Completed) {
        std::printf("the run did not complete\n");
        return;
    }
    const double start = aspectarian::Range.Range_Start_JD;
    const double end = start + aspectarian::Range.Range_Day_Count;

    for (int helioPass = 0; helioPass <= 1; ++helioPass) {
        const bool helio = helioPass == 1;
        const char* pass = helio ? "helio " : "geo ";
        std::vector<int> points;
        for (int p = 1; p <= 17; ++p)
            if (helio ? (p != 1 && p != 4 && p != 13) : p != 11)
                points.push_back(p);
        std::map<std::string, Tally> kinds;
        const auto tally = [&](const std::string& kind) -> Tally& {
            Tally& t = kinds[kind];
            t.kind = std::string(pass) + kind;
            return t;
        };

        // The program's lines.
        const QStringList& lines = helio ? aspectarian::Lists.Helio_Event_Lines : aspectarian::Lists.Geo_Event_Lines;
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
                    tally("ingresses").reference.push_back(
                        { name5(i) + u' ' + app::Tables.Sign_Abbrevs_Lower[std::size_t(entered)], t });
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
            // Stations (geocentric, not the Sun or the Moon): the library's speed changes sign.
            if (!helio && i != 1 && i != 4) {
                std::vector<double> speeds(std::size_t((end - start) * 24) + 1);
                for (std::size_t n = 0; n < speeds.size(); ++n)
                    longitudeOf(i, false, start + double(n) / 24, &speeds[n]);
                const auto speed = [&](double jd) {
                    double s = 0;
                    longitudeOf(i, false, jd, &s);
                    return s;
                };
                for (double t : roots(speed, speeds, start, 1.0 / 24))
                    tally("stations").reference.push_back({ name5(i) + (speed(t + Minute) < 0 ? " rx " : " dir"), t });
            }
            for (std::size_t z = x + 1; z < points.size(); ++z) {
                const int j = points[z];
                for (int k = 1; k <= 15; ++k) {
                    const double angle = Aspect_Angles[k];
                    const auto f = [angle](double a, double b) {
                        return angle == 0 || angle == 180 ? wrap180(wrap180(a - b) - angle)
                                                          : std::fabs(wrap180(a - b)) - angle;
                    };
                    const QString what = name5(i) + u' ' + app::Tables.Aspect_Angle_Codes[std::size_t(k)] + u' ' + name5(j);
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
             Kind { "heliocentric latitude turning points", 1, 1 } }) {
        helioMode = kind.helio;
        Tally tally;
        tally.kind = std::string("readout ") + kind.name;
        for (int point = 1; point <= 17; ++point) {
            if (point == 11 || (kind.coordinate == 0 && (point == 1 || point == 4 || point == 13))
                || (kind.helio && (point == 1 || point == 4 || point == 13)))
                continue;
            const auto speed = [&](double jd) {
                double s = 0;
                if (kind.coordinate == 0)
                    longitudeOf(point, false, jd, &s);
                else
                    secondOf(point, kind.helio == 1, jd, &s);
                return s;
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
                        const QString text = forward ? engine::Get_Next_Station_Text(std::int16_t(point), std::int16_t(kind.coordinate))
                                                     : engine::Get_Previous_Station_Text(std::int16_t(point), std::int16_t(kind.coordinate));
                        const QString label = forward ? " days to next station = " : " days from previous station = ";
                        const qsizetype at = text.indexOf(label);
                        // The library's turn next after 0h (previous before 24h) of the date.
                        const double from = forward ? noon - 0.5 : noon + 0.5;
                        const double dir = forward ? 1 : -1;
                        double a = from, sa = speed(a), found = 0;
                        for (int h = 1; h <= 24 * 800 && found == 0; ++h) {
                            const double b = from + dir * h / 24.0, sb = speed(b);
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
    constexpr int Days = app::Num_Ephem_Days_1900;
    constexpr double First = 2415020.5;
    for (int point : { 2, 3, 5, 6, 7, 8, 9, 10, 12, 13, 14, 15, 16, 17 }) {
        auto& values = ephemtools::Station.Station_Day_Values;
        values.assign(std::size_t(Days) + 1, 0.0f);
        for (int k = 1; k <= Days; ++k)
            values[std::size_t(k)] = engine::Ephem_Coordinate(First + (k - 1), std::int16_t(point), 0, 0);
        ephemtools::Station.Station_First_JD = First;
        const QList<QByteArray> lines = ephemtools::stationFileText(QStringLiteral("l")).split('\n');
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
        // The library's stations over the same days: day steps, then bisection.
        const auto speed = [point](double jd) {
            double s = 0;
            longitudeOf(point, false, jd, &s);
            return s;
        };
        std::vector<double> speeds(static_cast<std::size_t>(Days));
        for (int k = 0; k < Days; ++k)
            speeds[std::size_t(k)] = speed(First + k);
        for (double t : roots(speed, speeds, First, 1.0))
            tally.reference.push_back({ speed(t + Minute) < 0 ? QStringLiteral("ret") : QStringLiteral("dir"), t });
        tally.report();
    }
}

// ---------------------------------------------------------------- angles and cusps

void measureHouses()
{
    std::printf("\n== Ascendant, MC and cusps against the library's houses (same UT), 2000 charts 1900-2050, "
                "latitudes -60..60 (arc-seconds)\n");
    struct System {
        const char* name;
        int letter;
    };
    const System systems[] = { { "Placidus", 'P' }, { "Koch", 'K' }, { "Campanus", 'C' }, { "Regiomontanus", 'R' },
        { "Porphyry", 'O' }, { "Meridian", 'X' }, { "Morinus", 'M' }, { "Equal Ascendant", 'A' } };
    std::mt19937_64 random(7);
    std::uniform_int_distribution<int> dayOf(0, 54786), minuteOf(0, 1439), latOf(-60, 60), lonOf(-180, 180),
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
            double& w = worstCusp[s.name];
            for (int h = 1; h <= 12; ++h)
                w = std::max(w, std::fabs(wrap180(engine::Houses.House_Cusps_Numbered[std::size_t(h)] - cusps[h])) * 3600);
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
    QStringList skip;
    for (int i = 1; i + 1 < argc; i += 2) {
        const QString arg = QString::fromLocal8Bit(argv[i]), value = QString::fromLocal8Bit(argv[i + 1]);
        if (arg == "--years") {
            years.clear();
            for (const QString& y : value.split(u','))
                years.push_back(y.toInt());
        } else if (arg == "--skip") {
            skip = value.split(u',');
        }
    }
    platform::setProgramFolder(QStringLiteral(CALVORIN_BENCH_PROGRAM_DIR));
    engine::Open_Ephem_Files();
    engine::dimensionEphemDayArrays();
    app::Run.Day_Month_Order = 0;
    if (!skip.contains("aspectarian"))
        for (int year : years)
            measureAspectarian(year);
    if (!skip.contains("readout"))
        measureReadout(years);
    if (!skip.contains("stt"))
        measureStationFiles();
    if (!skip.contains("houses"))
        measureHouses();
    return 0;
}
