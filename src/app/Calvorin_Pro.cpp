#include "app/Calvorin_Pro.h"

#include "app/Program.h"
#include "app/ShellCalls.h"
#include "core/AppState.h"
#include "engine/EngineState.h"
#include "platform/ui/GlyphFont.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLocale>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <chrono>
#include <utility>

namespace {

// Design states of a menu item; the start-up settles the rest.
enum : unsigned {
    Hidden = 1, // not visible in the design
    Disabled = 2, // not enabled in the design
    Tickable = 4, // carries a tick mark
    Ticked = 8 | Tickable,
};

using Handler = void (Calvorin_Pro::*)();

// One row of the menu tree: level 0 is a menu of the menu bar, 1 an item of it, 2 an item
// of a nested menu. An entry followed by deeper entries is a (nested) menu. A caption
// of "-" is a separator line.
struct MenuEntry {
    int level;
    const char* caption;
    const char* name;
    const char* key;
    unsigned design;
    Handler handler;
};

using C = Calvorin_Pro;

// clang-format off
const MenuEntry menuTree[] = {
    {0, "&File", "mnuFile", nullptr, 0, nullptr},
    {1, "&Load .OPT File", "mnuFileLoadNewData", "Ctrl+L", 0, &C::mnuFileLoadNewData_Click},
    {1, "&Save .OPT File", "mnuFileSaveData", nullptr, Hidden | Disabled, nullptr},
    {1, "Save &As .OPT File", "mnuFileSaveAsData", "Ctrl+S", 0, &C::mnuFileSaveAsData_Click},
    {1, "Load natal data only", "mnuFile_LoadNatalDataOnly", nullptr, 0, &C::mnuFile_LoadNatalDataOnly_Click},
    {1, "-", "mnuSplit148", nullptr, 0, nullptr},
    {1, "Save fixed ephem data", "mnuFileSaveFixedEphemData", nullptr, 0, &C::mnuFileSaveFixedEphemData_Click},
    {1, "-", "mnuSplit13d", nullptr, 0, nullptr},
    {1, "Print wheel", "mnuFilePrintWheel", nullptr, 0, &C::mnuFilePrintWheel_Click},
    {1, "Print natal positions", "mnuFilePrintNatalPositions", nullptr, 0, &C::mnuFilePrintNatalPositions_Click},
    {1, "Print interaspects/transits/natal aspects", "mnuFilePrintNatalAspects", nullptr, 0, &C::mnuFilePrintNatalAspects_Click},
    {1, "Print a single planet's aspects", "mnuFilePrintSinglePlanetsAspects", nullptr, 0, &C::mnuFilePrintSinglePlanetsAspects_Click},
    {1, "Print midpoints", "mnuFilePrintMidpoints", nullptr, 0, &C::mnuFilePrintMidpoints_Click},
    {1, "Print transit positions", "mnuFilePrintTransitPositions", nullptr, 0, &C::mnuFilePrintTransitPositions_Click},
    {1, "-", "mnuSplit712", nullptr, 0, nullptr},
    {1, "E&xit", "mnuFileExit", nullptr, 0, &C::mnuFileExit_Click},

    {0, "Trading Tools", "mnuTradingTools", nullptr, 0, nullptr},
    {1, "Display combined geo/helio data", "mnuTradingToolsDisplayCombinedGeoHelioDataInGrid", nullptr, 0, &C::mnuTradingToolsDisplayCombinedGeoHelioDataInGrid_Click},
    {1, "Calc daily resistance/support", "mnuTradingToolsPivots", nullptr, 0, &C::mnuTradingToolsPivots_Click},
    {1, "Set aspect values", "mnuTradingToolsSetAspectValues", nullptr, 0, &C::mnuTradingToolsSetAspectValues_Click},
    {1, "Calc/display aspect values", "mnuTradingToolsCalc_DisplayAspectValues", nullptr, 0, &C::mnuTradingToolsCalc_DisplayAspectValues_Click},

    {0, "&Data", "mnuData", nullptr, 0, nullptr},
    {1, "Time Orb Filter", "mnuDataTimeOrbFilter", nullptr, 0, &C::mnuDataTimeOrbFilter_Click},
    {1, "Create research notes", "mnuDataCreateResearchNotes", nullptr, 0, &C::mnuDataCreateResearchNotes_Click},
    {1, "Set exact coordinates", "mnuDataCoordinates", nullptr, 0, nullptr},
    {2, "NYSE - EST", "mnuDataCoordinatesEST", nullptr, 0, &C::mnuDataCoordinatesEST_Click},
    {2, "NYSE - EDT", "mnuDataCoordinatesEDT", nullptr, 0, &C::mnuDataCoordinatesEDT_Click},
    {2, "CME/CBOE - CST", "mnuDataCoordinatesCST", nullptr, 0, &C::mnuDataCoordinatesCST_Click},
    {2, "CME/CBOE - CDT", "mnuDataCoordinatesCDT", nullptr, 0, &C::mnuDataCoordinatesCDT_Click},
    {1, "&Switch Data", "mnuDataSwitchData", nullptr, 0, &C::mnuDataSwitchData_Click},
    {1, "Display transit data grid", "mnuDataDisplayTransitDataGrid", nullptr, 0, &C::mnuDataDisplayTransitDataGrid_Click},
    {1, "Display single planet aspects only", "mnuDataDisplaySinglePlanetAspectsOnly", nullptr, 0, &C::mnuDataDisplaySinglePlanetAspectsOnly_Click},
    {1, "Transfer natal coord/zone to transit", "mnuDataTransferNatalCoordZone2Transit", nullptr, Ticked, &C::mnuDataTransferNatalCoordZone2Transit_Click},
    {1, "PartF/Vertex toggle (P. of F. now on)", "mnuDataPoF_VertexToggle", nullptr, Ticked, &C::mnuDataPoF_VertexToggle_Click},
    {1, "Full screen chartwheel toggle", "mnuDataViewCWView", nullptr, 0, &C::mnuDataViewCWView_Click},
    {1, "-", "mnuSplit630", nullptr, 0, nullptr},
    {1, "1750-1900 &Ephemeris", "mnuData1750EphemerisOption", nullptr, 0, &C::mnuData1750EphemerisOption_Click},
    {1, "-", "mnuSplit701", nullptr, 0, nullptr},
    {1, "Change &Crucial Planet Color", "mnuDataViewCrucialPlanets", "Ctrl+R", Tickable, nullptr},
    {1, "Display blue planets", "mnuDataDisplayBluePlanets", "Ctrl+B", 0, &C::mnuDataDisplayBluePlanets_Click},
    {1, "Display Crucial Planet Aspect &Lines Only", "mnuDataCommandCrucialLines", "Ctrl+J", Tickable, nullptr},
    {1, "Display 1 Natal Planet's Aspects Only", "mnuDataViewOneNatalPlanetOnly", "Ctrl+Y", Hidden | Disabled, nullptr},
    {1, "Display 1 Transit Planet's Aspects Only", "mnuDataViewOneTransitPlanetOnly", "Ctrl+Z", Hidden | Disabled, nullptr},
    {1, "-", "mnuSplit627", nullptr, 0, nullptr},
    {1, "View Applying Planets Only", "mnuDataViewOptionSolid", nullptr, Hidden | Tickable, nullptr},
    {1, "&Data", "mnuDataDeltaTData", nullptr, Hidden, nullptr},
    {2, "Delta T &ahead", "mnuDataDeltaTForward", nullptr, 0, nullptr},
    {2, "Delta T &back", "mnuDataDeltaTBack", nullptr, 0, nullptr},
    {1, "Display \"planet\" abbreviations", "mnuDataViewDisplayAbbrevs", nullptr, 0, &C::mnuDataViewDisplayAbbrevs_Click},
    {1, "Enter your name and other data", "mnuDataEnterName_OtherData", nullptr, 0, &C::mnuDataEnterName_OtherData_Click},
    {1, "Set data input background color", "mnuDataSetDataInputBackgroundColor", nullptr, 0, &C::mnuDataSetDataInputBackgroundColor_Click},
    {1, "Toggle chartwheel background color", "mnuDataToggleBackgroundColor", "Ctrl+T", Ticked, nullptr},
    {1, "Display longitude aspect lines", "mnuDataLongAspectLines", nullptr, Ticked, nullptr},
    {1, "Display dek/lat aspect lines", "mnuDataDekLatAspectLines", nullptr, Ticked, nullptr},
    {1, "Display as variable lines", "mnuDataVariableLines", nullptr, Tickable, nullptr},
    {1, "Display all as solid", "mnuDataDisplayAllAsSolid", nullptr, Tickable, nullptr},
    {1, "-", "mnuSplit49a", nullptr, 0, nullptr},
    {1, "Read/save text files", "mnuDataReadASCIIFiles", nullptr, 0, &C::mnuDataReadASCIIFiles_Click},
    {1, "-", "mnuSplit44j", nullptr, 0, nullptr},
    {1, "Set symmetrical orbs", "mnuDataSetSymmetricalOrbs", nullptr, 0, &C::mnuDataSetSymmetricalOrbs_Click},
    {1, "Find symmetrical patterns", "mnuDataFindSymmetricalPatterns", nullptr, 0, &C::mnuDataFindSymmetricalPatterns_Click},
    {1, "Print line width", "mnuDataLineWidth", nullptr, 0, &C::mnuDataLineWidth_Click},
    {1, "View eclipses/unions", "mnuData_ViewEclipses", nullptr, Hidden, &C::mnuData_ViewEclipses_Click},
    {1, "View VUZ eclipses/unions", "mnuData_VUZViewEclipses", nullptr, Hidden, &C::mnuData_VUZViewEclipses_Click},
    {1, "Vesk StarScope", "mnuData_StarScope", nullptr, Hidden, &C::mnuData_StarScope_Click},

    {0, "Data Modes", "mnuDataModes", nullptr, 0, nullptr},
    {1, "Natal Aspects (Longs)", "mnuMode1", nullptr, 0, &C::mnuMode1_Click},
    {1, "Natal Aspects (Dek/Lat)", "mnuMode2", nullptr, 0, &C::mnuMode2_Click},
    {1, "Midpoints", "mnuMode3", nullptr, 0, &C::mnuMode3_Click},
    {1, "Linkages/Clashes/Transits", "mnuDataModesLCT", nullptr, 0, nullptr},
    {2, "Longitudes", "mnuMode8", nullptr, 0, &C::mnuMode8_Click},
    {2, "Deks/Lat", "mnuMode9", nullptr, 0, &C::mnuMode9_Click},

    {0, "Crucial", "mnuCrucial", nullptr, 0, nullptr},
    {1, "Natal Aspects (Longs)", "mnuMode1_Crucial", nullptr, 0, &C::mnuMode1_Crucial_Click},
    {1, "Natal Aspects (Dek/Lat)", "mnuMode2_Crucial", nullptr, 0, &C::mnuMode2_Crucial_Click},
    {1, "Linkages/Clashes/Transits", "mnuCrucialLCT", nullptr, 0, nullptr},
    {2, "Longitudes", "mnuMode8_Crucial", nullptr, 0, &C::mnuMode8_Crucial_Click},
    {2, "Deks/Lat", "mnuMode9_Crucial", nullptr, 0, &C::mnuMode9_Crucial_Click},

    {0, "Select Planets", "mnuSelectPlanets", nullptr, 0, nullptr},
    {1, "Select &Planets (core)", "mnuPlanetOptions", nullptr, 0, &C::mnuPlanetOptions_Click},
    {1, "Select Midpoints and non-core Planets", "mnuSelectMidpoints", nullptr, 0, &C::mnuSelectMidpoints_Click},
    {1, "&Universal Selection", "mnuSelectUniversal", nullptr, 0, &C::mnuSelectUniversal_Click},
    {1, "Select &Crucial Planets", "mnuCrucialPlanetOptions", nullptr, 0, &C::mnuCrucialPlanetOptions_Click},
    {1, "Select &Synch Planets", "mnuSynchronizationPlanetOptions", nullptr, 0, &C::mnuSynchronizationPlanetOptions_Click},
    {1, "Select &Blue Planet(s)", "mnuSelectBluePlanets", nullptr, 0, &C::mnuSelectBluePlanets_Click},

    {0, "&Select Line Angles", "mnuSelectLineAngles", nullptr, 0, nullptr},
    {1, "All Linkages", "mnuVUZAllLinkages", "F6", 0, &C::mnuVUZAllLinkages_Click},
    {1, "Pure Linkages", "mnuVUZPureLinkages", "F2", 0, &C::mnuVUZPureLinkages_Click},
    {1, "&Linkages and Semi-Linkages", "mnuVUZPositive", "Ctrl+F12", 0, &C::mnuVUZPositive_Click},
    {1, "&Clashes", "mnuVUZNegative", "F11", 0, &C::mnuVUZNegative_Click},
    {1, "Saturn Clashes", "mnuVUZSaturnClashes", "F4", 0, &C::mnuVUZSaturnClashes_Click},
    {1, "&Quincunxes", "mnuVUZ150", "F9", 0, &C::mnuVUZ150_Click},
    {1, "Quintiles and &Bi-Quintiles", "mnuVUZQuintiles", "F12", 0, &C::mnuVUZQuintiles_Click},
    {1, "&All 30 Degree Aspects", "mnuVUZAllAspects", "F5", 0, &C::mnuVUZAllAspects_Click},
    {1, "&No Aspect Lines", "mnuVUZNone", "F1", 0, &C::mnuVUZNone_Click},
    {1, "-", "mnuSplit14a", nullptr, 0, nullptr},
    {1, "Also Show Natal Aspect Lines", "mnuVUZGeometricPatternLines", "F8", Tickable, &C::mnuVUZGeometricPatternLines_Click},

    {0, "Vesk Charts", "mnuVeskCharts", nullptr, 0, nullptr},
    {1, "Natal Chartwheel", "mnuWheelsSingleNatal", "Shift+F1", 0, &C::mnuWheelsSingleNatal_Click},
    {1, "&Duo Natal Chartwheels", "mnuWheels_2SingleNatal", "Shift+F3", 0, &C::mnuWheels_2SingleNatal_Click},
    {1, "-", "mnuSplit13", nullptr, 0, nullptr},
    {1, "VUZ (synastry/transits)", "mnuWheelsVUZ", "Shift+F7", 0, &C::mnuWheelsVUZ_Click},
    {1, "Duo VUZ (synastry/transits)", "mnuWheelsDuoVUZ", "Shift+F8", 0, &C::mnuWheelsDuoVUZ_Click},

    {0, "Houses", "mnuHouseCharts", nullptr, Hidden, nullptr},
    {1, "Single natal wheel with houses", "mnuWheelsSingleNatal_houses", nullptr, 0, &C::mnuWheelsSingleNatal_houses_Click},
    {1, "VUZ natal wheel with houses", "mnuWheelsVUZ_houses", nullptr, 0, &C::mnuWheelsVUZ_houses_Click},

    {0, "&Interpretations", "mnuInterps", nullptr, 0, nullptr},
    {1, "Select Interpretation File", "mnuInterpsSelectInterpFile", nullptr, 0, nullptr},
    {2, "Select &Romance Compatibility", "mnuInterpsSelectInterpFileRomanceInterAspects", nullptr, Tickable, &C::mnuInterpsSelectInterpFileRomanceInterAspects_Click},
    {2, "Select &Financial Compatibility", "mnuInterpsSelectInterpFileMoneyInterAspects", nullptr, Tickable, &C::mnuInterpsSelectInterpFileMoneyInterAspects_Click},
    {2, "Select Romance &Transits", "mnuInterpsSelectInterpFileRomanceTransits", nullptr, Tickable, &C::mnuInterpsSelectInterpFileRomanceTransits_Click},
    {2, "Select Financial Transit&s", "mnuInterpsSelectInterpFileMoneyTransits", nullptr, Tickable, &C::mnuInterpsSelectInterpFileMoneyTransits_Click},
    {1, "Display/Edit/Print Interpretations", "mnuInterpsDisplayEditPrintInterps", nullptr, Disabled, &C::mnuInterpsDisplayEditPrintInterps_Click},
    {1, "-", "mnuSplit17d", nullptr, 0, nullptr},
    {1, "Generate master list", "mnuInterpsGenerateMasterList", nullptr, Hidden, &C::mnuInterpsGenerateMasterList_Click},
    {1, "Revise Selected Interp File", "mnuInterpsReviseInterps", nullptr, 0, &C::mnuInterpsReviseInterps_Click},
    {1, "-", "mnuSplit16d", nullptr, 0, nullptr},
    {1, "Select interp directory", "mnuInterpsSelectInterpDirectory", nullptr, 0, &C::mnuInterpsSelectInterpDirectory_Click},

    {0, "Advanced", "mnuAdvanced", nullptr, 0, nullptr},
    {1, "Generate aspectarian", "mnuAdvancedGenerateAspectarian", nullptr, 0, &C::mnuAdvancedGenerateAspectarian_Click},
    {1, "Generate ephemeris", "mnuAdvancedEphemGenerator", nullptr, 0, &C::mnuAdvancedEphemGenerator_Click},
    {1, "Vesk progressions", "mnuAdvancedVeskProgressions", "Ctrl+P", Disabled, &C::mnuAdvancedVeskProgressions_Click},
    {1, "Convert ZaraZazu ephems", "mnuAdvanced_Convert_VS_ephems", nullptr, 0, &C::mnuAdvanced_Convert_VS_ephems_Click},
    {1, "Generate planetary station info", "mnuAdvancedPlanetaryStationInfo", nullptr, Hidden, &C::mnuAdvancedPlanetaryStationInfo_Click},
    {1, "Open EphemsMidpoint", "mnuAdvancedOpenEphemsMidpoint", nullptr, 0, &C::mnuAdvancedOpenEphemsMidpoint_Click},
    {1, "Wizard/Synch", "mnuFindSynch", nullptr, Disabled, &C::mnuFindSynch_Click},
    {1, "Create midpoint ephems", "mnuAdvanced_CreateMidpointEphems", nullptr, 0, &C::mnuAdvanced_CreateMidpointEphems_Click},
    {1, "Database", "mnuAdvancedDatabase", nullptr, Hidden, nullptr},
    {2, "Load first trade dates .apd file", "mnuAdvancedDatabase_FTD", nullptr, 0, &C::mnuAdvancedDatabase_FTD_Click},
    {2, "Load athletes .apd file", "mnuAdvancedDatabase_Athletes", nullptr, 0, &C::mnuAdvancedDatabase_Athletes_Click},

    {0, "Pop Astrology", "mnuWestern", nullptr, 0, nullptr},
    {1, "&Arabic Parts", "mnuWesternArabicParts", nullptr, 0, &C::mnuWesternArabicParts_Click},
    {1, "Solar && Lunar &Returns", "mnuWesternSolarReturns", nullptr, 0, &C::mnuWesternSolarReturns_Click},
    {1, "&Void of course Moon", "mnuWestern_VOC_Moon", nullptr, 0, &C::mnuWestern_VOC_Moon_Click},
    {1, "Solar arc progressions", "mnuWesternSolarArcProgressions", nullptr, 0, &C::mnuWesternSolarArcProgressions_Click},
    {1, "Sidereal chart", "mnuWesternSiderealChart", nullptr, 0, &C::mnuWesternSiderealChart_Click},

    {0, "DBase/Lessons", "mnuLessons", nullptr, Hidden, nullptr},
    {1, "&Read DBase/Lessons", "mnuLessonsRead", nullptr, 0, &C::mnuLessonsRead_Click},

    {0, "VeskOracle/DB", "mnuVeskOracle", nullptr, Hidden, nullptr},
    {1, "Create Veskian Search files", "mnuVeskOracleCreateVeskianSearchFiles", nullptr, 0, &C::mnuVeskOracleCreateVeskianSearchFiles_Click},
    {1, "&Load .apd database file", "mnuFileOpenDB", nullptr, Disabled, &C::mnuFileOpenDB_Click},
    {1, "Make &master database file", "mnuMakeMasterDatabaseFile", nullptr, Disabled, &C::mnuMakeMasterDatabaseFile_Click},
    {1, "&Create database", "mnuCreateDatabase", nullptr, Disabled, nullptr},
    {2, "First &Trade database", "mnuCreateFTDDatabase", nullptr, 0, &C::mnuCreateFTDDatabase_Click},
    {2, "&Baseball Pitchers database", "mnuCreateBBPitchersDatabase", nullptr, 0, &C::mnuCreateBBPitchersDatabase_Click},
    {2, "&MLB Players database", "mnuCreateMLBPlayersDatabase", nullptr, 0, &C::mnuCreateMLBPlayersDatabase_Click},
    {2, "&NBA Players database", "mnuCreateNBAPlayersDatabase", nullptr, 0, &C::mnuCreateNBAPlayersDatabase_Click},
    {2, "N&FL Players database", "mnuCreateNFLPlayersDatabase", nullptr, 0, &C::mnuCreateNFLPlayersDatabase_Click},
    {2, "N&HL Players database", "mnuCreateNHLPlayersDatabase", nullptr, 0, &C::mnuCreateNHLPlayersDatabase_Click},
    {1, "&View data", "mnuViewData", nullptr, Disabled, nullptr},
    {2, "&View personal information", "mnuViewPersonalInfo", nullptr, 0, &C::mnuViewPersonalInfo_Click},
    {1, "&Search", "mnuSearch", nullptr, Disabled, &C::mnuSearch_Click},
    {1, "Open &transfer data window", "mnuAPDOpenXferDataWindow", nullptr, Disabled, &C::mnuAPDOpenXferDataWindow_Click},
    {1, "Convert 3 .csv to .opt", "mnuConvert3FieldsCSV_to_OPT", nullptr, Disabled, &C::mnuConvert3FieldsCSV_to_OPT_Click},

    {0, "Help", "mnuHelp", nullptr, 0, &C::mnuHelp_Click},
};
// clang-format on

constexpr int menuTreeSize = int(sizeof(menuTree) / sizeof(menuTree[0]));

// The tick-and-redisplay items of the Data menu: choosing one flips its tick, runs what
// goes with the new tick (when there is anything), redraws the wheels and, when marked,
// refreshes the open windows.
struct TickRedisplay {
    const char* name;
    void (*afterTick)(bool ticked);
    bool refreshWindows;
};

void unloadApplyingOnlyWhenTicked(bool ticked)
{
    if (ticked)
        app::calls::Unload_frmApplyingOnly();
}

// The background flags of every wheel window follow the tick.
void setWheelBackgrounds(bool ticked)
{
    const int flag = ticked ? 1 : 0;
    auto& d = core::Display;
    d.Chartwheel_Background_Toggle = d.Houses_Wheel_Background_Toggle = flag;
    d.Small_Geo_Wheel_Background_Toggle = d.Small_Helio_Wheel_Background_Toggle = flag;
    d.Sym_Geo_Wheel_Background_Toggle = d.Sym_Helio_Wheel_Background_Toggle = flag;
}

const TickRedisplay tickRedisplayItems[] = {
    { "mnuDataViewCrucialPlanets", nullptr, false },
    { "mnuDataCommandCrucialLines", nullptr, false },
    { "mnuDataViewOptionSolid", nullptr, false },
    { "mnuDataToggleBackgroundColor", &setWheelBackgrounds, false },
    { "mnuDataLongAspectLines", nullptr, false },
    { "mnuDataDekLatAspectLines", nullptr, false },
    { "mnuDataVariableLines", &unloadApplyingOnlyWhenTicked, true },
    { "mnuDataDisplayAllAsSolid", nullptr, true },
};

const TickRedisplay* tickRedisplayItem(const char* name)
{
    for (const TickRedisplay& t : tickRedisplayItems)
        if (qstrcmp(t.name, name) == 0)
            return &t;
    return nullptr;
}

// Keys of the three items that start-up hides for good. A hidden menu item answers no key,
// so each key is an action of the main window (named after its item with "_Key") that
// chooses the item; no menu item uses these keys.
const std::pair<const char*, const char*> hiddenItemKeys[] = {
    { "mnuAdvancedOpenEphemsMidpoint", "Ctrl+Shift+E" },
    { "mnuAdvanced_Convert_VS_ephems", "Ctrl+Shift+C" },
    { "mnuSelectUniversal", "Ctrl+Shift+S" },
};

} // namespace

