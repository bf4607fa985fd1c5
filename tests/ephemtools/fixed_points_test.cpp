// Fixed-point ephemerides: the .fix list written by "Save fixed ephem data" made into text
// and binary sets by the editor (one highlighted point) and by the batch (points and
// midpoints), every record holding the point's value; the names of the sets, the line
// reader, and the refusals (no highlight, a short or non-numeric line, unsafe names, no
// selection, a file that cannot be written).
#include "chartdata/ChartFile.h"
#include "chartdata/CurrentChart.h"
#include "core/AppState.h"
#include "engine/EngineState.h"
#include "ephemtools/EphemToolsState.h"
#include "ephemtools/FixedEphems.h"
#include "ephemtools/frmBatch.h"
#include "ephemtools/frmDisplay.h"
#include "ephemtoolscalc/EphemToolsCalcState.h"
#include "platform/ProgramFolder.h"
#include "platform/TextFile.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/RichTextBox.h"
#include "tests/kit/Kit.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace ephemtools;
using namespace ephemtoolscalc;
using namespace dayfiles;

namespace {

// Makes fixed-point sets, in which each day holds the same values, and reads them back line by
// line or record by record. Chart results placed in the shared session are turned into a .fix list
// of names with four numbers. The editor form makes a set of one highlighted name, the batch form
// sets of selected points or midpoints. A complete set is eight text files and four binary files,
// for two series of days. Text files go to the folder in the settings, binary files to the folder
// chosen in a dialog, whose answer must be queued before the click.
constexpr int N = core::Num_Points;

// Keeps copies of the settings, the workshop state and the chart results and computed flags, which
// the tests overwrite in shared objects, and offers helpers to build a .fix list and to read sets
// back.
class FixedTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedSettings_ = core::Settings;
        savedWorkshop_ = Workshop;
        savedResults_ = chartdata::session().Current.Results;
        savedComputed_ = chartdata::session().Current.Computed;
        // The points set straight into the slots count as computed.
        chartdata::session().Current.Computed = engine::everyPointComputed();
        platform::setProgramFolder(dir_.path());
        core::Settings.FIXED_ASCIIFileParsedPathName = dir_.path() + QStringLiteral("/fixed_ascii");
        core::Settings.FIXED_BINARYFileParsedPathName = dir_.path() + QStringLiteral("/fixed_binary");
        core::Settings.DataDirectory = dir_.path() + QStringLiteral("/data/");
        // The folder for text files is not made here, so the text files of a set can appear only
        // if the writing code creates it.
        QDir(dir_.path()).mkpath(QStringLiteral("fixed_binary"));
        QDir(dir_.path()).mkpath(QStringLiteral("fix"));
    }
    void TearDown() override
    {
        core::Settings = savedSettings_;
        Workshop = savedWorkshop_;
        chartdata::session().Current.Results = savedResults_;
        chartdata::session().Current.Computed = savedComputed_;
    }
    // The .fix file "Save fixed ephem data" writes for the natal points given (point, geo
    // longitude, declination, helio longitude, latitude).
    QString saveFixFile(const QString& name, std::initializer_list<std::array<double, 5>> points)
    {
        // Two halves of N flags, all off at first. Point k, counted from 1, has its flags at k - 1
        // and N + k - 1: point 2 sets positions 1 and N + 1.
        QString opts(2 * N, QLatin1Char('0'));
        for (const auto& p : points) {
            const int k = int(p[0]);
            opts[k - 1] = opts[N + k - 1] = QLatin1Char('1');
            // The result slots are indexed by the point number itself, unlike the flags, which are
            // shifted by one.
            chartdata::session().Current.Results.Natal_Geo_Long[k] = p[1];
            chartdata::session().Current.Results.Natal_Geo_Decl[k] = p[2];
            chartdata::session().Current.Results.Natal_Helio_Long[k] = p[3];
            chartdata::session().Current.Results.Natal_Helio_Lat[k] = p[4];
        }
        core::Settings.Geo_Opts = opts;
        const QString path = dir_.path() + QStringLiteral("/fix/") + name;
        // The text is built from the flags and the slots, so its lines follow the point numbers
        // and not the order in which the caller listed them.
        platform::writeFileWhole(path, platform::toSingleByte(chartdata::fixedPointFileText()));
        // Makes this the current .fix file, which an editor opened afterwards loads on its own.
        core::Settings.OutputNameFileFIXFile = path;
        return path;
    }
    QString ascii(const QString& name) const { return dir_.path() + QStringLiteral("/fixed_ascii/") + name; }
    QString binary(const QString& name) const { return dir_.path() + QStringLiteral("/fixed_binary/") + name; }
    // Every line of a text day file, and its count.
    static void expectConstantText(const QString& path, qint64 days, const QString& line)
    {
        const QStringList lines = platform::readTextLines(path);
        ASSERT_EQ(lines.size(), days) << path.toStdString();
        // Counting the lines equal to the expected one and comparing with the number of days
        // proves that no day differs, with one result instead of thousands.
        EXPECT_EQ(lines.count(line), days) << path.toStdString() << " " << lines.first().toStdString();
        EXPECT_TRUE(platform::readFileBytes(path).endsWith("\r\n"));
    }
    // Every record of a binary day file read through the day-file library.
    static void expectConstantBinary(const QString& path, const EphemSeries& series, float angle, float longitude)
    {
        dayfiles::BinaryEphemFile records;
        ASSERT_EQ(dayfiles::readBinaryEphemFile(path, series, records), DayFileStatus::Ok) << path.toStdString();
        // The size is checked too, so bytes after the last record would be noticed.
        ASSERT_EQ(QFileInfo(path).size(), dayfiles::binaryFileBytes(series));
        for (const dayfiles::BinaryEphemRecord& r : records) {
            // The first field holds the declination or latitude plus 100, so -23.1 is stored as
            // 76.9. The sum is made in double and narrowed once because the comparison is exact.
            ASSERT_EQ(r.first, float(double(angle) + 100.0)) << path.toStdString();
            ASSERT_EQ(r.longitude, longitude) << path.toStdString();
        }
    }
    // Highlights text in the editor as a double-click does.
    static void highlight(frmDisplay& w, const QString& word, int occurrence = 0)
    {
        // Occurrences count from 0. The search starts again one character after the previous hit,
        // so occurrence 1 of ".." in a text with "../x" on the first line is the one on the second
        // line.
        const QString text = w.RichText1->Text();
        int at = -1;
        for (int k = 0; k <= occurrence; ++k)
            at = text.indexOf(word, at + 1);
        w.RichText1->setSelStart(at);
        w.RichText1->setSelLength(int(word.size()));
    }

    QTemporaryDir dir_;
    kit::UiScript ui_;
    core::SettingsValues savedSettings_;
    WorkshopState savedWorkshop_;
    engine::ChartResults savedResults_;
    engine::ComputedPoints savedComputed_;
};

