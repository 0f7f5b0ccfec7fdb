#pragma once

#include "framework/ui/ukit/PushButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The header's text button: its text centred, brighter while hovered or
// pressed, and underlined while it has keyboard focus that came by Tab.
// Message thread only.
class TopMenuButton : public ukit::PushButton
{
public:
    explicit TopMenuButton (const juce::String& text);

    const juce::String& getText() const noexcept { return text; }
    // The width the text needs in the button's font, rounded up.
    int getTextWidth() const;

    void paint (juce::Graphics& g) override;

private:
    juce::String text;
    juce::Font font;
};
