/*
 * Reorders the aspect results of one coordinate by a grid column. Each public function gathers the
 * natal and transit families of its coordinate with their within-time twins, and sortCoordinate
 * decides which of the four the column can sort. Since the shared arrays themselves change, a grid
 * must be filled again to show the new order.
 */
#include "aspectgrids/AspectSorts.h"

#include "aspectgrids/AspectGridsState.h"
#include "chartdata/CurrentChart.h"
#include "core/AppState.h"
#include "engine/EngineState.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace aspectgrids {

namespace {

// An index beyond the column leaves it untouched, so a shorter column is skipped rather than read
// out of bounds.
template <class T> void exchange(std::vector<T>& column, std::int16_t a, std::int16_t b)
{
    const auto i = std::size_t(a), j = std::size_t(b);
    if (i < column.size() && j < column.size())
        std::swap(column[i], column[j]);
}

// Row exchange: rows a and b of every array of the family change places.
void swapRows(engine::AspectFamily& f, std::int16_t a, std::int16_t b)
{
    for (auto* column : { &f.Planet1, &f.AspCode, &f.Planet2, &f.Orb })
        exchange(*column, a, b);
}

void swapRows(WithinTimeFamily& f, std::int16_t a, std::int16_t b)
{
    for (auto* column : { &f.Planet1, &f.AspCode, &f.Planet2, &f.Orb, &f.Time })
        exchange(*column, a, b);
    exchange(f.Text, a, b);
}

// The key column of a grid column: nullptr when the column sorts nothing in this family.
template <class Family> const std::vector<double>* keyColumn(const Family& f, int column)
{
    switch (column) {
    case 2:
        return &f.Planet1;
    case 4:
        return &f.Planet2;
    case 5:
        return &f.Orb;
    default:
        return nullptr;
    }
}

// Overload resolution prefers this plain function for within-time families; it adds the time key
// and hands the other columns to the template.
const std::vector<double>* keyColumn(const WithinTimeFamily& f, int column)
{
    if (column == 6 || column == 7)
        return &f.Time;
    return keyColumn<WithinTimeFamily>(f, column);
}

// Exchange sort over rows 0..Num_Aspects: each later row with a smaller key is exchanged
// with row i at once, and the scan goes on against the new row i.
template <class Family> void exchangeSort(Family& f, int column)
{
    const std::vector<double>* key = keyColumn(f, column);
    if (!key)
        return;
    const std::vector<double>& first = f.Planet1;
    // An empty family gives -1 and the loops do not run. The 32766 limit keeps every row number
    // within the 16-bit arguments of swapRows.
    const int last = std::min<int>({ core::Config.Num_Aspects, int(first.size()) - 1, int(key->size()) - 1, 32766 });
    for (int i = 0; i < last; ++i) {
        if (first[std::size_t(i)] == 0)
            continue;
        for (int j = i + 1; j <= last; ++j) {
            // Keys 3, 1, 2 become 1, 3, 2 in the first pass and 1, 2, 3 in the second. The key
            // pointer stays valid because rows are swapped without resizing.
            if (first[std::size_t(j)] != 0 && (*key)[std::size_t(j)] < (*key)[std::size_t(i)])
                swapRows(f, std::int16_t(i), std::int16_t(j));
        }
    }
}

struct Families {
    engine::AspectFamily& nn;
    WithinTimeFamily& wtNN;
    engine::AspectFamily& tn;
    WithinTimeFamily& wtTN;
};

void sortCoordinate(int column, const Families& f)
{
    // Without this flag the within-time sets may belong to an earlier chart, so they are left
    // alone, and columns 6 and 7 then sort nothing.
    const bool timed = chartdata::session().Current.ChartRun.Within_Time_Done == 1;
    if (column == 2 || column == 4 || column == 5) {
        exchangeSort(f.nn, column);
        if (timed)
            exchangeSort(f.wtNN, column);
        exchangeSort(f.tn, column);
        if (timed)
            exchangeSort(f.wtTN, column);
    } else if ((column == 6 || column == 7) && timed) {
        exchangeSort(f.wtNN, column);
        exchangeSort(f.wtTN, column);
    }
}

} // namespace

void Sort_Long_Aspects(const std::int16_t& column)
{
    auto& a = chartdata::session().Current.Aspects;
    auto& w = WithinTime;
    sortCoordinate(column, { a.NN_Long, w.WT_NN_Long, a.TN_Long, w.WT_TN_Long });
}

void Sort_HLong_Aspects(const std::int16_t& column)
{
    auto& a = chartdata::session().Current.Aspects;
    auto& w = WithinTime;
    sortCoordinate(column, { a.NN_HLong, w.WT_NN_HLong, a.TN_HLong, w.WT_TN_HLong });
}

void Sort_Decl_Aspects(const std::int16_t& column)
{
    auto& a = chartdata::session().Current.Aspects;
    auto& w = WithinTime;
    sortCoordinate(column, { a.NN_Decl, w.WT_NN_Decl, a.TN_Decl, w.WT_TN_Decl });
}

void Sort_HLat_Aspects(const std::int16_t& column)
{
    auto& a = chartdata::session().Current.Aspects;
    auto& w = WithinTime;
    sortCoordinate(column, { a.NN_HLat, w.WT_NN_HLat, a.TN_HLat, w.WT_TN_HLat });
}

} // namespace aspectgrids
