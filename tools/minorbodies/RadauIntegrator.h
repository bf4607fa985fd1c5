// Gauss-Radau integrator of 15th order with step control (Everhart's scheme, with the
// step-size rule of Rein and Spiegel's IAS15) for one massless body, keeping every step's
// acceleration polynomial so that positions can be read at any instant of the span.
#pragma once

#include "tools/minorbodies/Elements.h"

#include <functional>
#include <vector>

namespace minorbodies {

// Acceleration at time t for position r and velocity v.
using Acceleration = std::function<Vec3(double t, const Vec3& r, const Vec3& v)>;

// The Gauss-Radau spacings on [0, 1] (the first is 0).
const std::array<double, 8>& radauSpacings();

// The path of a body: the steps taken from the start state in both directions.
class Trajectory {
public:
    // Position at Julian day t inside the integrated span.
    Vec3 position(double t) const;
    State state(double t) const;
    double first() const { return first_; }
    double last() const { return last_; }
    std::size_t steps() const { return steps_.size(); }

private:
    friend class RadauIntegrator;
    struct Step {
        double t0 = 0, dt = 0; // the step runs from t0 to t0 + dt (dt may be negative)
        double lo = 0; // min(t0, t0 + dt)
        Vec3 r0 {}, v0 {}, a0 {};
        std::array<Vec3, 7> b {};
    };
    const Step& find(double t) const;
    std::vector<Step> steps_; // sorted by lo
    double first_ = 0, last_ = 0;
};

class RadauIntegrator {
public:
    // epsilon bounds the last coefficient of each step's acceleration polynomial relative to the
    // acceleration (1e-7: far below an arcsecond over centuries for these orbits).
    explicit RadauIntegrator(Acceleration acceleration, double epsilon = 1e-7);

    // Integrates from (t0, s0) backward to tFirst and forward to tLast; the trajectory covers
    // [tFirst, tLast] exactly (the last steps are shortened to end there).
    // Throws std::runtime_error when the integration diverges.
    Trajectory integrate(double t0, const State& s0, double tFirst, double tLast, double firstStep);

    std::size_t evaluations() const { return evaluations_; }

private:
    void run(double t0, const State& s0, double tEnd, double firstStep, std::vector<Trajectory::Step>& out);

    Acceleration acceleration_;
    double epsilon_;
    std::size_t evaluations_ = 0;
};

} // namespace minorbodies
