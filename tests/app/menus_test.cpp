// The main window's menu tree after start-up and what its shell items do.
#include "app/Calvorin_Pro.h"
#include "core/AppState.h"
#include "tests/kit/Kit.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Starts the whole program on a program folder of its own for each test, then chooses menu items
// by object name or by keys. The results are read from the global display and run settings, from
// the ticks and states of the actions, and from the windows, messages and dialogs that appear.
// Those settings are shared with the program, so a test can also write them directly to set up a
// case. The program has to be running before an item is looked up, and it ends before the folder
// and the scripted user interface go.
class MenusTest : public ::testing::Test {
protected:
    // A failed assertion here makes the test framework skip the test body but still run TearDown,
    // so a body can rely on a started program and a set window pointer.
    void SetUp() override
    {
        program_ = std::make_unique<kit::Program>(folder_.path());
        ASSERT_TRUE(program_->started()) << ui_.messageLog().toStdString();
        window_ = program_->mainWindow();
    }
    // Ends the program while the scripted interface and the folder still exist. The window pointer
    // must not be used after this.
    void TearDown() override { program_.reset(); }

    // A missing item is recorded as a failure but does not stop the test, and null is returned.
    // The table loops skip such a row; a caller that uses the result directly needs a name that
    // exists.
    QAction* item(const char* name)
    {
        QAction* a = kit::findAction(QString::fromLatin1(name));
        EXPECT_NE(a, nullptr) << "no menu item " << name;
        return a;
    }

    // Members are destroyed in reverse order of declaration, so folder and script have to stand
    // before the program that uses them.
    kit::ProgramFolder folder_;
    kit::UiScript ui_;
    std::unique_ptr<kit::Program> program_;
    // Not owned: it belongs to the running program and is valid from the end of SetUp until
    // TearDown.
    Calvorin_Pro* window_ = nullptr;
};

struct ItemState {
    const char* name;
    bool visible;
    // Compared only in rows with visible set; in a row such as mnuFileSaveData this value has no
    // influence on the result.
    bool enabled;
    bool ticked;
};

} // namespace

TEST_F(MenusTest, MenuBarHoldsTheMenusInOrder)
{
    QStringList captions;
    for (QAction* a : window_->menuBar()->actions())
        captions << a->text();
    // The lists must agree in length, order and text, so an added, missing or moved menu fails.
    // The texts are compared with the ampersands that mark their access keys.
    EXPECT_EQ(captions,
        QStringList({ "&File", "Trading Tools", "&Data", "Data Modes", "Crucial", "Select Planets",
            "&Select Line Angles", "Vesk Charts", "Houses", "&Interpretations", "Advanced", "Pop Astrology",
            "DBase/Lessons", "VeskOracle/DB", "Help" }));
    // Help is an item of the menu bar itself.
    EXPECT_EQ(item("mnuHelp")->menu(), nullptr);
}

