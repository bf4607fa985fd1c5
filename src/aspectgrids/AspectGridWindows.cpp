/*
 * Builds, fills, marks, re-sorts and reloads the five aspect grid windows, which share one base
 * class and differ only in their GridWindowKind. A subclass constructor runs the base constructor,
 * which registers the window in instances(), and then Form_Load, which places it, sets its open
 * flag and picks a filler from the kind, the duo wheel and the Helio switch. A window's contents
 * are not refreshed in place: a sort click or a reload changes the shared state first, then
 * unloads the window and loads a new one that reads that state. The display mode and the sort
 * order must therefore be set before showGridWindow or gridWindow is called.
 */
#include "aspectgrids/AspectGridWindows.h"

#include "aspectgrids/AspectGridRows.h"
#include "aspectgrids/AspectGridsState.h"
#include "aspectgrids/AspectSorts.h"
#include "aspectgrids/GridFillers.h"
#include "chartdata/ChartDataState.h"
#include "chartdata/PositionGrids.h"
#include "core/AppState.h"
#include "core/SettingsFile.h"
#include "engine/EngineState.h"
#include "forms/Forms.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FormKit.h"
#include "platform/ui/Twips.h"

#include <QCloseEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <algorithm>
#include <array>

namespace aspectgrids {

using platform::ui::placeTwips;

namespace {

// The grid's top edge, under the title label.
constexpr int GridTop = 20;

// The two-chart wheel is the wheel in use (installed by the wheels at start-up).
bool duoWheelShown()
{
    // The hook is tested first because calling an empty std::function throws; without a hook the
    // answer is false.
    return GridHooks.duoWheelShown && GridHooks.duoWheelShown() == 1;
}

struct WindowDesign {
    const char* name;
    const char* caption;
    const char* settingsPrefix;
    const char* label;
    const char* combinedLabel;
};

// The table is indexed by the enum value, so its rows must stay in the order of GridWindowKind, 0
// to 4. The settings prefix of the two crucial windows is not their object name, and changing it
// would lose the places already stored. The empty combined label of the last row is not read,
// because Form_Load returns for Point before it reaches the combined list.
const WindowDesign& design(GridWindowKind kind)
{
    static const std::array<WindowDesign, 5> designs { {
        { "DataGrdLongAspects", "Longitude Data Grid", "DataGrdLongAspects", "Longitudes",
            "Combined Longitudes - geo + helio" },
        { "DataGrdDeclAspects", "Declination/Latitude Data Grid", "DataGrdDeclAspects", "Declinations",
            "Combined Declination/Latitudes" },
        { "DataGrdLongAspects_Crucial", "Crucial Longitude Data Grid", "CrucialDataGrdLongAspects",
            "Crucial Longitudes", "Crucial Combined Longitudes - geo + helio" },
        { "DataGrdDeclAspects_Crucial", "Crucial Declination/Latitude Data Grid", "CrucialDataGrdDeclAspects",
            "Crucial Declinations", "Crucial Combined Declination/Latitudes" },
        { "DataGrdAspects", "Single Planet Data Grid", "DataGrdAspects", "Longitudes", "" },
    } };
    return designs[std::size_t(kind)];
}

// The loaded window of each kind, set from the start of its load to its unload.
std::array<AspectGridWindow*, 5>& instances()
{
    static std::array<AspectGridWindow*, 5> windows {};
    return windows;
}

// Returns a reference so that the load can write 1 and the unload 0 through the same lookup. Point
// leaves the switch and takes the final return, which also gives the compiler a value on every
// path.
int& openFlag(GridWindowKind kind)
{
    auto& f = GridFlags;
    switch (kind) {
    case GridWindowKind::Long:
        return f.LongGrid_Open;
    case GridWindowKind::Decl:
        return f.DeclGrid_Open;
    case GridWindowKind::LongCrucial:
        return f.LongCrucialGrid_Open;
    case GridWindowKind::DeclCrucial:
        return f.DeclCrucialGrid_Open;
    case GridWindowKind::Point:
        break;
    }
    return f.AspectsGrid_Open;
}

// Point has no remembered column and gets 0; Form_Load does not ask for it, since only the
// combined lists use this value.
std::int16_t sortColumn(GridWindowKind kind)
{
    const auto& f = GridFlags;
    switch (kind) {
    case GridWindowKind::Long:
        return f.LongGrid_Sort_Column;
    case GridWindowKind::Decl:
        return f.DeclGrid_Sort_Column;
    case GridWindowKind::LongCrucial:
        return f.LongCrucialGrid_Sort_Column;
    case GridWindowKind::DeclCrucial:
        return f.DeclCrucialGrid_Sort_Column;
    case GridWindowKind::Point:
        break;
    }
    return 0;
}

// The comparison is exact: the caller must pass lower-case, untrimmed text, because "mc " is
// matched with its trailing space. "MC " lowered to "mc " matches, while "mc" does not.
bool isAnglePoint(const QString& text)
{
    return text == QLatin1String("ascen") || text == QLatin1String("mc ") || text == QLatin1String("partf")
        || text == QLatin1String("verte");
}

// Does nothing when the window is not loaded. Form_Unload runs before the form is released, so the
// open flag and the instances() slot are already clear while the window goes, and the destructor
// finds unloaded_ set and leaves both alone.
template <class W> void unloadWindow()
{
    if (W* w = forms::loadedForm<W>()) {
        w->Form_Unload();
        forms::unloadForm<W>();
    }
}

// Asking for the form loads it when needed, so a show after an unload runs the whole load sequence
// again under the current mode. The raise puts it above the windows shown earlier, which
// reloadPair relies on for its final order.
template <class W> void showWindow()
{
    W* w = forms::form<W>();
    w->show();
    w->raise();
}

} // namespace

AspectGridWindow::AspectGridWindow(QWidget* owner, GridWindowKind kind)
    : QWidget(owner, forms::OwnedWindowFlags)
    , kind_(kind)
{
    const WindowDesign& d = design(kind);
    setObjectName(QString::fromLatin1(d.name));
    setWindowTitle(QString::fromLatin1(d.caption));
    Label1 = platform::ui::addLabel(this, QStringLiteral("Label1"), QString::fromLatin1(d.label));
    placeTwips(Label1, { 60, 30, 6000, 240 });
    grdOutput = new platform::ui::FlexGrid(this);
    grdOutput->setObjectName(QStringLiteral("grdOutput"));
    QFont f = grdOutput->font();
    f.setFamily(core::Run.Glyph_Font_Name);
    f.setPointSizeF(8);
    grdOutput->setFont(f);
    grdOutput->setTextElideMode(Qt::ElideNone); // "090" and the orbs show whole in their narrow columns
    connect(grdOutput, &platform::ui::FlexGrid::Click, this, &AspectGridWindow::grdOutput_Click);
    grdOutput->installEventFilter(this);
    // Registered here, before the subclass calls Form_Load, so that code running during the fill
    // can already find this window through loadedGridWindow.
    instances()[std::size_t(kind)] = this;
}

bool AspectGridWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Esc in the grid gives the focus back to the main window, as in the report windows.
    if (watched == grdOutput && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape
        && static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
        if (QWidget* main = forms::ownerWindow())
            main->activateWindow();
        // Returning true consumes the key, so the grid does not handle Esc itself, even when there
        // is no main window to activate.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

AspectGridWindow::~AspectGridWindow()
{
    // Destroyed with its owner (the program closing): the flag only, no focus to give.
    if (!unloaded_) {
        openFlag(kind_) = 0;
        // The slot is cleared only while it still points at this window; a successor already
        // registered under the same kind keeps its entry.
        if (instances()[std::size_t(kind_)] == this)
            instances()[std::size_t(kind_)] = nullptr;
    }
}

int AspectGridWindow::displayMode() const
{
    const bool crucial = kind_ == GridWindowKind::LongCrucial || kind_ == GridWindowKind::DeclCrucial;
    return crucial ? core::Display.Crucial_Data_Mode : core::Display.Data_Mode;
}

void AspectGridWindow::Form_Load()
{
    auto& grids = chartdata::Grids;
    // Setting the geometry below can trigger resizeEvent, and Form_Resize would then store a
    // half-finished place over the user's settings. The flag makes it return early until the
    // geometry is set.
    grids.Form_Is_Loading = 1;
    // The stored place is the window's outer one, frame included; a grid whose place
    // another shown grid holds goes a title bar's height down and right.
    const core::WindowPlace place = core::windowPlace(QString::fromLatin1(design(kind_).settingsPrefix));
    // Width and height are at least 60 pixels, so a stored size that converts to 0 still opens as
    // a window that can be seen and resized.
    const QRect stored(platform::ui::twipsToPixels(place.Left), platform::ui::twipsToPixels(place.Top),
        std::max(60, platform::ui::twipsToPixels(place.Width)),
        std::max(60, platform::ui::twipsToPixels(place.Height)));
    platform::ui::setFrameGeometry(this, platform::ui::cascaded(this, stored));
    grids.Form_Is_Loading = 0;
    // Called directly because a Form_Resize during the placement returned before laying out the
    // grid.
    placeGrid();
    openFlag(kind_) = 1;

    // The single-planet window is handled before the duo and Helio tests, so neither switch
    // changes which filler it uses here.
    if (kind_ == GridWindowKind::Point) {
        Fill_Point_Aspect_Grid(*grdOutput, Label1);
        Filter_appsep_CalcAngles();
        return;
    }
    const bool decl = kind_ == GridWindowKind::Decl || kind_ == GridWindowKind::DeclCrucial;
    const bool crucial = kind_ == GridWindowKind::LongCrucial || kind_ == GridWindowKind::DeclCrucial;
    if (duoWheelShown()) {
        Label1->setText(QString::fromLatin1(design(kind_).combinedLabel));
        // The Combine call rebuilds the shared Combined list for this mode, and the filler then
        // sorts and shows that list, so the two must run in this order. The kind's value doubles
        // as the window number, which holds only for 0 to 3. This path returns without marking the
        // angle rows.
        const std::int16_t mode = std::int16_t(displayMode());
        if (decl)
            Combine_Decl_Aspects(mode);
        else
            Combine_Long_Aspects(mode);
        fillCombinedAspectGrid(*grdOutput, int(kind_), mode, sortColumn(kind_));
        return;
    }
    // The heliocentric lists return here too, so Filter_appsep_CalcAngles runs only for the
    // geocentric lists and the single-planet window.
    if (chartdata::Switches.Helio) {
        fillAspectGrid(*grdOutput, Label1, decl ? GridCoordinate::HelioLat : GridCoordinate::HelioLong, crucial);
        return;
    }
    fillAspectGrid(*grdOutput, Label1, decl ? GridCoordinate::Decl : GridCoordinate::Long, crucial);
    Filter_appsep_CalcAngles();
}

void AspectGridWindow::Form_Resize()
{
    if (isMinimized() || chartdata::Grids.Form_Is_Loading != 0)
        return;
    const platform::ui::TwipsGeometry g = platform::ui::storedGeometryTwips(this);
    core::storeWindowPlace(QString::fromLatin1(design(kind_).settingsPrefix), { g.Top, g.Left, g.Height, g.Width });
    placeGrid();
}

// The height has a floor of 20 pixels: a window 30 pixels high would leave 10 under the label, and
// the grid gets 20 instead of a tiny or negative height.
void AspectGridWindow::placeGrid()
{
    // The grid fills the window under its title label.
    grdOutput->setGeometry(0, GridTop, width(), std::max(20, height() - GridTop));
}

// Runs its work once: unloaded_ makes a second call return at once and tells the destructor that
// the flag and the slot are already settled.
void AspectGridWindow::Form_Unload()
{
    if (unloaded_)
        return;
    unloaded_ = true;
    openFlag(kind_) = 0;
    if (instances()[std::size_t(kind_)] == this)
        instances()[std::size_t(kind_)] = nullptr;
    if (QWidget* main = forms::ownerWindow())
        main->activateWindow();
}

// Works on the filled grid, so it must run after the filler. It picks one of two rules from the
// window kind and the display mode: the natal rule marks a row only when both points are angles,
// the transit rule when the first one is. In any other mode no rule applies and the rows stay as
// filled.
void AspectGridWindow::Filter_appsep_CalcAngles()
{
    if (kind_ == GridWindowKind::Long)
        show();
    platform::ui::FlexGrid& grid = *grdOutput;
    // Redraw stays off until the last line of the method; an early return added in between would
    // leave the grid not repainting.
    grid.setRedraw(false);
    const int m = displayMode();
    const int rows = grid.Rows();
    bool natalRule = false, transitRule = false;
    switch (kind_) {
    case GridWindowKind::Long:
    case GridWindowKind::LongCrucial:
        natalRule = m == 1;
        transitRule = m == 8;
        break;
    case GridWindowKind::Decl:
    case GridWindowKind::DeclCrucial:
        natalRule = m == 2;
        transitRule = m == 9;
        break;
    case GridWindowKind::Point: {
        // The single-planet window can list either coordinate, so the mode must agree with the
        // clicked glyph. Mode 8 with Clicked_Decl 0 gives the transit rule; mode 8 with
        // Clicked_Decl 1 gives neither rule.
        const int decl = Clicked.Clicked_Decl;
        natalRule = (m == 1 && decl == 0) || (m == 2 && decl == 1);
        transitRule = (m == 8 && decl == 0) || (m == 9 && decl == 1);
        break;
    }
    }
    const bool exact = chartdata::Switches.Exact;
    // Starts at 1 because row 0 holds the headings.
    for (int r = 1; r < rows; ++r) {
        grid.setRow(r);
        const bool first = isAnglePoint(grid.TextMatrix(r, 2).toLower());
        const bool second = isAnglePoint(grid.TextMatrix(r, 4).toLower());
        const bool marked = (natalRule && first && second) || (transitRule && first);
        if (!marked)
            continue;
        // Only the first character is replaced, and the rest of the orb text stays. An empty cell
        // has no character to replace and is left empty.
        QString orb = grid.TextMatrix(r, 5);
        if (!orb.isEmpty())
            orb[0] = QLatin1Char('x');
        grid.setTextMatrix(r, 5, orb);
        grid.setTextMatrix(r, 6, exact ? QStringLiteral("nnn") : QString());
        grid.setTextMatrix(r, 7, exact ? QStringLiteral("***") : QString());
    }
    grid.setRedraw(true);
}

void AspectGridWindow::grdOutput_Click()
{
    platform::ui::FlexGrid& grid = *grdOutput;
    const int col = grid.Col();
    if (col == 0) {
        grid.setText(grid.Text().isEmpty() ? QStringLiteral("*") : QString());
        return;
    }
    // Point returns here for every column but 0, so the sorting below only ever sees the four list
    // kinds.
    if (kind_ == GridWindowKind::Point || col == 1) {
        if (GridHooks.interpretRow)
            GridHooks.interpretRow(*this);
        return;
    }
    if (col < 2 || grid.Row() != 1)
        return;
    const bool decl = kind_ == GridWindowKind::Decl || kind_ == GridWindowKind::DeclCrucial;
    // Copied to a local because unloading this window below may destroy it; after that call kind_
    // must not be read.
    const GridWindowKind kind = kind_;
    if (!duoWheelShown()) {
        // The single lists are sorted in the shared result arrays themselves, so the new order
        // survives the reload and other readers of those arrays see it too.
        const std::int16_t column = std::int16_t(col);
        const bool helio = chartdata::Switches.Helio;
        if (decl)
            helio ? Sort_HLat_Aspects(column) : Sort_Decl_Aspects(column);
        else
            helio ? Sort_HLong_Aspects(column) : Sort_Long_Aspects(column);
    } else {
        // The combined list is rebuilt on each load, so sorting it here would be lost; the column
        // is remembered instead and Form_Load passes it to the filler. The array follows the enum
        // order 0 to 3.
        auto& f = GridFlags;
        std::int16_t* target[] = { &f.LongGrid_Sort_Column, &f.DeclGrid_Sort_Column, &f.LongCrucialGrid_Sort_Column,
            &f.DeclCrucialGrid_Sort_Column };
        *target[int(kind)] = std::int16_t(col);
    }
    // This window goes; its successor loads the list in the new order.
    unloadGridWindow(kind);
    showGridWindow(kind);
}

void AspectGridWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

void AspectGridWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // ActivationChange arrives both on gaining and on losing activation; only the loss is acted
    // on. Moving a window raises no resize event, so this is where a place that was only moved
    // gets stored.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        Form_Resize(); // leaving the window remembers its place
}

void AspectGridWindow::closeEvent(QCloseEvent* event)
{
    // The user's close unloads the window like any other unload.
    event->accept();
    // Goes through the common unload so that the open flag and the slot are cleared before the
    // form is released. Nothing may use this window after the call.
    unloadGridWindow(kind_);
}

// The five subclasses differ only in the kind they pass; a type of its own lets each be looked up,
// loaded and unloaded separately by the forms templates.
DataGrdLongAspects::DataGrdLongAspects(QWidget* owner)
    : AspectGridWindow(owner, GridWindowKind::Long)
{
    Form_Load();
}
DataGrdDeclAspects::DataGrdDeclAspects(QWidget* owner)
    : AspectGridWindow(owner, GridWindowKind::Decl)
{
    Form_Load();
}
DataGrdLongAspects_Crucial::DataGrdLongAspects_Crucial(QWidget* owner)
    : AspectGridWindow(owner, GridWindowKind::LongCrucial)
{
    Form_Load();
}
DataGrdDeclAspects_Crucial::DataGrdDeclAspects_Crucial(QWidget* owner)
    : AspectGridWindow(owner, GridWindowKind::DeclCrucial)
{
    Form_Load();
}
DataGrdAspects::DataGrdAspects(QWidget* owner)
    : AspectGridWindow(owner, GridWindowKind::Point)
{
    Form_Load();
}

AspectGridWindow* loadedGridWindow(GridWindowKind kind)
{
    return instances()[std::size_t(kind)];
}

AspectGridWindow* gridWindow(GridWindowKind kind)
{
    // The slot is checked first because it is set during the load: a caller reached from the
    // window's own fill gets that window and does not start a second load.
    if (AspectGridWindow* w = loadedGridWindow(kind))
        return w;
    switch (kind) {
    case GridWindowKind::Long:
        return forms::form<DataGrdLongAspects>();
    case GridWindowKind::Decl:
        return forms::form<DataGrdDeclAspects>();
    case GridWindowKind::LongCrucial:
        return forms::form<DataGrdLongAspects_Crucial>();
    case GridWindowKind::DeclCrucial:
        return forms::form<DataGrdDeclAspects_Crucial>();
    case GridWindowKind::Point:
        break;
    }
    return forms::form<DataGrdAspects>();
}

// Turns the run-time kind into the window type the forms templates need. A new kind needs a case
// here and in showGridWindow, or it would be silently ignored.
void unloadGridWindow(GridWindowKind kind)
{
    switch (kind) {
    case GridWindowKind::Long:
        unloadWindow<DataGrdLongAspects>();
        break;
    case GridWindowKind::Decl:
        unloadWindow<DataGrdDeclAspects>();
        break;
    case GridWindowKind::LongCrucial:
        unloadWindow<DataGrdLongAspects_Crucial>();
        break;
    case GridWindowKind::DeclCrucial:
        unloadWindow<DataGrdDeclAspects_Crucial>();
        break;
    case GridWindowKind::Point:
        unloadWindow<DataGrdAspects>();
        break;
    }
}

void showGridWindow(GridWindowKind kind)
{
    switch (kind) {
    case GridWindowKind::Long:
        showWindow<DataGrdLongAspects>();
        break;
    case GridWindowKind::Decl:
        showWindow<DataGrdDeclAspects>();
        break;
    case GridWindowKind::LongCrucial:
        showWindow<DataGrdLongAspects_Crucial>();
        break;
    case GridWindowKind::DeclCrucial:
        showWindow<DataGrdDeclAspects_Crucial>();
        break;
    case GridWindowKind::Point:
        showWindow<DataGrdAspects>();
        break;
    }
}

namespace {

// The reload of one pair under its mode table: the window of the current mode last, so it
// ends on top; the mode variable ends as that window's mode.
void reloadPair(int& modeVariable, GridWindowKind longKind, GridWindowKind declKind)
{
    // Read once before the loop, because modeVariable refers to the live display mode and each
    // step overwrites it.
    const int m = modeVariable;
    struct Step {
        int mode;
        GridWindowKind kind;
    };
    // With mode 1 the steps are mode 2 with the declination window, then mode 1 with the longitude
    // window, so the mode ends at 1 as it began. A mode other than 1, 2 or 8 takes the last branch
    // and ends at 9.
    std::array<Step, 2> steps {};
    if (m == 1)
        steps = { { { 2, declKind }, { 1, longKind } } };
    else if (m == 2)
        steps = { { { 1, longKind }, { 2, declKind } } };
    else if (m == 8)
        steps = { { { 9, declKind }, { 8, longKind } } };
    else
        steps = { { { 8, longKind }, { 9, declKind } } };
    const bool show = chartdata::Switches.Show_Grids;
    for (const Step& s : steps) {
        // Set before the window is loaded, because the load fills its list for whatever mode is
        // current at that moment.
        modeVariable = s.mode;
        unloadGridWindow(s.kind);
        // When grids are not to be shown the old window is still unloaded, so no list of an
        // outdated chart stays open, and its open flag stays 0.
        if (show)
            showGridWindow(s.kind);
    }
}

} // namespace

void Reload_Aspect_Grids()
{
    reloadPair(core::Display.Data_Mode, GridWindowKind::Long, GridWindowKind::Decl);
    unloadGridWindow(GridWindowKind::Point);
}

void Reload_Crucial_Aspect_Grids()
{
    reloadPair(core::Display.Crucial_Data_Mode, GridWindowKind::LongCrucial, GridWindowKind::DeclCrucial);
}

void Refresh_Open_Windows()
{
    // A reference, so each test sees the flags as the reload before it left them. With Show_Grids
    // off, the reload for the longitude window has unloaded both, and the declination test then
    // finds 0.
    const auto& f = GridFlags;
    if (f.LongGrid_Open == 1)
        Reload_Aspect_Grids();
    if (f.DeclGrid_Open == 1)
        Reload_Aspect_Grids();
    if (chartdata::Grids.MidpointGrid_Open == 1)
        chartdata::openMidpointGrid();
    if (f.LongCrucialGrid_Open == 1)
        Reload_Crucial_Aspect_Grids();
    if (f.DeclCrucialGrid_Open == 1)
        Reload_Crucial_Aspect_Grids();
    // A list reload above has already unloaded this window and cleared its flag, so this step runs
    // only when neither longitude nor declination list was reloaded.
    if (f.AspectsGrid_Open == 1) {
        unloadGridWindow(GridWindowKind::Point);
        showGridWindow(GridWindowKind::Point);
    }
    if (chartdata::Grids.TransitGrid_Open != 0) {
        chartdata::Setup_Transit_Data_Grid();
        chartdata::Fill_Transit_Data_Grid();
    }
    if (GridHooks.refreshArabicParts)
        GridHooks.refreshArabicParts();
    if (GridHooks.refreshStarScope)
        GridHooks.refreshStarScope();
}

void installResultWindowHooks()
{
    // These hooks let the chart data code call the grids without including them; they must be set
    // before the first refresh is requested.
    chartdata::ChartDataHooks.Refresh_Open_Windows = &Refresh_Open_Windows;
    chartdata::ChartDataHooks.Reload_Aspect_Grids = &Reload_Aspect_Grids;
    chartdata::ChartDataHooks.Fill_Midpoint_Grid = [] { Fill_Midpoint_Grid(); };
}

} // namespace aspectgrids
