// The glyph layout test pattern of the large wheels (options entry 43 not 0): the glyph of
// one chosen point (sorted position entry 44) at every slot of the twelve house sectors,
// entry 48 slots per sector, each with its degree text, so the places glyphs and degree
// texts can take are seen at once. Called by Place_Wheel_Glyphs instead of its placement.
#include "app/core/AppState.h"
#include "engine/EngineState.h"
#include "platform/Conversions.h"
#include "wheels/WheelGlyph.h"
#include "wheels/WheelPainters.h"
#include "wheels/WheelWindows.h"
#include "wheels/WheelsState.h"

#include <algorithm>

namespace wheels {
namespace {

// The ring of the pattern on the wheel of the given radius. A slot count that comes out
// as 0 or below draws no slot (there is no step to divide), and a chosen position below 1
// names no point.
void drawSlotRing(double wheelRadius)
{
    auto& opts = app::Options.Options_Values;
    auto& pl = Placement;
    Draw.Draw_Target = targetSurface();
    const int k = platform::CInt(double(opts[48]));
    if (opts[44] > app::Num_Points)
        opts[44] = float(app::Num_Points);
    engine::Work.Work_X = opts[44];
    const int position = int(opts[44]);
    if (k <= 0 || position < 1 || position > Num_Codes)
        return;
    const double step = 30.0 / k;
    for (int h = 1; h <= 12; ++h) {
        pl.Wheel_Loop_Index = h;
        pl.Wheel_Glyph_Slots[h] = opts[48];
        pl.Group_Place_Counter = 1;
        for (int s = 0; s <= k - 1; ++s) {
            const int p = int(pl.Wheel_Glyph_Offsets[position]);
            if (p >= 0 && p <= Num_Codes)
                pl.Point_House_Slot[p] = s;
            pl.Glyph_Angle = s * step + app::Tables.Sign_Base_Angles[h];
            if (pl.Glyph_Angle >= 360)
                pl.Glyph_Angle -= 360;
            if (p >= 0 && p <= Num_Codes)
                pl.Point_Glyph_Angle[p] = pl.Glyph_Angle;
            pl.Glyph_Radius = wheelRadius + pl.Glyph_Ring_Offset;
            pl.Group_Place_Counter = std::int16_t(pl.Group_Place_Counter + 1);
            Print_Wheel_Glyph();
        }
    }
}

} // namespace

void Draw_Glyph_Layout_Test()
{
    drawSlotRing(Draw.Wheel_Size);
}

void Draw_Duo_Glyph_Layout_Test()
{
    drawSlotRing(Draw.Duo_Wheel_Size);
}

} // namespace wheels
