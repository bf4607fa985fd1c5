// The single-coordinate aspect lists and the combined geocentric + heliocentric list:
// family by mode and exact timing, the cell texts, the crucial, applying-only and
// aspect-line filters, the untouched grid when nothing is kept, the exchange sort.
#include "AspectGridsFixture.h"
#include "aspectgrids/AspectGridRows.h"
#include "chartdata/CurrentChart.h"
#include "platform/ui/FlexGrid.h"

#include <QLabel>

using namespace gridtest;
using aspectgrids::Combined;
using aspectgrids::GridCoordinate;
using aspectgrids::WithinTime;

namespace {

// Point numbers run from 1 to N. A selection text holds two blocks of N characters: the natal
// points at positions 1..N, then the transit points at N + 1..2N. That is why the tests write N +
// 3 for transit point 3.
constexpr int N = core::Num_Points;
// The bars part the eight columns and the caret is a layout mark, so neither reaches the heading
// cell. The padding spaces do, and the heading checks must repeat them: "^natal " gives the cell
// "natal ".
const QString NatalFormat = "^* |^#  |^natal |^Asp   |^natal  |^Deg Sep    |^Time Sep    |^Date    ";
const QString TransitFormat = "^* |^#  |^Tr    |^Asp   |^natal  |^Deg Sep    |^Time Sep    |^Date    ";

// Column 0 is left out because it holds a mark instead of list data. A single-coordinate row is
// therefore compared as seven texts, from the row number to the date.
QStringList cellsOf(const std::array<QString, 8>& row)
{
    QStringList cells;
    for (int c = 1; c <= 7; ++c)
        cells << row[std::size_t(c)];
    return cells;
}

// The default start skips the mark column like cellsOf. The combined tests pass 0, since there
// column 0 tells heliocentric rows ("H") from geocentric ones (" ").
QStringList gridRow(const platform::ui::FlexGrid& grid, int row, int from = 1)
{
    QStringList cells;
    for (int c = from; c <= 7; ++c)
        cells << grid.TextMatrix(row, c);
    return cells;
}

// A point-selection text with the given 1-based positions "1".
QString opts(std::initializer_list<int> positions)
{
    // Both blocks start out unselected, 2 * N characters of "0". A position must lie in 1..2 * N,
    // because p - 1 is used directly as the index into the text.
    QString s(2 * N, QLatin1Char('0'));
    for (int p : positions)
        s[p - 1] = QLatin1Char('1');
    return s;
}

} // namespace

class GridRowsTest : public AspectGridsTest {
protected:
    // The lists are built from global state, so what these tests overwrite is saved after the base
    // fixture has prepared its own part. Switches is cleared here and not saved, so a filter
    // ticked by one test of this class cannot drop rows in the next.
    void SetUp() override
    {
        AspectGridsTest::SetUp();
        savedSettings_ = core::Settings;
        savedPredictive_ = chartdata::session().Current.Predictive;
        savedCombined_ = Combined;
        savedNumAspects_ = core::Config.Num_Aspects;
        chartdata::Switches = {};
    }
    // Restoring runs in the reverse order of SetUp: the values of this class first, the base
    // fixture last.
    void TearDown() override
    {
        core::Settings = savedSettings_;
        chartdata::session().Current.Predictive = savedPredictive_;
        Combined = savedCombined_;
        core::Config.Num_Aspects = savedNumAspects_;
        AspectGridsTest::TearDown();
    }

private:
    core::SettingsValues savedSettings_;
    engine::PredictiveMode savedPredictive_;
    aspectgrids::CombinedAspectList savedCombined_;
    // Lowered to 4 by the test with two full families. Left at that value, it would carry over
    // into later tests.
    int savedNumAspects_ = 0;
};

