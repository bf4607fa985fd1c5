// Research runs on eight threads while the windows act: as records are computed the main
// thread recalculates the chart from InputD, asks for the Part of Fortune/Vertex toggle and
// the 1750 set (both refused while the run computes) and opens wheels. The run's files are
// those of an undisturbed run, byte for byte. Built with ThreadSanitizer too (a data race
// fails the case).
#include "ResearchFixture.h"
#include "WindowFixture.h"
#include "aspectarian/ResearchRuns.h"
#include "chartdata/ChartEntry.h"
#include "forms/ProgressWindows.h"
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
    // record computations (up to `rounds` times), the main thread recalculates, asks for the
    // toggle and the 1750 set and opens two wheels.
    Acts runActing(QPushButton* button, const QString& picked, int rounds)
    {
        Acts acts;
        QTimer timer;
        timer.setInterval(0);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            if (acts.rounds >= rounds || !aspectarian::researchRunning() || !engine::ephemerisInUse())
                return;
            if (acts.rounds == 0)
                acts.shownBefore = int(ui_.messages().size());
            ++acts.rounds;
            input_->cmdOK->click();
            kit::trigger(QStringLiteral("mnuDataPoF_VertexToggle"));
            kit::trigger(QStringLiteral("mnuData1750EphemerisOption"));
            kit::trigger(
                acts.rounds % 2 == 1 ? QStringLiteral("mnuWheelsSingleNatal") : QStringLiteral("mnuWheelsVUZ"));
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
        EXPECT_FALSE(aspectarian::researchRunning());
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
