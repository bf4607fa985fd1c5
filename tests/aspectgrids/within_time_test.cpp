// The exact-aspect runs within time on extra bodies moving in straight lines (so every
// exact moment is known): times to the hundredth, texts in the chart's zone, the time-orb
// filter, the parallel retry, progressed dates, the dispatcher; and the date texts.
#include "AspectGridsFixture.h"
#include "aspectgrids/ExactWithinTime.h"
#include "chartdata/CurrentChart.h"
#include "engine/ExactAspectTiming.h"
#include "engine/PositionLookup.h"

#include <QStringList>

using namespace gridtest;
using aspectgrids::WithinTime;

namespace {

// One row of a result family, gathered from its parallel arrays so that a test reads an aspect
// through one index.
struct Timed {
    double p1, p2, code, orb, time;
    QString text;
};

// Copies the first count() rows, starting at row 0. The copy keeps its values when a later run
// fills the family again; rows past count() have to be read from the family itself.
std::vector<Timed> rowsOf(const aspectgrids::WithinTimeFamily& f)
{
    std::vector<Timed> rows;
    for (int k = 0; k < f.count(); ++k) {
        const auto s = std::size_t(k);
        rows.push_back({ f.Planet1[s], f.Planet2[s], f.AspCode[s], f.Orb[s], f.Time[s], f.Text[s] });
    }
    return rows;
}

} // namespace

class WithinTimeTest : public AspectGridsTest {
protected:
    // The two charts get different moments and zones, so a run that took the other chart's would
    // give a wrong time or text. Zones are hours west of Greenwich, subtracted from UT: 12:00 UT
    // reads 07:00 with 5 and 14:00 with -2.
    void SetUp() override
    {
        AspectGridsTest::SetUp();
        core::Run.American_Date_Style = true;
        chartdata::session().Current.Input.Natal_TZ = 5; // 5 hours west
        chartdata::session().Current.Input.Transit_TZ = -2; // 2 hours east
        chartdata::session().Current.Angles.Natal_JD = Noon; // 1 January 2000, 12:00 UT
        chartdata::session().Current.Angles.Transit_JD = Noon + 100; // 10 April 2000, 12:00 UT
    }
};

TEST_F(WithinTimeTest, NatalAndTransitRunsTimeEachAspectFromTheirOwnChartAndZone)
{
    // Natal conjunctions with 22 (still at 110): 21 exact 10 days after the natal moment,
    // 27 exact 0.004 days after; 23 with 24 (at 200) exact 3.456 days before.
    lineMotion(21, 100, 1);
    lineMotion(22, 110, 0);
    lineMotion(27, 110 - 0.004, 1);
    // 23 has already passed 200: it stands 3.456 degrees beyond it at one degree a day, so its
    // time is negative.
    lineMotion(23, 203.456, 1);
    lineMotion(24, 200, 0);
    fill(chartdata::session().Current.Aspects.NN_Long,
        { { 21, 22, 2, 10 }, { 22, 27, 2, 0.004 }, { 23, 24, 2, -3.456 } });
    // Transit 26 (at 100 at the transit moment) squared natal 25 (at 5) 5 days before.
    lineMotion(26, 0, 1);
    // The transit run measures against this stored natal longitude. 26 is at 95 on day 95, 90
    // degrees from 5, and that is 5 days before Transit_JD on day 100.
    chartdata::session().Current.Results.Natal_Geo_Long[25] = 5;
    fill(chartdata::session().Current.Aspects.TN_Long, { { 26, 25, 4, -5 } });
    core::Display.Data_Mode = 2;

    aspectgrids::Find_All_Aspects_Within_Time();

    EXPECT_EQ(core::Display.Data_Mode, 2) << "the runs see 1 and 8, the caller's mode comes back";
    EXPECT_EQ(chartdata::session().Current.ChartRun.Within_Time_Done, 1);
    const auto nn = rowsOf(WithinTime.WT_NN_Long);
    ASSERT_EQ(nn.size(), 3u);
    EXPECT_EQ(nn[0].p1, 21);
    EXPECT_EQ(nn[0].p2, 22);
    EXPECT_EQ(nn[0].code, 2);
    EXPECT_EQ(nn[0].orb, 10);
    EXPECT_DOUBLE_EQ(nn[0].time, 10.0);
    EXPECT_EQ(nn[0].text, "01/11/2000   07:00") << "11 January 12:00 UT, 5 hours west";
    EXPECT_EQ(nn[1].p1, 22);
    EXPECT_EQ(nn[1].p2, 27);
    EXPECT_DOUBLE_EQ(nn[1].time, 0.0) << "0.004 days rounds to 0";
    // -0.0 compares equal to 0.0, so the check above would let a negative zero through; the sign
    // needs its own test.
    EXPECT_FALSE(std::signbit(nn[1].time));
    // The text comes from the unrounded moment: 0.004 days is 5 min 46 s, which rounds up to 12:06
    // UT. From the rounded time it would read 07:00.
    EXPECT_EQ(nn[1].text, "01/01/2000   07:06") << "12:05:46 UT to the minute";
    EXPECT_DOUBLE_EQ(nn[2].time, -3.46);
    EXPECT_EQ(nn[2].orb, -3.456);
    EXPECT_EQ(nn[2].text, "12/28/1999   20:03") << "28 December 01:03 UT, 5 hours west, the day before";
    const auto tn = rowsOf(WithinTime.WT_TN_Long);
    ASSERT_EQ(tn.size(), 1u);
    EXPECT_EQ(tn[0].p1, 26);
    EXPECT_EQ(tn[0].p2, 25);
    EXPECT_DOUBLE_EQ(tn[0].time, -5.0) << "counted from Transit_JD";
    EXPECT_EQ(tn[0].text, "04/05/2000   14:00") << "5 April 12:00 UT in the transit zone, 2 hours east";
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
}

