/*
 * Builds the main window: the multiple-document work area, the menu bar, a caption clock and the
 * hot keys. A constant table describes the menus; buildMenus connects its entries, and a chosen
 * item goes through runHandler to a member function, a family command with a value, or a
 * tick-and-redisplay entry. Such commands mostly store the new state in core::Display or core::Run
 * and then have app::calls rebuild what depends on it. Hot keys go another way: eventFilter notes
 * them and Timer2 polls the notes. Closing the window and the Exit item share one guarded exit
 * routine.
 */
#include "app/Calvorin_Pro.h"

#include "app/Program.h"
#include "app/ShellCalls.h"
#include "core/AppState.h"
#include "engine/EngineState.h"
#include "platform/UiServices.h"
#include "platform/ui/FormKit.h"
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
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTimer>
#include <chrono>
#include <utility>

namespace {

// A scroll bar of the work area that says what the view shows. Its page is the part of the
// area in view, so that its thumb stands to the bar as the view to all the area's windows
// (the multiple-document area makes the page as large as all its windows, which drew the
// thumb longer than the view). Its thumb is drawn darker than the groove: the style's
// light thumb beside its grey groove read the other way round, the thumb seeming to sit at
// the far end while the view showed the near one, and a drag of that "thumb" paged the view.
class WorkAreaScrollBar : public QScrollBar {
public:
    // The area is kept as a plain pointer and not owned. Its viewport is asked for its size at
    // each change, so the area has to live as long as the bar is in use.
    WorkAreaScrollBar(Qt::Orientation orientation, const QAbstractScrollArea* area)
        : QScrollBar(orientation)
        , area_(area)
    { }

protected:
    void sliderChange(SliderChange change) override
    {
        // A change of steps or range is when the area may have written its own page, so the view's
        // size is put back at that moment. With a view 1000 wide and a page of 1600 set by the
        // area, the page becomes 1000.
        if (change == SliderStepsChange || change == SliderRangeChange) {
            const QSize view = area_->viewport()->size();
            const int page = orientation() == Qt::Horizontal ? view.width() : view.height();
            // The comparison with pageStep() ends the recursion: on the second call the sizes
            // agree and the change goes on to the base class. A view with no size yet leaves the
            // page as it is.
            if (page > 0 && page != pageStep()) {
                setPageStep(page); // comes back here with the page in force
                return;
            }
        }
        QScrollBar::sliderChange(change);
    }

    void paintEvent(QPaintEvent* event) override
    {
        // The style draws the whole bar first, and the darker thumb goes over it, inside the
        // rectangle the style itself reports. What is seen as the thumb is therefore also what the
        // mouse can drag.
        QScrollBar::paintEvent(event);
        QStyleOptionSlider option;
        initStyleOption(&option);
        const QRect thumb = style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this);
        // A disabled bar, or one for which the style gives no thumb, keeps the style's own look.
        if (thumb.isEmpty() || !isEnabled())
            return;
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::Shadow));
        // While the thumb is held, its filling takes the colour of its outline, which shows that
        // the drag has hold of it.
        painter.setBrush(palette().color(isSliderDown() ? QPalette::Shadow : QPalette::Dark));
        // drawRect with a one-pixel pen covers one column and one row more than the rectangle's
        // size, hence 2 at the right and bottom against 1 at the left and top. A thumb over
        // columns 0 to 19 is drawn over 1 to 18, leaving one free at both ends.
        painter.drawRect(thumb.adjusted(1, 1, -2, -2));
    }

private:
    const QAbstractScrollArea* area_;
};

using C = Calvorin_Pro;
using Handler = void (C::*)();

// The families of items that differ only in a value: each item runs its family's command
// with its own value.
void setAspectLineMode(C&, int mode)
{
    // The mode is stored first, as the redraw calls take no argument for it. The menu uses modes 0
    // to 8, and the value is not checked here.
    core::Display.Aspect_Line_Mode = mode;
    app::calls::Redisplay_Chartwheels();
    app::calls::Refresh_Open_Windows();
}

void setCrucialDataMode(C&, int mode)
{
    // Touches neither the wheels nor the chart kind, unlike setDataMode; the crucial grids are all
    // that is reloaded.
    core::Display.Crucial_Data_Mode = mode;
    app::calls::Reload_Crucial_Aspect_Grids();
}

// Switches the aspect grids and the wheel to one data mode. Modes 1 and 2 are the natal ones and
// end in the single natal wheel; another value, 8 or 9 from the menu, counts as natal against
// transit and ends in the VUZ wheel.
void setDataMode(C&, int mode)
{
    auto& d = core::Display;
    d.Data_Mode = mode;
    app::calls::Reload_Aspect_Grids();
    if (mode == 1 || mode == 2) {
        d.VUZ_Mode = 0;
        d.Chart_Kind_Name = QStringLiteral("Natal");
        // Going natal also leaves the full-screen view; the other branch keeps CW_View as it was.
        d.CW_View = 0;
        app::calls::Setup_Natal_Chartwheel();
    } else {
        d.Chart_Kind_Name = QStringLiteral("NatalTransit");
        app::calls::Setup_VUZ_Chartwheel();
        app::calls::Show_Single_Chartwheel();
    }
}

void showHouseWheel(C&, int vuz)
{
    if (vuz)
        app::calls::Show_VUZ_House_Wheel();
    else
        app::calls::Show_Natal_House_Wheel();
}

// The interpretation sets' items, by Interp_File_Choice (1 to 4).
constexpr const char* interpretationSetItems[]
    = { "mnuInterpsSelectInterpFileRomanceInterAspects", "mnuInterpsSelectInterpFileMoneyInterAspects",
          "mnuInterpsSelectInterpFileRomanceTransits", "mnuInterpsSelectInterpFileMoneyTransits" };

