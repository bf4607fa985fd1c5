// The rich-text interpretation reports in the running program: the longitude and
// declination grid reports and the synastry report of a synchronization group, each
// compared byte for byte with a document built here step by step; escaping of what the
// user typed; revised texts; the report windows' captions, saving, printing, keys and
// unloading; the viewer's filter.
#include "aspectgrids/AspectGridWindows.h"
#include "chartdata/ChartDataState.h"
#include "chartdata/CurrentChart.h"
#include "chartdata/InputD.h"
#include "core/AppState.h"
#include "core/SettingsFile.h"
#include "engine/AspectSearch.h"
#include "engine/EngineState.h"
#include "engine/Ephemeris.h"
#include "engine/PointNames.h"
#include "forms/Forms.h"
#include "interp/InterpReports.h"
#include "interp/InterpState.h"
#include "interp/ReportWindows.h"
#include "interpstore/InterpFiles.h"
#include "interpstore/Scrambler.h"
#include "interpstore/StoreState.h"
#include "interpstore/StringMap.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Printer.h"
#include "platform/ui/Twips.h"
#include "synch/SynchState.h"
#include "tests/interp/SampleChart.h"
#include "tests/kit/Kit.h"
#include "tests/kit/Pictures.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// A line break as the reports write it: CR LF in the file, then the RTF paragraph mark. The
// trailing space ends the control word and does not show in the text.
const QString NL = QStringLiteral("\r\n\\par ");

// Hostile user text and how it must stand in the document.
const QString HostileName = QStringLiteral("Ann {x}\\par \u00e9");
// Braces and backslash get a backslash in front, and U+00E9 becomes a hex escape. Unescaped, the
// name would open an RTF group and start a new paragraph.
const QString HostileNameRtf = QStringLiteral("Ann \\{x\\}\\\\par \\'e9");

// Latin-1 turns each byte into one character, so comparing the strings compares the files byte for
// byte. A file that can't be opened gives an empty string.
QString fileText(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
}

// The bytes undecoded, for tests that care how a character was encoded; empty when the file can't
// be opened.
QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces whatever the file held. A failed assertion here ends this helper alone and marks the
// test as failed; the caller goes on.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// A report window's menu item, by the names of the window and the item.
void useMenu(const char* window, const char* item)
{
    QWidget* w = kit::findWidget(QLatin1String(window));
    ASSERT_NE(w, nullptr) << window;
    // The search stays inside the named window, because several report windows carry an item of
    // the same name, such as mnuSaveAs.
    QAction* a = w->findChild<QAction*>(QLatin1String(item));
    ASSERT_NE(a, nullptr) << item;
    a->trigger();
}

// Equal documents, or where they part with some text around it.
::testing::AssertionResult sameDocument(const QString& actual, const QString& expected)
{
    if (actual == expected)
        return ::testing::AssertionSuccess();
    // Stops at the first difference or at the end of the shorter document, so "abc" against "abcd"
    // parts at 3.
    qsizetype at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at])
        ++at;
    // Up to 60 characters before the difference are shown for context; a difference at 20 starts
    // the excerpt at 0 instead of a negative position.
    const qsizetype from = std::max<qsizetype>(0, at - 60);
    return ::testing::AssertionFailure() << "documents part at " << at << " (lengths " << actual.size() << ", "
                                         << expected.size() << ")\n actual:   " << actual.mid(from, 160).toStdString()
                                         << "\n expected: " << expected.mid(from, 160).toStdString();
}

// Prepares the sample chart with a letterhead and names full of RTF special characters, and offers
// builders that put the expected documents together independently of the report code. A test
// triggers a report, reads it back with report() and compares it with head(), the texts and
// tail(). The builders read the same global chart, settings and grids as the program, so they must
// run while those still hold the state the report was made from.
class InterpReportsTest : public interptest::ProgramTest {
protected:
    void SetUp() override
    {
        interptest::ProgramTest::SetUp();
        interptest::sampleChart();
        auto& p = core::Printout;
        // The letterhead lines carry braces, a backslash, a line break and an umlaut, so the
        // escaping is tested wherever the letterhead enters a report.
        p.Printout_Heading_1 = QStringLiteral("Jo {Astro}");
        p.Printout_Heading_2 = QStringLiteral("1 Main St.");
        p.Printout_Heading_3 = QStringLiteral("C:\\stars");
        p.Printout_Heading_Text = QStringLiteral("Line one\r\nLine \u00fcber");
        // Set after the sample chart is made, because the expected titles and introduction carry
        // these names and not the chart's own.
        chartdata::session().Current.ChartRun.Natal_Chart_Name = HostileName;
        chartdata::session().Current.ChartRun.Transit_Chart_Name = QStringLiteral("Bob");
        // Month first, so the natal date stands as 08/04/1961 in the expected heads.
        core::Run.American_Date_Style = true;
    }
    void TearDown() override
    {
        // These globals outlive the test, so they go back to their saved or empty state before the
        // base class tears down.
        core::Printout = printout_;
        core::Run = run_;
        synchcalc::Results = {};
        synch::WheelPaging = {};
        interp::SynchInterp = {};
        interptest::ProgramTest::TearDown();
    }

