#include "predictivecalc/EngineLookups.h"

#include "engine/EngineError.h"
#include "engine/ExactAspectTiming.h"
#include "engine/PositionLookup.h"
#include "platform/Message.h"

namespace predictivecalc {

bool longitudeAt(
    engine::Context& context, const engine::Zodiac& zodiac, double jd, int point, bool helio, double& longitude)
{
    // A body's place needs no chart's place: the input is only read for the angles.
    const std::optional<double> value
        = engine::Coordinate_At_JD(context, zodiac, engine::ChartInput {}, jd, std::int16_t(point),
            helio ? engine::Centre::Helio : engine::Centre::Geo, engine::Component::Longitude, engine::Chart::Natal);
    if (!value)
        return false;
    longitude = *value;
    return true;
}

void sayOutsideEphemeris(double jd)
{
    // The lookups refuse the date (and write nothing); the refusal is said here.
    if (!engine::ephemerisCovers(jd))
        platform::MsgBox(engine::outsideEphemerisError());
}

} // namespace predictivecalc
