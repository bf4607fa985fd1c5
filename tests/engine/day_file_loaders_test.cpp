// Loading the binary day files of the extra bodies into the day arrays: indexes of the two
// sets, selection rules, the once-per-body-and-set bookkeeping, and bad files.
#include "EngineDaysFixture.h"
#include "engine/PositionLookup.h"

#include <algorithm>
#include <cmath>
#include <limits>

using namespace daytest;

namespace {

// Each test writes made-up day files into a temporary program folder, installs bodies from point
// 21 on, marks points as selected and runs a loader. The loaders fill the day arrays shared
// through engine::Loaded, and the four helpers here read single cells of them back. A record's
// value is computed from its number, so a cell shows which record of which file reached it.
// Load_1900_Ephemerides and Load_1750_Ephemerides each fill their own section of the arrays, while
// Load_Selected_Ephemerides adds what the bookkeeping says is still to be read. Problems with
// files come back as a returned Error, and the message log is expected to stay empty.
float geoLong(long long day, int p)
{
    return engine::Loaded.EphemDays.Ephem_Geo_Long.at(day, p);
}
float geoDecl(long long day, int p)
{
    return engine::Loaded.EphemDays.Ephem_Geo_Decl.at(day, p);
}
float helioLong(long long day, int p)
{
    return engine::Loaded.EphemDays.Ephem_Helio_Long.at(day, p);
}
float helioLat(long long day, int p)
{
    return engine::Loaded.EphemDays.Ephem_Helio_Lat.at(day, p);
}

} // namespace

TEST_F(DayArraysTest, ArraysAreDimensionedWithEveryCellZero)
{
    const auto& a = engine::Loaded.EphemDays.Ephem_Helio_Lat;
    EXPECT_EQ(a.lastDay(), core::Num_Ephem_Days);
    EXPECT_EQ(a.lastPoint(), core::Num_Points);
    // The days are the two ends of the arrays and both sides of the place where the 1750 section
    // gives way to the 1900 section, at index 54786.
    for (long long day : { 0LL, 54785LL, 54786LL, 109573LL, 109574LL })
        for (int p : { 0, 1, 21, 53 })
            EXPECT_EQ(a(day, p), 0.0f) << day << "," << p;
    // One index below the first day and one above the last: at() is expected to answer 0 there, so
    // lookups near the ends can ask for days the arrays do not have.
    EXPECT_EQ(a.at(-1, 21), 0.0f);
    EXPECT_EQ(a.at(109575, 21), 0.0f);
}

