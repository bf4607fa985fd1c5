// The ephemeris table access routines: opening the table files of the program folder and
// the position lookups of the table points: into the day table, the position arrays and
// the motion marks, and one coordinate as a value.
#include "core/AppState.h"
#include "engine/Context.h"
#include "engine/EngineState.h"
#include "engine/EphemerisAccess.h"
#include "engine/PositionLookup.h"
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
    // The lookup of one point into the test's positions.
    bool lookUp(Centre centre, double jd, int point)
    {
        return Get_Positions(context_, Zodiac {}, jd, centre, onePoint(point), LookupTarget::into(positions));
    }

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

// Whether the tables are missing follows what is loaded: no reader yet, a file of a table
// count of 0 refused beside a good one, the good one gone.
TEST_F(EphemerisAccessTest, TheTablesAreMissingWhileNoTableFileIsLoaded)
{
    const std::optional<Error> beforeStartUp = tablesMissingError();
    ASSERT_TRUE(beforeStartUp.has_value());
    EXPECT_EQ(beforeStartUp->title, QStringLiteral("Ephemeris tables missing"));

    writeTables(0, { moving("SUN", 0, 100, 1) });
    writeTables(1, { moving("MER", 0, 10, 1) });
    QFile damaged(tableFile(1));
    ASSERT_TRUE(damaged.open(QIODevice::ReadWrite));
    ASSERT_TRUE(damaged.seek(28));
    ASSERT_EQ(damaged.write(QByteArray(2, '\0')), 2); // the table count
    damaged.close();
    Errors errors = Open_Ephem_Files();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors.front().text, QStringLiteral("Unable to load ephemeris file ") + tableFile(1));
    EXPECT_FALSE(tablesMissingError().has_value());

    QFile::remove(tableFile(0));
    errors = Open_Ephem_Files();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors.back(), tablesMissingError());
    EXPECT_TRUE(errors.back().text.contains(dir.path() + QStringLiteral("/veskeph")));
    EXPECT_TRUE(ui.messages().isEmpty()) << qPrintable(ui.messageLog());
}

TEST_F(EphemerisAccessTest, GeocentricValuesFillTheDayTableArraysAndMarks)
{
    auto tables = body("MER", 10, -0.5, 12, -0.25); // retrograde, declination falling
    auto venus = body("VEN", 200, 1.2, -5, 0.3);
    tables.insert(tables.end(), venus.begin(), venus.end());
    writeTables(0, tables);
    Open_Ephem_Files();

    ASSERT_TRUE(lookUp(Centre::Geo, Jd, 2));
    const auto& mercury = context_.Ephem_Day_Table[2];
    EXPECT_NEAR(mercury[0], 10, 1e-4);
    EXPECT_NEAR(mercury[3], -0.5, 1e-4);
    EXPECT_NEAR(mercury[1], 12, 1e-4);
    EXPECT_NEAR(mercury[2], -0.25, 1e-4);
    EXPECT_NEAR(positions.Planet_Long[2], 10, 1e-4);
    EXPECT_NEAR(positions.Planet_Decl[2], 12, 1e-4);
    EXPECT_EQ(mark(positions.Natal_House_Text, 2), QLatin1Char('R'));
    EXPECT_EQ(mark(positions.Transit_House_Text, 2), QLatin1Char('f'));

    lookUp(Centre::Geo, Jd, 3);
    EXPECT_EQ(mark(positions.Natal_House_Text, 3), QLatin1Char(' ')); // direct: left as it was
    EXPECT_EQ(mark(positions.Transit_House_Text, 3), QLatin1Char('r'));
    EXPECT_NEAR(positions.Planet_Long[3], 200, 1e-4);

    // An "R" is never taken back by the lookup itself.
    positions.Natal_House_Text[2] = QLatin1Char('R');
    lookUp(Centre::Geo, Jd, 3);
    EXPECT_EQ(mark(positions.Natal_House_Text, 3), QLatin1Char('R'));
}

TEST_F(EphemerisAccessTest, HeliocentricValuesAndTheirMarks)
{
    writeTables(0, body("MAR", 50, 0.6, 10, 0.2));
    Open_Ephem_Files();
    positions.Natal_House_Text[4] = QLatin1Char('R');
    ASSERT_TRUE(lookUp(Centre::Helio, Jd, 5));
    const auto& mars = context_.Ephem_Day_Table[5];
    EXPECT_NEAR(mars[4], 150, 1e-4);
    EXPECT_NEAR(mars[5], 0.5, 1e-4);
    EXPECT_NEAR(mars[6], 1, 1e-4);
    EXPECT_NEAR(mars[7], 0.02, 1e-4);
    EXPECT_NEAR(positions.Planet_Long[5], 150, 1e-4);
    EXPECT_NEAR(positions.Planet_Decl[5], 1, 1e-4);
    EXPECT_EQ(mark(positions.Natal_House_Text, 5), QLatin1Char(' ')); // no retrograde mark in helio
    EXPECT_EQ(mark(positions.Transit_House_Text, 5), QLatin1Char('r'));
}

