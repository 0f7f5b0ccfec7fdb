/*
 * Drives an AbstractRotary by calling its mouse, wheel, key and text handlers directly, with no
 * window open, and checks the value and the listener events that result. The fixture joins a bare
 * rotary to a percent converter and to a recorder that keeps events as text, so a whole gesture
 * compares as one string such as "start 0.100 end". Tests prepare a state with notification off,
 * which keeps the record to what the input itself caused.
 */
#include "framework/ui/controls/AbstractRotary.h"

#include "support/UiTest.h"

#include <cmath>
#include <limits>

namespace
{
// Values as percent: 1.5 is "150%". Typed text may leave out the sign.
class Percent : public LexicalConverter<double>
{
public:
    juce::String toString (double value) const override { return juce::String (value * 100.0) + "%"; }
    std::optional<double> fromString (const juce::String& text) const override
    {
        // Blanks go before the sign does, so " 120% " becomes "120" and then 1.2.
        const auto trimmed = text.trim().trimCharactersAtEnd ("%");
        // Lets a result that is not a number reach the rotary, which has to refuse it by itself.
        if (trimmed == "nan")
            return std::numeric_limits<double>::quiet_NaN();
        // An empty text passes containsOnly, hence the second check. A minus sign or a letter
        // makes the text no value at all.
        if (! trimmed.containsOnly ("0123456789.") || trimmed.isEmpty())
            return std::nullopt;
        return trimmed.getDoubleValue() / 100.0;
    }
};

class TestRotary : public AbstractRotary
{
public:
    explicit TestRotary (const LexicalConverter<double>* converter)
        : AbstractRotary (converter)
    {
    }
};

class RotaryRecorder : public AbstractRotary::Listener
{
public:
    void gestureStarted (AbstractRotary*) override { events.add ("start"); }
    void valueChanged (AbstractRotary*, double value) override { events.add (juce::String (value, 3)); }
    void gestureEnded (AbstractRotary*) override { events.add ("end"); }
    juce::StringArray events;
};

class AbstractRotaryInput : public UiTest
{
protected:
    // The dial fills the control, so a press anywhere in it counts until a test sets other bounds.
    AbstractRotaryInput()
    {
        rotary.setSize (100, 100);
        rotary.setDialBounds ({ 0, 0, 100, 100 });
        rotary.addListener (&recorder);
    }

    void press (juce::Point<float> at, int modifiers = 0)
    {
        rotary.mouseDown (
            mouseEvent (rotary, at, juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | modifiers)));
    }
    void dragTo (juce::Point<float> at, int modifiers = 0)
    {
        rotary.mouseDrag (
            mouseEvent (rotary, at, juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | modifiers)));
    }
    void release (juce::Point<float> at) { rotary.mouseUp (mouseEvent (rotary, at)); }

    // Declared ahead of the rotary, which is handed its address, so it is built first and
    // destroyed last.
    Percent percent;
    TestRotary rotary { &percent };
    RotaryRecorder recorder;
};

TEST_F (AbstractRotaryInput, ResetsToTheDefaultByDoubleClickAndCtrlClick)
{
    rotary.setMinimum (0.5, false);
    rotary.setMaximum (2.0, false);
    rotary.setInterval (0.1, false);
    rotary.setDefaultValue (1.0);

    rotary.setValue (1.7, false);
    rotary.mouseDoubleClick (mouseEvent (rotary, { 50, 50 }, juce::ModifierKeys::leftButtonModifier, 2));
    EXPECT_DOUBLE_EQ (rotary.getValue(), 1.0);

    rotary.setValue (1.7, false);
    recorder.events.clear();
    press ({ 50, 50 }, juce::ModifierKeys::ctrlModifier);
    release ({ 50, 50 });
    EXPECT_DOUBLE_EQ (rotary.getValue(), 1.0);
    // The end of a gesture that never started, as a host-style listener
    // must be ready to see.
    EXPECT_EQ (recorder.events.joinIntoString (" "), "1.000 end");

    // Without a default a ctrl-click has nothing to reset to and leaves 1.7 alone.
    rotary.setDefaultValue (std::nullopt);
    rotary.setValue (1.7, false);
    press ({ 50, 50 }, juce::ModifierKeys::ctrlModifier);
    release ({ 50, 50 });
    EXPECT_DOUBLE_EQ (rotary.getValue(), 1.7);
}

