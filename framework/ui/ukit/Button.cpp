/*
 * Turns mouse, keyboard and focus events into one of three states and calls to the pressed,
 * clicked and released hooks. mouseDown claims the source through pressTracker, mouseDrag follows
 * only that source, and mouseUp gives it back, calls clicked if the pointer is still inside, then
 * released. Changes of state go through setState, which repaints only on a real change.
 */
#include "framework/ui/ukit/Button.h"

namespace ukit
{
Button::Button()
{
    setWantsKeyboardFocus (true);
}

bool Button::isShowingFocusRing() const
{
    return focusByTab && isEnabled() && hasKeyboardFocus (true);
}

bool Button::hitTestPoint (juce::Point<int>) const
{
    return true;
}

bool Button::isInside (juce::Point<int> position) const
{
    return getLocalBounds().contains (position) && hitTestPoint (position)
           && ! isCurrentlyBlockedByAnotherModalComponent();
}

void Button::setState (int newState)
{
    if (newState == state)
        return;
    state = newState;
    repaint();
}

void Button::hover (const juce::MouseEvent& event)
{
    setState (isEnabled() && isInside (event.getPosition()) ? over : normal);
}

void Button::recompute (bool isDown, bool isOver)
{
    if (isEnabled() && isDown && ! isCurrentlyBlockedByAnotherModalComponent())
        setState (down);
    else
        setState (isEnabled() && isOver ? over : normal);
}

void Button::mouseMove (const juce::MouseEvent& event)
{
    hover (event);
}

void Button::mouseEnter (const juce::MouseEvent& event)
{
    hover (event);
}

void Button::mouseExit (const juce::MouseEvent&)
{
    setState (normal);
}

void Button::mouseDown (const juce::MouseEvent& event)
{
    // The source is taken even for a press that does nothing, so that
    // another source cannot start one before this one is released.
    if (! pressTracker.begin (event) || ! isEnabled() || ! event.mods.isLeftButtonDown())
        return;
    if (! isInside (event.getPosition()))
        return;

    setState (down);
    // pressed may delete the button, hence the guard. recompute then reads the conditions afresh:
    // if the hook disabled the button it shows normal, and if it opened a blocking modal component
    // it shows over.
    const SafePointer<Button> self (this);
    pressed();
    if (self != nullptr)
        recompute (true, true);
}

void Button::mouseDrag (const juce::MouseEvent& event)
{
    if (! pressTracker.isSameSource (event))
        return;
    // The button stays down even when dragged outside its bounds; the position is tested only on
    // release.
    if (isEnabled() && event.mods.isLeftButtonDown() && ! isCurrentlyBlockedByAnotherModalComponent())
        setState (down);
    else
        hover (event);
}

void Button::mouseUp (const juce::MouseEvent& event)
{
    if (! pressTracker.end (event) || ! isEnabled() || ! event.mods.isLeftButtonDown())
        return;

    const auto position = event.getPosition();
    const SafePointer<Button> self (this);
    // A button set back to normal in the meantime, as mouseExit does, gives no click but still
    // gets released.
    if ((state == over || state == down) && isInside (position))
        clicked();
    if (self == nullptr)
        return;
    released();
    if (self != nullptr)
        recompute (false, isInside (position));
}

void Button::enablementChanged()
{
    repaint();
}

bool Button::keyPressed (const juce::KeyPress& key)
{
    if (! isEnabled() || key.getKeyCode() != juce::KeyPress::returnKey)
        return false;
    clicked();
    return true;
}

void Button::focusGained (FocusChangeType cause)
{
    focusByTab = cause == focusChangedByTabKey;
    repaint();
}

void Button::focusLost (FocusChangeType)
{
    repaint (getLocalBounds().expanded (2));
}
}
