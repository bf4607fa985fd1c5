// The option windows of the synchronization tools in the running program: the planet
// priorities (PlanetPriorities_Opt), the synchronization planet lists (Syn_Opt), the
// symmetry orbs (frmSetSymOrbs) and the symmetrical-pattern search window (Symmetry_form).
#include "chartdata/InputD.h"
#include "chartfiles/ChartFilesState.h"
#include "forms/Forms.h"
#include "platform/TextFile.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/TextBox.h"
#include "synch/PlanetPriorities_Opt.h"
#include "synch/Symmetry_form.h"
#include "synch/Syn_Opt.h"
#include "synch/Synch_Ratings.h"
#include "tests/synch/SynchFixture.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <optional>

namespace {

using namespace synchtest;

// Runs a test against a freshly started program in its own temporary folder, with a chart pair
// entered and computed. Indexing runs through all these tests: boxes and option strings count from
// 0 with the second chart starting at N, while names and priorities count from 1. Natal Mars is
// therefore box 4, option character 4 and priority 5; transit Mars is box N + 4 and priority N +
// 5.
class OptionWindowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Started here rather than in a member initializer, so that a failed start can be asserted
        // and the messages ui_ recorded can be printed with it.
        program_.emplace(folder_.path());
        ASSERT_TRUE(program_->started()) << ui_.messageLog().toStdString();
        // Drops what the start itself recorded, because the tests count messages and dialogs from
        // zero.
        ui_.clear();
        auto* input = chartdata::loadedInputD();
        // The two names come back later: the Save As dialogs propose them joined, as in
        // "AnnBob.ord" and "AnnBob.syn".
        input->setControlText("txtName", "Ann");
        input->setControlText("txtDiurnalName", "Bob");
        input->cmdOK->click();
    }
    // Ends the program while the script, the folder and the saved state still exist; the members
    // are destroyed only after this.
    void TearDown() override { program_.reset(); }

    // Looks the window up afresh on each call and gives null once it is closed. Some loads replace
    // the window by a new one, so a pointer kept from before such a load must not be used for the
    // checks after it.
    template <class W> static W* window() { return forms::loadedForm<W>(); }
    // A failed assertion leaves only this helper, not the calling test. QAbstractButton::click
    // does nothing on a disabled button, so a press that has no effect shows up only in the checks
    // that follow it. Events are processed afterwards so that work queued by the click is finished
    // before the test looks.
    static void press(QAbstractButton* b)
    {
        ASSERT_NE(b, nullptr);
        b->click();
        kit::processEvents();
    }
    // Geo_Opts as the chart's shown points, here every core point of both charts, and the
    // chart computed again with them (a point the chart did not compute takes no part in a
    // search).
    static void showCorePoints()
    {
        // Starts from all points off, so nothing above point 20 stays shown. Point p sits at p - 1
        // for the natal and N + p - 1 for the transit chart: p = 20 sets characters 19 and N + 19.
        QString opts(2 * N, u'0');
        for (int p = 1; p <= 20; ++p)
            opts[p - 1] = opts[N + p - 1] = u'1';
        core::Settings.Geo_Opts = opts;
        chartdata::loadedInputD()->cmdOK->click();
        kit::processEvents();
    }

    // Has to stay the first member: its initializers then copy the shared state before the program
    // starts, and its destructor puts it back last, after the members declared below are gone.
    SavedState saved_;
    kit::ProgramFolder folder_;
    kit::UiScript ui_;
    std::optional<kit::Program> program_;
};

// ---------------------------------------------------------------- priorities

