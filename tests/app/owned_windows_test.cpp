// Every window the menus open, as a user meets it: a dialog-type window transient for the
// window that owns it (so the window manager keeps it in front of the main window, which
// fills the screen), with its minimize and close boxes, lying with its frame within the
// screen's available area and off the main window's menu bar, its own menu bar whole.
//
// Under CTest the windows are offscreen and their frames the platform's. Run under a real
// window manager (Xvfb with openbox, QT_QPA_PLATFORM=xcb, at 1920x1080 and at
// QT_SCALE_FACTOR=2 on 3200x2000) the same tests read every frame after the manager has
// put it round the window, title bar included.
#include "app/Calvorin_Pro.h"
#include "aspectarian/VeskAspectarian.h"
#include "chartdata/InputD.h"
#include "engine/EngineState.h"
#include "engine/LineLists.h"
#include "forms/Forms.h"
#include "forms/LongRun.h"
#include "forms/ProgressWindows.h"
#include "interp/InformationWindows.h"
#include "interp/InterpretationList.h"
#include "platform/UiServices.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WidgetDialogs.h"
#include "recordfiles/ApdRecord.h"
#include "tests/kit/Kit.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <set>
#include <vector>

namespace {

bool underWindowManager()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

// Waits for the next dialog (a message box, a file dialog) to be shown (and framed, under
// a window manager), notes its frame, class and owner once the frame has held still for
// three turns of the timer (what the program and the window manager do once the dialog is
// shown come first), then closes it: a message box with OK, any other dialog cancelled.
class BoxWatch {
public:
    BoxWatch(QRect& frame, QString& parentName, QString* className = nullptr)
    {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this, &frame, &parentName, className] {
            auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible() || !box->windowHandle() || !box->windowHandle()->isExposed()
                || (underWindowManager()
                    && (box->windowHandle()->frameMargins().isNull() || box->frameGeometry() == box->geometry()))) {
                still_ = 0;
                return;
            }
            const QRect now = box->frameGeometry();
            still_ = now == last_ ? still_ + 1 : 0;
            last_ = now;
            if (still_ < 3)
                return;
            timer_.stop();
            frame = now;
            parentName = box->parentWidget() ? box->parentWidget()->objectName() : QString();
            if (className)
                *className = QString::fromLatin1(box->metaObject()->className());
            if (qobject_cast<QMessageBox*>(box))
                box->done(QMessageBox::Ok);
            else
                box->reject();
        });
        timer_.start();
    }

private:
    QTimer timer_;
    QRect last_;
    int still_ = 0;
};

// The windows of the program a user sees now, the main window and popups left out.
QList<QWidget*> shownWindows()
{
    QList<QWidget*> out;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || w->property("calvorinUnloaded").toBool() || w == forms::ownerWindow())
            continue;
        const Qt::WindowType type = w->windowType();
        if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::Desktop || type == Qt::Drawer)
            continue;
        out << w;
    }
    return out;
}

// Lets the windows just shown be mapped and framed by the window manager (where there is
// one): every shown window exposed, with its frame known.
void settle()
{
    kit::processEvents();
    if (!underWindowManager())
        return;
    kit::waitUntil([] {
        QList<QWidget*> windows = shownWindows();
        windows << forms::ownerWindow();
        for (QWidget* w : windows) {
            const QWindow* window = w ? w->windowHandle() : nullptr;
            if (window && (!window->isExposed() || window->frameMargins().isNull()))
                return false;
        }
        return true;
    });
}

