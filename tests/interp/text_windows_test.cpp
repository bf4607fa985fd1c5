// The help viewers, the three-file text viewer, the printout heading dialog and the
// abbreviation legend, driven as a user drives them: through their menu items, buttons
// and file dialogs on a temporary program folder.
#include "chartdata/ExtraBodySelection.h"
#include "chartdata/InputD.h"
#include "core/AppState.h"
#include "forms/Forms.h"
#include "interp/HelpWindows.h"
#include "interp/InterpReports.h"
#include "interp/InterpState.h"
#include "interp/PlainTextPanes.h"
#include "interp/frmAbbrevs.h"
#include "interp/frmEnterName.h"
#include "interp/frmReadFiles.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Twips.h"
#include "tests/interp/SampleChart.h"
#include "tests/kit/Kit.h"
#include "tests/kit/Pictures.h"
#include "tests/kit/SpecialFiles.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStringConverter>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using platform::ui::RichTextBox;

class TextWindowsTest : public interptest::ProgramTest {
protected:
    void SetUp() override
    {
        interp::TextFiles = {};
        interptest::ProgramTest::SetUp();
    }
    void TearDown() override
    {
        interptest::ProgramTest::TearDown();
        interp::TextFiles = {};
        core::Printout = {};
        shoot_ = nullptr;
    }
    // Saves a picture of the window when CALVORIN_SCREENSHOTS names a folder.
    static void screenshot(const char* window)
    {
        const QString folder = kit::pictureFolder();
        if (!folder.isEmpty())
            kit::grab(QLatin1String(window), folder + u'/' + QLatin1String(window) + QStringLiteral(".png"));
    }
    static QString path(const QTemporaryDir& dir, const char* name) { return dir.filePath(QLatin1String(name)); }
    const char* shoot_ = nullptr;
};

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(bytes);
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ---------------------------------------------------------------- help viewers

TEST_F(TextWindowsTest, HelpOpensEditsSavesAndReopensWithTheFileLastUsed)
{
    kit::trigger(QStringLiteral("mnuHelp"));
    auto* help = forms::loadedForm<frmHelpFiles>();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->windowTitle(), "Calvorin_Pro Help File - help.txt");
    EXPECT_EQ(help->RichText1->Text().toLatin1(), folder_.read("help.txt")) << "the shipped help, shown whole";
    EXPECT_TRUE(help->RichText1->Text().startsWith("CALVORIN_PRO HELP"));
    EXPECT_TRUE(kit::clippedTexts(help).isEmpty()) << kit::clippedTexts(help).join('\n').toStdString();
    screenshot("frmHelpFiles");

    // Edit and save under another name: the dialog as the window prepares it.
    help->RichText1->setText(QStringLiteral("My notes\r\nLine \u00e9"));
    QTemporaryDir elsewhere;
    const QString mine = path(elsewhere, "mine.txt");
    ui_.answerFileDialog(mine);
    help->cmdSaveAsFile->click();
    ASSERT_EQ(ui_.dialogs().size(), 1);
    const auto& save = ui_.dialogs().front();
    EXPECT_EQ(save.kind, platform::DialogKind::Save);
    EXPECT_EQ(save.dialog.DialogTitle, "Save help file");
    EXPECT_EQ(save.dialog.Filter, "Help Files (*.txt) | *.txt");
    EXPECT_EQ(save.dialog.DefaultExt, "txt");
    EXPECT_EQ(save.dialog.Flags, 2050);
    EXPECT_EQ(QDir::cleanPath(save.dialog.FileName), QDir::cleanPath(folder_.file("help.txt")));
    EXPECT_EQ(QDir::cleanPath(save.dialog.InitDir), QDir::cleanPath(folder_.path())) << "no folder chosen yet";
    EXPECT_EQ(readFile(mine), QByteArray("My notes\r\nLine \xe9"));
    EXPECT_EQ(help->windowTitle(), "Calvorin_Pro Help File - mine.txt");

    // Closing and reopening shows the file last saved, not the default.
    help->close();
    kit::processEvents();
    EXPECT_EQ(forms::loadedForm<frmHelpFiles>(), nullptr);
    kit::trigger(QStringLiteral("mnuHelp"));
    help = forms::loadedForm<frmHelpFiles>();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->windowTitle(), "Calvorin_Pro Help File - mine.txt");
    EXPECT_EQ(help->RichText1->Text(), QStringLiteral("My notes\r\nLine \u00e9"));

    // Loading: the next dialog starts in that file's folder; a cancel changes nothing.
    ui_.clear();
    ui_.cancelDialog();
    help->cmdLoadFile->click();
    ASSERT_EQ(ui_.dialogs().size(), 1);
    EXPECT_EQ(ui_.dialogs().front().kind, platform::DialogKind::Open);
    EXPECT_EQ(ui_.dialogs().front().dialog.DialogTitle, "Load help file");
    EXPECT_EQ(QDir::cleanPath(ui_.dialogs().front().dialog.InitDir), QDir::cleanPath(elsewhere.path()));
    EXPECT_EQ(interp::TextFiles.Help_File_Path, mine);
    EXPECT_EQ(help->windowTitle(), "Calvorin_Pro Help File - mine.txt");

    const QString other = path(elsewhere, "other.txt");
    writeFile(other, "first\r\nsecond\r\n");
    ui_.answerFileDialog(other);
    help->cmdLoadFile->click();
    EXPECT_EQ(help->RichText1->Text(), "first\r\nsecond\r\n");
    EXPECT_EQ(help->windowTitle(), "Calvorin_Pro Help File - other.txt");
    EXPECT_EQ(interp::TextFiles.Help_Folder, elsewhere.path());
}

