/*
 * Runs the small wheel windows from staging their data to painting, printing, paging and click
 * readout. An opener fills the slot of its wheel kind, and the window's load copies that slot and
 * resolves the group on show, so the slot has to be written before the window opens. Paging and
 * the degree toggle change a number or flag that outlives the window, then go through the opener
 * again. Each paint records glyph corners, angles and the cell size in the state from glyphsOf(),
 * where the line painter and the right click's hit test find them.
 */
#include "synch/SmallWheelWindows.h"

#include "chartdata/ChartDataState.h"
#include "chartdata/ChartInput.h"
#include "chartdata/CurrentChart.h"
#include "core/AppState.h"
#include "engine/EngineState.h"
#include "engine/Formatting.h"
#include "engine/HouseRoutines.h"
#include "forms/Forms.h"
#include "platform/Conversions.h"
#include "platform/Format.h"
#include "platform/ui/Colors.h"
#include "platform/ui/FormKit.h"
#include "platform/ui/MenuBarFit.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Printer.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WaitCursor.h"
#include "synch/SmallWheelOpeners.h"
#include "synch/SynchReportHook.h"
#include "synch/SynchState.h"
#include "synch/WindowParts.h"
#include "wheels/WheelModes.h"
#include "wheels/WheelWindows.h"
#include "wheels/WheelsState.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <cmath>

