// The form kit's builders as the windows rely on them: a menu table becomes the nested
// menus of a bar with each entry's name, key and design state, and the window is handed
// each entry's action to connect.
#include "platform/ui/FormKit.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

using platform::ui::MenuEntry;

// A separator's name gets a leading "|", so comparing one list checks both the order of the
// entries and which of them became separators.
QStringList namesOf(const QList<QAction*>& actions)
{
    QStringList names;
    for (const QAction* a : actions)
        names << (a->isSeparator() ? QStringLiteral("|") + a->objectName() : a->objectName());
    return names;
}

TEST(MenuTree, NestsTheTableByLevelWithEachEntrysDesign)
{
    // clang-format off
    const MenuEntry<int> table[] = {
        { .level = 0, .name = "mnuFile", .caption = "&File" },
        { .level = 1, .name = "mnuOpen", .caption = "&Open", .key = "Ctrl+O", .run = 1 },
        { .level = 1, .name = "mnuSplit1", .caption = "-" },
        { .level = 1, .name = "mnuRecent", .caption = "Recent" },
        { .level = 2, .name = "mnuRecent1", .caption = "One", .checkable = true, .run = 2 },
        { .level = 2, .name = "mnuRecent2", .caption = "Two", .checked = true, .run = 3 },
        { .level = 1, .name = "mnuSave", .caption = "&Save", .hidden = true, .disabled = true },
        { .level = 0, .name = "mnuView", .caption = "View", .disabled = true },
        { .level = 1, .name = "mnuZoom", .caption = "Zoom", .key = "Shift+F1", .run = 4 },
        { .level = 0, .name = "mnuHelp", .caption = "Help", .run = 5 },
    };
    // clang-format on
    QWidget window;
    QMenuBar* bar = platform::ui::addMenuBar(&window);
    QStringList made;
    platform::ui::addMenuTree<int>(
        bar, table,
        [&made](QAction* a, const MenuEntry<int>& e, bool isMenu) {
            // The action already carries its table name when the callback runs, so a window can
            // rely on it while connecting.
            EXPECT_EQ(a->objectName(), QLatin1String(e.name));
            // Each call is recorded as name, run value and an "m" for a menu: "mnuOpen:1" is an
            // item with run 1, "mnuFile:0m" a menu whose row gave no run value.
            made << QStringLiteral("%1:%2%3").arg(a->objectName()).arg(e.run).arg(isMenu ? "m" : "");
        },
        QStringLiteral("_items"));

    // The calls follow the table's order, a menu before its own entries, and separators are
    // reported too.
    EXPECT_EQ(made,
        (QStringList { "mnuFile:0m", "mnuOpen:1", "mnuSplit1:0", "mnuRecent:0m", "mnuRecent1:2", "mnuRecent2:3",
            "mnuSave:0", "mnuView:0m", "mnuZoom:4", "mnuHelp:5" }));
    EXPECT_EQ(namesOf(bar->actions()), (QStringList { "mnuFile", "mnuView", "mnuHelp" }));
    // The suffix passed above goes on the menu's object name only, while its title action keeps
    // the plain table name.
    const auto* file = bar->findChild<QMenu*>(QStringLiteral("mnuFile_items"));
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->title(), QStringLiteral("&File"));
    // The hidden mnuSave still holds its place in the action list, and the level 2 entries do not
    // leak into this menu.
    EXPECT_EQ(namesOf(file->actions()), (QStringList { "mnuOpen", "|mnuSplit1", "mnuRecent", "mnuSave" }));
    const auto* recent = bar->findChild<QMenu*>(QStringLiteral("mnuRecent_items"));
    ASSERT_NE(recent, nullptr);
    // A submenu is a QObject child of the menu around it, so Qt deletes it together with that
    // menu.
    EXPECT_EQ(recent->parent(), file);
    EXPECT_EQ(namesOf(recent->actions()), (QStringList { "mnuRecent1", "mnuRecent2" }));
    EXPECT_EQ(bar->actions()[2]->menu(), nullptr) << "a bar entry without items is an item of the bar";

    // findChild searches at every depth, so entries of nested menus are found from the bar as
    // well.
    const auto item = [bar](const char* name) { return bar->findChild<QAction*>(QLatin1String(name)); };
    EXPECT_EQ(item("mnuOpen")->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
    EXPECT_EQ(item("mnuZoom")->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_F1));
    EXPECT_TRUE(item("mnuRecent1")->isCheckable());
    EXPECT_FALSE(item("mnuRecent1")->isChecked());
    // The row for mnuRecent2 sets only the checked flag, so the builder has to derive checkable
    // from it.
    EXPECT_TRUE(item("mnuRecent2")->isCheckable()) << "a ticked item carries a tick mark";
    EXPECT_TRUE(item("mnuRecent2")->isChecked());
    EXPECT_FALSE(item("mnuOpen")->isCheckable());
    // QAction reports its own visibility flag here, so the window need not be shown for this
    // check.
    EXPECT_FALSE(item("mnuSave")->isVisible());
    EXPECT_FALSE(item("mnuSave")->isEnabled());
    EXPECT_TRUE(item("mnuOpen")->isVisible());
    EXPECT_FALSE(item("mnuView")->isEnabled()) << "a menu's design state is its title item's";
    EXPECT_EQ(item("mnuView")->menu()->objectName(), QStringLiteral("mnuView_items"));
}

} // namespace
