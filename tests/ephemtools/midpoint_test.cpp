// The midpoint ephemeris set builder and the conversion of the ephemeris tables: the
// midpoint rule, the pair names, one pair built from its sources, the builder window
// driven through its menu item and the hidden conversion read back through the engine.
#include "core/AppState.h"
#include "engine/Context.h"
#include "engine/DayFileLoaders.h"
#include "engine/EngineState.h"
#include "engine/Ephemeris.h"
#include "engine/EphemerisAccess.h"
#include "engine/PositionLookup.h"
#include "ephemtools/EphemToolsState.h"
#include "ephemtools/MidpointEphems.h"
#include "ephemtools/frmCreateMidpointEphems.h"
#include "forms/Forms.h"
#include "forms/LongRun.h"
#include "forms/ProgressWindows.h"
#include "platform/ProgramFolder.h"
#include "tests/kit/Kit.h"
#include "tests/kit/Pictures.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <optional>

using namespace ephemtools;
using namespace dayfiles;

namespace {

// Synthetic records of one source: longitude and angle as functions of the day.
dayfiles::BinaryEphemFile synthetic(const EphemSeries& s, double l0, double dl, double a0, double da)
{
    dayfiles::BinaryEphemFile r(std::size_t(s.days));
    for (std::size_t i = 0; i < r.size(); ++i)
        r[i] = dayfiles::BinaryEphemRecord::of(
            a0 + da * std::sin(double(i) / 50), std::fmod(l0 + dl * double(i), 360.0));
    return r;
}

QPushButton* builderButton(int index)
{
    for (auto* b : kit::findWidget(QStringLiteral("frmCreateMidpointEphems"))
                       ->findChildren<QPushButton*>(QStringLiteral("cmdCreateMidpointEphems")))
        if (b->property("Index").toInt() == index)
            return b;
    return nullptr;
}

} // namespace

TEST(MidpointRule, ShorterArcInSinglePrecision)
{
    const struct {
        float l1, l2, d1, d2;
        float longitude, first;
    } cases[] = {
        { 10, 350, 0, 0, 0, 100 }, // mean 180 moved by 180, wrapped to 0
        { 0, 180, 0, 0, 90, 100 }, // exactly 90 from each: the plain mean
        { 100, 300, 0, 0, 20, 100 }, // mean 200, shifted to 380, wrapped to 20
        { 20, 30, 20, -10, 25, 105 }, // declinations 20 and -10 give 5, stored 105
        { 359.5, 0.5, -23.44f, 23.44f, 0, 100 },
        { 170, 190, 1, 3, 180, 102 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.l1 << " " << c.l2);
        const dayfiles::BinaryEphemRecord m = midpointRecord({ c.d1 + 100.0f, c.l1 }, { c.d2 + 100.0f, c.l2 });
        EXPECT_EQ(m.longitude, c.longitude);
        EXPECT_NEAR(m.first, c.first, 1e-4);
    }
}

TEST(MidpointRule, StemsAndPairsOfTheModes)
{
    EXPECT_EQ(midpointStem(1, 2), QStringLiteral("hjp--mp")); // Saturn / Jupiter
    EXPECT_EQ(midpointStem(2, 1), QStringLiteral("jhh++mp")); // Jupiter / Saturn
    EXPECT_EQ(midpointStem(3, 5), QStringLiteral("sme++mp"));
    EXPECT_EQ(midpointStem(8, 18), QStringLiteral("dsd__mp"));
    EXPECT_EQ(midpointStem(19, 25), QStringLiteral("iam__mp"));
    const int counts[] = { 0, 136, 119, 187, 21, 55, 77 };
    for (int mode = 1; mode <= 6; ++mode)
        EXPECT_EQ(midpointPairs(mode).size(), counts[mode]) << mode;
    const auto core = midpointPairs(1);
    EXPECT_EQ(core.front().source1, QStringLiteral("sat"));
    EXPECT_EQ(core.front().source2, QStringLiteral("jup"));
    EXPECT_EQ(core.front().stem, QStringLiteral("hjp--mp"));
    for (const MidpointPair& p : core)
        EXPECT_NE(p.source1, p.source2);
    // Urania is "uia", not Uranus' "ura".
    EXPECT_EQ(midpointPairs(6).back().source2, QStringLiteral("uia"));
    // The bytes a run writes: pairs x two files of each series.
    EXPECT_EQ(midpointRunBytes(0), 136 * 2 * 8 * qint64(54786 + 54788));
    EXPECT_EQ(midpointRunBytes(3), 77 * 2 * 8 * qint64(54786 + 54788));
}

