// The start-up of the program: the main window's load handler prepares the whole
// environment in one fixed order, then the message loop takes over.
#include "app/Calvorin_Pro.h"
#include "app/Program.h"
#include "app/ShellCalls.h"
#include "app/TitleScreen.h"
#include "chartdata/ChartDataState.h"
#include "chartdata/CurrentChart.h"
#include "core/AppState.h"
#include "engine/EngineState.h"
#include "engine/EphemerisAccess.h"
#include "forms/Forms.h"
#include "forms/MainWindowServices.h"
#include "forms/ProgressWindows.h"
#include "interp/InformationWindows.h"
#include "platform/FileSystem.h"
#include "platform/GeneralHelpers.h"
#include "platform/Message.h"
#include "platform/ProgramFolder.h"
#include "platform/UiServices.h"
#include "platform/ui/GlyphFont.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WaitCursor.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QEventLoop>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QTime>
#include <optional>

namespace app {

// The folders the program keeps beneath its folder, created at every start (one level at
// a time, "interps" before its sub-folders); "veskeph" is the ephemeris folder.
const QStringList& programSubfolders()
{
    static const QStringList folders = { QStringLiteral("aspectarian"), QStringLiteral("PlanetaryStation"),
        QStringLiteral("veskeph"), QStringLiteral("blue"), QStringLiteral("database"), QStringLiteral("DatabaseFiles"),
        QStringLiteral("interp_revisions"), QStringLiteral("revised_romance_comp"),
        QStringLiteral("revised_financial_comp"), QStringLiteral("revised_romance_trans"),
        QStringLiteral("revised_financial_trans"), QStringLiteral("summary"), QStringLiteral("interps"),
        QStringLiteral("interps/vorel1"), QStringLiteral("interps/vorel2"), QStringLiteral("interps/vorel3"),
        QStringLiteral("interps/vorel4"), QStringLiteral("interps/vorel5"), QStringLiteral("pivots"),
        QStringLiteral("qqq"), QStringLiteral("reports"), QStringLiteral("research") };
    return folders;
}

namespace {

// Each of the user's key and mouse presses starts a new action for the engine: the
// calculation-error message may show again (at most once per action) and the table files'
// sizes are looked at again.
class UserActionWatch : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            engine::Reset_Ephem_Error_Message(chartdata::session().Chart_Context.reader());
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }
};

