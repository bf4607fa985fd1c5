#include "engine/EngineError.h"

#include "platform/UiServices.h"

namespace engine {

Error outsideEphemerisError()
{
    return { QStringLiteral("You have entered a date outside the range of my ephemeris. Please enter another date."),
        platform::vbCritical, QStringLiteral("Error - Some Data Produced Is Inaccurate") };
}

} // namespace engine
