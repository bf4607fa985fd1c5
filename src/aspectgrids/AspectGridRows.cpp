/*
 * Turns the current chart's aspect families into grid rows along two paths. The single-coordinate
 * path picks one family with familyFor, filters and formats it into an AspectGridContent, and only
 * then touches the grid. The combined path copies two families into the shared Combined arrays,
 * sorts those arrays in place and writes the entries that pass the filters straight into the grid,
 * so a Combine call has to come before the fill, with the same mode. Both paths share the cell
 * formatters and the aspect-line filter, and both read the display switches at the moment of the
 * call.
 */
#include "aspectgrids/AspectGridRows.h"

#include "aspectgrids/AspectGridWindows.h"
#include "aspectgrids/AspectGridsState.h"
#include "chartdata/ChartDataState.h"
#include "chartdata/CurrentChart.h"
#include "core/AppState.h"
#include "engine/AspectLineFamilies.h"
#include "engine/EngineState.h"
#include "platform/Conversions.h"
#include "platform/Format.h"
#include "platform/ui/FlexGrid.h"

#include <QLabel>
#include <algorithm>
#include <cmath>
#include <utility>

namespace aspectgrids {

namespace {

// Offset of the transit points in the selection texts: natal point p sits at position p, transit
// point p at p + N.
constexpr int N = core::Num_Points;
const std::uint32_t Marker_Shade = core::colourValue(224, 224, 224);

// The two formats differ only in the heading of column 2, the first point.
const QString Natal_Format = QStringLiteral("^* |^#  |^natal |^Asp   |^natal  |^Deg Sep    |^Time Sep    |^Date    ");
const QString Transit_Format = QStringLiteral("^* |^#  |^Tr    |^Asp   |^natal  |^Deg Sep    |^Time Sep    |^Date    ");

// natalMode and transitMode are not complements. A mode outside 1, 2, 8 and 9 gets the transit
// heading and the p1 + N lookup, because those ask natalMode, but the natal x natal families,
// because familyFor asks transitMode.
bool natalMode(int mode)
{
    return mode == 1 || mode == 2;
}
bool transitMode(int mode)
{
    return mode == 8 || mode == 9;
}

// Character at 1-based position of a point-selection text (a NUL past its end, which is
// neither "0" nor "1").
QChar optAt(const QString& opts, int position)
{
    return position >= 1 && position <= opts.size() ? opts.at(position - 1) : QChar();
}

// At most five characters of the name; a point outside the name table gives an empty cell instead
// of an out-of-range read.
QString pointName(int point)
{
    const auto& names = core::Tables.Planet_Names;
    return point >= 0 && point < int(names.size()) ? names[std::size_t(point)].left(5) : QString();
}

// For declinations and latitudes the code itself becomes a character, so code 1 gives character
// 160. For longitudes the code is an index into Aspect_Angles, whose angle is padded to three
// digits: an angle of 60 reads "060". A code outside that table gives an empty cell.
QString aspectCellText(bool declination, int code)
{
    if (declination)
        return QString(QChar(char16_t(code + 159)));
    const auto& angles = core::Tables.Aspect_Angles;
    if (code < 0 || code >= int(angles.size()))
        return QString();
    return platform::Format(angles[std::size_t(code)], QStringLiteral("000"));
}

// The unit is years only when progressions are on and the chart is a progressed one; either flag
// at 0 gives days. The number itself is not converted, only labelled.
QString timeCellText(double time)
{
    const auto& pr = chartdata::session().Current.Predictive;
    const bool years = pr.Progressions_On != 0 && pr.Progressed_Chart != 0;
    return platform::Format(time, QStringLiteral("0.00")) + QLatin1Char(years ? 'y' : 'd');
}

bool isDeclination(GridCoordinate c)
{
    return c == GridCoordinate::Decl || c == GridCoordinate::HelioLat;
}

// One family as the grids read it; time and text only for a within-time family.
struct Source {
    // These point into the chart's or WithinTime's own vectors and own nothing, so a Source is to
    // be used up before those families are resized or replaced.
    const std::vector<double>* Planet1 = nullptr;
    const std::vector<double>* Planet2 = nullptr;
    const std::vector<double>* AspCode = nullptr;
    const std::vector<double>* Orb = nullptr;
    const std::vector<double>* Time = nullptr;
    const std::vector<QString>* Text = nullptr;