Calvorin_Pro::Calvorin_Pro(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Calvorin_Pro"));
    setWindowTitle(QStringLiteral("Calvorin_Pro"));
    mdiArea_ = new QMdiArea(this);
    mdiArea_->setObjectName(QStringLiteral("MDIClient"));
    setCentralWidget(mdiArea_);
    resize(1024, 768);

    // Controls in the window's order: Timer2, printDlg, DLog, Timer1, then the menus.
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(100);
    connect(Timer2, &QTimer::timeout, this, &Calvorin_Pro::Timer2_Timer);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &Calvorin_Pro::Timer1_Timer);
    buildMenus();
    showDisplaySettingsWhenMenusOpen();

    // The hot keys are read from key events of any window of this program while it has
    // the focus; other programs' key presses are never seen.
    qApp->installEventFilter(this);
    Timer1->start();
    Timer2->start();
}

Calvorin_Pro::~Calvorin_Pro()
{
    platform::ui::removeGlyphFont();
    if (qApp)
        qApp->removeEventFilter(this);
}

void Calvorin_Pro::buildMenus()
{
    QMenu* open[3] = { nullptr, nullptr, nullptr };
    for (int i = 0; i < menuTreeSize; ++i) {
        const MenuEntry& e = menuTree[i];
        const QString name = QString::fromLatin1(e.name);
        const QString caption = QString::fromLatin1(e.caption);
        const bool isMenu = i + 1 < menuTreeSize && menuTree[i + 1].level > e.level;
        QAction* item = nullptr;
        if (isMenu) {
            QMenu* menu = e.level == 0 ? menuBar()->addMenu(caption) : open[e.level - 1]->addMenu(caption);
            menu->setObjectName(name + QStringLiteral("_items"));
            open[e.level] = menu;
            item = menu->menuAction();
        } else if (caption == QLatin1String("-")) {
            item = open[e.level - 1]->addSeparator();
        } else if (e.level == 0) {
            item = menuBar()->addAction(caption);
        } else {
            item = open[e.level - 1]->addAction(caption);
        }
        item->setObjectName(name);
        if (e.key)
            item->setShortcut(QKeySequence(QString::fromLatin1(e.key)));
        if (e.design & Tickable) {
            item->setCheckable(true);
            item->setChecked((e.design & Ticked) == Ticked);
        }
        item->setVisible(!(e.design & Hidden));
        item->setEnabled(!(e.design & Disabled));
        if (e.handler && !isMenu) {
            const Handler handler = e.handler;
            connect(item, &QAction::triggered, this,
                [this, item, handler] { runHandler(item, [this, handler] { (this->*handler)(); }); });
        } else if (const TickRedisplay* t = tickRedisplayItem(e.name)) {
            connect(item, &QAction::triggered, this, [this, item, t] {
                runHandler(item, [this, t] {
                    const bool ticked = toggleTick(t->name);
                    if (t->afterTick)
                        t->afterTick(ticked);
                    app::calls::Redisplay_Chartwheels();
                    if (t->refreshWindows)
                        app::calls::Refresh_Open_Windows();
                });
            });
        }
    }
    for (const auto& [name, key] : hiddenItemKeys) {
        QAction* item = findChild<QAction*>(QLatin1String(name));
        auto* keyAction = new QAction(this);
        keyAction->setObjectName(item->objectName() + QStringLiteral("_Key"));
        keyAction->setShortcut(QKeySequence(QString::fromLatin1(key)));
        addAction(keyAction);
        connect(keyAction, &QAction::triggered, item, [item] { item->trigger(); });
    }
}

