// The pivot tool: the levels of one day's prices, the price data files and their results
// file, and the window as a user drives it.
#include "aspectarian/AspectarianState.h"
#include "aspectarian/frmPivot.h"
#include "aspectariancalc/PivotFiles.h"
#include "chartdata/ChartDataState.h"
#include "core/AppState.h"
#include "forms/Forms.h"
#include "platform/ui/SpinButton.h"
#include "platform/ui/TextBox.h"
#include "tests/kit/Kit.h"
#include "tests/kit/Pictures.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>

namespace {

using aspectarian::frmPivot;

QStringList levelTexts(const aspectariancalc::PivotResults& r)
{
    const auto t = aspectariancalc::pivotLevelTexts(r);
    return QStringList(t.begin(), t.end());
}

TEST(PivotLevels, TheWorkedExamples)
{
    const struct {
        const char *high, *low, *close;
        QStringList levels; // pivot, R1, R2, S1, S2, breakout, breakdown
    } cases[] = {
        { "10", "8", "9", { "9.00", "10.00", "11.00", "8.00", "7.00", "14.00", "4.00" } },
        { "105.5", "101.25", "104", { "103.58", "105.92", "107.83", "101.67", "99.33", "114.42", "93.17" } },
        { "1.5", "1.25", "1.3", { "1.35", "1.45", "1.60", "1.20", "1.10", "1.95", "0.70" } },
        // Inverted high and low: the formulas as they stand.
        { "8", "10", "9", { "9.00", "8.00", "7.00", "10.00", "11.00", "4.00", "14.00" } },
        // Below zero keeps its sign.
        { "10", "1", "2", { "4.33", "7.67", "13.33", "-1.33", "-4.67", "25.67", "-19.33" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.high);
        aspectariancalc::PivotResults r;
        ASSERT_TRUE(aspectariancalc::computePivotLevels(c.high, c.low, c.close, r));
        EXPECT_EQ(levelTexts(r), c.levels);
    }
    // The range and the breakout and breakdown as defined (not the alternative forms).
    aspectariancalc::PivotResults r;
    ASSERT_TRUE(aspectariancalc::computePivotLevels("105.5", "101.25", "104", r));
    EXPECT_DOUBLE_EQ(r.Pivot_Range, 4.25);
    EXPECT_DOUBLE_EQ(r.Pivot_Breakout, 2 * r.Pivot_R2 - 101.25);
    EXPECT_DOUBLE_EQ(r.Pivot_Breakdown, 2 * r.Pivot_S2 - 105.5);
}

TEST(PivotLevels, TextsThatAreNoPriceLeaveTheSetAlone)
{
    aspectariancalc::PivotResults r;
    ASSERT_TRUE(aspectariancalc::computePivotLevels("10", "8", "9", r));
    const QString tooLarge(400, u'9'); // beyond the double range
    for (const QString& bad : { QString(), QStringLiteral("."), QStringLiteral("1.2.3"), QStringLiteral(".."),
             QStringLiteral("abc"), QStringLiteral("-5"), QStringLiteral("1e3"), QStringLiteral("1,5"), tooLarge }) {
        SCOPED_TRACE(bad.left(10).toStdString());
        EXPECT_FALSE(aspectariancalc::computePivotLevels(bad, "8", "9", r));
        EXPECT_FALSE(aspectariancalc::computePivotLevels("10", "8", bad, r));
        EXPECT_EQ(levelTexts(r).first(), "9.00");
    }
    // Prices whose levels overflow give none.
    EXPECT_FALSE(aspectariancalc::computePivotLevels(QString(308, u'9'), "0", "0", r));
    EXPECT_EQ(levelTexts(r).first(), "9.00");
    // A point at either end still reads.
    EXPECT_TRUE(aspectariancalc::computePivotLevels("10.", ".5", "9", r));
}

TEST(PriceFiles, LinesDatesAndResultsPaths)
{
    const std::array<QString, 6> fields { "10", "12", "9", "11", "500", "" };
    EXPECT_EQ(aspectariancalc::priceFileLine("20040315", fields, false), "20040315,10,12,9,11,500,\r\n");
    EXPECT_EQ(aspectariancalc::priceFileLine("20040315", fields, true), "20040315,10,12,9,11,500\r\n");
    const std::array<QString, 6> example { "103.25", "105.5", "101.25", "104", "500", "77" };
    EXPECT_EQ(aspectariancalc::priceFileLine("20040315", example, true), "20040315,103.25,105.5,101.25,104,500\r\n");

    const struct {
        const char *year, *month, *day, *digits;
    } dates[] = {
        { "2004", "3", "7", "20040307" },
        { "2004", "03", "15", "20040315" },
        { "2004", "2", "29", "20040229" },
        { "2003", "2", "29", "" }, // no such day
        { "2004", "13", "1", "" },
        { "2004", "0", "1", "" },
        { "04", "3", "7", "" }, // the line could not be read back
        { "2004", "", "7", "" },
        { "", "3", "7", "" },
    };
    for (const auto& d : dates)
        EXPECT_EQ(aspectariancalc::pivotDateDigits(d.year, d.month, d.day), QLatin1String(d.digits))
            << d.year << d.month << d.day;

    const struct {
        const char *price, *results;
    } paths[] = {
        { "/data/pivots/sp.prn", "/data/pivots/sp.csv" },
        { "/data/pivots/sp.csf", "/data/pivots/sp.csv" },
        { "/data/pivots/SP.PRN", "/data/pivots/SP.csv" },
        { "/data/pivots/sp", "/data/pivots/sp.csv" },
        { "/data/pivots/sp.data", "/data/pivots/sp.data.csv" },
        { "/data/pi.vots/spprn", "/data/pi.vots/spprn.csv" },
    };
    for (const auto& p : paths)
        EXPECT_EQ(aspectariancalc::pivotResultsPath(p.price), QLatin1String(p.results));
    EXPECT_TRUE(aspectariancalc::isPrnPriceFile("a/sp.PRN"));
    EXPECT_FALSE(aspectariancalc::isPrnPriceFile("a/sp.csf"));

    std::array<QString, 7> levels { "9.00", "10.00", "11.00", "8.00", "7.00", "14.00", "4.00" };
    EXPECT_EQ(
        aspectariancalc::pivotResultsLine("20040315", levels), "20040315,9.00,10.00,11.00,8.00,7.00,14.00,4.00\r\n");
}

TEST(PriceFiles, BadLinesAreSkippedAndCounted)
{
    const QByteArray csf = "20040315,10,12,9,11,500,\r\n"
                           "\r\n"
                           "   \r\n"
                           "20040316,10,12,9,11,500\r\n" // six fields in a seven-field file
                           "2004031,10,12,9,11,500,1\r\n" // seven digits
                           "2004o317,10,12,9,11,500,1\r\n"
                           "20040230,10,12,9,11,500,1\r\n" // no such day
                           "20040317,10,12.5,9,11,500,42";
    const aspectariancalc::PriceFileTable t = aspectariancalc::readPriceFile(csf, false);
    ASSERT_EQ(t.rows.size(), 3);
    EXPECT_EQ(t.skipped, 4);
    EXPECT_EQ(t.rows[0], QStringList(7));
    EXPECT_EQ(t.rows[1], QStringList({ "03/15/2004", "10", "12", "9", "11", "500", "" }));
    EXPECT_EQ(t.rows[2], QStringList({ "03/17/2004", "10", "12.5", "9", "11", "500", "42" }));

    const aspectariancalc::PriceFileTable prn = aspectariancalc::readPriceFile(csf, true);
    ASSERT_EQ(prn.rows.size(), 2);
    EXPECT_EQ(prn.rows[1], QStringList({ "03/16/2004", "10", "12", "9", "11", "500", "" }));
}

// The table keeps each row's seven texts exactly (commas, characters beyond Latin-1, NUL
// and "\xff" included) in its compact form; a row outside it reads as seven empty texts.
// Read line by line from the file, a price file gives the table its bytes give.
TEST(PriceFiles, TheCompactTableKeepsEveryTextAndTheFileReadsAsItsBytes)
{
    aspectariancalc::PriceRows rows;
    const QStringList texts { "03/15/2004", "1,000", QStringLiteral("\u20ac 12"), QString::fromLatin1("a\0b", 3), "",
        QStringLiteral("\u00ff"), "42" };
    rows.append(texts);
    rows.append({ "03/16/2004", "1" });
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0], QStringList(7));
    EXPECT_EQ(rows[1], texts);
    EXPECT_EQ(rows[2], QStringList({ "03/16/2004", "1", "", "", "", "", "" }));
    EXPECT_EQ(rows[3], QStringList(7));
    EXPECT_EQ(rows[-1], QStringList(7));
    rows.setText(1, 4, "9.5");
    EXPECT_EQ(rows[1].value(4), "9.5");
    EXPECT_EQ(rows[1].value(1), "1,000");

