#include "engine/EngineState.h"

#include "engine/AspectSearch.h"
#include "engine/Obliquity.h"

namespace engine {

ChartWork currentWork()
{
    return { Input, Angles, Houses.House_Cusps, Houses.House_Labels, Results, Positions, ChartRun, Aspects, Midpoints,
        chartComputationErrors(), sharedObliquities() };
}

} // namespace engine
