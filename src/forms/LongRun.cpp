#include "forms/LongRun.h"

#include "core/AppState.h"
#include "forms/Forms.h"
#include "forms/ProgressWindows.h"
#include "platform/Message.h"

#include <QCoreApplication>
#include <QWidget>

namespace forms {

namespace {

// The run in progress (none when null).
const LongRun* runInHand = nullptr;

const QString Stopped_Prompt = QStringLiteral("Stopped by user - operation only partially completed");

// A window is gone once deleted or unloaded (hidden, waiting for deletion).
bool raiserGone(const QPointer<QWidget>& w)
{
    return !w || w->property("calvorinUnloaded").toBool();
}

} // namespace

LongRun::LongRun(QWidget* window)
    : window_(window ? window : ownerWindow())
{
    if (runInHand)
        return;
    began_ = true;
    runInHand = this;
    over_.emplace(window_.data());
}

LongRun::~LongRun()
{
    if (!began_)
        return;
    closeProgress();
    core::Run.Batch_Cancelled = 0;
    runInHand = nullptr;
}

void LongRun::closeProgress()
{
    if (progress_ == RunProgress::WithCancel)
        unloadForm<frmStatus_with_Cancel>();
    else if (progress_ == RunProgress::Plain)
        unloadForm<StatusDlg>();
    progress_ = RunProgress::None;
}

void LongRun::showProgress(RunProgress kind, const QString& caption)
{
    progress_ = kind;
    core::Run.Batch_Cancelled = 0;
    if (kind == RunProgress::WithCancel) {
        frmStatus_with_Cancel* w = form<frmStatus_with_Cancel>();
        w->Picture2->Cls();
        if (!caption.isEmpty())
            w->setWindowTitle(caption);
    } else if (kind == RunProgress::Plain) {
        form<StatusDlg>()->Picture2->Cls();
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
}

bool LongRun::step()
{
    yieldAtPace();
    deleteReleasedWindows(window_.data());
    return stopWanted();
}

bool LongRun::stopWanted() const
{
    return core::Run.Batch_Cancelled == 1 || raiserGone(window_);
}

void LongRun::sayStopped()
{
    sayStopped(Stopped_Prompt, platform::vbCritical | platform::vbOKOnly);
}

void LongRun::sayStopped(const QString& prompt, int style)
{
    if (said_ || !began_)
        return;
    said_ = true;
    showProgressNow();
    platform::MsgBox(prompt, style, QStringLiteral("Operation stopped by user"));
}

bool runInProgress()
{
    return runInHand != nullptr;
}

bool runRaisedBy(const QWidget* window)
{
    return runInHand && window && runInHand->window() == window;
}

void yieldNow()
{
    QCoreApplication::processEvents();
}

} // namespace forms
