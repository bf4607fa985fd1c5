/*
 * Runs two small windows that change how the wheels' lines are drawn. The first edits four widths
 * in core::Settings: Form_Load copies them into the boxes, the key and change handlers keep the
 * entries within 1..12, and the settings change only through the two buttons. The second is a
 * notice that stands for the single-planet mode: its Form_Load switches the mode on and redraws
 * the wheels, and its Form_Unload switches it off and redraws them once more.
 */
#include "wheels/LineWidths.h"

#include "chartdata/ChartDataState.h"
#include "core/AppState.h"
#include "forms/Forms.h"
#include "platform/Conversions.h"
#include "platform/ui/FormKit.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Twips.h"
#include "wheels/WheelModes.h"

#include <QCloseEvent>
#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <cmath>

namespace wheels {

using platform::ui::placeTwips;
namespace {

// The window's bold font is wider where its face is replaced; a caption that would be cut
// off gets a smaller size of the same font.
void fitCaption(QPushButton* button)
{
    QFont f = button->font();
    // Ten pixels are kept free for the button's edges. The size is tested before each step of 0.5,
    // so from 9.75 the smallest result is 5.75, reached from 6.25.
    while (f.pointSizeF() > 6 && QFontMetrics(f).horizontalAdvance(button->text()) > button->width() - 10)
        f.setPointSizeF(f.pointSizeF() - 0.5);
    button->setFont(f);
}

// Pointers into the live settings, so writing through them changes the settings at once. The order
// must match the captions and the default values, which share the same index.
std::array<std::int16_t*, 4> widths()
{
    auto& s = core::Settings;
    return { &s.width_of_aspect_lines, &s.width_of_circle, &s.width_of_hexagon, &s.width_of_conjunction };
}

// Whole-number value of a box's text (Val, then rounded to an Integer).
std::int16_t boxValue(const QString& text)
{
    const double v = platform::Val(text);
    // Halves go to the even number in the usual rounding mode, so 2.5 gives 2. The clamp comes
    // before the cast because a value outside the 16-bit range could not be converted reliably.
    return std::int16_t(std::clamp(std::nearbyint(v), -32768.0, 32767.0));
}

} // namespace

// ---------------------------------------------------------------- line widths

frmChangeLineWidths::frmChangeLineWidths(QWidget* owner)
    : QWidget(owner, forms::OwnedWindowFlags)
{
    setObjectName(QStringLiteral("frmChangeLineWidths"));
    setWindowTitle(QStringLiteral("Line widths"));
    QFont windowFont(QStringLiteral("MS Sans Serif"));
    windowFont.setPointSizeF(9.75);
    windowFont.setBold(true);
    setFont(windowFont);
    QFont small(QStringLiteral("Arial"));
    small.setPointSizeF(8.25);
    static const char* const captions[4]
        = { "Width of aspect lines: ", "Width of circle: ", "Width of hexagon: ", "Width of conjunction: " };
    // The captions' column is as wide as the longest caption needs in the window's font;
    // the boxes, the buttons and the window follow it.
    // (The labels' font: the small face with the window's weight.)
    const QFont labelFont = small.resolve(windowFont);
    double widest = 0;
    for (const char* caption : captions)
        widest = std::max(widest, QFontMetricsF(labelFont).horizontalAdvance(QString::fromLatin1(caption)));
    // Never narrower than 1695 twips, with two spare pixels on a measured caption. At that minimum
    // the boxes start at 60 + 1695 + 90 = 1845 and the window is 2415 twips wide.
    const int labelWidth = std::max(1695, int(platform::ui::pixelsToTwips(std::ceil(widest) + 2)));
    const int boxLeft = 60 + labelWidth + 90;
    const int windowWidth = boxLeft + 500 + 70;
    for (int i = 0; i < 4; ++i) {
        auto* label = platform::ui::addLabel(this, QStringLiteral("Label1"), QString::fromLatin1(captions[i]));
        label->setProperty("Index", i);
        label->setFont(small);
        placeTwips(label, { 60, 60 + 330 * i, labelWidth, 285 });
        Label1[i] = label;
        auto* box = new platform::ui::TextBox(this);
        box->setObjectName(QStringLiteral("txtLineWidth"));
        box->setProperty("Index", i);
        box->setFont(small);
        placeTwips(box, { boxLeft, 30 + 330 * i, 500, 315 });
        txtLineWidth[i] = box;
        // i is captured by value, so each box keeps its own index after the loop has ended.
        connect(box, &platform::ui::TextBox::Change, this, [this, i] { txtLineWidth_Change(i); });
        connect(box, &platform::ui::TextBox::KeyPress, this, [this, i](int& key) { txtLineWidth_KeyPress(i, key); });
        connect(box, &platform::ui::TextBox::GotFocus, this, [this, i] { txtLineWidth_GotFocus(i); });
    }
    cmdRestoreDefaults
        = platform::ui::addButton(this, QStringLiteral("cmdRestoreDefaults"), QStringLiteral("Restore default values"));
    placeTwips(cmdRestoreDefaults, { 60, 1410, windowWidth - 120, 640 });
    cmdApply = platform::ui::addButton(this, QStringLiteral("cmdApply"), QStringLiteral("Apply above values"));
    placeTwips(cmdApply, { 60, 2100, windowWidth - 120, 640 });
    // Comes after placeTwips, because the fitting compares the caption with the button's final
    // width.
    fitCaption(cmdRestoreDefaults);
    fitCaption(cmdApply);
    connect(cmdRestoreDefaults, &QPushButton::clicked, this, &frmChangeLineWidths::cmdRestoreDefaults_Click);
    connect(cmdApply, &QPushButton::clicked, this, &frmChangeLineWidths::cmdApply_Click);
    setFixedSize(platform::ui::twipsToPixels(windowWidth), platform::ui::twipsToPixels(2835));
    Form_Load();
}

void frmChangeLineWidths::Form_Load()
{
    const auto w = widths();
    for (int i = 0; i < 4; ++i)
        txtLineWidth[i]->setText(QString::number(*w[i]));
}

void frmChangeLineWidths::txtLineWidth_GotFocus(int Index)
{
    // The whole text is selected on entry, so the first digit typed replaces the old width.
    txtLineWidth[Index]->setSelStart(0);
    txtLineWidth[Index]->setSelLength(int(txtLineWidth[Index]->text().size()));
}

void frmChangeLineWidths::txtLineWidth_KeyPress(int, int& KeyAscii)
{
    // Lets through backspace (8) and the digits (48 to 57); setting the key to 0 drops any other,
    // including a minus sign or a decimal point.
    if (KeyAscii != 8 && (KeyAscii < 48 || KeyAscii > 57))
        KeyAscii = 0;
}

void frmChangeLineWidths::txtLineWidth_Change(int Index)
{
    // An emptied box has the value 0 and so becomes 1, and 25 becomes 12. The replacement values
    // lie within the limits, so handling the change again alters nothing.
    const double v = platform::Val(txtLineWidth[Index]->text());
    if (v > 12)
        txtLineWidth[Index]->setText(QStringLiteral("12"));
    else if (v < 1)
        txtLineWidth[Index]->setText(QStringLiteral("1"));
}

void frmChangeLineWidths::cmdApply_Click()
{
    // Only stores the values; no redraw of the wheels is requested here.
    const auto w = widths();
    for (int i = 0; i < 4; ++i)
        *w[i] = boxValue(txtLineWidth[i]->text());
}

void frmChangeLineWidths::cmdRestoreDefaults_Click()
{
    static constexpr std::array<std::int16_t, 4> defaults { 1, 1, 2, 12 };
    const auto w = widths();
    for (int i = 0; i < 4; ++i) {
        *w[i] = defaults[i];
        // The boxes follow the restored settings, so that a later Apply does not write the old
        // entries back.
        txtLineWidth[i]->setText(QString::number(defaults[i]));
    }
}

// ---------------------------------------------------------------- single-planet notice

frmDisplaySinglePlanetAspectsOnly::frmDisplaySinglePlanetAspectsOnly(QWidget* owner)
    : QWidget(owner, forms::OwnedWindowFlags)
{
    setObjectName(QStringLiteral("frmDisplaySinglePlanetAspectsOnly"));
    setWindowTitle(QStringLiteral("Single planet only"));
    Label1 = platform::ui::addLabel(
        this, QStringLiteral("Label1"), QStringLiteral("Now displaying aspect lines for only 1 planet"));
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(8.25);
    f.setBold(true);
    Label1->setFont(f);
    Label1->setWordWrap(true);
    placeTwips(Label1, { 60, 60, 2625, 435 });
    setFixedSize(platform::ui::twipsToPixels(2760), platform::ui::twipsToPixels(555));
}

// While another notice is loaded the mode belongs to that one, so the flag is left as it is.
frmDisplaySinglePlanetAspectsOnly::~frmDisplaySinglePlanetAspectsOnly()
{
    // Released without its unload (program end): the mode ends with it, without a redraw.
    if (!unloaded_ && !forms::loadedForm<frmDisplaySinglePlanetAspectsOnly>())
        chartdata::InputDRun.Single_Planet_Aspects_On = 0;
}

void frmDisplaySinglePlanetAspectsOnly::Form_Load()
{
    // At the foot of the screen's left edge (of its work area, above any task bar).
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // QRect::bottom is the last row inside the area, hence the + 1: an area from 0 with 1040
        // rows has bottom 1039, and a frame 60 high goes to 1040 - 60 = 980.
        move(area.left(), area.bottom() + 1 - platform::ui::frameRect(this).height());
    }
    show();
    // Set before the redraw, so that the wheels are already redrawn in the new mode.
    chartdata::InputDRun.Single_Planet_Aspects_On = -1;
    Redisplay_Chartwheels();
}