TEST_F(FixedTest, FixLinesAreReadInEveryNumberForm)
{
    // The four numbers stand in the order of the line after the name, and they are compared only
    // where ok is true.
    struct Case {
        const char* line;
        bool ok;
        double geoLong, geoDecl, helioLong, helioLat;
    };
    // Quotes and blanks around fields are ignored, and exponents are read. Longitudes are brought
    // into 0 to 360, with 360 itself becoming 0: -10 gives 350, 370 gives 10 and 720.5 gives 0.5.
    const Case cases[] = {
        { "sun,280.1234,-023.1000,100.1234,000.0000", true, 280.1234, -23.1, 100.1234, 0 },
        { "moon,.5,0.5,5E-01,-1e-3", true, 0.5, 0.5, 0.5, -0.001 },
        { " \"mars\" , 1 , 2 , 3 , 4 ", true, 1, 2, 3, 4 },
        { "sun,1,2,3", false, 0, 0, 0, 0 }, // three numbers
        { "sun", false, 0, 0, 0, 0 },
        { "sun,1,2,x,4", false, 0, 0, 0, 0 },
        { "sun,1,2,3,4,5", false, 0, 0, 0, 0 }, // a fifth number
        { "sun,1e39,2,3,4", false, 0, 0, 0, 0 }, // beyond single precision
        { "sun,nan,2,3,4", false, 0, 0, 0, 0 },
        { "sun,,2,3,4", false, 0, 0, 0, 0 },
        // longitudes are angles; declination and latitude are kept as written
        { "node,-10,-2,370,-3", true, 350, -2, 10, -3 },
        { "asc,360,0,720.5,0", true, 0, 0, 0.5, 0 },
    };
    for (const Case& c : cases) {
        FixPoint p;
        QString why;
        ASSERT_EQ(parseFixLine(QString::fromLatin1(c.line), p, &why), c.ok) << c.line;
        if (c.ok) {
            EXPECT_DOUBLE_EQ(p.geoLong, c.geoLong) << c.line;
            EXPECT_DOUBLE_EQ(p.geoDecl, c.geoDecl) << c.line;
            EXPECT_DOUBLE_EQ(p.helioLong, c.helioLong) << c.line;
            EXPECT_DOUBLE_EQ(p.helioLat, c.helioLat) << c.line;
        } else {
            // A refused line has to say why, so that the caller has something to show.
            EXPECT_FALSE(why.isEmpty());
        }
    }
}

