// Cost of the aspectarian: the one-day event finder for one day and pass with the 17
// standard bodies (points 1-17) and every event switched on, on hourly tables sampled from
// the ephemeris tables of the build's program folder (an ordinary day and a day with a
// station, timed where the body's motion changes sign; each event's minute found on the
// places, as the run finds it); and a whole run over one year, both passes, every event
// on, of the ten planets and of every body (points 1-17), a new year at every iteration.
// With --reference=<bench_aspectarian of an earlier build> it runs both in turn and prints
// each one's medians beside the other's (EarlierBuild.h).
#include "aspectariancalc/AspectarianCalcState.h"
#include "aspectariancalc/AspectarianRun.h"
#include "aspectariancalc/EventFinder.h"
#include "bench/BenchSetup.h"
#include "bench/EarlierBuild.h"
#include "core/AppState.h"
#include "engine/EngineState.h"
#include "engine/PositionLookup.h"
#include "engine/StationTiming.h"

#include <algorithm>
#include <benchmark/benchmark.h>

namespace {

constexpr int N = core::Num_Points;

struct SampledDay {
    aspectariancalc::HourTable longitude {}, declination {};
    double jd = 0;
};

// The geocentric (or heliocentric) hourly tables of points 1..17 for the day at jd (0h UT).
SampledDay sampleDay(double jd, bool helio)
{
    SampledDay day;
    day.jd = jd;
    engine::PointPositions positions;
    for (int h = 0; h <= 24; ++h) {
        for (int p = 1; p <= 17; ++p) {
            engine::Get_Positions(benchsetup::context(), engine::Zodiac {}, jd + h / 24.0,
                helio ? engine::Centre::Helio : engine::Centre::Geo, engine::onePoint(p),
                engine::LookupTarget::into(positions));
            day.longitude[std::size_t(p)][std::size_t(h)] = positions.Planet_Long[std::size_t(p)];
            day.declination[std::size_t(p)][std::size_t(h)] = positions.Planet_Decl[std::size_t(p)];
        }
    }
    return day;
}

aspectariancalc::EventOptions everythingOn()
{
    aspectariancalc::EventOptions o;
    o.chkChangeDirection = o.chkChangeSign = o.chkChangeNS_SN = true;
    o.chkAspects.fill(true);
    return o;
}

void runFinder(benchmark::State& state, double jd, bool helio)
{
    benchsetup::openProgramFolderEphemeris();
    const SampledDay day = sampleDay(jd, helio);
    const QString transit = QString(17, QLatin1Char('1')).leftJustified(N, QLatin1Char('0'));
    const QString natal(N, QLatin1Char('0'));
    const aspectariancalc::PointValues none {};
    const aspectariancalc::EventOptions options = everythingOn();
    aspectariancalc::DayInput in { .Station_Table = day.longitude,
        .Station_Table_2 = day.declination,
        .Helio_Pass = helio ? 1 : 0,
        .Chart_JD = day.jd,
        .Transit_Selection = transit,
        .Natal_Selection = natal,
        .Natal_Long = none,
        .Natal_Decl = none,
        .Planet_Names = core::Tables.Planet_Names,
        .Options = options };
    // Directions at the start of the day, as the run sets them.
    std::array<std::int16_t, N + 1> start {};
    for (int p = 1; p <= 17; ++p) {
        const double d = day.longitude[std::size_t(p)][1] - day.longitude[std::size_t(p)][0];
        start[std::size_t(p)] = (d > -1 && d < 0) || d > 358 ? 0 : 1;
    }
    aspectariancalc::PointValues bounds {};
    for (int p = 1; p <= 17; ++p)
        bounds[std::size_t(p)] = engine::Longitude_Motion_Change_Bound(p);
    in.Motion_Change_Bound = &bounds;
    engine::PointPositions positions; // what the longitude lookups write
    std::size_t lines = 0;
    for (auto _ : state) {
        // The lookups as the run makes them, with the memos of the context.
        engine::Context& context = benchsetup::context();
        const aspectariancalc::MotionLookup motion = aspectariancalc::geoMotionLookup(context, engine::Zodiac {});
        const aspectariancalc::PlaceLookup place = aspectariancalc::precisePlaceLookup(context, engine::Zodiac {});
        auto count = start;
        const QStringList found = aspectariancalc::Find_Day_Events(
            in, count, aspectariancalc::geoLongitudeLookup(context, engine::Zodiac {}, positions), motion, place);
        lines = std::size_t(found.size());
        benchmark::DoNotOptimize(found);
    }
    state.counters["lines"] = double(lines);
}

// 5 March 2008, geocentric and heliocentric.
void BM_FindDayEvents_Geo(benchmark::State& state)
{
    runFinder(state, 2454530.5, false);
}
BENCHMARK(BM_FindDayEvents_Geo);
void BM_FindDayEvents_Helio(benchmark::State& state)
{
    runFinder(state, 2454530.5, true);
}
BENCHMARK(BM_FindDayEvents_Helio);
// 28 January 2008: Mercury turns retrograde.
void BM_FindDayEvents_GeoStationDay(benchmark::State& state)
{
    runFinder(state, 2454493.5, false);
}
BENCHMARK(BM_FindDayEvents_GeoStationDay);

// A whole run over one year, both passes, every event on: the year of iteration k, from a
// fixed scattered list of 1901-2048, so every iteration runs a new year. The number of
// iterations is fixed, so every measurement runs the same eight years. The natal places are
// those of a chart pair of the benchmark's own that no computation filled (no transit-natal
// point is selected).
void runYears(benchmark::State& state, int lastPoint)
{
    benchsetup::openProgramFolderEphemeris();
    engine::ChartPair chart;
    aspectariancalc::AspectarianRequest request;
    request.Transit_Selection = QString(lastPoint, QLatin1Char('1')).leftJustified(N, QLatin1Char('0'));
    request.Options = everythingOn();
    request.Natal = aspectariancalc::natalPlacesOf(chart.Results);
    request.Planet_Names = core::Tables.Planet_Names;
    aspectariancalc::AspectarianRunState run;
    std::int64_t lines = 0, k = 0;
    for (auto _ : state) {
        const QString year = QString::number(1901 + (k++ * 61) % 148);
        request.Range
            = aspectariancalc::Read_Range({ "1", "1", year, "12", "31", year }, core::Run.Day_Month_Order).range;
        aspectariancalc::Run_Aspectarian_Passes(benchsetup::context(), request, run, chart.Positions, {});
        lines += run.Lists.Geo_Event_Count + run.Lists.Helio_Event_Count;
    }
    state.counters["lines a year"] = double(lines) / double(std::max<std::int64_t>(k, 1));
}

// The Sun to Pluto.
void BM_AspectarianYearTenPlanets(benchmark::State& state)
{
    runYears(state, 10);
}
BENCHMARK(BM_AspectarianYearTenPlanets)->Unit(benchmark::kMillisecond)->Iterations(8);

// Every body of the aspectarian's standard choice: points 1-17, the Sun to Juno.
void BM_AspectarianYearEveryBody(benchmark::State& state)
{
    runYears(state, 17);
}
BENCHMARK(BM_AspectarianYearEveryBody)->Unit(benchmark::kMillisecond)->Iterations(8);

} // namespace

CALVORIN_EARLIER_BUILD_MAIN()
