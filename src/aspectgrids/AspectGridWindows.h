#pragma once
// The five aspect grid windows and the refresh of the result windows.
//
// Each window is a caption label Label1 over a grid grdOutput (glyph font). Its load
// (constructor) places it from its four settings values, sets its open flag, fills the
// grid (the single-coordinate filler of its kind, the heliocentric one when InputD's
// "Helio" is ticked, or the combined list while the duo wheel is in use) and marks the rows
// of the chart angles. Resizing and leaving the window store its place (clamped to the
// 16-bit settings range); unloading clears the open flag at once, before the window goes.
//
// A window is refreshed by unloading it and loading it again; Refresh_Open_Windows does so
// for every open result window in a fixed order after each recomputation and display change.
#include <QWidget>
#include <cstdint>

class QLabel;

namespace platform::ui {
class FlexGrid;
}

namespace aspectgrids {

// 0..3 are also the window numbers of Fill_Combined_Aspect_Grid.
enum class GridWindowKind { Long = 0, Decl = 1, LongCrucial = 2, DeclCrucial = 3, Point = 4 };

class AspectGridWindow : public QWidget {
    Q_OBJECT
public:
    QLabel* Label1 = nullptr;
    platform::ui::FlexGrid* grdOutput = nullptr;

    GridWindowKind kind() const { return kind_; }
    // The display mode the window lists under (Data_Mode, or Crucial_Data_Mode for the
    // crucial twins).
    int displayMode() const;

    // Stores the window's outer place (frame included) unless minimized or loading, and
    // lays the grid out again.
    void Form_Resize();
    // Open flag 0, focus back to the main window. Run by every unload of the window.
    void Form_Unload();
    // Marks the rows that involve the chart angles (Ascendant, MC, Part of Fortune, Vertex):
    // "x" in place of the applying/separating letter, "nnn" and "***" (or nothing without
    // "Exact") in the time and date columns.
    void Filter_appsep_CalcAngles();
    // Column 0 toggles the "*" mark. Column 1 of the four list windows, and any other
    // column of DataGrdAspects, shows the row's interpretation (GridHooks.interpretRow); a
    // click in column 2 or beyond in the first data row (or on a heading) of the four list
    // windows orders the list by that column and reloads the window.
    void grdOutput_Click();

protected:
    AspectGridWindow(QWidget* owner, GridWindowKind kind);
    ~AspectGridWindow() override;
    // The load sequence; the subclass constructors run it once they are complete.
    void Form_Load();

    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeGrid();

    GridWindowKind kind_;
    bool unloaded_ = false;
};

// "Longitude Data Grid", "Declination/Latitude Data Grid", their crucial twins and the
// "Single Planet Data Grid" of the point last clicked on a wheel.
class DataGrdLongAspects : public AspectGridWindow {
public:
    explicit DataGrdLongAspects(QWidget* owner = nullptr);
};

class DataGrdDeclAspects : public AspectGridWindow {
public:
    explicit DataGrdDeclAspects(QWidget* owner = nullptr);
};

class DataGrdLongAspects_Crucial : public AspectGridWindow {
public:
    explicit DataGrdLongAspects_Crucial(QWidget* owner = nullptr);
};

class DataGrdDeclAspects_Crucial : public AspectGridWindow {
public:
    explicit DataGrdDeclAspects_Crucial(QWidget* owner = nullptr);
};

class DataGrdAspects : public AspectGridWindow {
public:
    explicit DataGrdAspects(QWidget* owner = nullptr);
};

// The loaded window of a kind, also while its load runs; nullptr when not loaded.
AspectGridWindow* loadedGridWindow(GridWindowKind kind);
// The window of a kind, loaded (not shown) when it is not: its load fills its grid for the
// current display mode, so readers of the grid always find the list of that mode.
AspectGridWindow* gridWindow(GridWindowKind kind);
// Unload (open flag 0 at once) and show (load when needed, modeless, owned by the main
// window) by kind.
void unloadGridWindow(GridWindowKind kind);
void showGridWindow(GridWindowKind kind);

// Reloads DataGrdLongAspects and DataGrdDeclAspects under their modes (the one of the
// current Data_Mode last), showing them only while InputD's "Show grids" is ticked; then
// unloads DataGrdAspects.
void Reload_Aspect_Grids();
// The same for the two crucial windows under Crucial_Data_Mode (DataGrdAspects stays).
void Reload_Crucial_Aspect_Grids();
// Brings every open result window up to date: the list windows, the midpoint grid, the
// crucial windows, the point-aspect window, the transit position grid, the Arabic parts
// report and the fixed-star view, in this order.
void Refresh_Open_Windows();

// Installs Refresh_Open_Windows as the engine's hook, and the grid reload and the midpoint
// grid's fill as the chart data's (once, at start-up).
void installResultWindowHooks();

} // namespace aspectgrids
