// The workshop's shared routines: the two midpoint rules, the text-to-binary converter on
// full-length day files made in a temporary folder, its refusals (nothing is written) and
// the short path. (The dialogs and line readers: tests/ephemtools/workshop_dialogs_test.cpp.)
#include "core/AppState.h"
#include "dayfiles/DayFiles.h"
#include "ephemtoolscalc/EphemToolsCalcState.h"
#include "ephemtoolscalc/WorkshopRoutines.h"
#include "tests/kit/UiScript.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstring>
#include <gtest/gtest.h>

using namespace ephemtoolscalc;

namespace {

// A data folder and an output folder in a temporary directory; the workshop state and
// the data folder setting are restored afterwards.
class ConverterFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedWorkshop = Workshop;
        savedData = core::Settings.DataDirectory;
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("data")));
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("out")));
        core::Settings.DataDirectory = dir.path() + QStringLiteral("/data/");
        Workshop.Workshop_Folder = dir.path() + QStringLiteral("/out");
    }
    void TearDown() override
    {
        Workshop = savedWorkshop;
        core::Settings.DataDirectory = savedData;
    }
    QString data(const QString& name) const { return dir.path() + QStringLiteral("/data/") + name; }
    QString out(const QString& name) const { return dir.path() + QStringLiteral("/out/") + name; }
    // A text day file of n lines: first, then first + step per line.
    void writeText(const QString& name, qint64 n, double first, double step = 0.01) const
    {
        dayfiles::AsciiEphemFile values(std::size_t(std::max<qint64>(n, 0)));
        for (std::size_t k = 0; k < values.size(); ++k)
            values[k] = first + step * double(k % 1000);
        ASSERT_TRUE(dayfiles::writeAsciiEphemFile(data(name), values, dayfiles::AsciiNumberForm::Fixed4, nullptr));
    }

    QTemporaryDir dir;
    kit::UiScript ui;
    WorkshopState savedWorkshop;
    QString savedData;
};

float singleAt(const QByteArray& bytes, qint64 offset)
{
    float v = 0;
    std::memcpy(&v, bytes.constData() + offset, 4);
    return v;
}

} // namespace

TEST(WorkshopRoutines, MidpointRules)
{
    const struct {
        double a, b, m;
    } circular[] = {
        { 10, 350, 0 },
        { 350, 10, 0 },
        { 359, 1, 0 },
        { 100, 300, 20 },
        { 0, 180, 90 },
        { 90, 90, 90 },
        { 200, 220, 210 },
        { 100, 280, 190 },
        { 0, 0, 0 },
        { 0, 270, 315 },
    };
    for (const auto& c : circular)
        EXPECT_DOUBLE_EQ(Calc_MP_Circular(c.a, c.b), c.m) << c.a << " " << c.b;
    EXPECT_DOUBLE_EQ(Calc_MP_Plain(-10, 20), 5);
    EXPECT_DOUBLE_EQ(Calc_MP_Plain(23.5, -23.5), 0);
    EXPECT_DOUBLE_EQ(Calc_MP_Plain(10, -11), -0.5);
}

