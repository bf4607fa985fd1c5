#include "chartdata/ChosenModes.h"

#include "engine/EngineState.h"

namespace chartdata {

engine::Zodiac chosenZodiac()
{
    return { engine::Current.Sidereal.Sidereal_On, engine::Current.Sidereal.SVP_Selected };
}

} // namespace chartdata
