// The point-aspect list and the midpoint grid: family and caption by click and view, the
// line-family and applying-only filters, the cell texts, the exact columns taken from the
// row's own aspect, and the grids as written cell by cell.
#include "AspectGridsFixture.h"
#include "aspectgrids/AspectSorts.h"
#include "aspectgrids/GridFillers.h"
#include "chartdata/CurrentChart.h"
#include "platform/ui/FlexGrid.h"

#include <QLabel>

using namespace gridtest;
using aspectgrids::Clicked;
using aspectgrids::WithinTime;

namespace {

constexpr int N = core::Num_Points;

QStringList cellsOf(const std::array<QString, 8>& row, int from = 1, int to = 7)
{
    QStringList cells;
    for (int c = from; c <= to; ++c)
        cells << row[std::size_t(c)];
    return cells;
}

} // namespace

class GridFillerTest : public AspectGridsTest {
protected:
    void SetUp() override
    {
        AspectGridsTest::SetUp();
        chartdata::Switches = {};
    }
};

TEST_F(GridFillerTest, FamilyAndCaptionFollowTheClickTheViewAndTheChartMode)
{
    // A row in each family naming the family, all for natal point 3 / transit point 3.
    auto& a = chartdata::session().Current.Aspects;
    struct Case {
        int decl, helioBox, duoHelio, vuz;
        engine::AspectFamily* family;
        const char* caption;
    } cases[] = {
        { 0, 0, 0, 0, &a.NN_Long, "Geo Longitudes" },
        { 0, 0, 0, 1, &a.TN_Long, "Geo Longitudes" },
        { 0, 1, 0, 0, &a.NN_HLong, "Helio Longitudes" },
        { 0, 0, 1, 1, &a.TN_HLong, "Helio Longitudes" },
        { 1, 0, 0, 0, &a.NN_Decl, "Geo Declinations" },
        { 1, 0, 0, 1, &a.TN_Decl, "Geo Declinations" },
        { 1, 1, 0, 0, &a.NN_HLat, "Helio Latitudes" },
        { 1, 0, 1, 1, &a.TN_HLat, "Helio Latitudes" },
    };
    for (const Case& c : cases) {
        for (auto* f : families())
            fill(*f, { { 3, 5, 7, 1 } });
        fill(*c.family, { { 3, 5, c.decl ? 18.0 : 5.0, 1 } });
        Clicked.Clicked_Point = std::int16_t(c.vuz ? N + 3 : 3);
        Clicked.Clicked_Decl = std::int16_t(c.decl);
        Clicked.Duo_Clicked_Helio = std::int16_t(c.duoHelio);
        aspectgrids::GridHooks.duoWheelShown = [] { return 1; };
        chartdata::Switches.Helio = c.helioBox != 0;
        core::Display.VUZ_Mode = c.vuz;
        const auto list = aspectgrids::pointAspectList();
        SCOPED_TRACE(c.caption);
        EXPECT_EQ(list.caption, c.caption);
        EXPECT_TRUE(list.formatString.startsWith(c.vuz ? "^* |^#  |^Tr    |" : "^* |^#  |^Nt    |"));
        ASSERT_EQ(list.rows.size(), 1u);
        EXPECT_EQ(list.rows[0][3], c.decl ? QString(QChar(177)) : QString("120"));
    }
    // The duo window's heliocentric wheel counts only while the duo window is shown.
    aspectgrids::GridHooks.duoWheelShown = {};
    chartdata::Switches.Helio = false;
    Clicked.Duo_Clicked_Helio = 1;
    Clicked.Clicked_Decl = 0;
    EXPECT_EQ(aspectgrids::pointAspectList().caption, "Geo Longitudes");
}

