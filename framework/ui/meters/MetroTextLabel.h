#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A plain text label that can size itself to its text: bit 0 of the size
// flags makes its width follow the text, bit 1 its height follow the font.
// It takes no clicks.
class MetroTextLabel : public juce::Component
{
public:
    static constexpr int widthFollowsText = 1;
    static constexpr int heightFollowsFont = 2;

    explicit MetroTextLabel (int sizeFlags);

    void setText (const juce::String& newText);
    void setFont (const juce::Font& newFont);
    void setColour (juce::Colour newColour);
    void setJustification (juce::Justification newJustification);

    const juce::String& getText() const noexcept { return text; }
    const juce::Font& getFont() const noexcept { return font; }
    juce::Justification getJustification() const noexcept { return justification; }

    void paint (juce::Graphics& g) override;

private:
    void fitToText();

    int sizeFlags;
    juce::Font font;
    juce::String text;
    juce::Colour colour { 0xff1d1d1d };
    juce::Justification justification { juce::Justification::centredLeft };
};