TEST_F(MenusTest, StatesAfterStartup)
{
    // The states are read before anything is chosen, so they are purely what start-up left behind.
    // A new item that start-up shows, enables or ticks belongs in the group that matches it.
    const ItemState states[] = {
        // designed hidden, shown by the start-up
        { "mnuHouseCharts", true, true, false },
        { "mnuLessons", true, true, false },
        { "mnuVeskOracle", true, true, false },
        { "mnuAdvancedDatabase", true, true, false },
        { "mnuData_ViewEclipses", true, true, false },
        { "mnuData_VUZViewEclipses", true, true, false },
        { "mnuData_StarScope", true, true, false },
        { "mnuAdvancedPlanetaryStationInfo", true, true, false },
        // designed disabled, enabled by the start-up
        { "mnuAdvancedVeskProgressions", true, true, false },
        { "mnuFindSynch", true, true, false },
        { "mnuFileOpenDB", true, true, false },
        { "mnuMakeMasterDatabaseFile", true, true, false },
        { "mnuCreateDatabase", true, true, false },
        { "mnuViewData", true, true, false },
        { "mnuSearch", true, true, false },
        { "mnuAPDOpenXferDataWindow", true, true, false },
        { "mnuConvert3FieldsCSV_to_OPT", true, true, false },
        { "mnuInterpsDisplayEditPrintInterps", true, true, false },
        // visible and enabled at the end of start-up
        { "mnuTradingTools", true, true, false },
        { "mnuWestern", true, true, false },
        { "mnuAdvancedGenerateAspectarian", true, true, false },
        { "mnuAdvancedEphemGenerator", true, true, false },
        { "mnuWheels_2SingleNatal", true, true, false },
        { "mnuWheelsDuoVUZ", true, true, false },
        { "mnuDataSetSymmetricalOrbs", true, true, false },
        { "mnuDataFindSymmetricalPatterns", true, true, false },
        { "mnuSelectLineAngles", true, true, false },
        { "mnuVeskCharts", true, true, false },
        { "mnuFilePrintWheel", true, true, false },
        { "mnuInterps", true, true, false },
        // hidden for good
        { "mnuAdvancedOpenEphemsMidpoint", false, true, false },
        { "mnuAdvanced_Convert_VS_ephems", false, true, false },
        { "mnuSelectUniversal", false, true, false },
        // hidden in the design, never shown
        { "mnuFileSaveData", false, false, false },
        { "mnuDataViewOneNatalPlanetOnly", false, false, false },
        { "mnuDataViewOneTransitPlanetOnly", false, false, false },
        { "mnuDataViewOptionSolid", false, true, false },
        { "mnuDataDeltaTData", false, true, false },
        { "mnuInterpsGenerateMasterList", false, true, false },
        // ticks
        { "mnuDataTransferNatalCoordZone2Transit", true, true, true },
        { "mnuDataPoF_VertexToggle", true, true, true },
        { "mnuDataToggleBackgroundColor", true, true, true },
        { "mnuDataLongAspectLines", true, true, true },
        { "mnuDataDekLatAspectLines", true, true, true },
        { "mnuDataVariableLines", true, true, false },
        { "mnuDataDisplayAllAsSolid", true, true, false },
        { "mnuDataViewCrucialPlanets", true, true, false },
        { "mnuDataCommandCrucialLines", true, true, false },
        { "mnuVUZGeometricPatternLines", true, true, false },
        { "mnuInterpsSelectInterpFileRomanceInterAspects", true, true, true },
        { "mnuInterpsSelectInterpFileMoneyInterAspects", true, true, false },
        { "mnuInterpsSelectInterpFileRomanceTransits", true, true, false },
        { "mnuInterpsSelectInterpFileMoneyTransits", true, true, false },
        { "mnuMode1", true, true, false },
        { "mnuMode8_Crucial", true, true, false },
        { "mnuFileExit", true, true, false },
    };
    for (const ItemState& s : states) {
        QAction* a = item(s.name);
        // The lookup has already reported the missing name; going on lets one run report the other
        // rows too.
        if (!a)
            continue;
        EXPECT_EQ(a->isVisible(), s.visible) << s.name;
        if (s.visible) { // a hidden item cannot be chosen, whatever its enabled state
            EXPECT_EQ(a->isEnabled(), s.enabled) << s.name;
        }
        // Ticks are compared for hidden items as well. A false here says only that the item is not
        // ticked, not that it could never carry a tick: mnuFileExit and mnuDataVariableLines both
        // read false.
        EXPECT_EQ(a->isChecked(), s.ticked) << s.name;
    }
    // The settings behind some of the ticks above. Choice 1 belongs to the ticked
    // mnuInterpsSelectInterpFileRomanceInterAspects. The two kinds of toggle use different numbers
    // for a ticked item: -1 for mnuDataPoF_VertexToggle, 1 for the wheel backgrounds.
    EXPECT_EQ(core::Run.Interp_File_Choice, 1);
    EXPECT_EQ(core::Run.PoF_Vertex_Toggle, -1);
    EXPECT_EQ(core::Display.Chartwheel_Background_Toggle, 1);
    EXPECT_EQ(core::Display.Sym_Helio_Wheel_Background_Toggle, 1);
}