QString nameOf(const QWidget* w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

void menu(const char* item)
{
    kit::trigger(QLatin1String(item));
}
void click(const char* control)
{
    kit::click(QLatin1String(control));
}

struct Way {
    const char* wayIn;
    std::function<void()> steps;
};

// The ways into the windows the menus open, each opening a window of its own (the grids'
// way opens two), in an order in which each finds what it needs open.
std::vector<Way> menuWays()
{
    const auto menuWay = [](const char* wayIn, const char* item) { return Way { wayIn, [item] { menu(item); } }; };
    return {
        { "Show grids", [] { click("chkShowGrids"); } },
        menuWay("Midpoints", "mnuMode3"),
        menuWay("Crucial grid", "mnuMode1_Crucial"),
        menuWay("Transit data grid", "mnuDataDisplayTransitDataGrid"),
        menuWay("Select Planets", "mnuPlanetOptions"),
        menuWay("Midpoint selection", "mnuSelectMidpoints"),
        menuWay("Universal selection", "mnuSelectUniversal"),
        menuWay("Synch planets", "mnuSynchronizationPlanetOptions"),
        menuWay("Time orb filter", "mnuDataTimeOrbFilter"),
        menuWay("Single planet aspects", "mnuDataDisplaySinglePlanetAspectsOnly"),
        menuWay("House wheel", "mnuWheelsSingleNatal_houses"),
        menuWay("Research notes", "mnuDataCreateResearchNotes"),
        menuWay("Abbreviations", "mnuDataViewDisplayAbbrevs"),
        menuWay("Name and data", "mnuDataEnterName_OtherData"),
        menuWay("Text files", "mnuDataReadASCIIFiles"),
        menuWay("Help", "mnuHelp"),
        menuWay("Lessons", "mnuLessonsRead"),
        menuWay("Interpretation reports", "mnuInterpsDisplayEditPrintInterps"),
        menuWay("Arabic parts", "mnuWesternArabicParts"),
        menuWay("Void of course Moon", "mnuWestern_VOC_Moon"),
        { "Void of course table", [] { click("cmdCalculateVOC"); } },
        menuWay("Transfer window", "mnuAPDOpenXferDataWindow"),
        menuWay("CSV to OPT", "mnuConvert3FieldsCSV_to_OPT"),
        menuWay("Pivots", "mnuTradingToolsPivots"),
        menuWay("Set aspect values", "mnuTradingToolsSetAspectValues"),
        menuWay("Aspect values graph", "mnuTradingToolsCalc_DisplayAspectValues"),
        menuWay("Aspectarian", "mnuAdvancedGenerateAspectarian"),
        menuWay("Vesk progressions", "mnuAdvancedVeskProgressions"),
        menuWay("Solar arc progressions", "mnuWesternSolarArcProgressions"),
        menuWay("Solar and lunar returns", "mnuWesternSolarReturns"),
        menuWay("Sidereal chart", "mnuWesternSiderealChart"),
        menuWay("Symmetrical orbs", "mnuDataSetSymmetricalOrbs"),
        menuWay("Symmetrical patterns", "mnuDataFindSymmetricalPatterns"),
        menuWay("Synchronizations", "mnuFindSynch"),
        menuWay("Unions", "mnuData_ViewEclipses"),
        menuWay("StarScope", "mnuData_StarScope"),
        menuWay("Ephemeris tables", "mnuAdvancedEphemGenerator"),
        menuWay("Midpoint ephemerides", "mnuAdvanced_CreateMidpointEphems"),
        menuWay("Workshop", "mnuAdvancedOpenEphemsMidpoint"),
        menuWay("Workshop: fixed", "mnuCreateFixed"),
        menuWay("Workshop: batch fixed", "mnuBatchFixed"),
        menuWay("Workshop: compare", "mnuCompareASCIIEphemFiles"),
    };
}

class OwnedWindowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        program_.emplace(folder_.path());
        ASSERT_TRUE(program_->started()) << ui_.messageLog().toStdString();
        settle();
        main_ = program_->mainWindow();
    }
    void TearDown() override { program_.reset(); }

    // Runs a way into the program's windows, then checks every window shown.
    void open(const char* wayIn, const std::function<void()>& steps, const char* expected = nullptr)
    {
        steps();
        settle();
        if (expected) {
            const QWidget* w = kit::findWidget(QLatin1String(expected));
            EXPECT_TRUE(w && w->isVisible()) << wayIn << ": " << expected << " is not shown";
        }
        checkShownWindows(wayIn);
    }

    void checkShownWindows(const char* wayIn) { checkWindows(wayIn, kit::shownWindows()); }

    void checkWindows(const char* wayIn, const QList<QWidget*>& windows)
    {
        const QRect area = main_->screen()->availableGeometry();
        const QMenuBar* bar = main_->menuBar();
        const QRect menuBar(bar->mapToGlobal(QPoint(0, 0)), bar->size());
        for (QWidget* w : windows) {
            const std::string name = nameOf(w).toStdString();
            const std::string at = std::string(wayIn) + " -> " + name;
            // Owned: a dialog-type window, transient for its owner, which leads to the main window.
            EXPECT_EQ(w->windowType(), Qt::Dialog) << at;
            ASSERT_NE(w->parentWidget(), nullptr) << at << " has no owner";
            const QWidget* owner = w->parentWidget()->window();
            ASSERT_NE(w->windowHandle(), nullptr) << at;
            EXPECT_EQ(w->windowHandle()->transientParent(), owner->windowHandle()) << at;
            while (owner != main_ && owner->parentWidget())
                owner = owner->parentWidget()->window();
            EXPECT_EQ(owner, main_) << at << " is not owned by the main window";
            // Its title bar's boxes as a main window's (a real dialog keeps its own).
            if (!qobject_cast<QDialog*>(w) && !w->windowFlags().testFlag(Qt::CustomizeWindowHint)) {
                EXPECT_TRUE(w->windowFlags().testFlag(Qt::WindowMinimizeButtonHint)) << at;
                EXPECT_TRUE(w->windowFlags().testFlag(Qt::WindowMaximizeButtonHint)) << at;
                EXPECT_TRUE(w->windowFlags().testFlag(Qt::WindowCloseButtonHint)) << at;
            }
            // On the screen, frame included, with its title bar below the main window's
            // menu bar: within the room the screen leaves below the bar. A window larger
            // than that room (on the 800 x 800 offscreen screen, or below a main window
            // moved lower), shortened as far as it lets itself be, starts at the room's
            // edge in that direction.
            const QRect room(QPoint(area.left(), std::max(area.top(), menuBar.bottom() + 1)), area.bottomRight());
            const QRect frame = w->frameGeometry();
            const QRect wanted(room.topLeft(),
                QSize(std::max(room.width(), frame.left() == room.left() ? frame.width() : 0),
                    std::max(room.height(), frame.top() == room.top() ? frame.height() : 0)));
            EXPECT_TRUE(wanted.contains(frame))
                << at << ": frame (" << frame.x() << ", " << frame.y() << ") " << frame.width() << " x "
                << frame.height() << " not within (" << room.x() << ", " << room.y() << ") " << room.width() << " x "
                << room.height();
            EXPECT_GT(frame.top(), menuBar.bottom())
                << at << ": frame (" << frame.x() << ", " << frame.y() << ") " << frame.width() << " x "
                << frame.height() << ": its title bar is not below the main menu bar (" << menuBar.top() << " to "
                << menuBar.bottom() << ")";
            // Its menu bar shows every title: none is behind the overflow button.
            for (const QMenuBar* own : w->findChildren<QMenuBar*>()) {
                if (!own->isVisible() || own->window() != w)
                    continue;
                const QWidget* overflow = own->findChild<QWidget*>(QStringLiteral("qt_menubar_ext_button"));
                EXPECT_FALSE(overflow && overflow->isVisible()) << at << ": the menu bar overflows";
                for (QAction* a : own->actions()) {
                    if (!a->isVisible())
                        continue;
                    const QRect item = own->actionGeometry(a);
                    EXPECT_TRUE(!item.isEmpty() && own->rect().contains(item))
                        << at << ": menu title \"" << a->text().toStdString() << "\" is not in view (bar "
                        << own->width() << " wide)";
                }
            }
            seen_.insert(name);
        }
    }

    std::string seenNames() const
    {
        std::string out;
        for (const std::string& name : seen_)
            out += name + ' ';
        return out;
    }

    kit::ProgramFolder folder_;
    kit::UiScript ui_;
    std::optional<kit::Program> program_;
    Calvorin_Pro* main_ = nullptr;
    std::set<std::string> seen_;
};

