// The point-selection dialogs Geo_Opt, Crucial_Opt and Blue_Opt, opened from the main
// window's menu as a user does, and the blue-planet notice.
#include "chartdata/ChartDataState.h"
#include "chartdata/CurrentChart.h"
#include "chartdata/PointSelection.h"
#include "chartfiles/ChartFilesState.h"
#include "chartfiles/ExtraBodies.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/TextBox.h"
#include "tests/chartdata/SelectionFixture.h"

#include <QLabel>
#include <QPushButton>

namespace chartdata_test {
namespace {

// Drives the dialogs through real menu triggers and button presses, then compares three things
// that have to agree: the dialog's boxes, the option strings in core::Settings, and the group
// files on disk. Boxes and option strings share one layout of 2 * N places, natal points first and
// transit points from N on, so Mars is 4 as natal and N + 4 as transit. Message boxes and file
// dialogs are answered and recorded by ui_, so an answer has to be set before the press that needs
// it. Chart computations are counted through a hook, and files are written to and read from
// folder_.
constexpr int N = core::Num_Points;
using chartdata::PointSelectionDialog;

// Adds to the shared fixture what these tests need: opening a dialog by menu, counting
// computations, and turning boxes or option strings into values that can be compared.
class PointSelectionTest : public SelectionTest {
protected:
    // Gives null when no widget of that name exists or when it is of another class, since
    // qobject_cast passes null through. A pointer from an earlier call may be stale after
    // reopening, because the open dialog is unloaded first.
    PointSelectionDialog* open(const char* menuItem, const char* window)
    {
        kit::trigger(QString::fromLatin1(menuItem));
        return qobject_cast<PointSelectionDialog*>(kit::findWidget(QString::fromLatin1(window)));
    }
    // Counts the chart computations (each shows the chart menus once).
    int* countComputations()
    {
        auto menus = chartdata::ChartDataHooks.showChartMenus;
        // Wraps the hook already installed and still calls it, so the menus behave as before. Call
        // this once per test: a second call would wrap the counter in itself and add 2 for one
        // computation.
        chartdata::ChartDataHooks.showChartMenus = [this, menus] {
            ++computations_;
            if (menus)
                menus();
        };
        // A pointer rather than a number, so a test can read the running total after later
        // presses. The total is not reset between steps.
        return &computations_;
    }
    // Puts the boxes in the form of an option string, one character per box in index order. Only
    // the value 1 becomes '1'; any other value reads as '0'.
    static QString boxes(const PointSelectionDialog* d)
    {
        QString s;
        for (auto* b : d->Check1)
            s += b->Value() == 1 ? '1' : '0';
        return s;
    }
    // Lists the set places counted from 1, not from 0 as the box indexes are: "0100" gives { 2 }.
    // A failed comparison then prints a few positions instead of a long string.
    static QList<int> ones(const QString& opts)
    {
        QList<int> at;
        for (int i = 0; i < opts.size(); ++i)
            if (opts.at(i) == '1')
                at << i + 1;
        return at;
    }
    // Starts at 0 for each test, because the test framework builds a new fixture object for each
    // one.
    int computations_ = 0;
};

TEST_F(PointSelectionTest, GeoOptShowsTheSelectionWithTheFixedPointsOnly)
{
    PointSelectionDialog* d = open("mnuPlanetOptions", "Geo_Opt");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), "Select Planetary Body Options");
    EXPECT_EQ(boxes(d), core::Settings.Geo_Opts);
    // The remainder folds the transit half onto the natal half, so one condition covers both:
    // boxes 0 to 19 and N to N + 19 show, and the rest stay hidden while there are no extra
    // points.
    for (int i = 0; i < PointSelectionDialog::Box_Count; ++i)
        EXPECT_EQ(d->Check1[i]->isVisibleTo(d), (i % N) < 20) << "box " << i;
    EXPECT_FALSE(d->Label2->isVisibleTo(d));
    EXPECT_FALSE(d->Label4->isVisibleTo(d));
    EXPECT_EQ(d->lblGroupNumber->text(), "1");
    EXPECT_EQ(d->cmdSaveGroup->text(), "Save to Group 1");
    EXPECT_EQ(d->Check1[19]->text(), "PartF");
    // The index is written out here and not as N plus an offset, so it does not follow a change of
    // N.
    EXPECT_EQ(d->Check1[72]->text(), "PartF");
    EXPECT_FALSE(d->cmdLoad->isVisibleTo(d));
    EXPECT_EQ(child<QPushButton>("Geo_Opt", "Command1")->text(), "Apply");