TEST_F(MenusTest, CaptionsShortcutsAndNesting)
{
    // One row per item: its object name, the text with its access key marks, the shortcut as text,
    // and the object name of the item whose menu directly holds it.
    struct Caption {
        const char* name;
        const char* caption;
        const char* key;
        const char* parent;
    };
    // In these texts a single ampersand marks the access key and a double one stands for a visible
    // ampersand, so "Solar && Lunar &Returns" is shown as "Solar & Lunar Returns" with R as its
    // key.
    const Caption captions[] = {
        { "mnuFileLoadNewData", "&Load .OPT File", "Ctrl+L", "mnuFile" },
        { "mnuFileSaveAsData", "Save &As .OPT File", "Ctrl+S", "mnuFile" },
        { "mnuFileExit", "E&xit", "", "mnuFile" },
        { "mnuDataCoordinatesCDT", "CME/CBOE - CDT", "", "mnuDataCoordinates" },
        { "mnuDataViewCrucialPlanets", "Change &Crucial Planet Color", "Ctrl+R", "mnuData" },
        { "mnuDataDisplayBluePlanets", "Display blue planets", "Ctrl+B", "mnuData" },
        { "mnuDataCommandCrucialLines", "Display Crucial Planet Aspect &Lines Only", "Ctrl+J", "mnuData" },
        { "mnuDataViewOneNatalPlanetOnly", "Display 1 Natal Planet's Aspects Only", "Ctrl+Y", "mnuData" },
        { "mnuDataViewOneTransitPlanetOnly", "Display 1 Transit Planet's Aspects Only", "Ctrl+Z", "mnuData" },
        { "mnuDataToggleBackgroundColor", "Toggle chartwheel background color", "Ctrl+T", "mnuData" },
        { "mnuDataViewDisplayAbbrevs", "Display \"planet\" abbreviations", "", "mnuData" },
        { "mnuDataDeltaTBack", "Delta T &back", "", "mnuDataDeltaTData" },
        { "mnuMode9", "Deks/Lat", "", "mnuDataModesLCT" },
        { "mnuMode9_Crucial", "Deks/Lat", "", "mnuCrucialLCT" },
        { "mnuVUZAllLinkages", "All Linkages", "F6", "mnuSelectLineAngles" },
        { "mnuVUZPureLinkages", "Pure Linkages", "F2", "mnuSelectLineAngles" },
        { "mnuVUZPositive", "&Linkages and Semi-Linkages", "Ctrl+F12", "mnuSelectLineAngles" },
        { "mnuVUZNegative", "&Clashes", "F11", "mnuSelectLineAngles" },
        { "mnuVUZSaturnClashes", "Saturn Clashes", "F4", "mnuSelectLineAngles" },
        { "mnuVUZ150", "&Quincunxes", "F9", "mnuSelectLineAngles" },
        { "mnuVUZQuintiles", "Quintiles and &Bi-Quintiles", "F12", "mnuSelectLineAngles" },
        { "mnuVUZAllAspects", "&All 30 Degree Aspects", "F5", "mnuSelectLineAngles" },
        { "mnuVUZNone", "&No Aspect Lines", "F1", "mnuSelectLineAngles" },
        { "mnuVUZGeometricPatternLines", "Also Show Natal Aspect Lines", "F8", "mnuSelectLineAngles" },
        { "mnuWheelsSingleNatal", "Natal Chartwheel", "Shift+F1", "mnuVeskCharts" },
        { "mnuWheels_2SingleNatal", "&Duo Natal Chartwheels", "Shift+F3", "mnuVeskCharts" },
        { "mnuWheelsVUZ", "VUZ (synastry/transits)", "Shift+F7", "mnuVeskCharts" },
        { "mnuWheelsDuoVUZ", "Duo VUZ (synastry/transits)", "Shift+F8", "mnuVeskCharts" },
        { "mnuInterpsSelectInterpFileMoneyTransits", "Select Financial Transit&s", "", "mnuInterpsSelectInterpFile" },
        { "mnuAdvancedVeskProgressions", "Vesk progressions", "Ctrl+P", "mnuAdvanced" },
        { "mnuAdvancedDatabase_Athletes", "Load athletes .apd file", "", "mnuAdvancedDatabase" },
        { "mnuWesternSolarReturns", "Solar && Lunar &Returns", "", "mnuWestern" },
        { "mnuCreateNHLPlayersDatabase", "N&HL Players database", "", "mnuCreateDatabase" },
        { "mnuViewPersonalInfo", "&View personal information", "", "mnuViewData" },
        { "mnuLessonsRead", "&Read DBase/Lessons", "", "mnuLessons" },
    };
    for (const Caption& c : captions) {
        QAction* a = item(c.name);
        if (!a)
            continue;
        EXPECT_EQ(a->text(), QString::fromLatin1(c.caption)) << c.name;
        // Both sides are compared as key sequences, so what counts is the parsed keys and not the
        // spelling of the text.
        EXPECT_EQ(a->shortcut(), QKeySequence(QString::fromLatin1(c.key))) << c.name;
        QAction* parent = item(c.parent);
        // Unlike a missing item, a missing parent ends the whole test, because the next steps go
        // through its menu and would use a null pointer.
        ASSERT_NE(parent, nullptr);
        ASSERT_NE(parent->menu(), nullptr) << c.parent << " is no menu";
        // Only direct entries count. For example, mnuDataCoordinatesCDT must be in the menu of
        // mnuDataCoordinates; finding it one level higher in mnuData would not do.
        EXPECT_TRUE(parent->menu()->actions().contains(a)) << c.name << " not in " << c.parent;
    }
    // Separators carry their names too.
    ASSERT_NE(item("mnuSplit712"), nullptr);
    // The lookup by name works for separators just as for items, which is what lets the File menu
    // be compared entry by entry below.
    EXPECT_TRUE(item("mnuSplit712")->isSeparator());
    // The File menu in order, separators included.
    QStringList fileItems;
    // The menu's action list includes hidden entries, so mnuFileSaveData appears in the expected
    // order although start-up leaves it invisible.
    for (QAction* a : item("mnuFile")->menu()->actions())
        fileItems << a->objectName();
    // Object names are compared instead of captions, which also tells the three separators apart:
    // mnuSplit148, mnuSplit13d and mnuSplit712 each have a fixed place.
    EXPECT_EQ(fileItems,
        QStringList({ "mnuFileLoadNewData", "mnuFileSaveData", "mnuFileSaveAsData", "mnuFile_LoadNatalDataOnly",
            "mnuSplit148", "mnuFileSaveFixedEphemData", "mnuSplit13d", "mnuFilePrintWheel",
            "mnuFilePrintNatalPositions", "mnuFilePrintNatalAspects", "mnuFilePrintSinglePlanetsAspects",
            "mnuFilePrintMidpoints", "mnuFilePrintTransitPositions", "mnuSplit712", "mnuFileExit" }));
}