TEST_F(OwnedWindowsTest, GridsListsAndOptionWindows)
{
    open(
        "Show grids", [] { click("chkShowGrids"); }, "DataGrdLongAspects");
    open(
        "Midpoints", [] { menu("mnuMode3"); }, "MidpointGrid");
    open("Crucial grid", [] { menu("mnuMode1_Crucial"); });
    open(
        "Transit data grid", [] { menu("mnuDataDisplayTransitDataGrid"); }, "TransitDataGrid");
    open(
        "Select Planets", [] { menu("mnuPlanetOptions"); }, "Geo_Opt");
    open("Crucial planets", [] { menu("mnuCrucialPlanetOptions"); });
    open("Blue planets", [] { menu("mnuSelectBluePlanets"); });
    open(
        "Midpoint selection", [] { menu("mnuSelectMidpoints"); }, "frmSelectMPS_and_core");
    open(
        "Universal selection", [] { menu("mnuSelectUniversal"); }, "frmUniversalSelection");
    open("Synch planets", [] { menu("mnuSynchronizationPlanetOptions"); });
    open(
        "Time orb filter", [] { menu("mnuDataTimeOrbFilter"); }, "frmTimeOrbFilter");
    open(
        "Single planet aspects", [] { menu("mnuDataDisplaySinglePlanetAspectsOnly"); },
        "frmDisplaySinglePlanetAspectsOnly");
    open(
        "Blue planets shown", [] { menu("mnuDataDisplayBluePlanets"); }, "frmBluePlanetsMessage");
    open("House wheel", [] { menu("mnuWheelsSingleNatal_houses"); });
    open("Information windows", [] {
        for (const char* line : { "sun 10 ari", "moon 20 tau" }) {
            interp::Add_Output_Line(QLatin1String(line));
            interp::Add_Overflow_Line(QLatin1String(line));
            interp::Add_Interp_To_List(QLatin1String(line));
        }
        interp::Show_Output_Lines();
        interp::Show_Overflow_Lines();
        interp::Display_Interp_List();
    });
    EXPECT_GE(seen_.size(), 14u);
}

TEST_F(OwnedWindowsTest, TextReportAndNoteWindows)
{
    open(
        "Research notes", [] { menu("mnuDataCreateResearchNotes"); }, "frmResearchNotes");
    open(
        "Abbreviations", [] { menu("mnuDataViewDisplayAbbrevs"); }, "frmAbbrevs");
    open(
        "Name and data", [] { menu("mnuDataEnterName_OtherData"); }, "frmEnterName");
    open(
        "Text files", [] { menu("mnuDataReadASCIIFiles"); }, "frmReadFiles");
    open("Help", [] { menu("mnuHelp"); });
    open(
        "Revise interpretations", [] { menu("mnuInterpsReviseInterps"); }, "frmReviseInterps");
    open(
        "Lessons", [] { menu("mnuLessonsRead"); }, "frmLessonDisplay");
    open("Interpretation reports", [] { menu("mnuInterpsDisplayEditPrintInterps"); });
    open(
        "Arabic parts", [] { menu("mnuWesternArabicParts"); }, "frmArabicParts");
    open(
        "Void of course Moon", [] { menu("mnuWestern_VOC_Moon"); }, "VOCMoonForm");
    open("Void of course table", [] { click("cmdCalculateVOC"); });
    open(
        "Transfer window", [] { menu("mnuAPDOpenXferDataWindow"); }, "frmDB_Transfer_Form");
    open(
        "CSV to OPT", [] { menu("mnuConvert3FieldsCSV_to_OPT"); }, "frmCSV_to_OPT_Form");
    EXPECT_GE(seen_.size(), 14u);
}

