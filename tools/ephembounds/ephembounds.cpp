// The bounds on how the places of chart points 1-17 move and bend, measured on the shipped
// ephemeris tables and written as one source file (src/engine/EphemerisBounds.h). The
// aspectarian's day screens and minute searches and the station test rest on them: a bound
// too tight would drop or move an event without a word.
//
// Through the engine's own lookups of motions and places (engine::Coordinate_At's Motion
// and PrecisePlace) of the four coordinates of each point (the geocentric longitude and
// declination, the heliocentric longitude and latitude) it measures, at every hour the
// tables serve (1 January 1750 0h to 1 January 2050 23h UT):
//   - the speed, degrees a day: the largest motion; written a tenth above it;
//   - the change of the motion from one hour to the next, degrees a day per day (the
//     change times 24); written three times the largest;
// and at every seam of the tables the point reads (where a lookup passes from the
// polynomial of one centre sample to the next, midway between two samples):
//   - the step of the place across it, degrees, less its motion; written three times the
//     largest of the point's four coordinates.
// Each bound is rounded up to two significant digits. A coordinate that a point has but
// that never moves (the Earth's heliocentric latitude) is written with the smallest bound
// the file writes, 1e-6, so that the screens take it as known; 0 stands for a coordinate
// the point does not have.
//
// Usage: ephembounds --tables <veskeph folder> --out <file> [--threads N]
// The whole walk takes a few minutes on four threads.
#include "core/AppState.h"
#include "engine/Context.h"
#include "engine/EngineState.h"
#include "engine/EphemerisAccess.h"
#include "engine/PositionLookup.h"
#include "tools/ephembounds/BoundMeasures.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QString>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int Points = core::Juno_Point;
constexpr double Speed_Margin = 1.1, Change_Margin = 3, Seam_Margin = 3;
// The header's comments on the tables say these margins in words ("a tenth above", "three
// times"): change the words with a margin.
static_assert(Speed_Margin == 1.1 && Change_Margin == 3 && Seam_Margin == 3, "the tables' comments name the margins");
// The bound of a coordinate that is had but never moves.
constexpr double Least_Bound = 1e-6;

using ephembounds::Coordinate;
using ephembounds::Coordinates;

constexpr std::array<const char*, Points + 1> Names { "", "Sun", "Mercury", "Venus", "Moon", "Mars", "Jupiter",
    "Saturn", "Uranus", "Neptune", "Pluto", "Earth", "Chiron", "Node", "Ceres", "Pallas", "Vesta", "Juno" };

// The tables' quantities (engine/Ephemeris.h).
enum Quantity { Longitude = 0, Latitude = 1, Declination = 3, Helio_Longitude = 4, Helio_Latitude = 5, Node = 6 };

// The tables (body, quantity) a coordinate of point p is read from: its seams are theirs.
std::vector<std::pair<int, int>> tablesRead(int p, const Coordinate& c)
{
    const int body = engine::Ephem_Body_Of_Point(p);
    if (p == core::Node_Point)
        return c.helio() ? std::vector<std::pair<int, int>> {} : std::vector<std::pair<int, int>> { { 1, Node } };
    if (p == core::Earth_Point)
        return c.helio() && !c.second() ? std::vector<std::pair<int, int>> { { 0, Longitude } }
                                        : std::vector<std::pair<int, int>> {};
    if (c.helio())
        return { { body, c.second() ? Helio_Latitude : Helio_Longitude } };
    if (p == core::Sun_Point && c.second())
        return { { 0, Longitude }, { 0, Latitude } };
    return { { body, c.second() ? Declination : Longitude } };
}

// The largest of a figure, and where (Julian day, UT).
struct Largest {
    double value = -1; // below 0: never measured
    double jd = 0;
    void take(double v, double at)
    {
        if (v > value) {
            value = v;
            jd = at;
        }
    }
    void take(const Largest& other) { take(other.value, other.jd); }
};

