#pragma once
// The engine's state and the shapes of a chart pair, grouped by lifetime: the loaded
// ephemeris, the hooks, and the structs a chart pair is made of (default member
// initializers, the program's own field names). The pair the windows show, the current
// chart, is the windows' own.
//
// owner: engine. Written by the engine's procedures; read by every subsystem.
#include "core/AppState.h"
#include "engine/ChartRequest.h"
#include "engine/ComputationModes.h"
#include "engine/DayArray.h"
#include "engine/EngineError.h"
#include "engine/Ephemeris.h"
#include "engine/Obliquity.h"

#include <QString>
#include <QStringList>
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

// Calls from the engine up into windows: the start-up title, the 1750 loader's notice
// window and the busy pointer (six callable slots). The UI layer installs them; an empty
// hook means the step does nothing (or takes the default named beside it).
struct Hooks {
    // Caption of the start-up title window's button (TitleScreen.cmdOK), shown at once.
    std::function<void(const QString& caption)> titleStep;
    // The notice window Eph1750 of the day-file loaders: load it (an open one is unloaded
    // first; it shows itself, modeless), set its caption, set its Label1 (opening the
    // window when it is not open) and show the text at once, unload it.
    struct NoticeWindow {
        std::function<void()> load;
        std::function<void(const QString& caption)> caption;
        std::function<void(const QString& text)> label;
        std::function<void()> unload;
    };
    NoticeWindow eph1750;
    // Mouse pointer: true = hourglass, false = back to the default.
    std::function<void(bool busy)> hourglass;
};
inline Hooks hooks;

// The hourglass pointer for the length of a scope, through hooks.hourglass (the engine
// links no widgets): on when made, back off when it goes, on every way out.
struct BusyPointer {
    BusyPointer()
    {
        if (hooks.hourglass)
            hooks.hourglass(true);
    }
    ~BusyPointer()
    {
        if (hooks.hourglass)
            hooks.hourglass(false);
    }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
};

// A chart pair's moments and places as typed. Clock times and places are packed (hours +
// minutes/100, degrees + minutes/100), West and North positive.
struct ChartInput {
    std::int16_t Natal_Year = 0, Natal_Month = 0, Natal_Day = 0;
    float Natal_Hour = 0; // 12-hour clock, packed
    QString Natal_AMPM; // "A.M." or "P.M."
    float Natal_TZ = 0; // decimal hours, positive west
    float Natal_Longitude = 0, Natal_Latitude = 0;
    QString Natal_EastWest, Natal_NorthSouth;

    std::int16_t Transit_Year = 0, Transit_Month = 0, Transit_Day = 0;
    float Transit_Hour = 0;
    QString Transit_AMPM;
    float Transit_TZ = 0;
    float Transit_Longitude = 0, Transit_Latitude = 0;
    QString Transit_EastWest, Transit_NorthSouth;
};

// The zodiac the sidereal window holds. Sidereal_On: True = -1. SVP_Selected: the window's
// option "SVP (Sidereal Vernal Point)" (true) or "True Ayanamsa" (false); SVP, the window's
// design default, while it is closed.
struct SiderealMode {
    std::int16_t Sidereal_On = 0;
    bool SVP_Selected = true;
};

// Results of Calc_Chart_Angles, Calc_Part_Of_Fortune and Calc_Angle_Declinations: the
// chart computed last (natal or transit) except the Natal_-only copies, which only a
// natal pass writes. Angles in degrees unless marked radians.
struct ChartAngles {
    double Chart_JD = 0;
    double Natal_JD = 0, Transit_JD = 0;
    double Day_Fraction = 0, Natal_Day_Fraction = 0, Transit_Day_Fraction = 0;
    double Julian_Centuries = 0;
    double Chart_RAMC = 0; // radians
    double Chart_Obliquity = 0; // degrees
    double Chart_Obliquity_Neg = 0; // -obliquity, radians
    double Natal_MC = 0, Natal_Asc = 0, Natal_Vertex = 0;
    QString Sidereal_Time_Text;
    double SVP_Offset = 0, True_Ayanamsa = 0;
    double Natal_RAMC = 0, Natal_Obliquity_Neg = 0; // radians, natal pass only
    double Natal_Asc_Tropical = 0, Natal_MC_Tropical = 0;
    double Chart_Latitude_Abs = 0, Chart_Longitude_Abs = 0; // packed
    QString Chart_NorthSouth;

