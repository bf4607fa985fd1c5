#include "platform/ui/Twips.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <optional>

namespace platform::ui {

std::int16_t clampTwips16(double twips)
{
    if (std::isnan(twips))
        return 0;
    const double r = std::round(twips);
    if (r > 32767)
        return 32767;
    if (r < -32768)
        return -32768;
    return std::int16_t(r);
}

namespace {

// The frame last measured on a framed window of the program.
QMargins& knownFrame()
{
    static QMargins margins;
    return margins;
}

bool framedWindow(const QWidget* window)
{
    return window->isWindow() && !window->windowFlags().testFlag(Qt::FramelessWindowHint);
}

// The frame the window system reports for a shown window; empty while it has none yet.
QMargins measuredFrame(const QWidget* window)
{
    if (!window->isVisible() || !window->testAttribute(Qt::WA_WState_Created))
        return {};
    const QRect frame = window->frameGeometry();
    const QRect inner = window->geometry();
    return { std::max(0, inner.left() - frame.left()), std::max(0, inner.top() - frame.top()),
        std::max(0, frame.right() - inner.right()), std::max(0, frame.bottom() - inner.bottom()) };
}

// A place set by setFrameGeometry() on a window not framed yet, for the frame then
// assumed: once the window manager has framed the window, a frame other than the assumed
// one gets the client area it needs to fill the place. Lives with the window until then.
class FramedPlace : public QObject {
public:
    FramedPlace(QWidget* window, const QRect& frame, const QMargins& assumed)
        : QObject(window)
        , window_(window)
        , frame_(frame)
        , assumed_(assumed)
    {
        setObjectName(QStringLiteral("calvorinFramedPlace"));
        window->installEventFilter(this);
    }

    static void arm(QWidget* window, const QRect& frame, const QMargins& assumed)
    {
        if (FramedPlace* place = of(window)) {
            place->frame_ = frame;
            place->assumed_ = assumed;
        } else {
            new FramedPlace(window, frame, assumed);
        }
    }
    static void disarm(QWidget* window)
    {
        if (FramedPlace* place = of(window))
            place->done();
    }
    // The place awaited, while the window keeps the size it was given for it. Its position
    // is not to be trusted meanwhile: the window system may report the frame's size before
    // it reports where the client area went (the position then seems a frame too far up
    // and left, and stored so, the window would creep at each opening).
    static std::optional<QRect> awaited(const QWidget* window)
    {
        const FramedPlace* place = of(window);
        if (!place || window->size() != place->frame_.size().shrunkBy(place->assumed_))
            return std::nullopt;
        return place->frame_;
    }
    // The window shown and framed: the place is put into effect with the real frame.
    static void settle(QWidget* window)
    {
        if (FramedPlace* place = of(window))
            place->check(true);
    }
    static FramedPlace* of(const QWidget* window)
    {
        auto* place
            = window->findChild<FramedPlace*>(QStringLiteral("calvorinFramedPlace"), Qt::FindDirectChildrenOnly);
        return place && !place->done_ ? place : nullptr;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != window_)
            return false;
        switch (event->type()) {
        case QEvent::Show:
            // The frame may be known at once (a platform that frames windows itself), or
            // once the window is on the screen.
            check(false);
            if (!done_)
                QTimer::singleShot(0, this, [this] { check(false); });
            break;
        case QEvent::Move:
        case QEvent::Resize:
            // Framing moves the client area within the frame.
            check(true);
            break;
        default:
            break;
        }
        return false;
    }

private:
    // Framed once the frame is known and the window's place reported with it: at a move or
    // resize, or at once where the window stands at its place with its frame round it.
    void check(bool configured)
    {
        if (done_ || !window_ || !window_->isVisible())
            return;
        const QMargins real = measuredFrame(window_);
        if (real.isNull() || (!configured && window_->pos() != frame_.topLeft()))
            return;
        done();
        // Placed for the frame assumed, and nothing else placed it since: the client
        // area takes the frame's size less the real frame, and the frame's corner goes to
        // the place's. A window placed after it was shown but before the window manager
        // framed it may have been framed round the place instead (its client area where
        // the frame's corner was asked, the title bar above the place): it moves there.
        if (window_->size() != frame_.size().shrunkBy(assumed_) || window_->windowState() != Qt::WindowNoState)
            return;
        if (real != assumed_)
            window_->resize(frame_.size().shrunkBy(real));
        if (window_->pos() != frame_.topLeft())
            window_->move(frame_.topLeft());
    }
    void done()
    {
        done_ = true;
        if (window_)
            window_->removeEventFilter(this);
        deleteLater();
    }

