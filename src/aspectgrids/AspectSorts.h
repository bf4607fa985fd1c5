#pragma once
// The column sorts of the aspect grids: a click on a column heading reorders the shared
// aspect result arrays of one coordinate in place (natal-with-natal and transit-with-natal,
// and their within-time result sets while those belong to the chart on show), so that
// every later reader takes the rows in the new order until the next computation.
//
// Column keys: 2 Planet1, 4 Planet2, 5 the signed orb (all four families), 6 and 7 the
// exact time (the within-time sets only); any other column changes nothing. Each family
// is sorted by itself with an exchange sort, ascending, whose strict comparisons decide
// where equal keys end; empty rows (Planet1 = 0) are never compared or moved. Rows change
// places in every array of their family at once (the aspect families' four arrays; the
// within-time sets' six, time and date text included).
#include <cstdint>

namespace aspectgrids {

void Sort_Long_Aspects(const std::int16_t& column);
void Sort_HLong_Aspects(const std::int16_t& column);
void Sort_Decl_Aspects(const std::int16_t& column);
void Sort_HLat_Aspects(const std::int16_t& column);

} // namespace aspectgrids
