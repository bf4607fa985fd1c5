// The minor-body generator: integrator accuracy on Kepler orbits, element conversion and
// apparent places against the Swiss Ephemeris' own control bodies, the day-file layout, and
// the day files the build put into the program folder.
#include "tools/minorbodies/Bodies.h"
#include "tools/minorbodies/MinorBody.h"
#include "tools/minorbodies/Verification.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <swephexp.h>

using namespace minorbodies;

namespace {

constexpr double kArcsec = 1.0 / 3600.0;

double distance(const Vec3& a, const Vec3& b)
{
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

double length(const Vec3& a)
{
    return distance(a, Vec3 {});
}

double angleDiff(double a, double b)
{
    return std::fabs(std::remainder(a - b, 360.0));
}

const std::vector<OrbitalElements>& elementRows()
{
    static const std::vector<OrbitalElements> rows = [] {
        std::vector<OrbitalElements> r;
        std::string error;
        if (!readElementTable(MINORBODIES_ELEMENTS_CSV, r, error))
            ADD_FAILURE() << error;
        return r;
    }();
    return rows;
}

const OrbitalElements& elementsOf(const std::string& name)
{
    const OrbitalElements* el = findElements(elementRows(), name);
    if (!el)
        throw std::runtime_error("no elements for " + name);
    return *el;
}

// Reads record `index` of a day file: (first field - 100, longitude).
bool readRecord(const std::filesystem::path& file, int index, double& latitude, double& longitude)
{
    std::ifstream in(file, std::ios::binary);
    in.seekg(8L * index);
    unsigned char bytes[8];
    if (!in.read(reinterpret_cast<char*>(bytes), 8))
        return false;
    auto field = [&](int offset) {
        std::uint32_t bits = 0;
        for (int k = 3; k >= 0; --k)
            bits = (bits << 8) | bytes[offset + k];
        return static_cast<double>(std::bit_cast<float>(bits));
    };
    latitude = field(0) - 100;
    longitude = field(4);
    return true;
}

class SwissEphemeris : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string path = MINORBODIES_SWE_EPHE_DIR;
        swe_set_ephe_path(path.data());
    }
    void TearDown() override { swe_close(); }
};

} // namespace

// Two-body orbits (a near-circular one, a comet-like one close to the Sun, a distant one) run
// a century each way from the epoch; the dense output must stay on Kepler's ellipse.
TEST(RadauIntegrator, KeplerOrbitsStayOnTheirEllipseBothWays)
{
    const auto& h = radauSpacings();
    for (int k = 1; k < 8; ++k) { // the spacings are the zeros of P7 + P8 on [0, 1]
        const double x = 2 * h[k] - 1;
        double p0 = 1, p1 = x, p7 = 0;
        for (int n = 1; n < 8; ++n) {
            const double p2 = ((2 * n + 1) * x * p1 - n * p0) / (n + 1);
            p0 = p1;
            p1 = p2;
            if (n == 6)
                p7 = p1;
        }
        EXPECT_NEAR(p7 + p1, 0, 1e-14) << "spacing " << k;
    }

    auto kepler = [](double, const Vec3& r, const Vec3&) {
        const double r2 = r[0] * r[0] + r[1] * r[1] + r[2] * r[2];
        const double k = -kGmSun / (r2 * std::sqrt(r2));
        return Vec3 { k * r[0], k * r[1], k * r[2] };
    };
    for (const char* name : { "Ceres", "Icarus", "Sedna" }) {
        const OrbitalElements& el = elementsOf(name);
        RadauIntegrator integrator(kepler);
        const Trajectory path = integrator.integrate(
            el.epochJd, stateFromElements(el, kGmSun), el.epochJd - 36525, el.epochJd + 36525, 1.0);
        const double n = std::sqrt(kGmSun / std::pow(el.a, 3)) * 180 / M_PI; // degrees per day
        double worst = 0;
        for (double t = el.epochJd - 36525; t <= el.epochJd + 36525; t += 123.7) {
            OrbitalElements at = el;
            at.meanAnomaly = std::fmod(el.meanAnomaly + n * (t - el.epochJd), 360.0);
            const State expected = stateFromElements(at, kGmSun);
            worst = std::max(worst, distance(path.position(t), expected.r) / length(expected.r));
        }
        EXPECT_LT(worst, 0.01 * kArcsec * M_PI / 180) << name << ": " << path.steps() << " steps";
    }
}

