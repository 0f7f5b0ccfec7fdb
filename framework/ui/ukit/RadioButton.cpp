/*
 * Clicks and Return both end in select, which marks this button, clears the selected siblings of
 * its group under the same parent, and then notifies. Without a parent, only this button changes.
 */
#include "framework/ui/ukit/RadioButton.h"

namespace ukit
{
RadioButton::RadioButton (int group, int buttonId)
    : groupId (group),
      id (buttonId)
{
}

void RadioButton::select (bool shouldNotify)
{
    if (selected)
        return;
    // Set before the listeners run, so a listener that calls select on this button again returns
    // at once.
    selected = true;

    if (auto* parent = getParentComponent())
    {
        for (auto* child : parent->getChildren())
        {
            auto* sibling = dynamic_cast<RadioButton*> (child);
            if (sibling != nullptr && sibling != this && sibling->groupId == groupId && sibling->selected)
            {
                sibling->selected = false;
                sibling->repaint();
            }
        }
    }

    repaint();
    if (shouldNotify)
        notify (listeners, [this] (Listener& listener) { listener.radioButtonSelected (this, groupId, id); });
}

void RadioButton::clicked()
{
    select (true);
}

bool RadioButton::keyPressed (const juce::KeyPress& key)
{
    if (key.getKeyCode() != juce::KeyPress::returnKey)
        return false;
    select (true);
    return true;
}
}
