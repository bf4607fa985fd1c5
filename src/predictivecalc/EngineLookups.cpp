#include "predictivecalc/EngineLookups.h"

#include "engine/PositionLookup.h"

namespace predictivecalc {

std::optional<double> longitudeAt(
    engine::Context& context, const engine::Zodiac& zodiac, double jd, int point, bool helio)
{
    // The tables serve a body's place beyond the loaded days too; these lookups keep to them.
    if (!engine::ephemerisCovers(jd))
        return std::nullopt;
    return engine::Coordinate_At(context, zodiac, jd, point, helio ? engine::Centre::Helio : engine::Centre::Geo,
        engine::Component::Longitude, engine::Quantity::Place);
}

std::optional<engine::Error> outsideEphemerisMessage(double jd)
{
    if (engine::ephemerisCovers(jd))
        return std::nullopt;
    return engine::outsideEphemerisError();
}

} // namespace predictivecalc
