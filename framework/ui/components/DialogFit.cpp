#include "framework/ui/components/DialogFit.h"

#include "framework/ui/components/WorkArea.h"

#include <algorithm>

namespace dialogfit
{
double scaleToFit (juce::Point<int> contentSize, double scale, juce::BorderSize<int> frame,
                   juce::Rectangle<int> workArea)
{
    const auto room = frame.subtractedFrom (workArea.reduced (edgeMargin));
    if (room.isEmpty() || contentSize.x <= 0 || contentSize.y <= 0)
        return scale;
    // A quarter of a pixel over: the side that limits the scale then fills
    // the room exactly, truncated or rounded, rather than falling a pixel
    // short of it in truncating or passing it in rounding, also where a
    // float's scale rounds the size once more.
    constexpr double slack = 0.25;
    return std::min ({ scale, (room.getWidth() + slack) / contentSize.x, (room.getHeight() + slack) / contentSize.y });
}

juce::Rectangle<int> placeOver (juce::Rectangle<int> window, juce::Rectangle<int> over, juce::BorderSize<int> frame,
                                juce::Rectangle<int> workArea)
{
    const auto centre = over.isEmpty() ? workArea.getCentre() : over.getCentre();
    return workarea::keepInside (window.withCentre (centre), frame, workArea.reduced (edgeMargin));
}
}
