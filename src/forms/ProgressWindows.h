#pragma once
// The small windows that long jobs share: two progress windows with a bar (one with a
// Cancel button), a window that only offers Cancel, a window that shows one line of text,
// and the notice shown while the 1750 ephemeris set loads. They hold no logic beyond
// showing themselves and, for Cancel, asking the run in progress to stop.
//
// A run (forms::LongRun) shows its progress window over the window that raised it,
// reports each step (Show_Progress), yields (yieldAtPace) so that Cancel can be pressed,
// tests for a stop, and unloads the window at the end. Steps are reported as they come;
// the screen sees them at its own pace (ScreenPace below), whatever the run.
#include "platform/ui/PictureBox.h"

#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>

class QLabel;
class QPushButton;

namespace forms {
// The step a progress window was last told and what it shows of it: its bar at done /
// total and, where a caption is given, its caption (%1 the item in hand, %2 the items; the
// step and the steps unless told apart). Told at every step, shown at the screen's pace;
// what was told last is shown as a run ends (showProgressNow).
class PacedProgress {
public:
    void tell(std::int32_t done, std::int32_t total, const QString& caption)
    {
        tell(done, total, caption, done, total);
    }
    void tell(std::int32_t done, std::int32_t total, const QString& caption, std::int32_t item, std::int32_t items);
    // The bar starts empty at its next showing.
    void restart()
    {
        restart_ = true;
        pending_ = true;
    }
    // Shows what was told, when it was not shown yet, on `window` and its `bar`; true when
    // it showed something.
    bool show(QWidget* window, platform::ui::PictureBox* bar);

private:
    std::int32_t done_ = 0, total_ = 0, item_ = 0, items_ = 0;
    QString caption_;
    bool pending_ = false, restart_ = false;
};
} // namespace forms

// "% Completed": a bar without Cancel.
class StatusDlg : public QWidget {
    Q_OBJECT
public:
    explicit StatusDlg(QWidget* owner = nullptr);
    platform::ui::PictureBox* Picture2 = nullptr;
    forms::PacedProgress progress;
};

// "Progress Bar": a bar and a Cancel button that asks the run in progress to stop. Jobs
// write the step in hand into its caption ("Processing record 12 out of 900 records"): the window widens
// (never narrows) so that the whole caption fits beside the title bar's icon and buttons.
class frmStatus_with_Cancel : public QWidget {
    Q_OBJECT
public:
    explicit frmStatus_with_Cancel(QWidget* owner = nullptr);
    void cmdCancel_Click();
    platform::ui::PictureBox* Picture2 = nullptr;
    QPushButton* cmdCancel = nullptr;
    // Room a title bar takes beside its caption (icon, minimize, maximize, close).
    static constexpr int Title_Bar_Room = 160;
    forms::PacedProgress progress;

protected:
    void changeEvent(QEvent* event) override;
};

// "Cancel this operation?": only a Cancel button, which asks the run in progress (the
// midpoint ephemeris builder) to stop.
class Cancel_me : public QWidget {
    Q_OBJECT
public:
    explicit Cancel_me(QWidget* owner = nullptr);
    void cmdCancel_Click();
    QPushButton* cmdCancel = nullptr;
};

// "Creating ephems": one label that the ephemeris builders set.
class frmProgress : public QWidget {
    Q_OBJECT
public:
    explicit frmProgress(QWidget* owner = nullptr);
    QLabel* Label1 = nullptr;
};

// The notice shown while ephemeris day files load ("Initializing Ephemerides").
class Eph1750 : public QWidget {
    Q_OBJECT
public:
    explicit Eph1750(QWidget* owner = nullptr);
    QLabel* Label1 = nullptr;
};

namespace forms {

// The screen's pace for long runs: whatever the run and however fast its steps come, a
// progress window's caption, bar and status text change at most Screen_Updates_Per_Second
// times a second, and the run passes through the message loop as often; a run that reports
// its steps shows one at least once in each such interval. A window manager then follows
// (a caption changed for every day of a long aspectarian kept it busy for minutes), and a
// run on one thread does the work of its steps, not a repaint and a message loop for each.
inline constexpr int Screen_Updates_Per_Second = 25;
inline constexpr qint64 Screen_Pace_Ms = 1000 / Screen_Updates_Per_Second;

// Tells frmStatus_with_Cancel (loading the window when needed) the step in hand: its bar
// at Done / Total (a percent above 100 draws the full bar; the bar is not cleared first,
// Picture2->Cls() clears it) and, when a caption is given,
// its caption with %1 = Done and %2 = Total ("Processing day %1 out of %2 days"). Shown
// at once when the screen is due, else at a later step's or by showProgressNow.
void Show_Progress_With_Cancel(const std::int32_t& Done, const std::int32_t& Total, const QString& caption = {});
// The same with the caption's numbers apart from the bar's: %1 = item, %2 = items (a run's
// bar over its whole length, its caption the item in hand).
void tellProgressWithCancel(
    std::int32_t done, std::int32_t total, const QString& caption, std::int32_t item, std::int32_t items);
// The same on StatusDlg (no caption).
void Show_Progress(const std::int32_t& Done, const std::int32_t& Total);
// Starts the bar of frmStatus_with_Cancel (loading the window when needed) afresh: empty
// at its next showing, which comes at the screen's pace (a run's next pass or record).
void restartProgressWithCancel();
// Shows what the progress windows were told, now: as a run ends, before its window stays
// on show. True when it showed something not shown before.
bool showProgressNow();
// A status label's text: set at once, painted at once when the screen is due (else with
// the next pass through the message loop).
void showStatusText(QLabel* label, const QString& text);
// A pass through the message loop when the screen is due, so that Cancel answers and the
// windows repaint; nothing otherwise. Long runs call it after every step.
void yieldAtPace();

// The interval of the pace, in milliseconds (Screen_Pace_Ms unless set)
// and its clock (milliseconds from any start; a monotonic clock unless given). Tests set 0
// to see every step, or a clock of their own.
void setScreenPace(qint64 intervalMs, std::function<qint64()> clock = {});

} // namespace forms
