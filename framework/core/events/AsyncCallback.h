#pragma once

#include <juce_events/juce_events.h>

#include <atomic>

// A timer that polls one atomic flag and calls handleAsyncUpdate() once for
// any number of triggers between two ticks. Each tick wakes the process, so
// an owner that knows nobody waits for the flag stops the polling, or lets
// its own timer deliver it; a flag raised meanwhile waits for the next
// delivery.
//
// Threads: trigger() may be called from any thread, the audio thread
// included; it is one store and one fence. timerCallback(), deliver(),
// setPolling() and handleAsyncUpdate() run on the message thread, from this
// object's timer or from an owner's own timer that wants a pending update
// delivered sooner. Only the pending flag is shared between them. Writers
// that hand data over store it first and then trigger; the fence orders the
// two.
class AsyncCallback : public juce::Timer
{
public:
    // For an object that never polls on its own: its owner delivers it.
    static constexpr int deliveredByOwner = 0;

    explicit AsyncCallback (int intervalMilliseconds);
    ~AsyncCallback() override;

    void trigger() noexcept;

    // Consumes the flag with an exchange, so each raise is delivered once,
    // whichever timer finds it first. Returns whether it was raised.
    bool deliver();
    void timerCallback() override;

    // Starts or stops the polling at the interval given at construction;
    // nothing for an object delivered by its owner.
    void setPolling (bool on);

    virtual void handleAsyncUpdate() = 0;

private:
    static_assert (std::atomic<bool>::is_always_lock_free, "the audio thread raises the flag");

    const int interval;
    std::atomic<bool> pending { false };
};
