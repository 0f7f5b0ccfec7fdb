/*
 * Drives a rotary knob with window events and checks the value, the gesture counts and the undo
 * history that result. The fixture binds a WexRotary to parameter 0 of a ControlHost, starts it at
 * 0.2 and opens it in a window; the tests then send presses, drags, touches, wheel turns and keys,
 * and read the outcome back from the host. The counters on host.changer show whether gestures open
 * and close in balance. Snapping and stepping are checked apart from this, by calling constrain on
 * a bare knob without a window.
 */
#include "framework/ui/controls/WexRotary.h"

#include "ControlHost.h"
#include "support/UiTest.h"

#include <optional>

namespace
{
constexpr int mix = 0;
const juce::Point<float> knobCentre { 24.0f, 24.0f };
// Centre of the value text that makeKnob lays out: y = 58 + 10 / 2 = 63, below the knob area,
// which ends at 48.
const juce::Point<float> valueText { 24.0f, 63.0f };

std::unique_ptr<WexRotary> makeKnob()
{
    auto knob = std::make_unique<WexRotary>();
    knob->setSize (48, 70);
    knob->setKnobBounds ({ 0, 0, 48, 48 });
    knob->setValueTextBounds ({ 0, 58, 48, 10 });
    return knob;
}

class RotaryTest : public UiWindowTest
{
protected:
    void SetUp() override
    {
        UiWindowTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that call, so it has to be
        // checked here before a window is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Set before the knob is built, so 0.2 is the starting value that the undo checks must
        // come back to.
        host.setFromOutside (mix, 0.2f);
        content.setSize (48, 70);
        knob = host.build (makeKnob(), { mix }, &content);
        openWindow (content);
    }

    // Moves in equal parts from press to release: event i lands at i / events of the way, so 40 to
    // 0 in 40 events is one pixel each. The last move already reaches toY, and the release adds no
    // travel.
    void drag (float fromY, float toY, int events)
    {
        mouseDown ({ knobCentre.x, fromY });
        for (int i = 1; i <= events; ++i)
            dragTo (peer(), { knobCentre.x, fromY + (toY - fromY) * float (i) / float (events) });
        mouseUp ({ knobCentre.x, toY });
    }

    // Members are destroyed from the last up, so the knob goes before the component it sits in and
    // before the host it is bound to.
    ControlHost host;
    juce::Component content;
    std::unique_ptr<WexRotary> knob;
};
} // namespace

TEST (RotaryConstrain, StepsAndSnapModes)
{
    juce::ScopedJuceInitialiser_GUI gui;
    struct Case
    {
        // Empty means a continuous knob. A count of 19 gives 18 intervals, so the allowed
        // positions are n / 18.
        std::optional<int> steps;
        int snapMode;
        std::vector<float> snapValues;
        float position;
        bool fine;
        float expected;
    };
    // Mode 1 goes to the nearest snap value however far it is: 0.6 is 0.15 from 0.75 and 0.35 from
    // 0.25, so it becomes 0.75. Mode 2 pulls only from close by: 0.51 goes to 0.5, while 0.53
    // stays. Fine movement turns snapping off but not the steps. In the row with both, 0.89 * 18 =
    // 16.02 rounds to step 16, although 0.9 is just as near.
    const std::vector<Case> cases {
        { 19, 0, {}, 0.5f, false, 9.0f / 18.0f },
        { 19, 0, {}, 0.5f, true, 9.0f / 18.0f },
        { 19, 0, {}, 1.0f, false, 1.0f },
        { 19, 2, { 0.9f }, 0.89f, false, 16.0f / 18.0f }, // steps win over snapping
        { {}, 1, { 0.25f, 0.75f }, 0.5f, false, 0.25f },  // a tie goes low
        { {}, 1, { 0.25f, 0.75f }, 0.6f, false, 0.75f },
        { {}, 1, { 0.25f, 0.75f }, 0.05f, false, 0.25f },
        { {}, 1, { 0.25f, 0.75f }, 0.95f, false, 0.75f },
        { {}, 1, { 0.25f, 0.75f }, 0.6f, true, 0.6f },
        { {}, 2, { 0.5f }, 0.51f, false, 0.5f },
        { {}, 2, { 0.5f }, 0.53f, false, 0.53f },
        { {}, 2, { 0.5f }, 0.51f, true, 0.51f },
        { {}, 2, { 0.2f, 0.21f }, 0.205f, false, 0.2f }, // the first in list order
        { {}, 2, {}, 0.51f, false, 0.51f },
    };
    for (const auto& c : cases)
    {
        WexRotary knob;
        knob.setSteps (c.steps);
        knob.setSnapMode (c.snapMode);
        for (const auto value : c.snapValues)
            knob.addSnapValue (value);
        EXPECT_FLOAT_EQ (knob.constrain (c.position, c.fine), c.expected)
            << "steps " << c.steps.value_or (0) << ", mode " << c.snapMode << ", at " << c.position
            << (c.fine ? " with Shift" : "");
    }
}

