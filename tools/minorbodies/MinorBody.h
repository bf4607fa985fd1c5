// One minor body from its elements to its day positions: the force model and the run.
#pragma once

#include "tools/minorbodies/ApparentPlace.h"
#include "tools/minorbodies/Elements.h"
#include "tools/minorbodies/PlanetTable.h"
#include "tools/minorbodies/RadauIntegrator.h"

#include <vector>

namespace minorbodies {

// Heliocentric acceleration of a massless body: the Sun (with the first post-Newtonian term),
// the perturbers, and their pull on the Sun (the indirect terms). The perturber whose Swiss
// Ephemeris number is `self` is left out (a control body that is also a perturber).
Vec3 heliocentricAcceleration(const PlanetTable& planets, double t, const Vec3& r, const Vec3& v, int self = -1);

struct IntegratedBody {
    Trajectory path;
    std::size_t evaluations = 0;
};

// Integrates the body from its element epoch over [tFirst, tLast] (Julian days TT); `self` as
// for heliocentricAcceleration. Throws std::runtime_error when the integration fails.
IntegratedBody integrateBody(
    const OrbitalElements& elements, const PlanetTable& planets, double tFirst, double tLast, int self = -1);

// Places of days [first, first + count) (counted from kFirstDayJd).
std::vector<DayPosition> dayPositions(const Trajectory& path, const DayFrames& frames, int first, int count);

} // namespace minorbodies
