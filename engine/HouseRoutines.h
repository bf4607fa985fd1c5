#pragma once
// What every position pass runs on the positions it has just looked up: the house label
// of each selected point, the Part of Fortune, and the declinations of the angles.
// They work on the shared state and take no arguments.
namespace engine {

// Rewrites Houses.House_Labels: for each point selected in either chart that has a value,
// four characters of house number (from the sector of House_Cusps that holds its
// longitude pushed on by 0.1 arc-second) and " HOUSE". Leaves Work_X = 13 and
// Work_Y = Num_Points + 1.
void Put_Planets_In_Houses();

// Natal_PartOfFortune = Moon + Ascendant - Sun, reduced to 0..360 (no day/night rule);
// No_Value when the Sun or the Moon has none (its declination then has none either).
void Calc_Part_Of_Fortune();

// Declinations of the Ascendant, the MC and point 20 (Part of Fortune or Vertex, by
// PoF_Vertex_Toggle) and Angle_Decl_Flags ("r" rising / "f" falling for each).
void Calc_Angle_Declinations();

// Work_Decl = the latitude, in degrees, of the rectangular point (Work_X, Work_Y, Work_Z).
void Rect_To_Spherical();

} // namespace engine
