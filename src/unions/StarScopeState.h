#pragma once
// Shared state of the fixed-star view (StarScope) and its motion window, one inline
// variable per owner as the union views keep theirs.
#include <QString>
#include <cstdint>

namespace platform::ui {
class DrawSurface;
}

namespace unions {

// owner: unions (frmStarScope and StarScope_routines).
struct StarScopeState {
    bool StarScope_Open = false; // the window is loaded
    std::int16_t StarScope_Half = 1; // 1: longitudes 0..180, 2: 180..360
    // Star labels: 0 full name, 1 abbreviation, 2 none. Kept across re-openings.
    std::int16_t Star_Label_Mode = 0;
    // The surface every drawing call goes to: the open window's picture (nullptr while no
    // window is loaded).
    platform::ui::DrawSurface* StarScope_Picture = nullptr;
    // Margins outside the strip, degrees.
    float StarScope_Top_Margin = 3.0f, StarScope_Left_Margin = 4.0f, StarScope_Right_Margin = 3.0f,
          StarScope_Bottom_Margin = 4.0f;
};
inline StarScopeState StarScope;

// owner: unions (frmPlanetMotion, frmContinuePrint).
struct PlanetMotionState {
    bool Stop_Motion = true; // stop request of the animation; true while none runs
    bool Continue_Printing = false; // the answer of "Continue print?"
};
inline PlanetMotionState PlanetMotion;

// The strip's declination limit (start-up configuration, 45 degrees).
int StarScope_Decl_Limit();

} // namespace unions