// With no interval a key moves 4 percent of the range 0 to 1, so 0.5 becomes 0.54 or 0.46; with an
// interval of 0.1 it moves one interval. Up and right raise the value, left and down lower it, and
// each of these keys makes a complete gesture.
TEST_F (AbstractRotaryInput, ArrowKeysStepByTheIntervalOrFourPercent)
{
    struct Case
    {
        double interval;
        int key;
        double expected;
    };
    const Case cases[] = {
        { 0.0, juce::KeyPress::upKey, 0.54 },
        { 0.0, juce::KeyPress::leftKey, 0.46 },
        { 0.1, juce::KeyPress::rightKey, 0.6 },
        { 0.1, juce::KeyPress::downKey, 0.4 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.interval) + " " + juce::String (c.key));
        rotary.setInterval (c.interval, false);
        rotary.setValue (0.5, false);
        recorder.events.clear();
        EXPECT_TRUE (rotary.keyPressed (juce::KeyPress (c.key)));
        EXPECT_NEAR (rotary.getValue(), c.expected, 1e-9);
        EXPECT_EQ (recorder.events.joinIntoString (" "), "start " + juce::String (c.expected, 3) + " end");
    }
    // False tells JUCE that the key was not used, so it can be offered to the parent.
    EXPECT_FALSE (rotary.keyPressed (juce::KeyPress (juce::KeyPress::homeKey)));
}

// A plain drag covers the range in 150 pixels, so 75 give 0.5. With shift it takes 7500, so 75
// give 0.01. Direction 0 counts movement upwards, 1 to the right and 2 to the left; moving against
// the direction from 0 stays at 0.
TEST_F (AbstractRotaryInput, RelativeDragsCoverTheRangeInTheirDirection)
{
    struct Case
    {
        const char* name;
        int direction;
        juce::Point<float> to;
        int modifiers;
        double expected;
    };
    // From the centre of a tall control (the dial is 8000 high) at 0.
    const Case cases[] = {
        { "up 150", 0, { 50, 7850 }, 0, 1.0 },
        { "up 75", 0, { 50, 7925 }, 0, 0.5 },
        { "up 75 fine", 0, { 50, 7925 }, juce::ModifierKeys::shiftModifier, 0.01 },
        { "up 7500 fine", 0, { 50, 500 }, juce::ModifierKeys::shiftModifier, 1.0 },
        { "right 75", 1, { 125, 8000 }, 0, 0.5 },
        { "left 75, reversed", 2, { -25, 8000 }, 0, 0.5 },
        { "left 75, not reversed", 1, { -25, 8000 }, 0, 0.0 },
    };
    rotary.setSize (100, 16000);
    rotary.setDialBounds ({ -10000, 0, 20000, 16000 });
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        rotary.setDragDirection (c.direction);
        rotary.setValue (0.0, false);
        press ({ 50, 8000 });
        // The press carried no shift, so the fine cases depend on the modifiers of the drag event
        // alone.
        dragTo (c.to, c.modifiers);
        release (c.to);
        EXPECT_NEAR (rotary.getValue(), c.expected, 1e-9);
    }
}

// The value follows the distance from the press, not from the last clamped position. 300 pixels up
// give 0.5 + 2.0, held at 1.0; at y 425 the distance is 75 and the sum is exactly 1.0; at 440 it
// is 60, and the value falls to 0.5 + 0.4 = 0.9.
TEST_F (AbstractRotaryInput, DraggingPastAnEndLeavesADeadZoneOnTheWayBack)
{
    rotary.setSize (100, 1000);
    rotary.setDialBounds ({ 0, 0, 100, 1000 });
    rotary.setValue (0.5, false);
    press ({ 50, 500 });
    dragTo ({ 50, 200 });
    EXPECT_DOUBLE_EQ (rotary.getValue(), 1.0);
    dragTo ({ 50, 425 });
    EXPECT_DOUBLE_EQ (rotary.getValue(), 1.0);
    dragTo ({ 50, 440 });
    EXPECT_NEAR (rotary.getValue(), 0.9, 1e-9);
    release ({ 50, 440 });
}

TEST_F (AbstractRotaryInput, GestureRunsFromPressToReleaseOnlyInsideTheDial)
{
    rotary.setDialBounds ({ 20, 20, 60, 60 });
    // This press misses the dial, so the drag and release after it belong to no gesture and stay
    // silent.
    press ({ 5, 5 });
    dragTo ({ 5, 0 });
    release ({ 5, 0 });
    EXPECT_TRUE (recorder.events.isEmpty());

    press ({ 50, 50 });
    dragTo ({ 50, 35 });
    release ({ 50, 35 });
    EXPECT_EQ (recorder.events.joinIntoString (" "), "start 0.100 end");
}

TEST_F (AbstractRotaryInput, WheelMovesFortyTimesTheDeltaOverTheSensitivity)
{
    const juce::MouseWheelDetails wheel { 0.0f, 0.2f, false, false, false };
    rotary.mouseWheelMove (mouseEvent (rotary, { 50, 50 }), wheel);
    EXPECT_NEAR (rotary.getValue(), 0.2 / 150.0 * 40.0, 1e-6);

    // The same turn is worth about 0.053, too little to reach 0.25 by rounding, so a wheel event
    // must move at least one interval.
    rotary.setInterval (0.25, false);
    rotary.mouseWheelMove (mouseEvent (rotary, { 50, 50 }), wheel);
    EXPECT_NEAR (rotary.getValue(), 0.25, 1e-9);
    // Two wheel events with start, value and end each; the quiet interval change adds none.
    EXPECT_EQ (recorder.events.size(), 6);
}