TEST_F(GridFillerTest, ClickedPointAndLineFamiliesChooseTheRows)
{
    // Natal pairs are stored lower number first: point 7 (Saturn) stands in either column.
    fill(chartdata::session().Current.Aspects.NN_Long,
        { { 2, 7, 4, 1 }, { 7, 9, 11, 1 }, { 3, 7, 2, 1 }, { 7, 12, 14, 1 }, { 1, 3, 11, 1 }, { 1, 2, 6, 1 },
            { 4, 7, 16, 1 }, { 7, 8, 3, 1 } });
    Clicked.Clicked_Point = 7;
    const std::vector<std::pair<int, QStringList>> longitude = {
        { 0, { "2", "9", "3", "8" } }, // every code but quintiles
        { 1, { "9" } },
        { 2, { "3", "8" } },
        { 3, { "2" } },
        { 4, { "12", "4" } },
        { 5, {} },
        { 6, { "3" } },
        { 7, { "3" } }, // the quincunx with Saturn is left out
        { 8, { "2", "9" } },
    };
    for (const auto& [mode, others] : longitude) {
        core::Display.Aspect_Line_Mode = mode;
        QStringList got;
        for (const auto& row : aspectgrids::pointAspectList().rows)
            got << (row[2] == "satur" ? row[4] : row[2]);
        QStringList want;
        for (const QString& p : others)
            want << core::Tables.Planet_Names[std::size_t(p.toInt())].left(5);
        EXPECT_EQ(got, want) << "Aspect_Line_Mode " << mode;
    }
    // Transit to natal: a transit glyph matches Planet1, a natal glyph Planet2.
    core::Display.Aspect_Line_Mode = 0;
    core::Display.VUZ_Mode = 1;
    fill(chartdata::session().Current.Aspects.TN_Long, { { 7, 3, 2, 1 }, { 3, 7, 4, 1 } });
    Clicked.Clicked_Point = std::int16_t(N + 7);
    ASSERT_EQ(aspectgrids::pointAspectList().rows.size(), 1u);
    EXPECT_EQ(aspectgrids::pointAspectList().rows[0][3], "000");
    Clicked.Clicked_Point = 7;
    ASSERT_EQ(aspectgrids::pointAspectList().rows.size(), 1u);
    EXPECT_EQ(aspectgrids::pointAspectList().rows[0][3], "090");
}

TEST_F(GridFillerTest, DeclinationFamiliesFilterParallelsAndContraparallels)
{
    fill(chartdata::session().Current.Aspects.NN_Decl,
        { { 1, 3, 7, 1 }, { 1, 7, 18, 1 }, { 1, 9, 18, 1 }, { 1, 7, 7, 1 } });
    Clicked.Clicked_Point = 1;
    Clicked.Clicked_Decl = 1;
    const std::vector<std::pair<int, int>> modes
        = { { 0, 4 }, { 1, 4 }, { 2, 4 }, { 4, 4 }, { 5, 4 }, { 3, 1 }, { 8, 1 }, { 6, 2 }, { 7, 3 } };
    for (auto [mode, rows] : modes) {
        core::Display.Aspect_Line_Mode = mode;
        EXPECT_EQ(int(aspectgrids::pointAspectList().rows.size()), rows) << "Aspect_Line_Mode " << mode;
    }
    core::Display.Aspect_Line_Mode = 3;
    EXPECT_EQ(aspectgrids::pointAspectList().rows[0][4], "satur") << "Clashes: contraparallels with Saturn";
}

TEST_F(GridFillerTest, CellsOrbsAndTheExactColumnsOfTheRowsOwnAspect)
{
    core::Display.Exact_Aspects_On = 1;
    chartdata::session().Current.ChartRun.Within_Time_Done = 1;
    fill(chartdata::session().Current.Aspects.NN_Long,
        { { 1, 4, 2, 1.234 }, { 1, 5, 3, -0.004 }, { 1, 6, 5, -2.5 }, { 1, 7, 6, 0.5 } });
    // The within-time set in another order (a time sort) and without the Saturn row (the
    // time-orb filter dropped it).
    auto& w = WithinTime.WT_NN_Long;
    w.reset(core::Config.Num_Aspects);
    const std::tuple<double, double, double, double, const char*> timed[] = { { 1, 6, 5, -6.25, "12/26/1999   07:00" },
        { 1, 4, 2, 0.5, "01/01/2000   19:00" }, { 1, 5, 3, 9999, "***" } };
    for (std::size_t k = 0; k < 3; ++k) {
        auto [p1, p2, code, time, text] = timed[k];
        w.Planet1[k] = p1;
        w.Planet2[k] = p2;
        w.AspCode[k] = code;
        w.Time[k] = time;
        w.Text[k] = text;
    }
    Clicked.Clicked_Point = 1;
    auto list = aspectgrids::pointAspectList();
    ASSERT_EQ(list.rows.size(), 4u);
    EXPECT_EQ(
        cellsOf(list.rows[0]), QStringList({ "1", "sun", "000", "moon", "a 1.23", "0.50d", "01/01/2000   19:00" }));
    // -0.004 reads back as 0: "a", though the stored orb is below 0.
    EXPECT_EQ(list.rows[1][5], "a -0.00");
    EXPECT_EQ(cellsOf(list.rows[1], 6, 7), QStringList({ "9999.00d", "***" }));
    EXPECT_EQ(cellsOf(list.rows[2], 5, 7), QStringList({ "s 2.50", "-6.25d", "12/26/1999   07:00" }));
    EXPECT_EQ(cellsOf(list.rows[3], 4, 7), QStringList({ "satur", "a 0.50", "", "" })) << "no time for a dropped row";

    // Applying only uses the stored orb: the -0.004 row goes as well.
    chartdata::Switches.Applying_Only_Ticked = true;
    list = aspectgrids::pointAspectList();
    ASSERT_EQ(list.rows.size(), 2u);
    EXPECT_EQ(list.rows[1][1], "2") << "running numbers count the listed rows";
    EXPECT_EQ(list.rows[1][4], "satur");

    // Progressed charts count years; with "Exact" off the exact columns stay empty.
    chartdata::Switches.Applying_Only_Ticked = false;
    chartdata::session().Current.Predictive.Progressions_On = -1;
    chartdata::session().Current.Predictive.Progressed_Chart = -1;
    EXPECT_EQ(aspectgrids::pointAspectList().rows[0][6], "0.50y");
    core::Display.Exact_Aspects_On = 0;
    EXPECT_EQ(cellsOf(aspectgrids::pointAspectList().rows[0], 6, 7), QStringList({ "", "" }));
}

