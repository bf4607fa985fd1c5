// The master list of interpretation headings and the revision editor: the list's order and
// names, the parse of a heading to its key and file, and a revision made in the editor as
// a user makes it, which then replaces its stored text in the report of revised texts.
#include "core/AppState.h"
#include "forms/Forms.h"
#include "interp/InterpReports.h"
#include "interp/InterpState.h"
#include "interp/ReportWindows.h"
#include "interp/frmReviseInterps.h"
#include "interpstore/InterpFiles.h"
#include "platform/TextFile.h"
#include "platform/UiServices.h"
#include "tests/interp/SampleChart.h"
#include "tests/kit/Kit.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <gtest/gtest.h>

namespace {

// Checks the path of an interpretation heading from the generated list, through its lookup key and
// file, to a revised text in a report. The list and the lookup are tested by direct calls; the
// editor tests work through menus, clicks and queued message answers. The editor, the lookup and
// the report share the Run, Settings and Revision globals, so a test sets the interpretation
// choice before the call or click that reads it, and the fixture restores them all afterwards.
QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Builds an option string of '0' and '1' with the natal points in the first half and the second
// chart's points in the second. Points count from 1, so selection({ 1 }, { 4 }) sets index 0 and
// index Num_Points + 3. Callers must keep points within 1 to Num_Points, since a larger natal
// point would land in the other half.
QString selection(std::initializer_list<int> natal, std::initializer_list<int> second)
{
    QString s(2 * core::Num_Points, u'0');
    for (int p : natal)
        s[p - 1] = u'1';
    for (int p : second)
        s[core::Num_Points + p - 1] = u'1';
    return s;
}

// There is no SetUp here: a test that needs a chart or the editor opens it itself. TearDown clears
// the chosen heading and puts back the three globals copied when the fixture was built.
class ReviseInterpsTest : public interptest::ProgramTest {
protected:
    void TearDown() override
    {
        interp::Revision = {};
        core::Run = run_;
        core::Settings = settings_;
        core::Tables = tables_;
        interptest::ProgramTest::TearDown();
    }
    frmReviseInterps* editor() { return forms::loadedForm<frmReviseInterps>(); }

    // Clicks the list pane on the line that holds `text`, as the user does.
    void clickLine(const QString& text)
    {
        platform::ui::RichTextBox* list = editor()->RichText1;
        // indexOf takes the first match in the whole list, so the caller must pass text that
        // singles out one line.
        const int at = int(list->Text().indexOf(text));
        ASSERT_GE(at, 0) << text.toStdString();
        QTextCursor c(list->document()->findBlockByNumber(list->LineFromChar(at)));
        // Three characters in, the click lands inside the heading and not on the edge of the pane.
        c.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 3);
        list->setTextCursor(c);
        // cursorRect gives viewport coordinates, so the line must be scrolled into view before its
        // position can be clicked.
        list->ensureCursorVisible();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->cursorRect(c).center());
    }

    core::RunFlags run_ = core::Run;
    core::SettingsValues settings_ = core::Settings;
    core::PointTables tables_ = core::Tables;
};

TEST(MasterInterpList, OrderAndNames)
{
    const QStringList sunMoon = interpstore::Master_Interp_List(selection({ 1 }, { 4 }));
    // One second-chart point, 13 aspects and one natal point give 13 headings. The second chart's
    // point is named first, the natal point after "YOUR".
    ASSERT_EQ(sunMoon.size(), 13);
    EXPECT_EQ(sunMoon.front(), QStringLiteral("MOON CONJUNCT YOUR SUN"));
    EXPECT_EQ(sunMoon.at(6), QStringLiteral("MOON TRINE YOUR SUN"));
    EXPECT_EQ(sunMoon.back(), QStringLiteral("MOON CONTRA-PARALLEL YOUR SUN"));

    // Second-chart point, then aspect, then natal point, each ascending; special names.
    const QStringList three = interpstore::Master_Interp_List(selection({ 11, 19 }, { 11, 20 }));
    // The natal point changes fastest, then the aspect, then the second-chart point. Two natal
    // points put the second aspect at index 2, and 13 aspects of 2 headings put the second chart's
    // next point, the Vertex, at 26.
    ASSERT_EQ(three.size(), 2 * 13 * 2);
    EXPECT_EQ(three.at(0), QStringLiteral("EARTH/MOON COMPLEX CONJUNCT YOUR EARTH/MOON COMPLEX"));
    EXPECT_EQ(three.at(1), QStringLiteral("EARTH/MOON COMPLEX CONJUNCT YOUR MIDHEAVEN"));
    EXPECT_EQ(three.at(2), QStringLiteral("EARTH/MOON COMPLEX SEMI-SEXTILE YOUR EARTH/MOON COMPLEX"));
    EXPECT_EQ(three.at(26), QStringLiteral("VERTEX CONJUNCT YOUR EARTH/MOON COMPLEX"));

    // Natal points alone make no heading, as each one needs a point from both halves.
    EXPECT_TRUE(interpstore::Master_Interp_List(selection({ 1, 2, 3 }, {})).isEmpty());
    EXPECT_TRUE(interpstore::Master_Interp_List(QStringLiteral("1")).isEmpty())
        << "a short selection selects nothing more";
}