    // Reopening unloads the open dialog first, which keeps what its boxes show.
    core::Settings.Geo_Opts[1] = '0';
    PointSelectionDialog* again = open("mnuPlanetOptions", "Geo_Opt");
    EXPECT_NE(again, d);
    EXPECT_EQ(core::Settings.Geo_Opts[1], '1');
    EXPECT_EQ(again->Check1[1]->Value(), 1);
}

TEST_F(PointSelectionTest, LoadGroupWithoutFileKeepsTheNewGroupNumber)
{
    PointSelectionDialog* d = open("mnuPlanetOptions", "Geo_Opt");
    const QString before = core::Settings.Geo_Opts;
    // The buttons count from 0 and the groups from 1, so button 2 asks for group 3.
    press(d->cmdGroup1[2]);
    ASSERT_EQ(ui_.messages().size(), 1);
    EXPECT_EQ(ui_.messages()[0].title, "File not found");
    EXPECT_EQ(ui_.messages()[0].prompt, "You do not have a file called " + folder_.path() + "/group3.sel");
    EXPECT_EQ(d->lblGroupNumber->text(), "3");
    // The caption set by choosing a group has an ampersand, which the caption of a freshly opened
    // dialog lacks; both forms are checked exactly.
    EXPECT_EQ(d->cmdSaveGroup->text(), "&Save to Group 3");
    EXPECT_EQ(core::Settings.GeoGroup, 3);
    // The group number moves on although the load fails, but the selection itself must stay
    // untouched.
    EXPECT_EQ(core::Settings.Geo_Opts, before);
}

TEST_F(PointSelectionTest, SaveToGroupThenLoadGroupGivesTheBoxesBack)
{
    PointSelectionDialog* d = open("mnuPlanetOptions", "Geo_Opt");
    press(d->cmdGroup1[3]); // group 4, no file yet
    // Drops the message about group 4 having no file, so that the check for no messages at the end
    // covers only the save and the later loads.
    ui_.clear();
    d->Check1[N + 1]->setValue(0); // transit Mercury off
    d->Check1[9]->setValue(0); // natal Pluto off
    const QString saved = boxes(d);
    press(d->cmdSaveGroup);
    // The masks are indexed by group number, so group 4 is entry 4 although its button is entry 3.
    EXPECT_EQ(chartfiles::Groups.Geo_Group_Masks[4], saved);
    const QByteArray file = folder_.read("group4.sel");
    // The file holds one line per ticked point, the name with -n for natal or -t for transit.
    // Unticked points are left out: Pluto appears only as transit and Mercury only as natal.
    EXPECT_TRUE(file.startsWith("sun-n\r\nmercury-n\r\n"));
    EXPECT_FALSE(file.contains("pluto-n"));
    EXPECT_TRUE(file.contains("pluto-t\r\n"));
    EXPECT_FALSE(file.contains("mercury-t"));

    // Loading another group in between brings natal Pluto back to 1, so the boxes compared
    // afterwards must come from group 4 and not from what was left on screen.
    press(d->cmdGroup1[0]); // group 1: the defaults
    EXPECT_EQ(d->Check1[9]->Value(), 1);
    press(d->cmdGroup1[3]);
    EXPECT_EQ(boxes(d), saved);
    EXPECT_EQ(core::Settings.Geo_Opts, saved);
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
}