TEST(MidpointRule, OnePairWritesFourFilesOfTheRuleAndSkipsIncompleteSources)
{
    QTemporaryDir dir;
    const QString basic = dir.filePath(QStringLiteral("ephemsbasic"));
    const QString out = dir.filePath(QStringLiteral("veskeph"));
    QDir().mkpath(basic);
    QDir().mkpath(out);
    const MidpointPair pair { QStringLiteral("sat"), QStringLiteral("jup"), QStringLiteral("hjp--mp") };
    std::map<QString, std::pair<dayfiles::BinaryEphemFile, dayfiles::BinaryEphemFile>> sources;
    for (const EphemSeries* s : { &Series_1750, &Series_1900 })
        for (const dayfiles::DayFileKind kind : { dayfiles::DayFileKind::Geo, dayfiles::DayFileKind::Helio }) {
            // Longitudes that run across 0 against each other, so the wrap is exercised.
            auto a = synthetic(*s, 350, 0.7, 10, 12);
            auto b = synthetic(*s, 5, 0.3, -5, 20);
            ASSERT_TRUE(dayfiles::writeBinaryEphemFile(
                basic + '/' + dayfiles::dayFileName(QStringLiteral("sat"), *s, kind), a, nullptr));
            ASSERT_TRUE(dayfiles::writeBinaryEphemFile(
                basic + '/' + dayfiles::dayFileName(QStringLiteral("jup"), *s, kind), b, nullptr));
            QString why;
            ASSERT_EQ(buildMidpointFile(basic, out, pair, *s, kind, &why), PairResult::Built) << why.toStdString();
            const QString target = out + '/' + dayfiles::dayFileName(QStringLiteral("hjp--mp"), *s, kind);
            EXPECT_TRUE(dayfiles::hasSeriesLength(target, *s));
            dayfiles::BinaryEphemFile written;
            ASSERT_EQ(dayfiles::readBinaryEphemFile(target, *s, written), DayFileStatus::Ok);
            for (std::size_t i = 0; i < written.size(); i += 97) {
                const auto m = midpointRecord(a[i], b[i]);
                ASSERT_EQ(written[i].first, m.first) << i;
                ASSERT_EQ(written[i].longitude, m.longitude) << i;
            }
        }
    // A source one record short, or missing: the pair is skipped, the old file stays.
    const QString jup1900 = basic + QStringLiteral("/jup1900geo.eph");
    const QString target = out + QStringLiteral("/hjp--mp1900geo.eph");
    const QByteArray before = [&] {
        QFile f(target);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    QFile::resize(jup1900, 8 * 54787);
    QString why;
    EXPECT_EQ(buildMidpointFile(basic, out, pair, dayfiles::Series_1900, dayfiles::DayFileKind::Geo, &why),
        PairResult::SourceIncomplete);
    EXPECT_TRUE(why.contains(QStringLiteral("jup1900geo.eph too short"))) << why.toStdString();
    QFile::remove(jup1900);
    EXPECT_EQ(buildMidpointFile(basic, out, pair, dayfiles::Series_1900, dayfiles::DayFileKind::Geo, &why),
        PairResult::SourceIncomplete);
    EXPECT_TRUE(why.contains(QStringLiteral("missing"))) << why.toStdString();
    QFile f(target);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
}

class BuilderWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        program_.emplace(folder_.path());
        ASSERT_TRUE(program_->started()) << ui_.messageLog().toStdString();
        ui_.clear();
    }
    void TearDown() override
    {
        program_.reset();
        core::Settings.ZARAZAZU_EPHEMSParsedPathName.clear();
        LastBuildProblems = {};
    }
    kit::ProgramFolder folder_;
    kit::UiScript ui_;
    std::optional<kit::Program> program_;
};

