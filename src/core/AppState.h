#pragma once
// Shared state owned by the application shell: global defaults, capacities, body and
// name tables, settings values and the message list, grouped by lifetime.
//
// owner: app. Each struct is one inline variable with default member initializers and
// the program's own field names; `X = {}` resets it (a test fixture saves and restores it).
// The readers and writers of the files behind them are in core/ConfigFiles.h,
// core/SettingsFile.h and core/OptionsFile.h.
#include "core/Aspects.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <initializer_list>

namespace core {

// owner: app (start-up, main window, progress windows). Run-time flags shared by every
// window; MDIForm_Load gives them their start values. Flags documented True/False use
// -1/0 as the program's code expects; the others 0/1.
struct RunFlags {
    QString CRLF = QStringLiteral("\r\n");
    QString RTF_NewLine = QStringLiteral("\r\n\\par ");
    bool American_Date_Style = true; // month-day order; always false in EuroCalvorin_Pro
    int Day_Month_Order = 0; // 0 month-day, 1 day-month
    int Startup_Complete = 0; // 1 once the first chart is shown; the hot keys act only then
    int Interp_File_Choice = 0; // 1..4: interpretation set chosen in the Interpretations menu
    QString Glyph_Font_Name = QStringLiteral("VeskGeo");
    QString Ephem_Directory = QStringLiteral("/veskeph"); // ephemeris folder, relative to the program folder
    int TitleScreen_Continue = 0; // the title window's button was pressed
    int Ephem_Files_Missing = 0; // (Ephem_Load_Error) 1: Load_Startup_Data found group names without ephemeris files;
                                 // start-up then ends the program
    // Lines of the planet-group readers naming the entries they could not match; each
    // reader empties it first (Load_Startup_Data reports it).
    QString Group_Load_Messages;
    int Screen_Width_Px = 0;
    double Screen_Width_Px_Real = 0;
    long Main_Window_Height = 0, Main_Window_Width = 0; // twips, after the screen fit
    int Time_Step_Direction = 1; // +1 / -1 for Step_Chart_Time (hot keys)
    int PoF_Vertex_Toggle = -1; // -1: point 20 is the Part of Fortune; 0: the Vertex
    // 1 while a report window's load applies its stored place, so that its resize handler
    // stores nothing meanwhile (the other windows use chartdata's Form_Is_Loading).
    std::int16_t Text_Window_Resizing = 0;
    bool StartScale_Saved = false; // the settings file gave StartScale (the first wheel window keeps it)
};
inline RunFlags Run;

// owner: app (main window menus). Display state that the menu handlers set and the
// wheel painters and aspect grids read. The main window shows the menu items' ticks from
// the fields marked with an item's name and sets the field when the user chooses the item;
// their start values are the menu's design.
struct DisplayState {
    int Data_Mode = 1; // 1, 2 natal longitudes / declinations; 8, 9 transit-to-natal
    int Crucial_Data_Mode = 1;
    int Aspect_Line_Mode = 0; // 0..8, the "Select Line Angles" families
    bool Show_Natal_Aspect_Lines = false; // mnuVUZGeometricPatternLines (two-chart wheel only)
    bool Crucial_Planet_Colour = false; // mnuDataViewCrucialPlanets
    bool Crucial_Lines_Only = false; // mnuDataCommandCrucialLines
    bool Applying_Planets_View = false; // mnuDataViewOptionSolid (a hidden item)
    bool Wheel_Backgrounds_On = true; // mnuDataToggleBackgroundColor
    bool Long_Aspect_Lines = true; // mnuDataLongAspectLines
    bool DekLat_Aspect_Lines = true; // mnuDataDekLatAspectLines
    bool Variable_Lines = false; // mnuDataVariableLines
    bool All_Lines_Solid = false; // mnuDataDisplayAllAsSolid
    // mnuData1750EphemerisOption was chosen (the 1750 set is then in use, or was asked for
    // without an ephemeris folder): the item is ticked and cannot be chosen again.
    bool Ephem_1750_Chosen = false;
    // mnuInterpsDisplayEditPrintInterps can be chosen: once an interpretation set is
    // chosen, until the item is chosen (or a report asked for) without one.
    bool Interp_Reports_Item_Enabled = false;
    int VUZ_Mode = 0; // 1 while the two-chart wheel is shown
    QString Chart_Kind_Name = QStringLiteral("Natal"); // "Natal", "NatalTransit", "NatalBisect"
    int CW_View = 0; // 1 while the full-screen wheel view is on
    int Chartwheel_Background_Toggle = 1;
    int Houses_Wheel_Background_Toggle = 1;
    int Small_Geo_Wheel_Background_Toggle = 1;
    int Small_Helio_Wheel_Background_Toggle = 1;
    int Sym_Geo_Wheel_Background_Toggle = 1;
    int Sym_Helio_Wheel_Background_Toggle = 1;
    int Blue_Planets_Shown = 0; // -1 after "Display blue planets"
    int Exact_Aspects_On = 0; // 1 while InputD's "Exact" box is ticked (set by CalculateCharts and the box)
};
inline DisplayState Display;

// ---- Capacities and fixed values (never change while the program runs) ----

inline constexpr int Num_Points = 53; // highest chart point; upper bound of every per-point array
inline constexpr int Num_Core_Points = 20; // fixed points; 21 to Num_Points are extra bodies and midpoints
// Fixed points that the computations treat apart. Points 1 to Juno_Point are bodies of the
// ephemeris tables; the three angles after them are computed from the chart's houses.
inline constexpr int Sun_Point = 1; // with the Moon, the Node and the angles: no heliocentric position
inline constexpr int Moon_Point = 4;
inline constexpr int Saturn_Point = 7;
inline constexpr int Earth_Point = 11; // no geocentric position
inline constexpr int Chiron_Point = 12;
inline constexpr int Node_Point = 13;
inline constexpr int Juno_Point = 17; // the last body of the ephemeris tables
inline constexpr int Ascendant_Point = 18; // the angles: Ascendant, MC, and point 20, the Part of
inline constexpr int MC_Point = 19; // Fortune or the Vertex as PoF_Vertex_Toggle says
inline constexpr int PoF_Vertex_Point = 20;
constexpr bool isAnglePoint(int point)
{
    return point >= Ascendant_Point && point <= PoF_Vertex_Point;
}
// Points without a position in a frame: the Earth geocentrically; the Sun, the Moon, the
// Node and the angles heliocentrically.
constexpr bool noPositionIn(int point, bool helio)
{
    return helio ? point == Sun_Point || point == Moon_Point || point == Node_Point || isAnglePoint(point)
                 : point == Earth_Point;
}
inline constexpr int Num_Ephem_Body_Entries = 35; // entries 1..35 of the ephemeris body tables
inline constexpr std::int32_t Num_Ephem_Days = 109574; // upper day index of the day arrays (both sets)
inline constexpr std::int32_t Num_Ephem_Days_1750 = 54786; // 1 Jan 1750 .. 31 Dec 1899
inline constexpr std::int32_t Num_Ephem_Days_1900 = 54788; // 1 Jan 1900 .. 1 Jan 2050
inline constexpr int Ephem_Read_Mode = 5; // day files are read as binary day records
inline constexpr int Num_Ephem_Bodies
    = 3; // daily values an interpolating lookup takes round an instant (Interp_Sample_Count)
inline constexpr int Ephem_Sample_Offset
    = 1; // ... starting this many days before the instant's day (Interp_Half_Width, Regression_Half_Window)
inline constexpr int Max_Synch_Files = 20; // entries of a synchronization run's group-file list
inline constexpr int Max_Symbol_Entries = 250; // entries looked up per list of a symbol table (Natal_Interp_Limit)
inline constexpr int Database_Kind_Count = 24; // entries of Database_Kind_Names
inline constexpr int Num_Options_Values = 60; // entries of the options number file

// A colour value as the program stores it: 0x00BBGGRR.
constexpr std::uint32_t colourValue(int red, int green, int blue)
{
    return std::uint32_t(red) | (std::uint32_t(green) << 8) | (std::uint32_t(blue) << 16);
}
inline constexpr std::uint32_t Red_Colour = colourValue(200, 0, 0);
inline constexpr std::uint32_t Green_Colour = colourValue(0, 200, 0);
inline constexpr std::uint32_t Blue_Colour = colourValue(0, 0, 200);
inline constexpr std::uint32_t Light_Blue_Colour = colourValue(0, 0, 255); // palette colour 9
inline constexpr std::uint32_t Light_Blue_Colour_2 = Light_Blue_Colour;
inline constexpr std::uint32_t Light_Blue_Colour_3 = Light_Blue_Colour;
inline constexpr std::uint32_t Light_Green_Colour = colourValue(0, 255, 0); // palette colour 10
inline constexpr std::uint32_t Lavender_Colour = colourValue(128, 128, 255);

// ---- Global defaults (Set_Global_Defaults; arrays.txt changes the two capacities) ----

// owner: app; set by Set_Global_Defaults and Read_Arrays_File at start-up; read by every
// subsystem. The union-view values are the union windows' defaults (they may change them).
// The aspects an aspect list holds at most until arrays.txt says otherwise.
inline constexpr int Default_Num_Aspects = 1500;

struct GlobalDefaults {
    QString Version_Text = QStringLiteral("8.222"); // (Program_Version)
    int Num_Aspects = Default_Num_Aspects; // last slot of every aspect result array
    int num_synchs_syms_allowed_in_array = 1000; // size of the synchronization/symmetry result arrays