TEST_F(GridRowsTest, LongitudeListShowsTheFamilyWithTheColumnTexts)
{
    // Square Sun-Moon applying, conjunction Mercury-MC separating, quincunx Ascendant-Saturn
    // at orb 0, then the end of the list and an entry after it that is never shown.
    fill(chartdata::session().Current.Aspects.NN_Long,
        { { 1, 4, 4, 1.236 }, { 2, 19, 2, -1.234 }, { 18, 7, 11, 0 }, { 0, 0, 0, 0 }, { 3, 5, 5, 1 } });
    // An entry is first point, second point, aspect code and signed orb. This one sits in the
    // transit family and shares no row text with the natal entries, so the second fill below
    // proves which family was read.
    fill(chartdata::session().Current.Aspects.TN_Long, { { 6, 1, 6, 0.5 } });
    platform::ui::FlexGrid grid;
    QLabel label;
    aspectgrids::fillAspectGrid(grid, &label, GridCoordinate::Long, false);
    EXPECT_EQ(label.text(), "Longitudes");
    EXPECT_EQ(grid.FormatString(), NatalFormat);
    // Heading plus three rows. The entry of zeros ends the list, so the Venus entry behind it gets
    // no row.
    ASSERT_EQ(grid.Rows(), 4);
    EXPECT_EQ(grid.TextMatrix(0, 2), "natal ");
    // Names are cut to five letters, code 4 becomes its angle in three digits, and 1.236 is
    // rounded to 1.24. The last two cells stay empty because exact timing is off.
    EXPECT_EQ(gridRow(grid, 1), QStringList({ "1", "sun", "090", "moon", "a 1.24", "", "" }));
    // The sign of the orb moves into the letter: -1.234 is shown as "s" and the size 1.23. "mc "
    // is shorter than five characters and keeps its trailing space.
    EXPECT_EQ(gridRow(grid, 2), QStringList({ "2", "mercu", "000", "mc ", "s 1.23", "", "" }));
    EXPECT_EQ(gridRow(grid, 3), QStringList({ "3", "ascen", "150", "satur", "a 0.00", "", "" }));
    const int widths[] = { 180, 250, 650, 400, 650, 850, 850, 2650 };
    for (int c = 0; c < 8; ++c)
        EXPECT_EQ(grid.ColWidth(c), widths[c]) << "column " << c;
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(grid.RowHeight(r), 250) << "row " << r;
        // CellBackColor reads the current cell, so row and column must be selected before the
        // colour of the mark column can be checked.
        grid.setRow(r);
        grid.setCol(0);
        EXPECT_EQ(grid.CellBackColor(), core::colourValue(224, 224, 224)) << "row " << r;
        EXPECT_EQ(grid.TextMatrix(r, 0), r == 0 ? "* " : "") << "row " << r;
    }
    // The fill has to end with redrawing switched on, otherwise later changes to the grid would
    // not appear on the screen.
    EXPECT_TRUE(grid.Redraw());

    // Transit mode: the transit family, "Tr" over column 2.
    core::Display.Data_Mode = 8;
    aspectgrids::fillAspectGrid(grid, &label, GridCoordinate::Long, false);
    EXPECT_EQ(grid.FormatString(), TransitFormat);
    // The same grid goes from four rows to two, so a refill must also remove the rows of the
    // longer list before it.
    ASSERT_EQ(grid.Rows(), 2);
    EXPECT_EQ(grid.TextMatrix(0, 2), "Tr    ");
    EXPECT_EQ(gridRow(grid, 1), QStringList({ "1", "jupit", "180", "sun", "a 0.50", "", "" }));
}

