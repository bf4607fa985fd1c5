// How closely the program's timed events and chart angles agree with the Swiss Ephemeris
// library: a measuring program run by hand (not a benchmark and not a test; nothing of it
// ships). It prints, for each kind of event and over every year measured, how many the
// library has, how many the program lists, the worst and median difference in minutes
// (with the five worst and each body's worst) and what is missing or listed in excess:
// - the aspectarian (both passes, transit-transit mode, points 1-17, every event on) over
//   the years given (default 1975 and 2024): longitude aspects, parallels and
//   contra-parallels, ingresses, declination and latitude sign changes, stations of the
//   bodies and of the Node;
// - the motion readout of a clicked point: next and previous stations of the longitude
//   and turning points of the declination and the heliocentric latitude, from the 1st of
//   every other month of the readout years;
// - the station files of the ephemeris workshop (.stt, longitude) from day values of the
//   tables at 0h UT, 1900-2050;
// - the motion in longitude of the Sun to Juno from the tables at random instants, and how
//   fast it changes from hour to hour over every day served;
// - the Ascendant, the MC and the cusps of eight house systems at random instants and
//   places against the library's houses for the same universal time, and for the chart's
//   own sidereal time and obliquity;
// - the void-of-course Moon tables of the years given (universal time, the Sun to Pluto);
// - the solar and lunar returns of random charts.
// The library's events are found on its own positions (10-minute samples, then bisection
// to a second; a parallel where two declinations or latitudes are equal, a contra-parallel
// where they are opposite); its turns both where its speed changes sign and where the
// derivative of its positions does, since its speed of some bodies differs from that
// derivative. The Earth's heliocentric longitude is taken as the program defines it, the
// Sun's apparent longitude + 180 degrees. Years are lists and ranges ("1901-2045/6,1973":
// every sixth year from 1901, and 1973); --from-1750 1 loads the tables' days before 1900
// as Data > 1750-1900 Ephemeris does. A year of the aspectarian takes about half a minute;
// run sections in parallel with --skip. --dump FOLDER writes the program's lines of each year
// measured (aspectarian-geo-YEAR.txt, aspectarian-helio-YEAR.txt, voc-YEAR.txt) to
// compare two builds; --dump-only 1 writes them without measuring against the library.
// --events FILE writes every matched pair (with its difference) and every missed and
// extra event, one a line, to summarise ranges of years measured by several processes.
// --node-step MINUTES samples the library's Node every so many minutes (default 1) to find
// its turns: ten times faster at 10, missing only pairs of turns closer than the step.
//
//   event_accuracy [--years 1975,2024] [--readout-years (the years)] [--voc-years (the years)]
//                  [--returns 500 (charts)] [--from-1750 1] [--points 1,2,...,17 (the aspectarian's)]
//                  [--skip aspectarian,readout,stt,motions,changes,houses,voc,returns]
//                  [--dump (folder)] [--dump-only 1] [--events (file)]
//                  [--node-step 1 (minutes)]
#include "aspectariancalc/AspectarianCalcState.h"
#include "aspectariancalc/AspectarianRun.h"
#include "core/AppState.h"
#include "engine/ChartAngles.h"
#include "engine/Context.h"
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
#include "predictivecalc/EngineLookups.h"
#include "predictivecalc/PredictiveCalc.h"
#include "predictivecalc/PredictiveCalcState.h"
#include "predictivecalc/VocMoon.h"
#include "tools/ephemtables/SweSource.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <swephexp.h>
#include <vector>

namespace {

// The context the program's lookups are made in here, one of its own.
engine::Context& context()
{
    static engine::Context own;
    return own;
}

// The chart pair the program's readouts, aspectarian runs and houses work on, of its own,
// with the station readout's tables and the last date conversion kept beside it.
struct OwnChart {
    engine::ChartPair pair;
    engine::StationTables stations;
    engine::DateConversion lastDate;
};
OwnChart& chart()
{
    static OwnChart own;
    return own;
}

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

std::string dateText(double jd)
{
    const double whole = std::round((jd + 0.5) * 1440); // minutes since a noon
    const double day = std::floor(whole / 1440);
    const double minutes = whole - day * 1440;
    return QDate::fromJulianDay(qint64(day)).toString(QStringLiteral("yyyy-MM-dd")).toStdString() + " "
        + QString::asprintf("%02d:%02d", int(minutes) / 60, int(minutes) % 60).toStdString();
}

// What the matches of one kind of event came to, over every year measured: the
// differences of the matched pairs, and the library's events the program does not list
// (missed) and the program's the library does not have (extra).
struct Outcome {
    std::size_t reference = 0, listed = 0;
    std::vector<std::pair<double, std::string>> errors; // minutes, event
    std::vector<std::string> missed, extra;
    // Missed events of the library that lie within half an hour of another of its events
    // of the same body: the two turns of a pair, mostly.
    std::size_t missedInPairs = 0;