TEST_F(TextWindowsTest, MissingUnreadableAndUnwritableHelpFiles)
{
    // No help file in the program folder: an empty pane, the caption names the file anyway.
    QFile::remove(folder_.file("help.txt"));
    interp::openHelpFiles();
    auto* help = forms::loadedForm<frmHelpFiles>();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->RichText1->Text(), "");
    EXPECT_EQ(help->windowTitle(), "Calvorin_Pro Help File - help.txt");
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();

    // A file that exists but cannot be read (a pipe): said so, pane, caption and path kept.
    help->RichText1->setText(QStringLiteral("typed"));
    QTemporaryDir dir;
    const QString pipe = path(dir, "pipe.txt");
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0644), 0);
    const QString before = interp::TextFiles.Help_File_Path;
    ui_.answerFileDialog(pipe);
    help->cmdLoadFile->click();
    ASSERT_EQ(ui_.messages().size(), 1);
    EXPECT_EQ(ui_.messages().front().prompt,
        QStringLiteral("The file %1 was not read: it is a pipe (FIFO), not an ordinary file.").arg(pipe));
    EXPECT_EQ(ui_.messages().front().over, "frmHelpFiles");
    EXPECT_EQ(help->RichText1->Text(), "typed");
    EXPECT_EQ(help->windowTitle(), "Calvorin_Pro Help File - help.txt");
    EXPECT_EQ(interp::TextFiles.Help_File_Path, before);
    EXPECT_EQ(interp::TextFiles.Help_Folder, "");

    // A save into a folder that is not there: said so, nothing else changes.
    ui_.clear();
    ui_.answerFileDialog(dir.filePath(QStringLiteral("gone/help.txt")));
    help->cmdSaveAsFile->click();
    ASSERT_EQ(ui_.messages().size(), 1);
    EXPECT_TRUE(ui_.messages().front().prompt.contains("could not be written")) << ui_.messageLog().toStdString();
    EXPECT_EQ(interp::TextFiles.Help_File_Path, before);
    EXPECT_EQ(help->windowTitle(), "Calvorin_Pro Help File - help.txt");

    // A chosen name that is not there yet: the pane stays, the caption and path take it.
    ui_.clear();
    const QString fresh = path(dir, "fresh.txt");
    ui_.answerFileDialog(fresh);
    help->cmdLoadFile->click();
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
    EXPECT_EQ(help->RichText1->Text(), "typed");
    EXPECT_EQ(help->windowTitle(), "Calvorin_Pro Help File - fresh.txt");
    EXPECT_EQ(interp::TextFiles.Help_File_Path, fresh);
}

TEST_F(TextWindowsTest, MidpointHelpOpensFromTheSelectionWindowsHelpButton)
{
    kit::trigger(QStringLiteral("mnuSelectMidpoints"));
    auto* selection = forms::loadedForm<chartdata::frmSelectMPS_and_core>();
    ASSERT_NE(selection, nullptr);
    selection->cmdHelp->click();
    kit::processEvents();
    auto* help = forms::loadedForm<frmHelpMidpointFiles>();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->windowTitle(), "Calvorin_Pro Midpoint Help File - HelpMidpoint.txt");
    EXPECT_EQ(help->RichText1->Text().toLatin1(), folder_.read("HelpMidpoint.txt"));
    EXPECT_TRUE(help->RichText1->Text().contains("Select Midpoints and non-core Planets"));
    screenshot("frmHelpMidpointFiles");

    // Its own dialog and its own file, apart from the main help's.
    QTemporaryDir dir;
    ui_.answerFileDialog(path(dir, "mp.txt"));
    help->cmdSaveAsFile->click();
    ASSERT_EQ(ui_.dialogs().size(), 1);
    EXPECT_EQ(ui_.dialogs().front().dialog.DialogTitle, "Save midpoint help file");
    EXPECT_EQ(ui_.dialogs().front().dialog.Filter, "Midpoint Help Files (*.txt) | *.txt");
    EXPECT_EQ(help->windowTitle(), "Calvorin_Pro Midpoint Help File - mp.txt");
    EXPECT_EQ(interp::TextFiles.Midpoint_Help_File_Path, path(dir, "mp.txt"));
    EXPECT_EQ(interp::TextFiles.Help_File_Path, "");
    EXPECT_EQ(readFile(path(dir, "mp.txt")), folder_.read("HelpMidpoint.txt"));

    // The other opener unloads the earlier instance and shows a fresh one.
    selection->cmdHelp->click();
    kit::processEvents();
    EXPECT_NE(forms::loadedForm<frmHelpMidpointFiles>(), help);
    EXPECT_EQ(forms::loadedForm<frmHelpMidpointFiles>()->windowTitle(), "Calvorin_Pro Midpoint Help File - mp.txt");
}