TEST_F(OwnedWindowsTest, ToolWindowsOfTradingPredictiveAndSynch)
{
    open(
        "Pivots", [] { menu("mnuTradingToolsPivots"); }, "frmPivot");
    open(
        "Set aspect values", [] { menu("mnuTradingToolsSetAspectValues"); }, "frmSetAspectValues");
    open(
        "Aspect values graph", [] { menu("mnuTradingToolsCalc_DisplayAspectValues"); }, "frmDisplayAspectValues");
    open(
        "Aspectarian", [] { menu("mnuAdvancedGenerateAspectarian"); }, "VeskAspectarian");
    open("Vesk progressions", [] { menu("mnuAdvancedVeskProgressions"); });
    open("Solar arc progressions", [] { menu("mnuWesternSolarArcProgressions"); });
    open("Solar and lunar returns", [] { menu("mnuWesternSolarReturns"); });
    open("Sidereal chart", [] { menu("mnuWesternSiderealChart"); });
    open(
        "Symmetrical orbs", [] { menu("mnuDataSetSymmetricalOrbs"); }, "frmSetSymOrbs");
    open(
        "Symmetrical patterns", [] { menu("mnuDataFindSymmetricalPatterns"); }, "Symmetry_form");
    open(
        "Synchronizations", [] { menu("mnuFindSynch"); }, "Synch_Ratings");
    open("Small synchronization wheel", [this] {
        ui_.answerFileDialog(folder_.file(QStringLiteral("group1.syn")));
        click("cmdLoadSynchFiles");
        click("cmdCalcSynchOneDay");
        click("cmdLoadDGLWindow");
    });
    EXPECT_GE(seen_.size(), 12u) << seenNames();
}

TEST_F(OwnedWindowsTest, UnionsStarScopeAndTheEphemerisWorkshop)
{
    open("Unions", [] { menu("mnuData_ViewEclipses"); });
    open("VUZ unions", [] { menu("mnuData_VUZViewEclipses"); });
    open(
        "StarScope", [] { menu("mnuData_StarScope"); }, "frmStarScope");
    open(
        "Ephemeris tables", [] { menu("mnuAdvancedEphemGenerator"); }, "EphemPl");
    open(
        "Midpoint ephemerides", [] { menu("mnuAdvanced_CreateMidpointEphems"); }, "frmCreateMidpointEphems");
    open(
        "Workshop", [] { menu("mnuAdvancedOpenEphemsMidpoint"); }, "EphemsMidpoint");
    open("Workshop: fixed", [] { menu("mnuCreateFixed"); });
    open("Workshop: batch fixed", [] { menu("mnuBatchFixed"); });
    open(
        "Workshop: compare", [] { menu("mnuCompareASCIIEphemFiles"); }, "frmViewASCII");
    // The workshop's windows are owned by the workshop window.
    const QWidget* workshop = kit::findWidget(QStringLiteral("EphemsMidpoint"));
    const QWidget* compare = kit::findWidget(QStringLiteral("frmViewASCII"));
    ASSERT_NE(compare, nullptr);
    EXPECT_EQ(compare->parentWidget(), workshop);
    EXPECT_GE(seen_.size(), 8u);
}

TEST_F(OwnedWindowsTest, DatabaseRecordWindows)
{
    // A database of one record, opened in the personal window, and its eight detail windows.
    const QString path = folder_.file(QStringLiteral("DatabaseFiles/people.apd"));
    recordfiles::ApdRecord r;
    r.PrimaryName = QStringLiteral("Marlow, Edith");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(r.toBytes());
    f.close();
    open(
        "Personal information",
        [&] {
            ui_.answerFileDialog(path);
            menu("mnuViewPersonalInfo");
        },
        "display_personal");
    for (const char* button : { "cmdGotoNameChange", "cmdGotoEmailChange", "cmdGotoComments", "cmdGotoPhoneChange",
             "cmdGotoAddressChange", "cmdGotoBirthData", "cmdGotoHistoricalDates", "cmdGotoNumericHistoricalData" })
        open(button, [button] { click(button); });
    open(
        "Search", [] { menu("mnuSearch"); }, "frmSearch");
    EXPECT_GE(seen_.size(), 10u);
}

// Shows and hides of the program's top-level windows, counted per window while it lives.
class ShowCounter : public QObject {
public:
    ShowCounter() { qApp->installEventFilter(this); }
    ~ShowCounter() override { qApp->removeEventFilter(this); }
    struct Count {
        QPointer<QWidget> window;
        int shows = 0, hides = 0;
    };
    std::vector<Count> counts;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const bool show = event->type() == QEvent::Show, hide = event->type() == QEvent::Hide;
        if ((show || hide) && !event->spontaneous() && watched->isWidgetType()
            && static_cast<QWidget*>(watched)->isWindow()) {
            auto* w = static_cast<QWidget*>(watched);
            auto it = std::find_if(counts.begin(), counts.end(), [w](const Count& c) { return c.window == w; });
            if (it == counts.end())
                it = counts.insert(counts.end(), Count { w });
            (show ? it->shows : it->hides) += 1;
        }
        return false;
    }
};