TEST_F(DayArraysTest, RecordKOfEachSetLandsAtItsDayIndex)
{
    installBodies({ "]sedna" });
    writeBodyFiles("]sedna");
    select(21, true);
    // Cleared first, so that the value checked below can only have been set by the loader. A
    // cell's index is its Julian day less this first day: 1 January 1900, 2415020.5 - 2360234.5,
    // gives 54786.
    engine::Loaded.EphemDays.Ephem_First_Day = 0;
    engine::Load_1900_Ephemerides(core::Settings.Geo_Opts, 0);
    EXPECT_EQ(engine::Loaded.EphemDays.Ephem_First_Day, 2360234.5);

    // Records 359 and 360 straddle the wrap of the longitude pattern, and the last record catches
    // a loop that ends one day early. Record 12345 goes to index 67131 with longitude 105 + 0.25.
    for (int k : { 0, 1, 359, 360, 12345, Days1900 - 1 }) {
        const long long day = First1900Index + k;
        EXPECT_EQ(geoLong(day, 21), float(k % 360) + 0.25f) << "1900 record " << k;
        // A record holds the declination raised by 100, followed by the longitude. Record 12345
        // has 12345 % 7 = 4, so 114 is stored and 14 must be read. The same float subtraction is
        // written out here so that the comparison can be exact.
        EXPECT_EQ(geoDecl(day, 21), float(100 + 10 + k % 7) - 100.0f) << "1900 record " << k;
        EXPECT_EQ(helioLong(day, 21), float(k % 360) + 0.5f) << "1900 record " << k;
        EXPECT_EQ(helioLat(day, 21), float(100 - 3 - k % 5) - 100.0f) << "1900 record " << k;
    }
    // 1 January 1900 is index 54786, 1 January 2050 index Num_Ephem_Days - 1; the last
    // index and the 1750 section stay 0 until the 1750 set is loaded.
    EXPECT_EQ(First1900Index, 54786);
    EXPECT_EQ(First1900Index + Days1900 - 1, core::Num_Ephem_Days - 1);
    EXPECT_EQ(geoLong(core::Num_Ephem_Days, 21), 0.0f);
    EXPECT_EQ(geoLong(First1900Index - 1, 21), 0.0f);
    EXPECT_EQ(geoLong(0, 21), 0.0f);
    EXPECT_EQ(geoLong(First1900Index, 22), 0.0f); // no other column touched

    engine::Load_1750_Ephemerides(core::Settings.Geo_Opts);
    for (int k : { 0, 1, 500, Days1750 - 1 }) {
        // The 1750 pattern ends in .75 where the 1900 one ends in .25, so a record taken from the
        // wrong set shows at once.
        EXPECT_EQ(geoLong(k, 21), float(k % 360) + 0.75f) << "1750 record " << k;
        EXPECT_EQ(geoDecl(k, 21), float(100 + 20 + k % 7) - 100.0f) << "1750 record " << k;
        EXPECT_EQ(helioLong(k, 21), float(k % 360)) << "1750 record " << k;
        EXPECT_EQ(helioLat(k, 21), float(100 - 30 - k % 5) - 100.0f) << "1750 record " << k;
    }
    EXPECT_EQ(geoLong(First1900Index, 21), 0.25f); // the 1900 section is untouched
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
}

TEST_F(DayArraysTest, OnlyBodiesSelectedForEitherChartAreRead)
{
    installBodies({ "]sedna", "[eros", "]orcus" });
    for (const char* n : { "]sedna", "[eros", "]orcus" })
        writeBodyFiles(n, false);
    // Point 21 is chosen for the first chart alone, 23 for the transit chart alone and 22 for
    // neither, so a loader that looked at only one half of the selection would miss a body.
    select(21, true, false);
    select(22, false, false);
    select(23, false, true);
    QStringList steps;
    engine::hooks.titleStep = [&](const QString& caption) { steps << caption; };
    // The last argument, 1, asks for progress on the title window. The steps are compared as a
    // whole list, so order and the absence of [eros both count.
    engine::Load_1900_Ephemerides(core::Settings.Geo_Opts, 1);
    EXPECT_NE(geoLong(First1900Index + 1, 21), 0.0f);
    EXPECT_EQ(geoLong(First1900Index + 1, 22), 0.0f);
    EXPECT_NE(geoLong(First1900Index + 1, 23), 0.0f);
    EXPECT_EQ(steps, QStringList({ "Loading ]sedna ephemerides", "Loading ]orcus ephemerides" }));

    // Without progress nothing is written on the title window.
    steps.clear();
    engine::Load_1900_Ephemerides(core::Settings.Geo_Opts, 0);
    EXPECT_TRUE(steps.isEmpty());

    // The selection handed in decides, not Geo_Opts: a text naming [eros for the transit
    // chart alone; the same text cut short of that character.
    QString erosOnly(2 * core::Num_Points, QLatin1Char('0'));
    // The selection text has Num_Points characters for each chart, with point p at offset p - 1 of
    // its half. Point 22 of the transit half is therefore character Num_Points + 21, counted from
    // 0.
    erosOnly[core::Num_Points + 22 - 1] = QLatin1Char('1');
    // Dimensioning again sets the cells back to 0. Without it the days of ]sedna and ]orcus loaded
    // above would remain, and the zero checks below would fail.
    ASSERT_TRUE(engine::dimensionEphemDayArrays());
    engine::Load_1900_Ephemerides(erosOnly, 0);
    EXPECT_EQ(geoLong(First1900Index + 1, 21), 0.0f);
    EXPECT_NE(geoLong(First1900Index + 1, 22), 0.0f);
    EXPECT_EQ(geoLong(First1900Index + 1, 23), 0.0f);
    ASSERT_TRUE(engine::dimensionEphemDayArrays());
    // The cut text ends at character Num_Points + 20, the transit mark of point 21, so point 22 is
    // asked for past the end. Both loaders must take that as not selected.
    engine::Load_Selected_Ephemerides(erosOnly.left(core::Num_Points + 21));
    engine::Load_1900_Ephemerides(erosOnly.left(core::Num_Points + 21), 0);
    for (int p : { 21, 22, 23 })
        EXPECT_EQ(geoLong(First1900Index + 1, p), 0.0f) << "a missing character selects nothing: " << p;
}