void Calvorin_Pro::runHandler(QAction* item, const std::function<void()>& handler)
{
    // Choosing an item runs its handler only; the handler moves the tick mark itself.
    if (item->isCheckable()) {
        const QSignalBlocker blocker(item);
        item->setChecked(!item->isChecked());
    }
    const QPointer<Calvorin_Pro> self(this);
    handler();
    if (self)
        showDisplaySettings();
}

QAction* Calvorin_Pro::menuItem(const QString& name) const
{
    // Each name is searched for once: the search runs through every window the main window
    // owns. A remembered item counts only while it lives and keeps its name.
    QPointer<QAction>& item = menuItems_[name];
    if (item && item->objectName() == name)
        return item;
    item = findChild<QAction*>(name);
    return item;
}

// ---------------------------------------------------------------- clock and hot keys

QString Calvorin_Pro::clockCaption(const QString& prefix, const QDateTime& now)
{
    static const char* const months[]
        = { "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec" };
    const QDate d = now.date();
    const QString date = QStringLiteral("%1 %2 %3")
                             .arg(d.day(), 2, 10, QLatin1Char('0'))
                             .arg(QLatin1String(months[d.month() - 1]))
                             .arg(d.year(), 4, 10, QLatin1Char('0'));
    // The time in the system's format, without a time-zone name.
    QString timeFormat = QLocale::system().timeFormat(QLocale::LongFormat);
    timeFormat.remove(QLatin1Char('t'));
    const QString time = now.time().toString(timeFormat.trimmed());
    return prefix + date + QStringLiteral("     ") + time;
}