struct Figures {
    std::array<std::array<Largest, 4>, Points + 1> speed, change;
    std::array<Largest, Points + 1> seam;
    std::array<std::array<bool, 4>, Points + 1> had {}; // a place given somewhere
    void take(const Figures& other)
    {
        for (int p = 1; p <= Points; ++p) {
            for (std::size_t c = 0; c < 4; ++c) {
                speed[p][c].take(other.speed[p][c]);
                change[p][c].take(other.change[p][c]);
                had[p][c] = had[p][c] || other.had[p][c];
            }
            seam[p].take(other.seam[p]);
        }
    }
};

// The hours first <= k < last (Julian day firstDay + k / 24), each change from hour k - 1.
Figures walkHours(engine::Context& context, double firstDay, long first, long last)
{
    Figures f;
    const engine::Zodiac tropical {};
    for (int p = 1; p <= Points; ++p)
        for (std::size_t c = 0; c < 4; ++c) {
            const Coordinate& co = Coordinates[c];
            std::optional<double> before;
            for (long k = first - 1; k < last; ++k) {
                const double jd = firstDay + double(k) / 24;
                const std::optional<double> m = engine::Coordinate_At(
                    context, tropical, jd, p, co.centre, co.component, engine::Quantity::Motion);
                if (m && k >= first) {
                    f.speed[p][c].take(std::fabs(*m), jd);
                    if (before)
                        f.change[p][c].take(std::fabs(*m - *before) * 24, jd);
                }
                if (k == first
                    && engine::Coordinate_At(
                        context, tropical, jd, p, co.centre, co.component, engine::Quantity::PrecisePlace))
                    f.had[p][c] = true;
                before = m;
            }
        }
    return f;
}

// The seams of point p's tables within the ephemeris's days (every table the reader
// loaded of each body and quantity the point reads), `part` of `parts` of them.
void walkSeams(engine::Context& context, int part, int parts, Figures& f)
{
    const auto& tables = context.reader().tables();
    for (int p = 1; p <= Points; ++p)
        for (const Coordinate& c : Coordinates)
            for (const auto& [body, quantity] : tablesRead(p, c))
                for (std::size_t t = 1; t < tables.size(); ++t) {
                    const engine::EphemTableHeader& table = tables[t];
                    if (table.Body != body || table.Quantity != quantity || !(table.Step > 0))
                        continue;
                    for (std::int32_t n = 3 + part; n + 4 < table.Sample_Count; n += parts) {
                        const std::optional<double> s = ephembounds::seamInstant(table, n);
                        if (!s)
                            continue;
                        if (const auto step = ephembounds::seamStep(context, p, c.centre, c.component, *s))
                            f.seam[p].take(*step, *s);
                    }
                }
}

// v times the margin, rounded up to two significant digits; 0 stays 0.
double bound(double v, double margin)
{
    const double x = v * margin;
    if (!(x > 0))
        return 0;
    const double unit = std::pow(10.0, std::floor(std::log10(x)) - 1);
    double rounded = std::ceil(x / unit - 1e-9) * unit;
    // The written text, read back, must not fall below x.
    char text[32];
    std::snprintf(text, sizeof text, "%.2g", rounded);
    if (std::strtod(text, nullptr) < x)
        rounded += unit;
    return rounded;
}

// `v` written with a printf format.
std::string printed(const char* format, double v)
{
    char text[40];
    std::snprintf(text, sizeof text, format, v);
    return text;
}

std::string number(double v)
{
    return printed("%.2g", v);
}

std::string exact(double v)
{
    return printed("%.17g", v);
}

// A margin as written in the header: its shortest text (1.1, 3).
std::string margin(double v)
{
    return printed("%g", v);
}

std::string measured(double v)
{
    return printed("%.3g", v);
}

