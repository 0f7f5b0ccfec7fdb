#include "standalone/WindowPlacement.h"

#include "standalone/ScreenRoom.h"

#include <cstdlib>

WindowPlacement::WindowPlacement (bool isManaged, juce::Point<int> smallestSize)
    : managed (isManaged),
      smallest (smallestSize)
{
}

WindowPlacement::Answer WindowPlacement::open (juce::Rectangle<int> wanted, bool fullScreenStored,
                                               juce::BorderSize<int> expectedFrame, const Sight& sight)
{
    Answer answer;
    frame = expectedFrame;
    // Whole inside the work area, moved the least: a place left on a larger
    // screen would put the panel's header, the way back to a smaller zoom,
    // off this one.
    place = ScreenRoom (sight.workArea, sight.displayArea, frame).keepInside (wanted);
    wantedAt = wanted.getPosition();
    answer.bounds = lastBounds = place;
    if (fullScreenStored)
    {
        // Without a window manager the window covers its display once shown;
        // under one, it looks now and then whether the manager shows it
        // framed at its place.
        state = State::awaitingFullScreen;
        frameChecks = maxFrameChecks;
        if (managed)
            answer.timerMs = frameCheckMs;
    }
    else
        // Without a window manager the window's first size is its own; under
        // one, it is the user's only once the manager shows it at that size.
        enter (managed ? State::opening : State::placed, answer);
    storeState (answer);
    return answer;
}

bool WindowPlacement::showsFullScreen() const noexcept
{
    return state == State::fullScreen || state == State::kiosk;
}

WindowPlacement::Answer WindowPlacement::step (Event event, const Sight& sight, juce::Point<int> size)
{
    Answer answer;
    const auto placeBefore = place;
    shown = shown || sight.viewable || (! managed && sight.visible);
    // A frame dropped just before full screen is openbox's way into it; any
    // other state heard first tells that it was dropped for another reason.
    if (event == Event::stateHeard && ! sight.fullScreen)
        droppedFrame.reset();
    if (event == Event::zoomChosen)
        zoomChosen (sight, size, answer);
    else if (! followFullScreen (event, sight, answer))
        followPlace (event, sight, size, answer);
    // Placed, whichever way: the frame around the window now is the one the
    // next full screen drops, also where it went full screen before it was
    // placed, or as the window manager showed it.
    if (state == State::placed && event != Event::stateHeard)
        readFrame (sight);
    holdZoomUnlessPlaced (answer);
    if (event == Event::moved || place != placeBefore)
        storeState (answer);
    // A state heard in between, as a starved window hears it, parts no move
    // from the resize told with it.
    if (event == Event::moved)
        movedTo = sight.bounds;
    else if (event != Event::stateHeard)
        movedTo.reset();
    // The window takes the bounds it asks for at once.
    lastBounds = answer.bounds.value_or (sight.bounds);
    if (answer.topLeft)
        lastBounds.setPosition (*answer.topLeft);
    return answer;
}