// What choosing an item runs: a handler of the main window, or its family's command with
// the item's value.
class Choice {
public:
    // An empty Choice tests false, which is how buildMenus knows that an entry has no handler of
    // its own.
    constexpr Choice() = default;
    // Left implicit so that a table row can name a member function directly, as in .run =
    // &C::mnuHelp_Click.
    constexpr Choice(Handler handler)
        : handler_(handler)
    { }
    // The command receives the window even if it has no use for it, so that plain functions and
    // lambdas calling the window's methods fit one pointer type. The value is stored beside it,
    // since a function pointer cannot carry one.
    constexpr Choice(void (*command)(C&, int), int value)
        : command_(command)
        , value_(value)
    { }
    explicit constexpr operator bool() const { return handler_ || command_; }
    // Must not be called on an empty Choice: with both pointers null the second branch would call
    // through a null pointer. buildMenus tests the Choice before it connects anything.
    void operator()(C& window) const
    {
        if (handler_)
            (window.*handler_)();
        else
            command_(window, value_);
    }

private:
    Handler handler_ = nullptr;
    void (*command_)(C&, int) = nullptr;
    int value_ = 0;
};

// These builders let a table row state a family and a value and nothing more. lineFamily(7) gives
// a Choice that ends in setAspectLineMode(window, 7).
constexpr Choice lineFamily(int mode)
{
    return { &setAspectLineMode, mode };
}
constexpr Choice dataMode(int mode)
{
    return { &setDataMode, mode };
}
constexpr Choice crucialDataMode(int mode)
{
    return { &setCrucialDataMode, mode };
}
// Choice stores an int, so the view is cast to one here and back inside the lambda. The lambda
// must capture nothing, or it would no longer convert to the plain function pointer that Choice
// takes.
constexpr Choice wheels(C::WheelView view)
{
    return { [](C& window, int v) { window.showWheels(C::WheelView(v)); }, int(view) };
}
constexpr Choice houseWheel(bool vuz)
{
    return { &showHouseWheel, vuz ? 1 : 0 };
}
// The value is the 1-based number of the set, in the order of interpretationSetItems, so the rows
// of the menu table and that array have to stay in step.
constexpr Choice interpretationSet(int choice)
{
    return { [](C& window, int c) { window.selectInterpretationSet(c); }, choice };
}

// The menu tree in its design states (the start-up settles the rest), each item with the
// handler its choice runs. An item without a handler is a tick-and-redisplay item (below),
// or one that start-up and other windows use by its name.

