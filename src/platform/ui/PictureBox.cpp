/*
 * Keeps a drawing in an image and shows it whenever Qt asks for a repaint. Drawing calls get a
 * painter on that image from activePainter(), which stays open between calls until the image has
 * to be shown, copied or replaced. syncSize() is the gate before such work: it compares the widget
 * with lastSize_ and the image's pixel ratio, then adjusts the scale and rebuilds the image. Mouse
 * events leave as signals in user units.
 */
#include "platform/ui/PictureBox.h"

#include "platform/ui/Colors.h"
#include "platform/ui/KeyCodes.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace platform::ui {
namespace {
constexpr double ScreenDpi = 96; // 15 twips per pixel
// 96 dots per inch over 0.0254 metres is 3779.5, rounded to a whole number.
constexpr int ScreenDotsPerMeter = 3780;

// A picture of `size` logical pixels at the device pixel ratio `ratio`, in the background colour.
QImage blankImage(const QSize& size, double ratio, std::uint32_t background)
{
    // At least one pixel each way, because an image of size zero is null and cannot be painted on.
    const QSize logical = size.expandedTo(QSize(1, 1));
    // Rounded up so that the image covers the whole widget: 101 logical pixels at a ratio of 1.25
    // are 126.25, so 127.
    QImage image(
        QSize(int(std::ceil(logical.width() * ratio)), int(std::ceil(logical.height() * ratio))), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.setDotsPerMeterX(ScreenDotsPerMeter);
    image.setDotsPerMeterY(ScreenDotsPerMeter);
    image.fill(toQColor(background));
    return image;
}

// Font metrics before the first picture exists: the screen's resolution, as the picture's.
const QImage& metricsImage()
{
    static const QImage image = blankImage(QSize(1, 1), 1.0, 0xFFFFFF);
    return image;
}
} // namespace

PictureBox::PictureBox(QWidget* parent)
    : QWidget(parent)
{
    backColor_ = QBColor(15);
    lastSize_ = size();
    ScaleDefault();
    // Qt then does not clear the background first, so paintEvent has to cover the whole widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

PictureBox::~PictureBox()
{
    endPainting();
}

void PictureBox::endPainting()
{
    // A painter must end before its image is replaced; ending it also completes the drawing before
    // the image is read.
    if (painter_) {
        painter_->end();
        painter_.reset();
    }
}

QImage PictureBox::picture()
{
    syncSize();
    endPainting();
    // With nothing drawn yet the caller gets a blank picture, and backing_ stays unmade.
    if (backing_.isNull())
        return blankImage(size(), pixelRatio(), backColor_);
    // A deep copy, so later drawing does not change the caller's picture.
    return backing_.copy(QRect(QPoint(0, 0), backing_.size()));
}

const QPaintDevice* PictureBox::metricsDevice() const
{
    return backing_.isNull() ? &metricsImage() : &backing_;
}
QSizeF PictureBox::deviceSize() const
{
    syncSize();
    return QSizeF(lastSize_);
}
double PictureBox::deviceDpiX() const
{
    return ScreenDpi;
}
double PictureBox::deviceDpiY() const
{
    return ScreenDpi;
}

double PictureBox::pixelRatio() const
{
    return std::max(1.0, devicePixelRatioF());
}

QPainter* PictureBox::activePainter()
{
    syncSize();
    if (backing_.isNull())
        backing_ = blankImage(lastSize_, pixelRatio(), backColor_);
    if (!painter_) {
        painter_ = std::make_unique<QPainter>();
        // When painting cannot start, the painter is dropped and null returned, so the next call
        // tries again.
        if (!painter_->begin(&backing_)) {
            painter_.reset();
            return nullptr;
        }
        painter_->setRenderHint(QPainter::TextAntialiasing, true);
    }
    return painter_.get();
}

void PictureBox::contentChanged()
{
    update();
}

void PictureBox::paintEvent(QPaintEvent*)
{
    syncSize();
    endPainting();
    QPainter p(this);
    if (backing_.isNull())
        p.fillRect(rect(), toQColor(backColor_));
    else
        p.drawImage(0, 0, backing_);
}

void PictureBox::syncSize() const
{
    const QSize now = size();
    const double ratio = pixelRatio();
    // The ratio can change without a change of size, as when the window moves to a screen with
    // another scaling.
    const bool sharpnessChanged = !backing_.isNull() && backing_.devicePixelRatio() != ratio;
    if (now == lastSize_ && !sharpnessChanged)
        return;
    // Const queries such as deviceSize() come through here too, so the update has to be made from
    // a const method.
    auto* self = const_cast<PictureBox*>(this);
    if (now != lastSize_) {
        // Units keep their length on the screen: the scale's extents follow the size.
        const QSize old = lastSize_;
        // Stored before the scale is touched, so a nested call to syncSize() does not apply the
        // same size change twice.
        self->lastSize_ = now;
        if (old.width() > 0 && old.height() > 0) {
            // A ScaleWidth of 1000 on 200 pixels becomes 1500 on 300, which is 5 units per pixel
            // both times.
            self->ScaleWidth = ScaleWidth * now.width() / old.width();
            self->ScaleHeight = ScaleHeight * now.height() / old.height();
        } else {
            // An old width or height of zero gives no ratio to scale by, so the default scale is
            // set instead.
            self->ScaleDefault();
        }
    }
    // Nothing drawn yet: the picture is made at its final size when drawing starts.
    if (backing_.isNull())
        return;
    self->endPainting();
    QImage grown = blankImage(now, ratio, backColor_);
    {
        QPainter p(&grown);
        // Drawn unscaled from the top left corner. What lies outside a smaller size is lost and
        // does not return when the widget grows again.
        p.drawImage(0, 0, backing_);
    }
    self->backing_ = grown;
}

void PictureBox::resizeEvent(QResizeEvent* event)
{
    // Done before the signal, so a Resize handler already sees the new scale and image size.
    syncSize();
    QWidget::resizeEvent(event);
    emit Resize();
}

void PictureBox::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Shows that come from the window system, such as restoring a minimised window, are
    // spontaneous and give no Paint.
    if (!event->spontaneous())
        emit Paint();
}

int PictureBox::buttonCode(Qt::MouseButtons buttons)
{
    return mouseButtonCode(buttons);
}

int PictureBox::shiftCode(Qt::KeyboardModifiers modifiers)
{
    return shiftStateOf(modifiers);
}

void PictureBox::emitMouse(QMouseEvent* event, int kind)
{
    const QPointF user = transform().toUser(event->position());
    const int shift = shiftCode(event->modifiers());
    switch (kind) {
    case 0:
        // Press and release report the one button that changed, while a move reports all that are
        // held: left and right together give 3.
        emit MouseDown(buttonCode(event->button()), shift, user.x(), user.y());
        break;
    case 1:
        emit MouseUp(buttonCode(event->button()), shift, user.x(), user.y());
        break;
    default:
        emit MouseMove(buttonCode(event->buttons()), shift, user.x(), user.y());
        break;
    }
}

void PictureBox::mousePressEvent(QMouseEvent* event)
{
    emitMouse(event, 0);
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event)
{
    emitMouse(event, 1);
    // Click follows MouseUp, and only for the left button let go inside the widget.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit Click();
}

void PictureBox::mouseMoveEvent(QMouseEvent* event)
{
    emitMouse(event, 2);
}

void PictureBox::mouseDoubleClickEvent(QMouseEvent*)
{
    // Qt sends this in place of the second press, so that press gives no MouseDown, though its
    // release still gives MouseUp and Click.
    emit DblClick();
}

} // namespace platform::ui