TEST_F(MenusTest, TickTogglesFlipOncePerChoice)
{
    // The list mixes items that start ticked, such as mnuDataLongAspectLines, with items that
    // start unticked, such as mnuDataVariableLines, so both directions of the flip are covered.
    for (const char* name : { "mnuDataLongAspectLines", "mnuDataDekLatAspectLines", "mnuDataViewCrucialPlanets",
             "mnuDataCommandCrucialLines", "mnuDataVariableLines", "mnuDataDisplayAllAsSolid" }) {
        // The starting tick is read, not assumed. If one choice flipped it twice, a ticked item
        // would go from true to false and back to true, and the first comparison would fail.
        const bool before = item(name)->isChecked();
        kit::trigger(name);
        EXPECT_EQ(item(name)->isChecked(), !before) << name;
        // The second choice has to bring the tick back, so each item leaves the loop as it entered
        // it.
        kit::trigger(name);
        EXPECT_EQ(item(name)->isChecked(), before) << name;
    }
}

// The ticks are display settings: a choice flips the setting the windows read, and a
// setting a window changed shows when its menu opens.
TEST_F(MenusTest, TicksShowAndSetTheDisplaySettings)
{
    auto& d = core::Display;
    // Each menu item is paired with a pointer to the bool member it stands for. The loop applies
    // that pointer to the live settings object, so it reads the current value each time and needs
    // no code per setting.
    const std::pair<const char*, bool core::DisplayState::*> ticks[] = {
        { "mnuDataViewCrucialPlanets", &core::DisplayState::Crucial_Planet_Colour },
        { "mnuDataCommandCrucialLines", &core::DisplayState::Crucial_Lines_Only },
        { "mnuDataToggleBackgroundColor", &core::DisplayState::Wheel_Backgrounds_On },
        { "mnuDataLongAspectLines", &core::DisplayState::Long_Aspect_Lines },
        { "mnuDataDekLatAspectLines", &core::DisplayState::DekLat_Aspect_Lines },
        { "mnuDataVariableLines", &core::DisplayState::Variable_Lines },
        { "mnuDataDisplayAllAsSolid", &core::DisplayState::All_Lines_Solid },
    };
    for (const auto& [name, field] : ticks) {
        const bool before = d.*field;
        // Tick and setting must already agree before the first choice; otherwise the flips below
        // could stay in step with each other and still be opposite.
        EXPECT_EQ(item(name)->isChecked(), before) << name;
        kit::trigger(name);
        EXPECT_EQ(d.*field, !before) << name;
        EXPECT_EQ(item(name)->isChecked(), !before) << name;
        // Choosing again restores the setting, so the direct writes after the loop start from the
        // start-up values.
        kit::trigger(name);
        EXPECT_EQ(d.*field, before) << name;
    }

    // These writes go past the menu, as when a window changes a setting. Both are the opposite of
    // the start-up ticks, so the checks below can pass only if the ticks were refreshed.
    d.Crucial_Planet_Colour = true;
    d.Long_Aspect_Lines = false;
    // Qt emits this signal just before a menu is shown. Emitting it by hand runs the refresh
    // without a popup, which would otherwise have to be closed again.
    emit item("mnuData")->menu()->aboutToShow();
    EXPECT_TRUE(item("mnuDataViewCrucialPlanets")->isChecked());
    EXPECT_FALSE(item("mnuDataLongAspectLines")->isChecked());

    // The natal line item accepts a tick only while this mode is 1; with 0 the choice would leave
    // it unticked and the assertion after it would end the test.
    core::Display.VUZ_Mode = 1;
    kit::trigger("mnuVUZGeometricPatternLines");
    ASSERT_TRUE(item("mnuVUZGeometricPatternLines")->isChecked());
    d.Show_Natal_Aspect_Lines = false; // as a natal wheel's set-up does
    // The item sits in the line angle menu, not in the data menu, so it is the signal of its own
    // menu that must bring the tick up to date.
    emit item("mnuSelectLineAngles")->menu()->aboutToShow();
    EXPECT_FALSE(item("mnuVUZGeometricPatternLines")->isChecked());

    ASSERT_TRUE(item("mnuInterpsDisplayEditPrintInterps")->isEnabled());
    d.Interp_Reports_Item_Enabled = false; // as a report asked for without a set does
    // Here the refresh concerns whether the item can be chosen, not a tick: the setting is false,
    // and the item has to be disabled once its menu is about to open.
    emit item("mnuInterps")->menu()->aboutToShow();
    EXPECT_FALSE(item("mnuInterpsDisplayEditPrintInterps")->isEnabled());
}

