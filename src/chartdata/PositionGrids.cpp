/*
 * Shows chart positions in table windows: natal positions in InputD's grid, transit positions in a
 * window of their own, and midpoints in a third window filled through a hook. For the two position
 * grids, a setup step writes headings, row numbers and point names, then a fill step writes the
 * longitude, declination and latitude cells. Both steps share one routine, which takes a view
 * naming the arrays, flags and formatters to read. The flags in Grids record which of the two
 * separate windows is open. Clicks in the transit grid copy a position or pick the point for
 * single-planet aspects.
 */
#include "chartdata/PositionGrids.h"

#include "chartdata/ChartDataState.h"
#include "chartdata/CurrentChart.h"
#include "chartdata/InputD.h"
#include "core/AppState.h"
#include "core/SettingsFile.h"
#include "engine/EngineState.h"
#include "engine/Formatting.h"
#include "engine/PointNames.h"
#include "forms/Forms.h"
#include "platform/Conversions.h"
#include "platform/Format.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FormKit.h"
#include "platform/ui/Twips.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <cmath>

namespace chartdata {

using platform::ui::placeTwips;

using platform::ui::FlexGrid;

namespace {

constexpr int N = core::Num_Points;
// Divisions by this are whole-number divisions, so 360 twips give 24 pixels and 460 give 30, with
// the remainder dropped.
constexpr int TwipsPerPixel = 15;
const QChar DeclinationMark(240);

// Without a loaded InputD the answer is no, so positions are then written as decimals.
bool degreesTicked()
{
    InputD* w = loadedInputD();
    return w && w->chkDrgs->Value() == 1;
}

// Points count from 1 and string positions from 0. A point beyond the string reads as a space,
// meaning no flag, so a short or empty flag string is allowed.
QChar flagAt(const QString& flags, int point)
{
    return point >= 1 && point <= flags.size() ? flags.at(point - 1) : QLatin1Char(' ');
}

// Rounds to the nearest minute and puts the sign into the letter: -12.25 becomes "12S15" and 0
// counts as north. The text ends in two more characters, either a space and the mark or two
// spaces, so flagged and unflagged values have equal length.
QString formatDeclination(double x, const QString& flags, int point)
{
    const double a = std::fabs(x);
    const double d = std::floor(a);
    double m = std::floor((a - d) * 60 + 0.5);
    // 5.995 gives 59.7 minutes, which rounds to 60 and is shown as "05N59".
    if (m >= 60)
        m = 59; // the degrees are not carried
    QString text = engine::twoDigits(d) + (x >= 0 ? QLatin1Char('N') : QLatin1Char('S')) + engine::twoDigits(m);
    text += flagAt(flags, point) == QLatin1Char('f') ? QString(QLatin1Char(' ')) + DeclinationMark
                                                     : QStringLiteral("  ");
    return text;
}

// Which chart's arrays and formatters a grid shows.
struct ChartView {
    // These are references, so a view shows the session's present values and must not outlive
    // them. The four arrays have one type and are filled by position in natalView and transitView;
    // swapping two would still compile and show values under the wrong heading.
    const std::array<double, N + 1>&geoLong, &geoDecl, &helioLong, &helioLat;
    const QString& motion;
    QString (*geoFormatter)(double, int);
    QString (*helioFormatter)(double, int);
};

ChartView natalView()
{
    const auto& r = chartdata::session().Current.Results;
    return { r.Natal_Geo_Long, r.Natal_Geo_Decl, r.Natal_Helio_Long, r.Natal_Helio_Lat,
        chartdata::session().Current.ChartRun.Natal_Geo_Retro_Flags, &Format_Natal_Geo_Position,
        &Format_Natal_Helio_Position };
}

ChartView transitView()
{
    const auto& r = chartdata::session().Current.Results;
    return { r.Transit_Geo_Long, r.Transit_Geo_Decl, r.Transit_Helio_Long, r.Transit_Helio_Lat,
        chartdata::session().Current.ChartRun.Transit_Geo_Retro_Flags, &Format_Transit_Geo_Position,
        &Format_Transit_Helio_Position };
}

// The selection string holds the natal points first and the transit points after them: with 53
// points, transit point 1 is at position 53. A position past the end counts as not selected, and
// any character but '0' counts as selected.
bool selected(int point, bool transitHalf)
{
    const QString& opts = core::Settings.Geo_Opts;
    const int pos = (transitHalf ? N : 0) + point - 1;
    return pos < opts.size() && opts.at(pos) != QLatin1Char('0');
}

// Leaves the grid hidden; the fill functions show it again. Row 0 is the heading, so row i belongs
// to point i, though its number column shows i - 1. Names are written here and not by fillGrid, so
// a changed selection needs this step again to update them.
void setupGrid(FlexGrid* grid, bool transitHalf)
{
    grid->setVisible(false);
    grid->setRows(N + 1);
    grid->setCols(6);
    grid->setFixedRows(1);
    grid->setFormatString(QStringLiteral("^#  |^Pl |^G Long   |^G Decl   |^H Long   |^H Lat   "));
    for (int r = 0; r < grid->Rows(); ++r)
        grid->setRowHeight(r, 250);
    const std::array<int, 5> widths { 275, 400, 800, 730, 750 };
    for (int c = 0; c < 5; ++c)
        grid->setColWidth(c, widths[c]);
    // The last column takes what the others leave: a grid 260 pixels wide is 3900 twips, less 3290
    // gives 610. The floor of 300 keeps the column visible in a narrow grid.
    grid->setColWidth(5, std::max(300, grid->width() * TwipsPerPixel - 3290));
    const auto& names = core::Tables.Planet_Names;
    for (int i = 1; i <= N; ++i) {
        grid->setTextMatrix(i, 0, engine::twoDigits(i - 1));
        QString name = selected(i, transitHalf) ? names[i].left(3) : QString();
        // Three characters of such a name would end in a space, so a readable short form replaces
        // them.
        if (name == QLatin1String("N. "))
            name = QStringLiteral("N.N");
        grid->setTextMatrix(i, 1, name);
    }
}

// The declination/latitude cell: the formatter's text, or with "Degrees" unticked the
// value "00.00", N/S and the mark when the formatter added it.
QString declinationCell(double value, int point, QString (*formatter)(double, int), bool degrees)
{
    // The formatter runs in both modes because it alone looks up the flag; the decimal form learns
    // of the mark from the end of this text. With the box unticked, -12.25 becomes "12.25S", plus
    // the mark if flagged.
    const QString text = formatter(value, point);
    if (degrees)
        return text;
    const bool marked = text.endsWith(DeclinationMark);
    return platform::Format(std::fabs(value), QStringLiteral("00.00"))
        + (value >= 0 ? QLatin1Char('N') : QLatin1Char('S')) + (marked ? QString(DeclinationMark) : QString());
}

// Writes columns 2 to 5 for every point, with empty text where nothing applies, so values from an
// earlier chart do not linger. Geocentric and heliocentric cells are blanked separately, since a
// point may have a position in one system and not in the other. The motion flag is added to the
// geocentric longitude alone.
void fillGrid(FlexGrid* grid, const ChartView& view, bool transitHalf)
{
    const bool degrees = degreesTicked();
    for (int i = 1; i <= N; ++i) {
        Grids.Grid_Point_Index = i;
        const bool on = selected(i, transitHalf);
        const bool noGeo = core::noPositionIn(i, false) || !on;
        const bool noHelio = core::noPositionIn(i, true) || !on;
        const QChar motion = flagAt(view.motion, i);
        // A value the ephemeris cannot give leaves its cell blank.
        const auto blank = [](bool off, double value) { return off || !engine::hasValue(value); };
        grid->setTextMatrix(i, 2, blank(noGeo, view.geoLong[i]) ? QString() : longitudeText(view.geoLong[i]) + motion);
        grid->setTextMatrix(i, 4, blank(noHelio, view.helioLong[i]) ? QString() : longitudeText(view.helioLong[i]));
        grid->setTextMatrix(i, 3,
            blank(noGeo, view.geoDecl[i]) ? QString()
                                          : declinationCell(view.geoDecl[i], i, view.geoFormatter, degrees));
        grid->setTextMatrix(i, 5,
            blank(noHelio, view.helioLat[i]) ? QString()
                                             : declinationCell(view.helioLat[i], i, view.helioFormatter, degrees));
    }
    // The shared index ends one past the last point, as a finished counting loop would leave it.
    Grids.Grid_Point_Index = N + 1;
}

} // namespace

// The four formatters differ only in the flag string they read. They share one signature so that
// ChartView can hold them as plain function pointers.
QString Format_Natal_Geo_Position(double value, int point)
{
    return formatDeclination(value, chartdata::session().Current.ChartRun.Natal_Geo_Decl_Flags, point);
}
QString Format_Transit_Geo_Position(double value, int point)
{
    return formatDeclination(value, chartdata::session().Current.ChartRun.Transit_Geo_Decl_Flags, point);
}
QString Format_Natal_Helio_Position(double value, int point)
{
    return formatDeclination(value, chartdata::session().Current.ChartRun.Natal_Helio_Lat_Flags, point);
}
QString Format_Transit_Helio_Position(double value, int point)
{
    return formatDeclination(value, chartdata::session().Current.ChartRun.Transit_Helio_Lat_Flags, point);
}

QString longitudeText(double longitude)
{
    if (degreesTicked())
        return engine::Format_Deg_Sign_Min(longitude);
    // 45.5 / 30 is 1.51, so the floor is 1, the sign is 2 and character 130 is appended. The clamp
    // keeps a longitude of exactly 360, which would give sign 13, at 12, and a negative one at 1.
    const int sign = std::clamp(int(std::floor(longitude / 30)) + 1, 1, 12);
    return platform::Format(engine::Reduce_To_30(longitude), QStringLiteral("00.00")) + QChar(128 + sign);
}

QString positionClipboardText(bool transit, int row, int col)
{
    const ChartView view = transit ? transitView() : natalView();
    // The arrays have N + 1 elements, so the clamp keeps a row outside the grid from indexing
    // beyond them.
    const int r = std::clamp(row, 0, N);
    double value = 0;
    switch (col) {
    case 2:
        value = view.geoLong[r];
        break;
    case 3:
        value = view.geoDecl[r];
        break;
    case 4:
        value = view.helioLong[r];
        break;
    case 5:
        value = view.helioLat[r];
        break;
    // Columns without a position leave the value at 0, and the text then carries "geo_" if the
    // column is below 4.
    default:
        break;
    }
    return (col >= 4 ? QStringLiteral("hel_") : QStringLiteral("geo_"))
        + (transit ? QStringLiteral("tra_") : QStringLiteral("nat_"))
        + engine::Pad_Or_Cut_5(core::Tables.Planet_Names[r]) + platform::Format(value, QStringLiteral("0.0000"));
}

void Setup_Input_Data_Grid()
{
    setupGrid(inputD()->grdDataOutput, false);
}

void Fill_Input_Data_Grid()
{
    FlexGrid* grid = inputD()->grdDataOutput;
    grid->setRedraw(false);
    // For this chart kind the grid shows the transit arrays, but the points are still chosen by
    // the natal half of the selection, matching the names Setup_Input_Data_Grid wrote.
    const bool bisect = core::Display.Chart_Kind_Name == QLatin1String("NatalBisect");
    fillGrid(grid, bisect ? transitView() : natalView(), false);
    grid->setVisible(true);
    grid->setRedraw(true);
}

// Does nothing while the window is not loaded, as does Fill_Transit_Data_Grid, so neither opens
// it.
void Setup_Transit_Data_Grid()
{
    if (TransitDataGrid* w = forms::loadedForm<TransitDataGrid>())
        setupGrid(w->grdDataOutput, true);
}

void Fill_Transit_Data_Grid()
{
    if (TransitDataGrid* w = forms::loadedForm<TransitDataGrid>()) {
        fillGrid(w->grdDataOutput, transitView(), true);
        w->grdDataOutput->setVisible(true);
    }
}

// ---------------------------------------------------------------- TransitDataGrid

TransitDataGrid::TransitDataGrid(QWidget* owner)
    : QWidget(owner, forms::OwnedWindowFlags)
{
    setObjectName(QStringLiteral("TransitDataGrid"));
    setWindowTitle(QStringLiteral("Transit Data"));
    grdDataOutput = new FlexGrid(this);
    grdDataOutput->setObjectName(QStringLiteral("grdDataOutput"));
    QFont f = grdDataOutput->font();
    f.setFamily(core::Run.Glyph_Font_Name);
    f.setBold(false);
    f.setPixelSize(10);
    grdDataOutput->setFont(f);
    grdDataOutput->setTextElideMode(Qt::ElideNone);
    connect(grdDataOutput, &FlexGrid::Click, this, &TransitDataGrid::grdDataOutput_Click);

    // Load: under the top of the main window's client area, as wide as InputD's grid,
    // right-aligned in the main window.
    InputD* input = inputD();
    const int gridWidth = input->grdDataOutput->width();
    const int gridHeight = std::max(60, input->grdDataOutput->height() - 360 / TwipsPerPixel);
    const int width = gridWidth + 75 / TwipsPerPixel;
    const int mainWidth = forms::ownerWindow() ? forms::ownerWindow()->width() : width;
    const QPoint origin = forms::ownerWindow() ? forms::ownerWindow()->geometry().topLeft() : QPoint();
    // The window's right edge falls 5 pixels inside the main window's, and its top 483 pixels
    // below the main window's client top. The 30 pixels added to the height are the same 30 that
    // resizeEvent takes off, so the grid keeps its height.
    setGeometry(origin.x() + mainWidth - width - 75 / TwipsPerPixel, origin.y() + 7245 / TwipsPerPixel, width,
        gridHeight + 460 / TwipsPerPixel);
    grdDataOutput->setGeometry(0, 0, gridWidth, gridHeight);
    Grids.TransitGrid_Open = 1;
}

TransitDataGrid::~TransitDataGrid()
{
    // A window replaced by a fresh load leaves the flag to its successor.
    if (forms::isCurrentForm(this))
        Grids.TransitGrid_Open = 0;
}

// The grid follows the window's height but keeps its width. Minimising is ignored so that the grid
// is not shrunk to its floor of 20 pixels.
void TransitDataGrid::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (!isMinimized())
        grdDataOutput->resize(grdDataOutput->width(), std::max(20, height() - 460 / TwipsPerPixel));
}