TEST_F(OptionWindowsTest, PriorityWindowShowsFortyRowsFromThePriorities)
{
    // Set before the window opens, since the rows are expected to be enabled or disabled from
    // Geo_Opts at opening.
    core::Settings.Geo_Opts[4 - 1] = u'0'; // the natal Moon not shown
    kit::trigger("mnuFindSynch");
    press(window<synch::Synch_Ratings>()->cmdSelectPlanetaryPriority);
    auto* w = window<synch::PlanetPriorities_Opt>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Synch Planet Priorities");
    const auto& weights = chartfiles::Groups.Planet_Priorities;
    int rows = 0;
    // Walks the whole array, including slots without a box, and counts the boxes found. Row N + 5
    // is a transit row with p = 6, so it must carry Jupiter's name and show priority N + 6.
    for (int i = 0; i < synch::PlanetPriorities_Opt::Row_Count; ++i) {
        if (!w->txt3D_Values[i])
            continue;
        ++rows;
        const bool transit = i >= N;
        const int p = (transit ? i - N : i) + 1;
        ASSERT_LE(p, 20) << i;
        EXPECT_EQ(w->lbl3D_Values[i]->text(), core::Tables.Planet_Names[p]) << i;
        EXPECT_EQ(w->txt3D_Values[i]->text(), QString::number(weights[(transit ? N : 0) + p])) << i;
        // Rows of points not shown in the chart are disabled.
        const bool shown = core::Settings.Geo_Opts.at(i) != u'0';
        // Geo_Opts has the same zero-based layout as the rows, so i is used here without the shift
        // that the priorities need.
        EXPECT_EQ(w->txt3D_Values[i]->isEnabled(), shown) << i;
        // The transit row stands at the height of its natal row.
        if (transit) {
            EXPECT_EQ(w->txt3D_Values[i]->y(), w->txt3D_Values[p - 1]->y());
        }
    }
    // Twenty points for each of the two charts.
    EXPECT_EQ(rows, 40);
    picture("PlanetPriorities_Opt");
    EXPECT_EQ(w->txt3D_Values[0]->text(), "70");
    EXPECT_EQ(w->txt3D_Values[N + 5]->text(), "99"); // transit Jupiter
    EXPECT_FALSE(w->txt3D_Values[3]->isEnabled()); // natal Moon
    EXPECT_TRUE(w->txt3D_Values[N + 3]->isEnabled());
    // isVisibleTo asks whether the button would show together with its window, so the answer
    // concerns the button's own hidden state.
    EXPECT_FALSE(w->cmdLoad->isVisibleTo(w));
    EXPECT_EQ(w->lblGroupNumber->text(), "1");
    EXPECT_EQ(w->cmdSaveGroup->text(), "&Save to GeneralUse.ord");
    // Only digits go into a box.
    w->txt3D_Values[0]->setFocus();
    // With the old "70" selected, typing replaces it. Of "4x-2." the box keeps only the 4 and the
    // 2.
    w->txt3D_Values[0]->selectAllText();
    QTest::keyClicks(w->txt3D_Values[0], "4x-2.");
    EXPECT_EQ(w->txt3D_Values[0]->text(), "42");
}

