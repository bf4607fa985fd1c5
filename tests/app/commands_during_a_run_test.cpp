// A command that starts a run of its own, given while another run is in progress: it says
// why it does nothing ("Run in progress", or "Research run in progress" during a research
// run) over the window it was given in, before any dialog asks or any work is done.
#include "app/Calvorin_Pro.h"
#include "aspectarian/VeskAspectarian.h"
#include "aspectarian/frmMerger.h"
#include "ephemtools/frmCreateMidpointEphems.h"
#include "forms/Forms.h"
#include "forms/LongRun.h"
#include "tests/kit/Kit.h"

#include <QDir>
#include <QDirIterator>
#include <QPushButton>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Each test has a program and a folder of its own, so the list of files can only change through
// the commands given in that test. The helpers after the class reach the program through kit and
// forms and need it to be started.
class CommandsDuringARun : public ::testing::Test {
protected:
    void SetUp() override
    {
        program_ = std::make_unique<kit::Program>(folder_.path());
        ASSERT_TRUE(program_->started()) << ui_.messageLog().toStdString();
        ui_.clear();
    }
    void TearDown() override { program_.reset(); }

    // The files of the program folder, with their sizes: what a refused command must leave.
    QStringList folderFiles() const
    {
        QStringList out;
        // Hidden files and subfolders are included, so a stray temporary file of a refused command
        // shows up too.
        QDirIterator it(folder_.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            out << it.filePath() + u' ' + QString::number(it.fileInfo().size());
        }
        // The iterator promises no order, so the list is sorted to make two readings comparable.
        out.sort();
        return out;
    }

    kit::ProgramFolder folder_;
    kit::UiScript ui_;
    std::unique_ptr<kit::Program> program_;
};

// Events are processed after the trigger, so that work the command has queued is done before the
// caller looks for a window.
void open(const char* item)
{
    kit::trigger(QLatin1String(item));
    kit::processEvents();
}

aspectarian::VeskAspectarian* aspectarianWindow()
{
    open("mnuAdvancedGenerateAspectarian");
    auto* w = forms::loadedForm<aspectarian::VeskAspectarian>();
    // Not a fatal check: ASSERT_NE returns without a value and so cannot stand in a function that
    // returns a pointer.
    EXPECT_NE(w, nullptr);
    return w;
}

TEST_F(CommandsDuringARun, ACommandThatWouldStartARunSaysWhyNotBeforeAnythingIsAsked)
{
    struct Case {
        const char* what;
        std::function<void()> give; // the command, given as a user gives it
        const char* text; // the notice's first sentence, without the run named
        // Opens the second sentence of the notice: "Generate them" gives "Generate them again when
        // the run has ended."
        const char* again;
        // The name of the window the notice must appear over: the main window for a menu command,
        // the tool's own window for a button in it.
        const char* over;
    };
    const Case cases[] = {
        { "Generate planetary station info", [] { open("mnuAdvancedPlanetaryStationInfo"); },
            "Planetary station files cannot be generated", "Generate them", "Calvorin_Pro" },
        { "Create midpoint ephems",
            [] {
                // Opening the tool's window is allowed during a run; only the button that would
                // start the work is refused. A notice at this step would make the count of
                // messages wrong.
                open("mnuAdvanced_CreateMidpointEphems");
                auto* w = forms::loadedForm<ephemtools::frmCreateMidpointEphems>();
                // Inside a lambda a fatal check leaves only the lambda. The loop goes on and then
                // fails on the number of messages.
                ASSERT_NE(w, nullptr);
                w->cmdCreateMidpointEphems[1]->click();
            },
            "Midpoint ephemerides cannot be created", "Create them", "frmCreateMidpointEphems" },
        { "Convert ZaraZazu ephems", [] { open("mnuAdvanced_Convert_VS_ephems"); },
            "ZaraZazu ephemerides cannot be converted", "Convert them", "Calvorin_Pro" },
        { "Void of course Moon",
            [] {
                open("mnuWestern_VOC_Moon");
                kit::click(QStringLiteral("cmdCalculateVOC"));
            },
            "The void-of-course table cannot be calculated", "Calculate it", "VOCMoonForm" },
        { "Convert 3 .csv to .opt",
            [] {
                open("mnuConvert3FieldsCSV_to_OPT");
                kit::click(QStringLiteral("cmdConvert"));
            },
            "Chart files cannot be made from a .csv list", "Make them", "frmCSV_to_OPT_Form" },
        { "Aspectarian Calc", [] { aspectarianWindow()->cmdCalc->click(); }, "The aspectarian cannot be calculated",
            "Calculate it", "VeskAspectarian" },
        { "Oracle transits", [] { aspectarianWindow()->cmdDBTransits->click(); }, "A research run cannot be started",
            "Start it", "VeskAspectarian" },
        { "Search summary", [] { aspectarianWindow()->cmdDBProgressions_Summary->click(); },
            "A research run cannot be started", "Start it", "VeskAspectarian" },
        { "Merge Selected Files",
            [] {
                aspectarianWindow()->cmdMerge->click();
                // The merge window is looked up only after the events of the click have been
                // handled.
                kit::processEvents();
                auto* merger = forms::loadedForm<aspectarian::frmMerger>();
                ASSERT_NE(merger, nullptr);
                merger->cmdCalc->click();
            },
            "Aspectarian files cannot be merged", "Merge them", "frmMerger" },
        { "Create database", [] { open("mnuMakeMasterDatabaseFile"); }, "A database cannot be created", "Create it",
            "Calvorin_Pro" },
    };
    // One reading serves all cases, since no refused command may change the folder; a file left by
    // one case would also fail those after it.
    const QStringList files = folderFiles();
    for (const bool research : { false, true }) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (research ? " during a research run" : " during another run"));
            // This object stands for the other run and lasts for one pass of the loop. Its end
            // frees the way for the next pass, which must be able to begin a run of its own.
            const forms::LongRun other(nullptr, research ? forms::RunKind::Research : forms::RunKind::Other);
            ASSERT_TRUE(other.began());
            ui_.clear();
            c.give();
            kit::processEvents();
            ASSERT_EQ(ui_.messages().size(), 1) << ui_.messageLog().toStdString();
            const kit::MessageRecord& said = ui_.messages()[0];
            // For "Create database" during another run this gives: "A database cannot be created
            // while another run is in progress. Create it again when the run has ended."
            EXPECT_EQ(said.prompt,
                QStringLiteral("%1 while %2. %3 again when the run has ended.")
                    .arg(QLatin1String(c.text),
                        research ? QStringLiteral("a research run is in progress")
                                 : QStringLiteral("another run is in progress"),
                        QLatin1String(c.again)));
            EXPECT_EQ(
                said.title, research ? QStringLiteral("Research run in progress") : QStringLiteral("Run in progress"));
            EXPECT_EQ(said.over, QLatin1String(c.over));
            EXPECT_TRUE(ui_.dialogs().isEmpty()) << "a dialog asked";
            EXPECT_TRUE(ui_.inputs().isEmpty()) << "a question asked";
            // The refused command must not end or take over the run that was there before it.
            EXPECT_TRUE(forms::runInProgress());
            EXPECT_EQ(folderFiles(), files) << "nothing written";
        }
    }
    // With the run ended, the command goes on to its first dialog.
    ui_.clear();
    // The counterpart to the refusals: the first command of the table now reaches its dialog, so a
    // command that did nothing at all times would not pass.
    open("mnuAdvancedPlanetaryStationInfo");
    EXPECT_EQ(ui_.dialogs().size(), 1) << ui_.messageLog().toStdString();
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
}

} // namespace