void frmDisplaySinglePlanetAspectsOnly::Form_Unload()
{
    // Both closeEvent and openSinglePlanetAspectsOnly can lead here; the flag makes sure that the
    // mode ends and the wheels are redrawn only once for each notice.
    if (unloaded_)
        return;
    unloaded_ = true;
    chartdata::InputDRun.Single_Planet_Aspects_On = 0;
    Redisplay_Chartwheels();
}

void frmDisplaySinglePlanetAspectsOnly::closeEvent(QCloseEvent* event)
{
    // The mode is ended before the form is released, so the destructor finds unloaded_ set and
    // leaves the flag alone.
    Form_Unload();
    forms::unloadForm<frmDisplaySinglePlanetAspectsOnly>();
    QWidget::closeEvent(event);
}

void openChangeLineWidths()
{
    forms::openForm<frmChangeLineWidths>();
}

void openSinglePlanetAspectsOnly()
{
    // The old notice ends its mode before the new one starts; in the other order its unload would
    // switch off the mode the new notice had just set.
    if (auto* open = forms::loadedForm<frmDisplaySinglePlanetAspectsOnly>())
        open->Form_Unload();
    forms::unloadForm<frmDisplaySinglePlanetAspectsOnly>();
    // Form_Load is called here because this form's constructor, unlike that of the widths window,
    // does not call it.
    forms::form<frmDisplaySinglePlanetAspectsOnly>()->Form_Load();
}

} // namespace wheels