    // Wheel and view constants
    int Small_Wheel_Scale = 4;
    int Duo_Wheel_Font_Size = 10; // (Duo_Glyph_Font_Max)
    int Duo_Wheel_Small_Font_Size = 7; // (Duo_Degree_Font_Size)
    int Union_View_Width = 6640; // twips (Union_Pic_Width)
    int Union_View_Height = 6627; // twips (Union_Pic_Height)
    int Union_View_Extra_Width = 400; // twips (Union_Pic_Margin)
    float Union_Scale = 23.45f; // declination scale of the union plane (Max_Declination, Obliquity)
    float Union_Offset_1 = 5.0f; // x offset of the union plane (Plane_Offset_X, Union_Long_Margin)
    float Union_Offset_2 = 5.0f; // y offset of the union plane (Plane_Offset_Y, Union_Lat_Margin)
    float Union_Find_Limit_1 = 14.14f; // longitude orb of the union search (Union_Long_Orb)
    float Union_Find_Limit_2 = 14.14f; // longitude radius of a large union perimeter (Perimeter_Long_Radius)
    float Union_Find_Wide_Step_1 = 7.77f; // declination orb of the union search (Union_Decl_Orb)
    float Union_Find_Wide_Step_2 = 7.77f; // declination radius of a large union perimeter (Perimeter_Decl_Radius)
    float Union_Find_Fine_Step_1 = 1.414f; // latitude orb of the union search (Union_Lat_Orb)
    float Union_Find_Fine_Step_2 = 1.414f; // latitude radius of a large union perimeter (Perimeter_Lat_Radius)
    int Aspect_Graph_Offset = 20;
    int StarScope_Angle_Limit = 45; // degrees (StarScope_Decl_Limit)

