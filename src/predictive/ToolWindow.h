#pragma once
// The base of this subsystem's windows: a top-level window owned by the main window and
// reached through its one default instance (forms::form<W>), whose unload steps
// (Form_Unload) run once however it goes: its close box, a command, or the menu's
// unload-and-reopen. At program exit (no main window any more) they do not run.
#include "forms/Forms.h"

#include <QWidget>

class QCloseEvent;
class QHideEvent;

namespace predictive {

class ToolWindow : public QWidget {
    Q_OBJECT
public:
    explicit ToolWindow(QWidget* owner);

protected:
    virtual void Form_Unload() { }
    // forms::unloadForm of the window's class, and the release of its default instance when
    // that is this window.
    virtual void unloadInstance() = 0;
    virtual void forgetInstance() = 0;
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    bool unloaded_ = false;
};

// W's own base: a ToolWindow, or a class derived from it (Base).
template <class W, class Base = ToolWindow> class DefaultInstanceWindow : public Base {
protected:
    using Base::Base;
    void unloadInstance() override { forms::unloadForm<W>(); }
    void forgetInstance() override
    {
        if (forms::loadedForm<W>() == static_cast<W*>(this))
            forms::formSlot<W>() = nullptr;
    }
};

} // namespace predictive
