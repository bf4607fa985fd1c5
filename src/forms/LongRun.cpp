#include "forms/LongRun.h"

#include "forms/Forms.h"
#include "forms/ProgressWindows.h"
#include "platform/Message.h"
#include "platform/ui/Twips.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDynamicPropertyChangeEvent>
#include <QLabel>
#include <QWidget>
#include <exception>

namespace forms {

namespace {

// The run in progress (none when null).
LongRun* runInHand = nullptr;

const QString Stopped_Prompt = QStringLiteral("Stopped by user - operation only partially completed");

// The property releaseWindow sets on a window it unloads.
constexpr const char* Unloaded_Property = "calvorinUnloaded";

// The text progress windows of a run, owned by `owner`: frmProgress centred over it and,
// with a Cancel, Cancel_me just below frmProgress. Both loaded afresh.
void showTextProgress(QWidget* owner, bool withCancel)
{
    unloadForm<frmProgress>();
    unloadForm<Cancel_me>();
    frmProgress* progress = formOwnedBy<frmProgress>(owner);
    showCentred(progress);
    if (withCancel) {
        Cancel_me* cancel = formOwnedBy<Cancel_me>(owner); // its load shows it
        cancel->move(progress->x(), platform::ui::frameRect(progress).bottom() + 1);
    }
}

} // namespace

// Follows the raising window for the run: a close asked meanwhile is held back (the run
// stops and closes the window as it ends), an unload is noted. The main window is not held
// back: its close is the program's exit, which releases it.
class LongRun::WindowWatch : public QObject {
public:
    WindowWatch(LongRun& run, QWidget* window, bool holdClose)
        : run_(run)
        , holdClose_(holdClose)
        , unloaded_(window->property(Unloaded_Property).toBool())
    {
        window->installEventFilter(this);
    }
    bool unloaded() const { return unloaded_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Close && holdClose_) {
            run_.closing_ = true;
            event->ignore();
            return true;
        }
        if (event->type() == QEvent::DynamicPropertyChange
            && static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName() == Unloaded_Property)
            unloaded_ = watched->property(Unloaded_Property).toBool();
        return false;
    }

private:
    LongRun& run_;
    const bool holdClose_;
    bool unloaded_;
};

LongRun::LongRun(QWidget* window, RunKind kind)
    : window_(window ? window : ownerWindow())
    , kind_(kind)
{
    if (runInHand)
        return;
    began_ = true;
    runInHand = this;
    over_.emplace(window_.data());
    if (window_)
        watch_ = std::make_unique<WindowWatch>(*this, window_.data(), window_.data() != ownerWindow());
}

LongRun::~LongRun()
{
    if (!began_)
        return;
    closeProgress();
    runInHand = nullptr;
    over_.reset();
    const bool closeWindow = closing_ && window();
    watch_.reset();
    // Closed by the user during the run: closed now, through its own close handler.
    if (closeWindow)
        window_->close();
}

QWidget* LongRun::window() const
{
    return window_ && !(watch_ && watch_->unloaded()) ? window_.data() : nullptr;
}

void LongRun::closeProgress()
{
    if (progress_ == RunProgress::None)
        return;
    // The last step told shows before the window goes, and the windows paint it once.
    if (showProgressNow() && std::uncaught_exceptions() == 0)
        QCoreApplication::processEvents();
    switch (progress_) {
    case RunProgress::WithCancel:
        unloadForm<frmStatus_with_Cancel>();
        break;
    case RunProgress::Plain:
        unloadForm<StatusDlg>();
        break;
    case RunProgress::TextWithCancel:
    case RunProgress::Text:
        unloadForm<frmProgress>();
        unloadForm<Cancel_me>();
        break;
    case RunProgress::None:
        break;
    }
    progress_ = RunProgress::None;
}

void LongRun::showProgress(RunProgress kind, const QString& caption)
{
    if (progress_ != kind)
        closeProgress();
    progress_ = kind;
    stopRequested_ = false;
    // Owned by the window that raised the run, the progress window stays in front of it
    // (also after a Cancel, when the stop notice has closed and that window is active).
    QWidget* owner = window() ? window() : ownerWindow();
    switch (kind) {
    case RunProgress::WithCancel: {
        frmStatus_with_Cancel* w = formOwnedBy<frmStatus_with_Cancel>(owner);
        w->Picture2->Cls();
        if (!caption.isEmpty())
            w->setWindowTitle(caption);
        break;
    }
    case RunProgress::Plain:
        formOwnedBy<StatusDlg>(owner)->Picture2->Cls();
        break;
    case RunProgress::TextWithCancel:
    case RunProgress::Text:
        showTextProgress(owner, kind == RunProgress::TextWithCancel);
        if (!caption.isEmpty())
            tell(caption);
        break;
    case RunProgress::None:
        break;
    }
    QCoreApplication::processEvents();
}

void LongRun::tell(std::int32_t done, std::int32_t total, const QString& caption)
{
    tell(done, total, caption, done, total);
}

void LongRun::tell(std::int32_t done, std::int32_t total, const QString& caption, std::int32_t item, std::int32_t items)
{
    if (progress_ == RunProgress::WithCancel)
        tellProgressWithCancel(done, total, caption, item, items);
    else if (progress_ == RunProgress::Plain)
        Show_Progress(done, total);
    else if (progress_ == RunProgress::TextWithCancel || progress_ == RunProgress::Text)
        tell(caption);
}

void LongRun::tell(const QString& text)
{
    if (progress_ != RunProgress::TextWithCancel && progress_ != RunProgress::Text)
        return;
    if (frmProgress* progress = loadedForm<frmProgress>())
        showStatusText(progress->Label1, text);
}

bool LongRun::step()
{
    yieldAtPace();
    deleteReleasedWindows(window_.data());
    return stopWanted();
}

bool LongRun::stopWanted() const
{
    return stopRequested_ || windowGoing();
}

bool LongRun::windowGoing() const
{
    return closing_ || !window();
}

void LongRun::sayStopped()
{
    sayStopped(Stopped_Prompt, platform::vbCritical | platform::vbOKOnly);
}

void LongRun::sayStopped(const QString& prompt, int style)
{
    if (said_ || !began_ || windowGoing())
        return;
    said_ = true;
    showProgressNow();
    platform::MsgBox(prompt, style, QStringLiteral("Operation stopped by user"));
}

bool runInProgress()
{
    return runInHand != nullptr;
}

bool noRunInProgress(QWidget* window, const QString& refused, const QString& again)
{
    if (!runInHand)
        return true;
    const bool research = runInHand->kind() == RunKind::Research;
    const QString text = QStringLiteral("%1 while %2. %3 again when the run has ended.")
                             .arg(refused,
                                 research ? QStringLiteral("a research run is in progress")
                                          : QStringLiteral("another run is in progress"),
                                 again);
    // Said over the window the command was given in, not over the run's.
    const platform::DialogsOver over(window ? window : ownerWindow());
    platform::MsgBox(research ? platform::researchRunNotice(text)
                              : platform::Message { text, platform::vbInformation | platform::vbOKOnly,
                                  QStringLiteral("Run in progress") });
    return false;
}

bool runRaisedBy(const QWidget* window)
{
    return runInHand && window && runInHand->window() == window;
}

void requestRunStop()
{
    if (runInHand)
        runInHand->requestStop();
}

void yieldNow()
{
    QCoreApplication::processEvents();
}

} // namespace forms
