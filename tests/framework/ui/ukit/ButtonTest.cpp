/*
 * Exercises a push button's states, its listener calls and its focus ring. Most tests send mouse
 * and key input through a real window's peer, so hit testing, hover and focus behave as they do in
 * use; the Return key test calls the button directly. A recorder keeps the listener calls in
 * sequence, and tests compare the whole list, so a missing, extra or reordered call fails.
 */
#include "framework/ui/ukit/PushButton.h"

#include "support/UiTest.h"

#include <string>
#include <vector>

// The base button's mouse and keyboard handling, driven through the peer
// of a real window, seen through a push button's listener.
namespace
{
using Events = std::vector<std::string>;

struct Recorder : ukit::PushButton::Listener
{
    void buttonPressed (ukit::PushButton*) override { events.push_back ("pressed"); }
    void buttonClicked (ukit::PushButton*) override { events.push_back ("clicked"); }
    void buttonReleased (ukit::PushButton*) override { events.push_back ("released"); }
    Events events;
};

class ButtonInput : public UiWindowTest
{
protected:
    void SetUp() override
    {
        UiWindowTest::SetUp();
        // The base may have skipped the test or failed, in which case its SetUp has returned but
        // this one would carry on without a usable display.
        if (IsSkipped() || HasFatalFailure())
            return;
        content.setSize (200, 100);
        button.setBounds (50, 25, 100, 50);
        other.setBounds (0, 0, 40, 40);
        content.addAndMakeVisible (button);
        content.addAndMakeVisible (other);
        button.addListener (&recorder);
        openWindow (content);
    }

    void drag (juce::Point<float> position, Source source = Source::mouse)
    {
        // Sends a move with the left button still held, which the window takes as a drag.
        peer().handleMouseEvent (source, position, juce::ModifierKeys::leftButtonModifier,
                                 juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                 juce::Time::currentTimeMillis());
    }

    // The centre of the button, which covers x 50 to 150 and y 25 to 75.
    const juce::Point<float> inside { 100.0f, 50.0f };
    // Inside the window but on neither button.
    const juce::Point<float> outside { 180.0f, 90.0f };
    juce::Component content;
    ukit::PushButton button;
    ukit::PushButton other;
    Recorder recorder;
};

using ButtonKeys = UiTest;
} // namespace

TEST_F (ButtonInput, ClickGoesOverPressedAndBackToOver)
{
    mouseMove (inside);
    EXPECT_EQ (button.getState(), ukit::Button::over);
    mouseDown (inside);
    EXPECT_EQ (button.getState(), ukit::Button::down);
    EXPECT_EQ (recorder.events, Events { "pressed" });
    mouseUp (inside);
    // The click is told before the release, and both come from the same mouse up.
    EXPECT_EQ (recorder.events, (Events { "pressed", "clicked", "released" }));
    EXPECT_EQ (button.getState(), ukit::Button::over);
    mouseMove (outside);
    EXPECT_EQ (button.getState(), ukit::Button::normal);
}

TEST_F (ButtonInput, DragOutStaysPressedAndReleaseOutsideDoesNotClick)
{
    mouseDown (inside);
    drag (outside);
    // The pressed look follows the held mouse button, not the position; where the release happens
    // decides whether it is a click.
    EXPECT_EQ (button.getState(), ukit::Button::down);
    mouseUp (outside);
    EXPECT_EQ (recorder.events, (Events { "pressed", "released" }));
    EXPECT_EQ (button.getState(), ukit::Button::normal);
}

TEST_F (ButtonInput, RightButtonChangesNothing)
{
    mouseMove (inside);
    mouseDown (inside, Source::mouse, juce::ModifierKeys::rightButtonModifier);
    // The state stays at over, as after the hover, and no listener call is made.
    EXPECT_EQ (button.getState(), ukit::Button::over);
    mouseUp (inside);
    EXPECT_TRUE (recorder.events.empty());

    // The right press held nothing back: the next left click works.
    click (inside);
    EXPECT_EQ (recorder.events, (Events { "pressed", "clicked", "released" }));
}

