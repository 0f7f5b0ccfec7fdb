#pragma once

// A choice of JACK (its type, its devices, or a JACK setup stored for the
// start) that the JACK type did not list when it was made: the server was
// slow to answer, refused the scan's client, or the scan found nothing. The
// choice waits for a scan that lists it and is then opened, unless the user
// chose otherwise meanwhile. A scan that ends without it is followed by
// another, spaced by a timer, a bounded number of times: a server that
// refused a client once under load answers the next one.
//
// The owner feeds the events and carries out the effects each step gives;
// the wish itself touches no device, timer or server.
class JackWish
{
public:
    enum class State
    {
        // Nothing waits.
        none,
        // A scan runs whose list may hold the choice.
        awaitingScan,
        // The last scan did not list the choice; another starts when the
        // retry is due.
        awaitingRetry,
        // A scan listed the choice, which the owner opens.
        opening,
    };

    enum class Event
    {
        // The choice was made and not opened, while a scan runs.
        wantedWhileScanning,
        // The choice was made and not opened, and no scan runs: the last
        // one did not list it.
        wantedAfterScan,
        // A scan ended listing the choice.
        scanListsChoice,
        // A scan ended, or failed, without the choice.
        scanMissesChoice,
        retryDue,
        // The user chose something else: another type, other devices, none.
        otherChosen,
        opened,
        openFailed,
    };

    struct Effects
    {
        bool open = false;
        // Start a scan without waiting for it.
        bool scan = false;
        bool armRetry = false;
        bool disarmRetry = false;
        // Whether the owner still looks for the choice changed.
        bool lookingChanged = false;

        bool operator== (const Effects& other) const noexcept
        {
            return open == other.open && scan == other.scan && armRetry == other.armRetry
                   && disarmRetry == other.disarmRetry && lookingChanged == other.lookingChanged;
        }
    };

    // Scans after the first that may miss the choice before it is given up:
    // with retryIntervalMs, a minute of a server that answers no client (a
    // starved machine takes that long to start one), after which the user
    // sees that nothing was found.
    static constexpr int maxRetries = 30;
    static constexpr int retryIntervalMs = 2000;

    Effects step (Event event);

    State getState() const noexcept { return state; }
    // While a choice waits: the Devices page says it is still looking.
    bool isLooking() const noexcept { return state != State::none; }

private:
    Effects missed();
    Effects moveTo (State next, Effects effects);

    State state = State::none;
    int retries = 0;
};