void watchUserActions()
{
    static QPointer<QObject> watch;
    if (watch || !QCoreApplication::instance())
        return;
    watch = new UserActionWatch(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(watch);
    // A calculation error the engine met in the action is said once the action's work is
    // done and the event loop waits again (the engine shows nothing).
    if (QAbstractEventDispatcher* loop = QAbstractEventDispatcher::instance())
        QObject::connect(loop, &QAbstractEventDispatcher::aboutToBlock, watch, [] {
            if (const std::optional<engine::Error> error
                = engine::takeCalcError(chartdata::session().Chart_Context.reader()))
                platform::MsgBox(*error);
        });
}

void setItem(Calvorin_Pro* w, const char* name, bool visible, bool enabled)
{
    if (QAction* a = w->menuItem(QString::fromLatin1(name))) {
        a->setVisible(visible);
        a->setEnabled(enabled);
    }
}
void showItem(Calvorin_Pro* w, const char* name, bool visible = true)
{
    if (QAction* a = w->menuItem(QString::fromLatin1(name)))
        a->setVisible(visible);
}
void enableItem(Calvorin_Pro* w, const char* name)
{
    if (QAction* a = w->menuItem(QString::fromLatin1(name)))
        a->setEnabled(true);
}

// The calls the engine makes up into the start-up's windows, and the main window's
// services to every subsystem's windows.
void installStartupHooks()
{
    auto& services = forms::mainWindowServices;
    services.DLog = []() -> platform::CommonDialog* {
        Calvorin_Pro* w = mainWindow();
        return w ? &w->DLog : nullptr;
    };
    services.printDlg = []() -> platform::CommonDialog* {
        Calvorin_Pro* w = mainWindow();
        return w ? &w->printDlg : nullptr;
    };
    services.mdiArea = []() -> QMdiArea* {
        Calvorin_Pro* w = mainWindow();
        return w ? w->mdiArea() : nullptr;
    };
    engine::hooks.titleStep = [](const QString& caption) {
        if (TitleScreen* title = forms::loadedForm<TitleScreen>())
            title->setButtonText(caption);
    };
    engine::hooks.eph1750.load = [] { forms::openForm<Eph1750>(); };
    engine::hooks.eph1750.caption = [](const QString& caption) { forms::form<Eph1750>()->setWindowTitle(caption); };
    engine::hooks.eph1750.label = [](const QString& text) {
        Eph1750* notice = forms::form<Eph1750>();
        notice->Label1->setText(text);
        notice->Label1->repaint();
    };
    engine::hooks.eph1750.unload = [] { forms::unloadForm<Eph1750>(); };
    chartdata::ChartDataHooks.showChartMenus = [] {
        if (Calvorin_Pro* w = mainWindow())
            for (const char* item : { "mnuSelectLineAngles", "mnuVeskCharts", "mnuHouseCharts", "mnuFilePrintWheel" })
                showItem(w, item);
    };
    engine::hooks.hourglass = &platform::ui::showWaitCursor;
    watchUserActions();
    interp::installInformationWindowHooks();
    calls::installWheelHooks();
    calls::installAspectGridHooks();
    calls::installResultWindowHooks();
    calls::installUnionHooks();
    calls::installPredictiveHooks();
    calls::installWorkshopHooks();
}

void removeStaleTemporaryFiles()
{
    // The program folder with its own sub-folders, then the folders the settings remember
    // files in (chart files, selections, reports): there a killed run may have left a
    // temporary file of a save.
    const QString folder = platform::App_Path();
    platform::removeStaleTemporaryFiles(folder, 2);
    const auto& s = core::Settings;
    QStringList folders;
    for (const QString* file : { &s.OutputNameFileOPT, &s.OutputNameFile_BlueOpt, &s.OutputNameFileFIXFile,
             &s.OutputNameFilePivotFile, &s.OutputNameFileLongitudeReport, &s.OutputNameFileDeclinationReport })
        if (!file->isEmpty())
            folders << QFileInfo(platform::internalPath(*file)).absolutePath();
    for (const QString* remembered :
        { &s.FIXFileParsedPathName, &s.UNVFileParsedPathName, &s.InterpsFileParsedPathName })
        if (!remembered->isEmpty())
            folders << QFileInfo(platform::internalPath(*remembered)).absoluteFilePath();
    folders.removeDuplicates();
    const QString root = QFileInfo(folder).absoluteFilePath();
    for (const QString& f : folders)
        if (f != root && QFileInfo(f).isDir())
            platform::removeStaleTemporaryFiles(f);
}

// Steps 1-7 of the start-up: false when the message list is missing (the user is told).
bool readStartupFiles(const QString& folder)
{
    auto& run = core::Run;
    // 1. Line-break strings; the run-time flags start clear.
    run.CRLF = QStringLiteral("\r\n");
    run.RTF_NewLine = QStringLiteral("\r\n\\par ");
    calls::Clear_Window_Flags();
    installStartupHooks();

    // 2. Global defaults, array capacities (arrays.txt is written when missing), heading.
    calls::Set_Global_Defaults();
    calls::Read_Arrays_File();
    calls::Read_Printout_Info_File();

    // 3. The message list is required.
    if (!platform::FileExists(folder + QStringLiteral("/errormsg.txt"))) {
        platform::MsgBox(QStringLiteral("You are missing the errormsg.txt file so I cannot continue."),
            platform::vbCritical | platform::vbOKOnly, QStringLiteral("Missing errormsg.txt file"));
        return false;
    }
    calls::Read_Error_Message_File();

    // 4.-6. Date order (EuroCalvorin_Pro: always day-month, the file read or created all the same).
    run.American_Date_Style = calls::Read_Date_Style_File();
    if (forms::startOptions().forceDayMonthOrder)
        run.American_Date_Style = false;
    run.Day_Month_Order = run.American_Date_Style ? 0 : 1;

    // 7.
    run.Startup_Complete = 0;
    calls::Randomize(QTime(0, 0).secsTo(QTime::currentTime()));
    run.Interp_File_Choice = 0;
    return true;
}

// Step 9: the folder tree; failures are ignored (an existing folder is the usual case).
void makeProgramFolders(const QString& folder)
{
    auto& run = core::Run;
    engine::Loaded.Ephem_1750_Loaded = 0;
    engine::Loaded.Ephem_Folder_Found = 0;
    QDir root(folder);
    for (const QString& sub : programSubfolders()) {
        root.mkdir(sub);
        if (sub == QLatin1String("veskeph")) {
            run.Ephem_Directory = QStringLiteral("/veskeph");
            engine::Loaded.Ephem_Folder_Found = 1;
        }
    }
}

// Steps 10-17: false when ephemeris files are missing (the loader has told the user which).
bool loadTablesAndEphemerides()
{
    auto& run = core::Run;
    // 10.-11. Point and body tables; no extra body is chosen yet, so 20 fixed points.
    core::Tables = {};
    core::Tables.Num_Bodies = 21;
    calls::Reset_Midpoint_Files_Found();
    calls::Find_Midpoint_Ephem_Files();

    // 12. The title window, showing the loaders' progress from here on.
    run.TitleScreen_Continue = 0;
    forms::form<TitleScreen>()->repaint();

    // 13.-17. Settings file, ephemeris tables, start-up data, the 1900 set. Temporary files
    // that a run ended in the middle of a save left behind go first.
    calls::Read_INI_File();
    removeStaleTemporaryFiles();
    calls::Dimension_Ephemeris_Arrays();
    for (const engine::Error& error : calls::Open_Ephem_Files()) // Point_Codes_Upper is among the tables of step 10
        platform::MsgBox(error);
    calls::Load_Startup_Data();
    if (run.Ephem_Files_Missing == 1)
        return false;
    if (const auto problems = calls::Load_1900_Ephemerides(core::Settings.Geo_Opts, 1))
        platform::MsgBox(*problems);
    return run.Ephem_Files_Missing != 1;
}

// Step 18: "Continue", then wait for the user without spinning; false when the event loop
// was told to end while the title window waited.
bool waitForContinue()
{
    if (TitleScreen* title = forms::loadedForm<TitleScreen>()) {
        title->setButtonText(QStringLiteral("Continue"), 12);
        if (core::Run.TitleScreen_Continue == 0) {
            QEventLoop wait;
            QObject::connect(title, &TitleScreen::continued, &wait, &QEventLoop::quit);
            wait.exec();
        }
    }
    return core::Run.TitleScreen_Continue != 0;
}

// Step 19: the screen's width in pixels.
void noteScreenWidth()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int width = screen ? screen->geometry().width() : 1024;
    core::Run.Screen_Width_Px = width;
    core::Run.Screen_Width_Px_Real = width;
}