TEST_F(ReviseInterpsTest, HeadingsParseToTheirKeysAndFiles)
{
    struct Case {
        const char* line;
        bool helio;
        int kind;
        const char* key; // "" when the line is ignored
        const char* file;
    };
    // The key is "T", three letters of the first point, the aspect's angle in three digits, and
    // three letters of the second point; parallels use 011 and -011. In these rows the file number
    // is the kind added to 40, or to 60 for helio, with 10 more for parallels: kind 3 with a
    // parallel gives 53. "TRINES" is no known aspect, and the rows after it lack a part.
    const Case cases[] = {
        { "SUN TRINE YOUR MERCURY", false, 1, "Tsun120mer", "coded_interp41.dat" },
        { "SUN TRINE YOUR MERCURY", true, 2, "Tsun120mer", "coded_interp62.dat" },
        { "EARTH/MOON COMPLEX CONJUNCT YOUR SUN", false, 1, "Tear000sun", "coded_interp41.dat" },
        { "MOON SQUARE YOUR EARTH/MOON COMPLEX", false, 3, "Tmoo090ear", "coded_interp43.dat" },
        { "MIDHEAVEN OPPOSITION YOUR NODE", false, 4, "Tmid180nod", "coded_interp44.dat" },
        { "SUN PARALLEL YOUR MOON", false, 3, "Tsun011moo", "coded_interp53.dat" },
        { "VENUS CONTRA-PARALLEL YOUR MARS", true, 1, "Tven-011mar", "coded_interp71.dat" },
        { "VERTEX SEXTILE YOUR PLUTO", false, 1, "Tver060plu", "coded_interp41.dat" },
        { "SUN TRINES YOUR MOON", false, 1, "", "" },
        { "SUN TRINE", false, 1, "", "" },
        { "SUN", false, 1, "", "" },
        { "", false, 1, "", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // The lookup is not passed the kind but takes it from this global, so it has to be set
        // before the call.
        core::Run.Interp_File_Choice = c.kind;
        const auto lookup = interp::Revision_Lookup(QLatin1String(c.line), c.helio);
        if (!*c.key) {
            // An ignored line gives an empty optional; the loop moves on here because reading key
            // or file from it would be undefined.
            EXPECT_FALSE(lookup.has_value());
            continue;
        }
        ASSERT_TRUE(lookup.has_value());
        EXPECT_EQ(lookup->key, QLatin1String(c.key));
        EXPECT_EQ(lookup->file, folder_.file(QStringLiteral("interps/") + QLatin1String(c.file)));
    }
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
}

TEST_F(ReviseInterpsTest, GenerateMasterListWritesBothCopies)
{
    core::Settings.Geo_Opts = selection({ 1, 2 }, { 4 });
    kit::trigger(QStringLiteral("mnuInterpsGenerateMasterList"));
    QByteArray expected;
    for (const QString& line : interpstore::Master_Interp_List(core::Settings.Geo_Opts))
        expected += line.toLatin1() + "\r\n";
    // Two natal points, 13 aspects and one second-chart point make 26 lines, which also shows that
    // the expected text is not empty.
    EXPECT_EQ(expected.count("\r\n"), 26);
    EXPECT_EQ(bytesOf(folder_.file(QStringLiteral("master_interp_list.txt"))), expected);
    EXPECT_EQ(bytesOf(folder_.file(QStringLiteral("interp_revisions/master_interp_list.txt"))), expected);
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
}

TEST_F(ReviseInterpsTest, ARevisionMadeInTheEditorReplacesItsTextInTheRevisedReport)
{
    interptest::sampleChart();
    kit::trigger(QStringLiteral("mnuInterpsDisplayEditPrintInterps"));
    const QString rtf = QStringLiteral("reports/temp_long.rtf");
    const QString report = QString::fromLatin1(bytesOf(folder_.file(rtf)));
    const qsizetype open = report.indexOf(QStringLiteral("\\par ["));
    ASSERT_GE(open, 0);
    // The marker searched for is 6 characters long, so the heading starts at open + 6 and runs up
    // to the next closing bracket. Taking it from the report ensures that the revised contact is
    // one this chart has.
    const QString heading = report.mid(open + 6, report.indexOf(u']', open) - open - 6);

    // The shipped list holds the heading; the user picks it and asks for its text.
    kit::trigger(QStringLiteral("mnuInterpsReviseInterps"));
    ASSERT_NE(editor(), nullptr);
    EXPECT_TRUE(editor()->optGeo->Value());
    EXPECT_TRUE(editor()->RichText2->Text().isEmpty());
    // The line end ties the match to a whole heading, so a longer one that begins with the same
    // words is not picked.
    clickLine(heading + QStringLiteral("\r\n"));
    EXPECT_EQ(interp::Revision.Selected_Interp_Line, heading);
    EXPECT_EQ(editor()->RichText1->SelText(), heading);
    kit::click(QStringLiteral("cmdChooseSelectedInterp"));
    const QString stored = editor()->RichText2->Text();
    EXPECT_TRUE(stored.startsWith(QStringLiteral("[") + heading + QStringLiteral("]\r\n"))) << stored.toStdString();
    EXPECT_EQ(editor()->RichText2->SelStart(), heading.size());

    editor()->RichText2->setText(QStringLiteral("My own words on this contact.\r\nSecond line."));
    kit::click(QStringLiteral("cmdSave"));
    const QString file = interp::Revised_Interp_File(heading, false);
    // The file holds just what was typed, with no heading and no line end added.
    EXPECT_EQ(bytesOf(file), QByteArray("My own words on this contact.\r\nSecond line."));
    EXPECT_EQ(editor()->windowTitle(),
        QStringLiteral("Revise Interpretations - revision file saved = gri_") + heading + QStringLiteral(".txt"));

    // Saving again asks first; No keeps the file.
    editor()->RichText2->setText(QStringLiteral("Something else"));
    // The answer is queued before the click, since the question comes up while the save is
    // running.
    ui_.answerMessages({ platform::vbNo });
    kit::click(QStringLiteral("cmdSave"));
    ASSERT_EQ(ui_.messages().size(), 1);
    EXPECT_EQ(ui_.messages().front().prompt, QStringLiteral("This file already exists. Do you wish to overwrite it?"));
    EXPECT_EQ(ui_.messages().front().title, QStringLiteral("File already exists"));
    EXPECT_EQ(bytesOf(file), QByteArray("My own words on this contact.\r\nSecond line."));

    QWidget* out = kit::findWidget(QStringLiteral("OutputD0"));
    ASSERT_NE(out, nullptr);
    // Switching to revised texts writes the same report file again, so it is read a second time
    // below.
    out->findChild<QAction*>(QStringLiteral("mnuUseRevisedInterps"))->trigger();
    const QString revised = QString::fromLatin1(bytesOf(folder_.file(rtf)));
    EXPECT_TRUE(
        revised.contains(QStringLiteral("My own words on this contact.\r\n\\par Second line.(revised text written by")))
        << heading.toStdString();
    // The revision replaces the whole stored text, its bracketed heading included, and the words
    // typed above contain no heading of their own.
    EXPECT_FALSE(revised.contains(QStringLiteral("[") + heading + QStringLiteral("]")));
}

TEST_F(ReviseInterpsTest, HelioSavesAnHFileAndAFileThatCannotBeWrittenIsReported)
{
    core::Run.Interp_File_Choice = 2;
    kit::trigger(QStringLiteral("mnuInterpsReviseInterps"));
    // The heading is put straight into the shared state in place of a click on the list, so this
    // test needs no chart.
    interp::Revision.Selected_Interp_Line = QStringLiteral("SUN TRINE YOUR MERCURY");
    kit::click(QStringLiteral("optHelio"));
    kit::click(QStringLiteral("cmdChooseSelectedInterp"));
    EXPECT_TRUE(editor()->RichText2->Text().startsWith(QStringLiteral("[SUN TRINE YOUR MERCURY]")));
    kit::click(QStringLiteral("cmdSave"));
    // Helio changes the first letter of the file name from "g" to "h", and the heading is in small
    // letters here. The choice of 2 leads to this folder.
    EXPECT_TRUE(QFile::exists(folder_.file(QStringLiteral("revised_financial_comp/hmi_sun trine your mercury.txt"))));

    // The folder gone: the user is told, nothing else happens.
    ASSERT_TRUE(QDir(folder_.file(QStringLiteral("revised_financial_comp"))).removeRecursively());
    // The saved file went with its folder, so there is no overwrite question, and the one message
    // is the failed write.
    kit::click(QStringLiteral("cmdSave"));
    ASSERT_EQ(ui_.messages().size(), 1) << ui_.messageLog().toStdString();
    EXPECT_TRUE(ui_.messages().front().prompt.contains(QStringLiteral("could not be written")));
}

} // namespace