TEST_F(TextWindowsTest, ShippedHelpFilesAreSingleByteWithWindowsLineEnds)
{
    for (const char* name : { "help.txt", "HelpMidpoint.txt" }) {
        const QByteArray bytes = folder_.read(QLatin1String(name));
        ASSERT_FALSE(bytes.isEmpty()) << name;
        EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n")) << name;
        EXPECT_TRUE(bytes.endsWith("\r\n")) << name;
        for (char c : bytes)
            EXPECT_TRUE(c == '\r' || c == '\n' || (c >= 0x20 && c < 0x7f)) << name << " holds byte " << int(uchar(c));
    }
}

// ---------------------------------------------------------------- text file viewer

TEST_F(TextWindowsTest, ThreeFilesLoadAndSaveSideBySide)
{
    kit::trigger(QStringLiteral("mnuDataReadASCIIFiles"));
    auto* viewer = forms::loadedForm<frmReadFiles>();
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->windowTitle(), "View/Modify up to 3 Files");
    EXPECT_EQ(viewer->Label2->text(), "Filename:");
    for (auto* pane : viewer->RichText)
        EXPECT_EQ(pane->Text(), "");

    QTemporaryDir dir;
    const QString notes = path(dir, "notes.txt");
    const QString rtf = path(dir, "page.rtf");
    const QString prices = path(dir, "prices.csv");
    writeFile(notes, "alpha\r\nbeta \xe9\r\n");
    writeFile(rtf, "{\\rtf1\\ansi {\\b bold} text\\par}");
    writeFile(prices, "1,2,3\n4,5,6\n");
    const QString files[3] = { notes, rtf, prices };
    for (int i = 0; i < 3; ++i) {
        ui_.answerFileDialog(files[i]);
        viewer->cmdLoadFile[i]->click();
    }
    ASSERT_EQ(ui_.dialogs().size(), 3);
    const auto& open = ui_.dialogs().front();
    EXPECT_EQ(open.kind, platform::DialogKind::Open);
    EXPECT_EQ(open.dialog.DialogTitle, "Load text file");
    EXPECT_EQ(open.dialog.Filter, "Text file (*.*) | *.*");
    EXPECT_EQ(open.dialog.FileName, "");
    EXPECT_EQ(open.dialog.DefaultExt, "");
    EXPECT_EQ(QDir::cleanPath(open.dialog.InitDir), QDir::cleanPath(folder_.path()));
    EXPECT_EQ(viewer->RichText[0]->Text(), QStringLiteral("alpha\r\nbeta \u00e9\r\n"));
    EXPECT_EQ(viewer->RichText[1]->Text(), "{\\rtf1\\ansi {\\b bold} text\\par}") << "markup shown as text";
    EXPECT_EQ(viewer->RichText[2]->Text(), "1,2,3\r\n4,5,6\r\n");
    EXPECT_EQ(viewer->windowTitle(), "Top file = notes.txt");
    EXPECT_EQ(viewer->Label2->text(), "File = page.rtf");
    EXPECT_EQ(viewer->Label3->text(), "File = prices.csv");
    screenshot("frmReadFiles");

    // Saving: the pattern comes from the pane's file; the pane is written as plain text.
    ui_.clear();
    viewer->RichText[1]->setText(QStringLiteral("{\\rtf1 edited}\r\nmore"));
    const QString saved = path(dir, "saved.rtf");
    ui_.answerFileDialog(saved);
    viewer->cmdSaveAsFile[1]->click();
    ASSERT_EQ(ui_.dialogs().size(), 1);
    const auto& save = ui_.dialogs().front();
    EXPECT_EQ(save.kind, platform::DialogKind::Save);
    EXPECT_EQ(save.dialog.DialogTitle, "Save text file");
    EXPECT_EQ(save.dialog.Filter, "Text File (*.rtf) | *.rtf");
    EXPECT_EQ(save.dialog.DefaultExt, "rtf");
    EXPECT_EQ(save.dialog.FileName, rtf);
    EXPECT_EQ(QDir::cleanPath(save.dialog.InitDir), QDir::cleanPath(dir.path()));
    EXPECT_EQ(readFile(saved), QByteArray("{\\rtf1 edited}\r\nmore"));
    EXPECT_EQ(viewer->Label2->text(), "File = saved.rtf");
    EXPECT_EQ(interp::TextFiles.ReadFiles_Paths[1], saved);

    // A reopened viewer starts empty, but its dialogs start at the previous files.
    kit::trigger(QStringLiteral("mnuDataReadASCIIFiles"));
    viewer = forms::loadedForm<frmReadFiles>();
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->RichText[0]->Text(), "");
    EXPECT_EQ(viewer->windowTitle(), "View/Modify up to 3 Files");
    ui_.clear();
    ui_.cancelDialog();
    viewer->cmdLoadFile[2]->click();
    ASSERT_EQ(ui_.dialogs().size(), 1);
    EXPECT_EQ(QDir::cleanPath(ui_.dialogs().front().dialog.InitDir), QDir::cleanPath(dir.path()));
    EXPECT_EQ(interp::TextFiles.ReadFiles_Paths[2], prices) << "a cancel keeps the path";
}

