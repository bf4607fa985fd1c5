// The data and overflow line lists shown in OutputD2 and Overflow: the report pages written
// newest first, what a show does with a minimized or empty window, the double-click
// clearing and the buffer limit.
#include "chartdata/ChartDataState.h"
#include "chartdata/CurrentChart.h"
#include "engine/EngineState.h"
#include "engine/LineLists.h"
#include "forms/Forms.h"
#include "interp/InformationWindows.h"
#include "tests/kit/Kit.h"

#include <QFile>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Runs the started program and drives its two line lists, output and overflow, through the Add,
// Show and Reset calls of interp. Each test compares up to three places that must agree: the lists
// and counters in the session, the page file under reports, and the text in the window. A Reset
// empties just the lines waiting for display, while a double-click or the chart computation's hook
// empties the full list too. The session is shared state, so the fixture empties the line lists
// before and after each test.
class LineListsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        program_ = std::make_unique<kit::Program>(folder_.path());
        // A fatal failure here skips the test body, but TearDown still runs.
        ASSERT_TRUE(program_->started()) << ui_.messageLog().toStdString();
        // Emptied after the start, so lines added while the program starts would not count either.
        chartdata::session().Current.LineLists = {};
    }
    void TearDown() override
    {
        chartdata::session().Current.LineLists = {};
        program_.reset();
    }

    // The first line given is the oldest. Both Add functions have this signature, so one helper
    // fills either list.
    static void add(std::initializer_list<const char*> lines, void (*adder)(const QString&))
    {
        for (const char* line : lines)
            adder(QString::fromLatin1(line));
    }

    // Each test has its own fixture object and so its own folder; a missing page file therefore
    // means that no show in this test wrote it.
    kit::ProgramFolder folder_;
    kit::UiScript ui_;
    // Declared last and so destroyed first, before the script and the folder it runs in.
    std::unique_ptr<kit::Program> program_;
};

} // namespace

TEST_F(LineListsTest, DataLinesAreWrittenNewestFirstAndShownInOutputD2)
{
    EXPECT_EQ(forms::loadedForm<OutputD2>(), nullptr);
    add({ "a", "b", "c" }, interp::Add_Output_Line);
    interp::Show_Output_Lines();
    EXPECT_EQ(folder_.read("reports/lastpage2.txt"), QByteArray("\r\nc\r\nb\r\na\r\n"));
    OutputD2* window = forms::loadedForm<OutputD2>();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), "Planet Data - Aspect Data (left double-click on window to clear data)");
    EXPECT_EQ(window->RichText1->Text(), "\r\nc\r\nb\r\na\r\n");
    // The fourth entry is the empty one kept past the count of 3.
    EXPECT_EQ(chartdata::session().Current.LineLists.Output_Lines.mid(0, 4), QStringList({ "a", "b", "c", "" }));

    // A cleared display list gives one empty line; the full list stays.
    interp::Reset_Output_Lines();
    interp::Show_Output_Lines();
    EXPECT_EQ(folder_.read("reports/lastpage2.txt"), QByteArray("\r\n"));
    // The full list still counts 3 lines, which sets this case apart from the next test, where
    // both lists are empty and a show writes no page.
    EXPECT_EQ(chartdata::session().Current.LineLists.Output_Lines_Count, 3);
    add({ "d" }, interp::Add_Output_Line);
    interp::Show_Output_Lines();
    EXPECT_EQ(folder_.read("reports/lastpage2.txt"), QByteArray("\r\nd\r\n"));
    EXPECT_EQ(window->RichText1->Text(), "\r\nd\r\n");
}

TEST_F(LineListsTest, NothingIsShownWithoutLinesOrWhileMinimized)
{
    interp::Show_Output_Lines();
    EXPECT_FALSE(folder_.exists("reports/lastpage2.txt"));
    ASSERT_NE(forms::loadedForm<OutputD2>(), nullptr) << "asking for its height opens it, hidden";
    EXPECT_FALSE(forms::loadedForm<OutputD2>()->isVisible());

    // Touching the loaded window does not reload it, so the show below meets this same minimized
    // window.
    forms::form<OutputD2>()->showMinimized();
    add({ "a" }, interp::Add_Output_Line);
    interp::Show_Output_Lines();
    EXPECT_FALSE(folder_.exists("reports/lastpage2.txt"));
    EXPECT_EQ(chartdata::session().Current.LineLists.Output_Display_Count, 1) << "the line waits for the next show";

    forms::form<OutputD2>()->showNormal();
    interp::Show_Output_Lines();
    EXPECT_EQ(folder_.read("reports/lastpage2.txt"), QByteArray("\r\na\r\n"));
}