    // Texts and tables
    QString Error_Message_Separator = QStringLiteral("*=?");
    // Database kinds 1..24: "NFL", "NBA", "MLB", "NHL", "FTD", then "DBase6" .. "DBase24".
    std::array<QString, Database_Kind_Count + 1> Database_Kind_Names = defaultDatabaseKindNames();
    // Last line of the planet priority files this program writes (contains no "=").
    QString File_Notice_Line = QStringLiteral("Written by Calvorin Pro: planet priorities, one weight per line.");
    // Contact text printed at the foot of print-outs.
    QString Contact_Line = QStringLiteral("Calvorin Pro astrology workbench");
    // Alphabets of the text scramblers: each an ordering of A-Z, a-z, 0-9, "+" and "-".
    // Scrambler_Alphabets serve the lesson, notes, database and search files;
    // Interp_Alphabets the interpretation texts. Changing one makes files scrambled with it unreadable.
    std::array<QString, 25> Scrambler_Alphabets = defaultScramblerAlphabets();
    std::array<QString, 6> Interp_Alphabets = defaultInterpAlphabets();
    // The 192 decimal digits both scramblers shift by (the leading ones replaced by a
    // file's seed). Fixed for good: changing a digit makes every scrambled file unreadable.
    QString Scrambler_Key = QStringLiteral(
        "127558209792504986843897061837787013870371106380566971790354567594210020047017574230053172064386"
        "423916524857479699764334461867972726526396492868827607582114823260618801977709975496085388493359");
    // The entry of Interp_Alphabets the shipped interpretation files are scrambled with.
    int Interp_Alphabet_Index = 0;