    void report(const std::string& kind) const
    {
        std::vector<std::pair<double, std::string>> sorted = errors;
        std::sort(sorted.begin(), sorted.end());
        const double median = sorted.empty() ? 0 : sorted[sorted.size() / 2].first;
        const double worst = sorted.empty() ? 0 : sorted.back().first;
        const auto within = [&](double minutes) {
            return std::count_if(sorted.begin(), sorted.end(), [minutes](const auto& e) { return e.first <= minutes; });
        };
        std::printf(
            "%-44s library %6zu  listed %6zu  matched %6zu  worst %8.2f min  median %6.2f  missed %zu  extra %zu\n",
            kind.c_str(), reference, listed, sorted.size(), worst, median, missed.size(), extra.size());
        // The five worst, and each body's worst (by the first five characters).
        for (std::size_t k = sorted.size(); k > 0 && k + 5 > sorted.size(); --k)
            std::printf("      %8.2f min  %s\n", sorted[k - 1].first, sorted[k - 1].second.c_str());
        std::map<std::string, double> byBody;
        for (const auto& [minutes, what] : sorted)
            byBody[what.substr(0, 5)] = std::max(byBody[what.substr(0, 5)], minutes);
        std::string line;
        for (const auto& [body, minutes] : byBody)
            line += " " + body + " " + QString::number(minutes, 'f', 1).toStdString() + ";";
        std::printf("      worst by body:%s\n", line.c_str());
        std::printf("      within 1 minute %td, 2 minutes %td, 5 minutes %td, 60 minutes %td\n", within(1), within(2),
            within(5), within(60));
        if (!missed.empty())
            std::printf("      missed within half an hour of another of the library's events of the body: %zu\n",
                missedInPairs);
        for (std::size_t k = 0; k < missed.size() && k < 12; ++k)
            std::printf("      missed: %s\n", missed[k].c_str());
        for (std::size_t k = 0; k < extra.size() && k < 12; ++k)
            std::printf("      extra:  %s\n", extra[k].c_str());
    }
};

// Every kind's outcome, in the order first measured.
std::deque<std::pair<std::string, Outcome>> outcomes; // (references to them stay valid)
Outcome& outcomeOf(const std::string& kind)
{
    for (auto& [k, o] : outcomes)
        if (k == kind)
            return o;
    outcomes.push_back({ kind, {} });
    return outcomes.back().second;
}

// Prints the title and every outcome, then forgets them.
void reportOutcomes(const std::string& title)
{
    std::printf("\n== %s\n", title.c_str());
    for (const auto& [kind, o] : outcomes)
        o.report(kind);
    outcomes.clear();
    std::fflush(stdout);
}

// The first day the loaded ephemeris serves: 1 January 1750 once its earlier days are
// loaded (--from-1750), else 1 January 1900; and the day after the last, 1 January 2050.
double firstServedDay = 2415020.5;
constexpr double End_Of_Ephemeris = 2469807.5;

std::string yearsText(const std::vector<int>& years)
{
    // Runs of consecutive years as "first-last".
    std::string text;
    for (std::size_t k = 0; k < years.size();) {
        std::size_t end = k;
        while (end + 1 < years.size() && years[end + 1] == years[end] + 1)
            ++end;
        text += (text.empty() ? "" : ", ") + std::to_string(years[k])
            + (end > k ? "-" + std::to_string(years[end]) : std::string());
        k = end + 1;
    }
    return text + " (" + std::to_string(years.size()) + (years.size() == 1 ? " year)" : " years)");
}

// Where --events writes every match, missed and extra event, one a line (nullptr: nowhere):
// the kind, "match" with the difference in minutes, the library's event and the
// program's moment, or "missed" or "extra" with the event; for summaries of any range of
// years from the runs of several processes.
std::FILE* eventsFile = nullptr;

// The step of the samples that find the library's turns of the Node (--node-step, minutes).
double nodeStepMinutes = 1;

// Events of one kind, the library's and the program's (of one year, say), matched by what
// they are and the nearest time (within two days); add() puts the result into the
// kind's outcome and returns the events left unmatched.
struct Unmatched {
    std::vector<Event> reference, listed;
};
struct Tally {
    std::string kind;
    std::vector<Event> reference, listed;

