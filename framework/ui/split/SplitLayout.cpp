/*
 * Turns a requested first-pane size into rectangles for two panes and the bar between them. New
 * positions go through store, which keeps the request; updateCurrentPosition derives the position
 * in use from it and the area, and layOut works from that. So setBounds must come before layOut.
 */
#include "framework/ui/split/SplitLayout.h"

#include <algorithm>

SplitLayout::SplitLayout (bool sideBySide_, int barSize_, int position_, bool fromFarEnd_, int minimum_)
    : sideBySide (sideBySide_),
      barSize (barSize_),
      position (std::max (position_, minimum_)),
      fromFarEnd (fromFarEnd_),
      minimum (minimum_)
{
}

void SplitLayout::setBounds (juce::Rectangle<int> newArea)
{
    area = newArea;
    updateCurrentPosition();
}

void SplitLayout::setPosition (int newPosition)
{
    // The minimum wins when the limits cross.
    store (std::max (minimum, std::min (newPosition, maximum)));
}

void SplitLayout::setMinimumPosition (int newMinimum)
{
    minimum = newMinimum;
    if (currentPosition < minimum)
        store (std::min (maximum, minimum));
}

void SplitLayout::setMaximumPosition (int newMaximum)
{
    maximum = newMaximum;
    if (currentPosition > maximum)
        store (std::max (maximum, minimum));
}

void SplitLayout::store (int newPosition)
{
    if (newPosition == position)
        return;
    position = newPosition;
    updateCurrentPosition();
}

void SplitLayout::updateCurrentPosition()
{
    const auto extent = sideBySide ? area.getWidth() : area.getHeight();
    // With width 400, bar 6 and request 500 this gives 394; position stays 500, so width 600
    // brings 500 back.
    currentPosition = juce::jlimit (0, std::max (0, extent - barSize), position);
}

void SplitLayout::layOut (juce::Component* firstPane, juce::Component* bar, juce::Component* secondPane) const
{
    const auto x = area.getX(), y = area.getY(), w = area.getWidth(), h = area.getHeight();
    const auto extent = sideBySide ? w : h;
    const auto p = std::min (currentPosition, extent);
    const auto t = std::min (barSize, extent - p);

    juce::Rectangle<int> first, grip, second;

    if (sideBySide)
    {
        // From the far end with x 0, w 400, p 100 and t 6, the first pane starts at 300, the bar
        // at 294, and the second pane fills 0 to 294. The grip is 10 wide from 292.
        const auto firstX = fromFarEnd ? x + w - p : x;
        const auto barX = fromFarEnd ? x + w - p - t : x + p;
        first = { firstX, y, p, h };
        grip = { barX - 2, y, std::max (0, t + 4), h };
        second = { fromFarEnd ? x : x + p + t, y, w - p - t, h };
    }
    else
    {
        const auto firstY = fromFarEnd ? y + h - p : y;
        const auto barY = fromFarEnd ? y + h - p - t : y + p;
        first = { x, firstY, w, p };
        grip = { x, barY - 4, w, std::max (0, t + 8) };
        second = { x, fromFarEnd ? y : y + p + t, w, h - p - t };
    }

    if (firstPane != nullptr)
        firstPane->setBounds (first);
    if (bar != nullptr)
        bar->setBounds (grip);
    if (secondPane != nullptr)
        secondPane->setBounds (second);
}