TEST_F(DayArraysTest, NoExtraBodiesReadsNothingButSetsTheFirstDay)
{
    core::Tables.Num_Bodies = 21;
    // Every point is marked for both charts, so it is the body count and not the selection that
    // leaves nothing to read.
    core::Settings.Geo_Opts = QString(2 * core::Num_Points, QLatin1Char('1'));
    QStringList steps;
    engine::hooks.titleStep = [&](const QString& caption) { steps << caption; };
    engine::Loaded.EphemDays.Ephem_First_Day = 0;
    engine::Load_1900_Ephemerides(core::Settings.Geo_Opts, 1);
    engine::Load_Selected_Ephemerides(core::Settings.Geo_Opts);
    EXPECT_EQ(engine::Loaded.EphemDays.Ephem_First_Day, 2360234.5);
    EXPECT_TRUE(steps.isEmpty());
    EXPECT_TRUE(ui_.messages().isEmpty());
}

TEST_F(DayArraysTest, SelectiveLoaderReadsEachBodyAndSetOnce)
{
    installBodies({ "]sedna", "[eros" });
    writeBodyFiles("]sedna");
    writeBodyFiles("[eros");
    select(21, true);
    engine::Load_1900_Ephemerides(core::Settings.Geo_Opts, 0);

    QStringList notice;
    // The four hooks write into one list, which checks the order as well as the calls: load,
    // caption, one label for a body and set, unload. They carry 1750 in their name but announce
    // 1900 files as well.
    engine::hooks.eph1750.load = [&] { notice << "load"; };
    engine::hooks.eph1750.caption = [&](const QString& c) { notice << "caption " + c; };
    engine::hooks.eph1750.label = [&](const QString& t) { notice << t; };
    engine::hooks.eph1750.unload = [&] { notice << "unload"; };

    // Nothing new selected: nothing read, no notice.
    engine::Load_Selected_Ephemerides(core::Settings.Geo_Opts);
    EXPECT_TRUE(notice.isEmpty());

    // A body selected later is read through the selective loader, with the notice.
    select(22, false, true);
    engine::Load_Selected_Ephemerides(core::Settings.Geo_Opts);
    EXPECT_NE(geoLong(First1900Index + 3, 22), 0.0f);
    EXPECT_EQ(notice,
        QStringList({ "load", "caption Initializing Ephemerides", "Loading 1900 [eros ephemerides", "unload" }));

    // Deselected and selected again: its days are still there and nothing is read (the
    // file now holds other values, which must not appear).
    select(22, false);
    // A second reading would put 42 into every geocentric longitude of the body, so the 3.25
    // expected below (record 3, 3 + 0.25) proves that the file was left alone.
    writeDayFile("[eros1900geo.eph", Days1900, [](int) { return Record { 150, 42 }; });
    select(22, true);
    notice.clear();
    engine::Load_Selected_Ephemerides(core::Settings.Geo_Opts);
    EXPECT_TRUE(notice.isEmpty());
    EXPECT_EQ(geoLong(First1900Index + 3, 22), 3.25f);

    // The 1750 set switched on while [eros was deselected: selecting it again fills its 1750
    // section (kept per set, not guessed from the 1900 cells).
    select(22, false);
    engine::Load_1750_Ephemerides(core::Settings.Geo_Opts);
    // With this flag set the selective loader also looks after the 1750 section. In the apollo
    // test below it is set as well, to show that such a body is still passed over.
    engine::Loaded.Ephem_1750_Loaded = 1;
    EXPECT_EQ(geoLong(10, 22), 0.0f);
    EXPECT_NE(geoLong(10, 21), 0.0f);
    select(22, true);
    notice.clear();
    engine::Load_Selected_Ephemerides(core::Settings.Geo_Opts);
    // Record 10 of the 1750 set, 10 + 0.75. The notice names only the 1750 set, since the 1900
    // days of this body are already marked as read.
    EXPECT_EQ(geoLong(10, 22), 10.75f);
    EXPECT_EQ(notice,
        QStringList({ "load", "caption Initializing Ephemerides", "Loading 1750 [eros ephemerides", "unload" }));
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
}