TEST_F(TextWindowsTest, SavePatternsComeFromTheLastDotOfThePath)
{
    struct Case {
        const char* path;
        const char* pattern;
    };
    const Case cases[] = {
        { "", "*.*" },
        { "/data/notes.txt", "*.txt" },
        { "/data/archive.tar.gz", "*.gz" },
        { "/data/README", "*.*" },
        { "/my.folder/README", "*.folder/README" },
        { "C:\\old.data\\list", "*.data\\list" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(interp::readFilesSavePattern(QLatin1String(c.path)), QLatin1String(c.pattern)) << c.path;

    // A pane never loaded: "*.*" in both places of the filter, no default extension, the
    // program folder. A pattern taken from a folder name adds no extension to a bare name.
    interp::openReadFiles();
    auto* viewer = forms::loadedForm<frmReadFiles>();
    ASSERT_NE(viewer, nullptr);
    ui_.cancelDialog();
    viewer->cmdSaveAsFile[0]->click();
    ASSERT_EQ(ui_.dialogs().size(), 1);
    EXPECT_EQ(ui_.dialogs().front().dialog.Filter, "Text File (*.*) | *.*");
    EXPECT_EQ(ui_.dialogs().front().dialog.DefaultExt, "");
    EXPECT_EQ(QDir::cleanPath(ui_.dialogs().front().dialog.InitDir), QDir::cleanPath(folder_.path()));

    interp::TextFiles.ReadFiles_Paths[0] = QStringLiteral("/my.folder/README");
    ui_.clear();
    ui_.cancelDialog();
    viewer->cmdSaveAsFile[0]->click();
    ASSERT_EQ(ui_.dialogs().size(), 1);
    EXPECT_EQ(ui_.dialogs().front().dialog.Filter, "Text File (*.folder/README) | *.folder/README");
    EXPECT_EQ(ui_.dialogs().front().dialog.DefaultExt, "");
}

TEST_F(TextWindowsTest, ViewerFailuresKeepPaneAndPath)
{
    interp::openReadFiles();
    auto* viewer = forms::loadedForm<frmReadFiles>();
    ASSERT_NE(viewer, nullptr);
    QTemporaryDir dir;
    const QString good = path(dir, "good.txt");
    writeFile(good, "kept\r\n");
    ui_.answerFileDialog(good);
    viewer->cmdLoadFile[0]->click();

    // Missing: nothing changes but the remembered path (the next dialog starts there).
    const QString missing = path(dir, "missing.txt");
    ui_.answerFileDialog(missing);
    viewer->cmdLoadFile[0]->click();
    EXPECT_EQ(viewer->RichText[0]->Text(), "kept\r\n");
    EXPECT_EQ(viewer->windowTitle(), "Top file = good.txt");
    EXPECT_EQ(interp::TextFiles.ReadFiles_Paths[0], missing);
    EXPECT_TRUE(ui_.messages().isEmpty());

    // Unreadable: said so; pane, caption and path as they were.
    const QString pipe = path(dir, "pipe.txt");
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0644), 0);
    ui_.answerFileDialog(pipe);
    viewer->cmdLoadFile[0]->click();
    ASSERT_EQ(ui_.messages().size(), 1);
    EXPECT_TRUE(ui_.messages().front().prompt.contains("was not read: it is a pipe"));
    EXPECT_EQ(viewer->RichText[0]->Text(), "kept\r\n");
    EXPECT_EQ(interp::TextFiles.ReadFiles_Paths[0], missing);

    // Unwritable: said so; caption and path as they were, no file.
    ui_.clear();
    const QString nowhere = dir.filePath(QStringLiteral("no/such/folder.txt"));
    ui_.answerFileDialog(nowhere);
    viewer->cmdSaveAsFile[0]->click();
    ASSERT_EQ(ui_.messages().size(), 1);
    EXPECT_TRUE(ui_.messages().front().prompt.contains("could not be written"));
    EXPECT_EQ(interp::TextFiles.ReadFiles_Paths[0], missing);
    EXPECT_EQ(viewer->windowTitle(), "Top file = good.txt");
    EXPECT_FALSE(QFile::exists(nowhere));
}

