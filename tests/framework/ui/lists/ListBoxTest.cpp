/*
 * Checks how many times a wex::ListBox repaints as the keyboard focus moves between it, its
 * viewport and two components outside it. The fixture opens a window with the list and its
 * neighbours, puts the focus on one neighbour and attaches the counter last, so repaints caused by
 * opening are not counted. Each test then moves the focus, settles and reads the running count.
 */
#include "framework/ui/lists/ListBox.h"

#include "support/RepaintCounter.h"
#include "support/UiTest.h"

namespace
{
class Rows : public juce::ListBoxModel
{
public:
    int getNumRows() override { return 5; }
    void paintListBoxItem (int, juce::Graphics&, int, int, bool) override {}
};

class ListBoxFocus : public UiWindowTest
{
protected:
    // The window opens once the base has made sure there is a display.
    void SetUp() override
    {
        UiWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        content.setSize (300, 200);
        list.setBounds (0, 0, 200, 200);
        left.setBounds (210, 0, 40, 20);
        right.setBounds (210, 30, 40, 20);
        left.setWantsKeyboardFocus (true);
        right.setWantsKeyboardFocus (true);
        list.setWantsKeyboardFocus (true);
        content.addAndMakeVisible (list);
        content.addAndMakeVisible (left);
        content.addAndMakeVisible (right);
        openWindow (content);
        focus (left);
        settle();
        counter = &RepaintCounter::attachTo (list);
    }

    static void settle()
    {
        // The condition never holds, so messages are pumped until the time is up and late repaints
        // arrive before a count is read.
        pumpUntil ([] { return false; }, 50);
    }

    juce::Component content, left, right;
    Rows rows;
    // Declared after rows, so it is destroyed before the model it points to.
    wex::ListBox list { "list", &rows };
    RepaintCounter* counter = nullptr;
};

TEST_F (ListBoxFocus, RepaintsWhenItsOwnFocusFlips)
{
    focus (list);
    settle();
    EXPECT_EQ (counter->count, 1);

    focus (right);
    settle();
    // The count runs on: one repaint for gaining the focus, a second for losing it.
    EXPECT_EQ (counter->count, 2);
}

TEST_F (ListBoxFocus, IgnoresFocusMovesThatDoNotFlipIt)
{
    focus (right);
    settle();
    EXPECT_EQ (counter->count, 0) << "between two components outside the list";

    list.getViewport()->setWantsKeyboardFocus (true);
    focus (*list.getViewport());
    settle();
    // Entering the viewport may repaint the list, so the next step is measured from here, not from
    // zero.
    const auto afterEntering = counter->count;
    focus (list);
    settle();
    EXPECT_EQ (counter->count, afterEntering) << "from its viewport to the list itself";
}
} // namespace