void TransitDataGrid::closeEvent(QCloseEvent* event)
{
    // The user's close unloads the window: the flag is cleared at once, so that no refresh
    // before the deferred deletion brings the window back.
    event->accept();
    Grids.TransitGrid_Open = 0;
    forms::unloadForm<TransitDataGrid>();
}

void TransitDataGrid::grdDataOutput_Click()
{
    const int r = grdDataOutput->MouseRow();
    const int c = grdDataOutput->MouseCol();
    // A click on a name never copies anything. While single-planet aspects are on it picks the
    // point, numbered after the natal ones: with 53 points, row 1 is point 54. Clicks elsewhere
    // put the cell's position on the clipboard.
    if (c == 1 && r >= 1) {
        if (InputDRun.Single_Planet_Aspects_On != 0) {
            InputDRun.Single_Planet_Point = std::int16_t(N + r);
            if (ChartDataHooks.Redisplay_Chartwheels)
                ChartDataHooks.Redisplay_Chartwheels();
        }
        return;
    }
    QGuiApplication::clipboard()->setText(positionClipboardText(true, r, c));
}

// The order matters: setup and fill look for the loaded window, and setup hides the grid that fill
// then shows.
void openTransitDataGrid()
{
    forms::openForm<TransitDataGrid>();
    Setup_Transit_Data_Grid();
    Fill_Transit_Data_Grid();
}

