/*
 * Resets eight shared state groups by assigning each from empty braces.
 */
#include "synch/SynchState.h"

namespace synch {

void resetSynchState()
{
    Selection = {};
    Files = {};
    Results = {};
    KeyPlanets = {};
    WheelPaging = {};
    SymOrbs = {};
    Symmetry = {};
    SymPaging = {};
}

} // namespace synch
