// The chart file: the seven-line layout byte for byte, writing and reading back every
// field and point flag, the reader's modes and failures, the save and open dialogs, and
// the fixed-point file's name and lines.
#include "InputDFixture.h"
#include "chartdata/ChartDataState.h"
#include "chartdata/ChartFile.h"
#include "chartdata/CurrentChart.h"
#include "chartfiles/ChartFilesState.h"
#include "core/AppState.h"
#include "engine/EngineState.h"
#include "platform/TextFile.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/TextBox.h"

#include <QDir>
#include <QFile>

using chartdata_test::InputDTest;

namespace {

// Settings.Geo_Opts holds 2 * N characters, '0' or '1': the first N are the natal points and the
// next N the transit points. Points are numbered from 1, so point p sits at index p - 1 and again
// at N + p - 1.
constexpr int N = core::Num_Points;

// The chart of the layout example: Jones, 17 May 1960, 3:30 P.M., zone 5, New York at
// 73°59' W 40°46' N; transit Smith, 5 Mar 2024, 9:07 A.M., zone -1, Paris at 2°30' E 33°30' S.
void fillExample(chartdata::InputD* w)
{
    // The tests below change a few fields on top of these values and compare against the literal
    // text in kExampleFile, so a value changed here must change there too.
    w->txtName->setText(QStringLiteral("Jones"));
    w->txtYear->setText(QStringLiteral("1960"));
    w->txtMonth->setText(QStringLiteral("5"));
    w->txtDay->setText(QStringLiteral("17"));
    w->txtBirthHour->setText(QStringLiteral("3"));
    // The hour box holds a 12-hour value and this button supplies the half of the day: 3 with PM
    // reaches the file as 15.
    w->optPM->setValue(true);
    w->txtBirthMinute->setText(QStringLiteral("30"));
    w->txtTZ->setText(QStringLiteral("5"));
    w->txtPlace->setText(QStringLiteral("New York"));
    w->txtLongDeg->setText(QStringLiteral("73"));
    w->txtLongMin->setText(QStringLiteral("59"));
    w->optWest->setValue(true);
    w->txtLatDeg->setText(QStringLiteral("40"));
    w->txtLatMin->setText(QStringLiteral("46"));
    w->optNorth->setValue(true);

    w->txtDiurnalName->setText(QStringLiteral("Smith"));
    w->txtDiurnalYear->setText(QStringLiteral("2024"));
    w->txtDiurnalMonth->setText(QStringLiteral("3"));
    w->txtDiurnalDay->setText(QStringLiteral("5"));
    w->txtDiurnalHour->setText(QStringLiteral("9"));
    w->optDiurnalAM->setValue(true);
    w->txtDiurnalMinute->setText(QStringLiteral("7"));
    // Zones carry a sign: -1 here and 5 for the New York chart, written to the file just as typed.
    w->txtDiurnalTZ->setText(QStringLiteral("-1"));
    w->txtDiurnalPlace->setText(QStringLiteral("Paris"));
    w->txtDiurnalLongDeg->setText(QStringLiteral("2"));
    w->txtDiurnalLongMin->setText(QStringLiteral("30"));
    // East and south become negative numbers in the file, west and north positive ones: 2°30' E is
    // -2.5 and 33°30' S is -33.5, while 73°59' W stays above zero.
    w->optDiurnalEast->setValue(true);
    w->txtDiurnalLatDeg->setText(QStringLiteral("33"));
    w->txtDiurnalLatMin->setText(QStringLiteral("30"));
    w->optDiurnalSouth->setValue(true);
}

// Items start on 14-character columns. "Jones" with its quotes takes 7 characters, so 7 spaces
// follow before 1960. Some items, such as the 0 after the minutes, also keep a column for the sign
// and a space after the digits; the dates, zones and coordinates do not. The spacing and the last
// digit of 73.98334 are part of the expected bytes, so a change in padding or rounding fails the
// layout test.
const char* const kExampleFile
    = "\"Jones\"       1960          5             17            15            30             0            5     "
      "         1             0 \r\n"
      "\"New York\"    73.98334      40.76667       0             0 \r\n"
      " 99            99            3             1             1             1            False\r\n"
      " 0             0             0             1             0 \r\n"
      "\"Smith\"       2024          3             5             9             7              0            -1\r\n"
      "\"Paris\"       -2.5          -33.5\r\n"
      " 0             1 \r\n";

// Geo_Opts with exactly these natal points selected (and the same transit points).
void selectPoints(std::initializer_list<int> points)
{
    // Starting from all zeros makes each call replace the whole selection, so selectPoints({})
    // switches every point off. Numbers in the list must lie in 1..N.
    QString opts(2 * N, QLatin1Char('0'));
    for (int p : points)
        opts[p - 1] = opts[N + p - 1] = QLatin1Char('1');
    core::Settings.Geo_Opts = opts;
}

// Writes whatever InputD shows at the moment of the call. A failed write is recorded by
// EXPECT_TRUE, which does not stop the test, so callers still receive the text produced so far.
QString writeInputD()
{
    platform::TextWriter out;
    EXPECT_TRUE(chartdata::Write_OPT_File(out));
    return out.content();
}

// True when the text was read whole.
bool readInto(const QString& text, std::int16_t mode)
{
    // A new reader for each call starts at the beginning of the text, so the same string can be
    // read again in several modes.
    platform::TextReader in(text);
    return chartdata::Read_OPT_File(in, mode);
}

// Every chart field of InputD, one "name=value" per field.
QStringList chartFields(chartdata::InputD* w)
{
    // Yields a snapshot that two reads can be compared by. Text boxes that are not part of the
    // chart, such as the orbs and harmonics, are left out by name; option buttons are all taken,
    // as 1 or 0.
    QStringList fields;
    for (auto* t : w->findChildren<platform::ui::TextBox*>()) {
        const QString n = t->objectName();
        if (n.startsWith(QLatin1String("txt")) && !n.startsWith(QLatin1String("txtOrb"))
            && n != QLatin1String("txtDelta") && n != QLatin1String("txtNatTran")
            && n != QLatin1String("txtTraditionalHarmonic") && n != QLatin1String("txtVeskianLens"))
            fields << n + u'=' + t->text();
    }
    for (auto* o : w->findChildren<platform::ui::OptionButton*>())
        fields << o->objectName() + u'=' + (o->Value() ? u'1' : u'0');
    // Sorting makes the comparison independent of the order in which findChildren returns the
    // widgets.
    fields.sort();
    return fields;
}

} // namespace

