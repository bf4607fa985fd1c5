// Stand-ins of the painters that are not built yet: each draws nothing. Remove a stand-in
// when its painter lands.
#include "wheels/WheelPainters.h"

namespace wheels {

void Place_Declination_Glyphs() { }
void Draw_Aspect_Lines() { }
void Draw_Decl_Aspect_Lines() { }
void Draw_Time_Window_Aspect_Lines() { }
void Draw_Time_Window_Decl_Aspect_Lines() { }

} // namespace wheels
