// The aspect grid windows: in the running program they open with "Show grids", show the
// computed chart's aspect families after Recalc and refresh after a display change; the
// reload's mode table, the refresh order, the angle-row marks and the kept placement.
#include "AspectGridsFixture.h"
#include "aspectgrids/AspectGridWindows.h"
#include "aspectgrids/AspectGridsState.h"
#include "chartdata/ChartDataState.h"
#include "chartdata/CurrentChart.h"
#include "chartdata/InputD.h"
#include "core/AppState.h"
#include "core/SettingsFile.h"
#include "engine/EngineState.h"
#include "forms/Forms.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/TextBox.h"
#include "tests/kit/Kit.h"
#include "tests/kit/Pictures.h"
#include "wheels/WheelsState.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTest>
#include <QWidget>
#include <cmath>

namespace {

using aspectgrids::GridFlags;
using aspectgrids::GridWindowKind;

// Looks the window up by name on each call. A reload replaces the window, so a grid pointer from
// before it must not be used again. The result is null when the window is not open.
platform::ui::FlexGrid* gridOf(const QString& window)
{
    QWidget* w = kit::findWidget(window);
    return w ? w->findChild<platform::ui::FlexGrid*>(QStringLiteral("grdOutput")) : nullptr;
}

// The points whose rows can carry the mark "x" in place of "a" or "s". 18 is the Ascendant and 19
// the MC, as the row texts in the list tests show.
bool anglePoint(int p)
{
    return p == 18 || p == 19 || p == 20;
}

// The rows a list of natal mode (1 or 2) must show for a family under the all-aspects
// line family, written from the family independently of the fillers.
void expectGridShowsFamily(const platform::ui::FlexGrid& grid, const engine::AspectFamily& family, bool decl)
{
    const auto& names = core::Tables.Planet_Names;
    // Counts the rows that should be shown, not the family's entries. The two drift apart as soon
    // as an entry is skipped, and the row number in column 1 follows this count.
    int row = 0;
    for (int i = 0; i < family.count(); ++i) {
        const int p1 = int(family.Planet1[std::size_t(i)]), p2 = int(family.Planet2[std::size_t(i)]);
        const int code = int(family.AspCode[std::size_t(i)]);
        const double orb = family.Orb[std::size_t(i)];
        // Under the all-aspects line family, codes 14 and 16 are left out of longitude lists.
        // Declination lists have no such gap, so there every entry counts.
        if (!decl && (code == 14 || code == 16))
            continue;
        ++row;
        SCOPED_TRACE(
            testing::Message() << "row " << row << " points " << p1 << "," << p2 << " code " << code << " orb " << orb);
        // Stops this helper before cells outside the grid are read. An ASSERT leaves just the
        // function it stands in, so the calling test goes on.
        ASSERT_LT(row, grid.Rows());
        EXPECT_EQ(grid.TextMatrix(row, 1), QString::number(row));
        EXPECT_EQ(grid.TextMatrix(row, 2), names[std::size_t(p1)].left(5));
        EXPECT_EQ(grid.TextMatrix(row, 4), names[std::size_t(p2)].left(5));
        // Declination aspects are a single character, the code plus 159: 7 gives 166 and 18 gives
        // 177. Longitude aspects are the angle in three digits, so code 4 gives "090".
        const QString aspect = decl ? QString(QChar(code + 159))
                                    : QString::asprintf("%03d", int(core::Tables.Aspect_Angles[std::size_t(code)]));
        EXPECT_EQ(grid.TextMatrix(row, 3), aspect);
        const QString sep = grid.TextMatrix(row, 5);
        // The shortest valid text is a mark, a blank and four characters, as in "a 0.50". The size
        // is checked first because the mark is read by index below.
        ASSERT_GE(sep.size(), 6);
        // The angle mark takes precedence over the sign of the orb, and in natal mode it needs
        // both points to be angles.
        const QChar mark = anglePoint(p1) && anglePoint(p2) ? QChar('x') : orb >= 0 ? QChar('a') : QChar('s');
        // An orb smaller than 0.005 rounds to zero, and its letter may then differ from its sign,
        // as with -0.003 shown as applying. The letter is left unchecked there unless it must be
        // "x".
        if (std::fabs(orb) >= 0.005 || mark == 'x') {
            EXPECT_EQ(sep.at(0), mark);
        }
        // Skips the mark and the blank and compares sizes. Two decimals can be off by 0.005, and
        // the small extra absorbs floating-point error.
        EXPECT_NEAR(std::fabs(sep.mid(2).toDouble()), std::fabs(orb), 0.0051);
        EXPECT_EQ(grid.TextMatrix(row, 6), "");
    }
    // Together with the check inside the loop this fixes the count exactly: no entry missing and
    // no row too many.
    EXPECT_EQ(grid.Rows(), row + 1);
}

// The main window and the two grid windows in one picture, as they stand on the screen.
bool saveGridsBesideMainWindow(const QString& path)
{
    QRect area;
    const QStringList names { "Calvorin_Pro", "DataGrdLongAspects", "DataGrdDeclAspects" };
    for (const QString& n : names)
        if (QWidget* w = kit::findWidget(n)) {
            // Placed and framed by the window manager, where there is one.
            (void)kit::waitUntil([w] { return w->window()->windowHandle()->isExposed(); });
            // Unites the frames of the windows that exist, and a window that is not open is
            // skipped. The picture thus gets the size of the smallest rectangle that holds them
            // all.
            area |= w->frameGeometry();
        }
    QImage picture(area.size(), QImage::Format_RGB32);
    picture.fill(Qt::darkGray);
    QPainter p(&picture);
    for (const QString& n : names)
        if (QWidget* w = kit::findWidget(n))
            p.drawPixmap(w->geometry().topLeft() - area.topLeft(), w->grab());
    // The painter has to let go of the image before it is saved.
    p.end();
    return picture.save(path);
}

} // namespace

