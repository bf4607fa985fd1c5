// A measuring program, not a benchmark: writes every value the engine computes for a few
// thousand scattered chart pairs (bench/ScatteredPairs.h), with dates outside the
// ephemeris among them, and for the exact-time searches, the position lookups, the exact
// aspects within time and the aspectarian runs that go with them. Two builds that compute
// the same write the same file, so a change meant to leave every result as it was is
// checked by comparing the files (cmp):
//
//     build/bench/result_dump > before.txt   ...   build/bench/result_dump > after.txt
//
// Each line names what it holds and gives a hash of its values' bytes (a difference shows
// where to look), and the first pairs give their values in full.
#include "aspectariancalc/AspectarianCalcState.h"
#include "aspectariancalc/AspectarianRun.h"
#include "aspectgrids/AspectGridsState.h"
#include "aspectgrids/ExactWithinTime.h"
#include "bench/BenchSetup.h"
#include "bench/LibrarySearch.h"
#include "bench/ScatteredPairs.h"
#include "core/AppState.h"
#include "engine/ChartComputation.h"
#include "engine/DayFileLoaders.h"
#include "engine/EngineState.h"
#include "engine/EphemerisAccess.h"
#include "engine/ExactAspectTiming.h"
#include "engine/PositionLookup.h"
#include "platform/Message.h"
#include "platform/UiServices.h"

#include <cstdio>
#include <cstring>
#include <optional>
#include <random>
#include <string>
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
    core::Run.Ephem_Folder_Found = 1;
    benchsetup::openProgramFolderEphemeris();
    core::Tables.Planet_Names[21] = QStringLiteral("[diana");
    core::Tables.Planet_Names[22] = QStringLiteral("]sedna");
    core::Tables.Num_Bodies = 23;
    benchsetup::selectPoints(22);
    engine::Load_1900_Ephemerides(core::Settings.Geo_Opts, 0);
}

Hash chartHash()
{
    Hash h;
    const auto& a = engine::Angles;
    h << a.Chart_JD << a.Natal_JD << a.Transit_JD << a.Day_Fraction << a.Natal_Day_Fraction << a.Transit_Day_Fraction
      << a.Julian_Centuries << a.Chart_RAMC << a.Chart_Obliquity << a.Chart_Obliquity_Neg << a.Natal_MC << a.Natal_Asc
      << a.Natal_Vertex << a.Sidereal_Time_Text << a.SVP_Offset << a.True_Ayanamsa << a.Natal_RAMC
      << a.Natal_Obliquity_Neg << a.Natal_Asc_Tropical << a.Natal_MC_Tropical << a.Chart_Latitude_Abs
      << a.Chart_Longitude_Abs << a.Chart_NorthSouth << a.Natal_PartOfFortune << a.Natal_Asc_Decl << a.Natal_MC_Decl
      << a.Natal_Vertex_Decl << a.Natal_PartOfFortune_Decl << a.Angle_Decl_Flags;
    const auto& r = engine::Results;
    h << r.Natal_Geo_Long << r.Natal_Geo_Decl << r.Natal_Helio_Long << r.Natal_Helio_Lat << r.Transit_Geo_Long
      << r.Transit_Geo_Decl << r.Transit_Helio_Long << r.Transit_Helio_Lat;
    const auto& c = engine::ChartRun;
    h << int(c.Natal_Harmonic) << int(c.Transit_Harmonic) << int(c.Veskian_Lens_Number) << c.Natal_Chart_Name
      << c.Transit_Chart_Name << c.Natal_Geo_Retro_Flags << c.Natal_Helio_Retro_Flags << c.Transit_Geo_Retro_Flags
      << c.Natal_Geo_Decl_Flags << c.Transit_Geo_Decl_Flags << c.Natal_Helio_Lat_Flags << c.Transit_Helio_Lat_Flags
      << c.House_Numbers << c.Natal_Helio_House_Labels << c.Natal_Sidereal_Time_Text << c.Transit_Sidereal_Time_Text
      << int(c.Within_Time_Done) << c.Chart_Header_Lines << c.Chart_Header_Lines_2;
    const auto& hs = engine::Houses;
    h << hs.House_System << hs.House_Cusps << hs.House_Cusps_Numbered << hs.House_Labels;
    const auto& p = engine::Positions;
    h << p.Planet_Long << p.Planet_Decl << p.Natal_House_Text << p.Transit_House_Text;
    return h;
}

Hash aspectHash()
{
    Hash h;
    const auto& a = engine::Aspects;
    for (const engine::AspectFamily* f : { &a.NN_Long, &a.NN_Decl, &a.NN_HLong, &a.NN_HLat, &a.TN_Long, &a.TN_Decl,
             &a.TN_HLong, &a.TN_HLat, &a.TT_Long, &a.TT_Decl, &a.TT_HLong, &a.TT_HLat })
        h << f->Planet1 << f->Planet2 << f->AspCode << f->Orb;
    return h;
}

