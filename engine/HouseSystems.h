#pragma once
// The twelve house cusps of the natal chart in the house system named by House_System
// (13 systems; any unknown name gives Regiomontanus). Results: Houses.House_Cusps in
// wheel order (slot 1 = house 10, slot 4 = house 1) and, for the systems that work by
// house number, Houses.House_Cusps_Numbered (tropical).
namespace engine {

// Recomputes the natal angles, then the cusps. Placidus and Koch have no cusps beyond
// the polar circles: there one message names the system and the latitude and the chart
// gets Porphyry cusps instead.
void Calc_House_Cusps();

// One intermediate Placidus cusp (houses 11, 12 above the horizon; 2, 3 below): the
// semi-arc trisection iterated from the right ascension ra (radians) with the divisor f
// (3 or 1.5) until it moves by less than 0.001 arc-second (at most 100 steps). Returns the ecliptic longitude in
// degrees; *defined is false when the semi-arc does not exist at this latitude (beyond the polar circles).
double Placidus_Cusp(double ra, double f, bool below, double ramc, double eps, double phi, bool* defined);

} // namespace engine
