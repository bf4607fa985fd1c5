// The ephemeris table access routines: opening the table files of the program folder and
// reading chart points into the day table, the position arrays and the motion marks.
#include "core/AppState.h"
#include "engine/Context.h"
#include "engine/EngineState.h"
#include "engine/EphemerisAccess.h"
#include "engine/StationTiming.h"
#include "platform/ProgramFolder.h"
#include "tests/engine/EphemTableFiles.h"
#include "tests/kit/UiScript.h"

#include <QDir>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

using namespace engine;
using namespace ephemtest;

namespace {

constexpr double Start = 2451540.5;
constexpr double Jd = Start + 20.25;

class EphemerisAccessTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        savedTables = std::move(Loaded.EphemTables);
        Loaded.EphemTables = {};
        savedDirectory = core::Run.Ephem_Directory;
        core::Run.Ephem_Directory = QStringLiteral("/veskeph");
        platform::setProgramFolder(dir.path());
        QDir(dir.path()).mkdir(QStringLiteral("veskeph"));
    }
    void TearDown() override
    {
        platform::setProgramFolder(QString());
        core::Run.Ephem_Directory = savedDirectory;
        Loaded.EphemTables = std::move(savedTables);
    }

    QString tableFile(int n) const
    {
        return dir.path() + QStringLiteral("/veskeph/ephem%1.dat").arg(n, 3, 10, QLatin1Char('0'));
    }
    void writeTables(int n, std::vector<Table> tables)
    {
        FileSpec spec;
        spec.startDay = Start;
        spec.endDay = Start + 60;
        spec.tables = std::move(tables);
        ASSERT_TRUE(writeFile(tableFile(n), fileBytes(spec)));
    }
    // Linear motion in a circular table: from `at` degrees at Jd, `perDay` degrees a day.
    static Table moving(const char* code, int quantity, double at, double perDay)
    {
        return circularTable(
            code, quantity, 70, [=](int k) { return std::fmod(at + perDay * (Start + k - Jd) + 720.0, 360.0); });
    }
    static Table linear(const char* code, int quantity, double at, double perDay)
    {
        return linearTable(code, quantity, 70, [=](int k) { return at + perDay * (Start + k - Jd); });
    }
    // A full set for one body: geocentric longitude and declination, heliocentric pair.
    static std::vector<Table> body(
        const char* code, double longitude, double longitudeMotion, double declination, double declinationMotion)
    {
        return { moving(code, 0, longitude, longitudeMotion), linear(code, 3, declination, declinationMotion),
            moving(code, 4, longitude + 100, 0.5), linear(code, 5, declination / 10, declinationMotion / 10) };
    }
    static QChar mark(const QString& text, int point) { return text.at(point - 1); }

    QTemporaryDir dir;
    kit::UiScript ui;
    // What the test's lookups read through (the loaded reader), and the positions of the
    // test's own that they write.
    Context context_;
    PointPositions positions;
    EphemTableState savedTables;
    QString savedDirectory;
};

TEST_F(EphemerisAccessTest, OpensTheTableFilesPresentAndSaysOnceWhenNoneOpened)
{
    Errors errors = Open_Ephem_Files();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors.front().text.contains(QStringLiteral("No ephemeris table file")));
    EXPECT_EQ(errors.front().title, QStringLiteral("Ephemeris tables missing"));
    EXPECT_EQ(platform::msgBoxIcon(errors.front().style), platform::vbExclamation);
    EXPECT_TRUE(ui.messages().isEmpty()) << "returned, not said: " << qPrintable(ui.messageLog());
    EXPECT_EQ(context_.reader().loadedFileCount(), 0);
    EXPECT_EQ(context_.reader().GetValue(Jd, 0, 0, context_.obliquities), No_Value);

    writeTables(0, { moving("SUN", 0, 100, 1) });
    writeTables(4, { moving("MER", 0, 10, 1) });
    EXPECT_TRUE(Open_Ephem_Files().empty());
    EXPECT_EQ(context_.reader().fileNumbers(), (std::vector<std::int16_t> { 0, 100, 104 }));
    EXPECT_NEAR(context_.reader().GetValue(Jd, 0, 0, context_.obliquities), 100, 1e-4);
    EXPECT_NEAR(context_.reader().GetValue(Jd, 2, 0, context_.obliquities), 10, 1e-4);
}

