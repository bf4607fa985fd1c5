#include "engine/ComputationModes.h"

#include "engine/EngineState.h"

namespace engine {

namespace {

const ComputationModes* modesOfComputation = nullptr;
ComputationModes standing;

} // namespace

ModesInForce::ModesInForce(const ComputationModes& modes)
    : previous_(modesOfComputation)
{
    modesOfComputation = &modes;
}

ModesInForce::~ModesInForce()
{
    modesOfComputation = previous_;
}

const ComputationModes& modesInForce()
{
    if (modesOfComputation)
        return *modesOfComputation;
    // Outside a chart computation: the zodiac the sidereal window keeps.
    standing.zodiac = { Sidereal.Sidereal_On, Sidereal.SVP_Selected };
    return standing;
}

} // namespace engine