// Follows the priorities through the round trip: boxes to memory with Apply, memory to a group
// file, another group loaded over them, and the group file read back.
TEST_F(OptionWindowsTest, PrioritiesSavedAndReloadedAreIdentical)
{
    kit::trigger("mnuFindSynch");
    synch::openPlanetPriorities_Opt();
    auto* w = window<synch::PlanetPriorities_Opt>();
    ASSERT_NE(w, nullptr);
    // Typed values, also ones that are not 0, reach the priorities with APPLY.
    w->txt3D_Values[0]->setText("12");
    w->txt3D_Values[N + 18]->setText("0"); // transit MC
    w->txt3D_Values[18]->setText(""); // natal MC: empty reads 0
    press(w->cmdApply);
    // A reference to the live priorities, so the checks below see each later load without fetching
    // them again.
    auto& weights = chartfiles::Groups.Planet_Priorities;
    EXPECT_EQ(weights[1], 12);
    EXPECT_EQ(weights[19], 0);
    // Memory and box are both set to 33, so the two agree before the group changes.
    weights[19] = 33;
    w->txt3D_Values[18]->setText("33");

    // Save to group 6, then load group 1 and group 6 again.
    press(w->cmdGroup1[5]);
    // Button 5 is group 6, which has no file yet. The load reports this once and leaves the
    // priorities alone, but the group still becomes the current one, so that it can be saved to.
    ASSERT_EQ(ui_.messages().size(), 1);
    EXPECT_EQ(ui_.messages().front().prompt, "You do not have a file called " + folder_.file("group6.ord"));
    EXPECT_EQ(ui_.messages().front().title, "File not found");
    EXPECT_EQ(core::Settings.Priority_Group, 6);
    EXPECT_EQ(w->lblGroupNumber->text(), "6");
    EXPECT_EQ(w->cmdSaveGroup->text(), "&Save to Group 6");
    EXPECT_EQ(weights[1], 12); // nothing loaded
    // A copy, not a second reference: the next load changes weights, and the comparison at the end
    // needs the values as they were saved.
    const auto saved = weights;
    press(w->cmdSaveGroup);
    const QByteArray file = folder_.read("group6.ord");
    const QStringList lines = platform::splitLines(QString::fromLatin1(file));
    // 20 natal lines, 20 transit lines, one empty line and the notice make 42. The file also ends
    // in a line break, which must not count as a further line.
    ASSERT_EQ(lines.size(), 42);
    EXPECT_EQ(lines.at(0), "n. sun=12");
    // The name is stored with its trailing blank, "mc ", which a reader of the file has to match.
    EXPECT_EQ(lines.at(18), "n. mc =33");
    EXPECT_EQ(lines.at(19), "n. partf=40");
    EXPECT_EQ(lines.at(20), "t. sun=80");
    EXPECT_EQ(lines.at(38), "t. mc =0");
    EXPECT_EQ(lines.at(40), "");
    EXPECT_EQ(lines.at(41), core::Config.File_Notice_Line);
    EXPECT_TRUE(file.endsWith("\r\n"));

    // Loading other values in between shows that the 12 and 33 found afterwards come from
    // group6.ord and not from what was still in memory.
    press(w->cmdGroup1[0]); // GeneralUse.ord, the defaults of this start
    EXPECT_EQ(weights[1], 70);
    EXPECT_EQ(w->windowTitle(), "Synch Planetary Priority Values - GeneralUse.ord");
    EXPECT_EQ(w->cmdSaveGroup->text(), "&Save to GeneralUse.ord");
    press(w->cmdGroup1[5]);
    EXPECT_EQ(weights, saved);
    EXPECT_EQ(w->txt3D_Values[18]->text(), "33");
    EXPECT_EQ(w->windowTitle(), "Synch Planetary Priority Values - group6.ord");
}

TEST_F(OptionWindowsTest, HandEditedPriorityFilesAndGroupTen)
{
    folder_.write("mine.ord",
        "n. sun=70000\r\n" // beyond 16 bits: held at 32767
        "n. moon=abc\r\n" // no number: 0
        "N. venus=44\r\n" // a capital N is a transit line
        "n. jupiter=-5\r\n"
        "n. mc=5\r\n" // without the MC's blank: not a point
        "just text\r\n");
    synch::openPlanetPriorities_Opt();
    auto* w = window<synch::PlanetPriorities_Opt>();
    // The answer is queued before the press, because the dialog opens and is answered within the
    // click.
    ui_.cancelDialog();
    press(w->cmdGroup1[9]);
    EXPECT_EQ(ui_.dialogs().size(), 1);
    EXPECT_EQ(ui_.dialogs().front().dialog.DialogTitle, "Load synch planetary priority data from file");
    EXPECT_TRUE(ui_.messages().isEmpty());
    EXPECT_EQ(chartfiles::Groups.Planet_Priorities[1], 70);

    // Clears the cancelled attempt, so that the single message counted below belongs to the second
    // load.
    ui_.clear();
    ui_.answerFileDialog(folder_.file("mine.ord"));
    press(w->cmdGroup1[9]);
    const auto& weights = chartfiles::Groups.Planet_Priorities;
    EXPECT_EQ(weights[1], 32767);
    EXPECT_EQ(weights[4], 0);
    EXPECT_EQ(weights[N + 3], 44);
    // A file may hold a negative priority, although a minus sign cannot be typed into a box.
    EXPECT_EQ(weights[6], -5);
    // A load replaces the whole set instead of merging into it: the transit Sun, 80 in the default
    // group, falls to 0 because the file has no line for it.
    EXPECT_EQ(weights[N + 1], 0); // lines it does not hold: 0
    ASSERT_EQ(ui_.messages().size(), 1);
    EXPECT_EQ(ui_.messages().front().title, "Missing ephemeris files");
    EXPECT_TRUE(ui_.messages().front().prompt.endsWith("mc - for the .ord file you have selected\r\n"));
    // The window was opened anew with the loaded values; group 10 saves as group10.ord.
    auto* again = window<synch::PlanetPriorities_Opt>();
    ASSERT_NE(again, nullptr);
    // The unknown name made the program replace the window, so the checks from here on go through
    // the new pointer.
    EXPECT_NE(again, w);
    EXPECT_EQ(again->txt3D_Values[0]->text(), "32767");
    EXPECT_EQ(again->cmdSaveGroup->text(), "&Save to Group 10");
    // The group file gets the values now held, so the Sun is written as 32767 and not as the 70000
    // of mine.ord.
    press(again->cmdSaveGroup);
    EXPECT_TRUE(folder_.read("group10.ord").startsWith("n. sun=32767\r\n"));
}

