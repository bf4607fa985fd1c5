// Research runs on eight threads while the windows act: as records are computed the main
// thread recalculates the chart from InputD, asks for the Part of Fortune/Vertex toggle and
// the 1750 set (both refused while the run computes), opens wheels and works on the
// databases. The run's files are those of an undisturbed run, byte for byte. Built with
// ThreadSanitizer too (a data race fails the case).
#include "ResearchFixture.h"
#include "WindowFixture.h"
#include "aspectarian/ResearchRuns.h"
#include "chartdata/ChartEntry.h"
#include "chartdata/CurrentChart.h"
#include "chartdata/PointSelection.h"
#include "core/SettingsFile.h"
#include "database/RecordDetailWindows.h"
#include "database/display_personal.h"
#include "forms/LongRun.h"
#include "forms/ProgressWindows.h"
#include "platform/ui/FlexGrid.h"
#include "recordfiles/DatabaseFiles.h"
#include "recordfiles/RecordFilesState.h"
#include "tests/kit/ThreadsAsked.h"
#include "tools/researchsamples/ResearchSamples.h"

#include <QAction>
#include <QDir>
#include <QMap>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <optional>

using namespace windowtest;
using aspectarian::VeskAspectarian;

namespace {

class ResearchWhileTheWindowsAct : public AspectarianWindowTest {
protected:
    void SetUp() override
    {
        AspectarianWindowTest::SetUp();
        kept_.emplace();
        // Point 20 chosen: the lines name it as the run started.
        core::Settings.Geo_Opts[core::PoF_Vertex_Point - 1] = QLatin1Char('1');
        w_ = open();
        ASSERT_NE(w_, nullptr);
        select(w_->List1, { "sun", "moon", "mercury", "venus", "mars" });
        select(w_->List2, { "sun", "venus", "mars", "jupiter", "saturn", "partf" });
        w_->txtProgStartYear->setText(QStringLiteral("1990"));
        w_->txtProgEndYear->setText(QStringLiteral("2000"));
        QDir().mkpath(folder_.file(QStringLiteral("summary")));
        const QList<samples::Person> list = inventedPeople(24);
        QByteArray bytes;
        for (qsizetype i = 0; i < list.size(); ++i)
            bytes += samples::databaseRecord(list[i], int(i + 1)).toBytes();
        folder_.write(QStringLiteral("DatabaseFiles/generated.apd"), bytes);
        QDir().mkpath(charts());
        for (qsizetype i = 0; i < 16; ++i)
            folder_.write(QStringLiteral("research/generated/") + list[i].fileName + QStringLiteral(".x05"),
                samples::researchChartFile(list[i], 5));
        start_ = chartdata::chartEntryOfInputD();
    }
    void TearDown() override
    {
        kept_.reset();
        AspectarianWindowTest::TearDown();
    }

    QString database() const { return folder_.file(QStringLiteral("DatabaseFiles/generated.apd")); }
    QString charts() const { return folder_.file(QStringLiteral("research/generated")); }

    // What a run leaves: the summary and the result files of a folder run (taken away,
    // so that the next run writes its own).
    struct Files {
        QByteArray summary;
        QMap<QString, QByteArray> results;
    };
    Files files(const char* results)
    {
        Files f;
        f.summary = folder_.read(QStringLiteral("summary/run.csv"));
        QDir dir(charts() + u'/' + QLatin1String(results));
        for (const QString& name : dir.entryList(QDir::Files))
            f.results[name]
                = folder_.read(QStringLiteral("research/generated/") + QLatin1String(results) + u'/' + name);
        dir.removeRecursively();
        return f;
    }

    // Runs with the button from the same start: InputD's charts as the test began, the
    // current chart computed from them, the window's range.
    void run(QPushButton* button, const QString& picked)
    {
        chartdata::showChartEntry(start_);
        input_->cmdOK->click();
        setRange(w_, { "3", "1", "2008" }, { "3", "10", "2008" });
        ui_.clear();
        ui_.answerFileDialog(picked);
        ui_.answerFileDialog(folder_.file(QStringLiteral("summary/run.csv")));
        button->click();
    }