    static std::array<QString, Database_Kind_Count + 1> defaultDatabaseKindNames();
    static std::array<QString, 25> defaultScramblerAlphabets();
    static std::array<QString, 6> defaultInterpAlphabets();
};
inline GlobalDefaults Config;

// ---- Point and body tables ----

// owner: app; filled at start-up (`Tables = {}` gives every table its start contents).
// Afterwards only Planet_Names changes: entry 20 by the Part of Fortune/Vertex toggle,
// entries 21 on by the installer of the chosen extra bodies; Planet_Abbrevs is built by
// Make_Planet_Abbrevs. All other tables are only read. Slot 0 of every table is empty.
struct PointTables {
    // Lower-case point names: 1 "sun" .. 19 "mc " (with its trailing blank), 20 "partf"
    // or "vertex", 21..53 "unused" until extra bodies are installed there.
    std::array<QString, Num_Points + 1> Planet_Names = defaultPlanetNames();
    // Points in use: 21 plus the extra bodies installed at 21 .. Num_Bodies - 1.
    std::int16_t Num_Bodies = 21;
    // Short abbreviation of each point (empty until Make_Planet_Abbrevs runs).
    std::array<QString, Num_Points + 1> Planet_Abbrevs {};

    // The ephemeris bodies 1..35 in the body order of the ephemeris files: name, glyph
    // letter of the glyph font, two-letter code and mark. A midpoint body is coded by the
    // first body's glyph, the second body's code, the first body's mark and "mp".
    std::array<QString, Num_Ephem_Body_Entries + 1> Ephem_Body_Names { "", "Saturn", "Jupiter", "Sun", "Earth",
        "Mercury", "Venus", "Moon", "Node", "Mars", "Ceres", "Pallas", "Vesta", "Juno", "Chiron", "Uranus", "Neptune",
        "Pluto", "Sedna", "Ixion", "Orcus", "Peleus", "Quaoar", "UB313", "Varuna", "Amor", "Diana", "Eros", "Hidalgo",
        "Icarus", "Lilith", "Pandora", "Psyche", "Sappho", "Toro", "Urania" };
    std::array<QString, Num_Ephem_Body_Entries + 1> Ephem_Body_Glyphs { "", "h", "j", "s", "e", "y", "v", "l", "d", "m",
        "c", "x", "a", "o", "k", "u", "n", "p", "z", "i", "r", "g", "q", "b", "w", "1", "2", "3", "4", "f", "5", "6",
        "7", "8", "9", "t" };
    std::array<QString, Num_Ephem_Body_Entries + 1> Ephem_Body_Codes { "", "hh", "jp", "su", "ea", "me", "ve", "mo",
        "nn", "ma", "cs", "pa", "vt", "jo", "ki", "ur", "ne", "pl", "sd", "ix", "or", "pe", "qu", "ub", "va", "am",
        "di", "er", "hi", "ic", "li", "pn", "ps", "fo", "to", "ua" };
    std::array<QString, Num_Ephem_Body_Entries + 1> Ephem_Body_Marks { "", "--", "++", "++", "++", "++", "++", "++",
        "__", "++", "+-", "__", "__", "+-", "++", "++", "++", "++", "__", "__", "__", "__", "__", "__", "__", "__",
        "__", "__", "__", "__", "__", "__", "__", "__", "__", "__" };