// Fixture that gives each test the InputD window, a clean chart-file state and a known point
// selection. The settings and file state are globals, so without this a test would see what the
// one before it left behind.
class ChartFileTest : public InputDTest {
protected:
    void SetUp() override
    {
        InputDTest::SetUp();
        // Taken after the base set-up, so TearDown puts back the settings as that set-up left
        // them.
        savedSettings_ = core::Settings;
        chartfiles::ChartFile = {};
        chartdata::ChartFileDirs = {};
        selectPoints({ 1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12 });
    }
    void TearDown() override
    {
        // Restored before the base class tears down, the reverse of the order in SetUp.
        core::Settings = savedSettings_;
        InputDTest::TearDown();
    }
    core::SettingsValues savedSettings_;
};

TEST_F(ChartFileTest, ExampleChartIsWrittenInTheSevenLineLayout)
{
    // The point selection comes from SetUp; together with these fields it fixes every byte that is
    // compared.
    fillExample(input_);
    EXPECT_EQ(writeInputD(), QString::fromLatin1(kExampleFile));
}

TEST_F(ChartFileTest, WrittenChartReadsBackIntoEveryFieldAndFlag)
{
    // The cases cover the turns of the conversion: 12 A.M. is hour 0 and 12 P.M. is hour 12. A
    // place below one degree, such as 0°59', must keep its minutes: a decimal cut short of 59/60
    // gives just under 59 when multiplied by 60, so dropping the fraction would show 58.
    struct Case {
        const char* hour;
        bool pm;
        const char *longDeg, *longMin;
        bool east;
        const char *latDeg, *latMin;
        bool south;
    } cases[] = {
        { "3", true, "73", "59", false, "40", "46", false },
        { "12", false, "2", "30", true, "51", "30", true },
        { "12", true, "0", "1", false, "0", "59", false },
        { "9", false, "179", "0", true, "66", "0", true },
    };
    for (const auto& c : cases) {
        // The window keeps its contents between cases, so each one starts again from the full
        // example before its own values go in.
        fillExample(input_);
        input_->txtBirthHour->setText(QString::fromLatin1(c.hour));
        (c.pm ? input_->optPM : input_->optAM)->setValue(true);
        input_->txtLongDeg->setText(QString::fromLatin1(c.longDeg));
        input_->txtLongMin->setText(QString::fromLatin1(c.longMin));
        (c.east ? input_->optEast : input_->optWest)->setValue(true);
        input_->txtLatDeg->setText(QString::fromLatin1(c.latDeg));
        input_->txtLatMin->setText(QString::fromLatin1(c.latMin));
        (c.south ? input_->optSouth : input_->optNorth)->setValue(true);
        // Takes in the points that the default selection leaves out, 18 and 19 among them, which
        // share one flag in the file.
        selectPoints({ 4, 12, 13, 18, 19, 20 });
        // The snapshot must be taken before the scrambling below, since it is both the expected
        // result and the list of boxes to scramble.
        const QStringList before = chartFields(input_);
        const QString file = writeInputD();

        // Scramble every field and flag, then read the file back.
        for (auto* t : input_->findChildren<platform::ui::TextBox*>())
            if (before.contains(t->objectName() + u'=' + t->text()))
                t->setText(QStringLiteral("7"));
        (c.pm ? input_->optAM : input_->optPM)->setValue(true);
        (c.east ? input_->optWest : input_->optEast)->setValue(true);
        (c.south ? input_->optNorth : input_->optSouth)->setValue(true);
        // The example's transit chart has AM, East and South, so these are the opposite choices
        // and only the read can turn them back.
        input_->optDiurnalPM->setValue(true);
        input_->optDiurnalWest->setValue(true);
        input_->optDiurnalNorth->setValue(true);
        // With the selection empty, each '1' checked after the read must have been set by it.
        selectPoints({});
        EXPECT_TRUE(readInto(file, 0));
        EXPECT_EQ(chartFields(input_), before) << file.toStdString();
        // Only the natal half of the string is checked here, at index p - 1.
        const QString& opts = core::Settings.Geo_Opts;
        for (int p : { 4, 12, 13, 18, 19, 20 })
            EXPECT_EQ(opts.at(p - 1), QLatin1Char('1')) << "point " << p;
    }
}

