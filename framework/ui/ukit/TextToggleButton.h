#pragma once

#include "framework/ui/ukit/ToggleButton.h"

#include <map>
#include <utility>

namespace ukit
{
// A toggle button that shows a caption, one for on and one for off, with
// a text and a background colour for each (mouse state, on) pair; a pair
// not set is drawn fully transparent.
class TextToggleButton : public ToggleButton
{
public:
    TextToggleButton (const juce::String& onText, const juce::String& offText);
    explicit TextToggleButton (const juce::String& text);

    // Sets both captions.
    void setText (const juce::String& text);
    const juce::String& getOnText() const noexcept { return onText; }
    const juce::String& getOffText() const noexcept { return offText; }

    void setFont (const juce::Font& newFont);
    void setJustification (juce::Justification newJustification);

    void setTextColour (bool on, int buttonState, juce::Colour colour);
    void setBackgroundColour (bool on, int buttonState, juce::Colour colour);
    void setColours (bool on, int buttonState, juce::Colour text, juce::Colour background);

    void paint (juce::Graphics& g) override;

private:
    struct Colours
    {
        juce::Colour text, background;
    };

    void setColoursOf (bool on, int buttonState, const Colours& colours);

    juce::String onText, offText;
    juce::Font font;
    juce::Justification justification = juce::Justification::centred;
    // Mouse state first, then on.
    std::map<std::pair<int, bool>, Colours> colours;

    JUCE_DECLARE_NON_COPYABLE (TextToggleButton)
};
}