void Calvorin_Pro::Timer1_Timer()
{
    setWindowTitle(clockCaption(captionPrefix_, QDateTime::currentDateTime()));
}

bool Calvorin_Pro::hotKeyPressed(HotKey key) const
{
    if (hotKeySeen_[key])
        return true;
    if (!ctrlDown_)
        return false;
    switch (key) {
    case HotKeyCtrlG:
        return gDown_;
    case HotKeyCtrlRight:
        return rightDown_;
    case HotKeyCtrlLeft:
        return leftDown_;
    default:
        return false;
    }
}

void Calvorin_Pro::Timer2_Timer()
{
    bool pressed[HotKeyCount];
    for (int k = 0; k < HotKeyCount; ++k)
        pressed[k] = hotKeyPressed(HotKey(k));
    hotKeySeen_.fill(false);
    // The first combination pressed is the only one looked at in this tick.
    for (int k = 0; k < HotKeyCount; ++k) {
        if (!pressed[k])
            continue;
        if (core::Run.Startup_Complete == 0)
            return;
        switch (HotKey(k)) {
        case HotKeyCtrlG:
            mnuDataViewCWView_Click();
            break;
        case HotKeyCtrlRight:
            core::Run.Time_Step_Direction = 1;
            app::calls::Step_Chart_Time(core::Run.Time_Step_Direction);
            break;
        case HotKeyCtrlLeft:
            core::Run.Time_Step_Direction = -1;
            app::calls::Step_Chart_Time(core::Run.Time_Step_Direction);
            break;
        default:
            break;
        }
        return;
    }
}

