#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The text caret of the framework's look: a 1-px column just left of the
// character it stands before, in CaretComponent::caretColourId.
class TheCaretComponent : public juce::CaretComponent
{
public:
    explicit TheCaretComponent (juce::Component* keyFocusOwner);

    void setCaretPosition (const juce::Rectangle<int>& characterArea) override;
};