    // Entries in use: up to Num_Aspects, ended by the first whose first point is 0.
    int count() const
    {
        // Entries start at index 0, so Num_Aspects = 3 allows up to four of them, 0 to 3. Taking
        // the smaller of that and the vector's last index keeps the loop inside Planet1; an empty
        // vector gives last = -1 and a count of 0.
        const int last = std::min<int>(core::Config.Num_Aspects, int(Planet1->size()) - 1);
        for (int i = 0; i <= last; ++i) {
            if (int((*Planet1)[std::size_t(i)]) == 0)
                return i;
        }
        return last + 1;
    }
    // A column the family does not have, or one shorter than Planet1, reads as 0. This lets
    // callers ask a plain family for its Time without checking first.
    double at(const std::vector<double>* v, int i) const
    {
        return v && std::size_t(i) < v->size() ? (*v)[std::size_t(i)] : 0.0;
    }
    QString textAt(int i) const { return Text && std::size_t(i) < Text->size() ? (*Text)[std::size_t(i)] : QString(); }
};

Source plainSource(const engine::AspectFamily& f)
{
    return { &f.Planet1, &f.Planet2, &f.AspCode, &f.Orb, nullptr, nullptr };
}
Source timedSource(const WithinTimeFamily& f)
{
    return { &f.Planet1, &f.Planet2, &f.AspCode, &f.Orb, &f.Time, &f.Text };
}

// The family a list reads: within-time while Exact_Aspects_On, transit x natal in modes
// 8 and 9 (natal x natal in any other mode).
Source familyFor(GridCoordinate c, int mode)
{
    const bool transit = transitMode(mode);
    const auto& a = chartdata::session().Current.Aspects;
    const auto& w = WithinTime;
    // Each case of this switch returns, so the plain families below are reached only while exact
    // aspects are off.
    if (core::Display.Exact_Aspects_On != 0) {
        switch (c) {
        case GridCoordinate::Long:
            return timedSource(transit ? w.WT_TN_Long : w.WT_NN_Long);
        case GridCoordinate::HelioLong:
            return timedSource(transit ? w.WT_TN_HLong : w.WT_NN_HLong);
        case GridCoordinate::Decl:
            return timedSource(transit ? w.WT_TN_Decl : w.WT_NN_Decl);
        case GridCoordinate::HelioLat:
            return timedSource(transit ? w.WT_TN_HLat : w.WT_NN_HLat);
        }
    }
    switch (c) {
    case GridCoordinate::Long:
        return plainSource(transit ? a.TN_Long : a.NN_Long);
    case GridCoordinate::HelioLong:
        return plainSource(transit ? a.TN_HLong : a.NN_HLong);
    case GridCoordinate::Decl:
        return plainSource(transit ? a.TN_Decl : a.NN_Decl);
    case GridCoordinate::HelioLat:
        break;
    }
    return plainSource(transit ? a.TN_HLat : a.NN_HLat);
}

// Moves the grid's current cell to column 0 of the row; the fillers place it again once their
// shading is done.
void shadeMarkerCell(platform::ui::FlexGrid& grid, int row)
{
    grid.setRow(row);
    grid.setCol(0);
    grid.setCellBackColor(Marker_Shade);
}

QString captionFor(GridCoordinate c, bool crucial)
{
    // Indexed by the enumerator's value, so the order must stay that of GridCoordinate.
    static const char* const titles[] = { "Longitudes", "Helio Longitudes", "Declinations", "Helio Latitudes" };
    const QString title = QString::fromLatin1(titles[int(c)]);
    return crucial ? QStringLiteral("Crucial ") + title : title;
}

void fillInto(GridWindowKind kind, GridCoordinate c, bool crucial)
{
    if (AspectGridWindow* w = loadedGridWindow(kind))
        fillAspectGrid(*w->grdOutput, w->Label1, c, crucial);
}

} // namespace

// Takes p1 as the family stores it, without the N offset that the selection texts need for a
// transit point.
bool aspectLineKeeps(bool declination, int mode, int code, int p1, int p2)
{
    const engine::AspectLineFamily& family = engine::aspectLineFamily(mode);
    return (declination ? family.declinationRows : family.longitudeRows).passes(code, p1, p2);
}

QString orbCellText(double orb)
{
    // The sign is judged on the rounded text, not on the orb: -0.004 rounds to a zero value and is
    // marked "a", while -1.25 gives "s 1.25". The applying-only filters test the raw orb, so they
    // would still drop the -0.004 entry.
    const QString text = platform::Format(orb, QStringLiteral("0.00"));
    if (platform::Val(text) >= 0)
        return QStringLiteral("a ") + text;
    return QStringLiteral("s ") + platform::Format(std::fabs(orb), QStringLiteral("0.00"));
}

AspectGridContent aspectGridContent(GridCoordinate c, bool crucial)
{
    const int mode = crucial ? core::Display.Crucial_Data_Mode : core::Display.Data_Mode;
    const bool decl = isDeclination(c);
    const bool exact = core::Display.Exact_Aspects_On != 0;
    const bool applyingOnly = chartdata::Switches.Applying_Only_Ticked;
    const int lineMode = core::Display.Aspect_Line_Mode;
    const QString& crucialOpts = core::Settings.Crucial_Opts;
    const QString& geoOpts = core::Settings.Geo_Opts;
    const Source src = familyFor(c, mode);

    AspectGridContent content;
    content.caption = captionFor(c, crucial);
    content.formatString = natalMode(mode) ? Natal_Format : Transit_Format;
    if (decl)
        content.formatString.remove(0, 1); // declination lists leave column 0 uncentred

    const int count = src.count();
    for (int i = 0; i < count; ++i) {
        const int p1 = int(src.at(src.Planet1, i));
        const int p2 = int(src.at(src.Planet2, i));
        const int code = int(src.at(src.AspCode, i));
        const double orb = src.at(src.Orb, i);
        if (crucial) {
            // In a transit list p1 = 3 is looked up at N + 3, while p2, a natal point, is looked
            // up at its own number.
            const int first = natalMode(mode) ? p1 : p1 + N;
            const bool bothCrucial
                = optAt(crucialOpts, first) == QLatin1Char('1') && optAt(crucialOpts, p2) == QLatin1Char('1');
            // The two tests treat a position past the end of the text differently: it is not "1",
            // so it fails as crucial, but it is not "0" either, so it counts as shown.
            const bool bothShown = optAt(geoOpts, first) != QLatin1Char('0') && optAt(geoOpts, p2) != QLatin1Char('0');
            if (!bothCrucial || !bothShown)
                continue;
        }
        if (applyingOnly && orb < 0)
            continue;
        if (!aspectLineKeeps(decl, lineMode, code, p1, p2))
            continue;
        std::array<QString, 8> row;
        // Numbered by the rows kept so far, so filtered entries leave no gaps and the number
        // equals the grid row that fillAspectGrid writes it to.
        row[1] = QString::number(content.rows.size() + 1);
        row[2] = pointName(p1);
        row[3] = aspectCellText(decl, code);
        row[4] = pointName(p2);
        row[5] = orbCellText(orb);
        // Without exact aspects cells 6 and 7 stay empty strings, which the fill still writes, so
        // they clear whatever those cells held.
        if (exact) {
            row[6] = timeCellText(src.at(src.Time, i));
            row[7] = src.textAt(i);
        }
        content.rows.push_back(std::move(row));
    }
    return content;
}

void fillAspectGrid(platform::ui::FlexGrid& grid, QLabel* label, GridCoordinate c, bool crucial)
{
    const AspectGridContent content = aspectGridContent(c, crucial);
    if (label)
        label->setText(content.caption);
    const int n = int(content.rows.size());
    if (n == 0)
        return;
    if (!crucial)
        grid.setRedraw(false);
    grid.setFormatString(content.formatString);
    // One more than the data rows, for the heading in row 0; content row r - 1 therefore lands in
    // grid row r.
    grid.setRows(n + 1);
    for (int r = 0; r <= n; ++r) {
        grid.setRowHeight(r, 250);
        shadeMarkerCell(grid, r);
    }
    static const int widths[] = { 180, 250, 650, 400, 650, 850, 850, 2650 };
    for (int col = 0; col < 8; ++col)
        grid.setColWidth(col, widths[col]);
    for (int r = 1; r <= n; ++r) {
        for (int col = 1; col < 8; ++col)
            grid.setTextMatrix(r, col, content.rows[std::size_t(r - 1)][std::size_t(col)]);
    }
    // The shading left the current cell in column 0, so it is set to the last data row's final
    // column.
    grid.setRow(n);
    grid.setCol(7);
    if (!crucial)
        grid.setRedraw(true);
}

void Fill_Long_Aspect_Grid()
{
    fillInto(GridWindowKind::Long, GridCoordinate::Long, false);
}
// Shares its window with Fill_Long_Aspect_Grid, so the caption is what tells the two lists apart.
// The other three pairs work the same way.
void Fill_Helio_Long_Aspect_Grid()
{
    fillInto(GridWindowKind::Long, GridCoordinate::HelioLong, false);
}
void Fill_Decl_Aspect_Grid()
{
    fillInto(GridWindowKind::Decl, GridCoordinate::Decl, false);
}
void Fill_Helio_Lat_Aspect_Grid()
{
    fillInto(GridWindowKind::Decl, GridCoordinate::HelioLat, false);
}
void Fill_Crucial_Long_Aspect_Grid()
{
    fillInto(GridWindowKind::LongCrucial, GridCoordinate::Long, true);
}
void Fill_Crucial_Helio_Long_Aspect_Grid()
{
    fillInto(GridWindowKind::LongCrucial, GridCoordinate::HelioLong, true);
}
void Fill_Crucial_Decl_Aspect_Grid()
{
    fillInto(GridWindowKind::DeclCrucial, GridCoordinate::Decl, true);
}
void Fill_Crucial_Helio_Lat_Aspect_Grid()
{
    fillInto(GridWindowKind::DeclCrucial, GridCoordinate::HelioLat, true);
}

// ---------------------------------------------------------------- combined list

namespace {

void combine(GridCoordinate geo, GridCoordinate helio, int mode)
{
    // Each family yields at most Num_Aspects + 1 entries, so with Num_Aspects = 100 the arrays
    // hold 202 and the k < capacity test never cuts a list short. A negative setting counts as 0.
    // Assigning all seven arrays to one size clears the previous list and keeps every index valid
    // across them.
    auto& c = Combined;
    // Room for both families in full.
    const std::size_t capacity = 2 * (std::size_t(std::max(0, core::Config.Num_Aspects)) + 1);
    for (auto* v : { &c.Combined_Planet1, &c.Combined_Planet2, &c.Combined_AspCode, &c.Combined_Orb, &c.Combined_Time })
        v->assign(capacity, 0.0);
    for (auto* v : { &c.Combined_Text, &c.Combined_Kind })
        v->assign(capacity, QString());
    std::size_t k = 0;
    for (const auto& [coordinate, kind] :
        { std::pair { geo, QStringLiteral(" ") }, std::pair { helio, QStringLiteral("H") } }) {
        const Source src = familyFor(coordinate, mode);
        const int count = src.count();
        for (int i = 0; i < count && k < capacity; ++i, ++k) {
            c.Combined_Planet1[k] = src.at(src.Planet1, i);
            c.Combined_Planet2[k] = src.at(src.Planet2, i);
            c.Combined_AspCode[k] = src.at(src.AspCode, i);
            c.Combined_Orb[k] = src.at(src.Orb, i);
            c.Combined_Time[k] = src.at(src.Time, i);
            c.Combined_Text[k] = src.textAt(i);
            c.Combined_Kind[k] = kind;
        }
    }
    // The arrays are longer than the list; only the entries below this count belong to it.
    c.Combined_Count = int(k);
}

// An entry is spread over seven parallel arrays, so all of them must be swapped together; an array
// added to Combined needs its line here too.
void swapCombined(std::size_t a, std::size_t b)
{
    auto& c = Combined;
    std::swap(c.Combined_Planet1[a], c.Combined_Planet1[b]);
    std::swap(c.Combined_Planet2[a], c.Combined_Planet2[b]);
    std::swap(c.Combined_AspCode[a], c.Combined_AspCode[b]);
    std::swap(c.Combined_Orb[a], c.Combined_Orb[b]);
    std::swap(c.Combined_Time[a], c.Combined_Time[b]);
    std::swap(c.Combined_Text[a], c.Combined_Text[b]);
    std::swap(c.Combined_Kind[a], c.Combined_Kind[b]);
}

} // namespace

void Combine_Long_Aspects(const std::int16_t& mode)
{
    combine(GridCoordinate::Long, GridCoordinate::HelioLong, mode);
}
void Combine_Decl_Aspects(const std::int16_t& mode)
{
    combine(GridCoordinate::Decl, GridCoordinate::HelioLat, mode);
}

void sortCombinedList(std::int16_t sortColumn)
{
    // The key points at one of the arrays being sorted. Swapping elements does not move the
    // vector's storage, so the pointer stays valid and sees the new order. The orb key is signed,
    // which puts separating aspects (negative orbs) first, and column 7 sorts by the time value,
    // not by its date text.
    auto& c = Combined;
    const std::vector<double>* key = nullptr;
    if (sortColumn == 2)
        key = &c.Combined_Planet1;
    else if (sortColumn == 4)
        key = &c.Combined_Planet2;
    else if (sortColumn == 5)
        key = &c.Combined_Orb;
    else if (sortColumn >= 6)
        key = &c.Combined_Time;
    if (!key)
        return;
    const std::size_t n = std::size_t(std::max(0, c.Combined_Count));
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = i + 1; j < n; ++j) {
            // An equal pair is not swapped directly, but a swap with a smaller key can still
            // reverse it: keys 2, 2, 1 become 1, 2, 2 with the two equal entries in opposite
            // order.
            if ((*key)[j] < (*key)[i])
                swapCombined(i, j);
        }
    }
}