// Save As takes what stands in the boxes: Mercury's 21 reaches the file although Apply was never
// pressed.
TEST_F(OptionWindowsTest, PrioritySaveAsAndClosing)
{
    synch::openPlanetPriorities_Opt();
    auto* w = window<synch::PlanetPriorities_Opt>();
    w->txt3D_Values[1]->setText("21");
    ui_.answerFileDialog(folder_.file("pair.ord"));
    press(w->cmdSave);
    ASSERT_EQ(ui_.dialogs().size(), 1);
    EXPECT_EQ(ui_.dialogs().front().dialog.FileName, "AnnBob.ord");
    EXPECT_EQ(ui_.dialogs().front().dialog.DialogTitle, "Save synch planetary priority data to file");
    EXPECT_EQ(core::Settings.OutputNameFile_SynchPP, folder_.file("pair.ord"));
    EXPECT_EQ(w->windowTitle(), "Synch planetary priority values - pair.ord");
    EXPECT_TRUE(folder_.read("pair.ord").startsWith("n. sun=70\r\nn. mercury=21\r\n"));
    // Cancelled, nothing is written.
    ui_.clear();
    ui_.cancelDialog();
    press(w->cmdSave);
    EXPECT_EQ(core::Settings.OutputNameFile_SynchPP, folder_.file("pair.ord"));
    // Closing stores the boxes.
    w->txt3D_Values[2]->setText("7");
    w->close();
    // Lets the close finish before the window is looked up; only then is it expected to be gone.
    // Box 2 is point 3, hence the check on priority 3.
    kit::processEvents();
    EXPECT_EQ(window<synch::PlanetPriorities_Opt>(), nullptr);
    EXPECT_EQ(chartfiles::Groups.Planet_Priorities[3], 7);
    // Help.
    synch::openPlanetPriorities_Opt();
    ui_.clear();
    press(window<synch::PlanetPriorities_Opt>()->cmdHelp);
    ASSERT_EQ(ui_.messages().size(), 1);
    EXPECT_EQ(ui_.messages().front().title, "HELP");
    EXPECT_TRUE(ui_.messages().front().prompt.startsWith(
        "1. Set the synch planetary priority values for the various selected planets.\r\n2. Choose from amongst 10 "
        "different groups.\r\n\r\n3."));
}

// ---------------------------------------------------------------- planet lists

