#pragma once
// The order the program's exchange sort leaves a list in, found in O(n log n) steps.
//
// The exchange sort (for each i, each later j whose item is earlier than the one then at i
// is swapped in) is not stable: the order it leaves items of equal rank in is what merged
// aspectarian files and research lines have always shown, so it is kept. Run as written it
// takes n² / 2 steps. Its result can be found without running it:
// - the items of lower rank than r, and how they move, never depend on items of rank r or
//   higher: a pass swaps in only items earlier than the one in hand;
// - the items of rank r end in the order of a queue that starts with the first of them
//   and walks on through the list: each later item of rank r joins the queue's tail, each
//   item of lower rank met after the first moves the queue's head to its tail (the sort
//   carries the head past its equals to that item's place); items of higher rank and
//   items of lower rank before the first count for nothing.
// So a rank's order needs only the number of lower-ranked items between each two of its
// items (and after its last), counted with a Fenwick tree over the places, and the queue's
// turns, which a second Fenwick tree replays from the last insertion back.
#include <algorithm>
#include <cstddef>
#include <numeric>
#include <vector>

namespace aspectariancalc {

namespace exchangesort {

// Counts of marked places 0..n-1: mark, count the marks before a place, and (on a tree
// made full) take out the k-th mark still in.
class PlaceCounts {
public:
    explicit PlaceCounts(std::size_t n, bool full = false)
        : tree_(n + 1, 0)
    {
        if (full)
            for (std::size_t i = 1; i <= n; ++i)
                tree_[i] = i & (~i + 1);
    }

    void mark(std::size_t place)
    {
        for (std::size_t i = place + 1; i < tree_.size(); i += i & (~i + 1))
            ++tree_[i];
    }

    // Marks at places before `place`.
    std::size_t before(std::size_t place) const
    {
        std::size_t sum = 0;
        for (std::size_t i = place; i > 0; i -= i & (~i + 1))
            sum += tree_[i];
        return sum;
    }

    // The place of the k-th mark (from 0), which is then taken out.
    std::size_t takeKth(std::size_t k)
    {
        std::size_t place = 0;
        std::size_t step = 1;
        while (step * 2 < tree_.size())
            step *= 2;
        for (; step > 0; step /= 2) {
            const std::size_t next = place + step;
            if (next < tree_.size() && tree_[next] <= k) {
                place = next;
                k -= tree_[next];
            }
        }
        for (std::size_t i = place + 1; i < tree_.size(); i += i & (~i + 1))
            --tree_[i];
        return place;
    }

private:
    std::vector<std::size_t> tree_;
};

} // namespace exchangesort

// The indexes 0..n-1 in the order the exchange sort by `earlier(a, b)` (item a ranks
// before item b; a strict weak order) leaves them in. `earlier` is asked O(n log n) times.
template <class Earlier> std::vector<std::size_t> exchangeSortOrder(std::size_t n, Earlier earlier)
{
    std::vector<std::size_t> byRank(n);
    std::iota(byRank.begin(), byRank.end(), std::size_t(0));
    // Equal items keep their places' order: each rank's items are then listed by place.
    std::stable_sort(byRank.begin(), byRank.end(), earlier);

    std::vector<std::size_t> order;
    order.reserve(n);
    exchangesort::PlaceCounts lower(n);
    std::vector<std::size_t> at, placed;
    for (std::size_t first = 0; first < n;) {
        std::size_t end = first + 1;
        while (end < n && !earlier(byRank[first], byRank[end]))
            ++end;
        const std::size_t count = end - first;
        if (count == 1) {
            order.push_back(byRank[first]);
        } else {
            // The queue as a list with a moving head: the item at index k joins it at
            // at[k], just before the head (its tail), and `head` follows the turns.
            const std::size_t* places = &byRank[first];
            at.assign(count, 0);
            std::size_t head = 0;
            for (std::size_t k = 1; k < count; ++k) {
                const std::size_t between = lower.before(places[k]) - lower.before(places[k - 1] + 1);
                head = (head + between) % k;
                at[k] = head;
                ++head;
            }
            head = (head + lower.before(n) - lower.before(places[count - 1] + 1)) % count;
            // Replayed from the last joined: each took the at[k]-th of the places left.
            exchangesort::PlaceCounts free(count, true);
            placed.assign(count, 0);
            for (std::size_t k = count; k-- > 0;)
                placed[free.takeKth(at[k])] = places[k];
            for (std::size_t k = 0; k < count; ++k)
                order.push_back(placed[(head + k) % count]);
        }
        for (std::size_t k = first; k < end; ++k)
            lower.mark(byRank[k]);
        first = end;
    }
    return order;
}

} // namespace aspectariancalc
