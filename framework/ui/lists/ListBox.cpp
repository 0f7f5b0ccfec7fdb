/*
 * Listens to focus changes across the whole desktop and repaints only when the list's own state
 * flips.
 */
#include "framework/ui/lists/ListBox.h"

namespace wex
{
ListBox::ListBox (const juce::String& componentName, juce::ListBoxModel* model)
    : juce::ListBox (componentName, model)
{
    juce::Desktop::getInstance().addFocusChangeListener (this);
}

ListBox::~ListBox()
{
    // The desktop keeps a plain pointer to its listeners.
    juce::Desktop::getInstance().removeFocusChangeListener (this);
}

void ListBox::globalFocusChanged (juce::Component*)
{
    // True counts focus held by a child component as well.
    const auto nowFocused = hasKeyboardFocus (true);
    if (nowFocused == focused)
        return;

    focused = nowFocused;
    repaint();
}
}