TEST_F(DayArraysTest, BodyWhoseFirstLongitudesAreZeroIsNotReadAgain)
{
    installBodies({ "]ixion" });
    // Stored 100 means declination 0, so the first three geocentric days are 0 in both arrays,
    // just like cells never filled. Judging by those cells whether a body is loaded would read it
    // again at every call.
    writeDayFile("]ixion1900geo.eph", Days1900, [](int k) { return Record { 100, k < 3 ? 0.0f : 1.0f }; });
    writeDayFile("]ixion1900helio.eph", Days1900, [](int) { return Record { 100, 2 }; });
    select(21, true);
    int reads = 0;
    engine::hooks.eph1750.label = [&](const QString&) { ++reads; };
    engine::Load_Selected_Ephemerides(core::Settings.Geo_Opts);
    engine::Load_Selected_Ephemerides(core::Settings.Geo_Opts);
    // Two calls and two files, yet one label: the label is given once for a body and set, not once
    // for each file.
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(geoLong(First1900Index + 3, 21), 1.0f);
}

TEST_F(DayArraysTest, ApolloHasNo1750DaysAndUnusedIsNeverLoaded)
{
    installBodies({ "apollo", "unused" });
    writeBodyFiles("apollo");
    writeBodyFiles("unused");
    select(21, true);
    select(22, true);
    engine::Loaded.Ephem_1750_Loaded = 1;
    QStringList labels;
    engine::hooks.eph1750.label = [&](const QString& t) { labels << t; };
    engine::Load_Selected_Ephemerides(core::Settings.Geo_Opts);
    EXPECT_EQ(labels, QStringList({ "Loading 1900 apollo ephemerides" }));
    EXPECT_NE(geoLong(First1900Index + 1, 21), 0.0f);
    EXPECT_EQ(geoLong(1, 21), 0.0f);
    EXPECT_EQ(geoLong(First1900Index + 1, 22), 0.0f);

    labels.clear();
    engine::Load_1750_Ephemerides(core::Settings.Geo_Opts);
    // This loader's label carries no year, unlike the selective loader's, and there is none for
    // apollo although its 1750 files were written above.
    EXPECT_EQ(labels, QStringList({ "Loading unused ephemerides" }));
    EXPECT_EQ(geoLong(1, 21), 0.0f);
    // apollo's places are its own from 1900 on, but not where a lookup reads 1899's days
    // (the interpolation window of 1 January 1900 reaches back to 31 December), nor before.
    struct Day {
        double jd;
        bool held;
    };
    // 2415021.5 is the start of 2 January 1900, whose window stays within the 1900 days. 2415021.0
    // is noon on 1 January, which still needs 31 December 1899, and 2378496.5 is 1 January 1800,
    // wholly in the section apollo lacks.
    for (const Day d : { Day { 2415021.5, true }, Day { 2415021.0, false }, Day { 2378496.5, false } }) {
        EXPECT_EQ(engine::dayFilesHold(21, d.jd, engine::Centre::Geo), d.held) << d.jd;
        EXPECT_EQ(engine::dayFilesHold(21, d.jd, engine::Centre::Helio), d.held) << d.jd;
    }
}