void fillCombinedAspectGrid(platform::ui::FlexGrid& grid, int window, int mode, std::int16_t sortColumn)
{
    if (window < 0 || window > 3)
        return;
    const bool decl = window == 1 || window == 3;
    const bool crucial = window >= 2;
    // Reorders the shared list itself, so a later call with a column that does not sort shows the
    // order left here.
    sortCombinedList(sortColumn);
    const auto& c = Combined;
    const int count = c.Combined_Count;
    // Combined does not record how it was built. If it was combined while exact aspects were off
    // and they are on now, the times read 0.00 and the date texts are empty.
    const bool exact = core::Display.Exact_Aspects_On != 0;
    const bool applyingOnly = chartdata::Switches.Applying_Only_Ticked;
    const int lineMode = core::Display.Aspect_Line_Mode;
    const QString& crucialOpts = core::Settings.Crucial_Opts;

    // Hidden while it is rewritten. There is no return between here and the final
    // setVisible(true), so keep it that way or the grid stays hidden.
    grid.setVisible(false);
    grid.setFormatString(natalMode(mode) ? Natal_Format : Transit_Format);
    // Sized for the case that no entry is filtered out, since the number kept is known only after
    // the loop. With count = 5 this makes rows 0 to 6, and the setRows at the end cuts them back.
    grid.setRows(count + 2);
    for (int r = 0; r <= count; ++r) {
        grid.setRowHeight(r, 250);
        shadeMarkerCell(grid, r);
    }
    shadeMarkerCell(grid, count + 1);
    static const int widths[] = { 240, 270, 650, 400, 650, 850, 850, 2570 };
    for (int col = 0; col < 8; ++col)
        grid.setColWidth(col, widths[col]);

    // Last grid row written; it advances only for kept entries, while i runs over the whole list.
    int r = 0;
    for (int i = 0; i < count; ++i) {
        const std::size_t s = std::size_t(i);
        const int p1 = int(c.Combined_Planet1[s]);
        const int p2 = int(c.Combined_Planet2[s]);
        const int code = int(c.Combined_AspCode[s]);
        const double orb = c.Combined_Orb[s];
        if (applyingOnly && orb < 0)
            continue;
        if (crucial) {
            const int first = natalMode(mode) ? p1 : p1 + N;
            // Here only an explicit "0" drops the entry, so a position past the end of the text
            // keeps it, and Geo_Opts is not consulted.
            if (optAt(crucialOpts, first) == QLatin1Char('0') || optAt(crucialOpts, p2) == QLatin1Char('0'))
                continue;
        }
        if (!aspectLineKeeps(decl, lineMode, code, p1, p2))
            continue;
        ++r;
        grid.setTextMatrix(r, 0, c.Combined_Kind[s]);
        grid.setTextMatrix(r, 1, QString::number(r));
        grid.setTextMatrix(r, 2, pointName(p1));
        grid.setTextMatrix(r, 3, aspectCellText(decl, code));
        grid.setTextMatrix(r, 4, pointName(p2));
        grid.setTextMatrix(r, 5, orbCellText(orb));
        grid.setTextMatrix(r, 6, exact ? timeCellText(c.Combined_Time[s]) : QString());
        grid.setTextMatrix(r, 7, exact ? c.Combined_Text[s] : QString());
    }
    // r is at most count, so the extra row count + 1 always goes. With nothing kept only the
    // heading remains, and the current cell is then not set.
    grid.setRows(r + 1);
    if (r > 0) {
        grid.setRow(r);
        grid.setCol(7);
    }
    grid.setVisible(true);
}

void Fill_Combined_Aspect_Grid(const std::int16_t& window, const std::int16_t& mode, const std::int16_t& sortColumn)
{
    if (window < 0 || window > 3)
        return;
    // The cast relies on GridWindowKind numbering its windows in the order fillCombinedAspectGrid
    // uses, and on the range check before it.
    AspectGridWindow* w = loadedGridWindow(GridWindowKind(window));
    if (w)
        fillCombinedAspectGrid(*w->grdOutput, window, mode, sortColumn);
}

} // namespace aspectgrids