// ---------------------------------------------------------------- MidpointGrid

MidpointGrid::MidpointGrid(QWidget* owner)
    : QWidget(owner, forms::OwnedWindowFlags)
{
    setObjectName(QStringLiteral("MidpointGrid"));
    setWindowTitle(QStringLiteral("Midpoints"));
    Label1 = platform::ui::addLabel(this, QStringLiteral("Label1"), QStringLiteral("Midpoints"));
    placeTwips(Label1, { 60, 30, 6000, 240 });
    grdOutput = new FlexGrid(this);
    grdOutput->setObjectName(QStringLiteral("grdOutput"));
    QFont f = grdOutput->font();
    f.setFamily(core::Run.Glyph_Font_Name);
    f.setPointSizeF(8.25);
    grdOutput->setFont(f);

    // While this is set, Form_Resize returns at once, so the size changes below do not overwrite
    // the stored place. It also means the constructor must call placeGrid itself.
    Grids.Form_Is_Loading = 1;
    // The stored place is the window's outer one, frame included.
    const core::WindowPlace place = core::windowPlace(QStringLiteral("DataGrdMidpointAspects"));
    // A stored width or height of 0 still gives a window of 100 pixels.
    const QRect stored(platform::ui::twipsToPixels(place.Left), platform::ui::twipsToPixels(place.Top),
        std::max(100, platform::ui::twipsToPixels(place.Width)),
        std::max(100, platform::ui::twipsToPixels(place.Height)));
    platform::ui::setFrameGeometry(this, platform::ui::cascaded(this, stored));
    placeGrid();
    Grids.MidpointGrid_Open = 1;
    if (ChartDataHooks.Fill_Midpoint_Grid)
        ChartDataHooks.Fill_Midpoint_Grid();
    // A window narrower than its columns grows to show them all (the stored width was
    // laid out for a narrower font).
    const int missing = grdOutput->fittingWidth() - grdOutput->width();
    if (missing > 0) {
        const QRect frame = platform::ui::frameRect(this).adjusted(0, 0, missing, 0);
        platform::ui::setFrameGeometry(this, platform::ui::withinReach(this, frame));
        placeGrid();
    }
    Grids.Form_Is_Loading = 0;
}

