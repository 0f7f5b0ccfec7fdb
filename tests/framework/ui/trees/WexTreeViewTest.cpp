/*
 * Checks that a tree view repaints when the keyboard focus enters or leaves it, but not when it
 * moves between the view and its own children, and that it fills its background with the tree
 * colour. The fixture puts the tree beside a text field that serves as the place outside; the
 * focus test opens the window, then counts repaints step by step.
 */
#include "framework/ui/trees/WexTreeView.h"
#include "support/RepaintCounter.h"
#include "support/UiTest.h"

namespace
{
struct Row : juce::TreeViewItem
{
    bool mightContainSubItems() override { return false; }
    int getItemHeight() const override { return 20; }
};

class WexTreeViewTest : public UiWindowTest
{
protected:
    WexTreeViewTest()
    {
        window.setSize (300, 200);
        root.addSubItem (new Row());
        root.addSubItem (new Row());
        tree.setRootItem (&root);
        tree.setRootItemVisible (false);
        window.addAndMakeVisible (tree);
        tree.setBounds (0, 0, 200, 200);
        window.addAndMakeVisible (field);
        field.setBounds (200, 0, 100, 24);
    }

    // The view does not own its root item, so the two are parted while both still exist.
    ~WexTreeViewTest() override { tree.setRootItem (nullptr); }

    juce::Component window;
    Row root;
    WexTreeView tree;
    juce::TextEditor field;
};
}

TEST_F (WexTreeViewTest, RepaintsWhenTheFocusEntersOrLeavesItOnly)
{
    // A focusable part of the view, as a row's own editor would be.
    juce::TextEditor inside;
    tree.addAndMakeVisible (inside);
    inside.setBounds (0, 170, 100, 24);
    openWindow (window);
    ASSERT_TRUE (focus (field));
    // Attached after the field has the focus, so the count starts at zero with the focus outside
    // the tree.
    auto& repaints = RepaintCounter::attachTo (tree);

    // The desktop tells its focus listeners asynchronously.
    const auto settle = [] { pumpUntil ([] { return false; }, 100); };
    ASSERT_TRUE (focus (tree));
    settle();
    EXPECT_EQ (repaints.count, 1);
    ASSERT_TRUE (focus (inside));
    settle();
    EXPECT_EQ (repaints.count, 1) << "the focus stays within the view";
    ASSERT_TRUE (focus (field));
    settle();
    EXPECT_EQ (repaints.count, 2);
}

TEST_F (WexTreeViewTest, FillsWithTheTreeBackgroundColour)
{
    tree.setColour (juce::TreeView::backgroundColourId, juce::Colour (0xff123456));
    // The two visible rows take 40 px, so y = 150 shows bare background.
    EXPECT_TRUE (coloursNear (paint (tree).getPixelAt (100, 150), juce::Colour (0xff123456)));
}
