#pragma once
// The obliquity of the ecliptic of date for the declinations the ephemeris reader derives
// from longitudes (the Sun's and the Node's): the mean obliquity of the reader (single
// precision) plus the nutation in obliquity, and the declination of an ecliptic point from
// its longitude, latitude and that obliquity.
namespace engine {

// The fundamental arguments of the nutation series (degrees) at t Julian centuries from
// J2000: the Moon's elongation D, the Sun's anomaly M, the Moon's anomaly M', its argument
// of latitude F and the longitude of its node.
void Nutation_Arguments(double t, double arguments[5]);

// Nutation in obliquity (radians) at Julian day jd: the IAU 1980 series, its terms of
// 0.0005" and more (within 0.01" of the full series).
double Nutation_In_Obliquity(double jd);

// The reader's mean obliquity plus the nutation in obliquity (radians).
double True_Obliquity(double jd);

// Declination (degrees) of the point at ecliptic longitude and latitude (degrees) for the
// obliquity (radians).
double Ecliptic_To_Declination(double longitude, double latitude, double obliquity);

// Ecliptic_To_Declination with True_Obliquity(jd), the same number: the sine and cosine of
// the obliquity are kept with it for the declinations asked at one instant (the Sun's and
// the Node's, each with its motion an hundredth of a day on).
double Declination_Of_Date(double jd, double longitude, double latitude);

// Keeps for Declination_Of_Date the obliquities a chart at `jd` asks for (the Sun's and the
// Node's declinations at jd and an hundredth of a day on, and an hour on for the applying
// tests), computed together where the AVX2 unit takes the series of the three at once (the
// same numbers as each asked alone); elsewhere nothing is done before they are asked.
void Prepare_Obliquities_Of_Chart(double jd);

} // namespace engine