TEST(AspectGridWindowsInProgram, RecalcFillsTheOpenGridsAndADisplayChangeRefreshesThem)
{
    // The three objects are destroyed in reverse order, so the program goes first, then the script
    // that collects its messages, and its folder last.
    kit::ProgramFolder folder;
    kit::UiScript ui;
    kit::Program program(folder.path());
    ASSERT_TRUE(program.started());
    ASSERT_TRUE(chartdata::ChartDataHooks.Refresh_Open_Windows) << "start-up installs the refresh";
    EXPECT_EQ(GridFlags.LongGrid_Open, 0);

    // A click toggles the box, so it is made only when the box is not ticked yet. Otherwise it
    // would close the grids.
    if (kit::value(QStringLiteral("chkShowGrids")) != 1)
        kit::click(QStringLiteral("chkShowGrids"));
    ASSERT_EQ(kit::value(QStringLiteral("chkShowGrids")), 1);
    EXPECT_EQ(GridFlags.LongGrid_Open, 1);
    EXPECT_EQ(GridFlags.DeclGrid_Open, 1);
    EXPECT_TRUE(kit::isVisible(QStringLiteral("DataGrdLongAspects")));
    EXPECT_TRUE(kit::isVisible(QStringLiteral("DataGrdDeclAspects")));
    EXPECT_EQ(core::Display.Data_Mode, 1);

    // A different chart: Recalc recomputes and the open grids show its aspects.
    chartdata::inputD()->txtBirthHour->setText(QStringLiteral("7"));
    kit::click(QStringLiteral("cmdOK"));
    kit::processEvents();
    // Guards against an empty success: with hardly any aspects the row comparison below would
    // prove little.
    ASSERT_GT(chartdata::session().Current.Aspects.NN_Long.count(), 3);
    QWidget* longWindow = kit::findWidget(QStringLiteral("DataGrdLongAspects"));
    ASSERT_NE(longWindow, nullptr);
    EXPECT_EQ(longWindow->windowTitle(), "Longitude Data Grid");
    EXPECT_EQ(longWindow->findChild<QLabel*>(QStringLiteral("Label1"))->text(), "Longitudes");
    auto* longGrid = gridOf(QStringLiteral("DataGrdLongAspects"));
    auto* declGrid = gridOf(QStringLiteral("DataGrdDeclAspects"));
    ASSERT_NE(longGrid, nullptr);
    ASSERT_NE(declGrid, nullptr);
    EXPECT_EQ(longGrid->TextMatrix(0, 2), "natal ");
    {
        SCOPED_TRACE("longitudes");
        expectGridShowsFamily(*longGrid, chartdata::session().Current.Aspects.NN_Long, false);
    }
    // With nothing to list the fill leaves the grid as loaded, so the exact row count in the
    // helper would not hold for an empty family.
    if (chartdata::session().Current.Aspects.NN_Decl.count() > 0) {
        SCOPED_TRACE("declinations");
        // The declination window lists under mode 2 after the reload from mode 1.
        expectGridShowsFamily(*declGrid, chartdata::session().Current.Aspects.NN_Decl, true);
    }

    // Display change: squares and oppositions only.
    kit::trigger(QStringLiteral("mnuVUZNegative"));
    // Looked up again because the refresh reloads the window, and the earlier pointer belongs to
    // the old one.
    longGrid = gridOf(QStringLiteral("DataGrdLongAspects"));
    ASSERT_NE(longGrid, nullptr);
    int expected = 0;
    for (int i = 0; i < chartdata::session().Current.Aspects.NN_Long.count(); ++i) {
        const int code = int(chartdata::session().Current.Aspects.NN_Long.AspCode[std::size_t(i)]);
        // The comparison adds 1 for a match. Codes 4 and 6 are the two kept here, shown as "090"
        // and "180".
        expected += code == 4 || code == 6;
    }
    // If the chart has no such aspect, the grid keeps whatever rows it was loaded with, and there
    // is no count to check.
    if (expected > 0) {
        ASSERT_EQ(longGrid->Rows(), expected + 1);
        for (int r = 1; r <= expected; ++r)
            EXPECT_TRUE(longGrid->TextMatrix(r, 3) == "090" || longGrid->TextMatrix(r, 3) == "180") << r;
    }
    // Back to all aspects, so that the transit check below is not narrowed by the line family.
    kit::trigger(QStringLiteral("mnuVUZAllAspects"));

    // Transit mode: the longitude window lists transit x natal aspects under "Tr".
    kit::trigger(QStringLiteral("mnuMode8"));
    EXPECT_EQ(core::Display.Data_Mode, 8);
    longGrid = gridOf(QStringLiteral("DataGrdLongAspects"));
    ASSERT_NE(longGrid, nullptr);
    if (chartdata::session().Current.Aspects.TN_Long.count() > 0) {
        EXPECT_EQ(longGrid->TextMatrix(0, 2), "Tr    ");
        EXPECT_EQ(longGrid->TextMatrix(1, 2),
            core::Tables.Planet_Names[std::size_t(chartdata::session().Current.Aspects.TN_Long.Planet1[0])].left(5));
    }

    // The user's close clears the open flag at once.
    kit::findWidget(QStringLiteral("DataGrdDeclAspects"))->close();
    EXPECT_EQ(GridFlags.DeclGrid_Open, 0);
    EXPECT_EQ(kit::findWidget(QStringLiteral("DataGrdDeclAspects")), nullptr);
    // The whole run must pass without a message box. The log is printed to show which one came up.
    EXPECT_TRUE(ui.messages().isEmpty()) << ui.messageLog().toStdString();

    // With CALVORIN_SCREENSHOTS naming a folder: the main window with the wheel and the two
    // grid windows beside it, in one picture as on the screen.
    const QString shots = kit::pictureFolder();
    if (!shots.isEmpty()) {
        kit::trigger(QStringLiteral("mnuMode1"));
        EXPECT_TRUE(saveGridsBesideMainWindow(shots + "/aspect_grids_beside_wheel.png"));
    }
}

