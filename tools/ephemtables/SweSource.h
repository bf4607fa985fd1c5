#pragma once
// The positions the ephemeris tables are made from, taken from the Swiss Ephemeris
// library with its own data files (never its analytical fall-back). Used by the table
// generator, the verification program and the benchmark; nothing in the program links it.
//
// Definitions (the same for generator and verification):
// - geocentric longitude: apparent (light time, annual aberration, nutation), tropical,
//   ecliptic and true equinox of date, without the Sun's gravitational light deflection
//   (under 2", and only near the Sun, where it changes too fast for samples a day apart);
// - declination: apparent as above, true equator of date;
// - the Sun's geocentric ecliptic latitude (about 1"), apparent as above: the reader
//   derives the Sun's declination from its longitude and latitude with the true obliquity;
// - heliocentric longitude and latitude: the library's geometric heliocentric position
//   (no light time: where the body is at the instant), ecliptic and true equinox of date,
//   the same definition as the extra bodies' day files (tools/minorbodies);
// - the lunar node: the true (osculating) node, geocentric longitude as above.
// Instants are universal time; the library's Delta T turns them into ephemeris time.
//
// A session keeps the library's state of the calling thread (the library keeps its state
// per thread), so each worker thread makes its own.
#include <stdexcept>
#include <string>

namespace ephemtables {

// Where Debian's swe-basic-data and swe-standard-data put the library's data files.
inline constexpr const char* Default_Ephe_Path = "/usr/share/libswe/ephe";

struct LibraryError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class SweSession {
public:
    explicit SweSession(const std::string& ephePath = Default_Ephe_Path);
    ~SweSession();
    SweSession(const SweSession&) = delete;
    SweSession& operator=(const SweSession&) = delete;

    // Ephemeris time for a universal-time Julian day.
    double ephemerisTime(double jdUt) const;

    // Apparent geocentric ecliptic longitude (degrees, 0-360) and, when wanted, ecliptic
    // latitude and declination (degrees) of a library body at ephemeris time jdEt. The
    // declination comes from the same computation rotated by the true obliquity of date.
    void geocentric(int sweBody, double jdEt, double& longitude, double* declination, double* latitude = nullptr) const;
    // Heliocentric ecliptic longitude and latitude of date (degrees).
    void heliocentric(int sweBody, double jdEt, double& longitude, double& latitude) const;

    // Independent reference calls at universal time, one library call per coordinate
    // (the declination straight from the library's equatorial mode): the verification's
    // and the benchmark's side. speed receives degrees per day when not null.
    double referenceLongitude(int sweBody, double jdUt, double* speed = nullptr) const;
    double referenceLatitude(int sweBody, double jdUt, double* speed = nullptr) const;
    double referenceDeclination(int sweBody, double jdUt, double* speed = nullptr) const;
    double referenceHelioLongitude(int sweBody, double jdUt, double* speed = nullptr) const;
    double referenceHelioLatitude(int sweBody, double jdUt, double* speed = nullptr) const;

    // The library's full apparent longitude, light deflection included (for comparison).
    double apparentLongitudeWithDeflection(int sweBody, double jdUt) const;

    // The library's version text ("2.10.03").
    static std::string version();

private:
    void calc(double jdEt, int sweBody, int flags, double* x) const;
    void calcUt(double jdUt, int sweBody, int flags, double* x) const;
    // One reference coordinate: x[index] of the library's answer, its speed x[index + 3].
    double reference(double jdUt, int sweBody, int flags, int index, double* speed) const;
};

} // namespace ephemtables