// Every window the menus open is made owned, with its window type, so it is shown once as
// it opens: a window given its type after it was shown was hidden and shown again (a
// second Show event, a flicker under a window manager).
TEST_F(OwnedWindowsTest, EachWindowTheMenusOpenIsShownOnce)
{
    const std::vector<Way> ways = menuWays();
    std::set<std::string> opened;
    for (const Way& way : ways) {
        ShowCounter counter;
        open(way.wayIn, way.steps);
        for (const ShowCounter::Count& c : counter.counts) {
            if (!c.window || !c.window->isVisible() || c.window->property("calvorinUnloaded").toBool()
                || c.window == forms::ownerWindow() || c.shows == 0)
                continue;
            const Qt::WindowType type = c.window->windowType();
            if (type == Qt::Popup || type == Qt::ToolTip)
                continue;
            const std::string at = std::string(way.wayIn) + " -> " + nameOf(c.window).toStdString();
            EXPECT_EQ(c.shows, 1) << at << " was shown " << c.shows << " times";
            EXPECT_EQ(c.hides, 0) << at << " was hidden and shown again";
            opened.insert(nameOf(c.window).toStdString());
        }
    }
    // Each way opened a window of its own (the grids' way opens two).
    EXPECT_GE(opened.size(), ways.size()) << seenNames();
}

// A main window the user has moved lower and to the right of its default place: every
// window the menus open (the database window through "Create database", as a user makes
// one) opens the first time with its title bar below the main menu bar and its frame on
// the screen. Windows the program places at fixed places of the screen opened above the
// bar; those it places beside the main window's corner must not end on it.
TEST_F(OwnedWindowsTest, WindowsOpenBelowTheMenuBarOfAMainWindowStandingLower)
{
    const QRect area = main_->screen()->availableGeometry();
    platform::ui::setFrameGeometry(main_, area.adjusted(area.width() / 8, area.height() / 5, 0, 0));
    settle();
    ASSERT_GE(main_->menuBar()->mapToGlobal(QPoint(0, 0)).y(), area.top() + area.height() / 5);
    std::vector<Way> ways = menuWays();
    ways.push_back({ "Create database", [this] {
                        ui_.answerFileDialog(
                            folder_.file(QStringLiteral("DatabaseFiles/sample_first_trade_dates.txt")));
                        ui_.answerInputs({ QStringLiteral("8") });
                        ui_.answerFileDialog(folder_.file(QStringLiteral("DatabaseFiles/ftd.apd")));
                        menu("mnuCreateFTDDatabase");
                    } });
    for (const char* button : { "cmdGotoNameChange", "cmdGotoEmailChange", "cmdGotoComments", "cmdGotoPhoneChange",
             "cmdGotoAddressChange", "cmdGotoBirthData", "cmdGotoHistoricalDates", "cmdGotoNumericHistoricalData" })
        ways.push_back({ button, [button] { click(button); } });
    ways.push_back({ "Search", [] { menu("mnuSearch"); } });
    for (const Way& way : ways) {
        // The windows this way showed, each at its first opening.
        ShowCounter counter;
        way.steps();
        settle();
        const QList<QWidget*> shown = kit::shownWindows();
        QList<QWidget*> opened;
        for (const ShowCounter::Count& c : counter.counts)
            if (c.window && c.shows > 0 && shown.contains(c.window.data()))
                opened << c.window.data();
        EXPECT_FALSE(opened.isEmpty()) << way.wayIn << " showed no window";
        checkWindows(way.wayIn, opened);
    }
    EXPECT_EQ(seen_.count("display_personal"), 1u) << seenNames();
    EXPECT_GE(seen_.size(), ways.size()) << seenNames();
}

// The main window fills the available area of the screen, frame included, once the window
// manager has framed it (before, its frame hung a title bar's height below the screen).
TEST_F(OwnedWindowsTest, MainWindowFillsTheAvailableAreaWithItsFrame)
{
    const QRect area = main_->screen()->availableGeometry();
    EXPECT_EQ(main_->frameGeometry(), area);
    if (!underWindowManager())
        return;
    EXPECT_GT(main_->geometry().top(), main_->frameGeometry().top()) << "no title bar measured";
}

// An owned window that the program places with its client area flush against the foot of
// the screen, or that is taller than the screen, is moved (and shrunk) as it is shown so
// that its frame, title bar included, lies on the screen; a window placed within it stays.
TEST_F(OwnedWindowsTest, OwnedWindowsAreKeptOnTheScreenAsTheyAreShown)
{
    const QRect area = main_->screen()->availableGeometry();
    const QMargins frame = platform::ui::windowFrame(main_);
    struct Case {
        const char* what;
        QRect client; // as the program sets it, before showing
        bool stays;
    } cases[] = {
        { "flush with the foot", QRect(area.left() + 40, area.bottom() + 1 - 300, 400, 300), false },
        { "past the right edge", QRect(area.right() - 100, area.top() + 200, 400, 300), false },
        { "taller than the screen", QRect(area.left() + 10, area.top() + 10, 300, area.height() + 50), false },
        { "well within", QRect(area.left() + 100, area.top() + 150, 400, 300), true },
    };
    for (const Case& c : cases) {
        auto* window = new QWidget(main_, forms::OwnedWindowFlags);
        window->setObjectName(QStringLiteral("frmPlaced"));
        forms::ownWindow(window);
        window->move(c.client.topLeft());
        window->resize(c.client.size());
        window->show();
        settle();
        const QRect shown = window->frameGeometry();
        EXPECT_TRUE(area.contains(shown))
            << c.what << ": (" << shown.x() << ", " << shown.y() << ") " << shown.width() << " x " << shown.height();
        if (c.stays) {
            EXPECT_EQ(shown.topLeft(), c.client.topLeft()) << c.what;
        }
        EXPECT_EQ(window->windowType(), Qt::Dialog) << c.what;
        EXPECT_EQ(platform::ui::windowFrame(window), frame) << c.what;
        delete window;
    }
}

