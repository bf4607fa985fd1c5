// List and combo boxes: items, item data, sorted insertion, and Click only on a change of
// the chosen item.
#include "platform/ui/ComboBox.h"
#include "platform/ui/ListBox.h"

#include <gtest/gtest.h>

namespace {

using namespace platform::ui;

TEST(ListBoxItems, SortedInsertionItemDataAndClicks)
{
    ListBox list;
    int clicks = 0;
    QObject::connect(&list, &ListBox::Click, [&] { ++clicks; });
    list.setSorted(true);
    // The item data is the count after each insertion, so it records the order of adding: pluto 1,
    // Ceres 2, mars 3, apollo 4. NewIndex has to be read right after AddItem, since sorting
    // decides where the item lands.
    for (const char* name : { "pluto", "Ceres", "mars", "apollo" }) {
        list.AddItem(QString::fromLatin1(name));
        list.setItemData(list.NewIndex(), long(list.ListCount()));
    }
    // Sorting ignores case: by character code the capital C would put Ceres before apollo.
    EXPECT_EQ(list.List(0), QStringLiteral("apollo"));
    EXPECT_EQ(list.List(1), QStringLiteral("Ceres"));
    EXPECT_EQ(list.List(3), QStringLiteral("pluto"));
    EXPECT_EQ(list.ItemData(3), 1) << "item data follows its item";
    EXPECT_EQ(list.ItemData(0), 4);
    EXPECT_EQ(list.ListIndex(), -1);
    EXPECT_EQ(clicks, 0) << "adding items chooses none";
    list.setListIndex(2);
    // Choosing the item that is already chosen must not raise Click again.
    list.setListIndex(2);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(list.Text(), QStringLiteral("mars"));
    list.RemoveItem(0);
    EXPECT_EQ(list.ListCount(), 3);
    list.Clear();
    EXPECT_EQ(list.ListCount(), 0);
    EXPECT_EQ(list.Text(), QString());

    // Many items in one go: the order AddItem gives one by one, equal letters in the order
    // added, on an empty list and on one that holds items already.
    const QStringList many { "mars", "Venus", "ceres", "MARS", "apollo", "venus", "Mars", "", "ceres" };
    // Builds the same list twice, item by item in `one` and in a single call in `all`. The strings
    // are compared exactly, so mars, MARS and Mars, which sort as equals, show whether both ways
    // keep them in the order added.
    for (bool filled : { false, true }) {
        ListBox one, all;
        one.setSorted(true);
        all.setSorted(true);
        if (filled) {
            one.AddItem(QStringLiteral("Juno"));
            all.AddItem(QStringLiteral("Juno"));
        }
        for (const QString& item : many)
            one.AddItem(item);
        all.AddItems(many);
        // Fatal, because the loop below reads both lists by the indexes of one.
        ASSERT_EQ(all.ListCount(), one.ListCount());
        for (int i = 0; i < one.ListCount(); ++i)
            EXPECT_EQ(all.List(i), one.List(i)) << i;
    }

    ListBox plain;
    plain.AddItem(QStringLiteral("b"));
    plain.AddItem(QStringLiteral("a"));
    // An explicit index inserts before the item there: b, a becomes c, b, a.
    plain.AddItem(QStringLiteral("c"), 0);
    EXPECT_EQ(plain.List(0), QStringLiteral("c"));
    EXPECT_EQ(plain.List(2), QStringLiteral("a"));
    plain.setMultiSelect(true);
    plain.setSelected(0, true);
    // With multiple selection on, choosing item 2 keeps item 0 selected and leaves item 1 between
    // them alone.
    plain.setSelected(2, true);
    EXPECT_EQ(plain.SelCount(), 2);
    EXPECT_TRUE(plain.Selected(2));
    EXPECT_FALSE(plain.Selected(1));
}

TEST(ComboBoxItems, ChoosingRunsClickOnlyOnAChange)
{
    ComboBox combo;
    int clicks = 0;
    QObject::connect(&combo, &ComboBox::Click, [&] { ++clicks; });
    combo.AddItem(QStringLiteral("Placidus"));
    combo.AddItem(QStringLiteral("Koch"));
    combo.setItemData(1, 7);
    EXPECT_EQ(combo.ListIndex(), -1);
    EXPECT_EQ(clicks, 0);
    combo.setListIndex(1);
    combo.setListIndex(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(combo.Text(), QStringLiteral("Koch"));
    EXPECT_EQ(combo.ItemData(1), 7);
    // Setting the text to an item's name, in any case, chooses that item. The index moves from 1
    // to 0, so this counts as a change and raises the second Click.
    combo.setText(QStringLiteral("placidus"));
    EXPECT_EQ(combo.ListIndex(), 0);
    EXPECT_EQ(clicks, 2);
}

} // namespace