TEST(AspectGridWindowsInProgram, ReloadModeTableAndRefreshOrder)
{
    kit::ProgramFolder folder;
    kit::UiScript ui;
    kit::Program program(folder.path());
    ASSERT_TRUE(program.started());
    if (kit::value(QStringLiteral("chkShowGrids")) != 1)
        kit::click(QStringLiteral("chkShowGrids"));

    // Mode 9 (and any other value): the longitude window under 8, the declination window
    // under 9, shown last; Data_Mode ends 9.
    for (int entry : { 9, 0 }) {
        // The 0 stands for the values outside the mode table. The reload changes Data_Mode while
        // it loads the two windows, so the entry value is set again on each pass.
        core::Display.Data_Mode = entry;
        aspectgrids::Reload_Aspect_Grids();
        EXPECT_EQ(core::Display.Data_Mode, 9) << entry;
        EXPECT_EQ(GridFlags.LongGrid_Open, 1);
        EXPECT_EQ(GridFlags.DeclGrid_Open, 1);
    }
    core::Display.Data_Mode = 2;
    aspectgrids::Reload_Aspect_Grids();
    EXPECT_EQ(core::Display.Data_Mode, 2);

    // The single-point window closes when a list window is refreshed with it ...
    aspectgrids::showGridWindow(GridWindowKind::Point);
    EXPECT_EQ(GridFlags.AspectsGrid_Open, 1);
    aspectgrids::Refresh_Open_Windows();
    EXPECT_EQ(GridFlags.AspectsGrid_Open, 0);
    EXPECT_EQ(GridFlags.LongGrid_Open, 1);

    // ... and is reloaded when it is the only one open.
    aspectgrids::unloadGridWindow(GridWindowKind::Long);
    aspectgrids::unloadGridWindow(GridWindowKind::Decl);
    aspectgrids::showGridWindow(GridWindowKind::Point);
    // Kept for the comparison of addresses alone. The refresh reloads the window, so this pointer
    // must not be followed afterwards.
    QWidget* before = kit::findWidget(QStringLiteral("DataGrdAspects"));
    aspectgrids::Refresh_Open_Windows();
    EXPECT_EQ(GridFlags.AspectsGrid_Open, 1);
    QWidget* after = kit::findWidget(QStringLiteral("DataGrdAspects"));
    EXPECT_NE(after, nullptr);
    EXPECT_NE(after, before) << "reloaded as a new window";
    EXPECT_EQ(GridFlags.LongGrid_Open, 0) << "a refresh opens no closed list window";

    // The crucial pair reloads under Crucial_Data_Mode and leaves DataGrdAspects alone.
    core::Display.Crucial_Data_Mode = 1;
    // The crucial pair has its own mode variable and open flags. The checks below make sure that
    // the mode comes out unchanged and that the open single-point window survives.
    aspectgrids::Reload_Crucial_Aspect_Grids();
    EXPECT_EQ(core::Display.Crucial_Data_Mode, 1);
    EXPECT_EQ(GridFlags.LongCrucialGrid_Open, 1);
    EXPECT_EQ(GridFlags.DeclCrucialGrid_Open, 1);
    EXPECT_EQ(GridFlags.AspectsGrid_Open, 1);
    EXPECT_EQ(
        kit::findWidget(QStringLiteral("DataGrdLongAspects_Crucial"))->windowTitle(), "Crucial Longitude Data Grid");

    // Unticking "Show grids" reloads the grids, which closes both windows and DataGrdAspects.
    kit::click(QStringLiteral("chkShowGrids"));
    ASSERT_EQ(kit::value(QStringLiteral("chkShowGrids")), 0);
    EXPECT_EQ(GridFlags.LongGrid_Open, 0);
    EXPECT_EQ(GridFlags.DeclGrid_Open, 0);
    EXPECT_EQ(GridFlags.AspectsGrid_Open, 0);
    EXPECT_FALSE(kit::isVisible(QStringLiteral("DataGrdLongAspects")));
    EXPECT_FALSE(kit::isVisible(QStringLiteral("DataGrdDeclAspects")));
    // Called directly while the box is unticked: a reload must respect the box and open nothing,
    // whoever asks for it.
    aspectgrids::Reload_Aspect_Grids();
    EXPECT_EQ(GridFlags.LongGrid_Open, 0);
    EXPECT_EQ(GridFlags.DeclGrid_Open, 0);
    EXPECT_EQ(GridFlags.AspectsGrid_Open, 0);
    EXPECT_EQ(kit::findWidget(QStringLiteral("DataGrdLongAspects")), nullptr);
}