// A file of one long line without a blank is shown whole, wrapped anywhere (wrapped at word
// boundaries, Qt measured the whole line for each line it made of it: a 1 MB line took
// minutes); a file of words loaded next wraps at word boundaries again. A file larger than
// the viewer's 16 MB is refused before it is read, its size and the limit named.
TEST_F(TextWindowsTest, ViewerShowsALongLineWrappedAndRefusesAFileOverItsLimit)
{
    interp::openReadFiles();
    auto* viewer = forms::loadedForm<frmReadFiles>();
    ASSERT_NE(viewer, nullptr);
    RichTextBox* pane = viewer->RichText[0];
    // Where the pane's lines start, after the first.
    const auto lineStarts = [pane] {
        QList<int> starts;
        const QTextLayout* layout = pane->document()->firstBlock().layout();
        for (int i = 1; layout && i < layout->lineCount(); ++i)
            starts << layout->lineAt(i).textStart();
        return starts;
    };
    QTemporaryDir dir;
    QByteArray line(256 * 1024, 'x');
    for (qsizetype i = 0; i < line.size(); ++i)
        line[i] = "abcdefghijklmnopqrstuvwxyz0123456789,;."[i % 39];
    const QString oneLine = path(dir, "one line.txt");
    writeFile(oneLine, line);
    ui_.answerFileDialog(oneLine);
    viewer->cmdLoadFile[0]->click();
    kit::processEvents();
    EXPECT_EQ(pane->Text(), QString::fromLatin1(line));
    EXPECT_EQ(viewer->windowTitle(), "Top file = one line.txt");
    const QList<int> wrapped = lineStarts();
    EXPECT_GT(wrapped.size(), 1000) << "the line is wrapped at the pane's width";

    QByteArray words;
    while (words.size() < 4000)
        words += "the quick brown fox jumps over the lazy dog ";
    const QString prose = path(dir, "prose.txt");
    writeFile(prose, words);
    ui_.answerFileDialog(prose);
    viewer->cmdLoadFile[0]->click();
    kit::processEvents();
    const QList<int> starts = lineStarts();
    ASSERT_GT(starts.size(), 5);
    for (int start : starts)
        EXPECT_EQ(words.at(start - 1), ' ') << "a line starts inside a word, at " << start;

    // Over the limit (a sparse file, nothing written into it): refused, the pane kept.
    const QString huge = path(dir, "huge.txt");
    {
        QFile f(huge);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(16 * 1024 * 1024 + 1));
    }
    ui_.answerFileDialog(huge);
    viewer->cmdLoadFile[0]->click();
    ASSERT_EQ(ui_.messages().size(), 1) << ui_.messageLog().toStdString();
    EXPECT_EQ(ui_.messages().front().title, "File too large");
    EXPECT_TRUE(ui_.messages().front().prompt.contains("16,777,217 bytes")) << ui_.messageLog().toStdString();
    EXPECT_TRUE(ui_.messages().front().prompt.contains("up to 16 MB (16,777,216 bytes)"))
        << ui_.messageLog().toStdString();
    EXPECT_EQ(ui_.messages().front().over, "frmReadFiles") << "the box opens over the viewer";
    EXPECT_EQ(pane->Text(), QString::fromLatin1(words));
    EXPECT_EQ(interp::TextFiles.ReadFiles_Paths[0], prose);
    EXPECT_EQ(viewer->windowTitle(), "Top file = prose.txt");
}

// What the viewer cannot show is named with the reason in a box over the viewer, and the
// pane, its file and its label stay: a folder, a pipe a writer would feed 40 MB (nothing of
// it read), and a file whose size reads 0 that gives far more than the viewer's 16 MB (read
// no further than that).
TEST_F(TextWindowsTest, ViewerNamesWhatItCannotReadAndReadsNoFurtherThanItsLimit)
{
    interp::openReadFiles();
    auto* viewer = forms::loadedForm<frmReadFiles>();
    ASSERT_NE(viewer, nullptr);
    RichTextBox* pane = viewer->RichText[1];
    QTemporaryDir dir;
    const QString kept = path(dir, "kept.txt");
    writeFile(kept, "kept\r\n");
    ui_.answerFileDialog(kept);
    viewer->cmdLoadFile[1]->click();
    const QString text = pane->Text();
    ASSERT_TRUE(text.startsWith("kept")) << text.toStdString();
    ASSERT_EQ(viewer->Label2->text(), "File = kept.txt");

    QDir(dir.path()).mkdir("folder.txt");
    kit::FedPipe pipe(path(dir, "pipe.txt"), 40 * 1024 * 1024);
    ASSERT_TRUE(pipe.made());
    const std::optional<QString> endless = kit::endlessEmptyFile();
    const struct {
        QString path;
        const char* title;
        const char* reason;
    } cases[] = {
        { path(dir, "folder.txt"), "File not read", "was not read: it is a folder." },
        { pipe.path(), "File not read", "was not read: it is a pipe (FIFO), not an ordinary file." },
        { endless.value_or(QString()), "File too large",
            "is too large to load: it gave more bytes than its size said, and files of this kind are read up to 16 "
            "MB (16,777,216 bytes)." },
    };
    for (const auto& c : cases) {
        if (c.path.isEmpty())
            continue; // no such file here
        SCOPED_TRACE(c.path.toStdString());
        ui_.clear();
        ui_.answerFileDialog(c.path);
        const std::optional<qint64> before = kit::bytesReadByProcess();
        viewer->cmdLoadFile[1]->click();
        const std::optional<qint64> after = kit::bytesReadByProcess();
        ASSERT_EQ(ui_.messages().size(), 1) << ui_.messageLog().toStdString();
        EXPECT_EQ(ui_.messages()[0].title, c.title);
        EXPECT_TRUE(ui_.messages()[0].prompt.startsWith(QStringLiteral("The file ") + c.path + u' ' + c.reason))
            << ui_.messageLog().toStdString();
        EXPECT_EQ(ui_.messages()[0].over, "frmReadFiles");
        EXPECT_EQ(ui_.dialogs()[0].over, "frmReadFiles");
        if (before && after)
            EXPECT_LT(*after - *before, interp::Max_Pane_File_Bytes + 1024 * 1024) << "read no further than the limit";
        EXPECT_EQ(pane->Text(), text);
        EXPECT_EQ(interp::TextFiles.ReadFiles_Paths[1], kept);
        EXPECT_EQ(viewer->Label2->text(), "File = kept.txt");
    }
    EXPECT_LT(pipe.release(), 2 * 1024 * 1024) << "nothing read of the pipe";
}

