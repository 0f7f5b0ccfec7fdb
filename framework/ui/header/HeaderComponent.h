#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The coloured strip behind the editor's top bar: one colour, optionally a
// divider line along its bottom edge and a drop shadow on what lies below.
// Clicks go through to the buttons on it, or past it.
class HeaderComponent : public juce::Component
{
public:
    HeaderComponent (bool withDropShadow, juce::Colour background, bool drawDivider);

    void paint (juce::Graphics& g) override;

private:
    juce::DropShadower shadower { juce::DropShadow (juce::Colour (0x90000000), 4, { 0, 0 }) };
    juce::Colour background;
    bool drawDivider;
};
