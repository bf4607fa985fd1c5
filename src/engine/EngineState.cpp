// (state is header-only; this unit keeps the library non-empty until code lands)
#include "engine/EngineState.h"
