#include "framework/ui/lookandfeel/TheCaretComponent.h"

TheCaretComponent::TheCaretComponent (juce::Component* keyFocusOwner)
    : juce::CaretComponent (keyFocusOwner)
{
}

void TheCaretComponent::setCaretPosition (const juce::Rectangle<int>& characterArea)
{
    // JUCE's handling starts the blinking and shows or hides the caret.
    juce::CaretComponent::setCaretPosition (characterArea);
    setBounds (characterArea.getX() - 1, characterArea.getY(), 1, characterArea.getHeight());
}
