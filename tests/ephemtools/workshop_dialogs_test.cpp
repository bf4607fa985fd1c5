// The workshop's dialogs and line readers: the fixed-binary folder dialog (its settings,
// the folder kept, a cancel changing nothing) and the line readers of a rich text box.
#include "ephemtools/WorkshopDialogs.h"
#include "ephemtoolscalc/EphemToolsCalcState.h"
#include "platform/UiServices.h"
#include "platform/ui/RichTextBox.h"
#include "tests/kit/UiScript.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace ephemtools;
using ephemtoolscalc::Workshop;

namespace {

// A temporary folder with "data" and "out"; the workshop state is restored afterwards.
class WorkshopDialogs : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The copy comes before the ASSERTs, because TearDown runs even when SetUp stops early and
        // would otherwise write a default state over the global Workshop.
        savedWorkshop = Workshop;
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("data")));
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("out")));
    }
    void TearDown() override { Workshop = savedWorkshop; }

    QTemporaryDir dir;
    kit::UiScript ui;
    ephemtoolscalc::WorkshopState savedWorkshop;
};

} // namespace

TEST(WorkshopLineReaders, GiveTheCaretsLine)
{
    platform::ui::RichTextBox box;
    // Lines count from 0, so the empty third line is number 2 and "fourth" is number 3.
    box.setText(QStringLiteral("first line\r\nsecond\r\n\r\nfourth"));
    EXPECT_EQ(Get_Line_Text(&box, 0), QStringLiteral("first line"));
    EXPECT_EQ(Get_Line_Text(&box, 2), QString());
    EXPECT_EQ(Get_Line_Text(&box, 3), QStringLiteral("fourth"));
    // A line past the end and a null box give the same result as an empty line. Qt compares null
    // and empty strings as equal, so the checks don't tell these cases apart.
    EXPECT_EQ(Get_Line_Text(&box, 9), QString());
    EXPECT_EQ(Get_Line_Text(nullptr, 0), QString());
    box.setSelStart(14); // inside "second"
    EXPECT_EQ(Get_Current_Line_Text(&box), QStringLiteral("second"));
    // The text has no closing line break, so a caret behind the last character still stands on
    // "fourth".
    box.setSelStart(box.Text().size());
    EXPECT_EQ(Get_Current_Line_Text(&box), QStringLiteral("fourth"));
}

TEST_F(WorkshopDialogs, FixedBinaryFolderDialogUsesOnlyTheFolder)
{
    ui.answerFileDialog(dir.path() + QStringLiteral("/out/auto_name.eph"));
    // The argument sets just where the dialog starts. The folder kept afterwards comes from the
    // answer, as the two different folders show.
    EXPECT_TRUE(Get_directory_to_save_FIXED_BINARY_EPH_files(dir.path() + QStringLiteral("/data")));
    ASSERT_EQ(ui.dialogs().size(), 1);
    const platform::CommonDialog& shown = ui.dialogs()[0].dialog;
    EXPECT_EQ(ui.dialogs()[0].kind, platform::DialogKind::Save);
    EXPECT_EQ(shown.DialogTitle, QStringLiteral("Select directory to save fixed binary .eph files into"));
    EXPECT_EQ(shown.Filter, QStringLiteral("Fixed Binary Ephemeris Files (*.eph) | *.eph"));
    EXPECT_EQ(shown.FileName, QStringLiteral("auto_name"));
    EXPECT_EQ(shown.DefaultExt, QStringLiteral("eph"));
    EXPECT_EQ(shown.Flags, 2050);
    EXPECT_EQ(shown.InitDir, dir.path() + QStringLiteral("/data"));
    // The answer is kept whole, file name included, while the folder is stored without a closing
    // slash.
    EXPECT_EQ(Workshop.Workshop_File_Name, dir.path() + QStringLiteral("/out/auto_name.eph"));
    EXPECT_EQ(Workshop.Workshop_Folder, dir.path() + QStringLiteral("/out"));

    ui.cancelDialog();
    // A different start folder is passed, so an unchanged "out" shows that neither the cancel nor
    // the argument touches what the first call stored.
    EXPECT_FALSE(Get_directory_to_save_FIXED_BINARY_EPH_files(dir.path()));
    EXPECT_EQ(Workshop.Workshop_Folder, dir.path() + QStringLiteral("/out"));
}
