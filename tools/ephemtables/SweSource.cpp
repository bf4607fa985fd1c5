/*
 * Gets planetary positions from the Swiss Ephemeris library and turns its failures into
 * LibraryError. A session must exist before positions are asked for, since its constructor sets
 * the data path and its destructor closes the library. Position requests go through calc or
 * calcUt, which differ in time scale and pass each answer to check. The generator's pair take
 * ephemeris time, so callers convert with ephemerisTime first, while the reference calls take
 * universal time.
 */
#include "tools/ephemtables/SweSource.h"

#include <cmath>
#include <swephexp.h>
#include <vector>

namespace ephemtables {

namespace {

void check(int result, int flags, int sweBody, double jd, const char* serr)
{
    // This test must come first: -1 has all its bits set, so the SEFLG_SWIEPH test below would
    // take it for a good answer.
    if (result < 0)
        throw LibraryError(
            "library error for body " + std::to_string(sweBody) + " at JD " + std::to_string(jd) + ": " + serr);
    // The library falls back to its analytical theory when a data file is missing; the
    // tables must never be made from that.
    if ((flags & SEFLG_SWIEPH) && !(result & SEFLG_SWIEPH))
        throw LibraryError("the library's data files do not cover body " + std::to_string(sweBody) + " at JD "
            + std::to_string(jd) + " (" + serr + "); install swe-basic-data and swe-standard-data");
}

// Geocentric positions: apparent, without the Sun's gravitational light deflection.
constexpr int Geo_Flags = SEFLG_SWIEPH | SEFLG_NOGDEFL;
// Heliocentric positions: geometric (where the body is at the instant, no light time),
// as the extra bodies' day files hold them.
constexpr int Helio_Flags = SEFLG_SWIEPH | SEFLG_HELCTR | SEFLG_TRUEPOS;

} // namespace

SweSession::SweSession(const std::string& ephePath)
{
    std::vector<char> path(ephePath.begin(), ephePath.end());
    // The copied characters carry no terminator, and the library reads a C string.
    path.push_back('\0');
    swe_set_ephe_path(path.data());
}

SweSession::~SweSession()
{
    // Ends the library state of the calling thread, so a session should be destroyed on the thread
    // that made it.
    swe_close();
}

std::string SweSession::version()
{
    char text[256] = {};
    swe_version(text);
    return text;
}

double SweSession::ephemerisTime(double jdUt) const
{
    char serr[AS_MAXCH] = {};
    // Delta T comes back in days and adds directly to the Julian day: 69 seconds is about 0.0008.
    return jdUt + swe_deltat_ex(jdUt, SEFLG_SWIEPH, serr);
}

// x must have room for six doubles, because the library fills positions and speeds alike.
void SweSession::calc(double jdEt, int sweBody, int flags, double* x) const
{
    char serr[AS_MAXCH] = {};
    const int result = swe_calc(jdEt, sweBody, flags, x, serr);
    check(result, flags, sweBody, jdEt, serr);
}

void SweSession::calcUt(double jdUt, int sweBody, int flags, double* x) const
{
    char serr[AS_MAXCH] = {};
    const int result = swe_calc_ut(jdUt, sweBody, flags, x, serr);
    check(result, flags, sweBody, jdUt, serr);
}

void SweSession::geocentric(int sweBody, double jdEt, double& longitude, double* declination, double* latitude) const
{
    double x[6];
    calc(jdEt, sweBody, Geo_Flags, x);
    longitude = x[0];
    if (latitude)
        *latitude = x[1];
    if (declination) {
        double nutation[6];
        calc(jdEt, SE_ECL_NUT, 0, nutation); // nutation[0]: true obliquity
        double ecliptic[3] = { x[0], x[1], 1.0 };
        double equatorial[3];
        // A negative obliquity turns ecliptic into equatorial: longitude 90, latitude 0 and
        // obliquity 23.44 give declination +23.44.
        swe_cotrans(ecliptic, equatorial, -nutation[0]);
        *declination = equatorial[1];
    }
}

void SweSession::heliocentric(int sweBody, double jdEt, double& longitude, double& latitude) const
{
    double x[6];
    calc(jdEt, sweBody, Helio_Flags, x);
    longitude = x[0];
    latitude = x[1];
}

double SweSession::reference(double jdUt, int sweBody, int flags, int index, double* speed) const
{
    double x[6];
    // Speeds are requested only when wanted; without SEFLG_SPEED, x[3] to x[5] hold no usable
    // speed.
    calcUt(jdUt, sweBody, flags | (speed ? SEFLG_SPEED : 0), x);
    if (speed)
        *speed = x[index + 3];
    return x[index];
}

double SweSession::referenceLongitude(int sweBody, double jdUt, double* speed) const
{
    return reference(jdUt, sweBody, Geo_Flags, 0, speed);
}

double SweSession::referenceLatitude(int sweBody, double jdUt, double* speed) const
{
    return reference(jdUt, sweBody, Geo_Flags, 1, speed);
}

double SweSession::referenceDeclination(int sweBody, double jdUt, double* speed) const
{
    // SEFLG_EQUATORIAL makes the answer right ascension and declination, so index 1 is no longer
    // latitude.
    return reference(jdUt, sweBody, Geo_Flags | SEFLG_EQUATORIAL, 1, speed);
}

double SweSession::referenceHelioLongitude(int sweBody, double jdUt, double* speed) const
{
    return reference(jdUt, sweBody, Helio_Flags, 0, speed);
}

double SweSession::referenceHelioLatitude(int sweBody, double jdUt, double* speed) const
{
    return reference(jdUt, sweBody, Helio_Flags, 1, speed);
}

} // namespace ephemtables

namespace ephemtables {

double SweSession::apparentLongitudeWithDeflection(int sweBody, double jdUt) const
{
    double x[6];
    // Leaving out SEFLG_NOGDEFL is the one difference from referenceLongitude, so subtracting the
    // two isolates the deflection.
    calcUt(jdUt, sweBody, SEFLG_SWIEPH, x);
    return x[0];
}

} // namespace ephemtables
