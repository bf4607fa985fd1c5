/*
 * Builds the small windows that long jobs show and limits how often they change on screen. A
 * reported step is first stored in its window's PacedProgress; the shared pace then decides
 * whether it is painted at once or stays pending for a later step or showProgressNow. Painting and
 * the message loop read the same clock but keep separate marks, so neither delays the other. The
 * Cancel buttons only pass the request on through forms::requestRunStop. A click is delivered when
 * the job yields, and the job must test for the stop itself.
 */
#include "forms/ProgressWindows.h"

#include "forms/Forms.h"
#include "forms/LongRun.h"
#include "platform/ui/Colors.h"
#include "platform/ui/FormKit.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WindowKeys.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>
#include <utility>

namespace {
void nameWindow(QWidget* w, const char* name, const char* caption)
{
    w->setObjectName(QString::fromLatin1(name));
    w->setWindowTitle(QString::fromLatin1(caption));
}
} // namespace

StatusDlg::StatusDlg(QWidget* owner)
    : QWidget(owner, forms::OwnedWindowFlags)
{
    nameWindow(this, "StatusDlg", "% Completed");
    auto* layout = new QVBoxLayout(this);
    Picture2 = platform::ui::addPictureBox(this, QStringLiteral("Picture2"));
    Picture2->setMinimumSize(300, 24);
    layout->addWidget(Picture2);
    forms::showCentred(this);
}

frmStatus_with_Cancel::frmStatus_with_Cancel(QWidget* owner)
    : QWidget(owner, forms::OwnedWindowFlags)
{
    nameWindow(this, "frmStatus_with_Cancel", "Progress Bar");
    auto* layout = new QVBoxLayout(this);
    Picture2 = platform::ui::addPictureBox(this, QStringLiteral("Picture2"));
    Picture2->setMinimumSize(300, 24);
    cmdCancel = platform::ui::addButton(this, QStringLiteral("cmdCancel"), QStringLiteral("Cancel"));
    connect(cmdCancel, &QPushButton::clicked, this, &frmStatus_with_Cancel::cmdCancel_Click);
    platform::ui::setCancelButton(this, cmdCancel);
    layout->addWidget(Picture2);
    layout->addWidget(cmdCancel, 0, Qt::AlignHCenter);
    forms::showCentred(this);
}

void frmStatus_with_Cancel::cmdCancel_Click()
{
    forms::requestRunStop();
}

void frmStatus_with_Cancel::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowTitleChange)
        return;
    // A caption 200 pixels wide needs 360. The minimum width is only ever raised here, so a
    // shorter caption later leaves the window as wide as it is.
    const int need = fontMetrics().horizontalAdvance(windowTitle()) + Title_Bar_Room;
    if (need <= minimumWidth())
        return;
    // Widened for its caption while shown, the window keeps its centre over the window that
    // raised it: placed by its frame, also before the window manager has framed it (a move
    // then was lost, the window framed where it first stood).
    const QRect before = platform::ui::frameRect(this);
    const int width = this->width();
    // Raising the minimum also resizes a window that is narrower, so comparing the width before
    // and after tells whether it grew.
    setMinimumWidth(need);
    if (isVisible() && this->width() > width) {
        // The growth goes on at the right, then the frame is centred again: a frame 300 wide at x
        // = 100 that grows by 60 ends 360 wide at x = 70.
        QRect frame = before.adjusted(0, 0, this->width() - width, 0);
        frame.moveCenter(before.center());
        platform::ui::setFrameGeometry(this, frame);
        platform::ui::keepWithinScreen(this);
    }
}

Cancel_me::Cancel_me(QWidget* owner)
    : QWidget(owner, forms::OwnedWindowFlags)
{
    nameWindow(this, "Cancel_me", "Cancel this operation?");
    auto* layout = new QVBoxLayout(this);
    cmdCancel = platform::ui::addButton(this, QStringLiteral("cmdCancel"), QStringLiteral("Cancel current operation"));
    connect(cmdCancel, &QPushButton::clicked, this, &Cancel_me::cmdCancel_Click);
    platform::ui::setCancelButton(this, cmdCancel);
    layout->addWidget(cmdCancel);
    forms::showCentred(this);
}

void Cancel_me::cmdCancel_Click()
{
    forms::requestRunStop();
}

// Unlike the other windows here, this one does not show itself when built; that is left to the
// code that loads it.
frmProgress::frmProgress(QWidget* owner)
    : QWidget(owner, forms::OwnedWindowFlags)
{
    nameWindow(this, "frmProgress", "Creating ephems");
    auto* layout = new QVBoxLayout(this);
    Label1 = platform::ui::addLabel(this, QStringLiteral("Label1"), QStringLiteral("Creating ephem name = "));
    layout->addWidget(Label1);
}

Eph1750::Eph1750(QWidget* owner)
    : QWidget(owner, forms::OwnedWindowFlags)
{
    nameWindow(this, "Eph1750", "Calvorin_Pro");
    auto* layout = new QVBoxLayout(this);
    Label1 = platform::ui::addLabel(this, QStringLiteral("Label1"), QString());
    Label1->setMinimumWidth(280);
    layout->addWidget(Label1);
    show();
}

