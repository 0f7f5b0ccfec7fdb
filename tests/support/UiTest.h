#pragma once

#include "support/StarvedMachine.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <cstddef>
#include <functional>
#include <vector>

// The fixture of every UI test. It initialises JUCE's GUI, so the test
// thread is the message thread, and installs the framework's look and feel;
// both are deleted again when the test ends. A test fails when it caused
// an X error.
//
// Paint tests need no display: they paint components into images. Tests
// that need a window, a peer or keyboard focus derive from UiWindowTest.
class UiTest : public testing::Test
{
public:
    // A deadline for what a test waits for that a machine starved of
    // processor time meets.
    static constexpr int starvedMachineTimeoutMs = starvedmachine::timeoutMs;

protected:
    UiTest();
    void TearDown() override;

    // Runs the message loop until the predicate holds or the time is up, and
    // gives the predicate's last answer. The default deadline is one that a
    // machine starved of processor time meets; a wait that holds ends as soon
    // as its predicate does.
    static bool pumpUntil (const std::function<bool()>& predicate, int timeoutMs = starvedMachineTimeoutMs);

    // The component and its children painted into a transparent image of
    // the component's size times the scale.
    static juce::Image paint (juce::Component& component, float scale = 1.0f);

    // Top-level windows painted where they stand on the screen, the first at
    // the bottom, into one image of the area they cover times the scale.
    static juce::Image paintOnScreen (const std::vector<juce::Component*>& windows, float scale);

    // What the X server shows in the area of the screen, window managers'
    // frames and all; an empty image when it cannot be read.
    static juce::Image captureScreen (juce::Rectangle<int> area);

    // A mouse event of the main mouse source at a position in the component,
    // for calling its handlers directly.
    static juce::MouseEvent mouseEvent (juce::Component& component, juce::Point<float> position,
                                        juce::ModifierKeys modifiers = {}, int clicks = 1);

    // For a test of a paint fixture that still needs the desktop (a call-out
    // box, a real menu): whether a display opened. Without one the test is
    // skipped, or failed as in UiWindowTest; it returns at once then.
    static bool displayOpened();

    // Writes "<name>.png" into $ECHOLITH_SCREENSHOT_DIR; screenshot tests
    // skip themselves unless that is set.
    static bool screenshotsWanted();
    static void saveScreenshot (const juce::Image& image, const juce::String& name);

private:
    juce::ScopedJuceInitialiser_GUI juceGui;
    std::size_t firstXError;
};

// Whether each channel of the colour lies within the tolerance of the
// expected one, with both named in the failure message.
testing::AssertionResult coloursNear (juce::Colour actual, juce::Colour expected, int tolerance = 2);

// Tests with a desktop window. Without a display they skip, unless
// ECHOLITH_REQUIRE_DISPLAY is 1 (as in scripts/test.sh): then they fail.
class UiWindowTest : public UiTest
{
protected:
    void SetUp() override;
    ~UiWindowTest() override;

    // Shows the content in a desktop window of its size and waits until the
    // X server has mapped it, which focusing needs.
    juce::ComponentPeer& openWindow (juce::Component& content);

    // Gives the component keyboard focus and waits until the window has it.
    bool focus (juce::Component& component);

    // Focuses `from`, presses Tab (Shift-Tab when backwards) and waits until
    // `to` has the keyboard focus.
    bool tabFocus (juce::Component& from, juce::Component& to, bool backwards = false);

    // Input through the window's peer, at positions in the window. JUCE on
    // Linux makes no touch sources: a pen is the second input source.
    using Source = juce::MouseInputSource::InputSourceType;
    void mouseMove (juce::Point<float> position, Source source = Source::mouse);
    void mouseDown (juce::Point<float> position, Source source = Source::mouse,
                    juce::ModifierKeys buttons = juce::ModifierKeys::leftButtonModifier);
    // A move with the buttons held, as between a press and its release.
    void mouseDrag (juce::Point<float> position, Source source = Source::mouse,
                    juce::ModifierKeys buttons = juce::ModifierKeys::leftButtonModifier);
    void mouseUp (juce::Point<float> position, Source source = Source::mouse);
    void click (juce::Point<float> position, int clicks = 1);
    void wheel (juce::Point<float> position, float deltaY);
    bool pressKey (const juce::KeyPress& key);

    // Lets the open window idle, has another client move it, then has JUCE
    // wait for a reply on its connection (a focus query), which takes the
    // move's event into Xlib's queue: whether the window learns of the move
    // all the same, though nothing else comes from the X server. Needs a
    // display without a window manager, which would place the window itself.
    bool hearsAMoveXlibHeld();

    juce::ComponentPeer& peer();

private:
    void sendMouse (juce::Point<float> position, Source source, juce::ModifierKeys modifiers);

    // The desktop window around the content, which counts its paints:
    // over the children, as an opaque content leaves nothing of its own.
    struct Window : juce::Component
    {
        void paintOverChildren (juce::Graphics&) override { ++paints; }
        int paints = 0;
    };

    Window window;
    juce::int64 eventTime = juce::Time::currentTimeMillis();
};
