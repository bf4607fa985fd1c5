/*
 * Turns a body's heliocentric path into its longitudes, latitude and declination for one day.
 * DayFrames holds what does not depend on the body, so one filled set serves many bodies. It needs
 * resize first, since the fill loops index without a bounds check, then sampleEarth, then
 * computeRotations, which reads the time sampleEarth stored. placeOfDay joins one frame with a
 * trajectory, and both its heliocentric and its geocentric vector end in ofDate.
 */
#include "tools/minorbodies/ApparentPlace.h"

#include "tools/minorbodies/PlanetTable.h"

#include <cmath>
#include <erfa.h>
#include <erfam.h>
#include <swephexp.h>

namespace minorbodies {

namespace {

double norm(const Vec3& v)
{
    return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
}

Vec3 unit(const Vec3& v)
{
    const double n = norm(v);
    return { v[0] / n, v[1] / n, v[2] / n };
}

// Longitude (0..360) and latitude, degrees, of an ICRF vector on the true ecliptic of date;
// also the declination on the true equator.
void ofDate(const Vec3& icrf, const DayFrame& f, double& longitude, double& latitude, double& declination)
{
    // Rotating by rbpn gives equatorial axes of date, and a turn about x by the true obliquity
    // gives ecliptic ones. The vector's length cancels in atan2, so au and unit vectors both work.
    double q[3];
    for (int k = 0; k < 3; ++k)
        q[k] = f.rbpn[k][0] * icrf[0] + f.rbpn[k][1] * icrf[1] + f.rbpn[k][2] * icrf[2];
    const double ce = std::cos(f.obliquity), se = std::sin(f.obliquity);
    const double y = q[1] * ce + q[2] * se, z = -q[1] * se + q[2] * ce;
    longitude = std::atan2(y, q[0]) * ERFA_DR2D;
    // atan2 yields -180..180, so -90 becomes 270.
    if (longitude < 0)
        longitude += 360;
    latitude = std::atan2(z, std::hypot(q[0], y)) * ERFA_DR2D;
    declination = std::atan2(q[2], std::hypot(q[0], q[1])) * ERFA_DR2D;
}

} // namespace

bool DayFrames::sampleEarth(int first, int count, std::string& error)
{
    char serr[AS_MAXCH] = { 0 };
    for (int d = first; d < first + count; ++d) {
        DayFrame& f = frames_[static_cast<std::size_t>(d)];
        const double ut = kFirstDayJd + d;
        f.tt = ut + swe_deltat_ex(ut, SEFLG_SWIEPH, serr);
        double x[6];
        if (swe_calc(f.tt, SE_EARTH, heliocentricIcrfFlags() | SEFLG_SPEED, x, serr) < 0) {
            error = std::string("Earth: ") + serr;
            return false;
        }
        f.earth = { x[0], x[1], x[2] };
        // Aberration takes the velocity relative to the solar system's barycentre.
        if (swe_calc(f.tt, SE_EARTH, (heliocentricIcrfFlags() & ~SEFLG_HELCTR) | SEFLG_BARYCTR | SEFLG_SPEED, x, serr)
            < 0) {
            error = std::string("Earth: ") + serr;
            return false;
        }
        f.earthVelocity = { x[3], x[4], x[5] };
    }
    return true;
}

void DayFrames::computeRotations(int first, int count)
{
    for (int d = first; d < first + count; ++d) {
        DayFrame& f = frames_[static_cast<std::size_t>(d)];
        const double tt = f.tt;
        double dpsi, deps, epsa, rb[3][3], rp[3][3], rbp[3][3], rn[3][3];
        eraNut00b(tt, 0, &dpsi, &deps);
        eraPn06(tt, 0, dpsi, deps, &epsa, rb, rp, rbp, rn, f.rbpn);
        // Mean obliquity plus nutation in obliquity gives the true obliquity, matching the true
        // equator in rbpn.
        f.obliquity = epsa + deps;
    }
}

DayPosition placeOfDay(const Trajectory& path, const DayFrame& f)
{
    DayPosition out;
    double lat = 0;

    // Heliocentric: the geometric place at the instant.
    const Vec3 helio = path.position(f.tt);
    ofDate(helio, f, out.helioLongitude, out.helioLatitude, lat);

    // Geocentric: the body where it was when the light left it.
    Vec3 body = helio, geo {};
    double lightTime = 0;
    // Each round takes the distance from the last body position and looks the path up that much
    // earlier; at 30 au the light time is about 0.173 day. The path must therefore reach a little
    // before the frame's time.
    for (int k = 0; k < 3; ++k) {
        for (int c = 0; c < 3; ++c)
            geo[c] = body[c] - f.earth[c];
        lightTime = norm(geo) / kSpeedOfLight;
        body = path.position(f.tt - lightTime);
    }
    // The loop moves body after computing geo, so geo is one step behind until recomputed here.
    for (int c = 0; c < 3; ++c)
        geo[c] = body[c] - f.earth[c];

    const Vec3 p = unit(geo), q = unit(body), e = unit(f.earth);
    const double em = norm(f.earth);
    double pp[3] = { p[0], p[1], p[2] }, qq[3] = { q[0], q[1], q[2] }, ee[3] = { e[0], e[1], e[2] };
    double deflected[3], apparent[3];
    // Directions are Earth to body, Sun to body and Sun to Earth; the small limiter bounds the
    // deflection when the body lies almost behind the Sun.
    eraLd(1.0, pp, qq, ee, em, 1e-6, deflected);
    double v[3] = { f.earthVelocity[0] / kSpeedOfLight, f.earthVelocity[1] / kSpeedOfLight,
        f.earthVelocity[2] / kSpeedOfLight };
    // eraAb wants the velocity in units of light speed and this reciprocal Lorentz factor.
    const double bm1 = std::sqrt(1 - (v[0] * v[0] + v[1] * v[1] + v[2] * v[2]));
    eraAb(deflected, v, em, bm1, apparent);
    ofDate({ apparent[0], apparent[1], apparent[2] }, f, out.geoLongitude, lat, out.geoDeclination);
    return out;
}

} // namespace minorbodies