// Text files from elsewhere: UTF-8 (with or without its mark) and UTF-16 with its mark are
// shown as written and saved back byte for byte; other files are Windows-1252, likewise.
// Text that a single-byte file cannot hold is named in one question before anything is
// written.
TEST_F(TextWindowsTest, ViewerReadsAndWritesBackEachFilesEncoding)
{
    interp::openReadFiles();
    auto* viewer = forms::loadedForm<frmReadFiles>();
    ASSERT_NE(viewer, nullptr);
    QTemporaryDir dir;
    const QString text = QStringLiteral("\u00c9lodie Marchetti\r\nIb\u00e1\u00f1ez\r\n");
    const QString wide = text + QStringLiteral("\u0141\u00f3d\u017a\r\n");
    QStringEncoder utf16(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    const struct {
        const char* what;
        QByteArray bytes;
        QString shown;
    } cases[] = {
        { "UTF-8", wide.toUtf8(), wide },
        { "UTF-8 with its mark", "\xef\xbb\xbf" + wide.toUtf8(), wide },
        { "UTF-16 with its mark", QByteArray(utf16(wide)), wide },
        // Windows-1252 (a spreadsheet's export): its letters and marks shown, not blanks.
        { "Windows-1252", "O\x92Neil \x8aimon \x80 5\r\n", QStringLiteral("O\u2019Neil \u0160imon \u20ac 5\r\n") },
        { "single bytes", text.toLatin1(), text },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ui_.clear();
        const QString in = path(dir, "in.txt"), out = path(dir, "out.txt");
        writeFile(in, c.bytes);
        ui_.answerFileDialog(in);
        viewer->cmdLoadFile[1]->click();
        EXPECT_EQ(viewer->RichText[1]->Text(), c.shown);
        ui_.answerFileDialog(out);
        viewer->cmdSaveAsFile[1]->click();
        EXPECT_EQ(readFile(out), c.bytes);
        EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
        QFile::remove(out);
    }

    // The single-byte pane given characters beyond single bytes: Cancel writes nothing, OK
    // writes "?" for them. A UTF-8 pane takes them without a word.
    const QString out = path(dir, "out.txt");
    viewer->RichText[1]->setText(viewer->RichText[1]->Text() + QStringLiteral("\u0141\u00f3d\u017a \u0141"));
    ui_.clear();
    ui_.answerMessages({ platform::vbCancel });
    ui_.answerFileDialog(out);
    viewer->cmdSaveAsFile[1]->click();
    ASSERT_EQ(ui_.messages().size(), 1);
    EXPECT_EQ(ui_.messages()[0].title, QStringLiteral("Characters not kept"));
    EXPECT_TRUE(ui_.messages()[0].prompt.contains(QStringLiteral("\u0141 (U+0141), \u017a (U+017A)\r\n")))
        << ui_.messages()[0].prompt.toStdString();
    EXPECT_FALSE(QFile::exists(out));
    ui_.clear();
    ui_.answerMessages({ platform::vbOK });
    ui_.answerFileDialog(out);
    viewer->cmdSaveAsFile[1]->click();
    EXPECT_EQ(readFile(out),
        text.toLatin1()
            + "?\xf3"
              "d? ?");

    // A Windows-1252 pane keeps its own letters (Š, €) and names only what it cannot hold.
    const QString windows = path(dir, "windows.txt");
    writeFile(windows, "O\x92Neil\r\n");
    ui_.clear();
    ui_.answerFileDialog(windows);
    viewer->cmdLoadFile[0]->click();
    viewer->RichText[0]->setText(viewer->RichText[0]->Text() + QStringLiteral("\u0160 \u20ac \u0141"));
    ui_.answerMessages({ platform::vbOK });
    ui_.answerFileDialog(windows);
    viewer->cmdSaveAsFile[0]->click();
    ASSERT_EQ(ui_.messages().size(), 1);
    EXPECT_TRUE(ui_.messages()[0].prompt.contains(QStringLiteral(":\r\n\u0141 (U+0141)\r\n")))
        << ui_.messages()[0].prompt.toStdString();
    EXPECT_EQ(readFile(windows), QByteArray("O\x92Neil\r\n\x8a \x80 ?"));

    const QString utf8 = path(dir, "utf8.txt");
    writeFile(utf8, QStringLiteral("caf\u00e9\r\n").toUtf8());
    ui_.clear();
    ui_.answerFileDialog(utf8);
    viewer->cmdLoadFile[2]->click();
    viewer->RichText[2]->setText(viewer->RichText[2]->Text() + QStringLiteral("\u0141\u00f3d\u017a"));
    ui_.answerFileDialog(utf8);
    viewer->cmdSaveAsFile[2]->click();
    EXPECT_EQ(readFile(utf8), QStringLiteral("caf\u00e9\r\n\u0141\u00f3d\u017a").toUtf8());
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
}

TEST_F(TextWindowsTest, ViewerHeightIsHeldInTheNormalStateOnly)
{
    interp::openReadFiles();
    auto* viewer = forms::loadedForm<frmReadFiles>();
    ASSERT_NE(viewer, nullptr);
    const int normal = platform::ui::twipsToPixels(10280) - (viewer->frameGeometry().height() - viewer->height());
    EXPECT_EQ(viewer->height(), normal);
    viewer->resize(viewer->width() + 100, 300);
    kit::processEvents();
    EXPECT_EQ(viewer->height(), normal) << "the normal state keeps its height";
    const int paneWidth = platform::ui::twipsToPixels(viewer->frameGeometry().width() * 15 - 1345);
    for (auto* pane : viewer->RichText)
        EXPECT_EQ(pane->width(), paneWidth);

    viewer->showMaximized();
    kit::processEvents();
    ASSERT_TRUE(viewer->isMaximized());
    const int maximized
        = viewer->screen()->availableGeometry().height() - (viewer->frameGeometry().height() - viewer->height());
    ASSERT_NE(maximized, normal);
    EXPECT_EQ(viewer->height(), maximized) << "a maximized window keeps its height";
    viewer->showNormal();
    kit::processEvents();
    EXPECT_EQ(viewer->height(), normal);
}

// ---------------------------------------------------------------- printout heading

TEST_F(TextWindowsTest, HeadingSavedInEnterNameReachesReportsNowAndAfterARestart)
{
    core::Printout = { QStringLiteral("Old"), QString(), QString(), QString() };
    kit::trigger(QStringLiteral("mnuDataEnterName_OtherData"));
    auto* dialog = forms::loadedForm<frmEnterName>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "Enter Personal Info");
    EXPECT_EQ(dialog->txtName->text(), "Old");
    dialog->show();
    dialog->activateWindow();
    ASSERT_TRUE(kit::waitUntil([dialog] { return dialog->isActiveWindow(); }));

    // Focus selects the whole text, so typing replaces it. (The data-entry window has a
    // txtName too: the boxes are reached through the dialog.)
    const auto typeInto = [](platform::ui::TextBox* box, const QString& text) {
        box->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(box, text);
        kit::processEvents();
    };
    dialog->cmdSave->setFocus();
    typeInto(dialog->txtName, QStringLiteral("Ann Lee"));
    EXPECT_EQ(dialog->txtName->text(), "Ann Lee");
    typeInto(dialog->txtEmail, QStringLiteral("ann@example.org"));
    typeInto(dialog->txtPhone, QStringLiteral("555 0100"));
    dialog->txtEmail->setFocus();
    kit::processEvents();
    EXPECT_EQ(dialog->txtEmail->SelLength(), dialog->txtEmail->text().size());
    dialog->RichText1->setText(QStringLiteral("Astrologer\r\nMain St. 1"));
    EXPECT_TRUE(kit::clippedTexts(dialog).isEmpty()) << kit::clippedTexts(dialog).join('\n').toStdString();
    screenshot("frmEnterName");
    dialog->cmdSave->click();
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
    EXPECT_EQ(folder_.read("infoforprintout.txt"),
        QByteArray("Ann Lee\r\nann@example.org\r\n555 0100\r\nAstrologer\r\nMain St. 1\r\n"));
    EXPECT_TRUE(dialog->isVisible()) << "the window stays open";

    // The next report's prepared-by block, in this run.
    const QString block = QStringLiteral("Individually prepared by:\r\n\\par Ann Lee\r\n\\par ann@example.org\r\n\\par "
                                         "555 0100\r\n\\par Astrologer\r\n\\par Main St. 1");
    interp::Reports.Report_Text.clear();
    interp::Add_Prepared_By_Lines();
    EXPECT_TRUE(interp::Reports.Report_Text.contains(block)) << interp::Reports.Report_Text.toStdString();

    // After a restart: read back, shown again, and saved unchanged to the same bytes.
    program_.reset();
    core::Printout = {};
    program_.emplace(folder_.path());
    ASSERT_TRUE(program_->started()) << ui_.messageLog().toStdString();
    interp::Reports.Report_Text.clear();
    interp::Add_Prepared_By_Lines();
    EXPECT_TRUE(interp::Reports.Report_Text.contains(block)) << interp::Reports.Report_Text.toStdString();
    interp::openEnterName();
    dialog = forms::loadedForm<frmEnterName>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->txtPhone->text(), "555 0100");
    EXPECT_EQ(dialog->RichText1->Text(), "Astrologer\r\nMain St. 1\r\n");
    dialog->cmdSave->click();
    EXPECT_EQ(folder_.read("infoforprintout.txt"),
        QByteArray("Ann Lee\r\nann@example.org\r\n555 0100\r\nAstrologer\r\nMain St. 1\r\n"));
}

