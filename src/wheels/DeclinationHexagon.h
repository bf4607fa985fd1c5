#pragma once
// The declination hexagon of the large wheels: every shown point a second time, by its
// declination (heliocentric latitude on a heliocentric wheel), in one of twelve groups of
// slots along the hexagon's sides. Odd groups hold northern, even groups southern values;
// groups 1..4 lie on the slanted sides (0..21 degrees), 5, 6, 9, 10 on the inner rows of the
// top and bottom sides (21..23), 7, 8, 11, 12 on the outer rows (23 and beyond). A group
// that holds more points than it has slots is thinned; points that still find no slot go
// to the "Overflow Planets" list. State: wheels::Hexagon.
#include "wheels/WheelTarget.h"

#include <QString>

namespace wheels {

// Rebuilds the slot tables of group 5..12 from its present count (Wheels: narrow from 4
// points; Wheels_2: narrow from 3). Any other group is left alone.
void Build_Decl_Group_Slots(int Group);
void Build_Duo_Decl_Group_Slots(int Group);
// Fills the duo window's tables of groups 1..4 (each duo paint does so).
void Fill_Duo_Side_Slots();

// Draws one placed point: glyph and value at the slot, in the layout of the group's side,
// and records the glyph's position in Decl_Click_X / _Y (and the _First tables while
// Duo_Pass is 0). duo chooses Wheels_2's sizes and tables. A group outside 1..12 or a slot
// outside the group's table draws nothing.
// fontFactor scales its glyph's and text's sizes (a duo wheel's made to fit).
void Draw_Decl_Group_Point(
    const WheelTarget& t, int Group, int Slot, double Value, int PointCode, bool duo, double fontFactor = 1);

// The steps of the placement; shown is the point selection the wheel shows.
void Sort_Points_By_Declination();
void Classify_Declination_Groups(const QString& shown);
void Thin_Declination_Group(int Group, int Capacity, const QString& shown);
// The number of slots the placement may use in a group (its capacity K).
int declGroupCapacity(int Group, bool duo);
// " (geo) is at " or " (helio) is at " and the value's position text. PointCode picks the
// chart whose motion marks give the falling mark.
QString Format_Decl_Overflow_Text(double Value, int PointCode = 0);

} // namespace wheels
