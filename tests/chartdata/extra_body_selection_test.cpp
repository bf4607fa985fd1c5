// The extra-body selection windows: the listing of the ephemeris folder's body files, the
// building of a selection, .unv files, and Apply (its limit, the code cut at "(", the order
// of the installed points) up to the new points in InputD's position grid.
#include "chartdata/CurrentChart.h"
#include "chartdata/ExtraBodySelection.h"
#include "chartdata/PointSelection.h"
#include "chartfiles/ChartFilesState.h"
#include "engine/PointNames.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ListBox.h"
#include "tests/chartdata/SelectionFixture.h"
#include "tests/kit/Pictures.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>

namespace chartdata_test {
namespace {

// The number of places in one half of an option string or of a dialog's check boxes: the natal
// points come first and the second set starts at N. In each half the first 20 places are the
// standing points and the other N - 20 = 33 are slots for extra bodies.
constexpr int N = core::Num_Points;
using platform::ui::ListBox;

QStringList entries(const ListBox* box)
{
    QStringList list;
    for (int i = 0; i < box->ListCount(); ++i)
        list << box->List(i);
    return list;
}

// Clicks the line of a list box that reads `text`, as the user does.
void clickLine(ListBox* box, const QString& text)
{
    // The text has to match in full, trailing blanks included, as in the entry for zz_mp.
    const auto found = box->findItems(text, Qt::MatchExactly);
    // A failed assertion here leaves this helper only; the calling test goes on.
    ASSERT_FALSE(found.isEmpty()) << text.toStdString();
    box->setCurrentItem(found.first());
    // Selecting a line in code does not send itemClicked, so the signal is sent by hand.
    emit box->itemClicked(found.first());
    kit::processEvents();
}

class ExtraBodySelectionTest : public SelectionTest {
protected:
    // The code shown in the lists is the file name without 1900geo.eph. Empty files are enough
    // here, since the listing goes by the name.
    void prepareFolder(kit::ProgramFolder& folder) override
    {
        // Two midpoint bodies beside the shipped extra bodies: one whose pair the
        // midpoint namer reads, one it cannot read.
        folder.write("veskeph/vjp++mp1900geo.eph", "");
        folder.write("veskeph/zz_mp1900geo.eph", "");
    }
    chartdata::frmSelectMPS_and_core* openWindow()
    {
        kit::trigger("mnuSelectMidpoints");
        return qobject_cast<chartdata::frmSelectMPS_and_core*>(kit::findWidget("frmSelectMPS_and_core"));
    }
};

// A midpoint entry is the code, three blanks and the pair's name in parentheses. Where the namer
// finds no pair, the entry ends in the three blanks, which later comparisons have to include. The
// 2 midpoint files and 15 others make up the 17 found.
TEST_F(ExtraBodySelectionTest, ListsMidpointsAndNonCoreBodiesApart)
{
    chartdata::frmSelectMPS_and_core* w = openWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Select Midpoints and non-core Planets");
    const QString pair = engine::Get_Midpoint_Name("vjp++mp");
    ASSERT_TRUE(pair.startsWith('(')) << pair.toStdString();
    EXPECT_EQ(entries(w->lstMidpoints), (QStringList { "vjp++mp   " + pair, "zz_mp   " }));
    const QStringList nonCore = entries(w->lstNonMidpoints);
    EXPECT_EQ(nonCore.size(), 15) << nonCore.join(' ').toStdString();
    EXPECT_TRUE(nonCore.contains("]sedna"));
    EXPECT_TRUE(nonCore.contains("[eros"));
    EXPECT_EQ(chartfiles::ExtraBodies.Num_Found_Body_Files, 17);
    EXPECT_EQ(w->Label4->text(), "You have selected 0 planets/midpoints");
}

// A second click on the same line adds nothing, and the list keeps character-code order: [ (0x5B)
// comes before ] (0x5D), and both come before z.
TEST_F(ExtraBodySelectionTest, ClicksBuildASortedSelectionOnce)
{
    chartdata::frmSelectMPS_and_core* w = openWindow();
    clickLine(w->lstNonMidpoints, "]sedna");
    clickLine(w->lstNonMidpoints, "]sedna");
    clickLine(w->lstMidpoints, "zz_mp   ");
    clickLine(w->lstNonMidpoints, "[eros");
    EXPECT_EQ(entries(w->lstSelectedUniversals), (QStringList { "[eros", "]sedna", "zz_mp   " }));
    EXPECT_EQ(w->Label4->text(), "You have selected 3 planets/midpoints");

    // List indexes start at 0, so 1 is the second line, ]sedna; once that has gone, 1 is zz_mp.
    w->lstSelectedUniversals->setListIndex(1);
    press(w->cmdClearSelectedPlanetorMP);
    EXPECT_EQ(entries(w->lstSelectedUniversals), (QStringList { "[eros", "zz_mp   " }));
    EXPECT_EQ(w->Label4->text(), "You have selected 2 planets/midpoints");
    w->lstSelectedUniversals->setListIndex(1);
    press(w->cmdClearSelectedPlanetorMP);
    EXPECT_EQ(w->Label4->text(), "You have selected 1 planet/midpoint");
    press(w->cmdClearRightList);
    EXPECT_EQ(w->lstSelectedUniversals->ListCount(), 0);
    EXPECT_EQ(w->Label4->text(), "You have selected 0 planets/midpoints");
}

// 34 is the smallest count refused and 33 the largest accepted, so both sides of the limit are
// tried on the same list.
TEST_F(ExtraBodySelectionTest, ApplyRefusesMoreThanThirtyThree)
{
    chartdata::frmSelectMPS_and_core* w = openWindow();
    for (int i = 1; i <= 34; ++i)
        w->lstSelectedUniversals->AddItem(QStringLiteral("b%1").arg(i, 2, 10, QLatin1Char('0')));
    press(w->cmdApply);
    ASSERT_EQ(ui_.messages().size(), 1);
    EXPECT_EQ(ui_.messages()[0].title, "Too many selections");
    EXPECT_EQ(ui_.messages()[0].prompt,
        "You have selected too many planets/midpoints. You may only select a maximum "
        "of 33. Please use the remove button to remove 1 planet/midpoint.");
    // The refusal comes before anything is installed: the selected count stays 0, no extra body
    // joins the 21, and Geo_Opt does not open.
    EXPECT_EQ(chartfiles::ExtraBodies.Num_Selected_Universals, 0);
    EXPECT_EQ(core::Tables.Num_Bodies, 21);
    EXPECT_EQ(kit::findWidget("Geo_Opt"), nullptr);

    // 33 proceed: every extra slot is in use (the missing day files are only reported).
    w->lstSelectedUniversals->RemoveItem(0);
    ui_.clear();
    press(w->cmdApply);
    EXPECT_EQ(chartfiles::ExtraBodies.Num_Selected_Universals, 33);
    EXPECT_EQ(core::Tables.Num_Bodies, N + 1);
    EXPECT_EQ(core::Tables.Planet_Names[21], "b02");
    for (const kit::MessageRecord& m : ui_.messages())
        EXPECT_NE(m.title, "Too many selections");
}

TEST_F(ExtraBodySelectionTest, ApplyCutsMidpointEntriesAtTheParenthesisAndClearsExtraPositions)
{
    // Filled with ones so that two effects of Apply show apart: the extra places must turn to 0
    // while the first 20 of each half stay as they were. Geo_Opts keeps its own starting value,
    // saved for the same comparison.
    core::Settings.Blue_Opts = QString(2 * N, '1');
    core::Settings.Crucial_Opts = QString(2 * N, '1');
    const QString geoBefore = core::Settings.Geo_Opts;
    chartdata::frmSelectMPS_and_core* w = openWindow();
    clickLine(w->lstMidpoints, "vjp++mp   " + engine::Get_Midpoint_Name("vjp++mp"));
    clickLine(w->lstMidpoints, "zz_mp   ");
    w->lstSelectedUniversals->AddItem(" [eros"); // as from a hand-edited file: applied with its blank
    press(w->cmdApply);

    const auto& x = chartfiles::ExtraBodies;
    EXPECT_EQ(x.Num_Selected_Universals, 3);
    // Names count from 1, so place 0 is empty. Cutting at the parenthesis also drops the blanks
    // before it, giving vjp++mp, while zz_mp has no parenthesis and keeps its three blanks. The
    // space in front of [eros sorts before v and z.
    EXPECT_EQ(x.Selected_Universal_Names, (QStringList { "", " [eros", "vjp++mp", "zz_mp   " }));
    // Installed in character-code order.
    EXPECT_EQ(core::Tables.Num_Bodies, 24);
    EXPECT_EQ(core::Tables.Planet_Names[21], " [eros");
    EXPECT_EQ(core::Tables.Planet_Names[22], "vjp++mp");
    EXPECT_EQ(core::Tables.Planet_Names[23], "zz_mp   ");

    // With N = 53 the extra places are 20 to 52 and, in the second half, 73 to 105. A tick left
    // there from an earlier selection would select whichever body now holds the slot.
    for (const QString* opts : { &core::Settings.Blue_Opts, &core::Settings.Crucial_Opts, &core::Settings.Geo_Opts }) {
        ASSERT_EQ(opts->size(), 2 * N);
        EXPECT_EQ(opts->mid(20, N - 20), QString(N - 20, '0'));
        EXPECT_EQ(opts->mid(N + 20), QString(N - 20, '0'));
    }
    EXPECT_EQ(core::Settings.Blue_Opts.left(20), QString(20, '1'));
    EXPECT_EQ(core::Settings.Blue_Opts.mid(N, 20), QString(20, '1'));
    EXPECT_EQ(core::Settings.Geo_Opts.left(20), geoBefore.left(20));

    // Geo_Opt opens with the new points; the selection window stays open.
    auto* geo = qobject_cast<chartdata::PointSelectionDialog*>(kit::findWidget("Geo_Opt"));
    ASSERT_NE(geo, nullptr);
    // Check boxes count from 0 and Planet_Names from 1, so box 20 is name 21, and box N + 22 is
    // name 23 in the second half. Three bodies fill boxes 20 to 22, so box 23 is hidden.
    EXPECT_TRUE(geo->Check1[20]->isVisibleTo(geo));
    EXPECT_EQ(geo->Check1[20]->text(), "x0- [eros");
    EXPECT_EQ(geo->Check1[N + 22]->text(), "x2-zz_mp   ");
    EXPECT_FALSE(geo->Check1[23]->isVisibleTo(geo));
    EXPECT_FALSE(geo->Label2->isVisibleTo(geo));
    EXPECT_NE(kit::findWidget("frmSelectMPS_and_core"), nullptr);

    // The open dialogs' ticks of the old points select none of the new ones.
    geo->Check1[20]->click();
    geo->Check1[N + 21]->click();
    // The click reaches Geo_Opts at once, before the dialog is confirmed, so the next Apply has a
    // tick to clear.
    ASSERT_EQ(core::Settings.Geo_Opts[20], '1');
    kit::trigger("mnuCrucialPlanetOptions");
    auto* crucial = qobject_cast<chartdata::PointSelectionDialog*>(kit::findWidget("Crucial_Opt"));
    ASSERT_NE(crucial, nullptr);
    crucial->Check1[21]->click();
    // The same three bodies are applied again. Their ticks are cleared even so, both in the
    // settings and in the dialog that is open.
    press(w->cmdApply);
    for (const QString* opts : { &core::Settings.Geo_Opts, &core::Settings.Crucial_Opts }) {
        EXPECT_EQ(opts->mid(20, N - 20), QString(N - 20, '0'));
        EXPECT_EQ(opts->mid(N + 20), QString(N - 20, '0'));
    }
    crucial = qobject_cast<chartdata::PointSelectionDialog*>(kit::findWidget("Crucial_Opt"));
    ASSERT_NE(crucial, nullptr); // open again, with the new points
    EXPECT_EQ(crucial->Check1[21]->Value(), 0);

    // An applied empty selection removes every extra point; reopening shows an empty list.
    press(w->cmdClearRightList);
    press(w->cmdApply);
    EXPECT_EQ(core::Tables.Num_Bodies, 21);
    EXPECT_EQ(chartfiles::ExtraBodies.Num_Selected_Universals, 0);
    w = openWindow();
    EXPECT_EQ(w->lstSelectedUniversals->ListCount(), 0);
}

TEST_F(ExtraBodySelectionTest, UnvFilesRoundTripAndKeepOnlyBodiesOfTheFolder)
{
    chartdata::frmSelectMPS_and_core* w = openWindow();
    clickLine(w->lstNonMidpoints, "]sedna");
    clickLine(w->lstMidpoints, "vjp++mp   " + engine::Get_Midpoint_Name("vjp++mp"));
    const QString path = folder_.file("sel/mine.unv");
    folder_.write("sel/placeholder", "");
    ui_.answerFileDialog(path);
    press(w->cmdSaveAsFile);
    ASSERT_EQ(ui_.dialogs().size(), 1);
    EXPECT_EQ(ui_.dialogs()[0].kind, platform::DialogKind::Save);
    EXPECT_EQ(ui_.dialogs()[0].dialog.DialogTitle, "Specify .unv file to save");
    EXPECT_EQ(ui_.dialogs()[0].dialog.InitDir,
        core::Settings.UNVFileParsedPathName.isEmpty() ? folder_.path() : ui_.dialogs()[0].dialog.InitDir);
    const QByteArray saved = folder_.read("sel/mine.unv");
    EXPECT_EQ(saved, "]sedna\r\nvjp++mp   " + engine::Get_Midpoint_Name("vjp++mp").toLatin1() + "\r\n");
    EXPECT_EQ(core::Settings.UNVFileParsedPathName, folder_.path() + "/sel");
    EXPECT_EQ(chartfiles::ExtraBodies.OutputNameFileUNV, path);

    press(w->cmdClearRightList);
    ui_.answerFileDialog(path);
    press(w->cmdLoadFile);
    EXPECT_EQ(ui_.dialogs().last().dialog.DialogTitle, "Specify .unv file to load");
    EXPECT_EQ(ui_.dialogs().last().dialog.InitDir, folder_.path() + "/sel");
    EXPECT_EQ(entries(w->lstSelectedUniversals).join('\n').toLatin1() + "\r\n",
        QByteArray(saved).replace("\r\n", "\n").chopped(1) + "\r\n");
    EXPECT_EQ(w->Label4->text(), "You have selected 2 planets/midpoints");
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();

    // Names without day files in the ephemeris folder never enter the list.
    folder_.write("sel/odd.unv", "[eros\r\n../../secret\r\nvulcan\r\n\r\n [eros\r\nzz_mp   (x/y)\r\n");
    ui_.answerFileDialog(folder_.file("sel/odd.unv"));
    press(w->cmdLoadFile);
    // The load replaces the two earlier entries. The zz_mp line passes because the part before its
    // parenthesis is a known code, and it keeps its full text. The empty line is skipped without a
    // report. [eros with a leading blank is unknown here, although Apply takes it when it is
    // already in the list.
    EXPECT_EQ(entries(w->lstSelectedUniversals), (QStringList { "[eros", "zz_mp   (x/y)" }));
    ASSERT_EQ(ui_.messages().size(), 1);
    EXPECT_EQ(ui_.messages()[0].title, "Unknown bodies");
    EXPECT_TRUE(ui_.messages()[0].prompt.endsWith("\r\n\r\n../../secret\r\nvulcan\r\n [eros"))
        << ui_.messages()[0].prompt.toStdString();

    // A cancelled dialog changes nothing.
    ui_.cancelDialog();
    press(w->cmdLoadFile);
    EXPECT_EQ(w->lstSelectedUniversals->ListCount(), 2);
}

// A selection file gives the window no more entries than Apply takes: the first 33 in the
// list's order, with one message saying more were left out; a message names at most 20
// unknown entries and counts the rest. A file past 1 MB is refused unread, by name.
TEST_F(ExtraBodySelectionTest, ALoadedFileGivesAtMostTheThirtyThreeApplyTakes)
{
    chartdata::frmSelectMPS_and_core* w = openWindow();
    QByteArray lines;
    // 50 known lines in alternating order and 30 unknown ones, so the cut at 33 entries and the
    // cut at 20 names are both reached.
    for (int i = 0; i < 25; ++i)
        lines += "]sedna\r\n[eros\r\n";
    for (int i = 1; i <= 30; ++i)
        lines += QStringLiteral("unknown%1\r\n").arg(i).toLatin1();
    folder_.write("sel/many.unv", lines);
    ui_.answerFileDialog(folder_.file("sel/many.unv"));
    press(w->cmdLoadFile);
    QStringList expected;
    // Sorting comes before the cut: the 25 [eros lines go first and leave room for 33 - 25 = 8 of
    // ]sedna. Duplicates from a file are kept, unlike those from clicks.
    for (int i = 0; i < 33; ++i)
        expected << (i < 25 ? "[eros" : "]sedna");
    EXPECT_EQ(entries(w->lstSelectedUniversals), expected);
    EXPECT_EQ(w->Label4->text(), "You have selected 33 planets/midpoints");
    ASSERT_EQ(ui_.messages().size(), 2) << ui_.messageLog().toStdString();
    EXPECT_EQ(ui_.messages()[0].title, "Unknown bodies");
    EXPECT_TRUE(ui_.messages()[0].prompt.endsWith("unknown19\r\nunknown20\r\n... and 10 more"))
        << ui_.messages()[0].prompt.toStdString();
    EXPECT_EQ(ui_.messages()[1].title, "Too many selections");
    EXPECT_EQ(ui_.messages()[1].prompt,
        folder_.file("sel/many.unv")
            + " holds more than 33 planets/midpoints: the first 33 in the list's order were "
              "loaded.");

    folder_.write("sel/huge.unv", QByteArray(1024 * 1024 + 1, 'x'));
    ui_.clear();
    ui_.answerFileDialog(folder_.file("sel/huge.unv"));
    press(w->cmdLoadFile);
    ASSERT_EQ(ui_.messages().size(), 1) << ui_.messageLog().toStdString();
    EXPECT_EQ(ui_.messages()[0].title, "File too large");
    EXPECT_TRUE(ui_.messages()[0].prompt.contains(folder_.file("sel/huge.unv")));
    EXPECT_EQ(w->lstSelectedUniversals->ListCount(), 33);
}

// Follows one body from Apply through its tick to the grid. In sorted order [eros is name 21 and
// ]sedna is name 22; ]sedna is then check box 21, while its grid row and its result index are 22
// again.
TEST_F(ExtraBodySelectionTest, AppliedBodyTickedInGeoOptShowsInThePositionGrid)
{
    chartdata::frmSelectMPS_and_core* w = openWindow();
    clickLine(w->lstNonMidpoints, "]sedna");
    clickLine(w->lstNonMidpoints, "[eros");
    press(w->cmdApply);
    EXPECT_EQ(core::Tables.Planet_Names[21], "[eros");
    EXPECT_EQ(core::Tables.Planet_Names[22], "]sedna");
    auto* geo = qobject_cast<chartdata::PointSelectionDialog*>(kit::findWidget("Geo_Opt"));
    ASSERT_NE(geo, nullptr);
    geo->Check1[21]->click(); // natal Sedna
    press(child<QPushButton>("Geo_Opt", "Command1"));
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();

    kit::click("cmdOK"); // Recalc
    const QString sedna = kit::gridCell("grdDataOutput", 22, 2);
    EXPECT_FALSE(sedna.isEmpty());
    EXPECT_TRUE(kit::gridCell("grdDataOutput", 21, 2).isEmpty()); // Eros not ticked
    EXPECT_NE(chartdata::session().Current.Results.Natal_Geo_Long[22], 0.0);
}

TEST_F(ExtraBodySelectionTest, ApplyReloadsThe1750SetOnlyWhileItIsInUse)
{
    chartdata::frmSelectMPS_and_core* w = openWindow();
    clickLine(w->lstNonMidpoints, "]sedna");
    int loads = 0; // each day-file loader shows the hourglass once
    engine::hooks.hourglass = [&loads](bool busy) { loads += busy ? 1 : 0; };
    press(w->cmdApply);
    EXPECT_EQ(loads, 1);
    loads = 0;
    // The flag alone brings on the second load: the selection is the same as in the first Apply,
    // yet two loaders now run.
    engine::Loaded.Ephem_1750_Loaded = 1;
    press(w->cmdApply);
    EXPECT_EQ(loads, 2);
}

// ---------------------------------------------------------------- the twin

TEST_F(ExtraBodySelectionTest, UniversalSelectionTakesEntriesUnchangedWithoutLimit)
{
    kit::trigger("mnuSelectUniversal");
    auto* w = qobject_cast<chartdata::frmUniversalSelection*>(kit::findWidget("frmUniversalSelection"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Select additional planetary bodies");
    EXPECT_EQ(w->lstUniversalBodies->ListCount(), 17);
    EXPECT_EQ(w->cmdClearRightList->text(), "Clear right list");
    // 35 entries are taken without being refused; the count of selected names stays at 35 while
    // the installer fills its 33 slots, 21 to 53, and warns.
    for (int i = 1; i <= 35; ++i)
        w->lstSelectedUniversals->AddItem(QStringLiteral("b%1").arg(i, 2, 10, QLatin1Char('0')));
    press(w->cmdApply);
    EXPECT_EQ(chartfiles::ExtraBodies.Num_Selected_Universals, 35);
    EXPECT_EQ(core::Tables.Num_Bodies, N + 1); // the installer keeps 33
    bool warned = false;
    for (const kit::MessageRecord& m : ui_.messages())
        warned = warned || m.title == "WARNING!";
    EXPECT_TRUE(warned);

    // A loaded line must itself be a body code.
    folder_.write("t.unv", "zz_mp   (x/y)\r\nzz_mp\r\n");
    ui_.clear();
    ui_.answerFileDialog(folder_.file("t.unv"));
    press(w->cmdLoadFile);
    // The midpoint window accepts such a line with a parenthesis, because it looks at the code in
    // front; here the whole line is compared, so it is dropped.
    EXPECT_EQ(entries(w->lstSelectedUniversals), QStringList { "zz_mp" });
}

// A .unv file of more than 32767 lines is counted whole: the installer keeps 33 and warns
// (a 16-bit count turned 40000 negative and installed nothing, without a word).
TEST_F(ExtraBodySelectionTest, UniversalSelectionCountsAFileOfMoreThan32767Lines)
{
    kit::trigger("mnuSelectUniversal");
    auto* w = qobject_cast<chartdata::frmUniversalSelection*>(kit::findWidget("frmUniversalSelection"));
    ASSERT_NE(w, nullptr);
    // The 40000 short lines come to 300000 bytes, well under the 1 MB past which the midpoint
    // window refuses a file.
    QByteArray lines;
    for (int i = 0; i < 40000; ++i)
        lines += (i % 2 ? "[eros\r\n" : "]sedna\r\n");
    folder_.write("many.unv", lines);
    ui_.answerFileDialog(folder_.file("many.unv"));
    press(w->cmdLoadFile);
    ASSERT_EQ(w->lstSelectedUniversals->ListCount(), 40000);
    ui_.clear();
    press(w->cmdApply);
    EXPECT_EQ(chartfiles::ExtraBodies.Num_Selected_Universals, 40000);
    EXPECT_EQ(core::Tables.Num_Bodies, N + 1);
    // [eros is first although the file starts with ]sedna: the selection is in sorted order before
    // the installer takes its 33.
    EXPECT_EQ(core::Tables.Planet_Names[21], "[eros");
    bool warned = false;
    for (const kit::MessageRecord& m : ui_.messages())
        warned = warned || m.title == "WARNING!";
    EXPECT_TRUE(warned) << ui_.messageLog().toStdString();
}

// Leaves the two additional midpoint files out of the program folder. Shipped body files can still
// be there, and the test removes them itself.
class EmptyEphemerisFolderTest : public SelectionTest {
protected:
    void prepareFolder(kit::ProgramFolder&) override { }
};

TEST_F(EmptyEphemerisFolderTest, UniversalSelectionClosesAtOnceWithoutBodyFiles)
{
    // The files are removed before either window opens, so both have to read the folder at opening
    // for the checks below to hold.
    QDir veskeph(folder_.file("veskeph"));
    for (const QString& f : veskeph.entryList({ "*1900geo.eph" }, QDir::Files))
        veskeph.remove(f);
    kit::trigger("mnuSelectUniversal");
    EXPECT_EQ(kit::findWidget("frmUniversalSelection"), nullptr);
    EXPECT_TRUE(ui_.messages().isEmpty());
    kit::trigger("mnuSelectMidpoints");
    auto* w = qobject_cast<chartdata::frmSelectMPS_and_core*>(kit::findWidget("frmSelectMPS_and_core"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->lstMidpoints->ListCount() + w->lstNonMidpoints->ListCount(), 0);
}

} // namespace
} // namespace chartdata_test

namespace chartdata_test {
namespace {

// With CALVORIN_SCREENSHOTS naming a folder, pictures the selection window and the
// point-selection dialog after an Apply (for looking at their layout).
using ExtraBodySelectionTestPictures = kit::PictureTest<ExtraBodySelectionTest>;

TEST_F(ExtraBodySelectionTestPictures, PicturesOfTheWindowsOnRequest)
{
    const QString shots = kit::pictureFolder();
    // The window is pictured before Apply, with one entry of each kind; Apply then opens Geo_Opt
    // by itself, while Crucial_Opt is opened from its menu.
    chartdata::frmSelectMPS_and_core* w = openWindow();
    clickLine(w->lstNonMidpoints, "]sedna");
    clickLine(w->lstMidpoints, "zz_mp   ");
    EXPECT_TRUE(kit::grab("frmSelectMPS_and_core", shots + "/frmSelectMPS_and_core.png"));
    press(w->cmdApply);
    EXPECT_TRUE(kit::grab("Geo_Opt", shots + "/Geo_Opt.png"));
    kit::trigger("mnuCrucialPlanetOptions");
    EXPECT_TRUE(kit::grab("Crucial_Opt", shots + "/Crucial_Opt.png"));
}

} // namespace
} // namespace chartdata_test
