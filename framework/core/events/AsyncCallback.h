#pragma once

#include <juce_events/juce_events.h>

#include <atomic>

// A timer that polls one atomic flag and calls handleAsyncUpdate() once for
// any number of triggers between two ticks.
//
// Threads: trigger() may be called from any thread, the audio thread
// included; it is one store and one fence. timerCallback() and
// handleAsyncUpdate() run on the message thread, from this object's timer or
// from an owner's own timer that wants a pending update delivered sooner.
// Only the pending flag is shared between them. Writers that hand data over
// store it first and then trigger; the fence orders the two.
class AsyncCallback : public juce::Timer
{
public:
    explicit AsyncCallback (int intervalMilliseconds);
    ~AsyncCallback() override;

    void trigger() noexcept;

    // Consumes the flag with an exchange, so each raise is delivered once,
    // whichever timer finds it first.
    void timerCallback() override;

    virtual void handleAsyncUpdate() = 0;

private:
    static_assert (std::atomic<bool>::is_always_lock_free, "the audio thread raises the flag");

    std::atomic<bool> pending { false };
};
