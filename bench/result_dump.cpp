// A measuring program, not a benchmark: writes every value the engine computes for a few
// thousand scattered chart pairs (bench/ScatteredPairs.h), with dates outside the
// ephemeris among them, and for the exact-time searches, the position lookups, the exact
// aspects within time and the aspectarian runs that go with them. Then, computed as the
// windows compute them (chartdata::computeCurrentChart, placeDisplayedNatalChart), pairs in
// every mode a request has: both sidereal offsets, the solar arc, point 20 the Vertex,
// harmonics and lens numbers, the heliocentric display and four kinds of point selection
// with extra bodies, each with the cusps and house labels of all 13 house systems, polar
// and equatorial places among them, and the sidereal searches and lookups; instants placed
// on the tables' centres and half-steps, at 0h, where the hour on crosses into the next
// centre and at the ends of the range, before and after the 1750 set is loaded; and
// scattered pairs of 1750-1900 with it loaded. Two builds that compute the same write the
// same file, so a change meant to leave every result as it was is checked by comparing
// the files (cmp):
//
//     build/bench/result_dump > before.txt   ...   build/bench/result_dump > after.txt
//
// Each line names what it holds and gives a hash of its values' bytes (a difference shows
// where to look), and the first pairs give their values in full. Where a natal date is
// refused, only the messages are written: what a refused computation leaves in the
// engine's state is no result.
#include "aspectariancalc/AspectarianCalcState.h"
#include "aspectariancalc/AspectarianRun.h"
#include "aspectgrids/AspectGridsState.h"
#include "aspectgrids/ExactWithinTime.h"
#include "bench/CurrentChartSetup.h"
#include "bench/LibrarySearch.h"
#include "bench/ScatteredPairs.h"
#include "chartdata/ChartDataState.h"
#include "chartdata/CurrentChart.h"
#include "core/AppState.h"
#include "engine/ChartAngles.h"
#include "engine/ChartComputation.h"
#include "engine/ComputationModes.h"
#include "engine/DayFileLoaders.h"
#include "engine/EngineState.h"
#include "engine/EphemerisAccess.h"
#include "engine/ExactAspectTiming.h"
#include "engine/HouseRoutines.h"
#include "engine/HouseSystems.h"
#include "engine/PairFields.h"
#include "engine/PositionLookup.h"
#include "platform/Message.h"
#include "platform/UiServices.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

namespace {

constexpr std::size_t Pair_Count = 3000;
constexpr std::size_t Full_Pairs = 5; // pairs whose values are written out in full
constexpr std::size_t Searched_Pairs = 400; // pairs whose aspects are timed
constexpr std::size_t Within_Time_Pairs = 60;

// FNV-1a over the bytes of the values given.
struct Hash {
    std::uint64_t h = 1469598103934665603ull;
    void bytes(const void* data, std::size_t n)
    {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < n; ++i)
            h = (h ^ p[i]) * 1099511628211ull;
    }
    Hash& operator<<(double v) { return bytes(&v, sizeof v), *this; }
    Hash& operator<<(int v) { return bytes(&v, sizeof v), *this; }
    Hash& operator<<(bool v) { return *this << int(v); }
    Hash& operator<<(std::uint32_t v) { return bytes(&v, sizeof v), *this; }
    Hash& operator<<(const engine::AspectOrbs& o)
    {
        return *this << o.geoLong << o.geoDecl << o.helioLong << o.helioLat;
    }
    Hash& operator<<(const engine::Zodiac& z) { return *this << int(z.siderealOn) << z.svp; }
    Hash& operator<<(const QString& s)
    {
        *this << int(s.size());
        bytes(s.utf16(), std::size_t(s.size()) * 2);
        return *this;
    }
    template <typename T, std::size_t n> Hash& operator<<(const std::array<T, n>& a)
    {
        for (const T& v : a)
            *this << v;
        return *this;
    }
    template <typename T> Hash& operator<<(const std::vector<T>& a)
    {
        *this << int(a.size());
        for (const T& v : a)
            *this << v;
        return *this;
    }
    Hash& operator<<(const QStringList& a)
    {
        *this << int(a.size());
        for (const QString& v : a)
            *this << v;
        return *this;
    }
};

void line(const std::string& what, const Hash& h)
{
    std::printf("%s %016llx\n", what.c_str(), static_cast<unsigned long long>(h.h));
}