TEST_F(GridFillerTest, SortedAspectRowsKeepTheirOwnTimes)
{
    // After a sort by orb the aspect family and the within-time set stand in different
    // orders when the time-orb filter had dropped a row: each row still shows its own time.
    core::Display.Exact_Aspects_On = 1;
    fill(chartdata::session().Current.Aspects.NN_Long, { { 1, 4, 2, 2 }, { 1, 5, 3, 1 }, { 1, 6, 5, -1 } });
    auto& w = WithinTime.WT_NN_Long;
    w.reset(core::Config.Num_Aspects);
    for (auto [k, p2, code, orb, time] : { std::tuple { 0, 4, 2, 2.0, 4.0 }, std::tuple { 1, 6, 5, -1.0, -2.0 } }) {
        const auto s = std::size_t(k);
        w.Planet1[s] = 1;
        w.Planet2[s] = p2;
        w.AspCode[s] = code;
        w.Orb[s] = orb;
        w.Time[s] = time;
    }
    chartdata::session().Current.ChartRun.Within_Time_Done = 1;
    aspectgrids::Sort_Long_Aspects(5);
    Clicked.Clicked_Point = 1;
    const auto list = aspectgrids::pointAspectList();
    ASSERT_EQ(list.rows.size(), 3u);
    EXPECT_EQ(cellsOf(list.rows[0], 4, 6), QStringList({ "jupit", "s 1.00", "-2.00d" }));
    EXPECT_EQ(cellsOf(list.rows[1], 4, 6), QStringList({ "mars", "a 1.00", "" }));
    EXPECT_EQ(cellsOf(list.rows[2], 4, 6), QStringList({ "moon", "a 2.00", "4.00d" }));
}

TEST_F(GridFillerTest, PointAspectGridIsWrittenCellByCell)
{
    platform::ui::FlexGrid grid;
    QLabel label;
    Clicked.Clicked_Point = 3;
    fill(chartdata::session().Current.Aspects.NN_Long, { { 1, 3, 2, 1 }, { 3, 5, 4, -1 } });
    aspectgrids::Fill_Point_Aspect_Grid(grid, &label);
    EXPECT_EQ(label.text(), "Geo Longitudes");
    EXPECT_EQ(grid.Rows(), 3);
    EXPECT_EQ(grid.Cols(), 8);
    EXPECT_EQ(grid.TextMatrix(0, 2), "Nt    ");
    EXPECT_EQ(grid.TextMatrix(1, 0), "");
    EXPECT_EQ(grid.TextMatrix(1, 2), "sun");
    EXPECT_EQ(grid.TextMatrix(2, 4), "mars");
    EXPECT_EQ(grid.TextMatrix(2, 5), "s 1.00");
    const int widths[] = { 180, 250, 650, 400, 650, 850, 850, 2650 };
    for (int c = 0; c < 8; ++c)
        EXPECT_EQ(grid.ColWidth(c), widths[c]) << "column " << c;
    EXPECT_EQ(grid.RowHeight(1), 250);
    grid.setRow(2);
    grid.setCol(0);
    EXPECT_EQ(grid.CellBackColor(), core::colourValue(224, 224, 224));

    // Nothing listed: the heading row alone, and a refill leaves nothing of the last list.
    core::Display.Aspect_Line_Mode = 5;
    aspectgrids::Fill_Point_Aspect_Grid(grid, nullptr);
    EXPECT_EQ(grid.Rows(), 1);
    EXPECT_EQ(grid.TextMatrix(0, 7), "Date    ");
}