// The file, clang-format's layout as written.
QByteArray headerText(const Figures& f, const QString& tables)
{
    std::string s;
    const auto line = [&s](const std::string& text) { s += text + "\n"; };
    line("#pragma once");
    line("// Generated by tools/ephembounds from the shipped ephemeris tables: do not edit. After a");
    line("// change of the tables, write it again (cmake --build build --target ephemeris_bounds);");
    line("// tests/engine/ephemeris_bounds_test.cpp checks each bound's margin on a sample of the tables;");
    line("// tests/aspectariancalc/bound_uses_long_test.cpp proves each use over every hour and seam.");
    line("//");
    line("// How fast the places of chart points 1-17 move and bend: of each point's four");
    line("// coordinates as engine::Coordinate_At gives their Motion and PrecisePlace (the geocentric");
    line("// longitude and declination, the heliocentric longitude and latitude; 0 where the point");
    line("// has no such coordinate), measured at every hour the tables serve (1 January 1750 0h to");
    line("// 1 January 2050 23h UT) and at every seam of their polynomials (where a lookup passes");
    line("// from one centre sample's polynomial to the next's). Each bound is its margin times the");
    line("// largest measured, rounded up to two significant digits; a coordinate that never moves");
    line("// (the Earth's heliocentric latitude) has the least bound, 1e-6, so that it counts as known.");
    line("// Tables measured: " + tables.toStdString() + ".");
    line("#include <array>");
    line("");
    line("namespace engine::bounds {");
    line("");
    line("// One value for each coordinate of a point.");
    line("struct Coordinates {");
    line("    double geoLongitude, geoSecond, helioLongitude, helioSecond;");
    line("};");
    line("");
    const auto table = [&](const char* comment1, const char* comment2, const char* name, double margin,
                           const std::array<std::array<Largest, 4>, Points + 1>& figure) {
        line(comment1);
        line(comment2);
        line(std::string("inline constexpr std::array<Coordinates, ") + std::to_string(Points + 1) + "> " + name
            + " { {");
        line("    { 0, 0, 0, 0 }, // (no point 0)");
        for (int p = 1; p <= Points; ++p) {
            std::string row = "    { ";
            std::string largest;
            for (std::size_t c = 0; c < 4; ++c) {
                const Largest& l = figure[p][c];
                const double b = l.value > 0 ? bound(l.value, margin) : f.had[p][c] ? Least_Bound : 0;
                row += number(b) + (c < 3 ? ", " : " },");
                largest += (c ? " " : "") + (l.value >= 0 ? measured(l.value) : std::string("-"));
            }
            line(row + " // " + Names[p] + ": " + largest);
        }
        line("} };");
        line("");
    };
    table("// How fast each coordinate moves, degrees a day: a tenth above the fastest motion (the",
        "// largest measured after each point's name).", "Speed", Speed_Margin, f.speed);
    table("// How fast each coordinate's motion changes, degrees a day per day: three times the largest",
        "// change from one hour to the next (times 24).", "Motion_Change", Change_Margin, f.change);
    line("// How far a point's places on the two sides of a seam lie apart (less their motion), degrees:");
    line("// three times the largest step of any of its coordinates at any seam.");
    line(std::string("inline constexpr std::array<double, ") + std::to_string(Points + 1) + "> Seam_Step {");
    line("    0, // (no point 0)");
    for (int p = 1; p <= Points; ++p)
        line("    " + number(bound(std::max(f.seam[p].value, 0.0), Seam_Margin)) + ", // " + Names[p] + ": "
            + measured(f.seam[p].value));
    line("};");
    line("");
    line("// The margins of the three.");
    line("inline constexpr double Speed_Margin = " + margin(Speed_Margin) + ", Change_Margin = " + margin(Change_Margin)
        + ", Seam_Margin = " + margin(Seam_Margin) + ";");
    line("");
    line("// Where each largest figure was measured (Julian day, UT; of a change, its later hour; 0");
    line("// where none was): the test looks there first.");
    const auto at = [&](const char* name, const std::array<std::array<Largest, 4>, Points + 1>& figure) {
        line(std::string("inline constexpr std::array<Coordinates, ") + std::to_string(Points + 1) + "> " + name
            + " { {");
        line("    { 0, 0, 0, 0 }, // (no point 0)");
        for (int p = 1; p <= Points; ++p) {
            std::string row = "    { ";
            for (std::size_t c = 0; c < 4; ++c)
                row += (figure[p][c].value > 0 ? exact(figure[p][c].jd) : std::string("0")) + (c < 3 ? ", " : " },");
            line(row + " // " + Names[p]);
        }
        line("} };");
    };
    at("Fastest_At", f.speed);
    at("Largest_Change_At", f.change);
    line(std::string("inline constexpr std::array<double, ") + std::to_string(Points + 1) + "> Largest_Seam_At {");
    line("    0, // (no point 0)");
    for (int p = 1; p <= Points; ++p)
        line("    " + (f.seam[p].value > 0 ? exact(f.seam[p].jd) : std::string("0")) + ", // " + Names[p]);
    line("};");
    line("");
    line("} // namespace engine::bounds");
    return QByteArray::fromStdString(s);
}

} // namespace

