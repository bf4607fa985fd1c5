#pragma once
// A choice between a number and 0 made without a branch, for the midpoint tables' loops,
// whose choices follow the positions (a branch on them is mispredicted about half the
// time).
#include <bit>
#include <cstdint>

namespace engine {

// x when `condition` holds, else +0.
inline double onlyIf(bool condition, double x)
{
    const std::uint64_t mask = std::uint64_t(0) - std::uint64_t(condition);
    return std::bit_cast<double>(std::bit_cast<std::uint64_t>(x) & mask);
}

} // namespace engine
