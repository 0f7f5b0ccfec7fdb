#include "framework/core/events/AsyncCallback.h"

AsyncCallback::AsyncCallback (int intervalMilliseconds)
    : interval (intervalMilliseconds)
{
    pending.store (false);
    setPolling (true);
}

AsyncCallback::~AsyncCallback()
{
    stopTimer();
}

void AsyncCallback::trigger() noexcept
{
    // A plain store and a fence, never a read-modify-write: raising the flag
    // must not wait on the message thread's exchange.
    pending.store (true, std::memory_order_release);
    std::atomic_thread_fence (std::memory_order_seq_cst);
}

bool AsyncCallback::deliver()
{
    if (! pending.exchange (false))
        return false;
    handleAsyncUpdate();
    return true;
}

void AsyncCallback::timerCallback()
{
    deliver();
}

void AsyncCallback::setPolling (bool on)
{
    if (on && interval > 0)
    {
        if (! isTimerRunning())
            startTimer (interval);
    }
    else
    {
        stopTimer();
    }
}
