/*
 * Makes child widgets under a given parent, which then owns them, and hands back plain pointers.
 * The overloads that take a place call the ones without it and set the geometry last, through the
 * one twips conversion in pixelRect(). The menu functions add their actions to the bar or menu
 * they are given; addMenuEntry() picks between them for one table row and relies on addMenuTree()
 * passing it the same array of open menus from entry to entry.
 */
#include "platform/ui/FormKit.h"

#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/TextBox.h"

#include <QAction>
#include <QBoxLayout>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>

namespace platform::ui {

namespace {

// Returns its argument with the type unchanged, so that it can wrap a new expression. An empty
// name skips the call and leaves the objectName as it is.
template <class Control> Control* named(Control* control, const QString& name)
{
    if (!name.isEmpty())
        control->setObjectName(name);
    return control;
}

template <class Control> Control* placed(Control* control, const TwipsPlace& place)
{
    // The empty name makes placeControl() leave alone the objectName given earlier.
    return placeControl(control, QString(), place);
}

} // namespace

QRect pixelRect(const TwipsPlace& place)
{
    // Width and height are converted as lengths, not derived from a converted right or bottom
    // edge. At 15 twips to a pixel, { 120, 60, 900, 255 } gives x 8, y 4, width 60 and height 17.
    return QRect(
        twipsToPixels(place.Left), twipsToPixels(place.Top), twipsToPixels(place.Width), twipsToPixels(place.Height));
}

void placeTwips(QWidget* control, const TwipsPlace& place)
{
    control->setGeometry(pixelRect(place));
}

QLabel* addLabel(QWidget* parent, const QString& name, const QString& caption)
{
    return named(new QLabel(caption, parent), name);
}

QLabel* addLabel(QWidget* parent, const QString& name, const QString& caption, const TwipsPlace& place)
{
    return placed(addLabel(parent, name, caption), place);
}

CheckBox* addCheckBox(QWidget* parent, const QString& name, const QString& caption)
{
    return named(new CheckBox(caption, parent), name);
}

CheckBox* addCheckBox(QWidget* parent, const QString& name, const QString& caption, const TwipsPlace& place)
{
    return placed(addCheckBox(parent, name, caption), place);
}

OptionButton* addOptionButton(QWidget* parent, const QString& name, const QString& caption)
{
    return named(new OptionButton(caption, parent), name);
}

OptionButton* addOptionButton(QWidget* parent, const QString& name, const QString& caption, const TwipsPlace& place)
{
    return placed(addOptionButton(parent, name, caption), place);
}

TextBox* addTextBox(QWidget* parent, const QString& name, int maxLength, const QString& text)
{
    auto* box = named(new TextBox(parent), name);
    // Zero or a negative value keeps the box's own limit. The limit is set before the text, so the
    // first text already meets it.
    if (maxLength > 0)
        box->setMaxLength(maxLength);
    if (!text.isEmpty())
        box->setText(text);
    return box;
}

TextBox* addTextBox(QWidget* parent, const QString& name, const TwipsPlace& place, int maxLength, const QString& text)
{
    return placed(addTextBox(parent, name, maxLength, text), place);
}

TextBox* addTextBox(QWidget* parent, const QString& name, const TextBoxFit& fit)
{
    TextBox* box = addTextBox(parent, name, fit.maxLength);
    if (fit.centred)
        box->setAlignment(Qt::AlignHCenter);
    // Measured in the font the box has at this moment; a font set later does not change the fixed
    // width. With visibleChars 2 and zeros 8 pixels wide, the box becomes 2 * 8 + 14 = 30 pixels
    // wide.
    const QFontMetrics fm(box->font());
    // The widest digits and capitals are wider than the average character.
    box->setFixedWidth(fm.horizontalAdvance(QString(fit.visibleChars, QLatin1Char('0'))) + 14);
    return box;
}

QGroupBox* addFrame(QWidget* parent, const QString& name, const QString& caption, const TwipsPlace& place)
{
    return placed(named(new QGroupBox(caption, parent), name), place);
}

ComboBox* addComboBox(QWidget* parent, const QString& name, const TwipsPlace& place)
{
    return placed(named(new ComboBox(parent), name), place);
}

ListBox* addListBox(QWidget* parent, const QString& name)
{
    return named(new ListBox(parent), name);
}

ListBox* addListBox(QWidget* parent, const QString& name, const TwipsPlace& place)
{
    return placed(addListBox(parent, name), place);
}

PictureBox* addPictureBox(QWidget* parent, const QString& name)
{
    return named(new PictureBox(parent), name);
}

RichTextBox* addRichTextBox(QWidget* parent, const QString& name)
{
    return named(new RichTextBox(parent), name);
}

RichTextBox* addRichTextBox(QWidget* parent, const QString& name, const TwipsPlace& place)
{
    return placed(addRichTextBox(parent, name), place);
}

QGridLayout* addFixedGrid(QWidget* window)
{
    auto* grid = new QGridLayout(window);
    // Ties the window to the layout's size hint: it resizes itself when its contents change, and
    // the user cannot resize it.
    grid->setSizeConstraint(QLayout::SetFixedSize);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);
    return grid;
}