TEST_F(DayArraysTest, MissingOrShortFilesAreReportedOnceAndReadAsZero)
{
    installBodies({ "]sedna", "[eros", "]varuna" });
    writeDayFile("]sedna1900geo.eph", Days1900 - 1, [](int) { return Record { 110, 5 }; }); // one record short
    writeDayFile("]sedna1900helio.eph", Days1900, [](int) { return Record { 101, 6 }; });
    // [eros has no files at all; ]varuna's files are complete and longer than needed.
    writeDayFile("]varuna1900geo.eph", Days1900 + 10, [](int) { return Record { 90, 7 }; });
    // Complete files beside the damaged ones show that a problem with one body does not stop the
    // loading of those after it.
    writeDayFile("]varuna1900helio.eph", Days1900, [](int) { return Record { 99, 8 }; });
    for (int p : { 21, 22, 23 })
        select(p, true);
    const std::optional<engine::Error> problems = engine::Load_1900_Ephemerides(core::Settings.Geo_Opts, 0);

    EXPECT_TRUE(ui_.messages().isEmpty()) << "returned, not said: " << ui_.messageLog().toStdString();
    ASSERT_TRUE(problems);
    EXPECT_EQ(problems->title, "Ephemeris day files");
    EXPECT_EQ(platform::msgBoxIcon(problems->style), platform::vbExclamation);
    const QString prompt = problems->text;
    EXPECT_TRUE(prompt.startsWith("These ephemeris day files could not be read, so their days read as 0:\r\n"))
        << prompt.toStdString();
    EXPECT_TRUE(prompt.contains("]sedna1900geo.eph (too short)")) << prompt.toStdString();
    EXPECT_TRUE(prompt.contains("[eros1900geo.eph (missing)")) << prompt.toStdString();
    EXPECT_TRUE(prompt.contains("[eros1900helio.eph (missing)")) << prompt.toStdString();
    EXPECT_FALSE(prompt.contains("varuna"));
    // The file has a good first record with longitude 5, but being one record short it is refused
    // as a whole. Reading 0 here shows that no part of it was kept.
    EXPECT_EQ(geoLong(First1900Index, 21), 0.0f);
    EXPECT_EQ(helioLong(First1900Index, 21), 6.0f); // the sound file of the body is read
    // The last day needed comes from a file with ten records too many: the surplus is neither an
    // error nor a reason to name the file in the message.
    EXPECT_EQ(geoLong(First1900Index + Days1900 - 1, 23), 7.0f);
    EXPECT_EQ(geoDecl(First1900Index, 23), -10.0f);
    // Only the files read hold their body's places: a chart of 2000 computes ]sedna
    // heliocentrically alone, [eros nowhere, ]varuna in both centres.
    const double y2000 = 2451545.0;
    using engine::Centre;
    // Holding is kept for each centre apart. A lookup can thus tell a day that truly reads 0 from
    // one whose file failed, which the cells alone cannot show.
    EXPECT_FALSE(engine::dayFilesHold(21, y2000, Centre::Geo));
    EXPECT_TRUE(engine::dayFilesHold(21, y2000, Centre::Helio));
    EXPECT_FALSE(engine::dayFilesHold(22, y2000, Centre::Geo) || engine::dayFilesHold(22, y2000, Centre::Helio));
    EXPECT_TRUE(engine::dayFilesHold(23, y2000, Centre::Geo) && engine::dayFilesHold(23, y2000, Centre::Helio));
    EXPECT_TRUE(engine::dayFilesHold(5, y2000, Centre::Geo)) << "a table body";
    EXPECT_FALSE(QFile::exists(folder_.file("veskeph/[eros1900geo.eph"))); // never created

    // The selective loader does not try (and report) them again.
    EXPECT_FALSE(engine::Load_Selected_Ephemerides(core::Settings.Geo_Opts));
}