TEST_F(TextWindowsTest, HeadingFileBytes)
{
    struct Case {
        const char* name;
        const char* text;
        const char* file;
    };
    const Case cases[] = {
        { "", "", "\r\n\r\n\r\n\r\n" }, // an empty form
        { "N", "one", "N\r\n\r\n\r\none\r\n" }, // the text gets its line end
        { "N", "one\r\ntwo\r\n", "N\r\n\r\n\r\none\r\ntwo\r\n" }, // ... unless it has one
        { "N", "one\r\n\r\n", "N\r\n\r\n\r\none\r\n\r\n" }, // a typed empty line stays
    };
    for (const Case& c : cases) {
        core::Printout = { QLatin1String(c.name), QString(), QString(), QLatin1String(c.text) };
        EXPECT_EQ(interp::printoutInfoFileBytes(), QByteArray(c.file)) << c.text;
    }

    // A heading file that cannot be written: said so; the heading still serves this run.
    interp::openEnterName();
    auto* dialog = forms::loadedForm<frmEnterName>();
    ASSERT_NE(dialog, nullptr);
    QFile::remove(folder_.file("infoforprintout.txt"));
    ASSERT_TRUE(QDir(folder_.path()).mkdir(QStringLiteral("infoforprintout.txt"))) << "a folder in the file's place";
    dialog->txtName->setText(QStringLiteral("Zed"));
    dialog->cmdSave->click();
    ASSERT_EQ(ui_.messages().size(), 1);
    EXPECT_TRUE(ui_.messages().front().prompt.contains("could not be saved")) << ui_.messageLog().toStdString();
    EXPECT_EQ(core::Printout.Printout_Heading_1, "Zed");
}

