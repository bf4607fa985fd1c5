/*
 * Passes the caption request to InfoHooks; an unset hook does nothing.
 */
#include "wheels/AspectDataCaption.h"

#include "wheels/WheelsState.h"

namespace wheels {

void Set_Aspect_Data_Caption()
{
    if (InfoHooks.setAspectDataCaption)
        InfoHooks.setAspectDataCaption();
}

} // namespace wheels