TEST_F(FixedTest, ALongitudeJustBelow360IsStoredAsZeroNot360)
{
    // 359.99999999 is below 360 as a double but 360 as a single: every record holds 0.
    FixPoint p;
    // The heliocentric longitude is just below zero, so it wraps to just under 360 and meets the
    // same rounding as the first one. Singles near 360 are about 0.00003 apart, too coarse to hold
    // either value.
    ASSERT_TRUE(parseFixLine(QStringLiteral("sun,359.99999999,1.5,-0.000000001,2"), p, nullptr));
    // Narrows the point to the single-precision values that are checked next.
    holdFixedPoint(p);
    EXPECT_EQ(FixedPoint.Fixed_Geo_Long, 0.0f);
    EXPECT_EQ(FixedPoint.Fixed_Helio_Long, 0.0f);
    EXPECT_EQ(FixedPoint.Fixed_Geo_Decl, 1.5f);
    ASSERT_TRUE(writeFixedTextSet(fixedAsciiSettingFolder(), QStringLiteral("edge"), p, nullptr));
    // A value that is not negative has a blank where the minus sign would stand, hence " 0" and "
    // 1.5" in the text files.
    expectConstantText(ascii(QStringLiteral("edge1750l.eph")), dayfiles::Series_1750.days, QStringLiteral(" 0"));
    expectConstantText(ascii(QStringLiteral("edge1900h.eph")), dayfiles::Series_1900.days, QStringLiteral(" 0"));
    expectConstantText(ascii(QStringLiteral("edge1900d.eph")), dayfiles::Series_1900.days, QStringLiteral(" 1.5"));
}

