#pragma once

#include "framework/ui/ukit/RadioButton.h"

namespace ukit
{
// A radio button drawn as a round mark with its caption to the right: a
// filled circle in the frame colour, and a dot in the selected colour when
// selected. Disabled, its caption and dot are drawn at half opacity.
class TextRadioButton : public RadioButton
{
public:
    TextRadioButton (const juce::String& text, int groupId, int id);

    // The caption's width plus the room of the mark.
    int getIdealWidth() const;
    // Keeps the height.
    void resizeToFit();

    // Both resize the button to fit when something changed.
    void setText (const juce::String& newText);
    void setFont (const juce::Font& newFont);

    void setTextColour (juce::Colour colour);
    void setSelectedColour (juce::Colour colour);
    void setFrameColour (juce::Colour colour);

    void paint (juce::Graphics& g) override;

private:
    void changeColour (juce::Colour& slot, juce::Colour colour);

    juce::String text;
    juce::Font font;
    juce::Colour textColour;
    juce::Colour selectedColour { 0xff00bc42 };
    juce::Colour frameColour { 0xff4a4a4a };

    JUCE_DECLARE_NON_COPYABLE (TextRadioButton)
};
}
