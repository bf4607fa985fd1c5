#include "chartdata/ChosenModes.h"

#include "chartdata/CurrentChart.h"
#include "engine/EngineState.h"

namespace chartdata {

engine::Zodiac chosenZodiac()
{
    return { chartdata::Current.Sidereal.Sidereal_On, chartdata::Current.Sidereal.SVP_Selected };
}

} // namespace chartdata