TEST_F(PointSelectionTest, LoadedNatalMoonTicksTheTransitMoonThroughInputDSwitch)
{
    chartdata::InputD* input = chartdata::loadedInputD();
    ASSERT_NE(input, nullptr);
    input->Check5->setValue(0); // Moon switch off: both Moon characters "0"
    ASSERT_EQ(core::Settings.Geo_Opts[3], '0');
    ASSERT_EQ(core::Settings.Geo_Opts[N + 3], '0');
    // The file names the natal Moon but not the transit Moon. Ticking box 3 turns on Check5 in the
    // input window, and that switch sets both Moon places, which is why box N + 3 ends up ticked
    // as well.
    folder_.write("group2.sel", "sun-n\r\nmoon-n\r\nsun-t\r\n");
    PointSelectionDialog* d = open("mnuPlanetOptions", "Geo_Opt");
    // Counting starts after the dialog is open, so only what the group load causes is counted.
    int* computed = countComputations();
    press(d->cmdGroup1[1]);
    EXPECT_EQ(d->Check1[3]->Value(), 1);
    EXPECT_EQ(d->Check1[N + 3]->Value(), 1);
    EXPECT_EQ(input->Check5->Value(), 1);
    EXPECT_EQ(*computed, 0); // the mirrored switch neither reloads nor recomputes
    // Syncing must be back at 0 once the load is over.
    EXPECT_EQ(chartdata::InputDRun.Point_Checks_Syncing, 0);
}

TEST_F(PointSelectionTest, TickingTheAscendantMirrorsOnlyIntoInputD)
{
    chartdata::InputD* input = chartdata::loadedInputD();
    // Both switches go off before the dialog opens, because the dialog takes its boxes from the
    // option string at that moment.
    input->Check2->setValue(0);
    input->Check4->setValue(0);
    PointSelectionDialog* d = open("mnuPlanetOptions", "Geo_Opt");
    ASSERT_EQ(d->Check1[17]->Value(), 0);
    // Remembered instead of assumed, since the check below is that this box does not change,
    // whatever it showed.
    const int mcBox = d->Check1[18]->Value();
    int* computed = countComputations();
    d->Check1[17]->click(); // natal Ascendant, as the user clicks it
    EXPECT_EQ(input->Check2->Value(), 1);
    EXPECT_EQ(d->Check1[18]->Value(), mcBox); // the dialog's MC box is not refreshed
    EXPECT_EQ(*computed, 0);
    // Transit boxes are not mirrored.
    d->Check1[N + 11]->click();
    EXPECT_EQ(input->Check4->Value(), 0);

    // Apply stores what the boxes show and recomputes.
    press(child<QPushButton>("Geo_Opt", "Command1"));
    // Reads the boxes after the press, so this also relies on Apply leaving the dialog open.
    EXPECT_EQ(core::Settings.Geo_Opts, boxes(d));
    // The total since counting began: the two clicks added nothing and Apply added one.
    EXPECT_EQ(*computed, 1);
}

TEST_F(PointSelectionTest, GroupNamingUnknownPointsIsReportedAndTheDialogReopens)
{
    // One name the dialog knows and two it cannot take. The natal MC has a box, yet mc-t is
    // refused just like the unknown body.
    folder_.write("group5.sel", "venus-n\r\n]sedna-n\r\nmc-t\r\n");
    PointSelectionDialog* d = open("mnuPlanetOptions", "Geo_Opt");
    press(d->cmdGroup1[4]);
    ASSERT_EQ(ui_.messages().size(), 1);
    const kit::MessageRecord& m = ui_.messages()[0];
    EXPECT_EQ(m.title, "Missing ephemeris files");
    EXPECT_EQ(platform::msgBoxIcon(m.style), platform::vbCritical);
    EXPECT_TRUE(m.prompt.startsWith("You are trying to initiate the selection of the following midpoints and/or "
                                    "non-core planets:\r\n\r\n]sedna-n for group5.sel\r\nmc-t for group5.sel\r\n\r\n"
                                    "You cannot do that from here."))
        << m.prompt.toStdString();
    // The dialog is looked up again because the report replaces it; d must not be used after this
    // except to compare the address.
    auto* reopened = qobject_cast<PointSelectionDialog*>(kit::findWidget("Geo_Opt"));
    ASSERT_NE(reopened, nullptr);
    EXPECT_NE(reopened, d);
    // The selection loaded stays in force.
    EXPECT_EQ(reopened->Check1[2]->Value(), 1);
    // The file does not name the Sun, so its box is cleared: a load replaces the selection and
    // does not add to it.
    EXPECT_EQ(reopened->Check1[0]->Value(), 0);
    // Refused names must not enlarge the table of bodies.
    EXPECT_EQ(core::Tables.Num_Bodies, 21);
}

