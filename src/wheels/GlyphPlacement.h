#pragma once
// The glyph placement of the large wheels: twelve fixed 30-degree house sectors of eight
// slots 3.75 degrees apart. A point takes the slot of its house that matches its place in
// the house, and a later one when that slot is taken or when the points that still follow
// in the house would not fit behind it. Ties of the longitude sort keep the order of the
// exchange sort below (no library sort: the order of equal longitudes decides the slots).
#include "wheels/WheelTarget.h"

#include <QString>

namespace wheels {

// Called by the wheel windows' paint once per wheel: sorts, prepares the slots, builds the
// aspect-only masks, draws the heliocentric Earth and places and prints every point the
// target shows.
void Place_Wheel_Glyphs(const WheelTarget& t);

// Placement.House_Labels for the wheel in hand; Wheel_Glyph_Long / Wheel_Glyph_Offsets
// sorted from the largest longitude down (exchange sort, strict comparison).
void Sort_Points_By_Longitude(int VUZ);
// Wheel_Helio_Flag, shown points per house, the house of each sorted entry, slot counts
// and steps, the rotation that keeps the house spanning the ends together, and a cleared
// slot table, for the point selection opts. The rotation is bounded (at most n - 1 moves).
void Prepare_House_Slots(int VUZ, const QString& opts);
// Aspect_Only_Mask and Decl_Aspect_Only_Mask from the natal x natal aspects of the
// current line family.
void Mark_Aspect_Only_Points();
// The Earth at the centre of a heliocentric wheel.
void Draw_Helio_Earth(const WheelTarget& t);
// Slots of the houses before Group: 0 for group 1, else the sum of House_Slot_Count.
int Count_Points_Before_Group(int Group);

// The placement loop on its own (no masks, no Earth): the slot and angle of each point the
// target shows, printed through Print_Wheel_Glyph when the target has a surface.
void Place_Points(const WheelTarget& t);

// Whether the aspect code counts for Aspect_Line_Mode when building the ring mask.
bool aspectCountsForMode(int code, int mode);
// The centre filter: point code p is hidden on a geocentric (helio false) or
// heliocentric ring.
bool hiddenAtCentre(int code, bool helio);
// The house number of point code p in Placement.House_Labels (0 for blanks or no text).
int houseOfPoint(int code);

// Shared by the large wheels and the house wheel, on Wheel_Glyph_Long / _Offsets / _Long_2
// entries 1..n: the exchange sort from the largest longitude down (strict comparison, so
// equal longitudes keep their order), and one move of entry n to the front.
void sortGlyphOrder(int n);
void moveLastGlyphToFront(int n);

} // namespace wheels
