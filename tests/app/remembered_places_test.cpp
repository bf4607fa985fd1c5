// Every window that remembers its place (its outer position and size, frame included, in
// the settings) reopens exactly there: its frame at the stored place after each of six
// reopenings and after a restart, the stored place unchanged by the reopenings. The two
// aspect grids open one under the other without covering a title bar, each table filling
// its window; a window framed otherwise than the program assumed still ends at its place.
//
// Under CTest the windows are offscreen, framed by the platform. Run under a real window
// manager (scripts/check-window-places: Xvfb with openbox, at scale 1 and 2) the same
// tests read every frame after the manager has put its title bar round the window.
#include "aspectgrids/AspectGridWindows.h"
#include "chartdata/PositionGrids.h"
#include "core/SettingsFile.h"
#include "database/display_db_grid.h"
#include "forms/Forms.h"
#include "interp/InformationWindows.h"
#include "interp/ReportWindows.h"
#include "interp/frmResearchNotes.h"
#include "interp/natal_interps.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"
#include "predictive/ReportWindows.h"
#include "predictive/VOCMoonForm.h"
#include "predictive/frmArabicParts.h"
#include "synch/SmallWheelWindows.h"
#include "tests/kit/Kit.h"
#include "wheels/wheels_small_geo_houses.h"

#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QWindow>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace remembered_places {

using aspectgrids::GridWindowKind;

bool underWindowManager()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

// Lets the windows just shown be mapped and framed by the window manager (where there is
// one) and placed again for their real frame.
void settle()
{
    kit::processEvents();
    if (!underWindowManager())
        return;
    kit::waitUntil([] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            const QWindow* window = w->isVisible() ? w->windowHandle() : nullptr;
            if (window && (!window->isExposed() || window->frameMargins().isNull()))
                return false;
        }
        return true;
    });
    kit::processEvents();
}

// A window that remembers its place: its name, its settings prefix and the program's way
// to open it afresh (each call unloads a shown one and loads it again).
struct Remembered {
    const char* window;
    const char* prefix;
    std::function<void()> open;
};

void reopenGrid(GridWindowKind kind)
{
    aspectgrids::unloadGridWindow(kind);
    aspectgrids::showGridWindow(kind);
}

// "Show grids" ticked opens the two grids; Recalc then reloads them.
void recalcWithGrids()
{
    if (kit::value(QStringLiteral("chkShowGrids")) != 1)
        kit::click(QStringLiteral("chkShowGrids"));
    else
        kit::click(QStringLiteral("cmdOK"));
}

const std::vector<Remembered>& gridWindows()
{
    static const std::vector<Remembered> windows {
        { "DataGrdLongAspects", "DataGrdLongAspects", recalcWithGrids },
        { "DataGrdDeclAspects", "DataGrdDeclAspects", recalcWithGrids },
        { "DataGrdLongAspects_Crucial", "CrucialDataGrdLongAspects", [] { reopenGrid(GridWindowKind::LongCrucial); } },
        { "DataGrdDeclAspects_Crucial", "CrucialDataGrdDeclAspects", [] { reopenGrid(GridWindowKind::DeclCrucial); } },
        { "DataGrdAspects", "DataGrdAspects", [] { reopenGrid(GridWindowKind::Point); } },
        { "MidpointGrid", "DataGrdMidpointAspects", [] { kit::trigger(QStringLiteral("mnuMode3")); } },
        { "display_db_grid", "display_db_grid", [] { forms::openForm<database::display_db_grid>(); } },
    };
    return windows;
}

const std::vector<Remembered>& textWindows()
{
    static const std::vector<Remembered> windows {
        // The two reports as the user opens them: from the window that computes them, which
        // stays open and which the report is placed clear of.
        { "frmDisplayArabicParts", "frmDisplayArabicParts",
            [] {
                if (!forms::loadedForm<predictive::frmArabicParts>())
                    kit::trigger(QStringLiteral("mnuWesternArabicParts"));
                forms::loadedForm<predictive::frmArabicParts>()->cmdCalculate->click();
            } },
        { "frmDisplayVOC", "frmDisplayVOC",
            [] {
                if (!forms::loadedForm<predictive::VOCMoonForm>())
                    kit::trigger(QStringLiteral("mnuWestern_VOC_Moon"));
                forms::loadedForm<predictive::VOCMoonForm>()->cmdCalculateVOC->click();
            } },
        { "OutputD0", "Data0", [] { forms::openForm<OutputD0>(); } },
        { "frmDisplaySynchInterps", "frmDisplaySynchInterps", [] { forms::openForm<frmDisplaySynchInterps>(); } },
        { "OutputD1", "Data1", [] { forms::openForm<OutputD1>(); } },
        { "OutputD2", "DataOutput2", [] { forms::openForm<OutputD2>(); } },
        { "OutputD3", "DataOutput3", [] { forms::openForm<OutputD3>(); } },
        { "frmResearchNotes", "frmResearchNotes", [] { forms::openForm<frmResearchNotes>(); } },
        { "frmLessonDisplay", "frmLessonDisplay", [] { forms::openForm<frmLessonDisplay>(); } },
        { "natal_interps", "natal_interps", [] { forms::openForm<natal_interps>(); } },
    };
    return windows;
}