// A message box opens centred over the window the user was in. Over a window just below
// the main menu bar (the progress bar of a run the user cancelled) it would cover the bar:
// it opens below it, on the screen, frame included.
TEST_F(OwnedWindowsTest, AMessageBoxOpensOffTheMainMenuBar)
{
    const QMenuBar* bar = main_->menuBar();
    const QRect menuBar(bar->mapToGlobal(QPoint(0, 0)), bar->size());
    const QRect area = main_->screen()->availableGeometry();
    auto* asker = new QWidget(main_, forms::OwnedWindowFlags);
    asker->setObjectName(QStringLiteral("frmAsker"));
    forms::ownWindow(asker);
    asker->resize(300, 30);
    asker->show();
    settle();
    platform::ui::setFrameGeometry(
        asker, QRect(QPoint(area.left() + 400, menuBar.bottom() + 1), asker->frameGeometry().size()));
    settle();
    asker->activateWindow();
    ASSERT_TRUE(kit::waitUntil([&] { return QApplication::activeWindow() == asker; }));
    ASSERT_GT(asker->frameGeometry().top(), menuBar.bottom()) << "the asker is below the bar";

    // The box's frame once shown (and framed, under a window manager), then it is closed.
    QRect frame;
    QString parentName;
    BoxWatch watch(frame, parentName);
    platform::ui::widgetUiHandlers().msgBox(QStringLiteral("Stopped by user - operation only partially completed"),
        platform::vbCritical, QStringLiteral("Operation stopped by user"));
    ASSERT_FALSE(frame.isNull());
    EXPECT_EQ(parentName, "frmAsker");
    EXPECT_FALSE(frame.intersects(menuBar))
        << "frame (" << frame.x() << ", " << frame.y() << ") " << frame.width() << " x " << frame.height()
        << " covers the main menu bar (" << menuBar.top() << " to " << menuBar.bottom() << ")";
    EXPECT_TRUE(area.contains(frame));
    delete asker;
}

// A box said while a platform::DialogsOver names a window (a run's stop notice) opens over
// that window, not over the window the user was in, and centred on it.
TEST_F(OwnedWindowsTest, ABoxOpensOverTheWindowItIsSaidOver)
{
    const QRect area = main_->screen()->availableGeometry();
    QWidget* windows[2] = {};
    const char* names[2] = { "frmRun", "frmElsewhere" };
    for (int k = 0; k < 2; ++k) {
        windows[k] = new QWidget(main_, forms::OwnedWindowFlags);
        windows[k]->setObjectName(QLatin1String(names[k]));
        forms::ownWindow(windows[k]);
        windows[k]->resize(400, 300);
        windows[k]->show();
    }
    settle();
    platform::ui::setFrameGeometry(windows[0],
        QRect(area.topLeft() + QPoint(area.width() - 460, area.height() - 360), windows[0]->frameGeometry().size()));
    platform::ui::setFrameGeometry(
        windows[1], QRect(area.topLeft() + QPoint(20, 120), windows[1]->frameGeometry().size()));
    settle();
    windows[1]->activateWindow();
    ASSERT_TRUE(kit::waitUntil([&] { return QApplication::activeWindow() == windows[1]; }));

    QRect frame;
    QString parentName;
    BoxWatch watch(frame, parentName);
    {
        const platform::DialogsOver over(windows[0]);
        platform::ui::widgetUiHandlers().msgBox(QStringLiteral("Stopped by user - operation only partially completed"),
            platform::vbCritical, QStringLiteral("Operation stopped by user"));
    }
    ASSERT_FALSE(frame.isNull());
    EXPECT_EQ(parentName, "frmRun");
    const QRect run = windows[0]->frameGeometry();
    EXPECT_TRUE(run.intersects(frame)) << "frame (" << frame.x() << ", " << frame.y() << "), the run's window ("
                                       << run.x() << ", " << run.y() << ")";
    EXPECT_TRUE(area.contains(frame));
    EXPECT_EQ(platform::dialogsOver(), nullptr);
    for (QWidget* w : windows)
        delete w;
}

