/*
 * Checks the row layout mainly through a table of cases: each names an area, a direction, a list
 * of items and the bounds every item must end up with. One parameterised test builds a plain
 * component for each item, lays them out and compares, so a new rule usually needs just another
 * table entry. Separate tests cover the order of insertion, a component deleted before the layout,
 * and the component that lays out its row whenever it is resized.
 */
#include "framework/ui/layout/RowLayout.h"
#include "framework/ui/layout/RowLayoutComp.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace
{
using Item = RowLayout::Item;
using Bounds = juce::Rectangle<int>;
const Bounds hidden;

// The test reads items and expected bounds by the same index, so both lists need the same length.
struct Case
{
    const char* name;
    Bounds area;
    bool vertical;
    std::vector<Item> items;
    std::vector<Bounds> expected; // empty: hidden
};

// The first number is the size along the layout's direction: in a column, start (40) becomes 40
// high and 20 wide.
Item start (int width, int height = 20)
{
    return Item (width, height);
}
Item atEnd (int width)
{
    return Item (width, 20).setAlignEnd (true);
}
Item stretching (int width)
{
    return Item (width, 20).setStretch (true);
}

// The default margins show in the first case: 4 at the area's edge and 6 between items, so x is 4,
// then 4 + 40 + 6 = 50, then 96. Across the row an item is centred, (30 - 20) / 2 = 5. In the
// second case the third item would end at 136, beyond 120, but one of 10 fits at 96. With margins
// of 6 and 10 facing each other, the larger one counts: 44 + 10 = 54. End items are placed from
// the far edge, 150 - 4 - 30 = 116, so an earlier one leaves a stretching item 116 - 6 - 4 = 106.
const std::vector<Case> cases = {
    { "three start items",
      { 0, 0, 150, 30 },
      false,
      { start (40), start (40), start (40) },
      { { 4, 5, 40, 20 }, { 50, 5, 40, 20 }, { 96, 5, 40, 20 } } },
    { "the third does not fit but a later small one does",
      { 0, 0, 120, 30 },
      false,
      { start (40), start (40), start (40), start (10) },
      { { 4, 5, 40, 20 }, { 50, 5, 40, 20 }, hidden, { 96, 5, 10, 20 } } },
    { "facing margins collapse to the larger",
      { 0, 0, 150, 30 },
      false,
      { start (40).setMarginAfter (6), start (40).setMarginBefore (10) },
      { { 4, 5, 40, 20 }, { 54, 5, 40, 20 } } },
    { "a stretching item ends where an earlier end item's margin begins",
      { 0, 0, 150, 30 },
      false,
      { atEnd (30), stretching (0) },
      { { 116, 5, 30, 20 }, { 4, 5, 106, 20 } } },
    { "an end item after a stretching one is hidden",
      { 0, 0, 150, 30 },
      false,
      { stretching (0), atEnd (30) },
      { { 4, 5, 142, 20 }, hidden } },
    { "end items stack leftwards in order",
      { 0, 0, 150, 30 },
      false,
      { atEnd (30), atEnd (20).setMarginAfter (10) },
      { { 116, 5, 30, 20 }, { 86, 5, 20, 20 } } },
    { "an invisible item is hidden and takes no room",
      { 0, 0, 150, 30 },
      false,
      { start (40), start (40).setVisible (false).setMarginBefore (30), start (40) },
      { { 4, 5, 40, 20 }, hidden, { 50, 5, 40, 20 } } },
    { "a full-height item and a cross offset are in the parent's coordinates",
      { 10, 20, 150, 30 },
      false,
      { start (40, -1), start (40).setHasCrossOffset (true).setCrossOffset (3), start (40, 10) },
      { { 14, 0, 40, 30 }, { 60, 3, 40, 20 }, { 106, 30, 40, 10 } } },
    { "a column exchanges the axes",
      { 0, 0, 30, 150 },
      true,
      { start (40), start (40, -1), atEnd (30) },
      { { 5, 4, 20, 40 }, { 0, 50, 30, 40 }, { 5, 116, 20, 30 } } },
};

class RowLayoutTable : public testing::TestWithParam<Case>
{
};
}

TEST_P (RowLayoutTable, PlacesShowsAndHides)
{
    const auto& c = GetParam();
    RowLayout layout;
    layout.setVertical (c.vertical);
    std::vector<std::unique_ptr<juce::Component>> components;
    for (const auto& item : c.items)
    {
        // JUCE components start invisible, so one found visible afterwards was shown by the
        // layout.
        components.push_back (std::make_unique<juce::Component>());
        layout.add (components.back().get(), item);
    }

    layout.layOut (c.area);

    for (std::size_t i = 0; i < components.size(); ++i)
    {
        SCOPED_TRACE (i);
        if (c.expected[i].isEmpty())
            EXPECT_FALSE (components[i]->isVisible());
        else
        {
            EXPECT_TRUE (components[i]->isVisible());
            EXPECT_EQ (components[i]->getBounds(), c.expected[i]);
        }
    }
}

INSTANTIATE_TEST_SUITE_P (
    Rows, RowLayoutTable, testing::ValuesIn (cases),
    [] (const testing::TestParamInfo<Case>& info)
    {
        // GoogleTest allows only letters, digits and underscores in these names, so hyphens and
        // apostrophes are dropped and spaces replaced. The results must still differ from case to
        // case.
        auto name =
            juce::String (info.param.name).retainCharacters ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ ");
        return name.replaceCharacter (' ', '_').toStdString();
    });

TEST (RowLayout, InsertGoesBeforeTheIndexAndAtTheEndForTheCount)
{
    RowLayout layout;
    juce::Component first, second, third;
    layout.add (&first, Item (40, 20));
    // Going in at 0 puts the second component before the first. Index 2 then equals the count, so
    // the third is appended.
    layout.insert (&second, Item (40, 20), 0);
    layout.insert (&third, Item (40, 20), 2);
    layout.layOut ({ 0, 0, 150, 30 });
    EXPECT_EQ (second.getX(), 4);
    EXPECT_EQ (first.getX(), 50);
    EXPECT_EQ (third.getX(), 96);
}

TEST (RowLayout, AComponentDeletedFirstIsSkipped)
{
    RowLayout layout;
    juce::Component first, last;
    auto middle = std::make_unique<juce::Component>();
    layout.add (&first, Item (40, 20));
    layout.add (middle.get(), Item (40, 20).setMarginBefore (30));
    layout.add (&last, Item (40, 20));
    // The layout still has an entry for the component, which is gone by the time it is used.
    middle.reset();

    layout.layOut ({ 0, 0, 150, 30 });

    // Neither the width of 40 nor the margin of 30 of the deleted one is left: 4 + 40 + 6 = 50.
    EXPECT_EQ (last.getBounds(), Bounds (50, 5, 40, 20));
}

TEST (RowLayoutComp, LaysItsChildrenOutOnEveryResize)
{
    RowLayoutComp row;
    juce::Component child;
    row.addChildComponent (child);
    row.getRowLayout().add (&child, Item (10, 10).setAlignEnd (true));
    row.setSize (100, 20);
    // An end item follows the right edge, 100 - 4 - 10 = 86, and 60 - 4 - 10 = 46 after the next
    // resize.
    EXPECT_EQ (child.getBounds(), Bounds (86, 5, 10, 10));
    row.setSize (60, 20);
    EXPECT_EQ (child.getBounds(), Bounds (46, 5, 10, 10));
}
