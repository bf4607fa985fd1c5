#pragma once
// Shared state of the large chart wheels, grouped by lifetime. Each struct is one inline
// variable with default member initializers and the program's own field names; `X = {}`
// resets it and a test fixture saves and restores it.
//
// owner: wheels. Written by the wheel set-ups, the wheel windows' load and paint and the
// painters they call; read by the other wheel painters and the click handlers.
//
// Kept elsewhere under their owners' names: the staged natal positions and marks
// (chartdata::session().Current.Positions.Planet_Long / Planet_Decl / Natal_House_Text / Transit_House_Text),
// the header lines (chartdata::session().Current.ChartRun.Chart_Header_Lines, _2), the mode flags of the main window
// (core::Display.VUZ_Mode, Chart_Kind_Name, CW_View, Aspect_Line_Mode, Show_Natal_Aspect_Lines;
// Chartwheel_Background_Toggle is the white-background flag), StartScale (core::Settings)
// and House_Start_Angle (core::Tables.Sign_Base_Angles).
#include "chartdata/CurrentChart.h"
#include "core/AppState.h"

#include <QRectF>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace platform::ui {
class DrawSurface;
}

namespace wheels {

inline constexpr int Num_Codes = 2 * core::Num_Points; // point codes 1..2 x Num_Points
using PointArray = std::array<double, core::Num_Points + 1>;
using CodeArray = std::array<double, Num_Codes + 1>;

// owner: wheels (the four set-ups and the two show procedures). The chart pair staged for
// the wheel window in use; its load and paint copy what they draw from here.
struct WheelStaging {
    std::int16_t Duo_Wheel_Shown = 0; // 1 while Wheels_2 is the wheel in use
    QString Saved_Geo_Opts;
    PointArray Planet_Long_Pass2 {}, Planet_Decl_Pass2 {};
    PointArray VUZ_Natal_Long {}, VUZ_Natal_Decl {}, VUZ_Transit_Long {}, VUZ_Transit_Decl {};
    PointArray VUZ_Natal_Long_Pass2 {}, VUZ_Natal_Decl_Pass2 {}, VUZ_Transit_Long_Pass2 {}, VUZ_Transit_Decl_Pass2 {};
    // Motion marks, one character per point (position p for point p).
    QString VUZ_Natal_Long_Marks, VUZ_Transit_Long_Marks, VUZ_Natal_Decl_Marks, VUZ_Transit_Decl_Marks;
    QString VUZ_Natal_Long_Marks_Pass2, VUZ_Transit_Long_Marks_Pass2, VUZ_Natal_Decl_Marks_Pass2,
        VUZ_Transit_Decl_Marks_Pass2;
    // House texts (10 characters per point, as engine::houseLabels gives them).
    QString House_Numbers, House_Numbers_Pass2;
    QString VUZ_Natal_House_Numbers, VUZ_Transit_House_Numbers;
    QString VUZ_Natal_House_Numbers_Pass2, VUZ_Transit_House_Numbers_Pass2;
};
inline WheelStaging Staging;

// owner: wheels (the wheel windows' load and paint). The drawing state every wheel painter
// shares during one paint. Click tables are indexed by point code.
struct WheelDrawState {
    // The surface of the paint in progress (beginWheelPaint); the painters draw on the
    // target the paint hands them and do not read this.
    platform::ui::DrawSurface* Draw_Target = nullptr;
    std::int16_t Duo_Pass = 0; // 0 first (geocentric) duo wheel, 1 second
    std::int16_t Wheel_Helio_Flag = 0;
    std::int16_t Wheel_Size = 200;
    std::int16_t Duo_Wheel_Size = 105;
    std::int16_t Duo_Centre_X = 0, Duo_Centre_Y = 0;
    CodeArray Wheel_Long {}, Wheel_Decl {};
    QString Wheel_Long_Marks, Wheel_Decl_Marks;
    std::array<double, 13> Wheel_Cusps {};
    std::int16_t Glyph_Text_Width = 0, Glyph_Text_Height = 0;
    // The ring's glyphs and degree texts at this times their sizes (a duo wheel's texts
    // made smaller where they would not fit; 1 on the single wheel).
    double Ring_Font_Factor = 1;
    // The ink boxes of the ring's glyphs and degree texts as the duo wheel in hand lays them
    // out (its declination glyphs keep clear of them).
    std::vector<QRectF> Ring_Label_Boxes;
    // The ink boxes of the glyphs and degree texts printed on the wheel in hand
    // (Print_Wheel_Glyph), which its lens ticks stop short of (Draw_Wheel_Frame).
    std::vector<QRectF> Printed_Label_Boxes;
    CodeArray Glyph_Click_X {}, Glyph_Click_Y {}, Decl_Click_X {}, Decl_Click_Y {};
    CodeArray Glyph_Click_X_First {}, Glyph_Click_Y_First {}, Decl_Click_X_First {}, Decl_Click_Y_First {};
    QString Overflow_Text;
    std::int16_t Overflow_Happened = 0;
    std::uint32_t Aspect_Line_Colour = 0; // the colour of the aspect line drawn last
    std::int16_t Wheel_Form_Loading = 0;
    // The client size StartScale was last taken for (empty: the value the settings file
    // gave is not replaced yet). A new wheel window of that size keeps StartScale.
    int startScaleWidth = 0, startScaleHeight = 0;
    // Frame and sign ring (Calc_House_Widths): entries 1..12.
    std::array<double, 14> Draw_Cusps {};
    std::array<double, 13> House_Widths {};
};
inline WheelDrawState Draw;

// owner: wheels (Place_Wheel_Glyphs and its helpers; Print_Wheel_Glyph). The sorted
// tables and slot tables of the glyph placement and the hand-off to the glyph printer.
// Sorted tables run 1..n (n = Num_Points, or 2 x Num_Points on a combined wheel).
struct GlyphPlacement {
    CodeArray Wheel_Glyph_Long {}, Wheel_Glyph_Offsets {}, Wheel_Glyph_Long_2 {};
    std::array<double, 13> Wheel_Glyph_Slots {};
    std::array<std::int16_t, 13> House_Slot_Count {};
    std::array<double, 13> House_Slot_Step {};
    std::array<std::int16_t, 116> House_Slot_Taken {};
    CodeArray Point_House_Slot {}, Point_Glyph_Angle {};
    QString Aspect_Only_Mask, Decl_Aspect_Only_Mask;
    QString House_Labels; // the house texts of the wheel in hand (Sort_Points_By_Longitude)
    std::int16_t Glyph_Ring_Offset = 5;
    double Wheel_Loop_Index = 0; // house of the point in hand
    std::int16_t Group_Place_Counter = 0;
    double Glyph_Angle = 0, Glyph_Radius = 0;
    double Glyph_X = 0, Glyph_Y = 0;
};
inline GlyphPlacement Placement;

// owner: wheels (the declination hexagon: Place_Declination_Glyphs, its helpers and the
// two windows' Draw_Decl_Group_Point). Slot tables by group 1..12, indexed by slot from 0:
// groups 1..4 of Wheels fixed, of Wheels_2 (Duo_...) refilled by each duo paint, groups
// 5..12 shared by both windows and rebuilt before every use. Groups and counts by point code.
struct DeclHexagonState {
    std::array<std::vector<float>, 13> Decl_Group_Slot_X = singleSideSlots(true),
                                       Decl_Group_Slot_Y = singleSideSlots(false);
    std::array<std::vector<float>, 5> Duo_Decl_Group_Slot_X {}, Duo_Decl_Group_Slot_Y {};
    std::array<std::int16_t, 13> Decl_Group_Count {};
    std::array<std::int16_t, Num_Codes + 1> Decl_Group_Of_Point {};
    std::array<std::array<std::int16_t, 13>, 13> Decl_Slot_Used {};
    std::int16_t Decl_Group_Thinned = 0;
    double Decl_Slot = 0;
    // The accumulated aspect lines of right-clicked glyphs (OutputD2's middle pane).
    QString Aspect_Data_Text;