void full(const char* what, const double* v, std::size_t n)
{
    std::printf("%s", what);
    for (std::size_t i = 0; i < n; ++i)
        std::printf(" %.17g", v[i]);
    std::printf("\n");
}

QStringList messages;

void prepare()
{
    platform::uiHandlers().msgBox = [](const QString& prompt, int style, const QString& title) {
        messages << QStringLiteral("%1|%2|%3").arg(prompt).arg(style).arg(title);
        return int(platform::vbOK);
    };
    engine::Loaded.Ephem_Folder_Found = 1;
    benchsetup::openProgramFolderEphemeris();
    core::Tables.Planet_Names[21] = QStringLiteral("[diana");
    core::Tables.Planet_Names[22] = QStringLiteral("]sedna");
    core::Tables.Num_Bodies = 23;
    benchsetup::selectPoints(22);
    engine::Load_1900_Ephemerides(core::Settings.Geo_Opts, 0);
}

// The current chart's computed fields (engine::forEachField: the request's copies and the
// notice marks are not results), hashed in three parts: the chart, its aspect families and
// its midpoint tables.
struct PairHashes {
    Hash chart, aspects, midpoints;
};

PairHashes pairHashes()
{
    PairHashes out;
    engine::forEachField(chartdata::session().Current, [&]<typename T>(const engine::PairField& field, const T& value) {
        if (field.source != engine::FieldSource::Computed)
            return;
        if constexpr (std::is_same_v<T, engine::AspectFamily>) {
            out.aspects << value.Planet1 << value.Planet2 << value.AspCode << value.Orb;
        } else if constexpr (std::is_same_v<T, engine::MidpointTable>) {
            for (const auto& row : value)
                out.midpoints << row;
        } else {
            out.chart << value;
        }
    });
    return out;
}

// Now and then a date outside the ephemeris (before 1750, after 2049) in either chart.
void moveOutside(scatteredpairs::Pair& p, std::size_t i)
{
    if (i % 97 == 13)
        p.natal.year = std::int16_t(i % 2 ? 1702 : 2071);
    if (i % 89 == 41)
        p.transit.year = std::int16_t(i % 2 ? 1712 : 2063);
    if (i % 211 == 7)
        p.natal.year = 1820; // the 1750 set is not loaded
}

// One exact-time search; the instant (NaN when none) and the positions it leaves.
Hash searchHash(const engine::Zodiac& zodiac, const librarysearch::Search& s)
{
    const std::optional<double> exact = engine::Find_Exact_Aspect_Time(chartdata::session().Chart_Context, zodiac,
        chartdata::session().Current, librarysearch::queryOf(s), chartdata::session().Current.Positions);
    Hash h;
    h << int(exact.has_value()) << exact.value_or(0.0);
    const auto& pos = chartdata::session().Current.Positions;
    h << pos.Planet_Long[s.point1] << pos.Planet_Decl[s.point1] << pos.Planet_Long[s.point2]
      << pos.Planet_Decl[s.point2];
    return h;
}

// One position at an instant, as a lookup of one coordinate writes it into the positions
// (an angle's both, of the natal or the transit chart's place; a body's only inside the
// loaded ephemeris); whether it was written and what.
Hash positionAtHash(const engine::Zodiac& zodiac, double jd, int point, int helio, int second, int natal)
{
    auto& pos = chartdata::session().Current.Positions;
    pos.Planet_Long[point] = -777;
    pos.Planet_Decl[point] = -777;
    engine::Context& context = chartdata::session().Chart_Context;
    const engine::Centre centre = helio ? engine::Centre::Helio : engine::Centre::Geo;
    const engine::Component component = second ? engine::Component::Declination : engine::Component::Longitude;
    bool ok = false;
    if (core::isAnglePoint(point)) {
        const engine::ChartPlace place
            = engine::chartPlace(std::int16_t(natal == 1 ? 0 : 1), chartdata::session().Current.Input);
        const auto at = [&](engine::Component c) {
            return engine::Coordinate_At(context, zodiac, jd, point, centre, c, engine::Quantity::Place, place);
        };
        const std::optional<double> longitude = at(engine::Component::Longitude);
        const std::optional<double> declination = at(engine::Component::Declination);
        ok = longitude && declination;
        if (ok) {
            pos.Planet_Long[point] = *longitude;
            pos.Planet_Decl[point] = *declination;
        }
    } else if (engine::ephemerisCovers(jd)) {
        const std::optional<double> value
            = engine::Coordinate_At(context, zodiac, jd, point, centre, component, engine::Quantity::Place);
        ok = value.has_value();
        if (ok)
            (second ? pos.Planet_Decl : pos.Planet_Long)[std::size_t(point)] = *value;
    }
    Hash h;
    h << int(ok) << pos.Planet_Long[point] << pos.Planet_Decl[point];
    return h;
}