TEST_F(MenusTest, BackgroundToggleSetsAllSixWheelFlags)
{
    // Reads the six flags anew at each call and returns them as a copy in a fixed order, so a
    // comparison covers all six at once and shows which position differs.
    auto flags = [] {
        const auto& d = core::Display;
        return QList<int> { d.Chartwheel_Background_Toggle, d.Houses_Wheel_Background_Toggle,
            d.Small_Geo_Wheel_Background_Toggle, d.Small_Helio_Wheel_Background_Toggle,
            d.Sym_Geo_Wheel_Background_Toggle, d.Sym_Helio_Wheel_Background_Toggle };
    };
    // Start-up leaves the item ticked, so the first choice turns the backgrounds off and the
    // second turns them on again.
    kit::trigger("mnuDataToggleBackgroundColor");
    EXPECT_FALSE(kit::checked("mnuDataToggleBackgroundColor"));
    // The parentheses matter: QList<int>(6, 0) is a list of six zeros, while braces would make the
    // two-element list 6 and 0.
    EXPECT_EQ(flags(), QList<int>(6, 0));
    kit::trigger("mnuDataToggleBackgroundColor");
    EXPECT_TRUE(kit::checked("mnuDataToggleBackgroundColor"));
    EXPECT_EQ(flags(), QList<int>(6, 1));
}

TEST_F(MenusTest, LineFamiliesSetTheAspectLineMode)
{
    // Pairs each line family with the mode number it must store. The numbers are not the positions
    // of the items in their menu, so moving an item must not change its number.
    const std::pair<const char*, int> families[] = {
        { "mnuVUZAllAspects", 0 },
        { "mnuVUZ150", 1 },
        { "mnuVUZPositive", 2 },
        { "mnuVUZNegative", 3 },
        { "mnuVUZQuintiles", 4 },
        { "mnuVUZNone", 5 },
        { "mnuVUZPureLinkages", 6 },
        { "mnuVUZAllLinkages", 7 },
        { "mnuVUZSaturnClashes", 8 },
    };
    for (const auto& [name, mode] : families) {
        kit::trigger(name);
        // The modes in the table are all different, so from the second row on an item that did
        // nothing would leave the previous number and fail.
        EXPECT_EQ(core::Display.Aspect_Line_Mode, mode) << name;
        // The chosen family is kept in the mode alone; these items never show it with a tick, not
        // even right after being chosen.
        EXPECT_FALSE(item(name)->isChecked()) << name;
    }
}

TEST_F(MenusTest, DataModesAndWheelMenusSetTheDisplayState)
{
    auto& d = core::Display;
    // The steps build on each other: mode 8 first makes the chart kind "NatalTransit", so that
    // mode 2 has something to switch back to "Natal".
    kit::trigger("mnuMode8");
    EXPECT_EQ(d.Data_Mode, 8);
    EXPECT_EQ(d.Chart_Kind_Name, "NatalTransit");
    kit::trigger("mnuMode2");
    EXPECT_EQ(d.Data_Mode, 2);
    EXPECT_EQ(d.VUZ_Mode, 0);
    EXPECT_EQ(d.Chart_Kind_Name, "Natal");
    // The crucial modes have a setting of their own. After this choice that setting is 9, while
    // the data mode is still the 2 set just before.
    kit::trigger("mnuMode9_Crucial");
    EXPECT_EQ(d.Crucial_Data_Mode, 9);
    EXPECT_EQ(d.Data_Mode, 2) << "the crucial modes leave the data mode alone";
    for (const char* name : { "mnuMode1", "mnuMode2", "mnuMode8", "mnuMode9", "mnuMode1_Crucial" })
        EXPECT_FALSE(item(name)->isChecked()) << name;

    // The wheel items set the data mode too: this one moves it from 2 to 8, and the single natal
    // wheel below moves it on to 1.
    kit::trigger("mnuWheelsVUZ");
    EXPECT_EQ(d.Data_Mode, 8);
    EXPECT_EQ(d.Chart_Kind_Name, "NatalTransit");
    // Set to 1 by hand so that the return to 0 caused by the natal wheel item can be seen.
    d.CW_View = 1;
    kit::trigger("mnuWheelsSingleNatal");
    EXPECT_EQ(d.Data_Mode, 1);
    EXPECT_EQ(d.VUZ_Mode, 0);
    EXPECT_EQ(d.CW_View, 0);
    EXPECT_EQ(d.Chart_Kind_Name, "Natal");
}