bool Calvorin_Pro::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        // A key event passes the filter once for each widget it propagates to; noting it
        // again changes nothing.
        auto* key = static_cast<QKeyEvent*>(event);
        const bool down = event->type() == QEvent::KeyPress;
        switch (key->key()) {
        case Qt::Key_Control:
            ctrlDown_ = down;
            break;
        case Qt::Key_G:
            gDown_ = down;
            break;
        case Qt::Key_Right:
            rightDown_ = down;
            break;
        case Qt::Key_Left:
            leftDown_ = down;
            break;
        default:
            break;
        }
        // A combination pressed and released between two polls still counts once.
        if (down && key->modifiers().testFlag(Qt::ControlModifier)) {
            if (key->key() == Qt::Key_G)
                noteHotKey(HotKeyCtrlG);
            else if (key->key() == Qt::Key_Right)
                noteHotKey(HotKeyCtrlRight);
            else if (key->key() == Qt::Key_Left)
                noteHotKey(HotKeyCtrlLeft);
        }
        break;
    }
    case QEvent::ApplicationDeactivate:
        // Keys released while another program has the focus are never reported here.
        ctrlDown_ = gDown_ = rightDown_ = leftDown_ = false;
        hotKeySeen_.fill(false);
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---------------------------------------------------------------- exit

