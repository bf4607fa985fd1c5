#include "engine/EngineState.h"

#include "engine/AspectSearch.h"
#include "engine/Obliquity.h"

namespace engine {

ChartWork currentWork(Context& context, const ComputationModes& modes)
{
    return { Current.Input, Current.Angles, Current.Houses.House_Cusps, Current.Houses.House_Labels, Current.Results,
        Current.Positions, Current.ChartRun, Current.Aspects, Current.Midpoints, chartComputationErrors(), context,
        modes };
}

} // namespace engine