void WindowPlacement::followPlace (Event event, const Sight& sight, juce::Point<int> size, Answer& answer)
{
    if (sight.minimised || event == Event::stateHeard || (event == Event::shown && state != State::opening))
        return;
    if (state == State::opening)
    {
        // While the window manager takes the window in, it passes through
        // places that are its steps: the screen's corner, for one.
        if (! shown)
            return;
        // The first size the window manager shows the window at is the
        // user's only when it is the one the window asked for: a tiling
        // manager's, or one that keeps every window's size, is shown and
        // never stored.
        // Where the X server has it: the window system may not have read the
        // events that tell yet.
        const auto given = sight.onScreen.isEmpty() ? sight.bounds : sight.onScreen;
        if (! sameSize (given, place))
        {
            imposed = given;
            enter (State::heldAtKeptSize, answer);
            return;
        }
        enter (State::placed, answer);
        // A window manager that tells its frame only once it shows the window
        // (fluxbox) put the frame where the window was to stand: the place
        // counted no frame. Asked again now, with the frame, the window stands
        // the least distance from where it was left, its frame whole inside
        // the work area.
        readFrame (sight);
        const auto framed =
            ScreenRoom (sight.workArea, sight.displayArea, frame).keepInside (place.withPosition (wantedAt));
        place = framed;
        // A panel fitted to a room without that frame is too large for the
        // room with it: fitted again first, the stored zoom stays the user's,
        // and the window asks for the new size and its place at once.
        answer.refit = passesRoom (place, sight);
        if (! answer.refit && given.getPosition() != framed.getPosition())
            answer.bounds = framed;
        // Until the window manager answers, it may tell again what it did
        // before it read the request.
        if (answer.refit || answer.bounds)
            toldBeforeAsking = given;
        return;
    }
    if (event == Event::refitted)
    {
        place = ScreenRoom (sight.workArea, sight.displayArea, frame)
                    .keepInside (place.withSize (size.x, size.y).withPosition (wantedAt));
        answer.bounds = place;
        return;
    }
    if ((event == Event::moved || event == Event::resized) && awaitsAnswer (sight, answer))
        return;
    if (event == Event::timer)
    {
        // A zoom chosen at a kept size that the window manager gave, and
        // still gives: it honours the window's requests again.
        if (state == State::heldAtKeptSize && zoomAsked && sameSize (sight.bounds, *zoomAsked))
        {
            place = sight.bounds;
            enter (State::placed, answer);
        }
        zoomAsked.reset();
        return;
    }
    readFrame (sight);
    // The frame just dropped: the window manager's steps into full screen
    // (fluxbox moves the window into the corner the frame leaves, and gives
    // it the screen's size, before it says full screen), no place or size
    // of the user's.
    if (droppedFrame)
        return;
    if (event == Event::resized)
    {
        sizeFromOutside (sight, answer);
        return;
    }
    if (state == State::askedToFit && ! sameSize (sight.bounds, *imposed) && sight.bounds != *fitAsked)
        // Moved at another size than the one the window manager kept, and
        // not to the bounds asked: the window is the user's again.
        enter (State::placed, answer);
    // Moved at the place's size: the user's move. A move that comes with
    // another size is no place before that size is heard of, and taken or
    // not as a size; nor is a size past the room.
    if (state == State::placed && sameSize (sight.bounds, place) && ! passesRoom (sight.bounds, sight))
        place = sight.bounds;
    // Moved at the size the window manager keeps, at which the window stood
    // already, and stands on the screen too: the user's move all the same,
    // the place's own size kept for the size the window manager gives up.
    const auto given = sight.onScreen.isEmpty() ? sight.bounds : sight.onScreen;
    if (state == State::heldAtKeptSize && imposed && sameSize (sight.bounds, *imposed) && sameSize (given, *imposed)
        && sameSize (lastBounds, *imposed))
        place.setPosition (sight.bounds.getX(), sight.bounds.getY());
}

bool WindowPlacement::awaitsAnswer (const Sight& sight, Answer& answer)
{
    const auto knownOnScreen = ! sight.onScreen.isEmpty();
    if (toldBeforeAsking)
    {
        // The window manager's news from before it read the window's request
        // (fluxbox tells the bounds it framed the window at again) is no
        // answer, no place nor size of the user's; nor, where the window
        // asked for another size and place, is the old size at the new
        // place or the new size at the old one: a move and a resize asked
        // together come as two steps, in either order.
        const auto resizeAsked = ! sameSize (place, *toldBeforeAsking);
        const auto moveAsked = place.getPosition() != toldBeforeAsking->getPosition();
        if (sight.bounds == *toldBeforeAsking || (resizeAsked && sameSize (sight.bounds, *toldBeforeAsking))
            || (moveAsked && sight.bounds.getPosition() == toldBeforeAsking->getPosition()))
            return true;
        // Until the X server has the window where it asked, neither is the
        // window a title bar below that, where fluxbox has moved the frame
        // to the corner asked and not yet the window into it, nor are bounds
        // the server does not have, the window's own request told back.
        // Bounds the window manager gave otherwise are its answer.
        if (! knownOnScreen || sight.onScreen != place)
        {
            if (sight.bounds == place.translated (0, frame.getTop()))
                return true;
            if (knownOnScreen && sight.onScreen != sight.bounds)
                return true;
        }
        toldBeforeAsking.reset();
    }
    // JUCE reads the window's place anew as it learns the frame, and may
    // count the frame twice: where the X server has the window at its
    // place, JUCE's other place at that size is no move. JUCE is told the
    // place again, which the window manager has already.
    if (state == State::placed && knownOnScreen && sight.onScreen == place && sight.bounds != place
        && sameSize (sight.bounds, place))
    {
        answer.bounds = place;
        return true;
    }
    return false;
}

