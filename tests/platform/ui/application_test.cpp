// The application object: an error thrown out of an event handler stops that handler
// only, is shown once per key or mouse press, and the program goes on.
#include "platform/RuntimeError.h"
#include "platform/UiServices.h"
#include "platform/ui/Application.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// A window whose handler of one event type fails.
class FailingWindow : public QWidget {
public:
    int handled = 0;

protected:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::User) {
            ++handled;
            throw RuntimeError(errOverflow);
        }
        return QWidget::event(e);
    }
};

} // namespace

TEST(Application, AnErrorOutOfAHandlerIsShownOncePerUserActionAndTheProgramGoesOn)
{
    ASSERT_NE(dynamic_cast<ui::Application*>(QCoreApplication::instance()), nullptr);
    ui::Application::resetErrorReports();
    const UiHandlers saved = uiHandlers();
    QStringList shown;
    uiHandlers().msgBox = [&shown](const QString& prompt, int, const QString&) {
        shown << prompt;
        return int(vbOK);
    };
    FailingWindow window;
    for (int i = 0; i < 3; ++i) {
        QEvent failing(QEvent::User);
        EXPECT_NO_THROW(QCoreApplication::sendEvent(&window, &failing));
    }
    EXPECT_EQ(window.handled, 3);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0], "Run-time error 6: Overflow\r\n\r\nThe command was stopped; the program goes on.");

    // The user acts: the next failure is shown again.
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QCoreApplication::sendEvent(&window, &key);
    QEvent failing(QEvent::User);
    QCoreApplication::sendEvent(&window, &failing);
    EXPECT_EQ(shown.size(), 2);
    uiHandlers() = saved;
}
