// Verification of the shipped ephemeris tables: at random instants over 1750-2050 it reads
// every chart point 1-17 through the program's reader (engine::Ephemeris) and compares it
// with the Swiss Ephemeris library. Tabled values, and the declinations the reader derives
// (the Sun's and the Node's, from their longitudes and the Sun's latitude with the true
// obliquity), must agree with the library within 1"; the Earth's heliocentric longitude
// (the Sun's + 180) within 1" of that derivation made from the library's values, its
// distance from the library's own Earth printed. Daily motions of tabled values are
// checked within 2" per day.
//
// Usage: verify_ephemtables --tables <veskeph folder> [--instants N] [--seed S]
// Exit status 0 when everything agrees, 1 otherwise.
#include "engine/EphemerisAccess.h"
#include "tools/ephemtables/SweSource.h"
#include "tools/ephemtables/TableLayout.h"

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace ephemtables;

constexpr double Position_Tolerance = 1.0; // arc-seconds
constexpr double Motion_Tolerance = 2.0; // arc-seconds per day

struct Point {
    const char* name;
    std::int16_t body; // reader body number
    int sweBody;
};
constexpr Point Points[] = {
    { "Sun", 0, SE_SUN },
    { "Mercury", 2, SE_MERCURY },
    { "Venus", 3, SE_VENUS },
    { "Moon", 1, SE_MOON },
    { "Mars", 5, SE_MARS },
    { "Jupiter", 6, SE_JUPITER },
    { "Saturn", 7, SE_SATURN },
    { "Uranus", 8, SE_URANUS },
    { "Neptune", 9, SE_NEPTUNE },
    { "Pluto", 10, SE_PLUTO },
    { "Earth", 4, SE_EARTH },
    { "Chiron", 11, SE_CHIRON },
    { "Node", 15, SE_TRUE_NODE },
    { "Ceres", 16, SE_CERES },
    { "Pallas", 17, SE_PALLAS },
    { "Vesta", 19, SE_VESTA },
    { "Juno", 18, SE_JUNO },
};

// Largest difference seen for one point and coordinate, with where it happened.
struct Worst {
    std::string label;
    double tolerance;
    double arcsec = 0;
    double jd = 0;
    long checked = 0;
    void add(double differenceDegrees, double atJd)
    {
        ++checked;
        const double a = std::abs(differenceDegrees) * 3600.0;
        if (!(a <= arcsec)) { // NaN counts as worst
            arcsec = std::isnan(a) ? INFINITY : a;
            jd = atJd;
        }
    }
};

double angleDifference(double a, double b)
{
    double d = std::fmod(a - b, 360.0);
    if (d > 180)
        d -= 360;
    if (d < -180)
        d += 360;
    return d;
}

} // namespace