    // The document head up to its section heading, as the steps build it.
    static QString head(const QString& heading, int hyphens, const QString& natalDate, const QString& transitDate)
    {
        // The fixed preamble. Margins are in twips, 1440 to the inch, so 864 is 0.6 inch; fs20
        // counts half points and means 10 point. The closing qc centres what follows until ql
        // below.
        QString d = QStringLiteral(
                        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deftab720{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\fmodern "
                        "Courier "
                        "New;}}{\\colortbl\\red0\\green0\\blue0;\\red255\\green255\\blue0;\\red255\\green255\\blue255;}"
                        "\\margl864\\margr864\\margt864\\margb864 \\deflang1033\\pard\\plain\\f0\\cf0\\fs20 \\fi420 "
                        "\\ri420 \\qc ")
            + NL;
        d += QStringLiteral("Romance Compatibility Report for ") + HostileNameRtf + QStringLiteral(" and Bob") + NL;
        // The letterhead's own CR LF becomes a paragraph break as well, which puts "Line one" and
        // the umlaut line on separate lines.
        d += NL + NL + QStringLiteral("Individually prepared by:") + NL + QStringLiteral("Jo \\{Astro\\}") + NL
            + QStringLiteral("1 Main St.") + NL + QStringLiteral("C:\\\\stars") + NL + QStringLiteral("Line one") + NL
            + QStringLiteral("Line \\'fcber") + NL;
        d += QStringLiteral("\\ql ") + NL;
        // Both charts share zone and place in this sample, so the hour alone is filled in: 07.00
        // for the natal chart, 11.00 for the transit one.
        const QString place = QStringLiteral("     %1 A.M. (5)   73.59 West, 40.46 North");
        d += HostileNameRtf + NL + natalDate + place.arg(QStringLiteral("07.00")) + NL + NL;
        d += QStringLiteral("Bob") + NL + transitDate + place.arg(QStringLiteral("11.00")) + NL + NL + NL;
        // The roles are reversed against the title: the transit person's planet comes first and
        // YOUR means the natal person. The keys of the texts follow the same order.
        d += QStringLiteral("This Vesk Astrology report compares the planets of Bob to the planets of ")
            + HostileNameRtf
            + QStringLiteral(". When a planetary aspect says something like [SUN TRINE YOUR MERCURY], it means the SUN "
                             "of Bob compared to the MERCURY of ")
            + HostileNameRtf + QStringLiteral(".") + NL + NL + NL;
        // The rule's length is passed in because it doesn't follow from the number of letters: the
        // 30 characters of the Geo Longitude heading get 48 hyphens, while two headings of 32
        // characters get 49 and 50.
        d += heading + NL + QString(hyphens, u'-') + NL + NL;
        return d;
    }
    // The brace closes the group opened by the first characters of the head; a line holding a
    // single period follows it.
    static QString tail() { return QStringLiteral("}\r\n.\r\n"); }

    // The stored text of a key in a data file ("" when absent).
    static QString stored(const QString& path, const QString& key)
    {
        // Opens and closes the file for one key, so no data file of the test stays open in the
        // shared store when the program makes its next report.
        interpstore::Open_Interp_File(path);
        const QString text = interpstore::InterpStore.Interp_Maps[0]->Interpretation_Decrypt_RTF(key, 0);
        interpstore::Close_Interp_File();
        return text;
    }

    // The texts of a grid window's rows, each followed by an empty line; the key from the
    // two points' short names and the aspect part.
    static QString gridTexts(aspectgrids::GridWindowKind kind, bool declination, int set, int* count = nullptr)
    {
        // The expected texts are taken from the grid shown, so their order is the order of its
        // rows. The window must be loaded, since the pointer is used without a check.
        platform::ui::FlexGrid& g = *aspectgrids::loadedGridWindow(kind)->grdOutput;
        QString texts;
        int n = 0;
        // Starts below row 0 and ends at the first row without an aspect, so blank rows at the
        // bottom add nothing.
        for (int r = 1; r < g.Rows() && !g.TextMatrix(r, 3).isEmpty(); ++r) {
            QString part = g.TextMatrix(r, 3);
            if (declination) {
                // The declination grid shows a sign instead of a number. Character 166 stands for
                // the part 011 and 177 for -011; another sign gives a part that is neither. The
                // loop condition ensures there is a first character.
                const int code = part.at(0).unicode();
                part = code == 166 ? QStringLiteral("011")
                    : code == 177  ? QStringLiteral("-011")
                                   : QStringLiteral("-xxx");
            }
            // Columns 2 and 4 hold the point names, which are turned back into numbers because the
            // key is made from numbers.
            const QString key = interpstore::Interp_Key(
                engine::Get_Planet_Number(g.TextMatrix(r, 2)), part, engine::Get_Planet_Number(g.TextMatrix(r, 4)));
            const QString text = stored(interpstore::Interp_Data_File(set), key);
            // A row without a stored text leaves no trace, not even its empty lines, and isn't
            // counted.
            if (!text.isEmpty()) {
                texts += text + NL + NL;
                ++n;
            }
        }
        if (count)
            *count = n;
        return texts;
    }

    // Reads a report from the test's own reports folder; a missing report gives an empty string,
    // so comparisons fail instead of crashing.
    QString report(const char* name) const { return fileText(folder_.file(QStringLiteral("reports/") + name)); }

    // A synchronization group of coordinate 0 and 2 holding all twenty core points on both
    // sides, shown on both small wheels.
    static void showFullGroup()
    {
        // Names are cut or padded to five characters and joined by one space, which gives fixed
        // columns: twenty names make 20 * 5 + 19 = 119 characters.
        QString members;
        for (int p = 1; p <= core::Num_Core_Points; ++p)
            members += (p > 1 ? QStringLiteral(" ") : QString())
                + core::Tables.Planet_Names[std::size_t(p)].left(5).leftJustified(5);
        // The same members stand on both sides, and the third string joins them, the first side in
        // round brackets and the second in angle brackets.
        for (int c : { 0, 2 })
            synchcalc::Results.Synch_Groups[3][std::size_t(c)] = { members, members,
                QStringLiteral("(") + members + QStringLiteral(") - <") + members + QStringLiteral(">") };
        // Must match the group index filled above; a number whose group was left empty gives a
        // report without texts.
        synch::WheelPaging.Synch_Number_sgl = 3;
        synch::WheelPaging.Synch_Number_shl = 3;
    }

    // The texts of the synastry report of that group built from its steps.
    static QString synastryTexts(bool helio, bool filter, int* count = nullptr)
    {
        // Works from the chart's longitudes, not from the member strings, so it's an independent
        // count of the pairs a full group should yield.
        const auto& res = chartdata::session().Current.Results;
        const auto& tl = helio ? res.Transit_Helio_Long : res.Transit_Geo_Long;
        const auto& nl = helio ? res.Natal_Helio_Long : res.Natal_Geo_Long;
        // A point of the chart computed with Geo_Opts (its natal or its transit half) that has
        // a position in this coordinate: no geocentric Earth, no heliocentric Sun or Moon.
        const QString& opts = core::Settings.Geo_Opts;
        // The option string has one character per point, the natal half first. Points count from
        // 1, so natal point 1 is at index 0 and transit point 1 at index Num_Points.
        const auto placed = [&](int k, bool transit, double value) {
            return opts.at((transit ? core::Num_Points : 0) + k - 1) == QLatin1Char('1')
                && !core::noPositionIn(k, helio) && engine::hasValue(value);
        };
        QString texts;
        int n = 0;
        // Transit points outside, natal points inside: the documents are compared byte for byte,
        // so this order is part of what is tested.
        for (int t = 1; t <= core::Num_Core_Points; ++t)
            for (int p = 1; p <= core::Num_Core_Points; ++p) {
                if (!placed(t, true, tl[std::size_t(t)]) || !placed(p, false, nl[std::size_t(p)]))
                    continue;
                // The plain difference is passed on without folding it into a half circle:
                // longitudes 350 and 10 give 340, not 20. A result of 0 means no aspect, and the
                // pair is skipped.
                const int a = engine::Get_Aspect_Number(4.0f, std::fabs(tl[std::size_t(t)] - nl[std::size_t(p)]));
                if (a == 0)
                    continue;
                const QString key = interpstore::Interp_Key(t, core::Tables.Aspect_Name_Codes[std::size_t(a)], p);
                const QString text = stored(
                    interpstore::Interp_Data_File(helio ? interpstore::Helio_Long_Set : interpstore::Geo_Long_Set),
                    key);
                // With the filter on, a text counts only if it holds an equals sign. A dropped
                // text leaves no empty lines behind.
                if (!text.isEmpty() && (!filter || text.contains(u'='))) {
                    texts += text + NL + NL;
                    ++n;
                }
            }
        if (count)
            *count = n;
        return texts;
    }

private:
    // Copied when the fixture is constructed, before SetUp changes either global, so TearDown can
    // restore the values from before the test.
    core::PrintoutInfo printout_ = core::Printout;
    core::RunFlags run_ = core::Run;
};

// One menu item makes both grid reports. Each file is compared whole, then the title, the date
// order, the formatted windows and their closing are checked.
TEST_F(InterpReportsTest, GridReportsEqualTheDocumentsBuiltFromTheirSteps)
{
    kit::trigger(QStringLiteral("mnuInterpsDisplayEditPrintInterps"));
    ASSERT_TRUE(kit::isVisible(QStringLiteral("OutputD0")));
    ASSERT_TRUE(kit::isVisible(QStringLiteral("OutputD1")));

    // The grids are read after the menu item has run, while their windows are loaded.
    int longCount = 0, declCount = 0;
    const QString longTexts
        = gridTexts(aspectgrids::GridWindowKind::Long, false, interpstore::Geo_Long_Set, &longCount);
    const QString declTexts = gridTexts(aspectgrids::GridWindowKind::Decl, true, interpstore::Geo_Decl_Set, &declCount);
    // Without texts the two documents could still agree, so the comparison needs proof that there
    // was something to compare.
    EXPECT_GT(longCount, 5);
    EXPECT_GT(declCount, 0);
    EXPECT_TRUE(sameDocument(report("temp_long.rtf"),
        head(QStringLiteral("Geo Longitude Synastry Aspects"), 48, QStringLiteral("08/04/1961"),
            QStringLiteral("03/20/2024"))
            + longTexts + tail()));
    EXPECT_TRUE(sameDocument(report("temp_decl.rtf"),
        head(QStringLiteral("Geo Declination Synastry Aspects"), 50, QStringLiteral("08/04/1961"),
            QStringLiteral("03/20/2024"))
            + declTexts + tail()));
    // The title keeps the name as typed; escaping belongs to the document and would spoil a
    // caption or a file name.
    EXPECT_EQ(
        interp::Reports.Report_Title, QStringLiteral("Romance Compatibility Report for ") + HostileName + " and Bob");
    EXPECT_EQ(interp::Reports.Report_Title_DeclLat, interp::Reports.Report_Title);

    // Day-month order, from the chart's numbers.
    core::Run.American_Date_Style = false;
    // The report is made again directly, without the menu. The chart is unchanged and just the
    // order turns, 08/04/1961 becoming 04/08/1961.
    interp::Create_Decl_Interp_Report(0);
    EXPECT_TRUE(report("temp_decl.rtf").contains(NL + QStringLiteral("04/08/1961     07.00 A.M.")));

    // The windows show the report formatted: the markup is gone, the texts are there.
    const auto* box = kit::find<platform::ui::RichTextBox>(QStringLiteral("RichText1"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(kit::findWidget(QStringLiteral("OutputD0"))->windowTitle(),
        "Longitude Interpretations - Romance Compatibility");
    EXPECT_EQ(kit::findWidget(QStringLiteral("OutputD1"))->windowTitle(),
        "Declination/Latitude Interpretations - Romance Compatibility");
    // Read back as plain text, the name shows its brace and backslash again, which proves that the
    // escapes are valid RTF and not merely present.
    const QString shown = forms::form<OutputD0>()->RichText1->toPlainText();
    // The document's first line break leaves an empty first line.
    EXPECT_TRUE(shown.mid(1).startsWith(
        QStringLiteral("Romance Compatibility Report for ") + HostileName + QStringLiteral(" and Bob\n")))
        << shown.left(80).toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("\\fs20")));
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();

    // Every chart computation closes both windows.
    kit::click(QStringLiteral("cmdOK"));
    EXPECT_EQ(kit::findWidget(QStringLiteral("OutputD0")), nullptr);
    EXPECT_EQ(kit::findWidget(QStringLiteral("OutputD1")), nullptr);
}

// The heliocentric reports go to the same two file names as the geocentric ones, with other
// headings and another data set.
TEST_F(InterpReportsTest, HeliocentricHeadingsAndFiles)
{
    chartdata::inputD()->chkHelio->setValue(1);
    kit::click(QStringLiteral("cmdOK"));
    // The names are put back after the chart is computed again, because the expected head carries
    // them.
    chartdata::session().Current.ChartRun.Natal_Chart_Name = HostileName;
    chartdata::session().Current.ChartRun.Transit_Chart_Name = QStringLiteral("Bob");
    kit::trigger(QStringLiteral("mnuInterpsDisplayEditPrintInterps"));
    EXPECT_TRUE(sameDocument(report("temp_long.rtf"),
        head(QStringLiteral("Helio Longitude Synastry Aspects"), 49, QStringLiteral("08/04/1961"),
            QStringLiteral("03/20/2024"))
            + gridTexts(aspectgrids::GridWindowKind::Long, false, interpstore::Helio_Long_Set) + tail()));
    // Heliocentric charts have latitude where geocentric ones have declination. Its heading has 31
    // characters and a rule of 47 hyphens.
    EXPECT_TRUE(report("temp_decl.rtf")
                    .contains(QStringLiteral("Helio Latitude Synastry Aspects") + NL + QString(47, u'-') + NL));
}

// Takes the first text of a real report, writes a revision for its heading and checks that the
// rebuilt report has the revision in its place.
TEST_F(InterpReportsTest, RevisedTextsReplaceTheirStoredTextsEscaped)
{
    kit::trigger(QStringLiteral("mnuInterpsDisplayEditPrintInterps"));
    const QString before = report("temp_long.rtf");
    // The bracketed example in the introduction stands in mid-sentence, not after a paragraph
    // mark, so the first match is the heading of the first text.
    const qsizetype open = before.indexOf(QStringLiteral("\\par ["));
    ASSERT_GT(open, 0);
    // The searched string is six characters long, so open + 6 is the first letter of the heading;
    // the length stops before the closing bracket.
    const QString heading = before.mid(open + 6, before.indexOf(u']', open) - open - 6);
    const QString file = interp::Revised_Interp_File(heading);
    EXPECT_EQ(
        file, folder_.file(QStringLiteral("revised_romance_comp/gri_") + heading.toLower() + QStringLiteral(".txt")));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
    // The file is written in single-byte characters: 0xE9 is an accented e. Braces and a backslash
    // are included because a revision is typed text and needs escaping too.
    writeBytes(file, QByteArray("My own {words} \\ \xe9t\xe9\r\nSecond line"));
    const QString declBefore = forms::form<OutputD1>()->RichText1->toPlainText();

    useMenu("OutputD0", "mnuUseRevisedInterps"); // OutputD0's, in front
    const QString after = report("temp_long.rtf");
    // The signature follows the last word directly, without a space, and carries the first
    // letterhead line in escaped form. The line break of the file becomes a paragraph break.
    const QString revised = QStringLiteral("My own \\{words\\} \\\\ \\'e9t\\'e9") + NL
        + QStringLiteral("Second line(revised text written by Jo \\{Astro\\})") + NL;
    EXPECT_TRUE(after.contains(NL + revised + NL + NL)) << after.mid(open, 300).toStdString();
    // The revision replaces the whole stored text, its bracketed heading included.
    EXPECT_FALSE(after.contains(QStringLiteral("[") + heading + QStringLiteral("]")));
    EXPECT_EQ(forms::form<OutputD1>()->RichText1->toPlainText(), declBefore) << "the other window keeps its report";
    EXPECT_TRUE(
        forms::form<OutputD0>()->RichText1->toPlainText().contains(QStringLiteral("My own {words} \\ \u00e9t\u00e9")));
}

// Checks how kind, coordinate and heading together make a file name, without opening a report.
TEST_F(InterpReportsTest, RevisionFileNames)
{
    struct Case {
        int kind, helio;
        const char* heading;
        const char* file; // "" for none
    };
    // The folder follows the kind. In the prefix g or h tells geocentric from heliocentric, r or m
    // goes with the romance or financial folders, and i or t with comp or trans. Slashes and
    // backslashes become underscores, so A/B gives a_b and can't point into another folder.
    const Case cases[] = {
        { 1, 0, "SUN TRINE YOUR MERCURY", "revised_romance_comp/gri_sun trine your mercury.txt" },
        { 2, 1, "SUN TRINE YOUR MERCURY", "revised_financial_comp/hmi_sun trine your mercury.txt" },
        { 3, 0, "EARTH/MOON COMPLEX SQUARE YOUR A/B",
            "revised_romance_trans/grt_earth_moon complex square your a_b.txt" },
        { 4, 0, "X\\Y", "revised_financial_trans/gmt_x_y.txt" },
        { 0, 0, "SUN TRINE YOUR MERCURY", "" },
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        // Kind and coordinate are set directly, so kind 0 can be tried as well.
        core::Run.Interp_File_Choice = std::int16_t(c.kind);
        chartdata::Switches.Helio = c.helio != 0;
        // An empty entry stands for no file; a null QString equals an empty one, so the comparison
        // holds for either.
        const QString expected = *c.file ? folder_.file(QLatin1String(c.file)) : QString();
        EXPECT_EQ(interp::Revised_Interp_File(QLatin1String(c.heading)), expected);
    }
    // Texts without a heading and kinds without a folder come back as they are.
    core::Run.Interp_File_Choice = 0;
    // The first call has a heading but no kind, the second a kind but no heading; both must return
    // their argument unchanged.
    EXPECT_EQ(interp::Get_Revised_Interp_Text(QStringLiteral("[A]b")), QStringLiteral("[A]b"));
    core::Run.Interp_File_Choice = 1;
    EXPECT_EQ(interp::Get_Revised_Interp_Text(QStringLiteral("no heading")), QStringLiteral("no heading"));
}

TEST_F(InterpReportsTest, EscapingOfTypedText)
{
    // Characters up to 255 become two hex digits, so U+00FC gives fc. Higher ones use a signed
    // 16-bit number: 8364 stays, while U+FFE0 is 65504 and becomes 65504 - 65536 = -32. The
    // question mark is what a reader without Unicode shows. Line breaks pass through, since
    // turning them into paragraphs is a separate step.
    const std::pair<QString, QString> cases[] = {
        { QStringLiteral("plain"), QStringLiteral("plain") },
        { QStringLiteral("{\\rtf1 evil}"), QStringLiteral("\\{\\\\rtf1 evil\\}") },
        { QStringLiteral("M\u00fcller \u00ff"), QStringLiteral("M\\'fcller \\'ff") },
        { QStringLiteral("\u20ac"), QStringLiteral("\\u8364?") },
        { QStringLiteral("\uffe0"), QStringLiteral("\\u-32?") },
        { QStringLiteral("a\r\nb"), QStringLiteral("a\r\nb") },
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(interp::Escape_RTF_Text(in), out) << in.toStdString();
}

// The saved file holds what the window shows, not the RTF source, and its path is remembered for
// the next time.
TEST_F(InterpReportsTest, SaveAsWritesPlainTextWithCrLf)
{
    kit::trigger(QStringLiteral("mnuInterpsDisplayEditPrintInterps"));
    const QString target = folder_.file(QStringLiteral("saved.txt"));
    // The answer is prepared first, because the dialog opens and is answered while the menu item
    // runs.
    ui_.answerFileDialog(target);
    useMenu("OutputD0", "mnuSaveAs");
    ASSERT_FALSE(ui_.dialogs().isEmpty());
    const platform::CommonDialog& dlg = ui_.dialogs().back().dialog;
    EXPECT_EQ(dlg.DialogTitle, "Save longitude report");
    // The backslash of the name can't stand in a file name and becomes an underscore; braces and
    // the accented letter may stay.
    EXPECT_EQ(
        dlg.FileName, QStringLiteral("Geo Longitude Romance Compatibility Report for Ann {x}_par \u00e9 and Bob.txt"));
    EXPECT_EQ(dlg.InitDir, folder_.file(QStringLiteral("reports")));
    EXPECT_EQ(core::Settings.OutputNameFileLongitudeReport, target);
    const QByteArray saved = bytesOf(target);
    // The name appears as typed, and its accented letter is the single byte E9, where UTF-8 would
    // have written C3 A9. The empty first line comes from the document's first line break.
    EXPECT_TRUE(saved.startsWith("\r\nRomance Compatibility Report for Ann {x}\\par \xe9"
                                 " and Bob\r\n"))
        << saved.left(80).toHex().toStdString();
    EXPECT_FALSE(saved.contains("\r\n\\par "));
    EXPECT_FALSE(saved.contains("\\rtf"));
    // Equal counts mean that no line feed stands without its carriage return.
    EXPECT_EQ(saved.count("\r\n"), saved.count("\n"));
    EXPECT_TRUE(saved.contains("Individually prepared by:\r\nJo {Astro}\r\n"));

    // Cancel keeps the remembered path.
    ui_.cancelDialog();
    useMenu("OutputD0", "mnuSaveAs");
    EXPECT_EQ(core::Settings.OutputNameFileLongitudeReport, target);
}

// Prints to a PDF file and reads its text back with an external tool, once for the whole report
// and once with a passage selected.
TEST_F(InterpReportsTest, PrintingSendsTheWholeTextOrTheSelectionAndEndsTheJob)
{
    // The printout can't be read without this tool, so the test is skipped instead of failing.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    kit::trigger(QStringLiteral("mnuInterpsDisplayEditPrintInterps"));
    QTemporaryDir out;
    // Directs the printer to a file for one job and resets it at once, so that a later print does
    // not land in the same PDF. The last dash makes the tool write to standard output, and the
    // wait ends after 30 seconds at the latest.
    auto printed = [&](const QString& name) {
        const QString pdf = out.filePath(name + QStringLiteral(".pdf"));
        kit::setPrinterPdf(pdf);
        useMenu("OutputD0", "mnuPrintInterps");
        kit::setPrinterPdf(QString());
        QProcess p;
        p.start(QStringLiteral("pdftotext"), { QStringLiteral("-layout"), pdf, QStringLiteral("-") });
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    };
    const QString whole = printed(QStringLiteral("whole"));
    EXPECT_TRUE(whole.contains(QStringLiteral("Romance Compatibility Report for"))) << whole.left(200).toStdString();
    EXPECT_TRUE(whole.contains(QStringLiteral("Geo Longitude Synastry Aspects")));

    platform::ui::RichTextBox* box = forms::form<OutputD0>()->RichText1;
    // The position is searched in the box's own Text(), so that it counts characters as the
    // selection does.
    const QString plain = box->Text();
    const int at = int(plain.indexOf(QStringLiteral("Individually prepared by:")));
    box->setSelStart(at);
    // "Individually prepared by:" has 25 characters: 12 + 1 + 8 + 1 + 3.
    box->setSelLength(25);
    const QString part = printed(QStringLiteral("selection"));
    EXPECT_TRUE(part.contains(QStringLiteral("Individually prepared by:")));
    // The title stands above the selected line, so its absence shows that the selection alone was
    // printed.
    EXPECT_FALSE(part.contains(QStringLiteral("Romance Compatibility Report")));
    // The job must be closed after printing; one left open would take in whatever is printed next.
    EXPECT_FALSE(platform::ui::printer().printing());
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
}

// The handler takes the key by reference. Esc, 27, comes back as 0, which marks it as used up, and
// another key comes back unchanged. The second Esc goes through a real key event and must leave
// the text alone.
TEST_F(InterpReportsTest, EscAndRightButtonGiveTheFocusToTheMainWindow)
{
    kit::trigger(QStringLiteral("mnuInterpsDisplayEditPrintInterps"));
    OutputD0* w = forms::form<OutputD0>();
    const QString before = w->RichText1->toPlainText();
    int key = 27;
    w->RichText1_KeyPress(key);
    EXPECT_EQ(key, 0);
    kit::pressKey(QStringLiteral("RichText1"), Qt::Key_Escape);
    EXPECT_EQ(w->RichText1->toPlainText(), before);
    int other = 'a';
    w->RichText1_KeyPress(other);
    EXPECT_EQ(other, 'a');
}

TEST_F(InterpReportsTest, PlacesAreStoredAndTakenBack)
{
    // Set before the window opens, since a window takes its place from the settings when it is
    // shown. The values are in twips.
    core::Settings.Data0Top = 1500;
    core::Settings.Data0Left = 900;
    core::Settings.Data0Height = 3000;
    core::Settings.Data0Width = 12000;
    kit::trigger(QStringLiteral("mnuInterpsDisplayEditPrintInterps"));
    QWidget* w = kit::findWidget(QStringLiteral("OutputD0"));
    // The resize is in pixels and the settings are in twips, so the test asks just for larger
    // values, not exact ones. The events must run before the settings are read.
    w->resize(w->width() + 60, w->height() + 30);
    kit::processEvents();
    EXPECT_GT(core::Settings.Data0Width, 12000);
    EXPECT_GT(core::Settings.Data0Height, 3000);
    w->showMinimized();
    // Read after minimizing, so that the comparison covers the resize of the minimized window
    // alone.
    const std::int16_t width = core::Settings.Data0Width;
    w->resize(w->width() + 200, w->height());
    kit::processEvents();
    EXPECT_EQ(core::Settings.Data0Width, width) << "a minimized window stores nothing";
}

// At their default height (2655 twips, a title bar and eight lines) the report windows
// open tall enough to read a page: some 30 lines at least, down to the bottom of the
// screen where it has room, within the screen; a height the user has set is kept.
TEST_F(InterpReportsTest, ReportWindowsOpenTallEnoughToReadAPage)
{
    // Both windows are opened twice, first with the default height and then with a height of 3000
    // twips standing for one the user chose.
    for (const auto& [window, prefix] : { std::pair { "OutputD0", "Data0" }, std::pair { "OutputD1", "Data1" } }) {
        SCOPED_TRACE(window);
        const core::WindowPlace defaults = core::defaultWindowPlace(QLatin1String(prefix));
        ASSERT_EQ(defaults.Height, 2655);
        for (const bool userHeight : { false, true }) {
            // Stored before the menu item runs, because the opening window reads it; top, left and
            // width stay at their defaults.
            core::storeWindowPlace(QLatin1String(prefix),
                { defaults.Top, defaults.Left, std::int16_t(userHeight ? 3000 : defaults.Height), defaults.Width });
            kit::trigger(QStringLiteral("mnuInterpsDisplayEditPrintInterps"));
            kit::processEvents();
            QWidget* w = kit::findWidget(QLatin1String(window));
            ASSERT_NE(w, nullptr);
            const QRect area = w->screen()->availableGeometry();
            const QRect frame = w->frameGeometry();
            if (userHeight) {
                // A chosen height is kept exactly, though it is less than a page.
                EXPECT_EQ(frame.height(), platform::ui::twipsToPixels(3000)) << "the user's height";
            } else {
                // 7200 twips are 5 inches at 1440 to the inch. On a lower screen the height of the
                // free area is enough.
                EXPECT_GE(frame.height(), std::min(area.height(), platform::ui::twipsToPixels(7200)));
                EXPECT_EQ(frame.bottom(), area.bottom()) << "down to the bottom of the screen";
            }
            EXPECT_TRUE(area.contains(frame)) << frame.y() << " + " << frame.height();
            const auto* text = w->findChild<QWidget*>(QStringLiteral("RichText1"));
            ASSERT_NE(text, nullptr);
            // The frame also holds the title bar, so the text box itself is measured, in lines of
            // its own font.
            if (!userHeight)
                EXPECT_GE(text->height(), 28 * QFontMetrics(text->font()).lineSpacing());
            // Closed so that the next pass opens a new window, which reads the place stored for
            // it.
            w->close();
            kit::processEvents();
        }
    }
}

// With kind 0 there are no texts to show. Both ways into the reports must turn the menu item off
// and open no window.
TEST_F(InterpReportsTest, WithoutAKindTheMenuItemDisablesItself)
{
    core::Run.Interp_File_Choice = 0;
    QAction* item = kit::findAction(QStringLiteral("mnuInterpsDisplayEditPrintInterps"));
    // A disabled action ignores trigger(), so the item is enabled by force to let its handler run.
    item->setEnabled(true);
    item->trigger();
    EXPECT_FALSE(item->isEnabled());
    EXPECT_EQ(kit::findWidget(QStringLiteral("OutputD0")), nullptr);

    item->setEnabled(true);
    // The direct call lowers a flag in the shared display state; the item itself is checked after
    // its menu has been opened, as a user would see it.
    interp::Show_Synch_Interps(0);
    EXPECT_FALSE(core::Display.Interp_Reports_Item_Enabled);
    kit::openMenuOf(QStringLiteral("mnuInterpsDisplayEditPrintInterps"));
    EXPECT_FALSE(item->isEnabled());
    EXPECT_EQ(kit::findWidget(QStringLiteral("frmDisplaySynchInterps")), nullptr);
}

// Three failures in turn on the same report: its folder gone, its data file unreadable, and its
// own file impossible to write.
TEST_F(InterpReportsTest, FailuresAreToldOnceAndTheFolderIsMadeAgain)
{
    // A removed reports folder is made again.
    QDir(folder_.file(QStringLiteral("reports"))).removeRecursively();
    kit::trigger(QStringLiteral("mnuInterpsDisplayEditPrintInterps"));
    EXPECT_TRUE(folder_.exists(QStringLiteral("reports/temp_long.rtf")));
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();

    // A damaged data file: the store's message once for the whole report, no texts.
    const QString data = interpstore::Interp_Data_File(interpstore::Geo_Long_Set);
    QFile::remove(data);
    writeBytes(data, QByteArray("not an interpretation file"));
    interp::Create_Long_Interp_Report(0);
    // The report looks up many keys in the damaged file, yet the user gets one message and not one
    // for each pair.
    EXPECT_EQ(ui_.messages().size(), 1) << ui_.messageLog().toStdString();
    // The document is still complete: the rule under the heading is followed at once by the
    // closing brace.
    EXPECT_TRUE(
        report("temp_long.rtf")
            .endsWith(QStringLiteral("Geo Longitude Synastry Aspects") + NL + QString(48, u'-') + NL + NL + tail()));

    // A report file that cannot be written is told, and the window stays empty (a missing
    // data file adds no texts and no message).
    ui_.clear();
    // Removes the damaged file, so that its message isn't counted among those of the next step.
    QFile::remove(data);
    QFile::remove(folder_.file(QStringLiteral("reports/temp_long.rtf")));
    // A folder with the report's name prevents a file from being opened there, which makes the
    // write fail.
    ASSERT_TRUE(QDir().mkpath(folder_.file(QStringLiteral("reports/temp_long.rtf"))));
    interp::Create_Long_Interp_Report(0);
    ASSERT_EQ(ui_.messages().size(), 1);
    EXPECT_TRUE(ui_.messages().front().prompt.contains(QStringLiteral("could not be written")));
    // The window must not go on showing the earlier report when the new one could not be written.
    EXPECT_TRUE(forms::form<OutputD0>()->RichText1->toPlainText().isEmpty());
}

// ---------------------------------------------------------------- synastry report

TEST_F(InterpReportsTest, SynastryReportOfTheGroupShownEqualsTheDocumentBuiltFromItsSteps)
{
    // The group, its wheel number and the filter must be in place before the report is made,
    // because it reads them from shared state.
    showFullGroup();
    interp::SynchInterp.Synch_Interp_Filter = 0;
    interp::Show_Synch_Interps(0);
    ASSERT_TRUE(kit::isVisible(QStringLiteral("frmDisplaySynchInterps")));
    int count = 0;
    const QString texts = synastryTexts(false, false, &count);
    // Guards against agreement between two documents without texts.
    EXPECT_GT(count, 10);
    EXPECT_TRUE(texts.contains(QStringLiteral("[MIDHEAVEN")) || texts.contains(QStringLiteral("YOUR MIDHEAVEN]")))
        << "the MC's pairs are looked up";
    // The Earth has no geocentric place (its slot once held an earlier chart's heliocentric
    // Earth, and the report paired it).
    EXPECT_FALSE(report("temp_long.rtf").contains(QStringLiteral("EARTH/MOON COMPLEX")));
    EXPECT_TRUE(sameDocument(report("temp_long.rtf"),
        head(QStringLiteral("Geo Longitude Synastry Aspects"), 48, QStringLiteral("08/04/1961"),
            QStringLiteral("03/20/2024"))
            + texts + tail()));
    EXPECT_EQ(kit::findWidget(QStringLiteral("frmDisplaySynchInterps"))->windowTitle(),
        "Synch Longitude Interpretations - Full Romance Compatibility");

    // The same group is shown with heliocentric positions; the argument is remembered, and the
    // report goes to the same file.
    interp::Show_Synch_Interps(1);
    EXPECT_EQ(interp::SynchInterp.Synch_Interp_Helio, 1);
    EXPECT_TRUE(sameDocument(report("temp_long.rtf"),
        head(QStringLiteral("Helio Longitude Synastry Aspects"), 49, QStringLiteral("08/04/1961"),
            QStringLiteral("03/20/2024"))
            + synastryTexts(true, false) + tail()));
    // No heliocentric Sun or Moon among the texts (the introduction names the Sun).
    const QString helioReport = report("temp_long.rtf");
    // Cuts off the head, whose introduction has the example [SUN TRINE YOUR MERCURY] and would be
    // found by the search below.
    const QString helioTexts = helioReport.mid(helioReport.indexOf(QStringLiteral("Helio Longitude Synastry Aspects")));
    // A point can stand first, right after the bracket, or second, after YOUR, so both places are
    // searched for both bodies.
    for (const char* body : { "[SUN ", "YOUR SUN]", "[MOON ", "YOUR MOON]" })
        EXPECT_FALSE(helioTexts.contains(QLatin1String(body))) << body;
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();

    // A group that does not exist gives the head alone.
    synch::WheelPaging.Synch_Number_sgl = 7;
    interp::Show_Synch_Interps(0);
    EXPECT_TRUE(sameDocument(report("temp_long.rtf"),
        head(QStringLiteral("Geo Longitude Synastry Aspects"), 48, QStringLiteral("08/04/1961"),
            QStringLiteral("03/20/2024"))
            + tail()));
}

// Replaces the shipped data file by one whose texts are known to pass or fail the filter, then
// switches filter and revisions from the open viewer's menu.
TEST_F(InterpReportsTest, ViewerFilterAndRevisedTextsRebuildInPlace)
{
    // A geocentric data file of our own: every pair of the group gets a text, every other
    // one holds "=".
    showFullGroup();
    const QString data = interpstore::Interp_Data_File(interpstore::Geo_Long_Set);
    ASSERT_TRUE(QFile::remove(data));
    {
        // Twenty by twenty points with eleven aspects give 4400 entries. Keys are made as the
        // report makes them, so whichever aspect a pair forms has a text.
        interpstore::StringMap map;
        int k = 0;
        for (int t = 1; t <= core::Num_Core_Points; ++t)
            for (int p = 1; p <= core::Num_Core_Points; ++p)
                for (int a = 1; a <= 11; ++a) {
                    const QString key = interpstore::Interp_Key(t, core::Tables.Aspect_Name_Codes[std::size_t(a)], p);
                    // The counter rises before it is tested, so entry 1 is "Rating = 1" and passes
                    // the filter, while entry 2 is "Plain 2" and doesn't.
                    const QString body
                        = ++k % 2 ? QStringLiteral("Rating = %1").arg(k) : QStringLiteral("Plain %1").arg(k);
                    // The heading stays readable and just the body is encrypted. The key takes
                    // part in the encryption, so a text can be read back only under the key it was
                    // stored with.
                    map.SetAt(
                        key, QStringLiteral("[K%1]\r\n").arg(k) + interpstore::Encrypt_Interpretation_Text(body, key));
                }
        map.setFileName(data);
        map.WriteFile();
    }
    // -1 turns the filter on and 0 turns it off.
    interp::SynchInterp.Synch_Interp_Filter = -1;
    interp::Show_Synch_Interps(0);
    QWidget* viewer = kit::findWidget(QStringLiteral("frmDisplaySynchInterps"));
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->windowTitle(), "Synch Longitude Interpretations - Filtered Romance Compatibility");
    int filtered = 0, full = 0;
    // Only the end of the document is compared, since the other tests already cover the head.
    EXPECT_TRUE(report("temp_long.rtf").endsWith(synastryTexts(false, true, &filtered) + tail()));
    synastryTexts(false, false, &full);
    EXPECT_GT(filtered, 3);
    // Fewer texts than without the filter prove that it dropped some, and the check before it that
    // it didn't drop them all.
    EXPECT_LT(filtered, full);
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();

    // A revision of the first text of the full report.
    useMenu("frmDisplaySynchInterps", "mnuFilter");
    EXPECT_EQ(interp::SynchInterp.Synch_Interp_Filter, 0);
    // The same widget pointer shows that the viewer wasn't closed and opened again.
    EXPECT_EQ(kit::findWidget(QStringLiteral("frmDisplaySynchInterps")), viewer) << "rebuilt in place";
    EXPECT_EQ(viewer->windowTitle(), "Synch Longitude Interpretations - Full Romance Compatibility");
    EXPECT_TRUE(report("temp_long.rtf").endsWith(synastryTexts(false, false) + tail()));
    const QString doc = report("temp_long.rtf");
    // The search begins at the section heading, past the title, letterhead and introduction.
    const qsizetype open
        = doc.indexOf(QStringLiteral("\\par ["), doc.indexOf(QStringLiteral("Geo Longitude Synastry")));
    const QString heading = doc.mid(open + 6, doc.indexOf(u']', open) - open - 6);
    const QString file = interp::Revised_Interp_File(heading);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
    // The revision holds an equals sign of its own, so it could also pass the filter.
    writeBytes(file, QByteArray("Mine = better"));
    useMenu("frmDisplaySynchInterps", "mnuUseRevisedInterps");
    EXPECT_EQ(kit::findWidget(QStringLiteral("frmDisplaySynchInterps")), viewer);
    EXPECT_TRUE(report("temp_long.rtf")
                    .contains(NL + QStringLiteral("Mine = better(revised text written by Jo \\{Astro\\})") + NL));

    // A new wheel report uses the stored texts again.
    interp::Show_Synch_Interps(0);
    EXPECT_FALSE(report("temp_long.rtf").contains(QStringLiteral("Mine = better")));

    // Save proposes the synchronization name and shares the longitude report's path.
    interp::SynchInterp.Synch_Interp_Helio = 1;
    // Cancelled, because only what the dialog proposes is of interest here.
    ui_.cancelDialog();
    useMenu("frmDisplaySynchInterps", "mnuSaveAs");
    ASSERT_FALSE(ui_.dialogs().isEmpty());
    EXPECT_EQ(ui_.dialogs().back().dialog.DialogTitle, "Save synch longitude report");
    EXPECT_TRUE(ui_.dialogs().back().dialog.FileName.startsWith(
        QStringLiteral("Synch Helio Longitude Romance Compatibility Report for ")));
    EXPECT_EQ(ui_.dialogs().back().dialog.Filter, "Synch Interpretation Reports (*.txt) | *.txt");
}

} // namespace

namespace {

// Pictures of the three report windows and OutputD0's printout, when CALVORIN_SCREENSHOTS names a folder.
using InterpReportsTestPictures = kit::PictureTest<InterpReportsTest>;

// The grid reports and the synastry viewer are opened one after the other, so the three windows
// stand together when they are pictured.
TEST_F(InterpReportsTestPictures, PicturesOfTheWindowsOnRequest)
{
    const QString dir = kit::pictureFolder();
    kit::trigger(QStringLiteral("mnuInterpsDisplayEditPrintInterps"));
    showFullGroup();
    interp::Show_Synch_Interps(0);
    kit::processEvents();
    for (const char* name : { "OutputD0", "OutputD1", "frmDisplaySynchInterps" })
        EXPECT_TRUE(kit::grab(QLatin1String(name), dir + QStringLiteral("/%1.png").arg(QLatin1String(name))));
    // The PDF target applies to this one print and is reset afterwards.
    kit::setPrinterPdf(dir + QStringLiteral("/OutputD0.pdf"));
    useMenu("OutputD0", "mnuPrintInterps");
    kit::setPrinterPdf(QString());
}

} // namespace
