#include "standalone/ScreenRoom.h"

ScreenRoom::ScreenRoom (juce::Rectangle<int> windowBounds, juce::BorderSize<int> windowFrame)
    : frame (windowFrame)
{
    // The display that holds most of the window, or the nearest one.
    if (const auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForRect (windowBounds))
    {
        workArea = display->userArea;
        displayArea = display->totalArea;
    }
}

juce::Point<int> ScreenRoom::largestWindowSize() const
{
    return { juce::jmax (0, workArea.getWidth() - frame.getLeftAndRight()),
             juce::jmax (0, workArea.getHeight() - frame.getTopAndBottom()) };
}

juce::Rectangle<int> ScreenRoom::keepInside (juce::Rectangle<int> windowBounds) const
{
    if (workArea.isEmpty())
        return windowBounds;
    const auto framed = frame.addedTo (windowBounds);
    // A window larger than the room keeps its top left corner inside it,
    // where the title bar and the panel's header are.
    const auto x = juce::jmax (workArea.getX(), juce::jmin (framed.getX(), workArea.getRight() - framed.getWidth()));
    const auto y = juce::jmax (workArea.getY(), juce::jmin (framed.getY(), workArea.getBottom() - framed.getHeight()));
    return frame.subtractedFrom (framed.withPosition (x, y));
}

juce::Point<int> ScreenRoom::displaySize() const
{
    return { displayArea.getWidth(), displayArea.getHeight() };
}