TEST_F(DayArraysTest, BodyNamesThatLeaveTheEphemerisFolderAreRefused)
{
    // A day file outside the ephemeris folder that a crafted name would reach.
    folder_.write("outside1900geo.eph", dayFileBytes(Days1900, [](int) { return Record { 100, 9 }; }));
    // Both outside files are complete and hold longitude 9, so a name that was followed out of the
    // folder would show as 9 in the arrays and not fail for lack of a file.
    folder_.write("outside1900helio.eph", dayFileBytes(Days1900, [](int) { return Record { 100, 9 }; }));
    // The names cover a climb with either kind of slash and a step down into a subfolder, since
    // any separator in a body name would change which folder is read.
    installBodies({ "../outside", "..\\outside", "sub/x" });
    for (int p : { 21, 22, 23 })
        select(p, true);
    const std::optional<engine::Error> problems = engine::Load_1900_Ephemerides(core::Settings.Geo_Opts, 0);
    for (int p : { 21, 22, 23 })
        EXPECT_EQ(geoLong(First1900Index, p), 0.0f) << p;
    ASSERT_TRUE(problems);
    // A refused name is reported in the same words as an absent file, so callers need no separate
    // case for it.
    EXPECT_TRUE(problems->text.contains("../outside1900geo.eph (missing)"));
}

TEST_F(DayArraysTest, EphemerisFolderFollowsTheProgramFolder)
{
    EXPECT_EQ(engine::ephemFolder(), folder_.path() + "/veskeph");
    // The stored folder may begin with a backslash; it must resolve to the same path as the
    // forward slash form, on platforms where a backslash is an ordinary character too.
    core::Run.Ephem_Directory = QStringLiteral("\\veskeph");
    EXPECT_EQ(engine::ephemFolder(), folder_.path() + "/veskeph");
}

TEST_F(DayArraysTest, ShippedDayFilesLoadAsPlausiblePositions)
{
    kit::ProgramFolder shipped;
    const QStringList geoFiles = QDir(shipped.file("veskeph")).entryList({ "*1900geo.eph" }, QDir::Files);
    if (geoFiles.isEmpty())
        GTEST_SKIP() << "the build ships no extra-body day files";
    // The loaders find their folder through the program folder, so it has to be switched before
    // the load below.
    platform::setProgramFolder(shipped.path());
    QStringList names;
    // At most six bodies are taken, which fill points 21 to 26. The body name is what remains of
    // the file name without 1900geo.eph.
    for (const QString& file : geoFiles.mid(0, 6))
        names << file.left(file.size() - QString("1900geo.eph").size());
    installBodies(names);
    for (int i = 0; i < names.size(); ++i)
        select(21 + i, true);
    engine::Load_1900_Ephemerides(core::Settings.Geo_Opts, 0);
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
    for (int i = 0; i < names.size(); ++i) {
        const int p = 21 + i;
        float previous = geoLong(First1900Index, p);
        int worst = 0;
        for (int k = 0; k < Days1900; ++k) {
            const long long day = First1900Index + k;
            const float longitude = geoLong(day, p), decl = geoDecl(day, p);
            const float hLong = helioLong(day, p), hLat = helioLat(day, p);
            // The ranges are written as a condition that must hold and then negated: a comparison
            // with NaN is false, so a NaN lands in the failure branch, which tests for values
            // outside the ranges would let through.
            if (!(longitude >= 0 && longitude < 360 && std::abs(decl) < 90 && hLong >= 0 && hLong < 360
                    && std::abs(hLat) < 90)) {
                ADD_FAILURE() << names[i].toStdString() << " record " << k << ": " << longitude << " " << decl << " "
                              << hLong << " " << hLat;
                break;
            }
            float step = std::abs(longitude - previous);
            // Longitude wraps at 360, so the shorter way round is the day's motion: from 359.5 to
            // 0.5 the plain difference is 359, and min(359, 1) gives 1.
            step = std::min(step, 360 - step);
            worst = std::max(worst, int(step));
            previous = longitude;
        }
        EXPECT_LT(worst, 60) << names[i].toStdString() << ": largest daily motion in degrees";
    }
}