TEST_F(ChartFileTest, ReadingZeroAndWestZeroCoordinates)
{
    // Hour items 0, 12 and 23; -0.0 reads as West; 40.76667 as 40°46'; 51.5 as 51°30'.
    struct Case {
        int hourItem;
        const char* hour;
        bool pm;
    } cases[] = { { 0, "12", false }, { 12, "12", true }, { 23, "11", true } };
    for (const auto& c : cases) {
        // Items are parted by single spaces here, so the reader must go by separators and not by
        // the 14-character columns that the writer produces.
        const QString file
            = QStringLiteral("\"A\" 2000 1 2 %1 5 0 5 1 0\r\n\"P\" -0.0 40.76667 0 0\r\n").arg(c.hourItem)
            + QStringLiteral(
                "99 99 3 1 1 1 False\r\n0 0 0 0 0\r\n\"B\" 2001 2 3 0 0 0 0\r\n\"Q\" 51.5 -51.5\r\n0 1\r\n");
        EXPECT_TRUE(readInto(file, 0));
        EXPECT_EQ(input_->txtBirthHour->text(), QString::fromLatin1(c.hour)) << c.hourItem;
        EXPECT_EQ(input_->optPM->Value(), c.pm) << c.hourItem;
        EXPECT_TRUE(input_->optWest->Value());
        EXPECT_EQ(input_->txtLongDeg->text(), QStringLiteral("0"));
        EXPECT_EQ(input_->txtLongMin->text(), QStringLiteral("0"));
        EXPECT_EQ(input_->txtLatDeg->text(), QStringLiteral("40"));
        EXPECT_EQ(input_->txtLatMin->text(), QStringLiteral("46"));
        // The transit place has 51.5 and -51.5: the positive longitude is west with 0.5 * 60 = 30
        // minutes, and the negative latitude is south.
        EXPECT_EQ(input_->txtDiurnalLongDeg->text(), QStringLiteral("51"));
        EXPECT_EQ(input_->txtDiurnalLongMin->text(), QStringLiteral("30"));
        EXPECT_TRUE(input_->optDiurnalSouth->Value());
        // The transit hour is 0 in the file and must pass through the same 12-hour conversion as
        // the natal one.
        EXPECT_EQ(input_->txtDiurnalHour->text(), QStringLiteral("12"));
        EXPECT_TRUE(input_->optDiurnalAM->Value());
    }
}

