#include "engine/ComputationModes.h"

#include "engine/EngineState.h"

namespace engine {

ModesInForce::ModesInForce(const ComputationModes& modes)
    : previous_(detail::modesOfComputation)
{
    detail::modesOfComputation = &modes;
}

ModesInForce::~ModesInForce()
{
    detail::modesOfComputation = previous_;
}

const ComputationModes& detail::standingModes()
{
    // Outside a chart computation: the zodiac the sidereal window keeps.
    static ComputationModes standing;
    standing.zodiac = { Sidereal.Sidereal_On, Sidereal.SVP_Selected };
    return standing;
}

} // namespace engine
