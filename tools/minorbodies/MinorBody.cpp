/*
 * Integrates a body's orbit under the Sun and the perturbing planets, then samples it by day.
 * integrateBody turns the elements into a starting state and hands the integrator a force function
 * that calls heliocentricAcceleration. dayPositions passes the resulting path to placeOfDay with
 * frames that must already be filled.
 */
#include "tools/minorbodies/MinorBody.h"

#include <cmath>

namespace minorbodies {

Vec3 heliocentricAcceleration(const PlanetTable& planets, double t, const Vec3& r, const Vec3& v, int self)
{
    const double r2 = r[0] * r[0] + r[1] * r[1] + r[2] * r[2];
    const double rn = std::sqrt(r2);
    const double v2 = v[0] * v[0] + v[1] * v[1] + v[2] * v[2];
    const double rv = r[0] * v[0] + r[1] * v[1] + r[2] * v[2];
    const double c2 = kSpeedOfLight * kSpeedOfLight;
    // Sun, with the one-body relativistic correction (Schwarzschild, harmonic coordinates).
    const double k = kGmSun / (r2 * rn);
    const double radial = -k * (1 - (4 * kGmSun / rn - v2) / c2);
    const double along = k * 4 * rv / c2;
    Vec3 a { radial * r[0] + along * v[0], radial * r[1] + along * v[1], radial * r[2] + along * v[2] };

    const auto& list = perturbers();
    PlanetPositions positions;
    planets.positions(t, positions);
    // The planet table and the perturber list share the index j, so their order must agree.
    for (std::size_t j = 0; j < planets.count(); ++j) {
        // A body that is itself a perturber must not attract itself, as its distance would be near
        // zero.
        if (list[j].sweBody == self)
            continue;
        const Vec3& p = positions[j];
        const Vec3 d { r[0] - p[0], r[1] - p[1], r[2] - p[2] };
        const double d2 = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
        const double p2 = p[0] * p[0] + p[1] * p[1] + p[2] * p[2];
        const double kd = list[j].gm / (d2 * std::sqrt(d2));
        const double kp = list[j].gm / (p2 * std::sqrt(p2));
        // The first term is the planet's pull on the body; the second is its pull on the Sun,
        // subtracted because the origin moves with the Sun.
        for (int c = 0; c < 3; ++c)
            a[c] -= kd * d[c] + kp * p[c];
    }
    return a;
}

IntegratedBody integrateBody(
    const OrbitalElements& elements, const PlanetTable& planets, double tFirst, double tLast, int self)
{
    const State start = stateFromElements(elements, kGmSun);
    RadauIntegrator integrator([&planets, self](double t, const Vec3& r, const Vec3& v) {
        return heliocentricAcceleration(planets, t, r, v, self);
    });
    // A first step of a small part of the orbit; the step control takes over at once.
    const double period = 2 * M_PI * std::sqrt(std::pow(elements.a, 3) / kGmSun);
    // At 1 au the period is about 365 days and the step 0.365; at 4 au it is about 2922 days, and
    // the limit of 1 applies.
    const double firstStep = std::min(1.0, period / 1000);
    IntegratedBody out;
    out.path = integrator.integrate(elements.epochJd, start, tFirst, tLast, firstStep);
    out.evaluations = integrator.evaluations();
    return out;
}

std::vector<DayPosition> dayPositions(const Trajectory& path, const DayFrames& frames, int first, int count)
{
    // Element 0 belongs to day first, not to day 0 of the frames.
    std::vector<DayPosition> days;
    days.reserve(static_cast<std::size_t>(count));
    for (int d = first; d < first + count; ++d)
        days.push_back(placeOfDay(path, frames[d]));
    return days;
}

} // namespace minorbodies