TEST_F(ChartFileTest, McAloneIsWrittenAsTheAngleFlagAndReadAsBothAngles)
{
    fillExample(input_);
    selectPoints({ 19 });
    const QString file = writeInputD();
    EXPECT_TRUE(file.contains(QStringLiteral("\r\n 0             1             0             0             0 \r\n")))
        << file.toStdString();
    selectPoints({});
    readInto(file, 0);
    // Index 17 is point 18 and index 18 is point 19.
    EXPECT_EQ(core::Settings.Geo_Opts.at(17), QLatin1Char('1'));
    EXPECT_EQ(core::Settings.Geo_Opts.at(18), QLatin1Char('1'));
}

TEST_F(ChartFileTest, ModesChooseWhatIsRead)
{
    fillExample(input_);
    const QString file = writeInputD();
    // Another transit chart on screen: mode 5 keeps every transit field.
    input_->txtName->setText(QStringLiteral("Other"));
    input_->txtDiurnalName->setText(QStringLiteral("Kept"));
    input_->txtDiurnalYear->setText(QStringLiteral("1999"));
    input_->txtDiurnalPlace->setText(QStringLiteral("Here"));
    input_->optDiurnalWest->setValue(true);
    // Taken after the transit fields were changed, so it holds the values that mode 5 has to leave
    // alone.
    const QStringList before = chartFields(input_);
    EXPECT_TRUE(readInto(file, 5));
    EXPECT_EQ(input_->txtName->text(), QStringLiteral("Jones"));
    // Transit controls are told apart by "Diurnal" in their object names. Both lists come from
    // sorted snapshots and can be compared directly.
    QStringList transitBefore, transitAfter;
    for (const QString& f : before)
        if (f.contains(QLatin1String("Diurnal")))
            transitBefore << f;
    for (const QString& f : chartFields(input_))
        if (f.contains(QLatin1String("Diurnal")))
            transitAfter << f;
    EXPECT_EQ(transitAfter, transitBefore);

    // A target window that is not open, or a mode outside 0..5, fails the read.
    for (std::int16_t mode : { std::int16_t(1), std::int16_t(2), std::int16_t(3), std::int16_t(6), std::int16_t(-1) }) {
        // Reset on each pass, so the check after the read shows that a refused mode leaves the
        // name in InputD untouched.
        input_->txtName->setText(QStringLiteral("Other"));
        EXPECT_FALSE(readInto(file, mode)) << mode;
        EXPECT_EQ(input_->txtName->text(), QStringLiteral("Other")) << mode;
    }
}

