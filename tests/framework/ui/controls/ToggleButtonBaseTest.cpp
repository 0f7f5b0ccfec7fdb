/*
 * Checks when a two-state button changes its parameter and how that reaches the undo history. The
 * fixture binds a switch to parameter 1 and opens it in a window; clicks go through the window,
 * while some tests dispatch values straight to the host's listeners to see how the button reads
 * them. The last test adds two radio buttons on the same parameter.
 */
#include "framework/ui/controls/RadioButtonBase.h"
#include "framework/ui/controls/ToggleButtonBase.h"

#include "ControlHost.h"
#include "support/UiTest.h"

namespace
{
constexpr int mode = 1;
const juce::Point<float> inside { 10.0f, 8.0f };

struct Switch : ToggleButtonBase
{
    Switch() { setSize (34, 16); }
};

struct Radio : RadioButtonBase
{
    Radio() { setSize (34, 16); }
};

class SwitchTest : public UiWindowTest
{
protected:
    void SetUp() override
    {
        UiWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        content.setSize (120, 40);
        button = host.build (std::make_unique<Switch>(), { mode }, &content);
        openWindow (content);
    }

    ControlHost host;
    juce::Component content;
    std::unique_ptr<Switch> button;
};
} // namespace

TEST_F (SwitchTest, ClickTurnsItOnAsOneUndoableAction)
{
    mouseDown (inside);
    EXPECT_TRUE (button->isDown());
    // The press only shows the button as down; the parameter waits for the release.
    EXPECT_FLOAT_EQ (host.value (mode), 0.0f);
    mouseUp (inside);

    EXPECT_TRUE (button->getState());
    EXPECT_FLOAT_EQ (host.value (mode), 1.0f);
    EXPECT_EQ (host.undoEntries(), 1);
    host.history().undo();
    EXPECT_FLOAT_EQ (host.value (mode), 0.0f);
}

TEST_F (SwitchTest, ReleaseOutsideChangesNothing)
{
    mouseDown (inside);
    // Outside the 34 by 16 button but still within the 120 by 40 window content.
    dragTo (peer(), { 100.0f, 30.0f });
    mouseUp ({ 100.0f, 30.0f });

    EXPECT_FALSE (button->getState());
    EXPECT_FLOAT_EQ (host.value (mode), 0.0f);
}

TEST_F (SwitchTest, CtrlPressGivesTheDefaultAtOnceAndTheReleaseNothingMore)
{
    // Turned on first, because the default is 0 and the press would otherwise change nothing that
    // can be seen.
    host.setFromOutside (mode, 1.0f);
    ASSERT_TRUE (button->getState());
    {
        const HeldKeys keys (juce::ModifierKeys::ctrlModifier);
        mouseDown (inside);
        EXPECT_FALSE (button->getState());
        EXPECT_FLOAT_EQ (host.value (mode), 0.0f);
        // Ctrl is still held here. If the release toggled as well, the switch would be on again.
        mouseUp (inside);
    }
    EXPECT_FALSE (button->getState());
    EXPECT_EQ (host.undoEntries(), 1);
}

TEST_F (SwitchTest, OnFromHalfUp)
{
    // The limit belongs to the on side: 0.5 is on, 0.49 is off. The values then alternate, so the
    // button has to follow in both directions.
    for (const auto& [value, on] : { std::pair { 0.49f, false }, { 0.5f, true }, { 0.0f, false }, { 1.0f, true } })
    {
        host.listeners.dispatch (mode, value);
        EXPECT_EQ (button->getState(), on) << value;
    }
}

TEST_F (SwitchTest, RightButtonNeitherPressesNorClicks)
{
    mouseDown (inside, Source::mouse, juce::ModifierKeys::rightButtonModifier);
    EXPECT_FALSE (button->isDown());
    mouseUp (inside);
    EXPECT_FALSE (button->getState());
    EXPECT_FALSE (host.history().canUndo());
}

TEST_F (SwitchTest, TwoQuickClicksLeaveOneEntryUndoingToTheFirstState)
{
    click (inside);
    click (inside);
    EXPECT_FALSE (button->getState());
    // The value went 0, 1, 0 and is back at the start before the undo, so it is this count that
    // shows the two clicks were joined.
    EXPECT_EQ (host.undoEntries(), 1);
    host.history().undo();
    EXPECT_FLOAT_EQ (host.value (mode), 0.0f);
}

TEST_F (SwitchTest, ActingOnPressChangesAtThePress)
{
    button->setTriggerOnPress (true);
    mouseDown (inside);
    EXPECT_FLOAT_EQ (host.value (mode), 1.0f);
    // A second toggle at the release would bring the value back to 0.
    mouseUp (inside);
    EXPECT_FLOAT_EQ (host.value (mode), 1.0f);
    EXPECT_EQ (host.undoEntries(), 1);
}

TEST_F (SwitchTest, RadiosSelectTheirOwnOptionAndDoNotMeld)
{
    auto off = host.build (std::make_unique<Radio>(), { mode }, &content, { 40, 0 });
    auto on = host.build (std::make_unique<Radio>(), { mode }, &content, { 80, 0 });
    // On one parameter, a click on the first radio must give 0 and a click on the second 1.
    off->setOption (0, 1);
    on->setOption (1, 1);

    click ({ 90.0f, 8.0f });
    EXPECT_FLOAT_EQ (host.value (mode), 1.0f);
    // Reports the new value to the controls explicitly, so that both radios have heard it before
    // their selection is read.
    host.listeners.dispatch (mode, 1.0f);
    EXPECT_TRUE (on->isSelected());
    EXPECT_FALSE (off->isSelected());

    click ({ 50.0f, 8.0f });
    EXPECT_FLOAT_EQ (host.value (mode), 0.0f);
    // Two quick clicks on one switch share an entry; clicks on two different radios must leave one
    // each.
    EXPECT_EQ (host.undoEntries(), 2);
}
