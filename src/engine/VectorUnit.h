#pragma once
// The vector units the engine's hot loops may take several values at a time on, with a
// plain path beside each that gives the same results bit for bit (a test runs every path
// the processor offers on the same positions and compares them). SSE2 (two values) where
// the build targets it; AVX2 (four values) where the build has the AVX2 paths (the CMake
// option CALVORIN_AVX2, written into calvorin_config.h as CALVORIN_HAVE_AVX2_PATH) and the
// processor running the program has AVX2 (asked once, at start).
//
// A function for the AVX2 unit is built one way: marked [[gnu::target("avx2")]] (with
// gnu::flatten where the plain code it calls is compiled into it), under
// #if CALVORIN_HAVE_AVX2_PATH, called only where vectorUnit is VectorUnit::Avx2. A path stays
// only where switching it off costs at least 1 % of the job it serves (bench/README.md
// lists each with its saving).
#include "calvorin_config.h"

namespace engine {

enum class VectorUnit {
    None, // the plain loops
    Sse2,
    Avx2,
};

#if defined(__SSE2__)
inline constexpr bool haveVectorUnit = true;
#else
inline constexpr bool haveVectorUnit = false;
#endif

// The widest vector unit of this build and this processor.
inline VectorUnit widestVectorUnit()
{
#if CALVORIN_HAVE_AVX2_PATH
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2"))
        return VectorUnit::Avx2;
#endif
    return haveVectorUnit ? VectorUnit::Sse2 : VectorUnit::None;
}

// owner: engine; read by the aspect search, the midpoint tables and the table lookups. Set
// to a narrower unit by the tests that compare the paths only.
inline VectorUnit vectorUnit = widestVectorUnit();

} // namespace engine
