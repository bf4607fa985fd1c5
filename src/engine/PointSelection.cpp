#include "engine/PointSelection.h"

#include "engine/ThreadMemos.h"

namespace engine {

PointSelection selectionOf(const QString& opts)
{
    detail::ReadSelection& last = threadMemos().lastSelection; // this thread's
    QString& readFrom = last.readFrom;
    PointSelection& selection = last.selection;
    // A text shared with the copy read last is that text (a change would have detached it).
    if (opts.isSharedWith(readFrom) && opts.size() == readFrom.size())
        return selection;
    if (opts != readFrom) {
        constexpr int n = core::Num_Points;
        const auto one
            = [&](int position) { return position <= opts.size() && opts.at(position - 1) == QLatin1Char('1'); };
        selection.inEitherCount = 0;
        for (int k = 1; k <= n; ++k) {
            selection.natal[std::size_t(k)] = one(k);
            selection.transit[std::size_t(k)] = one(n + k);
            selection.eitherMask[std::size_t(k)] = selection.either(k);
            if (selection.either(k))
                selection.inEither[std::size_t(selection.inEitherCount++)] = std::int8_t(k);
        }
    }
    readFrom = opts;
    return selection;
}

} // namespace engine
