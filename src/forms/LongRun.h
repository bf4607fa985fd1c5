#pragma once
// A long run of the program (a research run, the aspectarian, a search-file export, a
// merge, a database created, a batch of ephemeris files, the void-of-course year) as one
// object, from its start to its end. One run at a time: a run begins only when no other is
// in progress. The run owns its stop: the Cancel of its progress window asks it to stop
// (the stop request, which no window keeps), and it learns itself that the window that
// raised it closes or goes. While it lives, the dialogs and message boxes it raises open
// over that window (also once its progress window has closed, when the window manager has
// not yet given the focus back), and so does its progress window, which that window owns.
// It steps (tells the progress window where the run is, yields at the screen's pace, tests
// for a stop) and, as it ends, says once that the user stopped it when it ended partial,
// unloads its progress window with the last step it was told, and closes its window when
// the user closed that window meanwhile.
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
#include <memory>
#include <optional>

namespace forms {

// The progress window a run shows: frmStatus_with_Cancel (a bar and Cancel, which asks the
// run to stop), StatusDlg (a bar alone), frmProgress naming the
// step in hand with Cancel_me below it, whose Cancel asks the run to stop (the midpoint
// ephemeris builder), frmProgress alone, or none (a run with a status window of its own).
enum class RunProgress : std::uint8_t { WithCancel, Plain, TextWithCancel, Text, None };

// What a run is, for the notice of a command refused meanwhile (noRunInProgress): a
// research run (the aspectarian window's runs over chart files and databases) or another.
enum class RunKind : std::uint8_t { Research, Other };

class LongRun {
public:
    // Begins a run raised by `window` (the main window when null) unless another is in
    // progress (began() then false, and nothing else happens).
    explicit LongRun(QWidget* window, RunKind kind = RunKind::Other);
    // Ends it: the progress window unloaded, the raising window closed when the user closed
    // it during the run.
    ~LongRun();
    LongRun(const LongRun&) = delete;
    LongRun& operator=(const LongRun&) = delete;

    bool began() const { return began_; }
    RunKind kind() const { return kind_; }
    // The window that raised the run (null once it is gone: deleted or unloaded).
    QWidget* window() const;

    // Shows the run's progress window over the window that raised it, its bar empty (with
    // `caption` when given), clears the stop request and lets the windows paint once, so
    // the progress window and its Cancel are there before the work.
    void showProgress(RunProgress kind, const QString& caption = {});
    // Unloads the progress window once it has shown the last step it was told, so its
    // last caption names the run's last item (the run's end does it too).
    void closeProgress();
    // Tells the progress window where the run is: its bar at done / total and, when a
    // caption is given, its caption with %1 = item and %2 = items; frmProgress shows the
    // caption as its text. Shown at the screen's pace.
    void tell(std::int32_t done, std::int32_t total, const QString& caption = {});
    void tell(std::int32_t done, std::int32_t total, const QString& caption, std::int32_t item, std::int32_t items);
    // frmProgress's text: the step in hand in words (an ephemeris file in work).
    void tell(const QString& text);
    // A pass through the message loop at the screen's pace (the windows released meanwhile
    // deleted); true when the run is to stop (stopWanted()).
    bool step();
    // True when the run is to stop: Cancel pressed, or the raising window closed or gone.
    bool stopWanted() const;
    // True when the raising window was closed during the run, or has gone: the run stops
    // without a word, and the window closes as the run ends.
    bool windowGoing() const;
    // Asks the run to stop, as its Cancel does.
    void requestStop() { stopRequested_ = true; }
    // "Stopped by user - operation only partially completed" with the critical icon (or
    // `prompt` with `style`), titled "Operation stopped by user", over the raising window,
    // with the bar as it stood; once a run, however often asked, and never when the
    // raising window is going (the user closed it: no word is wanted).
    void sayStopped();
    void sayStopped(const QString& prompt, int style);

private:
    class WindowWatch;
    QPointer<QWidget> window_;
    RunKind kind_;
    bool began_ = false;
    bool said_ = false;
    bool stopRequested_ = false; // Cancel pressed since the progress window showed
    bool closing_ = false; // the raising window's close asked during the run
    RunProgress progress_ = RunProgress::None;
    std::optional<platform::DialogsOver> over_;
    std::unique_ptr<WindowWatch> watch_;
};

// True while a run is in progress.
bool runInProgress();
// True when no run is in progress. Else false, after the notice, over `window` (the main
// window when null), that `refused` cannot be done now ("A database cannot be created")
// and that `again` ("Create it") may be done once the run has ended: "Research run in
// progress" during a research run, else "Run in progress". A command that would start a
// run asks it before any of its dialogs, so none is dropped without a word.
bool noRunInProgress(QWidget* window, const QString& refused, const QString& again);
// True while a run raised by `window` is in progress.
bool runRaisedBy(const QWidget* window);
// Asks the run in progress to stop (the Cancel of frmStatus_with_Cancel and of Cancel_me);
// nothing without one.
void requestRunStop();

// One pass through the message loop now, outside a run: the windows paint what changed
// (a chart computed) and a Stop button answers (an animation's frame).
void yieldNow();

} // namespace forms