// The planets' tables against the library, and the elements' state at the epoch against the
// library's own orbit of the control bodies (frames, units, the Kepler solution).
TEST_F(SwissEphemeris, PlanetTableAndElementStatesMatchTheLibrary)
{
    PlanetTable planets;
    std::string error;
    ASSERT_TRUE(planets.build(2459000, 2461000, error)) << error;
    ASSERT_EQ(planets.count(), perturbers().size()) << "missing: " << planets.missing();
    char serr[AS_MAXCH];
    for (std::size_t k = 0; k < planets.count(); ++k) {
        if (perturbers()[k].sweBody == SE_EARTH)
            continue; // the table holds the Earth-Moon barycentre
        for (double t = 2459003.3; t < 2460990; t += 97.1) {
            double x[6];
            ASSERT_GE(swe_calc(t, perturbers()[k].sweBody, heliocentricIcrfFlags(), x, serr), 0) << serr;
            EXPECT_LT(distance(planets.position(k, t), { x[0], x[1], x[2] }), 2e-8)
                << perturbers()[k].name << " at JD " << t;
        }
    }
    for (const ControlBody& c : controlBodies()) {
        const OrbitalElements& el = elementsOf(c.elementName);
        const State s = stateFromElements(el, kGmSun);
        double x[6];
        ASSERT_GE(swe_calc(el.epochJd, c.sweBody, heliocentricIcrfFlags() | SEFLG_SPEED, x, serr), 0) << serr;
        // 0.5" of the distance, and the velocity to 5e-6 of itself.
        EXPECT_LT(distance(s.r, { x[0], x[1], x[2] }) / length(s.r), 0.5 * kArcsec * M_PI / 180) << c.elementName;
        EXPECT_LT(distance(s.v, { x[3], x[4], x[5] }) / length(s.v), 5e-6) << c.elementName;
    }
}

// The whole chain (integration with the perturbers, light time, deflection, aberration,
// precession and nutation) on the five control bodies, 2000-2045, against the library's
// apparent geocentric and geometric heliocentric places of date.
TEST_F(SwissEphemeris, ControlBodiesAgreeWithTheLibraryNearTheEpoch)
{
    const int first = static_cast<int>(2451544.5 - kFirstDayJd); // 1 January 2000
    const int count = 16437; // to mid-2045
    PlanetTable planets;
    std::string error;
    ASSERT_TRUE(planets.build(kFirstDayJd + first - 10, kFirstDayJd + first + count + 10, error)) << error;
    DayFrames frames;
    frames.resize(kTotalDays);
    ASSERT_TRUE(frames.sampleEarth(first, count, error)) << error;
    frames.computeRotations(first, count);
    std::vector<int> days;
    for (int d = first; d < first + count; d += 61)
        days.push_back(d);

    for (const ControlBody& c : controlBodies()) {
        const IntegratedBody body = integrateBody(
            elementsOf(c.elementName), planets, kFirstDayJd + first - 2, kFirstDayJd + first + count + 2, c.sweBody);
        std::vector<DayPosition> ours, reference;
        for (const int d : days)
            ours.push_back(placeOfDay(body.path, frames[d]));
        ASSERT_TRUE(referencePlaces(c.sweBody, frames, days, reference, error)) << error;
        const PlaceErrors e = comparePlaces(ours, reference, days);
        EXPECT_LT(e.largest, 2.0) << c.elementName << ": geo " << e.geoLongitude << "\" / " << e.geoDeclination
                                  << "\", helio " << e.helioLongitude << "\" / " << e.helioLatitude << "\" (worst "
                                  << dayDate(e.worstDay) << ")";
    }
}

// Names, sizes, record order, the +100 on the first field, the split of the days between the
// two series, and a longitude that rounds up to 360 in single precision.
TEST(DayFiles, LayoutOfTheFourFiles)
{
    const auto folder = std::filesystem::temp_directory_path() / "minorbodies_layout_test";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::vector<DayPosition> days(kTotalDays);
    for (int d = 0; d < kTotalDays; ++d) {
        days[d].geoLongitude = std::fmod(d * 0.01, 360.0);
        days[d].geoDeclination = -23.44;
        days[d].helioLongitude = std::fmod(d * 0.001, 360.0);
        days[d].helioLatitude = d % 2 ? 0.0 : 5.5;
    }
    days[kTotalDays - 1].helioLongitude = 359.99999999;
    std::string error;
    ASSERT_TRUE(writeDayFiles(folder.string(), "]test", days, error)) << error;

    const std::vector<std::string> expectedNames
        = { "]test1750geo.eph", "]test1750helio.eph", "]test1900geo.eph", "]test1900helio.eph" };
    EXPECT_EQ(dayFileNames("]test"), expectedNames);
    EXPECT_EQ(std::filesystem::file_size(folder / "]test1750geo.eph"), 8u * 54786);
    EXPECT_EQ(std::filesystem::file_size(folder / "]test1750helio.eph"), 8u * 54786);
    EXPECT_EQ(std::filesystem::file_size(folder / "]test1900geo.eph"), 8u * 54788);
    EXPECT_EQ(std::filesystem::file_size(folder / "]test1900helio.eph"), 8u * 54788);

    struct Case {
        const char* file;
        int record;
        int day; // day counted from 1 January 1750
        bool geo;
    };
    const Case cases[] = {
        { "]test1750geo.eph", 0, 0, true },
        { "]test1750geo.eph", 54785, 54785, true },
        { "]test1900geo.eph", 0, 54786, true },
        { "]test1900geo.eph", 54787, 109573, true },
        { "]test1750helio.eph", 3, 3, false },
        { "]test1900helio.eph", 10, 54796, false },
    };
    for (const Case& c : cases) {
        double first = 0, longitude = 0;
        ASSERT_TRUE(readRecord(folder / c.file, c.record, first, longitude)) << c.file;
        const DayPosition& p = days[c.day];
        EXPECT_NEAR(first, c.geo ? p.geoDeclination : p.helioLatitude, 1e-5) << c.file << " record " << c.record;
        EXPECT_NEAR(longitude, c.geo ? p.geoLongitude : p.helioLongitude, 1e-4) << c.file << " record " << c.record;
    }
    double first = 0, longitude = 0;
    ASSERT_TRUE(readRecord(folder / "]test1900geo.eph", 5, first, longitude));
    EXPECT_FLOAT_EQ(static_cast<float>(first + 100), 76.56f); // -23.44 stored as 76.56
    ASSERT_TRUE(readRecord(folder / "]test1900helio.eph", 54787, first, longitude));
    EXPECT_EQ(longitude, 0.0) << "359.99999999 must not be stored as 360";
    std::filesystem::remove_all(folder);
}

