/*
 * Puts the shared synchronization and symmetry records back to their start values by assigning
 * default-constructed ones.
 */
#include "synch/SynchState.h"

namespace synch {

void resetSynchState()
{
    synchcalc::Selection = {};
    Files = {};
    synchcalc::Results = {};
    synchcalc::KeyPlanets = {};
    WheelPaging = {};
    synchcalc::SymOrbs = {};
    synchcalc::Symmetry = {};
    SymPaging = {};
}

} // namespace synch
