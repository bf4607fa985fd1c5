#pragma once
// The controls the windows are built from, each made by one call: named (its objectName,
// by which the test kit finds it), captioned and, when given a place, placed in twips, the
// unit the windows are laid out in (TwipsPerPixel twips to a logical pixel at every screen
// scale). A control made without a place is left to its parent's layout.
//
//   addLabel(this, "lblName", "Name", { 120, 60, 900, 255 });
//   TextBox* txtName = addTextBox(this, "txtName", { 1080, 45, 2400, 285 }, 30);
//   QMenu* houses = addMenu(menuBar, "mnuHouseSystem", "&Houses");
//   addMenuItem(houses, "mnuPlacidus", "&Placidus");
//
// An empty name leaves the control unnamed, as the windows leave their plain labels.
#include "platform/ui/Twips.h"

#include <QAction>
#include <QPushButton>
#include <QString>
#include <array>
#include <span>

class QBoxLayout;
class QGridLayout;
class QGroupBox;
class QLabel;
class QMenu;
class QMenuBar;
class QWidget;

namespace platform::ui {

class CheckBox;
class ComboBox;
class ListBox;
class OptionButton;
class PictureBox;
class RichTextBox;
class TextBox;

// A control's place in its parent in twips; TwipsGeometry's fields (Left, Top, Width, Height).
using TwipsPlace = TwipsGeometry;

// Places a control: each of its four values rounded to whole pixels on its own.
void placeTwips(QWidget* control, const TwipsPlace& place);
// The pixel rectangle of a place, as placeTwips() sets it.
QRect pixelRect(const TwipsPlace& place);

// Names and places a control made by the caller (a class the kit does not make).
template <class Control> Control* placeControl(Control* control, const QString& name, const TwipsPlace& place)
{
    if (!name.isEmpty())
        control->setObjectName(name);
    placeTwips(control, place);
    return control;
}

QLabel* addLabel(QWidget* parent, const QString& name, const QString& caption);
QLabel* addLabel(QWidget* parent, const QString& name, const QString& caption, const TwipsPlace& place);
// A command button (of the class Button, a QPushButton by default).
template <class Button = QPushButton> Button* addButton(QWidget* parent, const QString& name, const QString& caption)
{
    auto* button = new Button(caption, parent);
    if (!name.isEmpty())
        button->setObjectName(name);
    return button;
}
template <class Button = QPushButton>
Button* addButton(QWidget* parent, const QString& name, const QString& caption, const TwipsPlace& place)
{
    return placeControl(addButton<Button>(parent, name, caption), QString(), place);
}
CheckBox* addCheckBox(QWidget* parent, const QString& name, const QString& caption);
CheckBox* addCheckBox(QWidget* parent, const QString& name, const QString& caption, const TwipsPlace& place);
OptionButton* addOptionButton(QWidget* parent, const QString& name, const QString& caption);
OptionButton* addOptionButton(QWidget* parent, const QString& name, const QString& caption, const TwipsPlace& place);
// A text box holding at most maxLength characters (0: no limit), and its first text.
TextBox* addTextBox(QWidget* parent, const QString& name, int maxLength = 0, const QString& text = QString());
TextBox* addTextBox(
    QWidget* parent, const QString& name, const TwipsPlace& place, int maxLength = 0, const QString& text = QString());
// A text box for a layout, which keeps its width: at most maxLength characters (0: no
// limit), as wide as visibleChars digits or capitals in its font, its text centred when
// asked.
//   addTextBox(this, "txtSex", { .maxLength = 1, .visibleChars = 2, .centred = true });
struct TextBoxFit {
    int maxLength = 0;
    int visibleChars = 0;
    bool centred = false;
};
TextBox* addTextBox(QWidget* parent, const QString& name, const TextBoxFit& fit);
QGroupBox* addFrame(QWidget* parent, const QString& name, const QString& caption, const TwipsPlace& place);
ComboBox* addComboBox(QWidget* parent, const QString& name, const TwipsPlace& place);
ListBox* addListBox(QWidget* parent, const QString& name);
ListBox* addListBox(QWidget* parent, const QString& name, const TwipsPlace& place);
PictureBox* addPictureBox(QWidget* parent, const QString& name);
RichTextBox* addRichTextBox(QWidget* parent, const QString& name);
RichTextBox* addRichTextBox(QWidget* parent, const QString& name, const TwipsPlace& place);

// Element `index` of a control array: the elements share their name, and the windows and
// the test kit tell them apart by their property "Index".
template <class Control> Control* asElement(Control* control, int index)
{
    control->setProperty("Index", index);
    return control;
}

// The grid a window whose size follows its contents is laid out in (6 pixels between its
// columns, 4 between its rows).
QGridLayout* addFixedGrid(QWidget* window);
// The "<" and ">" buttons of a control array (elements 0 and 1), each as wide as it is
// tall and 8 pixels more, added to a row.
std::array<QPushButton*, 2> addStepButtons(QWidget* parent, const QString& name, QBoxLayout* row);

// Menus: a menu bar drawn in the window (never the platform's global bar), a menu on a bar
// or in a menu (its title item carries the name too), an item of either.
QMenuBar* addMenuBar(QWidget* window, const QString& name = QString());
QMenu* addMenu(QWidget* barOrMenu, const QString& name, const QString& caption);
QAction* addMenuItem(QWidget* barOrMenu, const QString& name, const QString& caption);
// The same, its choice running handler on receiver (a member function or a functor).
template <class Receiver, class Handler>
QAction* addMenuItem(
    QWidget* barOrMenu, const QString& name, const QString& caption, const Receiver* receiver, Handler handler)
{
    QAction* item = addMenuItem(barOrMenu, name, caption);
    QObject::connect(item, &QAction::triggered, receiver, handler);
    return item;
}

// A whole menu bar as a table, one entry per menu, item or separator line in menu order,
// its fields named:
//
//   const MenuEntry<Handler> menus[] = {
//       { .level = 0, .name = "mnuFile", .caption = "&File" },
//       { .level = 1, .name = "mnuFileOpen", .caption = "&Open", .key = "Ctrl+O", .run = &W::mnuFileOpen_Click },
//       { .level = 1, .name = "mnuSplit1", .caption = "-" },
//       { .level = 1, .name = "mnuFileSave", .caption = "&Save", .hidden = true, .disabled = true },
//   };
//
// Level 0 stands on the bar, 1 in a menu of the bar, 2 in a menu within that. An entry
// followed by a deeper one is a menu; an entry captioned "-" is a separator line. `run` is
// whatever the window does when the item is chosen (the builder only hands it back).
template <class Run> struct MenuEntry {
    int level = 0;
    const char* name = nullptr;
    const char* caption = nullptr;
    const char* key = nullptr; // shortcut, as QKeySequence reads it ("Ctrl+L", "Shift+F1")
    bool hidden = false;
    bool disabled = false;
    bool checkable = false; // carries a tick mark
    bool checked = false; // ticked at first (checkable too)
    Run run {};
};

// The design of one entry (MenuEntry without its run), as addMenuEntry() takes it.
struct MenuEntryDesign {
    int level = 0;
    const char* name = nullptr;
    const char* caption = nullptr;
    const char* key = nullptr;
    bool hidden = false, disabled = false, checkable = false, checked = false;
};

// Builds the entry on the bar or in the menus opened so far (open[level - 1] holds it; a
// menu entry opens open[level]); a menu's list is named after its entry with menuSuffix.
// Returns the entry's action: the item, the separator, or the menu's title item.
QAction* addMenuEntry(QWidget* bar, QMenu** open, const MenuEntryDesign& entry, bool isMenu, const QString& menuSuffix);

// Builds every entry of the table on the bar, then calls made(action, entry, isMenu) for
// each, in table order, for the window to connect its items.
template <class Run, class Made>
void addMenuTree(QWidget* bar, std::span<const MenuEntry<Run>> entries, Made made, const QString& menuSuffix = {})
{
    QMenu* open[3] = { nullptr, nullptr, nullptr };
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const MenuEntry<Run>& e = entries[i];
        const bool isMenu = i + 1 < entries.size() && entries[i + 1].level > e.level;
        const MenuEntryDesign design { e.level, e.name, e.caption, e.key, e.hidden, e.disabled, e.checkable,
            e.checked };
        made(addMenuEntry(bar, open, design, isMenu, menuSuffix), e, isMenu);
    }
}

} // namespace platform::ui