// Each item of the data-mode, crucial-mode and wheel families runs its family's command
// with its own value: the mode it sets, and the wheel window it shows.
TEST_F(MenusTest, EachFamilyItemRunsItsCommandWithItsOwnValue)
{
    auto& d = core::Display;
    struct Case {
        const char* item;
        int dataMode, crucialMode; // -1: left as it was
        // A null kind means that the chart kind must stay as it was before the choice.
        const char* kind;
        // With nullptr no window is looked for; such a row makes no statement about which wheels
        // are on the screen.
        const char* wheel; // the wheel window shown afterwards, or nullptr
    };
    // The order is part of the check. The first rows set the data mode to 8, 1, 9 and 2, so each
    // has to replace the value of the row before. The crucial rows follow, and the 2 must survive
    // all four of them.
    const Case cases[] = {
        { "mnuMode8", 8, -1, "NatalTransit", "Wheels" },
        { "mnuMode1", 1, -1, "Natal", nullptr },
        { "mnuMode9", 9, -1, "NatalTransit", "Wheels" },
        { "mnuMode2", 2, -1, "Natal", nullptr },
        { "mnuMode1_Crucial", -1, 1, nullptr, nullptr },
        { "mnuMode2_Crucial", -1, 2, nullptr, nullptr },
        { "mnuMode8_Crucial", -1, 8, nullptr, nullptr },
        { "mnuMode9_Crucial", -1, 9, nullptr, nullptr },
        { "mnuWheelsDuoVUZ", 8, -1, "NatalTransit", "Wheels_2" },
        { "mnuWheelsSingleNatal", 1, -1, "Natal", "Wheels" },
        { "mnuWheels_2SingleNatal", 1, -1, "Natal", "Wheels_2" },
        { "mnuWheelsVUZ", 8, -1, "NatalTransit", "Wheels" },
    };
    for (const Case& c : cases) {
        // Taken before each choice, since the rows share one running program and "left as it was"
        // means as the previous row left it.
        const int dataBefore = d.Data_Mode, crucialBefore = d.Crucial_Data_Mode;
        const QString kindBefore = d.Chart_Kind_Name;
        // Put back to 0 for each row, so that a view chosen by one item does not carry over into
        // the next.
        d.CW_View = 0;
        kit::trigger(QLatin1String(c.item));
        kit::processEvents();
        // For mnuMode9_Crucial the table has -1, so the data mode is compared with the value saved
        // before the choice, the 2 from mnuMode2, while the crucial mode must become 9.
        EXPECT_EQ(d.Data_Mode, c.dataMode >= 0 ? c.dataMode : dataBefore) << c.item;
        EXPECT_EQ(d.Crucial_Data_Mode, c.crucialMode >= 0 ? c.crucialMode : crucialBefore) << c.item;
        EXPECT_EQ(d.Chart_Kind_Name, c.kind ? QLatin1String(c.kind) : kindBefore) << c.item;
        // A choice that leads to the natal kind must also end the two-chart mode. For the other
        // rows this setting is not checked.
        if (c.kind && QLatin1String(c.kind) == QLatin1String("Natal")) {
            EXPECT_EQ(d.VUZ_Mode, 0) << c.item;
        }
        if (c.wheel) {
            EXPECT_TRUE(kit::isVisible(QLatin1String(c.wheel))) << c.item << " shows no " << c.wheel;
        }
    }

    // A wheel item takes the positions grid off the bisect kind first.
    d.Chart_Kind_Name = QStringLiteral("NatalBisect");
    kit::trigger("mnuWheelsVUZ");
    EXPECT_EQ(d.Chart_Kind_Name, QStringLiteral("NatalTransit"));
    // The first wheel item has replaced the bisect kind, so it is set again before the natal wheel
    // item is tried. Between them the two items cover both results, "NatalTransit" and "Natal".
    d.Chart_Kind_Name = QStringLiteral("NatalBisect");
    kit::trigger("mnuWheels_2SingleNatal");
    EXPECT_EQ(d.Chart_Kind_Name, QStringLiteral("Natal"));
}

TEST_F(MenusTest, NatalAspectLinesOnlyOnTheTwoChartWheel)
{
    // This mode decides whether the item may be ticked. With 0 a choice must leave both the tick
    // and the setting off.
    core::Display.VUZ_Mode = 0;
    kit::trigger("mnuVUZGeometricPatternLines");
    EXPECT_FALSE(kit::checked("mnuVUZGeometricPatternLines"));
    EXPECT_FALSE(core::Display.Show_Natal_Aspect_Lines);

    // With 1 the same item is an ordinary toggle: the first choice turns tick and setting on, the
    // next turns both off.
    core::Display.VUZ_Mode = 1;
    kit::trigger("mnuVUZGeometricPatternLines");
    EXPECT_TRUE(kit::checked("mnuVUZGeometricPatternLines"));
    EXPECT_TRUE(core::Display.Show_Natal_Aspect_Lines);
    kit::trigger("mnuVUZGeometricPatternLines");
    EXPECT_FALSE(kit::checked("mnuVUZGeometricPatternLines"));
    EXPECT_FALSE(core::Display.Show_Natal_Aspect_Lines);

    // Back on a natal wheel a choice unticks it without drawing.
    kit::trigger("mnuVUZGeometricPatternLines");
    // The choice just made under mode 1 has turned the lines on. The mode now changes beneath
    // them, and the next choice has to clear the tick and the setting together.
    core::Display.VUZ_Mode = 0;
    kit::trigger("mnuVUZGeometricPatternLines");
    EXPECT_FALSE(kit::checked("mnuVUZGeometricPatternLines"));
    EXPECT_FALSE(core::Display.Show_Natal_Aspect_Lines);
}