TEST_F(BuilderWindow, NewAstrobodiesByGroupOneBuildsThePairsWithSourcesAndListsTheRest)
{
    // Only Sedna and Diana keep their files: one pair of mode 6 can be built.
    const QDir veskeph(folder_.file(QStringLiteral("veskeph")));
    for (const QString& name : veskeph.entryList(QDir::Files)) {
        if ((name.startsWith(u']') || name.startsWith(u'[')) && !name.startsWith(QLatin1String("]sedna"))
            && !name.startsWith(QLatin1String("[diana"))) {
            ASSERT_TRUE(QFile::remove(veskeph.filePath(name))) << name.toStdString();
        }
    }

    kit::trigger(QStringLiteral("mnuAdvanced_CreateMidpointEphems"));
    ASSERT_NE(kit::findWidget(QStringLiteral("frmCreateMidpointEphems")), nullptr);
    QPushButton* button3 = builderButton(3);
    ASSERT_NE(button3, nullptr);
    bool disabledDuringRun = false;
    ui_.answerMessages({ platform::vbYes });
    // The question box comes mid-run: the buttons are disabled by then.
    platform::UiHandlers& handlers = platform::uiHandlers();
    auto recorded = handlers.msgBox;
    handlers.msgBox = [&](const QString& prompt, int style, const QString& title) {
        if (title == QLatin1String("Create midpoint ephem files?"))
            disabledDuringRun = !button3->isEnabled();
        return recorded(prompt, style, title);
    };
    button3->click();
    handlers.msgBox = recorded;
    EXPECT_TRUE(disabledDuringRun);
    EXPECT_TRUE(button3->isEnabled());

    // No folder dialog for button 3; the question names what this run writes.
    EXPECT_TRUE(ui_.dialogs().isEmpty());
    ASSERT_GE(ui_.messages().size(), 2) << ui_.messageLog().toStdString();
    const auto& question = ui_.messages().at(0);
    EXPECT_EQ(question.title, QStringLiteral("Create midpoint ephem files?"));
    const qint64 mb = (midpointRunBytes(3) + 1023999) / 1024000;
    EXPECT_TRUE(question.prompt.startsWith(
        QStringLiteral("Disk space required = %1 MB\r\n\r\nDisk space available = ").arg(mb)))
        << question.prompt.toStdString();
    EXPECT_TRUE(question.prompt.endsWith(QStringLiteral(" MB\r\n\r\nDo you wish to continue?")));

    // Sedna x Diana was built from the copies; every other pair is listed as skipped.
    for (const EphemSeries* s : { &Series_1750, &Series_1900 })
        for (const dayfiles::DayFileKind kind : { dayfiles::DayFileKind::Geo, dayfiles::DayFileKind::Helio }) {
            const QString stem = dayfiles::dayFileName(QStringLiteral("zdi__mp"), *s, kind);
            EXPECT_TRUE(dayfiles::hasSeriesLength(veskeph.filePath(stem), *s)) << stem.toStdString();
            EXPECT_TRUE(dayfiles::hasSeriesLength(
                folder_.file(QStringLiteral("ephemsbasic/") + dayFileName(QStringLiteral("dia"), *s, kind)), *s));
        }
    EXPECT_FALSE(QFile::exists(veskeph.filePath(QStringLiteral("zer__mp1900geo.eph"))));
    EXPECT_EQ(LastBuildProblems.Skipped_Pairs.size(), 4 * (77 - 1));
    const auto& report = ui_.messages().back();
    EXPECT_TRUE(report.prompt.contains(QStringLiteral("Midpoint files skipped"))) << report.prompt.toStdString();
    EXPECT_TRUE(report.prompt.contains(QStringLiteral("ero1750geo.eph missing"))) << report.prompt.toStdString();
    EXPECT_FALSE(forms::runInProgress());
    EXPECT_EQ(forms::loadedForm<frmProgress>(), nullptr);
    EXPECT_EQ(forms::loadedForm<Cancel_me>(), nullptr);
}