    // What the windows did while the records were being computed.
    struct Acts {
        int rounds = 0; // rounds of every act, each while the records were computing
        int shownBefore = 0; // messages before the rounds began (the run's own)
    };
    // Runs with the button while, at every pass through the message loop during the
    // record computations (up to `rounds` times), the main thread acts (`act`, given the
    // round from 1): by default it recalculates, asks for the toggle and the 1750 set and
    // opens two wheels.
    Acts runActing(QPushButton* button, const QString& picked, int rounds, std::function<void(int)> act = {})
    {
        if (!act)
            act = [this](int round) {
                input_->cmdOK->click();
                kit::trigger(QStringLiteral("mnuDataPoF_VertexToggle"));
                kit::trigger(QStringLiteral("mnuData1750EphemerisOption"));
                kit::trigger(round % 2 == 1 ? QStringLiteral("mnuWheelsSingleNatal") : QStringLiteral("mnuWheelsVUZ"));
            };
        Acts acts;
        QTimer timer;
        timer.setInterval(0);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            if (acts.rounds >= rounds || !forms::runInProgress() || !engine::ephemerisInUse())
                return;
            if (acts.rounds == 0)
                acts.shownBefore = int(ui_.messages().size());
            ++acts.rounds;
            act(acts.rounds);
        });
        timer.start();
        run(button, picked);
        timer.stop();
        settle();
        return acts;
    }

    // Each round's two refusals, and nothing else said.
    void expectRefusals(const Acts& acts)
    {
        const QList<kit::MessageRecord>& said = ui_.messages();
        ASSERT_EQ(said.size(), acts.shownBefore + 2 * acts.rounds) << ui_.messageLog().toStdString();
        for (qsizetype k = acts.shownBefore; k < said.size(); ++k)
            EXPECT_EQ(said[k].title, QStringLiteral("Research run in progress")) << said[k].prompt.toStdString();
        EXPECT_EQ(engine::Loaded.Ephem_1750_Loaded, 0);
        EXPECT_EQ(core::Tables.Planet_Names[core::PoF_Vertex_Point], QStringLiteral("partf"));
        EXPECT_TRUE(kit::findAction(QStringLiteral("mnuDataPoF_VertexToggle"))->isChecked());
    }

    VeskAspectarian* w_ = nullptr;
    chartdata::ChartEntry start_;

private:
    std::optional<KeptResearchState> kept_;
};

TEST_F(ResearchWhileTheWindowsAct, ProgressionsAndTransitsOverADatabase)
{
    const kit::ThreadsAsked asked(8);
    for (QPushButton* button : { w_->cmdDBProgressions_Summary, w_->cmdDBTransits_Summary }) {
        SCOPED_TRACE(button->objectName().toStdString());
        run(button, database());
        ASSERT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
        const Files undisturbed = files("none");
        EXPECT_TRUE(undisturbed.summary.contains("partf")) << "point 20 in the lines";
        const Acts acts = runActing(button, database(), 20);
        EXPECT_GE(acts.rounds, 1);
        expectRefusals(acts);
        const Files acted = files("none");
        EXPECT_TRUE(acted.summary == undisturbed.summary) << "summary";
        EXPECT_FALSE(forms::runInProgress());
    }
}

TEST_F(ResearchWhileTheWindowsAct, AlignmentsOverADatabaseAndProgressionsOverAFolder)
{
    const kit::ThreadsAsked asked(8);
    struct Kind {
        QPushButton* button;
        bool folder;
        const char* results;
    };
    for (const Kind& k : { Kind { w_->cmdProgressedAlignments_Summary, false, "none" },
             Kind { w_->cmdDBProgressions, true, "ProgsnFound" } }) {
        SCOPED_TRACE(k.button->objectName().toStdString());
        const QString picked = k.folder ? charts() + QStringLiteral("/person_0001.x05") : database();
        run(k.button, picked);
        // A folder run says first where to point (its notice).
        ASSERT_EQ(ui_.messages().size(), k.folder ? 1 : 0) << ui_.messageLog().toStdString();
        const Files undisturbed = files(k.results);
        EXPECT_EQ(undisturbed.results.isEmpty(), !k.folder);
        const Acts acts = runActing(k.button, picked, 20);
        EXPECT_GE(acts.rounds, 1);
        expectRefusals(acts);
        const Files acted = files(k.results);
        EXPECT_TRUE(acted.summary == undisturbed.summary) << "summary";
        EXPECT_TRUE(acted.results == undisturbed.results) << "result files";
    }
}

} // namespace

