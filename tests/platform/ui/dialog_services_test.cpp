/*
 * Checks the helpers behind the common dialogs (filter parsing and matching, default extension,
 * start folder), the message, input, file, colour and printer dialogs, and the lookup of program
 * files. The dialog tests queue an answer on a script object first, then make the call that uses
 * it, and afterwards read back what the script recorded. One dialog object serves several calls in
 * a row, so values left by an earlier call are part of what later checks expect.
 */
#include "platform/ProgramFolder.h"
#include "platform/UiServices.h"
#include "tests/kit/Widgets.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform;

TEST(DialogFilter, ParsesDescriptionsAndPatterns)
{
    // Four pieces between the bars make two description and pattern pairs; the blanks around each
    // bar belong to neither.
    const auto entries = parseFilter("Chart files (*.opt) | *.opt | All (*.*) | *.*");
    // An assertion rather than an expectation, because the next lines index both entries.
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0].description, "Chart files (*.opt)");
    EXPECT_EQ(entries[0].patterns, QStringList { "*.opt" });
    EXPECT_EQ(entries[1].patterns, QStringList { "*.*" });
}

TEST(DialogFilter, MatchesBothCasesOfTheExtension)
{
    // The pattern must cover the whole name: "chart.opt.bak" contains ".opt" but does not end with
    // it.
    const struct {
        const char* name;
        bool matches;
    } cases[] = { { "chart.opt", true }, { "CHART.OPT", true }, { "Chart.Opt", true }, { "chart.opt.bak", false },
        { "chart.txt", false } };
    for (const auto& c : cases)
        EXPECT_EQ(filterMatches({ "*.opt" }, c.name), c.matches) << c.name;
}

TEST(DialogFilter, DefaultExtensionAndStartFolder)
{
    EXPECT_EQ(withDefaultExtension("/tmp/chart", "opt"), "/tmp/chart.opt");
    EXPECT_EQ(withDefaultExtension("/tmp/chart.txt", "opt"), "/tmp/chart.txt");
    EXPECT_EQ(withDefaultExtension("", "opt"), "");
    QTemporaryDir dir;
    EXPECT_EQ(dialogStartFolder(dir.path()), dir.path());
    // A path that does not exist falls back to the folder holding it, here the temporary folder.
    EXPECT_EQ(dialogStartFolder(dir.path() + "/missing.opt"), dir.path());
    EXPECT_EQ(dialogStartFolder(dir.path() + "\\x.opt").isEmpty(), false);
}

TEST(DialogServices, ScriptRecordsAndAnswers)
{
    kit::UiScript ui;
    ui.answerMessages({ vbNo });
    EXPECT_EQ(MsgBox("Replace it?", vbYesNo + vbQuestion + vbDefaultButton2, "File already exists"), vbNo);
    EXPECT_EQ(MsgBox("Done."), vbOK); // unscripted: the first button
    ASSERT_EQ(ui.messages().size(), 2);
    EXPECT_EQ(ui.messages()[0].title, "File already exists");
    EXPECT_EQ(msgBoxIcon(ui.messages()[0].style), vbQuestion);
    // The default button is counted from 0, so vbDefaultButton2 gives 1.
    EXPECT_EQ(msgBoxDefaultButton(ui.messages()[0].style), 1);
    EXPECT_EQ(ui.messages()[1].title, "Calvorin_Pro");

    // The null answer stands for a cancelled input box, which returns an empty text and not the
    // default "1".
    ui.answerInputs({ QString("7"), std::nullopt });
    EXPECT_EQ(InputBox("How many?", "Count", "1"), "7");
    EXPECT_EQ(InputBox("How many?", "Count", "1"), "");
    EXPECT_EQ(ui.inputs()[0].defaultText, "1");

    CommonDialog dlg;
    dlg.DefaultExt = "opt";
    dlg.FileName = "old.opt";
    ui.cancelDialog();
    EXPECT_FALSE(dlg.ShowSave());
    EXPECT_EQ(dlg.FileName, "old.opt"); // cancelling changes nothing
    ui.answerFileDialog("/tmp/new");
    EXPECT_TRUE(dlg.ShowSave());
    EXPECT_EQ(dlg.FileName, "/tmp/new.opt");
    EXPECT_EQ(dlg.FileTitle, "new.opt");
    // The same answers as values: the path chosen (with its extension), nothing on cancel.
    ui.cancelDialog();
    EXPECT_EQ(dlg.chooseFile(DialogKind::Open), std::nullopt);
    EXPECT_EQ(dlg.FileName, "/tmp/new.opt");
    ui.answerFileDialog("/tmp/other");
    EXPECT_EQ(dlg.chooseFile(DialogKind::Save), "/tmp/other.opt");
    // Two ShowSave and two chooseFile calls make four records, cancelled ones included; the colour
    // dialog comes later because it is recorded too.
    ASSERT_EQ(ui.dialogs().size(), 4);
    EXPECT_EQ(ui.dialogs()[2].kind, DialogKind::Open);
    EXPECT_EQ(ui.dialogs()[3].kind, DialogKind::Save);
    ui.answerColor(0x00FF8000);
    EXPECT_TRUE(dlg.ShowColor());
    EXPECT_EQ(dlg.Color, 0x00FF8000u);
}

// The shared dialog keeps the title of the file dialog shown last; the colour and printer
// dialogs show their own titles and leave that one as it was.
TEST(DialogServices, ColourAndPrinterDialogsShowTheirOwnTitles)
{
    kit::UiScript ui;
    CommonDialog dlg;
    dlg.DialogTitle = "Load aspect value file data";
    ui.answerFileDialog("/tmp/values.qqq");
    EXPECT_TRUE(dlg.ShowOpen());
    ui.answerColor(0x00102030);
    EXPECT_TRUE(dlg.ShowColor());
    ui.cancelDialog();
    EXPECT_FALSE(dlg.ShowColor());
    ui.cancelDialog();
    EXPECT_FALSE(dlg.ShowPrinter());
    ASSERT_EQ(ui.dialogs().size(), 4);
    EXPECT_EQ(ui.dialogs()[0].dialog.DialogTitle, "Load aspect value file data");
    EXPECT_EQ(ui.dialogs()[1].dialog.DialogTitle, "Color");
    EXPECT_EQ(ui.dialogs()[2].dialog.DialogTitle, "Color");
    EXPECT_EQ(ui.dialogs()[3].dialog.DialogTitle, "Print");
    // The titles recorded above are those each dialog was shown with; the object's own title is
    // unchanged, and the cancelled second colour dialog leaves the colour accepted before it.
    EXPECT_EQ(dlg.DialogTitle, "Load aspect value file data");
    EXPECT_EQ(dlg.Color, 0x00102030u);
}

TEST(ProgramFolder, OverrideAndRelativeFiles)
{
    setProgramFolder("/tmp/prog/");
    EXPECT_EQ(App_Path(), "/tmp/prog");
    // Backslashes become slashes, and the leading one does not double the separator after the
    // folder.
    EXPECT_EQ(programFile("\\veskeph\\ephem000.dat"), "/tmp/prog/veskeph/ephem000.dat");
    EXPECT_EQ(programFile("errormsg.txt"), "/tmp/prog/errormsg.txt");
    // A null folder ends the override, so "/tmp/prog" does not remain in force after this test.
    setProgramFolder(QString());
    EXPECT_NE(App_Path(), "/tmp/prog");
}