// clang-format off
const platform::ui::MenuEntry<Choice> menuTree[] = {
    { .level = 0, .name = "mnuFile", .caption = "&File" },
    { .level = 1, .name = "mnuFileLoadNewData", .caption = "&Load .OPT File", .key = "Ctrl+L", .run = &C::mnuFileLoadNewData_Click },
    { .level = 1, .name = "mnuFileSaveData", .caption = "&Save .OPT File", .hidden = true, .disabled = true },
    { .level = 1, .name = "mnuFileSaveAsData", .caption = "Save &As .OPT File", .key = "Ctrl+S", .run = &C::mnuFileSaveAsData_Click },
    { .level = 1, .name = "mnuFile_LoadNatalDataOnly", .caption = "Load natal data only", .run = &C::mnuFile_LoadNatalDataOnly_Click },
    { .level = 1, .name = "mnuSplit148", .caption = "-" },
    { .level = 1, .name = "mnuFileSaveFixedEphemData", .caption = "Save fixed ephem data", .run = &C::mnuFileSaveFixedEphemData_Click },
    { .level = 1, .name = "mnuSplit13d", .caption = "-" },
    { .level = 1, .name = "mnuFilePrintWheel", .caption = "Print wheel", .run = &C::mnuFilePrintWheel_Click },
    { .level = 1, .name = "mnuFilePrintNatalPositions", .caption = "Print natal positions", .run = &C::mnuFilePrintNatalPositions_Click },
    { .level = 1, .name = "mnuFilePrintNatalAspects", .caption = "Print interaspects/transits/natal aspects", .run = &C::mnuFilePrintNatalAspects_Click },
    { .level = 1, .name = "mnuFilePrintSinglePlanetsAspects", .caption = "Print a single planet's aspects", .run = &C::mnuFilePrintSinglePlanetsAspects_Click },
    { .level = 1, .name = "mnuFilePrintMidpoints", .caption = "Print midpoints", .run = &C::mnuFilePrintMidpoints_Click },
    { .level = 1, .name = "mnuFilePrintTransitPositions", .caption = "Print transit positions", .run = &C::mnuFilePrintTransitPositions_Click },
    { .level = 1, .name = "mnuSplit712", .caption = "-" },
    { .level = 1, .name = "mnuFileExit", .caption = "E&xit", .run = &C::mnuFileExit_Click },

    { .level = 0, .name = "mnuTradingTools", .caption = "Trading Tools" },
    { .level = 1, .name = "mnuTradingToolsDisplayCombinedGeoHelioDataInGrid", .caption = "Display combined geo/helio data", .run = &C::mnuTradingToolsDisplayCombinedGeoHelioDataInGrid_Click },
    { .level = 1, .name = "mnuTradingToolsPivots", .caption = "Calc daily resistance/support", .run = &C::mnuTradingToolsPivots_Click },
    { .level = 1, .name = "mnuTradingToolsSetAspectValues", .caption = "Set aspect values", .run = &C::mnuTradingToolsSetAspectValues_Click },
    { .level = 1, .name = "mnuTradingToolsCalc_DisplayAspectValues", .caption = "Calc/display aspect values", .run = &C::mnuTradingToolsCalc_DisplayAspectValues_Click },

    { .level = 0, .name = "mnuData", .caption = "&Data" },
    { .level = 1, .name = "mnuDataTimeOrbFilter", .caption = "Time Orb Filter", .run = &C::mnuDataTimeOrbFilter_Click },
    { .level = 1, .name = "mnuDataCreateResearchNotes", .caption = "Create research notes", .run = &C::mnuDataCreateResearchNotes_Click },
    { .level = 1, .name = "mnuDataCoordinates", .caption = "Set exact coordinates" },
    { .level = 2, .name = "mnuDataCoordinatesEST", .caption = "NYSE - EST", .run = &C::mnuDataCoordinatesEST_Click },
    { .level = 2, .name = "mnuDataCoordinatesEDT", .caption = "NYSE - EDT", .run = &C::mnuDataCoordinatesEDT_Click },
    { .level = 2, .name = "mnuDataCoordinatesCST", .caption = "CME/CBOE - CST", .run = &C::mnuDataCoordinatesCST_Click },
    { .level = 2, .name = "mnuDataCoordinatesCDT", .caption = "CME/CBOE - CDT", .run = &C::mnuDataCoordinatesCDT_Click },
    { .level = 1, .name = "mnuDataSwitchData", .caption = "&Switch Data", .run = &C::mnuDataSwitchData_Click },
    { .level = 1, .name = "mnuDataDisplayTransitDataGrid", .caption = "Display transit data grid", .run = &C::mnuDataDisplayTransitDataGrid_Click },
    { .level = 1, .name = "mnuDataDisplaySinglePlanetAspectsOnly", .caption = "Display single planet aspects only", .run = &C::mnuDataDisplaySinglePlanetAspectsOnly_Click },
    { .level = 1, .name = "mnuDataTransferNatalCoordZone2Transit", .caption = "Transfer natal coord/zone to transit", .checked = true, .run = &C::mnuDataTransferNatalCoordZone2Transit_Click },
    { .level = 1, .name = "mnuDataPoF_VertexToggle", .caption = "PartF/Vertex toggle (P. of F. now on)", .checked = true, .run = &C::mnuDataPoF_VertexToggle_Click },
    { .level = 1, .name = "mnuDataViewCWView", .caption = "Full screen chartwheel toggle", .run = &C::mnuDataViewCWView_Click },
    { .level = 1, .name = "mnuSplit630", .caption = "-" },
    { .level = 1, .name = "mnuData1750EphemerisOption", .caption = "1750-1900 &Ephemeris", .checkable = true, .run = &C::mnuData1750EphemerisOption_Click },
    { .level = 1, .name = "mnuSplit701", .caption = "-" },
    { .level = 1, .name = "mnuDataViewCrucialPlanets", .caption = "Change &Crucial Planet Color", .key = "Ctrl+R", .checkable = true },
    { .level = 1, .name = "mnuDataDisplayBluePlanets", .caption = "Display blue planets", .key = "Ctrl+B", .run = &C::mnuDataDisplayBluePlanets_Click },
    { .level = 1, .name = "mnuDataCommandCrucialLines", .caption = "Display Crucial Planet Aspect &Lines Only", .key = "Ctrl+J", .checkable = true },
    { .level = 1, .name = "mnuDataViewOneNatalPlanetOnly", .caption = "Display 1 Natal Planet's Aspects Only", .key = "Ctrl+Y", .hidden = true, .disabled = true },
    { .level = 1, .name = "mnuDataViewOneTransitPlanetOnly", .caption = "Display 1 Transit Planet's Aspects Only", .key = "Ctrl+Z", .hidden = true, .disabled = true },
    { .level = 1, .name = "mnuSplit627", .caption = "-" },
    { .level = 1, .name = "mnuDataViewOptionSolid", .caption = "View Applying Planets Only", .hidden = true, .checkable = true },
    { .level = 1, .name = "mnuDataDeltaTData", .caption = "&Data", .hidden = true },
    { .level = 2, .name = "mnuDataDeltaTForward", .caption = "Delta T &ahead" },
    { .level = 2, .name = "mnuDataDeltaTBack", .caption = "Delta T &back" },
    { .level = 1, .name = "mnuDataViewDisplayAbbrevs", .caption = "Display \"planet\" abbreviations", .run = &C::mnuDataViewDisplayAbbrevs_Click },
    { .level = 1, .name = "mnuDataEnterName_OtherData", .caption = "Enter your name and other data", .run = &C::mnuDataEnterName_OtherData_Click },
    { .level = 1, .name = "mnuDataSetDataInputBackgroundColor", .caption = "Set data input background color", .run = &C::mnuDataSetDataInputBackgroundColor_Click },
    { .level = 1, .name = "mnuDataToggleBackgroundColor", .caption = "Toggle chartwheel background color", .key = "Ctrl+T", .checked = true },
    { .level = 1, .name = "mnuDataLongAspectLines", .caption = "Display longitude aspect lines", .checked = true },
    { .level = 1, .name = "mnuDataDekLatAspectLines", .caption = "Display dek/lat aspect lines", .checked = true },
    { .level = 1, .name = "mnuDataVariableLines", .caption = "Display as variable lines", .checkable = true },
    { .level = 1, .name = "mnuDataDisplayAllAsSolid", .caption = "Display all as solid", .checkable = true },
    { .level = 1, .name = "mnuSplit49a", .caption = "-" },
    { .level = 1, .name = "mnuDataReadASCIIFiles", .caption = "Read/save text files", .run = &C::mnuDataReadASCIIFiles_Click },
    { .level = 1, .name = "mnuSplit44j", .caption = "-" },
    { .level = 1, .name = "mnuDataSetSymmetricalOrbs", .caption = "Set symmetrical orbs", .run = &C::mnuDataSetSymmetricalOrbs_Click },
    { .level = 1, .name = "mnuDataFindSymmetricalPatterns", .caption = "Find symmetrical patterns", .run = &C::mnuDataFindSymmetricalPatterns_Click },
    { .level = 1, .name = "mnuDataLineWidth", .caption = "Print line width", .run = &C::mnuDataLineWidth_Click },
    { .level = 1, .name = "mnuData_ViewEclipses", .caption = "View eclipses/unions", .hidden = true, .run = &C::mnuData_ViewEclipses_Click },
    { .level = 1, .name = "mnuData_VUZViewEclipses", .caption = "View VUZ eclipses/unions", .hidden = true, .run = &C::mnuData_VUZViewEclipses_Click },
    { .level = 1, .name = "mnuData_StarScope", .caption = "Vesk StarScope", .hidden = true, .run = &C::mnuData_StarScope_Click },

    { .level = 0, .name = "mnuDataModes", .caption = "Data Modes" },
    { .level = 1, .name = "mnuMode1", .caption = "Natal Aspects (Longs)", .run = dataMode(1) },
    { .level = 1, .name = "mnuMode2", .caption = "Natal Aspects (Dek/Lat)", .run = dataMode(2) },
    { .level = 1, .name = "mnuMode3", .caption = "Midpoints", .run = &C::mnuMode3_Click },
    { .level = 1, .name = "mnuDataModesLCT", .caption = "Linkages/Clashes/Transits" },
    { .level = 2, .name = "mnuMode8", .caption = "Longitudes", .run = dataMode(8) },
    { .level = 2, .name = "mnuMode9", .caption = "Deks/Lat", .run = dataMode(9) },

    { .level = 0, .name = "mnuCrucial", .caption = "Crucial" },
    { .level = 1, .name = "mnuMode1_Crucial", .caption = "Natal Aspects (Longs)", .run = crucialDataMode(1) },
    { .level = 1, .name = "mnuMode2_Crucial", .caption = "Natal Aspects (Dek/Lat)", .run = crucialDataMode(2) },
    { .level = 1, .name = "mnuCrucialLCT", .caption = "Linkages/Clashes/Transits" },
    { .level = 2, .name = "mnuMode8_Crucial", .caption = "Longitudes", .run = crucialDataMode(8) },
    { .level = 2, .name = "mnuMode9_Crucial", .caption = "Deks/Lat", .run = crucialDataMode(9) },

    { .level = 0, .name = "mnuSelectPlanets", .caption = "Select Planets" },
    { .level = 1, .name = "mnuPlanetOptions", .caption = "Select &Planets (core)", .run = &C::mnuPlanetOptions_Click },
    { .level = 1, .name = "mnuSelectMidpoints", .caption = "Select Midpoints and non-core Planets", .run = &C::mnuSelectMidpoints_Click },
    { .level = 1, .name = "mnuSelectUniversal", .caption = "&Universal Selection", .run = &C::mnuSelectUniversal_Click },
    { .level = 1, .name = "mnuCrucialPlanetOptions", .caption = "Select &Crucial Planets", .run = &C::mnuCrucialPlanetOptions_Click },
    { .level = 1, .name = "mnuSynchronizationPlanetOptions", .caption = "Select &Synch Planets", .run = &C::mnuSynchronizationPlanetOptions_Click },
    { .level = 1, .name = "mnuSelectBluePlanets", .caption = "Select &Blue Planet(s)", .run = &C::mnuSelectBluePlanets_Click },

    { .level = 0, .name = "mnuSelectLineAngles", .caption = "&Select Line Angles" },
    { .level = 1, .name = "mnuVUZAllLinkages", .caption = "All Linkages", .key = "F6", .run = lineFamily(7) },
    { .level = 1, .name = "mnuVUZPureLinkages", .caption = "Pure Linkages", .key = "F2", .run = lineFamily(6) },
    { .level = 1, .name = "mnuVUZPositive", .caption = "&Linkages and Semi-Linkages", .key = "Ctrl+F12", .run = lineFamily(2) },
    { .level = 1, .name = "mnuVUZNegative", .caption = "&Clashes", .key = "F11", .run = lineFamily(3) },
    { .level = 1, .name = "mnuVUZSaturnClashes", .caption = "Saturn Clashes", .key = "F4", .run = lineFamily(8) },
    { .level = 1, .name = "mnuVUZ150", .caption = "&Quincunxes", .key = "F9", .run = lineFamily(1) },
    { .level = 1, .name = "mnuVUZQuintiles", .caption = "Quintiles and &Bi-Quintiles", .key = "F12", .run = lineFamily(4) },
    { .level = 1, .name = "mnuVUZAllAspects", .caption = "&All 30 Degree Aspects", .key = "F5", .run = lineFamily(0) },
    { .level = 1, .name = "mnuVUZNone", .caption = "&No Aspect Lines", .key = "F1", .run = lineFamily(5) },
    { .level = 1, .name = "mnuSplit14a", .caption = "-" },
    { .level = 1, .name = "mnuVUZGeometricPatternLines", .caption = "Also Show Natal Aspect Lines", .key = "F8", .checkable = true, .run = &C::mnuVUZGeometricPatternLines_Click },

    { .level = 0, .name = "mnuVeskCharts", .caption = "Vesk Charts" },
    { .level = 1, .name = "mnuWheelsSingleNatal", .caption = "Natal Chartwheel", .key = "Shift+F1", .run = wheels(C::WheelView::Natal) },
    { .level = 1, .name = "mnuWheels_2SingleNatal", .caption = "&Duo Natal Chartwheels", .key = "Shift+F3", .run = wheels(C::WheelView::DuoNatal) },
    { .level = 1, .name = "mnuSplit13", .caption = "-" },
    { .level = 1, .name = "mnuWheelsVUZ", .caption = "VUZ (synastry/transits)", .key = "Shift+F7", .run = wheels(C::WheelView::VUZ) },
    { .level = 1, .name = "mnuWheelsDuoVUZ", .caption = "Duo VUZ (synastry/transits)", .key = "Shift+F8", .run = wheels(C::WheelView::DuoVUZ) },

    { .level = 0, .name = "mnuHouseCharts", .caption = "Houses", .hidden = true },
    { .level = 1, .name = "mnuWheelsSingleNatal_houses", .caption = "Single natal wheel with houses", .run = houseWheel(false) },
    { .level = 1, .name = "mnuWheelsVUZ_houses", .caption = "VUZ natal wheel with houses", .run = houseWheel(true) },

    { .level = 0, .name = "mnuInterps", .caption = "&Interpretations" },
    { .level = 1, .name = "mnuInterpsSelectInterpFile", .caption = "Select Interpretation File" },
    { .level = 2, .name = "mnuInterpsSelectInterpFileRomanceInterAspects", .caption = "Select &Romance Compatibility", .checkable = true, .run = interpretationSet(1) },
    { .level = 2, .name = "mnuInterpsSelectInterpFileMoneyInterAspects", .caption = "Select &Financial Compatibility", .checkable = true, .run = interpretationSet(2) },
    { .level = 2, .name = "mnuInterpsSelectInterpFileRomanceTransits", .caption = "Select Romance &Transits", .checkable = true, .run = interpretationSet(3) },
    { .level = 2, .name = "mnuInterpsSelectInterpFileMoneyTransits", .caption = "Select Financial Transit&s", .checkable = true, .run = interpretationSet(4) },
    { .level = 1, .name = "mnuInterpsDisplayEditPrintInterps", .caption = "Display/Edit/Print Interpretations", .disabled = true, .run = &C::mnuInterpsDisplayEditPrintInterps_Click },
    { .level = 1, .name = "mnuSplit17d", .caption = "-" },
    { .level = 1, .name = "mnuInterpsGenerateMasterList", .caption = "Generate master list", .hidden = true, .run = &C::mnuInterpsGenerateMasterList_Click },
    { .level = 1, .name = "mnuInterpsReviseInterps", .caption = "Revise Selected Interp File", .run = &C::mnuInterpsReviseInterps_Click },
    { .level = 1, .name = "mnuSplit16d", .caption = "-" },
    { .level = 1, .name = "mnuInterpsSelectInterpDirectory", .caption = "Select interp directory", .run = &C::mnuInterpsSelectInterpDirectory_Click },

    { .level = 0, .name = "mnuAdvanced", .caption = "Advanced" },
    { .level = 1, .name = "mnuAdvancedGenerateAspectarian", .caption = "Generate aspectarian", .run = &C::mnuAdvancedGenerateAspectarian_Click },
    { .level = 1, .name = "mnuAdvancedEphemGenerator", .caption = "Generate ephemeris", .run = &C::mnuAdvancedEphemGenerator_Click },
    { .level = 1, .name = "mnuAdvancedVeskProgressions", .caption = "Vesk progressions", .key = "Ctrl+P", .disabled = true, .run = &C::mnuAdvancedVeskProgressions_Click },
    { .level = 1, .name = "mnuAdvanced_Convert_VS_ephems", .caption = "Convert ZaraZazu ephems", .run = &C::mnuAdvanced_Convert_VS_ephems_Click },
    { .level = 1, .name = "mnuAdvancedPlanetaryStationInfo", .caption = "Generate planetary station info", .hidden = true, .run = &C::mnuAdvancedPlanetaryStationInfo_Click },
    { .level = 1, .name = "mnuAdvancedOpenEphemsMidpoint", .caption = "Open EphemsMidpoint", .run = &C::mnuAdvancedOpenEphemsMidpoint_Click },
    { .level = 1, .name = "mnuFindSynch", .caption = "Wizard/Synch", .disabled = true, .run = &C::mnuFindSynch_Click },
    { .level = 1, .name = "mnuAdvanced_CreateMidpointEphems", .caption = "Create midpoint ephems", .run = &C::mnuAdvanced_CreateMidpointEphems_Click },
    { .level = 1, .name = "mnuAdvancedDatabase", .caption = "Database", .hidden = true },
    { .level = 2, .name = "mnuAdvancedDatabase_FTD", .caption = "Load first trade dates .apd file", .run = &C::mnuAdvancedDatabase_FTD_Click },
    { .level = 2, .name = "mnuAdvancedDatabase_Athletes", .caption = "Load athletes .apd file", .run = &C::mnuAdvancedDatabase_Athletes_Click },

    { .level = 0, .name = "mnuWestern", .caption = "Pop Astrology" },
    { .level = 1, .name = "mnuWesternArabicParts", .caption = "&Arabic Parts", .run = &C::mnuWesternArabicParts_Click },
    { .level = 1, .name = "mnuWesternSolarReturns", .caption = "Solar && Lunar &Returns", .run = &C::mnuWesternSolarReturns_Click },
    { .level = 1, .name = "mnuWestern_VOC_Moon", .caption = "&Void of course Moon", .run = &C::mnuWestern_VOC_Moon_Click },
    { .level = 1, .name = "mnuWesternSolarArcProgressions", .caption = "Solar arc progressions", .run = &C::mnuWesternSolarArcProgressions_Click },
    { .level = 1, .name = "mnuWesternSiderealChart", .caption = "Sidereal chart", .run = &C::mnuWesternSiderealChart_Click },

    { .level = 0, .name = "mnuLessons", .caption = "DBase/Lessons", .hidden = true },
    { .level = 1, .name = "mnuLessonsRead", .caption = "&Read DBase/Lessons", .run = &C::mnuLessonsRead_Click },

    { .level = 0, .name = "mnuVeskOracle", .caption = "VeskOracle/DB", .hidden = true },
    { .level = 1, .name = "mnuVeskOracleCreateVeskianSearchFiles", .caption = "Create Veskian Search files", .run = &C::mnuVeskOracleCreateVeskianSearchFiles_Click },
    { .level = 1, .name = "mnuFileOpenDB", .caption = "&Load .apd database file", .disabled = true, .run = &C::mnuFileOpenDB_Click },
    { .level = 1, .name = "mnuMakeMasterDatabaseFile", .caption = "Make &master database file", .disabled = true, .run = &C::mnuMakeMasterDatabaseFile_Click },
    { .level = 1, .name = "mnuCreateDatabase", .caption = "&Create database", .disabled = true },
    { .level = 2, .name = "mnuCreateFTDDatabase", .caption = "First &Trade database", .run = &C::mnuCreateFTDDatabase_Click },
    { .level = 2, .name = "mnuCreateBBPitchersDatabase", .caption = "&Baseball Pitchers database", .run = &C::mnuCreateBBPitchersDatabase_Click },
    { .level = 2, .name = "mnuCreateMLBPlayersDatabase", .caption = "&MLB Players database", .run = &C::mnuCreateMLBPlayersDatabase_Click },
    { .level = 2, .name = "mnuCreateNBAPlayersDatabase", .caption = "&NBA Players database", .run = &C::mnuCreateNBAPlayersDatabase_Click },
    { .level = 2, .name = "mnuCreateNFLPlayersDatabase", .caption = "N&FL Players database", .run = &C::mnuCreateNFLPlayersDatabase_Click },
    { .level = 2, .name = "mnuCreateNHLPlayersDatabase", .caption = "N&HL Players database", .run = &C::mnuCreateNHLPlayersDatabase_Click },
    { .level = 1, .name = "mnuViewData", .caption = "&View data", .disabled = true },
    { .level = 2, .name = "mnuViewPersonalInfo", .caption = "&View personal information", .run = &C::mnuViewPersonalInfo_Click },
    { .level = 1, .name = "mnuSearch", .caption = "&Search", .disabled = true, .run = &C::mnuSearch_Click },
    { .level = 1, .name = "mnuAPDOpenXferDataWindow", .caption = "Open &transfer data window", .disabled = true, .run = &C::mnuAPDOpenXferDataWindow_Click },
    { .level = 1, .name = "mnuConvert3FieldsCSV_to_OPT", .caption = "Convert 3 .csv to .opt", .disabled = true, .run = &C::mnuConvert3FieldsCSV_to_OPT_Click },

    { .level = 0, .name = "mnuHelp", .caption = "Help", .run = &C::mnuHelp_Click },
};
// clang-format on

