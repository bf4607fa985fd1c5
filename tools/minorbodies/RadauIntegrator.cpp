/*
 * Advances a body step by step, fitting a degree-7 polynomial in time to the acceleration over
 * each step, and keeps those polynomials as the trajectory. run predicts a step's coefficients
 * from the previous step, corrects them at seven nodes, then either redoes the step shorter or
 * stores it and moves on. integrate joins a backward and a forward run into one time-ordered list,
 * which find searches. The same evaluate function serves the nodes, the end of a step and later
 * reading, so a position read back agrees with the one integrated.
 */
#include "tools/minorbodies/RadauIntegrator.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace minorbodies {

namespace {

using Coeffs = std::array<Vec3, 7>;

constexpr double kMinStep = 1e-3; // days

// conversion[j][k]: coefficient of tau^(j+1) in tau * (tau - h1) * ... * (tau - hk), the
// Newton basis in which the node accelerations are fitted (divided differences g), expressed
// in powers of tau (coefficients b).
struct Conversion {
    double c[7][7] = {};
    Conversion()
    {
        const auto& h = radauSpacings();
        // Starts from tau and multiplies in one factor per pass. For k = 1 the product is tau^2 -
        // h1 * tau, so c[0][1] = -h1 and c[1][1] = 1.
        for (int k = 0; k < 7; ++k) {
            double poly[9] = { 0, 1 }; // poly[p]: coefficient of tau^p
            for (int i = 1; i <= k; ++i) {
                // Runs downward so that poly[p - 1] still holds its value from before this factor.
                for (int p = 8; p >= 1; --p)
                    poly[p] = poly[p - 1] - h[i] * poly[p];
                poly[0] = -h[i] * poly[0];
            }
            for (int j = 0; j < 7; ++j)
                c[j][k] = poly[j + 1];
        }
    }
};

const Conversion& conversion()
{
    // Initialisation of a function-local static is thread-safe, so integrators on several threads
    // can share the table.
    static const Conversion table;
    return table;
}

// Divided differences from the power coefficients (the conversion is unit upper triangular).
Coeffs gFromB(const Coeffs& b)
{
    const auto& cv = conversion();
    Coeffs g {};
    // Back substitution from the top: g[6] equals b[6], and each lower g subtracts the share of
    // the higher ones already found. The unit diagonal spares a division.
    for (int k = 6; k >= 0; --k)
        for (int c = 0; c < 3; ++c) {
            double v = b[k][c];
            for (int j = k + 1; j < 7; ++j)
                v -= cv.c[k][j] * g[j][c];
            g[k][c] = v;
        }
    return g;
}

// The acceleration polynomial of the last step continued into a step of q times its length.
Coeffs extrapolate(const Coeffs& b, double q)
{
    static const double binomial[8][8] = { { 1 }, { 1, 1 }, { 1, 2, 1 }, { 1, 3, 3, 1 }, { 1, 4, 6, 4, 1 },
        { 1, 5, 10, 10, 5, 1 }, { 1, 6, 15, 20, 15, 6, 1 }, { 1, 7, 21, 35, 35, 21, 7, 1 } };
    // Substitutes tau = 1 + q * s and collects powers of s. With b[1] = 1 alone and q = 0.5, (1 +
    // 0.5s)^2 gives e[0] = 1 and e[1] = 0.25. The constant term is dropped because the new step
    // has its own a0.
    Coeffs e {};
    double qk = 1;
    for (int k = 1; k <= 7; ++k) {
        qk *= q;
        for (int c = 0; c < 3; ++c) {
            double sum = 0;
            for (int m = k; m <= 7; ++m)
                sum += binomial[m][k] * b[m - 1][c];
            e[k - 1][c] = qk * sum;
        }
    }
    return e;
}

// Position and velocity at fraction tau of a step.
void evaluate(double dt, const Vec3& r0, const Vec3& v0, const Vec3& a0, const Coeffs& b, double tau, Vec3& r, Vec3* v)
{
    for (int c = 0; c < 3; ++c) {
        // b[j] multiplies tau^(j+1), so one integration divides it by j + 2 and a second by j + 3
        // as well; for j = 6 that gives 8 and 72.
        double pr = b[6][c] / 72.0;
        double pv = b[6][c] / 8.0;
        for (int j = 5; j >= 0; --j) {
            pr = b[j][c] / ((j + 2) * (j + 3)) + tau * pr;
            pv = b[j][c] / (j + 2) + tau * pv;
        }
        pr = a0[c] / 2 + tau * pr;
        pv = a0[c] + tau * pv;
        r[c] = r0[c] + dt * tau * (v0[c] + dt * tau * pr);
        if (v)
            (*v)[c] = v0[c] + dt * tau * pv;
    }
}

} // namespace