TEST_F(EphemerisAccessTest, ABadFileIsReportedAndTheOthersStillOpen)
{
    writeTables(0, { moving("SUN", 0, 100, 1) });
    ASSERT_TRUE(writeFile(tableFile(1), QByteArray("not a table file")));
    Errors errors = Open_Ephem_Files();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors.front(), Error { QStringLiteral("Unable to load ephemeris file ") + tableFile(1) });
    EXPECT_NEAR(context_.reader().GetValue(Jd, 0, 0, context_.obliquities), 100, 1e-4);

    // Only bad files: their errors, then the one that says no table is there.
    QFile::remove(tableFile(0));
    errors = Open_Ephem_Files();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors.front().text, QStringLiteral("Unable to load ephemeris file ") + tableFile(1));
    EXPECT_TRUE(errors.back().text.contains(QStringLiteral("No ephemeris table file")));
    EXPECT_TRUE(ui.messages().isEmpty()) << qPrintable(ui.messageLog());
}

TEST_F(EphemerisAccessTest, GeocentricValuesFillTheDayTableArraysAndMarks)
{
    auto tables = body("MER", 10, -0.5, 12, -0.25); // retrograde, declination falling
    auto venus = body("VEN", 200, 1.2, -5, 0.3);
    tables.insert(tables.end(), venus.begin(), venus.end());
    writeTables(0, tables);
    Open_Ephem_Files();

    Get_Geo_Ephem_Values(context_, engine::Zodiac {}, Jd, 2, positions);
    const auto& mercury = context_.Ephem_Day_Table[2];
    EXPECT_NEAR(mercury[0], 10, 1e-4);
    EXPECT_NEAR(mercury[3], -0.5, 1e-4);
    EXPECT_NEAR(mercury[1], 12, 1e-4);
    EXPECT_NEAR(mercury[2], -0.25, 1e-4);
    EXPECT_NEAR(positions.Planet_Long[2], 10, 1e-4);
    EXPECT_NEAR(positions.Planet_Decl[2], 12, 1e-4);
    EXPECT_EQ(mark(positions.Natal_House_Text, 2), QLatin1Char('R'));
    EXPECT_EQ(mark(positions.Transit_House_Text, 2), QLatin1Char('f'));
    EXPECT_FLOAT_EQ(context_.Last_Ephem_Long, mercury[0]);
    EXPECT_FLOAT_EQ(context_.Last_Ephem_Lat, mercury[1]);

    Get_Geo_Ephem_Values(context_, engine::Zodiac {}, Jd, 3, positions);
    EXPECT_EQ(mark(positions.Natal_House_Text, 3), QLatin1Char(' ')); // direct: left as it was
    EXPECT_EQ(mark(positions.Transit_House_Text, 3), QLatin1Char('r'));
    EXPECT_NEAR(positions.Planet_Long[3], 200, 1e-4);

    // An "R" is never taken back by the lookup itself.
    positions.Natal_House_Text[2] = QLatin1Char('R');
    Get_Geo_Ephem_Values(context_, engine::Zodiac {}, Jd, 3, positions);
    EXPECT_EQ(mark(positions.Natal_House_Text, 3), QLatin1Char('R'));
}

TEST_F(EphemerisAccessTest, HeliocentricValuesAndTheirMarks)
{
    writeTables(0, body("MAR", 50, 0.6, 10, 0.2));
    Open_Ephem_Files();
    positions.Natal_House_Text[4] = QLatin1Char('R');
    Get_Helio_Ephem_Values(context_, Jd, 5, positions);
    const auto& mars = context_.Ephem_Day_Table[5];
    EXPECT_NEAR(mars[4], 150, 1e-4);
    EXPECT_NEAR(mars[5], 0.5, 1e-4);
    EXPECT_NEAR(mars[6], 1, 1e-4);
    EXPECT_NEAR(mars[7], 0.02, 1e-4);
    EXPECT_NEAR(positions.Planet_Long[5], 150, 1e-4);
    EXPECT_NEAR(positions.Planet_Decl[5], 1, 1e-4);
    EXPECT_EQ(mark(positions.Natal_House_Text, 5), QLatin1Char(' ')); // no retrograde mark in helio
    EXPECT_EQ(mark(positions.Transit_House_Text, 5), QLatin1Char('r'));
    EXPECT_FLOAT_EQ(context_.Last_Ephem_Long, mars[4]);
    EXPECT_FLOAT_EQ(context_.Last_Ephem_Lat, mars[6]);
}