// ---------------------------------------------------------------- windows on their own

class GridWindowTest : public gridtest::AspectGridsTest {
protected:
    // These tests open grid windows without starting the program, so the hook that the windows ask
    // for the duo wheel is installed here. It reads Staging on each call, and a test can switch to
    // the combined lists by setting Duo_Wheel_Shown.
    void SetUp() override
    {
        AspectGridsTest::SetUp();
        savedFlags_ = GridFlags;
        savedSettings_ = core::Settings;
        savedDuo_ = wheels::Staging.Duo_Wheel_Shown;
        savedGridHooks_ = aspectgrids::GridHooks;
        wheels::Staging.Duo_Wheel_Shown = 0;
        aspectgrids::GridHooks.duoWheelShown = [] { return int(wheels::Staging.Duo_Wheel_Shown); };
        chartdata::Switches = {};
    }
    // The windows are unloaded before the flags are restored, because unloading clears the open
    // flags and would overwrite the saved values. Kinds that a test never opened are unloaded as
    // well, which has to be harmless.
    void TearDown() override
    {
        for (auto kind : { GridWindowKind::Long, GridWindowKind::Decl, GridWindowKind::LongCrucial,
                 GridWindowKind::DeclCrucial, GridWindowKind::Point })
            aspectgrids::unloadGridWindow(kind);
        // Qt carries out deferred deletions from the event loop. None is running between tests, so
        // they are delivered by hand while the test's state still stands.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        GridFlags = savedFlags_;
        core::Settings = savedSettings_;
        wheels::Staging.Duo_Wheel_Shown = savedDuo_;
        aspectgrids::GridHooks = savedGridHooks_;
        AspectGridsTest::TearDown();
    }
    // The window must be loaded, since the result is not tested for null. The reference ends with
    // the window and has to be fetched again after an unload or a reload.
    static platform::ui::FlexGrid& grid(GridWindowKind kind) { return *aspectgrids::loadedGridWindow(kind)->grdOutput; }

private:
    aspectgrids::GridWindowFlags savedFlags_;
    core::SettingsValues savedSettings_;
    std::int16_t savedDuo_ = 0;
    aspectgrids::AspectGridCalls savedGridHooks_;
};