const std::array<double, 8>& radauSpacings()
{
    // Zeros of P7 + P8 (Legendre) mapped from [-1, 1] to [0, 1].
    static const std::array<double, 8> h = { 0.0, 0.0562625605369221464656521910318, 0.180240691736892364987579942780,
        0.352624717113169637373907769648, 0.547153626330555383001448554766, 0.734210177215410531523210605558,
        0.885320946839095768090359771030, 0.977520613561287501891174488626 };
    return h;
}

// Takes the last step whose lo is not after t. A time before the first step gets the first step,
// so outside the span a polynomial is extrapolated. The list must not be empty.
const Trajectory::Step& Trajectory::find(double t) const
{
    auto it
        = std::upper_bound(steps_.begin(), steps_.end(), t, [](double value, const Step& s) { return value < s.lo; });
    if (it != steps_.begin())
        --it;
    return *it;
}

Vec3 Trajectory::position(double t) const
{
    const Step& s = find(t);
    Vec3 r;
    // The fraction is also right for backward steps: t0 = 100, dt = -4 and t = 97 give 0.75.
    evaluate(s.dt, s.r0, s.v0, s.a0, s.b, (t - s.t0) / s.dt, r, nullptr);
    return r;
}

State Trajectory::state(double t) const
{
    const Step& s = find(t);
    State out;
    evaluate(s.dt, s.r0, s.v0, s.a0, s.b, (t - s.t0) / s.dt, out.r, &out.v);
    return out;
}

RadauIntegrator::RadauIntegrator(Acceleration acceleration, double epsilon)
    : acceleration_(std::move(acceleration))
    , epsilon_(epsilon)
{ }

Trajectory RadauIntegrator::integrate(double t0, const State& s0, double tFirst, double tLast, double firstStep)
{
    Trajectory path;
    std::vector<Trajectory::Step> backward;
    run(t0, s0, tFirst, firstStep, backward);
    run(t0, s0, tLast, firstStep, path.steps_);
    // The backward run stores its steps from late to early, so they are inserted reversed to keep
    // the list sorted by lo, as find requires. This relies on tFirst <= t0 <= tLast.
    path.steps_.insert(path.steps_.begin(), backward.rbegin(), backward.rend());
    path.first_ = std::min(tFirst, t0);
    path.last_ = std::max(tLast, t0);
    return path;
}

