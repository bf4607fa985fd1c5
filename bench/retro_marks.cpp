// Whether the retrograde marks ("R") of the geocentric longitudes of points 1-17 agree with
// the motion the station search times stations on (engine::Coordinate_At's Motion), and with the
// Swiss Ephemeris library's speed: a measuring program run by hand (not a benchmark and not
// a test; nothing of it ships).
//
// It looks at two sets of instants: instants spread at random over the tables' years, and
// instants close to every turn of each point's motion from 1975 to 2024 (found hour by
// hour on that motion, then spread at random within two hours of the turn, twelve
// for the Node). For each it prints how many marks disagree with the sign of the station
// motion (a motion of 0 counting as direct, as the station search counts it), how many
// disagree with the sign of the library's speed, and the largest lookup motion (degrees a
// day) among the marks that disagree with the station motion.
//
// --from-1750 1 loads the tables' days before 1900 as Data > 1750-1900 Ephemeris does, and
// spreads the random instants over 1750-2049.
//
//   retro_marks [--random 200000 (instants)] [--near 40 (instants a turn)] [--from 1975] [--to 2024]
//               [--from-1750 1]
#include "core/AppState.h"
#include "engine/Context.h"
#include "engine/DayFileLoaders.h"
#include "engine/EngineState.h"
#include "engine/EphemerisAccess.h"
#include "engine/Interpolation.h"
#include "engine/PositionLookup.h"
#include "engine/StationTiming.h"
#include "platform/ProgramFolder.h"
#include "tools/ephemtables/SweSource.h"

#include <QString>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <random>
#include <swephexp.h>
#include <vector>

namespace {

// The library's body of each point 1-17 (the Earth has no geocentric longitude).
constexpr std::array<int, 18> Swe_Body { -1, SE_SUN, SE_MERCURY, SE_VENUS, SE_MOON, SE_MARS, SE_JUPITER, SE_SATURN,
    SE_URANUS, SE_NEPTUNE, SE_PLUTO, -1, SE_CHIRON, SE_TRUE_NODE, SE_CERES, SE_PALLAS, SE_VESTA, SE_JUNO };

struct Tally {
    long looked = 0;
    long againstMotion = 0;
    long againstLibrary = 0;
    long motionAgainstLibrary = 0;
    double largestDisagreeing = 0; // the lookup motion's size where the mark and the motion disagree
    long below[4] = {}; // lookup motions smaller than 1e-4, 1e-3, 0.01, 0.02 degree a day
};
constexpr double Below[4] = { 1e-4, 1e-3, 0.01, 0.02 };

std::array<Tally, 18> tallies;

double libraryspeed(double jdUt, int point)
{
    double xx[6] = {};
    char error[256] = {};
    swe_calc_ut(jdUt, Swe_Body[std::size_t(point)], SEFLG_SWIEPH | SEFLG_SPEED, xx, error);
    return xx[3];
}

// The context of the lookups (the loaded reader), and the positions they write: the
// program's own.
engine::Context& context()
{
    static engine::Context own;
    return own;
}
engine::PointPositions& positions()
{
    static engine::PointPositions own;
    return own;
}

// The geocentric motion in longitude the station search times stations on.
std::optional<double> geoMotion(double jd, int point)
{
    return engine::Coordinate_At(context(), engine::Zodiac {}, jd, point, engine::Centre::Geo,
        engine::Component::Longitude, engine::Quantity::Motion);
}

void look(double jd, int point)
{
    const auto motion = geoMotion(jd, point);
    if (!motion)
        return;
    // The mark blanked first: the lookup writes an "R" only where the point goes back.
    engine::setPointMark(positions().Natal_House_Text, point, QLatin1Char(' '));
    if (!engine::Get_Positions(context(), engine::Zodiac {}, jd, engine::Centre::Geo, engine::onePoint(point),
            engine::LookupTarget::into(positions())))
        return;
    float value = 0, lookupMotion = 0;
    context().reader().GetValueAndMotion(
        jd, engine::Ephem_Body_Of_Point(std::int16_t(point)), 0, value, lookupMotion, context().obliquities);
    const bool marked = positions().Natal_House_Text.at(point - 1) == QLatin1Char('R');
    const bool library = libraryspeed(jd, point) < 0;
    Tally& t = tallies[std::size_t(point)];
    ++t.looked;
    for (int k = 0; k < 4; ++k)
        t.below[k] += std::fabs(lookupMotion) < Below[k] ? 1 : 0;
    if (marked != (*motion < 0)) {
        ++t.againstMotion;
        t.largestDisagreeing = std::max(t.largestDisagreeing, double(std::fabs(lookupMotion)));
    }
    if (marked != library)
        ++t.againstLibrary;
    if ((*motion < 0) != library)
        ++t.motionAgainstLibrary;
}

void report(const char* title)
{
    std::printf("%s\n%-6s %9s %14s %15s %16s %20s   %s\n", title, "point", "marks", "vs. stations", "vs. library",
        "stations vs. lib", "largest |lookup m.|", "|lookup m.| < 1e-4, 1e-3, 0.01, 0.02");
    for (int p = 1; p <= core::Juno_Point; ++p) {
        const Tally& t = tallies[std::size_t(p)];
        if (t.looked == 0)
            continue;
        std::printf("%-6d %9ld %14ld %15ld %16ld %20.6f   %ld %ld %ld %ld\n", p, t.looked, t.againstMotion,
            t.againstLibrary, t.motionAgainstLibrary, t.largestDisagreeing, t.below[0], t.below[1], t.below[2],
            t.below[3]);
    }
    tallies = {};
}

} // namespace

