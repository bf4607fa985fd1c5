/*
 * Stores one function address in the engine's hook table; a repeated call changes nothing.
 */
#include "predictive/PredictiveHooks.h"

#include "engine/EngineState.h"
#include "predictive/SiderealForm.h"

namespace predictive {

void installPredictiveHooks()
{
    engine::hooks.siderealSVPSelected = &siderealSVPSelected;
}

} // namespace predictive