TEST_F(MenusTest, InterpretationSetsKeepExactlyOneTick)
{
    // Start-up has set 1, so the order 2, 3, 4, 1, 1 makes each of the first four rows change the
    // choice. In the last row an item that simply toggled would lose its tick and leave the group
    // with none.
    const std::pair<const char*, int> sets[] = {
        { "mnuInterpsSelectInterpFileMoneyInterAspects", 2 }, { "mnuInterpsSelectInterpFileRomanceTransits", 3 },
        { "mnuInterpsSelectInterpFileMoneyTransits", 4 }, { "mnuInterpsSelectInterpFileRomanceInterAspects", 1 },
        { "mnuInterpsSelectInterpFileRomanceInterAspects", 1 }, // choosing the ticked one keeps it
    };
    for (const auto& [name, choice] : sets) {
        kit::trigger(name);
        EXPECT_EQ(core::Run.Interp_File_Choice, choice) << name;
        // Goes through the whole group after each choice: only the item whose name equals the
        // chosen one may be ticked. The item listed twice is just checked twice.
        for (const auto& [other, unused] : sets)
            EXPECT_EQ(item(other)->isChecked(), qstrcmp(other, name) == 0) << name << " / " << other;
    }
}

TEST_F(MenusTest, MenuItemsOpenTheirWindowsAndNoneIsAStandIn)
{
    // Every item with a handler can be chosen right after start-up without harm and opens
    // its window; none says "This command is not available yet." any more (the hidden
    // "Open EphemsMidpoint" included: its action works although start-up hides it).
    ui_.clear();
    const std::pair<const char*, const char*> built[] = { { "mnuDataTimeOrbFilter", "frmTimeOrbFilter" },
        { "mnuMode3", "MidpointGrid" }, { "mnuPlanetOptions", "Geo_Opt" },
        { "mnuDataDisplayTransitDataGrid", "TransitDataGrid" }, { "mnuTradingToolsPivots", "frmPivot" },
        { "mnuInterpsReviseInterps", "frmReviseInterps" }, { "mnuDataCreateResearchNotes", "frmResearchNotes" },
        { "mnuTradingToolsSetAspectValues", "frmSetAspectValues" },
        { "mnuTradingToolsCalc_DisplayAspectValues", "frmDisplayAspectValues" },
        { "mnuLessonsRead", "frmLessonDisplay" }, { "mnuHelp", "frmHelpFiles" },
        { "mnuDataReadASCIIFiles", "frmReadFiles" }, { "mnuDataEnterName_OtherData", "frmEnterName" },
        { "mnuDataViewDisplayAbbrevs", "frmAbbrevs" }, { "mnuSearch", "frmSearch" },
        { "mnuAdvancedOpenEphemsMidpoint", "EphemsMidpoint" } };
    // The answer for the search item is queued before the item is chosen, because the file dialog
    // comes up while the command runs.
    for (const auto& [name, window] : built) {
        // Search without an open database asks for one (a cancel closes its window).
        if (qstrcmp(name, "mnuSearch") == 0)
            ui_.answerFileDialog(folder_.file(QStringLiteral("DatabaseFiles/sample_people.apd")));
        // The window is looked up by object name right after the choice, so a command that opened
        // it only later would fail here. Whether it is visible is not asked.
        kit::trigger(name);
        EXPECT_NE(kit::findWidget(QLatin1String(window)), nullptr) << name;
    }
    // The message list was cleared before the loop, so it holds just what these commands said. One
    // message from any of them fails the test, and the log names it.
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
}

// The three items that start-up hides stay hidden, and each answers its own key, which no
// menu item uses: Ctrl+Shift+E opens the ephemeris workshop, Ctrl+Shift+C starts the
// conversion of the binary tables (its folder dialog first), Ctrl+Shift+S opens the
// universal selection.
TEST_F(MenusTest, HiddenItemsAnswerTheirKeys)
{
    // Ties a hidden item to its key and to the window the key opens. A null window marks the item
    // that asks for a folder first, which is then checked by counting dialogs.
    struct Key {
        const char* item;
        QKeySequence key;
        const char* window; // opened by the key (nullptr: a folder dialog first)
    } keys[] = {
        { "mnuAdvancedOpenEphemsMidpoint", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E), "EphemsMidpoint" },
        { "mnuAdvanced_Convert_VS_ephems", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), nullptr },
        { "mnuSelectUniversal", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), "frmUniversalSelection" },
    };
    // The keys are the main window's: it is made the active window before each (the window
    // a key opened takes the focus once it is shown).
    const auto activateMain = [this] {
        // Pending events run first, so that a window still being shown takes the focus now and not
        // after the main window has been activated. Activation is not immediate, hence the wait;
        // the result tells whether it came.
        kit::processEvents();
        window_->activateWindow();
        return kit::waitUntil([this] { return QApplication::activeWindow() == window_; });
    };
    for (const Key& k : keys) {
        // Without the focus on the main window the key would not reach its action and the failure
        // would point at the wrong cause, so the test ends here.
        ASSERT_TRUE(activateMain()) << k.item;
        EXPECT_FALSE(item(k.item)->isVisible()) << k.item;
        // Searches the window's actions at every depth. An action holding this key must have the
        // item's name with "_Key" added, such as mnuSelectUniversal_Key. The loop would also pass
        // if no action had the key; the key press below settles that.
        for (QAction* a : window_->findChildren<QAction*>()) {
            if (a->shortcut() == k.key) {
                EXPECT_EQ(a->objectName(), QLatin1String(k.item) + QStringLiteral("_Key")) << k.item;
            }
        }
        // The script keeps adding to its dialog list, so the check needs the count from before the
        // key press and expects exactly one more.
        const qsizetype dialogs = ui_.dialogs().size();
        QTest::keySequence(window_, k.key);
        kit::processEvents();
        if (k.window)
            EXPECT_TRUE(kit::isVisible(QLatin1String(k.window))) << k.item;
        else
            EXPECT_EQ(ui_.dialogs().size(), dialogs + 1) << k.item << ": no folder dialog";
    }
}