TEST_F(GridFillerTest, MidpointRowsForEveryOrderedPairOfSelectedPoints)
{
    QString opts(2 * N, QLatin1Char('0'));
    opts[0] = '1'; // the Sun, natal
    opts[N + 4 - 1] = '1'; // the Moon, transit only
    opts[11 - 1] = '1'; // the Earth
    core::Settings.Geo_Opts = opts;
    auto& m = chartdata::session().Current.Midpoints.tables();
    m.Natal_Geo_Long_Midpoints[1][4] = m.Natal_Geo_Long_Midpoints[4][1] = 45.5;
    m.Natal_Geo_Decl_Midpoints[1][4] = m.Natal_Geo_Decl_Midpoints[4][1] = -5.25;
    m.Natal_Helio_Long_Midpoints[1][11] = m.Natal_Helio_Long_Midpoints[11][1] = 359.999;
    m.Natal_Helio_Lat_Midpoints[4][11] = m.Natal_Helio_Lat_Midpoints[11][4] = 0.5;
    const auto rows = aspectgrids::midpointRows();
    ASSERT_EQ(rows.size(), 6u) << "3 points, 3 x 2 ordered pairs";
    const auto row = [&](std::size_t k) {
        QStringList cells;
        for (int c = 1; c < 6; ++c)
            cells << rows[k][std::size_t(c)];
        return cells;
    };
    const QString taurus(QChar(130));
    EXPECT_EQ(row(0), QStringList({ "sun/moon", "15.50" + taurus, "05.25S", "", "" }));
    EXPECT_EQ(row(1), QStringList({ "sun/earth", "", "", "", "" }));
    EXPECT_EQ(row(2), QStringList({ "moon/sun", "15.50" + taurus, "05.25S", "", "" }));
    EXPECT_EQ(row(5), QStringList({ "earth/moon", "", "", "", "" }));

    // Point 20 and 21 with helio values: 359.999 degrees is 29 degrees 59 minutes of Pisces.
    opts.fill('0');
    opts[20 - 1] = opts[21 - 1] = '1';
    core::Settings.Geo_Opts = opts;
    m.Natal_Helio_Long_Midpoints[20][21] = m.Natal_Helio_Long_Midpoints[21][20] = 359.999;
    m.Natal_Helio_Lat_Midpoints[20][21] = m.Natal_Helio_Lat_Midpoints[21][20] = 0;
    const auto two = aspectgrids::midpointRows();
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0][4], "29.98" + QString(QChar(140)));
    EXPECT_EQ(two[0][5], "00.00N");
    // A midpoint with a point without a value has none: blank cells, not 0 Aries.
    m.Natal_Geo_Long_Midpoints[20][21] = m.Natal_Geo_Long_Midpoints[21][20] = engine::No_Value;
    m.Natal_Geo_Decl_Midpoints[20][21] = m.Natal_Geo_Decl_Midpoints[21][20] = engine::No_Value;
    const auto none = aspectgrids::midpointRows();
    EXPECT_EQ(none[0][2], "");
    EXPECT_EQ(none[0][3], "");
    EXPECT_EQ(none[0][4], "29.98" + QString(QChar(140)));

    platform::ui::FlexGrid grid;
    aspectgrids::Fill_Midpoint_Grid(grid);
    EXPECT_EQ(grid.Rows(), 3);
    EXPECT_EQ(grid.Cols(), 6);
    EXPECT_EQ(grid.TextMatrix(0, 1), "Planet   ");
    EXPECT_EQ(grid.ColWidth(1), 2000);
    EXPECT_EQ(grid.ColWidth(5), 720);
    EXPECT_EQ(grid.TextMatrix(2, 4), "29.98" + QString(QChar(140)));
    // One point selected: the heading alone.
    opts.fill('0');
    opts[3 - 1] = '1';
    core::Settings.Geo_Opts = opts;
    aspectgrids::Fill_Midpoint_Grid(grid);
    EXPECT_EQ(grid.Rows(), 1);
}
