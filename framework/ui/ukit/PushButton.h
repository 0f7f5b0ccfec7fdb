#pragma once

#include "framework/ui/events/NotificationList.h"
#include "framework/ui/ukit/Button.h"

namespace ukit
{
// A button that reports its presses, clicks and releases. A click by mouse
// reports buttonPressed, buttonClicked and buttonReleased in that order (a
// release away from the button skips buttonClicked); Return reports
// buttonClicked alone.
class PushButton : public Button
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void buttonPressed (PushButton*) {}
        virtual void buttonReleased (PushButton*) {}
        virtual void buttonClicked (PushButton*) {}
    };

    PushButton() = default;

    void addListener (Listener* listener) { listeners.add (listener); }
    void removeListener (Listener* listener) { listeners.remove (listener); }

protected:
    void pressed() override;
    void clicked() override;
    void released() override;

private:
    NotificationList<Listener> listeners;

    JUCE_DECLARE_NON_COPYABLE (PushButton)
};
}
