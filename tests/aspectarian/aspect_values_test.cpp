// The aspect values: the value of a box text, the aspect value file, the hourly sums of a
// date from grid rows, and the value window as a user drives it.
#include "aspectarian/AspectarianState.h"
#include "aspectarian/frmSetAspectValues.h"
#include "aspectariancalc/AspectValues.h"
#include "core/AppState.h"
#include "forms/Forms.h"
#include "platform/ui/TextBox.h"
#include "tests/kit/Kit.h"
#include "tests/kit/Pictures.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <limits>
#include <optional>

namespace {

using aspectarian::frmSetAspectValues;
using aspectariancalc::AspectGridRow;
using aspectariancalc::AspectValueBoxes;
using aspectariancalc::AspectValueTables;

TEST(AspectValueText, LongestLeadingNumber)
{
    const struct {
        const char* text;
        double value;
    } cases[] = {
        { "", 0 },
        { "5", 5 },
        { "-2.5", -2.5 },
        { "-", 0 },
        { ".", 0 },
        { "1.2.3", 1.2 },
        { "2.", 2 },
        { "-.5", -0.5 },
        { "12abc", 12 },
        { "abc", 0 },
        { " 5", 0 },
        { "1e5", 1 },
        { "--3", 0 },
        { "007", 7 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(aspectariancalc::aspectValueOf(QLatin1String(c.text)), c.value);
    }
    // Beyond the double range: the largest finite value, never infinity.
    EXPECT_EQ(aspectariancalc::aspectValueOf(QString(400, u'9')), std::numeric_limits<double>::max());
    EXPECT_EQ(aspectariancalc::aspectValueOf(u'-' + QString(400, u'9')), -std::numeric_limits<double>::max());
}

TEST(AspectValueText, ApplyTakesPosElseNeg)
{
    AspectValueBoxes b;
    b.pos[0] = "5";
    b.neg[1] = "-2";
    b.neg[2] = "5"; // a Neg value without a sign counts as positive
    b.pos[3] = "7";
    b.neg[3] = "-1"; // both filled: Pos wins
    b.neg[11] = "-0.5";
    b.pos[21] = "3";
    const AspectValueTables t = aspectariancalc::applyAspectValueBoxes(b);
    EXPECT_EQ(t.Aspect_Values, (std::array<double, 11> { 5, -2, 5, 7, 0, 0, 0, 0, 0, 0, 0 }));
    EXPECT_EQ(t.Saturn_Aspect_Values, (std::array<double, 11> { -0.5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3 }));
}

QByteArray emptyFile()
{
    QByteArray bytes;
    for (int set = 0; set < 2; ++set)
        for (const char* c : { "Contra-parallel", "Square", "Opposition", "Quincunx", "Biquintile", "Quintile",
                 "Semi-sextile", "Sextile", "Conjunction", "Trine", "Parallel" })
            bytes += QByteArray(c) + ",,\r\n";
    return bytes;
}

TEST(AspectValueFile, WrittenBytes)
{
    AspectValueBoxes b;
    EXPECT_EQ(aspectariancalc::aspectValueFileBytes(b), emptyFile());
    b.neg[1] = "-2.5";
    b.pos[12] = " 4 "; // written without surrounding blanks
    QByteArray expected = emptyFile();
    const int first = expected.indexOf("Square,,\r\n");
    const int second = expected.indexOf("Square,,\r\n", first + 1);
    expected.replace(second, 10, "Square,4,\r\n");
    expected.replace(first, 10, "Square,,-2.5\r\n");
    EXPECT_EQ(aspectariancalc::aspectValueFileBytes(b), expected);
    // A text that could not be read back is not written.
    for (const char* bad : { "1,5", "\"5", "5\r\n6" }) {
        SCOPED_TRACE(bad);
        AspectValueBoxes c;
        c.neg[13] = bad;
        QString fault;
        EXPECT_EQ(aspectariancalc::aspectValueFileBytes(c, &fault), std::nullopt);
        EXPECT_EQ(fault, "the Saturn Neg value of Opposition holds a comma, a quote or a line end");
    }
}

TEST(AspectValueFile, ReadAndChecked)
{
    // A written file reads back; blanks around unquoted items go, quoted items keep commas;
    // blank lines at the end and LF-only line ends are fine.
    QByteArray sound = emptyFile();
    sound.replace("Trine,,\r\n", "Trine , 12 ,\"-1,5\"  \r\n");
    sound.replace("\r\n", "\n");
    sound += "\n  \n";
    const auto read = aspectariancalc::readAspectValueFile(sound);
    ASSERT_EQ(read.fault, "");
    EXPECT_EQ(read.lines[9].label, "Trine");
    EXPECT_EQ(read.lines[9].pos, "12");
    EXPECT_EQ(read.lines[9].neg, "-1,5");
    EXPECT_EQ(read.lines[20].label, "Trine");
    EXPECT_EQ(read.lines[20].neg, "-1,5");
    EXPECT_EQ(read.lines[19].pos, "");

    const QByteArray e = emptyFile();
    const struct {
        const char* name;
        QByteArray bytes;
        const char* fault;
    } bad[] = {
        { "empty", QByteArray(), "it holds 0 lines instead of 22" },
        { "21 lines", e.left(e.lastIndexOf("Parallel")), "it holds 21 lines instead of 22" },
        { "23 lines", e + "Square,1,2\r\n", "it holds 23 lines instead of 22" },
        { "blank line inside", QByteArray(e).replace("Trine,,\r\n", "\r\n"), "line 10 holds 1 item instead of 3" },
        { "two items", QByteArray(e).replace("Square,,", "Square,"), "line 2 holds 2 items instead of 3" },
        { "four items", QByteArray(e).replace("Sextile,,", "Sextile,1,2,3"), "line 8 holds 4 items instead of 3" },
        { "open quote", QByteArray(e).replace("Quintile,,", "Quintile,\"1,"), "line 6 has a quote out of place" },
        { "text after quote", QByteArray(e).replace("Quintile,,", "Quintile,\"1\"x,"),
            "line 6 has a quote out of place" },
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(aspectariancalc::readAspectValueFile(c.bytes).fault, c.fault);
    }
}

// Grid rows as the grids show them: a date, three blanks and the time.
AspectGridRow longRow(const char* p1, const char* angle, const char* p2, const char* at)
{
    return { QLatin1String(p1), QLatin1String(angle), QLatin1String(p2), QLatin1String(at) };
}
AspectGridRow declRow(const char* p1, int code, const char* p2, const char* at)
{
    return { QLatin1String(p1), QString(QChar(char16_t(code))), QLatin1String(p2), QLatin1String(at) };
}

TEST(HourlySums, CountRowsOfTheDateByHourAndKind)
{
    kit::UiScript ui; // an unknown name's message is answered
    AspectValueTables v;
    // Index: 0 c.p., 1 square, 2 opposition, 3 quincunx, 4 biquintile, 5 quintile,
    // 6 semi-sextile, 7 sextile, 8 conjunction, 9 trine, 10 parallel.
    v.Aspect_Values = { 1, 2, -3, 4, 5, 6, 7, 8, 10, 20, 100 };
    v.Saturn_Aspect_Values = { -1, -2, -30, -4, -5, -6, -7, -8, -10, -20, -100 };
    const QList<AspectGridRow> longRows {
        longRow("sun", "090", "moon", "03/14/2004   09:05"), // square, hour 9: +2
        longRow("moon", "090", "satur", "03/14/2004   09:55"), // Saturn square, hour 9: -2
        longRow("sun", "120", "venus", "03/14/2004   00:00"), // first minute of the day: hour 0
        longRow("mars", "000", "jupit", "03/14/2004   23:59"), // last minute of the day: hour 23
        longRow("sun", "180", "mars", "03/13/2004   12:00"), // another date
        longRow("sun", "060", "mars", "03/15/2004   12:00"), // another date
        longRow("sun", "060", "mars", "***"), // not exact
        longRow("sun", "045", "mars", "03/14/2004   12:00"), // no value for 45
        longRow("sun", "135", "mars", "03/14/2004   12:00"), // nor for 135
        longRow("satur", "180", "venus", "03/14/2004   13:47"), // Saturn opposition, hour 13
        longRow("mc ", "150", "sun", "03/14/2004   13:00"), // "mc " is a point name
        longRow("sun", "072", "moon", "03/14/2004"), // no time: outside the format
        longRow("sun", "072", "moon", "03/14/2004   24:00"), // no such hour
        longRow("sun", "144", "moon", ""),
    };
    const QList<AspectGridRow> declRows {
        declRow("sun", 166, "moon", "03/14/2004   15:30"), // parallel
        declRow("sun", 177, "moon", "03/14/2004   15:31"), // contra-parallel
        declRow("satur", 166, "moon", "03/14/2004   15:32"), // Saturn parallel
        declRow("sun", 200, "moon", "03/14/2004   15:33"), // a glyph that is no value's
    };
    std::array<std::int32_t, 24> expected {};
    expected[9] = 2 - 2;
    expected[0] = 20;
    expected[23] = 10;
    expected[13] = -30 + 4;
    expected[15] = 100 + 1 - 100;
    EXPECT_EQ(aspectariancalc::hourlyAspectSums("3/14/2004", longRows, declRows, v, false), expected);
    EXPECT_EQ(ui.messages().size(), 0) << ui.messageLog().toStdString();
    // All values zero (the start): every sum 0.
    EXPECT_EQ(aspectariancalc::hourlyAspectSums("3/14/2004", longRows, declRows, AspectValueTables {}, false),
        (std::array<std::int32_t, 24> {}));
    // No rows, or a date text that is no date: all zero.
    EXPECT_EQ(aspectariancalc::hourlyAspectSums("3/14/2004", {}, {}, v, false), (std::array<std::int32_t, 24> {}));
    EXPECT_EQ(
        aspectariancalc::hourlyAspectSums("no date", longRows, declRows, v, false), (std::array<std::int32_t, 24> {}));
    // Day-month order: the grid's 14/03/2004 is 14 March 2004.
    const QList<AspectGridRow> euro { longRow("sun", "090", "moon", "14/03/2004   09:05") };
    EXPECT_EQ(aspectariancalc::hourlyAspectSums("14/3/2004", euro, {}, v, true)[9], 2);
    // An unknown point name is reported and counts with the general values.
    ui.answerMessages({ 1 });
    const QList<AspectGridRow> unknown { longRow("xyzzy", "090", "moon", "03/14/2004   09:05") };
    EXPECT_EQ(aspectariancalc::hourlyAspectSums("3/14/2004", unknown, {}, v, false)[9], 2);
    EXPECT_EQ(ui.messages().size(), 1);
}

TEST(HourlySums, RoundedAfterEveryAdditionHalvesToEven)
{
    const struct {
        std::vector<double> values; // added in turn to one hour
        std::int32_t sum;
    } cases[] = {
        { { 0.5, 0.5 }, 0 },
        { { 1.5 }, 2 },
        { { 2.5 }, 2 },
        { { -2.5 }, -2 },
        { { 0.5, 0.5, 1.5 }, 2 },
        { { 0.4, 0.4, 0.4 }, 0 },
        { { 0.6, 0.6 }, 2 },
        { { 3.5, -0.5 }, 4 },
        // Held within 32 bits, not wrapped.
        { { 2e9, 2e9 }, std::numeric_limits<std::int32_t>::max() },
        { { -1e300 }, std::numeric_limits<std::int32_t>::min() },
        { { std::numeric_limits<double>::max(), -1 }, std::numeric_limits<std::int32_t>::max() - 1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.values));
        std::int32_t sum = 0;
        for (double v : c.values)
            sum = aspectariancalc::addAspectValue(sum, v);
        EXPECT_EQ(sum, c.sum);
    }
    // Through the rows: two squares of 0.5 in one hour give 0, one trine of 2.5 gives 2.
    AspectValueTables v;
    v.Aspect_Values[1] = 0.5;
    v.Aspect_Values[9] = 2.5;
    const QList<AspectGridRow> rows { longRow("sun", "090", "moon", "03/14/2004   10:00"),
        longRow("sun", "090", "venus", "03/14/2004   10:30"), longRow("sun", "120", "venus", "03/14/2004   11:30") };
    const auto sums = aspectariancalc::hourlyAspectSums("03/14/2004", rows, {}, v, false);
    EXPECT_EQ(sums[10], 0);
    EXPECT_EQ(sums[11], 2);
}

// The program started on a copy of its folder with the value window opened from its menu
// item; the value tables are saved and restored.
class SetAspectValuesWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedValues_ = aspectarian::AspectValues;
        savedFile_ = aspectarian::AspectValueFile;
        program_.emplace(folder_.path());
        ASSERT_TRUE(program_->started()) << ui_.messageLog().toStdString();
        aspectarian::AspectValues = {};
        aspectarian::AspectValueFile = {};
        ui_.clear();
        w_ = open();
        ASSERT_NE(w_, nullptr);
    }
    void TearDown() override
    {
        program_.reset();
        aspectarian::AspectValues = savedValues_;
        aspectarian::AspectValueFile = savedFile_;
    }

    static frmSetAspectValues* open()
    {
        kit::trigger(QStringLiteral("mnuTradingToolsSetAspectValues"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return forms::loadedForm<frmSetAspectValues>();
    }
    // Types into a box as a user does: focus (which selects the text), then key by key.
    static void type(platform::ui::TextBox* box, const QString& text)
    {
        box->setFocus();
        QTest::keyClicks(box, text);
    }
    QStringList allBoxes() const
    {
        QStringList texts;
        const AspectValueBoxes b = w_->boxTexts();
        for (int k = 0; k < 22; ++k)
            texts << b.pos[std::size_t(k)] + u'|' + b.neg[std::size_t(k)];
        return texts;
    }
    QString qqq(const char* name) const { return folder_.file(QStringLiteral("qqq/") + QLatin1String(name)); }

    kit::ProgramFolder folder_;
    kit::UiScript ui_;
    std::optional<kit::Program> program_;
    frmSetAspectValues* w_ = nullptr;
    aspectariancalc::AspectValueTables savedValues_;
    aspectarian::AspectValueFileChoice savedFile_;
};

TEST_F(SetAspectValuesWindow, KeyFiltersSelectOnFocusAndPartnerClearing)
{
    EXPECT_EQ(w_->windowTitle(), "Load/Save/Set Aspect Values");
    EXPECT_EQ(w_->lblAspects[4]->text(), "Biquintile");
    EXPECT_EQ(w_->lblSaturnAspects[10]->text(), "Parallel");
    EXPECT_EQ(kit::clippedTexts(w_), QStringList());
    // Pos boxes take digits; Neg boxes digits, "-" and ".".
    type(w_->txtPosValue[0], "1a2-.");
    EXPECT_EQ(w_->txtPosValue[0]->text(), "12");
    type(w_->txtNegValue[1], "-2.5/x");
    EXPECT_EQ(w_->txtNegValue[1]->text(), "-2.5");
    type(w_->txtPosSaturnValue[2], "7");
    // Focus selects the whole text: typing replaces it.
    type(w_->txtPosValue[0], "3");
    EXPECT_EQ(w_->txtPosValue[0]->text(), "3");
    // Typing into one box of a row empties its partner only.
    type(w_->txtNegValue[3], "4");
    type(w_->txtNegSaturnValue[3], "-1");
    type(w_->txtPosValue[3], "5");
    EXPECT_EQ(w_->txtNegValue[3]->text(), "");
    EXPECT_EQ(w_->txtNegSaturnValue[3]->text(), "-1");
    type(w_->txtPosSaturnValue[3], "6");
    EXPECT_EQ(w_->txtNegSaturnValue[3]->text(), "");
    EXPECT_EQ(w_->txtPosValue[3]->text(), "5");
    EXPECT_EQ(core::Run.Text_Window_Resizing, 0);
    // Typing changes no table; Apply does.
    EXPECT_EQ(aspectarian::AspectValues.Aspect_Values, (std::array<double, 11> {}));
    w_->cmdApply->click();
    EXPECT_EQ(aspectarian::AspectValues.Aspect_Values, (std::array<double, 11> { 3, -2.5, 0, 5, 0, 0, 0, 0, 0, 0, 0 }));
    EXPECT_EQ(
        aspectarian::AspectValues.Saturn_Aspect_Values, (std::array<double, 11> { 0, 0, 7, 6, 0, 0, 0, 0, 0, 0, 0 }));
    // The clear buttons empty their set of boxes; the tables wait for Apply.
    w_->cmdClear->click();
    EXPECT_EQ(w_->txtPosValue[0]->text(), "");
    EXPECT_EQ(w_->txtNegValue[1]->text(), "");
    EXPECT_EQ(w_->txtPosSaturnValue[2]->text(), "7");
    EXPECT_EQ(aspectarian::AspectValues.Aspect_Values[0], 3);
    w_->cmdClearSaturn->click();
    EXPECT_EQ(w_->txtPosSaturnValue[2]->text(), "");
    // Opened again: every box empty; Apply then sets all 22 values to 0.
    w_ = open();
    ASSERT_NE(w_, nullptr);
    EXPECT_EQ(allBoxes(), QStringList(22, QStringLiteral("|")));
    w_->cmdApply->click();
    EXPECT_EQ(aspectarian::AspectValues.Aspect_Values, (std::array<double, 11> {}));
    EXPECT_EQ(aspectarian::AspectValues.Saturn_Aspect_Values, (std::array<double, 11> {}));
}

TEST_F(SetAspectValuesWindow, SavedLoadedAndSavedAgainIdentical)
{
    // A new window saves 22 lines of a caption and two commas.
    ui_.answerFileDialog(qqq("empty.qqq"));
    w_->cmdSaveFile->click();
    ASSERT_EQ(ui_.dialogs().size(), 1);
    const platform::CommonDialog& save = ui_.dialogs().front().dialog;
    EXPECT_EQ(save.DialogTitle, "Save aspect value file data");
    EXPECT_EQ(save.Filter, "Aspect Value Data Files (*.qqq) | *.qqq");
    EXPECT_EQ(save.DefaultExt, "qqq");
    EXPECT_EQ(save.Flags, 2050);
    EXPECT_EQ(QDir(save.InitDir), QDir(folder_.file("qqq")));
    EXPECT_EQ(folder_.read("qqq/empty.qqq"), emptyFile());
    EXPECT_EQ(aspectarian::AspectValueFile.Aspect_Value_File_Name, qqq("empty.qqq"));
    EXPECT_EQ(QDir(aspectarian::AspectValueFile.Aspect_Value_Folder), QDir(folder_.file("qqq")));

    type(w_->txtPosValue[1], "5");
    type(w_->txtNegValue[2], "-2.5");
    type(w_->txtNegValue[9], "3");
    type(w_->txtPosSaturnValue[0], "12");
    type(w_->txtNegSaturnValue[10], "-.5");
    w_->cmdApply->click();
    const aspectariancalc::AspectValueTables applied = aspectarian::AspectValues;
    const QStringList boxes = allBoxes();
    ui_.clear();
    ui_.answerFileDialog(qqq("set.qqq"));
    w_->cmdSaveFile->click();
    // The general rows first, then the Saturn rows, each with its own values.
    QByteArray expected = emptyFile();
    const int saturnRows = expected.indexOf("Contra-parallel", 1);
    QByteArray general = expected.left(saturnRows), saturn = expected.mid(saturnRows);
    general.replace("Square,,\r\n", "Square,5,\r\n");
    general.replace("Opposition,,\r\n", "Opposition,,-2.5\r\n");
    general.replace("Trine,,\r\n", "Trine,,3\r\n");
    saturn.replace("Contra-parallel,,", "Contra-parallel,12,");
    saturn.replace("\r\nParallel,,", "\r\nParallel,,-.5");
    expected = general + saturn;
    EXPECT_EQ(folder_.read("qqq/set.qqq"), expected);
    // Saving does not apply: the tables are as applied.
    EXPECT_EQ(aspectarian::AspectValues.Aspect_Values, applied.Aspect_Values);

    // A fresh window, loaded: the same boxes, the same tables, the dialog where we were.
    aspectarian::AspectValues = {};
    w_ = open();
    ui_.clear();
    ui_.answerFileDialog(qqq("set.qqq"));
    w_->cmdLoadFile->click();
    ASSERT_EQ(ui_.dialogs().size(), 1);
    EXPECT_EQ(ui_.dialogs().front().dialog.DialogTitle, "Load aspect value file data");
    EXPECT_EQ(ui_.dialogs().front().dialog.FileName, qqq("set.qqq"));
    EXPECT_EQ(allBoxes(), boxes);
    EXPECT_EQ(aspectarian::AspectValues.Aspect_Values, applied.Aspect_Values);
    EXPECT_EQ(aspectarian::AspectValues.Saturn_Aspect_Values, applied.Saturn_Aspect_Values);
    EXPECT_EQ(ui_.messages().size(), 0) << ui_.messageLog().toStdString();
    ui_.answerFileDialog(qqq("again.qqq"));
    w_->cmdSaveFile->click();
    EXPECT_EQ(folder_.read("qqq/again.qqq"), expected);
}

TEST_F(SetAspectValuesWindow, LoadRulesCaptionsAndBothFields)
{
    // Row 5 written "quintile" keeps its boxes; a row with both fields ends with its Neg
    // text alone; the other rows load.
    type(w_->txtPosValue[5], "9");
    QByteArray file = emptyFile();
    file.replace("Quintile,,", "quintile,4,");
    file.replace("Square,,", "Square,6,-7");
    file.replace("Sextile,,", "Sextile,8,");
    folder_.write("qqq/rules.qqq", file);
    ui_.answerFileDialog(qqq("rules.qqq"));
    w_->cmdLoadFile->click();
    EXPECT_EQ(w_->txtPosValue[5]->text(), "9");
    EXPECT_EQ(w_->txtPosValue[1]->text(), "");
    EXPECT_EQ(w_->txtNegValue[1]->text(), "-7");
    EXPECT_EQ(w_->txtPosValue[7]->text(), "8");
    EXPECT_EQ(aspectarian::AspectValues.Aspect_Values, (std::array<double, 11> { 0, -7, 0, 0, 0, 9, 0, 8, 0, 0, 0 }));
}

TEST_F(SetAspectValuesWindow, DamagedFilesCancelsAndFailedWrites)
{
    type(w_->txtPosValue[1], "5");
    w_->cmdApply->click();
    const QStringList boxes = allBoxes();
    const auto tables = aspectarian::AspectValues;
    // A damaged file: said so, boxes and tables as they were.
    QByteArray damaged = emptyFile();
    damaged.replace("Square,,", "Square,1,");
    damaged.chop(12); // the last line cut
    folder_.write("qqq/damaged.qqq", damaged);
    for (const char* name : { "damaged.qqq", "missing.qqq" }) {
        SCOPED_TRACE(name);
        ui_.clear();
        ui_.answerFileDialog(qqq(name));
        w_->cmdLoadFile->click();
        ASSERT_EQ(ui_.messages().size(), 1);
        EXPECT_TRUE(ui_.messages().front().prompt.endsWith("The values are unchanged."))
            << ui_.messageLog().toStdString();
        EXPECT_EQ(allBoxes(), boxes);
        EXPECT_EQ(aspectarian::AspectValues.Aspect_Values, tables.Aspect_Values);
    }
    EXPECT_TRUE(ui_.messages().front().prompt.startsWith("Could not read the aspect value file missing.qqq"));
    // Cancelled dialogs: nothing read or written.
    folder_.write("qqq/keep.qqq", "old\r\n");
    for (QPushButton* b : { w_->cmdLoadFile, w_->cmdSaveFile }) {
        ui_.clear();
        ui_.cancelDialog();
        b->click();
        EXPECT_EQ(ui_.messages().size(), 0);
    }
    EXPECT_EQ(folder_.read("qqq/keep.qqq"), "old\r\n");
    EXPECT_EQ(allBoxes(), boxes);
    // A file that cannot be written: said so, the old file kept.
    ui_.clear();
    ui_.answerFileDialog(folder_.file("no-such-folder/x.qqq"));
    w_->cmdSaveFile->click();
    ASSERT_EQ(ui_.messages().size(), 1);
    EXPECT_TRUE(ui_.messages().front().prompt.startsWith("Could not save the aspect value file x.qqq"));
    // A box text that could not be read back (pasted) is not saved.
    w_->txtNegValue[4]->setText("1,5");
    ui_.clear();
    ui_.answerFileDialog(qqq("keep.qqq"));
    w_->cmdSaveFile->click();
    ASSERT_EQ(ui_.messages().size(), 1);
    EXPECT_EQ(ui_.messages().front().prompt,
        "The file keep.qqq was not saved: the Neg value of Biquintile holds a comma, a quote or a line end.");
    EXPECT_EQ(folder_.read("qqq/keep.qqq"), "old\r\n");
}

// A file refused on loading (past the 1 MB limit, damaged, missing) does not become the file
// remembered: the next dialog proposes the file loaded before, in its folder, as the chart
// and fixed-point files keep theirs. The size of a file one byte past the limit reads as
// past it.
TEST_F(SetAspectValuesWindow, RefusedFilesAreNotRemembered)
{
    ui_.answerFileDialog(qqq("good.qqq"));
    w_->cmdSaveFile->click();
    ui_.answerFileDialog(qqq("good.qqq"));
    w_->cmdLoadFile->click();
    ASSERT_EQ(ui_.messages().size(), 0) << ui_.messageLog().toStdString();
    const aspectarian::AspectValueFileChoice loaded = aspectarian::AspectValueFile;
    ASSERT_EQ(loaded.Aspect_Value_File_Name, qqq("good.qqq"));

    QDir(folder_.path()).mkpath(QStringLiteral("elsewhere"));
    QByteArray large = emptyFile();
    large.append(QByteArray(1024 * 1024 + 1 - large.size(), ' '));
    folder_.write("elsewhere/large.qqq", large);
    QByteArray damaged = emptyFile();
    damaged.chop(12);
    folder_.write("elsewhere/damaged.qqq", damaged);
    for (const char* name : { "large.qqq", "damaged.qqq", "missing.qqq" }) {
        SCOPED_TRACE(name);
        ui_.clear();
        ui_.answerFileDialog(folder_.file(QStringLiteral("elsewhere/") + QLatin1String(name)));
        w_->cmdLoadFile->click();
        ASSERT_EQ(ui_.messages().size(), 1);
        EXPECT_EQ(aspectarian::AspectValueFile.Aspect_Value_File_Name, loaded.Aspect_Value_File_Name);
        EXPECT_EQ(aspectarian::AspectValueFile.Aspect_Value_Folder, loaded.Aspect_Value_Folder);
        ui_.cancelDialog();
        w_->cmdSaveFile->click();
        ASSERT_EQ(ui_.dialogs().size(), 2);
        EXPECT_EQ(ui_.dialogs().back().dialog.FileName, qqq("good.qqq"));
        EXPECT_EQ(QDir(ui_.dialogs().back().dialog.InitDir), QDir(folder_.file("qqq")));
    }
    ui_.clear();
    ui_.answerFileDialog(folder_.file(QStringLiteral("elsewhere/large.qqq")));
    w_->cmdLoadFile->click();
    ASSERT_EQ(ui_.messages().size(), 1);
    EXPECT_TRUE(ui_.messages().front().prompt.contains("it holds 1,048,577 bytes, and files of this kind are read up "
                                                       "to 1 MB (1,048,576 bytes)"))
        << ui_.messageLog().toStdString();
}

// The colour dialog of Data > "Set data input background color" shows its own title, not
// that of the file dialog shown before it through the same shared dialog.
TEST_F(SetAspectValuesWindow, TheColourDialogAfterAFileDialogHasItsOwnTitle)
{
    ui_.answerFileDialog(qqq("good.qqq"));
    w_->cmdSaveFile->click();
    ui_.answerFileDialog(qqq("good.qqq"));
    w_->cmdLoadFile->click();
    ui_.cancelDialog();
    kit::trigger(QStringLiteral("mnuDataSetDataInputBackgroundColor"));
    ASSERT_EQ(ui_.dialogs().size(), 3);
    EXPECT_EQ(ui_.dialogs()[1].dialog.DialogTitle, "Load aspect value file data");
    EXPECT_EQ(ui_.dialogs()[2].kind, platform::DialogKind::Color);
    EXPECT_EQ(ui_.dialogs()[2].dialog.DialogTitle, "Color");
}

using SetAspectValuesWindowPictures = kit::PictureTest<SetAspectValuesWindow>;

TEST_F(SetAspectValuesWindowPictures, ScreenshotsOnRequest)
{
    const QString folder = kit::pictureFolder();
    type(w_->txtPosValue[1], "12");
    type(w_->txtNegValue[2], "-12.75");
    type(w_->txtNegSaturnValue[0], "-100.5");
    EXPECT_TRUE(kit::grab(QStringLiteral("frmSetAspectValues"), folder + QStringLiteral("/frmSetAspectValues.png")));
}

} // namespace
