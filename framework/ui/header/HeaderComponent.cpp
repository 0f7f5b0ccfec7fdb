/*
 * Fills a strip with one colour and, if asked, draws a line over its bottom edge.
 */
#include "framework/ui/header/HeaderComponent.h"

HeaderComponent::HeaderComponent (bool withDropShadow, juce::Colour backgroundColour, bool withDivider)
    : background (backgroundColour),
      drawDivider (withDivider)
{
    // Not for the strip itself, but still for its children.
    setInterceptsMouseClicks (false, true);
    if (withDropShadow)
        shadower.setOwner (this);
}

void HeaderComponent::paint (juce::Graphics& g)
{
    g.fillAll (background);
    if (drawDivider)
    {
        // A strip only 1 pixel high gets a 1 pixel line, so the line never starts above the top.
        const auto thickness = juce::jmin (2, getHeight());
        g.setColour (juce::Colour (0xff1a9dc8));
        g.fillRect (0, getHeight() - thickness, getWidth(), thickness);
    }
}