TEST_F(WithinTimeTest, TimeOrbFilterDropsDistantAndUntimedAspectsAndTheRestMoveUp)
{
    lineMotion(21, 100, 1);
    lineMotion(22, 110, 0);
    lineMotion(23, 108, 1);
    // 21-22 exact in 10 days, 11-21 never (no geocentric Earth), 22-23 in 2 days.
    fill(chartdata::session().Current.Aspects.NN_Long, { { 21, 22, 2, 10 }, { 11, 21, 2, 1 }, { 22, 23, 2, 2 } });
    // The order matters: the unfiltered pass fills three rows, so the filtered pass has old
    // entries to clear from the rows it no longer uses.
    for (bool filterOn : { false, true }) {
        SCOPED_TRACE(filterOn ? "filter on" : "filter off");
        // The first pass sets the flag; left at 1 it would make the second call return at once
        // with the old rows.
        chartdata::session().Current.ChartRun.Within_Time_Done = 0;
        // Captured by value, because the stored hook outlives this pass of the loop and its
        // variable.
        aspectgrids::GridHooks.timeOrbFilterApplies = [filterOn] { return filterOn; };
        chartdata::Switches.TimeOrbFilter_Orb = 3;
        aspectgrids::Find_All_Aspects_Within_Time();
        const auto nn = rowsOf(WithinTime.WT_NN_Long);
        if (!filterOn) {
            ASSERT_EQ(nn.size(), 3u);
            EXPECT_EQ(nn[1].p1, 11);
            // 9999 and "***" stand for no exact moment found. The row counts while the filter is
            // off, but lies far beyond an orb of 3.
            EXPECT_EQ(nn[1].time, 9999);
            EXPECT_EQ(nn[1].text, "***");
            EXPECT_DOUBLE_EQ(nn[2].time, 2);
        } else {
            ASSERT_EQ(nn.size(), 1u);
            EXPECT_EQ(nn[0].p1, 22);
            EXPECT_EQ(nn[0].p2, 23);
            EXPECT_DOUBLE_EQ(nn[0].time, 2);
            EXPECT_EQ(nn[0].text, "01/03/2000   07:00");
            // Row 1 held the 9999 entry in the first pass. The kept row has moved from index 2 to
            // 0, and what lies behind it must be blank again.
            EXPECT_EQ(WithinTime.WT_NN_Long.Time[1], 0) << "dropped rows leave nothing behind";
            EXPECT_EQ(WithinTime.WT_NN_Long.Text[1], QString());
        }
    }
}