TEST_F(EphemerisAccessTest, TheEarthTheSunAndTheMoon)
{
    writeTables(0, { moving("SUN", 0, 200, 1), moving("MOO", 0, 30, 13), linear("MOO", 3, 5, 1) });
    Open_Ephem_Files();

    // Geocentric Earth: nothing is read.
    context_.Last_Ephem_Long = 7;
    Get_Geo_Ephem_Values(context_, engine::Zodiac {}, Jd, 11, positions);
    EXPECT_EQ(positions.Planet_Long[11], 0);
    EXPECT_EQ(positions.Planet_Decl[11], 0);
    EXPECT_EQ(mark(positions.Natal_House_Text, 11), QLatin1Char(' '));
    EXPECT_EQ(mark(positions.Transit_House_Text, 11), QLatin1Char('r'));
    EXPECT_EQ(context_.Last_Ephem_Long, 0);
    EXPECT_EQ(context_.Last_Ephem_Lat, 0);

    // Heliocentric Earth: the Sun + 180, latitude 0.
    Get_Helio_Ephem_Values(context_, Jd, 11, positions);
    EXPECT_NEAR(positions.Planet_Long[11], 20, 1e-4);
    EXPECT_EQ(positions.Planet_Decl[11], 0);
    EXPECT_EQ(mark(positions.Transit_House_Text, 11), QLatin1Char('r'));
    EXPECT_NEAR(context_.Last_Ephem_Long, 20, 1e-4);

    // Heliocentric Sun and Moon: 0, blank marks, the last values kept.
    for (std::int16_t point : { 1, 4 }) {
        positions.Natal_House_Text[point - 1] = QLatin1Char('R');
        positions.Transit_House_Text[point - 1] = QLatin1Char('f');
        context_.Last_Ephem_Long = 1.5f;
        context_.Last_Ephem_Lat = 2.5f;
        Get_Helio_Ephem_Values(context_, Jd, point, positions);
        EXPECT_EQ(positions.Planet_Long[point], 0) << point;
        EXPECT_EQ(positions.Planet_Decl[point], 0) << point;
        EXPECT_EQ(mark(positions.Natal_House_Text, point), QLatin1Char(' ')) << point;
        EXPECT_EQ(mark(positions.Transit_House_Text, point), QLatin1Char(' ')) << point;
        EXPECT_EQ(context_.Last_Ephem_Long, 1.5f) << point;
        EXPECT_EQ(context_.Last_Ephem_Lat, 2.5f) << point;
    }

    // Point 21 reads as the Sun.
    Get_Geo_Ephem_Values(context_, engine::Zodiac {}, Jd, 21, positions);
    EXPECT_NEAR(positions.Planet_Long[21], 200, 1e-4);
    EXPECT_NEAR(context_.Ephem_Day_Table[0][0], 200, 1e-4);

    // The Moon.
    Get_Geo_Ephem_Values(context_, engine::Zodiac {}, Jd, 4, positions);
    EXPECT_NEAR(positions.Planet_Long[4], 30, 1e-4);
    EXPECT_NEAR(positions.Planet_Decl[4], 5, 1e-4);
}

TEST_F(EphemerisAccessTest, TheNodeIsMarkedRetrogradeAcrossZero)
{
    // The node retrogrades 0.05 degrees a day and stands at 0.0003 degrees at Jd: a
    // motion taken without the wrap would be about +36000 degrees a day.
    writeTables(0, { moving("MOO", 6, 0.0003, -0.05) });
    Open_Ephem_Files();
    Get_Geo_Ephem_Values(context_, engine::Zodiac {}, Jd, 13, positions);
    EXPECT_NEAR(positions.Planet_Long[13], 0.0003, 1e-4);
    EXPECT_NEAR(context_.Ephem_Day_Table[15][3], -0.05, 5e-3);
    EXPECT_EQ(mark(positions.Natal_House_Text, 13), QLatin1Char('R'));
}