TEST_F(GridWindowTest, AngleRowsAreMarkedByTheModeRule)
{
    // Natal x natal: Ascendant with MC marked, Ascendant with the Sun not.
    fill(chartdata::session().Current.Aspects.NN_Long, { { 18, 19, 4, 1.5 }, { 18, 1, 4, -1.5 } });
    // The same two points in both orders. Under the transit rule the first point decides, so just
    // the first of these rows may be marked.
    fill(chartdata::session().Current.Aspects.TN_Long, { { 18, 1, 4, 1.5 }, { 1, 18, 4, -1.5 } });
    core::Display.Data_Mode = 1;
    aspectgrids::showGridWindow(GridWindowKind::Long);
    // 18 and 19 are both angles, so the "x" replaces the "a" of the positive orb and the number
    // stays. The next row pairs 18 with the Sun and keeps its own letter.
    EXPECT_EQ(grid(GridWindowKind::Long).TextMatrix(1, 5), "x 1.50");
    EXPECT_EQ(grid(GridWindowKind::Long).TextMatrix(2, 5), "s 1.50");
    // A list is filled when its window loads, so the window is closed here to make the next show
    // build it under the new mode.
    aspectgrids::unloadGridWindow(GridWindowKind::Long);

    // Transit x natal: the row whose first (transit) point is an angle, with "Exact".
    chartdata::Switches.Exact = true;
    core::Display.Data_Mode = 8;
    aspectgrids::showGridWindow(GridWindowKind::Long);
    auto& g = grid(GridWindowKind::Long);
    EXPECT_EQ(g.TextMatrix(1, 5), "x 1.50");
    // With "Exact" ticked the marked row also has its time and date cells overwritten. The row
    // below it, with the angle in second place, keeps an empty time cell.
    EXPECT_EQ(g.TextMatrix(1, 6), "nnn");
    EXPECT_EQ(g.TextMatrix(1, 7), "***");
    EXPECT_EQ(g.TextMatrix(2, 5), "s 1.50");
    EXPECT_EQ(g.TextMatrix(2, 6), "");
    EXPECT_TRUE(g.Redraw());
    // The reference g is invalid from here on, because the unload takes its window away.
    aspectgrids::unloadGridWindow(GridWindowKind::Long);

    // The point-aspect window marks by its own mode and the clicked glyph's coordinate:
    // declinations under Data_Mode 1 are not marked, under 2 they are.
    chartdata::Switches = {};
    fill(chartdata::session().Current.Aspects.NN_Decl, { { 18, 19, 7, 0.5 } });
    aspectgrids::Clicked.Clicked_Point = 18;
    aspectgrids::Clicked.Clicked_Decl = 1;
    for (auto [mode, cell] : { std::pair { 1, "a 0.50" }, std::pair { 2, "x 0.50" } }) {
        core::Display.Data_Mode = mode;
        // The window is closed before each show so that it is filled under the mode of this pass.
        // On the first pass none is open yet.
        aspectgrids::unloadGridWindow(GridWindowKind::Point);
        aspectgrids::showGridWindow(GridWindowKind::Point);
        EXPECT_EQ(grid(GridWindowKind::Point).TextMatrix(1, 5), cell) << "Data_Mode " << mode;
    }

    // Heliocentric lists are never marked.
    fill(chartdata::session().Current.Aspects.TN_HLong, { { 18, 1, 4, 1.5 } });
    core::Display.Data_Mode = 8;
    // The entry equals the one marked "x" in the geocentric transit list above. Here it keeps "a
    // 1.50", so the coordinate alone makes the difference.
    chartdata::Switches.Helio = true;
    aspectgrids::showGridWindow(GridWindowKind::Long);
    EXPECT_EQ(grid(GridWindowKind::Long).TextMatrix(1, 5), "a 1.50");
    EXPECT_EQ(aspectgrids::loadedGridWindow(GridWindowKind::Long)->Label1->text(), "Helio Longitudes");
}