namespace synch {

using platform::ui::addMenu;
using platform::ui::addMenuItem;
namespace {

constexpr int N = core::Num_Points;

// What the last opener of each kind staged for the window's load.
SmallWheelData& staged(SmallWheelKind kind)
{
    // One slot per kind, indexed by the enum's value, so the kinds must stay numbered 0 to 3
    // without gaps.
    static SmallWheelData data[4];
    return data[int(kind)];
}

// Pointers into core::Settings rather than values, so that one lookup serves both the load, which
// reads the geometry, and Form_Deactivate, which writes it back.
struct GeometryKeys {
    std::int32_t *Top, *Left, *Height, *Width;
};

GeometryKeys geometryOf(SmallWheelKind kind)
{
    auto& s = core::Settings;
    switch (kind) {
    case SmallWheelKind::Geo:
        return { &s.wheels_small_geoTop, &s.wheels_small_geoLeft, &s.wheels_small_geoHeight, &s.wheels_small_geoWidth };
    case SmallWheelKind::Helio:
        return { &s.wheels_small_helioTop, &s.wheels_small_helioLeft, &s.wheels_small_helioHeight,
            &s.wheels_small_helioWidth };
    case SmallWheelKind::SymGeo:
        return { &s.wheels_small_sym_geoTop, &s.wheels_small_sym_geoLeft, &s.wheels_small_sym_geoHeight,
            &s.wheels_small_sym_geoWidth };
    case SmallWheelKind::SymHelio:
        // The last kind leaves the switch for the return below it, so every path through the
        // function returns a value.
        break;
    }
    return { &s.wheels_small_sym_helioTop, &s.wheels_small_sym_helioLeft, &s.wheels_small_sym_helioHeight,
        &s.wheels_small_sym_helioWidth };
}

// Converts the form pointer to the common base, so the four window classes can share one switch; W
// has to derive from SmallWheelWindow.
template <class W> SmallWheelWindow* openKind()
{
    return forms::openForm<W>();
}

SmallWheelWindow* openWindow(SmallWheelKind kind)
{
    switch (kind) {
    case SmallWheelKind::Geo:
        return openKind<wheels_small_geo>();
    case SmallWheelKind::Helio:
        return openKind<wheels_small_helio>();
    case SmallWheelKind::SymGeo:
        return openKind<wheels_small_sym_geo>();
    case SmallWheelKind::SymHelio:
        break;
    }
    return openKind<wheels_small_sym_helio>();
}

// The display data of an opener (twelve equal sign-houses from 90 degrees; the natal
// and, vuz, the transit longitudes of the coordinate with their houses; header lines),
// computed from the current chart without writing any shared value, so the chart wheels
// keep drawing their own.
SmallWheelData stageDisplayData(SmallWheelKind kind, bool vuz)
{
    const auto& r = chartdata::session().Current.Results;
    const bool helio = kindInfo(kind).helio;

    SmallWheelData d;
    d.VUZ = vuz ? 1 : 0;
    d.Chart_Header_Lines = vuz ? wheels::combinedNatalHeaderLines() : chartdata::chartHeaderLines();
    // Equal houses of 30 degrees from the Ascendant at 90.
    std::array<double, 14> cusps {};
    // Index 0 is left unused, as the houses count from 1. House 1 starts at 90 and house 4 at 180;
    // house 11 comes to 90 + 300 = 390 and is reduced to 30.
    for (int i = 1; i <= 12; ++i) {
        cusps[std::size_t(i)] = engine::Reduce_To_360(90 + 30 * (i - 1));
        d.Wheel_Cusps[i] = cusps[std::size_t(i)];
    }
    const auto& natal = helio ? r.Natal_Helio_Long : r.Natal_Geo_Long;
    for (int p = 1; p <= N; ++p)
        d.Wheel_Long[p] = natal[std::size_t(p)];
    d.House_Labels = engine::houseLabels(cusps, natal, core::Settings.Geo_Opts, core::Tables.House_Names_Text);
    // The natal chart's marks (the second chart's points carry none, as on the large natal
    // wheel).
    const auto& run = chartdata::session().Current.ChartRun;
    d.Long_Marks = helio ? run.Natal_Helio_Retro_Flags : run.Natal_Geo_Retro_Flags;
    if (vuz) {
        d.Chart_Header_Lines_2 = wheels::transitHeaderLines();
        const auto& transit = helio ? r.Transit_Helio_Long : r.Transit_Geo_Long;
        for (int p = 1; p <= N; ++p)
            d.Wheel_Long[N + p] = transit[std::size_t(p)];
        // Appended, not assigned: the labels are found by glyph code, so the transit part has to
        // follow the complete natal part set above.
        d.House_Labels += engine::houseLabels(cusps, transit, core::Settings.Geo_Opts, core::Tables.House_Names_Text);
    }
    return d;
}

QString degreesCaption(std::int16_t flag)
{
    return flag != 0 ? QStringLiteral("Display degrees ON (toggle)") : QStringLiteral("Display degrees OFF (toggle)");
}

} // namespace

// ---------------------------------------------------------------- openers

void Show_Small_Wheel(SmallWheelKind kind, bool vuz)
{
    // Must come before openWindow(): the window's constructor runs Form_Load, which copies this
    // slot.
    staged(kind) = stageDisplayData(kind, vuz);
    openWindow(kind);
}

void Show_Synch_SGL_Window()
{
    Show_Small_Wheel(SmallWheelKind::Geo, false);
}
void Show_Synch_DGL_Window()
{
    Show_Small_Wheel(SmallWheelKind::Geo, true);
}
void Show_Synch_SHL_Window()
{
    Show_Small_Wheel(SmallWheelKind::Helio, false);
}
void Show_Synch_DHL_Window()
{
    Show_Small_Wheel(SmallWheelKind::Helio, true);
}
void Unload_Small_Synch_Wheels()
{
    // Closes just the two synchronization wheels; the symmetry wheels are left as they are.
    forms::unloadForm<wheels_small_geo>();
    forms::unloadForm<wheels_small_helio>();
}
void Show_SGL_Symmetry_Wheel()
{
    Show_Small_Wheel(SmallWheelKind::SymGeo, false);
}
void Show_DGL_Symmetry_Wheel()
{
    Show_Small_Wheel(SmallWheelKind::SymGeo, true);
}
void Show_SHL_Symmetry_Wheel()
{
    Show_Small_Wheel(SmallWheelKind::SymHelio, false);
}
void Show_DHL_Symmetry_Wheel()
{
    Show_Small_Wheel(SmallWheelKind::SymHelio, true);
}

SmallWheelWindow* loadedSmallWheel(SmallWheelKind kind)
{
    switch (kind) {
    case SmallWheelKind::Geo:
        return forms::loadedForm<wheels_small_geo>();
    case SmallWheelKind::Helio:
        return forms::loadedForm<wheels_small_helio>();
    case SmallWheelKind::SymGeo:
        return forms::loadedForm<wheels_small_sym_geo>();
    case SmallWheelKind::SymHelio:
        break;
    }
    return forms::loadedForm<wheels_small_sym_helio>();
}

// ---------------------------------------------------------------- window

SmallWheelWindow::SmallWheelWindow(SmallWheelKind kind, QWidget* owner)
    : OwnedWheelWindow(owner, QLatin1String(kindInfo(kind).windowName), QStringLiteral("picWheel"))
    , kind_(kind)
{
    const SmallWheelInfo& info = kindInfo(kind);
    QMenu* more
        = addMenu(menuBar, info.symmetry ? QStringLiteral("mnuDisplayMorePatterns") : QStringLiteral("mnuDisplaySynch"),
            info.symmetry ? QStringLiteral("Display more patterns") : QStringLiteral("Display more syncs"));
    addMenuItem(
        more, QStringLiteral("mnuForward"), QStringLiteral("&Forward"), this, &SmallWheelWindow::mnuForward_Click)
        ->setShortcut(QKeySequence(Qt::Key_F3));
    addMenuItem(
        more, QStringLiteral("mnuBackward"), QStringLiteral("&Backward"), this, &SmallWheelWindow::mnuBackward_Click)
        ->setShortcut(QKeySequence(Qt::Key_F2));
    // The OFF caption is provisional. The flag survives the window, and Form_Load sets the caption
    // that matches it.
    addMenuItem(menuBar, QStringLiteral("mnuDisplayDegrees"), degreesCaption(0), this,
        &SmallWheelWindow::mnuDisplayDegrees_Click);
    // The symmetry wheels get no such item, which is why Form_Load tests its lookup before
    // enabling it.
    if (!info.symmetry)
        addMenuItem(menuBar, QStringLiteral("mnuInterpretations"), QStringLiteral("&Interpretations"), this,
            &SmallWheelWindow::mnuInterpretations_Click);
    // Every menu title in view (none behind an overflow button), Print and Interpretations too.
    platform::ui::keepMenuBarWhole(menuBar);

    // Comes last because the load looks up menu items made above and changes the window's size.
    Form_Load();
}

void SmallWheelWindow::Form_Load()
{
    const GeometryKeys g = geometryOf(kind_);
    // Moving the window can call Form_Resize. While this flag is set, that handler stops after the
    // start scale, so it neither paints before data_ is filled nor writes a half-applied geometry
    // back to the settings.
    Form_Is_Loading = true;
    platform::ui::setGeometryTwips(this, { *g.Left, *g.Top, *g.Width, *g.Height });
    Form_Is_Loading = false;

    // A copy, so the window keeps its own data when the slot is staged again. The group is
    // resolved into the copy, not into the slot.
    data_ = staged(kind_);
    Resolve_Shown_Group(kind_, data_);
    // Interpretations are offered in D mode only.
    if (QAction* interps = menuItem(QStringLiteral("mnuInterpretations")))
        interps->setEnabled(data_.VUZ != 0);
    menuItem(QStringLiteral("mnuDisplayDegrees"))->setText(degreesCaption(glyphsOf(kind_).Display_Degrees));
}

// Fits the picture to the window first, since the start scale is taken from the picture's size,
// then repaints and stores the new geometry. A minimised window is left alone, so its last usable
// scale stays.
void SmallWheelWindow::Form_Resize()
{
    if (minimised())
        return;
    picture_->followSize();
    const double w = picture_->width(), h = picture_->height();
    if (w > 0 && h > 0)
        startScaleOf(kind_) = smallWheelStartScale(w, h);
    if (Form_Is_Loading)
        return;
    if (isVisible())
        Form_Paint();
    // Called for its effect of saving the geometry; the window need not have lost the focus.
    Form_Deactivate();
}

// Writes the window's place and size to the settings for the next load. Skipped while minimised,
// as that geometry would be useless to reopen with, and during the load, when the settings are the
// source.
void SmallWheelWindow::Form_Deactivate()
{
    if (minimised() || Form_Is_Loading)
        return;
    const GeometryKeys g = geometryOf(kind_);
    const platform::ui::TwipsGeometry s = platform::ui::geometryTwips(this);
    *g.Height = s.Height;
    *g.Width = s.Width;
    *g.Top = s.Top;
    *g.Left = s.Left;
}

void SmallWheelWindow::Form_Paint()
{
    wheels::Draw.Wheel_Size = 200;
    if (minimised() || picture_->width() <= 0 || picture_->height() <= 0)
        return;
    picture_->followSize();
    // The start scale from the client area as it is now (a resize may not have reached
    // the window yet), so the wheel stays round and whole at any size.
    const double w = picture_->width(), h = picture_->height();
    startScaleOf(kind_) = smallWheelStartScale(w, h);
    // Degree labels stand one glyph cell beyond the glyphs: a tenth more room for them.
    const double S = startScaleOf(kind_) * (glyphsOf(kind_).Display_Degrees != 0 ? 1.1 : 1.0);
    // Scaling y by the height-to-width ratio gives both axes the same units per pixel, so the
    // circle stays round. A picture of 400 by 300 has r = 0.75 and a start scale of 225 / 0.75 =
    // 300: x runs over -300..300 and y over -225..225, which holds the radius of 200. With degree
    // labels S is 330 and y reaches 247.5.
    const double r = std::fabs(h / w);
    // The top gets the positive value, which makes y grow upwards as the painters expect.
    picture_->Scale(-S, S * r, S, -S * r);
    picture_->setBackColor(platform::ui::QBColor(whiteBackgroundOf(kind_) ? 15 : 7));
    paintWheel(*picture_, false);

    const SmallWheelInfo& info = kindInfo(kind_);
    const bool vuz = data_.VUZ != 0;
    const int k = numberOf(kind_, vuz);
    QString caption = QLatin1String(info.captionStart) + QString::number(k) + QStringLiteral(" out of ")
        + QString::number(countOf(kind_, vuz));
    // A synchronization wheel in S mode takes neither branch, so its caption ends after the count.
    if (info.symmetry) {
        caption += QStringLiteral(" for ") + data_.Group_Text;
    } else if (vuz) {
        const auto& priority
            = info.helio ? synchcalc::Results.Helio_Synch_Priority : synchcalc::Results.Geo_Synch_Priority;
        // The group number indexes the priority list directly; a number outside the list shows as
        // 0 instead of reading past its end.
        caption += QStringLiteral(" - priority index = ")
            + QString::number(k >= 0 && k < int(priority.size()) ? priority[k] : 0) + QStringLiteral(" for ")
            + data_.Group_Text;
    }
    setWindowTitle(caption);
}

// Paints one wheel on the screen or the printer. The order matters: the glyph cell is measured
// before the ring is laid out, the ring before the signs that avoid it, and the glyphs are placed
// before the lines, which start from the angles recorded there.
void SmallWheelWindow::paintWheel(platform::ui::DrawSurface& t, bool printer)
{
    auto& g = glyphsOf(kind_);
    wheels::Draw.Wheel_Size = 200;
    // Clears the last paint's records, since a glyph shown then may be missing now.
    g.Glyph_X.fill(0);
    g.Glyph_Y.fill(0);
    g.Glyph_Drawn.fill(false);
    wheels::Draw.Overflow_Happened = 0;
    wheels::Draw.Overflow_Text.clear();

    t.ForeColor = platform::ui::QBColor(0);
    Draw_Small_Wheel_Frame(kind_, t, printer);
    // Font and size are set before the probe below, because the measured cell depends on both.
    t.FontName = core::Run.Glyph_Font_Name;
    t.FontSize = printer ? 16 : 12;
    t.FontBold = false;
    const QString probe(QChar(236));
    const int scale = core::Config.Small_Wheel_Scale;
    g.Glyph_Text_Width = platform::boundedCInt(t.TextWidth(probe) + scale);
    // The absolute value is taken because a height measured on a scale with y upwards can come out
    // negative.
    g.Glyph_Text_Height = platform::boundedCInt(std::fabs(t.TextHeight(probe)) + scale);
    // The painters share this cell, and every small wheel overwrites it when it paints. The
    // window's own copy in g stays valid for later clicks.
    wheels::Draw.Glyph_Text_Width = g.Glyph_Text_Width;
    wheels::Draw.Glyph_Text_Height = g.Glyph_Text_Height;
    // The ring is laid out first, so that the sign glyphs keep clear of it.
    const SmallWheelRing ring = Lay_Out_Small_Wheel_Ring(kind_, data_, t, printer);
    Draw_Small_Wheel_Signs(kind_, data_, t, printer, ring.boxes);
    // The glyphs must print at the size their cell was measured with, whatever size the steps in
    // between left behind.
    t.FontSize = printer ? 16 : 12;
    Place_Small_Wheel_Glyphs(kind_, data_, t, printer, ring);
    Draw_Small_Wheel_Lines(kind_, data_, t, printer);
    Draw_Small_Wheel_Headers(kind_, data_, t, printer);
}

void SmallWheelWindow::printWheel()
{
    const platform::ui::WaitCursor busy;
    auto& p = platform::ui::printer();
    // Replaces the start scale taken from the window for the length of the print.
    startScaleOf(kind_) = 272;
    wheels::setWheelPrinterScale(p, 0, 0);
    p.FontTransparent = true;
    paintWheel(p, true);
    p.EndDoc();
    // The next screen paint takes the start scale from the window again.
    Form_Resize();
}

// Answers a right click by finding the glyph under it and writing its position to the output
// window. That window is opened before the search, so it appears even when no glyph is hit.
void SmallWheelWindow::Form_MouseUp(int Button, int, double X, double Y)
{
    const platform::ui::WaitCursor busy;
    if (Button != 2)
        return;
    if (wheels::InfoHooks.openOutputD2)
        wheels::InfoHooks.openOutputD2();
    const SmallWheelInfo& info = kindInfo(kind_);
    const auto& g = glyphsOf(kind_);
    const float TW = g.Glyph_Text_Width, TH = g.Glyph_Text_Height, shrink = float(info.hitShrink);
    const float x0 = float(X), y0 = float(Y);
    int hit = 0;
    // Stops at the first match, so where glyphs overlap the lowest code wins and a natal point
    // comes before a transit one.
    for (int i = 1; i <= 2 * N && hit == 0; ++i) {
        if (!g.Glyph_Drawn[i])
            continue;
        const float x = float(g.Glyph_X[i]), y = float(g.Glyph_Y[i]);
        // The recorded corner is the top left and y grows upwards, so the box extends down from y.
        // With a corner at (100, 50), a cell of 20 by 16 and a shrink of 2, it covers x 100..118
        // and y 32..50.
        if (x <= x0 && x0 <= x + TW - shrink && y - TH - shrink <= y0 && y0 <= y)
            hit = i;
    }
    if (hit == 0)
        return;
    const bool natal = hit <= N;
    // Turns the glyph code back into a point number: code N + 5 is transit point 5.
    const int k = natal ? hit : hit - N;
    const auto& r = chartdata::session().Current.Results;
    // The longitude is read from the current chart's results at the time of the click, not from
    // the window's staged copy.
    const engine::DegSignMin d
        = engine::Split_Deg_Sign_Min(info.helio ? (natal ? r.Natal_Helio_Long[k] : r.Transit_Helio_Long[k])
                                                : (natal ? r.Natal_Geo_Long[k] : r.Transit_Geo_Long[k]));
    const int sign = int(d.sign);
    // Three characters per sign, counted from 1: sign 4 starts at offset 9. A sign outside 1..12
    // gives an empty text.
    const QString signText
        = sign >= 1 && sign <= 12 ? core::Tables.Sign_Abbrevs.mid(3 * sign - 3, 3).toLower() : QString();
    QString text = (natal ? QStringLiteral(" Natal ") : QLatin1String(info.transitLabel)) + core::Tables.Planet_Names[k]
        + QStringLiteral(" is at ");
    // Either decimal degrees or degrees and minutes: 15 degrees 30 minutes reads 15.50 before the
    // sign, or 15, the sign, then 30.
    if (!chartdata::Switches.Degrees)
        text += platform::Format(d.signDegrees + d.minutes / 60, QStringLiteral("00.00")) + u' ' + signText;
    else
        text += platform::Format(d.signDegrees, QStringLiteral("00")) + u' ' + signText + u' '
            + platform::Format(d.minutes, QStringLiteral("00"));
    if (wheels::InfoHooks.writeOutputLine)
        wheels::InfoHooks.writeOutputLine(text);
    // Passes the full glyph code, not k, so natal and transit points remain distinct.
    if (info.symbolism && wheels::InfoHooks.displayPlanetSymbolism)
        wheels::InfoHooks.displayPlanetSymbolism(hit);
}

// ---------------------------------------------------------------- menus

void SmallWheelWindow::reopen()
{
    // Stages everything again from the current chart, with the mode taken from the shared flag
    // rather than data_.VUZ. The menu handlers call this last, as the opener shows the window
    // afresh.
    Show_Small_Wheel(kind_, modeFlagOf(kind_) == 1);
}

void SmallWheelWindow::mnuForward_Click()
{
    const bool vuz = modeFlagOf(kind_) == 1;
    std::int16_t& number = numberOf(kind_, vuz);
    number = std::int16_t(number + 1);
    // Wraps round at the end: from 12 of 12 the number becomes 13 and returns to 1.
    if (number > countOf(kind_, vuz))
        number = 1;
    reopen();
}

void SmallWheelWindow::mnuBackward_Click()
{
    const bool vuz = modeFlagOf(kind_) == 1;
    std::int16_t& number = numberOf(kind_, vuz);
    number = std::int16_t(number - 1);
    // Wraps the other way: from 1 the number becomes 0 and jumps to the last group or pattern.
    if (number < 1)
        number = std::int16_t(countOf(kind_, vuz));
    reopen();
}

void SmallWheelWindow::mnuDisplayDegrees_Click()
{
    std::int16_t& flag = glyphsOf(kind_).Display_Degrees;
    // True is stored as -1, so readers test for non-zero, not for 1.
    flag = flag != 0 ? 0 : -1;
    menuItem(QStringLiteral("mnuDisplayDegrees"))->setText(degreesCaption(flag));
    reopen();
}

void SmallWheelWindow::mnuInterpretations_Click()
{
    // The hook takes 1 for the heliocentric wheel and 0 for the geocentric one; while it is not
    // set, the menu item does nothing.
    if (ReportHook.Show_Synch_Interps)
        ReportHook.Show_Synch_Interps(kindInfo(kind_).helio ? 1 : 0);
}

} // namespace synch