TEST_F(PointSelectionTest, SaveAsProposesTheChartNamesAndWritesEveryPoint)
{
    chartdata::InputD* input = chartdata::loadedInputD();
    input->txtName->setText("Ann");
    input->txtDiurnalName->setText("Bob");
    PointSelectionDialog* d = open("mnuPlanetOptions", "Geo_Opt");

    // With "NOW" as the transit name the proposed file name is built from the first chart alone,
    // Ann.sel. With "Bob" both names are joined to AnnBob.sel.
    chartdata::session().Current.ChartRun.Transit_Chart_Name = "NOW";
    // The first save is cancelled, as only the proposed name matters there; the second one gets a
    // path and writes the file.
    ui_.cancelDialog();
    press(d->cmdSave);
    chartdata::session().Current.ChartRun.Transit_Chart_Name = "Bob";
    const QString path = folder_.file("mine.sel");
    ui_.answerFileDialog(path);
    press(d->cmdSave);
    ASSERT_EQ(ui_.dialogs().size(), 2);
    EXPECT_EQ(ui_.dialogs()[0].dialog.FileName, "Ann.sel");
    EXPECT_EQ(ui_.dialogs()[0].dialog.DialogTitle, "Save select planet selected file data");
    EXPECT_EQ(ui_.dialogs()[1].dialog.FileName, "AnnBob.sel");
    EXPECT_EQ(ui_.dialogs()[1].dialog.Filter, "Select Planet Data Files (*.sel) | *.sel");
    EXPECT_EQ(ui_.dialogs()[1].dialog.Flags, 2050);
    EXPECT_EQ(core::Settings.OutputNameFile_GeoOpt, path);
    // No box was changed, so the saved file must match the group 1 file byte for byte.
    EXPECT_EQ(folder_.read("mine.sel"), folder_.read("group1.sel")); // the default selection
}

TEST_F(PointSelectionTest, HelpTextsOfGeoAndBlue)
{
    PointSelectionDialog* geo = open("mnuPlanetOptions", "Geo_Opt");
    press(child<QPushButton>("Geo_Opt", "Command7"));
    // Opened after the first help press, so message 0 belongs to Geo_Opt and message 1 to
    // Blue_Opt.
    PointSelectionDialog* blue = open("mnuSelectBluePlanets", "Blue_Opt");
    ASSERT_NE(geo, nullptr);
    ASSERT_NE(blue, nullptr);
    press(child<QPushButton>("Blue_Opt", "cmdHelp"));
    ASSERT_EQ(ui_.messages().size(), 2);
    EXPECT_EQ(ui_.messages()[0].title, "HELP");
    EXPECT_EQ(ui_.messages()[0].prompt,
        "1. Select the transiting planets you want to use.\r\n"
        "2. Select the natal planets you want to use.\r\n\r\n"
        "3. Choose from amongst 10 different groups.\r\n\r\n"
        "4. The SAVE AS button saves the current settings to a file of your choice.\r\n\r\n"
        "5. The LOAD GROUP buttons 1 - 9 load the settings from the respective group file into the current "
        "group (.sel file).\r\n"
        "6. The LOAD TEST GROUP button loads the settings from a user selected .sel group file into group 10.\r\n\r\n"
        "7. The SAVE TO GROUP button saves the current settings into the respective group file.\r\n\r\n"
        "8. Group 1 is always reloaded with default values when Calvorin_Pro is first started.\r\n\r\n");
    EXPECT_TRUE(ui_.messages()[1].prompt.startsWith("1. Select the transiting planets you want to display in blue.\r\n"
                                                    "2. Select"));
}