TEST_F (RotaryTest, DragFactorsWithAndWithoutShift)
{
    struct Case
    {
        const char* kind;
        int pixels;
        bool shift;
        float expected;
    };
    // From 0.5: 0.0075 per pixel, with Shift 0.0005 stepped or snapping and
    // 0.0001 continuous. The 19-step knob sits at 9/18 = 0.5.
    const std::vector<Case> cases {
        { "continuous", 10, false, 0.575f },  { "continuous", 10, true, 0.501f },   { "snapping", 10, false, 0.575f },
        { "snapping", 10, true, 0.505f },     { "stepped", 10, false, 10.0f / 18 }, { "stepped", 10, true, 9.0f / 18 },
        { "stepped", 150, true, 10.0f / 18 }, { "continuous", 133, false, 1.0f },
    };
    for (const auto& c : cases)
    {
        // One knob serves all rows, so the steps and snap mode of the row before are cleared
        // first.
        knob->setSteps ({});
        knob->setSnapMode (0);
        if (juce::String (c.kind) == "snapping")
        {
            knob->setSnapMode (2);
            // Far from the 0.5 to 0.575 these drags cover, so the row measures the drag factor of
            // a snapping knob without being pulled to the value.
            knob->addSnapValue (0.95f);
        }
        host.setFromOutside (mix, 0.5f);
        knob->setSteps (juce::String (c.kind) == "stepped" ? std::optional<int> (19) : std::nullopt);

        const HeldKeys keys (c.shift ? juce::ModifierKeys::shiftModifier : 0);
        // One event per pixel makes the stepped rows strict: with Shift a pixel adds 0.0005, far
        // less than a step of 1/18. The 150 pixels reach 10/18 only if the unrounded position adds
        // up over the drag (0.5 + 0.075 = 0.575, times 18 is 10.35). Starting each event from the
        // rounded value would stay at 9/18.
        drag (40.0f, 40.0f - float (c.pixels), c.pixels);
        EXPECT_NEAR (knob->getValue(), c.expected, 1e-4f) << c.kind << " " << c.pixels << (c.shift ? " Shift" : "");
    }
}

TEST_F (RotaryTest, DragOfFortyEventsIsOneGestureAndOneUndoEntry)
{
    // The travel per pixel is 75 times the sensitivity, here 0.01, so 40 pixels take 0.2 to 0.6.
    knob->setSensitivity (0.01f / 75.0f);
    drag (40.0f, 0.0f, 40);

    EXPECT_NEAR (host.value (mix), 0.6f, 1e-4f);
    EXPECT_EQ (host.changer.begins, 1);
    EXPECT_EQ (host.changer.ends, 1);
    EXPECT_EQ (host.undoEntries(), 1);
    host.history().undo();
    EXPECT_NEAR (host.value (mix), 0.2f, 1e-4f);
}

TEST_F (RotaryTest, CtrlClickSetsTheDefaultInOneGestureWithoutUndoEntry)
{
    host.processor.getParameterManager().setDefault (mix, 0.75f);
    {
        // Scoped so that Ctrl is held for the click and let go before the checks.
        const HeldKeys keys (juce::ModifierKeys::ctrlModifier);
        click (knobCentre);
    }
    EXPECT_FLOAT_EQ (host.value (mix), 0.75f);
    EXPECT_FLOAT_EQ (knob->getValue(), 0.75f);
    EXPECT_EQ (host.changer.begins, 1);
    EXPECT_EQ (host.changer.ends, 1);
    // The value did change, from 0.2 to 0.75, yet this gesture leaves nothing to undo.
    EXPECT_FALSE (host.history().canUndo());
}

TEST_F (RotaryTest, WheelStepsMeldIntoOneEntry)
{
    // Half a wheel unit adds 0.15, and with Shift 0.01. Each turn is a gesture of its own, but the
    // two share one undo entry, so a single undo goes back past both to 0.2.
    wheel (knobCentre, 0.5f);
    EXPECT_NEAR (host.value (mix), 0.35f, 1e-5f);
    {
        const HeldKeys keys (juce::ModifierKeys::shiftModifier);
        wheel (knobCentre, 0.5f);
    }
    EXPECT_NEAR (host.value (mix), 0.36f, 1e-5f);
    EXPECT_EQ (host.changer.begins, 2);
    EXPECT_EQ (host.changer.ends, 2);
    EXPECT_EQ (host.undoEntries(), 1);
    host.history().undo();
    EXPECT_NEAR (host.value (mix), 0.2f, 1e-5f);
}

TEST_F (RotaryTest, LockedParameterIgnoresPressesDragsAndTheWheel)
{
    host.lock (mix, true);
    drag (40.0f, 0.0f, 10);
    wheel (knobCentre, 0.5f);
    click (valueText);

    EXPECT_FLOAT_EQ (host.value (mix), 0.2f);
    EXPECT_EQ (host.changer.begins, 0);
    // Not even an attempt to set the value may reach the changer; an unchanged value alone would
    // not show that.
    EXPECT_EQ (host.changer.sets, 0);
    EXPECT_FALSE (knob->isInlineEditorOpen());
}