TEST_F (ButtonInput, SecondSourceIsIgnoredUntilTheFirstIsReleased)
{
    mouseDown (inside);
    // The mouse holds the button, so the pen's press and release at the same spot add no events
    // and do not end the mouse's press.
    mouseDown (inside, Source::pen);
    mouseUp (inside, Source::pen);
    EXPECT_EQ (recorder.events, Events { "pressed" });
    mouseUp (inside);
    EXPECT_EQ (recorder.events, (Events { "pressed", "clicked", "released" }));

    recorder.events.clear();
    // Once the mouse has let go, the pen can press and click like any other source.
    mouseDown (inside, Source::pen);
    mouseUp (inside, Source::pen);
    EXPECT_EQ (recorder.events, (Events { "pressed", "clicked", "released" }));
}

TEST_F (ButtonInput, DisabledButtonTakesNoPressButKeepsItsSourceUntilReleased)
{
    button.setEnabled (false);
    // The press on the disabled button tells no listener, yet it still claims the button for the
    // mouse. Enabling the button does not free it, so the pen is ignored until the mouse is
    // released.
    mouseDown (inside);
    button.setEnabled (true);
    mouseDown (inside, Source::pen);
    mouseUp (inside, Source::pen);
    EXPECT_TRUE (recorder.events.empty());
    mouseUp (inside);

    recorder.events.clear();
    click (inside);
    EXPECT_EQ (recorder.events, (Events { "pressed", "clicked", "released" }));
}

TEST_F (ButtonInput, FocusRingShowsOnlyAfterTab)
{
    // This point lies on the other button, so the click on the tested one afterwards really moves
    // the focus.
    click ({ 20.0f, 20.0f });
    click (inside);
    ASSERT_TRUE (pumpUntil ([this] { return button.hasKeyboardFocus (false); }));
    EXPECT_FALSE (button.isShowingFocusRing());

    // Tab goes from the other button, which lies higher up, to the tested one.
    ASSERT_TRUE (focus (other));
    EXPECT_TRUE (pressKey (juce::KeyPress (juce::KeyPress::tabKey)));
    ASSERT_TRUE (button.hasKeyboardFocus (false));
    EXPECT_TRUE (button.isShowingFocusRing());

    // Disabling alone must hide the ring that Tab brought up.
    button.setEnabled (false);
    EXPECT_FALSE (button.isShowingFocusRing());
}

TEST_F (ButtonInput, ListenerThatDeletesTheButtonEndsTheRelease)
{
    struct Deleter : ukit::PushButton::Listener
    {
        // Destroys the button from within its own callback, so the button's release handling must
        // touch none of its members afterwards and must not go on to tell the release.
        void buttonClicked (ukit::PushButton*) override { owned.reset(); }
        void buttonReleased (ukit::PushButton*) override { ++releases; }
        std::unique_ptr<ukit::PushButton> owned;
        int releases = 0;
    } deleter;
    deleter.owned = std::make_unique<ukit::PushButton>();
    deleter.owned->setBounds (0, 0, 40, 40);
    // Added last, so it lies in front of the other button at the same place and receives the
    // click.
    content.addAndMakeVisible (*deleter.owned);
    deleter.owned->addListener (&deleter);

    click ({ 20.0f, 20.0f });
    EXPECT_EQ (deleter.owned, nullptr);
    EXPECT_EQ (deleter.releases, 0);
}

TEST_F (ButtonKeys, ReturnClicksOnlyAnEnabledButton)
{
    ukit::PushButton button;
    Recorder recorder;
    button.addListener (&recorder);

    EXPECT_FALSE (button.keyPressed (juce::KeyPress ('a')));
    // Return counts even with Shift held, and it tells a click alone, without pressed or released.
    EXPECT_TRUE (button.keyPressed (juce::KeyPress (juce::KeyPress::returnKey, juce::ModifierKeys::shiftModifier, 0)));
    EXPECT_EQ (recorder.events, Events { "clicked" });

    button.setEnabled (false);
    // A disabled button leaves the key unhandled, so it can pass on to another component.
    EXPECT_FALSE (button.keyPressed (juce::KeyPress (juce::KeyPress::returnKey)));
    EXPECT_EQ (recorder.events, Events { "clicked" });
}
