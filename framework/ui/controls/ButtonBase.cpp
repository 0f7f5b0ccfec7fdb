/*
 * Tracks hover and press for a button and hands the events to its subclass. A press accepted by
 * mouseDown calls pressed; the matching mouseUp calls released and then clicked, wherever the
 * pointer is by then. The state is changed before these calls, so isDown is already right inside
 * them.
 */
#include "framework/ui/controls/ButtonBase.h"

ButtonBase::ButtonBase()
{
    // The state changes below repaint by themselves.
    setRepaintsOnMouseActivity (false);
}

void ButtonBase::setInsets (int top, int right, int bottom, int left)
{
    insetTop = top;
    insetRight = right;
    insetBottom = bottom;
    insetLeft = left;
    repaint();
}

juce::Rectangle<int> ButtonBase::getContentBounds() const
{
    auto area = getLocalBounds();
    // Left is taken before right and top before bottom: at a width of 10, insets of 8 and 5 take
    // 8, then the remaining 2.
    area.removeFromLeft (juce::jmin (insetLeft, area.getWidth()));
    area.removeFromRight (juce::jmin (insetRight, area.getWidth()));
    area.removeFromTop (juce::jmin (insetTop, area.getHeight()));
    area.removeFromBottom (juce::jmin (insetBottom, area.getHeight()));
    return area;
}

void ButtonBase::setOver (bool isOverNow)
{
    if (isOverNow == over)
        return;
    over = isOverNow;
    repaint();
}

void ButtonBase::mouseEnter (const juce::MouseEvent&)
{
    setOver (true);
}

void ButtonBase::mouseExit (const juce::MouseEvent&)
{
    setOver (false);
}

void ButtonBase::mouseDown (const juce::MouseEvent& event)
{
    if (! isEnabled() || ! event.mods.isLeftButtonDown() || ! tracker.begin (event))
        return;
    down = true;
    repaint();
    pressed (event);
}

void ButtonBase::mouseDrag (const juce::MouseEvent& event)
{
    // The component under a held button stays this one, so leaving it
    // during a press is only seen here.
    if (tracker.isSameSource (event))
        setOver (getLocalBounds().contains (event.getPosition()));
}

void ButtonBase::mouseUp (const juce::MouseEvent& event)
{
    if (! tracker.end (event) || ! isEnabled() || ! event.mods.isLeftButtonDown())
        return;
    down = false;
    repaint();
    // released may delete this button too, so clicked is called only if it survived.
    const juce::Component::SafePointer<ButtonBase> alive (this);
    released (event);
    if (alive != nullptr)
        clicked();
}
