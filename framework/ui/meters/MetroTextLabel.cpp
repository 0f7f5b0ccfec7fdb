/*
 * Implements a text label that fits itself again when its text or font changes. Those two setters
 * go through fitToText; colour and justification cannot alter the size, so theirs just repaint.
 */
#include "framework/ui/meters/MetroTextLabel.h"

#include "framework/ui/resources/FontHolder.h"

#include <cmath>

MetroTextLabel::MetroTextLabel (int flags)
    : sizeFlags (flags),
      font (FontHolder::getInstance()->getRegularFont())
{
    setInterceptsMouseClicks (false, false);
}

void MetroTextLabel::setText (const juce::String& newText)
{
    text = newText;
    fitToText();
    repaint();
}

void MetroTextLabel::setFont (const juce::Font& newFont)
{
    font = newFont;
    fitToText();
    repaint();
}

void MetroTextLabel::setColour (juce::Colour newColour)
{
    colour = newColour;
    repaint();
}

void MetroTextLabel::setJustification (juce::Justification newJustification)
{
    justification = newJustification;
    repaint();
}

void MetroTextLabel::fitToText()
{
    const auto width = (sizeFlags & widthFollowsText) != 0 ? font.getStringWidth (text) : getWidth();
    // Rounds up, so that a font 15.2 px high gets 16 px and is not cut off.
    const auto height =
        (sizeFlags & heightFollowsFont) != 0 ? static_cast<int> (std::ceil (font.getHeight())) : getHeight();
    // A side whose flag is clear keeps its present size, which leaves it to the owner.
    setSize (width, height);
}

void MetroTextLabel::paint (juce::Graphics& g)
{
    g.setColour (colour);
    g.setFont (font);
    // Text too long for a fixed width ends in an ellipsis.
    g.drawText (text, getLocalBounds(), justification, true);
}
