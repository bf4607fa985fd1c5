#pragma once
// The program's application object: a QApplication that lets no exception out of an event
// handler. A run-time error thrown while a window handles an event (a click, a key, a
// timer, a paint) would otherwise end the program; here it stops only that handler, is
// shown to the user (at most once per key or mouse press, so a window that fails on every
// repaint does not flood the screen) and the program goes on.
#include <QApplication>
#include <exception>

namespace platform::ui {

class Application : public QApplication {
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
    // Forgets that an error was shown since the last key or mouse press (the test kit
    // starts every script afresh).
    static void resetErrorReports();
};

// Shows an error that stopped a handler: "Run-time error <n>: <description>", then the
// consequence (by default that the command was stopped and the program goes on). Also for
// code that catches at its own outer edge (the start-up).
void reportStoppedHandler(const std::exception& error, const QString& consequence = QString());

} // namespace platform::ui
