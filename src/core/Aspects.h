#pragma once
// The aspect codes and their angles, one table for the whole program: the engine's
// longitude classifier takes its angles from it, Aspect_Angles (the aspect lists, grids
// and reports) is a copy of it, and the aspect-line families name its codes.
#include <array>
#include <cstdint>

namespace core {

// The aspect codes of the searches' results: 1 none (never stored), then the longitude
// aspects, and parallel and contra-parallel for declinations and latitudes.
enum class AspectCode : int {
    None = 1,
    Conjunction = 2,
    Sextile = 3,
    Square = 4,
    Trine = 5,
    Opposition = 6,
    Parallel = 7,
    SemiSextile = 8,
    Quincunx = 11,
    Quintile = 14,
    Biquintile = 16,
    ContraParallel = 18,
};

// Angle in degrees by aspect code, 0 to 16; 0 for codes 0, 1 (none), 2 (conjunction) and
// 7 (parallel). Codes 9, 10, 12, 13 and 15 (45, 135, 36, 40 and 108 degrees) no search
// writes.
inline constexpr std::array<std::int16_t, 17> Aspect_Angle_Table { 0, 0, 0, 60, 90, 120, 180, 0, 30, 45, 135, 150, 36,
    40, 72, 108, 144 };

constexpr int aspectAngle(AspectCode code)
{
    return Aspect_Angle_Table[std::size_t(code)];
}

} // namespace core