// A run's stop notice and progress window open centred over the run's window. Beside a
// main window standing at one side of the screen, near the top, they stay there (they were
// moved below the main menu bar, which they did not cover, and so lay mostly off their
// window); over the main window's columns they still go below its menu bar.
TEST_F(OwnedWindowsTest, ARunsBoxAndProgressWindowStayOverItsWindowBesideTheMainWindow)
{
    platform::uiHandlers() = platform::ui::widgetUiHandlers(); // real dialogs (ui_ restores its own)
    const QRect area = main_->screen()->availableGeometry();
    struct Case {
        const char* what;
        bool mainAtRight; // else at the left, under the run's window
    } cases[] = { { "main window at the right", true }, { "main window at the left", false } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int half = area.width() / 2;
        platform::ui::setFrameGeometry(main_,
            QRect(QPoint(c.mainAtRight ? area.left() + half : area.left(), area.top()),
                QSize(area.width() - half, area.height())));
        auto* run = new QWidget(main_, forms::OwnedWindowFlags);
        run->setObjectName(QStringLiteral("frmRun"));
        forms::ownWindow(run);
        run->resize(half * 3 / 4, 40);
        run->show();
        settle();
        // A short window at the top of the screen, centred on its left half.
        platform::ui::setFrameGeometry(run,
            QRect(area.topLeft() + QPoint(area.width() / 4 - half * 3 / 8, 0),
                QSize(half * 3 / 4, run->frameGeometry().height())));
        settle();
        const QMenuBar* bar = main_->menuBar();
        const QRect menuBar(bar->mapToGlobal(QPoint(0, 0)), bar->size());
        const QRect over = run->frameGeometry();
        ASSERT_LE(over.top(), menuBar.bottom()) << "the run's window stands as high as the menu bar";
        ASSERT_EQ(over.intersects(QRect(menuBar.left(), area.top(), menuBar.width(), area.height())), !c.mainAtRight);
        // Centred over the run's window, moved as far as the screen asks; below the main menu
        // bar where that bar lies over the run's window.
        const auto expectPlaced = [&](const char* what, const QRect& frame) {
            QRect want(QPoint(0, 0), frame.size());
            want.moveCenter(over.center());
            want.moveLeft(std::clamp(want.left(), area.left(), area.right() + 1 - want.width()));
            want.moveTop(std::max(want.top(), area.top()));
            const std::string at = std::string(what) + ": frame (" + std::to_string(frame.x()) + ", "
                + std::to_string(frame.y()) + ") " + std::to_string(frame.width()) + " x "
                + std::to_string(frame.height()) + ", the run's window (" + std::to_string(over.x()) + ", "
                + std::to_string(over.y()) + ") " + std::to_string(over.width()) + " x "
                + std::to_string(over.height());
            EXPECT_TRUE(area.contains(frame)) << at;
            EXPECT_LE(std::abs(frame.center().x() - want.center().x()), 3) << at;
            if (c.mainAtRight) {
                ASSERT_LT(want.right(), menuBar.left()) << at << ": the screen is too narrow for the case";
                EXPECT_LE(std::abs(frame.top() - want.top()), 3) << at;
            } else {
                EXPECT_GT(frame.top(), menuBar.bottom()) << at << ": over the main menu bar";
            }
        };

        QRect notice;
        QString parentName;
        {
            BoxWatch watch(notice, parentName);
            const platform::DialogsOver dialogsOver(run);
            platform::ui::widgetUiHandlers().msgBox(QStringLiteral("Stopped by user - operation only partially "
                                                                   "completed"),
                platform::vbCritical, QStringLiteral("Operation stopped by user"));
        }
        ASSERT_FALSE(notice.isNull());
        EXPECT_EQ(parentName, "frmRun");
        expectPlaced("the stop notice", notice);

        {
            forms::LongRun longRun(run);
            ASSERT_TRUE(longRun.began());
            longRun.showProgress(
                forms::RunProgress::WithCancel, QStringLiteral("Processing chart 1 out of 300 charts"));
            settle();
            frmStatus_with_Cancel* progress = forms::loadedForm<frmStatus_with_Cancel>();
            ASSERT_NE(progress, nullptr);
            EXPECT_EQ(progress->windowHandle()->transientParent(), run->windowHandle());
            expectPlaced("the progress window", progress->frameGeometry());
        }
        delete run;
        settle();
    }
}