    double Natal_PartOfFortune = 0;
    double Natal_Asc_Decl = 0, Natal_MC_Decl = 0, Natal_Vertex_Decl = 0, Natal_PartOfFortune_Decl = 0;
    QString Angle_Decl_Flags; // "r"/"f" for the Ascendant, the MC and point 20
};

// The text of the last date conversion made anywhere in the program ("mm/dd/yyyy" or
// "dd/mm/yyyy"), which the ephemeris table window puts into its start box when it opens.
struct DateConversion {
    QString Date_Text;
};

// The house system in use and the cusps of Calc_House_Cusps. House_Cusps slot d holds the
// cusp of house ((d + 8) mod 12) + 1 (slot 1 = house 10, slot 4 = house 1);
// House_Cusps_Numbered slot h holds house h, tropical.
struct HouseState {
    QString House_System = QStringLiteral("Placidus");
    std::array<double, 14> House_Cusps {};
    std::array<double, 14> House_Cusps_Numbered {};
    QString House_Labels; // 10 characters per point: house number, then " HOUSE"
};

// The positions of a chart pair, degrees, one slot per point (slot 0 unused); longitudes
// already multiplied by the chart's harmonic and reduced to 0..360. Only the points
// selected for a chart are rewritten by a run.
struct ChartResults {
    std::array<double, core::Num_Points + 1> Natal_Geo_Long {}, Natal_Geo_Decl {}, Natal_Helio_Long {},
        Natal_Helio_Lat {};
    std::array<double, core::Num_Points + 1> Transit_Geo_Long {}, Transit_Geo_Decl {}, Transit_Helio_Long {},
        Transit_Helio_Lat {};
};

// What one chart computation leaves beside the positions. Marker texts hold one character
// per point (index point - 1); label texts 10 per point.
struct ChartRunState {
    std::int16_t Natal_Harmonic = 1, Transit_Harmonic = 1; // at least 1
    std::int16_t Veskian_Lens_Number = 12; // at least 1
    QString Natal_Chart_Name, Transit_Chart_Name;
    QString Natal_Geo_Retro_Flags, Natal_Helio_Retro_Flags, Transit_Geo_Retro_Flags; // "R" or " "
    QString Natal_Geo_Decl_Flags, Transit_Geo_Decl_Flags, Natal_Helio_Lat_Flags,
        Transit_Helio_Lat_Flags; // "r" rising, "f" falling, " "
    QString House_Numbers; // house labels of the natal geocentric pass
    QString Natal_Helio_House_Labels; // house labels of the natal heliocentric pass
    QString Natal_Sidereal_Time_Text, Transit_Sidereal_Time_Text;
    std::int16_t Within_Time_Done = 0;
    // The orbs of the aspect searches and their classifiers, from the chart's request.
    AspectOrbs Orbs;
    // The aspects an aspect list holds at most, from its request (the exact-time searches
    // take the longitude aspect function of the codes below its last slot).
    int Aspect_Capacity = core::Default_Num_Aspects;
    // The zodiac the pair was computed in, from its request: what the headings of its
    // wheels and reports say ("Sidereal"), whatever the sidereal window holds meanwhile.
    Zodiac Chart_Zodiac;
    std::uint32_t Veskian_Lens_Colour = core::colourValue(160, 80, 255);
    std::uint32_t Quintile_Colour = core::colourValue(251, 9, 81);
    // Entries 0..7, filled by the wheel set-ups.
    QStringList Chart_Header_Lines = QStringList(8), Chart_Header_Lines_2 = QStringList(8);
    // The out-of-range and list-cut messages are said once per computation.
    bool Range_Message_Shown = false, Aspect_List_Cut_Shown = false;
};

// The progression and solar-arc modes. True = -1.
struct PredictiveMode {
    std::int16_t Progressions_On = 0;
    std::int16_t Progressed_Chart = 0;
    double Progression_Base_JD = 0, Progression_Target_JD = 0;
    std::int16_t Solar_Arc_On = 0;
    float Solar_Arc_Geo = 0, Solar_Arc_Helio = 0;
};