TEST_F (AbstractRotaryInput, TypedTextIsCommittedThroughTheConverter)
{
    struct Case
    {
        const char* typed;
        double expected;
        juce::String shown;
    };
    // Refused text and a NaN both keep the value at 1.0, and the box is rewritten to show it.
    // "900" means 9.0 and is held at the maximum of 2.0.
    const Case cases[] = {
        { "150", 1.5, "150%" }, { " 120% ", 1.2, "120%" }, { "abc", 1.0, "100%" },
        { "nan", 1.0, "100%" }, { "900", 2.0, "200%" },
    };
    rotary.setMinimum (0.5, false);
    rotary.setMaximum (2.0, false);
    rotary.setInterval (0.1, false);
    rotary.setTextBoxBounds ({ 0, 80, 100, 20 });
    auto& box = *rotary.getTextBox();
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.typed);
        rotary.setValue (1.0, false);
        box.setText (c.typed, false);
        rotary.textEditorReturnKeyPressed (box);
        EXPECT_NEAR (rotary.getValue(), c.expected, 1e-9);
        EXPECT_EQ (box.getText(), c.shown);
    }

    // An edit is only committed once the box has told of it.
    rotary.setValue (1.0, false);
    rotary.commitTextIfChanged();
    box.setText ("abc", false);
    rotary.commitTextIfChanged();
    EXPECT_EQ (box.getText(), "abc");
    box.setText ("130", true);
    // JUCE posts the text box's change message to the message loop, so the commit is tried again
    // until the message has arrived.
    EXPECT_TRUE (pumpUntil (
        [this]
        {
            rotary.commitTextIfChanged();
            return rotary.getValue() != 1.0;
        }));
    EXPECT_NEAR (rotary.getValue(), 1.3, 1e-9);

    // Once editing is off, Return drops the typed 150 and puts the current value back into the
    // box.
    rotary.setEditable (false);
    box.setText ("150", true);
    rotary.textEditorReturnKeyPressed (box);
    EXPECT_NEAR (rotary.getValue(), 1.3, 1e-9);
    EXPECT_EQ (box.getText(), "130%");
    EXPECT_TRUE (box.isReadOnly());
}

TEST_F (AbstractRotaryInput, QuietSetValueStillUpdatesTheTextBox)
{
    rotary.setTextBoxBounds ({ 0, 80, 100, 20 });
    rotary.setValue (0.25, false);
    EXPECT_TRUE (recorder.events.isEmpty());
    EXPECT_EQ (rotary.getTextBox()->getText(), "25%");

    // Values that are not finite change nothing and send no event, even with notification on.
    rotary.setValue (std::nan (""), true);
    rotary.setValue (std::numeric_limits<double>::infinity(), true);
    EXPECT_DOUBLE_EQ (rotary.getValue(), 0.25);
    EXPECT_TRUE (recorder.events.isEmpty());
}

// A new interval or maximum refits the current value and tells of it: 0.83 goes to 0.75, the
// nearest multiple of 0.25, and the maximum then cuts it to 0.5. A negative or NaN interval is
// refused and the old one stays.
TEST_F (AbstractRotaryInput, NarrowerRangeAndIntervalReapplyTheValue)
{
    rotary.setValue (0.83, false);
    rotary.setInterval (0.25, true);
    EXPECT_DOUBLE_EQ (rotary.getValue(), 0.75);
    rotary.setMaximum (0.5, true);
    EXPECT_DOUBLE_EQ (rotary.getValue(), 0.5);
    rotary.setInterval (-1.0, true);
    rotary.setInterval (std::nan (""), true);
    EXPECT_DOUBLE_EQ (rotary.getInterval(), 0.25);
    EXPECT_EQ (recorder.events.joinIntoString (" "), "0.750 0.500");
}

TEST_F (AbstractRotaryInput, TextBoxExistsOnlyWhileVisible)
{
    rotary.setTextBoxBounds ({ 0, 80, 100, 20 });
    ASSERT_NE (rotary.getTextBox(), nullptr);
    EXPECT_EQ (rotary.getTextBox()->getBounds(), juce::Rectangle<int> (0, 80, 100, 20));
    // Hiding takes the box out of the control, so ask getTextBox again rather than keep its
    // pointer.
    rotary.setTextBoxVisible (false);
    EXPECT_EQ (rotary.getTextBox(), nullptr);
    EXPECT_EQ (rotary.getNumChildComponents(), 0);
}
} // namespace
