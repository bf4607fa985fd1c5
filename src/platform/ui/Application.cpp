/*
 * Turns exceptions that escape from event handlers into a message box. Application::notify wraps
 * the delivery of events and passes what it catches to reportStoppedHandler. Two static flags
 * shared by both limit the reports: one is set while a box is open, the other from a report until
 * the next key or mouse press.
 */
#include "platform/ui/Application.h"

#include "platform/RuntimeError.h"
#include "platform/UiServices.h"

namespace platform::ui {
namespace {

bool& shownSinceUserAction()
{
    static bool shown = false;
    return shown;
}

bool& reporting()
{
    static bool active = false;
    return active;
}

} // namespace

Application::Application(int& argc, char** argv)
    : QApplication(argc, argv)
{ }

bool Application::notify(QObject* receiver, QEvent* event)
{
    // The flag is cleared before the event is delivered, so an error caused by this very press is
    // reported.
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        shownSinceUserAction() = false;
        break;
    default:
        break;
    }
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        reportStoppedHandler(error);
    } catch (...) {
        reportStoppedHandler(std::runtime_error("unknown error"));
    }
    return false;
}

void Application::resetErrorReports()
{
    shownSinceUserAction() = false;
}

void reportStoppedHandler(const std::exception& error, const QString& consequence)
{
    // The message box runs its own event loop: a window that fails again while it is up
    // (or until the user acts again) is not reported a second time.
    if (reporting() || shownSinceUserAction())
        return;
    const auto* runtime = dynamic_cast<const RuntimeError*>(&error);
    const QString what = runtime
        ? QStringLiteral("Run-time error %1: %2").arg(runtime->number()).arg(runtime->description())
        : QStringLiteral("Error: %1").arg(QString::fromLocal8Bit(error.what()));
    // Both flags are set before MsgBox, whose event loop can lead back here. A click in the box
    // clears shownSinceUserAction through notify, so reporting is what keeps a second box from
    // opening meanwhile.
    reporting() = true;
    shownSinceUserAction() = true;
    MsgBox(what + QStringLiteral("\r\n\r\n")
            + (consequence.isEmpty() ? QStringLiteral("The command was stopped; the program goes on.") : consequence),
        vbExclamation);
    reporting() = false;
}

} // namespace platform::ui
