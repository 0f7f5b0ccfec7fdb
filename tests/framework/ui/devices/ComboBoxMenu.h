#pragma once

#include "support/MessageLoop.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdlib>

// Picks an item from a combo box's menu as a user does: opens the menu as a
// click does, which highlights the item the box shows, walks to the item
// with the keys and takes it with Return. The box may refill itself as its
// menu opens, so the item is looked for in what the menu offers. False when
// no menu opened or it does not offer the item; the menu is then dismissed.
//
// The box hears of the choice through the message queue: the caller waits
// for what the choice does.
inline bool chooseFromComboBoxMenu (juce::ComboBox& box, const juce::String& item, int timeoutMs)
{
    auto* const before = juce::Component::getCurrentlyModalComponent();
    const auto menuOpen = [before]
    {
        auto* modal = juce::Component::getCurrentlyModalComponent();
        return modal != nullptr && modal != before;
    };
    box.showPopup();
    if (! messageloop::runUntil (menuOpen, timeoutMs))
        return false;
    auto* menu = juce::Component::getCurrentlyModalComponent();

    int target = -1;
    for (int i = 0; i < box.getNumItems(); ++i)
        if (box.getItemText (i) == item)
            target = i;
    if (target < 0)
    {
        menu->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
        messageloop::runUntil ([&menuOpen] { return ! menuOpen(); }, timeoutMs);
        return false;
    }

    const auto shown = box.getSelectedItemIndex();
    const auto steps = shown < 0 ? target + 1 : target - shown;
    for (int i = 0; i < std::abs (steps); ++i)
        menu->keyPressed (juce::KeyPress (steps > 0 ? juce::KeyPress::downKey : juce::KeyPress::upKey));
    menu->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    return messageloop::runUntil ([&menuOpen] { return ! menuOpen(); }, timeoutMs);
}
