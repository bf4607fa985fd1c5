// The research notes window as a user works with it: notes saved with the chart and loaded
// back (text with the format's trailing blank lines, chart restored and recomputed), the
// stored file's layout, long notes, files that are not notes, and the printout of the wheel
// with the notes below it, broken at the break characters.
#include "chartdata/CurrentChart.h"
#include "chartdata/InputD.h"
#include "core/AppState.h"
#include "engine/EngineState.h"
#include "forms/Forms.h"
#include "interp/InterpState.h"
#include "interp/frmResearchNotes.h"
#include "interpstore/NotesFile.h"
#include "interpstore/Scrambler.h"
#include "interpstore/StoreState.h"
#include "platform/TextFile.h"
#include "platform/UiServices.h"
#include "tests/interp/SampleChart.h"
#include "tests/kit/Kit.h"
#include "wheels/WheelsState.h"

#include <QAction>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

// Drives the research notes window through its menu items, with queued answers standing in for the
// user's replies to dialogs, and checks the text, chart fields and stored bytes that result. The
// fixture loads a sample chart and opens the window before each test body, and puts the shared
// program state back afterwards. The round trips set a text, save it, change the text or the
// chart, load, and compare with values captured beforehand. The line breaker is tested apart from
// the window, as a plain function that is handed its own measure of width.
QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(NotesPrintout, LinesBreakAtTheBreakCharacters)
{
    // One unit of width per character.
    const auto measure = [](const QString& text) { return double(text.size()); };
    struct Case {
        const char* line;
        double width;
        QStringList printed;
    };
    // A line that fits is kept whole; otherwise it breaks at the last break character within the
    // width, and the rest is treated the same way. At width 4, "a-b-c-d-e-f" starts with "a-b-",
    // so "a-b" is printed and the second hyphen moves down; "-c-d" then yields "-c", "-d-e" yields
    // "-d", and "-e-f" fits. A comma or semicolon ends its line, while a hyphen or "(" begins the
    // next.
    const Case cases[] = {
        { "short", 10, { "short" } },
        { "hello world again", 10, { "hello", "world", "again" } }, // the blank is dropped
        { "abc,defghijkl", 6, { "abc,", "defghijkl" } }, // after a comma; no break: whole
        { "abc(defghi", 6, { "abc", "(defghi" } }, // "(" starts the next line
        { "a-b-c-d-e-f", 4, { "a-b", "-c", "-d", "-e-f" } },
        { "x=1;y=2;z=3", 5, { "x=1;", "y=2;", "z=3" } },
        { "nobreakcharacters", 5, { "nobreakcharacters" } },
        { "", 5, { "" } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(interp::Break_Notes_Line(QLatin1String(c.line), c.width, measure), c.printed) << c.line;
}

// GoogleTest builds a new fixture object for each test, so run_ and settings_ hold the globals as
// they stood before SetUp loaded a chart. TearDown writes them back, which keeps a remembered file
// name or folder from reaching the next test.
class ResearchNotesTest : public interptest::ProgramTest {
protected:
    // The base set-up comes first, then the chart, then the window. A fatal failure here keeps the
    // test body from running, so the bodies can call notes() without a null check.
    void SetUp() override
    {
        interptest::ProgramTest::SetUp();
        interptest::sampleChart();
        kit::trigger(QStringLiteral("mnuDataCreateResearchNotes"));
        ASSERT_NE(notes(), nullptr);
    }
    void TearDown() override
    {
        interp::ResearchNotes = {};
        core::Run = run_;
        core::Settings = settings_;
        interptest::ProgramTest::TearDown();
    }
    static frmResearchNotes* notes() { return forms::loadedForm<frmResearchNotes>(); }
    // Finds the menu item by its object name and fires it as a click would. The assertion returns
    // from this helper only, so after a wrong name the test itself carries on.
    static void use(const char* item)
    {
        QAction* a = notes()->findChild<QAction*>(QLatin1String(item));
        ASSERT_NE(a, nullptr) << item;
        a->trigger();
    }
    // The path is queued before the menu item is fired, because the command asks for its file
    // while the trigger is still running.
    void saveAs(const QString& path)
    {
        ui_.answerFileDialog(path);
        use("mnuSaveAs");
    }
    void load(const QString& path)
    {
        ui_.answerFileDialog(path);
        use("mnuLoad");
    }

    core::RunFlags run_ = core::Run;
    core::SettingsValues settings_ = core::Settings;
};

TEST_F(ResearchNotesTest, SavedNotesLoadBackWithTheirChartRecomputed)
{
    const QString typed = QStringLiteral("Saturn returns\r\nwatch the \"exact\" dates, 2024-2025.");
    notes()->RichText1->setText(typed);
    const QString path = folder_.file(QStringLiteral("research/sample.rch"));
    saveAs(path);
    ASSERT_EQ(ui_.dialogs().size(), 1);
    EXPECT_EQ(ui_.dialogs().front().dialog.DialogTitle, QStringLiteral("Save research notes file"));
    EXPECT_EQ(ui_.dialogs().front().dialog.InitDir, folder_.file(QStringLiteral("research")));
    EXPECT_EQ(core::Settings.OutputNameFileRESEARCH, path);
    EXPECT_EQ(interp::ResearchNotes.Research_Folder, folder_.file(QStringLiteral("research")));

    // Seed, CR LF, the scrambled plain content, CR LF; the chart lines and markers inside.
    const QByteArray stored = bytesOf(path);
    // The seed fills bytes 0 to 11 and its line end bytes 12 and 13, so a file longer than 14
    // bytes has content after the seed.
    ASSERT_GT(stored.size(), 14);
    EXPECT_EQ(stored.mid(12, 2), QByteArray("\r\n"));
    EXPECT_TRUE(stored.endsWith("\r\n"));
    EXPECT_FALSE(stored.contains("Saturn")) << "the notes are scrambled";
    // The alphabet index is shared by whatever uses the scrambler. Setting it to 0 makes this
    // direct decoding start from a known place, whatever the save left there.
    interpstore::Scrambler.Scrambler_Alphabet_Index = 0;
    const QString plain = interpstore::Notes_File_Text(stored);
    const QStringList lines = platform::splitLines(plain);
    ASSERT_GE(lines.size(), 12);
    EXPECT_EQ(lines.at(7), QStringLiteral("**********"));
    EXPECT_EQ(lines.at(8), QStringLiteral("Saturn returns"));
    EXPECT_EQ(lines.at(10), QStringLiteral("++++++++++"));
    EXPECT_TRUE(lines.at(0).contains(chartdata::session().Current.ChartRun.Natal_Chart_Name));

    // Another chart in hand and other notes: Load brings both back.
    const QString name = kit::text(QStringLiteral("txtName"));
    const QString year = kit::text(QStringLiteral("txtYear"));
    // Name, year and Sun are captured while the saved chart is still in hand; they are what the
    // load has to bring back.
    const double sun = chartdata::session().Current.Positions.Planet_Long[1];
    kit::typeInto(QStringLiteral("txtName"), QStringLiteral("Someone else"));
    kit::typeInto(QStringLiteral("txtYear"), QStringLiteral("1990"));
    kit::click(QStringLiteral("cmdOK"));
    // Proves that the new year really moved the Sun. Without this, the comparison after the load
    // would hold even if nothing had been restored.
    ASSERT_NE(chartdata::session().Current.Positions.Planet_Long[1], sun);
    notes()->RichText1->setText(QStringLiteral("scratch"));
    load(path);
    EXPECT_EQ(ui_.dialogs().back().dialog.DialogTitle, QStringLiteral("Load research notes file"));
    // The typed text has no line end of its own after "2025.", so the three CR LF pairs come from
    // the save and load.
    EXPECT_EQ(notes()->RichText1->Text(), typed + QStringLiteral("\r\n\r\n\r\n"));
    EXPECT_EQ(kit::text(QStringLiteral("txtName")), name);
    EXPECT_EQ(kit::text(QStringLiteral("txtYear")), year);
    EXPECT_EQ(chartdata::session().Current.Positions.Planet_Long[1], sun) << "the chart is recomputed";
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
}

TEST_F(ResearchNotesTest, NotesBeyondTheOldLimitSaveAndLoad)
{
    QString typed;
    // A line is about 50 characters, so passing 40000 takes over 700 of them. The running number
    // makes each line different, and a lost, repeated or swapped stretch would show in the
    // comparison.
    for (int k = 0; typed.size() < 40000; ++k)
        typed += QStringLiteral("Line %1 of a long study: Mars-Saturn, 90 degrees.\r\n").arg(k);
    typed += QStringLiteral("end");
    notes()->RichText1->setText(typed);
    const QString path = folder_.file(QStringLiteral("research/long.rch"));
    saveAs(path);
    // Empties the box so that the text compared below can only have come from the file.
    notes()->RichText1->setText(QString());
    load(path);
    EXPECT_EQ(notes()->RichText1->Text(), typed + QStringLiteral("\r\n\r\n\r\n"));
}

TEST_F(ResearchNotesTest, CancelOtherFilesAndDamagedFilesChangeNothing)
{
    const QString path = folder_.file(QStringLiteral("research/keep.rch"));
    notes()->RichText1->setText(QStringLiteral("kept"));
    ui_.cancelDialog();
    use("mnuSaveAs");
    EXPECT_FALSE(QFile::exists(path));

    const QString name = kit::text(QStringLiteral("txtName"));
    const QString opt = folder_.file(QStringLiteral("research/chart.opt"));
    QFile(path).open(QIODevice::WriteOnly);
    const auto write = [](const QString& file, const QByteArray& bytes) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    };
    write(opt, "\"x\"\r\n");
    load(opt); // not ".rch": ignored without a word
    EXPECT_TRUE(ui_.messages().isEmpty());
    // Four kinds of damage: an empty file, one shorter than the 12-byte seed, one with a seed and
    // line end in the right places but garbage after them, and a long one with no line end at all.
    for (const QByteArray& bad : { QByteArray(), QByteArray("short"),
             QByteArray("ABCDEFGHIJKL\r\nzz\x01\xff garbage\r\n"), QByteArray(5000, '\xe9') }) {
        // Drops what the previous round recorded, so the count of one message below belongs to
        // this file alone.
        ui_.clear();
        write(path, bad);
        load(path);
        EXPECT_EQ(ui_.messages().size(), 1) << bad.left(20).toStdString();
        EXPECT_EQ(notes()->RichText1->Text(), QStringLiteral("kept"));
        EXPECT_EQ(kit::text(QStringLiteral("txtName")), name);
    }
}

TEST_F(ResearchNotesTest, ALessonEncryptedUnderItsNumberReadsBackOnlyUnderThatNumber)
{
    // The lesson number is asked until it is 0 (or empty, or cancelled) or 1..24.
    notes()->RichText1->setText(QStringLiteral("Lesson seven: the Moon's nodes."));
    // 25 lies above the range and -3 below it, so both are asked again; 0 is the third answer and
    // ends the command, which makes three prompts.
    ui_.answerInputs({ QStringLiteral("25"), QStringLiteral("-3"), QStringLiteral("0") });
    use("mnuEncrypt");
    EXPECT_EQ(ui_.inputs().size(), 3);
    EXPECT_TRUE(ui_.dialogs().isEmpty()) << "0 ends the command";
    ui_.clear();
    // An empty optional is how the scripted user presses Cancel, as distinct from typing an empty
    // answer.
    ui_.answerInputs({ std::nullopt });
    use("mnuEncrypt");
    EXPECT_TRUE(ui_.dialogs().isEmpty()) << "Cancel ends the command";

    ui_.clear();
    // The extension carries the lesson number in two digits, so lesson 7 is offered as "x07" and
    // lesson 6 as "x06".
    const QString path = folder_.file(QStringLiteral("research/nodes.x07"));
    ui_.answerInputs({ QStringLiteral("7") });
    ui_.answerFileDialog(path);
    use("mnuEncrypt");
    ASSERT_EQ(ui_.inputs().size(), 1);
    EXPECT_EQ(ui_.inputs().front().title, QStringLiteral("Enter dbase/lesson number"));
    EXPECT_EQ(
        ui_.inputs().front().prompt, QStringLiteral("Enter the number of the dbase/lesson you wish to encrypt: "));
    ASSERT_EQ(ui_.dialogs().size(), 1);
    EXPECT_EQ(ui_.dialogs().front().dialog.DefaultExt, QStringLiteral("x07"));
    ASSERT_TRUE(QFile::exists(path));

    // Another chart in hand; the lesson viewer reads lesson 7 back with its chart.
    const QString name = kit::text(QStringLiteral("txtName"));
    const double sun = chartdata::session().Current.Positions.Planet_Long[1];
    kit::typeInto(QStringLiteral("txtYear"), QStringLiteral("1990"));
    kit::click(QStringLiteral("cmdOK"));
    // Typed after OK, so the name box alone now differs from the sample. A refused load must leave
    // this text standing, and a good one must replace it.
    kit::typeInto(QStringLiteral("txtName"), QStringLiteral("Someone else"));
    kit::trigger(QStringLiteral("mnuLessonsRead"));
    auto* viewer = forms::loadedForm<frmLessonDisplay>();
    ASSERT_NE(viewer, nullptr);
    // The menu array is indexed by lesson number, so 24 is the last lesson and mnuLoad[7] loads
    // lesson 7. The pointer is checked before it is used.
    ASSERT_NE(viewer->mnuLoad[24], nullptr);
    EXPECT_EQ(viewer->mnuLoad[24]->text(), QStringLiteral("Load dbase/lesson 24"));

    // Under another number the file is refused and nothing changes.
    ui_.clear();
    ui_.answerFileDialog(path);
    viewer->mnuLoad[6]->trigger();
    EXPECT_EQ(ui_.dialogs().front().dialog.DefaultExt, QStringLiteral("x06"));
    EXPECT_EQ(ui_.messages().size(), 1) << ui_.messageLog().toStdString();
    EXPECT_TRUE(viewer->RichText1->Text().isEmpty());
    EXPECT_EQ(kit::text(QStringLiteral("txtName")), QStringLiteral("Someone else"));

    // A research-notes file picked for a lesson is ignored.
    ui_.clear();
    const QString notesFile = folder_.file(QStringLiteral("research/plain.rch"));
    // The notes window is still open beside the viewer and still holds the lesson text, so the
    // viewer staying empty is not due to an empty file.
    saveAs(notesFile);
    ui_.answerFileDialog(notesFile);
    viewer->mnuLoad[7]->trigger();
    EXPECT_TRUE(viewer->RichText1->Text().isEmpty());

    // The refusal under lesson 6 left a message on record; it has to go before the load can be
    // checked for having none.
    ui_.clear();
    ui_.answerFileDialog(path);
    viewer->mnuLoad[7]->trigger();
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
    EXPECT_EQ(viewer->RichText1->Text(), QStringLiteral("Lesson seven: the Moon's nodes.\r\n\r\n\r\n"));
    EXPECT_EQ(kit::text(QStringLiteral("txtName")), name);
    // Compared exactly, without a tolerance: the same birth data must give the very same position
    // when computed again.
    EXPECT_EQ(chartdata::session().Current.Positions.Planet_Long[1], sun);
    EXPECT_EQ(core::Settings.OutputNameFileDBASE_LESSONS, path);
}

TEST_F(ResearchNotesTest, ThePrintoutShowsTheWheelWithTheNotesBelow)
{
    // The printed page is read back with this outside tool. The skip returns before the printer is
    // redirected, so there is nothing to undo.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    const QString pdf = folder_.file(QStringLiteral("notes.pdf"));
    kit::setPrinterPdf(pdf);
    QString typed = QStringLiteral("\r\n\r\nFirstnote line\r\n");
    // Ten words of 6 characters and thirty of 7, blanks included, make one line of 270 characters,
    // too wide for the page.
    for (int k = 0; k < 40; ++k)
        typed += QStringLiteral("word%1 ").arg(k);
    typed += QStringLiteral("\r\nLastline");
    notes()->RichText1->setText(typed);
    use("mnuPrint");
    kit::setPrinterPdf(QString());
    QProcess p;
    // "-layout" keeps the words of a printed line together on one line of text, which the check
    // for broken lines relies on; the last "-" sends the text to standard output.
    p.start(QStringLiteral("pdftotext"), { QStringLiteral("-layout"), pdf, QStringLiteral("-") });
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(text.contains(QStringLiteral("Firstnote line"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Lastline")));
    // The long line is broken at blanks: no printed line holds all forty words.
    EXPECT_TRUE(text.contains(QStringLiteral("word0 word1")));
    EXPECT_FALSE(
        text.contains(QStringLiteral("word0 word1 word2 word3 word4 word5 word6 word7 word8 word9 word10 word11 "
                                     "word12 word13 word14 word15 word16 word17 word18 word19 word20 word21 "
                                     "word22 word23 word24 word25 word26 word27 word28 word29 word30 word31 "
                                     "word32 word33 word34 word35 word36 word37 word38 word39")));
    // The wheel is on the page above the notes (its header names the chart).
    const qsizetype firstNote = text.indexOf(QStringLiteral("Firstnote"));
    EXPECT_GT(firstNote, text.indexOf(chartdata::session().Current.ChartRun.Natal_Chart_Name.left(10)));
    EXPECT_TRUE(kit::printerScaleIsDefault()) << "the print leaves the printer's scale behind";
}

} // namespace