    // File-name stems of the ephemeris workshop and their index maps into the body tables
    // (by other names: Core_Body_Abbrevs, New_Body_Abbrevs/New_Body_Index,
    // Group_One_Abbrevs/Group_One_Index, Point_Abbrevs).
    std::array<QString, 18> Planet_File_Stems { "", "Sat", "Jup", "Sun", "Ear", "Mer", "Ven", "Moo", "Nod", "Mar",
        "Cer", "Pal", "Ves", "Jun", "Chi", "Ura", "Nep", "Plu" };
    std::array<QString, 8> Outer_Body_File_Stems { "", "Sed", "Ixi", "Orc", "Pel", "Qua", "UB3", "Var" };
    std::array<std::int16_t, 18> Outer_Body_Index { 0, 18, 19, 20, 21, 22, 23, 24 };
    std::array<QString, 12> Asteroid_File_Stems { "", "Amo", "Dia", "Ero", "Hid", "Ica", "Lil", "Pan", "Psy", "Sap",
        "Tor", "Uia" };
    std::array<std::int16_t, 12> Asteroid_Body_Index { 0, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35 };
    // Stems by chart point 1..17.
    std::array<QString, 18> Point_File_Stems { "", "Sun", "Mer", "Ven", "Moo", "Mar", "Jup", "Sat", "Ura", "Nep", "Plu",
        "Ear", "Chi", "Nod", "Cer", "Pal", "Ves", "Jun" };

    // Body codes of the binary ephemeris tables (index = the tables' body number, from 0).
    std::array<QString, 20> Point_Codes_Upper { "SUN", "MOO", "MER", "VEN", "EAR", "MAR", "JUP", "SAT", "URA", "NEP",
        "PLU", "CHI", "ASC", "MID", "VTX", "NOD", "CER", "PAL", "JUN", "VES" };

    // Asteroid names (entry k is drawn by glyph-font character 215 + k) and their codes.
    std::array<QString, 23> Asteroid_Names { "aphrodite", "apollo", "artemis", "athene", "bacchus", "demeter", "diana",
        "dionysus", "epimetheus", "eros", "hebe", "hera", "heracles", "hestia", "leda", "minerva", "minos", "pan",
        "pandora", "persephone", "poseidon", "prometheus", "zeus" };
    std::array<QString, 23> Asteroid_Codes { "AP", "AO", "AR", "AT", "BA", "DE", "DI", "DS", "EP", "ER", "HE", "HA",
        "HS", "HT", "LE", "MI", "MS", "PN", "PD", "PE", "PO", "PR", "ZE" };

    // Three capital letters per sign: sign k at characters 3k-2 .. 3k (1-based).
    QString Sign_Abbrevs = QStringLiteral("ARITAUGEMCANLEOVIRLIBSCOSAGCPRAQUPIS");
    std::array<QString, 13> Sign_Abbrevs_Lower { "", "ari", "tau", "gem", "can", "leo", "vir", "lib", "sco", "sag",
        "cap", "aqu", "pis" };
    // 13 fields of four characters: houses 10, 11, 12, 1, .., 9, then a blank field
    // (House_Number_Texts).
    QString House_Names_Text = QStringLiteral("10TH11TH12TH 1ST 2ND 3RD 4TH 5TH 6TH 7TH 8TH 9TH    ");
    // Angle in degrees by aspect code (core/Aspects.h).
    std::array<std::int16_t, 17> Aspect_Angles = Aspect_Angle_Table;
    // Aspect names and their codes for the interpretation windows (Aspect_Key_Names, Aspect_Key_Codes).
    std::array<QString, 14> Aspect_Names_Upper { "", "CONJUNCT", "SEMI-SEXTILE", "SEMI-SQ", "SEXTILE", "QUINTILE",
        "SQUARE", "TRINE", "SESQ", "BI-QUINTILE", "QUINCUNX", "OPPOSITION", "PARALLEL", "CONTRA-PARALLEL" };
    std::array<QString, 14> Aspect_Name_Codes { "", "000", "030", "045", "060", "072", "090", "120", "135", "144",
        "150", "180", "011", "-011" };
    std::array<QString, 18> Aspect_Angle_Codes { "", "000", "030", "060", "090", "120", "150", "180", "072", "144",
        "045", "135", "036", "040", "032", "051", "par", "c.p" };