    QPointer<QWidget> window_;
    QRect frame_;
    QMargins assumed_;
    bool done_ = false;
};

} // namespace

void assumeWindowFrame(const QMargins& frame)
{
    knownFrame() = frame;
}

bool awaitsFrame(const QWidget* window)
{
    return FramedPlace::of(window) != nullptr;
}

QMargins windowFrame(const QWidget* window)
{
    if (!framedWindow(window))
        return {};
    // Only a framed window knows its frame: one not shown yet, or not yet framed by the
    // window manager, reports none (which made windows placed against the foot of the
    // screen end a title bar below it, and a restored window grow at every load). The
    // frame last seen on a framed window of the program serves.
    const QMargins own = measuredFrame(window);
    if (!own.isNull())
        return knownFrame() = own;
    if (knownFrame().isNull())
        for (const QWidget* other : QApplication::topLevelWidgets())
            if (framedWindow(other))
                if (const QMargins m = measuredFrame(other); !m.isNull())
                    return knownFrame() = m;
    return knownFrame();
}

QRect frameRect(const QWidget* window)
{
    if (!window->isWindow())
        return window->geometry();
    // Placed for a frame the window manager has not put round it yet: the place it will
    // fill once framed (sized again if its frame is not the one assumed).
    if (const std::optional<QRect> awaited = FramedPlace::awaited(window))
        return *awaited;
    const QMargins m = windowFrame(window);
    return QRect(window->pos(), window->size().grownBy(m));
}

void keepWithinScreen(QWidget* window)
{
    if (!window->isWindow()
        || window->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))
        return;
    // Until the window system has framed a window, its geometry is the place it was given:
    // its frame's when placed by its frame (setFrameGeometry), else its client area's.
    const QMargins m = windowFrame(window);
    const bool byFrame = awaitsFrame(window);
    const QRect frame = byFrame ? frameRect(window) : window->geometry().marginsAdded(m);
    const QRect inReach = withinReach(window, frame);
    if (inReach == frame)
        return;
    if (byFrame)
        setFrameGeometry(window, inReach);
    else
        window->setGeometry(inReach.marginsRemoved(m));
}

void waitUntilFramed(QWidget* shown)
{
    // The window may be closed and deleted while events are processed.
    const QPointer<QWidget> window(shown);
    if (!window->isVisible())
        return;
    QDeadlineTimer deadline(1000);
    while (window && !deadline.hasExpired()) {
        const QWindow* handle = window->windowHandle();
        if (handle && handle->isExposed())
            break;
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
    }
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (window && window->isVisible())
        FramedPlace::settle(window);
}

TwipsGeometry geometryTwips(const QWidget* window)
{
    const QRect frame = frameRect(window);
    return { int(pixelsToTwips(frame.x())), int(pixelsToTwips(frame.y())), int(pixelsToTwips(frame.width())),
        int(pixelsToTwips(frame.height())) };
}

QRect withinReach(const QWidget* window, const QRect& place, PlaceOf of)
{
    // A client area is kept in reach with the frame that will stand round it.
    const QMargins m = of == PlaceOf::ClientArea ? windowFrame(window) : QMargins();
    const QRect frame = place.marginsAdded(m);
    QRect area;
    if (window->isWindow()) {
        const QScreen* screen = QGuiApplication::screenAt(frame.center());
        if (!screen)
            screen = QGuiApplication::screenAt(frame.topLeft());
        if (!screen)
            screen = QGuiApplication::primaryScreen();
        if (!screen)
            return place;
        area = screen->availableGeometry();
    } else if (const QWidget* parent = window->parentWidget()) {
        area = parent->contentsRect();
    } else {
        return place;
    }
    if (area.isEmpty())
        return place;
    QRect r = frame;
    r.setWidth(std::min(r.width(), area.width()));
    r.setHeight(std::min(r.height(), area.height()));
    r.moveLeft(std::clamp(r.left(), area.left(), area.right() + 1 - r.width()));
    r.moveTop(std::clamp(r.top(), area.top(), area.bottom() + 1 - r.height()));
    return r.marginsRemoved(m);
}