// The aspects of a chart pair's twelve searches. One family is four parallel arrays, slots
// 0..Num_Aspects: Planet1 (in TN families the transit point), Planet2, AspCode (2
// conjunction, 3 sextile, 4 square, 5 trine, 6 opposition, 8 semi-sextile, 11 quincunx, 14
// quintile, 16 biquintile; 7 parallel, 18 contra-parallel) and Orb (degrees from exact, +
// applying, - separating). Aspects stand from slot 0 without gaps; every later slot is 0,
// and the last slot always is. The program's names map as NN_Long_Planet1 =
// Aspects.NN_Long.Planet1 ... TT_HLat_Orb = Aspects.TT_HLat.Orb (NN natal-natal, TN
// transit-natal, TT transit-transit; Long, Decl geocentric, HLong, HLat heliocentric).
struct AspectFamily {
    std::vector<double> Planet1, Planet2, AspCode, Orb;
    // Aspects stored (the slots before the first empty one), kept by the search and by
    // clearAspectFamily; code that writes the columns itself sets it too.
    int stored = 0;
    int count() const { return stored; }
};
struct AspectResults {
    AspectFamily NN_Long, NN_Decl, NN_HLong, NN_HLat;
    AspectFamily TN_Long, TN_Decl, TN_HLong, TN_HLat;
    AspectFamily TT_Long, TT_Decl, TT_HLong, TT_HLat;
};

// The midpoints of a chart pair. Point x point tables; entry (i, j) = entry (j, i); the
// diagonal and pairs with an unselected point keep what an earlier run left.
using MidpointTable = std::array<std::array<double, core::Num_Points + 1>, core::Num_Points + 1>;
struct MidpointTables {
    MidpointTable Natal_Geo_Long_Midpoints {}, Natal_Geo_Decl_Midpoints {}, Natal_Helio_Long_Midpoints {},
        Natal_Helio_Lat_Midpoints {};
    MidpointTable Transit_Geo_Long_Midpoints {}, Transit_Helio_Long_Midpoints {};
};
// The tables and the fills a chart computation left for their first reader: most charts
// are read by no midpoint window, a research run's never. A deferred fill keeps the
// positions and the points of its computation, so tables() gives, whenever it is asked,
// what filling them at once would have given (engine/Midpoints.cpp). The tables are held
// apart and shared by copies of a store until one of them writes (a chart pair takes over
// the tables of the chart before it without copying them); a store without tables reads
// as zeros.
class MidpointStore {
public:
    MidpointStore() = default;
    // A copy shares the tables; a store moved from holds none (zeros) and no fill.
    MidpointStore(const MidpointStore& other) { *this = other; }
    MidpointStore(MidpointStore&& other) noexcept { *this = std::move(other); }
    MidpointStore& operator=(const MidpointStore& other);
    MidpointStore& operator=(MidpointStore&& other) noexcept;
    ~MidpointStore() = default;

    // The tables with every deferred fill done (this store's own from here on).
    MidpointTables& tables()
    {
        if (deferred_ != 0 || !tables_ || tables_.use_count() != 1)
            fillDeferred();
        return *tables_;
    }

    // One table's fill as the chart computation leaves it: the points taking part (the first
    // `count` of `point`), in increasing order, and the chart's positions they are read from
    // (by point; only theirs are read).
    using Points = std::array<std::int8_t, core::Num_Points>;
    using Positions = std::array<double, core::Num_Points + 1>;
    struct Fill {
        int count = 0;
        Points point {};
        Positions positions {};
    };
    static constexpr int Table_Count = 6; // in the order of MidpointTables' members
    // Leaves the fill of table `table` from the first `count` points of `point` and
    // `positions` to be done when the tables are next read (an earlier deferred fill of the
    // table that it does not cover is done first). The arrays are copied whole.
    void defer(int table, int count, const Points& point, const Positions& positions);

private:
    // The tables made this store's own (copied when shared, zeros when there are none).
    MidpointTables& ownTables();
    void fillDeferred();
    // The deferred fills of `other` (the others are never read).
    void takeFills(const MidpointStore& other);

