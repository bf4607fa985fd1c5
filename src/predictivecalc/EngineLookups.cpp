#include "predictivecalc/EngineLookups.h"

#include "engine/EngineError.h"
#include "engine/ExactAspectTiming.h"
#include "engine/PositionLookup.h"
#include "platform/Message.h"

namespace predictivecalc {

bool longitudeAt(const engine::Zodiac& zodiac, double jd, int point, bool helio, double& longitude)
{
    if (!engine::Get_Position_At_JD(zodiac, jd, std::int16_t(point),
            helio ? engine::Centre::Helio : engine::Centre::Geo, engine::Component::Longitude, engine::Chart::Natal))
        return false;
    longitude = engine::Current.Positions.Planet_Long[std::size_t(point)];
    return true;
}

void sayOutsideEphemeris(double jd)
{
    // The lookups refuse the date (and write nothing); the refusal is said here.
    if (!engine::ephemerisCovers(jd))
        platform::MsgBox(engine::outsideEphemerisError());
}

KeptPositions::KeptPositions()
    : long_(engine::Current.Positions.Planet_Long)
    , decl_(engine::Current.Positions.Planet_Decl)
{ }

KeptPositions::~KeptPositions()
{
    engine::Current.Positions.Planet_Long = long_;
    engine::Current.Positions.Planet_Decl = decl_;
}

} // namespace predictivecalc