TEST(WorkshopRoutines, ShortPathNames)
{
    const struct {
        const char* path;
        const char* shortName;
    } cases[] = {
        { "", "" },
        { "C:\\sun1900l.eph", "sun1900l.eph" },
        { "C:\\eph\\data\\sun1900l.eph", "\\data\\sun1900l.eph" },
        { "\\a.eph", "a.eph" },
        { "/home/u/eph/sun1900l.eph", "/eph/sun1900l.eph" },
        { "sun1900l.eph", "sun1900l.eph" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(Short_Path_Name(QString::fromLatin1(c.path)), QString::fromLatin1(c.shortName)) << c.path;
}

TEST_F(ConverterFixture, HelioAndGeoFilesOfBothSeriesGiveTheirRecords)
{
    const struct {
        const char* name; // passed to the converter
        const char* first; // the longitude file written
        const char* second; // its partner
        const char* output;
        qint64 days;
        std::int16_t flag;
    } cases[] = {
        { "venus1750h.eph", "venus1750h.eph", "venus1750lat.eph", "venus1750helio.eph", 54786, 0 },
        { "mercury1900l.eph", "mercury1900l.eph", "mercury1900d.eph", "mercury1900geo.eph", 54788, 1 },
        // Files found whatever the case of their names; the output keeps the given stem.
        { "Mars1900L.eph", "MARS1900L.EPH", "mars1900D.eph", "Mars1900geo.eph", 54788, 1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeText(QString::fromLatin1(c.first), c.days, 245.25);
        writeText(QString::fromLatin1(c.second), c.days, 1.5, -0.001);
        EXPECT_TRUE(Make_Binary_from_ASCII(QString::fromLatin1(c.name)));
        EXPECT_EQ(Workshop.Series_1900_Flag, c.flag);
        QFile f(out(QString::fromLatin1(c.output)));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        ASSERT_EQ(bytes.size(), 8 * c.days);
        EXPECT_EQ(singleAt(bytes, 0), 101.5f);
        EXPECT_EQ(singleAt(bytes, 4), 245.25f);
        // Day 999: 1.5 - 0.999 and 245.25 + 9.99, each read as a single; 100 added in single.
        EXPECT_EQ(singleAt(bytes, 8 * 999), float(1.5 - 0.999) + 100.0f);
        EXPECT_EQ(singleAt(bytes, 8 * 999 + 4), float(245.25 + 9.99));
    }
    EXPECT_TRUE(ui.messages().isEmpty()) << ui.messageLog().toStdString();
}

TEST_F(ConverterFixture, FaultyInputsGiveTheirMessageAndWriteNothing)
{
    const struct {
        const char* what;
        qint64 firstDays, secondDays; // -1: the file is not there
        const char* badLine; // replaces line 5 of the second file when set
        const char* title;
        const char* ending;
    } cases[] = {
        { "second one day short", 54788, 54787, nullptr, "Critical error",
            "venus1900lat.eph ephemeris file - it is not the proper length." },
        { "first one day long", 54789, 54788, nullptr, "Critical error",
            "venus1900h.eph ephemeris file - it is not the proper length." },
        { "second missing", 54788, -1, nullptr, "No such file exists", "venus1900lat.eph does not exist." },
        { "first missing", -1, 54788, nullptr, "No such file exists", "venus1900h.eph does not exist." },
        { "a line no number", 54788, 54788, "12.5x", "Critical error",
            "venus1900lat.eph ephemeris file - line 5 is not a number." },
        { "a value beyond single", 54788, 54788, "1e39", "Critical error",
            "venus1900lat.eph ephemeris file - line 5 is not a number." },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(data(QStringLiteral("venus1900h.eph")));
        QFile::remove(data(QStringLiteral("venus1900lat.eph")));
        if (c.firstDays >= 0)
            writeText(QStringLiteral("venus1900h.eph"), c.firstDays, 10);
        if (c.secondDays >= 0)
            writeText(QStringLiteral("venus1900lat.eph"), c.secondDays, 1);
        if (c.badLine) {
            QFile f(data(QStringLiteral("venus1900lat.eph")));
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            QByteArray bytes = f.readAll();
            qsizetype at = 0;
            for (int k = 0; k < 4; ++k)
                at = bytes.indexOf("\r\n", at) + 2;
            bytes.replace(at, bytes.indexOf("\r\n", at) - at, c.badLine);
            f.resize(0);
            f.write(bytes);
        }
        ui.clear();
        EXPECT_FALSE(Make_Binary_from_ASCII(QStringLiteral("venus1900h.eph")));
        ASSERT_EQ(ui.messages().size(), 1);
        EXPECT_EQ(ui.messages()[0].title, QString::fromLatin1(c.title));
        EXPECT_TRUE(ui.messages()[0].prompt.endsWith(QString::fromLatin1(c.ending))) << ui.messageLog().toStdString();
        EXPECT_TRUE(QDir(dir.path() + QStringLiteral("/out")).isEmpty());
    }
}

TEST_F(ConverterFixture, AFailedConversionKeepsTheEarlierFileAndOtherNamesAreLeftAlone)
{
    QFile old(out(QStringLiteral("sun1750geo.eph")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("earlier");
    old.close();
    writeText(QStringLiteral("sun1750l.eph"), 54786, 280);
    writeText(QStringLiteral("sun1750d.eph"), 54788, 0);
    EXPECT_FALSE(Make_Binary_from_ASCII(QStringLiteral("sun1750l.eph")));
    EXPECT_EQ(Workshop.Series_1900_Flag, 0);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("earlier"));

    // Neither "l.eph" nor "h.eph": nothing read, nothing said; the series flag still set.
    ui.clear();
    EXPECT_FALSE(Make_Binary_from_ASCII(QStringLiteral("sun1900lat.eph")));
    EXPECT_FALSE(Make_Binary_from_ASCII(QStringLiteral("sun1900geo.eph")));
    EXPECT_EQ(Workshop.Series_1900_Flag, 1);
    EXPECT_TRUE(ui.messages().isEmpty());

    // An output folder that cannot be written is reported.
    writeText(QStringLiteral("sun1750d.eph"), 54786, 0);
    Workshop.Workshop_Folder = dir.path() + QStringLiteral("/no/such/folder");
    EXPECT_FALSE(Make_Binary_from_ASCII(QStringLiteral("sun1750l.eph")));
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_TRUE(ui.messages()[0].prompt.contains(QStringLiteral("could not be written")));
}
