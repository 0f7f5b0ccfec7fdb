/*
 * Gives the meters one layout: an icon cell cut from the left and text in the rest.
 */
#include "framework/ui/meters/MeterPainting.h"

#include "framework/ui/resources/FontHolder.h"

namespace meters
{
void paintMeter (juce::Graphics& g, juce::Rectangle<int> area, const juce::Drawable* icon, int iconInset,
                 const juce::Font& font, const juce::String& text)
{
    // Shrinks area itself, so the text below gets what is left. An area 60 px wide gives 22 for
    // the icon, 1 for the gap and 37 for the text.
    const auto iconCell = area.removeFromLeft (juce::jmin (22, area.getWidth()));
    drawIconInside (g, icon, iconCell, iconInset);

    if (area.getWidth() > 0)
        area.removeFromLeft (1);
    g.setColour (juce::Colour (0xff202020));
    g.setFont (font);
    g.drawText (text, area, juce::Justification::centredLeft, false);
}

juce::Font meterFont()
{
    return FontHolder::getInstance()->getRegularFont().withPointHeight (11.0f);
}

void drawIconInside (juce::Graphics& g, const juce::Drawable* icon, juce::Rectangle<int> area, int inset)
{
    if (icon == nullptr)
        return;
    // Stretching ignores the drawing's proportions, so a cell that is not square distorts it.
    icon->drawWithin (g, area.reduced (inset).toFloat(), juce::RectanglePlacement::stretchToFit, 1.0f);
}
}
