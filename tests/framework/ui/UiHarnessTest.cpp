/*
 * Tests the UI fixtures with small components that record what reaches them. A test drives a
 * helper such as paint, pressKey or click, then checks the record or the pixels. The tests of
 * focus, keys and clicks open a window on the component before they send it anything.
 */
#include "support/UiTest.h"

namespace
{
struct Filled : juce::Component
{
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::red); }
};

struct KeyTaker : juce::Component
{
    KeyTaker() { setWantsKeyboardFocus (true); }
    bool keyPressed (const juce::KeyPress& key) override
    {
        // True tells JUCE that the key was used, so it goes no further up the parents.
        pressed.add (key);
        return true;
    }
    juce::Array<juce::KeyPress> pressed;
};

struct FocusRecorder : juce::Component
{
    FocusRecorder() { setWantsKeyboardFocus (true); }
    void focusGained (FocusChangeType cause) override { causes.add (cause); }
    juce::Array<FocusChangeType> causes;
};

struct MouseRecorder : juce::Component
{
    void mouseDown (const juce::MouseEvent& event) override { downs.push_back (event); }
    std::vector<juce::MouseEvent> downs;
};

using UiHarness = UiTest;
using UiHarnessWindow = UiWindowTest;
} // namespace

TEST_F (UiHarness, PaintsAtTheScaleAsked)
{
    Filled filled;
    filled.setSize (10, 5);
    const auto image = paint (filled, 2.0f);
    EXPECT_EQ (image.getBounds(), juce::Rectangle<int> (20, 10));
    // The last pixel of the 20 by 10 image: a fill that stopped at the unscaled 10 by 5 would miss
    // it.
    EXPECT_TRUE (coloursNear (image.getPixelAt (19, 9), juce::Colours::red));
}

TEST_F (UiHarnessWindow, FocusedWindowTakesKeysWithoutXErrors)
{
    KeyTaker taker;
    taker.setSize (100, 50);
    openWindow (taker);
    ASSERT_TRUE (focus (taker));
    EXPECT_TRUE (pressKey (juce::KeyPress ('a')));
    // Comparing the whole array also catches a key delivered twice.
    EXPECT_EQ (taker.pressed, juce::Array<juce::KeyPress> { juce::KeyPress ('a') });
}

TEST_F (UiHarnessWindow, TabMovesFocusByTheTabKey)
{
    juce::Component content;
    FocusRecorder first;
    FocusRecorder second;
    content.setSize (200, 50);
    first.setBounds (0, 0, 100, 50);
    second.setBounds (100, 0, 100, 50);
    content.addAndMakeVisible (first);
    content.addAndMakeVisible (second);
    openWindow (content);
    ASSERT_TRUE (focus (first));
    EXPECT_TRUE (pressKey (juce::KeyPress (juce::KeyPress::tabKey)));
    ASSERT_TRUE (second.hasKeyboardFocus (false));
    // The cause tells a real Tab from a focus that was merely grabbed, which JUCE reports as
    // focusChangedDirectly.
    EXPECT_EQ (second.causes.getLast(), juce::Component::focusChangedByTabKey);
}

TEST_F (UiHarnessWindow, ClicksReachTheComponentFromEitherSource)
{
    MouseRecorder recorder;
    recorder.setSize (100, 50);
    openWindow (recorder);
    click ({ 10.0f, 20.0f });
    mouseDown ({ 30.0f, 40.0f }, Source::pen);
    mouseUp ({ 30.0f, 40.0f }, Source::pen);
    // Only presses are recorded, one from click() and one from the pen; any other count ends the
    // test before the indexing below.
    ASSERT_EQ (recorder.downs.size(), 2u);
    EXPECT_EQ (recorder.downs[0].position, juce::Point<float> (10.0f, 20.0f));
    EXPECT_TRUE (recorder.downs[0].source.isMouse());
    EXPECT_EQ (recorder.downs[1].position, juce::Point<float> (30.0f, 40.0f));
    EXPECT_TRUE (recorder.downs[1].source.isPen());
}