    QTemporaryDir dir;
    const QByteArray bytes = "20040315,10,12,9,11,500,\r\n\r\n20040316,10,12,9,11,500\r"
                             "20040317,10,12.5,9,11,500,42\n2004031,1,2,3,4,5,6";
    QFile f(dir.filePath("p.csf"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    for (bool prn : { false, true }) {
        const aspectariancalc::PriceFileTable whole = aspectariancalc::readPriceFile(bytes, prn);
        const aspectariancalc::PriceFileTable lines = aspectariancalc::loadPriceFile(dir.filePath("p.csf"), prn);
        ASSERT_EQ(lines.rows.size(), whole.rows.size()) << prn;
        for (qsizetype r = 0; r < whole.rows.size(); ++r)
            EXPECT_EQ(lines.rows[r], whole.rows[r]) << prn << " row " << r;
        EXPECT_EQ(lines.skipped, whole.skipped) << prn;
    }
}

// The program started on a copy of its folder, with the pivot window opened from its
// menu item. The state the window keeps between openings is saved and restored.
class PivotWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedTable_ = aspectarian::PriceTable;
        savedResults_ = aspectarian::Pivot;
        program_.emplace(folder_.path());
        ASSERT_TRUE(program_->started()) << ui_.messageLog().toStdString();
        core::Settings.OutputNameFilePivotFile.clear();
        aspectarian::PriceTable = {};
        ui_.clear();
        w_ = open();
        ASSERT_NE(w_, nullptr);
    }
    void TearDown() override
    {
        program_.reset();
        aspectarian::PriceTable = savedTable_;
        aspectarian::Pivot = savedResults_;
    }

