#pragma once
// The points selected in the chart pair, from a selection text laid out as Geo_Opts ("1" at
// position k for the natal chart's point k, at Num_Points + k for the transit chart's; a
// missing character counts as not selected), read again only when the text has changed.
// The chart computation asks for them in every pass, search and table.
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

// The selection in force: that of the chart computation in hand or the one a caller has
// named (SelectionInForce); none (no point selected) outside one.
const PointSelection& selectedPoints();

// While one lives, selectedPoints() gives the selection of `opts` (a chart computation
// computes from its request's selection; a window placing the points of the chart it shows
// names Geo_Opts). The text must outlive it (a change to it is seen); one inside another
// gives way to the outer one's text only when it goes.
class SelectionInForce {
public:
    explicit SelectionInForce(const QString& opts);
    ~SelectionInForce();
    SelectionInForce(const SelectionInForce&) = delete;
    SelectionInForce& operator=(const SelectionInForce&) = delete;

private:
    const QString* previous_;
};

} // namespace engine