    Unmatched add() const
    {
        Unmatched left;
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
        Outcome& o = outcomeOf(kind);
        o.reference += reference.size();
        o.listed += listed.size();
        for (const Candidate& c : candidates) {
            if (used[c.list] || matched[c.ref])
                continue;
            used[c.list] = matched[c.ref] = true;
            const Event& e = reference[c.ref];
            o.errors.push_back({ c.gap / Minute, e.what.toStdString() + " " + dateText(e.jd) });
            if (eventsFile)
                std::fprintf(eventsFile, "%s\tmatch\t%.3f\t%s %s\tlisted %s\n", kind.c_str(), c.gap / Minute,
                    e.what.toStdString().c_str(), dateText(e.jd).c_str(), dateText(listed[c.list].jd).c_str());
        }
        for (std::size_t r = 0; r < reference.size(); ++r) {
            if (matched[r])
                continue;
            o.missed.push_back(reference[r].what.toStdString() + " " + dateText(reference[r].jd));
            if (eventsFile)
                std::fprintf(eventsFile, "%s\tmissed\t\t%s\t\n", kind.c_str(), o.missed.back().c_str());
            left.reference.push_back(reference[r]);
            for (std::size_t q = 0; q < reference.size(); ++q)
                if (q != r && reference[q].what.left(5) == reference[r].what.left(5)
                    && std::fabs(reference[q].jd - reference[r].jd) < 30 * Minute) {
                    ++o.missedInPairs;
                    break;
                }
        }
        for (std::size_t k = 0; k < listed.size(); ++k)
            if (!used[k]) {
                o.extra.push_back(listed[k].what.toStdString() + " " + dateText(listed[k].jd));
                if (eventsFile)
                    std::fprintf(eventsFile, "%s\textra\t\t%s\t\n", kind.c_str(), o.extra.back().c_str());
                left.listed.push_back(listed[k]);
            }
        return left;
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
const std::string Node_Stations = "Node stations";
const std::string Node_Stations_By_Derivative = "Node stations (derivative of the positions)";

// Where --dump writes the program's lines (empty: nowhere), and whether to measure too.
QString dumpFolder;
bool dumpOnly = false;

void dump(const QString& name, const QStringList& lines)
{
    if (dumpFolder.isEmpty())
        return;
    QFile file(dumpFolder + u'/' + name);
    if (!file.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
        return;
    }
    for (const QString& line : lines)
        if (!line.isEmpty())
            file.write((line + u'\n').toLatin1());
}

// ---------------------------------------------------------------- the aspectarian

const double Aspect_Angles[16] = { 0, 0, 30, 60, 90, 120, 150, 180, 72, 144, 45, 135, 36, 40, 360.0 / 11, 360.0 / 7 };

// What the parallels and contra-parallels left unmatched come to, and the lines listed
// twice, over every year measured, by pass.
struct ParallelChecks {
    std::size_t years = 0, duplicateLines = 0;
    std::vector<std::string> duplicates;
    std::size_t missedGrazes = 0, extraGrazes = 0;
    double deepestGraze = 0; // arc-seconds
    std::vector<std::string> missed, extra, wrongKind;
};
std::map<std::string, ParallelChecks> parallelChecks;

// The chart point of a five-character name.
int pointOfName(const QString& name)
{
    for (int p = 1; p <= 17; ++p)
        if (name5(p) == name)
            return p;
    return 0;
}

// The extreme of the difference (a - b, parallel) or sum (a + b, contra-parallel) of two
// points' declinations or latitudes (the library's) nearest jd within an hour and a half,
// in arc-seconds: how far the pair stays from the event where it only just reaches it.
// Nothing when it has no extreme there (a clear crossing).
std::optional<double> extremeNear(int i, int j, bool helio, bool parallel, double jd)
{
    const auto f = [&](double t) {
        const double a = secondOf(i, helio, t), b = secondOf(j, helio, t);
        return parallel ? a - b : a + b;
    };
    constexpr int Reach = 90;
    std::vector<double> v(2 * Reach + 1);
    for (int k = 0; k <= 2 * Reach; ++k)
        v[std::size_t(k)] = f(jd + (k - Reach) * Minute);
    std::optional<double> best;
    int bestGap = Reach + 1;
    for (int k = 1; k < 2 * Reach; ++k) {
        const double d0 = v[std::size_t(k)] - v[std::size_t(k - 1)], d1 = v[std::size_t(k + 1)] - v[std::size_t(k)];
        if ((d0 < 0) == (d1 < 0) || std::abs(k - Reach) >= bestGap)
            continue;
        // The vertex of the parabola through the three samples.
        const double curve = d1 - d0;
        const double vertex = curve != 0 ? v[std::size_t(k)] - (d0 + d1) * (d0 + d1) / (8 * curve) : v[std::size_t(k)];
        best = std::fabs(vertex) * 3600;
        bestGap = std::abs(k - Reach);
    }
    return best;
}

// Sorts the parallels and contra-parallels left unmatched: those of the library the
// program does not list and those it lists the library does not have, each a graze when
// the pair's extreme nearby lies within 1 arc-second of the event, and the pairs of the two
// kinds a few minutes apart, the same moment called by the other kind.
void checkParallels(const std::string& pass, bool helio, const Unmatched& left)
{
    ParallelChecks& c = parallelChecks[pass];
    std::vector<bool> kindUsed(left.listed.size(), false), referenceKind(left.reference.size(), false);
    for (std::size_t r = 0; r < left.reference.size(); ++r) {
        const Event& e = left.reference[r];
        for (std::size_t k = 0; k < left.listed.size(); ++k) {
            const Event& l = left.listed[k];
            if (!kindUsed[k] && l.what.left(5) == e.what.left(5) && l.what.right(5) == e.what.right(5)
                && l.what != e.what && std::fabs(l.jd - e.jd) < 10 * Minute) {
                kindUsed[k] = referenceKind[r] = true;
                c.wrongKind.push_back(
                    e.what.toStdString() + " " + dateText(e.jd) + " listed as " + l.what.mid(6, 3).toStdString());
                break;
            }
        }
    }
    const auto sort = [&](const Event& e, std::size_t& grazes, std::vector<std::string>& others) {
        const int i = pointOfName(e.what.left(5)), j = pointOfName(e.what.right(5));
        const bool parallel = e.what.mid(6, 3) == QLatin1String("par");
        const std::optional<double> extreme = extremeNear(i, j, helio, parallel, e.jd);
        if (extreme && *extreme < 1) {
            ++grazes;
            c.deepestGraze = std::max(c.deepestGraze, *extreme);
            return;
        }
        others.push_back(e.what.toStdString() + " " + dateText(e.jd) + " (extreme "
            + (extreme ? QString::number(*extreme, 'f', 2).toStdString() + "\")" : std::string("none near)")));
    };
    for (std::size_t r = 0; r < left.reference.size(); ++r)
        if (!referenceKind[r])
            sort(left.reference[r], c.missedGrazes, c.missed);
    for (std::size_t k = 0; k < left.listed.size(); ++k)
        if (!kindUsed[k])
            sort(left.listed[k], c.extraGrazes, c.extra);
}

// Counts the lines of a pass listed more than once.
void checkDuplicates(const std::string& pass, const QStringList& lines)
{
    ParallelChecks& c = parallelChecks[pass];
    ++c.years;
    std::map<QString, int> seen;
    for (const QString& line : lines)
        if (!line.isEmpty() && ++seen[line] == 2) {
            ++c.duplicateLines;
            c.duplicates.push_back(line.toStdString());
        }
}

void reportParallelChecks()
{
    for (const auto& [pass, c] : parallelChecks) {
        std::printf("%slines listed more than once: %zu\n", pass.c_str(), c.duplicateLines);
        for (std::size_t k = 0; k < c.duplicates.size() && k < 12; ++k)
            std::printf("      %s\n", c.duplicates[k].c_str());
        std::printf("%sparallels and contra-parallels of the wrong kind: %zu\n", pass.c_str(), c.wrongKind.size());
        for (std::size_t k = 0; k < c.wrongKind.size() && k < 12; ++k)
            std::printf("      %s\n", c.wrongKind[k].c_str());
        std::printf("%sparallels and contra-parallels missed: %zu grazes (extreme within 1\"), %zu others; listed "
                    "without the library's: %zu grazes, %zu others; deepest graze %.2f\"\n",
            pass.c_str(), c.missedGrazes, c.missed.size(), c.extraGrazes, c.extra.size(), c.deepestGraze);
        for (std::size_t k = 0; k < c.missed.size() && k < 12; ++k)
            std::printf("      missed: %s\n", c.missed[k].c_str());
        for (std::size_t k = 0; k < c.extra.size() && k < 12; ++k)
            std::printf("      extra:  %s\n", c.extra[k].c_str());
    }
    parallelChecks.clear();
}

void measureAspectarian(int year, const std::vector<int>& chosen)
{
    std::fprintf(stderr, "aspectarian %d\n", year);
    aspectariancalc::AspectarianRequest request;
    for (int p : chosen)
        request.Transit_Selection[p - 1] = QLatin1Char('1');
    const QString y = QString::number(year);
    request.Range = aspectariancalc::Read_Range({ "1", "1", y, "12", "31", y }, core::Run.Day_Month_Order).range;
    request.Planet_Names = core::Tables.Planet_Names;
    request.Options.chkChangeDirection = request.Options.chkChangeSign = request.Options.chkChangeNS_SN = true;
    request.Options.chkLongitudeAspects = request.Options.chkDeclLatAspects = true;
    request.Options.chkAspects.fill(true);
    request.Natal = aspectariancalc::natalPlacesOf(chart().pair.Results);
    // The state of the runs of every year (rows a run does not write keep the year before's).
    static aspectariancalc::AspectarianRunState run;
    if (aspectariancalc::Run_Aspectarian_Passes(context(), request, run, chart().pair.Positions, {})
        != aspectariancalc::RunStatus::Completed) {
        std::printf("the run did not complete\n");
        return;
    }
    dump(QStringLiteral("aspectarian-geo-%1.txt").arg(year), run.Lists.Geo_Event_Lines);
    dump(QStringLiteral("aspectarian-helio-%1.txt").arg(year), run.Lists.Helio_Event_Lines);
    if (dumpOnly)
        return;
    const double start = request.Range.Range_Start_JD;
    const double end = start + request.Range.Range_Day_Count;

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
        const QStringList& lines = helio ? run.Lists.Helio_Event_Lines : run.Lists.Geo_Event_Lines;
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
                tally(first.startsWith(QLatin1String("node")) ? Node_Stations : "stations")
                    .listed.push_back({ first + u' ' + code, jd });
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
                    // Hour steps; minute steps for the Node, which can turn twice within an hour
                    // (--node-step: longer steps, which miss the pairs of turns closer than one).
                    const double sampleStep = i == 13 ? nodeStepMinutes * Minute : 1.0 / 24;
                    std::vector<double> speeds(std::size_t((end - start) / sampleStep) + 1);
                    for (std::size_t n = 0; n < speeds.size(); ++n)
                        speeds[n] = speed(start + double(n) * sampleStep);
                    for (double t : roots(speed, speeds, start, sampleStep))
                        tally(i == 13 ? (derivative ? Node_Stations_By_Derivative : Node_Stations)
                                      : (derivative ? Stations_By_Derivative : "stations"))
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
                // Equal values (a parallel) and opposite values (a contra-parallel), each found
                // on its own: the distances' difference |a| - |b| turns where a value passes
                // the equator, so both moments of a pair near it can fall within one step.
                for (const bool parallel : { true, false }) {
                    const auto g = [parallel](double a, double b) { return parallel ? a - b : a + b; };
                    for (double t : roots([&](double jd) { return g(secondOf(i, helio, jd), secondOf(j, helio, jd)); },
                             sampled(seconds[i], seconds[j], g), start, step))
                        tally("parallels and contra-parallels")
                            .reference.push_back({ name5(i) + (parallel ? " par " : " c.p ") + name5(j), t });
                }
            }
        }
        if (!helio) {
            tally(Stations_By_Derivative).listed = tally("stations").listed;
            tally(Node_Stations_By_Derivative).listed = tally(Node_Stations).listed;
        }
        for (const auto& [kind, t] : kinds) {
            const Unmatched left = t.add();
            if (kind == "parallels and contra-parallels")
                checkParallels(pass, helio, left);
        }
        checkDuplicates(pass, lines);
    }
}