int main(int argc, char** argv)
{
    long randomInstants = 200000;
    int near = 40, from = 1975, to = 2024;
    bool from1750 = false;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--random"))
            randomInstants = std::atol(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--near"))
            near = std::atoi(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--from"))
            from = std::atoi(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--to"))
            to = std::atoi(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--from-1750"))
            from1750 = !std::strcmp(argv[i + 1], "1");
    }
    platform::setProgramFolder(QStringLiteral(CALVORIN_BENCH_PROGRAM_DIR));
    engine::Open_Ephem_Files();
    engine::dimensionEphemDayArrays();
    engine::Loaded.Ephem_Folder_Found = 1;
    if (from1750)
        engine::Loaded.Ephem_1750_Loaded = 1;
    const ephemtables::SweSession library;
    std::mt19937_64 random(99);

    // 1900-01-01 (or 1750-01-01) to 2049-12-31.
    std::uniform_real_distribution<double> anyInstant(from1750 ? 2360234.5 : 2415020.5, 2469807.5);
    for (long k = 0; k < randomInstants; ++k) {
        const double jd = anyInstant(random);
        for (int p = 1; p <= core::Juno_Point; ++p)
            if (Swe_Body[std::size_t(p)] >= 0)
                look(jd, p);
    }
    report(from1750 ? "Random instants, 1750-2049" : "Random instants, 1900-2049");

    const double start = 2415020.5 + (from - 1900) * 365.25, end = 2415020.5 + (to + 1 - 1900) * 365.25;
    long turns = 0;
    for (int p = 1; p <= core::Juno_Point; ++p) {
        if (Swe_Body[std::size_t(p)] < 0 || p == core::Sun_Point || p == core::Moon_Point)
            continue;
        const double spread = p == core::Node_Point ? 0.5 : 2.0 / 24;
        std::uniform_real_distribution<double> offset(-spread, spread);
        std::optional<double> before = geoMotion(start, p);
        for (double jd = start + 1.0 / 24; jd < end; jd += 1.0 / 24) {
            const std::optional<double> now = geoMotion(jd, p);
            if (before && now && (*before < 0) != (*now < 0)) {
                ++turns;
                for (int k = 0; k < near; ++k)
                    look(jd + offset(random), p);
            }
            before = now;
        }
    }
    std::printf("\n%ld turns of the motion, %d-%d\n", turns, from, to);
    report("Instants near the turns");
    return 0;
}
