#include "framework/core/events/AsyncCallback.h"

AsyncCallback::AsyncCallback (int intervalMilliseconds)
{
    pending.store (false);
    startTimer (intervalMilliseconds);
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

void AsyncCallback::timerCallback()
{
    if (pending.exchange (false))
        handleAsyncUpdate();
}