TEST_F(GridWindowTest, DuoWheelShowsTheCombinedListAndSortClicksReorderIt)
{
    fill(chartdata::session().Current.Aspects.NN_Long, { { 3, 5, 4, 1 }, { 1, 2, 2, -0.5 } });
    fill(chartdata::session().Current.Aspects.NN_HLong, { { 2, 6, 5, 0.2 } });
    wheels::Staging.Duo_Wheel_Shown = 1;
    core::Display.Data_Mode = 1;
    aspectgrids::showGridWindow(GridWindowKind::Long);
    auto* w = aspectgrids::loadedGridWindow(GridWindowKind::Long);
    EXPECT_EQ(w->Label1->text(), "Combined Longitudes - geo + helio");
    // Two geocentric entries, one heliocentric and the heading. Sorted by first point they come
    // out as 1, 2, 3, which puts the heliocentric row in the middle.
    ASSERT_EQ(w->grdOutput->Rows(), 4);
    EXPECT_EQ(w->grdOutput->TextMatrix(1, 2), "sun") << "sorted by the first point at start";
    EXPECT_EQ(w->grdOutput->TextMatrix(2, 0), "H");
    EXPECT_EQ(w->grdOutput->TextMatrix(2, 2), "mercu");

    // A click on the "Deg Sep" heading sorts by the signed orb and reloads the window.
    w->grdOutput->clickCell(0, 5);
    QApplication::processEvents();
    EXPECT_EQ(GridFlags.LongGrid_Sort_Column, 5);
    w = aspectgrids::loadedGridWindow(GridWindowKind::Long);
    ASSERT_NE(w, nullptr);
    // In order of the signed orb the rows are -0.5, 0.2 and 1, so the separating aspect leads
    // although its size is not the smallest.
    EXPECT_EQ(w->grdOutput->TextMatrix(1, 5), "s 0.50");
    EXPECT_EQ(w->grdOutput->TextMatrix(2, 5), "a 0.20");

    // Column 0 toggles the user's mark: any text goes, an empty cell gets "*".
    EXPECT_EQ(w->grdOutput->TextMatrix(1, 0), " ");
    // The single blank of a geocentric row counts as text, so the first click clears the cell and
    // the second one sets the star.
    w->grdOutput->clickCell(1, 0);
    EXPECT_EQ(w->grdOutput->TextMatrix(1, 0), "");
    w->grdOutput->clickCell(1, 0);
    EXPECT_EQ(w->grdOutput->TextMatrix(1, 0), "*");
}

