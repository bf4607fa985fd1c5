/*
 * Builds the out-of-range date message as a value; the overload taking an instant starts from the
 * plain one and may extend it.
 */
#include "engine/EngineError.h"

#include "core/AppState.h"
#include "dayfiles/DayFiles.h"
#include "engine/EngineState.h"
#include "platform/UiServices.h"

namespace engine {

Error outsideEphemerisError()
{
    return { QStringLiteral("You have entered a date outside the range of my ephemeris. Please enter another date."),
        platform::vbCritical, QStringLiteral("Error - Some Data Produced Is Inaccurate") };
}

Error outsideEphemerisError(double jd)
{
    Error error = outsideEphemerisError();
    // The upper bound is exclusive: 1 January 1900, 0h is the 1900 set's first day, so it gets no
    // hint.
    if (!Loaded.with1750Set() && jd >= dayfiles::Series_1750.firstJd && jd < dayfiles::Series_1900.firstJd)
        error.text += QStringLiteral("\r\n\r\nDates from 1750 to 1899 need the 1750-1900 ephemeris: choose Data > "
                                     "\"1750-1900 Ephemeris\", then Recalc.");
    return error;
}

} // namespace engine
