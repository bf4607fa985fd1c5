/*
 * Puts modes in force for one scope, nestably.
 */
#include "engine/ComputationModes.h"

namespace engine {

ModesInForce::ModesInForce(const ComputationModes& modes)
    : previous_(detail::modesOfComputation)
{
    // Address only: modes must outlive this object.
    detail::modesOfComputation = &modes;
}

ModesInForce::~ModesInForce()
{
    detail::modesOfComputation = previous_;
}

} // namespace engine
