#pragma once

#include <atomic>

// A store that another thread must see before anything this thread does
// next: the audio thread and its helpers publish flags this way.
inline void storeFenced (std::atomic<bool>& flag, bool value) noexcept
{
    flag.store (value);
    std::atomic_thread_fence (std::memory_order_seq_cst);
}