// Every message box, file dialog and progress window opens centred over the window that
// raised it, moved only as far as the screen's available area and the main menu bar ask,
// and stays there once the window manager has framed it: the refusal of 30 February from
// Data Input over the main window, the file dialog of "Load Synch File" over the
// synchronization window, and an aspectarian run's progress window and, once cancelled,
// its stop notice over the aspectarian window. (The filter that keeps dialogs in view
// moved each dialog before Qt centred it, and Qt then left it at the screen's left edge
// under the menu bar; the progress window stood where the platform put it.)
TEST_F(OwnedWindowsTest, DialogsAndProgressWindowsOpenCentredOverTheWindowThatRaisedThem)
{
    platform::uiHandlers() = platform::ui::widgetUiHandlers(); // real dialogs (ui_ restores its own)
    const QRect area = main_->screen()->availableGeometry();
    const QMenuBar* bar = main_->menuBar();
    const int below = bar->mapToGlobal(QPoint(0, bar->height())).y();
    const QRect room(QPoint(area.left(), std::max(area.top(), below)), area.bottomRight());
    // Where a frame of this size stands centred over `over` and kept within the room.
    const auto centred = [&](const QSize& size, const QRect& over) {
        QRect r(QPoint(0, 0), size);
        r.moveCenter(over.center());
        r.moveLeft(std::clamp(r.left(), room.left(), std::max(room.left(), room.right() + 1 - r.width())));
        r.moveTop(std::clamp(r.top(), room.top(), std::max(room.top(), room.bottom() + 1 - r.height())));
        return r;
    };
    const auto describe = [](const QRect& r) {
        return QStringLiteral("(%1, %2) %3 x %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
    };
    // The frame's centre within 3 pixels of where it should be (a dialog's frame, guessed
    // before the window manager puts it round the dialog, may differ by a pixel or two).
    const auto expectCentred = [&](const char* what, const QRect& frame, const QRect& over) {
        const QRect want = centred(frame.size(), over);
        EXPECT_LE((frame.center() - want.center()).manhattanLength(), 3)
            << what << ": frame " << describe(frame) << ", centred over " << describe(over) << " it stands at "
            << describe(want);
        EXPECT_TRUE(area.contains(frame)) << what << ": frame " << describe(frame);
        EXPECT_GE(frame.top(), room.top()) << what << ": frame " << describe(frame) << " over the main menu bar";
    };
    const auto activate = [](QWidget* w) {
        w->activateWindow();
        return kit::waitUntil([w] { return QApplication::activeWindow() == w; });
    };

    // The refusal of 30 February, from Data Input in the main window's work area.
    {
        ASSERT_TRUE(activate(main_));
        kit::typeInto(QStringLiteral("txtMonth"), QStringLiteral("2"));
        kit::typeInto(QStringLiteral("txtDay"), QStringLiteral("30"));
        QRect frame;
        QString parentName, className;
        BoxWatch watch(frame, parentName, &className);
        click("cmdOK");
        ASSERT_FALSE(frame.isNull());
        EXPECT_EQ(className, "QMessageBox");
        EXPECT_EQ(parentName, "Calvorin_Pro");
        expectCentred("the 30 February refusal", frame, main_->frameGeometry());
        kit::typeInto(QStringLiteral("txtDay"), QStringLiteral("3"));
    }

    // "Load Synch File" in the synchronization window.
    {
        menu("mnuFindSynch");
        settle();
        QWidget* synch = kit::findWidget(QStringLiteral("Synch_Ratings"));
        ASSERT_TRUE(synch && synch->isVisible());
        ASSERT_TRUE(activate(synch));
        QRect frame;
        QString parentName, className;
        BoxWatch watch(frame, parentName, &className);
        click("cmdLoadSynchFiles");
        ASSERT_FALSE(frame.isNull());
        EXPECT_EQ(className, "QFileDialog");
        EXPECT_EQ(parentName, "Synch_Ratings");
        expectCentred("the synch file dialog", frame, synch->frameGeometry());
        synch->close();
        settle();
    }

    // An aspectarian run: its progress window as it runs, then the notice that it stopped.
    {
        menu("mnuAdvancedGenerateAspectarian");
        settle();
        auto* aspectarian = forms::loadedForm<aspectarian::VeskAspectarian>();
        ASSERT_TRUE(aspectarian && aspectarian->isVisible());
        for (int i = 0; i < aspectarian->List1->ListCount(); ++i)
            aspectarian->List1->setSelected(i,
                aspectarian->List1->List(i) == QLatin1String("sun")
                    || aspectarian->List1->List(i) == QLatin1String("moon"));
        aspectarian->txtMonth->setText(QStringLiteral("3"));
        aspectarian->txtDay->setText(QStringLiteral("1"));
        aspectarian->txtYear->setText(QStringLiteral("2008"));
        aspectarian->txtDiurnalMonth->setText(QStringLiteral("3"));
        aspectarian->txtDiurnalDay->setText(QStringLiteral("9"));
        aspectarian->txtDiurnalYear->setText(QStringLiteral("2008"));
        ASSERT_TRUE(activate(aspectarian));
        const QRect raiser = aspectarian->frameGeometry();
        // At a yield of the run: the progress window, once framed, then Cancel.
        QRect progress;
        QString caption;
        QTimer during;
        during.setInterval(0);
        QObject::connect(&during, &QTimer::timeout, [&] {
            frmStatus_with_Cancel* status = forms::loadedForm<frmStatus_with_Cancel>();
            if (!status || !status->isVisible())
                return;
            during.stop();
            kit::waitUntil([status] {
                const QWindow* handle = status->windowHandle();
                return handle && handle->isExposed() && !(underWindowManager() && handle->frameMargins().isNull());
            });
            kit::processEvents();
            progress = status->frameGeometry();
            caption = status->windowTitle();
            status->cmdCancel->click();
        });
        during.start();
        QRect notice;
        QString parentName;
        BoxWatch watch(notice, parentName);
        aspectarian->cmdCalc->click();
        during.stop();
        ASSERT_FALSE(progress.isNull()) << "no progress window while the run ran";
        expectCentred("the progress window", progress, raiser);
        ASSERT_FALSE(notice.isNull()) << "no stop notice; cancelled at \"" << caption.toStdString() << '"';
        EXPECT_EQ(parentName, "VeskAspectarian");
        expectCentred("the stop notice", notice, aspectarian->frameGeometry());
    }
}

} // namespace