// The tick-and-redisplay items of the Data menu: choosing one flips its tick, runs what
// goes with the new tick (when there is anything), redraws the wheels and, when marked,
// refreshes the open windows.
struct TickRedisplay {
    // Object name of the menu item. It has to equal the name in menuTree, because buildMenus finds
    // this entry by it and the tick is flipped by it.
    const char* name;
    // Null when the tick needs nothing beyond the redraw. Otherwise it gets the new state, after
    // the flip and before the wheels are redrawn, so that the redraw already works with what it
    // changed.
    void (*afterTick)(bool ticked);
    bool refreshWindows;
};

void unloadApplyingOnlyWhenTicked(bool ticked)
{
    // Works in one direction: ticking closes the window, and unticking does not bring it back.
    if (ticked)
        app::calls::Unload_frmApplyingOnly();
}

// The background flags of every wheel window follow the tick.
void setWheelBackgrounds(bool ticked)
{
    // The six flags get the same value together, so one tick cannot leave some wheel windows with
    // the old background. Nothing is redrawn here; the menu connection does that right after this
    // call.
    const int flag = ticked ? 1 : 0;
    auto& d = core::Display;
    d.Chartwheel_Background_Toggle = d.Houses_Wheel_Background_Toggle = flag;
    d.Small_Geo_Wheel_Background_Toggle = d.Small_Helio_Wheel_Background_Toggle = flag;
    d.Sym_Geo_Wheel_Background_Toggle = d.Sym_Helio_Wheel_Background_Toggle = flag;
}

