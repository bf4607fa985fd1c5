#include "engine/PointSelection.h"

namespace engine {

PointSelection selectionOf(const QString& opts)
{
    constexpr int n = core::Num_Points;
    const auto one = [&](int position) { return position <= opts.size() && opts.at(position - 1) == QLatin1Char('1'); };
    PointSelection selection;
    for (int k = 1; k <= n; ++k) {
        selection.natal[std::size_t(k)] = one(k);
        selection.transit[std::size_t(k)] = one(n + k);
        selection.eitherMask[std::size_t(k)] = selection.either(k);
        if (selection.either(k))
            selection.inEither[std::size_t(selection.inEitherCount++)] = std::int8_t(k);
    }
    return selection;
}

const PointSelection& SelectionMemo::of(const QString& opts)
{
    // A text shared with the copy read last is that text (a change would have detached it).
    if (opts.isSharedWith(readFrom_) && opts.size() == readFrom_.size())
        return selection_;
    if (opts != readFrom_)
        selection_ = selectionOf(opts);
    readFrom_ = opts;
    return selection_;
}

} // namespace engine