TEST_F(GridWindowTest, PlacementIsKeptAndClampedToSixteenBits)
{
    // The order is top, left, height, width, in units of 15 to the pixel: 1500 is 100 pixels from
    // the top, 3000 is 200 from the left, and the size is 400 by 300.
    core::storeWindowPlace("DataGrdDeclAspects", { 1500, 3000, 4500, 6000 });
    aspectgrids::showGridWindow(GridWindowKind::Decl);
    auto* w = aspectgrids::loadedGridWindow(GridWindowKind::Decl);
    // The stored place is the window's frame.
    EXPECT_EQ(w->frameGeometry(), QRect(200, 100, 400, 300));
    EXPECT_EQ(GridFlags.DeclGrid_Open, 1);
    // The width of the frame on each side, measured because it depends on the platform. Places are
    // stored for the frame, while setGeometry below sets the area inside it.
    const QMargins m(w->geometry().left() - w->frameGeometry().left(), w->geometry().top() - w->frameGeometry().top(),
        w->frameGeometry().right() - w->geometry().right(), w->frameGeometry().bottom() - w->geometry().bottom());

    // Moved far right and made large: every value stored within the 16-bit range.
    w->setGeometry(2500, 40, 2300, 200);
    // Called directly, so the place is stored now and the check does not depend on when a resize
    // event arrives.
    w->Form_Resize();
    const core::WindowPlace place = core::windowPlace("DataGrdDeclAspects");
    EXPECT_EQ(place.Left, 32767);
    EXPECT_EQ(place.Width, 32767);
    EXPECT_EQ(place.Top, (40 - m.top()) * 15);
    EXPECT_EQ(place.Height, (200 + m.top() + m.bottom()) * 15);
    EXPECT_EQ(core::Settings.DataGrdDeclAspectsLeft, 32767);

    // Nothing is stored while the window is loading.
    chartdata::Grids.Form_Is_Loading = 1;
    w->setGeometry(10, 10, 300, 200);
    w->Form_Resize();
    chartdata::Grids.Form_Is_Loading = 0;
    EXPECT_EQ(core::windowPlace("DataGrdDeclAspects").Left, 32767);

    aspectgrids::unloadGridWindow(GridWindowKind::Decl);
    EXPECT_EQ(GridFlags.DeclGrid_Open, 0) << "cleared by the unload itself";
}

TEST(AspectGridWindowsInProgram, DuoWheelsShowTheCombinedGeoAndHelioLists)
{
    kit::ProgramFolder folder;
    kit::UiScript ui;
    kit::Program program(folder.path());
    ASSERT_TRUE(program.started());
    if (kit::value(QStringLiteral("chkShowGrids")) != 1)
        kit::click(QStringLiteral("chkShowGrids"));

    kit::trigger(QStringLiteral("mnuWheelsDuoVUZ"));
    ASSERT_EQ(wheels::Staging.Duo_Wheel_Shown, 1);
    EXPECT_EQ(core::Display.Data_Mode, 8);
    QWidget* window = kit::findWidget(QStringLiteral("DataGrdLongAspects"));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("Label1"))->text(), "Combined Longitudes - geo + helio");
    auto* grid = gridOf(QStringLiteral("DataGrdLongAspects"));
    ASSERT_NE(grid, nullptr);
    // Counts what the all-aspects family keeps of a longitude list, which is everything but codes
    // 14 and 16. This gives the expected number of rows without using the filler.
    const auto kept = [](const engine::AspectFamily& f) {
        int n = 0;
        for (int i = 0; i < f.count(); ++i) {
            const int code = int(f.AspCode[std::size_t(i)]);
            n += code != 14 && code != 16;
        }
        return n;
    };
    const int geo = kept(chartdata::session().Current.Aspects.TN_Long),
              helio = kept(chartdata::session().Current.Aspects.TN_HLong);
    // Both families and the heading, with no entry lost or merged when the two are combined.
    ASSERT_EQ(grid->Rows(), geo + helio + 1);
    EXPECT_EQ(grid->TextMatrix(0, 2), "Tr    ");
    int helioRows = 0;
    double lastPoint = 0;
    for (int r = 1; r < grid->Rows(); ++r) {
        helioRows += grid->TextMatrix(r, 0) == "H";
        // Sorted by the first point's number (sort column 2 at start-up).
        int point = 0;
        // The grid shows just a shortened name, so the point number is found again by comparing
        // the first five letters. It stays 0 if no name fits, which breaks the rising order once a
        // higher point has been seen.
        for (int p = 1; p <= core::Num_Points; ++p)
            if (core::Tables.Planet_Names[std::size_t(p)].left(5) == grid->TextMatrix(r, 2)) {
                point = p;
                break;
            }
        EXPECT_GE(point, lastPoint) << "row " << r;
        lastPoint = point;
    }
    // The rows marked "H" must be exactly the kept heliocentric entries. The row total alone would
    // not notice wrong marks.
    EXPECT_EQ(helioRows, helio);
    EXPECT_EQ(
        kit::findWidget(QStringLiteral("DataGrdDeclAspects"))->findChild<QLabel*>(QStringLiteral("Label1"))->text(),
        "Combined Declination/Latitudes");

    const QString shots = kit::pictureFolder();
    if (!shots.isEmpty()) {
        EXPECT_TRUE(saveGridsBesideMainWindow(shots + "/combined_grids_beside_duo_wheels.png"));
    }
    EXPECT_TRUE(ui.messages().isEmpty()) << ui.messageLog().toStdString();
}

