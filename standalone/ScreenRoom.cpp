/*
 * Copies the display's areas once, at construction, and works out sizes and places from them, so a
 * later display change needs a new room.
 */
#include "standalone/ScreenRoom.h"

#include "framework/ui/components/WorkArea.h"

ScreenRoom::ScreenRoom (juce::Rectangle<int> windowBounds, juce::BorderSize<int> windowFrame)
    : frame (windowFrame)
{
    // The display that holds most of the window, or the nearest one.
    if (const auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForRect (windowBounds))
    {
        workArea = workarea::ofDisplay (*display);
        displayArea = display->totalArea;
    }
}

ScreenRoom::ScreenRoom (juce::Rectangle<int> work, juce::Rectangle<int> display, juce::BorderSize<int> windowFrame)
    : workArea (work),
      displayArea (display),
      frame (windowFrame)
{
}

ScreenRoom ScreenRoom::around (juce::Rectangle<int> windowBounds)
{
    // With no frame, the largest window is the whole work area.
    return ScreenRoom (windowBounds, {});
}

juce::Point<int> ScreenRoom::largestWindowSize() const
{
    // A 1920 by 1040 work area less a frame of 8 across and 34 down leaves 1912 by 1006; an empty
    // area gives 0, not a negative size.
    return { juce::jmax (0, workArea.getWidth() - frame.getLeftAndRight()),
             juce::jmax (0, workArea.getHeight() - frame.getTopAndBottom()) };
}

juce::Rectangle<int> ScreenRoom::keepInside (juce::Rectangle<int> windowBounds) const
{
    return workarea::keepInside (windowBounds, frame, workArea);
}

juce::Point<int> ScreenRoom::displaySize() const
{
    return { displayArea.getWidth(), displayArea.getHeight() };
}