TEST_F(ChartFileTest, FileEndingAfterTheFlagsSetsTheNatalDataThenFails)
{
    fillExample(input_);
    const QString whole = writeInputD();
    const QString head = whole.section(QStringLiteral("\r\n"), 0, 3) + QStringLiteral("\r\n");
    input_->txtName->setText(QStringLiteral("Other"));
    input_->txtDiurnalName->setText(QStringLiteral("Kept"));
    selectPoints({});
    // The read does not roll back: the natal fields and points are already in place when the
    // transit lines turn out to be missing, and the transit fields keep their old values.
    EXPECT_FALSE(readInto(head, 0));
    EXPECT_EQ(input_->txtName->text(), QStringLiteral("Jones"));
    EXPECT_EQ(input_->txtDiurnalName->text(), QStringLiteral("Kept"));
    EXPECT_EQ(core::Settings.Geo_Opts.at(11), QLatin1Char('1')); // Chiron, from line 4

    // A next read that succeeds clears the flag.
    EXPECT_TRUE(readInto(whole, 0));
}

TEST_F(ChartFileTest, PassThroughNumbersAreKeptFromTheLastRead)
{
    fillExample(input_);
    QString file = writeInputD();
    file.replace(QStringLiteral("40.76667       0             0 "), QStringLiteral("40.76667       3             -7 "));
    readInto(file, 0);
    EXPECT_EQ(chartfiles::ChartFile.OPT_Pass_Through[0], 3);
    EXPECT_EQ(chartfiles::ChartFile.OPT_Pass_Through[1], -7);
    // The two numbers go back out in the same place. The minus sign of -7 takes the column that a
    // positive number leaves blank, so there is one space fewer before it than in the text that
    // was read.
    EXPECT_TRUE(writeInputD().contains(QStringLiteral("40.76667       3            -7 \r\n")));
}

TEST_F(ChartFileTest, EmptyNumberFieldsAndQuotesStayReadable)
{
    fillExample(input_);
    // The comma must not split the name into two items. Double quotes enclose text in the file, so
    // those inside a name are written as single quotes and come back that way.
    input_->txtName->setText(QStringLiteral("Jo \"JJ\" Jones, Jr"));
    input_->txtPlace->setText(QStringLiteral("\"Big\" Apple"));
    // An empty number box has to be written as a number. If its item were missing, the reader
    // would take the next one in its place and everything after it would shift.
    input_->txtTZ->setText(QString());
    input_->txtDiurnalMinute->setText(QString());
    input_->txtLatDeg->setText(QString());
    const QString file = writeInputD();
    input_->txtName->setText(QStringLiteral("x"));
    // Non-zero values go in first, so the zeros checked below must come from the file.
    input_->txtTZ->setText(QStringLiteral("9"));
    input_->txtDiurnalMinute->setText(QStringLiteral("9"));
    EXPECT_TRUE(readInto(file, 0)) << file.toStdString();
    EXPECT_EQ(input_->txtName->text(), QStringLiteral("Jo 'JJ' Jones, Jr"));
    EXPECT_EQ(input_->txtPlace->text(), QStringLiteral("'Big' Apple"));
    EXPECT_EQ(input_->txtTZ->text(), QStringLiteral("0"));
    EXPECT_EQ(input_->txtDiurnalMinute->text(), QStringLiteral("0"));
    EXPECT_EQ(input_->txtLatDeg->text(), QStringLiteral("0"));
    // Empty degrees count as 0 and the 46 minutes are still kept.
    EXPECT_EQ(input_->txtLatMin->text(), QStringLiteral("46"));
    EXPECT_EQ(input_->txtDiurnalPlace->text(), QStringLiteral("Paris"));
}

