// The form kit's builders as the windows rely on them: a menu table becomes the nested
// menus of a bar with each entry's name, key and design state, and the window is handed
// each entry's action to connect; a text box fitted for a layout shows the characters it
// was fitted for.
#include "platform/ui/FormKit.h"
#include "platform/ui/TextBox.h"

#include <QAction>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

using platform::ui::MenuEntry;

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
            EXPECT_EQ(a->objectName(), QLatin1String(e.name));
            made << QStringLiteral("%1:%2%3").arg(a->objectName()).arg(e.run).arg(isMenu ? "m" : "");
        },
        QStringLiteral("_items"));

    EXPECT_EQ(made,
        (QStringList { "mnuFile:0m", "mnuOpen:1", "mnuSplit1:0", "mnuRecent:0m", "mnuRecent1:2", "mnuRecent2:3",
            "mnuSave:0", "mnuView:0m", "mnuZoom:4", "mnuHelp:5" }));
    EXPECT_EQ(namesOf(bar->actions()), (QStringList { "mnuFile", "mnuView", "mnuHelp" }));
    const auto* file = bar->findChild<QMenu*>(QStringLiteral("mnuFile_items"));
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->title(), QStringLiteral("&File"));
    EXPECT_EQ(namesOf(file->actions()), (QStringList { "mnuOpen", "|mnuSplit1", "mnuRecent", "mnuSave" }));
    const auto* recent = bar->findChild<QMenu*>(QStringLiteral("mnuRecent_items"));
    ASSERT_NE(recent, nullptr);
    EXPECT_EQ(recent->parent(), file);
    EXPECT_EQ(namesOf(recent->actions()), (QStringList { "mnuRecent1", "mnuRecent2" }));
    EXPECT_EQ(bar->actions()[2]->menu(), nullptr) << "a bar entry without items is an item of the bar";

    const auto item = [bar](const char* name) { return bar->findChild<QAction*>(QLatin1String(name)); };
    EXPECT_EQ(item("mnuOpen")->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
    EXPECT_EQ(item("mnuZoom")->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_F1));
    EXPECT_TRUE(item("mnuRecent1")->isCheckable());
    EXPECT_FALSE(item("mnuRecent1")->isChecked());
    EXPECT_TRUE(item("mnuRecent2")->isCheckable()) << "a ticked item carries a tick mark";
    EXPECT_TRUE(item("mnuRecent2")->isChecked());
    EXPECT_FALSE(item("mnuOpen")->isCheckable());
    EXPECT_FALSE(item("mnuSave")->isVisible());
    EXPECT_FALSE(item("mnuSave")->isEnabled());
    EXPECT_TRUE(item("mnuOpen")->isVisible());
    EXPECT_FALSE(item("mnuView")->isEnabled()) << "a menu's design state is its title item's";
    EXPECT_EQ(item("mnuView")->menu()->objectName(), QStringLiteral("mnuView_items"));
}

// A box fitted for n characters holds n of the widest digits within its text area, at
// every font size, and keeps that width in a layout that would stretch it.
TEST(FittedTextBox, ShowsTheCharactersItIsFittedForInAnyFont)
{
    for (const double points : { 7.0, 9.0, 14.0 }) {
        QWidget window;
        QFont font = window.font();
        font.setPointSizeF(points);
        window.setFont(font);
        auto* row = new QHBoxLayout(&window);
        for (const int n : { 1, 5, 22 }) {
            platform::ui::TextBox* box = platform::ui::addTextBox(
                &window, QStringLiteral("txtField"), { .maxLength = n, .visibleChars = n, .centred = n == 5 });
            row->addWidget(box);
            box->setText(QString(n, QLatin1Char('8')));
            EXPECT_EQ(box->text().size(), n);
            const int text = QFontMetrics(box->font()).horizontalAdvance(box->text());
            // The text area: the box less its frame and the line edit's own margins.
            const int room = box->width() - 2 * box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) - 4;
            EXPECT_LE(text, room) << n << " characters at " << points << " points";
            EXPECT_EQ(box->minimumWidth(), box->maximumWidth()) << "a layout keeps the width";
        }
        window.resize(2000, 100);
        window.show();
        for (auto* box : window.findChildren<platform::ui::TextBox*>())
            EXPECT_EQ(box->width(), box->minimumWidth());
    }
}

} // namespace
