#pragma once
// The aspect search, the midpoint tables and the table lookups (coefficient sets, the
// lookups themselves, the nutation series) take several values at a time on the processor's
// vector unit or its wider instruction encoding, with a plain path beside each that gives
// the same results. Every path is compiled on every build where the processor family has it: SSE2 (two
// values) where the build targets it, AVX2 (four values) on x86-64, taken only where the
// processor running the program has it (asked once, at start). A test runs every path the
// processor offers on the same positions and requires the same results bit for bit.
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

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define CALVORIN_HAVE_AVX2_PATH 1
#else
#define CALVORIN_HAVE_AVX2_PATH 0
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