const std::vector<Remembered>& wheelWindows()
{
    static const std::vector<Remembered> windows {
        { "wheels_small_sym_geo", "wheels_small_sym_geo",
            [] { synch::Show_Small_Wheel(synch::SmallWheelKind::SymGeo, false); } },
        { "wheels_small_sym_helio", "wheels_small_sym_helio",
            [] { synch::Show_Small_Wheel(synch::SmallWheelKind::SymHelio, false); } },
        { "wheels_small_geo_houses", "wheels_small_geo_houses", [] { wheels::openHouseWheelWindow(); } },
        { "wheels_small_geo", "wheels_small_geo", [] { synch::Show_Small_Wheel(synch::SmallWheelKind::Geo, false); } },
        { "wheels_small_helio", "wheels_small_helio",
            [] { synch::Show_Small_Wheel(synch::SmallWheelKind::Helio, false); } },
    };
    return windows;
}

// Every window whose place the settings keep is among the windows checked.
TEST(RememberedPlacesList, NamesEveryWindowThatRemembersItsPlace)
{
    QStringList checked;
    for (const auto* list : { &gridWindows(), &textWindows(), &wheelWindows() })
        for (const Remembered& r : *list)
            checked << QLatin1String(r.prefix);
    QStringList kept = core::windowPlacePrefixes();
    EXPECT_EQ(kept.size(), 22);
    checked.sort();
    kept.sort();
    EXPECT_EQ(checked, kept);
}

QRect storedPlace(const char* prefix)
{
    const core::WindowPlace p = core::windowPlace(QLatin1String(prefix));
    using platform::ui::twipsToPixels;
    return QRect(twipsToPixels(p.Left), twipsToPixels(p.Top), twipsToPixels(p.Width), twipsToPixels(p.Height));
}

std::string text(const QRect& r)
{
    return "(" + std::to_string(r.x()) + ", " + std::to_string(r.y()) + ") " + std::to_string(r.width()) + " x "
        + std::to_string(r.height());
}

// Under a window manager: each window's frame as opened (for the record of a checking
// run), and a picture of the screen into the folder CALVORIN_SCREENSHOTS names, if any.
void report(const char* window, const char* when, const QRect& frame)
{
    if (underWindowManager())
        std::printf("%s %s: (%d, %d) %d x %d\n", window, when, frame.x(), frame.y(), frame.width(), frame.height());
}
void screenshot(const QString& name)
{
    const QString folder = qEnvironmentVariable("CALVORIN_SCREENSHOTS");
    if (!underWindowManager() || folder.isEmpty())
        return;
    QScreen* screen = QGuiApplication::primaryScreen();
    EXPECT_TRUE(screen->grabWindow(0).save(folder + u'/' + name + QStringLiteral(".png"))) << name.toStdString();
}

QWidget* shownWindow(const char* name)
{
    QWidget* w = kit::findWidget(QLatin1String(name));
    return w && w->isVisible() ? w : nullptr;
}

// The user turns from the window to the main window: the window loses activation (the
// small wheels store their place then). Set in the program, as a window manager may keep
// the focus in a window owned by the main window.
void turnAwayFrom(QWidget* window)
{
    QApplication::setActiveWindow(window);
    QApplication::setActiveWindow(forms::ownerWindow());
    kit::processEvents();
}

class RememberedPlaces : public ::testing::Test {
protected:
    void start()
    {
        program_.emplace(folder_.path());
        ASSERT_TRUE(program_->started()) << ui_.messageLog().toStdString();
        settle();
    }
    // File > Exit (which writes the settings file) and a new start on the same folder.
    void restart()
    {
        kit::trigger(QStringLiteral("mnuFileExit"));
        kit::processEvents();
        program_.reset();
        start();
    }