// Steps 21-22: the main window fitted to the work area (the screen without the task bar).
void fitToWorkArea(Calvorin_Pro* w)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect work = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    // The frame (title bar and borders) is known only once the window manager has put it
    // round the shown window; fitted before that, the frame hung below the screen.
    w->show();
    platform::ui::waitUntilFramed(w);
    w->setGeometry(work.marginsRemoved(platform::ui::windowFrame(w)));
    core::Run.Main_Window_Height = long(w->frameGeometry().height()) * platform::ui::TwipsPerPixel;
    core::Run.Main_Window_Width = long(w->frameGeometry().width()) * platform::ui::TwipsPerPixel;
}

// Steps 27-28: the interpretation menus, and those of the tools and databases.
void showStartupMenus(Calvorin_Pro* w)
{
    showItem(w, "mnuInterps");
    showItem(w, "mnuInterpsDisplayEditPrintInterps");
    for (const char* item :
        { "mnuInterpsSelectInterpFileRomanceInterAspects", "mnuInterpsSelectInterpFileMoneyInterAspects",
            "mnuInterpsSelectInterpFileRomanceTransits", "mnuInterpsSelectInterpFileMoneyTransits" })
        enableItem(w, item);
    for (const char* item : { "mnuTradingTools", "mnuWestern", "mnuVeskOracle", "mnuAdvancedDatabase",
             "mnuData_ViewEclipses", "mnuData_VUZViewEclipses", "mnuData_StarScope" })
        showItem(w, item);
    for (const char* item : { "mnuAdvancedGenerateAspectarian", "mnuAdvancedEphemGenerator",
             "mnuAdvancedVeskProgressions", "mnuFindSynch", "mnuDataSetSymmetricalOrbs",
             "mnuDataFindSymmetricalPatterns", "mnuWheels_2SingleNatal", "mnuWheelsDuoVUZ" })
        enableItem(w, item);
}