TEST_F(OptionWindowsTest, PlanetListWindowTicksAppliesAndSavesAsANewUserWould)
{
    // Needed before the window opens: the box of a point that is not shown is disabled and loses
    // its tick, so the Moon could not be selected below.
    showCorePoints();
    kit::trigger("mnuSynchronizationPlanetOptions");
    auto* w = window<synch::Syn_Opt>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Select Planets for Synchronization");
    EXPECT_TRUE(synchcalc::Selection.Synch_From_Form);
    EXPECT_EQ(w->Check1[19]->text(), "PartF");
    EXPECT_EQ(w->Check1[N + 18]->text(), "MC");
    // The casts give the list one element type; pointers to different widget classes would not
    // deduce to a common one.
    for (QWidget* hidden : { static_cast<QWidget*>(w->cmdLoad), static_cast<QWidget*>(w->Command7),
             static_cast<QWidget*>(w->cmdSaveGroup), static_cast<QWidget*>(w->lblGroupNumber) })
        EXPECT_FALSE(hidden->isVisibleTo(w));
    // Only the tenth group button stays in view, and here it serves to load a file of the user's
    // choice.
    for (int k = 0; k < 9; ++k)
        EXPECT_FALSE(w->cmdGroup1[k]->isVisibleTo(w));
    EXPECT_TRUE(w->cmdGroup1[9]->isVisibleTo(w));
    EXPECT_EQ(w->cmdGroup1[9]->text(), "Load Synch File");
    picture("Syn_Opt");
    // The boxes show Synch_Opts (group 1: fifteen points of each chart, not the Moon).
    EXPECT_EQ(w->Check1[0]->Value(), 1);
    EXPECT_EQ(w->Check1[3]->Value(), 0);
    EXPECT_EQ(synchcalc::Selection.Synch_Planet_Count, 30);

    // Tick the MC and the natal Moon, untick the transit Sun, Apply.
    w->Check1[18]->setValue(1);
    w->Check1[3]->setValue(1);
    w->Check1[N]->setValue(0);
    press(w->cmdApply);
    const auto& s = synchcalc::Selection;
    // From 30 points, two are added and one is taken away, leaving 31: 15 + 2 = 17 natal and 15 -
    // 1 = 14 transit.
    EXPECT_EQ(s.Synch_Planet_Count, 31);
    EXPECT_EQ(s.Sym_Planet_Count, 31);
    EXPECT_EQ(s.Synch_Natal_Planet_Count, 17);
    // Entry 0 of the list is an empty placeholder, so the names begin at 1. The Moon stands
    // between Venus and Mars although it was ticked after the MC: the order is that of the points,
    // not of the clicks.
    EXPECT_EQ(
        s.Synch_Natal_Planet_List.mid(1, 5), (QStringList { "sun-n", "mercury-n", "venus-n", "moon-n", "mars-n" }));
    EXPECT_TRUE(s.Synch_Natal_Planet_List.contains("mc-n"));
    // The 17 natal names fill entries 1 to 17, so 18 is the first transit point. With the transit
    // Sun unticked that is Mercury.
    EXPECT_EQ(s.Synch_Planet_List.value(18), "mercury-t");
    EXPECT_EQ(core::Settings.Synch_Opts.at(18), u'1');

    // Save As, then load that file into a fresh window: the same boxes and lists.
    const QStringList lists = s.Synch_Planet_List;
    ui_.answerFileDialog(folder_.file("mine.syn"));
    press(w->cmdSave);
    EXPECT_EQ(ui_.dialogs().front().dialog.FileName, "AnnBob.syn");
    EXPECT_EQ(ui_.dialogs().front().dialog.DialogTitle, "Save synch planet selected file data");
    const QByteArray file = folder_.read("mine.syn");
    EXPECT_TRUE(file.startsWith("sun-n\r\nmercury-n\r\nvenus-n\r\nmoon-n\r\n"));
    EXPECT_TRUE(file.contains("\r\nmc -n\r\n")); // the point's name keeps its blank
    EXPECT_FALSE(file.contains("sun-t"));
    w->close();
    kit::processEvents();
    // Wipes the selection before the window is opened again, so that the ticks and lists found
    // after the load can only have come from mine.syn.
    core::Settings.Synch_Opts = QString(2 * N, u'0');
    kit::trigger("mnuSynchronizationPlanetOptions");
    w = window<synch::Syn_Opt>();
    EXPECT_EQ(synchcalc::Selection.Synch_Planet_Count, 0);
    ui_.clear();
    ui_.answerFileDialog(folder_.file("mine.syn"));
    press(w->cmdGroup1[9]);
    EXPECT_EQ(ui_.dialogs().front().dialog.DialogTitle, "Load synch planet selected file data");
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
    EXPECT_EQ(core::Settings.SynchGroup, 10);
    EXPECT_EQ(synchcalc::Selection.Synch_Planet_List, lists);
    EXPECT_EQ(w->Check1[18]->Value(), 1);
    EXPECT_EQ(w->Check1[N]->Value(), 0);
    EXPECT_EQ(core::Settings.OutputNameFile_SynchOpt, folder_.file("mine.syn"));
    // Save to Group (hidden) writes group10.syn in the program folder.
    w->cmdSaveGroup_Click();
    // The handler is called directly because its button is hidden. The group file must match the
    // Save As file byte for byte.
    EXPECT_EQ(folder_.read("group10.syn"), file);
}

