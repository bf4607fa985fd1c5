// The ephemeris table reader against small synthetic table files.
#include "engine/Ephemeris.h"
#include "engine/EphemerisAccess.h"
#include "engine/Obliquity.h"
#include "engine/VectorUnit.h"
#include "platform/Message.h"
#include "platform/RuntimeError.h"
#include "tests/engine/EphemTableFiles.h"
#include "tests/kit/UiScript.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <random>

using engine::Ephemeris;
using engine::No_Value;
using namespace ephemtest;

namespace {

constexpr double Start = 2451540.5;
constexpr float Unit = static_cast<float>(Linear_Unit); // degrees per unit of v

// Angular distance in degrees, for values that may come out as 0 or 360.
double angular(double a, double b)
{
    double d = std::fmod(std::abs(a - b), 360.0);
    return std::min(d, 360.0 - d);
}

// The plain path and each vector unit this build and processor offer.
std::vector<engine::VectorUnit> vectorUnitsHere()
{
    std::vector<engine::VectorUnit> units { engine::VectorUnit::None };
    if (engine::haveVectorUnit)
        units.push_back(engine::VectorUnit::Sse2);
    if (engine::widestVectorUnit() == engine::VectorUnit::Avx2)
        units.push_back(engine::VectorUnit::Avx2);
    return units;
}

// The Sun's longitude and latitude and the Moon's node (steps of a day), the Moon's
// longitude in half days and Mars's declination in two days.
std::vector<Table> mixedStepTables()
{
    Table moon
        = circularTable("MOO", 0, 800, [](int k) { return std::fmod(13.17 * k * 0.5 + 5 * std::sin(k * 0.3), 360.0); });
    moon.step = 0.5;
    Table mars = linearTable("MAR", 3, 200, [](int k) { return 24 * std::sin(k * 0.04) + 1e-3 * k; });
    mars.step = 2;
    return { circularTable(
                 "SUN", 0, 400, [](int k) { return std::fmod(280 + k * 0.9856 + std::sin(k * 0.02), 360.0); }),
        linearTable("SUN", 1, 400, [](int k) { return 0.0002 * std::sin(k * 0.1); }),
        circularTable("MOO", 6, 400, [](int k) { return std::fmod(360.2 - 0.053 * k, 360.0); }), moon, mars };
}

// Puts the widest unit back when a test that chose one ends, however it ends.
struct RestoreVectorUnit {
    ~RestoreVectorUnit() { engine::vectorUnit = engine::widestVectorUnit(); }
};

class EphemerisTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QString write(const QString& name, const FileSpec& spec) { return writeBytes(name, fileBytes(spec)); }
    QString writeBytes(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(writeFile(path, bytes));
        return path;
    }
    // A reader with one file holding the given tables.
    void open(Ephemeris& reader, std::vector<Table> tables, double startDay = Start, double endDay = Start + 400)
    {
        FileSpec spec;
        spec.startDay = startDay;
        spec.endDay = endDay;
        spec.tables = std::move(tables);
        say(reader.OpenFile(write(QStringLiteral("ephem000.dat"), spec), 0));
        ASSERT_EQ(reader.loadedFileCount(), 1) << qPrintable(ui.messageLog());
    }

    QTemporaryDir dir;
    kit::UiScript ui;
    // The obliquities of date the lookups keep (as an engine context keeps them).
    engine::ObliquityMemo obliquities_;

    // The reader shows nothing: what it returns or leaves is shown here as the program
    // shows it (the caller of OpenFile; the shell, for a calculation error, once the
    // action's work is done), so the messages read as the user sees them.
    static void say(const std::optional<engine::Error>& error)
    {
        if (error)
            platform::MsgBox(*error);
    }
    // The messages so far, with the calculation error `reader` kept.
    const QList<kit::MessageRecord>& shown(Ephemeris& reader)
    {
        say(engine::takeCalcError(reader));
        return ui.messages();
    }
};

