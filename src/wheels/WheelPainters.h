#pragma once
// The wheel painters that the paint handlers call after the glyph placement: the
// declination hexagon's placement (DeclinationHexagon.cpp), the aspect lines
// (AspectLines.cpp) and the glyph layout test pattern.
#include "wheels/WheelTarget.h"

namespace platform::ui {
class DrawSurface;
}

namespace wheels {

void Place_Declination_Glyphs(const WheelTarget& t);
void Draw_Aspect_Lines(const WheelTarget& t);
void Draw_Decl_Aspect_Lines(const WheelTarget& t);
void Draw_Time_Window_Aspect_Lines(const WheelTarget& t);
void Draw_Time_Window_Decl_Aspect_Lines(const WheelTarget& t);
// The glyph layout test pattern (Options_Values(43) not 0) of Wheels and of Wheels_2.
void Draw_Glyph_Layout_Test(const WheelTarget& t);
void Draw_Duo_Glyph_Layout_Test(const WheelTarget& t);
// Their declination-group part on t: groups 1..4 from the fixed tables (Wheels_2's when
// duo), and groups 5..12 filled by the preset of Options_Values(43) (1 or 2).
void Draw_Glyph_Layout_Groups(platform::ui::DrawSurface& t, bool duo);

} // namespace wheels
