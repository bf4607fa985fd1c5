#pragma once
// Shared state of the union views (planetary unions, "eclipses/unions"), grouped by owner
// and lifetime. Each struct is one inline variable with default member initializers and
// the program's own field names; `X = {}` resets it and a test fixture saves and restores
// it. A later view of this subsystem adds its own struct below the union views'. The union
// constants and the union pair are in unionscalc/UnionConstants.h.
#include "unionscalc/UnionConstants.h"

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

namespace unions {

inline constexpr int N = core::Num_Points;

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
    std::vector<unionscalc::UnionPair> Union_Rows;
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