int main(int argc, char** argv)
{
    QString folder;
    long instants = 1000;
    unsigned seed = 1;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i];
        if (arg == "--tables")
            folder = QString::fromLocal8Bit(argv[i + 1]);
        else if (arg == "--instants")
            instants = std::stol(argv[i + 1]);
        else if (arg == "--seed")
            seed = static_cast<unsigned>(std::stoul(argv[i + 1]));
    }
    if (folder.isEmpty()) {
        std::fprintf(stderr, "usage: verify_ephemtables --tables <veskeph folder> [--instants N] [--seed S]\n");
        return 2;
    }

    engine::Ephemeris reader;
    engine::ObliquityMemo obliquities;
    for (std::int16_t n = 0; n <= 6; ++n) {
        const QString path = QDir(folder).filePath(QStringLiteral("ephem%1.dat").arg(n, 3, 10, QLatin1Char('0')));
        if (QFileInfo(path).isFile())
            if (const auto failure = reader.OpenFile(path, n))
                std::fprintf(stderr, "verify_ephemtables: %s\n", qPrintable(failure->text));
    }
    if (reader.loadedFileCount() == 0) {
        std::fprintf(stderr, "verify_ephemtables: no table file in %s\n", qPrintable(folder));
        return 1;
    }

    SweSession library(EPHEMTABLES_EPHE_DIR);
    std::mt19937_64 random(seed);
    std::uniform_real_distribution<double> instant(First_Used_Day, Last_Used_Day);

    std::vector<Worst> checks;
    std::vector<Worst> notes; // derived values against the library's own figure (printed only)
    auto slot = [](std::vector<Worst>& list, const std::string& label, double tolerance) -> Worst& {
        for (auto& w : list)
            if (w.label == label)
                return w;
        list.push_back({ label, tolerance });
        return list.back();
    };

    // The ends of the span (with a time zone's worth of margin) and random instants.
    const double ends[] = { First_Used_Day - 1, First_Used_Day, First_Used_Day + 0.37, Last_Used_Day - 0.63,
        Last_Used_Day, Last_Used_Day + 1 };
    const long endCount = static_cast<long>(std::size(ends));
    for (long i = 0; i < instants + endCount; ++i) {
        const double jd = i < endCount ? ends[i] : instant(random);
        for (const auto& p : Points) {
            const std::string name = p.name;
            if (p.body != 4) {
                // Geocentric longitude and its motion.
                double speed = 0;
                const double longitude = library.referenceLongitude(p.sweBody, jd, &speed);
                slot(checks, name + " longitude", Position_Tolerance)
                    .add(angleDifference(reader.GetValue(jd, p.body, 0, obliquities), longitude), jd);
                if (p.body != 1 && p.body != 15)
                    slot(notes, name + " longitude vs the library's with light deflection", 0)
                        .add(angleDifference(reader.GetValue(jd, p.body, 0, obliquities),
                                 library.apparentLongitudeWithDeflection(p.sweBody, jd)),
                            jd);
                if (p.body != 15) // the Node's motion is numeric in single precision
                    slot(checks, name + " longitude motion", Motion_Tolerance)
                        .add(reader.GetValue(jd, p.body, 8, obliquities) - speed, jd);

                // Declination.
                double declSpeed = 0;
                const double declination = library.referenceDeclination(p.sweBody, jd, &declSpeed);
                const float readDecl = reader.GetValue(jd, p.body, 3, obliquities);
                if (p.body == 0 || p.body == 15) {
                    slot(checks, name + " declination (derived, true obliquity)", Position_Tolerance)
                        .add(readDecl - declination, jd);
                    if (p.body == 0) {
                        const double latitude = library.referenceLatitude(p.sweBody, jd);
                        slot(checks, name + " latitude", Position_Tolerance)
                            .add(reader.GetValue(jd, 0, 1, obliquities) - latitude, jd);
                    }
                } else {
                    slot(checks, name + " declination", Position_Tolerance).add(readDecl - declination, jd);
                    slot(checks, name + " declination motion", Motion_Tolerance)
                        .add(reader.GetValue(jd, p.body, 11, obliquities) - declSpeed, jd);
                }
            }
            if (p.body == 0 || p.body == 1 || p.body == 15)
                continue; // no heliocentric values
            if (p.body == 4) {
                const double sun = library.referenceLongitude(SE_SUN, jd);
                slot(checks, name + " heliocentric longitude (Sun + 180)", Position_Tolerance)
                    .add(angleDifference(reader.GetValue(jd, 4, 4, obliquities), sun + 180.0), jd);
                slot(notes, name + " heliocentric longitude vs the library's Earth", 0)
                    .add(angleDifference(
                             reader.GetValue(jd, 4, 4, obliquities), library.referenceHelioLongitude(SE_EARTH, jd)),
                        jd);
                continue;
            }
            double helioSpeed = 0, latSpeed = 0;
            const double helio = library.referenceHelioLongitude(p.sweBody, jd, &helioSpeed);
            const double latitude = library.referenceHelioLatitude(p.sweBody, jd, &latSpeed);
            slot(checks, name + " heliocentric longitude", Position_Tolerance)
                .add(angleDifference(reader.GetValue(jd, p.body, 4, obliquities), helio), jd);
            slot(checks, name + " heliocentric longitude motion", Motion_Tolerance)
                .add(reader.GetValue(jd, p.body, 12, obliquities) - helioSpeed, jd);
            slot(checks, name + " heliocentric latitude", Position_Tolerance)
                .add(reader.GetValue(jd, p.body, 5, obliquities) - latitude, jd);
            slot(checks, name + " heliocentric latitude motion", Motion_Tolerance)
                .add(reader.GetValue(jd, p.body, 13, obliquities) - latSpeed, jd);
        }
    }

    int failed = 0;
    std::printf("%-58s %10s %10s  %s\n", "quantity", "max diff", "tolerance", "at JD (UT)");
    for (const auto& w : checks) {
        const bool bad = !(w.arcsec <= w.tolerance);
        failed += bad ? 1 : 0;
        std::printf(
            "%-58s %9.3f\" %9.1f\"  %.5f%s\n", w.label.c_str(), w.arcsec, w.tolerance, w.jd, bad ? "  FAILED" : "");
    }
    std::printf("\nDerived values against the library's own figure (information):\n");
    for (const auto& w : notes)
        std::printf("%-58s %9.3f\"             %.5f\n", w.label.c_str(), w.arcsec, w.jd);
    std::printf("\n%ld instants, %zu quantities: %zu passed, %d failed\n", instants + endCount, checks.size(),
        checks.size() - static_cast<std::size_t>(failed), failed);
    return failed == 0 ? 0 : 1;
}
