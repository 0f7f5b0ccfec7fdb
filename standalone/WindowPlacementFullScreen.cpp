#include "standalone/WindowPlacement.h"

#include "standalone/ScreenRoom.h"

#include <cstdlib>
#include <utility>

// Full screen: asked for at the start, followed as the window manager sets
// it, left for a chosen zoom, and the way back to the place from before it.

namespace
{
// Rounding between logical and physical pixels may put the window a pixel
// away.
bool nearly (juce::Rectangle<int> a, juce::Rectangle<int> b)
{
    const auto near = [] (int p, int q) { return std::abs (p - q) <= 1; };
    return near (a.getX(), b.getX()) && near (a.getY(), b.getY()) && near (a.getRight(), b.getRight())
           && near (a.getBottom(), b.getBottom());
}
}

bool WindowPlacement::followFullScreen (Event event, const Sight& sight, Answer& answer)
{
    // The window manager sets the state before it gives the window the
    // screen's bounds, and when it leaves, before it gives the old ones back:
    // read at each event, the state tells what the bounds are.
    const auto now = sight.fullScreen;
    const auto heardWithTheMove = event == Event::resized && movedTo == sight.bounds;
    switch (state)
    {
        case State::awaitingFullScreen: awaitFullScreen (event, sight, answer); return true;
        case State::fullScreen:
        case State::kiosk:
            if (! now)
            {
                answer.storeFullScreen = false;
                if (state == State::kiosk)
                    enter (State::placed, answer);
                else
                {
                    state = State::comingBack;
                    comebackTries = maxComebackTries;
                    refused.reset();
                    comeBack (event, sight, answer);
                }
            }
            return true;
        case State::leaving:
        {
            // Until the window manager has done the leaving asked of it, its
            // state still says full screen; the display's size given while it
            // does, or the state still full screen once the window stayed at
            // its place a while, is full screen entered again.
            const auto display = sight.displayArea;
            const auto again = now && (event == Event::moved || event == Event::resized)
                               && sight.bounds.getWidth() >= display.getWidth()
                               && sight.bounds.getHeight() >= display.getHeight();
            if (again || (now && event == Event::timer))
                enterFullScreen (answer);
            else if (event == Event::timer)
            {
                answer.timerMs = 0;
                enter (State::placed, answer);
            }
            else
            {
                if (! now)
                    state = State::comingBack;
                if (! heardWithTheMove)
                    comeBack (event, sight, answer);
            }
            return true;
        }
        case State::comingBack:
            if (now)
                enterFullScreen (answer);
            else if (event == Event::timer && sight.minimised)
                answer.timerMs = settleMs;
            else if (event == Event::timer && sight.bounds == place)
            {
                // It stayed at its place a while: it is back.
                answer.timerMs = 0;
                enter (State::placed, answer);
            }
            else if (! heardWithTheMove)
                comeBack (event, sight, answer);
            return true;
        case State::opening:
        case State::placed:
        case State::askedToFit:
        case State::heldAtKeptSize:
            if (! now)
                return false;
            if (managed)
                enterFullScreen (answer);
            else
            {
                enter (State::kiosk, answer);
                answer.storeFullScreen = true;
            }
            return true;
    }
    return false;
}

void WindowPlacement::enterFullScreen (Answer& answer)
{
    // A comeback not yet settled ends here: its timer must not let the
    // full-screen zoom be stored.
    answer.timerMs = 0;
    comebackTries = 0;
    imposed.reset();
    fitAsked.reset();
    zoomAsked.reset();
    refused.reset();
    if (droppedFrame)
        frame = *std::exchange (droppedFrame, std::nullopt);
    answer.storeFullScreen = true;
    // Full screen zooms the panel to the screen; the zoom stays the user's.
    enter (State::fullScreen, answer);
}

void WindowPlacement::awaitFullScreen (Event event, const Sight& sight, Answer& answer)
{
    if (! managed)
    {
        // Only a window on the desktop can cover its display.
        if (sight.visible)
        {
            answer.fullScreen = FullScreenAsk::coverDisplay;
            answer.storeFullScreen = true;
            enter (State::kiosk, answer);
        }
        return;
    }
    // Full screen already, set by the user or the window manager meanwhile:
    // nothing to ask, and the full-screen bounds are no place to go back to.
    if (shown && sight.fullScreen)
    {
        enterFullScreen (answer);
        return;
    }
    // Asked as the window manager's key binding asks, once the manager shows
    // the window and the window system knows its frame: a request before the
    // manager takes the window in goes unheard, and a window the system knows
    // no frame of would come back from full screen off by the frame. The
    // manager keeps the place a window has as it enters full screen, to give
    // back at the full-screen size when it leaves, so the window first stands
    // at its own place again, both as it last heard and on the screen: the
    // screen's corner, where the manager framed it, would be no move to
    // hear of on leaving. A window manager without frames is asked after a
    // while all the same, and a window not shown by then once it shows.
    const auto framed = shown && sight.frameKnown;
    const auto atPlace = framed && sight.bounds == place && nearly (sight.onScreen, place);
    // A manager that shows the window at a size of its own (a tiling one's
    // tile) keeps it against every request: asked for its place at each
    // answer, the window would ask on and on.
    const auto keptSize = framed && ! sameSize (sight.onScreen, place);
    if (framed && ! atPlace && ! keptSize && sight.bounds != place)
        answer.bounds = place;
    if (! atPlace && ! keptSize && frameChecks > 0)
    {
        if (event == Event::timer)
            --frameChecks;
        if (frameChecks > 0)
            return;
    }
    answer.timerMs = 0;
    frameChecks = 0;
    if (! shown)
        return;
    answer.fullScreen = FullScreenAsk::enter;
    // Full screen once the window manager's state says so. A window
    // manager that showed the window at a size of its own (a tiling one's
    // tile) keeps it there: that size is no zoom of the user's.
    const auto given = sight.onScreen.isEmpty() ? sight.bounds : sight.onScreen;
    if (sameSize (given, place))
        enter (State::placed, answer);
    else
    {
        imposed = given;
        enter (State::heldAtKeptSize, answer);
    }
}