TEST_F(WithinTimeTest, DeclinationRunRetriesTheOtherParallelAndKeepsTheStoredCode)
{
    // 21 rises from 6.9 degrees north by 0.025 a day; 22 stays at 7 north: a parallel in 4
    // days, no contraparallel within the loaded days. Stored as a contraparallel, it is
    // timed as a parallel; a stored parallel of 23 (6.9 south, falling) with 22 is a
    // contraparallel only.
    lineMotion(21, 0, 0, 6.9, 0.025);
    // The last two arguments are the declination at Noon and its change a day, north positive: 21
    // reaches 6.9 + 4 * 0.025 = 7 on day 4.
    lineMotion(22, 0, 0, 7, 0);
    lineMotion(23, 0, 0, -6.9, -0.025);
    fill(chartdata::session().Current.Aspects.NN_Decl, { { 21, 22, 18, 0.4 }, { 22, 23, 7, 0.4 } });
    aspectgrids::Find_All_Aspects_Within_Time();
    const auto nn = rowsOf(WithinTime.WT_NN_Decl);
    ASSERT_EQ(nn.size(), 2u);
    // The stored code stays although the time found belongs to the parallel, so the row still
    // names the aspect of the source list.
    EXPECT_EQ(nn[0].code, 18);
    EXPECT_DOUBLE_EQ(nn[0].time, 4);
    EXPECT_EQ(nn[1].code, 7);
    EXPECT_DOUBLE_EQ(nn[1].time, 4) << "|-6.9 - 0.025 t| = 7 at t = 4";
}

TEST_F(WithinTimeTest, ProgressedDatesCountYearsFromTheProgressionInstants)
{
    auto& pr = chartdata::session().Current.Predictive;
    pr.Progressions_On = -1;
    pr.Progressed_Chart = -1;
    // Natal runs date from the target and transit runs from the base. The two lie 20 years apart,
    // so an exchange of them would show in the texts.
    pr.Progression_Target_JD = 2458849.5; // 1 January 2020, 0h UT
    pr.Progression_Base_JD = 2451544.5; // 1 January 2000, 0h UT
    lineMotion(21, 100, 1);
    lineMotion(22, 110, 0);
    // This point and the next reach 110 after 49.995 and 50.01 chart days, one on each side of the
    // 50-day limit for dates.
    lineMotion(23, 110 - 49.995, 1);
    lineMotion(24, 110 - 50.01, 1);
    lineMotion(26, 0, 1);
    chartdata::session().Current.Results.Natal_Geo_Long[25] = 110;
    chartdata::session().Current.Input.Natal_TZ = 0;
    chartdata::session().Current.Input.Transit_TZ = 0;
    fill(chartdata::session().Current.Aspects.NN_Long,
        { { 21, 22, 2, 10 }, { 22, 23, 2, 49.995 }, { 22, 24, 2, 50.01 } });
    fill(chartdata::session().Current.Aspects.TN_Long, { { 26, 25, 2, 10 } });
    aspectgrids::Find_All_Aspects_Within_Time();

    const auto nn = rowsOf(WithinTime.WT_NN_Long);
    ASSERT_EQ(nn.size(), 3u);
    // 10 chart days stand for 3652.422 days after the target instant.
    EXPECT_EQ(nn[0].text, aspectgrids::exactDateTimeText(2458849.5 + 3652.422, 0, true));
    // The same text written out, so a mistake in exactDateTimeText itself would still be seen.
    // From 1 January 2020, 3652 days reach 31 December 2029, and 0.422 of a day is 10:07:41.
    EXPECT_EQ(nn[0].text, "12/31/2029   10:08"); // 10:07:41 to the minute
    EXPECT_NE(nn[1].text, "***") << "49.995 chart days still get a date";
    EXPECT_EQ(nn[2].text, "***") << "more than 50 chart days";
    EXPECT_DOUBLE_EQ(nn[2].time, 50.01) << "the time stays as computed";
    const auto tn = rowsOf(WithinTime.WT_TN_Long);
    ASSERT_EQ(tn.size(), 1u);
    EXPECT_EQ(tn[0].text, aspectgrids::exactDateTimeText(2451544.5 + 10 * 365.2422, 0, true))
        << "transit runs count from Progression_Base_JD";

    // Without a target instant the progressed date is no date at all.
    pr.Progression_Target_JD = 0;
    chartdata::session().Current.ChartRun.Within_Time_Done = 0;
    aspectgrids::Find_All_Aspects_Within_Time();
    EXPECT_EQ(WithinTime.WT_NN_Long.Text[0], "***");
    EXPECT_DOUBLE_EQ(WithinTime.WT_NN_Long.Time[0], 10);
}