// The items named here have no .run in menuTree. Giving one of them a handler there would take it
// out of this table's reach, since buildMenus tries the entry's own Choice first.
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

// Compares text and not addresses, because two equal literals need not be one object. The result
// points into a static table, so the connections made in buildMenus may keep it. Null is the
// ordinary answer for separators, submenu titles and items used by name elsewhere.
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

// Builds the parts in the order they depend on one another: the work area, then the timers with
// their slots, then the menus. The event filter and the start of the timers come last, when the
// members that their handlers use have been set up.
Calvorin_Pro::Calvorin_Pro(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Calvorin_Pro"));
    setWindowTitle(QStringLiteral("Calvorin_Pro"));
    mdiArea_ = new QMdiArea(this);
    mdiArea_->setObjectName(QStringLiteral("MDIClient"));
    // A child window that a smaller main window no longer shows whole (the wheel, the
    // data-entry window at its right) stays reachable: the work area scrolls to it.
    mdiArea_->setHorizontalScrollBar(new WorkAreaScrollBar(Qt::Horizontal, mdiArea_));
    // The area takes ownership of a bar handed to it and deletes the one it had, so no pointer to
    // the bars is kept here.
    mdiArea_->setVerticalScrollBar(new WorkAreaScrollBar(Qt::Vertical, mdiArea_));
    // The policies have to be set, because a QMdiArea starts with its scroll bars switched off.
    mdiArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdiArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(mdiArea_);
    resize(1024, 768);

    // Controls in the window's order: Timer2, printDlg, DLog, Timer1, then the menus.
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    // The hot keys are polled ten times a second. A press shorter than that gap is not lost,
    // because eventFilter leaves a note of it in hotKeySeen_.
    Timer2->setInterval(100);
    connect(Timer2, &QTimer::timeout, this, &Calvorin_Pro::Timer2_Timer);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // One tick a second is enough for the clock in the caption.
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
    // The exit routine removes the font too, so after an ordinary exit this may be the second
    // removal. The call here covers a window that is destroyed without going through that routine.
    platform::ui::removeGlyphFont();
    // qApp is null once the application object is gone, and then there is nothing left to take the
    // filter from.
    if (qApp)
        qApp->removeEventFilter(this);
}

