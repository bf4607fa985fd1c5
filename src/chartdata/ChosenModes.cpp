/*
 * Pairs the session's sidereal switch with its selected SVP, read afresh at each call.
 */
#include "chartdata/ChosenModes.h"

#include "chartdata/CurrentChart.h"
#include "engine/EngineState.h"

namespace chartdata {

engine::Zodiac chosenZodiac()
{
    return { chartdata::session().Current.Sidereal.Sidereal_On, chartdata::session().Current.Sidereal.SVP_Selected };
}

} // namespace chartdata