QRect cascaded(const QWidget* window, const QRect& place, PlaceOf of)
{
    constexpr int Step = 24; // about a title bar's height
    const auto covered = [&](const QRect& at) {
        for (const QWidget* other : QApplication::topLevelWidgets())
            if (other != window && other->isVisible()
                && ((other->frameGeometry().topLeft() - at.topLeft()).manhattanLength() <= 2
                    || (other->geometry().topLeft() - at.topLeft()).manhattanLength() <= 2))
                return true;
        return false;
    };
    QRect r = withinReach(window, place, of);
    for (int i = 0; i < 20 && covered(r); ++i) {
        const QRect next = withinReach(window, r.translated(Step, Step), of);
        // At the edge of the screen the steps go back to its top-left corner.
        r = next.topLeft() == r.topLeft() ? withinReach(window, QRect(QPoint(-32768, -32768), r.size()), of) : next;
    }
    return r;
}

QRect besideWindow(const QWidget* window, const QSize& frameSize, const QWidget* other)
{
    const QRect beside = frameRect(other);
    const QScreen* screen = other->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return withinReach(window, QRect(beside.topRight() + QPoint(1, 0), frameSize));
    const QRect area = screen->availableGeometry();
    const int top = std::clamp(beside.top(), area.top(), std::max(area.top(), area.bottom() + 1 - frameSize.height()));
    const int left
        = std::clamp(beside.left(), area.left(), std::max(area.left(), area.right() + 1 - frameSize.width()));
    // Each side of the other window, with the room the screen leaves there and the room
    // the frame needs.
    const struct Side {
        QRect place;
        int room;
        int need;
    } sides[] = {
        { QRect(QPoint(beside.right() + 1, top), frameSize), area.right() - beside.right(), frameSize.width() },
        { QRect(QPoint(beside.left() - frameSize.width(), top), frameSize), beside.left() - area.left(),
            frameSize.width() },
        { QRect(QPoint(left, beside.bottom() + 1), frameSize), area.bottom() - beside.bottom(), frameSize.height() },
        { QRect(QPoint(left, beside.top() - frameSize.height()), frameSize), beside.top() - area.top(),
            frameSize.height() },
    };
    const Side* best = &sides[0];
    for (const Side& side : sides) {
        if (side.room >= side.need)
            return withinReach(window, side.place);
        if (side.room - side.need > best->room - best->need)
            best = &side;
    }
    return withinReach(window, best->place);
}

QRect centredOver(const QWidget* window, const QWidget* over)
{
    QRect frame(QPoint(0, 0), window->size().grownBy(windowFrame(window)));
    frame.moveCenter(frameRect(over->window()).center());
    return withinReach(window, frame);
}

void setFrameGeometry(QWidget* window, const QRect& frame)
{
    // The frame is the window's outer size; the client area loses what the frame takes.
    // A top-level window's position is its frame's corner (move), whatever the frame.
    const QMargins m = windowFrame(window);
    const QSize client(
        std::max(0, frame.width() - m.left() - m.right()), std::max(0, frame.height() - m.top() - m.bottom()));
    window->move(frame.topLeft());
    window->resize(client);
    if (!framedWindow(window))
        return;
    if (measuredFrame(window).isNull())
        FramedPlace::arm(window, QRect(frame.topLeft(), client.grownBy(m)), m);
    else
        FramedPlace::disarm(window);
}

void setGeometryTwips(QWidget* window, const TwipsGeometry& g)
{
    setFrameGeometry(window,
        withinReach(window,
            QRect(twipsToPixels(g.Left), twipsToPixels(g.Top), std::max(0, twipsToPixels(g.Width)),
                std::max(0, twipsToPixels(g.Height)))));
}

void moveTwips(QWidget* window, int left, int top)
{
    const TwipsGeometry own = geometryTwips(window);
    setGeometryTwips(window, { left, top, own.Width, own.Height });
}

TwipsGeometry storedGeometryTwips(const QWidget* window)
{
    const TwipsGeometry g = geometryTwips(window);
    return { clampTwips16(g.Left), clampTwips16(g.Top), clampTwips16(g.Width), clampTwips16(g.Height) };
}

} // namespace platform::ui
