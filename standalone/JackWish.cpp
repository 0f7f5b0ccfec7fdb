/*
 * Decides, event by event, what to do about a choice that is not yet available, and returns the
 * actions as flags for the caller to carry out. Transitions go through moveTo(), and both a scan
 * without the choice and a failed open go through missed(), which shares one retry count between
 * them. Events that do not fit the current state return empty effects.
 */
#include "standalone/JackWish.h"

JackWish::Effects JackWish::step (Event event)
{
    Effects effects;
    switch (event)
    {
        case Event::wantedWhileScanning:
            retries = 0;
            effects.disarmRetry = state == State::awaitingRetry;
            return moveTo (State::awaitingScan, effects);
        case Event::wantedAfterScan:
            retries = 0;
            // The timer counts as armed exactly in awaitingRetry, so a repeated wish there keeps
            // the timer already running and only resets the count.
            effects.armRetry = state != State::awaitingRetry;
            return moveTo (State::awaitingRetry, effects);
        case Event::scanListsChoice:
            if (state != State::awaitingScan && state != State::awaitingRetry)
                return effects;
            effects.open = true;
            effects.disarmRetry = state == State::awaitingRetry;
            return moveTo (State::opening, effects);
        case Event::scanMissesChoice:
            // A scan of someone else's while the retry is due changes
            // nothing.
            return state == State::awaitingScan ? missed() : effects;
        case Event::retryDue:
            // A timer tick that arrives after the choice was dropped or opened changes nothing.
            if (state != State::awaitingRetry)
                return effects;
            ++retries;
            effects.scan = true;
            return moveTo (State::awaitingScan, effects);
        case Event::otherChosen:
            effects.disarmRetry = state == State::awaitingRetry;
            return moveTo (State::none, effects);
        case Event::opened: return state == State::opening ? moveTo (State::none, effects) : effects;
        case Event::openFailed: return state == State::opening ? missed() : effects;
    }
    return effects;
}

JackWish::Effects JackWish::missed()
{
    Effects effects;
    // A wish made during a scan starts at 0, and each due retry adds one before its scan. With 30
    // retries, the 31st miss in a row finds the count at 30 and gives up.
    if (retries >= maxRetries)
        return moveTo (State::none, effects);
    effects.armRetry = true;
    return moveTo (State::awaitingRetry, effects);
}

JackWish::Effects JackWish::moveTo (State next, Effects effects)
{
    // Compared before `state` is overwritten. Going from none to awaitingScan sets it; going from
    // opening to awaitingRetry does not, as both are still looking.
    effects.lookingChanged = (state != State::none) != (next != State::none);
    state = next;
    return effects;
}
