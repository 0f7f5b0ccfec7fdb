#pragma once

#include "framework/ui/widgets/Widget.h"

#include <memory>

// A widget that fills its bounds with one colour, or draws nothing while
// the colour is fully transparent.
class ContainerWidget : public Widget
{
public:
    static std::unique_ptr<Widget> create();

    void setBackgroundColour (juce::Colour colour);

    void paint (juce::Graphics& g) override;

private:
    juce::Colour background { 0x00000000 };
};