// Step 30: every wheel background follows "Toggle chartwheel background color".
void followWheelBackgroundSetting()
{
    auto& d = core::Display;
    const int flag = d.Wheel_Backgrounds_On ? 1 : 0;
    d.Chartwheel_Background_Toggle = d.Houses_Wheel_Background_Toggle = flag;
    d.Small_Geo_Wheel_Background_Toggle = d.Small_Helio_Wheel_Background_Toggle = flag;
    d.Sym_Geo_Wheel_Background_Toggle = d.Sym_Helio_Wheel_Background_Toggle = flag;
}

// Step 34: the last menu states; the three hidden items stay hidden for good.
void setLastMenuStates(Calvorin_Pro* w)
{
    setItem(w, "mnuAdvancedOpenEphemsMidpoint", false, true);
    showItem(w, "mnuLessons");
    setItem(w, "mnuAdvanced_Convert_VS_ephems", false, true);
    for (const char* item : { "mnuFileOpenDB", "mnuMakeMasterDatabaseFile", "mnuCreateDatabase", "mnuViewData",
             "mnuSearch", "mnuAPDOpenXferDataWindow", "mnuConvert3FieldsCSV_to_OPT" })
        enableItem(w, item);
    setItem(w, "mnuSelectUniversal", false, true);
    showItem(w, "mnuAdvancedPlanetaryStationInfo");
}

} // namespace

} // namespace app

bool Calvorin_Pro::MDIForm_Load()
{
    using namespace app;
    auto& run = core::Run;
    const QString folder = platform::App_Path();
    // The windows' chart and its context made afresh before any step writes to them.
    chartdata::startSession();

    // 1.-7. Line-break strings, defaults, capacities, messages, date order.
    if (!readStartupFiles(folder))
        return false;

    // 8. One yield; the glyph font for the run; options number file; caption prefix.
    QCoreApplication::processEvents();
    run.Glyph_Font_Name = QStringLiteral("VeskGeo");
    platform::ui::addGlyphFont(folder + QLatin1Char('/') + run.Glyph_Font_Name + QStringLiteral(".ttf"));
    calls::Read_Options_File();
    captionPrefix_ = calls::Make_Caption_Prefix();
    Timer1_Timer();

    // 9.-18. Folders, tables, settings and ephemerides; then the user's "Continue".
    makeProgramFolders(folder);
    if (!loadTablesAndEphemerides() || !waitForContinue())
        return false;

    // 19. Hourglass (until step 31); screen width in pixels.
    std::optional<platform::ui::WaitCursor> busy(std::in_place);
    noteScreenWidth();

    // 20. Display and run state of the windows.
    calls::Reset_Display_And_Run_State();
    core::Display = {};
    showDisplaySettings();

    // 21.-22. Fit the main window to the work area.
    fitToWorkArea(this);

    // 23.-26.
    // (the asteroid, sign, house, aspect-angle and wheel-layout tables are among the
    // tables of step 10)
    core::Display.Show_Natal_Aspect_Lines = false;
    core::Tables.Planet_Abbrevs = {};
    calls::Make_Planet_Abbrevs();
    chartdata::session().Current.Houses.House_System = QStringLiteral("Placidus");
    // (the per-point arrays are dimensioned once, at their fixed bounds)

    // 27.-28. Menus, services, InputD.
    showStartupMenus(this);
    calls::installServices();
    calls::Enable_InputD_Helio_Controls();
    calls::Show_InputD();

    // 29. Point 20 starts as the Part of Fortune; the romance compatibility set.
    run.PoF_Vertex_Toggle = -1;
    selectInterpretationSet(1);

    // 30. The wheel backgrounds follow "Toggle chartwheel background color".
    followWheelBackgroundSetting();

    // 31.
    busy.reset();

    // 32. The present moment's chart; the first computation brings up the chart menus.
    // It yields to the event loop once: File > Exit chosen there ends the start-up. Without
    // ephemeris tables (said at step 15) there is no chart to compute; Recalc says so again.
    if (!calls::tablesMissingError()) {
        calls::CalculateCharts();
        if (forms::exitRequestedDuringStartup())
            return false;
    }

    // 33.
    calls::Focus_InputD_Name();
    run.Startup_Complete = 1;

    // 34.
    setLastMenuStates(this);
    return true;
}