// One lookup of every point or of one point; whether it was refused and what it wrote.
Hash lookupHash(const engine::Zodiac& zodiac, double jd, int point, bool helio)
{
    auto& pos = chartdata::session().Current.Positions;
    pos.Planet_Long.fill(-555);
    pos.Planet_Decl.fill(-555);
    const int before = int(messages.size());
    const bool refused = !engine::Get_Positions(chartdata::session().Chart_Context, zodiac, jd,
        helio ? engine::Centre::Helio : engine::Centre::Geo, point > 0 ? engine::onePoint(point) : engine::everyPoint(),
        engine::LookupTarget::into(pos));
    // The refusal as its callers say it (the engine says nothing).
    if (refused)
        platform::MsgBox(engine::outsideEphemerisError());
    Hash h;
    h << int(refused) << int(messages.size()) - before << pos.Planet_Long << pos.Planet_Decl << pos.Natal_House_Text
      << pos.Transit_House_Text;
    return h;
}

Hash withinTimeHash()
{
    Hash h;
    const auto& w = aspectgrids::WithinTime;
    for (const auto* f : { &w.WT_NN_Long, &w.WT_NN_Decl, &w.WT_NN_HLong, &w.WT_NN_HLat, &w.WT_TN_Long, &w.WT_TN_Decl,
             &w.WT_TN_HLong, &w.WT_TN_HLat })
        h << f->Planet1 << f->Planet2 << f->AspCode << f->Orb << f->Time << f->Text;
    h << chartdata::session().Current.Positions.Planet_Long << chartdata::session().Current.Positions.Planet_Decl;
    return h;
}

void dumpAspectarian()
{
    using namespace aspectariancalc;
    AspectarianRequest request;
    request.Transit_Selection = QString(12, QLatin1Char('1')).leftJustified(core::Num_Points, QLatin1Char('0'));
    request.Natal_Selection = QString(10, QLatin1Char('1')).leftJustified(core::Num_Points, QLatin1Char('0'));
    request.Options.chkChangeDirection = request.Options.chkChangeSign = request.Options.chkChangeNS_SN = true;
    request.Options.chkAspects.fill(true);
    request.Natal = natalPlacesOf(chartdata::session().Current.Results);
    request.Planet_Names = core::Tables.Planet_Names;
    // One state for every range, as one window runs them: rows a run does not write keep
    // what the run before left.
    AspectarianRunState run;
    const RangeBoxes ranges[] = {
        { "3", "1", "1987", "4", "15", "1987" },
        { "12", "20", "2049", "1", "5", "2050" }, // runs out of the ephemeris
        { "1", "1", "1900", "1", "3", "1900" },
        { "1", "1", "1749", "1", "3", "1749" },
        { "7", "4", "2026", "7", "10", "2026" },
    };
    for (const RangeBoxes& r : ranges) {
        const int before = int(messages.size());
        const RangeCheck check = Read_Range(r, core::Run.Day_Month_Order);
        request.Range = check.range;
        const RunStatus status = check.status == RunStatus::Completed
            ? Run_Aspectarian_Passes(
                chartdata::session().Chart_Context, request, run, chartdata::session().Current.Positions, {})
            : check.status;
        if (status == RunStatus::OutsideEphemeris) // as the aspectarian window says it
            platform::MsgBox(engine::outsideEphemerisError());
        Hash h;
        h << int(check.status) << check.dayBoxValue << int(status) << run.Lists.Geo_Event_Lines
          << run.Lists.Helio_Event_Lines << int(run.Lists.Geo_Event_Count) << int(run.Lists.Helio_Event_Count)
          << int(messages.size()) - before;
        for (const auto& row : run.Station_Table)
            h << row;
        h << run.Station_Count;
        line("aspectarian " + r.Year.toStdString() + "-" + r.Month.toStdString(), h);
    }
}

