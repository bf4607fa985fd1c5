#include "wheels/WheelWindows.h"

#include "chartdata/ChartDataState.h"
#include "chartdata/CurrentChart.h"
#include "chartdata/SmallWindows.h"
#include "core/AppState.h"
#include "engine/EngineState.h"
#include "engine/LineLists.h"
#include "engine/PointNames.h"
#include "forms/Forms.h"
#include "forms/MainWindowServices.h"
#include "forms/WorkArea.h"
#include "platform/Conversions.h"
#include "platform/Format.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Printer.h"
#include "wheels/GlyphPlacement.h"
#include "wheels/WheelFrame.h"
#include "wheels/WheelModes.h"
#include "wheels/WheelPainters.h"
#include "wheels/WheelsState.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <cmath>

namespace wheels {

std::int16_t wideHalfWidth(double width, double height)
{
    const double ratio = 225.0 * width / height;
    return platform::CInt(std::isnan(ratio) ? 32767.0 : std::min(ratio, 32767.0));
}

namespace {

constexpr int N = core::Num_Points;
constexpr int TwipsPerPixel = 15;
// The windows' initial client area: 11235 x 8640 twips.
constexpr int InitialWidthPx = 11235 / TwipsPerPixel;
constexpr int InitialHeightPx = 8640 / TwipsPerPixel;

QMdiSubWindow* subWindowOf(QWidget* w)
{
    return w ? qobject_cast<QMdiSubWindow*>(w->parentWidget()) : nullptr;
}

// The frame that is placed, sized and closed: the MDI sub-window, or the window itself.
QWidget* frameOf(QWidget* w)
{
    QMdiSubWindow* sub = subWindowOf(w);
    return sub ? static_cast<QWidget*>(sub) : w;
}

template <class W> W* loadWheelWindow()
{
    QPointer<W>& slot = forms::formSlot<W>();
    if (slot)
        return slot.data();
    auto* w = new W;
    slot = w;
    if (QMdiArea* area = forms::mainWindowServices.mdiArea()) {
        QMdiSubWindow* sub = area->addSubWindow(w, Qt::FramelessWindowHint);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->resize(InitialWidthPx, InitialHeightPx);
    }
    w->resize(InitialWidthPx, InitialHeightPx);
    w->Form_Load();
    return w;
}

template <class W> void unloadWheelWindow()
{
    QPointer<W>& slot = forms::formSlot<W>();
    W* w = slot.data();
    if (!w)
        return;
    slot = nullptr;
    QWidget* frame = frameOf(w);
    forms::releaseWindow(w);
    if (frame != w)
        forms::releaseWindow(frame);
}

// InputD's left edge in the main window's client area, in twips (0 when not shown),
// wherever the work area is scrolled.
long inputDLeftTwips()
{
    QWidget* main = forms::ownerWindow();
    QWidget* input = main ? main->findChild<QWidget*>(QStringLiteral("InputD")) : nullptr;
    if (!input)
        return 0;
    return long(frameOf(input)->x() - forms::workAreaOrigin().x()) * TwipsPerPixel;
}

// Load step 4 of both windows: top-left corner of the main window's client area, the
// width left of InputD (the main window's less 75 twips in the full-screen view), the main
// window's height less 650 twips.
void placeWindow(QWidget* w)
{
    QWidget* main = forms::ownerWindow();
    if (!main)
        return;
    const auto& run = core::Run;
    const long widthTwips = core::Display.CW_View != 0 ? run.Main_Window_Width - 75 : inputDLeftTwips();
    const long heightTwips = run.Main_Window_Height - 650;
    const int width = int(std::max(0L, widthTwips / TwipsPerPixel));
    const int height = int(std::max(0L, heightTwips / TwipsPerPixel));
    if (width <= 0 || height <= 0)
        return;
    // The client area's corner is the work area's, which stands elsewhere in the view while
    // the area is scrolled.
    QWidget* frame = frameOf(w);
    frame->setGeometry(QRect(frame != w ? forms::workAreaOrigin() : QPoint(0, 0), QSize(width, height)));
    if (frame != w)
        w->resize(frame->contentsRect().size());
}

bool minimised(QWidget* w)
{
    return frameOf(w)->isMinimized();
}

// A window without area has no scale to draw in (its proportion would divide by zero).
bool zeroSize(const platform::ui::PictureBox* w)
{
    return w->width() <= 0 || w->height() <= 0;
}

void clearClickTables()
{
    auto& d = Draw;
    for (auto* a : { &d.Glyph_Click_X, &d.Glyph_Click_Y, &d.Decl_Click_X, &d.Decl_Click_Y, &d.Glyph_Click_X_First,
             &d.Glyph_Click_Y_First, &d.Decl_Click_X_First, &d.Decl_Click_Y_First })
        a->fill(0);
}

void emptyOverflowList()
{
    engine::clearOverflowDisplay(chartdata::session().Current.LineLists);
}

// The load's scale: 1024 x 768 units over the client area the window has now.
void setLoadScale(platform::ui::PictureBox* w)
{
    w->followSize();
    w->ScaleLeft = 0;
    w->ScaleTop = 0;
    w->ScaleWidth = 1024;
    w->ScaleHeight = 768;
}

// StartScale from the window's scale extents (half its width in wheel units). The resize
// of a window's own placement while it loads keeps the scale the last window had when the
// window has the size that scale was taken for, and the settings file's scale for the
// first window of the run: a redraw does not change the wheel's size, and a saved scale
// is used.
void resizeScale(platform::ui::PictureBox* w)
{
    w->followSize();
    const float W = float(std::fabs(w->ScaleWidth)), H = float(std::fabs(w->ScaleHeight));
    if (W == 0 || H == 0)
        return; // a zero-size window keeps the scale it had
    auto& d = Draw;
    const bool sameSize = d.startScaleWidth == w->width() && d.startScaleHeight == w->height();
    const bool firstWithSaved = d.startScaleWidth == 0 && core::Run.StartScale_Saved && core::Settings.StartScale > 0;
    d.startScaleWidth = w->width();
    d.startScaleHeight = w->height();
    if (d.Wheel_Form_Loading != 0 && (sameSize || firstWithSaved))
        return;
    if (W >= H)
        core::Settings.StartScale = wideHalfWidth(std::fabs(w->ScaleWidth), std::fabs(w->ScaleHeight - 20));
    else
        core::Settings.StartScale = 244;
}

// The wheel's scale on the screen: x from Cx - S to Cx + S, y from Cy + rS down to Cy - rS,
// r the window's present proportion of scale height to width.
void setScreenScale(platform::ui::PictureBox* w, double cx, double cy)
{
    w->followSize();
    const double S = core::Settings.StartScale;
    const double r = std::fabs(w->ScaleHeight / w->ScaleWidth);
    w->Scale(cx - S, cy + r * S, cx + S, cy - r * S);
}

// Clears the window to its background: light grey, or white while the background toggle is on.
void clearWindow(platform::ui::PictureBox* w)
{
    w->setBackColor(platform::ui::QBColor(core::Display.Chartwheel_Background_Toggle == 1 ? 15 : 7));
}

// Font and the glyph metrics before the placement (paint step 10, 11).
void glyphFontAndMetrics(platform::ui::DrawSurface& t, double size)
{
    t.FontName = core::Run.Glyph_Font_Name;
    t.FontSize = size;
    t.FontBold = false;
    const QString probe(QChar(236));
    const int scale = core::Config.Small_Wheel_Scale;
    Draw.Glyph_Text_Width = platform::CInt(t.TextWidth(probe) + scale);
    Draw.Glyph_Text_Height = platform::CInt(std::fabs(t.TextHeight(probe)) + scale);
}

void drawAspectLines(const WheelTarget& t)
{
    if (chartdata::Switches.TimeOrbFilter_On == -1 && chartdata::timeOrbFilterApplies()) {
        Draw_Time_Window_Aspect_Lines(t);
        Draw_Time_Window_Decl_Aspect_Lines(t);
    } else {
        Draw_Aspect_Lines(t);
        Draw_Decl_Aspect_Lines(t);
    }
}

void copyStagedSingle()
{
    auto& d = Draw;
    const auto& st = Staging;
    const auto& pos = chartdata::session().Current.Positions;
    if (core::Display.VUZ_Mode == 0) {
        for (int i = 1; i <= N; ++i) {
            d.Wheel_Long[i] = pos.Planet_Long[i];
            d.Wheel_Decl[i] = pos.Planet_Decl[i];
        }
        d.Wheel_Long_Marks = pos.Natal_House_Text;
        d.Wheel_Decl_Marks = pos.Transit_House_Text;
    } else {
        for (int i = 1; i <= N; ++i) {
            d.Wheel_Long[i] = st.VUZ_Natal_Long[i];
            d.Wheel_Decl[i] = st.VUZ_Natal_Decl[i];
            d.Wheel_Long[N + i] = st.VUZ_Transit_Long[i];
            d.Wheel_Decl[N + i] = st.VUZ_Transit_Decl[i];
        }
        d.Wheel_Long_Marks = st.VUZ_Natal_Long_Marks + st.VUZ_Transit_Long_Marks;
        d.Wheel_Decl_Marks = st.VUZ_Natal_Decl_Marks + st.VUZ_Transit_Decl_Marks;
    }
}

void copyCusps()
{
    for (int n = 1; n <= 12; ++n)
        Draw.Wheel_Cusps[n] = fixedSectorCusps()[std::size_t(n)];
}

} // namespace

// ---------------------------------------------------------------- access

void setWheelPrinterScale(platform::ui::DrawSurface& p, double cx, double cy)
{
    // The wheel's layout on paper: 2 x 272 x 0.9475 units across, (544 / 0.8) x 0.9475
    // down, with the top at ((cy + 272) / 0.8 - 56) x 0.9475.
    constexpr double f = 0.9475, v = 480.0 / 600.0;
    const double left = (cx - 272) * f, right = (cx + 272) * f;
    const double top = ((cy + 272) / v - 56) * f, bottom = ((cy - 272) / v - 56) * f;
    const double across = right - left, down = top - bottom;
    // A vertical unit is 1 / 0.955 horizontal units long on the paper, so that the ring's
    // ticks and the aspect lines, drawn with the vertical factor 0.955, end on the circle.
    // That is the layout's proportion on a Letter page; on any other page the layout keeps
    // it: the page's extra length (A4) lengthens the scale downwards, extra width
    // (landscape) widens it on both sides.
    constexpr double unitRatio = 1 / 0.955;
    const platform::ui::ScaleTransform t = p.transform();
    const double pageWidth = t.device.width() / t.dpiX, pageHeight = t.device.height() / t.dpiY;
    if (pageWidth <= 0 || pageHeight <= 0) {
        p.Scale(left, top, right, bottom);
        return;
    }
    const double fittingDown = pageHeight / pageWidth * across / unitRatio;
    if (fittingDown >= down) {
        p.Scale(left, top, right, top - fittingDown);
    } else {
        const double fittingAcross = pageWidth / pageHeight * down * unitRatio;
        const double middle = (left + right) / 2;
        p.Scale(middle - fittingAcross / 2, top, middle + fittingAcross / 2, bottom);
    }
}

bool Show_Printer_Dialog()
{
    platform::CommonDialog alone;
    platform::CommonDialog* shared = forms::mainWindowServices.printDlg();
    platform::CommonDialog& dialog = shared ? *shared : alone;
    dialog.CancelError = true;
    return dialog.ShowPrinter();
}

Wheels* loadedWheels()
{
    return forms::formSlot<Wheels>().data();
}
Wheels_2* loadedWheels_2()
{
    return forms::formSlot<Wheels_2>().data();
}
Wheels* loadWheels()
{
    return loadWheelWindow<Wheels>();
}
Wheels_2* loadWheels_2()
{
    return loadWheelWindow<Wheels_2>();
}
void Unload_Wheels()
{
    unloadWheelWindow<Wheels>();
}
void Unload_Wheels_2()
{
    unloadWheelWindow<Wheels_2>();
}

void beginWheelPaint(const WheelTarget& t)
{
    Draw.Draw_Target = t.surface;
}

QString clipboardText(int p_num, double p_pos, int g_h)
{
    const bool outer = p_num > N;
    const int point = outer ? p_num - N : p_num;
    const QString name = point >= 0 && point <= N ? core::Tables.Planet_Names[point] : QString();
    return (g_h == 0 ? QStringLiteral("geo_") : QStringLiteral("hel_"))
        + (outer ? QStringLiteral("tra_") : QStringLiteral("nat_")) + engine::Pad_Or_Cut_5(name)
        + platform::Format(p_pos, QStringLiteral("0.0000"));
}

// ---------------------------------------------------------------- both windows

LargeWheelWindow::LargeWheelWindow(const QString& name, QWidget* parent)
    : PictureBox(parent)
{
    setObjectName(name);
    ForeColor = platform::ui::QBColor(0);
    connect(this, &PictureBox::Resize, this, &LargeWheelWindow::Form_Resize);
    connect(this, &PictureBox::Paint, this, &LargeWheelWindow::Form_Paint);
    connect(this, &PictureBox::MouseUp, this, &LargeWheelWindow::Form_MouseUp);
}

void LargeWheelWindow::placeForLoad()
{
    setLoadScale(this);
    Draw.Wheel_Form_Loading = 1;
    placeWindow(this);
    Form_Resize();
    Draw.Wheel_Form_Loading = 0;
}

void LargeWheelWindow::Form_Resize()
{
    // A size already taken in (the load's own resize arriving late) paints nothing more.
    if (size() == resized_ && Draw.Wheel_Form_Loading == 0)
        return;
    resized_ = size();
    resizeScale(this);
    if (Draw.Wheel_Form_Loading == 0 && isVisible())
        Form_Paint();
}

// ---------------------------------------------------------------- Wheels

Wheels::Wheels(QWidget* parent)
    : LargeWheelWindow(QStringLiteral("Wheels"), parent)
{ }

void Wheels::Set_Clipboard_Contents(int p_num, double p_pos, int g_h)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return;
    clipboard->clear();
    clipboard->setText(clipboardText(p_num, p_pos, g_h));
}