TEST_F(WithinTimeTest, AnEarlierRefusedLookupDoesNotCutARunShortAndBothPositionArraysComeBack)
{
    lineMotion(21, 100, 1, 3, 0.25);
    lineMotion(22, 110, 0, 4, 0);
    lineMotion(23, 112, 0, 5, 0);
    fill(chartdata::session().Current.Aspects.NN_Long, { { 21, 22, 2, 10 }, { 21, 23, 2, 12 } });
    // 21 climbs from 3 by 0.25 a day, so it meets 4 on day 4 and 5 on day 8.
    fill(chartdata::session().Current.Aspects.NN_Decl, { { 21, 22, 7, 1 }, { 21, 23, 7, 2 } });
    auto& pos = chartdata::session().Current.Positions;
    for (int p = 1; p <= core::Num_Points; ++p) {
        // Values that cannot be real longitudes or declinations, different for each point, so a
        // leftover or misplaced entry shows when the arrays are compared.
        pos.Planet_Long[std::size_t(p)] = 1000 + p;
        pos.Planet_Decl[std::size_t(p)] = -1000 - p;
    }
    const auto savedLong = pos.Planet_Long;
    const auto savedDecl = pos.Planet_Decl;
    // The moment lies far outside the loaded days, so the lookup is refused. An error state left
    // from it must not stop the runs that follow, which is why both lists are checked to their
    // second row.
    ASSERT_FALSE(engine::Get_Positions(context_, engine::Zodiac {}, 1.0e6, engine::Centre::Geo, engine::onePoint(21),
        engine::LookupTarget::into(chartdata::session().Current.Positions))); // refused
    ui_.clear();

    aspectgrids::Find_All_Aspects_Within_Time();

    EXPECT_EQ(WithinTime.WT_NN_Long.count(), 2);
    EXPECT_DOUBLE_EQ(WithinTime.WT_NN_Long.Time[1], 12);
    EXPECT_EQ(WithinTime.WT_NN_Decl.count(), 2);
    EXPECT_DOUBLE_EQ(WithinTime.WT_NN_Decl.Time[1], 8);
    EXPECT_EQ(pos.Planet_Long, savedLong);
    EXPECT_EQ(pos.Planet_Decl, savedDecl);
}

TEST_F(WithinTimeTest, DispatcherRunsOncePerChartAndEmptyListsGiveEmptySets)
{
    QStringList calls;
    engine::hooks.hourglass = [&](bool busy) { calls << (busy ? "busy" : "idle"); };
    lineMotion(21, 100, 1);
    lineMotion(22, 110, 0);
    fill(chartdata::session().Current.Aspects.NN_Long, { { 21, 22, 2, 10 } });

    // The flag is set here without a computation, so the count of 0 below shows that the flag
    // alone stops the call.
    chartdata::session().Current.ChartRun.Within_Time_Done = 1;
    aspectgrids::Find_All_Aspects_Within_Time();
    EXPECT_TRUE(calls.isEmpty()) << "a second call for the same chart does nothing, not even the hourglass";
    EXPECT_EQ(WithinTime.WT_NN_Long.count(), 0);

    chartdata::session().Current.ChartRun.Within_Time_Done = 0;
    aspectgrids::Find_All_Aspects_Within_Time();
    EXPECT_EQ(calls, QStringList({ "busy", "idle" }));
    EXPECT_EQ(WithinTime.WT_NN_Long.count(), 1);
    for (const auto* f : { &WithinTime.WT_NN_Decl, &WithinTime.WT_TN_HLat }) {
        EXPECT_EQ(f->count(), 0);
        EXPECT_EQ(int(f->Planet1.size()), core::Config.Num_Aspects + 1) << "rows 0..Num_Aspects";
    }
    // The source list changes, but the flag is 1 again after the run, so the old single row stays.
    fill(chartdata::session().Current.Aspects.NN_Long, { { 21, 22, 2, 10 }, { 21, 11, 2, 1 } });
    aspectgrids::Find_All_Aspects_Within_Time();
    EXPECT_EQ(WithinTime.WT_NN_Long.count(), 1) << "unchanged until the next computation clears the flag";
}

