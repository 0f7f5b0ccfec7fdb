/*
 * Checks when a toggle button changes its state and what it reports. Clicks are Return keys handed
 * to the button, and direct changes go through setState, whose second argument asks for
 * notification. The recorder writes both callbacks into one list, so the tests can check their
 * order as well as their number.
 */
#include "framework/ui/ukit/ToggleButton.h"

#include "support/UiTest.h"

#include <string>
#include <vector>

namespace
{
using Events = std::vector<std::string>;

struct ToggleRecorder : ukit::ToggleButton::Listener
{
    void toggleButtonClicked (ukit::ToggleButton*) override { events.push_back ("clicked"); }
    void toggleStateChanged (ukit::ToggleButton*, bool on) override { events.push_back (on ? "on" : "off"); }
    Events events;
};

class ToggleButton : public UiTest
{
protected:
    ToggleButton() { button.addListener (&recorder); }
    void click() { button.keyPressed (juce::KeyPress (juce::KeyPress::returnKey)); }

    ukit::ToggleButton button;
    ToggleRecorder recorder;
};
} // namespace

TEST_F (ToggleButton, ClickReportsTheClickThenTheNewState)
{
    click();
    EXPECT_TRUE (button.getToggleState());
    click();
    EXPECT_FALSE (button.getToggleState());
    // The extra parentheses keep the commas of the braced list from splitting the macro's
    // arguments.
    EXPECT_EQ (recorder.events, (Events { "clicked", "on", "clicked", "off" }));
}

TEST_F (ToggleButton, SettingTheStateNotifiesOnlyWhenAskedAndOnlyOnAChange)
{
    button.setState (true, false);
    EXPECT_TRUE (button.getToggleState());
    // Asks for notification but changes nothing, as the button is already on. The silent change
    // before it and this call together must leave the list empty.
    button.setState (true, true);
    EXPECT_TRUE (recorder.events.empty());
    button.setState (false, true);
    EXPECT_EQ (recorder.events, Events { "off" });
}

TEST_F (ToggleButton, WithClickingNotTogglingAClickOnlyReportsTheClick)
{
    // With this off, the click is still reported, but the state and its callback are left alone.
    button.setClickingTogglesState (false);
    click();
    EXPECT_FALSE (button.getToggleState());
    EXPECT_EQ (recorder.events, Events { "clicked" });
}
