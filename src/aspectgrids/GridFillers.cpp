/*
 * Turns the current chart's stored aspects and midpoints into rows of text and writes them into
 * two grids. The row builders read the session's results, the click state, the display settings
 * and the selection string without touching a widget, so they can be called with no window open.
 * The filling functions take a grid and write those rows by moving its current cell. The overloads
 * without arguments look up the open window by object name and pass its grid on. Exact times
 * appear in the aspect list only after the within-time runs have finished for this chart.
 */
#include "aspectgrids/GridFillers.h"

#include "aspectgrids/AspectGridRows.h"
#include "aspectgrids/AspectGridsState.h"
#include "chartdata/ChartDataState.h"
#include "chartdata/CurrentChart.h"
#include "core/AppState.h"
#include "engine/EngineState.h"
#include "engine/Formatting.h"
#include "platform/Conversions.h"
#include "platform/Format.h"
#include "platform/ui/FlexGrid.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <cmath>

namespace aspectgrids {

namespace {

constexpr int N = core::Num_Points;
constexpr int Earth = core::Earth_Point, Sun = core::Sun_Point, Moon = core::Moon_Point, Node = core::Node_Point;
const std::uint32_t Marker_Shade = core::colourValue(224, 224, 224);

// Cuts the stored number down to a whole index into the name table. An index outside the table
// gives an empty text instead of a bad read, and a negative length means the full name.
QString pointName(double point, int length = -1)
{
    const int p = int(point);
    const auto& names = core::Tables.Planet_Names;
    if (p < 0 || p >= int(names.size()))
        return QString();
    return length < 0 ? names[std::size_t(p)] : names[std::size_t(p)].left(length);
}

// The within-time row of one aspect: its two points and code, wherever a filter or a sort
// has put it; -1 when the set has none.
int withinTimeRow(const WithinTimeFamily& wt, double p1, double p2, double code)
{
    // The first zero in Planet1 ends the used part of the set, so entries behind it are not
    // searched.
    for (std::size_t k = 0; k < wt.Planet1.size() && wt.Planet1[k] != 0; ++k) {
        if (wt.Planet1[k] == p1 && wt.Planet2[k] == p2 && wt.AspCode[k] == code)
            return int(k);
    }
    return -1;
}

// A loaded (not unloaded) top-level window by name, found while its constructor runs too.
QWidget* loadedWindow(const QString& name)
{
    // Without an application object there are no windows to list, so the callers simply do
    // nothing.
    if (!QApplication::instance())
        return nullptr;
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget* w : windows) {
        // An unloaded window can still be among the top-level widgets and is told apart by this
        // property. A window that never had it set reads as false and so counts as loaded.
        if (w->objectName() == name && !w->property("calvorinUnloaded").toBool())
            return w;
    }
    return nullptr;
}

// Moves the grid's current cell to column 0 of the row, so a caller must set row and column again
// before writing text.
void shadeMarkerCell(platform::ui::FlexGrid& grid, int row)
{
    grid.setRow(row);
    grid.setCol(0);
    grid.setCellBackColor(Marker_Shade);
}

} // namespace

bool pointAspectListHelio()
{
    // The hook may not be installed, so it is tested before the call. The wheel remembered from
    // the click counts only while the duo wheel is in use.
    const bool duo = GridHooks.duoWheelShown && GridHooks.duoWheelShown() == 1;
    return chartdata::Switches.Helio || (duo && Clicked.Duo_Clicked_Helio == 1);
}