// Records that hold no number, or positions no body can have, are missing days: 0, named in
// the one message; the lookups of those days neither fail nor give a value beyond a circle.
TEST_F(DayArraysTest, DamagedRecordsReadAsMissingDays)
{
    installBodies({ "]sedna" });
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Counted from 1 January 1900: 100 years of 365 days and 24 leap days, as 1900 had none. The
    // day's index in the arrays is 54786 + 36524 = 91310.
    const int bad = 36524; // 1 January 2000, and the two days after it
    writeDayFile("]sedna1900geo.eph", Days1900, [&](int k) {
        // The three bad records differ in kind: both numbers NaN, only the longitude infinite,
        // only the declination far out of range. One unusable half must clear both cells of the
        // day, as the loop below checks.
        if (k == bad)
            return Record { nan, nan };
        if (k == bad + 1)
            return Record { 110, inf };
        if (k == bad + 2)
            return Record { 1e9f, 20 };
        return Record { 110, float(k % 360) };
    });
    writeDayFile("]sedna1900helio.eph", Days1900, [&](int k) {
        // Only one heliocentric day is damaged, with a finite longitude far beyond a circle. It
        // gives the singular wording of the message, where the geocentric file gives the plural.
        return Record { 101, k == bad + 1 ? 1e30f : float(k % 360) };
    });
    select(21, true);
    const std::optional<engine::Error> problems = engine::Load_1900_Ephemerides(core::Settings.Geo_Opts, 0);
    ASSERT_TRUE(problems);
    const QString prompt = problems->text;
    EXPECT_TRUE(prompt.contains("]sedna1900geo.eph (3 days hold no usable position)")) << prompt.toStdString();
    EXPECT_TRUE(prompt.contains("]sedna1900helio.eph (1 day holds no usable position)")) << prompt.toStdString();
    for (int k = bad; k <= bad + 2; ++k) {
        EXPECT_EQ(geoLong(First1900Index + k, 21), 0.0f) << k;
        EXPECT_EQ(geoDecl(First1900Index + k, 21), 0.0f) << k;
    }
    // The first day after the damage reads normally, 36527 % 360 = 167, so a bad record is skipped
    // in place and the later ones do not shift.
    EXPECT_EQ(geoLong(First1900Index + bad + 3, 21), float((bad + 3) % 360));
    // The heliocentric place of the first bad geocentric day is kept, 36524 % 360 = 164, because
    // each file is judged by its own records.
    EXPECT_EQ(helioLong(First1900Index + bad, 21), float(bad % 360));
    EXPECT_EQ(helioLong(First1900Index + bad + 1, 21), 0.0f);

    // A chart on those days: the regression through them neither fails nor gives a value
    // that is no number.
    for (double jd = 2451544.5; jd <= 2451548.5; jd += 0.25) {
        // Quarter days take the interpolation through windows that mix cleared and good days in
        // different proportions. A step of 0.25 is exact in a double, so the loop does reach its
        // last day.
        EXPECT_NO_THROW(engine::Get_Positions(context_, engine::Zodiac {}, jd, engine::Centre::Geo,
            engine::onePoint(21), engine::LookupTarget::into(chart_.Positions)))
            << jd;
        EXPECT_NO_THROW(engine::Get_Positions(context_, engine::Zodiac {}, jd, engine::Centre::Helio,
            engine::onePoint(21), engine::LookupTarget::into(chart_.Positions)))
            << jd;
        EXPECT_TRUE(std::isfinite(chart_.Positions.Planet_Long[21])) << jd;
        EXPECT_TRUE(std::isfinite(chart_.Positions.Planet_Decl[21])) << jd;
    }
}