TEST_F(LineListsTest, DoubleClickClearsTheListAndThePane)
{
    add({ "a", "b" }, interp::Add_Output_Line);
    interp::Show_Output_Lines();
    OutputD2* window = forms::loadedForm<OutputD2>();
    ASSERT_NE(window, nullptr);
    // Set to something other than 1, so the check below proves that the double-click sets it.
    window->ScaleMode = 3;
    // A scroll area gets its mouse events through its viewport, so the click is sent there.
    QTest::mouseDClick(window->RichText1->viewport(), Qt::LeftButton);
    EXPECT_EQ(window->RichText1->Text(), "");
    EXPECT_EQ(window->ScaleMode, 1);
    EXPECT_EQ(chartdata::session().Current.LineLists.Output_Lines_Count, 0);
    EXPECT_EQ(chartdata::session().Current.LineLists.Output_Display_Count, 0);
    // An emptied list holds two empty strings, not none.
    EXPECT_EQ(chartdata::session().Current.LineLists.Output_Lines, QStringList(2));
    EXPECT_EQ(chartdata::session().Current.LineLists.Output_Display_Lines, QStringList(2));

    // The next show finds no lines and leaves the window and the page as they were.
    interp::Show_Output_Lines();
    EXPECT_EQ(window->RichText1->Text(), "");
    EXPECT_EQ(folder_.read("reports/lastpage2.txt"), QByteArray("\r\nb\r\na\r\n"));
}

TEST_F(LineListsTest, OverflowWindowIsOpenedAfreshAtEveryShow)
{
    add({ "pluto", "chiron" }, interp::Add_Overflow_Line);
    interp::Show_Overflow_Lines();
    EXPECT_EQ(folder_.read("reports/lastpage4.txt"), QByteArray("\r\nchiron\r\npluto\r\n"));
    // The next show may delete this window; a QPointer then turns null, where a plain pointer
    // would dangle in the checks below.
    QPointer<Overflow> first = forms::loadedForm<Overflow>();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->windowTitle(), "Overflow Planets");
    EXPECT_EQ(first->RichText1->Text(), "\r\nchiron\r\npluto\r\n");
    // Placed against the data-entry window: its left and width, 4200 twips high.
    const QWidget* input = kit::findWidget("InputD");
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(first->frameGeometry().left(), input->x());
    EXPECT_EQ(first->geometry().width(), input->width());
    // At 15 twips a pixel (1440 twips and 96 pixels an inch), 4200 / 15 = 280.
    EXPECT_EQ(first->geometry().height(), 280);

    interp::Reset_Overflow_Lines();
    add({ "eros" }, interp::Add_Overflow_Line);
    interp::Show_Overflow_Lines();
    kit::processEvents();
    Overflow* second = forms::loadedForm<Overflow>();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first.data(), second) << "a fresh window";
    EXPECT_TRUE(first.isNull() || !first->isVisible()) << "the earlier window is released";
    EXPECT_EQ(second->RichText1->Text(), "\r\neros\r\n");
    // pluto, chiron and eros: the reset left the full list alone.
    EXPECT_EQ(chartdata::session().Current.LineLists.Overflow_Lines_Count, 3);

    QTest::mouseDClick(second->RichText1->viewport(), Qt::LeftButton);
    EXPECT_EQ(second->RichText1->Text(), "");
    EXPECT_EQ(chartdata::session().Current.LineLists.Overflow_Lines_Count, 0);
    EXPECT_EQ(chartdata::session().Current.LineLists.Overflow_Points, QStringList(2));
}

TEST_F(LineListsTest, AFullListTakesNoMoreLines)
{
    auto& l = chartdata::session().Current.LineLists;
    l.Output_Lines_Count = 32767;
    // Two entries more than the count, as in an emptied list with its count of 0 and two entries.
    l.Output_Lines = QStringList(32769);
    add({ "one too many" }, interp::Add_Output_Line);
    EXPECT_EQ(l.Output_Lines_Count, 32767);
    EXPECT_EQ(l.Output_Display_Count, 0) << "added to neither list";
    ASSERT_EQ(ui_.messages().size(), 1);
    EXPECT_EQ(ui_.messages()[0].prompt, "Buffer cannot hold any more data.");
    EXPECT_EQ(ui_.messages()[0].title, "Warning!");
    EXPECT_EQ(platform::msgBoxIcon(ui_.messages()[0].style), platform::vbCritical);

    // Without this the first warning would be counted again below.
    ui_.clear();
    // The refusal goes by this count; Overflow_Lines_Count is still 0 and must stay so.
    l.Overflow_Point_Count = 32767;
    add({ "x" }, interp::Add_Overflow_Line);
    EXPECT_EQ(l.Overflow_Lines_Count, 0);
    EXPECT_EQ(ui_.messages().size(), 1);
}

TEST_F(LineListsTest, AChartComputationStartsBothListsAfresh)
{
    add({ "a" }, interp::Add_Output_Line);
    add({ "b" }, interp::Add_Overflow_Line);
    // Opens the window, so that its absence after the hook shows that the hook unloaded it.
    interp::Show_Overflow_Lines();
    ASSERT_NE(forms::loadedForm<Overflow>(), nullptr);
    // The hook must be installed before it can be called; calling it directly spares the test a
    // whole chart computation.
    ASSERT_TRUE(chartdata::ChartDataHooks.Reset_Text_Windows);
    chartdata::ChartDataHooks.Reset_Text_Windows();
    EXPECT_EQ(forms::loadedForm<Overflow>(), nullptr);
    EXPECT_EQ(chartdata::session().Current.LineLists.Output_Lines_Count, 0);
    EXPECT_EQ(chartdata::session().Current.LineLists.Output_Display_Lines, QStringList(2));
    EXPECT_EQ(chartdata::session().Current.LineLists.Overflow_Lines_Count, 0);
    EXPECT_EQ(chartdata::session().Current.LineLists.Overflow_Points, QStringList(2));
}
