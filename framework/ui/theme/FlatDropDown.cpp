/*
 * Paints a drop-down as layers: box, outline, focus ring, then text and arrows in one shared
 * colour. The constructor stores the text colour under id 0 and paint() reads it back from there,
 * so a caller can change it through the same id. The colour setters repaint and return the object
 * for chaining.
 */
#include "framework/ui/theme/FlatDropDown.h"

#include "framework/ui/resources/FontHolder.h"
#include "framework/ui/theme/Theme.h"

namespace theme
{
FlatDropDown::FlatDropDown()
{
    setLeftInset (5);
    setFont (FontHolder::getInstance()->getRegularFont());
    setColour (0, theme::getColour (5));
}

FlatDropDown& FlatDropDown::setBackgroundColour (juce::Colour colour)
{
    background = colour;
    repaint();
    return *this;
}

FlatDropDown& FlatDropDown::setOutlineColour (juce::Colour colour)
{
    outline = colour;
    repaint();
    return *this;
}

// A 14 px square, centred vertically, 2 px from the right edge. At a width of 100 it starts at 84,
// which is also where the text area in paint() ends.
juce::Rectangle<int> FlatDropDown::getArrowArea() const
{
    return { getWidth() - 16, (getHeight() - 14) / 2, 14, 14 };
}

void FlatDropDown::paint (juce::Graphics& g)
{
    const auto w = float (getWidth());
    const auto h = float (getHeight());

    if (! background.isTransparent())
    {
        g.setColour (background);
        g.fillRoundedRectangle (0.0f, 0.0f, w, h, 2.0f);
    }
    if (! outline.isTransparent())
    {
        g.setColour (outline);
        // The half-pixel inset puts the 1 px line inside the bounds; on the edge itself, half of
        // it would be clipped.
        g.drawRoundedRectangle (0.5f, 0.5f, juce::jmax (0.0f, w - 1.0f), juce::jmax (0.0f, h - 1.0f), 2.0f, 1.0f);
    }
    if (isFocusedByTab() && isEnabled() && hasKeyboardFocus (true))
    {
        g.setColour (theme::getColour (4));
        g.drawRoundedRectangle (0.5f, 0.5f, w - 1.0f, h - 1.0f, 2.0f, 1.2f);
    }

    // Set once for both the text and the arrows, so a disabled control fades them together.
    auto colour = DropDown::getColour (0);
    if (! isEnabled())
        colour = colour.withMultipliedAlpha (0.5f);
    g.setColour (colour);

    auto textArea = juce::Rectangle<int> (0, 0, getWidth() - 16, getHeight());
    textArea.removeFromLeft (juce::jmin (getLeftInset(), textArea.getWidth()));
    textArea.removeFromRight (juce::jmin (getRightInset(), textArea.getWidth()));
    g.setFont (getFont());
    g.drawText (getText(), textArea, juce::Justification::left, false);

    g.fillPath (createUpDownArrows (getArrowArea()));
}
}