TEST_F(GridRowsTest, EveryCoordinateReadsItsOwnFamilyUnderItsCaption)
{
    auto& a = chartdata::session().Current.Aspects;
    // One row ties a coordinate, window type and mode to the family that must be read. Modes 1 and
    // 2 lead to the natal (NN) families, 8 and 9 to the transit (TN) ones.
    struct Case {
        GridCoordinate coordinate;
        bool crucial;
        int mode;
        engine::AspectFamily* family;
        const char* caption;
        const char* aspect;
    } cases[] = {
        { GridCoordinate::Long, false, 1, &a.NN_Long, "Longitudes", "120" },
        { GridCoordinate::Long, false, 8, &a.TN_Long, "Longitudes", "120" },
        { GridCoordinate::HelioLong, false, 2, &a.NN_HLong, "Helio Longitudes", "120" },
        { GridCoordinate::HelioLong, false, 9, &a.TN_HLong, "Helio Longitudes", "120" },
        { GridCoordinate::Decl, false, 1, &a.NN_Decl, "Declinations", "\u00A6" },
        { GridCoordinate::Decl, false, 9, &a.TN_Decl, "Declinations", "\u00A6" },
        { GridCoordinate::HelioLat, false, 2, &a.NN_HLat, "Helio Latitudes", "\u00A6" },
        { GridCoordinate::HelioLat, false, 8, &a.TN_HLat, "Helio Latitudes", "\u00A6" },
        { GridCoordinate::Long, true, 1, &a.NN_Long, "Crucial Longitudes", "120" },
        { GridCoordinate::HelioLong, true, 9, &a.TN_HLong, "Crucial Helio Longitudes", "120" },
        { GridCoordinate::Decl, true, 2, &a.NN_Decl, "Crucial Declinations", "\u00A6" },
        { GridCoordinate::HelioLat, true, 8, &a.TN_HLat, "Crucial Helio Latitudes", "\u00A6" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        SCOPED_TRACE(c.mode);
        // Every family first gets the same Venus-Mars decoy. A list that reads the wrong family
        // then shows other cells, or no row in the crucial cases, where points 3 and 5 are not
        // selected.
        for (auto* f : families())
            fill(*f, { { 3, 5, 6, 1 } });
        const bool decl = c.coordinate == GridCoordinate::Decl || c.coordinate == GridCoordinate::HelioLat;
        // Code 5 shows as "120". The two declination-like coordinates use code 7, which shows as
        // character 7 + 159 = 166, the broken bar.
        fill(*c.family, { { 9, 10, decl ? 7.0 : 5.0, -0.5 } });
        (c.crucial ? core::Display.Crucial_Data_Mode : core::Display.Data_Mode) = c.mode;
        (c.crucial ? core::Display.Data_Mode : core::Display.Crucial_Data_Mode) = 1;
        // The tested mode has just gone into the variable this window type reads, and 1 into the
        // other. Positions 9 and 10 serve the natal cases; in transit cases the first point is
        // looked up at N + 9 and the second at 10.
        core::Settings.Crucial_Opts = opts({ 9, 10, N + 9 });
        core::Settings.Geo_Opts = core::Settings.Crucial_Opts;
        const auto content = aspectgrids::aspectGridContent(c.coordinate, c.crucial);
        EXPECT_EQ(content.caption, c.caption);
        QString format = c.mode <= 2 ? NatalFormat : TransitFormat;
        // The declination lists use the same headings without the leading caret, so the expected
        // text starts with "* |" and not "^* |".
        if (decl)
            format.remove(0, 1);
        EXPECT_EQ(content.formatString, format);
        ASSERT_EQ(content.rows.size(), 1u);
        EXPECT_EQ(cellsOf(content.rows[0]), QStringList({ "1", "neptu", c.aspect, "pluto", "s 0.50", "", "" }));
    }
}

TEST_F(GridRowsTest, ExactTimingReadsTheWithinTimeFamilyAndItsUnits)
{
    // This Sun-Moon square is a decoy: once exact timing is on, the ordinary family must not be
    // read and its row must not appear.
    fill(chartdata::session().Current.Aspects.NN_Long, { { 1, 4, 4, 1 } });
    // A within-time entry adds a time and a finished text to the four ordinary fields. The second
    // one carries 9999 and "***" to show that both pass through like any other value.
    fillWithinTime(
        WithinTime.WT_NN_Long, { { 1, 2, 2, 0.25, 2.5, "03/05/2024  10:15 AM" }, { 3, 4, 5, -1, 9999, "***" } });
    core::Display.Exact_Aspects_On = 1;
    auto content = aspectgrids::aspectGridContent(GridCoordinate::Long, false);
    ASSERT_EQ(content.rows.size(), 2u);
    EXPECT_EQ(cellsOf(content.rows[0]),
        QStringList({ "1", "sun", "000", "mercu", "a 0.25", "2.50d", "03/05/2024  10:15 AM" }));
    EXPECT_EQ(cellsOf(content.rows[1]), QStringList({ "2", "venus", "120", "moon", "s 1.00", "9999.00d", "***" }));

    // Years only with both progression flags on.
    for (auto [on, progressed, unit] :
        { std::tuple { -1, -1, "y" }, std::tuple { -1, 0, "d" }, std::tuple { 0, -1, "d" } }) {
        // The flags hold -1 for true. The content is built anew on each pass because the unit is
        // written into the cell text: -1 with -1 gives "2.50y", either flag alone "2.50d".
        chartdata::session().Current.Predictive.Progressions_On = std::int16_t(on);
        chartdata::session().Current.Predictive.Progressed_Chart = std::int16_t(progressed);
        content = aspectgrids::aspectGridContent(GridCoordinate::Long, false);
        EXPECT_EQ(content.rows[0][6], QString("2.50") + unit) << on << " " << progressed;
    }
}

TEST_F(GridRowsTest, FiltersDropRowsAndNumbersStayContiguous)
{
    // Applying only: unrounded orb below 0 is dropped; -0.003 shows as applying otherwise.
    fill(chartdata::session().Current.Aspects.NN_Long, { { 1, 2, 2, -0.003 }, { 1, 3, 4, 2 }, { 1, 5, 6, -2 } });
    auto content = aspectgrids::aspectGridContent(GridCoordinate::Long, false);
    ASSERT_EQ(content.rows.size(), 3u);
    // Just the mark is compared here. The orb -0.003 rounds to zero and is marked as applying, yet
    // the filter below drops the same entry because it looks at the unrounded value.
    EXPECT_TRUE(content.rows[0][5].startsWith("a ")) << content.rows[0][5].toStdString();
    chartdata::Switches.Applying_Only_Ticked = true;
    content = aspectgrids::aspectGridContent(GridCoordinate::Long, false);
    ASSERT_EQ(content.rows.size(), 1u);
    // The surviving entry was the second in the family but is numbered 1, so rows are numbered
    // after filtering.
    EXPECT_EQ(content.rows[0][1], "1");
    EXPECT_EQ(content.rows[0][4], "venus");
    chartdata::Switches = {};

    // Crucial windows: both points crucial and neither hidden; transit point at p1 + 53.
    fill(chartdata::session().Current.Aspects.NN_Long, { { 3, 9, 4, 1 }, { 3, 5, 4, 1 }, { 9, 10, 4, 1 } });
    // Of the three entries 3-9 passes, 3-5 fails because 5 is not crucial, and 9-10 fails because
    // 10 is crucial but missing from Geo_Opts.
    core::Settings.Crucial_Opts = opts({ 3, 9, 10 });
    core::Settings.Geo_Opts = opts({ 3, 9 });
    core::Display.Crucial_Data_Mode = 1;
    content = aspectgrids::aspectGridContent(GridCoordinate::Long, true);
    ASSERT_EQ(content.rows.size(), 1u) << "pluto (10) is hidden in Geo_Opts";
    EXPECT_EQ(content.rows[0][2], "venus");
    EXPECT_EQ(content.rows[0][4], "neptu");

    fill(chartdata::session().Current.Aspects.TN_Long, { { 3, 9, 4, 1 }, { 9, 3, 4, 1 } });
    // For 3-9 the positions N + 3 and 9 are both set. The reversed entry 9-3 would need N + 9 and
    // 3, so it is dropped although it names the same two points.
    core::Settings.Crucial_Opts = opts({ N + 3, 9 });
    core::Settings.Geo_Opts = opts({ N + 3, 9 });
    core::Display.Crucial_Data_Mode = 8;
    content = aspectgrids::aspectGridContent(GridCoordinate::Long, true);
    ASSERT_EQ(content.rows.size(), 1u);
    EXPECT_EQ(content.rows[0][2], "venus");
}

TEST_F(GridRowsTest, AspectLineFamilies)
{
    // The mode here is an Aspect_Line_Mode, not a data mode. Points can decide as well as codes:
    // for longitudes mode 7 keeps code 11 for points 1,2 but drops it for 7,2, while mode 8 keeps
    // code 4 for 1,7 and drops it for 1,2.
    struct Case {
        bool decl;
        int mode, code, p1, p2;
        bool kept;
    } cases[] = {
        { false, 0, 2, 1, 2, true },
        { false, 0, 14, 1, 2, false },
        { false, 0, 16, 1, 2, false },
        { false, 1, 11, 1, 2, true },
        { false, 1, 2, 1, 2, false },
        { false, 2, 3, 1, 2, true },
        { false, 2, 4, 1, 2, false },
        { false, 3, 4, 1, 2, true },
        { false, 3, 6, 1, 2, true },
        { false, 3, 5, 1, 2, false },
        { false, 4, 14, 1, 2, true },
        { false, 5, 2, 1, 2, false },
        { false, 6, 5, 1, 2, true },
        { false, 6, 3, 1, 2, false },
        { false, 7, 11, 1, 2, true },
        { false, 7, 11, 7, 2, false },
        { false, 8, 4, 1, 7, true },
        { false, 8, 4, 1, 2, false },
        { false, 8, 2, 7, 2, false },
        { false, 9, 2, 1, 2, false },
        { true, 0, 7, 1, 2, true },
        { true, 5, 18, 1, 2, true },
        { true, 3, 18, 7, 2, true },
        { true, 3, 18, 1, 2, false },
        { true, 3, 7, 7, 2, false },
        { true, 8, 18, 2, 7, true },
        { true, 6, 7, 1, 2, true },
        { true, 6, 18, 1, 2, false },
        { true, 7, 18, 1, 2, true },
        { true, 7, 18, 7, 2, false },
        { true, 9, 18, 1, 2, true },
    };
    for (const Case& c : cases)
        EXPECT_EQ(aspectgrids::aspectLineKeeps(c.decl, c.mode, c.code, c.p1, c.p2), c.kept)
            << (c.decl ? "decl" : "long") << " mode " << c.mode << " code " << c.code << " points " << c.p1 << ","
            << c.p2;
}

TEST_F(GridRowsTest, NothingKeptLeavesTheGridAsLoaded)
{
    fill(chartdata::session().Current.Aspects.NN_Long, { { 1, 2, 4, 1 } });
    fill(chartdata::session().Current.Aspects.NN_Decl, { { 1, 2, 7, 1 }, { 1, 7, 18, -1 } });
    core::Display.Aspect_Line_Mode = 5; // none
    platform::ui::FlexGrid grid;
    // A size and a text that no fill would produce. If they are still there afterwards, the grid
    // was not touched.
    grid.setRows(3);
    grid.setCols(2);
    grid.setTextMatrix(2, 1, "left");
    QLabel label("Longitudes");
    aspectgrids::fillAspectGrid(grid, &label, GridCoordinate::HelioLong, false);
    // The caption is set even when no row is kept, so the label changes while the grid below it
    // stays as it was.
    EXPECT_EQ(label.text(), "Helio Longitudes");
    EXPECT_EQ(grid.Rows(), 3);
    EXPECT_EQ(grid.TextMatrix(2, 1), "left");
    // The declination list keeps every row under the same family.
    aspectgrids::fillAspectGrid(grid, &label, GridCoordinate::Decl, false);
    // Mode 5 keeps nothing for longitudes but everything for declinations: two rows and the
    // heading. Codes 7 and 18 show as characters 166 and 177, each the code plus 159.
    ASSERT_EQ(grid.Rows(), 3);
    EXPECT_EQ(grid.TextMatrix(1, 3), QString(QChar(166)));
    EXPECT_EQ(grid.TextMatrix(2, 3), QString(QChar(177)));
    EXPECT_EQ(grid.FormatString(), QString(NatalFormat).mid(1));
}

// ---------------------------------------------------------------- combined list

TEST_F(GridRowsTest, CombinedListTakesGeocentricThenHeliocentricEntries)
{
    fill(chartdata::session().Current.Aspects.NN_Long, { { 1, 4, 4, 1.236 }, { 2, 3, 2, -1.234 } });
    fill(chartdata::session().Current.Aspects.NN_HLong, { { 3, 5, 5, 0 } });
    // A transit entry that must stay out, since the list is combined under mode 1 and takes the
    // natal families alone.
    fill(chartdata::session().Current.Aspects.TN_HLong, { { 8, 9, 6, 0 } });
    // Combining writes the shared Combined list, and the fill below reads it. The two calls must
    // come in this order, with the same mode.
    aspectgrids::Combine_Long_Aspects(1);
    ASSERT_EQ(Combined.Combined_Count, 3);
    platform::ui::FlexGrid grid;
    aspectgrids::fillCombinedAspectGrid(grid, 0, 1, 3); // column 3: no sorting
    EXPECT_EQ(grid.FormatString(), NatalFormat);
    ASSERT_EQ(grid.Rows(), 4);
    EXPECT_EQ(gridRow(grid, 1, 0), QStringList({ " ", "1", "sun", "090", "moon", "a 1.24", "", "" }));
    EXPECT_EQ(gridRow(grid, 2, 0), QStringList({ " ", "2", "mercu", "000", "venus", "s 1.23", "", "" }));
    EXPECT_EQ(gridRow(grid, 3, 0), QStringList({ "H", "3", "venus", "120", "mars", "a 0.00", "", "" }));
    // The mark column is wider than in the single lists and the date column narrower by as much as
    // the first two gained, 80 in all. Both layouts add up to 6480.
    const int widths[] = { 240, 270, 650, 400, 650, 850, 850, 2570 };
    for (int c = 0; c < 8; ++c)
        EXPECT_EQ(grid.ColWidth(c), widths[c]) << "column " << c;
    EXPECT_FALSE(grid.isHidden());

    // Exact timing: the within-time families with their time and text; transit mode.
    core::Display.Exact_Aspects_On = 1;
    fillWithinTime(WithinTime.WT_TN_Decl, { { 1, 2, 7, 0.5, 1.25, "text" } });
    fillWithinTime(WithinTime.WT_TN_HLat, { { 3, 7, 18, -0.5, -3, "other" } });
    aspectgrids::Combine_Decl_Aspects(9);
    // Sorting by column 6 compares the times, so -3 comes before 1.25. The heliocentric row moves
    // to the top and is numbered 1, which shows that numbers are given after the sort.
    aspectgrids::fillCombinedAspectGrid(grid, 1, 9, 6);
    EXPECT_EQ(grid.FormatString(), TransitFormat) << "the combined declination list keeps the leading ^";
    ASSERT_EQ(grid.Rows(), 3);
    EXPECT_EQ(gridRow(grid, 1, 0),
        QStringList({ "H", "1", "venus", QString(QChar(177)), "satur", "s 0.50", "-3.00d", "other" }));
    EXPECT_EQ(
        gridRow(grid, 2, 0), QStringList({ " ", "2", "sun", QString(QChar(166)), "mercu", "a 0.50", "1.25d", "text" }));

    // Nothing kept: the heading row only (the combined fill always rewrites the grid).
    core::Display.Aspect_Line_Mode = 5;
    aspectgrids::Combine_Long_Aspects(1);
    aspectgrids::fillCombinedAspectGrid(grid, 0, 1, 2);
    EXPECT_EQ(grid.Rows(), 1);
    // A window number outside 0..3 touches nothing.
    grid.setRows(5);
    aspectgrids::fillCombinedAspectGrid(grid, 4, 1, 2);
    EXPECT_EQ(grid.Rows(), 5);
}

TEST_F(GridRowsTest, CombinedExchangeSortIsAscendingAndUnstable)
{
    // a (key 2), b (key 2), c (key 1) end as c, b, a.
    fill(chartdata::session().Current.Aspects.NN_Long, { { 2, 10, 2, 0.1 }, { 2, 11, 2, 0.2 }, { 1, 12, 2, 0.3 } });
    aspectgrids::Combine_Long_Aspects(1);
    // Swapping the first entry with the third brings key 1 to the front and carries the entry with
    // point 10 behind the one with 11. A stable sort would give 12, 10, 11 instead.
    aspectgrids::sortCombinedList(2);
    EXPECT_EQ(Combined.Combined_Planet2[0], 12);
    EXPECT_EQ(Combined.Combined_Planet2[1], 11);
    EXPECT_EQ(Combined.Combined_Planet2[2], 10);

    // Signed orb: separating first, widest first, then applying, smallest first.
    fill(chartdata::session().Current.Aspects.NN_Long, { { 1, 2, 2, 0.1 }, { 1, 3, 2, -0.5 } });
    fill(chartdata::session().Current.Aspects.NN_HLong, { { 1, 5, 2, 1.5 }, { 1, 6, 2, -2 } });
    aspectgrids::Combine_Long_Aspects(1);
    aspectgrids::sortCombinedList(5);
    // The arrays have room beyond the filled part, so just the four entries in use are copied for
    // the comparison.
    std::vector<double> orbs(Combined.Combined_Orb.begin(), Combined.Combined_Orb.begin() + 4);
    EXPECT_EQ(orbs, (std::vector<double> { -2, -0.5, 0.1, 1.5 }));
    // The kind has to travel with its entry when the sort swaps: orb -2 came from the heliocentric
    // family, -0.5 from the geocentric one.
    EXPECT_EQ(Combined.Combined_Kind[0], "H");
    EXPECT_EQ(Combined.Combined_Kind[1], " ");

    // Columns 0, 1 and 3 keep the order; 7 sorts by time like 6 (all 0 without exact timing).
    for (std::int16_t column : { 0, 1, 3, 6, 7 }) {
        // Sorting changes the shared list in place, so it is combined again on each pass and every
        // column starts from the same order.
        aspectgrids::Combine_Long_Aspects(1);
        aspectgrids::sortCombinedList(column);
        EXPECT_EQ(Combined.Combined_Planet2[0], 2) << column;
        EXPECT_EQ(Combined.Combined_Planet2[3], 6) << column;
    }
}

TEST_F(GridRowsTest, CombinedListHoldsBothFullFamilies)
{
    // Two full families: the list has room for both, so no heliocentric entry is lost.
    core::Config.Num_Aspects = 4;
    fill(chartdata::session().Current.Aspects.NN_Long,
        { { 1, 2, 2, 1 }, { 1, 3, 2, 1 }, { 1, 5, 2, 1 }, { 1, 6, 2, 1 } });
    fill(chartdata::session().Current.Aspects.NN_HLong,
        { { 2, 3, 4, 1 }, { 2, 5, 4, 1 }, { 2, 6, 4, 1 }, { 2, 8, 4, 1 } });
    aspectgrids::Combine_Long_Aspects(1);
    EXPECT_EQ(Combined.Combined_Count, 8);
    platform::ui::FlexGrid grid;
    aspectgrids::fillCombinedAspectGrid(grid, 0, 1, 0);
    // Eight entries and the heading. Sort column 0 leaves the order alone, so the last row must be
    // the last heliocentric entry, 2 with 8.
    ASSERT_EQ(grid.Rows(), 9);
    EXPECT_EQ(grid.TextMatrix(8, 0), "H");
    EXPECT_EQ(grid.TextMatrix(8, 4), "uranu");
}

TEST_F(GridRowsTest, CombinedCrucialWindowsTestOnlyCrucialOpts)
{
    fill(chartdata::session().Current.Aspects.TN_Long, { { 3, 9, 4, 1 }, { 9, 3, 4, 1 } });
    core::Settings.Crucial_Opts = opts({ N + 3, 9 });
    core::Settings.Geo_Opts = opts({}); // not consulted by the combined list
    aspectgrids::Combine_Long_Aspects(8);
    platform::ui::FlexGrid grid;
    // Window 2 is a crucial one and filters by selection. The transit point is looked up at N + 3
    // and the natal one at 9, so 3-9 stays and 9-3 goes.
    aspectgrids::fillCombinedAspectGrid(grid, 2, 8, 2);
    ASSERT_EQ(grid.Rows(), 2);
    EXPECT_EQ(grid.TextMatrix(1, 2), "venus");
    EXPECT_EQ(grid.TextMatrix(1, 4), "neptu");

    // Applying only drops negative orbs, keeps orb 0.
    fill(chartdata::session().Current.Aspects.NN_Long, { { 1, 2, 2, 0 }, { 1, 3, 2, -0.01 } });
    chartdata::Switches.Applying_Only_Ticked = true;
    aspectgrids::Combine_Long_Aspects(1);
    // Window 0 is not crucial: the Sun and Mercury are shown although neither is in Crucial_Opts.
    aspectgrids::fillCombinedAspectGrid(grid, 0, 1, 2);
    ASSERT_EQ(grid.Rows(), 2);
    EXPECT_EQ(grid.TextMatrix(1, 4), "mercu");
}