namespace forms {
namespace {

// The pace's state: the interval, the clock and when the screen last changed and the
// message loop last ran (unset: never since the pace was set).
struct ScreenPace {
    // 1000 / 25 gives 40 ms between two changes.
    qint64 interval = Screen_Pace_Ms;
    std::function<qint64()> clock;
    std::optional<qint64> lastShown, lastYield;

    qint64 now()
    {
        if (clock)
            return clock();
        static QElapsedTimer monotonic;
        if (!monotonic.isValid())
            monotonic.start();
        return monotonic.elapsed();
    }
    // True when `last` lies an interval back or more (or never was); marks now.
    bool due(std::optional<qint64>& last)
    {
        const qint64 t = now();
        // With an interval of 40 and a mark at 100, 139 is too early and 140 is due. A reading
        // below the mark counts as due, since otherwise nothing would show until the clock had
        // caught up. An interval of 0 makes each call due.
        if (last && interval > 0 && t - *last < interval && t >= *last)
            return false;
        // Marked only when due: a refused call must not move the mark, or steps coming fast would
        // put off the next showing for ever.
        last = t;
        return true;
    }
};
// One pace for all these windows and status labels, so a label painted now also holds back a
// progress bar for the interval.
ScreenPace pace;

void paintBar(platform::ui::PictureBox* picture, std::int32_t done, std::int32_t total)
{
    if (total == 0)
        return; // no steps: nothing to show
    // Divided as doubles, since whole numbers would give 0 until the last step: 30 of 120 gives 25
    // percent.
    float percent = float(double(done) / double(total) * 100.0);
    if (percent > 100)
        percent = 100;
    if (percent <= 0)
        return;
    // Light red, colour 12 of the 16-colour palette; the box is drawn over the old bar.
    picture->Box(0, 0, picture->ScaleWidth / 100.0 * percent, picture->ScaleHeight, platform::ui::QBColor(12), true);
    picture->repaint();
}

template <class W>
void tell(std::int32_t done, std::int32_t total, const QString& caption, std::int32_t item, std::int32_t items)
{
    W* window = form<W>();
    // Stored before the pace is asked, so a step that comes too early is still there for
    // showProgressNow.
    window->progress.tell(done, total, caption, item, items);
    if (pace.due(pace.lastShown))
        window->progress.show(window, window->Picture2);
}

} // namespace

void PacedProgress::tell(
    std::int32_t done, std::int32_t total, const QString& caption, std::int32_t item, std::int32_t items)
{
    done_ = done;
    total_ = total;
    item_ = item;
    items_ = items;
    // An empty caption keeps the earlier one, whose numbers still follow the new item and items.
    if (!caption.isEmpty())
        caption_ = caption;
    pending_ = true;
}

bool PacedProgress::show(QWidget* window, platform::ui::PictureBox* bar)
{
    if (!pending_)
        return false;
    pending_ = false;
    // The old bar must be cleared before the new one is drawn, because paintBar only draws over it
    // and a shorter bar would not show.
    if (restart_ && bar)
        bar->Cls();
    restart_ = false;
    // Each arg call fills the lowest marker left, so the item goes in before the items: 12 and 900
    // turn "record %1 out of %2" into "record 12 out of 900". caption_ keeps its markers for the
    // next step.
    if (caption_.contains(QLatin1String("%2")))
        window->setWindowTitle(caption_.arg(item_).arg(items_));
    else if (caption_.contains(QLatin1String("%1")))
        window->setWindowTitle(caption_.arg(item_));
    else if (!caption_.isEmpty())
        window->setWindowTitle(caption_);
    if (bar)
        paintBar(bar, done_, total_);
    return true;
}

void Show_Progress_With_Cancel(const std::int32_t& Done, const std::int32_t& Total, const QString& caption)
{
    tell<frmStatus_with_Cancel>(Done, Total, caption, Done, Total);
}

void tellProgressWithCancel(
    std::int32_t done, std::int32_t total, const QString& caption, std::int32_t item, std::int32_t items)
{
    tell<frmStatus_with_Cancel>(done, total, caption, item, items);
}

void Show_Progress(const std::int32_t& Done, const std::int32_t& Total)
{
    tell<StatusDlg>(Done, Total, QString(), Done, Total);
}

void restartProgressWithCancel()
{
    form<frmStatus_with_Cancel>()->progress.restart();
}

bool showProgressNow()
{
    bool shown = false;
    if (frmStatus_with_Cancel* w = loadedForm<frmStatus_with_Cancel>())
        shown = w->progress.show(w, w->Picture2);
    // The call stands left of the || so that it runs even when the first window has already shown
    // something.
    if (StatusDlg* w = loadedForm<StatusDlg>())
        shown = w->progress.show(w, w->Picture2) || shown;
    return shown;
}

void showStatusText(QLabel* label, const QString& text)
{
    label->setText(text);
    if (pace.due(pace.lastShown))
        label->repaint();
}

void yieldAtPace()
{
    // The mark is set before the events run, so a handler that yields again within the interval
    // does not enter the message loop a second time. Handlers run inside this call, so the
    // caller's windows may have been closed when it returns.
    if (pace.due(pace.lastYield))
        QCoreApplication::processEvents();
}

void setScreenPace(qint64 intervalMs, std::function<qint64()> clock)
{
    // A negative interval becomes 0, which lets every step through.
    pace.interval = std::max<qint64>(intervalMs, 0);
    pace.clock = std::move(clock);
}

} // namespace forms
