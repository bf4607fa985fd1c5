/*
 * Turns one date's hourly aspect sums into a bar chart, and lets the user step the date, annotate,
 * recolour and print it. The menu handlers and resizing all end in Draw_Aspect_Values_Chart, which
 * has the sums computed into Hourly and then passes them to drawAspectValuesGraph. The date, the
 * plot geometry and the mouse position live in the shared AspectGraph, so the constructor must
 * fill in the geometry before the first drawing. Drawing does not clear the surface: callers wipe
 * it first, which also removes typed notes.
 */
#include "aspectarian/frmDisplayAspectValues.h"

#include "aspectarian/AspectValueRoutines.h"
#include "aspectarian/AspectarianState.h"
#include "aspectarian/frmSetAspectValues.h"
#include "aspectgrids/AspectGridWindows.h"
#include "aspectgrids/AspectGridsState.h"
#include "chartdata/InputD.h"
#include "chartfiles/ChartFilesState.h"
#include "core/AppState.h"
#include "forms/Forms.h"
#include "platform/Format.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Colors.h"
#include "platform/ui/FormKit.h"
#include "platform/ui/MenuBarFit.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Printer.h"
#include "platform/ui/WaitCursor.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace aspectarian {

using platform::ui::addMenuBar;
using platform::ui::addMenuItem;

using platform::ui::QBColor;