void Wheels::Form_Load()
{
    copyStagedSingle();
    copyCusps();
    placeForLoad();
}

void Wheels::Form_Paint()
{
    paintWheel(wheelTarget(this, WheelDevice::Screen, core::Display.VUZ_Mode == 1));
}

void Wheels::paintWheel(const WheelTarget& t)
{
    auto& d = Draw;
    d.Wheel_Size = 200;
    Staging.Duo_Wheel_Shown = 0;
    const bool printer = t.printing();
    if (!printer && (minimised(this) || zeroSize(this)))
        return;
    clearClickTables();
    d.Overflow_Happened = 0;
    d.Overflow_Text.clear();

    if (!printer) {
        setScreenScale(this, 0, 0);
        clearWindow(this);
    } else {
        setWheelPrinterScale(*t, 0, 0);
    }
    beginWheelPaint(t);
    const WheelLook look = t.look();
    t->FontName = core::Run.Glyph_Font_Name;
    t->FontSize = look.frameFontSize;
    Calc_House_Widths();
    Draw_Sign_Ring(t);
    glyphFontAndMetrics(*t, look.glyphMetricsSize);
    Place_Wheel_Glyphs(t);
    // The ring after the glyphs, its ticks clear of their texts.
    t->ForeColor = platform::ui::QBColor(0);
    Draw_Wheel_Frame(t);
    emptyOverflowList();
    Place_Declination_Glyphs(t);
    drawAspectLines(t);
    Draw_Wheel_Title(t);
    if (!printer)
        setWindowTitle(QStringLiteral("Chartwheels"));
}