int main(int argc, char** argv)
{
    QString folder, out;
    int threads = int(std::max(1u, std::min(8u, std::thread::hardware_concurrency())));
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i];
        if (arg == "--tables")
            folder = QString::fromLocal8Bit(argv[i + 1]);
        else if (arg == "--out")
            out = QString::fromLocal8Bit(argv[i + 1]);
        else if (arg == "--threads")
            threads = std::clamp(std::atoi(argv[i + 1]), 1, 64);
    }
    if (folder.isEmpty() || out.isEmpty()) {
        std::fprintf(stderr, "usage: ephembounds --tables <veskeph folder> --out <file> [--threads N]\n");
        return 2;
    }

    // The tables as the program loads them, every day of the 1750 set served.
    auto& loaded = engine::Loaded;
    loaded.EphemTables.Ephemeris_Object = std::make_unique<engine::Ephemeris>();
    QStringList files;
    for (std::int16_t n = 0; n <= 6; ++n) {
        const QString path = QDir(folder).filePath(QStringLiteral("ephem%1.dat").arg(n, 3, 10, QLatin1Char('0')));
        if (!QFileInfo(path).isFile())
            continue;
        if (const auto failure = loaded.EphemTables.Ephemeris_Object->OpenFile(path, n)) {
            std::fprintf(stderr, "ephembounds: %s\n", qPrintable(failure->text));
            return 1;
        }
        files << QStringLiteral("%1 (%2 bytes)").arg(QFileInfo(path).fileName()).arg(QFileInfo(path).size());
    }
    if (files.isEmpty()) {
        std::fprintf(stderr, "ephembounds: no table file in %s\n", qPrintable(folder));
        return 1;
    }
    loaded.Ephem_Folder_Found = 1;
    loaded.Ephem_1750_Loaded = 1;

    // The hours of the days served, in one slice per thread.
    const double firstDay = loaded.EphemDays.Ephem_First_Day;
    const long hours = long(core::Num_Ephem_Days) * 24;
    std::vector<std::unique_ptr<engine::Context>> contexts;
    for (int t = 0; t < threads; ++t)
        contexts.push_back(std::make_unique<engine::Context>(engine::Context::Reader::OwnCopy));
    std::vector<Figures> parts(static_cast<std::size_t>(threads));
    std::vector<std::thread> running;
    for (int t = 0; t < threads; ++t)
        running.emplace_back([&, t] {
            Figures& f = parts[std::size_t(t)];
            f = walkHours(*contexts[std::size_t(t)], firstDay, hours * t / threads, hours * (t + 1) / threads);
            walkSeams(*contexts[std::size_t(t)], t, threads, f);
        });
    for (std::thread& t : running)
        t.join();
    Figures all;
    for (const Figures& f : parts)
        all.take(f);

    QSaveFile file(out);
    if (!file.open(QIODevice::WriteOnly) || file.write(headerText(all, files.join(QStringLiteral(", ")))) < 0
        || !file.commit()) {
        std::fprintf(stderr, "ephembounds: cannot write %s: %s\n", qPrintable(out), qPrintable(file.errorString()));
        return 1;
    }
    std::printf("ephembounds: %s written (%ld hours, %d threads)\n", qPrintable(out), hours, threads);
    return 0;
}