// Names, options and the toggle are all set before the window opens, which is when its captions
// are built. A caption carries a prefix such as "x1-sedna", while the lists use "sedna-n".
TEST_F(OptionWindowsTest, PlanetListWindowNamesTheExtraBodiesAndTheVertex)
{
    showCorePoints();
    auto& t = core::Tables;
    const QStringList extra { "eris", "sedna", "quaoar", "orcus", "varuna", "ixion", "makemake", "haumea", "chaos" };
    // Extra body k is point 21 + k, so its option character is 20 + k: sedna, k = 1, has name 22
    // and character 21, the same index as its box.
    for (int k = 0; k < extra.size(); ++k) {
        t.Planet_Names[21 + k] = extra[k];
        core::Settings.Geo_Opts[20 + k] = core::Settings.Geo_Opts[N + 20 + k] = u'1';
    }
    t.Num_Bodies = std::int16_t(21 + extra.size()); // 30: the second pair of headings shows
    core::Run.PoF_Vertex_Toggle = 0;
    kit::trigger("mnuSynchronizationPlanetOptions");
    auto* w = window<synch::Syn_Opt>();
    ASSERT_NE(w, nullptr);
    for (int k = 0; k < extra.size(); ++k) {
        const QString caption = QStringLiteral("x%1-").arg(k) + extra[k];
        EXPECT_EQ(w->Check1[20 + k]->text(), caption);
        EXPECT_EQ(w->Check1[N + 20 + k]->text(), caption);
        EXPECT_TRUE(w->Check1[N + 20 + k]->isVisibleTo(w)) << k;
    }
    // The nine extra bodies take boxes 20 to 28; the next one, 29, must stay out of view.
    EXPECT_FALSE(w->Check1[20 + extra.size()]->isVisibleTo(w));
    EXPECT_TRUE(w->Label2->isVisibleTo(w));
    EXPECT_TRUE(w->Label4->isVisibleTo(w));
    EXPECT_EQ(w->Check1[19]->text(), "Vertex");
    EXPECT_EQ(w->Check1[N + 19]->text(), "Vertex");
    picture("Syn_Opt", "Syn_Opt-extra");
    // A ticked extra body enters the lists under its plain name.
    w->Check1[21]->setValue(1);
    w->Check1[N + 28]->setValue(1);
    press(w->cmdApply);
    const auto& s = synchcalc::Selection;
    EXPECT_TRUE(s.Synch_Natal_Planet_List.contains("sedna-n"));
    EXPECT_TRUE(s.Synch_Planet_List.contains("chaos-t"));
    EXPECT_EQ(core::Settings.Synch_Opts.at(21), u'1');
    EXPECT_EQ(core::Settings.Synch_Opts.at(N + 28), u'1');
}

TEST_F(OptionWindowsTest, PlanetListWindowHidesPointsNotShownAndReportsUnknownNames)
{
    showCorePoints();
    core::Settings.Geo_Opts[5 - 1] = u'0'; // natal Mars not shown
    // Deliberately contradicts the line above: the point is selected for synchronization but not
    // shown in the chart. Opening the window has to settle this in favour of the chart.
    core::Settings.Synch_Opts[5 - 1] = u'1';
    synch::openSyn_Opt();
    auto* w = window<synch::Syn_Opt>();
    EXPECT_FALSE(w->Check1[4]->isEnabled());
    EXPECT_EQ(w->Check1[4]->Value(), 0);
    EXPECT_EQ(core::Settings.Synch_Opts.at(4), u'0'); // lost as the window opens
    folder_.write("odd.syn", "mars-t\r\nplutino-n\r\nvenus-N\r\n");
    ui_.answerFileDialog(folder_.file("odd.syn"));
    press(w->cmdGroup1[9]);
    ASSERT_EQ(ui_.messages().size(), 1);
    EXPECT_EQ(ui_.messages().front().title, "Missing ephemeris files");
    // The message names group10.syn and not odd.syn, since a file picked by the user is loaded as
    // group 10.
    EXPECT_TRUE(ui_.messages().front().prompt.endsWith("plutino-n for group10.syn\r\n"));
    auto* again = window<synch::Syn_Opt>();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, w);
    // "venus-N" ends in another letter than "n": the transit Venus.
    EXPECT_EQ(again->Check1[N + 2]->Value(), 1);
    EXPECT_EQ(again->Check1[N + 4]->Value(), 1);
    // The unknown name is skipped and the rest still loads. Venus precedes Mars although the file
    // lists them the other way round.
    EXPECT_EQ(synchcalc::Selection.Synch_Planet_List, (QStringList { QString(), "venus-t", "mars-t" }));
}

