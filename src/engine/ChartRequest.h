#pragma once
// What a chart pair is computed from, as one value: both charts' moments and places, the
// orbs, harmonics and lens number, the switches, the point selection, the zodiac, the solar
// arc, what point 20 is and the progression base. The data-entry window builds it from its
// fields and the modes the other windows set (chartdata::chartRequest()); a research run
// builds one per record; engine::computeChartPair() computes from it alone.
#include <QString>
#include <cstdint>

namespace engine {

// One chart's moment and place as the data-entry fields give them: numbers are the leading
// numbers of the typed texts, held at the bounds of their types. Clock time and place are
// packed (hours + minutes / 100, degrees + minutes / 100), West and North positive.
struct ChartMoment {
    QString name;
    std::int16_t year = 0, month = 0, day = 0;
    float hour = 0; // 12-hour clock, packed
    QString ampm = QStringLiteral("A.M."); // "A.M." or "P.M."
    float zone = 0; // hours, positive west
    float longitude = 0, latitude = 0;
    QString eastWest = QStringLiteral("West"), northSouth = QStringLiteral("North");
    // The date as typed, "mm/dd/yyyy" or "dd/mm/yyyy" by the date order in force.
    QString dateText;
};

// The orbs of the four coordinates, degrees (the leading numbers of their boxes). The
// values here are the default orbs, the only table of them: the data-entry window's orb
// boxes start with them, to two decimals.
struct AspectOrbs {
    double geoLong = 3, geoDecl = 1.2, helioLong = 3, helioLat = 0.3;
};

// The zodiac: tropical while siderealOn is 0, else sidereal (the sidereal window sets -1),
// moved by the SVP offset when svp, else by minus the true ayanamsa.
struct Zodiac {
    std::int16_t siderealOn = 0;
    bool svp = true;
};

// The solar arc: while on, the transit chart's longitudes are the natal ones plus the arc,
// `geo` degrees in the geocentric and `helio` in the heliocentric coordinates.
struct SolarArc {
    bool on = false;
    float geo = 0, helio = 0;
};

struct ChartRequest {
    ChartMoment natal, transit;
    AspectOrbs orbs;
    std::int16_t natalHarmonic = 1, transitHarmonic = 1; // at least 1
    std::int16_t lensNumber = 12; // at least 1
    bool exact = false; // time the exact aspects within the time orb, once computed
    bool helio = false; // show the natal chart heliocentrically
    // The point selection, laid out as Geo_Opts: "1" at k selects natal point k, at
    // Num_Points + k transit point k.
    QString pointSelection;
    Zodiac zodiac;
    SolarArc solarArc;
    bool partOfFortune = true; // point 20 is the Part of Fortune, else the Vertex
    // The house names of the house labels, four characters a house in wheel order (house
    // 10 first): core::Tables.House_Names_Text.
    QString houseNames;
    // The aspects an aspect list holds at most: arrays.txt's Num_Aspects
    // (core::Config.Num_Aspects, which the windows and the research runs pass).
    int aspectCapacity = 0;
};

} // namespace engine
