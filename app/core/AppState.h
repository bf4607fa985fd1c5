#pragma once
// Shared state owned by the application shell: global defaults, capacities, body and
// name tables, settings values, folder paths and the message list, grouped by lifetime.
//
// owner: app. Each struct is one inline variable with default member initializers and
// the program's own field names.
#include <QString>
#include <QStringList>

#include <array>

namespace app {

// owner: app (start-up, main window, progress windows). Run-time flags shared by every
// window; MDIForm_Load gives them their start values. Flags documented True/False use
// -1/0 as the program's code expects; the others 0/1.
struct RunFlags {
    QString CRLF = QStringLiteral("\r\n");
    QString RTF_NewLine = QStringLiteral("\r\n\\par ");
    bool American_Date_Style = true;  // month-day order; always false in EuroCalvorin_Pro
    int Day_Month_Order = 0;          // 0 month-day, 1 day-month
    int Startup_Complete = 0;         // 1 once the first chart is shown; the hot keys act only then
    int Dialog_Cancelled = 0;         // 1 when the last file dialog was cancelled
    int Data_Load_Error = 0;          // set by the chart-file reader; skips the next recomputation
    int Interp_File_Choice = 0;       // 1..4: interpretation set chosen in the Interpretations menu
    QString Glyph_Font_Name = QStringLiteral("VeskGeo");
    QString Ephem_Directory = QStringLiteral("/veskeph");  // ephemeris folder, relative to the program folder
    int Ephem_Folder_Found = 0;
    int Ephem_1750_Loaded = 0;
    int TitleScreen_Continue = 0;      // the title window's button was pressed
    int Ephem_Files_Missing = 0;       // set by Load_Startup_Data; start-up then ends the program
    int Batch_Cancelled = 0;           // Cancel of frmStatus_with_Cancel
    int Midpoint_Build_Cancelled = 0;  // Cancel_me: -1 when pressed
    int Screen_Width_Px = 0;
    double Screen_Width_Px_Real = 0;
    long Main_Window_Height = 0, Main_Window_Width = 0;  // twips, after the screen fit
    int Time_Step_Direction = 1;       // +1 / -1 for Step_Chart_Time (hot keys)
};
inline RunFlags Run;

// owner: app (main window menus). Display state that the menu handlers set and the
// wheel painters and aspect grids read.
struct DisplayState {
    int Data_Mode = 1;           // 1, 2 natal longitudes / declinations; 8, 9 transit-to-natal
    int Crucial_Data_Mode = 1;
    int Aspect_Line_Mode = 0;    // 0..8, the "Select Line Angles" families
    int Show_Natal_Aspect_Lines = 0;
    int VUZ_Mode = 0;            // 1 while the two-chart wheel is shown
    QString Chart_Kind_Name = QStringLiteral("Natal");  // "Natal", "NatalTransit", "NatalBisect"
    int CW_View = 0;             // 1 while the full-screen wheel view is on
    int Chartwheel_Background_Toggle = 1;
    int Houses_Wheel_Background_Toggle = 1;
    int Small_Geo_Wheel_Background_Toggle = 1;
    int Small_Helio_Wheel_Background_Toggle = 1;
    int Sym_Geo_Wheel_Background_Toggle = 1;
    int Sym_Helio_Wheel_Background_Toggle = 1;
    int Blue_Planets_Shown = 0;  // -1 after "Display blue planets"
};
inline DisplayState Display;

}  // namespace app
