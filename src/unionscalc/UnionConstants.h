#pragma once
// The union views' constants and the union pair the search finds.
//
// The union constants are the shell's start-up values (core::Config, set by
// Set_Global_Defaults); the accessors below give them the union views' names. The other
// names the windows use for the same values:
//   Obliquity      = Max_Declination   (declination scale; the plane reaches 1.5 x it)
//   Union_Long_Margin = Plane_Offset_X (x of the plane's centre column)
//   Union_Lat_Margin  = Plane_Offset_Y (room under the plane for the longitude labels)
#include "core/AppState.h"

namespace unionscalc {

inline constexpr int N = core::Num_Points;

// ---- Union constants (single precision, as the plane and the search compare them) ----

inline float Union_Long_Orb()
{
    return core::Config.Union_Find_Limit_1;
} // 14.14
inline float Union_Decl_Orb()
{
    return core::Config.Union_Find_Wide_Step_1;
} // 7.77
inline float Union_Lat_Orb()
{
    return core::Config.Union_Find_Fine_Step_1;
} // 1.414
inline float Perimeter_Long_Radius()
{
    return core::Config.Union_Find_Limit_2;
} // 14.14
inline float Perimeter_Decl_Radius()
{
    return core::Config.Union_Find_Wide_Step_2;
} // 7.77
inline float Perimeter_Lat_Radius()
{
    return core::Config.Union_Find_Fine_Step_2;
} // 1.414
inline float Obliquity()
{
    return core::Config.Union_Scale;
} // 23.45
inline float Union_Long_Margin()
{
    return core::Config.Union_Offset_1;
} // 5.0
inline float Union_Lat_Margin()
{
    return core::Config.Union_Offset_2;
} // 5.0
inline int Union_Pic_Width()
{
    return core::Config.Union_View_Width;
} // 6640 twips
inline int Union_Pic_Height()
{
    return core::Config.Union_View_Height;
} // 6627 twips
inline int Union_Pic_Margin()
{
    return core::Config.Union_View_Extra_Width;
} // 400 twips

// ---- Coordinate mode ----

// The bodies a mode cannot show: those without a position in its frame.
constexpr bool Ruled_Out(int point, bool helio)
{
    return core::noPositionIn(point, helio);
}

// Control arrays and body numbers (index ranges as the windows number them):
//   optPrimaryPlanet 53..105 (all windows): point = index - 52
//   Check1 0..52 (frmEclipses, frmEclipses_houses): point = index + 1
//   chkNatalPlanet 53..105 (two-chart windows): point = index - 52
//   chkTransitPlanet 0..52 (two-chart windows): point = index + 1
inline constexpr int Primary_Index_First = N; // 53
inline constexpr int Primary_Index_Last = 2 * N - 1; // 105

// One union of a search: one column of the union table (rows 0..3).
struct UnionPair {
    int First = 0; // row 0: the first body (two-chart windows: the natal body)
    int Second = 0; // row 1: the second body (two-chart windows: the transit body)
    double Long_Distance = 0; // row 2: degrees, folded across 0 Aries (0 .. Union_Long_Orb)
    double Vertical_Distance = 0; // row 3: declination (heliocentric: latitude) distance
};

} // namespace unionscalc
