#pragma once
// What every window of the databases shares: an owned top-level window reached through
// its one default instance (forms::form<W>), whose close box unloads it and whose
// Form_Unload runs once when it is unloaded (closed, replaced by a fresh load, or unloaded
// by another window); window placement in twips relative to the main window; and the
// text boxes, labels and buttons the windows are laid out from (sized by their fonts, so
// no text is clipped).
#include "forms/Forms.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Twips.h"

#include <QCloseEvent>
#include <QHideEvent>
#include <QWidget>
#include <array>
#include <utility>

class QBoxLayout;
class QGridLayout;
class QLabel;
class QPushButton;

namespace platform::ui {
class ListBox;
}

namespace database {

// W is the window class; Base a QWidget class holding what a family of windows shares.
template <class W, class Base = QWidget> class DatabaseWindow : public Base {
public:
    template <class... Args>
    explicit DatabaseWindow(QWidget* owner, Args&&... args)
        : Base(owner, std::forward<Args>(args)...)
    {
        this->setWindowFlags(forms::OwnedWindowFlags); // before anything shows it
    }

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
// stored (blank-padded), with the hourglass and the list's repainting off; the records are
// read into a record of their own, so the shown record stays current.
void fillNameList(platform::ui::ListBox* list);

// The main window's geometry in twips (zeros before start-up).
platform::ui::TwipsGeometry mainWindowTwips();
// Moves a window so that its frame's top-left corner is at (left, top) twips.
void placeTwips(QWidget* window, int left, int top);

// The database windows' fields and commands, made through the form kit for their layouts.
// A text box: objectName `name` (and property "Index" for an element of a control array),
// at most maxLength characters (0: no limit), wide enough for visibleChars average
// characters, centred when asked.
platform::ui::TextBox* newTextBox(
    QWidget* parent, const QString& name, int maxLength, int visibleChars, bool centred = false, int index = -1);
// A command button that Enter does not press (the windows' own handlers take Enter).
QPushButton* newButton(QWidget* parent, const QString& name, const QString& caption, int index = -1);
// The "<" and ">" buttons (control array cmdPreviousNext, index 0 and 1) added to a row.
void addStepButtons(QWidget* window, QBoxLayout* row, std::array<QPushButton*, 2>& buttons);
// A grid layout for a window whose size follows its contents.
QGridLayout* newFixedGrid(QWidget* window);

} // namespace database
