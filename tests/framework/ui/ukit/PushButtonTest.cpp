/*
 * Checks what a push button does with its listener list when listeners join or leave, partly while
 * a click is being delivered. A click here is the Return key handed straight to the button's key
 * handler, so the listeners have run by the time click() returns. Counter tallies its calls and
 * can run a hook that changes the list in mid-pass; the tests then compare the tallies after one
 * or two clicks.
 */
#include "framework/ui/ukit/PushButton.h"

#include "support/UiTest.h"

#include <functional>
#include <vector>

// Listener lists of the toolkit's buttons, driven by the Return key.
namespace
{
struct Counter : ukit::PushButton::Listener
{
    void buttonClicked (ukit::PushButton* button) override
    {
        // Counted before the hook runs, so a listener that removes itself in the hook still has
        // that call in its tally.
        ++clicks;
        if (onClick)
            onClick (button);
    }
    int clicks = 0;
    std::function<void (ukit::PushButton*)> onClick;
};

class PushButtonListeners : public UiTest
{
protected:
    void click() { button.keyPressed (juce::KeyPress (juce::KeyPress::returnKey)); }

    ukit::PushButton button;
};
} // namespace

TEST_F (PushButtonListeners, SelfRemovingListenerIsNotCalledAgainAndTheOthersStillAre)
{
    Counter first, leaving, last;
    leaving.onClick = [&leaving] (ukit::PushButton* b) { b->removeListener (&leaving); };
    button.addListener (&first);
    button.addListener (&leaving);
    button.addListener (&last);

    click();
    click();
    EXPECT_EQ (first.clicks, 2);
    EXPECT_EQ (leaving.clicks, 1);
    EXPECT_EQ (last.clicks, 2);
}

TEST_F (PushButtonListeners, ListenerRemovedByAnEarlierOneIsSkippedInThatPass)
{
    Counter remover, removed;
    remover.onClick = [&removed] (ukit::PushButton* b) { b->removeListener (&removed); };
    // The remover has to be added first: listeners are called in the order of adding, and it must
    // act before the other's turn comes.
    button.addListener (&remover);
    button.addListener (&removed);

    click();
    EXPECT_EQ (removed.clicks, 0);
}

TEST_F (PushButtonListeners, ListenerAddedDuringAPassIsCalledFromTheNextOn)
{
    Counter adder, added;
    adder.onClick = [&adder, &added] (ukit::PushButton* b)
    {
        b->addListener (&added);
        adder.onClick = nullptr;
    };
    button.addListener (&adder);

    click();
    EXPECT_EQ (added.clicks, 0);
    click();
    EXPECT_EQ (added.clicks, 1);
}

TEST_F (PushButtonListeners, ListenerAddedTwiceIsCalledTwiceAndRemovedOnce)
{
    Counter twice;
    button.addListener (&twice);
    button.addListener (&twice);
    click();
    EXPECT_EQ (twice.clicks, 2);

    // One removal drops both entries, so the tally stays at 2 after the next click instead of
    // reaching 3.
    button.removeListener (&twice);
    click();
    EXPECT_EQ (twice.clicks, 2);
}
