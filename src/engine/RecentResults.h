#pragma once
// The last few results of a computation kept by the input they were computed from, for
// the inputs a chart asks for again and again. A hit returns exactly what the computation
// returned for an equal input, so a kept result never changes an outcome.
#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>

namespace engine {

// Up to N inputs (Key, compared with ==) with their results; a new one replaces the oldest.
template <typename Key, typename Value, std::size_t N> class RecentResults {
public:
    // The result kept for key, or nullptr.
    const Value* find(const Key& key) const
    {
        for (std::size_t i = 0; i < used_; ++i)
            if (entries_[i].first == key)
                return &entries_[i].second;
        return nullptr;
    }
    // Keeps value as the result of key (in place of the oldest when full); the reference
    // stays valid until N more results are kept.
    const Value& keep(Key key, Value value)
    {
        auto& entry = entries_[next_];
        entry = { std::move(key), std::move(value) };
        next_ = (next_ + 1) % N;
        used_ = std::max(used_, next_ == 0 ? N : next_);
        return entry.second;
    }

private:
    std::array<std::pair<Key, Value>, N> entries_ {};
    std::size_t used_ = 0, next_ = 0;
};

} // namespace engine
