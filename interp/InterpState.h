#pragma once
// Shared state of the interpretations, reports and text windows, one struct per lifetime,
// each an inline variable; `X = {}` resets it.
#include "core/AppState.h"

#include <QString>
#include <array>

namespace interp {

// owner: interp (Read_Symbolism_File at start-up). One text per point number 0..Num_Points.
struct SymbolismState {
    std::array<QString, app::Num_Points + 1> Symbolism_Texts {};
};
inline SymbolismState Symbolism;

} // namespace interp