void WindowPlacement::comeBack (Event event, const Sight& sight, Answer& answer)
{
    // A minimised window is no place to judge, nor to ask from.
    if (sight.minimised)
        return;
    // The window manager gives back the bounds it last saw outside full
    // screen, but the window system may have told it the full-screen size
    // since, and takes the bounds of late events for the window's own: each
    // move or resize away from the place asks for it again, until it has
    // stayed there a moment. The same answer twice is the window manager's
    // to the request: it keeps the window at that size.
    if (sight.bounds != place)
    {
        // Only a move or resize is an answer; other events see the bounds
        // last heard.
        // The window manager gives back the bounds it kept itself as it
        // leaves: asked for while it does, a window manager such as fluxbox
        // puts the frame where full screen had it. The window asks only once
        // the manager has answered, or has not a while after.
        if (event == Event::stateHeard)
        {
            answer.timerMs = settleMs;
            return;
        }
        const auto again = refused && *refused == sight.bounds;
        if (again && event != Event::moved && event != Event::resized && event != Event::timer)
            return;
        if (again || --comebackTries <= 0)
        {
            answer.timerMs = 0;
            imposed = sight.bounds;
            enter (State::heldAtKeptSize, answer);
            return;
        }
        refused = sight.bounds;
        answer.bounds = place;
    }
    // Without a window manager nothing comes late.
    if (! managed)
        enter (State::placed, answer);
    else
        answer.timerMs = settleMs;
}

void WindowPlacement::zoomChosen (const Sight& sight, juce::Point<int> size, Answer& answer)
{
    // Full screen the window has not heard of yet is full screen all the
    // same: the zoom leaves it.
    const auto unheard = state == State::opening || state == State::placed || state == State::askedToFit
                         || state == State::heldAtKeptSize || state == State::comingBack;
    if (sight.fullScreen && unheard)
        followFullScreen (Event::stateHeard, sight, answer);
    // The zoom is the user's whatever size the window ends at: a window
    // manager may keep it at its size, or full screen again.
    answer.storeChosenZoom = zoomHeld;
    const ScreenRoom room (sight.workArea, sight.displayArea, frame);
    const auto resizedPlace = room.keepInside (place.withSize (size.x, size.y));
    switch (state)
    {
        case State::fullScreen:
            // Leaving full screen brings the window back to its place at the
            // zoom's size; it leaves at once, without waiting to hear it: the
            // bounds the window manager then gives may be the ones the window
            // has already.
            place = resizedPlace;
            answer.fullScreen = FullScreenAsk::leave;
            answer.storeFullScreen = false;
            state = State::leaving;
            comebackTries = maxComebackTries;
            refused.reset();
            comeBack (Event::zoomChosen, sight, answer);
            return;
        case State::kiosk:
            // Left, the window stands where it was, which the new size may
            // take past the screen's edge.
            place = resizedPlace;
            answer.fullScreen = FullScreenAsk::uncoverDisplay;
            answer.topLeft = place.getPosition();
            answer.storeFullScreen = false;
            enter (State::placed, answer);
            return;
        case State::leaving:
        case State::comingBack:
            place = resizedPlace;
            comeBack (Event::zoomChosen, sight, answer);
            return;
        case State::awaitingFullScreen:
            // Not to be asked for later either.
            answer.timerMs = 0;
            answer.storeFullScreen = false;
            enter (shown ? State::placed : State::opening, answer);
            break;
        case State::opening:
        case State::placed:
        case State::askedToFit:
        case State::heldAtKeptSize: break;
    }
    // The window grows from its top left corner: where that would take it
    // past the work area's edge, out of reach of the pointer, it moves back
    // in first.
    const auto zoomed = sight.bounds.withSize (size.x, size.y);
    const auto kept = room.keepInside (zoomed);
    if (kept.getPosition() != sight.bounds.getPosition())
        answer.topLeft = kept.getPosition();
    if (state == State::heldAtKeptSize)
    {
        zoomAsked = kept;
        answer.timerMs = settleMs;
    }
}