// The messages said since `before`.
Hash saidSince(int before)
{
    Hash said;
    said << int(messages.size()) - before;
    for (int m = before; m < messages.size(); ++m)
        said << messages[m];
    return said;
}

// Every aspect of the chart pair timed both ways (later days first, earlier first), the
// positions at scattered instants around the pair (a few outside the ephemeris) and
// lookups of every point and of one point, in `zodiac` (as a window outside the
// computation passes the zodiac it has chosen).
void dumpSearchesAndLookups(
    const engine::Zodiac& zodiac, const std::string& tag, const scatteredpairs::Pair& pair, std::mt19937& random)
{
    Hash h;
    for (librarysearch::Search s : librarysearch::familySearches(chartdata::session().Current)) {
        for (const std::int16_t backward : { std::int16_t(1), std::int16_t(-1) }) {
            s.backward = backward;
            const Hash one = searchHash(zodiac, s);
            h << double(one.h);
        }
    }
    line(tag + " searches", h);
    Hash at;
    for (int k = 0; k < 40; ++k) {
        const double jd = (k % 2 ? pair.natal.jd : pair.transit.jd)
            + (double(random() % 200000) / 100.0 - 1000) * (k % 13 == 0 ? 60 : 1);
        const int point = 1 + int(random() % 22);
        at << double(positionAtHash(zodiac, jd, point, int(random() % 2), int(random() % 2), int(random() % 2)).h);
    }
    line(tag + " positions at", at);
    Hash looked;
    for (int k = 0; k < 6; ++k) {
        const double jd = pair.transit.jd + (double(random() % 2000000) / 100.0 - 10000) * (k == 0 ? 8 : 1);
        looked << double(lookupHash(zodiac, jd, k < 3 ? 0 : 1 + int(random() % 22), k % 2 == 1).h);
    }
    line(tag + " lookups", looked);
}

// ---- Pairs in every mode of a request, computed as the windows compute them

// Four kinds of point selection, each with extra bodies: every point in both charts; the
// two charts choosing differently; every other point; a few points with the angles.
QString selectionOf(int kind)
{
    QString opts(2 * core::Num_Points, QLatin1Char('0'));
    const auto pick = [&](bool transit, std::initializer_list<int> points) {
        for (const int k : points)
            opts[(transit ? core::Num_Points : 0) + k - 1] = QLatin1Char('1');
    };
    switch (kind % 4) {
    case 0:
        for (int k = 1; k <= 22; ++k) {
            pick(false, { k });
            pick(true, { k });
        }
        break;
    case 1:
        pick(false, { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 18, 19, 20, 21 });
        pick(true, { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 22 });
        break;
    case 2:
        pick(false, { 1, 3, 5, 7, 9, 11, 13, 15, 17, 19, 21, 22 });
        pick(true, { 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 21 });
        break;
    default:
        pick(false, { 4, 13, 18, 19, 20, 22 });
        pick(true, { 1, 11, 13, 21, 22 });
        break;
    }
    return opts;
}

// The request of pair i of the modes: the zodiac (tropical, sidereal by the SVP offset,
// sidereal by the true ayanamsa), the solar arc, point 20, harmonics, lens number, orbs,
// the heliocentric display and the selection all vary with i.
engine::ChartRequest modesRequest(const scatteredpairs::Pair& p, std::size_t i)
{
    engine::ChartRequest r;
    r.natal = scatteredpairs::momentOf(p.natal, QStringLiteral("Natal %1").arg(i));
    r.transit = scatteredpairs::momentOf(p.transit, QStringLiteral("Transit %1").arg(i));
    r.zodiac = { std::int16_t(i % 3 == 0 ? 0 : -1), i % 3 == 1 };
    r.solarArc = { i % 4 == 1, float(int(i * 7 % 9000)) / 100.0f, float(int(i * 13 % 9000)) / 100.0f };
    r.partOfFortune = i % 5 != 2;
    r.natalHarmonic = std::int16_t(i % 7 == 3 ? 1 + i % 13 : 1);
    r.transitHarmonic = std::int16_t(i % 6 == 4 ? 2 + i % 9 : 1);
    r.lensNumber = std::int16_t(i % 9 == 1 ? 5 : 12);
    if (i % 8 == 5)
        r.orbs = { 5, 1.5, 4, 0.5 };
    r.helio = i % 2 == 1;
    r.pointSelection = selectionOf(int(i / 2));
    r.houseNames = core::Tables.House_Names_Text;
    r.aspectCapacity = core::Config.Num_Aspects;
    return r;
}