    // The 13 slots of groups 1..4 of the single wheel (the rest empty): X or Y.
    static std::array<std::vector<float>, 13> singleSideSlots(bool x)
    {
        std::array<std::vector<float>, 13> t {};
        for (int g = 1; g <= 4; ++g) {
            t[g].resize(13);
            for (int s = 0; s <= 12; ++s) {
                if (x)
                    t[g][s] = g <= 2 ? float(-164 + 6 * s) : float(137 - 6 * s);
                else
                    t[g][s] = g == 1 ? float(8 + 8 * s)
                        : g == 2     ? float(1 - 8 * s)
                        : g == 3     ? float(6.5 + 8 * s)
                                     : float(-0.5 - 8 * s);
            }
        }
        return t;
    }
};
inline DeclHexagonState Hexagon;

// owner: wheels (Show_Natal_House_Wheel, Show_VUZ_House_Wheel). One house wheel as a show
// computed it: everything the window wheels_small_geo_houses draws and tells, so that a
// repaint or a print draws one chart, whatever the current chart has become since (a chart
// file loaded, a date refused) and whatever the large wheels have staged.
struct HouseWheelChart {
    std::int16_t Houses_Chart_Kind = 0; // 0 natal, 1 natal with the second chart
    QString House_System; // the system whose cusps these are (Porphyry where the one chosen has none)
    std::array<double, 13> Wheel_Cusps {}; // slots 1..12 in wheel order (slot 1 = house 10)
    CodeArray Wheel_Long {}; // natal point p at p; the second chart's (kind 1) at Num_Points + p
    // House texts of the entries (10 characters each, as engine::houseLabels gives them):
    // House_Numbers (kind 0), or VUZ_Natal_House_Numbers then VUZ_Transit_House_Numbers.
    QString House_Labels;
    QString Long_Marks; // the natal geocentric motion marks, one character per point
    QString Geo_Opts; // the point selection the labels were made for (natal, then second chart)
    QStringList Chart_Header_Lines, Chart_Header_Lines_2; // lines 1..7; the second chart's: kind 1
};

// owner: wheels (the house wheel: the show routines and the window
// wheels_small_geo_houses). Click tables are indexed by point code.
struct HouseWheelState {
    std::int16_t Houses_Chart_Kind = 0; // 0 natal, 1 natal with the second chart
    std::int16_t Houses_Window_Open = 0; // 1 while wheels_small_geo_houses is loaded
    platform::ui::DrawSurface* House_Wheel_Target = nullptr;
    std::int16_t House_Wheel_Half_Width = 225; // S: half the horizontal extent
    std::int16_t Form_Is_Loading = 0;
    HouseWheelChart Shown; // the last show's chart, which the window's load takes
    CodeArray House_Glyph_Click_X {}, House_Glyph_Click_Y {}, House_Point_Angle {};
    // This paint's point glyphs and degrees so far (ink, units): the paper's placement keeps
    // them apart, and the spokes, drawn after them, clear of them.
    std::vector<QRectF> House_Label_Boxes;
    // This paint's cusp labels and house numbers (ink, units): the spokes stop short of
    // them too.
    std::vector<QRectF> House_Fixed_Label_Boxes;
};
inline HouseWheelState HouseWheel;

// owner: wheels. The information windows OutputD2 (point data, aspect data, symbolism)
// and Overflow belong to the interpretation windows, which stand above the wheels; they install these
// calls at start-up (interp::installInformationWindowHooks). Empty = nothing shown.
struct WheelInfoCalls {
    std::function<void()> openOutputD2; // load OutputD2 and show it
    std::function<void(const QString&)> showAspectData; // text of OutputD2's middle pane
    std::function<void()> setAspectDataCaption; // the caption that names the aspect data
    std::function<void(int)> displayPlanetSymbolism; // point code; > Num_Points: transit
    // Add_Output_Line then Show_Output_Lines (interp/InformationWindows.h): the line into
    // the data list and the list into OutputD2 (a page not written raises
    // platform::RuntimeError).
    std::function<void(const QString&)> writeOutputLine;
    // Add_Overflow_Line then Show_Overflow_Lines: the line into the overflow list and the
    // list into a fresh Overflow window.
    std::function<void(const QString&)> writeOverflowLine;
};
inline WheelInfoCalls InfoHooks;

// owner: wheels. The house wheel's "&View house eclipses/unions" and "View house VUZ
// eclipses/unions" open the union views by house, which stand above the wheels; they
// install these calls at start-up (unions::installUnionHooks). Empty = nothing opens.
struct UnionViewCalls {
    std::function<void()> openHouseUnions; // frmEclipses_houses
    std::function<void()> openHouseVUZUnions; // frmVUZEclipses_houses
};
inline UnionViewCalls UnionHooks;

} // namespace wheels
