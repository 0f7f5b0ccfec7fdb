/*
 * Holds one colour: setting it asks for a repaint, and paint skips the fill at zero alpha.
 */
#include "framework/ui/panels/ContainerWidget.h"

std::unique_ptr<Widget> ContainerWidget::create()
{
    return std::make_unique<ContainerWidget>();
}

void ContainerWidget::setBackgroundColour (juce::Colour colour)
{
    background = colour;
    repaint();
}

void ContainerWidget::paint (juce::Graphics& g)
{
    if (! background.isTransparent())
        g.fillAll (background);
}