// The natal chart's place in a request.
engine::ChartPlace placeOf(const engine::ChartMoment& m)
{
    return { m.year, m.month, m.day, m.hour, m.ampm, m.zone, m.longitude, m.latitude, m.northSouth };
}

// The cusps of the 13 house systems for the natal chart of the current chart (the angles
// in the request's zodiac, the Sun of the chart), and the house labels of its natal
// longitudes in each.
Hash housesHash(const engine::ChartRequest& r)
{
    const engine::Zodiac zodiac { r.zodiac.siderealOn, r.zodiac.siderealOn == -1 && r.zodiac.svp };
    const engine::AngleValues natal = engine::chartAngles(placeOf(r.natal), zodiac);
    Hash h;
    for (int s = 0; s <= int(engine::HouseSystem::Solar); ++s) {
        const auto system = engine::HouseSystem(s);
        const engine::HouseCusps c
            = engine::houseCusps(system, natal, chartdata::session().Current.Results.Natal_Geo_Long[1]);
        h << engine::houseSystemName(system) << c.wheel << c.byHouseNumber << c.numbered << c.fallbackMessage
          << engine::houseLabels(
                 c.wheel, chartdata::session().Current.Results.Natal_Geo_Long, r.pointSelection, r.houseNames);
    }
    return h;
}

// Computes the pair of `r` as CalculateCharts does and writes what it gave: the chart,
// its aspects and midpoints, the cusps and labels of every house system, the messages;
// true when the natal chart was computed.
bool dumpRequest(const std::string& tag, const engine::ChartRequest& r)
{
    const int before = int(messages.size());
    const engine::ChartOutcome outcome = chartdata::computeCurrentChart(r);
    if (outcome.natalComputed)
        chartdata::placeDisplayedNatalChart(r);
    for (const engine::Error& error : outcome.errors)
        platform::MsgBox(error);
    if (outcome.natalComputed) {
        PairHashes hashes = pairHashes();
        hashes.chart << outcome.transitCovered;
        line(tag + " chart", hashes.chart);
        line(tag + " aspects", hashes.aspects);
        line(tag + " midpoints", hashes.midpoints);
        line(tag + " houses", housesHash(r));
    }
    line(tag + " messages", saidSince(before));
    return outcome.natalComputed;
}

constexpr std::size_t Mode_Pairs = 1800;
constexpr std::size_t Mode_Searched_Pairs = 120;

// Places from pole to pole: some beyond the polar circles, some on the equator.
void movePlace(scatteredpairs::Chart& c, std::size_t i)
{
    static constexpr float Latitudes[] = { 66.33f, -66.33f, 66.34f, 70.1f, -75.45f, 80.0f, -89.59f, 89.59f, 0.0f,
        -0.01f, 0.01f, 60.0f, -67.0f, 85.3f };
    if (i % 5 == 3)
        c.latitude = Latitudes[(i / 5) % std::size(Latitudes)];
}

void dumpModes()
{
    std::vector<scatteredpairs::Pair> pairs = scatteredpairs::makePairs(Mode_Pairs, 17500101u);
    std::mt19937 random(77u);
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        movePlace(pairs[i].natal, i);
        movePlace(pairs[i].transit, i / 3);
        const engine::ChartRequest r = modesRequest(pairs[i], i);
        const std::string tag = "modes " + std::to_string(i);
        if (!dumpRequest(tag, r) || i >= Mode_Searched_Pairs)
            continue;
        // The searches and lookups of the chart in its zodiac, as a window outside the
        // computation passes it.
        dumpSearchesAndLookups(r.zodiac, tag, pairs[i], random);
    }
}

// ---- Instants placed on the tables' samples

// The tables' samples lie every 0.5, 1, 2 or 4 days from this day (0h UT).
constexpr double Tables_Start = 2360170.5;

