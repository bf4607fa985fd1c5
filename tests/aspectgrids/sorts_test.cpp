// The column sorts of the aspect grids: the exchange sort's order (equal keys included),
// the families each column reorders, and the within-time rows moving whole.
#include "AspectGridsFixture.h"
#include "aspectgrids/AspectSorts.h"
#include "chartdata/CurrentChart.h"

using namespace gridtest;
using aspectgrids::WithinTime;

namespace {

using Family = engine::AspectFamily;
using Timed = aspectgrids::WithinTimeFamily;

// Copies the first n entries, so a test compares just the rows it filled and not the empty ones
// behind them. The caller keeps n within the column's length, as nothing here checks it.
std::vector<double> column(const std::vector<double>& c, int n)
{
    return { c.begin(), c.begin() + n };
}

} // namespace

// Gives each sort test emptied aspect families, since the sorts work in place on session state
// that outlives a single test.
class AspectSortTest : public AspectGridsTest {
protected:
    void SetUp() override
    {
        // The base set-up goes first, so that the capacity and the clearing below have the last
        // word.
        AspectGridsTest::SetUp();
        core::Config.Num_Aspects = 12;
        for (auto* f : families())
            clear(*f);
    }
};

TEST_F(AspectSortTest, EqualKeysCanChangePlacesAsTheExchangeSortLeavesThem)
{
    // Keys 3 (a), 3 (b), 1 in rows 0, 1, 2; the orb tells the rows apart.
    auto& f = chartdata::session().Current.Aspects.NN_Long;
    // Each row reads Planet1, Planet2, AspCode, Orb. Row 0 is exchanged with row 2 because 3 > 1,
    // which carries a behind b; the two equal keys are then left as they stand.
    fill(f, { { 3, 10, 2, 0.1 }, { 3, 11, 2, 0.2 }, { 1, 12, 2, 0.3 } });
    aspectgrids::Sort_Long_Aspects(2);
    EXPECT_EQ(column(f.Planet1, 3), (std::vector<double> { 1, 3, 3 }));
    EXPECT_EQ(column(f.Orb, 3), (std::vector<double> { 0.3, 0.2, 0.1 })) << "1, then b, then a";
    EXPECT_EQ(column(f.Planet2, 3), (std::vector<double> { 12, 11, 10 })) << "whole rows move";
    // Sorting again by the same column changes nothing.
    const Family before = f;
    // The keys are now 1, 3, 3, so no earlier key exceeds a later one. An exchange on equality
    // would swap b and a back and show up in Orb and Planet2.
    aspectgrids::Sort_Long_Aspects(2);
    EXPECT_EQ(f.Orb, before.Orb);
    EXPECT_EQ(f.Planet2, before.Planet2);
}

TEST_F(AspectSortTest, OrbSortPutsTheWidestSeparationFirstAndEmptyRowsStay)
{
    // An empty row (Planet1 0) inside the list is never compared or moved.
    auto& f = chartdata::session().Current.Aspects.TN_Decl;
    // The order is by signed orb, not by its size: -2.5 leads and 0.1 ends. The empty row's -9 is
    // the lowest value, so it would move to the front if it took part; it has to stay at index 2.
    fill(f, { { 1, 2, 7, 0.1 }, { 2, 3, 18, -0.3 }, { 0, 0, 0, -9 }, { 4, 5, 7, -2.5 }, { 6, 7, 7, 0.05 } });
    aspectgrids::Sort_Decl_Aspects(5);
    EXPECT_EQ(column(f.Orb, 5), (std::vector<double> { -2.5, -0.3, -9, 0.05, 0.1 }));
    EXPECT_EQ(column(f.Planet1, 5), (std::vector<double> { 4, 2, 0, 6, 1 }));
    EXPECT_EQ(column(f.AspCode, 5), (std::vector<double> { 7, 18, 0, 7, 7 }));
}