TEST_F(EphemerisAccessTest, StandingStillAndMissingDays)
{
    writeTables(0, body("JUP", 100, 0, 3, 0));
    Open_Ephem_Files();
    Get_Geo_Ephem_Values(context_, engine::Zodiac {}, Jd, 6, positions);
    EXPECT_EQ(context_.Ephem_Day_Table[6][3], 0.0f);
    // A lookup motion of 0 leaves the mark to the motion the station search uses (which
    // takes out of this made-up table a nutation it does not hold): the two agree.
    const std::optional<double> stationMotion = Coordinate_Motion(context_, engine::Zodiac {}, Jd, 6, 0, 0);
    ASSERT_TRUE(stationMotion);
    EXPECT_EQ(mark(positions.Natal_House_Text, 6), *stationMotion < 0 ? QLatin1Char('R') : QLatin1Char(' '));
    EXPECT_EQ(mark(positions.Transit_House_Text, 6), QLatin1Char('r'));

    // A day no table covers: No_Value lands in the arrays, no "R" (a lookup only ever sets
    // it, on blank marks), declination mark "f".
    positions.Natal_House_Text[5] = QLatin1Char(' ');
    Get_Geo_Ephem_Values(context_, engine::Zodiac {}, Start - 500, 6, positions);
    EXPECT_EQ(positions.Planet_Long[6], No_Value);
    EXPECT_EQ(positions.Planet_Decl[6], No_Value);
    EXPECT_EQ(mark(positions.Natal_House_Text, 6), QLatin1Char(' '));
    EXPECT_EQ(mark(positions.Transit_House_Text, 6), QLatin1Char('f'));
    EXPECT_TRUE(ui.messages().isEmpty()) << qPrintable(ui.messageLog());

    // The angles have no tables: No_Value and blank marks.
    positions.Natal_House_Text[17] = QLatin1Char('R');
    Get_Geo_Ephem_Values(context_, engine::Zodiac {}, Jd, 18, positions);
    EXPECT_EQ(positions.Planet_Long[18], No_Value);
    EXPECT_EQ(mark(positions.Natal_House_Text, 18), QLatin1Char(' '));
    EXPECT_EQ(mark(positions.Transit_House_Text, 18), QLatin1Char(' '));
}

TEST_F(EphemerisAccessTest, OneCoordinateAtATimeWithoutMarks)
{
    writeTables(0, body("SAT", 300, -0.1, -20, 0.05));
    Open_Ephem_Files();
    struct Case {
        std::int16_t helio, second;
        int slot;
        double value;
        bool longitude;
    };
    const Case cases[] = {
        { 0, 0, 0, 300, true },
        { 0, 1, 1, -20, false },
        { 1, 0, 4, 40, true },
        { 1, 1, 6, -2, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slot);
        positions = {};
        context_.Last_Ephem_Long = 9;
        Get_Ephem_Value(context_, Jd, 7, c.helio, c.second, positions);
        EXPECT_NEAR(context_.Ephem_Day_Table[7][c.slot], c.value, 1e-4);
        EXPECT_NEAR(c.longitude ? positions.Planet_Long[7] : positions.Planet_Decl[7], c.value, 1e-4);
        EXPECT_EQ(c.longitude ? positions.Planet_Decl[7] : positions.Planet_Long[7], 0);
        EXPECT_EQ(positions.Natal_House_Text, QString(core::Num_Points, QLatin1Char(' ')));
        EXPECT_EQ(positions.Transit_House_Text, QString(core::Num_Points, QLatin1Char(' ')));
        EXPECT_EQ(context_.Last_Ephem_Long, 9);
    }
    // Nothing for the geocentric Earth nor the heliocentric Sun.
    positions = {};
    Get_Ephem_Value(context_, Jd, 11, 0, 0, positions);
    Get_Ephem_Value(context_, Jd, 1, 1, 0, positions);
    EXPECT_EQ(positions.Planet_Long[11], 0);
    EXPECT_EQ(positions.Planet_Long[1], 0);
}

TEST(EphemerisAngles, ArcTangentModuloAndDeclination)
{
    const double pi = 3.1415926535;
    EXPECT_DOUBLE_EQ(Arc_Tan2(1, 0), pi / 2);
    EXPECT_DOUBLE_EQ(Arc_Tan2(-1, 0), 4.71238898025);
    EXPECT_NEAR(Arc_Tan2(0, -1), pi, 1e-12);
    EXPECT_NEAR(Arc_Tan2(-1, 1), 6.283185307 - pi / 4, 1e-7);
    EXPECT_EQ(Arc_Tan2(0, 0), 0);
    EXPECT_NEAR(Arc_Tan2(1, -1), 3 * pi / 4, 1e-7);
    EXPECT_NEAR(Mod_2Pi(-1), 5.283185307, 1e-12);
    EXPECT_NEAR(Mod_2Pi(7), 7 - 6.283185307, 1e-12);
    EXPECT_NEAR(Mod_2Pi(1), 1, 1e-15);
    EXPECT_NEAR(Decl_From_Long(90, 0.409092804f), 23.4393, 1e-4);
    EXPECT_NEAR(Decl_From_Long(0, 0.409092804f), 0, 1e-9);
    EXPECT_NEAR(Decl_From_Long(210, 0.409092804f), -std::asin(0.5 * std::sin(0.409092804)) * 57.29577951471995, 1e-4);
    EXPECT_EQ(Decl_From_Long(No_Value, 0.409092804f), No_Value);
}

} // namespace