    static frmPivot* open()
    {
        kit::trigger(QStringLiteral("mnuTradingToolsPivots"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return forms::loadedForm<frmPivot>();
    }

    // Types into a box as a user does: focus (which selects the text), then key by key.
    static void type(platform::ui::TextBox* box, const QString& text)
    {
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, text);
    }
    void prices(const QStringList& openHighLowCloseVolumeOi)
    {
        for (int k = 0; k < 6; ++k)
            type(w_->txtDataEntry[std::size_t(k)], openHighLowCloseVolumeOi.value(k));
    }
    void date(const char* month, const char* day, const char* year)
    {
        w_->txtMonth->setText(month);
        w_->txtDay->setText(day);
        w_->txtYear->setText(year);
    }
    QStringList dateBoxes() const { return { w_->txtMonth->text(), w_->txtDay->text(), w_->txtYear->text() }; }
    QStringList results() const
    {
        QStringList r;
        for (auto* t : w_->txtDataOutput)
            r << t->text();
        return r;
    }
    QStringList entries() const
    {
        QStringList r;
        for (auto* t : w_->txtDataEntry)
            r << t->text();
        return r;
    }
    QString pivots(const char* name) const { return folder_.file(QStringLiteral("pivots/") + QLatin1String(name)); }

    kit::ProgramFolder folder_;
    kit::UiScript ui_;
    std::optional<kit::Program> program_;
    frmPivot* w_ = nullptr;
    aspectarian::PivotTable savedTable_;
    aspectariancalc::PivotResults savedResults_;
};

TEST_F(PivotWindow, OpensOnTodayAndComputesTypedPrices)
{
    EXPECT_EQ(w_->windowTitle(), "Pivot Calculations");
    // The test program's present moment is 5 March 2024.
    EXPECT_EQ(dateBoxes(), QStringList({ "3", "5", "2024" }));
    EXPECT_EQ(w_->lblLastDate->text(), "Current file = ");
    EXPECT_EQ(w_->cmdAppendTo->text(), "Append price data to . . .");
    EXPECT_FALSE(w_->txtDataPoint->isEnabled());
    EXPECT_FALSE(w_->udDataPoint->isEnabled());
    // No file yet: nothing can be appended or saved.
    EXPECT_FALSE(w_->cmdAppendTo->isEnabled());
    EXPECT_FALSE(w_->cmdSaveCSV->isEnabled());

    prices({ "100", "105.5", "101.25", "104", "500", "" });
    w_->cmdCalculate->click();
    EXPECT_EQ(results(), QStringList({ "103.58", "105.92", "107.83", "101.67", "99.33", "114.42", "93.17" }));
    // Open, volume and open interest take no part.
    prices({ "", "105.5", "101.25", "104", "", "9" });
    // Enter in a box presses "Calculate Pivot Data".
    type(w_->txtDataEntry[1], "10");
    type(w_->txtDataEntry[2], "8");
    type(w_->txtDataEntry[3], "9");
    QTest::keyClick(w_->txtDataEntry[3], Qt::Key_Return);
    EXPECT_EQ(results(), QStringList({ "9.00", "10.00", "11.00", "8.00", "7.00", "14.00", "4.00" }));
    // An empty or unreadable high, low or close empties the seven boxes.
    for (const char* bad : { "", ".", "1.2." }) {
        SCOPED_TRACE(bad);
        w_->cmdCalculate->click();
        ASSERT_EQ(results().first(), "9.00");
        type(w_->txtDataEntry[2], bad);
        w_->cmdCalculate->click();
        EXPECT_EQ(results(), QStringList(7));
        EXPECT_EQ(aspectarian::Pivot.Pivot_Point, 9.0); // the set keeps its values
        type(w_->txtDataEntry[2], "8");
    }
}

TEST_F(PivotWindow, KeyFiltersClearAndNow)
{
    // Prices and results take digits and "."; the date and data-point boxes digits only.
    type(w_->txtDataEntry[0], "1a-,.5x");
    EXPECT_EQ(w_->txtDataEntry[0]->text(), "1.5");
    type(w_->txtDataOutput[3], "-2.,5");
    EXPECT_EQ(w_->txtDataOutput[3]->text(), "2.5");
    type(w_->txtDay, "1.-2");
    EXPECT_EQ(w_->txtDay->text(), "12");
    type(w_->txtYear, "20a0.4");
    EXPECT_EQ(w_->txtYear->text(), "2004");
    // Focus selects the whole text, so typing replaces it.
    w_->txtDataEntry[0]->setFocus();
    QTest::keyClicks(w_->txtDataEntry[0], "7");
    EXPECT_EQ(w_->txtDataEntry[0]->text(), "7");

    prices({ "1", "2", "3", "4", "5", "6" });
    w_->cmdCalculate->click();
    date("12", "24", "1999");
    w_->cmdClear->click();
    EXPECT_EQ(entries(), QStringList(6));
    EXPECT_EQ(results(), QStringList(7));
    EXPECT_EQ(dateBoxes(), QStringList({ "12", "24", "1999" }));
    prices({ "1", "2", "3", "4", "5", "6" });
    w_->cmdNow->click();
    EXPECT_EQ(entries(), QStringList(6));
    EXPECT_EQ(dateBoxes(), QStringList({ "3", "5", "2024" }));
}

TEST_F(PivotWindow, DateSpinnersCarry)
{
    const struct {
        const char *month, *day, *year;
        platform::ui::SpinButton* frmPivot::*spin;
        int direction;
        QStringList after; // month, day, year
    } cases[] = {
        { "1", "31", "2004", &frmPivot::udDay, +1, { "2", "1", "2004" } },
        { "3", "1", "2004", &frmPivot::udDay, -1, { "2", "29", "2004" } },
        { "3", "1", "2003", &frmPivot::udDay, -1, { "2", "28", "2003" } },
        { "12", "31", "2004", &frmPivot::udDay, +1, { "1", "1", "2005" } },
        { "1", "1", "2004", &frmPivot::udDay, -1, { "12", "31", "2003" } },
        { "3", "31", "2004", &frmPivot::udMonth, -1, { "2", "29", "2004" } },
        { "12", "12", "2004", &frmPivot::udMonth, +1, { "1", "12", "2005" } },
        { "4", "31", "2004", &frmPivot::udDay, +1, { "4", "32", "2004" } }, // 32 is not 30 + 1
        { "12", "31", "2049", &frmPivot::udDay, +1, { "1", "1", "2050" } }, // no year range on a carry
        { "6", "15", "2049", &frmPivot::udYear, +1, { "6", "15", "2049" } }, // the year spinner's top
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1/%2/%3 %4").arg(c.month, c.day, c.year).arg(c.direction).toStdString());
        date(c.month, c.day, c.year);
        platform::ui::SpinButton* spin = w_->*c.spin;
        c.direction > 0 ? spin->stepUp() : spin->stepDown();
        EXPECT_EQ(dateBoxes(), c.after);
    }
}

// Created, appended to, loaded, stepped through and saved: the bytes of both files.
TEST_F(PivotWindow, APriceFileFromCreationToSavedLevels)
{
    const QString csf = pivots("sp.csf");
    folder_.write(QStringLiteral("pivots/sp.csf"), "old content\r\n");
    ui_.answerFileDialog(csf);
    w_->cmdCreate->click();
    ASSERT_EQ(ui_.dialogs().size(), 1);
    const platform::CommonDialog& create = ui_.dialogs().front().dialog;
    EXPECT_EQ(create.DialogTitle, "Create stock/futures file data");
    EXPECT_EQ(create.Filter, "Stock/Futures Data Files (*.prn; *.csf) | *.prn; *.csf");
    EXPECT_EQ(create.DefaultExt, "prn");
    EXPECT_EQ(create.Flags, 2048);
    EXPECT_EQ(QDir(create.InitDir), QDir(folder_.file("pivots")));
    EXPECT_EQ(w_->lblLastDate->text(), "File created = sp.csf");
    EXPECT_EQ(w_->cmdAppendTo->text(), "Append to sp.csf");
    EXPECT_EQ(folder_.read(QStringLiteral("pivots/sp.csf")), QByteArray());
    EXPECT_EQ(core::Settings.OutputNameFilePivotFile, csf);
    EXPECT_TRUE(w_->cmdAppendTo->isEnabled());

    // Three days appended; a missing price writes nothing.
    date("3", "15", "2004");
    prices({ "10", "12", "9", "11", "500", "" });
    w_->cmdAppendTo->click();
    date("3", "16", "2004");
    prices({ "11", "13.5", "10.25", "13", "600", "40" });
    w_->cmdAppendTo->click();
    prices({ "11", "13.5", "", "13", "600", "40" });
    w_->cmdAppendTo->click();
    date("3", "7", "2004");
    prices({ "13", "14", "12", "12.5", "700", "41" });
    w_->cmdAppendTo->click();
    EXPECT_EQ(folder_.read(QStringLiteral("pivots/sp.csf")),
        "20040315,10,12,9,11,500,\r\n20040316,11,13.5,10.25,13,600,40\r\n20040307,13,14,12,12.5,700,41\r\n");

    // Loaded: the last record shown and computed.
    ui_.clear();
    ui_.answerFileDialog(csf);
    w_->cmdLoadFile->click();
    ASSERT_EQ(ui_.dialogs().size(), 1);
    const platform::CommonDialog& load = ui_.dialogs().front().dialog;
    EXPECT_EQ(load.DialogTitle, "Load stock/futures file data");
    EXPECT_EQ(load.Flags, 2050);
    EXPECT_EQ(QDir(load.InitDir), QDir(folder_.file("pivots")));
    EXPECT_EQ(load.FileName, csf);
    EXPECT_EQ(aspectarian::PriceTable.Num_Pivot_Records, 3);
    EXPECT_EQ(w_->lblLastDate->text(), "Last date in sp.csf = 07 Mar 2004");
    EXPECT_EQ(dateBoxes(), QStringList({ "3", "7", "2004" }));
    EXPECT_EQ(w_->txtDataPoint->text(), "3");
    EXPECT_EQ(w_->udDataPoint->Max(), 3);
    EXPECT_TRUE(w_->udDataPoint->isEnabled());
    EXPECT_TRUE(w_->txtDataEntry[5]->isEnabled());
    EXPECT_EQ(entries(), QStringList({ "13", "14", "12", "12.5", "700", "41" }));
    EXPECT_EQ(results(), QStringList({ "12.83", "13.67", "14.83", "11.67", "10.83", "17.67", "7.67" }));

    // Stepped down with the spinner; its levels saved beside the price file.
    w_->udDataPoint->stepDown();
    EXPECT_EQ(w_->txtDataPoint->text(), "2");
    EXPECT_EQ(dateBoxes(), QStringList({ "3", "16", "2004" }));
    EXPECT_EQ(entries(), QStringList({ "11", "13.5", "10.25", "13", "600", "40" }));
    EXPECT_EQ(results(), QStringList({ "12.25", "14.25", "15.50", "11.00", "9.00", "20.75", "4.50" }));
    w_->cmdSaveCSV->click();
    w_->udDataPoint->stepDown();
    EXPECT_EQ(entries(), QStringList({ "10", "12", "9", "11", "500", "" }));
    // A level edited by hand is saved as edited.
    type(w_->txtDataOutput[6], "1.5");
    w_->cmdSaveCSV->click();
    EXPECT_EQ(folder_.read(QStringLiteral("pivots/sp.csv")),
        "20040316,12.25,14.25,15.50,11.00,9.00,20.75,4.50\r\n"
        "20040315,10.67,12.33,13.67,9.33,7.67,18.33,1.5\r\n");
    // The price file is unchanged by all this.
    EXPECT_EQ(folder_.read(QStringLiteral("pivots/sp.csf")).count('\n'), 3);

    // An appended record joins the table: the spinner reaches it.
    date("3", "18", "2004");
    prices({ "1", "2", "1", "2", "3", "4" });
    w_->cmdAppendTo->click();
    EXPECT_EQ(aspectarian::PriceTable.Num_Pivot_Records, 4);
    w_->txtDataPoint->setText("3");
    w_->udDataPoint->stepUp();
    EXPECT_EQ(w_->txtDataPoint->text(), "4");
    EXPECT_EQ(dateBoxes(), QStringList({ "3", "18", "2004" }));
    EXPECT_EQ(entries(), QStringList({ "1", "2", "1", "2", "3", "4" }));
}

TEST_F(PivotWindow, APrnFileHasSixFieldsAndNoOpenInterest)
{
    const QString prn = pivots("sp.prn");
    folder_.write(QStringLiteral("pivots/sp.prn"),
        "20040312,1,2,1,2,3\r\n20040313,1,2,1,2,3\r\n20040315,103.25,105.5,101.25,104,500\r\n");
    core::Settings.OutputNameFilePivotFile = prn;
    w_ = open();
    EXPECT_EQ(w_->lblLastDate->text(), "Current file = sp.prn");
    date("3", "16", "2004");
    prices({ "10", "12", "9", "11", "500", "99" });
    w_->cmdAppendTo->click();
    EXPECT_TRUE(folder_.read(QStringLiteral("pivots/sp.prn")).endsWith("\r\n20040316,10,12,9,11,500\r\n"));
    ui_.answerFileDialog(prn);
    w_->cmdLoadFile->click();
    EXPECT_EQ(aspectarian::PriceTable.Num_Pivot_Records, 4);
    EXPECT_FALSE(w_->txtDataEntry[5]->isEnabled());
    EXPECT_FALSE(w_->lblDataEntry[5]->isEnabled());
    EXPECT_EQ(w_->txtDataEntry[5]->text(), "");
    w_->udDataPoint->stepDown();
    EXPECT_EQ(results(), QStringList({ "103.58", "105.92", "107.83", "101.67", "99.33", "114.42", "93.17" }));
    EXPECT_EQ(w_->txtDataEntry[5]->text(), "");

    // A typed record number beyond the table is brought back when the box is left; the
    // prices stay those shown last.
    w_->txtDataPoint->setFocus();
    w_->txtDataPoint->setText("99");
    w_->txtDataEntry[0]->setFocus();
    EXPECT_EQ(w_->txtDataPoint->text(), "4");
    EXPECT_EQ(dateBoxes(), QStringList({ "3", "16", "2004" }));
    EXPECT_EQ(entries()[0], "103.25");
    w_->txtDataPoint->setFocus();
    w_->txtDataPoint->setText("0");
    w_->txtDataEntry[0]->setFocus();
    EXPECT_EQ(w_->txtDataPoint->text(), "1");
    EXPECT_EQ(dateBoxes(), QStringList({ "3", "12", "2004" }));
}

TEST_F(PivotWindow, FailuresAndCancels)
{
    // A cancelled create names no file and touches none.
    const QString prn = pivots("keep.prn");
    folder_.write(QStringLiteral("pivots/keep.prn"), "20040315,1,2,1,2,3\r\n");
    core::Settings.OutputNameFilePivotFile = prn;
    w_ = open();
    ui_.cancelDialog();
    w_->cmdCreate->click();
    EXPECT_EQ(w_->lblLastDate->text(), "No file created");
    EXPECT_EQ(core::Settings.OutputNameFilePivotFile, prn);
    EXPECT_EQ(folder_.read(QStringLiteral("pivots/keep.prn")), "20040315,1,2,1,2,3\r\n");
    // A cancelled load changes nothing.
    ui_.cancelDialog();
    w_->cmdLoadFile->click();
    EXPECT_EQ(w_->lblLastDate->text(), "No file created");

    // Unreadable lines are skipped and counted in the status line.
    folder_.write(QStringLiteral("pivots/bad.csf"),
        "20040315,1,2,1,2,3,4\r\n\r\n2004-03-16,1,2,1,2,3,4\r\n20040317,1,2\r\n20040318,.,2,1,2,3,4\r\n");
    ui_.answerFileDialog(pivots("bad.csf"));
    w_->cmdLoadFile->click();
    EXPECT_EQ(w_->lblLastDate->text(), "Last date in bad.csf = 18 Mar 2004 (2 unreadable lines skipped)");
    EXPECT_EQ(aspectarian::PriceTable.Num_Pivot_Records, 2);
    // The "." open is shown; the levels of the last record still come from its high, low
    // and close, and an unreadable high empties them.
    EXPECT_EQ(results().first(), "1.67");
    aspectarian::PriceTable.Pivot_Data.setText(2, 2, QStringLiteral("."));
    w_->udDataPoint_Change();
    EXPECT_EQ(results(), QStringList(7));

    // An empty file: nothing to show, the data-point row on.
    folder_.write(QStringLiteral("pivots/empty.prn"), "");
    ui_.answerFileDialog(pivots("empty.prn"));
    w_->cmdLoadFile->click();
    EXPECT_EQ(w_->lblLastDate->text(), "Last date in empty.prn = ");
    EXPECT_EQ(dateBoxes(), QStringList({ "", "", "" }));
    EXPECT_EQ(w_->txtDataPoint->text(), "0");
    EXPECT_TRUE(w_->txtDataPoint->isEnabled());
    w_->udDataPoint->stepUp();
    EXPECT_EQ(results(), QStringList(7));

    // A file named in the load dialog that does not exist yet: said so; appending makes it.
    ui_.answerFileDialog(pivots("new.prn"));
    w_->cmdLoadFile->click();
    EXPECT_TRUE(w_->lblLastDate->text().startsWith("Cannot read new.prn")) << w_->lblLastDate->text().toStdString();
    EXPECT_FALSE(w_->txtDataPoint->isEnabled());
    date("3", "15", "2004");
    prices({ "1", "2", "1", "2", "3", "" });
    w_->cmdAppendTo->click();
    EXPECT_EQ(folder_.read(QStringLiteral("pivots/new.prn")), "20040315,1,2,1,2,3\r\n");

    // A date that is no date is neither appended nor saved.
    date("2", "30", "2004");
    w_->cmdAppendTo->click();
    w_->cmdCalculate->click();
    w_->cmdSaveCSV->click();
    EXPECT_EQ(folder_.read(QStringLiteral("pivots/new.prn")), "20040315,1,2,1,2,3\r\n");
    EXPECT_FALSE(folder_.exists(QStringLiteral("pivots/new.csv")));
    EXPECT_EQ(w_->lblLastDate->text(), "Not saved: the month, day and year boxes hold no date");

    // Levels are never saved into a price file that has the results file's name.
    folder_.write(QStringLiteral("pivots/prices.csv"), "20040315,1,2,1,2,3,4\r\n");
    ui_.answerFileDialog(pivots("prices.csv"));
    w_->cmdLoadFile->click();
    w_->cmdSaveCSV->click();
    EXPECT_EQ(folder_.read(QStringLiteral("pivots/prices.csv")), "20040315,1,2,1,2,3,4\r\n");
    EXPECT_TRUE(w_->lblLastDate->text().startsWith("Not saved: the results would go into the price file"));
}

using PivotWindowPictures = kit::PictureTest<PivotWindow>;

TEST_F(PivotWindowPictures, ScreenshotsOnRequest)
{
    const QString folder = kit::pictureFolder();
    prices({ "100", "105.5", "101.25", "104", "500", "12" });
    w_->cmdCalculate->click();
    w_->lblLastDate->setText("Last date in a_long_price_file_name.prn = 15 Mar 2004 (2 unreadable lines skipped)");
    EXPECT_TRUE(kit::grab(QStringLiteral("frmPivot"), folder + QStringLiteral("/frmPivot.png")));
}

} // namespace
