/*
 * Converts a left-button drag into layout positions. mouseDown records the start, mouseDrag
 * applies the total offset to it, and mouseUp reports the end; the tracker must accept the input
 * source at each step.
 */
#include "framework/ui/split/SplitterBar.h"

SplitterBar::SplitterBar (SplitLayout& layout_)
    : layout (layout_)
{
    setAlwaysOnTop (true);
    setMouseCursor (layout.isSideBySide() ? juce::MouseCursor::LeftRightResizeCursor
                                          : juce::MouseCursor::UpDownResizeCursor);
}

void SplitterBar::mouseDown (const juce::MouseEvent& event)
{
    if (! event.mods.isLeftButtonDown() || ! tracker.begin (event))
        return;

    // Starts from the position in use, where the bar is seen, not from a larger request.
    dragStart = layout.getPosition();
    listeners.call ([this] (Listener& l) { l.splitterDragStarted (*this); });
}

void SplitterBar::mouseDrag (const juce::MouseEvent& event)
{
    if (! event.mods.isLeftButtonDown() || ! tracker.isSameSource (event))
        return;

    const auto offset = event.getOffsetFromDragStart();
    const auto distance = layout.isSideBySide() ? offset.x : offset.y;
    // From the far end, 30 pixels right turns 100 into 70.
    const auto requested = layout.isFromFarEnd() ? dragStart - distance : dragStart + distance;

    layout.setPosition (requested);
    listeners.call ([this, requested] (Listener& l) { l.splitterMoved (*this, requested); });
}

void SplitterBar::mouseUp (const juce::MouseEvent& event)
{
    if (! event.mods.isLeftButtonDown() || ! tracker.end (event))
        return;

    listeners.call ([this] (Listener& l) { l.splitterDragEnded (*this); });
}
