#pragma once

#include "framework/ui/events/NotificationList.h"
#include "framework/ui/ukit/Button.h"

namespace ukit
{
// A button of a group: the radio buttons under one parent component that
// share the group id. Selecting one deselects the others of its group
// without telling their listeners; buttons of the same group id under
// another parent are a group of their own. Nothing deselects the selected
// button of a group except selecting another.
class RadioButton : public Button
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void radioButtonSelected (RadioButton* button, int groupId, int id) = 0;
    };

    RadioButton (int groupId, int id);

    void addListener (Listener* listener) { listeners.add (listener); }
    void removeListener (Listener* listener) { listeners.remove (listener); }

    int getGroupId() const noexcept { return groupId; }
    int getId() const noexcept { return id; }
    bool isSelected() const noexcept { return selected; }

    // Nothing when already selected.
    void select (bool notify);

    // Return selects, even on a disabled button.
    bool keyPressed (const juce::KeyPress& key) override;

protected:
    void clicked() override;

private:
    NotificationList<Listener> listeners;
    const int groupId;
    const int id;
    bool selected = false;

    JUCE_DECLARE_NON_COPYABLE (RadioButton)
};
}
