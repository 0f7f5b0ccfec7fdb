#pragma once

#include <atomic>

// The JUCE wrapper type of the most recently constructed processor (undefined
// before any), for code that has no processor at hand.
extern std::atomic<int> currentWrapperType;

static_assert (std::atomic<int>::is_always_lock_free, "read from any thread without a processor at hand");