    std::shared_ptr<MidpointTables> tables_;
    // Held apart so that a store changes hands without copying them.
    std::unique_ptr<std::array<Fill, Table_Count>> fills_;
    unsigned deferred_ = 0; // bit t: table t has a deferred fill (in fills_)
};

// The ephemeris day arrays of the extra bodies and midpoints (points 21 on): day index k is
// Julian day Ephem_First_Day + k at 0h UT; 1750 set at 0 .. Num_Ephem_Days_1750 - 1, 1900
// set from Num_Ephem_Days_1750; the last index stays 0. Dimensioned by
// dimensionEphemDayArrays() (start-up, extra-body selection). loaded1900/loaded1750: per
// point, the set's day files were read (or found missing or short and reported), so a
// selection change reads each body and set once. held1900/held1750: per point and centre,
// the set's day file was read, so its days hold the body's places (a missing, short or
// unreadable file leaves them 0, as the loader's report says).
struct HeldDayFiles {
    std::array<bool, core::Num_Points + 1> geo {}, helio {};
};
struct EphemDayArrays {
    DayArray Ephem_Geo_Long, Ephem_Geo_Decl, Ephem_Helio_Long, Ephem_Helio_Lat;
    double Ephem_First_Day = 2360234.5;
    std::array<bool, core::Num_Points + 1> loaded1900 {};
    std::array<bool, core::Num_Points + 1> loaded1750 {};
    HeldDayFiles held1900, held1750;
};

// The data list shown in OutputD2 and the overflow list shown in Overflow. Each list is a
// full list of every line since its last full reset and a display list of the lines since
// it was last cleared; entries 0 .. count - 1 hold the lines in the order added and entry
// count exists and is empty. `= {}` is the full reset of both.
struct LineListState {
    QStringList Output_Lines = QStringList(2);
    std::int16_t Output_Lines_Count = 0;
    QStringList Output_Display_Lines = QStringList(2);
    std::int16_t Output_Display_Count = 0;
    QStringList Overflow_Lines = QStringList(2);
    std::int16_t Overflow_Lines_Count = 0;
    QStringList Overflow_Points = QStringList(2);
    std::int16_t Overflow_Point_Count = 0;
};

// The coordinates of the points looked up last, degrees, slot per point (0 unused), and the
// motion marks of the pass in hand: one character per point at position point (1-based,
// index point - 1): Natal_House_Text "R" where the longitude moves backwards,
// Transit_House_Text "r"/"f" where the declination (heliocentric: latitude) is not
// decreasing / decreasing, " " for none.
struct PointPositions {
    std::array<double, core::Num_Points + 1> Planet_Long {};
    std::array<double, core::Num_Points + 1> Planet_Decl {};
    QString Natal_House_Text = QString(core::Num_Points, QLatin1Char(' '));
    QString Transit_House_Text = QString(core::Num_Points, QLatin1Char(' '));
};

// The loaded ephemeris-table reader, created on first use (Context::reader()). A day table
// is body number x slot: 0 geo longitude, 1 declination, 2 its motion, 3 geo longitude
// motion, 4 helio longitude, 5 its motion, 6 helio latitude, 7 its motion.
using EphemDayTable = std::array<std::array<float, 8>, Ephemeris::Num_Table_Bodies>;
struct EphemTableState {
    std::unique_ptr<Ephemeris> Ephemeris_Object;
};

// The loaded ephemeris: the windows' thread's reader, the day arrays of the extra bodies,
// the readers' stamp counter and which sets are loaded.
struct LoadedEphemeris {
    // owner: engine (the day-file loaders).
    EphemDayArrays EphemDays;
    // owner: engine (EphemerisAccess).
    EphemTableState EphemTables;
    // The last stamp given to a reader (Ephemeris::stamp): one counter for all readers on
    // every thread, so no two share one.
    std::atomic<std::uint64_t> nextStamp { 0 };
    // The contexts with a reader of their own (Context::Reader::OwnCopy) that exist: other
    // threads may be reading the day arrays and the tables' bytes, so nothing loads or
    // changes them meanwhile (ephemerisInUse).
    std::atomic<int> Thread_Readers { 0 };
    // owner: app (start-up finds the ephemeris folder, Data > "1750-1900 Ephemeris" loads
    // the earlier days). Which sets are loaded: the folder's tables and 1900-2049 day files,
    // and the 1750-1899 day files; the lookups refuse the days of a set not loaded.
    int Ephem_Folder_Found = 0;
    int Ephem_1750_Loaded = 0;
    // The days from 1750 to 1899 are served: the folder was found and its 1750 set loaded.
    bool with1750Set() const { return Ephem_Folder_Found != 0 && Ephem_1750_Loaded != 0; }
};
inline LoadedEphemeris Loaded;

