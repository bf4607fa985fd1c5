#pragma once
// A long run of the program (a research run, the aspectarian, a search-file export, a
// merge, a database created, a batch of ephemeris files, the void-of-course year) as one
// object, from its start to its end. One run at a time: a run begins only when no other is
// in progress. While it lives, the dialogs and message boxes it raises open over the window
// that raised it (also once its progress window has closed, when the window manager has not
// yet given the focus back). It shows its progress window, steps (tells the window where
// the run is, yields at the screen's pace, tests for a stop) and, as it ends, says once
// that the user stopped it when it ended partial, unloads its progress window and clears
// the stop request.
//
//   forms::LongRun run(this);            // nothing begins while another run is in progress
//   if (!run.began()) return;
//   ... its dialogs ...
//   run.showProgress(forms::RunProgress::WithCancel);
//   for (...) { run.tell(i, n, caption); ...; if (run.step()) { run.sayStopped(); break; } }
#include "platform/UiServices.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <optional>

namespace forms {

// The progress window a run shows: frmStatus_with_Cancel (a bar and Cancel, which sets
// Batch_Cancelled), StatusDlg (a bar alone), or none (a run with a status window of its own).
enum class RunProgress : std::uint8_t { WithCancel, Plain, None };

class LongRun {
public:
    // Begins a run raised by `window` (the main window when null) unless another is in
    // progress (began() then false, and nothing else happens).
    explicit LongRun(QWidget* window);
    // Ends it: the progress window unloaded, the stop request cleared.
    ~LongRun();
    LongRun(const LongRun&) = delete;
    LongRun& operator=(const LongRun&) = delete;

    bool began() const { return began_; }
    // The window that raised the run (null once it is gone).
    QWidget* window() const { return window_.data(); }

    // Shows the run's progress window, its bar empty (with `caption` when given), clears the
    // stop request and lets the windows paint once, so the progress window and its Cancel
    // are there before the work.
    void showProgress(RunProgress kind, const QString& caption = {});
    // Unloads the progress window (the run's end does it too).
    void closeProgress();
    // Tells the progress window where the run is: its bar at done / total and, when a
    // caption is given, its caption with %1 = item and %2 = items. Shown at the screen's
    // pace.
    void tell(std::int32_t done, std::int32_t total, const QString& caption = {});
    void tell(std::int32_t done, std::int32_t total, const QString& caption, std::int32_t item, std::int32_t items);
    // A pass through the message loop at the screen's pace (the windows released meanwhile
    // deleted); true when the run is to stop: Cancel pressed, or the raising window closed
    // or gone.
    bool step();
    // True when the run is to stop (as step() tells, without yielding).
    bool stopWanted() const;
    // "Stopped by user - operation only partially completed" with the critical icon (or
    // `prompt` with `style`), titled "Operation stopped by user", over the raising window,
    // with the bar as it stood; once a run, however often asked.
    void sayStopped();
    void sayStopped(const QString& prompt, int style);

private:
    QPointer<QWidget> window_;
    bool began_ = false;
    bool said_ = false;
    RunProgress progress_ = RunProgress::None;
    std::optional<platform::DialogsOver> over_;
};

// True while a run is in progress.
bool runInProgress();
// True while a run raised by `window` is in progress.
bool runRaisedBy(const QWidget* window);

// One pass through the message loop now, outside a run: the windows paint what changed
// (a chart computed) and a Stop button answers (an animation's frame).
void yieldNow();

} // namespace forms