namespace {

// At 96 dots per inch a pixel is 15 twips (1440 / 96).
constexpr int TwipsPerPixel = 15;
constexpr double Scale_Width = 640;
constexpr double Scale_Height = 480;

// A value within the 16-bit range of the mouse position.
std::int16_t nearestUnit(double v)
{
    // lround has no defined result for NaN or infinity, so these become 0. The inner clamp keeps
    // the value small enough for lround, the outer one fits it to 16 bits: 50000 becomes 40000,
    // then 32767.
    if (!std::isfinite(v))
        return 0;
    return std::int16_t(std::clamp(std::lround(std::clamp(v, -40000.0, 40000.0)), -32768L, 32767L));
}

// The window's and the main window's background: white when maximized or toggled to it,
// else light grey.
void setWindowBackground(QWidget* w, std::uint32_t bgr)
{
    // There may be no owner window to colour; then nothing happens.
    if (!w)
        return;
    QPalette p = w->palette();
    p.setColor(QPalette::Window, platform::ui::toQColor(bgr));
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

} // namespace

// The result has fixed positions, which the graph relies on when it cuts out the numbers. The
// shift is made on the calendar date, so month ends carry over: "01/31/2023" moved by 1 in
// month-day order gives "02/01/2023".
QString aspectChartDateText(const QString& dateText, int shiftDays, bool dayMonthOrder)
{
    const std::optional<QDateTime> d = platform::CDate(dateText, dayMonthOrder);
    if (!d)
        return QString();
    const QDate date = d->date().addDays(shiftDays);
    if (!date.isValid())
        return QString();
    return platform::Format(date, dayMonthOrder ? QStringLiteral("dd/mm/yyyy") : QStringLiteral("mm/dd/yyyy"));
}

double drawAspectValuesGraph(
    platform::ui::DrawSurface& s, const std::array<std::int32_t, 24>& sums, const QString& dateText, bool dayMonthOrder)
{
    const auto& g = AspectGraph;
    const double top = g.Graph_Top, bottom = g.Graph_Bottom, height = g.Graph_Height;
    const double left = g.Graph_X_Origin - g.Graph_X_Shift; // noon of the day before
    // At least one block, so the width below never divides by zero. Blocks 0 to 4 give 4 blocks of
    // 145 units, 580 in all.
    const int blocks = std::max(1, g.Graph_Last_Block - g.Graph_First_Block);
    const double W = 580.0 / blocks; // one block: 12 hours
    const double right = left + blocks * W;
    const std::uint32_t black = QBColor(0), grey = QBColor(8);

    // The vertical scale from the smallest to the largest sum; the level 0 always lies
    // within it, so the zero line and the bars stay on the plot.
    std::int32_t max = 0, min = 0;
    // Both extremes start at 0, which is what keeps the level 0 in range when all sums have the
    // same sign.
    for (std::int32_t v : sums) {
        max = std::max(max, v);
        min = std::min(min, v);
    }
    // Subtracting as doubles avoids a 32-bit overflow for sums far apart. The range is below 1
    // only when all sums are 0, and raising it to 1 keeps the divisions below valid.
    double range = double(max) - double(min);
    if (range < 1)
        range = 1;

    for (int i = 0; i <= 5; ++i)
        s.Line(left, top + 80 * i, right, top + 80 * i, grey);
    s.Line(left, top, left, bottom + 4, grey);
    s.Line(right, top, right, bottom, grey);
    // Ticks at the clock hours 0..24 of the date.
    for (int h = 0; h <= 24; ++h) {
        // Hour 0 lies one block right of the left edge, because the plot starts at the noon
        // before. With W = 145, hour 12 is at left + 290 and hour 24 at left + 435.
        const double x = left + W + h * W / 12;
        s.Line(x, bottom, x, bottom + 4, black);
        s.Line(x, 0, x, top, black);
    }

    s.FontName = QStringLiteral("Arial");
    s.FontSize = 8.25;
    s.FontBold = false;
    s.FontTransparent = true;
    // If the text is no date both labels are empty, and the cuts below then give empty strings
    // instead of failing.
    const QString label = aspectChartDateText(dateText, 0, dayMonthOrder);
    const QString next = aspectChartDateText(dateText, 1, dayMonthOrder);
    const double lineStep = s.TextHeight(QStringLiteral("0")) / 4;
    for (int k = 1; k <= 3; ++k) {
        const double x = left + W * k;
        s.Line(x, bottom, x, bottom + 7, black);
        s.Line(x, 0, x, 6, black);
        // Full-height lines mark the two midnights only; noon keeps just its short ticks.
        if (k != 2)
            s.Line(x, 0, x, bottom, grey);
        const QString text = k == 3 ? next : label;
        // Midnights: the date's three numbers in the program's order; noon: the day.
        QStringList rows { text.mid(0, 2), text.mid(3, 2), text.mid(8, 2) };
        // "03/15/2023" gives the rows 03, 15 and 23, from positions 0, 3 and 8.
        std::array<double, 3> xs { x - 3, x - 3, x - 3 };
        if (k == 2) {
            // The day number comes first in day-month order and second otherwise.
            rows = { QStringLiteral("day ") + (dayMonthOrder ? text.mid(0, 2) : text.mid(3, 2)), QStringLiteral("noon"),
                QString() };
            xs = { x - 9, x - 6, x - 3 };
        }
        s.ForeColor = k == 3 ? QBColor(12) : black;
        s.CurrentY = bottom + 5;
        for (int r = 0; r < 3; ++r) {
            s.CurrentX = xs[std::size_t(r)];
            s.Print(rows[r]);
            // Moves back up by a quarter of the text height, so the three rows stand closer
            // together than normal lines.
            s.CurrentY -= lineStep;
        }
        s.ForeColor = black;
    }

    // min is 0 or negative, so this lifts the zero line off the bottom by the share of the
    // negative part. With max 30 and min -10 the range is 40 and zero is 403 - 100 = 303; the bar
    // of 30 then reaches up to 3, the top, and the bar of -10 down to 403, the bottom.
    const double zero = bottom + height * min / range;
    s.Line(left, zero, right, zero, QBColor(9));
    for (int h = 0; h < 24; ++h) {
        const double v = sums[std::size_t(h)];
        if (v == 0)
            continue;
        // Each bar is one hour wide and centred on its hour tick, so the bar of hour 0 begins half
        // an hour before midnight.
        const double x1 = left + W + (h - 0.5) * W / 12;
        const double x2 = left + W + (h + 0.5) * W / 12;
        if (v > 0)
            s.Box(x1, zero - height * v / range, x2, zero, QBColor(10), true);
        else
            s.Box(x1, zero, x2, zero + height * (-v) / range, QBColor(12), true);
    }
    return zero;
}

frmDisplayAspectValues::frmDisplayAspectValues(QWidget* owner)
    : QWidget(owner, forms::OwnedWindowFlags)
{
    setObjectName(QStringLiteral("frmDisplayAspectValues"));
    setWindowTitle(QStringLiteral("Display Aspect"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    menuBar = addMenuBar(this);
    mnuLoadAspectValues = addMenuItem(menuBar, QStringLiteral("mnuLoadAspectValues"),
        QStringLiteral("&Load aspect value data/file"), this, &frmDisplayAspectValues::mnuLoadAspectValues_Click);
    mnuNext = addMenuItem(
        menuBar, QStringLiteral("mnuNext"), QStringLiteral("&Next"), this, &frmDisplayAspectValues::mnuNext_Click);
    mnuPrevious = addMenuItem(menuBar, QStringLiteral("mnuPrevious"), QStringLiteral("&Previous"), this,
        &frmDisplayAspectValues::mnuPrevious_Click);
    mnuRedrawReDraw = addMenuItem(menuBar, QStringLiteral("mnuRedrawReDraw"), QStringLiteral("&Redraw"), this,
        &frmDisplayAspectValues::mnuRedrawReDraw_Click);
    mnuReDrawBackgroundColor = addMenuItem(menuBar, QStringLiteral("mnuReDrawBackgroundColor"),
        QStringLiteral("Toggle &Background color"), this, &frmDisplayAspectValues::mnuReDrawBackgroundColor_Click);
    mnuPrintGraph = addMenuItem(menuBar, QStringLiteral("mnuPrintGraph"), QStringLiteral("Print"), this,
        &frmDisplayAspectValues::mnuPrintGraph_Click);
    layout->setMenuBar(menuBar);
    // Every menu title in view (none behind an overflow button), Print and Interpretations too.
    platform::ui::keepMenuBarWhole(menuBar);

    picture_ = new platform::ui::PictureBox(this);
    picture_->setObjectName(QStringLiteral("picAspectValues"));
    // Without tracking, Qt reports mouse moves only while a button is held, and notes would not
    // follow the pointer.
    picture_->setMouseTracking(true);
    layout->addWidget(picture_, 1);
    // Until the first resize or toggle: the button face, black lines and text.
    picture_->setBackColor(platform::ui::fromQColor(palette().color(QPalette::Button)));
    picture_->ForeColor = QBColor(0);
    connect(picture_, &platform::ui::PictureBox::Resize, this, &frmDisplayAspectValues::Form_Resize);
    connect(picture_, &platform::ui::PictureBox::MouseMove, this, &frmDisplayAspectValues::Form_MouseMove);
    setFocusPolicy(Qt::StrongFocus);

    // Load: placed left of the data-entry window, from 600 twips down, 5000 twips high.
    auto& run = core::Run;
    // Makes Form_Resize return at once while the window is sized and shown below, since the plot
    // geometry is not set yet.
    run.Text_Window_Resizing = 1;
    int width = 640;
    // Fills the space left of the data-entry window, but is at least 480 pixels wide: a left edge
    // at 300 still gives 480.
    if (const QWidget* input = chartdata::loadedInputD())
        width = std::max(480, input->frameGeometry().left());
    // The place is the frame's corner (a client area put there hid the main menu bar
    // under the title bar).
    resize(width, 5000 / TwipsPerPixel);
    move(0, 600 / TwipsPerPixel);
    show();
    picture_->Scale(0, 0, Scale_Width, Scale_Height);
    // These are units of the 640 x 480 scale, not pixels. Graph_Height must stay equal to
    // Graph_Bottom minus Graph_Top, or the bars and the grid no longer match.
    AspectGraph.Graph_X_Origin = 59;
    AspectGraph.Graph_Top = 3;
    AspectGraph.Graph_Bottom = 403;
    AspectGraph.Graph_Height = 400;
    AspectGraph.Graph_First_Block = 0;
    AspectGraph.Graph_Last_Block = 4;
    run.Text_Window_Resizing = 0;
}

void frmDisplayAspectValues::clear()
{
    picture_->Cls();
}

void frmDisplayAspectValues::Form_Resize()
{
    if (isMinimized() || core::Run.Text_Window_Resizing != 0)
        return;
    // The scale is set again so that the same 640 x 480 units span the new size.
    picture_->Scale(0, 0, Scale_Width, Scale_Height);
    // The colour follows the window state here, so one chosen with the toggle lasts until the next
    // resize.
    picture_->setBackColor(QBColor(isMaximized() ? 15 : 7));
    picture_->ForeColor = QBColor(0);
    clear();
    Draw_Aspect_Values_Chart();
}

void frmDisplayAspectValues::Form_MouseMove(int, int, double X, double Y)
{
    AspectGraph.Graph_Mouse_X = nearestUnit(X);
    AspectGraph.Graph_Mouse_Y = nearestUnit(Y);
}

void frmDisplayAspectValues::Form_KeyPress(const QString& typed)
{
    // A typed note: each character from 8 units above the mouse, the next one to its right.
    auto& g = AspectGraph;
    auto& s = *picture_;
    s.FontName = QStringLiteral("Arial");
    s.FontSize = 8.25;
    s.FontTransparent = true;
    s.CurrentX = g.Graph_Mouse_X;
    s.CurrentY = g.Graph_Mouse_Y - 8;
    s.PrintOnLine(typed);
    // Stores where the text ended as the new mouse position, so the next key continues the note
    // until the mouse moves.
    g.Graph_Mouse_X = nearestUnit(s.CurrentX);
}

void frmDisplayAspectValues::keyPressEvent(QKeyEvent* event)
{
    // Printable characters only: a control key (Enter, Backspace, Tab) would draw a box.
    QString text = event->text();
    text.removeIf([](QChar c) { return c.unicode() < 32 || c.unicode() == 127; });
    if (text.isEmpty()) {
        // Keys without printable text, such as the arrows, go on to Qt's default handling.
        QWidget::keyPressEvent(event);
        return;
    }
    Form_KeyPress(text);
}

void frmDisplayAspectValues::mnuLoadAspectValues_Click()
{
    openSetAspectValues();
}

void frmDisplayAspectValues::stepDate(int days)
{
    auto& g = AspectGraph;
    const QString moved = aspectChartDateText(g.Aspect_Chart_Date, days, !core::Run.American_Date_Style);
    // An unreadable date stays as it is, and the graph is drawn again for it.
    if (!moved.isEmpty())
        g.Aspect_Chart_Date = moved;
    g.Graph_First_Block = 0;
    g.Graph_Last_Block = 4;
    clear();
    Draw_Aspect_Values_Chart();
}

void frmDisplayAspectValues::mnuNext_Click()
{
    stepDate(1);
}

void frmDisplayAspectValues::mnuPrevious_Click()
{
    stepDate(-1);
}

void frmDisplayAspectValues::mnuRedrawReDraw_Click()
{
    clear();
    Draw_Aspect_Values_Chart();
}

void frmDisplayAspectValues::mnuReDrawBackgroundColor_Click()
{
    const std::uint32_t white = QBColor(15);
    // Any colour other than white turns white, and white turns light grey. The owner window takes
    // the same colour.
    const std::uint32_t colour = picture_->BackColor() != white ? white : QBColor(7);
    picture_->setBackColor(colour);
    setWindowBackground(forms::ownerWindow(), colour);
    clear();
    Draw_Aspect_Values_Chart();
}

void frmDisplayAspectValues::mnuPrintGraph_Click()
{
    {
        platform::ui::WaitCursor busy;
        // The window's picture on one page, as large as the printable area allows with its
        // proportions kept.
        const QImage image = picture_->picture();
        auto& printer = platform::ui::printer();
        if (QPainter* p = printer.documentPainter(); p && !image.isNull()) {
            const QSizeF page = printer.pagePixels();
            // The limiting side fills the page: a 600 x 300 picture on a 2000 x 3000 page is drawn
            // as 2000 x 1000.
            const QSizeF size = QSizeF(image.size()).scaled(page, Qt::KeepAspectRatio);
            p->setRenderHint(QPainter::SmoothPixmapTransform);
            p->drawImage(QRectF(QPointF(0, 0), size), image);
            printer.EndDoc();
        } else {
            // Also reached when a painter was obtained but the picture is empty, so the begun
            // document is dropped rather than printed.
            printer.KillDoc();
        }
    }
    activateWindow();
    setFocus();
}

void frmDisplayAspectValues::closeEvent(QCloseEvent* event)
{
    // Qt's own close is refused, and unloadForm takes the window down instead.
    event->ignore();
    forms::unloadForm<frmDisplayAspectValues>();
}

void Draw_Aspect_Values_Chart()
{
    frmDisplayAspectValues* w = forms::loadedForm<frmDisplayAspectValues>();
    if (!w)
        return;
    {
        platform::ui::WaitCursor busy;
        const auto& g = AspectGraph;
        // Must come before the drawing, which reads the sums from Hourly.
        Sum_Hourly_Aspect_Values(g.Aspect_Chart_Date);
        drawAspectValuesGraph(
            *w->picture(), Hourly.Hourly_Aspect_Values, g.Aspect_Chart_Date, !core::Run.American_Date_Style);
        w->setWindowTitle(QStringLiteral("Aspect values chart for ") + g.Aspect_Chart_Date);
    }
    // Returns the keyboard to the graph after each drawing, so typing goes into notes.
    w->activateWindow();
    w->setFocus();
}

void showAspectValuesGraph()
{
    auto& flags = aspectgrids::GridFlags;
    flags.LongGrid_Sort_Column = 6;
    flags.DeclGrid_Sort_Column = 6;
    if (chartdata::InputD* input = chartdata::inputD(); input && input->chkExact->Value() != 1)
        input->chkExact->setValue(1);
    // The sort columns, the tick and this mode are all set before the reload, so that the grids
    // are rebuilt with them.
    core::Display.Data_Mode = 1;
    aspectgrids::Reload_Aspect_Grids();
    // Replaces a date reached earlier with Next or Previous, so the graph starts from the natal
    // date again.
    AspectGraph.Aspect_Chart_Date = chartfiles::DateTexts.Natal_Date_Text;
    frmDisplayAspectValues* w = forms::openForm<frmDisplayAspectValues>();
    w->clear();
    Draw_Aspect_Values_Chart();
}

} // namespace aspectarian