// The civil date of the day that starts at jd (0h UT, Gregorian).
void civilDate(double jd, int& year, int& month, int& day)
{
    // Days from 1 March of year 0, as the civil-from-days reckoning takes them.
    const long long z = std::llround(jd + 0.5) - 1721120;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    day = int(doy - (153 * mp + 2) / 5 + 1);
    month = int(mp < 10 ? mp + 3 : mp - 9);
    year = int(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

// The chart of the UT instant `dayStart` + minutes (zone 0 at Greenwich's meridian, or the
// same instant typed in a zone of its own), as typed: the date, a 12-hour clock.
scatteredpairs::Chart chartAt(double dayStart, int minutes, int zone, float longitude, float latitude)
{
    int local = minutes - 60 * zone;
    double day = dayStart;
    while (local < 0)
        local += 1440, day -= 1;
    while (local >= 1440)
        local -= 1440, day += 1;
    scatteredpairs::Chart c {};
    int year, month, dayOfMonth;
    civilDate(day, year, month, dayOfMonth);
    c.year = std::int16_t(year);
    c.month = std::int16_t(month);
    c.day = std::int16_t(dayOfMonth);
    const int hour = local / 60, minute = local % 60;
    const int clock = hour % 12 == 0 ? 12 : hour % 12;
    c.hour = float(clock) + float(minute) / 100.0f;
    c.pm = hour >= 12;
    c.zone = float(zone);
    c.longitude = longitude;
    c.latitude = latitude;
    c.jd = dayStart + minutes / 1440.0;
    return c;
}

// Minutes after 0h UT: 0h (every table's centre on the days a multiple of four from the
// start), 3h, 6h, 12h and 18h (half-steps and centres of the short steps), and the last
// hour before each (the hour on crossing into the next centre, or landing on a half-step).
constexpr int Instant_Minutes[]
    = { 0, 180, 360, 720, 1080, 150, 179, 120, 660, 690, 719, 1020, 1079, 1410, 1439, 1380, 1, 61, 359, 361 };

void dumpInstantPairs(const std::string& what, const std::vector<double>& days)
{
    std::size_t i = 0;
    for (const double day : days) {
        for (const int minutes : Instant_Minutes) {
            const int zone = i % 3 == 2 ? int(i % 7) - 3 : 0;
            scatteredpairs::Pair p;
            p.natal = chartAt(day, minutes, zone, float(i % 360) - 180 + 0.3f, float(i % 120) - 60 + 0.15f);
            // The transit chart: the same minutes on the next table day, or an hour and a half later.
            p.transit = chartAt(i % 2 ? day + 2 : day, i % 2 ? minutes : minutes + 90, -zone, 74.0f, 40.43f);
            engine::ChartRequest r = modesRequest(p, i);
            r.zodiac = { std::int16_t(i % 2 ? -1 : 0), i % 4 == 1 };
            r.solarArc.on = false;
            dumpRequest(what + " " + std::to_string(i), r);
            ++i;
        }
    }
}

void dumpInstants(const char* loaded)
{
    // Days a multiple of 4 from the tables' start (every table centred at 0h), one and two
    // on (the 2- and 4-day tables half a step away), three on: across the range.
    std::vector<double> days;
    for (const double from : { 2378000.5, 2415020.5, 2433282.5, 2451544.5, 2469000.5 }) {
        const double first = Tables_Start + 4 * std::floor((from - Tables_Start) / 4);
        for (int k = 0; k < 4; ++k)
            days.push_back(first + k);
    }
    dumpInstantPairs(std::string("instants ") + loaded, days);
}

// The ends of the range: the first days of the 1750 and the 1900 sets, the last day
// before 2050 (its last hours, where the hour on lies beyond), and the days just outside.
void dumpRangeEnds(const char* loaded)
{
    const double first1750 = engine::Ephem_First_Day_Value, first1900 = engine::Ephem_1900_First_Day;
    const double last = first1750 + core::Num_Ephem_Days - 1;
    std::size_t i = 0;
    for (const double day : { first1750 - 1, first1750, first1900 - 1, first1900, last - 1, last, last + 1 }) {
        for (const int minutes : { 0, 1, 59, 60, 719, 1379, 1380, 1381, 1439 }) {
            scatteredpairs::Pair p;
            p.natal = chartAt(day, minutes, 0, -2.2f, 51.3f);
            p.transit = chartAt(day, 1439 - minutes, 0, 118.15f, -33.5f);
            engine::ChartRequest r = modesRequest(p, i);
            r.zodiac = { std::int16_t(i % 2 ? -1 : 0), i % 4 == 1 };
            const std::string tag = std::string("range ends ") + loaded + " " + std::to_string(i);
            if (dumpRequest(tag, r) && i % 3 == 0) {
                Hash at;
                for (int k = -2; k <= 2; ++k)
                    for (const int point : { 1, 4, 13, 17, 18, 21, 22 })
                        at << double(positionAtHash(r.zodiac, p.natal.jd + k / 24.0, point, k & 1, (k >> 1) & 1, 1).h);
                line(tag + " positions at", at);
            }
            ++i;
        }
    }
}

void load1750Set()
{
    const int before = int(messages.size());
    if (const auto problems = engine::Load_1750_Ephemerides(core::Settings.Geo_Opts))
        platform::MsgBox(*problems);
    engine::Loaded.Ephem_1750_Loaded = 1;
    line("1750 set loaded", saidSince(before));
}

constexpr std::size_t Early_Pairs = 1200;
constexpr std::size_t Early_Searched_Pairs = 60;

// Scattered pairs of 1750-1900 (the 1750 set loaded), in every mode.
void dump1750To1900()
{
    std::vector<scatteredpairs::Pair> pairs = scatteredpairs::makePairs(Early_Pairs, 18001231u);
    std::mt19937 random(1750u);
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        auto& p = pairs[i];
        p.natal.year = std::int16_t(1750 + (p.natal.year - 1901 + int(i)) % 151);
        p.transit.year = std::int16_t(1750 + (p.transit.year - 1901 + 3 * int(i)) % 151);
        if (i % 4 == 3) // a transit chart in the tables' later years
            p.transit.year = std::int16_t(1901 + i % 148);
        movePlace(p.natal, i);
        const engine::ChartRequest r = modesRequest(p, i);
        const std::string tag = "1750-1900 " + std::to_string(i);
        if (!dumpRequest(tag, r) || i >= Early_Searched_Pairs)
            continue;
        // The instants of the charts, as the engine reckons them, for the lookups around them.
        scatteredpairs::Pair at = p;
        at.natal.jd = chartdata::session().Current.Angles.Natal_JD;
        at.transit.jd = chartdata::session().Current.Angles.Transit_JD;
        dumpSearchesAndLookups(r.zodiac, tag, at, random);
    }
}

} // namespace

