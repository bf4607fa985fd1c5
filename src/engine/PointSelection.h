#pragma once
// The points selected in the chart pair, from a selection text laid out as Geo_Opts ("1" at
// position k for the natal chart's point k, at Num_Points + k for the transit chart's; a
// missing character counts as not selected). The chart computation reads its request's
// once and hands it to every pass, search and table.
#include "core/AppState.h"

#include <QString>
#include <array>
#include <cstdint>

namespace engine {

struct PointSelection {
    std::array<bool, core::Num_Points + 1> natal {}, transit {}; // slot 0 never selected
    bool either(int point) const { return natal[std::size_t(point)] || transit[std::size_t(point)]; }
    const std::array<bool, core::Num_Points + 1>& of(bool transitChart) const { return transitChart ? transit : natal; }
    // The points selected in either chart, in increasing order, and as a mask by point.
    std::array<std::int8_t, core::Num_Points> inEither {};
    int inEitherCount = 0;
    std::array<bool, core::Num_Points + 1> eitherMask {};
};

// The points `opts` selects (laid out as Geo_Opts).
PointSelection selectionOf(const QString& opts);

// The selection read last and the text it was read from: a chart computation reads its
// request's selection once, mostly the text of the chart before, which is then not read
// again.
class SelectionMemo {
public:
    // selectionOf(opts), read again only when the text differs from the one read last.
    const PointSelection& of(const QString& opts);

private:
    QString readFrom_;
    PointSelection selection_; // as read from no text
};

} // namespace engine
