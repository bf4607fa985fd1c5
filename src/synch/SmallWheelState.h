#pragma once
// State of the four small wheel windows: wheels_small_geo and wheels_small_helio (the
// synchronization groups), wheels_small_sym_geo and wheels_small_sym_helio (the
// symmetrical patterns). The mode flags and the group and pattern numbers they page with
// are in SynchState.h (WheelPaging, SymPaging).
//
// owner: synch (the small wheels' menus, paint and placement).
#include "core/AppState.h"

#include <array>
#include <cstdint>

namespace synch {

inline constexpr int Num_Glyph_Codes = 2 * core::Num_Points; // natal p at p, transit p at Num_Points + p
using GlyphCodeArray = std::array<double, Num_Glyph_Codes + 1>;

// One window's degree flag and what its last paint placed. Glyph_X / Glyph_Y: the top
// left corner of each printed glyph (the right click's hit test); Glyph_Angle: the
// drawing angle of each placed glyph (the group and pattern lines); Glyph_Drawn: true for
// the glyphs the last paint printed, so a click never finds a glyph that is not there.
struct SmallWheelGlyphs {
    std::int16_t Display_Degrees = 0; // True (-1) while degree labels are shown
    GlyphCodeArray Glyph_X {}, Glyph_Y {}, Glyph_Angle {};
    std::array<bool, Num_Glyph_Codes + 1> Glyph_Drawn {};
    // The glyph cell the last paint measured (the hit box of a click).
    std::int16_t Glyph_Text_Width = 0, Glyph_Text_Height = 0;
};

// Elsewhere called Display_Degrees_sgl / Glyph_X_sgl / Glyph_Y_sgl / Glyph_Angle_sgl (and
// the _shl and _sgl_sym twins), Sym_Geo_Show_Degrees / Sym_Geo_Glyph_X / Sym_Geo_Glyph_Angle
// and Sym_Helio_Show_Degrees / Sym_Helio_Glyph_X / Sym_Helio_Glyph_Angle.
struct SmallWheelsState {
    SmallWheelGlyphs sgl, shl, sgl_sym, shl_sym;
};
inline SmallWheelsState SmallWheels;

} // namespace synch
