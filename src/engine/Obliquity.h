#pragma once
// The obliquity of the ecliptic of date for the declinations the ephemeris reader derives
// from longitudes (the Sun's and the Node's): the mean obliquity of the reader (single
// precision) plus the nutation in obliquity, and the declination of an ecliptic point from
// its longitude, latitude and that obliquity.
#include "engine/RecentResults.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <limits>

namespace engine {

// The true obliquities of the last few instants and their sines and cosines, keyed on the
// Julian day: a chart asks for the same few instants again and again (its own, an hour on,
// the Sun's and the Node's declination alike). Each engine context keeps one
// (engine/Context.h). A kept value is the one computed, so a memo never changes a result.
class ObliquityMemo {
public:
    struct Trig {
        double sine, cosine;
    };
    const double* obliquity(double jd) const { return obliquities_.find(jd); }
    double keepObliquity(double jd, double obliquity) { return obliquities_.keep(jd, obliquity); }
    const Trig* trig(double jd) const
    {
        for (std::size_t k = 0; k < Trig_Count; ++k)
            if (days_[k] == jd)
                return &trigs_[k];
        return nullptr;
    }
    // Keeps the sine and cosine of `obliquity` for jd (in place of the oldest).
    const Trig& keepTrig(double jd, double obliquity)
    {
        const std::size_t k = next_;
        next_ = (next_ + 1) % Trig_Count;
        days_[k] = jd;
        trigs_[k] = { std::sin(obliquity), std::cos(obliquity) };
        return trigs_[k];
    }

private:
    RecentResults<double, double, 16> obliquities_;
    static constexpr std::size_t Trig_Count = 8;
    // No day at first: a NaN equals nothing.
    std::array<double, Trig_Count> days_ { [] {
        std::array<double, Trig_Count> none;
        none.fill(std::numeric_limits<double>::quiet_NaN());
        return none;
    }() };
    std::array<Trig, Trig_Count> trigs_ {};
    std::size_t next_ = 0;
};

// The fundamental arguments of the nutation series (degrees) at t Julian centuries from
// J2000: the Moon's elongation D, the Sun's anomaly M, the Moon's anomaly M', its argument
// of latitude F and the longitude of its node.
void Nutation_Arguments(double t, double arguments[5]);

// Nutation in obliquity (radians) at Julian day jd: the IAU 1980 series, its terms of
// 0.0005" and more (within 0.01" of the full series).
double Nutation_In_Obliquity(double jd);

// The reader's mean obliquity plus the nutation in obliquity (radians), kept in `memo`.
double True_Obliquity(double jd, ObliquityMemo& memo);

// Declination (degrees) of the point at ecliptic longitude and latitude (degrees) for the
// obliquity (radians).
double Ecliptic_To_Declination(double longitude, double latitude, double obliquity);

// Ecliptic_To_Declination with True_Obliquity(jd), the same number: the sine and cosine of
// the obliquity are kept with it in `memo` for the declinations asked at one instant (the
// Sun's and the Node's, each with its motion an hundredth of a day on).
double Declination_Of_Date(double jd, double longitude, double latitude, ObliquityMemo& memo);

// Keeps in `memo` for Declination_Of_Date the obliquities a chart at `jd` asks for (the
// Sun's and the Node's declinations at jd and an hundredth of a day on, and an hour on for
// the applying tests), computed together where the AVX2 unit takes the series of the three
// at once (the same numbers as each asked alone); elsewhere nothing is done before they
// are asked.
void Prepare_Obliquities_Of_Chart(double jd, ObliquityMemo& memo);

} // namespace engine