int main()
{
    prepare();
    std::vector<scatteredpairs::Pair> pairs = scatteredpairs::makePairs(Pair_Count, 19230607u);
    std::mt19937 random(424242u);
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        moveOutside(pairs[i], i);
        scatteredpairs::setPair(chartdata::session().Current.Input, pairs[i]);
        const int before = int(messages.size());
        chartdata::session().Current.ChartRun.Within_Time_Done = 0;
        // What the computation met, shown as CalculateCharts shows it.
        const engine::ChartOutcome outcome = benchsetup::computeCurrentCharts();
        for (const engine::Error& error : outcome.errors)
            platform::MsgBox(error);
        const std::string tag = "pair " + std::to_string(i);
        if (outcome.natalComputed) {
            const PairHashes hashes = pairHashes();
            line(tag + " chart", hashes.chart);
            line(tag + " aspects", hashes.aspects);
            line(tag + " midpoints", hashes.midpoints);
        }
        line(tag + " messages", saidSince(before));
        if (!outcome.natalComputed)
            continue;
        if (i < Full_Pairs) {
            const auto& r = chartdata::session().Current.Results;
            full("  natal geo long", r.Natal_Geo_Long.data(), r.Natal_Geo_Long.size());
            full("  transit helio lat", r.Transit_Helio_Lat.data(), r.Transit_Helio_Lat.size());
            full("  TN long orb", chartdata::session().Current.Aspects.TN_Long.Orb.data(), 40);
        }
        if (i < Searched_Pairs)
            dumpSearchesAndLookups(engine::Zodiac {}, tag, pairs[i], random);
        if (i < Within_Time_Pairs) {
            for (const engine::Error& error : benchsetup::computeCurrentCharts().errors)
                platform::MsgBox(error);
            chartdata::session().Current.ChartRun.Within_Time_Done = 0;
            aspectgrids::Find_All_Aspects_Within_Time();
            line(tag + " within time", withinTimeHash());
        }
    }
    dumpAspectarian();
    dumpModes();
    dumpInstants("before 1750");
    dumpRangeEnds("before 1750");
    load1750Set();
    dumpInstants("with 1750");
    dumpRangeEnds("with 1750");
    dump1750To1900();
    Hash all;
    all << messages;
    line("messages " + std::to_string(messages.size()), all);
    return 0;
}