TEST(AspectGridWindowsInProgram, ExactBoxAddsTheTimeAndDateColumns)
{
    kit::ProgramFolder folder;
    kit::UiScript ui;
    kit::Program program(folder.path());
    ASSERT_TRUE(program.started());
    if (kit::value(QStringLiteral("chkShowGrids")) != 1)
        kit::click(QStringLiteral("chkShowGrids"));
    kit::click(QStringLiteral("chkExact"));
    ASSERT_EQ(core::Display.Exact_Aspects_On, 1);
    const auto& wt = aspectgrids::WithinTime.WT_NN_Long;
    // Fetched after the click on the box, so that it is the grid of the window as it stands with
    // exact timing on.
    auto* grid = gridOf(QStringLiteral("DataGrdLongAspects"));
    ASSERT_NE(grid, nullptr);
    int row = 0;
    for (int i = 0; i < wt.count(); ++i) {
        const std::size_t s = std::size_t(i);
        const int code = int(wt.AspCode[s]);
        if (code == 14 || code == 16)
            continue;
        ++row;
        ASSERT_LT(row, grid->Rows());
        // Rows between two angles show "nnn" in place of the time, so they are checked for that
        // alone and the loop moves on. They still count as rows.
        if (anglePoint(int(wt.Planet1[s])) && anglePoint(int(wt.Planet2[s]))) {
            EXPECT_EQ(grid->TextMatrix(row, 6), "nnn");
            continue;
        }
        // A natal list without progressions shows its times with "d", here built from the stored
        // value with two decimals.
        EXPECT_EQ(grid->TextMatrix(row, 6), QString::asprintf("%.2fd", wt.Time[s])) << "row " << row;
        EXPECT_EQ(grid->TextMatrix(row, 7), wt.Text[s]) << "row " << row;
    }
    // Without this an empty within-time family would pass, since the loop would have compared
    // nothing.
    EXPECT_GT(row, 0);
    EXPECT_EQ(grid->Rows(), row + 1);
    EXPECT_TRUE(ui.messages().isEmpty()) << ui.messageLog().toStdString();
}

// Esc in a grid gives the focus back to the main window (the key goes no further); the
// grid stays open.
TEST(AspectGridWindowsInProgram, EscInAGridGivesTheFocusToTheMainWindow)
{
    kit::ProgramFolder folder;
    kit::UiScript ui;
    kit::Program program(folder.path());
    ASSERT_TRUE(program.started());
    if (kit::value(QStringLiteral("chkShowGrids")) != 1)
        kit::click(QStringLiteral("chkShowGrids"));
    for (const char* name : { "DataGrdLongAspects", "DataGrdDeclAspects" }) {
        SCOPED_TRACE(name);
        QWidget* window = kit::findWidget(QLatin1String(name));
        platform::ui::FlexGrid* grid = gridOf(QLatin1String(name));
        ASSERT_TRUE(window && grid);
        window->activateWindow();
        // A window becomes active some time after the request, so the key is sent only once it has
        // happened. Otherwise the main window might still be active and the check below would
        // prove nothing.
        ASSERT_TRUE(kit::waitUntil([&] { return QApplication::activeWindow() == window; }));
        QTest::keyClick(grid, Qt::Key_Escape);
        // Focus moves back through the event loop as well, hence another wait. On failure the name
        // of the window that is active instead is printed.
        EXPECT_TRUE(kit::waitUntil([&] { return QApplication::activeWindow() == forms::ownerWindow(); }))
            << (QApplication::activeWindow() ? QApplication::activeWindow()->objectName().toStdString() : "none");
        EXPECT_TRUE(window->isVisible());
    }
}