void Calvorin_Pro::closeEvent(QCloseEvent* event)
{
    MDIForm_Unload();
    event->accept();
}

void Calvorin_Pro::MDIForm_Unload()
{
    mnuFileExit_Click();
}

void Calvorin_Pro::mnuFileExit_Click()
{
    if (exiting_)
        return;
    exiting_ = true;
    app::calls::Close_All_Files();
    platform::ui::removeGlyphFont();
    app::calls::Unload_display_personal();
    app::calls::Unload_frmSearch();
    QString why;
    if (!app::calls::Write_INI_File(&why))
        platform::MsgBox(QStringLiteral("The settings file Calvorin_Pro.INI could not be written in the program folder "
                                        "(%1), so the settings of this session are not saved. The file keeps the "
                                        "settings it had.")
                             .arg(why),
            platform::vbExclamation, QStringLiteral("Settings not saved"));
    forms::endProgram();
}

// ---------------------------------------------------------------- tick toggles

void Calvorin_Pro::mnuVUZGeometricPatternLines_Click()
{
    if (core::Display.VUZ_Mode == 1) {
        toggleTick("mnuVUZGeometricPatternLines");
        app::calls::Redisplay_Chartwheels();
    } else {
        core::Display.Show_Natal_Aspect_Lines = false;
    }
}

