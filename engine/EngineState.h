#pragma once
// Shared state owned by the astronomical engine, grouped by lifetime. Each struct is one
// inline variable with default member initializers and the program's own field names;
// `X = {}` resets it and a test fixture saves and restores it.
//
// owner: engine. Written by the engine's procedures; read by every subsystem.
#include <QString>

#include <array>
#include <functional>

namespace engine {

}  // namespace engine
