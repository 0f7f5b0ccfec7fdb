#include "framework/editor/dialogs/DialogFit.h"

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
    // Half a pixel over: the size is truncated to whole pixels, and the side
    // that limits the scale then fills the room exactly rather than falling
    // a pixel short of it in rounding.
    return std::min ({ scale, (room.getWidth() + 0.5) / contentSize.x, (room.getHeight() + 0.5) / contentSize.y });
}

juce::Rectangle<int> placeOver (juce::Rectangle<int> window, juce::Rectangle<int> over, juce::BorderSize<int> frame,
                                juce::Rectangle<int> workArea)
{
    const auto centre = over.isEmpty() ? workArea.getCentre() : over.getCentre();
    return workarea::keepInside (window.withCentre (centre), frame, workArea.reduced (edgeMargin));
}
}
