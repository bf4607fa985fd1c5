/*
 * Binds a computation to the current chart by reference; context must outlive the result, modes is
 * copied.
 */
#include "engine/EngineState.h"

#include "engine/AspectSearch.h"
#include "engine/Obliquity.h"

namespace engine {

ChartWork currentWork(Context& context, const ComputationModes& modes)
{
    return { Current, chartComputationErrors(), context, modes };
}

} // namespace engine