PointAspectList pointAspectList()
{
    const auto& clicked = Clicked;
    const bool decl = clicked.Clicked_Decl == 1;
    const bool helio = pointAspectListHelio();
    const bool transit = core::Display.VUZ_Mode == 1;

    const auto& a = chartdata::session().Current.Aspects;
    const auto& w = WithinTime;
    const engine::AspectFamily* family = nullptr;
    const WithinTimeFamily* timed = nullptr;
    PointAspectList list;
    // Each branch must pair a family with the within-time set of the same kind, because the times
    // are later looked up there by the family's points and code.
    if (!decl && !helio) {
        family = transit ? &a.TN_Long : &a.NN_Long;
        timed = transit ? &w.WT_TN_Long : &w.WT_NN_Long;
        list.caption = QStringLiteral("Geo Longitudes");
    } else if (!decl) {
        family = transit ? &a.TN_HLong : &a.NN_HLong;
        timed = transit ? &w.WT_TN_HLong : &w.WT_NN_HLong;
        list.caption = QStringLiteral("Helio Longitudes");
    } else if (!helio) {
        family = transit ? &a.TN_Decl : &a.NN_Decl;
        timed = transit ? &w.WT_TN_Decl : &w.WT_NN_Decl;
        list.caption = QStringLiteral("Geo Declinations");
    } else {
        family = transit ? &a.TN_HLat : &a.NN_HLat;
        timed = transit ? &w.WT_TN_HLat : &w.WT_NN_HLat;
        list.caption = QStringLiteral("Helio Latitudes");
    }
    list.formatString = transit
        ? QStringLiteral("^* |^#  |^Tr    |^Asp   |^natal  |^Deg Sep    |^Time Sep    |^Date    ")
        : QStringLiteral("^* |^#  |^Nt    |^Asp   |^natal  |^Deg Sep    |^Time Sep    |^Date    ");

    const int point = clicked.Clicked_Point;
    const int mode = core::Display.Aspect_Line_Mode;
    const bool applyingOnly = chartdata::Switches.Applying_Only_Ticked;
    const bool exact = core::Display.Exact_Aspects_On != 0;
    // Times are used only once the within-time runs are marked as done; until then both time cells
    // stay empty.
    const bool timesBelong = chartdata::session().Current.ChartRun.Within_Time_Done == 1;
    const auto& pr = chartdata::session().Current.Predictive;
    const QString unit
        = pr.Progressions_On != 0 && pr.Progressed_Chart != 0 ? QStringLiteral("y") : QStringLiteral("d");

    // The bound keeps the index inside the array even when Num_Aspects is larger. An empty array
    // gives -1 and the loop does not run.
    const int last = std::min<int>(core::Config.Num_Aspects, int(family->Planet1.size()) - 1);
    for (int k = 0; k <= last; ++k) {
        const std::size_t s = std::size_t(k);
        const double p1 = family->Planet1[s];
        if (p1 == 0)
            break;
        const double p2 = family->Planet2[s];
        // In a natal list the clicked point may stand on either side of the aspect. In a transit
        // list a number above N means a transit point: N + 3 matches rows whose first point is 3,
        // while plain 3 matches rows whose second point is 3.
        bool belongs = false;
        if (!transit)
            belongs = p1 == point || p2 == point;
        else if (point > N)
            belongs = p1 == point - N;
        else
            belongs = p2 == point;
        if (!belongs)
            continue;
        const int code = int(family->AspCode[s]);
        if (code <= 0)
            continue;
        if (!aspectLineKeeps(decl, mode, code, int(p1), int(p2)))
            continue;
        const double orb = family->Orb[s];
        // A negative orb is dropped under the applying-only setting; an orb of exactly 0 stays.
        if (applyingOnly && orb < 0)
            continue;

        std::array<QString, 8> row;
        // Numbers only the rows that were kept: with three already in the list, this one becomes
        // 4.
        row[1] = QString::number(list.rows.size() + 1);
        row[2] = pointName(p1, 5);
        // Declination codes become a glyph, so code 1 gives character 160. Otherwise the cell
        // shows the aspect's angle in three digits, or stays empty when the code lies beyond the
        // angle table.
        if (decl)
            row[3] = QChar(char16_t(code + 159));
        else if (code < int(core::Tables.Aspect_Angles.size()))
            row[3] = platform::Format(core::Tables.Aspect_Angles[std::size_t(code)], QStringLiteral("000"));
        row[4] = pointName(p2, 5);
        row[5] = orbCellText(orb);
        if (exact && timesBelong) {
            const int t = withinTimeRow(*timed, p1, p2, family->AspCode[s]);
            if (t >= 0) {
                row[6] = platform::Format(timed->Time[std::size_t(t)], QStringLiteral("0.00")) + unit;
                row[7] = timed->Text[std::size_t(t)];
            }
        }
        list.rows.push_back(row);
    }
    return list;
}

void Fill_Point_Aspect_Grid(platform::ui::FlexGrid& grid, QLabel* label)
{
    const PointAspectList list = pointAspectList();
    if (label)
        label->setText(list.caption);
    grid.Clear();
    grid.setFormatString(list.formatString);
    // Makes room for the heading and 99 aspects, so that every cell written below exists; the
    // surplus rows are cut off at the end.
    grid.setRows(100);
    for (int r = 0; r <= 98; ++r) {
        grid.setRowHeight(r, 250);
        shadeMarkerCell(grid, r);
    }
    shadeMarkerCell(grid, 99);
    const int widths[] = { 180, 250, 650, 400, 650, 850, 850, 2650 };
    for (int c = 0; c < 8; ++c)
        grid.setColWidth(c, widths[c]);
    // With 120 aspects only the first 99 are shown.
    const int shown = std::min<int>(int(list.rows.size()), 99);
    for (int r = 1; r <= shown; ++r) {
        grid.setRow(r);
        for (int c = 1; c < 8; ++c) {
            grid.setCol(c);
            grid.setText(list.rows[std::size_t(r - 1)][std::size_t(c)]);
        }
    }
    // Keeps the heading and the filled rows; an empty list leaves the heading alone.
    grid.setRows(shown + 1);
}