// Cancel_me's Cancel, or closing the builder's window, stops the build after the pair in
// hand, without a word; the progress pair goes, and the next build runs to its end.
// Closed, the window closes as the build ends. The build's question opens over its window.
TEST_F(BuilderWindow, CancelOrClosingTheWindowStopsTheBuildAfterThePairInHand)
{
    // Sedna, Diana and Eros keep their files: two pairs of mode 6 can be built.
    const QDir veskeph(folder_.file(QStringLiteral("veskeph")));
    for (const QString& name : veskeph.entryList(QDir::Files)) {
        if ((name.startsWith(u']') || name.startsWith(u'[')) && !name.startsWith(QLatin1String("]sedna"))
            && !name.startsWith(QLatin1String("[diana")) && !name.startsWith(QLatin1String("[eros"))) {
            ASSERT_TRUE(QFile::remove(veskeph.filePath(name))) << name.toStdString();
        }
    }
    const auto builtFiles = [&] { return veskeph.entryList({ QStringLiteral("*mp1[79][05]0*.eph") }, QDir::Files); };
    forms::setScreenPace(0); // a pass through the message loop at every step
    struct Case {
        const char* what;
        bool closeWindow; // else Cancel_me's Cancel
    } cases[] = { { "Cancel", false }, { "window closed", true } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const QString& name : builtFiles())
            QFile::remove(veskeph.filePath(name));
        kit::trigger(QStringLiteral("mnuAdvanced_CreateMidpointEphems"));
        const QPointer<QWidget> window = kit::findWidget(QStringLiteral("frmCreateMidpointEphems"));
        ASSERT_NE(window, nullptr);
        ui_.clear();
        ui_.answerMessages({ platform::vbYes });
        // At the first midpoint file the progress pair names, the stop.
        bool stopped = false;
        QTimer watch;
        watch.setInterval(0);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            auto* progress = forms::loadedForm<frmProgress>();
            auto* cancel = forms::loadedForm<Cancel_me>();
            if (stopped || !progress || !cancel
                || !progress->Label1->text().startsWith(QLatin1String("Creating midpoint ephem = ")))
                return;
            stopped = true;
            EXPECT_EQ(cancel->parentWidget(), window.data()) << "Cancel_me belongs to the builder's window";
            if (c.closeWindow)
                EXPECT_FALSE(window->close());
            else
                cancel->cmdCancel->click();
        });
        watch.start();
        builderButton(3)->click();
        watch.stop();
        ASSERT_TRUE(stopped);
        // One pair handled: built, or skipped for want of its sources.
        EXPECT_EQ(builtFiles().size() + LastBuildProblems.Skipped_Pairs.size(), 1)
            << builtFiles().join(u' ').toStdString();
        EXPECT_EQ(forms::loadedForm<frmProgress>(), nullptr);
        EXPECT_EQ(forms::loadedForm<Cancel_me>(), nullptr);
        EXPECT_FALSE(forms::runInProgress());
        ASSERT_GE(ui_.messages().size(), 1);
        EXPECT_EQ(ui_.messages()[0].title, QStringLiteral("Create midpoint ephem files?"));
        EXPECT_EQ(ui_.messages()[0].over, "frmCreateMidpointEphems");
        for (const kit::MessageRecord& m : ui_.messages())
            EXPECT_FALSE(m.title.contains(QLatin1String("stopped"))) << m.title.toStdString();
        kit::processEvents();
        EXPECT_EQ(window && window->isVisible(), !c.closeWindow);
    }
    // Nothing of a stop is left for the next build: it builds both pairs.
    kit::trigger(QStringLiteral("mnuAdvanced_CreateMidpointEphems"));
    ui_.answerMessages({ platform::vbYes });
    builderButton(3)->click();
    EXPECT_EQ(builtFiles().size(), 8) << builtFiles().join(u' ').toStdString();
    EXPECT_EQ(LastBuildProblems.Skipped_Pairs.size(), 4 * (77 - 2));
    forms::setScreenPace(forms::Screen_Pace_Ms);
}

TEST_F(BuilderWindow, NoAnswerAndTooLittleSpaceWriteNothingIntoTheEphemerisFolder)
{
    kit::trigger(QStringLiteral("mnuAdvanced_CreateMidpointEphems"));
    ui_.answerMessages({ platform::vbNo });
    builderButton(3)->click();
    EXPECT_EQ(ui_.messages().front().title, QStringLiteral("Create midpoint ephem files?"));
    EXPECT_FALSE(QFile::exists(folder_.file(QStringLiteral("veskeph/zdi__mp1750geo.eph"))));
    // The copies of stage 2 stay done.
    EXPECT_TRUE(QFile::exists(folder_.file(QStringLiteral("ephemsbasic/sed1900geo.eph"))));

    // A cancelled folder dialog ends a core run before anything is computed.
    ui_.clear();
    ui_.cancelDialog();
    builderButton(0)->click();
    ASSERT_EQ(ui_.dialogs().size(), 1);
    EXPECT_EQ(ui_.dialogs().front().dialog.DialogTitle, QStringLiteral("Specify where ZaraZazu ephems are located"));
    EXPECT_EQ(ui_.dialogs().front().dialog.FileName, QStringLiteral("EPHEM001.dat"));
    EXPECT_TRUE(ui_.messages().isEmpty());
    EXPECT_FALSE(QFile::exists(folder_.file(QStringLiteral("ephemsbasic/sun1750geo.eph"))));
}

