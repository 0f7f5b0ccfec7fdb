/*
 * A timer polls an atomic flag and clears it before running handleAsyncUpdate, so triggers between
 * two polls merge and one during the update is kept.
 */
#include "framework/core/AsyncCallback.h"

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
    pending.store (true, std::memory_order_relaxed);
    std::atomic_thread_fence (std::memory_order_seq_cst);
}

void AsyncCallback::timerCallback()
{
    if (pending.exchange (false))
        handleAsyncUpdate();
}