TEST_F(PointSelectionTest, CrucialAndBlueDialogsKeepTheirOwnStrings)
{
    PointSelectionDialog* crucial = open("mnuCrucialPlanetOptions", "Crucial_Opt");
    ASSERT_NE(crucial, nullptr);
    EXPECT_EQ(boxes(crucial), core::Settings.Crucial_Opts);
    EXPECT_FALSE(crucial->cmdClose->isVisibleTo(crucial));
    int redraws = 0;
    // Replaces the redraw hook with a counter, so the wheels are not redrawn in this test.
    chartdata::ChartDataHooks.Redisplay_Chartwheels = [&redraws] { ++redraws; };
    const QString geo = core::Settings.Geo_Opts;
    // Box 0 starts unticked, so one click must give '1' in the crucial string and leave the
    // Geo_Opt string alone.
    crucial->Check1[0]->click();
    press(child<QPushButton>("Crucial_Opt", "cmdOK"));
    EXPECT_EQ(core::Settings.Crucial_Opts[0], '1');
    EXPECT_EQ(core::Settings.Geo_Opts, geo);
    EXPECT_EQ(redraws, 1);

    // Blue: no groups; Load always asks for a .blu file in the blue folder.
    core::Settings.Blue_Opts = QString(2 * N, '0');
    PointSelectionDialog* blue = open("mnuSelectBluePlanets", "Blue_Opt");
    ASSERT_NE(blue, nullptr);
    EXPECT_EQ(blue->lblGroupNumber, nullptr);
    EXPECT_TRUE(blue->cmdLoad->isVisibleTo(blue));
    folder_.write("blue/mine.blu", "mars-n\r\nmars-t\r\nvulcan-n\r\n");
    ui_.answerFileDialog(folder_.file("blue/mine.blu"));
    press(blue->cmdLoad);
    EXPECT_EQ(ui_.dialogs().last().dialog.InitDir, folder_.path() + "/blue");
    EXPECT_EQ(ui_.dialogs().last().dialog.DialogTitle, "Load blue planet file data");
    ASSERT_EQ(ui_.messages().size(), 1);
    // With no groups in this dialog the report names group 0, whatever the chosen file is called.
    EXPECT_EQ(ui_.messages()[0].prompt,
        "You are missing the following ephemeris files. Please add them NOW, then "
        "click OK, then load your .blu datya file again.\r\n\r\n"
        "vulcan-n for group0.blu\r\n");
    // Only the two Mars lines leave a mark, at 4 and N + 4. The unknown vulcan-n is reported but
    // does not stop the known points from being loaded.
    QString expected(2 * N, '0');
    expected[4] = '1';
    expected[N + 4] = '1';
    EXPECT_EQ(core::Settings.Blue_Opts, expected);
    EXPECT_EQ(core::Settings.OutputNameFile_BlueOpt, folder_.file("blue/mine.blu"));
}

TEST_F(PointSelectionTest, BluePlanetNoticeTurnsTheBlueDisplayOffWhenClosed)
{
    int* computed = countComputations();
    kit::trigger("mnuDataDisplayBluePlanets");
    // The flag is -1 while the blue display is on, so test it against 0 rather than 1.
    EXPECT_EQ(core::Display.Blue_Planets_Shown, -1);
    EXPECT_EQ(*computed, 1);
    ASSERT_NE(kit::findWidget("frmBluePlanetsMessage"), nullptr);
    EXPECT_EQ(kit::findWidget("frmBluePlanetsMessage")->windowTitle(), "Blue planets are now blue");
    press(child<QPushButton>("frmBluePlanetsMessage", "cmdBackToNormal"));
    EXPECT_EQ(core::Display.Blue_Planets_Shown, 0);
    // A running total: one computation for turning the display on and one for turning it off.
    EXPECT_EQ(*computed, 2);
    EXPECT_EQ(kit::findWidget("frmBluePlanetsMessage"), nullptr);
}

