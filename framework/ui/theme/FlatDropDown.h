#pragma once

#include "framework/ui/selectors/DropDown.h"

namespace theme
{
// The flat drop-down of the preference pages: a rounded box, the choice
// in the text colour and the theme's double arrow at the right.
class FlatDropDown : public DropDown
{
public:
    FlatDropDown();

    FlatDropDown& setBackgroundColour (juce::Colour colour);
    FlatDropDown& setOutlineColour (juce::Colour colour);
    juce::Rectangle<int> getArrowArea() const;

    void paint (juce::Graphics& g) override;

private:
    juce::Colour background { 0xff4a4a4a };
    juce::Colour outline { juce::Colours::transparentBlack };
};
}