void Fill_Point_Aspect_Grid()
{
    QWidget* window = loadedWindow(QStringLiteral("DataGrdAspects"));
    if (!window)
        return;
    if (auto* grid = window->findChild<platform::ui::FlexGrid*>(QStringLiteral("grdOutput")))
        Fill_Point_Aspect_Grid(*grid, window->findChild<QLabel*>(QStringLiteral("Label1")));
}

// A midpoint of a point without a value has none: its cell stays blank.
QString midpointLongitudeText(double longitude)
{
    if (!engine::hasValue(longitude))
        return {};
    // The parts of the position text (no value reads as 0).
    const engine::DegSignMin d = engine::Split_Deg_Sign_Min(engine::shownLongitude(longitude));
    // For example, 15 degrees 30 minutes in sign 1 gives "15.50" followed by character 129.
    return platform::Format(d.signDegrees + d.minutes / 60, QStringLiteral("00.00"))
        + QChar(char16_t(128 + int(d.sign)));
}

QString midpointDeclinationText(double declination)
{
    if (!engine::hasValue(declination))
        return {};
    // The letter carries the sign: -5.5 gives "05.50S", and exactly 0 counts as north.
    return platform::Format(std::fabs(declination), QStringLiteral("00.00"))
        + QLatin1Char(declination >= 0 ? 'N' : 'S');
}

std::vector<std::array<QString, 6>> midpointRows()
{
    // The string holds one flag per point, N for one chart and then N for the other. Point p is
    // selected by a "1" at index p - 1 or N + p - 1; an index past the end counts as not selected.
    const QString& opts = core::Settings.Geo_Opts;
    const auto selected = [&](int p) {
        const auto on = [&](int index) { return index < opts.size() && opts.at(index) == QLatin1Char('1'); };
        return on(p - 1) || on(N + p - 1);
    };
    const auto& m = chartdata::session().Current.Midpoints.tables();
    std::vector<std::array<QString, 6>> rows;
    for (int i = 1; i <= N; ++i) {
        if (!selected(i))
            continue;
        // Runs over all points again rather than from i + 1, so each pair appears in both orders:
        // three selected points give six rows.
        for (int j = 1; j <= N; ++j) {
            if (j == i || !selected(j))
                continue;
            std::array<QString, 6> row;
            row[1] = pointName(i) + QLatin1Char('/') + pointName(j);
            const auto a = std::size_t(i), b = std::size_t(j);
            if (i != Earth && j != Earth) {
                row[2] = midpointLongitudeText(m.Natal_Geo_Long_Midpoints[a][b]);
                row[3] = midpointDeclinationText(m.Natal_Geo_Decl_Midpoints[a][b]);
            }
            const auto noHelio = [](int p) { return p == Sun || p == Moon || p == Node; };
            if (!noHelio(i) && !noHelio(j)) {
                row[4] = midpointLongitudeText(m.Natal_Helio_Long_Midpoints[a][b]);
                row[5] = midpointDeclinationText(m.Natal_Helio_Lat_Midpoints[a][b]);
            }
            // The row is kept even when all its values are blank, as for Earth with Sun, where one
            // rules out the geocentric cells and the other the heliocentric ones.
            rows.push_back(row);
        }
    }
    return rows;
}

void Fill_Midpoint_Grid(platform::ui::FlexGrid& grid)
{
    const auto rows = midpointRows();
    const int count = int(rows.size());
    grid.Clear();
    grid.setFormatString(QStringLiteral("^* |^Planet   |^Geo   |^Decl   |^Helio   |^Lat   "));
    // The row count must be set before any cell is shaded or written. With no rows, only the
    // heading remains.
    grid.setRows(count + 1);
    for (int r = 0; r < count; ++r) {
        grid.setRowHeight(r, 250);
        shadeMarkerCell(grid, r);
    }
    shadeMarkerCell(grid, count);
    const int widths[] = { 180, 2000, 720, 720, 720, 720 };
    for (int c = 0; c < 6; ++c)
        grid.setColWidth(c, widths[c]);
    for (int r = 1; r <= count; ++r) {
        grid.setRow(r);
        for (int c = 1; c < 6; ++c) {
            grid.setCol(c);
            grid.setText(rows[std::size_t(r - 1)][std::size_t(c)]);
        }
    }
}

void Fill_Midpoint_Grid()
{
    QWidget* window = loadedWindow(QStringLiteral("MidpointGrid"));
    if (!window)
        return;
    if (auto* grid = window->findChild<platform::ui::FlexGrid*>(QStringLiteral("grdOutput")))
        Fill_Midpoint_Grid(*grid);
}

} // namespace aspectgrids