// The windows of "Pop Astrology" chosen by keys as a user does (Alt+I opens a menu, Right
// walks on to Pop Astrology, Down to the item, Enter chooses it): each opens at once,
// shown and owned by the main window. A menu opened by keys has its first item highlighted.
TEST_F(MenusTest, PopAstrologyItemsChosenByKeysOpenTheirWindows)
{
    // The rows follow the order of the items in the menu, because the number of Down presses is
    // worked out from the row's position.
    const struct {
        const char* item;
        const char* window;
    } cases[] = {
        { "mnuWesternArabicParts", "frmArabicParts" },
        { "mnuWesternSolarReturns", "ReturnsForm" },
        { "mnuWestern_VOC_Moon", "VOCMoonForm" },
        { "mnuWesternSolarArcProgressions", "SolarArcForm" },
        { "mnuWesternSiderealChart", "SiderealForm" },
    };
    // Kept as a pointer so that the walk can recognise this menu among the popups by identity.
    QMenu* western = item("mnuWestern")->menu();
    ASSERT_NE(western, nullptr);
    // Presses of Down needed for the current row. The first item is highlighted as the menu opens,
    // so row one needs 0, and mnuWestern_VOC_Moon in row three needs 2.
    int downs = 0;
    for (const auto& c : cases) {
        window_->activateWindow();
        ASSERT_TRUE(kit::waitUntil([this] { return QApplication::activeWindow() == window_; })) << c.item;
        // Alt+I opens "&Interpretations"; Right walks on (into a submenu first where the
        // highlighted item has one), each key once the menu it opened is up.
        QTest::keyClick(window_, Qt::Key_I, Qt::AltModifier);
        // Pop Astrology is two menus to the right of Interpretations, but submenus on the way cost
        // extra presses. The limit of 8 keeps a walk that misses it from going on for ever.
        for (int k = 0; k < 8 && QApplication::activePopupWidget() != western; ++k) {
            // Keys go to the popup that is open at this moment, so it is fetched again on each
            // turn. The pointer also serves to notice when another popup has taken its place.
            QWidget* const open = QApplication::activePopupWidget();
            ASSERT_NE(open, nullptr) << c.item << ": no menu after " << k << " times Right";
            QTest::keyClick(open, Qt::Key_Right);
            // The next key once the menu it opens is up (the loop checks where the keys arrive).
            ASSERT_TRUE(kit::waitUntil([open] { return QApplication::activePopupWidget() != open; }))
                << c.item << ": no menu opened after " << k + 1 << " times Right";
        }
        // The loop ends on arrival or after its 8 presses; this check tells the two apart.
        ASSERT_EQ(QApplication::activePopupWidget(), western) << c.item << ": the keys did not reach Pop Astrology";
        for (int k = 0; k < downs; ++k)
            QTest::keyClick(western, Qt::Key_Down);
        // Checked before Return is pressed, so that a changed menu order is reported here and no
        // other command is started by mistake.
        ASSERT_EQ(western->activeAction(), item(c.item)) << downs << " times Down";
        QTest::keyClick(western, Qt::Key_Return);
        // The result of the wait is not used: if the time runs out, the checks below report which
        // window is missing or not shown. The lookup is repeated on each try because the window
        // may not exist yet.
        kit::waitUntil([&c] {
            const QWidget* opened = kit::findWidget(QLatin1String(c.window));
            return opened && opened->isVisible();
        });
        const QWidget* w = kit::findWidget(QLatin1String(c.window));
        ASSERT_NE(w, nullptr) << c.item;
        EXPECT_TRUE(w->isVisible()) << c.item;
        // The window must be of Qt's dialog type, not a plain top-level window.
        EXPECT_EQ(w->windowType(), Qt::Dialog) << c.item;
        // Reached only when the row has passed its assertions, so the next row starts exactly one
        // item further down.
        ++downs;
    }
}