void MidpointGrid::placeGrid()
{
    // The grid fills the window under its title label.
    constexpr int GridTop = 20;
    grdOutput->setGeometry(0, GridTop, width(), std::max(20, height() - GridTop));
}

MidpointGrid::~MidpointGrid()
{
    // A window replaced by a fresh load leaves the flag (and the focus) to its successor.
    if (!forms::isCurrentForm(this))
        return;
    Grids.MidpointGrid_Open = 0;
    if (QWidget* main = forms::ownerWindow())
        main->activateWindow();
}

// Stores the window's place and refits the grid. Moving the window causes no resize, so
// changeEvent also calls this when the window loses activation. A minimised window is skipped,
// which keeps its last normal place in the settings.
void MidpointGrid::Form_Resize()
{
    if (isMinimized() || Grids.Form_Is_Loading != 0)
        return;
    const platform::ui::TwipsGeometry g = platform::ui::storedGeometryTwips(this);
    // The key must match the one the constructor reads, and the four values go by position: top,
    // left, height, width.
    core::storeWindowPlace(QStringLiteral("DataGrdMidpointAspects"), { g.Top, g.Left, g.Height, g.Width });
    placeGrid();
}

void MidpointGrid::closeEvent(QCloseEvent* event)
{
    // The user's close unloads the window (the focus goes back when it is deleted).
    event->accept();
    Grids.MidpointGrid_Open = 0;
    forms::unloadForm<MidpointGrid>();
}

void MidpointGrid::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

void MidpointGrid::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        Form_Resize(); // leaving the window remembers its place
}

// The constructor places and fills the window itself, so no setup and fill calls follow here as
// they do for the transit grid.
void openMidpointGrid()
{
    forms::openForm<MidpointGrid>();
}

} // namespace chartdata