// ---------------------------------------------------------------- Wheels_2

Wheels_2::Wheels_2(QWidget* parent)
    : LargeWheelWindow(QStringLiteral("Wheels_2"), parent)
{ }

void Wheels_2::Form_Load()
{
    copyCusps();
    placeForLoad();
}

void Wheels_2::Form_Paint()
{
    paintWheel(wheelTarget(this, WheelDevice::Screen, core::Display.VUZ_Mode == 1));
}

void Wheels_2::paintWheel(const WheelTarget& t)
{
    auto& d = Draw;
    const auto& st = Staging;
    const auto& pos = chartdata::session().Current.Positions;
    const auto& run = chartdata::session().Current.ChartRun;
    const bool full = core::Display.CW_View != 0;
    const bool printer = t.printing();
    const WheelLook look = t.look();
    const bool combined = core::Display.VUZ_Mode != 0;
    d.Duo_Wheel_Size = full ? 118 : 105;
    Staging.Duo_Wheel_Shown = 1;
    if (!printer && (minimised(this) || zeroSize(this)))
        return;
    clearClickTables();
    d.Overflow_Text.clear();
    d.Overflow_Happened = 0;

    const auto wheel = [&](int pass) {
        d.Duo_Pass = std::int16_t(pass);
        // The second wheel records its own glyphs; the first wheel's stay in the _First tables.
        if (pass == 1)
            for (auto* a : { &d.Glyph_Click_X, &d.Glyph_Click_Y, &d.Decl_Click_X, &d.Decl_Click_Y })
                a->fill(0);
        // Positions of the pass: geocentric first, heliocentric second.
        if (!combined) {
            for (int i = 1; i <= N; ++i) {
                d.Wheel_Long[i] = pass == 0 ? pos.Planet_Long[i] : st.Planet_Long_Pass2[i];
                d.Wheel_Decl[i] = pass == 0 ? pos.Planet_Decl[i] : st.Planet_Decl_Pass2[i];
            }
            d.Wheel_Long_Marks = pass == 0 ? run.Natal_Geo_Retro_Flags : run.Natal_Helio_Retro_Flags;
            d.Wheel_Decl_Marks = pass == 0 ? run.Natal_Geo_Decl_Flags : run.Natal_Helio_Lat_Flags;
        } else {
            for (int i = 1; i <= N; ++i) {
                d.Wheel_Long[i] = pass == 0 ? st.VUZ_Natal_Long[i] : st.VUZ_Natal_Long_Pass2[i];
                d.Wheel_Decl[i] = pass == 0 ? st.VUZ_Natal_Decl[i] : st.VUZ_Natal_Decl_Pass2[i];
                d.Wheel_Long[N + i] = pass == 0 ? st.VUZ_Transit_Long[i] : st.VUZ_Transit_Long_Pass2[i];
                d.Wheel_Decl[N + i] = pass == 0 ? st.VUZ_Transit_Decl[i] : st.VUZ_Transit_Decl_Pass2[i];
            }
            d.Wheel_Long_Marks = pass == 0 ? st.VUZ_Natal_Long_Marks + st.VUZ_Transit_Long_Marks
                                           : st.VUZ_Natal_Long_Marks_Pass2 + st.VUZ_Transit_Long_Marks_Pass2;
            d.Wheel_Decl_Marks = pass == 0 ? st.VUZ_Natal_Decl_Marks + st.VUZ_Transit_Decl_Marks
                                           : st.VUZ_Natal_Decl_Marks_Pass2 + st.VUZ_Transit_Decl_Marks_Pass2;
        }
        // Centre of the window in this wheel's coordinates (the full-screen view is the
        // screen's alone: a print clears it).
        constexpr double fullX[2] = { 142, -143 }, fullY[2] = { 76, -74 };
        d.Duo_Centre_X = std::int16_t(!printer && full ? fullX[pass] : look.duoCentreX[pass]);
        d.Duo_Centre_Y = std::int16_t(!printer && full ? fullY[pass] : look.duoCentreY[pass]);
        if (!printer) {
            setScreenScale(this, d.Duo_Centre_X, d.Duo_Centre_Y);
            if (pass == 0)
                clearWindow(this); // the second wheel keeps the first
        } else {
            setWheelPrinterScale(*t, d.Duo_Centre_X, d.Duo_Centre_Y);
        }
        beginWheelPaint(t);
        t->FontName = core::Run.Glyph_Font_Name;
        t->FontSize = look.duoFrameFontSize;
        Calc_House_Widths();
        Draw_Sign_Ring(t);
        glyphFontAndMetrics(*t, look.duoGlyphMetricsSize);
        Place_Wheel_Glyphs(t);
        // The ring after the glyphs, its ticks clear of their texts.
        t->ForeColor = platform::ui::QBColor(0);
        Draw_Wheel_Frame(t);
        if (pass == 1)
            emptyOverflowList();
        Place_Declination_Glyphs(t);
        drawAspectLines(t);
    };
    wheel(0);
    wheel(1);
    Draw_Wheel_Title(t);
    if (!printer)
        setWindowTitle(QStringLiteral("Duo Chartwheels"));
}

} // namespace wheels