    // Wheel layout: base angle of sign/house k (180 + 30(k-1) + 2, below 360; House_Start_Angle,
    // House_Sector_Start, House_Arc_Start), and the drawing
    // positions of text line k = 0..12 in the four corners around the wheel.
    std::array<std::int16_t, 13> Sign_Base_Angles { 0, 182, 212, 242, 272, 302, 332, 2, 32, 62, 92, 122, 152 };
    std::array<float, 13> Corner_Text_X1 = cornerTable(-164, 6), Corner_Text_Y1 = cornerTable(8, 8);
    std::array<float, 13> Corner_Text_X2 = cornerTable(-164, 6), Corner_Text_Y2 = cornerTable(1, -8);
    std::array<float, 13> Corner_Text_X3 = cornerTable(137, -6), Corner_Text_Y3 = cornerTable(6.5f, 8);
    std::array<float, 13> Corner_Text_X4 = cornerTable(137, -6), Corner_Text_Y4 = cornerTable(-0.5f, -8);

    static std::array<QString, Num_Points + 1> defaultPlanetNames();
    // start + step * k for k = 0..12
    static constexpr std::array<float, 13> cornerTable(float start, float step)
    {
        std::array<float, 13> t {};
        for (int k = 0; k <= 12; ++k)
            t[k] = start + step * float(k);
        return t;
    }
};
inline PointTables Tables;

// ---- Print-out heading (infoforprintout.txt) ----

// owner: app; read at start-up by Read_Printout_Info_File, rewritten by the heading dialog.
struct PrintoutInfo {
    QString Printout_Heading_1;
    QString Printout_Heading_2;
    QString Printout_Heading_3;
    QString Printout_Heading_Text; // further lines, each followed by CR LF
};
inline PrintoutInfo Printout;

// ---- Message list (errormsg.txt) ----

// owner: app; read once at start-up by Read_Error_Message_File.
struct MessageList {
    // Message k is element k (from 1); element 0 and one spare element at the end are empty.
    QStringList Error_Messages { QString(), QString() };
    int Error_Message_Count = 0;
};
inline MessageList Messages;

// ---- Settings file (Calvorin_Pro.INI) ----

// owner: app; set by Read_INI_File at start-up (defaults first, then the file), written
// by Write_INI_File at exit; read and changed by the windows and commands of every
// subsystem. Each field is named like its key. The defaults that depend on the program
// folder or today's date are empty/0 here and set by the reader (setSettingsDefaults).
// Window places are in twips (Top, Left, Height, Width); store them with storeWindowPlace,
// which clamps to the field's range (16 bits, or 32 for the small wheels).
struct SettingsValues {
    double FontSize = 8.5;
    double FontBold = 0;
    double FontItalic = 0;
    std::int16_t StartScale = 287; // large chart wheels
    std::int16_t StartScale_sgl = 287; // small geocentric wheel
    std::int16_t StartScale_shl = 287; // small heliocentric wheel
    std::int16_t StartScale_sgl_sym = 287; // read only (never written)
    std::int16_t StartScale_shl_sym = 287; // read only (never written)