// ---------------------------------------------------------------- the motion readout

void measureReadout(const std::vector<int>& years)
{
    engine::Frame frame = engine::Frame::Geocentric;
    struct Kind {
        const char* name;
        int coordinate, helio;
    };
    for (const Kind& kind : { Kind { "longitude stations", 0, 0 }, Kind { "declination turning points", 1, 0 },
             Kind { "heliocentric latitude turning points", 1, 1 } })
        for (const bool derivative : { false, true }) {
            frame = kind.helio ? engine::Frame::Heliocentric : engine::Frame::Geocentric;
            const std::string kindName = std::string("readout ") + kind.name + (derivative ? " (derivative)" : "");
            for (int point = 1; point <= 17; ++point) {
                if (point == 11 || (kind.coordinate == 0 && (point == 1 || point == 4 || point == 13))
                    || (kind.helio && (point == 1 || point == 4 || point == 13)))
                    continue;
                const auto speed = [&](double jd) {
                    return derivative ? positionsDerivative(point, kind.helio == 1, kind.coordinate != 0, jd)
                                      : librarySpeed(point, kind.helio == 1, kind.coordinate != 0, jd);
                };
                for (int year : years) {
                    Tally tally;
                    tally.kind = kindName;
                    for (int month = 1; month <= 12; month += 2) {
                        auto& in = chart().pair.Input;
                        in.Natal_Year = std::int16_t(year);
                        in.Natal_Month = std::int16_t(month);
                        in.Natal_Day = 1;
                        const double noon = double(QDate(year, month, 1).toJulianDay());
                        chart().pair.Angles.Natal_JD = noon;
                        for (int forward = 0; forward <= 1; ++forward) {
                            const engine::ReadoutChart readout { chart().pair, chart().stations, chart().lastDate };
                            const QString text = forward
                                ? engine::Get_Next_Station_Text(context(), readout, engine::Zodiac {},
                                    std::int16_t(point), std::int16_t(kind.coordinate), frame)
                                : engine::Get_Previous_Station_Text(context(), readout, engine::Zodiac {},
                                    std::int16_t(point), std::int16_t(kind.coordinate), frame);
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
                            for (int k = 1; found == 0 && from + dir * k * step > firstServedDay
                                 && from + dir * k * step < End_Of_Ephemeris;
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
                            if (found != 0 && found > firstServedDay && found < End_Of_Ephemeris)
                                tally.reference.push_back({ what, found });
                            if (at >= 0)
                                tally.listed.push_back({ what, noon + platform::Val(text.mid(at + label.size())) });
                        }
                    }
                    tally.add();
                }
            }
        }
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
            values[std::size_t(k)] = float(engine::Coordinate_At(context(), engine::Zodiac {}, First + (k - 1), point,
                engine::Centre::Geo, engine::Component::Longitude, engine::Quantity::Place)
                                               .value_or(engine::No_Value));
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
        tally.add();
        outcomeOf(tally.kind).report(tally.kind);
        outcomes.clear();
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
            const auto ours = engine::Coordinate_At(context(), engine::Zodiac {}, jd, point, engine::Centre::Geo,
                engine::Component::Longitude, engine::Quantity::Motion);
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

// How fast the tables' motion in longitude of each point with stations changes: the
// largest change from one hour to the next over every day the loaded ephemeris serves, in
// degrees a day per day (the station test of the aspectarian leaves a day alone where the
// motion at 0h, 12h and 24h stays far enough from zero for that change).
void measureMotionChanges()
{
    std::printf("\n== Change of the motion in longitude from hour to hour, every hour the ephemeris serves "
                "(degrees a day per day)\n");
    const std::vector<int> points { 2, 3, 5, 6, 7, 8, 9, 10, 12, 13, 14, 15, 16, 17 };
    std::map<int, double> worst;
    std::map<int, double> worstAt;
    std::map<int, std::optional<double>> previous;
    for (double jd = firstServedDay; jd < End_Of_Ephemeris; jd += 1.0 / 24) {
        for (int p : points) {
            const auto m = engine::Coordinate_At(context(), engine::Zodiac {}, jd, p, engine::Centre::Geo,
                engine::Component::Longitude, engine::Quantity::Motion);
            if (m && previous[p]) {
                const double change = std::fabs(*m - *previous[p]) * 24;
                if (change > worst[p]) {
                    worst[p] = change;
                    worstAt[p] = jd;
                }
            }
            previous[p] = m;
        }
    }
    for (int p : points)
        std::printf("%s  worst %.6f at %s\n", name5(p).toStdString().c_str(), worst[p], dateText(worstAt[p]).c_str());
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
    std::map<std::string, double> worstCusp, worstSameFrame;
    std::map<std::string, std::string> worstSameFrameAt;
    for (int n = 0; n < 2000; ++n) {
        const QDate date = QDate::fromJulianDay(2415021 + dayOf(random));
        const int minute = minuteOf(random);
        const int latDeg = latOf(random), lonDeg = lonOf(random), latMin = arcmin(random), lonMin = arcmin(random);
        auto& in = chart().pair.Input;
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
        engine::Calc_Chart_Angles(context(), engine::Zodiac {}, 0, in, chart().pair.Angles);
        const double jd = chart().pair.Angles.Natal_JD;
        for (const System& s : systems) {
            double cusps[13], ascmc[10];
            swe_houses_ex(jd, 0, latitude, -longitude, s.letter, cusps, ascmc);
            chart().pair.Houses.House_System = QString::fromLatin1(s.name);
            engine::Calc_House_Cusps(context(), engine::Zodiac {}, chart().pair);
            if (s.letter == 'P') {
                worstAsc
                    = std::max(worstAsc, std::fabs(wrap180(chart().pair.Angles.Natal_Asc_Tropical - ascmc[0])) * 3600);
                worstMc
                    = std::max(worstMc, std::fabs(wrap180(chart().pair.Angles.Natal_MC_Tropical - ascmc[1])) * 3600);
            }
            // House_Cusps in wheel order: slot 1 house 10, slot 4 house 1.
            double& w = worstCusp[s.name];
            for (int h = 1; h <= 12; ++h)
                w = std::max(w,
                    std::fabs(wrap180(chart().pair.Houses.House_Cusps[std::size_t((h + 2) % 12 + 1)] - cusps[h]))
                        * 3600);
            // The library's cusps for the chart's own sidereal time and obliquity.
            swe_houses_armc(chart().pair.Angles.Natal_RAMC * engine::Rad_To_Deg, latitude,
                -chart().pair.Angles.Natal_Obliquity_Neg * engine::Rad_To_Deg, s.letter, cusps, ascmc);
            double& same = worstSameFrame[s.name];
            for (int h = 1; h <= 12; ++h) {
                const double d
                    = std::fabs(wrap180(chart().pair.Houses.House_Cusps[std::size_t((h + 2) % 12 + 1)] - cusps[h]))
                    * 3600;
                if (d > same) {
                    same = d;
                    worstSameFrameAt[s.name] = "house " + std::to_string(h) + ", latitude "
                        + QString::number(latitude, 'f', 2).toStdString() + ", " + dateText(jd);
                }
            }
        }
    }
    std::printf("Ascendant: worst %.1f\"   MC: worst %.1f\"\n", worstAsc, worstMc);
    for (const auto& [name, w] : worstCusp)
        std::printf("%-16s cusps: worst %.1f\"\n", name.c_str(), w);
    std::printf("For the chart's own sidereal time and obliquity (the library's houses from them):\n");
    for (const auto& [name, w] : worstSameFrame)
        std::printf("%-16s cusps: worst %.3f\" (%s)\n", name.c_str(), w, worstSameFrameAt[name].c_str());
}

// ---------------------------------------------------------------- void of course, returns

// Bisection of f between a and b (values of opposite sign) to a tenth of a second.
template <class F> double bisect(const F& f, double a, double b)
{
    const bool aNegative = f(a) < 0;
    while (b - a > 1.0 / 864000) {
        const double m = (a + b) / 2;
        ((f(m) < 0) == aNegative ? a : b) = m;
    }
    return (a + b) / 2;
}

std::string bodyName(int body)
{
    char name[AS_MAXCH];
    return swe_get_planet_name(body, name);
}

// The void-of-course table of each year (universal time; the Sun to Pluto, the five
// major aspects) against the library's sign entries of the Moon and its exact aspects.
void measureVoidOfCourse(const std::vector<int>& years)
{
    predictivecalc::VocOptions options;
    options.Selection = QString(2 * N, QLatin1Char('0'));
    for (int p = 1; p <= 10; ++p)
        options.Selection[p - 1] = QLatin1Char('1');
    const int bodies[]
        = { SE_SUN, SE_MERCURY, SE_VENUS, SE_MARS, SE_JUPITER, SE_SATURN, SE_URANUS, SE_NEPTUNE, SE_PLUTO };
    const auto moon = [](double jd) { return longitudeOf(4, false, jd); };
    Outcome& starts = outcomeOf("void-of-course starts (the Moon's last aspect)");
    Outcome& ends = outcomeOf("void-of-course ends (the Moon's sign entry)");
    std::size_t sameMinute = 0;
    std::vector<std::string> wrongStarts;
    for (int year : years) {
        std::fprintf(stderr, "void of course %d\n", year);
        const std::optional<QString> report
            = predictivecalc::vocYearReport(context(), engine::Zodiac {}, year, 0, options).text;
        if (!report) {
            std::printf("the void-of-course run of %d did not complete\n", year);
            continue;
        }
        dump(QStringLiteral("voc-%1.txt").arg(year), report->split(QStringLiteral("\r\n")));
        if (dumpOnly)
            continue;
        static const QRegularExpression line(QStringLiteral(
            "^  (\\d\\d \\w\\w\\w \\d{4}  \\d\\d:\\d\\d)     (\\d\\d \\w\\w\\w \\d{4}  \\d\\d:\\d\\d)$"));
        const auto instant = [](const QString& text) {
            const QDateTime t = QLocale::c().toDateTime(text, QStringLiteral("dd MMM yyyy  HH:mm"));
            return double(t.date().toJulianDay()) - 0.5 + (t.time().hour() * 60 + t.time().minute()) * Minute;
        };
        std::vector<std::pair<double, double>> periods;
        for (const QString& l : report->split(QStringLiteral("\r\n")).mid(3))
            if (const auto m = line.match(l); m.hasMatch())
                periods.emplace_back(instant(m.captured(1)), instant(m.captured(2)));
        // The library's sign entries of the Moon and its exact aspects over the run (31
        // December of the year before to 1 January of the year after), hour by hour.
        const double first = double(QDate(year - 1, 12, 31).toJulianDay()) - 0.5;
        const double last = double(QDate(year + 1, 1, 2).toJulianDay()) - 0.5;
        std::vector<double> entries;
        std::vector<std::pair<double, std::string>> aspects; // instant, "moon 090 mars"
        const double step = 1.0 / 24;
        for (double t = first; t < last; t += step) {
            const double m0 = moon(t), m1 = moon(t + step);
            if (std::floor(m0 / 30) != std::floor(m1 / 30)) {
                const double boundary = std::floor(m1 / 30) * 30;
                entries.push_back(bisect([&](double x) { return wrap180(moon(x) - boundary); }, t, t + step));
            }
            for (int body : bodies) {
                const double b0 = library().referenceLongitude(body, t),
                             b1 = library().referenceLongitude(body, t + step);
                for (double a : { 0.0, 60.0, -60.0, 90.0, -90.0, 120.0, -120.0, 180.0 }) {
                    const double f0 = wrap180(m0 - b0 - a), f1 = wrap180(m1 - b1 - a);
                    if (f0 < 0 && f1 >= 0 && f1 - f0 < 90)
                        aspects.push_back({ bisect(
                                                [&](double x) {
                                                    return wrap180(moon(x) - library().referenceLongitude(body, x) - a);
                                                },
                                                t, t + step),
                            "moon " + QString::number(std::fabs(a), 'f', 0).rightJustified(3, u'0').toStdString() + " "
                                + bodyName(body) });
                }
            }
        }
        std::sort(aspects.begin(), aspects.end());
        // Each period ends at the sign entry nearest its end and starts at the last aspect
        // before that entry; a period whose entry has no aspect since the one before is
        // counted as extra.
        std::size_t matchedEntries = 0;
        for (const auto& [start, end] : periods) {
            const auto e = std::min_element(entries.begin(), entries.end(),
                [end = end](double a, double b) { return std::fabs(a - end) < std::fabs(b - end); });
            if (e == entries.end() || std::fabs(*e - end) > 1) {
                ends.extra.push_back("period ending " + dateText(end));
                continue;
            }
            ++matchedEntries;
            ends.errors.push_back({ std::fabs(*e - end) / Minute, "entry " + dateText(*e) });
            const auto a = std::lower_bound(
                aspects.begin(), aspects.end(), *e, [](const auto& x, double t) { return x.first < t; });
            if (e == entries.begin() || a == aspects.begin() || (a - 1)->first < first)
                continue; // its aspect lies before the run
            if ((a - 1)->first <= *(e - 1)) {
                starts.extra.push_back("period ending " + dateText(end) + " (no aspect since the last entry)");
                continue;
            }
            // A period that starts more than a minute from the last aspect before its entry
            // starts at another aspect.
            if (*e - (a - 1)->first < Minute)
                ++sameMinute;
            if (std::fabs((a - 1)->first - start) > Minute) {
                wrongStarts.push_back("period " + dateText(start) + " - " + dateText(end) + ": last aspect "
                    + (a - 1)->second + " " + dateText((a - 1)->first) + ", entry " + dateText(*e));
                continue;
            }
            starts.errors.push_back({ std::fabs((a - 1)->first - start) / Minute,
                "aspect " + dateText((a - 1)->first) + " " + (a - 1)->second + " (listed " + dateText(start) + ")" });
            ++starts.reference;
            ++starts.listed;
        }
        // Every sign entry after an aspect in its sign has its period.
        std::size_t expected = 0;
        for (std::size_t k = 0; k < entries.size(); ++k) {
            const auto a = std::lower_bound(
                aspects.begin(), aspects.end(), entries[k], [](const auto& x, double t) { return x.first < t; });
            const double since = k > 0 ? std::max(entries[k - 1], first) : first;
            if (entries[k] < last && a != aspects.begin() && (a - 1)->first > since)
                ++expected;
        }
        ends.reference += expected;
        ends.listed += periods.size();
        if (expected > matchedEntries)
            ends.missed.push_back(std::to_string(expected - matchedEntries) + " periods of " + std::to_string(year));
    }
    reportOutcomes("Void-of-course Moon, " + yearsText(years)
        + " (minutes of the unrounded event against the report's time to the minute)");
    std::printf("      periods whose last aspect lies within a minute before their sign entry: %zu\n", sameMinute);
    std::printf(
        "      periods that start at another aspect than the last before their sign entry: %zu\n", wrongStarts.size());
    for (std::size_t k = 0; k < wrongStarts.size() && k < 20; ++k)
        std::printf("      %s\n", wrongStarts[k].c_str());
}

// Solar and lunar returns of random charts (births 1900-2049, returns 1900-2049, zones
// -12 to +12 hours) against the library's instant where its Sun or Moon comes back to its
// own natal longitude.
void measureReturns(int charts)
{
    std::mt19937_64 random(11);
    std::uniform_int_distribution<int> dayOf(0, 54786), minuteOf(0, 1439), zoneOf(-12, 12);
    Outcome& solar = outcomeOf("solar returns");
    Outcome& lunar = outcomeOf("lunar returns");
    for (int n = 0; n < charts; ++n) {
        const QDate birth = QDate::fromJulianDay(2415021 + dayOf(random));
        const QDate target = QDate::fromJulianDay(2415021 + 3 + dayOf(random) * 54700 / 54786);
        const int minute = minuteOf(random), hour = minute / 60;
        predictivecalc::NatalFields natal;
        natal.month = birth.month();
        natal.day = birth.day();
        natal.year = birth.year();
        natal.hour = hour % 12 == 0 ? 12 : hour % 12;
        natal.minute = minute % 60;
        natal.am = hour < 12;
        natal.zone = zoneOf(random);
        const predictivecalc::NatalInstant instant = predictivecalc::natalInstant(natal);
        const double returnDay = predictivecalc::dayNumberOf(target.month(), target.day(), target.year());
        for (const int point : { 1, 4 }) {
            const std::optional<double> natalLongitude
                = predictivecalc::longitudeAt(context(), engine::Zodiac {}, instant.jd, point, false);
            if (!natalLongitude)
                continue;
            const auto tables = [point](double jd) {
                return predictivecalc::longitudeAt(context(), engine::Zodiac {}, jd, point, false);
            };
            const double found = point == 1
                ? predictivecalc::solarReturn(natal, returnDay, *natalLongitude, tables)
                : predictivecalc::lunarReturn(returnDay, natal.zone / 24, *natalLongitude, tables);
            Outcome& o = point == 1 ? solar : lunar;
            ++o.reference;
            if (found == 0) {
                o.missed.push_back("chart " + dateText(instant.jd) + " return by " + dateText(returnDay));
                continue;
            }
            ++o.listed;
            const double natalLibrary = longitudeOf(point, false, instant.jd);
            const auto f = [&](double t) { return wrap180(longitudeOf(point, false, t) - natalLibrary); };
            const double reference = bisect(f, found - 0.2, found + 0.2);
            o.errors.push_back({ std::fabs(found - reference) / Minute,
                std::string(point == 1 ? "sun   " : "moon  ") + dateText(reference) + " (chart " + dateText(instant.jd)
                    + ")" });
        }
    }
    reportOutcomes("Returns of " + std::to_string(charts) + " random charts (minutes of the unrounded instant)");
}

} // namespace

// A list of years: "1975,2024", "1900-2049" or "1901-2049/6" (every sixth), or a mix.
std::vector<int> parseYears(const QString& text)
{
    std::vector<int> years;
    for (const QString& part : text.split(u',')) {
        const QStringList stepped = part.split(u'/');
        const QStringList range = stepped[0].split(u'-');
        const int first = range[0].toInt(), last = range.size() > 1 ? range[1].toInt() : first;
        const int step = stepped.size() > 1 ? std::max(1, stepped[1].toInt()) : 1;
        for (int y = first; y <= last; y += step)
            years.push_back(y);
    }
    std::sort(years.begin(), years.end());
    years.erase(std::unique(years.begin(), years.end()), years.end());
    return years;
}

int main(int argc, char** argv)
{
    std::vector<int> years { 1975, 2024 }, readoutYears, vocYears;
    std::vector<int> points { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17 };
    int returnCharts = 500;
    bool from1750 = false;
    QStringList skip;
    for (int i = 1; i + 1 < argc; i += 2) {
        const QString arg = QString::fromLocal8Bit(argv[i]), value = QString::fromLocal8Bit(argv[i + 1]);
        if (arg == "--years") {
            years = parseYears(value);
        } else if (arg == "--readout-years") {
            readoutYears = parseYears(value);
        } else if (arg == "--voc-years") {
            vocYears = parseYears(value);
        } else if (arg == "--returns") {
            returnCharts = value.toInt();
        } else if (arg == "--from-1750") {
            from1750 = value == "1";
        } else if (arg == "--points") {
            points.clear();
            for (const QString& p : value.split(u','))
                points.push_back(p.toInt());
        } else if (arg == "--skip") {
            skip = value.split(u',');
        } else if (arg == "--dump") {
            dumpFolder = value;
        } else if (arg == "--dump-only") {
            dumpOnly = value == "1";
        } else if (arg == "--node-step") {
            nodeStepMinutes = std::max(1.0, value.toDouble());
        } else if (arg == "--events") {
            eventsFile = std::fopen(argv[i + 1], "w");
            if (!eventsFile) {
                std::fprintf(stderr, "cannot write %s\n", argv[i + 1]);
                return 1;
            }
        }
    }
    if (readoutYears.empty())
        readoutYears = years;
    if (vocYears.empty())
        vocYears = years;
    platform::setProgramFolder(QStringLiteral(CALVORIN_BENCH_PROGRAM_DIR));
    engine::Open_Ephem_Files();
    engine::dimensionEphemDayArrays();
    core::Run.Day_Month_Order = 0;
    engine::Loaded.Ephem_Folder_Found = 1;
    if (from1750) {
        // As Data > 1750-1900 Ephemeris: the tables serve the earlier days too.
        engine::Loaded.Ephem_1750_Loaded = 1;
        firstServedDay = 2360234.5;
    }
    if (!skip.contains("aspectarian")) {
        for (int year : years)
            measureAspectarian(year, points);
        reportOutcomes("Aspectarian, " + yearsText(years) + " (transit-transit, " + std::to_string(points.size())
            + " points, every event)");
        reportParallelChecks();
    }
    if (!skip.contains("readout")) {
        measureReadout(readoutYears);
        reportOutcomes("Motion readout of a clicked point (next and previous, from the 1st of every other month of "
            + yearsText(readoutYears) + ")");
    }
    if (!skip.contains("stt"))
        measureStationFiles();
    if (!skip.contains("motions"))
        measureMotions();
    if (!skip.contains("changes"))
        measureMotionChanges();
    if (!skip.contains("houses"))
        measureHouses();
    if (!skip.contains("voc"))
        measureVoidOfCourse(vocYears);
    if (!skip.contains("returns"))
        measureReturns(returnCharts);
    if (eventsFile)
        std::fclose(eventsFile);
    return 0;
}