    // Opens each window once, then six times again, then again after a restart: its frame
    // stands where the first opening put it, which is the place stored for it.
    void expectReopenedInPlace(const std::vector<Remembered>& windows, const QString& picture)
    {
        std::vector<QRect> first;
        for (const Remembered& r : windows) {
            r.open();
            settle();
            QWidget* w = shownWindow(r.window);
            ASSERT_NE(w, nullptr) << r.window << " is not shown";
            turnAwayFrom(w);
            first.push_back(w->frameGeometry());
            report(r.window, "opened", first.back());
            EXPECT_EQ(storedPlace(r.prefix), first.back())
                << r.window << ": stored " << text(storedPlace(r.prefix)) << ", frame " << text(first.back());
        }
        for (int round = 1; round <= 6; ++round)
            for (std::size_t i = 0; i < windows.size(); ++i) {
                windows[i].open();
                settle();
                QWidget* w = shownWindow(windows[i].window);
                ASSERT_NE(w, nullptr) << windows[i].window;
                turnAwayFrom(w);
                report(windows[i].window, ("reopened " + std::to_string(round)).c_str(), w->frameGeometry());
                EXPECT_EQ(w->frameGeometry(), first[i]) << windows[i].window << " reopening " << round << ": at "
                                                        << text(w->frameGeometry()) << ", was " << text(first[i]);
                EXPECT_EQ(storedPlace(windows[i].prefix), first[i]) << windows[i].window << " reopening " << round;
            }
        screenshot(picture + QStringLiteral("-reopened"));
        restart();
        for (std::size_t i = 0; i < windows.size(); ++i) {
            windows[i].open();
            settle();
            const QWidget* w = shownWindow(windows[i].window);
            ASSERT_NE(w, nullptr) << windows[i].window;
            report(windows[i].window, "after a restart", w->frameGeometry());
            EXPECT_EQ(w->frameGeometry(), first[i]) << windows[i].window << " after a restart: at "
                                                    << text(w->frameGeometry()) << ", was " << text(first[i]);
        }
        screenshot(picture + QStringLiteral("-restarted"));
    }

    kit::ProgramFolder folder_;
    kit::UiScript ui_;
    std::optional<kit::Program> program_;
};

TEST_F(RememberedPlaces, GridWindowsReopenInPlace)
{
    start();
    expectReopenedInPlace(gridWindows(), QStringLiteral("grids"));
}

TEST_F(RememberedPlaces, TextWindowsReopenInPlace)
{
    start();
    expectReopenedInPlace(textWindows(), QStringLiteral("text-windows"));
}

TEST_F(RememberedPlaces, SmallWheelWindowsReopenInPlace)
{
    start();
    expectReopenedInPlace(wheelWindows(), QStringLiteral("wheels"));
}

// The two grids "Show grids" opens stand at their default places, frame included: the
// longitude grid's frame ends where the declination grid's title bar begins. Each table
// fills its window under the title label.
TEST_F(RememberedPlaces, ShowGridsOpensTwoGridsThatCoverNoTitleBar)
{
    start();
    kit::click(QStringLiteral("chkShowGrids"));
    settle();
    const QWidget* longGrid = shownWindow("DataGrdLongAspects");
    const QWidget* declGrid = shownWindow("DataGrdDeclAspects");
    ASSERT_TRUE(longGrid && declGrid);
    const QRect area = longGrid->screen()->availableGeometry();
    const QRect longDefault(448, 399, 481, 177), declDefault(448, 576, 481, 177);
    if (area.contains(longDefault.united(declDefault))) {
        EXPECT_EQ(longGrid->frameGeometry(), longDefault) << text(longGrid->frameGeometry());
        EXPECT_EQ(declGrid->frameGeometry(), declDefault) << text(declGrid->frameGeometry());
    }
    EXPECT_LE(longGrid->frameGeometry().bottom(), declGrid->geometry().top() - 1)
        << "the longitude grid (frame " << text(longGrid->frameGeometry())
        << ") covers the declination grid's title bar (client " << text(declGrid->geometry()) << ")";
    screenshot(QStringLiteral("show-grids"));
    for (const QWidget* w : { longGrid, declGrid }) {
        const auto* grid = w->findChild<platform::ui::FlexGrid*>(QStringLiteral("grdOutput"));
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->geometry().bottom(), w->height() - 1) << w->objectName().toStdString();
        EXPECT_EQ(grid->geometry().left(), 0);
        EXPECT_EQ(grid->geometry().right(), w->width() - 1) << w->objectName().toStdString();
    }
}

// A window manager that frames a window otherwise than the program assumed (its first
// window, or a theme with another title bar): the window is sized again once framed, so
// its frame still stands at the stored place and the place stored stays the same.
TEST_F(RememberedPlaces, AWindowFramedOtherwiseThanAssumedEndsAtItsPlace)
{
    start();
    const Remembered& decl = gridWindows()[1];
    decl.open();
    settle();
    const QRect place = shownWindow(decl.window)->frameGeometry();
    for (const QMargins& assumed : { QMargins(0, 0, 0, 0), QMargins(6, 31, 6, 9), QMargins(1, 1, 1, 1) }) {
        aspectgrids::unloadGridWindow(GridWindowKind::Decl);
        platform::ui::assumeWindowFrame(assumed);
        aspectgrids::showGridWindow(GridWindowKind::Decl);
        settle();
        const QWidget* w = shownWindow(decl.window);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->frameGeometry(), place)
            << "assumed frame " << assumed.left() << "," << assumed.top() << ": at " << text(w->frameGeometry());
        EXPECT_EQ(storedPlace(decl.prefix), place);
    }
}

} // namespace remembered_places