TEST_F(ChartFileTest, MinutesOfSixtyOrMoreAreRefusedWithAMessage)
{
    fillExample(input_);
    // 60 is the first value refused; minutes run from 0 to 59.
    input_->txtDiurnalLatMin->setText(QStringLiteral("60"));
    platform::TextWriter out;
    EXPECT_FALSE(chartdata::Write_OPT_File(out));
    // The check comes before any output, so a refusal does not leave a half-written chart in the
    // writer.
    EXPECT_TRUE(out.content().isEmpty());
    // ASSERT, not EXPECT: front() on an empty list is undefined, so the test must stop here if no
    // message came.
    ASSERT_EQ(ui_.messages().size(), 1);
    EXPECT_TRUE(ui_.messages().front().prompt.contains(QLatin1String("transit latitude minutes")))
        << ui_.messageLog().toStdString();

    // The save command refuses before its dialog and writes nothing.
    ui_.clear();
    const QString path = folder_.file(QStringLiteral("refused.opt"));
    // An answer is ready for the dialog, so an empty dialog list means that the command stopped
    // before asking and not that the dialog was cancelled.
    ui_.answerFileDialog(path);
    kit::trigger(QStringLiteral("mnuFileSaveAsData"));
    EXPECT_EQ(ui_.messages().size(), 1);
    EXPECT_TRUE(ui_.dialogs().isEmpty());
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(ChartFileTest, SaveAsWritesTheFileWithTheDefaultNameOfTheCharts)
{
    fillExample(input_);
    // The default name joins the natal and transit names, Jones and Smith giving JonesSmith.opt. A
    // transit chart named "Now", in either spelling tried here, adds nothing.
    struct Case {
        const char* transitName;
        const char* defaultName;
    } cases[] = { { "Now", "Jones.opt" }, { "NOW", "Jones.opt" }, { "Smith", "JonesSmith.opt" } };
    for (const auto& c : cases) {
        ui_.clear();
        // The transit name is held both in the computed chart and in the text box; setting both
        // keeps the two in agreement when the command builds the default name.
        chartdata::session().Current.ChartRun.Transit_Chart_Name = QString::fromLatin1(c.transitName);
        input_->txtDiurnalName->setText(QString::fromLatin1(c.transitName));
        const QString path = folder_.file(QStringLiteral("saved.opt"));
        ui_.answerFileDialog(path);
        kit::trigger(QStringLiteral("mnuFileSaveAsData"));
        ASSERT_EQ(ui_.dialogs().size(), 1);
        const auto& d = ui_.dialogs().front();
        EXPECT_EQ(d.kind, platform::DialogKind::Save);
        EXPECT_EQ(d.dialog.FileName, QString::fromLatin1(c.defaultName));
        EXPECT_EQ(d.dialog.DialogTitle, QStringLiteral("Save natal and transit data"));
        EXPECT_EQ(d.dialog.Filter, QStringLiteral("Natal and Transit Data Files (*.opt) | *.opt"));
        EXPECT_EQ(d.dialog.Flags, 2050);
        // An accepted dialog stores the chosen path in the settings; the cancelled one further
        // down must not.
        EXPECT_EQ(core::Settings.OutputNameFileOPT, path);
        EXPECT_TRUE(folder_.read(QStringLiteral("saved.opt")).startsWith("\"Jones\"       1960"));
    }

    // Cancelled: nothing written, the path kept, the flag reset.
    ui_.clear();
    core::Settings.OutputNameFileOPT = QStringLiteral("/kept/path.opt");
    ui_.cancelDialog();
    kit::trigger(QStringLiteral("mnuFileSaveAsData"));
    EXPECT_EQ(core::Settings.OutputNameFileOPT, QStringLiteral("/kept/path.opt"));
}

TEST_F(ChartFileTest, AFileThatCannotBeWrittenIsReported)
{
    fillExample(input_);
    // The parent folder does not exist, so opening the file fails after the dialog has been
    // accepted.
    const QString path = folder_.file(QStringLiteral("no such folder/chart.opt"));
    ui_.answerFileDialog(path);
    kit::trigger(QStringLiteral("mnuFileSaveAsData"));
    ASSERT_EQ(ui_.messages().size(), 1);
    EXPECT_TRUE(ui_.messages().front().prompt.contains(QLatin1String("could not be written")));
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(ChartFileTest, LoadCommandsReadTheChosenFile)
{
    fillExample(input_);
    // The file is made from the literal text and not by the writer, so an error in the writer
    // cannot hide one in the reader.
    folder_.write(QStringLiteral("charts/example.opt"), QByteArray(kExampleFile));
    input_->txtName->setText(QStringLiteral("Other"));
    input_->txtDiurnalName->setText(QStringLiteral("Kept"));

    // "Load natal data only" keeps the transit chart; "&Load .OPT File" reads both.
    const QString path = folder_.file(QStringLiteral("charts/example.opt"));
    ui_.answerFileDialog(path);
    kit::trigger(QStringLiteral("mnuFile_LoadNatalDataOnly"));
    EXPECT_EQ(input_->txtName->text(), QStringLiteral("Jones"));
    EXPECT_EQ(input_->txtDiurnalName->text(), QStringLiteral("Kept"));
    ASSERT_EQ(ui_.dialogs().size(), 1);
    EXPECT_EQ(ui_.dialogs().front().dialog.DialogTitle, QStringLiteral("Load natal and transit data"));
    EXPECT_EQ(core::Settings.OutputNameFileOPT, path);
    // The folder of the chosen file is kept apart from the full path, without the file name.
    EXPECT_EQ(chartdata::ChartFileDirs.OPTFileParsedPathName, folder_.file(QStringLiteral("charts")));

    ui_.answerFileDialog(path);
    kit::trigger(QStringLiteral("mnuFileLoadNewData"));
    EXPECT_EQ(input_->txtDiurnalName->text(), QStringLiteral("Smith"));
    // The name in the session comes from a calculation, not from the text box, so this shows that
    // the load command also recomputes the chart.
    EXPECT_EQ(chartdata::session().Current.ChartRun.Natal_Chart_Name, QStringLiteral("Jones")); // recomputed

    // A cancelled dialog or a missing file changes nothing.
    input_->txtName->setText(QStringLiteral("Other"));
    ui_.cancelDialog();
    kit::trigger(QStringLiteral("mnuFileLoadNewData"));
    EXPECT_EQ(core::Settings.OutputNameFileOPT, path);
    ui_.answerFileDialog(folder_.file(QStringLiteral("charts/missing.opt")));
    kit::trigger(QStringLiteral("mnuFileLoadNewData"));
    EXPECT_EQ(input_->txtName->text(), QStringLiteral("Other"));
    // A missing file is passed over without a message, unlike a failed save, which is reported.
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
}

TEST_F(ChartFileTest, FixedPointFileHasOneLinePerSelectedPoint)
{
    // The places set straight into the slots count as computed.
    engine::ComputedPoints& computed = chartdata::session().Current.Computed;
    const engine::ComputedPoints before = computed;
    computed = engine::everyPointComputed();
    selectPoints({ 1, 7 });
    // The result slots are indexed by point number, from 1: 1 is written as sun and 7 as saturn. A
    // line holds geocentric longitude and declination, then heliocentric longitude and latitude.
    chartdata::session().Current.Results.Natal_Geo_Long[1] = 15.5;
    chartdata::session().Current.Results.Natal_Geo_Decl[1] = -3.25;
    chartdata::session().Current.Results.Natal_Helio_Long[1] = 195.5;
    chartdata::session().Current.Results.Natal_Helio_Lat[1] = 0;
    // Rounding to four decimals may reach the full circle: 359.99999 is written as 360.0000 and is
    // not wrapped round to 0. Numbers are padded to three digits before the point, with a minus
    // sign in front of the padding.
    chartdata::session().Current.Results.Natal_Geo_Long[7] = 359.99999;
    chartdata::session().Current.Results.Natal_Geo_Decl[7] = 22.123456;
    chartdata::session().Current.Results.Natal_Helio_Long[7] = 1;
    chartdata::session().Current.Results.Natal_Helio_Lat[7] = -0.5;
    EXPECT_EQ(chartdata::fixedPointFileText(),
        QStringLiteral("sun,015.5000,-003.2500,195.5000,000.0000\r\n"
                       "saturn,360.0000,022.1235,001.0000,-000.5000\r\n"));
    // A point the chart did not compute in either centre has no line: its slots hold an
    // earlier chart's places. Computed in one centre, it keeps its line.
    computed.natalGeo[1] = computed.natalHelio[1] = false;
    // Saturn is still computed in the geocentric chart, so its line stays and the heliocentric
    // slots are printed as they stand.
    computed.natalHelio[7] = false;
    EXPECT_EQ(chartdata::fixedPointFileText(), QStringLiteral("saturn,360.0000,022.1235,001.0000,-000.5000\r\n"));
    computed = before;
    selectPoints({});
    // With no point selected the text is empty, without even a line break.
    EXPECT_EQ(chartdata::fixedPointFileText(), QString());
}

TEST_F(ChartFileTest, PredictiveWindowsTakeTheNatalDataAndTheTransitDate)
{
    fillExample(input_);
    const QString file = writeInputD();
    // A window named like the predictive windows, with the controls the reader fills.
    for (const char* name : { "ProgressForm", "ReturnsForm", "SolarArcForm" }) {
        // The window is local to the loop and owns its controls, so both are gone before the next
        // name is tried and the reader cannot find an earlier window.
        QWidget window(nullptr, Qt::Window);
        window.setObjectName(QString::fromLatin1(name));
        for (const char* t : { "txtName", "txtYear", "txtMonth", "txtDay", "txtBirthHour", "txtBirthMinute", "txtTZ",
                 "txtPlace", "txtLongDeg", "txtLongMin", "txtLatDeg", "txtLatMin", "txtDiurnalYear", "txtDiurnalMonth",
                 "txtDiurnalDay" })
            (new platform::ui::TextBox(&window))->setObjectName(QString::fromLatin1(t));
        for (const auto& pair : { std::pair { "optAM", "optPM" }, std::pair { "optEast", "optWest" },
                 std::pair { "optNorth", "optSouth" } }) {
            // Each pair gets a parent widget of its own, which keeps the three choices apart from
            // one another.
            auto* frame = new QWidget(&window);
            (new platform::ui::OptionButton(frame))->setObjectName(QString::fromLatin1(pair.first));
            (new platform::ui::OptionButton(frame))->setObjectName(QString::fromLatin1(pair.second));
        }
        // The first letter picks the mode: 1 for ProgressForm, 2 for ReturnsForm and 3 for
        // SolarArcForm.
        const std::int16_t mode = name[0] == 'P' ? 1 : name[0] == 'R' ? 2 : 3;
        EXPECT_TRUE(readInto(file, mode)) << name;
        // The result of findChild is used without a null check, so only names created in the list
        // above may be passed.
        const auto text = [&window](const char* n) {
            return window.findChild<platform::ui::TextBox*>(QString::fromLatin1(n))->text();
        };
        EXPECT_EQ(text("txtName"), QStringLiteral("Jones")) << name;
        EXPECT_EQ(text("txtBirthHour"), QStringLiteral("3")) << name;
        EXPECT_TRUE(window.findChild<platform::ui::OptionButton*>(QStringLiteral("optPM"))->Value()) << name;
        EXPECT_EQ(text("txtLongMin"), QStringLiteral("59")) << name;
        // Of the transit chart these windows have fields for the date only; the read still
        // succeeds without boxes for its name, time and place.
        EXPECT_EQ(text("txtDiurnalYear") + u'/' + text("txtDiurnalMonth") + u'/' + text("txtDiurnalDay"),
            QStringLiteral("2024/3/5"))
            << name;
        EXPECT_EQ(input_->txtName->text(), QStringLiteral("Jones")) << name;
    }
    // Without its transit date fields the read fails after the natal data.
    QWidget bare(nullptr, Qt::Window);
    // The right name lets the reader find this window, but it has no controls at all, so mode 3
    // must report failure.
    bare.setObjectName(QStringLiteral("SolarArcForm"));
    EXPECT_FALSE(readInto(file, 3));
}
