/*
 * Keeps one 24-bit state that Rnd advances and Randomize partly overwrites.
 */
#include "platform/Random.h"

#include <QTime>
#include <cstdint>
#include <cstring>

namespace platform {

namespace {
constexpr std::uint32_t initialState = 0x50000;
std::uint32_t state = initialState;
} // namespace

double Rnd()
{
    state = (state * 0x43FD43FDu + 0xC39EC3u) & 0xFFFFFFu;
    return double(state) / 16777216.0;
}

void Randomize(double seed)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &seed, sizeof bits);
    const std::uint32_t high = std::uint32_t(bits >> 32);
    const std::uint32_t mixed = ((high & 0xFFFFu) ^ (high >> 16)) & 0xFFFFu;
    // Only bits 8 to 23 change; the low byte carries over from earlier calls. From the initial
    // state, seed 1.0 mixes to 0x3FF0 and gives 0x3FF000.
    state = (state & 0xFF0000FFu) | (mixed << 8);
}

void Randomize()
{
    Randomize(QTime::currentTime().msecsSinceStartOfDay() / 1000.0);
}

void resetRandom()
{
    state = initialState;
}

} // namespace platform