// ---------------------------------------------------------------- full-screen wheel

void Calvorin_Pro::mnuDataViewCWView_Click()
{
    core::Run.Startup_Complete = 0;
    if (core::Display.CW_View == 0) {
        core::Display.CW_View = 1;
    } else {
        core::Display.CW_View = 0;
        app::calls::Unload_Wheels_2();
        app::calls::Unload_Wheels();
    }
    app::calls::Redisplay_Chartwheels();
    // A quarter-second lock-out against the hot key's repeat, yielding meanwhile.
    waitProcessingEvents(250);
    core::Run.Startup_Complete = 1;
}

qint64 Calvorin_Pro::steadyMilliseconds()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void Calvorin_Pro::waitProcessingEvents(qint64 milliseconds)
{
    const qint64 end = lockOutClock() + milliseconds;
    QEventLoop wait;
    // The clock is looked at every 10 ms: the wait ends within 10 ms of its time, on the
    // steady clock or on one a test moves on.
    QTimer look;
    look.setInterval(10);
    connect(&look, &QTimer::timeout, &wait, [&] {
        if (lockOutClock() >= end)
            wait.quit();
    });
    look.start();
    wait.exec();
}

// ---------------------------------------------------------------- aspect-line families

void Calvorin_Pro::setAspectLineMode(int mode)
{
    core::Display.Aspect_Line_Mode = mode;
    app::calls::Redisplay_Chartwheels();
    app::calls::Refresh_Open_Windows();
}

void Calvorin_Pro::mnuVUZAllAspects_Click()
{
    setAspectLineMode(0);
}
void Calvorin_Pro::mnuVUZ150_Click()
{
    setAspectLineMode(1);
}
void Calvorin_Pro::mnuVUZPositive_Click()
{
    setAspectLineMode(2);
}
void Calvorin_Pro::mnuVUZNegative_Click()
{
    setAspectLineMode(3);
}
void Calvorin_Pro::mnuVUZQuintiles_Click()
{
    setAspectLineMode(4);
}
void Calvorin_Pro::mnuVUZNone_Click()
{
    setAspectLineMode(5);
}
void Calvorin_Pro::mnuVUZPureLinkages_Click()
{
    setAspectLineMode(6);
}
void Calvorin_Pro::mnuVUZAllLinkages_Click()
{
    setAspectLineMode(7);
}
void Calvorin_Pro::mnuVUZSaturnClashes_Click()
{
    setAspectLineMode(8);
}

// ---------------------------------------------------------------- data modes

void Calvorin_Pro::setDataMode(int mode)
{
    auto& d = core::Display;
    d.Data_Mode = mode;
    app::calls::Reload_Aspect_Grids();
    if (mode == 1 || mode == 2) {
        d.VUZ_Mode = 0;
        d.Chart_Kind_Name = QStringLiteral("Natal");
        d.CW_View = 0;
        app::calls::Setup_Natal_Chartwheel();
    } else {
        d.Chart_Kind_Name = QStringLiteral("NatalTransit");
        app::calls::Setup_VUZ_Chartwheel();
        app::calls::Show_Single_Chartwheel();
    }
}