TEST_F(EphemerisAccessTest, TheEarthTheSunAndTheMoon)
{
    writeTables(0, { moving("SUN", 0, 200, 1), moving("MOO", 0, 30, 13), linear("MOO", 3, 5, 1) });
    Open_Ephem_Files();

    // Geocentric Earth: nothing is read.
    ASSERT_TRUE(lookUp(Centre::Geo, Jd, 11));
    EXPECT_EQ(positions.Planet_Long[11], 0);
    EXPECT_EQ(positions.Planet_Decl[11], 0);
    EXPECT_EQ(mark(positions.Natal_House_Text, 11), QLatin1Char(' '));
    EXPECT_EQ(mark(positions.Transit_House_Text, 11), QLatin1Char('r'));

    // Heliocentric Earth: the Sun + 180, latitude 0.
    ASSERT_TRUE(lookUp(Centre::Helio, Jd, 11));
    EXPECT_NEAR(positions.Planet_Long[11], 20, 1e-4);
    EXPECT_EQ(positions.Planet_Decl[11], 0);
    EXPECT_EQ(mark(positions.Transit_House_Text, 11), QLatin1Char('r'));

    // Heliocentric Sun and Moon: 0, blank marks.
    for (std::int16_t point : { 1, 4 }) {
        positions.Natal_House_Text[point - 1] = QLatin1Char('R');
        positions.Transit_House_Text[point - 1] = QLatin1Char('f');
        ASSERT_TRUE(lookUp(Centre::Helio, Jd, point));
        EXPECT_EQ(positions.Planet_Long[point], 0) << point;
        EXPECT_EQ(positions.Planet_Decl[point], 0) << point;
        EXPECT_EQ(mark(positions.Natal_House_Text, point), QLatin1Char(' ')) << point;
        EXPECT_EQ(mark(positions.Transit_House_Text, point), QLatin1Char(' ')) << point;
    }

    // The Moon.
    ASSERT_TRUE(lookUp(Centre::Geo, Jd, 4));
    EXPECT_NEAR(positions.Planet_Long[4], 30, 1e-4);
    EXPECT_NEAR(positions.Planet_Decl[4], 5, 1e-4);
}

TEST_F(EphemerisAccessTest, TheNodeIsMarkedRetrogradeAcrossZero)
{
    // The node retrogrades 0.05 degrees a day and stands at 0.0003 degrees at Jd: a
    // motion taken without the wrap would be about +36000 degrees a day.
    writeTables(0, { moving("MOO", 6, 0.0003, -0.05) });
    Open_Ephem_Files();
    ASSERT_TRUE(lookUp(Centre::Geo, Jd, 13));
    EXPECT_NEAR(positions.Planet_Long[13], 0.0003, 1e-4);
    EXPECT_NEAR(context_.Ephem_Day_Table[15][3], -0.05, 5e-3);
    EXPECT_EQ(mark(positions.Natal_House_Text, 13), QLatin1Char('R'));
}

TEST_F(EphemerisAccessTest, StandingStillAndMissingDays)
{
    writeTables(0, body("JUP", 100, 0, 3, 0));
    Open_Ephem_Files();
    ASSERT_TRUE(lookUp(Centre::Geo, Jd, 6));
    EXPECT_EQ(context_.Ephem_Day_Table[6][3], 0.0f);
    // A lookup motion of 0 leaves the mark to the motion the station search uses (which
    // takes out of this made-up table a nutation it does not hold): the two agree.
    const std::optional<double> stationMotion
        = Coordinate_At(context_, Zodiac {}, Jd, 6, Centre::Geo, Component::Longitude, Quantity::Motion);
    ASSERT_TRUE(stationMotion);
    EXPECT_EQ(mark(positions.Natal_House_Text, 6), *stationMotion < 0 ? QLatin1Char('R') : QLatin1Char(' '));
    EXPECT_EQ(mark(positions.Transit_House_Text, 6), QLatin1Char('r'));

    // A day no table covers: No_Value lands in the arrays, no "R" (a lookup only ever sets
    // it, on blank marks), declination mark "f".
    positions.Natal_House_Text[5] = QLatin1Char(' ');
    ASSERT_TRUE(lookUp(Centre::Geo, Start - 500, 6));
    EXPECT_EQ(positions.Planet_Long[6], No_Value);
    EXPECT_EQ(positions.Planet_Decl[6], No_Value);
    EXPECT_EQ(mark(positions.Natal_House_Text, 6), QLatin1Char(' '));
    EXPECT_EQ(mark(positions.Transit_House_Text, 6), QLatin1Char('f'));
    EXPECT_TRUE(ui.messages().isEmpty()) << qPrintable(ui.messageLog());
}