Hash midpointHash()
{
    Hash h;
    const auto& m = engine::Midpoints.tables();
    for (const engine::MidpointTable* t :
        { &m.Natal_Geo_Long_Midpoints, &m.Natal_Geo_Decl_Midpoints, &m.Natal_Helio_Long_Midpoints,
            &m.Natal_Helio_Lat_Midpoints, &m.Transit_Geo_Long_Midpoints, &m.Transit_Helio_Long_Midpoints })
        for (const auto& row : *t)
            h << row;
    return h;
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
Hash searchHash(const librarysearch::Search& s)
{
    const std::optional<double> exact = engine::Find_Exact_Aspect_Time(librarysearch::queryOf(s));
    Hash h;
    h << int(exact.has_value()) << exact.value_or(0.0);
    const auto& pos = engine::Positions;
    h << pos.Planet_Long[s.point1] << pos.Planet_Decl[s.point1] << pos.Planet_Long[s.point2]
      << pos.Planet_Decl[s.point2];
    return h;
}

// One position at an instant; whether it was written and what.
Hash positionAtHash(double jd, int point, int helio, int second, int natal)
{
    auto& pos = engine::Positions;
    pos.Planet_Long[point] = -777;
    pos.Planet_Decl[point] = -777;
    const bool ok
        = engine::Get_Position_At_JD(jd, std::int16_t(point), helio ? engine::Centre::Helio : engine::Centre::Geo,
            second ? engine::Component::Declination : engine::Component::Longitude,
            natal == 1 ? engine::Chart::Natal : engine::Chart::Transit);
    Hash h;
    h << int(ok) << pos.Planet_Long[point] << pos.Planet_Decl[point];
    return h;
}

// One lookup of every point or of one point; whether it was refused and what it wrote.
Hash lookupHash(double jd, int point, bool helio)
{
    auto& pos = engine::Positions;
    pos.Planet_Long.fill(-555);
    pos.Planet_Decl.fill(-555);
    const int before = int(messages.size());
    const bool refused = !(helio ? engine::Get_Helio_Positions : engine::Get_Geo_Positions)(jd, std::int16_t(point));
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
    h << engine::Positions.Planet_Long << engine::Positions.Planet_Decl;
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
    request.Natal = natalPlacesOf(engine::Results);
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
        const RangeCheck check = Read_Range(r);
        request.Range = check.range;
        const RunStatus status
            = check.status == RunStatus::Completed ? Run_Aspectarian_Passes(request, run, {}) : check.status;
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

} // namespace

int main()
{
    prepare();
    std::vector<scatteredpairs::Pair> pairs = scatteredpairs::makePairs(Pair_Count, 19230607u);
    std::mt19937 random(424242u);
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        moveOutside(pairs[i], i);
        scatteredpairs::setPair(pairs[i]);
        const int before = int(messages.size());
        engine::ChartRun.Within_Time_Done = 0;
        // What the computation met, shown as CalculateCharts shows it.
        for (const engine::Error& error : benchsetup::computeInputCharts().errors)
            platform::MsgBox(error);
        const std::string tag = "pair " + std::to_string(i);
        line(tag + " chart", chartHash());
        line(tag + " aspects", aspectHash());
        line(tag + " midpoints", midpointHash());
        Hash said;
        said << int(messages.size()) - before;
        for (int m = before; m < messages.size(); ++m)
            said << messages[m];
        line(tag + " messages", said);
        if (i < Full_Pairs) {
            const auto& r = engine::Results;
            full("  natal geo long", r.Natal_Geo_Long.data(), r.Natal_Geo_Long.size());
            full("  transit helio lat", r.Transit_Helio_Lat.data(), r.Transit_Helio_Lat.size());
            full("  TN long orb", engine::Aspects.TN_Long.Orb.data(), 40);
        }
        if (i < Searched_Pairs) {
            // Every aspect of the pair timed both ways (later days first, earlier first).
            Hash h;
            for (librarysearch::Search s : librarysearch::familySearches()) {
                for (const std::int16_t backward : { std::int16_t(1), std::int16_t(-1) }) {
                    s.backward = backward;
                    const Hash one = searchHash(s);
                    h << double(one.h);
                }
            }
            line(tag + " searches", h);
            // Positions at scattered instants around the pair, a few outside the ephemeris.
            Hash at;
            for (int k = 0; k < 40; ++k) {
                const double jd = (k % 2 ? pairs[i].natal.jd : pairs[i].transit.jd)
                    + (double(random() % 200000) / 100.0 - 1000) * (k % 13 == 0 ? 60 : 1);
                const int point = 1 + int(random() % 22);
                at << double(positionAtHash(jd, point, int(random() % 2), int(random() % 2), int(random() % 2)).h);
            }
            line(tag + " positions at", at);
            Hash looked;
            for (int k = 0; k < 6; ++k) {
                const double jd = pairs[i].transit.jd + (double(random() % 2000000) / 100.0 - 10000) * (k == 0 ? 8 : 1);
                looked << double(lookupHash(jd, k < 3 ? 0 : 1 + int(random() % 22), k % 2 == 1).h);
            }
            line(tag + " lookups", looked);
        }
        if (i < Within_Time_Pairs) {
            for (const engine::Error& error : benchsetup::computeInputCharts().errors)
                platform::MsgBox(error);
            engine::ChartRun.Within_Time_Done = 0;
            aspectgrids::Find_All_Aspects_Within_Time();
            line(tag + " within time", withinTimeHash());
        }
    }
    dumpAspectarian();
    Hash all;
    all << messages;
    line("messages " + std::to_string(messages.size()), all);
    return 0;
}