void Calvorin_Pro::mnuMode1_Click()
{
    setDataMode(1);
}
void Calvorin_Pro::mnuMode2_Click()
{
    setDataMode(2);
}
void Calvorin_Pro::mnuMode8_Click()
{
    setDataMode(8);
}
void Calvorin_Pro::mnuMode9_Click()
{
    setDataMode(9);
}

void Calvorin_Pro::setCrucialDataMode(int mode)
{
    core::Display.Crucial_Data_Mode = mode;
    app::calls::Reload_Crucial_Aspect_Grids();
}

void Calvorin_Pro::mnuMode1_Crucial_Click()
{
    setCrucialDataMode(1);
}
void Calvorin_Pro::mnuMode2_Crucial_Click()
{
    setCrucialDataMode(2);
}
void Calvorin_Pro::mnuMode8_Crucial_Click()
{
    setCrucialDataMode(8);
}
void Calvorin_Pro::mnuMode9_Crucial_Click()
{
    setCrucialDataMode(9);
}

// ---------------------------------------------------------------- wheel menus

namespace {
// "NatalBisect" positions grid back to the kind the wheel menu switches to.
void leaveBisectKind(const char* kind)
{
    if (core::Display.Chart_Kind_Name == QLatin1String("NatalBisect")) {
        core::Display.Chart_Kind_Name = QString::fromLatin1(kind);
        app::calls::Setup_Input_Data_Grid();
        app::calls::Fill_Input_Data_Grid();
    }
}
} // namespace

void Calvorin_Pro::mnuWheelsSingleNatal_Click()
{
    auto& d = core::Display;
    d.Data_Mode = 1;
    leaveBisectKind("Natal");
    d.VUZ_Mode = 0;
    d.Chart_Kind_Name = QStringLiteral("Natal");
    d.CW_View = 0;
    app::calls::Setup_Natal_Chartwheel();
    app::calls::Refresh_Open_Windows();
}

void Calvorin_Pro::mnuWheels_2SingleNatal_Click()
{
    auto& d = core::Display;
    d.Data_Mode = 1;
    leaveBisectKind("Natal");
    d.VUZ_Mode = 0;
    d.Chart_Kind_Name = QStringLiteral("Natal");
    d.CW_View = 0;
    app::calls::Setup_Duo_Natal_Chartwheels();
    app::calls::Refresh_Open_Windows();
}

void Calvorin_Pro::mnuWheelsVUZ_Click()
{
    auto& d = core::Display;
    d.Data_Mode = 8;
    leaveBisectKind("NatalTransit");
    d.Chart_Kind_Name = QStringLiteral("NatalTransit");
    app::calls::Setup_VUZ_Chartwheel();
    app::calls::Show_Single_Chartwheel();
    app::calls::Refresh_Open_Windows();
}

void Calvorin_Pro::mnuWheelsDuoVUZ_Click()
{
    auto& d = core::Display;
    d.Data_Mode = 8;
    leaveBisectKind("NatalTransit");
    d.Chart_Kind_Name = QStringLiteral("NatalTransit");
    app::calls::Setup_Duo_VUZ_Chartwheels();
    app::calls::Show_Duo_Chartwheels();
    app::calls::Refresh_Open_Windows();
}

void Calvorin_Pro::mnuWheelsSingleNatal_houses_Click()
{
    app::calls::Show_Natal_House_Wheel();
}
void Calvorin_Pro::mnuWheelsVUZ_houses_Click()
{
    app::calls::Show_VUZ_House_Wheel();
}

void Calvorin_Pro::mnuTradingToolsDisplayCombinedGeoHelioDataInGrid_Click()
{
    mnuWheels_2SingleNatal_Click();
    mnuMode1_Click();
}

// ---------------------------------------------------------------- interpretation sets

void Calvorin_Pro::selectInterpretationSet(const char* name, int choice)
{
    static const char* const items[]
        = { "mnuInterpsSelectInterpFileRomanceInterAspects", "mnuInterpsSelectInterpFileMoneyInterAspects",
              "mnuInterpsSelectInterpFileRomanceTransits", "mnuInterpsSelectInterpFileMoneyTransits" };
    for (const char* item : items)
        if (QAction* a = menuItem(QString::fromLatin1(item)))
            a->setChecked(qstrcmp(item, name) == 0);
    core::Run.Interp_File_Choice = choice;
    core::Display.Interp_Reports_Item_Enabled = true;
    showDisplaySettings();
}

void Calvorin_Pro::mnuInterpsSelectInterpFileRomanceInterAspects_Click()
{
    selectInterpretationSet("mnuInterpsSelectInterpFileRomanceInterAspects", 1);
}

void Calvorin_Pro::mnuInterpsSelectInterpFileMoneyInterAspects_Click()
{
    selectInterpretationSet("mnuInterpsSelectInterpFileMoneyInterAspects", 2);
}

void Calvorin_Pro::mnuInterpsSelectInterpFileRomanceTransits_Click()
{
    selectInterpretationSet("mnuInterpsSelectInterpFileRomanceTransits", 3);
}

void Calvorin_Pro::mnuInterpsSelectInterpFileMoneyTransits_Click()
{
    selectInterpretationSet("mnuInterpsSelectInterpFileMoneyTransits", 4);
}