// The build's own output: four files per body with elements, none for the three without, the
// two series joining smoothly, and a day near the epoch recomputed here.
TEST_F(SwissEphemeris, ShippedDayFilesInTheProgramFolder)
{
    const std::filesystem::path veskeph = std::filesystem::path(MINORBODIES_PROGRAM_DIR) / "veskeph";
    if (!std::filesystem::exists(veskeph / "]sedna1900geo.eph"))
        GTEST_SKIP() << "the day files have not been generated in " << veskeph;
    for (const ShippedBody& b : shippedBodies()) {
        const auto names = dayFileNames(b.fileStem);
        for (std::size_t k = 0; k < names.size(); ++k) {
            ASSERT_TRUE(std::filesystem::exists(veskeph / names[k])) << names[k];
            EXPECT_EQ(std::filesystem::file_size(veskeph / names[k]), k < 2 ? 8u * 54786 : 8u * 54788) << names[k];
        }
        // Across 31 December 1899 / 1 January 1900 the longitude moves like on the days around.
        for (const char* kind : { "geo", "helio" }) {
            double lat[4], lon[4];
            const std::string old = std::string(b.fileStem) + "1750" + kind + ".eph";
            const std::string now = std::string(b.fileStem) + "1900" + kind + ".eph";
            ASSERT_TRUE(readRecord(veskeph / old, 54784, lat[0], lon[0]));
            ASSERT_TRUE(readRecord(veskeph / old, 54785, lat[1], lon[1]));
            ASSERT_TRUE(readRecord(veskeph / now, 0, lat[2], lon[2]));
            ASSERT_TRUE(readRecord(veskeph / now, 1, lat[3], lon[3]));
            const double before = angleDiff(lon[1], lon[0]), join = angleDiff(lon[2], lon[1]),
                         after = angleDiff(lon[3], lon[2]);
            EXPECT_LT(join, 1.5 * std::max(before, after) + 1e-3) << now;
            EXPECT_LT(std::fabs(lat[2] - lat[1]),
                1.5 * std::max(std::fabs(lat[1] - lat[0]), std::fabs(lat[3] - lat[2])) + 1e-3)
                << now;
        }
    }
    for (const std::string& name : bodiesWithoutElements()) {
        std::string lower = name;
        for (char& ch : lower)
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        EXPECT_FALSE(std::filesystem::exists(veskeph / ("[" + lower + "1900geo.eph")));
        EXPECT_FALSE(std::filesystem::exists(veskeph / ("]" + lower + "1900geo.eph")));
    }

    // 15 August 2022 recomputed from the elements for a distant and a near body.
    const int day = static_cast<int>(2459806.5 - kFirstDayJd);
    PlanetTable planets;
    std::string error;
    ASSERT_TRUE(planets.build(kFirstDayJd + day - 20, kFirstDayJd + day + 20, error)) << error;
    DayFrames frames;
    frames.resize(kTotalDays);
    ASSERT_TRUE(frames.sampleEarth(day, 1, error)) << error;
    frames.computeRotations(day, 1);
    for (const char* name : { "Sedna", "Eros" }) {
        const ShippedBody* body = nullptr;
        for (const ShippedBody& b : shippedBodies())
            if (std::string(b.elementName) == name)
                body = &b;
        ASSERT_NE(body, nullptr);
        const IntegratedBody path
            = integrateBody(elementsOf(name), planets, kFirstDayJd + day - 5, kFirstDayJd + day + 5);
        const DayPosition p = placeOfDay(path.path, frames[day]);
        double lat = 0, lon = 0;
        ASSERT_TRUE(readRecord(veskeph / (std::string(body->fileStem) + "1900geo.eph"), day - 54786, lat, lon));
        EXPECT_NEAR(lon, p.geoLongitude, 1e-4) << name;
        EXPECT_NEAR(lat, p.geoDeclination, 1e-4) << name;
        ASSERT_TRUE(readRecord(veskeph / (std::string(body->fileStem) + "1900helio.eph"), day - 54786, lat, lon));
        EXPECT_NEAR(lon, p.helioLongitude, 1e-4) << name;
        EXPECT_NEAR(lat, p.helioLatitude, 1e-4) << name;
    }
}