TEST_F(BuilderWindow, TheHiddenConversionWritesTheSixtyFilesThatTheEngineReadsBack)
{
    EXPECT_FALSE(kit::findAction(QStringLiteral("mnuAdvanced_Convert_VS_ephems"))->isVisible());
    const QString out = folder_.file(QStringLiteral("veskeph"));
    ui_.answerFileDialog(out + QStringLiteral("/EPHEM001.dat"));
    kit::trigger(QStringLiteral("mnuAdvanced_Convert_VS_ephems"));
    ASSERT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
    EXPECT_EQ(core::Settings.ZARAZAZU_EPHEMSParsedPathName, out);

    QStringList written;
    for (const EphemSeries* s : { &Series_1750, &Series_1900 })
        for (const bool geo : { true, false })
            for (int p = 1; p <= 17; ++p) {
                const QString name = dayfiles::dayFileName(core::Tables.Planet_Names[std::size_t(p)], *s,
                    geo ? dayfiles::DayFileKind::Geo : dayfiles::DayFileKind::Helio);
                if (QFile::exists(out + '/' + name)) {
                    written << name;
                    EXPECT_TRUE(dayfiles::hasSeriesLength(out + '/' + name, *s)) << name.toStdString();
                }
            }
    EXPECT_EQ(written.size(), 60);
    EXPECT_FALSE(written.contains(QStringLiteral("earth1900geo.eph")));
    EXPECT_FALSE(written.contains(QStringLiteral("sun1900helio.eph")));
    EXPECT_FALSE(written.contains(QStringLiteral("moon1750helio.eph")));
    EXPECT_FALSE(written.contains(QStringLiteral("node1900helio.eph")));

    // The Earth's heliocentric latitude is 0 (stored 100) on every day.
    dayfiles::BinaryEphemFile earth;
    ASSERT_EQ(dayfiles::readBinaryEphemFile(out + QStringLiteral("/earth1750helio.eph"), dayfiles::Series_1750, earth),
        DayFileStatus::Ok);
    for (const auto& r : earth)
        ASSERT_EQ(r.first, 100.0f);

    // Read back through the engine's loader as extra body 21 ("mars"): every day equals
    // the table lookup in single precision.
    constexpr int Point = 21;
    core::Tables.Planet_Names[Point] = QStringLiteral("mars");
    core::Tables.Num_Bodies = Point + 1;
    core::Settings.Geo_Opts[Point - 1] = QLatin1Char('1');
    engine::dimensionEphemDayArrays();
    // Neither loader met a file it could not read.
    EXPECT_FALSE(engine::Load_1900_Ephemerides(core::Settings.Geo_Opts, 0));
    EXPECT_FALSE(engine::Load_1750_Ephemerides(core::Settings.Geo_Opts));
    auto& days = engine::Loaded.EphemDays;
    engine::Context context;
    // Mars's place as the tables give it (No_Value where they give none).
    const auto coordinate = [&](double jd, engine::Centre centre, engine::Component component) {
        return float(
            engine::Coordinate_At(context, engine::Zodiac {}, jd, 5, centre, component, engine::Quantity::Place)
                .value_or(engine::No_Value));
    };
    using engine::Centre;
    using engine::Component;
    for (int i = 0; i < core::Num_Ephem_Days; i += 211) {
        const double jd = engine::Ephem_First_Day_Value + i;
        ASSERT_EQ(days.Ephem_Geo_Long.column(Point)[i], coordinate(jd, Centre::Geo, Component::Longitude)) << i;
        ASSERT_EQ(days.Ephem_Geo_Decl.column(Point)[i],
            float(float(coordinate(jd, Centre::Geo, Component::Declination) + 100.0) - 100.0f))
            << i;
        ASSERT_EQ(days.Ephem_Helio_Long.column(Point)[i], coordinate(jd, Centre::Helio, Component::Longitude)) << i;
    }
}

TEST_F(BuilderWindow, TextsFit)
{
    kit::trigger(QStringLiteral("mnuAdvanced_CreateMidpointEphems"));
    QWidget* w = kit::findWidget(QStringLiteral("frmCreateMidpointEphems"));
    ASSERT_NE(w, nullptr);
    kit::processEvents();
    EXPECT_EQ(kit::clippedTexts(w), QStringList());
}

using BuilderWindowPictures = kit::PictureTest<BuilderWindow>;

TEST_F(BuilderWindowPictures, OnRequest)
{
    kit::trigger(QStringLiteral("mnuAdvanced_CreateMidpointEphems"));
    EXPECT_TRUE(kit::grab(QStringLiteral("frmCreateMidpointEphems"),
        kit::pictureFolder() + QStringLiteral("/frmCreateMidpointEphems.png")));
}