// Both sources are available here, a named file and the open window. The report must name the
// window as its source and list just the three points ticked in it.
TEST_F(OptionWindowsTest, SynchronizationTakesTheWindowsSelection)
{
    showCorePoints();
    core::Settings.OutputNameFile_SynchOpt = folder_.file("group1.syn"); // as on every later start
    kit::trigger("mnuFindSynch");
    synch::openSyn_Opt();
    auto* w = window<synch::Syn_Opt>();
    // Sets every box, not just three, so no tick from the default group survives. 0 and 18 are the
    // natal Sun and MC, N + 5 the transit Jupiter.
    for (int k = 0; k < synch::Syn_Opt::Box_Count; ++k)
        w->Check1[k]->setValue(k == 0 || k == 18 || k == N + 5 ? 1 : 0);
    press(w->cmdApply);
    press(window<synch::Synch_Ratings>()->cmdCalcSynchOneDay);
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
    auto* ratings = window<synch::Synch_Ratings>();
    EXPECT_EQ(ratings->RichText3->Text(), "from Select Synch Planets form\r\nsun-n\r\nmc-n\r\njupiter-t\r\n\r\n\r\n");
    const QStringList natal = platform::splitLines(ratings->RichText1->Text());
    EXPECT_TRUE(natal.contains("Synch file used = from Select Synch Planets form"));
    EXPECT_TRUE(ratings->RichText1->Text().contains("\r\nmc    ")); // the MC is listed
}

// ---------------------------------------------------------------- symmetry

TEST_F(OptionWindowsTest, SymmetryOrbsWindow)
{
    kit::trigger("mnuDataSetSymmetricalOrbs");
    auto* w = window<synch::frmSetSymOrbs>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Set symmetrical orbs");
    EXPECT_EQ(w->txtOrb_gl->text(), "3.00");
    EXPECT_EQ(w->txtOrb_hl->text(), "3.00");
    w->txtOrb_gl->setFocus();
    // The old "3.00" is selected so that typing replaces it. Unlike the priority boxes, this one
    // accepts a decimal point; the letter and the minus sign are dropped.
    w->txtOrb_gl->selectAllText();
    QTest::keyClicks(w->txtOrb_gl, "2x.-5");
    EXPECT_EQ(w->txtOrb_gl->text(), "2.5");
    w->txtOrb_hl->setText("");
    press(w->cmdApply);
    EXPECT_FLOAT_EQ(synchcalc::SymOrbs.Sym_Orb_Geo, 2.5f);
    // An empty box is stored as 0 and does not keep the former 3.00.
    EXPECT_FLOAT_EQ(synchcalc::SymOrbs.Sym_Orb_Helio, 0.0f);
    EXPECT_NE(window<synch::frmSetSymOrbs>(), nullptr); // stays open
    picture("frmSetSymOrbs");
    kit::trigger("mnuDataSetSymmetricalOrbs");
    // Opening from the menu again refills the box from the stored orb with two decimals, so the
    // typed "2.5" now reads "2.50".
    EXPECT_EQ(window<synch::frmSetSymOrbs>()->txtOrb_gl->text(), "2.50");
}