TEST_F(AspectSortTest, EachColumnReordersItsFamiliesOnly)
{
    // One expectation per column and Within_Time_Done value. With the flag at 0, column 2 still
    // reorders the aspect families but leaves the timed sets alone, while columns 6 and 7 do
    // nothing.
    struct Case {
        std::int16_t column;
        int done;
        bool aspects, timed; // aspect families reordered, within-time sets reordered
    } cases[] = {
        { 0, 1, false, false },
        { 1, 1, false, false },
        { 3, 1, false, false },
        { 8, 1, false, false },
        { 2, 1, true, true },
        { 4, 1, true, true },
        { 5, 1, true, true },
        { 6, 1, false, true },
        { 7, 1, false, true },
        { 2, 0, true, false },
        { 5, 0, true, false },
        { 6, 0, false, false },
        { 7, 0, false, false },
    };
    using Sort = void (*)(const std::int16_t&);
    // Binds one sort to the four lists it may reorder. The members are references because the
    // sorts take only a column number and change the session's own lists.
    struct Coordinate {
        Sort sort;
        Family &nn, &tn;
        Timed &wtNN, &wtTN;
    };
    auto& a = chartdata::session().Current.Aspects;
    auto& w = WithinTime;
    const Coordinate coordinates[] = {
        { &aspectgrids::Sort_Long_Aspects, a.NN_Long, a.TN_Long, w.WT_NN_Long, w.WT_TN_Long },
        { &aspectgrids::Sort_HLong_Aspects, a.NN_HLong, a.TN_HLong, w.WT_NN_HLong, w.WT_TN_HLong },
        { &aspectgrids::Sort_Decl_Aspects, a.NN_Decl, a.TN_Decl, w.WT_NN_Decl, w.WT_TN_Decl },
        { &aspectgrids::Sort_HLat_Aspects, a.NN_HLat, a.TN_HLat, w.WT_NN_HLat, w.WT_TN_HLat },
    };
    for (const Coordinate& c : coordinates) {
        // Both kinds of list are refilled for each case, as the previous sort may have left them
        // reversed.
        for (const Case& k : cases) {
            SCOPED_TRACE("column " + std::to_string(k.column) + " done " + std::to_string(k.done));
            // Every key descends, so any sort by it reverses the two rows.
            for (Family* f : { &c.nn, &c.tn })
                fill(*f, { { 5, 9, 4, 1.5 }, { 2, 3, 2, -1 } });
            for (Timed* f : { &c.wtNN, &c.wtTN })
                fillWithinTime(*f, { { 5, 9, 4, 1.5, 20, "late" }, { 2, 3, 2, -1, -4, "early" } });
            chartdata::session().Current.ChartRun.Within_Time_Done = std::int16_t(k.done);
            c.sort(k.column);
            // Planet1 identifies the row: 2 in front means the pair was reversed, 5 means it was
            // left alone.
            for (const Family* f : { &c.nn, &c.tn })
                EXPECT_EQ(f->Planet1[0], k.aspects ? 2 : 5);
            for (const Timed* f : { &c.wtNN, &c.wtTN }) {
                EXPECT_EQ(f->Planet1[0], k.timed ? 2 : 5);
                EXPECT_EQ(f->Text[0], k.timed ? "early" : "late") << "the date moves with its aspect";
                EXPECT_EQ(f->Time[0], k.timed ? -4 : 20);
            }
        }
    }
    // The other coordinates' families were never touched by the sorts of one coordinate.
}

TEST_F(AspectSortTest, TimeSortOrdersByTheTimeNotTheTextAndUntimedRowsGoLast)
{
    // Column 7 reorders the timed rows only while this flag is set.
    chartdata::session().Current.ChartRun.Within_Time_Done = 1;
    auto& f = WithinTime.WT_TN_Long;
    // The texts are chosen to contradict the times: sorted as text, "***" would come first and
    // "12/31/2030" last, whereas by time -1.25 brings "12/31/2030" to the front and 9999 sends
    // "***" to the end.
    fillWithinTime(f,
        { { 1, 2, 2, 1, 9999, "***" }, { 3, 4, 3, 1, 2.5, "01/01/2001   00:00" },
            { 5, 6, 4, 1, -1.25, "12/31/2030   00:00" }, { 7, 8, 5, 1, 0.5, "06/01/2000   00:00" } });
    aspectgrids::Sort_Long_Aspects(7);
    EXPECT_EQ(column(f.Time, 4), (std::vector<double> { -1.25, 0.5, 2.5, 9999 }));
    EXPECT_EQ(f.Text[0], "12/31/2030   00:00");
    EXPECT_EQ(f.Text[3], "***");
    EXPECT_EQ(column(f.Planet1, 4), (std::vector<double> { 5, 7, 3, 1 }));
    EXPECT_EQ(f.Planet1[4], 0) << "rows behind the list stay empty";
}
