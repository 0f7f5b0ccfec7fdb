#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// One block of wrapped text that sizes itself to the text: the help texts
// of the preference pages and the key-binding editor.
class Paragraph : public juce::Component
{
public:
    Paragraph();

    // Only stores the text: the size follows at the next fitToWidth.
    void setText (const juce::String& newText);
    void setTextColour (juce::Colour colour);
    const juce::String& getText() const noexcept { return text; }
    juce::Colour getTextColour() const noexcept { return textColour; }

    // Wraps the text at the width and takes the size of the wrapped text,
    // which is that of its widest line, not the width given.
    void fitToWidth (int width);

    void paint (juce::Graphics& g) override;

private:
    juce::String text;
    juce::Font font;
    juce::Colour textColour;
    juce::GlyphArrangement glyphs;
};
