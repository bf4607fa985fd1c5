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
#include "chartdata/InputD.h"
#include "database/ApdRecord.h"
#include "engine/EngineState.h"
#include "engine/LineLists.h"
#include "forms/Forms.h"
#include "interp/InterpretationList.h"
#include "platform/ui/Twips.h"
#include "tests/kit/Kit.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <set>

namespace {

bool underWindowManager()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

// Lets the windows just shown be mapped and framed by the window manager.
void settle()
{
    kit::processEvents(30);
    if (!underWindowManager())
        return;
    // Waiting runs the event loop, in which windows may be deleted.
    QList<QPointer<QWidget>> windows;
    for (QWidget* w : QApplication::topLevelWidgets())
        windows << w;
    for (const QPointer<QWidget>& w : windows)
        if (w && w->isVisible() && w->windowHandle())
            (void)QTest::qWaitForWindowExposed(w->windowHandle(), 2000);
    kit::processEvents(200);
}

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

QString nameOf(const QWidget* w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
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

    void checkShownWindows(const char* wayIn)
    {
        const QRect area = main_->screen()->availableGeometry();
        const QMenuBar* bar = main_->menuBar();
        const QRect menuBar(bar->mapToGlobal(QPoint(0, 0)), bar->size());
        for (QWidget* w : shownWindows()) {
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
            // On the screen, frame included, and off the main window's menu bar. A window
            // whose least size exceeds the screen (the 800 x 800 offscreen screen) starts at
            // the screen's edge in that direction.
            const QRect frame = w->frameGeometry();
            const QSize least = w->minimumSize() + (frame.size() - w->size());
            const bool wideFits = least.width() <= area.width(), tallFits = least.height() <= area.height();
            const QRect wanted(area.topLeft(),
                QSize(wideFits ? area.width() : std::max(area.width(), frame.width()),
                    tallFits ? area.height() : std::max(area.height(), frame.height())));
            EXPECT_TRUE(wanted.contains(frame))
                << at << ": frame (" << frame.x() << ", " << frame.y() << ") " << frame.width() << " x "
                << frame.height() << " not within (" << area.x() << ", " << area.y() << ") " << area.width() << " x "
                << area.height();
            EXPECT_FALSE(frame.intersects(menuBar))
                << at << ": frame top " << frame.top() << " covers the main menu bar (" << menuBar.top() << " to "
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

    static void menu(const char* item) { kit::trigger(QLatin1String(item)); }
    static void click(const char* control) { kit::click(QLatin1String(control)); }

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
            engine::Add_Output_Line(QLatin1String(line));
            engine::Add_Overflow_Line(QLatin1String(line));
            interp::Add_Interp_To_List(QLatin1String(line));
        }
        engine::Show_Output_Lines();
        engine::Show_Overflow_Lines();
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
    database::ApdRecord r;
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
        auto* window = new QWidget(main_, Qt::Window);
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

} // namespace
