// The aspect grids' part of the running program: the shell's start-up installs the exact
// runs as the engine's hook, so ticking "Exact" times the aspects of the chart on show once
// and each recomputation times them again; the midpoint grid window fills on opening.
#include "aspectgrids/AspectGridsState.h"
#include "chartdata/ChartDataState.h"
#include "chartdata/CurrentChart.h"
#include "core/AppState.h"
#include "engine/EngineState.h"
#include "platform/ui/FlexGrid.h"
#include "tests/kit/Kit.h"

#include <QStringList>
#include <gtest/gtest.h>

TEST(AspectGridsInProgram, ExactBoxTimesTheChartOnceAndTheMidpointGridFills)
{
    kit::ProgramFolder folder;
    kit::UiScript ui;
    kit::Program program(folder.path());
    ASSERT_TRUE(program.started());
    ASSERT_TRUE(chartdata::ChartDataHooks.Find_All_Aspects_Within_Time);
    EXPECT_EQ(chartdata::session().Current.ChartRun.Within_Time_Done, 0) << "\"Exact\" starts unticked";

    kit::click(QStringLiteral("chkExact"));
    EXPECT_EQ(chartdata::session().Current.ChartRun.Within_Time_Done, 1);
    const auto& w = aspectgrids::WithinTime;
    EXPECT_EQ(w.WT_TN_Long.count(), chartdata::session().Current.Aspects.TN_Long.count())
        << "no time-orb filter: every aspect timed";
    EXPECT_GT(w.WT_NN_Long.count(), 0);
    int timed = 0;
    for (int k = 0; k < w.WT_TN_Long.count(); ++k)
        timed += w.WT_TN_Long.Time[std::size_t(k)] != 9999;
    EXPECT_GT(timed, 0);

    // A recomputation clears the flag and, with "Exact" ticked, times the new chart.
    aspectgrids::WithinTime.WT_TN_Long.Planet1[0] = 0;
    kit::click(QStringLiteral("cmdOK"));
    EXPECT_EQ(chartdata::session().Current.ChartRun.Within_Time_Done, 1);
    EXPECT_EQ(w.WT_TN_Long.count(), chartdata::session().Current.Aspects.TN_Long.count());

    // One row per ordered pair of the points selected for either chart.
    const QString& opts = core::Settings.Geo_Opts;
    int selected = 0;
    for (int p = 1; p <= core::Num_Points; ++p)
        selected += opts.at(p - 1) == '1' || opts.at(core::Num_Points + p - 1) == '1';
    ASSERT_GE(selected, 2);
    ASSERT_TRUE(opts.startsWith("11"));
    kit::trigger(QStringLiteral("mnuMode3"));
    QWidget* window = kit::findWidget(QStringLiteral("MidpointGrid"));
    ASSERT_NE(window, nullptr);
    auto* grid = window->findChild<platform::ui::FlexGrid*>(QStringLiteral("grdOutput"));
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->Rows(), selected * (selected - 1) + 1);
    EXPECT_EQ(grid->TextMatrix(0, 1), "Planet   ");
    EXPECT_EQ(grid->TextMatrix(1, 1), "sun/mercury");
    EXPECT_EQ(grid->TextMatrix(1, 4), "") << "no heliocentric midpoint with the Sun";
    EXPECT_FALSE(grid->TextMatrix(1, 2).isEmpty());
    EXPECT_TRUE(ui.messages().isEmpty()) << ui.messageLog().toStdString();
}

// The exact times are those of the chart on screen, in the zodiac it was computed in:
// ticking "Exact" while the sidereal window is open without its Calculate pressed times the
// tropical chart as before (the transits were once timed in the window's zodiac against
// the chart's tropical natal places).
TEST(AspectGridsInProgram, ExactTimesAreThoseOfTheChartOnScreen)
{
    kit::ProgramFolder folder;
    kit::UiScript ui;
    kit::Program program(folder.path());
    ASSERT_TRUE(program.started());
    const auto times = [] {
        QStringList texts;
        for (const aspectgrids::WithinTimeFamily* f :
            { &aspectgrids::WithinTime.WT_TN_Long, &aspectgrids::WithinTime.WT_NN_Long })
            for (int k = 0; k < f->count(); ++k)
                texts << QStringLiteral("%1-%2 %3: %4")
                             .arg(f->Planet1[std::size_t(k)])
                             .arg(f->Planet2[std::size_t(k)])
                             .arg(f->AspCode[std::size_t(k)])
                             .arg(f->Time[std::size_t(k)]);
        return texts;
    };
    kit::click(QStringLiteral("chkExact"));
    const QStringList tropical = times();
    ASSERT_GT(tropical.size(), 5);
    // Unticked, and the same chart computed again: not timed yet.
    kit::click(QStringLiteral("chkExact"));
    kit::click(QStringLiteral("cmdOK"));
    ASSERT_EQ(chartdata::session().Current.ChartRun.Within_Time_Done, 0);

    kit::trigger(QStringLiteral("mnuWesternSiderealChart"));
    ASSERT_EQ(chartdata::session().Current.Sidereal.Sidereal_On, -1);
    kit::click(QStringLiteral("chkExact"));
    EXPECT_EQ(chartdata::session().Current.ChartRun.Within_Time_Done, 1);
    EXPECT_EQ(times().join('\n').toStdString(), tropical.join('\n').toStdString());
    EXPECT_TRUE(ui.messages().isEmpty()) << ui.messageLog().toStdString();
    if (QWidget* sidereal = kit::findWidget(QStringLiteral("SiderealForm")))
        sidereal->close(); // tropical again, for what follows in this process
}