    std::int16_t DataGrdLongAspectsTop = 5985, DataGrdLongAspectsLeft = 6720, DataGrdLongAspectsHeight = 2655,
                 DataGrdLongAspectsWidth = 7215;
    std::int16_t DataGrdDeclAspectsTop = 8640, DataGrdDeclAspectsLeft = 6720, DataGrdDeclAspectsHeight = 2655,
                 DataGrdDeclAspectsWidth = 7215;
    std::int16_t CrucialDataGrdLongAspectsTop = 675, CrucialDataGrdLongAspectsLeft = 6720,
                 CrucialDataGrdLongAspectsHeight = 2655, CrucialDataGrdLongAspectsWidth = 7215;
    std::int16_t CrucialDataGrdDeclAspectsTop = 3330, CrucialDataGrdDeclAspectsLeft = 6720,
                 CrucialDataGrdDeclAspectsHeight = 2655, CrucialDataGrdDeclAspectsWidth = 7215;
    std::int16_t DataGrdAspectsTop = 8640, DataGrdAspectsLeft = 6720, DataGrdAspectsHeight = 2655,
                 DataGrdAspectsWidth = 7215;
    std::int16_t DataGrdMidpointAspectsTop = 8640, DataGrdMidpointAspectsLeft = 6720,
                 DataGrdMidpointAspectsHeight = 7680, DataGrdMidpointAspectsWidth = 5820;
    std::int16_t display_db_gridTop = 5380, display_db_gridLeft = 5720, display_db_gridHeight = 4965,
                 display_db_gridWidth = 9675;
    std::int16_t frmDisplayArabicPartsTop = 1000, frmDisplayArabicPartsLeft = 0, frmDisplayArabicPartsHeight = 2655,
                 frmDisplayArabicPartsWidth = 4670;
    std::int16_t frmDisplayVOCTop = 1600, frmDisplayVOCLeft = 0, frmDisplayVOCHeight = 2655, frmDisplayVOCWidth = 4670;
    std::int16_t Data0Top = 4640, Data0Left = 0, Data0Height = 2655, Data0Width = 8670;
    std::int16_t frmDisplaySynchInterpsTop = 4640, frmDisplaySynchInterpsLeft = 0, frmDisplaySynchInterpsHeight = 2655,
                 frmDisplaySynchInterpsWidth = 8670;
    std::int16_t Data1Top = 4640, Data1Left = 2000, Data1Height = 2655, Data1Width = 8670;
    std::int16_t DataOutput2Top = 8640, DataOutput2Left = 0, DataOutput2Height = 2655, DataOutput2Width = 11355;
    std::int16_t DataOutput3Top = 8640, DataOutput3Left = 2000, DataOutput3Height = 2655, DataOutput3Width = 11355;
    std::int16_t frmResearchNotesTop = 1600, frmResearchNotesLeft = 60, frmResearchNotesHeight = 2655,
                 frmResearchNotesWidth = 5850;
    std::int16_t frmLessonDisplayTop = 4600, frmLessonDisplayLeft = 60, frmLessonDisplayHeight = 2655,
                 frmLessonDisplayWidth = 5850;
    // The small wheels keep their places in 32 bits: a window on a second screen lies beyond
    // 32767 twips and is saved where it stands.
    std::int32_t wheels_small_sym_geoTop = 620, wheels_small_sym_geoLeft = 0, wheels_small_sym_geoHeight = 5760,
                 wheels_small_sym_geoWidth = 5760;
    std::int32_t wheels_small_sym_helioTop = 620, wheels_small_sym_helioLeft = 5760,
                 wheels_small_sym_helioHeight = 5760, wheels_small_sym_helioWidth = 5760;
    std::int16_t wheels_small_geo_housesTop = 620, wheels_small_geo_housesLeft = 0,
                 wheels_small_geo_housesHeight = 9900,
                 wheels_small_geo_housesWidth = 11400; // large enough for every label to be legible
    std::int32_t wheels_small_geoTop = 620, wheels_small_geoLeft = 0, wheels_small_geoHeight = 5760,
                 wheels_small_geoWidth = 5760;
    std::int32_t wheels_small_helioTop = 620, wheels_small_helioLeft = 5760, wheels_small_helioHeight = 5760,
                 wheels_small_helioWidth = 5760;
    std::int16_t natal_interpsTop = 8640, natal_interpsLeft = 1000, natal_interpsHeight = 2655,
                 natal_interpsWidth = 11355;

