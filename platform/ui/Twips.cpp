/*
 * Reads and sets a window's outer frame in twips, converting to and from Qt's pixels. The stored
 * form is also limited to the 16-bit range.
 */
#include "platform/ui/Twips.h"

#include <QWidget>

#include <cmath>

namespace platform::ui {

std::int16_t clampTwips16(double twips)
{
    // NaN would pass both range checks below and reach the integer cast, where the result is
    // undefined.
    if (std::isnan(twips))
        return 0;
    const double r = std::round(twips);
    // Values out of range stick at the limit instead of wrapping: 40000 gives 32767.
    if (r > 32767)
        return 32767;
    if (r < -32768)
        return -32768;
    return std::int16_t(r);
}

TwipsGeometry geometryTwips(const QWidget* window)
{
    const QRect frame = window->frameGeometry();
    return {int(pixelsToTwips(frame.x())), int(pixelsToTwips(frame.y())), int(pixelsToTwips(frame.width())),
            int(pixelsToTwips(frame.height()))};
}

void setGeometryTwips(QWidget* window, const TwipsGeometry& g)
{
    // The frame is the window's outer size; the client area loses what the frame takes.
    const QRect frame = window->frameGeometry();
    const QRect inner = window->geometry();
    const int extraW = frame.width() - inner.width();
    const int extraH = frame.height() - inner.height();
    // move() places the frame but resize() sets the client area, so only the size is reduced. With
    // a frame of 816 by 639 around a client area of 800 by 600, 16 and 39 come off.
    window->move(twipsToPixels(g.Left), twipsToPixels(g.Top));
    window->resize(std::max(0, twipsToPixels(g.Width) - extraW), std::max(0, twipsToPixels(g.Height) - extraH));
}

TwipsGeometry storedGeometryTwips(const QWidget* window)
{
    const TwipsGeometry g = geometryTwips(window);
    return {clampTwips16(g.Left), clampTwips16(g.Top), clampTwips16(g.Width), clampTwips16(g.Height)};
}

}  // namespace platform::ui
