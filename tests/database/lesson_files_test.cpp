// The dbase/lesson file dialogs: extension, filter, title, start folder and proposed name
// per lesson number and mode, what a choice sets and what a cancel leaves.
#include "DatabaseFixture.h"
#include "chartdata/CurrentChart.h"
#include "chartdata/InputD.h"
#include "database/LessonFiles.h"
#include "engine/EngineState.h"
#include "interpstore/StoreState.h"
#include "platform/ui/TextBox.h"

using namespace database;

namespace {

// Checks the lesson file dialogs by setting the lesson number in interpstore::Scrambler, queuing
// an answer or a cancel on ui_, calling the function and reading the dialog it showed through
// lastDialog(). The lesson number decides the extension, while the stored path and folder decide
// where a dialog starts and what it proposes. These inputs live in shared program state, so the
// fixture copies them before each test and puts them back afterwards.
class LessonFilesTest : public dbtest::ProgramTest {
protected:
    // The base class sets up first, so the copies hold the state it leaves; TearDown puts them
    // back before the base takes its own setup down.
    void SetUp() override
    {
        ProgramTest::SetUp();
        scrambler_ = interpstore::Scrambler;
        chartRun_ = chartdata::session().Current.ChartRun;
        lessonsPath_ = core::Settings.OutputNameFileDBASE_LESSONS;
        choices_ = Choices;
    }
    void TearDown() override
    {
        interpstore::Scrambler = scrambler_;
        chartdata::session().Current.ChartRun = chartRun_;
        core::Settings.OutputNameFileDBASE_LESSONS = lessonsPath_;
        Choices = choices_;
        ProgramTest::TearDown();
    }
    const platform::CommonDialog& lastDialog() const { return ui_.dialogs().last().dialog; }

private:
    interpstore::ScramblerState scrambler_;
    engine::ChartRunState chartRun_;
    QString lessonsPath_;
    FileChoices choices_;
};

TEST_F(LessonFilesTest, SaveProposesTheChartNamesAndSetsPathAndFolder)
{
    // The slash cannot stand in a file name, so the proposed name has an underscore in its place:
    // Acme_Corp.
    auto* input = chartdata::inputD();
    input->txtName->setText(QStringLiteral("Acme/Corp"));
    input->txtDiurnalName->setText(QStringLiteral("Event"));
    core::Settings.OutputNameFileDBASE_LESSONS.clear();
    interpstore::Scrambler.Scrambler_Alphabet_Index = 7;

    struct Case {
        const char* transit;
        const char* proposed;
    };
    // The second name is filled in both times, but "Now" leaves it out of the proposal; "Event"
    // adds it after an underscore. Lesson 7 gives x07, padded to two digits.
    for (const Case& c : { Case { "Now", "Acme_Corp.x07" }, Case { "Event", "Acme_Corp_Event.x07" } }) {
        chartdata::session().Current.ChartRun.Transit_Chart_Name = QString::fromLatin1(c.transit);
        ui_.cancelDialog();
        EXPECT_FALSE(GetDBLessonsFileFilename(1));
        const auto& d = lastDialog();
        EXPECT_EQ(ui_.dialogs().last().kind, platform::DialogKind::Save);
        EXPECT_EQ(d.FileName, QString::fromLatin1(c.proposed)) << c.transit;
        EXPECT_EQ(d.DialogTitle, QStringLiteral("Save dbase/lessons file"));
        EXPECT_EQ(d.Filter, QStringLiteral("Research Notes Files (*.x07) | *.x07"));
        EXPECT_EQ(d.DefaultExt, QStringLiteral("x07"));
        EXPECT_EQ(d.InitDir, platform::programFile(QStringLiteral("research")));
        // A cancel leaves the choice as it was.
        EXPECT_TRUE(core::Settings.OutputNameFileDBASE_LESSONS.isEmpty());
        EXPECT_TRUE(Choices.DBase_Lessons_Folder.isEmpty());
    }

    const QString chosen = folder_.file(QStringLiteral("research/lesson.x07"));
    ui_.answerFileDialog(chosen);
    EXPECT_EQ(GetDBLessonsFileFilename(1), chosen);
    EXPECT_EQ(core::Settings.OutputNameFileDBASE_LESSONS, chosen);
    // The setting keeps the full path of the file, while Choices keeps just its folder.
    EXPECT_EQ(Choices.DBase_Lessons_Folder, folder_.file(QStringLiteral("research")));
}

TEST_F(LessonFilesTest, LoadProposesTheLastFileOnlyUnderItsOwnLessonNumber)
{
    core::Settings.OutputNameFileDBASE_LESSONS = folder_.file(QStringLiteral("research/week3.x03"));
    // The stored file ends in .x03, so lesson 3 proposes week3.x03 and lesson 12, whose extension
    // is .x12, proposes nothing.
    for (const int lesson : { 3, 12 }) {
        interpstore::Scrambler.Scrambler_Alphabet_Index = std::int16_t(lesson);
        // The cancel leaves the stored path alone, so the second pass starts from the same
        // week3.x03.
        ui_.cancelDialog();
        GetDBLessonsFileFilename(0);
        const auto& d = lastDialog();
        EXPECT_EQ(ui_.dialogs().last().kind, platform::DialogKind::Open);
        EXPECT_EQ(d.DialogTitle, QStringLiteral("Load dbase/lessons file"));
        EXPECT_EQ(d.FileName, lesson == 3 ? QStringLiteral("week3.x03") : QString()) << lesson;
        EXPECT_EQ(
            d.Filter, QStringLiteral("Research Notes Files (*.x%1) | *.x%1").arg(lesson, 2, 10, QLatin1Char('0')));
        // The start folder is given as the whole stored path, file name included, even for lesson
        // 12, where no name is proposed.
        EXPECT_EQ(d.InitDir, core::Settings.OutputNameFileDBASE_LESSONS);
    }
}

TEST_F(LessonFilesTest, SearchFilesFolderTakesOnlyTheFolder)
{
    interpstore::Scrambler.Scrambler_Alphabet_Index = 24;
    // With no folder remembered, the dialog has to fall back to research under the program folder.
    Choices.DBase_Lessons_Folder.clear();
    // The file name in this answer is dropped: only its folder, reports, is kept.
    ui_.answerFileDialog(folder_.file(QStringLiteral("reports/auto-name.x24")));
    Get_Search_Files_Folder();
    const auto& d = lastDialog();
    EXPECT_EQ(d.FileName, QStringLiteral("auto-name.x24"));
    EXPECT_EQ(d.DialogTitle, QStringLiteral("Select directory to save Veskian Search files"));
    EXPECT_EQ(d.Filter, QStringLiteral("DBase/Lessons Files (*.x24) | *.x24"));
    EXPECT_EQ(d.InitDir, platform::programFile(QStringLiteral("research")));
    EXPECT_EQ(Choices.DBase_Lessons_Folder, folder_.file(QStringLiteral("reports")));

    ui_.cancelDialog();
    EXPECT_FALSE(Get_Search_Files_Folder());
    // The second dialog starts in the folder chosen in the first, no longer in research, and the
    // cancel keeps that folder.
    EXPECT_EQ(lastDialog().InitDir, folder_.file(QStringLiteral("reports")));
    EXPECT_EQ(Choices.DBase_Lessons_Folder, folder_.file(QStringLiteral("reports")));
}

} // namespace