TEST_F(PointSelectionTest, GroupFileOfTheUsersChoiceIsGroupTenAndSavesToGroupTen)
{
    PointSelectionDialog* d = open("mnuCrucialPlanetOptions", "Crucial_Opt");
    ASSERT_NE(d, nullptr);
    const QString before = core::Settings.Crucial_Opts;
    ui_.cancelDialog();
    // Button 9 is group 10, which asks for a file instead of loading its own group file straight
    // away.
    press(d->cmdGroup1[9]);
    ASSERT_EQ(ui_.dialogs().size(), 1);
    const platform::CommonDialog& asked = ui_.dialogs()[0].dialog;
    EXPECT_EQ(asked.DialogTitle, "Load crucial planet selected file data");
    EXPECT_EQ(asked.FileName, folder_.path() + "/group10.cru");
    EXPECT_EQ(asked.Filter, "Crucial Planet Data Files (*.cru) | *.cru");
    EXPECT_EQ(core::Settings.Crucial_Opts, before); // cancelled: nothing loaded
    // As with a group that has no file, the number changes even though nothing was loaded.
    EXPECT_EQ(d->lblGroupNumber->text(), "10");

    // The line ceres-x checks an unusual suffix: it is taken as transit Ceres, while vulcan-n is
    // reported as unknown. The report names group10.cru, not the file that was picked.
    folder_.write("elsewhere/test.cru", "sun-n\r\nmars-t\r\nceres-x\r\nvulcan-n\r\n");
    ui_.answerFileDialog(folder_.file("elsewhere/test.cru"));
    press(d->cmdGroup1[9]);
    ASSERT_EQ(ui_.messages().size(), 1);
    EXPECT_EQ(ui_.messages()[0].prompt,
        "You are missing the following ephemeris files. Please add them NOW, then "
        "click OK, then select your group again.\r\n\r\n"
        "vulcan-n for group10.cru\r\n");
    auto* reopened = qobject_cast<PointSelectionDialog*>(kit::findWidget("Crucial_Opt"));
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(core::Settings.OutputNameFile_Crucial, folder_.file("elsewhere/test.cru"));
    EXPECT_EQ(reopened->lblGroupNumber->text(), "10");
    // Positions count from 1: the natal Sun is 1, transit Mars is N + 5 and transit Ceres is N +
    // 14.
    EXPECT_EQ(ones(core::Settings.Crucial_Opts), (QList<int> { 1, N + 5, N + 14 }));

    // Saving to the group writes the program folder's group file 10, not the file loaded.
    press(reopened->cmdSaveGroup);
    // The file is written from the selection and not copied, so ceres-x comes out as ceres-t and
    // vulcan-n is gone.
    EXPECT_EQ(folder_.read("group10.cru"), "sun-n\r\nmars-t\r\nceres-t\r\n");
    EXPECT_EQ(folder_.read("elsewhere/test.cru"), "sun-n\r\nmars-t\r\nceres-x\r\nvulcan-n\r\n");
}

TEST_F(PointSelectionTest, ExtraPointsGetCaptionedBoxesAndTheSecondColumnHeadings)
{
    // Entry 0 is left empty because the names count from 1; the 8 names fill entries 1 to 8.
    chartfiles::ExtraBodies.Selected_Universal_Names
        = { "", "]sedna", "[eros", "]ixion", "]orcus", "[diana", "[icarus", "[lilith", "[psyche" };
    chartfiles::ExtraBodies.Num_Selected_Universals = 8;
    core::Tables.Num_Bodies = 21;
    // Has to run before the dialog opens, since it adds the selected names to the table: 21 + 8 =
    // 29.
    chartfiles::Find_Midpoint_Ephem_Files();
    ASSERT_EQ(core::Tables.Num_Bodies, 29);
    PointSelectionDialog* d = open("mnuPlanetOptions", "Geo_Opt");
    EXPECT_TRUE(d->Label2->isVisibleTo(d));
    EXPECT_TRUE(d->Label4->isVisibleTo(d));
    EXPECT_EQ(d->Check1[20]->text(), "x0-[diana");
    // The extra boxes follow the 20 fixed ones, and their captions number them from x0. The names
    // were given out of order, but [diana comes first and ]sedna last, at 20 + 7 = 27, the natal
    // and transit halves alike.
    EXPECT_EQ(d->Check1[N + 27]->text(), "x7-]sedna");
    EXPECT_TRUE(d->Check1[N + 27]->isVisibleTo(d));
    // Eight extras fill boxes 20 to 27, so 28 is the first one that stays hidden.
    EXPECT_FALSE(d->Check1[28]->isVisibleTo(d));
}

} // namespace
} // namespace chartdata_test