TEST_F(WithinTimeTest, FullSourceListIsVisitedToItsLastRow)
{
    // Rows run from 0 to Num_Aspects, so 5 leaves room for six. The loop fills them all, and no
    // blank row is left to mark the end.
    core::Config.Num_Aspects = 5;
    lineMotion(22, 110, 0);
    auto& f = chartdata::session().Current.Aspects.NN_Long;
    clear(f);
    for (int k = 0; k <= 5; ++k) {
        lineMotion(21 + 2 + k, 110 - (k + 1), 1); // points 23..28, exact in k + 1 days
        f.Planet1[std::size_t(k)] = 22;
        f.Planet2[std::size_t(k)] = 23 + k;
        f.AspCode[std::size_t(k)] = 2;
        f.Orb[std::size_t(k)] = k + 1;
    }
    aspectgrids::Find_All_Aspects_Within_Time();
    ASSERT_EQ(WithinTime.WT_NN_Long.count(), 6);
    EXPECT_DOUBLE_EQ(WithinTime.WT_NN_Long.Time[5], 6);
}

TEST(ExactDateTimeText, LocalDateAndTimeInEitherOrder)
{
    // Julian days begin at noon, so a value ending in .5 is midnight UT, and hours are added as
    // parts of 24.
    const double jan1_0200 = 2451544.5 + 2.0 / 24; // 1 January 2000, 02:00 UT
    const double jun14 = 2461205.5 + (7 + 5.0 / 60) / 24; // 14 June 2026, 07:05 UT
    struct Case {
        double jd, zone;
        bool american;
        const char* text;
    } cases[] = {
        { jan1_0200, 5, true, "12/31/1999   21:00" }, { jan1_0200, 5, false, "31/12/1999   21:00" },
        { jan1_0200, -3.5, true, "01/01/2000   05:30" }, // east of Greenwich: later
        { jun14, 0, true, "06/14/2026   07:05" }, { jun14, 0, false, "14/06/2026   07:05" },
        { 2451544.5 + 1439.6 / 1440, 0, true, "01/02/2000   00:00" }, // 23:59:36 to the minute
        { 0, 0, true, "***" }, // no date value holds it
    };
    // 02:00 UT with zone 5 is 21:00 the evening before, which also changes the year; zone -3.5
    // adds, giving 05:30. In the rounding case 1439.6 minutes become 1440, and the carry has to
    // reach the date.
    for (const Case& c : cases)
        EXPECT_EQ(aspectgrids::exactDateTimeText(c.jd, c.zone, c.american), c.text) << c.jd << " zone " << c.zone;
}

TEST_F(WithinTimeTest, DateTextFollowsTheDataModeZone)
{
    const double moment = 2451544.5 + 2.0 / 24;
    chartdata::session().Current.Input.Natal_TZ = 5;
    chartdata::session().Current.Input.Transit_TZ = -1;
    // Modes 1 and 2 take the natal zone, 8 and 9 the transit zone: 02:00 UT becomes 21:00 the day
    // before with 5, and 03:00 with -1.
    const std::pair<int, const char*> cases[] = { { 1, "12/31/1999   21:00" }, { 2, "12/31/1999   21:00" },
        { 8, "01/01/2000   03:00" }, { 9, "01/01/2000   03:00" } };
    for (auto [mode, text] : cases) {
        core::Display.Data_Mode = mode;
        EXPECT_EQ(aspectgrids::Format_Exact_Date_Time(moment), text) << "Data_Mode " << mode;
    }
    core::Run.American_Date_Style = false;
    core::Display.Data_Mode = 8;
    // 1 January reads the same in either order; the 14 June check below shows that the day now
    // comes first.
    EXPECT_EQ(aspectgrids::Format_Exact_Date_Time(moment), "01/01/2000   03:00");
    chartdata::session().Current.Input.Transit_TZ = 0;
    EXPECT_EQ(aspectgrids::Format_Exact_Date_Time(2461205.5 + (7 + 5.0 / 60) / 24), "14/06/2026   07:05");
}