std::array<QPushButton*, 2> addStepButtons(QWidget* parent, const QString& name, QBoxLayout* row)
{
    std::array<QPushButton*, 2> buttons {};
    for (int i = 0; i < 2; ++i) {
        buttons[i] = asElement(addButton(parent, name, i == 0 ? QStringLiteral("<") : QStringLiteral(">")), i);
        // The size hint is read once, in the button's current font and style: a hint 24 pixels
        // high gives a width of 32.
        buttons[i]->setFixedWidth(buttons[i]->sizeHint().height() + 8);
        row->addWidget(buttons[i]);
    }
    return buttons;
}

QMenuBar* addMenuBar(QWidget* window, const QString& name)
{
    // The bar is only made a child of the window here; putting it into a layout or a main window's
    // menu area is left to the caller.
    auto* bar = named(new QMenuBar(window), name);
    bar->setNativeMenuBar(false);
    return bar;
}

QMenu* addMenu(QWidget* barOrMenu, const QString& name, const QString& caption)
{
    auto* menu = named(new QMenu(caption, barOrMenu), name);
    menu->menuAction()->setObjectName(name);
    // Adding the action does not pass on its ownership: the title action belongs to the menu, and
    // the menu to barOrMenu.
    barOrMenu->addAction(menu->menuAction());
    return menu;
}

QAction* addMenuItem(QWidget* barOrMenu, const QString& name, const QString& caption)
{
    auto* item = named(new QAction(caption, barOrMenu), name);
    barOrMenu->addAction(item);
    return item;
}

// An entry at level n above 0 needs a menu already built at level n - 1, since open[n - 1] is used
// as its parent unchecked. For example, a menu at level 0 fills open[0], and the level 1 entries
// after it go in there.
QAction* addMenuEntry(QWidget* bar, QMenu** open, const MenuEntryDesign& e, bool isMenu, const QString& menuSuffix)
{
    const QString name = QString::fromLatin1(e.name);
    const QString caption = QString::fromLatin1(e.caption);
    QWidget* in = e.level == 0 ? bar : open[e.level - 1];
    QAction* item = nullptr;
    if (isMenu) {
        QMenu* menu = addMenu(in, name, caption);
        // Renames only the menu; its title action keeps the plain name from addMenu(), so a suffix
        // lets the two be told apart by name.
        menu->setObjectName(name + menuSuffix);
        // Replaces the previous menu of this level, so deeper entries that follow land in the
        // newest one.
        open[e.level] = menu;
        item = menu->menuAction();
    } else if (caption == QLatin1String("-")) {
        item = named(new QAction(in), name);
        item->setSeparator(true);
        in->addAction(item);
    } else {
        item = addMenuItem(in, name, caption);
    }
    if (e.key)
        item->setShortcut(QKeySequence(QString::fromLatin1(e.key)));
    if (e.checkable || e.checked) {
        item->setCheckable(true);
        item->setChecked(e.checked);
    }
    // For a menu, item is the title action, so hiding or disabling it affects the whole menu.
    item->setVisible(!e.hidden);
    item->setEnabled(!e.disabled);
    return item;
}

} // namespace platform::ui