TEST_F (RotaryTest, LockDuringADragStillEndsTheGestureAndFreesThePress)
{
    mouseDown ({ knobCentre.x, 40.0f });
    dragTo (peer(), { knobCentre.x, 30.0f });
    // The lock comes while the gesture is open. The release must still end it, or the host would
    // be left with a begin that has no end.
    host.lock (mix, true);
    mouseUp ({ knobCentre.x, 30.0f });

    EXPECT_EQ (host.changer.begins, 1);
    EXPECT_EQ (host.changer.ends, 1);
    EXPECT_FALSE (host.history().canUndo());

    host.lock (mix, false);
    // A second full drag shows that the knob let go of the first press: it opens and closes
    // gesture number two and leaves the only undo entry.
    drag (40.0f, 30.0f, 2);
    EXPECT_EQ (host.changer.begins, 2);
    EXPECT_EQ (host.changer.ends, 2);
    EXPECT_EQ (host.undoEntries(), 1);
}

TEST_F (RotaryTest, SecondSourceCannotTakeOverADrag)
{
    mouseDown ({ knobCentre.x, 40.0f });
    dragTo (peer(), { knobCentre.x, 30.0f });
    // A finger presses the knob, moves up 24 pixels and lifts while the mouse still holds the
    // drag. The open gesture afterwards shows that the finger's release did not end it.
    touch (peer(), knobCentre, true);
    touch (peer(), { knobCentre.x, 0.0f }, true);
    touch (peer(), { knobCentre.x, 0.0f }, false);
    EXPECT_TRUE (host.changer.inGesture());
    dragTo (peer(), { knobCentre.x, 20.0f });
    mouseUp ({ knobCentre.x, 20.0f });

    // Only the mouse travel from 40 to 20 counts: 20 * 0.0075 = 0.15 on top of 0.2.
    EXPECT_NEAR (host.value (mix), 0.2f + 20 * 0.0075f, 1e-5f);
    EXPECT_EQ (host.changer.begins, 1);
    EXPECT_EQ (host.changer.ends, 1);
    EXPECT_EQ (host.undoEntries(), 1);
}

TEST_F (RotaryTest, ValueTextClickOpensTheEditorAndAMovedPressDoesNot)
{
    mouseDown (valueText);
    // The pointer goes three pixels away and comes back, so press and release are at the same
    // point. Having moved at all is what must rule out the click.
    dragTo (peer(), valueText.translated (0.0f, -3.0f));
    dragTo (peer(), valueText);
    mouseUp (valueText);
    EXPECT_FALSE (knob->isInlineEditorOpen());
    EXPECT_FLOAT_EQ (host.value (mix), 0.2f);
    EXPECT_EQ (host.changer.begins, 0);

    click (valueText);
    ASSERT_TRUE (knob->isInlineEditorOpen());
    EXPECT_EQ (knob->getInlineTextEditor()->getText(),
               static_cast<ParameterReader&> (host.processor).getParameterText (mix));
    // The text editor sits inside a holder, and it is the holder that covers the value text.
    EXPECT_EQ (knob->getInlineTextEditor()->getParentComponent()->getBounds(), knob->getValueTextBounds());
}

TEST_F (RotaryTest, TypedEntryIsOneUndoableAction)
{
    click (valueText);
    ASSERT_TRUE (knob->isInlineEditorOpen());
    knob->getInlineTextEditor()->setText ("half");
    // Return goes to whichever component has the keyboard focus, so the key waits until the editor
    // has it.
    ASSERT_TRUE (pumpUntil ([this] { return knob->getInlineTextEditor()->hasKeyboardFocus (false); }));
    ASSERT_TRUE (pressKey (juce::KeyPress (juce::KeyPress::returnKey)));
    // The text editor reports Return from its message queue.
    EXPECT_TRUE (pumpUntil ([this] { return knob->getInlineTextEditor() == nullptr; }));
    EXPECT_FLOAT_EQ (host.value (mix), 0.5f);
    EXPECT_FLOAT_EQ (knob->getValue(), 0.5f);
    EXPECT_EQ (host.undoEntries(), 1);
    host.history().undo();
    EXPECT_FLOAT_EQ (host.value (mix), 0.2f);
}

TEST_F (RotaryTest, ChangeFromOutsideClosesTheEditorWithoutApplyingIt)
{
    click (valueText);
    ASSERT_TRUE (knob->isInlineEditorOpen());
    knob->getInlineTextEditor()->setText ("half");

    // The editor must be gone as soon as this call returns, since the check below pumps no
    // messages. The typed text is dropped: 0.9 stays and no undo entry appears.
    host.setFromOutside (mix, 0.9f);

    EXPECT_EQ (knob->getInlineTextEditor(), nullptr);
    EXPECT_FLOAT_EQ (host.value (mix), 0.9f);
    EXPECT_FLOAT_EQ (knob->getValue(), 0.9f);
    EXPECT_FALSE (host.history().canUndo());
}
