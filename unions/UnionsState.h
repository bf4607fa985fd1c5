#pragma once
// Shared state of the union views (planetary unions, "eclipses/unions"), grouped by owner
// and lifetime. Each struct is one inline variable with default member initializers and
// the program's own field names; `X = {}` resets it and a test fixture saves and restores
// it. A later view of this subsystem adds its own struct below the union views'.
//
// The union constants are the shell's start-up values (core::Config, set by
// Set_Global_Defaults); the accessors below give them the union views' names. The other
// names the windows use for the same values:
//   Obliquity      = Max_Declination   (declination scale; the plane reaches 1.5 x it)
//   Union_Long_Margin = Plane_Offset_X (x of the plane's centre column)
//   Union_Lat_Margin  = Plane_Offset_Y (room under the plane for the longitude labels)
#include "core/AppState.h"

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

namespace unions {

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

// ---- The union views ----

// One union of a search: one column of the union table (rows 0..3).
struct UnionPair {
    int First = 0; // row 0: the first body (two-chart windows: the natal body)
    int Second = 0; // row 1: the second body (two-chart windows: the transit body)
    double Long_Distance = 0; // row 2: degrees, folded across 0 Aries (0 .. Union_Long_Orb)
    double Vertical_Distance = 0; // row 3: declination (heliocentric: latitude) distance
};

// owner: unions, one instance per union window (frmEclipses, frmEclipses_houses,
// frmVUZEclipses, frmVUZEclipses_houses). Module level: the unions found and the number
// shown survive closing and reopening the window (Auto-find rebuilds them); the window's
// load resets the background, the printing flag and the window number. The canvas the
// view draws on is the open window's own (never kept here).
struct UnionViewState {
    // The window shown: 0 the whole plane round the primary body; sign window 1..6
    // (Sign_Window, VUZ_Sign_Window) or house 1..12 (House_Window, Selected_House).
    std::int16_t Window_Number = 0;
    // The house window of the house views, derived by every drawing while Window_Number
    // is a house (House_Window_Start/End/Centre/Width; House_Start/End/Center/Width).
    double House_Window_Start = 0, House_Window_End = 0, House_Window_Centre = 0, House_Window_Width = 0;
    // 0 grey RGB(192,192,192), 1 white, 2 black (Background_Index, Background_Color_Mode).
    std::int16_t Background_Index = 2;
    // 1 while the view is drawn on the printer (Union_Printing, Printing_Unions).
    std::int16_t Union_Printing = 0;
    // The box of each glyph as last drawn, plane units (left x, top y, width, height), by
    // glyph slot: point p at p, in the two-chart windows transit point p at p + Num_Points.
    // Glyphs not drawn keep x = y = -32767 (two-chart window: transit slots 0).
    std::vector<float> Glyph_X, Glyph_Y, Glyph_Width, Glyph_Height;
    // The unions of the last Auto-find (Union_Rows, VUZ_Union_Rows, Union_List): entry
    // c - 1 is union c. Union_Count unions; Current_Union the one shown (from 1).
    std::vector<UnionPair> Union_Rows;
    std::int16_t Union_Count = 0, Current_Union = 0;
    // House views: the natal cusps in house order at 1..12, slot 13 a copy of slot 1
    // (Natal_House_Cusps, System_House_Cusps), and the house labels of the natal points,
    // as the last drawing computed them; the shared House_Cusps, Planet_Long, House_Labels
    // and House_Numbers are left as the chart computation left them.
    std::array<double, 14> House_Cusps {};
    QString House_Labels;
};
inline UnionViewState Eclipses; // frmEclipses: natal unions, sign windows
inline UnionViewState EclipsesHouses; // frmEclipses_houses: natal unions, house windows
inline UnionViewState VUZEclipses; // frmVUZEclipses: natal with transit, sign windows
inline UnionViewState VUZEclipsesHouses; // frmVUZEclipses_houses: natal with transit, house windows

} // namespace unions