TEST_F(FixedTest, SetNamesAreBuiltFromTheFileAndPointNamesAndMadeSafe)
{
    // nFix, n1 and n2 are the numbers of characters taken from the file name and the two point
    // names.
    struct Case {
        const char* fix;
        const char* p1;
        const char* p2;
        int nFix, n1, n2;
        bool underscore, midpoint;
        const char* name;
    };
    // "Joh", an underscore, "sun" and "moo" make the first name. Without a midpoint the first
    // point is left out. A point name shorter than its count is used whole, and a short file name
    // may lend its dot, as "Jo." does.
    const Case cases[] = {
        { "John_12251990.fix", "sun", "moon", 3, 3, 3, true, true, "Joh_sunmoo" },
        { "John_12251990.fix", "sun", "moon", 3, 3, 3, true, false, "Joh_moo" },
        { "John_12251990.fix", "sun", "moon", 1, 2, 1, false, true, "Jsum" },
        { "Jo.fix", "s", "moon", 3, 3, 3, true, true, "Jo._smoo" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(fixedBatchName(QString::fromLatin1(c.fix), QString::fromLatin1(c.p1), QString::fromLatin1(c.p2),
                      c.nFix, c.n1, c.n2, c.underscore, c.midpoint),
            QString::fromLatin1(c.name))
            << c.name;

    // Separators and characters such as a colon or an asterisk become underscores, double dots are
    // removed and outer blanks are cut. An empty result means that there is no usable name, which
    // the callers must refuse.
    const std::pair<const char*, const char*> safe[] = {
        { "sun", "sun" },
        { "../../etc/x", "__etc_x" },
        { "a/b\\c", "a_b_c" },
        { "..", "" },
        { " .. ", "" },
        { "", "" },
        { "part:of*fortune?", "part_of_fortune_" },
        { " moon ", "moon" },
    };
    for (const auto& [text, name] : safe)
        EXPECT_EQ(fixedSafeName(QString::fromLatin1(text)), QString::fromLatin1(name)) << text;
}

TEST_F(FixedTest, EditorMakesTheSetOfTheHighlightedPoint)
{
    saveFixFile(
        QStringLiteral("John_12251990.fix"), { { 1, 280.1234, -23.1, 100.1234, 0 }, { 2, 12.5, 3.25, 40.75, -1.5 } });
    // The editor reads the current .fix file while it is built, so the list must be saved before
    // this line.
    frmDisplay w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral(".fix file - John_12251990.fix"));
    ASSERT_TRUE(w.RichText1->Text().startsWith(QStringLiteral("sun,280.1234,-023.1000,100.1234,000.0000")));

    highlight(w, QStringLiteral("sun"));
    // Just the folder of this answer is used; the files take their names from the highlighted
    // point.
    ui_.answerFileDialog(binary(QStringLiteral("auto_name.eph")));
    w.cmdCreateFixedEphems->click();
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
    EXPECT_EQ(FixedPoint.Fixed_Geo_Decl, -23.1f);

    // The 1900 series has 54788 days and the 1750 series 54786, so the expected count depends on
    // the year in the name.
    expectConstantText(ascii(QStringLiteral("sun1900d.eph")), 54788, QStringLiteral("-23.1"));
    expectConstantText(ascii(QStringLiteral("sun1900l.eph")), 54788, QStringLiteral(" 280.1234"));
    expectConstantText(ascii(QStringLiteral("sun1750lat.eph")), 54786, QStringLiteral(" 0"));
    expectConstantText(ascii(QStringLiteral("sun1750h.eph")), 54786, QStringLiteral(" 100.1234"));
    // A geocentric file pairs the declination with the geocentric longitude, a heliocentric one
    // the latitude with the heliocentric longitude.
    expectConstantBinary(binary(QStringLiteral("sun1900geo.eph")), dayfiles::Series_1900, -23.1f, 280.1234f);
    expectConstantBinary(binary(QStringLiteral("sun1750geo.eph")), dayfiles::Series_1750, -23.1f, 280.1234f);
    expectConstantBinary(binary(QStringLiteral("sun1900helio.eph")), dayfiles::Series_1900, 0.0f, 100.1234f);
    expectConstantBinary(binary(QStringLiteral("sun1750helio.eph")), dayfiles::Series_1750, 0.0f, 100.1234f);
    EXPECT_EQ(core::Settings.FIXED_BINARYFileParsedPathName, dir_.path() + QStringLiteral("/fixed_binary"));
    // The editor leaves the data directory pointing at the text files, with a slash at the end.
    // The batch puts the old directory back instead.
    EXPECT_EQ(core::Settings.DataDirectory, dir_.path() + QStringLiteral("/fixed_ascii/"));

    // A cancelled folder dialog leaves the text files and makes no binary files.
    highlight(w, QStringLiteral("mercury"));
    ui_.cancelDialog();
    w.cmdCreateFixedEphems->click();
    // The text set is written before the folder for the binary files is asked for, which is why it
    // is there after a cancelled dialog.
    expectConstantText(ascii(QStringLiteral("mercury1900h.eph")), 54788, QStringLiteral(" 40.75"));
    EXPECT_FALSE(QFileInfo::exists(binary(QStringLiteral("mercury1900geo.eph"))));
}

TEST_F(FixedTest, EditorRefusesMissingHighlightsBadLinesAndUnsafeNames)
{
    saveFixFile(QStringLiteral("a.fix"), { { 1, 280, -23, 100, 0 } });
    frmDisplay w;
    // A folder that does not exist yet lists as empty, so this works before the first set is
    // written.
    const auto written = [this] { return QDir(dir_.path() + QStringLiteral("/fixed_ascii")).entryList(QDir::Files); };

    w.RichText1->setSelStart(3);
    // A caret inside the first word is not enough; the editor needs a selection of some length.
    w.RichText1->setSelLength(0);
    w.cmdCreateFixedEphems->click();
    ASSERT_EQ(ui_.messages().size(), 1);
    EXPECT_EQ(ui_.messages()[0].title, QStringLiteral("No planet selected"));
    EXPECT_EQ(ui_.messages()[0].prompt, QStringLiteral("You did not highlight a planet. Please do so."));

    // A short line and a line with a word for a number: a message, nothing written.
    for (const char* text : { "sun,1,2,3", "sun,1,two,3,4", "sun" }) {
        ui_.clear();
        w.RichText1->setText(QString::fromLatin1(text));
        highlight(w, QStringLiteral("sun"));
        w.cmdCreateFixedEphems->click();
        ASSERT_EQ(ui_.messages().size(), 1) << text;
        EXPECT_EQ(ui_.messages()[0].title, QStringLiteral("Line not usable"));
        // The line is read before any file is opened, so a bad one leaves nothing half made.
        EXPECT_TRUE(written().isEmpty()) << text;
    }

    // A highlight that climbs out of the folder is kept inside it; ".." alone is refused.
    ui_.clear();
    w.RichText1->setText(QStringLiteral("../x,1,2,3,4\r\n..,1,2,3,4"));
    highlight(w, QStringLiteral("../x"));
    // The dialog is cancelled to keep this case to the text files.
    ui_.cancelDialog();
    w.cmdCreateFixedEphems->click();
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
    EXPECT_TRUE(QFileInfo::exists(ascii(QStringLiteral("_x1900l.eph"))));
    // Nothing was written one folder up, where "../x" would have led.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList());
    highlight(w, QStringLiteral(".."), 1);
    w.cmdCreateFixedEphems->click();
    ASSERT_EQ(ui_.messages().size(), 1);
    // Still the eight files of the "_x" set, four suffixes for two series: the refused highlight
    // added none.
    EXPECT_EQ(written().size(), 8);
}

TEST_F(FixedTest, EditorLoadsAndSavesTheListAsPlainText)
{
    const QString first = saveFixFile(QStringLiteral("a.fix"), { { 1, 280, -23, 100, 0 } });
    frmDisplay w;
    w.RichText1->setText(QStringLiteral("sun,1,2,3,4\nmoon,5,6,7,8\n"));
    const QString second = dir_.path() + QStringLiteral("/fix/b.fix");
    ui_.answerFileDialog(second);
    w.cmdSaveAsFile->click();
    // The editor text has bare line feeds, and the file gets CR LF.
    EXPECT_EQ(platform::readFileBytes(second), QByteArray("sun,1,2,3,4\r\nmoon,5,6,7,8\r\n"));
    // Saving under another name makes that file the current one, in the setting and in the window
    // title.
    EXPECT_EQ(core::Settings.OutputNameFileFIXFile, second);
    EXPECT_EQ(w.windowTitle(), QStringLiteral(".fix File - b.fix"));
    ASSERT_FALSE(ui_.dialogs().isEmpty());
    EXPECT_EQ(ui_.dialogs().last().dialog.DialogTitle, QStringLiteral("Save .fix file data"));

    // Loading the first file replaces the edited text, which shows that saving elsewhere did not
    // touch it.
    ui_.answerFileDialog(first);
    w.cmdLoadFile->click();
    EXPECT_TRUE(w.RichText1->Text().startsWith(QStringLiteral("sun,280.0000,-023.0000")));
    EXPECT_EQ(ui_.dialogs().last().dialog.DialogTitle, QStringLiteral("Load .fix file data"));
}

TEST_F(FixedTest, BatchMakesMidpointAndSinglePointSets)
{
    // In point order: sun at 350 / +20, mercury, venus, moon at 10 / +5.
    saveFixFile(QStringLiteral("John_12251990.fix"),
        { { 1, 350, 20, 170, 0 }, { 4, 10, 5, 200, 1 }, { 2, 10, -10, 190, -2 }, { 3, 100, 0, 300, 3 } });
    frmBatch w;
    ui_.answerFileDialog(core::Settings.OutputNameFileFIXFile);
    w.cmdLoadFile->click();
    // Both lists hold the points in file order: sun 0, mercury 1, venus 2, moon 3.
    ASSERT_EQ(w.lst_p1->ListCount(), 4);
    EXPECT_EQ(w.lst_p2->List(3), QStringLiteral("moon"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral(".fix File - John_12251990.fix"));

    // Midpoints of the sun with the moon.
    w.lst_p1->setListIndex(0);
    // The left list gives the one partner of the midpoints, and the right list may have several
    // points selected.
    w.lst_p2->setSelected(3, true);
    ui_.answerFileDialog(binary(QStringLiteral("auto_name.eph")));
    w.cmdCreateFixedBinaryEphems->click();
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
    EXPECT_EQ(w.Label1->text(), QStringLiteral("Done"));
    const QString mp = QStringLiteral("Joh_sunmoo");
    expectConstantText(ascii(mp + QStringLiteral("1900l.eph")), 54788, QStringLiteral(" 0"));
    expectConstantText(ascii(mp + QStringLiteral("1750d.eph")), 54786, QStringLiteral(" 12.5"));
    // The midpoint of 350 and 10 is taken across zero and is 0, not 180. The declination is (20 +
    // 5) / 2 = 12.5.
    expectConstantBinary(binary(mp + QStringLiteral("1900geo.eph")), dayfiles::Series_1900, 12.5f, 0.0f);
    // Heliocentric: the longitude is (170 + 200) / 2 = 185 and the latitude (0 + 1) / 2 = 0.5.
    expectConstantBinary(binary(mp + QStringLiteral("1750helio.eph")), dayfiles::Series_1750, 0.5f, 185.0f);
    EXPECT_EQ(core::Settings.DataDirectory, dir_.path() + QStringLiteral("/data/")); // put back

    // Single points: three sets, whatever lst_p1 holds.
    w.optEphemType[0]->setValue(true);
    w.lst_p1->setListIndex(3);
    for (int k : { 0, 1, 2 })
        w.lst_p2->setSelected(k, true);
    // The moon is still selected from the midpoint run and has to be taken out by hand.
    w.lst_p2->setSelected(3, false);
    w.chk_Underscore->setValue(0);
    // One letter of the file name and no underscore: "J" followed by "sun" gives "Jsun".
    w.optAbbrev_1[0]->setValue(true);
    ui_.answerFileDialog(binary(QStringLiteral("auto_name.eph")));
    w.cmdCreateFixedBinaryEphems->click();
    // The selected list positions 0, 1 and 2 stand from entry 1 on, after a leading "0".
    EXPECT_EQ(Workshop.Selected_Files,
        (QStringList { QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2") }));
    expectConstantBinary(binary(QStringLiteral("Jsun1900geo.eph")), dayfiles::Series_1900, 20.0f, 350.0f);
    expectConstantBinary(binary(QStringLiteral("Jmer1750geo.eph")), dayfiles::Series_1750, -10.0f, 10.0f);
    expectConstantBinary(binary(QStringLiteral("Jven1900helio.eph")), dayfiles::Series_1900, 3.0f, 300.0f);
    EXPECT_FALSE(QFileInfo::exists(binary(QStringLiteral("Jmoo1900geo.eph"))));
}

TEST_F(FixedTest, BatchRefusesAMissingSelectionAndReloadsWhole)
{
    saveFixFile(QStringLiteral("a.fix"), { { 1, 350, 20, 170, 0 }, { 2, 10, 5, 200, 1 } });
    frmBatch w;
    ui_.answerFileDialog(core::Settings.OutputNameFileFIXFile);
    w.cmdLoadFile->click();
    w.lst_p2->setSelected(1, true);
    // Midpoints are the type in force when the form opens, and they need a point from the left
    // list, where nothing is chosen.
    w.cmdCreateFixedBinaryEphems->click();
    EXPECT_EQ(w.Label1->text(), QStringLiteral("You did not select any planets in the left listbox. Start again."));
    // The selection is checked before the folder is asked for, so no answer is queued for such a
    // dialog.
    EXPECT_TRUE(ui_.dialogs().size() == 1); // the load dialog only: no folder dialog
    EXPECT_FALSE(QDir(dir_.path() + QStringLiteral("/fixed_ascii")).exists()
        && !QDir(dir_.path() + QStringLiteral("/fixed_ascii")).entryList(QDir::Files).isEmpty());

    // A second list replaces the first one whole.
    saveFixFile(QStringLiteral("b.fix"), { { 3, 10, -10, 190, -2 } });
    core::Settings.Geo_Opts.fill(QLatin1Char('0'));
    const QString b = dir_.path() + QStringLiteral("/fix/b.fix");
    platform::writeFileWhole(b, QByteArray("venus,1,2,3,4\r\n"));
    ui_.answerFileDialog(b);
    w.cmdLoadFile->click();
    ASSERT_EQ(w.lst_p1->ListCount(), 1);
    EXPECT_EQ(w.lst_p2->List(0), QStringLiteral("venus"));
    // The stored points are replaced together with the lists; had they been added to, there would
    // be three.
    EXPECT_EQ(w.Fix_Points().size(), 1u);
}

TEST_F(FixedTest, ASetFileThatCannotBeWrittenStopsTheBatch)
{
    saveFixFile(QStringLiteral("a.fix"), { { 1, 350, 20, 170, 0 }, { 2, 10, 5, 200, 1 }, { 3, 1, 2, 3, 4 } });
    // A folder standing where the second set's declination file must go.
    QDir(dir_.path()).mkpath(QStringLiteral("fixed_ascii/a.f_mer1750d.eph"));
    // With the form's own settings a name is three characters of the file, an underscore and three
    // of the point. "a.fix" and "mercury" give "a.f_mer", the name that the blocking folder uses.
    frmBatch w;
    ui_.answerFileDialog(core::Settings.OutputNameFileFIXFile);
    w.cmdLoadFile->click();
    w.optEphemType[0]->setValue(true);
    w.lst_p2->setSelected(0, true);
    w.lst_p2->setSelected(1, true);
    w.lst_p2->setSelected(2, true);
    ui_.answerFileDialog(binary(QStringLiteral("auto_name.eph")));
    w.cmdCreateFixedBinaryEphems->click();
    ASSERT_EQ(ui_.messages().size(), 1) << ui_.messageLog().toStdString();
    EXPECT_TRUE(ui_.messages()[0].prompt.contains(QStringLiteral("a.f_mer1750d.eph")));
    // Sets are finished one after another, text and binary together, so the first is complete when
    // the second fails and the third is not begun.
    EXPECT_TRUE(QFileInfo::exists(binary(QStringLiteral("a.f_sun1900geo.eph"))));
    EXPECT_FALSE(QFileInfo::exists(ascii(QStringLiteral("a.f_ven1750l.eph"))));
    // A stopped batch must not look like a finished one.
    EXPECT_NE(w.Label1->text(), QStringLiteral("Done"));
}

// Points whose set would have no usable file name are listed together when the batch
// ends (a box per point stopped it before); the other points' sets are made.
TEST_F(FixedTest, PointsWithoutAUsableNameAreListedOnceAndTheOthersMade)
{
    // ".x.fix" abbreviated to "." and a point name of "..." make "....", which is no name.
    const QString fix = dir_.path() + QStringLiteral("/fix/.x.fix");
    // Three characters of "...y" are "..." as well, so the second and the third point both end up
    // as "....".
    platform::writeFileWhole(fix, QByteArray("sun,350,20,170,0\r\n...,1,2,3,4\r\n...y,5,6,7,8\r\n"));
    frmBatch w;
    ui_.answerFileDialog(fix);
    w.cmdLoadFile->click();
    ASSERT_EQ(w.lst_p2->ListCount(), 3);
    w.optEphemType[0]->setValue(true);
    w.optAbbrev_1[0]->setValue(true);
    w.chk_Underscore->setValue(0);
    for (int k : { 0, 1, 2 })
        w.lst_p2->setSelected(k, true);
    ui_.answerFileDialog(binary(QStringLiteral("auto_name.eph")));
    w.cmdCreateFixedBinaryEphems->click();
    ASSERT_EQ(ui_.messages().size(), 1) << ui_.messageLog().toStdString();
    // The two points appear in one message, in list order and separated by CR LF, under their full
    // names and not the abbreviations.
    EXPECT_EQ(ui_.messages()[0].prompt,
        QStringLiteral("The point ... gives no usable file name; no set was made for it.\r\n"
                       "The point ...y gives no usable file name; no set was made for it."));
    EXPECT_EQ(ui_.messages()[0].title, QStringLiteral("No file name"));
    // A single leading dot is accepted in a name, so the sun's set is made as ".sun".
    expectConstantBinary(binary(QStringLiteral(".sun1900geo.eph")), dayfiles::Series_1900, 20.0f, 350.0f);
    // Points left out for their names do not count as a failure of the batch.
    EXPECT_EQ(w.Label1->text(), QStringLiteral("Done"));
}

} // namespace