// True while other threads may read the loaded ephemeris (a research run computing): the
// windows then neither load ephemeris files nor change the bodies loaded.
inline bool ephemerisInUse()
{
    return Loaded.Thread_Readers.load() > 0;
}

class Context;

// What a chart's position pass had at hand for the applying tests, which ask for the
// chart's points an hour (Hour_On days) after its moment: the reader's plainValue at
// `later` of each body's longitude (index 0) and declination or heliocentric latitude
// (index 1) where the pass had it at hand (Ephemeris::GetValuesAndMotions); NaN where it
// did not. Valid while the reader's stamp() is `stamp` and only for the instant later.jd:
// the values are then those plainValue gives there, bit for bit. By chart (natal,
// transit), then centre (geocentric, heliocentric).
inline constexpr double Hour_On = 1.0 / 24;
struct HourOnBlock {
    Ephemeris::Instant later;
    std::uint64_t stamp = 0;
    std::array<std::array<float, 2>, Ephemeris::Num_Table_Bodies> value {};
    bool holds(double jd, std::uint64_t readerStamp) const { return later.jd == jd && stamp == readerStamp; }
};
// Each chart computation's context keeps its own (SharedLaterPositions::hourOn): the passes
// write them, the applying tests of the same computation read them.
struct HourOnValues {
    std::array<std::array<HourOnBlock, 2>, 2> block {};
};

// The station readout's work tables. Station_Table / Station_Table_2 (point, hour 0..24):
// longitude and declination (heliocentric: latitude) at the hours of the day in hand, row 0
// the hour numbers; Station_Count(point): 1 direct (rising), 0 retrograde (falling).
struct StationTables {
    std::array<std::array<double, 25>, core::Num_Points + 1> Station_Table {}, Station_Table_2 {};
    std::array<std::int16_t, core::Num_Points + 1> Station_Count {};
    double Station_Base_JD = 0;
    QString Station_Text;
};

// A computed chart pair: both charts' input, angles, house cusps and labels, positions,
// the coordinates and marks the last pass left, names, harmonics and orbs (ChartRun),
// aspect families and midpoint tables, what the grids, lists and wheels show. A chart
// computation computes it in place from the chart before it (engine::computeChartPair);
// the windows show one, the current chart. Each member keeps its program
// name (Results.Natal_Geo_Long ...).
struct ChartPair {
    // Written by the computation from the chart's request; read by the chart angles and
    // every later computation.
    ChartInput Input;
    ChartAngles Angles;
    // The house system in use, the cusps (the computation's fixed ones, or
    // Calc_House_Cusps') and the house labels.
    HouseState Houses;
    ChartResults Results;
    // The coordinates and marks as the last pass left them (and, in the current chart, the
    // windows' lookups after it).
    PointPositions Positions;
    // Within_Time_Done also set by the exact-aspect runs of the aspect grids.
    ChartRunState ChartRun;
    // The twelve aspect searches' families; the aspect grids may reorder a family's slots
    // when they sort it.
    AspectResults Aspects;
    // Filled when first read; the tables of the chart before are shared, not copied
    // (Calc_Natal_Midpoints and Calc_Transit_Midpoints fill them at once).
    MidpointStore Midpoints;
};

// What one chart computation works in: the pair it computes in place, the errors it
// meets, in order, the context it computes in and its modes.
struct ChartWork {
    ChartPair& chart;
    Errors& errors;
    Context& context;
    ComputationModes modes; // the zodiac, point 20 and the solar arc computed in
};
} // namespace engine