void Calvorin_Pro::buildMenus()
{
    // Settles what choosing one item does, from the first source that answers: the entry's own
    // Choice, unless the item is a menu, and then the tick table by name. An entry found in
    // neither, such as a separator, stays unconnected.
    const auto connectItem = [this](QAction* item, const platform::ui::MenuEntry<Choice>& e, bool isMenu) {
        if (e.run && !isMenu) {
            // Copied so that the connection holds its own Choice and does not lean on the entry
            // reference, which is a parameter of this call.
            const Choice choice = e.run;
            connect(item, &QAction::triggered, this,
                [this, item, choice] { runHandler(item, [this, choice] { choice(*this); }); });
        } else if (const TickRedisplay* t = tickRedisplayItem(e.name)) {
            connect(item, &QAction::triggered, this, [this, item, t] {
                runHandler(item, [this, t] {
                    // The tick is flipped first because the later steps work from its new state.
                    // Ticking "Display as variable lines", for example, unloads the applying-only
                    // window, redraws the wheels and then refreshes the open windows.
                    const bool ticked = toggleTick(t->name);
                    if (t->afterTick)
                        t->afterTick(ticked);
                    app::calls::Redisplay_Chartwheels();
                    if (t->refreshWindows)
                        app::calls::Refresh_Open_Windows();
                });
            });
        }
    };
    platform::ui::addMenuTree<Choice>(menuBar(), menuTree, connectItem, QStringLiteral("_items"));
    // Runs after the menu tree is built, since the items are looked up by name among the window's
    // children and the result is used at once. Renaming one of these items in menuTree means
    // renaming it in hiddenItemKeys as well.
    for (const auto& [name, key] : hiddenItemKeys) {
        QAction* item = findChild<QAction*>(QLatin1String(name));
        auto* keyAction = new QAction(this);
        keyAction->setObjectName(item->objectName() + QStringLiteral("_Key"));
        keyAction->setShortcut(QKeySequence(QString::fromLatin1(key)));
        addAction(keyAction);
        // trigger() sends the key down the same path as a choice from the menu, runHandler
        // included. With the item as context object, the connection ends when the item does.
        connect(keyAction, &QAction::triggered, item, [item] { item->trigger(); });
    }
}

