// The mouse, wheel, key and focus handling of AbstractRotary.
#include "framework/ui/controls/AbstractRotary.h"

void AbstractRotary::startGesture()
{
    listeners.call ([this] (Listener& listener) { listener.gestureStarted (this); });
}

void AbstractRotary::endGesture()
{
    listeners.call ([this] (Listener& listener) { listener.gestureEnded (this); });
}

void AbstractRotary::notifyValue (double newValue)
{
    // The value is captured, so all listeners in this round get the same number even if one of
    // them sets another.
    listeners.call ([this, newValue] (Listener& listener) { listener.valueChanged (this, newValue); });
}

void AbstractRotary::resetToDefault (int mode)
{
    // Does nothing without a default, and notifies only if the default differs from the present
    // value.
    if (const auto reset = getDefaultValue())
        applyValue (*reset, mode, true);
}

double AbstractRotary::valueAtPointer (juce::Point<int> position) const
{
    // With direction 0 and a dial 100 high whose top is at y 20, a pointer at y 45 gives t = 0.75.
    // Outside the dial t leaves the range 0 to 1; it is not limited here.
    const auto t = dragDirection == 1 ? double (position.x - dialBounds.getX()) / double (dialBounds.getWidth())
                                      : 1.0 - double (position.y - dialBounds.getY()) / double (dialBounds.getHeight());
    return minimum + (maximum - minimum) * t;
}

int AbstractRotary::dragCoordinate (juce::Point<int> position) const
{
    return dragDirection != 0 ? position.x : position.y;
}

void AbstractRotary::mouseDown (const juce::MouseEvent& event)
{
    if (! tracker.begin (event) || ! event.mods.isLeftButtonDown())
        return;

    if (event.mods.isCtrlDown())
    {
        // A reset is a whole gesture of its own, so only its end is told.
        resetToDefault (intervalMode);
        endGesture();
        return;
    }

    const auto position = event.getPosition();
    if (! hitTestDial (position))
        return;

    startGesture();
    if (dragMode == 1)
        applyValue (valueAtPointer (position), event.mods.isShiftDown() ? intervalMode : 1, true);
    // Made after an absolute press has applied its value, so the drag starts from the snapped
    // result. While it exists a drag gesture is open, which mouseDrag and mouseUp check.
    drag = std::make_unique<DragState> (DragState { value, dragCoordinate (position) });
}

void AbstractRotary::mouseDrag (const juce::MouseEvent& event)
{
    if (! tracker.isSameSource (event) || drag == nullptr)
        return;

    const auto position = event.getPosition();
    const auto fine = event.mods.isShiftDown();

    // Holding Shift turns an absolute drag into a fine relative one, handled further down.
    if (dragMode == 1 && ! fine)
    {
        drag->value = valueAtPointer (position);
        drag->lastCoordinate = dragDirection == 1 ? position.x : position.y;
        applyValue (drag->value, 1, true);
        return;
    }

    const auto coordinate = dragCoordinate (position);
    // The signs are chosen so that a negative delta raises the value, since it is subtracted
    // below.
    const auto delta = dragDirection == 0   ? coordinate - drag->lastCoordinate
                       : dragDirection == 1 ? drag->lastCoordinate - coordinate
                                            : coordinate - drag->lastCoordinate;
    drag->lastCoordinate = coordinate;
    // With a range of 0 to 1 and 150 pixels for it, 15 pixels upward in direction 0 give a delta
    // of -15 and add 0.1, or 0.002 with Shift and a fine factor of 50.
    const auto factor = fine ? fineFactor : 1.0;
    // Not clamped: a drag past an end must come back as far before the
    // value moves again.
    drag->value -= (maximum - minimum) * double (delta) / (factor * pixelsPerRange);
    // The drag keeps its own unsnapped value, so movements too small to reach the next interval
    // still add up.
    applyValue (drag->value, fine ? intervalMode : 1, true);
}

void AbstractRotary::mouseUp (const juce::MouseEvent& event)
{
    // A press that opened no drag, such as one outside the dial or a Ctrl-click, ends no gesture
    // here.
    if (! tracker.end (event) || drag == nullptr)
        return;
    drag.reset();
    endGesture();
}

void AbstractRotary::mouseDoubleClick (const juce::MouseEvent& event)
{
    if (! event.mods.isLeftButtonDown())
        return;
    resetToDefault (intervalMode);
    endGesture();
}

void AbstractRotary::mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel)
{
    if (! wheelEnabled)
    {
        // The base class passes the event on to the parent, so a surrounding view can still
        // scroll.
        juce::Component::mouseWheelMove (event, wheel);
        return;
    }

    startGesture();
    // Without an interval, a deltaY of 0.5 over a range of 0 to 1 and 150 pixels moves the value
    // by 40 * 0.5 / 150, about 0.13. With an interval only the sign of d counts, so one event
    // moves one interval.
    const auto d = double (wheel.deltaY) / (pixelsPerRange * (event.mods.isShiftDown() ? fineFactor : 1.0));
    auto target = value;
    if (interval > 0.0)
        target += d > 0.0 ? interval : d < 0.0 ? -interval : 0.0;
    else
        target += (maximum - minimum) * 40.0 * d;
    applyValue (target, 1, true);
    endGesture();
}

bool AbstractRotary::keyPressed (const juce::KeyPress& key)
{
    const auto code = key.getKeyCode();
    if (code == juce::KeyPress::downKey || code == juce::KeyPress::leftKey)
        step (-1.0);
    else if (code == juce::KeyPress::upKey || code == juce::KeyPress::rightKey)
        step (1.0);
    else
        return false;
    // Tells JUCE the key was used; for other keys the false above lets it offer them elsewhere.
    return true;
}

void AbstractRotary::step (double direction)
{
    startGesture();
    // Without an interval, 25 steps cross the whole range.
    const auto size = interval > 0.0 ? interval : 0.04 * (maximum - minimum);
    applyValue (value + direction * size, 1, true);
    endGesture();
}

void AbstractRotary::focusGained (FocusChangeType cause)
{
    focusedByTab = cause == focusChangedByTabKey;
    repaint();
}

void AbstractRotary::focusLost (FocusChangeType)
{
    // Takes away the focus outline, which hasFocusOutline no longer reports.
    repaint();
}