void RadauIntegrator::run(double t0, const State& s0, double tEnd, double firstStep, std::vector<Trajectory::Step>& out)
{
    if (tEnd == t0)
        return;
    const auto& h = radauSpacings();
    const auto& cv = conversion();
    // Multiplying time comparisons by the sign lets one loop serve both directions.
    const double direction = tEnd > t0 ? 1.0 : -1.0;
    double t = t0;
    Vec3 r = s0.r, v = s0.v;
    Vec3 a0 = acceleration_(t, r, v);
    ++evaluations_;
    double dt = direction * std::fabs(firstStep);
    Coeffs bLast {};
    double dtLast = 0;

    while (direction * (tEnd - t) > 0) {
        if (direction * (t + dt - tEnd) > 0)
            dt = tEnd - t;
        // One NaN or infinite component makes the whole sum non-finite, so a single test covers
        // all six.
        if (!std::isfinite(r[0] + r[1] + r[2] + v[0] + v[1] + v[2]))
            throw std::runtime_error("integration diverged at JD " + std::to_string(t));

        // Predictor: the last step's polynomial continued; corrector: fit the accelerations
        // at the seven nodes until the highest coefficient settles.
        Coeffs b = dtLast != 0 && std::fabs(dt / dtLast) < 20 ? extrapolate(bLast, dt / dtLast) : Coeffs {};
        // g must describe the same polynomial as b, since the corrector below updates b by
        // differences of g.
        Coeffs g = gFromB(b);
        std::array<Vec3, 8> f {};
        f[0] = a0;
        double lastCorrection = 2;
        for (int iteration = 0; iteration < 12; ++iteration) {
            double maxCorrection = 0, maxAcceleration = 0;
            for (int n = 1; n <= 7; ++n) {
                Vec3 rn, vn;
                // Uses the b already improved by the earlier nodes of this pass, which speeds up
                // convergence.
                evaluate(dt, r, v, a0, b, h[n], rn, &vn);
                f[n] = acceleration_(t + h[n] * dt, rn, vn);
                ++evaluations_;
                for (int c = 0; c < 3; ++c) {
                    double gg = (f[n][c] - a0[c]) / h[n];
                    for (int k = 1; k < n; ++k)
                        gg = (gg - g[k - 1][c]) / (h[n] - h[k]);
                    const double delta = gg - g[n - 1][c];
                    g[n - 1][c] = gg;
                    // A change in one divided difference touches just the powers up to its own, so
                    // b follows g without a full reconversion.
                    for (int j = 0; j < n; ++j)
                        b[j][c] += cv.c[j][n - 1] * delta;
                    if (n == 7) {
                        maxCorrection = std::max(maxCorrection, std::fabs(delta));
                        maxAcceleration = std::max(maxAcceleration, std::fabs(f[n][c]));
                    }
                }
            }
            const double correction = maxAcceleration > 0 ? maxCorrection / maxAcceleration : 0;
            // Stops at rounding level, or once the correction no longer shrinks; further passes
            // would only cost evaluations.
            if (correction < 1e-16 || (iteration > 1 && correction >= lastCorrection))
                break;
            lastCorrection = correction;
        }

        // Step control: the size of the last coefficient against the acceleration.
        double maxB6 = 0, maxAcceleration = 0;
        for (int c = 0; c < 3; ++c) {
            maxB6 = std::max(maxB6, std::fabs(b[6][c]));
            for (const auto& fn : f)
                maxAcceleration = std::max(maxAcceleration, std::fabs(fn[c]));
        }
        const double error = maxAcceleration > 0 ? maxB6 / maxAcceleration : 0;
        // The last coefficient grows as the 7th power of the step, hence the 7th root: an error
        // 128 times epsilon halves the step. A redo needs a ratio below 0.25, an error over 4^7 =
        // 16384 times epsilon.
        double dtNew = error > 0 ? dt * std::pow(epsilon_ / error, 1.0 / 7.0) : 4 * dt;
        if (!std::isfinite(dtNew))
            dtNew = 4 * dt;
        const bool lastStep = dt == tEnd - t;
        // The planets come from tabulated positions whose noise (~1e-9 au) sets a floor
        // under the error estimate: below kMinStep days a step is taken whatever it says.
        if (std::fabs(dtNew) < 0.25 * std::fabs(dt) && std::fabs(dt) > kMinStep) {
            // t, r, v, a0 and bLast are still those of the step's start, so the retry needs no
            // restoring.
            dt = direction * std::max(std::fabs(dtNew), kMinStep); // too large: redo smaller
            continue;
        }
        if (std::fabs(dtNew) < kMinStep)
            dtNew = direction * kMinStep;
        if (std::fabs(dtNew) > 4 * std::fabs(dt))
            dtNew = 4 * dt;

        Trajectory::Step step;
        step.t0 = t;
        step.dt = dt;
        step.lo = std::min(t, t + dt);
        step.r0 = r;
        step.v0 = v;
        step.a0 = a0;
        step.b = b;
        out.push_back(step);

        Vec3 r1, v1;
        evaluate(dt, r, v, a0, b, 1.0, r1, &v1);
        r = r1;
        v = v1;
        // Assigning tEnd itself avoids the rounding of t + dt.
        t = lastStep ? tEnd : t + dt;
        if (lastStep)
            break;
        a0 = acceleration_(t, r, v);
        ++evaluations_;
        bLast = b;
        dtLast = dt;
        dt = dtNew;
    }
}

} // namespace minorbodies