// One coordinate as a value: the tables' place in single precision and in double
// precision, and the motion; nothing written, nothing for a coordinate the tables do not
// hold.
TEST_F(EphemerisAccessTest, OneCoordinateAtATimeWithoutMarks)
{
    writeTables(0, body("SAT", 300, -0.1, -20, 0.05));
    Open_Ephem_Files();
    struct Case {
        Centre centre;
        Component component;
        double value, motion;
    };
    const Case cases[] = {
        { Centre::Geo, Component::Longitude, 300, -0.1 },
        { Centre::Geo, Component::Declination, -20, 0.05 },
        { Centre::Helio, Component::Longitude, 40, 0.5 },
        { Centre::Helio, Component::Declination, -2, 0.005 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.centre) << " " << int(c.component));
        const auto table = context_.Ephem_Day_Table;
        const auto at = [&](Quantity quantity) {
            return Coordinate_At(context_, Zodiac {}, Jd, 7, c.centre, c.component, quantity);
        };
        ASSERT_TRUE(at(Quantity::Place));
        EXPECT_NEAR(*at(Quantity::Place), c.value, 1e-4);
        ASSERT_TRUE(at(Quantity::PrecisePlace));
        EXPECT_NEAR(*at(Quantity::PrecisePlace), c.value, 1e-4);
        ASSERT_TRUE(at(Quantity::Motion));
        EXPECT_NEAR(*at(Quantity::Motion), c.motion, 1e-3);
        EXPECT_EQ(context_.Ephem_Day_Table, table) << "nothing written";
    }
    // Nothing for the geocentric Earth nor the heliocentric Sun, nor the angles.
    for (const Quantity quantity : { Quantity::Place, Quantity::PrecisePlace, Quantity::Motion }) {
        EXPECT_FALSE(Coordinate_At(context_, Zodiac {}, Jd, 11, Centre::Geo, Component::Longitude, quantity));
        EXPECT_FALSE(Coordinate_At(context_, Zodiac {}, Jd, 1, Centre::Helio, Component::Longitude, quantity));
        EXPECT_FALSE(Coordinate_At(context_, Zodiac {}, Jd, 18, Centre::Geo, Component::Longitude, quantity));
    }
}

// A context outlives a loading of other tables (the windows' context, when the ephemeris
// folder changes): what its memos kept from the tables loaded before never stands in for
// the new tables' places and motions, in the same table, at the same sample.
TEST_F(EphemerisAccessTest, AContextGivesTheTablesLoadedAgainTheirOwnValues)
{
    writeTables(0, body("SAT", 300, -0.1, -20, 0.05));
    Open_Ephem_Files();
    const auto at = [&](Component component, Quantity quantity) {
        return Coordinate_At(context_, Zodiac {}, Jd, 7, Centre::Geo, component, quantity);
    };
    ASSERT_TRUE(at(Component::Longitude, Quantity::PrecisePlace));
    EXPECT_NEAR(*at(Component::Longitude, Quantity::PrecisePlace), 300, 1e-4);
    EXPECT_NEAR(at(Component::Longitude, Quantity::Motion).value_or(0), -0.1, 1e-3);
    EXPECT_NEAR(at(Component::Declination, Quantity::Motion).value_or(0), 0.05, 1e-3);

    writeTables(0, body("SAT", 120, 0.4, 10, -0.2));
    ASSERT_TRUE(Open_Ephem_Files().empty());
    ASSERT_TRUE(at(Component::Longitude, Quantity::PrecisePlace));
    EXPECT_NEAR(*at(Component::Longitude, Quantity::PrecisePlace), 120, 1e-4);
    EXPECT_NEAR(at(Component::Longitude, Quantity::Place).value_or(0), 120, 1e-4);
    EXPECT_NEAR(at(Component::Longitude, Quantity::Motion).value_or(0), 0.4, 1e-3);
    EXPECT_NEAR(at(Component::Declination, Quantity::PrecisePlace).value_or(0), 10, 1e-4);
    EXPECT_NEAR(at(Component::Declination, Quantity::Motion).value_or(0), -0.2, 1e-3);
    // And a lookup into positions reads the new tables too.
    ASSERT_TRUE(lookUp(Centre::Geo, Jd, 7));
    EXPECT_NEAR(positions.Planet_Long[7], 120, 1e-4);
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
