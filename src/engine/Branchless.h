#pragma once
// Choices between two numbers made without a branch, for the hot loops whose choices
// follow the positions (a branch on them is mispredicted about half the time). Both
// numbers are computed; the result is one of them bit for bit.
#include <bit>
#include <cstdint>

namespace engine {

// x when `condition` holds, else +0.
inline double onlyIf(bool condition, double x)
{
    const std::uint64_t mask = std::uint64_t(0) - std::uint64_t(condition);
    return std::bit_cast<double>(std::bit_cast<std::uint64_t>(x) & mask);
}

// a when `condition` holds, else b.
inline double pick(bool condition, double a, double b)
{
    const std::uint64_t mask = std::uint64_t(0) - std::uint64_t(condition);
    return std::bit_cast<double>((std::bit_cast<std::uint64_t>(a) & mask) | (std::bit_cast<std::uint64_t>(b) & ~mask));
}

} // namespace engine
