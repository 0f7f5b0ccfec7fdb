/*
 * Lays text out as glyphs in fitToWidth and draws those stored glyphs in paint, so new text shows
 * only after the next fitToWidth.
 */
#include "framework/ui/text/Paragraph.h"

#include "framework/ui/resources/FontHolder.h"
#include "framework/ui/theme/Theme.h"

#include <cmath>

Paragraph::Paragraph()
    : font (FontHolder::getInstance()->getRegularFont()),
      textColour (theme::getColour (5))
{
}

void Paragraph::setText (const juce::String& newText)
{
    text = newText;
}

void Paragraph::setTextColour (juce::Colour colour)
{
    if (colour == textColour)
        return;

    textColour = colour;
    repaint();
}

void Paragraph::fitToWidth (int width)
{
    // Adding text appends, so the old glyphs go first. The baseline at the ascent puts the first
    // line's top at 0.
    glyphs.clear();
    glyphs.addJustifiedText (font, text, 0.0f, font.getAscent(), float (width), juce::Justification::left);

    const auto box = glyphs.getBoundingBox (0, -1, true);
    setSize (int (std::ceil (box.getWidth())), int (std::ceil (box.getHeight())));
    repaint();
}

void Paragraph::paint (juce::Graphics& g)
{
    g.setColour (textColour);
    g.setFont (font);
    glyphs.draw (g);
}