namespace {

// The natal switches a user changes during a run: the Moon's on the data-entry window and
// Jupiter's in Select Planets (Apply). The records were given the selection as the run
// started: the summary is an undisturbed run's, byte for byte; the next run takes the new
// selection.
TEST_F(ResearchWhileTheWindowsAct, PointSwitchesChangedDuringARunApplyToTheNextRun)
{
    constexpr int Jupiter_Point = 6;
    const kit::ThreadsAsked asked(8);
    select(w_->List2, { "moon" });
    const auto moonOn = [this] { return core::Settings.Geo_Opts.at(core::Moon_Point - 1) == QLatin1Char('1'); };
    ASSERT_TRUE(moonOn());
    ASSERT_TRUE(input_->Check5->isChecked());
    run(w_->cmdDBProgressions_Summary, database());
    ASSERT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
    const Files undisturbed = files("none");

    const auto switchOff = [this](int round) {
        if (round == 1) {
            input_->Check5->click(); // the Moon, off
        } else if (round == 2) {
            kit::trigger(QStringLiteral("mnuPlanetOptions"));
            auto* select = forms::loadedForm<chartdata::Geo_Opt>();
            ASSERT_NE(select, nullptr);
            select->Check1[Jupiter_Point - 1]->click();
            select->cmdApply->click();
            forms::unloadForm<chartdata::Geo_Opt>();
        }
    };
    const Acts acts = runActing(w_->cmdDBProgressions_Summary, database(), 2, switchOff);
    ASSERT_EQ(acts.rounds, 2) << "both changes came while the records were computing";
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
    const Files acted = files("none");
    EXPECT_TRUE(acted.summary == undisturbed.summary) << "the summary of an undisturbed run";

    // The user's changes stand, on the window and in the next run.
    EXPECT_FALSE(moonOn());
    EXPECT_FALSE(input_->Check5->isChecked());
    EXPECT_EQ(core::Settings.Geo_Opts.at(Jupiter_Point - 1), QLatin1Char('0'));
    run(w_->cmdDBProgressions_Summary, database());
    const Files next = files("none");
    EXPECT_FALSE(next.summary == undisturbed.summary) << "the next run leaves the natal Moon and Jupiter out";
}

// A folder run over chart files that switch the Moon off, finished and cancelled: each
// file's switches go to its own record only. The user's settings are as before the run (its
// settings file byte for byte), InputD holds the last chart read with the Moon still
// ticked, and the chart shown is that chart as a Recalc computes it: the Moon in it.
TEST_F(ResearchWhileTheWindowsAct, FolderRunsOverChartsWithoutTheMoonLeaveTheUsersSelection)
{
    const kit::ThreadsAsked asked(8);
    const QString moonless = folder_.file(QStringLiteral("research/moonless"));
    QDir().mkpath(moonless);
    const QString userSelection = core::Settings.Geo_Opts;
    core::Settings.Geo_Opts[core::Moon_Point - 1] = QLatin1Char('0');
    const QList<samples::Person> list = inventedPeople(12);
    for (const samples::Person& p : list)
        folder_.write(QStringLiteral("research/moonless/") + p.fileName + QStringLiteral(".x05"),
            samples::researchChartFile(p, 5));
    core::Settings.Geo_Opts = userSelection;
    select(w_->List2, { "moon" });
    ASSERT_TRUE(input_->Check5->isChecked());
    const QString picked = moonless + u'/' + list[0].fileName + QStringLiteral(".x05");
    const QByteArray settingsBefore = core::settingsFileBytes();

    for (const bool cancelled : { false, true }) {
        SCOPED_TRACE(cancelled ? "cancelled" : "finished");
        QTimer watch;
        watch.setInterval(0);
        int passes = 0;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            auto* bar = forms::loadedForm<frmStatus_with_Cancel>();
            if (cancelled && bar && ++passes == 3)
                bar->cmdCancel->click();
        });
        watch.start();
        run(w_->cmdDBProgressions, picked);
        watch.stop();
        settle();
        EXPECT_FALSE(forms::runInProgress());
        const QByteArray settingsAfter = core::settingsFileBytes();
        EXPECT_TRUE(settingsAfter == settingsBefore) << settingsAfter.toStdString();
        EXPECT_EQ(core::Settings.Geo_Opts, userSelection);
        EXPECT_TRUE(input_->Check5->isChecked());
        // InputD holds the last chart read.
        EXPECT_EQ(input_->txtName->text().left(7), QStringLiteral("Person "));
        // The chart shown has its Moon (a longitude in its row of the position grid), and is
        // what a Recalc computes.
        const auto longitudes = [this] {
            QStringList cells;
            for (int point = 1; point < input_->grdDataOutput->Rows(); ++point)
                cells << input_->grdDataOutput->TextMatrix(point, 2);
            return cells;
        };
        const QStringList shown = longitudes();
        EXPECT_FALSE(shown.value(core::Moon_Point - 1).isEmpty()) << shown.join(u',').toStdString();
        const double moon = chartdata::session().Current.Results.Natal_Geo_Long[core::Moon_Point];
        input_->cmdOK->click();
        settle();
        EXPECT_EQ(longitudes(), shown);
        EXPECT_EQ(chartdata::session().Current.Results.Natal_Geo_Long[core::Moon_Point], moon);
        QDir(moonless + QStringLiteral("/ProgsnFound")).removeRecursively();
    }
}

} // namespace

