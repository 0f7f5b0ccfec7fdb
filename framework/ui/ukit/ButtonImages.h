#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ukit
{
class Button;

// What the drawn buttons share: state tints, the focus indication and the
// placing of an image.
namespace buttonImages
{
// The colour with red, green and blue each moved by delta within 0..255,
// alpha kept: the darker or lighter tint of an icon for the mouse states.
juce::Colour shifted (juce::Colour colour, int delta);

// The space between an SVG button's image and its edges, 3 unless set.
class Inset
{
public:
    float get() const noexcept { return value; }
    // Whether the value changed.
    bool set (float newValue) noexcept
    {
        if (newValue == value)
            return false;
        value = newValue;
        return true;
    }

private:
    float value = 3.0f;
};

// The whole button filled in the focus colour, when it shows its focus.
void drawFocusIndication (juce::Graphics& g, const Button& button);

// The image fitted, keeping its proportions and centred, into the bounds
// less the inset on every side. An inset that leaves no room draws nothing.
void drawImage (juce::Graphics& g, const juce::Drawable& image, juce::Rectangle<int> bounds, float inset,
                float opacity);
}
}