// ---------------------------------------------------------------- abbreviation legend

TEST_F(TextWindowsTest, LegendListsSelectedNatalAndTransitPointsWithTheirTails)
{
    auto& t = core::Tables;
    const auto savedTables = t;
    struct Point {
        int slot;
        const char* name;
        const char* abbrev;
        char natal;
        char transit;
    };
    const Point points[] = {
        { 21, "hjp--mp", "hj", '1', '0' }, // fixed texts for three midpoints
        { 22, "hki++mp", "hk", '0', '1' }, // transit only: listed as well
        { 23, "jki++mp", "jk", '1', '1' }, { 24, "smo++mp", "sm", '1', '0' }, // any other midpoint: its two bodies
        { 25, "[pandora", "[P", '0', '1' }, // bracketed names lose their first character
        { 26, "!fortuna", "!f", '1', '0' }, { 27, "]vulcan", "]v", '1', '0' },
        { 28, "sedna", "se", '1', '0' }, // a plain body: its name and a blank
        { 29, "eros", "", '1', '0' }, // an asteroid name: no abbreviation, a code line
        { 30, "ixion", "ix", '0', '0' }, // not selected
        { 31, "zeus", "", '0', '0' }, // not selected
    };
    QString opts(2 * core::Num_Points, u'0');
    for (const Point& p : points) {
        t.Planet_Names[p.slot] = QLatin1String(p.name);
        t.Planet_Abbrevs[p.slot] = QLatin1String(p.abbrev);
        opts[p.slot - 1] = QLatin1Char(p.natal);
        opts[core::Num_Points + p.slot - 1] = QLatin1Char(p.transit);
    }
    opts[0] = u'1'; // the Sun: a core point without an abbreviation is not listed
    core::Settings.Geo_Opts = opts;

    const interp::AbbreviationLegend legend = interp::Build_Abbreviation_Legend();
    EXPECT_EQ(legend.text,
        "\r\n"
        "   hj = Saturn/Jupiter midpoint\r\n"
        "   hk = Saturn/Chiron midpoint\r\n"
        "   jk = Jupiter/Chiron midpoint\r\n"
        "   sm = smo++mp (Sun/Moon)\r\n"
        "   [P = pandora\r\n"
        "   !f = fortuna\r\n"
        "   ]v = vulcan\r\n"
        "   se = sedna \r\n"
        "\r\n"
        "   ER = eros\r\n"
        "\r\n");
    EXPECT_EQ(legend.lines, 12);

    // The window: as wide as InputD, fitted to its list, showing it whole.
    kit::trigger(QStringLiteral("mnuDataViewDisplayAbbrevs"));
    auto* window = forms::loadedForm<frmAbbrevs>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), "Abbreviations");
    EXPECT_EQ(window->RichText1->Text(), legend.text);
    const auto* input = forms::loadedForm<chartdata::InputD>();
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(window->width(), input->width());
    EXPECT_EQ(window->RichText1->height(), window->height());
    EXPECT_EQ(window->RichText1->verticalScrollBar()->maximum(), 0) << "every line in view";
    screenshot("frmAbbrevs");

    // Built once: a later selection change shows only after reopening.
    core::Settings.Geo_Opts = QString(2 * core::Num_Points, u'0');
    EXPECT_EQ(window->RichText1->Text(), legend.text);
    const int fullHeight = window->height();
    interp::openAbbrevs();
    window = forms::loadedForm<frmAbbrevs>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->RichText1->Text(), "\r\n\r\n\r\n") << "nothing selected: blank lines only";
    EXPECT_LT(window->height(), fullHeight / 2);
    t = savedTables;
}

} // namespace