// The common way into a command from the menus: it takes back the tick that Qt has just moved,
// runs the command with its dialogs placed over this window, and then brings the shown settings up
// to date.
void Calvorin_Pro::runHandler(QAction* item, const std::function<void()>& handler)
{
    // Choosing an item runs its handler only; the handler moves the tick mark itself.
    if (item->isCheckable()) {
        // QAction flips a checkable item before it emits triggered, so the item is flipped back
        // here. An item that was on arrives off, is set on again, and the handler then makes the
        // one real change. Without this, a handler that toggles would undo the user's choice. The
        // blocker keeps the correction from being signalled as a change.
        const QSignalBlocker blocker(item);
        item->setChecked(!item->isChecked());
    }
    // A handler may process events or end the program, and the window can be gone when it returns.
    // The guarded pointer turns null in that case, and no member is touched afterwards.
    const QPointer<Calvorin_Pro> self(this);
    {
        // The command's dialogs and messages open over the main window, also while a run
        // raised by another window goes on (whose own dialogs open over that window).
        const platform::DialogsOver over(this);
        // The inner block makes the dialog placement end as soon as the command returns, before
        // the settings are shown.
        handler();
    }
    if (self)
        showDisplaySettings();
}

QAction* Calvorin_Pro::menuItem(const QString& name) const
{
    // Each name is searched for once: the search runs through every window the main window
    // owns. A remembered item counts only while it lives and keeps its name.
    QPointer<QAction>& item = menuItems_[name];
    // The item is checked at each use because the guarded pointer turns null when the action is
    // deleted; the search below then fills the same map entry again.
    if (item && item->objectName() == name)
        return item;
    // A name that is not found leaves a null entry, which does not count as remembered: the next
    // call searches again and can find an item created in the meantime. Callers have to expect
    // null.
    item = findChild<QAction*>(name);
    return item;
}

// ---------------------------------------------------------------- clock and hot keys

QString Calvorin_Pro::clockCaption(const QString& prefix, const QDateTime& now)
{
    // Month names stay English whatever the system's language, while the time further down follows
    // the system's locale.
    static const char* const months[]
        = { "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec" };
    // now must hold a valid date: an invalid QDate reports month 0, which would index before the
    // start of the table.
    const QDate d = now.date();
    // Day and year are padded with zeros to two and four digits: day 5 of month 3 in year 987
    // gives "05 Mar 0987". Months count from 1 and the table from 0, hence the subtraction.
    const QString date = QStringLiteral("%1 %2 %3")
                             .arg(d.day(), 2, 10, QLatin1Char('0'))
                             .arg(QLatin1String(months[d.month() - 1]))
                             .arg(d.year(), 4, 10, QLatin1Char('0'));
    // The time in the system's format, without a time-zone name.
    QString timeFormat = QLocale::system().timeFormat(QLocale::LongFormat);
    // In a Qt time format the letter t stands for the zone. "HH:mm:ss t" becomes "HH:mm:ss " here,
    // and trimmed() below takes off the blank that is left.
    timeFormat.remove(QLatin1Char('t'));
    const QString time = now.time().toString(timeFormat.trimmed());
    return prefix + date + QStringLiteral("     ") + time;
}

void Calvorin_Pro::Timer1_Timer()
{
    // The prefix is read anew at each tick, so a changed captionPrefix_ shows up in the title
    // within about a second.
    setWindowTitle(clockCaption(captionPrefix_, QDateTime::currentDateTime()));
}

