#pragma once
// The main window: a multiple-document window that owns every other window of the
// program, with the data-entry window as its child. It holds the two shared common
// dialogs, the two timers (clock and hot keys) and the menu bar; every feature opens
// from its menus.
//
// Each menu item's handler is named after the item with "_Click"; the items of a family
// that differ only in a value (the aspect-line families, the data modes, the wheel views,
// the interpretation sets) run their family's command with the item's value, as the menu
// table says. The handlers live in:
//   Calvorin_Pro.cpp           menus, tick toggles, data modes, wheel menus, timers, exit
//   Calvorin_Pro_Windows.cpp   items that only open a window (owners fill in the opening)
//   Calvorin_Pro_Commands.cpp  commands that do more (chart files, presets, print, database)
//   Startup.cpp                MDIForm_Load
#include "platform/UiServices.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <array>
#include <functional>

class QAction;
class QDateTime;
class QMdiArea;
class QMenu;
class QTimer;

class Calvorin_Pro : public QMainWindow {
    Q_OBJECT
public:
    explicit Calvorin_Pro(QWidget* parent = nullptr);
    ~Calvorin_Pro() override;

    QMdiArea* mdiArea() const { return mdiArea_; }

    // A menu item (or menu) by its name; nullptr when there is none.
    QAction* menuItem(const QString& name) const;

    // The shared common dialogs: DLog for files and colours, printDlg for the printer.
    platform::CommonDialog DLog;
    platform::CommonDialog printDlg;
    QTimer* Timer1 = nullptr; // 1000 ms: the clock in the caption
    QTimer* Timer2 = nullptr; // 100 ms: the hot keys

    // Start-up: false when it ended the program (the message has been shown).
    bool MDIForm_Load();

    void Timer1_Timer();
    void Timer2_Timer();
    // The caption the clock writes for a moment: prefix, "dd mmm yyyy", five blanks, time.
    static QString clockCaption(const QString& prefix, const QDateTime& now);

    // ---- File
    void mnuFileLoadNewData_Click();
    void mnuFileSaveAsData_Click();
    void mnuFile_LoadNatalDataOnly_Click();
    void mnuFileSaveFixedEphemData_Click();
    void mnuFilePrintWheel_Click();
    void mnuFilePrintNatalPositions_Click();
    void mnuFilePrintNatalAspects_Click();
    void mnuFilePrintSinglePlanetsAspects_Click();
    void mnuFilePrintMidpoints_Click();
    void mnuFilePrintTransitPositions_Click();
    void mnuFileExit_Click();
    // ---- Trading Tools
    void mnuTradingToolsDisplayCombinedGeoHelioDataInGrid_Click();
    void mnuTradingToolsPivots_Click();
    void mnuTradingToolsSetAspectValues_Click();
    void mnuTradingToolsCalc_DisplayAspectValues_Click();
    // ---- Data
    void mnuDataTimeOrbFilter_Click();
    void mnuDataCreateResearchNotes_Click();
    void mnuDataCoordinatesEST_Click();
    void mnuDataCoordinatesEDT_Click();
    void mnuDataCoordinatesCST_Click();
    void mnuDataCoordinatesCDT_Click();
    void mnuDataSwitchData_Click();
    void mnuDataDisplayTransitDataGrid_Click();
    void mnuDataDisplaySinglePlanetAspectsOnly_Click();
    void mnuDataTransferNatalCoordZone2Transit_Click();
    void mnuDataPoF_VertexToggle_Click();
    void mnuDataViewCWView_Click();
    void mnuData1750EphemerisOption_Click();
    void mnuDataDisplayBluePlanets_Click();
    void mnuDataViewDisplayAbbrevs_Click();
    void mnuDataEnterName_OtherData_Click();
    void mnuDataSetDataInputBackgroundColor_Click();
    void mnuDataReadASCIIFiles_Click();
    void mnuDataSetSymmetricalOrbs_Click();
    void mnuDataFindSymmetricalPatterns_Click();
    void mnuDataLineWidth_Click();
    void mnuData_ViewEclipses_Click();
    void mnuData_VUZViewEclipses_Click();
    void mnuData_StarScope_Click();
    // ---- Data Modes and Crucial
    void mnuMode3_Click();
    // ---- Select Planets
    void mnuPlanetOptions_Click();
    void mnuSelectMidpoints_Click();
    void mnuSelectUniversal_Click();
    void mnuCrucialPlanetOptions_Click();
    void mnuSynchronizationPlanetOptions_Click();
    void mnuSelectBluePlanets_Click();
    // ---- Select Line Angles
    void mnuVUZGeometricPatternLines_Click();
    // ---- Interpretations
    void mnuInterpsDisplayEditPrintInterps_Click();
    void mnuInterpsGenerateMasterList_Click();
    void mnuInterpsReviseInterps_Click();
    void mnuInterpsSelectInterpDirectory_Click();
    // ---- Advanced
    void mnuAdvancedGenerateAspectarian_Click();
    void mnuAdvancedEphemGenerator_Click();
    void mnuAdvancedVeskProgressions_Click();
    void mnuAdvanced_Convert_VS_ephems_Click();
    void mnuAdvancedPlanetaryStationInfo_Click();
    void mnuAdvancedOpenEphemsMidpoint_Click();
    void mnuFindSynch_Click();
    void mnuAdvanced_CreateMidpointEphems_Click();
    void mnuAdvancedDatabase_FTD_Click();
    void mnuAdvancedDatabase_Athletes_Click();
    // ---- Pop Astrology
    void mnuWesternArabicParts_Click();
    void mnuWesternSolarReturns_Click();
    void mnuWestern_VOC_Moon_Click();
    void mnuWesternSolarArcProgressions_Click();
    void mnuWesternSiderealChart_Click();
    // ---- DBase/Lessons, VeskOracle/DB, Help
    void mnuLessonsRead_Click();
    void mnuVeskOracleCreateVeskianSearchFiles_Click();
    void mnuFileOpenDB_Click();
    void mnuMakeMasterDatabaseFile_Click();
    void mnuCreateFTDDatabase_Click();
    void mnuCreateBBPitchersDatabase_Click();
    void mnuCreateMLBPlayersDatabase_Click();
    void mnuCreateNBAPlayersDatabase_Click();
    void mnuCreateNFLPlayersDatabase_Click();
    void mnuCreateNHLPlayersDatabase_Click();
    void mnuViewPersonalInfo_Click();
    void mnuSearch_Click();
    void mnuAPDOpenXferDataWindow_Click();
    void mnuConvert3FieldsCSV_to_OPT_Click();
    void mnuHelp_Click();