TEST(EphemerisWords, SampleWordsReadAsTheirTop30Bits)
{
    struct Case {
        std::uint32_t word;
        std::int64_t value;
    };
    const Case cases[] = {
        { 3u, 0 },
        { 0xFFFFFFFFu, (std::int64_t(1) << 30) - 1 },
        { 0x7FFFFFFFu, 0x1FFFFFFF },
        { 0x80000003u, 0x20000000 },
        { 4u, 0 }, // low bits not both set: one unit low
        { 7u, 1 },
        { 8u, 1 },
        // Words whose 32-bit subtraction would overflow read without failing.
        { 0x80000000u, 0x20000000 },
        { 0x80000001u, 0x20000000 },
        { 0x80000002u, 0x20000000 },
        { word(123456789), 123456789 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(Ephemeris::sampleValue(c.word), c.value) << std::hex << "word 0x" << c.word;
}

TEST_F(EphemerisTest, OverflowWordsGiveAValueWithoutMessage)
{
    Ephemeris reader;
    Table t = linearTable("MOO", 3, 10, [](int) { return 0.0; });
    t.words.assign(10, 0x80000000u); // v = 2^29: 0 degrees from the -512 offset
    open(reader, { t });
    EXPECT_FLOAT_EQ(reader.GetValue(Start + 4.2, 1, 3, obliquities_), 0.0f);
    EXPECT_TRUE(shown(reader).isEmpty()) << qPrintable(ui.messageLog());
}

TEST_F(EphemerisTest, CircularScaleAndTheWrapAt360)
{
    Ephemeris reader;
    Table half = circularTable("SUN", 0, 9, [](int) { return 0.0; });
    half.words.assign(9, word(std::int64_t(1) << 29));
    // The Moon's longitude steps from v = 2^30 - 3 up through 0.
    Table wrap;
    wrap.code = "MOO";
    for (std::int64_t v : { 1073741821ll, 1073741822ll, 1073741823ll, 0ll, 1ll, 2ll, 3ll })
        wrap.words.push_back(word(v));
    open(reader, { half, wrap });
    EXPECT_NEAR(reader.GetValue(Start + 4, 0, 0, obliquities_), 180.0, 1e-4);
    for (double p = -0.5; p <= 0.5; p += 0.1)
        EXPECT_LT(angular(reader.GetValue(Start + 3 + p, 1, 0, obliquities_), 0.0), 1e-4) << "p " << p;
}

TEST_F(EphemerisTest, LongitudesAcross360InterpolateWithoutJump)
{
    Ephemeris reader;
    const double samples[] = { 357, 358, 359, 0, 1, 2, 3 };
    open(reader, { circularTable("SUN", 0, 7, [&](int k) { return samples[k]; }) });
    EXPECT_NEAR(reader.GetValue(Start + 3, 0, 0, obliquities_), 0.0, 1e-4);
    EXPECT_NEAR(reader.GetValue(Start + 2.5, 0, 0, obliquities_), 359.5, 1e-4); // a negative sum brought up
    EXPECT_NEAR(reader.GetValue(Start + 3.5, 0, 0, obliquities_), 0.5, 1e-4);
    EXPECT_NEAR(reader.GetValue(Start + 3, 0, 8, obliquities_), 1.0, 1e-4);
}

TEST_F(EphemerisTest, NonCircularTableIsNeverWrapped)
{
    Ephemeris reader;
    Table below = linearTable("MOO", 3, 10, [](int k) { return 0.4 * k; });
    Table negative = linearTable("MER", 3, 10, [](int k) { return -10.0 - k; });
    open(reader, { below, negative });
    EXPECT_NEAR(reader.GetValue(Start + 3, 1, 3, obliquities_), 1.2, 1e-5);
    EXPECT_NEAR(reader.GetValue(Start + 3.5, 1, 3, obliquities_), 1.4, 1e-5);
    EXPECT_NEAR(reader.GetValue(Start + 3.5, 1, 11, obliquities_), 0.4, 2e-5);
    EXPECT_NEAR(reader.GetValue(Start + 4, 2, 3, obliquities_), -14.0, 1e-5); // stays negative
}

TEST_F(EphemerisTest, PolynomialOfDegreeSixIsReproduced)
{
    // f(t) = sum a_j (t - 6)^j over 13 samples: each seven-sample window holds it exactly.
    const double a[] = { 1, 0.3, -0.02, 0.004, -0.0005, 0.00003, -0.000002 };
    auto f = [&](double t) {
        double sum = 0, power = 1;
        for (double c : a) {
            sum += c * power;
            power *= t - 6;
        }
        return sum;
    };
    auto df = [&](double t) {
        double sum = 0, power = 1;
        for (int j = 1; j < 7; ++j) {
            sum += j * a[j] * power;
            power *= t - 6;
        }
        return sum;
    };
    // Steps of a power of two days (whose quotients are taken as products) and others.
    for (const double step : { 2.0, 0.5, 3.0, 0.3 }) {
        Ephemeris reader;
        open(reader,
            { linearTable(
                "VEN", 5, 13, [&](int k) { return f(k); }, step) });
        // Centred windows (|p| <= 0.5), where the truncated quotients cost a few units at most.
        for (double t : { 3.0, 3.45, 5.5, 6.3, 8.625, 9.0 }) {
            SCOPED_TRACE(testing::Message() << "step " << step << ", sample " << t);
            EXPECT_NEAR(reader.GetValue(Start + t * step, 3, 5, obliquities_), f(t), 2e-5);
            EXPECT_NEAR(reader.GetValue(Start + t * step, 3, 13, obliquities_), df(t) / step, 2e-5 / step); // per day
        }
    }
}

TEST_F(EphemerisTest, QuotientsAreTruncatedBeforeTheyAreMultiplied)
{
    Ephemeris reader;
    Table t;
    t.code = "MAR";
    t.quantity = 5;
    t.scale = linearScale(Linear_Unit);
    for (int k = 0; k < 9; ++k)
        t.words.push_back(word((std::int64_t(1) << 29) + 1000 * k));
    open(reader, { t });
    // Centre on sample 4, half a step later: motion (c1 + 3 c3 p^2) per step.
    const float motion = reader.GetValue(Start + 4.5, 5, 13, obliquities_);
    const auto& table = reader.tables()[1].lastCoefficients();
    ASSERT_EQ(table.Coeff_Centre, 4);
    EXPECT_FLOAT_EQ(table.Taylor_Coeffs[1], 1000 * Unit);
    EXPECT_FLOAT_EQ(table.Taylor_Coeffs[3], static_cast<float>(-2.0 / 3.0 * Unit)); // 4000 div 6 = 666
    for (int k : { 2, 4, 5, 6 })
        EXPECT_EQ(table.Taylor_Coeffs[k], 0.0f) << "c" << k;
    EXPECT_NEAR(motion, (1000 - 2.0 * 0.25) * Unit, 1e-9);
}

// The coefficients are the whole-number formulas of the seven samples, their quotients
// truncated toward zero, however the reader forms them: over stencils whose sums and
// differences lie on, just beside and far from the divisors' multiples, of either sign
// and up to the largest the 30-bit samples allow, in a linear and a circular table, on
// every vector unit and without one.
TEST_F(EphemerisTest, CoefficientsAreTheWholeNumberFormulasOfTheSamples)
{
    constexpr int Count = 3000;
    constexpr std::int64_t Top = std::int64_t(1) << 30;
    std::mt19937_64 random(20261215);
    std::vector<std::int64_t> samples(Count);
    for (int k = 0; k < Count; ++k) {
        // Multiples of 720 (every divisor divides it) give whole quotients; one unit either
        // side, or anything, gives the others.
        const std::int64_t onGrid = std::int64_t(random() % std::uint64_t(Top / 720)) * 720;
        const int kind = int(random() % 4);
        const std::int64_t v = kind == 3 ? std::int64_t(random() % std::uint64_t(Top)) : onGrid + (kind - 1);
        samples[std::size_t(k)] = std::clamp<std::int64_t>(v, 0, Top - 1);
    }
    Table linear, circular;
    linear.code = circular.code = "MAR";
    linear.quantity = 5;
    circular.quantity = 4;
    linear.scale = linearScale(Linear_Unit);
    for (const std::int64_t v : samples) {
        linear.words.push_back(word(v));
        circular.words.push_back(word(v));
    }
    // Each path the build and the processor offer, and the plain one, with a reader of its own
    // (a kept set would hide the path).
    const std::vector<engine::VectorUnit> units = vectorUnitsHere();
    RestoreVectorUnit restore;
    for (const engine::VectorUnit unit : units) {
        engine::vectorUnit = unit;
        Ephemeris reader;
        open(reader, { linear, circular }, Start, Start + Count);
        for (const auto& [table, quantity] : { std::pair { 1, 5 }, std::pair { 2, 4 } }) {
            const bool isCircular = quantity == 4;
            const double scale = reader.tables()[std::size_t(table)].Scale;
            for (int n = 3; n + 3 < Count; ++n) {
                reader.GetValue(Start + n, 5, std::int16_t(quantity), obliquities_);
                const auto& set = reader.tables()[std::size_t(table)].lastCoefficients();
                ASSERT_EQ(set.Coeff_Centre, n);
                const std::int32_t d3 = std::int32_t(samples[std::size_t(n)]);
                const auto e = [&](int k) {
                    const std::int32_t difference = std::int32_t(samples[std::size_t(n - 3 + k)]) - d3;
                    constexpr std::int32_t half = 1 << 29, mask = (1 << 30) - 1;
                    return isCircular ? ((difference + half) & mask) - half : difference;
                };
                const std::int32_t S3 = e(0) + e(6), D3 = e(6) - e(0);
                const std::int32_t S2 = e(1) + e(5), D2 = e(5) - e(1);
                const std::int32_t S1 = e(2) + e(4), D1 = e(4) - e(2);
                const std::array<float, 7> expected {
                    static_cast<float>(double(d3) * scale),
                    static_cast<float>(double(D3 / 60 - 3 * (D2 / 20) + 3 * (D1 / 4)) * scale),
                    static_cast<float>(double(S3 / 180 - 3 * (S2 / 40) + 3 * (S1 / 4)) * scale),
                    static_cast<float>((double(D2 / 6 - D3 / 48) - 13.0 / 48.0 * double(D1)) * scale),
                    static_cast<float>((double(S2 / 12 - S3 / 144) - 13.0 / 48.0 * double(S1)) * scale),
                    static_cast<float>(double(D3 / 240 - D2 / 60 + D1 / 48) * scale),
                    static_cast<float>(double(S3 / 720 - S2 / 120 + S1 / 48) * scale),
                };
                ASSERT_EQ(set.Taylor_Coeffs, expected)
                    << (isCircular ? "circular" : "linear") << " table, centre " << n << ", unit " << int(unit);
            }
        }
    }
}

TEST_F(EphemerisTest, InstantsAtTheTableEndsUseTheEndWindows)
{
    Ephemeris reader;
    // Half a degree a step: whole units of v, so only the quotients' truncation (a few
    // units, times p^k at p = 3) separates the values from the samples.
    open(reader, { linearTable("JUP", 3, 10, [](int k) { return 0.5 * k; }) }, 2451540.0, 2451560.0);
    EXPECT_NEAR(reader.GetValue(2451540.0, 6, 3, obliquities_), 0.0, 1e-4);
    EXPECT_EQ(reader.tables()[1].lastCoefficients().Coeff_Centre, 3);
    EXPECT_NEAR(reader.GetValue(2451549.0, 6, 3, obliquities_), 4.5, 1e-4);
    EXPECT_EQ(reader.tables()[1].lastCoefficients().Coeff_Centre, 6);
}

TEST_F(EphemerisTest, DaySpanRoundsInwardAndHalvesToEven)
{
    Ephemeris reader;
    open(reader, { circularTable("SUN", 0, 30, [](int) { return 42.0; }) }, 2415020.5, 2415040.5);
    const auto& table = reader.tables()[1];
    EXPECT_EQ(table.First_Day, 2415021);
    EXPECT_EQ(table.Last_Day, 2415040);
    struct Case {
        double jd;
        bool served;
    };
    const Case cases[] = {
        { 2415020.4, false },
        { 2415020.5, false }, // rounds to 2415020
        { 2415020.6, true },
        { 2415021.5, true }, // rounds to 2415022
        { 2415040.5, true }, // rounds to 2415040
        { 2415040.6, false },
        { 2415039.5, true },
    };
    for (const auto& c : cases) {
        const float value = reader.GetValue(c.jd, 0, 0, obliquities_);
        if (c.served)
            EXPECT_NEAR(value, 42.0, 1e-4) << c.jd;
        else
            EXPECT_EQ(value, No_Value) << c.jd;
    }
}

TEST_F(EphemerisTest, CodesMatchExactly)
{
    Ephemeris reader;
    Table lower = circularTable("Sun", 0, 10, [](int) { return 10.0; });
    Table unknown = circularTable("XYZ", 12, 10, [](int) { return 10.0; }); // never used, not malformed
    // (beside a table that is read: a file of only tables never read is refused)
    open(reader, { lower, unknown, circularTable("MER", 0, 10, [](int) { return 5.0; }) });
    EXPECT_EQ(reader.tables().size(), 4u);
    EXPECT_EQ(reader.tables()[1].Body, -1);
    EXPECT_EQ(reader.tableIndex(0, 0), 0);
    EXPECT_EQ(reader.GetValue(Start + 4, 0, 0, obliquities_), No_Value);
    EXPECT_TRUE(shown(reader).isEmpty()) << qPrintable(ui.messageLog());

    Ephemeris upper;
    open(upper, { circularTable("SUN", 0, 10, [](int) { return 10.0; }) });
    EXPECT_NEAR(upper.GetValue(Start + 4, 0, 0, obliquities_), 10.0, 1e-4);
}

TEST_F(EphemerisTest, TheEarthIsDerivedFromTheSun)
{
    for (double sun : { 200.0, 180.0, 10.0 }) {
        Ephemeris reader;
        open(reader, { circularTable("SUN", 0, 10, [&](int) { return sun; }) });
        const double expected = sun == 180.0 ? 360.0 : std::fmod(sun + 180.0, 360.0); // 180 gives 360, not 0
        EXPECT_NEAR(reader.GetValue(Start + 4, 4, 4, obliquities_), expected, 1e-4) << sun;
        EXPECT_EQ(reader.GetValue(Start + 4, 4, 5, obliquities_), 0.0f);
        EXPECT_EQ(reader.GetValue(Start + 4, 4, 13, obliquities_), 0.0f); // numeric motion of a constant
        EXPECT_NEAR(reader.GetValue(Start + 4, 4, 12, obliquities_), 0.0, 1e-6);
        for (std::int16_t component : { 0, 1, 2, 3, 6, 7 })
            EXPECT_EQ(reader.GetValue(Start + 4, 4, component, obliquities_), No_Value) << component;
    }
}

TEST_F(EphemerisTest, TheNodeComesFromTheMoonsNodeTableWithAWrapAwareMotion)
{
    Ephemeris reader;
    // Retrograde 0.05 degrees a day, crossing 0 near sample 4.
    open(reader, { circularTable("MOO", 6, 12, [](int k) { return std::fmod(360.2 - 0.05 * k, 360.0); }) });
    const double jd = Start + 3.994; // node at 0.0003 degrees, below 0 0.01 day later
    EXPECT_NEAR(reader.GetValue(jd, 15, 0, obliquities_), reader.GetValue(jd, 1, 6, obliquities_), 1e-6);
    EXPECT_NEAR(reader.GetValue(jd, 15, 0, obliquities_), 0.0003, 1e-4);
    EXPECT_NEAR(reader.GetValue(jd, 15, 8, obliquities_), -0.05, 5e-3);
    EXPECT_NEAR(reader.GetValue(Start + 2, 15, 8, obliquities_), -0.05, 5e-3);
}

TEST_F(EphemerisTest, ANumericMotionNeedsBothValues)
{
    Ephemeris reader;
    open(reader, { circularTable("SUN", 0, 30, [](int k) { return 100.0 + k; }) }, Start, Start + 20);
    const double lastDay = 2451560.0; // the span ends on the whole day below Start + 20
    EXPECT_NEAR(reader.GetValue(lastDay + 0.49, 4, 12, obliquities_), 1.0, 1e-2);
    // 0.01 day later no table serves the day: no motion rather than (No_Value - a) x 100.
    EXPECT_EQ(reader.GetValue(lastDay + 0.495, 4, 12, obliquities_), No_Value);
    EXPECT_NEAR(reader.GetValue(lastDay + 0.495, 4, 4, obliquities_), 100.0 + (lastDay + 0.495 - Start) + 180.0, 1e-3);
}

TEST_F(EphemerisTest, DerivedDeclinationsUseTheTrueObliquityAndTheSunsLatitude)
{
    // The nutation in obliquity against the Swiss Ephemeris's figures (arc-seconds) over the
    // range: the mean obliquity alone left the Sun's and the Node's declinations up to 10"
    // and 5" from the true apparent ones.
    const struct {
        double jd, arcSeconds;
    } nutation[] = { { 2378496.5, 7.2285 }, { 2415020.5, -2.2903 }, { 2446895.5, 9.4452 }, { 2451545.0, -5.7698 },
        { 2469807.5, -5.3304 } };
    for (const auto& n : nutation)
        EXPECT_NEAR(engine::Nutation_In_Obliquity(n.jd) / engine::Deg_To_Rad * 3600, n.arcSeconds, 0.02) << n.jd;
    // J2000.0 (T = 0): mean obliquity 0.409092802 radians.
    const double jd = 2451545.0;
    const double eps = 0.409092802 + engine::Nutation_In_Obliquity(jd);
    for (const bool withLatitude : { false, true }) {
        Ephemeris reader;
        std::vector<Table> tables { circularTable("SUN", 0, 10, [](int) { return 90.0; }),
            circularTable("MOO", 6, 10, [](int) { return 270.0; }) };
        if (withLatitude) // 0.9" north: the table the reader takes the Sun's latitude from
            tables.push_back(linearTable("SUN", 1, 10, [](int) { return 0.9 / 3600; }));
        open(reader, tables);
        const double beta = withLatitude ? 0.9 / 3600 * engine::Deg_To_Rad : 0.0;
        const double expected
            = std::asin(std::sin(beta) * std::cos(eps) + std::cos(beta) * std::sin(eps)) / engine::Deg_To_Rad;
        EXPECT_NEAR(reader.GetValue(jd, 0, 3, obliquities_), expected, 1e-6) << "latitude table " << withLatitude;
        EXPECT_NEAR(reader.GetValue(jd, 15, 3, obliquities_), -std::asin(std::sin(eps)) / engine::Deg_To_Rad, 1e-6);
        EXPECT_NEAR(reader.GetValue(jd, 0, 11, obliquities_), 0.0, 1e-3); // numeric motion of a constant
    }
}

TEST(EphemerisObliquity, TheNutationSeriesIsTheSameOnEveryPath)
{
    // The series compiled for the AVX2 unit rounds every product and sum as the plain one:
    // the same bits at instants scattered over the tables' range and beyond.
    if (engine::widestVectorUnit() != engine::VectorUnit::Avx2)
        GTEST_SKIP() << "this processor has no AVX2";
    RestoreVectorUnit restore;
    std::mt19937_64 random(72);
    std::uniform_real_distribution<double> instant(2268923.5, 2634166.5); // 1500 to 2500
    for (int k = 0; k < 5000; ++k) {
        const double jd = k == 0 ? 2451545.0 : instant(random);
        engine::vectorUnit = engine::VectorUnit::None;
        const double plain = engine::Nutation_In_Obliquity(jd);
        engine::vectorUnit = engine::VectorUnit::Avx2;
        const double avx2 = engine::Nutation_In_Obliquity(jd);
        ASSERT_EQ(std::memcmp(&plain, &avx2, sizeof plain), 0) << "jd " << jd << ": " << plain << " / " << avx2;
    }
}

TEST(EphemerisObliquity, ObliquitiesPreparedForAChartAreTheOnesAskedAlone)
{
    // The three obliquities of a chart, computed together on the AVX2 unit, give the
    // declinations of each instant's own series bit for bit: at the chart's moment, an
    // hundredth of a day on and an hour on, as the reader and the searches ask for them;
    // in a memo kept from chart to chart and in one that sees every third chart (whose
    // instants differ).
    if (engine::widestVectorUnit() != engine::VectorUnit::Avx2)
        GTEST_SKIP() << "this processor has no AVX2";
    RestoreVectorUnit restore;
    engine::vectorUnit = engine::VectorUnit::Avx2;
    std::mt19937_64 random(2050);
    std::uniform_real_distribution<double> instant(2268923.5, 2634166.5), longitude(0, 360), latitude(-8, 8);
    engine::ObliquityMemo kept, own;
    for (int k = 0; k < 500; ++k) {
        const double jd = k == 0 ? 2451545.0 : instant(random);
        const double instants[] = { jd, jd + 0.01, jd + 1.0 / 24 };
        const double l = longitude(random), b = k % 2 == 0 ? 0.0 : latitude(random);
        double alone[3];
        for (int i = 0; i < 3; ++i) {
            engine::ObliquityMemo fresh;
            alone[i] = engine::Ecliptic_To_Declination(l, b, engine::True_Obliquity(instants[i], fresh));
        }
        engine::ObliquityMemo& memo = k % 3 == 0 ? own : kept;
        engine::Prepare_Obliquities_Of_Chart(jd, memo);
        for (int i = 0; i < 3; ++i) {
            const double prepared = engine::Declination_Of_Date(instants[i], l, b, memo);
            ASSERT_EQ(std::memcmp(&alone[i], &prepared, sizeof prepared), 0)
                << "jd " << jd << " instant " << i << ": " << alone[i] << " / " << prepared;
        }
    }
}

TEST(EphemerisObliquity, DeclinationsOfDateAreTheFullFormulasBitForBit)
{
    // The kept sine and cosine of the obliquity, and the shortcut for a latitude of +0, give
    // the very numbers of the full expression, asked once or again at the same instant.
    const struct {
        double jd, longitude, latitude;
    } cases[] = { { 2451545.0, 90, 0 }, { 2451545.0, 270.25, 0.00025 }, { 2451545.01, 0, 0 },
        { 2378496.5, 359.999, -0.0 }, { 2469807.5, 180, -1e-300 }, { 2446895.5, 123.456, 5.1 }, { 2446895.5, 180, 0 },
        { 2415020.5, -0.0, 0 }, { 2415020.5, -0.0, -0.0 } };
    engine::ObliquityMemo memo;
    for (int round = 0; round < 2; ++round) {
        for (const auto& c : cases) {
            engine::ObliquityMemo fresh;
            const double full
                = engine::Ecliptic_To_Declination(c.longitude, c.latitude, engine::True_Obliquity(c.jd, fresh));
            const double ofDate = engine::Declination_Of_Date(c.jd, c.longitude, c.latitude, memo);
            EXPECT_EQ(std::memcmp(&full, &ofDate, sizeof full), 0)
                << c.jd << " " << c.longitude << " " << c.latitude << ": " << full << " / " << ofDate;
        }
    }
    // The shortcut's sum keeps the sign of a zero as the full one does.
    const double o = engine::True_Obliquity(2451545.0, memo);
    EXPECT_FALSE(std::signbit(engine::Ecliptic_To_Declination(0.0, 0.0, o)));
    EXPECT_FALSE(std::signbit(engine::Declination_Of_Date(2451545.0, 0.0, 0.0, memo)));
}

TEST_F(EphemerisTest, RequestsOutsideTheRangesGiveNoValueSilently)
{
    Ephemeris reader;
    open(reader, { circularTable("SUN", 0, 10, [](int) { return 5.0; }) });
    struct Case {
        double jd;
        std::int16_t body, component;
    };
    const Case cases[] = {
        { 0, 0, 0 }, { Start + 4, 20, 0 }, { Start + 4, -1, 0 }, { Start + 4, 0, 16 }, { Start + 4, 0, -1 },
        { Start + 4, 12, 0 }, { Start + 4, 13, 8 }, { Start + 4, 14, 3 }, // the angles have no tables
        { Start + 4, 2, 0 }, // no table for Mercury
        { Start - 100, 0, 0 }, { Start - 100, 0, 8 }, // day outside every table
    };
    for (const auto& c : cases)
        EXPECT_EQ(reader.GetValue(c.jd, c.body, c.component, obliquities_), No_Value)
            << c.jd << " body " << c.body << " component " << c.component;
    EXPECT_TRUE(shown(reader).isEmpty()) << qPrintable(ui.messageLog());
}

// A damaged file whose head claims millions of days more than a table's samples: the series
// asked far beyond them overflows single precision, which is a calculation error (No_Value
// and the message), never an infinite position.
TEST_F(EphemerisTest, ASeriesAskedFarBeyondItsSamplesIsAnOverflowError)
{
    Ephemeris reader;
    open(reader, { circularTable("SUN", 0, 10, [](int k) { return k % 2 ? 350.0 : 10.0; }) }, Start, Start + 5e6);
    EXPECT_EQ(reader.GetValue(Start + 4.9e6, 0, 0, obliquities_), No_Value);
    ASSERT_EQ(shown(reader).size(), 1);
    EXPECT_TRUE(shown(reader).front().prompt.endsWith(QStringLiteral("cause=Overflow")))
        << qPrintable(shown(reader).front().prompt);
}

TEST_F(EphemerisTest, TheFileOpenedLastServesTheDaysItCovers)
{
    FileSpec wide;
    wide.startDay = Start;
    wide.endDay = Start + 100;
    wide.tables = { circularTable("SUN", 0, 110, [](int) { return 10.0; }),
        circularTable("SUN", 0, 110, [](int) { return 15.0; }) }; // read last in its file
    FileSpec narrow;
    narrow.startDay = Start + 20;
    narrow.endDay = Start + 40;
    narrow.tables = { circularTable("SUN", 0, 30, [](int) { return 20.0; }) };
    Ephemeris reader;
    say(reader.OpenFile(write(QStringLiteral("ephem000.dat"), wide), 0));
    say(reader.OpenFile(write(QStringLiteral("ephem001.dat"), narrow), 1));
    EXPECT_EQ(reader.fileNumbers(), (std::vector<std::int16_t> { 0, 100, 101 }));
    EXPECT_EQ(reader.loadedFileCount(), 2);
    EXPECT_NEAR(reader.GetValue(Start + 30, 0, 0, obliquities_), 20.0, 1e-4);
    EXPECT_NEAR(reader.GetValue(Start + 60, 0, 0, obliquities_), 15.0, 1e-4);
    EXPECT_EQ(reader.GetValue(Start + 150, 0, 0, obliquities_), No_Value);
    EXPECT_EQ(reader.tables()[3].Next_Table, 2);
    EXPECT_EQ(reader.tables()[3].File_Number, 101);
    EXPECT_EQ(reader.tables()[3].Sample_Position, 288 + 48 + 1);
}

TEST_F(EphemerisTest, TwoInstantsFarApartKeepOneCoefficientSetEach)
{
    // A natal and a transit instant alternating: each keeps its own coefficients, so
    // neither recomputes the other's.
    auto smooth = [](int k) { return std::fmod(k * 0.9856 + 3 * std::sin(k * 0.05), 360.0); };
    Ephemeris reader;
    open(reader, { circularTable("SUN", 0, 1000, smooth) }, Start, Start + 990);
    const auto& t = reader.tables()[1];
    const float natal = reader.GetValue(Start + 100.2, 0, 0, obliquities_);
    const int natalSet = t.Last_Set;
    const float transit = reader.GetValue(Start + 800.7, 0, 0, obliquities_);
    const int transitSet = t.Last_Set;
    ASSERT_NE(natalSet, transitSet);
    EXPECT_EQ(t.Coefficients[std::size_t(natalSet)].Coeff_Centre, 100);
    EXPECT_EQ(t.Coefficients[std::size_t(transitSet)].Coeff_Centre, 801);
    const engine::CoefficientSet natalKept = t.Coefficients[std::size_t(natalSet)];
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(reader.GetValue(Start + 100.2, 0, 0, obliquities_), natal);
        EXPECT_EQ(t.Last_Set, natalSet);
        EXPECT_EQ(reader.GetValue(Start + 800.7, 0, 0, obliquities_), transit);
        EXPECT_EQ(t.Last_Set, transitSet);
    }
    EXPECT_EQ(t.Coefficients[std::size_t(natalSet)].Taylor_Coeffs, natalKept.Taylor_Coeffs);
    // A third centre replaces the set used longest ago (the natal one here).
    reader.GetValue(Start + 450.0, 0, 0, obliquities_);
    EXPECT_EQ(t.Last_Set, natalSet);
    EXPECT_EQ(t.Coefficients[std::size_t(natalSet)].Coeff_Centre, 450);
    EXPECT_EQ(t.Coefficients[std::size_t(transitSet)].Coeff_Centre, 801);
}

TEST_F(EphemerisTest, TheCacheNeverChangesAResult)
{
    auto smooth = [](int k) { return std::fmod(k * 0.9856 + 3 * std::sin(k * 0.05), 360.0); };
    Ephemeris fresh, wandering;
    open(fresh, { circularTable("SUN", 0, 1000, smooth) }, Start, Start + 990);
    open(wandering, { circularTable("SUN", 0, 1000, smooth) }, Start, Start + 990);
    const double instants[] = { Start + 10.3, Start + 900.7, Start + 500.5, Start + 985.2, Start + 10.3, Start + 64.2 };
    for (double jd : instants) {
        Ephemeris once;
        open(once, { circularTable("SUN", 0, 1000, smooth) }, Start, Start + 990);
        EXPECT_EQ(wandering.GetValue(jd, 0, 0, obliquities_), once.GetValue(jd, 0, 0, obliquities_)) << jd;
        EXPECT_EQ(wandering.GetValue(jd, 0, 8, obliquities_), once.GetValue(jd, 0, 8, obliquities_)) << jd;
    }
    EXPECT_EQ(fresh.GetValue(Start + 10.3, 0, 0, obliquities_), wandering.GetValue(Start + 10.3, 0, 0, obliquities_));
}

// plainValue gives GetValue's value bit for bit, own tables and derived quantities alike,
// and nothing, saying nothing, where GetValue gives no value or fails.
TEST_F(EphemerisTest, PlainValuesAreTheLookupsOwn)
{
    Ephemeris reader;
    open(reader,
        { circularTable("SUN", 0, 400, [](int k) { return std::fmod(280 + k * 0.9856 + std::sin(k * 0.02), 360.0); }),
            linearTable("SUN", 1, 400, [](int k) { return 0.0002 * std::sin(k * 0.1); }),
            circularTable("MOO", 6, 400, [](int k) { return std::fmod(360.2 - 0.053 * k, 360.0); }),
            linearTable("MER", 3, 400, [](int k) { return 20 * std::sin(k * 0.07); }),
            circularTable("MER", 4, 400, [](int k) { return std::fmod(k * 4.09, 360.0); }) });
    const std::pair<std::int16_t, std::int16_t> served[]
        = { { 0, 0 }, { 0, 1 }, { 0, 3 }, { 4, 4 }, { 4, 5 }, { 15, 0 }, { 15, 3 }, { 1, 6 }, { 2, 3 }, { 2, 4 } };
    for (double jd = Start + 0.3; jd < Start + 390; jd += 7.37) {
        for (const auto& [body, component] : served) {
            float plain = -1;
            ASSERT_TRUE(reader.plainValue(jd, body, component, plain, obliquities_))
                << jd << " " << body << " " << component;
            const float value = reader.GetValue(jd, body, component, obliquities_);
            EXPECT_EQ(std::memcmp(&plain, &value, sizeof value), 0) << jd << " " << body << " " << component;
        }
    }
    const struct {
        double jd;
        std::int16_t body, component;
    } unserved[] = { { Start - 20, 0, 0 }, { 0, 4, 5 }, { Start + 9, 1, 0 }, { Start + 9, 4, 0 }, { Start + 9, 12, 0 },
        { Start + 9, 2, 7 }, { Start + 9, 0, 8 }, { 1e12, 0, 3 } };
    for (const auto& u : unserved) {
        float plain = -1;
        EXPECT_FALSE(reader.plainValue(u.jd, u.body, u.component, plain, obliquities_))
            << u.jd << " " << u.body << " " << u.component;
        EXPECT_EQ(plain, -1.0f);
    }
    // A file cut short: in the next action plainValue leaves the failure to GetValue.
    QFile::resize(dir.filePath(QStringLiteral("ephem000.dat")), 600);
    engine::Reset_Ephem_Error_Message(reader);
    float plain = -1;
    EXPECT_FALSE(reader.plainValue(Start + 300, 0, 3, plain, obliquities_));
    EXPECT_TRUE(shown(reader).isEmpty());
    EXPECT_EQ(reader.GetValue(Start + 300, 0, 3, obliquities_), No_Value);
    EXPECT_EQ(shown(reader).size(), 1);
    EXPECT_FALSE(reader.plainValue(Start + 300, 0, 0, plain, obliquities_));
    EXPECT_EQ(shown(reader).size(), 1);
}

TEST_F(EphemerisTest, ValueAndMotionAreTheTwoLookupsOwn)
{
    // Own tables, derived quantities (their motions numeric) and unserved ones, at instants
    // inside the range and where the instant 0.01 day on is no longer served (the last
    // served day is Start + 399.5 and before): GetValueAndMotion gives the bits of the two
    // GetValue calls.
    const auto tables = [] {
        return std::vector<Table> { circularTable("SUN", 0, 400,
                                        [](int k) { return std::fmod(280 + k * 0.9856 + std::sin(k * 0.02), 360.0); }),
            linearTable("SUN", 1, 400, [](int k) { return 0.0002 * std::sin(k * 0.1); }),
            circularTable("MOO", 6, 400, [](int k) { return std::fmod(360.2 - 0.053 * k, 360.0); }),
            linearTable("MER", 3, 400, [](int k) { return 20 * std::sin(k * 0.07); }),
            circularTable("MER", 4, 400, [](int k) { return std::fmod(k * 4.09, 360.0); }) };
    };
    Ephemeris both, apart;
    open(both, tables());
    open(apart, tables());
    const std::pair<std::int16_t, std::int16_t> asked[] = { { 0, 0 }, { 0, 3 }, { 4, 4 }, { 4, 5 }, { 15, 0 },
        { 15, 3 }, { 2, 3 }, { 2, 4 }, { 1, 0 }, { 12, 0 }, { 4, 0 } };
    std::vector<double> instants { Start - 3, Start + 399.495, Start + 399.4999, Start + 399.5 };
    for (double jd = Start + 0.3; jd < Start + 399; jd += 13.37)
        instants.push_back(jd);
    for (const double jd : instants) {
        for (const auto& [body, component] : asked) {
            float value = -1, motion = -1;
            both.GetValueAndMotion(jd, body, component, value, motion, obliquities_);
            const float expected[2] { apart.GetValue(jd, body, component, obliquities_),
                apart.GetValue(jd, body, std::int16_t(component + 8), obliquities_) };
            EXPECT_EQ(std::memcmp(&value, &expected[0], sizeof value), 0)
                << jd << " " << body << " " << component << ": " << value << " / " << expected[0];
            EXPECT_EQ(std::memcmp(&motion, &expected[1], sizeof motion), 0)
                << jd << " " << body << " " << component << ": " << motion << " / " << expected[1];
        }
    }
    EXPECT_TRUE(shown(both).isEmpty());
    EXPECT_TRUE(shown(apart).isEmpty());
}

TEST_F(EphemerisTest, LookupsAreTheSameOnEveryVectorUnit)
{
    // Values, motions and plain values of own tables (a step of half a day and of two days)
    // and derived quantities, each unit with a reader of its own, bit for bit.
    const std::vector<engine::VectorUnit> units = vectorUnitsHere();
    RestoreVectorUnit restore;
    const std::vector<Table> tables = mixedStepTables();
    const std::pair<std::int16_t, std::int16_t> asked[]
        = { { 0, 0 }, { 0, 1 }, { 0, 3 }, { 1, 0 }, { 5, 3 }, { 4, 4 }, { 15, 0 }, { 15, 3 }, { 2, 0 } };
    std::vector<std::vector<float>> results;
    for (const engine::VectorUnit unit : units) {
        engine::vectorUnit = unit;
        Ephemeris reader;
        open(reader, tables);
        std::vector<float> got;
        for (double jd = Start - 0.7; jd < Start + 401; jd += 0.731) {
            for (const auto& [body, component] : asked) {
                float value = -1, motion = -1, plain = -1;
                reader.GetValueAndMotion(jd, body, component, value, motion, obliquities_);
                const bool served = reader.plainValue(jd + 0.25, body, component, plain, obliquities_);
                got.insert(got.end(),
                    { value, motion, served ? plain : 1.0f,
                        reader.GetValue(jd + 1.0 / 24, body, component, obliquities_) });
            }
        }
        EXPECT_TRUE(shown(reader).isEmpty()) << int(unit);
        results.push_back(std::move(got));
    }
    for (std::size_t u = 1; u < results.size(); ++u) {
        ASSERT_EQ(results[u].size(), results[0].size());
        for (std::size_t k = 0; k < results[0].size(); ++k)
            ASSERT_EQ(std::memcmp(&results[u][k], &results[0][k], sizeof(float)), 0)
                << "unit " << int(units[u]) << ", result " << k << ": " << results[u][k] << " / " << results[0][k];
    }
}

TEST_F(EphemerisTest, APassOfLookupsGivesWhatEachLookupGives)
{
    // GetValuesAndMotions, with the values an hour on it keeps, against a reader of its own
    // asked one quantity at a time: own tables (steps of half a day, one and two days),
    // derived and unserved quantities, at instants where the hour on has another centre
    // or lies beyond the last served day, on every vector unit; bit for bit.
    const std::vector<engine::VectorUnit> units = vectorUnitsHere();
    RestoreVectorUnit restore;
    std::vector<Table> tables = mixedStepTables();
    tables.push_back(circularTable("MER", 4, 400, [](int k) { return std::fmod(k * 4.09, 360.0); }));
    const std::pair<std::int16_t, std::int16_t> asked[] = { { 0, 0 }, { 1, 0 }, { 5, 3 }, { 2, 4 }, { 0, 1 }, { 0, 3 },
        { 4, 4 }, { 15, 0 }, { 15, 3 }, { 12, 0 }, { 2, 7 } };
    constexpr std::size_t Count = std::size(asked);
    std::vector<double> instants { Start - 3, Start + 399.45, Start + 399.4999, Start + 399.5, Start + 0.48,
        Start + 0.499, Start + 0.23 };
    for (double jd = Start + 0.3; jd < Start + 399; jd += 0.731)
        instants.push_back(jd);
    for (const engine::VectorUnit unit : units) {
        engine::vectorUnit = unit;
        Ephemeris pass, apart;
        open(pass, tables);
        open(apart, tables);
        int held = 0, notHeld = 0, ownHeld = 0, own = 0;
        for (const double jd : instants) {
            std::array<float, Count> value, motion, later;
            std::array<Ephemeris::Wanted, Count> wanted;
            for (std::size_t i = 0; i < Count; ++i)
                wanted[i] = { asked[i].first, asked[i].second, &value[i], &motion[i], &later[i] };
            const Ephemeris::Instant at = pass.instant(jd), hourOn = pass.instant(jd + engine::Hour_On);
            pass.GetValuesAndMotions(at, &hourOn, wanted.data(), int(Count), obliquities_);
            for (std::size_t i = 0; i < Count; ++i) {
                const auto [body, component] = asked[i];
                // The first five are the bodies' own tables.
                own += i < 5;
                ownHeld += i < 5 && !std::isnan(later[i]);
                float expected[3] { -1, -1, -1 };
                apart.GetValueAndMotion(jd, body, component, expected[0], expected[1], obliquities_);
                EXPECT_EQ(std::memcmp(&value[i], &expected[0], sizeof(float)), 0)
                    << jd << " " << body << " " << component;
                EXPECT_EQ(std::memcmp(&motion[i], &expected[1], sizeof(float)), 0)
                    << jd << " " << body << " " << component;
                if (std::isnan(later[i])) {
                    ++notHeld;
                    continue;
                }
                ++held;
                ASSERT_TRUE(apart.plainValue(jd + engine::Hour_On, body, component, expected[2], obliquities_))
                    << jd << " " << body << " " << component;
                EXPECT_EQ(std::memcmp(&later[i], &expected[2], sizeof(float)), 0)
                    << jd << " " << body << " " << component << ": " << later[i] << " / " << expected[2];
            }
        }
        // Most own-table values an hour on are had (not where the centre there is another);
        // the Sun's declination and the Node's may be, the rest are not.
        EXPECT_GT(ownHeld, 4 * own / 5) << int(unit);
        EXPECT_LT(ownHeld, own) << int(unit);
        EXPECT_GT(held, ownHeld) << int(unit);
        EXPECT_GT(notHeld, 0) << int(unit);
        EXPECT_TRUE(shown(pass).isEmpty()) << int(unit);
        EXPECT_TRUE(shown(apart).isEmpty()) << int(unit);
    }
}

TEST_F(EphemerisTest, APassOfLookupsReadsAReopenedOrShortenedFileAsEachLookup)
{
    // A file reopened under its number with other samples, then cut short: a pass of lookups
    // gives what one lookup at a time gives, failures included, bit for bit.
    const auto sun = [](double shift) {
        return std::vector<Table> { circularTable(
            "SUN", 0, 400, [shift](int k) { return std::fmod(shift + k * 0.9856 + std::sin(k * 0.02), 360.0); }) };
    };
    Ephemeris pass, apart;
    open(pass, sun(280));
    open(apart, sun(280));
    const QString other = write(QStringLiteral("other.dat"), FileSpec { Start, Start + 400, sun(100) });
    const auto compare = [&](const char* stage) {
        for (double jd = Start + 0.3; jd < Start + 399; jd += 9.37) {
            float value = -1, motion = -1, expected[2] { -2, -2 };
            const Ephemeris::Wanted wanted { 0, 0, &value, &motion, nullptr };
            pass.GetValuesAndMotions(pass.instant(jd), nullptr, &wanted, 1, obliquities_);
            apart.GetValueAndMotion(jd, 0, 0, expected[0], expected[1], obliquities_);
            EXPECT_EQ(std::memcmp(&value, &expected[0], sizeof value), 0) << stage << " " << jd;
            EXPECT_EQ(std::memcmp(&motion, &expected[1], sizeof motion), 0) << stage << " " << jd;
        }
    };
    compare("first");
    say(pass.OpenFile(other, 0));
    say(apart.OpenFile(other, 0));
    compare("reopened");
    QFile::resize(other, 1500); // the samples past day 290 or so
    pass.checkFileSizes();
    apart.checkFileSizes();
    compare("cut short");
    // Each reader's lookups past the end, said once.
    EXPECT_EQ(shown(pass).size(), 1);
    EXPECT_EQ(shown(apart).size(), 2);
    EXPECT_EQ(ui.messages()[0].prompt, ui.messages()[1].prompt);
}

TEST_F(EphemerisTest, MalformedFilesAreRejectedWhole)
{
    const Table good = circularTable("MER", 0, 10, [](int) { return 1.0; });
    struct Case {
        const char* what;
        std::function<QByteArray()> bytes;
    };
    auto withSpec = [&](const std::function<void(FileSpec&)>& change) {
        return [=] {
            FileSpec spec;
            spec.tables = { good, circularTable("SUN", 0, 10, [](int) { return 2.0; }) };
            change(spec);
            return fileBytes(spec);
        };
    };
    auto countOf = [&](std::int16_t count) {
        return [=] {
            QByteArray bytes = withSpec([](FileSpec&) {})();
            put<std::int16_t>(bytes, 28, count);
            return bytes;
        };
    };
    const Case cases[] = {
        { "wrong signature", withSpec([](FileSpec& s) { s.signature = 17990; }) },
        { "wrong version", withSpec([](FileSpec& s) { s.version = 256; }) },
        { "known code, quantity 8", withSpec([](FileSpec& s) { s.tables[1].quantity = 8; }) },
        { "known code, quantity -1", withSpec([](FileSpec& s) { s.tables[1].quantity = -1; }) },
        { "six samples", withSpec([](FileSpec& s) { s.tables[1].words.resize(6); }) },
        { "directory outside the file", withSpec([](FileSpec& s) { s.directoryShift = 100000; }) },
        { "sample area outside the file", withSpec([](FileSpec& s) { s.tables[1].countOverride = 100000; }) },
        { "negative first word", withSpec([](FileSpec& s) { s.tables[1].firstWordShift = -20; }) },
        { "two tables, one sample area", withSpec([](FileSpec& s) { s.tables[1].firstWordShift = -10; }) },
        { "overlapping sample areas", withSpec([](FileSpec& s) { s.tables[1].firstWordShift = -3; }) },
        { "a table inside another", withSpec([](FileSpec& s) {
             s.tables[1].firstWordShift = -8;
             s.tables[1].countOverride = 7;
         }) },
        { "shorter than its head", [&] { return fileBytes(FileSpec {}).left(200); } },
        { "scale no number", withSpec([](FileSpec& s) { s.tables[1].scale = std::nan(""); }) },
        { "scale 1e300", withSpec([](FileSpec& s) { s.tables[1].scale = 1e300; }) },
        { "offset no number", withSpec([](FileSpec& s) { s.tables[1].offset = std::nan(""); }) },
        { "offset -1e300", withSpec([](FileSpec& s) { s.tables[1].offset = -1e300; }) },
        { "offset a million turns", withSpec([](FileSpec& s) { s.tables[1].offset = 1e6 * Two_Pi; }) },
        { "accuracy infinite", withSpec([](FileSpec& s) { s.tables[1].accuracy = INFINITY; }) },
        { "step no number", withSpec([](FileSpec& s) { s.tables[1].step = std::nan(""); }) },
        { "step 1e300", withSpec([](FileSpec& s) { s.tables[1].step = 1e300; }) },
        { "step 3.5e-310", withSpec([](FileSpec& s) { s.tables[1].step = 3.5e-310; }) },
        { "step -1e-9", withSpec([](FileSpec& s) { s.tables[1].step = -1e-9; }) },
        { "unknown code, scale 1e300", withSpec([](FileSpec& s) {
             s.tables[1].code = "XYZ";
             s.tables[1].scale = 1e300;
         }) },
        { "empty", [] { return QByteArray(); } },
        // No directory: the head's table count (bytes 28-29) 0 or negative, the records
        // still in place behind it.
        { "table count 0", countOf(0) },
        { "table count -1", countOf(-1) },
        { "table count -32768", countOf(-32768) },
        // Only tables the lookups never read: codes of no body, the derived bodies and the
        // angles, quantities never asked for.
        { "no table a lookup reads",
            [] {
                FileSpec spec;
                for (const auto& [code, quantity] : std::initializer_list<std::pair<const char*, int>> { { "Sun", 0 },
                         { "XYZ", 0 }, { "EAR", 4 }, { "NOD", 0 }, { "ASC", 0 }, { "MID", 3 }, { "VTX", 0 },
                         { "SUN", 4 }, { "MOO", 4 }, { "MER", 1 }, { "VEN", 2 }, { "MAR", 7 } })
                    spec.tables.push_back(circularTable(code, quantity, 10, [](int) { return 3.0; }));
                return fileBytes(spec);
            } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ui.clear();
        const QString path = writeBytes(QStringLiteral("bad.dat"), c.bytes());
        Ephemeris reader;
        say(reader.OpenFile(path, 0));
        ASSERT_EQ(shown(reader).size(), 1);
        EXPECT_EQ(shown(reader).front().prompt, QStringLiteral("Unable to load ephemeris file ") + path);
        EXPECT_EQ(reader.tables().size(), 1u);
        EXPECT_EQ(reader.tableIndex(2, 0), 0);
        EXPECT_EQ(reader.loadedFileCount(), 0);
        EXPECT_EQ(reader.GetValue(Start + 4, 2, 0, obliquities_), No_Value);

        // The next file still loads.
        FileSpec fine;
        fine.tables = { good };
        say(reader.OpenFile(write(QStringLiteral("ephem001.dat"), fine), 1));
        EXPECT_EQ(reader.loadedFileCount(), 1);
        EXPECT_NEAR(reader.GetValue(Start + 4, 2, 0, obliquities_), 1.0, 1e-4);
    }
}

// A damaged directory whose 4,000 records all name one table's samples (a file of 1.2 MB):
// refused as damaged, as a whole (each table's samples are its own); the reader once
// decoded the samples of every record, 4,000 copies, and ran out of memory.
TEST_F(EphemerisTest, RecordsSharingOneSampleAreaAreRefused)
{
    FileSpec spec;
    Table moon = linearTable(
        "MOO", 3, 250000, [](int k) { return 0.001 * (k % 1000); }, 0.5);
    spec.tables.push_back(moon);
    for (int r = 1; r < 4000; ++r) {
        Table shared;
        shared.code = r % 2 ? "MER" : "VEN";
        shared.quantity = r % 4;
        shared.countOverride = 250000;
        shared.firstWordShift = -250000; // from word 0, the Moon's
        shared.scale = moon.scale;
        shared.offset = moon.offset;
        spec.tables.push_back(shared);
    }
    spec.endDay = Start + 100000;
    const QString path = write(QStringLiteral("ephem000.dat"), spec);
    ASSERT_GT(QFileInfo(path).size(), 1'150'000);
    Ephemeris reader;
    say(reader.OpenFile(path, 0));
    ASSERT_EQ(shown(reader).size(), 1);
    EXPECT_EQ(shown(reader).front().prompt, QStringLiteral("Unable to load ephemeris file ") + path);
    EXPECT_EQ(reader.tables().size(), 1u);
    EXPECT_EQ(reader.loadedFileCount(), 0);
    EXPECT_EQ(reader.GetValue(Start + 4, 1, 3, obliquities_), No_Value);
}

TEST_F(EphemerisTest, AFileThatCannotBeOpenedIsReported)
{
    Ephemeris reader;
    const QString path = dir.filePath(QStringLiteral("missing.dat"));
    say(reader.OpenFile(path, 3));
    ASSERT_EQ(shown(reader).size(), 1);
    EXPECT_EQ(shown(reader).front().prompt, QStringLiteral("Unable to load ephemeris file ") + path);
    EXPECT_EQ(reader.fileNumbers().size(), 1u);
}

TEST_F(EphemerisTest, ACalculationErrorIsShownOncePerUserAction)
{
    Ephemeris reader;
    Table zeroStep = circularTable("SUN", 0, 10, [](int) { return 1.0; });
    zeroStep.step = 0;
    open(reader, { zeroStep });
    EXPECT_EQ(reader.GetValue(2451545.25, 0, 0, obliquities_), No_Value);
    ASSERT_EQ(shown(reader).size(), 1);
    EXPECT_EQ(shown(reader).front().prompt,
        QStringLiteral("Calculation Error: Pl=0, comp=0, jd=2451545.25, cause=Division by zero"));
    // The rest of the same action stays quiet, nested failures included.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(reader.GetValue(2451545.25 + i * 0.1, 0, 0, obliquities_), No_Value);
    EXPECT_EQ(reader.GetValue(2451545.25, 4, 4, obliquities_), No_Value);
    EXPECT_EQ(shown(reader).size(), 1);

    engine::Reset_Ephem_Error_Message(reader); // the next user action
    EXPECT_EQ(reader.GetValue(2451546.5, 4, 4, obliquities_), No_Value);
    ASSERT_EQ(shown(reader).size(), 2);
    EXPECT_TRUE(
        shown(reader).back().prompt.startsWith(QStringLiteral("Calculation Error: Pl=0, comp=0, jd=2451546.5")));
}

TEST_F(EphemerisTest, AReadFailureIsACalculationError)
{
    Ephemeris reader;
    open(reader, { circularTable("SUN", 0, 400, [](int k) { return k * 0.5; }) });
    EXPECT_NEAR(reader.GetValue(Start + 10, 0, 0, obliquities_), 5.0, 1e-4);
    QFile::resize(dir.filePath(QStringLiteral("ephem000.dat")), 600); // cut off behind the reader's back
    // The rest of this action reads what the file held when its size was last checked
    // (from memory: nothing past the file's end is ever touched) ...
    EXPECT_NEAR(reader.GetValue(Start + 300, 0, 0, obliquities_), 150.0, 1e-4);
    EXPECT_TRUE(shown(reader).isEmpty());
    // ... and the next one finds it cut short, for an instant whose coefficients are kept
    // too; samples the file still holds are read as before.
    engine::Reset_Ephem_Error_Message(reader);
    EXPECT_EQ(reader.GetValue(Start + 200, 0, 0, obliquities_), No_Value);
    ASSERT_EQ(shown(reader).size(), 1);
    EXPECT_TRUE(shown(reader).front().prompt.startsWith(QStringLiteral("Calculation Error: Pl=0, comp=0, jd=")));
    EXPECT_TRUE(shown(reader).front().prompt.endsWith(QStringLiteral("cause=Input past end of file")));
    EXPECT_EQ(reader.GetValue(Start + 300, 0, 0, obliquities_), No_Value);
    EXPECT_NEAR(reader.GetValue(Start + 10, 0, 0, obliquities_), 5.0, 1e-4);
    EXPECT_EQ(shown(reader).size(), 1);
}

TEST_F(EphemerisTest, AccuracyFigures)
{
    Ephemeris reader;
    Table sun = circularTable("SUN", 0, 10, [](int) { return 1.0; });
    Table moonNode = circularTable("MOO", 6, 10, [](int) { return 1.0; });
    moonNode.accuracy = 2.0 / 3600.0 / R;
    open(reader, { sun, moonNode });
    const double jd = Start + 4;
    const float fiveSeconds = 5.0f / 3600.0f;
    EXPECT_FLOAT_EQ(reader.GetAccuracy(jd, 0, 0), fiveSeconds); // 0 in the record
    EXPECT_FLOAT_EQ(reader.GetAccuracy(jd, 4, 4), fiveSeconds);
    EXPECT_FLOAT_EQ(reader.GetAccuracy(jd, 0, 3), 0.4f * fiveSeconds);
    EXPECT_NEAR(reader.GetAccuracy(jd, 15, 0), 2.0 / 3600.0, 1e-9);
    EXPECT_NEAR(reader.GetAccuracy(jd, 15, 3), 0.4 * 2.0 / 3600.0, 1e-9);
    EXPECT_EQ(reader.GetAccuracy(jd, 15, 4), 0.0f);
    EXPECT_EQ(reader.GetAccuracy(jd, 12, 0), 0.00001f);
    EXPECT_EQ(reader.GetAccuracy(jd, 13, 3), 0.000004f);
    EXPECT_EQ(reader.GetAccuracy(jd, 4, 5), 0.0f);
    EXPECT_EQ(reader.GetAccuracy(jd, 2, 0), 0.0f); // no table
    EXPECT_EQ(reader.GetAccuracy(0, 0, 0), 0.0f);
    EXPECT_EQ(reader.GetAccuracy(jd, 0, 8), 0.0f);
    EXPECT_EQ(reader.GetAccuracy(jd, -1, 0), 0.0f);
    EXPECT_THROW(reader.GetAccuracy(jd, 20, 0), platform::RuntimeError);
    EXPECT_THROW(reader.GetAccuracy(jd, 2, -1), platform::RuntimeError);
}

TEST(EphemerisSpeed, SpeedFactors)
{
    Ephemeris reader;
    struct Case {
        std::int16_t planet;
        double speed;
        std::int16_t component;
        double expected;
    };
    const Case cases[] = {
        { 0, 0.98, 0, 1 - (0.98 - 0.95332) / (1.01928 - 0.95332) },
        { 1, 20, 0, 0 }, // clamped
        { 4, 0.5, 0, 0.5 }, // zero-width range
        { 2, -1.5, 3, 0 }, // clamped from 1 - 1.5 / 0.93382
        { 2, 3.0, 4, 1 - (3.0 - 2.7439) / (6.3215 - 2.7439) },
        { 3, 0.05, 5, 1 - 0.05 / 0.09562 },
        { 0, 0.1, 5, 0.5 }, // maximum of 0
        { 5, 0.1, 7, 0 }, // no range for the component
        { 0, -32768, 0, 0.5 },
        { 25, 0.1, 0, 0.5 },
    };
    for (const auto& c : cases)
        EXPECT_NEAR(reader.SpeedFactor(c.planet, c.speed, c.component), c.expected, 1e-9)
            << c.planet << " " << c.speed << " " << c.component;
}

} // namespace
