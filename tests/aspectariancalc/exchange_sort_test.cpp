// The exchange sort's order found without running it: the same order as the sort run step
// by step, for lists of every shape (equal items many, two runs in either order, reversed),
// found with a number of comparisons that grows as n log n.
#include "aspectariancalc/ExchangeSort.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

// The exchange sort as written: for each i, each later j whose item is earlier is swapped in.
std::vector<std::size_t> stepByStep(std::vector<int> items)
{
    std::vector<std::size_t> order(items.size());
    for (std::size_t k = 0; k < order.size(); ++k)
        order[k] = k;
    for (std::size_t i = 0; i + 1 < items.size(); ++i)
        for (std::size_t j = i + 1; j < items.size(); ++j)
            if (items[j] < items[i]) {
                std::swap(items[i], items[j]);
                std::swap(order[i], order[j]);
            }
    return order;
}

struct Shape {
    const char* name;
    // The items of a list of n, drawn with the generator.
    std::function<std::vector<int>(std::size_t n, std::mt19937& random)> make;
};

// Two sorted runs: the later values first when laterFirst (the two files of a merge
// listed with the later-dated one first), each value `repeat` times.
std::vector<int> twoRuns(std::size_t n, bool laterFirst, std::size_t repeat)
{
    std::vector<int> items;
    const std::size_t half = n / 2;
    for (std::size_t k = 0; k < n; ++k) {
        const bool second = k >= half;
        const int value = int((second ? k - half : k) / repeat);
        items.push_back(second == laterFirst ? value : value + int(half));
    }
    return items;
}

const std::vector<Shape>& shapes()
{
    static const std::vector<Shape> all {
        { "few distinct values",
            [](std::size_t n, std::mt19937& r) {
                std::vector<int> v(n);
                for (int& x : v)
                    x = int(r() % 4);
                return v;
            } },
        { "many distinct values, some repeated",
            [](std::size_t n, std::mt19937& r) {
                std::vector<int> v(n);
                for (int& x : v)
                    x = int(r() % (n + 1));
                return v;
            } },
        { "two runs, later first, equal pairs", [](std::size_t n, std::mt19937&) { return twoRuns(n, true, 2); } },
        { "two runs, earlier first, equal pairs", [](std::size_t n, std::mt19937&) { return twoRuns(n, false, 2); } },
        { "two runs, later first, distinct", [](std::size_t n, std::mt19937&) { return twoRuns(n, true, 1); } },
        { "reversed with ties",
            [](std::size_t n, std::mt19937&) {
                std::vector<int> v(n);
                for (std::size_t k = 0; k < n; ++k)
                    v[k] = int((n - k) / 3);
                return v;
            } },
        { "nearly in order, ties among neighbours",
            [](std::size_t n, std::mt19937& r) {
                std::vector<int> v(n);
                for (std::size_t k = 0; k < n; ++k)
                    v[k] = int(k / 5) + int(r() % 3);
                return v;
            } },
        { "one value", [](std::size_t n, std::mt19937&) { return std::vector<int>(n, 7); } },
        { "one large rank among few smaller",
            [](std::size_t n, std::mt19937& r) {
                std::vector<int> v(n);
                for (int& x : v)
                    x = r() % 5 == 0 ? int(r() % 3) : 9;
                return v;
            } },
    };
    return all;
}

} // namespace

TEST(ExchangeSortOrder, IsTheOrderOfTheSortRunStepByStep)
{
    std::mt19937 random(82);
    for (const Shape& shape : shapes()) {
        for (const std::size_t n : { 0, 1, 2, 3, 5, 8, 13, 40, 97, 300, 1000 }) {
            for (int round = 0; round < (n < 100 ? 20 : 2); ++round) {
                const std::vector<int> items = shape.make(n, random);
                const auto order = aspectariancalc::exchangeSortOrder(
                    items.size(), [&items](std::size_t a, std::size_t b) { return items[a] < items[b]; });
                ASSERT_EQ(order, stepByStep(items)) << shape.name << ", " << n << " items, round " << round;
            }
        }
    }
}

// The sort run as written makes n² / 2 comparisons; the quicker form of it once still
// took time growing with the square of the lines when the later file came first.
TEST(ExchangeSortOrder, ComparesAboutNLogNTimesWhateverTheOrder)
{
    constexpr std::size_t n = 20000;
    const double bound = 4 * n * std::log2(double(n));
    std::mt19937 random(83);
    for (const Shape& shape : shapes()) {
        const std::vector<int> items = shape.make(n, random);
        std::size_t comparisons = 0;
        const auto order = aspectariancalc::exchangeSortOrder(items.size(), [&](std::size_t a, std::size_t b) {
            ++comparisons;
            return items[a] < items[b];
        });
        ASSERT_EQ(order.size(), n);
        for (std::size_t k = 1; k < n; ++k)
            ASSERT_LE(items[order[k - 1]], items[order[k]]) << shape.name << " at " << k;
        EXPECT_LE(double(comparisons), bound) << shape.name;
    }
}