namespace {

// The database commands of the other windows during an eight-thread search summary. Those
// that leave the run's file alone work alongside: Load of a smaller and of a bigger
// database (the windows show it, the run reads its own) and a save into the database
// loaded. Those that would write into the run's file or make a database are refused with
// the research-run notice over the window they came from, before any dialog asks. The
// summary is an undisturbed run's, byte for byte, and the run's file is as it was.
TEST_F(ResearchWhileTheWindowsAct, DatabaseCommandsWorkAlongsideOrAreRefused)
{
    const kit::ThreadsAsked asked(8);
    const auto writeDatabase = [this](const QString& name, int people) {
        const QList<samples::Person> list = inventedPeople(people);
        QByteArray bytes;
        for (qsizetype i = 0; i < list.size(); ++i)
            bytes += samples::databaseRecord(list[i], int(i + 1)).toBytes();
        folder_.write(QStringLiteral("DatabaseFiles/") + name, bytes);
        return folder_.file(QStringLiteral("DatabaseFiles/") + name);
    };
    const QString smaller = writeDatabase(QStringLiteral("smaller.apd"), 5);
    const QString bigger = writeDatabase(QStringLiteral("bigger.apd"), 40);
    run(w_->cmdDBProgressions_Summary, database());
    ASSERT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
    const Files undisturbed = files("none");
    const QByteArray runFile = folder_.read(QStringLiteral("DatabaseFiles/generated.apd"));

    // The personal and birth-data windows on the run's database (the one the run left
    // open), at its last record.
    kit::trigger(QStringLiteral("mnuViewPersonalInfo"));
    settle();
    auto* personal = forms::loadedForm<database::display_personal>();
    ASSERT_NE(personal, nullptr);
    personal->cmdGotoBirthData->click();
    settle();
    auto* birth = forms::loadedForm<database::display_birthdata_change>();
    ASSERT_NE(birth, nullptr);
    personal->txtRecordNumber->setText(QStringLiteral("24"));
    ASSERT_EQ(birth->txtRecordNumber->text(), QStringLiteral("24"));

    // What each round said: its messages, and the dialogs and input boxes it asked.
    struct Said {
        QList<kit::MessageRecord> messages;
        qsizetype asked = 0;
    };
    QList<Said> rounds;
    const auto act = [&](int round) {
        const qsizetype messages = ui_.messages().size();
        const qsizetype asked = ui_.dialogs().size() + ui_.inputs().size();
        switch (round) {
        case 1: // Save Record into the run's file, from both windows.
            birth->txtBirthHour->setText(QStringLiteral("3"));
            birth->cmdSaveRecord->click();
            personal->txtPrimaryName->setText(QStringLiteral("Renamed"));
            personal->cmdSaveRecord->click();
            break;
        case 2: // The commands that make a database or search files.
            for (const char* item : { "mnuCreateFTDDatabase", "mnuCreateNHLPlayersDatabase",
                     "mnuMakeMasterDatabaseFile", "mnuVeskOracleCreateVeskianSearchFiles" })
                kit::trigger(QString::fromLatin1(item));
            break;
        case 3: // A smaller database loaded, and a save into it.
            ui_.answerFileDialog(smaller);
            kit::trigger(QStringLiteral("mnuFileOpenDB"));
            personal->txtRecordNumber->setText(QStringLiteral("1"));
            personal->txtPrimaryName->setText(QStringLiteral("Saved alongside"));
            personal->cmdSaveRecord->click();
            break;
        case 4: // A bigger database loaded.
            ui_.answerFileDialog(bigger);
            kit::trigger(QStringLiteral("mnuFileOpenDB"));
            break;
        }
        settle();
        rounds.append({ ui_.messages().mid(messages), ui_.dialogs().size() + ui_.inputs().size() - asked });
    };
    const Acts acts = runActing(w_->cmdDBProgressions_Summary, database(), 4, act);
    ASSERT_EQ(acts.rounds, 4) << "every command came while the records were computing";
    ASSERT_EQ(rounds.size(), 4);

    // Refused, each with the notice over its window, before any dialog.
    const auto refusedOver = [](const Said& said, const QStringList& windows) {
        ASSERT_EQ(said.messages.size(), windows.size());
        EXPECT_EQ(said.asked, 0) << "no dialog before the notice";
        for (qsizetype k = 0; k < windows.size(); ++k) {
            EXPECT_EQ(said.messages[k].title, QStringLiteral("Research run in progress"))
                << said.messages[k].prompt.toStdString();
            EXPECT_EQ(said.messages[k].over, windows[k]) << said.messages[k].prompt.toStdString();
        }
    };
    refusedOver(rounds[0], { QStringLiteral("display_birthdata_change"), QStringLiteral("display_personal") });
    refusedOver(rounds[1], QStringList(4, QStringLiteral("Calvorin_Pro")));
    // Alongside: the Load dialogs only, nothing said.
    for (int k : { 2, 3 }) {
        EXPECT_TRUE(rounds[k].messages.isEmpty()) << k << ' ' << rounds[k].messages.value(0).prompt.toStdString();
        EXPECT_EQ(rounds[k].asked, 1) << k;
    }
    const QByteArray saved = folder_.read(QStringLiteral("DatabaseFiles/smaller.apd"));
    EXPECT_EQ(recordfiles::ApdRecord::fromBytes(saved.left(recordfiles::Apd_Record_Length)).PrimaryName.trimmed(),
        QStringLiteral("Saved alongside"));

    const Files acted = files("none");
    EXPECT_TRUE(acted.summary == undisturbed.summary) << "summary";
    EXPECT_TRUE(folder_.read(QStringLiteral("DatabaseFiles/generated.apd")) == runFile) << "the run's file";
    // The windows show the database loaded last.
    EXPECT_EQ(recordfiles::Current.Database_Path, bigger);
    EXPECT_EQ(recordfiles::Current.Database_Record_Count, 40);
    EXPECT_EQ(
        personal->windowTitle(), QStringLiteral("Database display window - file loaded = bigger.apd - 40 records"));
    EXPECT_FALSE(forms::runInProgress());
}

} // namespace