// Tells whether a combination was noted since the last poll or is held at this moment. The second
// half is what makes a held Ctrl+Right go on stepping the charts from tick to tick.
bool Calvorin_Pro::hotKeyPressed(HotKey key) const
{
    // Looked at before the Ctrl flag, because a quick press may be over by now, with both keys up
    // again and the note as its one trace.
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
    // The notes are cleared after they have all been read and before a command runs. A command can
    // process events, and clearing afterwards would wipe a press noted while it was running.
    hotKeySeen_.fill(false);
    // The first combination pressed is the only one looked at in this tick.
    for (int k = 0; k < HotKeyCount; ++k) {
        // Ties are settled by the order of the HotKey values: with two combinations held together,
        // the one with the lower value acts and the other waits for a later tick.
        if (!pressed[k])
            continue;
        // Besides the start-up, this covers the full-screen toggle, which holds Startup_Complete
        // at 0 while it processes events. This timer can fire within that wait, and the test keeps
        // a held Ctrl+G from starting a second toggle inside the first. Presses noted in that time
        // are dropped, as the notes are already cleared.
        if (core::Run.Startup_Complete == 0)
            return;
        switch (HotKey(k)) {
        case HotKeyCtrlG:
            mnuDataViewCWView_Click();
            break;
        case HotKeyCtrlRight:
            // The right arrow steps with direction 1 and the left arrow with -1. The direction
            // also stays in core::Run after the step.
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

// Watches key events across the application and keeps two records for Timer2_Timer: which keys are
// down now, and which combinations were pressed since the last poll. It starts no command itself
// and does not swallow the keys, so they still reach the widget they were meant for.
bool Calvorin_Pro::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        // A key event passes the filter once for each widget it propagates to; noting it
        // again changes nothing.
        auto* key = static_cast<QKeyEvent*>(event);
        // Repeats sent by a held key are not told apart from fresh presses, so holding a key keeps
        // renewing its note as well as its flag.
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
            // The test above reads the Ctrl state from the event itself and not from ctrlDown_, so
            // a combination is noted even if Ctrl went down while another program had the focus.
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
        // The notes go together with the flags; a combination noted just before the switch would
        // otherwise still run at the next tick, with this program in the background.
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
    // The exit routine runs while the window still exists, and the close is accepted whatever
    // comes of it. Even settings that could not be saved do not hold the window open.
    MDIForm_Unload();
    event->accept();
}

void Calvorin_Pro::MDIForm_Unload()
{
    mnuFileExit_Click();
}

void Calvorin_Pro::mnuFileExit_Click()
{
    // closeEvent and the Exit item both arrive here, so a second request can come while the first
    // is still under way, for instance during the message below. It must not repeat the steps, and
    // exiting_ is therefore set before the first of them and not reset here.
    if (exiting_)
        return;
    exiting_ = true;
    app::calls::Close_All_Files();
    platform::ui::removeGlyphFont();
    app::calls::Unload_display_personal();
    app::calls::Unload_frmSearch();
    QString why;
    // A failed write does not stop the exit: the user reads the message, with the text left in why
    // put between the brackets, and the program ends after that.
    if (!app::calls::Write_INI_File(&why))
        platform::MsgBox(QStringLiteral("The settings file Calvorin_Pro.INI could not be written in the program folder "
                                        "(%1), so the settings of this session are not saved. The file keeps the "
                                        "settings it had.")
                             .arg(why),
            platform::vbExclamation, QStringLiteral("Settings not saved"));
    // Stands last because the steps above still need the running program: files to close, windows
    // to unload and settings to write out.
    forms::endProgram();
}

// ---------------------------------------------------------------- tick toggles

void Calvorin_Pro::mnuVUZGeometricPatternLines_Click()
{
    // The natal lines are an extra on the VUZ wheel, so the tick can be flipped just while
    // VUZ_Mode is 1. In another mode, choosing the item switches the setting off, and the wheels
    // are not redrawn.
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
    // Serves as a lock here: while it is 0, Timer2_Timer drops the hot keys, through the redraw
    // and the wait that follows. It has to be set back to 1 at the end, or the hot keys would stay
    // dead.
    core::Run.Startup_Complete = 0;
    if (core::Display.CW_View == 0) {
        core::Display.CW_View = 1;
    } else {
        // The wheel windows are unloaded just on the way out of full screen, after CW_View has its
        // new value. The redraw that follows serves both directions.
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
    // The steady clock does not follow changes of the system time, so setting the computer's clock
    // during a wait neither shortens nor stretches it.
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void Calvorin_Pro::waitProcessingEvents(qint64 milliseconds)
{
    // With the clock at 5000 and a wait of 250 the end is 5250, and the first look at or after
    // that ends the wait. A wait of zero still lasts until the first look, about 10 ms.
    const qint64 end = lockOutClock() + milliseconds;
    // The nested loop keeps the windows painting and the timers firing, which also means that this
    // window's own slots can run during the wait. A caller that must not be entered again needs a
    // guard, as the full-screen toggle has in Startup_Complete.
    QEventLoop wait;
    // The clock is looked at every 10 ms: the wait ends within 10 ms of its time, on the
    // steady clock or on one a test moves on.
    QTimer look;
    look.setInterval(10);
    // The lambda refers to locals of this function, which holds because exec() returns before they
    // go out of scope.
    connect(&look, &QTimer::timeout, &wait, [&] {
        if (lockOutClock() >= end)
            wait.quit();
    });
    look.start();
    wait.exec();
}

// ---------------------------------------------------------------- commands of item families

void Calvorin_Pro::showWheels(WheelView view)
{
    // The view decides the data mode and the chart kind together: the two natal views give mode 1
    // and "Natal", the two VUZ views mode 8 and "NatalTransit". These pairs match what setDataMode
    // stores for modes 1 and 8.
    const bool natal = view == WheelView::Natal || view == WheelView::DuoNatal;
    const char* kind = natal ? "Natal" : "NatalTransit";
    auto& d = core::Display;
    d.Data_Mode = natal ? 1 : 8;
    // The "NatalBisect" positions grid goes back to the kind the wheels switch to.
    if (d.Chart_Kind_Name == QLatin1String("NatalBisect")) {
        // The name is set ahead of the two grid calls, which take no argument for it. For the
        // other kinds the grid is left alone, and the name is set further down.
        d.Chart_Kind_Name = QString::fromLatin1(kind);
        app::calls::Setup_Input_Data_Grid();
        app::calls::Fill_Input_Data_Grid();
    }
    if (natal)
        d.VUZ_Mode = 0;
    d.Chart_Kind_Name = QString::fromLatin1(kind);
    // The natal views first leave full screen and then need their setup call alone. The VUZ views
    // keep CW_View as it is and follow the setup with a call that shows one wheel or two.
    switch (view) {
    case WheelView::Natal:
        d.CW_View = 0;
        app::calls::Setup_Natal_Chartwheel();
        break;
    case WheelView::DuoNatal:
        d.CW_View = 0;
        app::calls::Setup_Duo_Natal_Chartwheels();
        break;
    case WheelView::VUZ:
        app::calls::Setup_VUZ_Chartwheel();
        app::calls::Show_Single_Chartwheel();
        break;
    case WheelView::DuoVUZ:
        app::calls::Setup_Duo_VUZ_Chartwheels();
        app::calls::Show_Duo_Chartwheels();
        break;
    }
    // Comes after the wheels are set up, so that the other open windows are refreshed with the new
    // mode and chart kind in place.
    app::calls::Refresh_Open_Windows();
}

void Calvorin_Pro::mnuTradingToolsDisplayCombinedGeoHelioDataInGrid_Click()
{
    showWheels(WheelView::DuoNatal);
    // showWheels has already stored mode 1, but it does not reload the aspect grids; this call
    // does. It also sets up the single natal wheel after the duo one.
    setDataMode(*this, 1);
}

void Calvorin_Pro::selectInterpretationSet(int choice)
{
    // Leaves one tick at most: choice 3 ticks the item at index 2, the romance transits, and
    // clears the other three. A choice outside 1 to 4 would clear all four and still be stored
    // below. An item that is not found is passed over.
    for (int i = 0; i < int(std::size(interpretationSetItems)); ++i)
        if (QAction* a = menuItem(QString::fromLatin1(interpretationSetItems[i])))
            a->setChecked(i + 1 == choice);
    core::Run.Interp_File_Choice = choice;
    core::Display.Interp_Reports_Item_Enabled = true;
    // runHandler does this as well after a menu choice. The call here serves callers that come in
    // by another way, and it has to follow the two assignments above for the new values to show.
    showDisplaySettings();
}