void WindowPlacement::sizeFromOutside (const Sight& sight, Answer& answer)
{
    const auto bounds = sight.bounds;
    // Until it shows, the window takes the size its panel gives it.
    if (! sight.visible)
    {
        place = bounds;
        return;
    }
    if (imposed && sameSize (bounds, *imposed))
    {
        // Given again after the window asked for another: kept.
        if (state == State::askedToFit)
            enter (State::heldAtKeptSize, answer);
        return;
    }
    // The size a chosen zoom asked for is the window's own request: whether
    // the window manager gives it shows once the timer runs out.
    if (state == State::heldAtKeptSize && zoomAsked && sameSize (bounds, *zoomAsked))
        return;
    // The bounds asked to fit, given after all: the size the window manager
    // imposed, heard again before them, was no refusal but the same change
    // told twice (a window manager tells of a resize by a real and a sent
    // event), which a starved window reads only after it asked.
    if (state == State::heldAtKeptSize && fitAsked && bounds == *fitAsked)
    {
        enter (State::askedToFit, answer);
        return;
    }
    const auto inside = keptInsideRoom (bounds, sight);
    if (inside == bounds)
    {
        // The bounds asked for are the window's own only once the window
        // manager tells of another size that is not the one it kept: it
        // tells of nothing when it gives them.
        if (state == State::askedToFit && bounds == *fitAsked)
            return;
        // A size from outside is the user's only while the window manager
        // honours the window's own requests: the place's own size given
        // back (a window no longer maximised), and at a place of the user's,
        // sizes of the panel's shape, which the window asks to keep. A tiling
        // window manager that replaces the one that placed the window gives
        // it a tile of any shape.
        if (state == State::heldAtKeptSize && ! sameSize (bounds, place))
        {
            imposed = bounds;
            return;
        }
        if (state != State::heldAtKeptSize && ! ofPanelShape (bounds))
        {
            imposed = bounds;
            enter (State::heldAtKeptSize, answer);
            return;
        }
        place = bounds;
        enter (State::placed, answer);
        return;
    }
    // A size from outside, a window manager's resize, goes no further than
    // the work area, the frame included: the window asks once to shrink to
    // the room at its shape and to move back in where the size took it past
    // an edge. The window manager holds it only to the display's size, which
    // full screen takes: such a size heard of once its state already tells
    // that full screen is over gives back the full-screen size at the
    // window's place, and the window asks once to be back at its own bounds.
    const auto display = sight.displayArea;
    const auto whole = bounds.getWidth() >= display.getWidth() && bounds.getHeight() >= display.getHeight();
    imposed = bounds;
    fitAsked = whole ? place : inside;
    answer.bounds = fitAsked;
    enter (State::askedToFit, answer);
}

void WindowPlacement::enter (State next, Answer& answer)
{
    state = next;
    if (next != State::placed)
        toldBeforeAsking.reset();
    if (next != State::askedToFit && next != State::heldAtKeptSize)
    {
        imposed.reset();
        fitAsked.reset();
        zoomAsked.reset();
    }
    holdZoomUnlessPlaced (answer);
}

void WindowPlacement::holdZoomUnlessPlaced (Answer& answer)
{
    // Only a place of the user's own zooms the stored panel: the sizes the
    // window manager gives while its frame is just dropped are its steps
    // into full screen.
    const auto hold = state != State::placed || droppedFrame.has_value() || toldBeforeAsking.has_value();
    if (hold != zoomHeld)
        answer.holdZoom = zoomHeld = hold;
}

void WindowPlacement::readFrame (const Sight& sight)
{
    // Full screen has no frame, and the one to come back to is the last
    // from outside it.
    if (! managed || ! shown || sight.fullScreen || sight.minimised || ! sight.frame)
        return;
    if (! sight.frame->isEmpty())
        droppedFrame.reset();
    else if (! frame.isEmpty())
        droppedFrame = frame;
    frame = *sight.frame;
}

bool WindowPlacement::ofPanelShape (juce::Rectangle<int> bounds) const
{
    // Within a pixel of the height the width gives: the panel's sizes are
    // truncated to whole pixels.
    const auto off =
        std::abs (juce::int64 (bounds.getHeight()) * smallest.x - juce::int64 (bounds.getWidth()) * smallest.y);
    return off <= smallest.x;
}

bool WindowPlacement::passesRoom (juce::Rectangle<int> bounds, const Sight& sight) const
{
    const auto largest = ScreenRoom (sight.workArea, sight.displayArea, frame).largestWindowSize();
    return bounds.getWidth() > largest.x || bounds.getHeight() > largest.y;
}

juce::Rectangle<int> WindowPlacement::keptInsideRoom (juce::Rectangle<int> bounds, const Sight& sight) const
{
    const ScreenRoom room (sight.workArea, sight.displayArea, frame);
    const auto largest = room.largestWindowSize();
    if (bounds.isEmpty())
        return bounds;
    const auto shrink =
        juce::jmin (1.0, largest.x / double (bounds.getWidth()), largest.y / double (bounds.getHeight()));
    if (shrink >= 1.0)
        return room.keepInside (bounds);
    // Never below the smallest size the window manager was told: it would
    // not give that, and the window would ask again and again.
    const auto side = [shrink] (int length, int most, int least)
    { return juce::jmax (least, juce::jmin (most, juce::roundToInt (length * shrink))); };
    return room.keepInside (bounds.withSize (side (bounds.getWidth(), largest.x, smallest.x),
                                             side (bounds.getHeight(), largest.y, smallest.y)));
}

void WindowPlacement::storeState (Answer& answer) const
{
    answer.storePosition = place.getPosition();
    answer.storeFullScreen = showsFullScreen() || state == State::awaitingFullScreen;
}