    // ---- Commands of item families
    // The wheels of the Vesk Charts menu: the natal wheel, the geo and helio natal wheels,
    // the combined natal-and-transit wheel, or its geo and helio pair.
    enum class WheelView { Natal, DuoNatal, VUZ, DuoVUZ };
    void showWheels(WheelView view);
    // Ticks the interpretation set's item (1 romance, 2 financial compatibility, 3 romance,
    // 4 financial transits) and makes it the set the reports use.
    void selectInterpretationSet(int choice);

    // The hot keys' view of the keyboard: combinations seen since the last poll and keys
    // held now, fed by an application-wide event filter while this program has the focus.
    enum HotKey { HotKeyCtrlG, HotKeyCtrlRight, HotKeyCtrlLeft, HotKeyCount };
    void noteHotKey(HotKey key) { hotKeySeen_[key] = true; }
    // The clock of the hot keys' lock-out after Ctrl+G, in milliseconds: a steady clock, or
    // one a test sets.
    std::function<qint64()> lockOutClock = [] { return steadyMilliseconds(); };

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus();
    // Runs an item's handler; the handler moves a tick mark itself.
    void runHandler(QAction* item, const std::function<void()>& handler);
    // A tick toggle: the item's tick flips, then the action runs.
    bool toggleTick(const char* name);
    bool hotKeyPressed(HotKey key) const;
    static qint64 steadyMilliseconds();
    // Runs the event loop until the given time has passed on lockOutClock.
    void waitProcessingEvents(qint64 milliseconds);
    void MDIForm_Unload();

    QMdiArea* mdiArea_ = nullptr;
    // The caption's start (Make_Caption_Prefix, at start-up); the clock adds the date and time.
    QString captionPrefix_;
    std::array<bool, HotKeyCount> hotKeySeen_ {};
    // Menu items found by menuItem, by name (a wheel asks for a tick once per glyph).
    mutable QHash<QString, QPointer<QAction>> menuItems_;
    bool ctrlDown_ = false;
    bool gDown_ = false, rightDown_ = false, leftDown_ = false;
    bool exiting_ = false;
};
