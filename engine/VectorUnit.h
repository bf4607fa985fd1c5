#pragma once
// The aspect search and the midpoint tables take two values at a time on the processor's
// vector unit (SSE2) where the build targets one, with a plain loop beside each that does
// the same one value at a time. Both are compiled on every such build; a test runs both on
// the same positions and requires the same results bit for bit.
namespace engine {

#if defined(__SSE2__)
inline constexpr bool haveVectorUnit = true;
#else
inline constexpr bool haveVectorUnit = false;
#endif

// owner: engine; read by the aspect search and the midpoint tables. Set to false by that
// test only, to run the plain loops.
inline bool useVectorUnit = haveVectorUnit;

} // namespace engine
