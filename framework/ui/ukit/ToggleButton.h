#pragma once

#include "framework/ui/events/NotificationList.h"
#include "framework/ui/ukit/Button.h"

namespace ukit
{
// A button with an on/off state. A click reports toggleButtonClicked and
// then, unless clicking has been told not to toggle, flips the state and
// reports the new one.
class ToggleButton : public Button
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void toggleButtonClicked (ToggleButton*) {}
        virtual void toggleStateChanged (ToggleButton*, bool /*on*/) {}
    };

    ToggleButton() = default;

    void addListener (Listener* listener) { listeners.add (listener); }
    void removeListener (Listener* listener) { listeners.remove (listener); }

    bool getToggleState() const noexcept { return on; }

    // Nothing when the state is already that; otherwise stores it, repaints
    // and, when asked, tells the listeners.
    void setState (bool shouldBeOn, bool notify);

    void setClickingTogglesState (bool shouldToggle) noexcept { clickingToggles = shouldToggle; }

protected:
    void clicked() override;

private:
    bool clickingToggles = true;
    bool on = false;
    NotificationList<Listener> listeners;

    JUCE_DECLARE_NON_COPYABLE (ToggleButton)
};
}
