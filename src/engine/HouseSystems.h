#pragma once
// The twelve house cusps of the natal chart in the house system named by a chart's
// Houses.House_System (13 systems; an unknown name gives Placidus, the start-up choice, and
// a note). houseCusps computes them from its arguments; Calc_House_Cusps writes them into
// the chart's Houses.House_Cusps in wheel order (slot 1 = house 10, slot 4 = house 1) and,
// for the systems that work by house number, Houses.House_Cusps_Numbered (tropical).
#include "engine/ChartAngles.h"
#include "engine/EngineError.h"

#include <QString>
#include <array>
#include <optional>

namespace engine {

enum class HouseSystem;

// The cusps of one house system for a natal chart. Placidus and Koch have no cusps beyond
// the polar circles: there the chart gets Porphyry cusps and a message naming the system
// and the latitude.
struct HouseCusps {
    std::array<double, 14> wheel {}; // slots 1..12 in wheel order, as House_Cusps
    bool byHouseNumber = false; // a numbered system: numbered holds its cusps
    std::array<double, 14> numbered {}; // slots 1..12 by house number, tropical
    QString fallbackMessage; // empty unless Placidus or Koch fell back to Porphyry
    HouseSystem system {}; // the system whose cusps these are: the one asked for, or Porphyry
};
// The 13 house systems, each with the name House_System holds for it.
enum class HouseSystem {
    Placidus,
    Koch,
    Campanus,
    Porphyry,
    Meridian,
    Morinus,
    Regiomontanus,
    VeskAstro,
    EqualAscendant,
    EqualMC,
    Arabic,
    Natural,
    Solar
};
// The name of `system` as the program writes it ("Placidus", "Vesk Astro", "Equal MC", ...).
QString houseSystemName(HouseSystem system);
// The system of a name as the program writes it; none for any other text.
std::optional<HouseSystem> houseSystemNamed(const QString& name);

// The cusps of `system` for the natal angles (the Sun's longitude for "Solar"), in the
// angles' zodiac.
HouseCusps houseCusps(HouseSystem system, const AngleValues& natal, double sunLongitude);
// The cusps of the house system of `chart` (Houses.House_System) for its natal chart (its
// Input; the Sun of its Results) in `zodiac`, computed in `context` without writing or
// saying anything.
class Context;
struct ChartPair;
HouseCusps natalHouseCusps(Context& context, const Zodiac& zodiac, const ChartPair& chart);
// A house cusps' fallback message as the error the caller shows (exclamation, "House
// system not available").
Error houseFallbackError(const QString& message);

// Recomputes the natal angles of `chart` in `zodiac` (Calc_Chart_Angles, into its Angles),
// then the cusps into its Houses (a direct system leaves House_Cusps_Numbered as the last
// numbered one left it). A fallback is returned (houseFallbackError) for the caller to say.
std::optional<Error> Calc_House_Cusps(Context& context, const Zodiac& zodiac, ChartPair& chart);

// One intermediate Placidus cusp (houses 11, 12 above the horizon; 2, 3 below): the
// semi-arc trisection iterated from the right ascension ra (radians) with the divisor f
// (3 or 1.5) until it moves by less than 0.001 arc-second (at most 100 steps). Returns the ecliptic longitude in
// degrees; *defined is false when the semi-arc does not exist at this latitude (beyond the polar circles).
double Placidus_Cusp(double ra, double f, bool below, double ramc, double eps, double phi, bool* defined);

} // namespace engine
