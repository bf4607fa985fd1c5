#include "ephemtools/EphemToolsState.h"
