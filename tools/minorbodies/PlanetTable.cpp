/*
 * Samples barycentric positions from the Swiss Ephemeris at Chebyshev nodes, turns them into
 * piecewise series and later answers with heliocentric positions by subtracting the Sun's series.
 * build does the library calls and must succeed before any position is asked for. After that,
 * evaluation is pure arithmetic on stored coefficients and changes no member, so several threads
 * can share one table. The index of a body in perturbers() is also its index in the stored series
 * and in PlanetPositions.
 */
#include "tools/minorbodies/PlanetTable.h"

#include <atomic>
#include <cmath>
#include <swephexp.h>
#include <thread>

namespace minorbodies {

namespace {

constexpr double kEarthMoonMassRatio = 81.3005682214972154; // DE440

constexpr int kSunBody = -1;
constexpr double kSunSegmentDays = 8;

// Barycentric position of a perturber (kSunBody: the Sun); the Earth slot is the Earth-Moon
// barycentre.
bool samplePosition(int body, double t, Vec3& out, std::string& error)
{
    double x[6];
    char serr[AS_MAXCH] = { 0 };
    // Keeps the frame and geometric flags of the heliocentric set and swaps just the origin, so
    // the Sun and the perturbers come out in one frame and can be subtracted.
    const int flags = (heliocentricIcrfFlags() & ~SEFLG_HELCTR) | SEFLG_BARYCTR;
    if (swe_calc(t, body == kSunBody ? SE_SUN : body, flags, x, serr) < 0) {
        error = serr;
        return false;
    }
    out = { x[0], x[1], x[2] };
    if (body == SE_EARTH) {
        double moon[6];
        // The Moon geocentric in the same frame.
        if (swe_calc(t, SE_MOON, flags & ~SEFLG_BARYCTR, moon, serr) < 0) {
            error = serr;
            return false;
        }
        // The barycentre lies 1 / (1 + 81.30) = 0.01215 of the way from the Earth to the Moon, so
        // that share of the geocentric Moon vector is added.
        for (int c = 0; c < 3; ++c)
            out[c] += moon[c] / (1 + kEarthMoonMassRatio);
    }
    return true;
}

} // namespace

const std::vector<Perturber>& perturbers()
{
    static const std::vector<Perturber> list = {
        { "Mercury", SE_MERCURY, 4.9125001948893182e-11, 8 },
        { "Venus", SE_VENUS, 7.2434523326441187e-10, 32 },
        { "Earth-Moon", SE_EARTH, 8.9970113929473456e-10, 32 },
        { "Mars", SE_MARS, 9.5495488297258119e-11, 64 },
        { "Jupiter", SE_JUPITER, 2.8253458252257917e-07, 128 },
        { "Saturn", SE_SATURN, 8.4597059933762903e-08, 256 },
        { "Uranus", SE_URANUS, 1.2920265649682399e-08, 256 },
        { "Neptune", SE_NEPTUNE, 1.5243573478851939e-08, 256 },
        { "Ceres", SE_CERES, 1.3964e-13, 32 },
        { "Pallas", SE_PALLAS, 3.0471e-14, 32 },
        { "Vesta", SE_VESTA, 3.8548e-14, 32 },
    };
    return list;
}

int heliocentricIcrfFlags()
{
    return SEFLG_SWIEPH | SEFLG_HELCTR | SEFLG_J2000 | SEFLG_ICRS | SEFLG_NONUT | SEFLG_TRUEPOS | SEFLG_XYZ
        | SEFLG_EQUATORIAL;
}

bool PlanetTable::build(double tStart, double tEnd, std::string& error, const std::string& ephePath, int jobs)
{
    constexpr int n = kCoefficients;
    start_ = tStart;
    end_ = tEnd;
    series_.clear();
    missing_.clear();
    auto fit = [&](int body, double segmentDays, Series& s, std::string& error) {
        s.segmentDays = segmentDays;
        // The extra segment keeps tEnd well inside the series: a span of 20 days in 8-day segments
        // gives ceil(2.5) + 1 = 4 segments, or 32 days. Sampling therefore runs past tEnd by one
        // to two segment lengths.
        s.segments = static_cast<std::size_t>(std::ceil((tEnd - tStart) / segmentDays)) + 1;
        s.coefficients.assign(s.segments * 3 * n, 0.0);
        std::array<Vec3, n> samples;
        for (std::size_t seg = 0; seg < s.segments; ++seg) {
            const double t0 = tStart + seg * segmentDays;
            for (int k = 0; k < n; ++k) {
                // Chebyshev nodes lie strictly inside the segment: for k = 0, x = cos(7.5 degrees)
                // = 0.9914, which in an 8-day segment is day 7.97.
                const double x = std::cos(M_PI * (k + 0.5) / n);
                if (!samplePosition(body, t0 + segmentDays / 2 * (x + 1), samples[k], error))
                    return false;
            }
            for (int c = 0; c < 3; ++c) {
                double* coeff = &s.coefficients[(seg * 3 + c) * n];
                for (int m = 0; m < n; ++m) {
                    double sum = 0;
                    for (int k = 0; k < n; ++k)
                        sum += samples[k][c] * std::cos(M_PI * m * (k + 0.5) / n);
                    coeff[m] = 2.0 * sum / n;
                }
                // The constant term carries half the weight of the others: a constant p sums to
                // 12p, the line above makes it 2p, and halving restores p.
                coeff[0] /= 2;
            }
        }
        return true;
    };
    // Series 0 is the Sun, then the perturbers in list order.
    const std::size_t count = perturbers().size() + 1;
    std::vector<Series> fitted(count);
    std::vector<std::string> errors(count);
    // Workers write to separate elements without a lock; vector<bool> would pack neighbouring
    // flags into shared storage and make that a data race.
    std::vector<char> ok(count, 0);
    std::atomic<std::size_t> next { 0 };
    auto work = [&](bool ownThread) {
        std::string path = ephePath;
        if (ownThread) // the library's state is per thread
            swe_set_ephe_path(path.data());
        // The atomic counter hands each series to exactly one worker.
        for (std::size_t k = next++; k < count; k = next++) {
            const int body = k == 0 ? kSunBody : perturbers()[k - 1].sweBody;
            const double segment = k == 0 ? kSunSegmentDays : perturbers()[k - 1].segmentDays;
            ok[k] = fit(body, segment, fitted[k], errors[k]);
        }
        if (ownThread)
            swe_close();
    };
    // Without a path a new thread could not set up its own library state, so the work then stays
    // on the calling thread.
    if (jobs > 1 && !ephePath.empty()) {
        std::vector<std::thread> pool;
        for (int j = 0; j < jobs; ++j)
            pool.emplace_back(work, true);
        for (auto& th : pool)
            th.join();
    } else {
        work(false);
    }

    // The Sun's series is subtracted from every other one, so nothing is usable without it.
    if (!ok[0]) {
        error = "Sun: " + errors[0];
        return false;
    }
    sun_ = std::move(fitted[0]);
    for (std::size_t k = 0; k < perturbers().size(); ++k) {
        const Perturber& p = perturbers()[k];
        if (!ok[k + 1]) {
            if (k < kPlanetCount) {
                error = std::string(p.name) + ": " + errors[k + 1];
                return false;
            }
            // The asteroids after it are left out too, so indexes stay those of the list.
            for (std::size_t m = k; m < perturbers().size(); ++m)
                missing_ += std::string(missing_.empty() ? "" : ", ") + perturbers()[m].name;
            // If Pallas fails, Vesta is dropped even when its fit succeeded: missing_ becomes
            // "Pallas, Vesta" and count() is 9.
            break;
        }
        series_.push_back(std::move(fitted[k + 1]));
    }
    return true;
}

// Slots of out from count() upwards are left untouched, so callers must read no further than
// count().
void PlanetTable::positions(double t, PlanetPositions& out) const
{
    const Vec3 sun = evaluate(sun_, t);
    for (std::size_t k = 0; k < series_.size() && k < out.size(); ++k) {
        const Vec3 p = evaluate(series_[k], t);
        out[k] = { p[0] - sun[0], p[1] - sun[1], p[2] - sun[2] };
    }
}

Vec3 PlanetTable::position(std::size_t k, double t) const
{
    const Vec3 sun = evaluate(sun_, t), p = evaluate(series_[k], t);
    return { p[0] - sun[0], p[1] - sun[1], p[2] - sun[2] };
}

Vec3 PlanetTable::evaluate(const Series& s, double t) const
{
    constexpr int n = kCoefficients;
    double u = (t - start_) / s.segmentDays;
    // Clamping picks an end segment for times outside the series, where x leaves [-1, 1] and the
    // polynomial is extrapolated. Inside, with 8-day segments, day 20 gives u = 2.5, segment 2 and
    // x = 0.
    std::size_t seg = u <= 0 ? 0 : static_cast<std::size_t>(u);
    if (seg >= s.segments)
        seg = s.segments - 1;
    const double x = 2 * (u - static_cast<double>(seg)) - 1;
    Vec3 out;
    for (int c = 0; c < 3; ++c) {
        const double* coeff = &s.coefficients[(seg * 3 + c) * n];
        // Clenshaw's recurrence.
        double b1 = 0, b2 = 0;
        for (int m = n - 1; m >= 1; --m) {
            const double b0 = 2 * x * b1 - b2 + coeff[m];
            b2 = b1;
            b1 = b0;
        }
        // The closing step uses x rather than 2x and takes coeff[0] whole, which matches the
        // halving done in the fit.
        out[c] = x * b1 - b2 + coeff[0];
    }
    return out;
}

} // namespace minorbodies
