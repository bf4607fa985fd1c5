#pragma once
// What every window of the databases shares: an owned top-level window reached through
// its one default instance (forms::form<W>), whose close box unloads it and whose
// Form_Unload runs once when it is unloaded (closed, replaced by a fresh load, or unloaded
// by another window); and window placement in twips relative to the main window. The
// windows' controls come from the form kit (platform/ui/FormKit.h), sized by their fonts
// for the windows' layouts, so no text is clipped.
#include "forms/Forms.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Twips.h"

#include <QCloseEvent>
#include <QHideEvent>
#include <QWidget>
#include <array>
#include <utility>

namespace platform::ui {
class ListBox;
}

namespace database {

// W is the window class; Base a QWidget class holding what a family of windows shares.
template <class W, class Base = QWidget> class DatabaseWindow : public Base {
public:
    // Made an owned window from the start (Base takes the owner and the window flags first).
    template <class... Args>
    explicit DatabaseWindow(QWidget* owner, Args&&... args)
        : Base(owner, forms::OwnedWindowFlags, std::forward<Args>(args)...)
    { }

    // Unloads the window (its Form_Unload runs); safe from its own handlers.
    static void unload() { forms::unloadForm<W>(); }

protected:
    virtual void Form_Unload() { }

    void closeEvent(QCloseEvent* event) override
    {
        event->ignore();
        forms::unloadForm<W>();
    }
    void hideEvent(QHideEvent* event) override
    {
        Base::hideEvent(event);
        // An unloaded window has left its slot before it is hidden.
        if (!unloaded_ && !event->spontaneous() && !isCurrent()) {
            unloaded_ = true;
            Form_Unload();
        }
    }
    // True while no other instance has taken this one's place (or none is loaded).
    bool isCurrent() const
    {
        const QWidget* loaded = forms::loadedForm<W>();
        return loaded == this;
    }

private:
    bool unloaded_ = false;
};

// Fills a sorted name list with the PrimaryName of every record of the open database as
// stored (blank-padded), with the hourglass and the list's repainting off. Only the name
// field of each record is read (PrimaryNameScan), so the shown record stays current.
void fillNameList(platform::ui::ListBox* list);

// The main window's geometry in twips (zeros before start-up).
platform::ui::TwipsGeometry mainWindowTwips();

} // namespace database
