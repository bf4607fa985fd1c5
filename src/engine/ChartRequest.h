#pragma once
// What a chart pair is computed from, as one value: both charts' moments and places, the
// orbs, harmonics and lens number, the switches and the point selection. The data-entry
// window builds it from its fields (chartdata::chartRequest()); a research run builds one
// per record; engine::computeChartPair() computes from it alone.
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

struct ChartRequest {
    ChartMoment natal, transit;
    AspectOrbs orbs;
    std::int16_t natalHarmonic = 1, transitHarmonic = 1; // at least 1
    std::int16_t lensNumber = 12; // at least 1
    bool exact = false; // time the exact aspects within the time orb
    bool helio = false; // show the natal chart heliocentrically
    bool applyingOnly = false; // show applying aspects only
    // The point selection, laid out as Geo_Opts: "1" at k selects natal point k, at
    // Num_Points + k transit point k.
    QString pointSelection;
};

} // namespace engine