// Goes through the window's states in order: no file named, a search refused, a file loaded, a
// search done, results opened, and the window opened again.
TEST_F(OptionWindowsTest, SymmetryWindowSearchesTheFileInUse)
{
    showCorePoints();
    core::Settings.Synch_Opts = core::Settings.Geo_Opts;
    // No file named yet and no planet-list window: the window asks for points.
    kit::trigger("mnuDataFindSymmetricalPatterns");
    auto* w = window<synch::Symmetry_form>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Symmetrical Patterns");
    EXPECT_NE(window<synch::Syn_Opt>(), nullptr);
    EXPECT_TRUE(w->optNumPlanets[0]->Value());
    // The four result buttons stay disabled until a search has been run.
    for (QPushButton* b : { w->cmdLoadSGLWindow, w->cmdLoadDGLWindow, w->cmdLoadSHLWindow, w->cmdLoadDHLWindow })
        EXPECT_FALSE(b->isEnabled());

    // The planet-list window is open (its lists are in use): with no file named, "Calc"
    // still stops with the message.
    synch::Files.Synch_File_Count = 0;
    core::Settings.OutputNameFile_SynchOpt.clear();
    press(w->cmdCalcSymmetricalPatterns);
    ASSERT_EQ(ui_.messages().size(), 1);
    EXPECT_EQ(ui_.messages().front().prompt, "You have not specified a synch file to use - please do so.");

    // Load group1.syn: its lists, then search.
    window<synch::Syn_Opt>()->close();
    kit::processEvents();
    // Turns off the use of the window's lists, which opening the planet-list window had turned on,
    // so that the search below works from group1.syn.
    synchcalc::Selection.Synch_From_Form = false;
    ui_.clear();
    ui_.answerFileDialog(folder_.file("group1.syn"));
    press(w->cmdLoadSynchFiles);
    EXPECT_EQ(w->windowTitle(), "Symmetrical patterns using planets listed in group1.syn");
    EXPECT_EQ(synchcalc::Selection.Sym_Planet_Count, 30);
    EXPECT_EQ(synchcalc::Selection.Sym_Natal_Planet_Count, 15);
    press(w->optNumPlanets[1]);
    press(w->cmdCalcSymmetricalPatterns);
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
    EXPECT_EQ(w->windowTitle(), "Symmetrical patterns using planets listed in group1.syn");
    for (QPushButton* b : { w->cmdLoadSGLWindow, w->cmdLoadDGLWindow, w->cmdLoadSHLWindow, w->cmdLoadDHLWindow })
        EXPECT_TRUE(b->isEnabled());
    // 4-planet VUZ patterns show a transit pair in "()" and a natal pair in "<>".
    const auto& r = synchcalc::Symmetry;
    // Patterns count from 1. If the search finds none the loop does not run, so this checks the
    // form of the texts and not that there are any.
    for (int k = 1; k <= r.Sym_VUZ_Pattern_Count[0]; ++k) {
        const QString& t = r.Sym_VUZ_Patterns[k][0][2];
        EXPECT_EQ(t.count(' ') >= 4 && t.startsWith('(') && t.endsWith('>'), true) << t.toStdString();
    }
    picture("Symmetry_form");
    press(w->cmdLoadDGLWindow);
    // The D buttons select mode 1 and the VUZ index, the S buttons mode 0 and the natal index;
    // both start at pattern 1. The geo and helio wheels keep separate state.
    EXPECT_EQ(synch::SymPaging.Sym_Wheel_Mode_Geo, 1);
    EXPECT_EQ(synch::SymPaging.Sym_Index_VUZ_Geo, 1);
    press(w->cmdLoadSHLWindow);
    EXPECT_EQ(synch::SymPaging.Sym_Wheel_Mode_Helio, 0);
    EXPECT_EQ(synch::SymPaging.Sym_Index_Natal_Helio, 1);

    // Reopened, the window reads the file in use again.
    kit::trigger("mnuDataFindSymmetricalPatterns");
    EXPECT_EQ(window<synch::Symmetry_form>()->windowTitle(), "Symmetrical patterns using planets listed in group1.syn");
    // The file is remembered across the reopening but the results are not offered: a new search
    // has to enable the buttons again.
    EXPECT_FALSE(window<synch::Symmetry_form>()->cmdLoadDGLWindow->isEnabled());
}

} // namespace