    QString OutputNameFilePivotFile;
    QString InterpsFileParsedPathName; // default: program folder + "/interps"
    QString OutputNameFileLongitudeReport;
    QString OutputNameFileDeclinationReport;
    // Point selections: 106 characters "0"/"1", natal points 1..53 then transit 54..106.
    QString Blue_Opts = defaultOpts({});
    QString Geo_Opts = defaultOpts({ 1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12 });
    std::int16_t GeoGroup = 1; // always written as 1
    QString Synch_Opts = defaultOpts({ 3, 9, 10, 12 });
    QString Crucial_Opts = defaultOpts({ 3, 9, 10, 12 });
    std::int16_t CrucialGroup = 1; // always written as 1
    std::int16_t SynchGroup = 1; // read only (never written)
    QString OutputNameFileOPT;
    QString OutputNameFile_GeoOpt; // written as program folder + "/group1.sel"
    QString OutputNameFile_Crucial; // written as program folder + "/group1.cru"
    QString OutputNameFile_SynchOpt; // written as program folder + "/group1.syn"
    QString OutputNameFile_SynchPP; // written as program folder + "/GeneralUse.ord"
    QString OutputNameFile_BlueOpt; // read only; the defaults leave it as it is
    std::int16_t StartMonth = 1;
    std::int16_t StartDay = 1;
    std::int16_t StartYear = 2000;
    std::int16_t EndMonth = 0; // default: today's month
    std::int16_t EndDay = 0; // default: today's day
    std::int16_t EndYear = 0; // default: today's year
    QString OutputNameFileAspectarianFile;
    QString OutputNameFileRESEARCH;
    QString OutputNameFileDBASE_LESSONS;
    float TimeOrbValue = 3;
    std::int32_t data_input_background_color = colourValue(192, 192, 192);
    std::int16_t TimeOrbFilter_days = 3;
    std::int16_t TimeOrbFilter_hours = 0;
    std::int16_t TimeOrbFilter_minutes = 0;
    QString FIXFileParsedPathName; // default: program folder
    QString UNVFileParsedPathName; // default: program folder
    QString ZARAZAZU_EPHEMSParsedPathName; // default: program folder
    // The workshop's data folder (ending in "/"), empty until the workshop is opened in the
    // run; written under "DataDirectory=". The reader puts that key's value into
    // Saved_DataDirectory (Start_Data_Directory), where the workshop starts (default:
    // program folder + "/").
    QString DataDirectory;
    QString Saved_DataDirectory;
    QString BINARYFileParsedPathName; // default: program folder + "/binary_ephems"
    QString MergedBINARYFileParsedPathName; // default: program folder + "/merged_binary_ephems"
    QString OutputNameFileFIXFile;
    QString FIXED_BINARYFileParsedPathName; // default: program folder + "/fixed_binary"
    QString FIXED_ASCIIFileParsedPathName; // default: program folder + "/fixed_ascii"
    std::int16_t width_of_aspect_lines = 2;
    std::int16_t width_of_circle = 1;
    std::int16_t width_of_hexagon = 2;
    std::int16_t width_of_conjunction = 12;
    // Access code of the "Print line width" command (empty by default).
    QString LineWidthCode;
    // Planet-priority group in use; set to 1 by the reader, no key of its own.
    std::int16_t Priority_Group = 1;

    // A selection string with "1" at the given natal points and at the same transit points.
    static QString defaultOpts(std::initializer_list<int> points);
};
inline SettingsValues Settings;

// ---- Options number file (OPTIONS.DAT) ----

// owner: chart data entry (kept here so that the engine and the wheel painters read it
// without the window layer); filled once at start-up by Read_Options_File. Entry k is
// line k of the file; entry 0 stays 0.
struct OptionsState {
    std::array<float, Num_Options_Values + 1> Options_Values = defaultOptionsValues();

    static std::array<float, Num_Options_Values + 1> defaultOptionsValues();
};
inline OptionsState Options;

} // namespace core
