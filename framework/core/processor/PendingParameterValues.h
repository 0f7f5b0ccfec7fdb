#pragma once

#include <atomic>
#include <memory>
#include <vector>

// The parameter values of a host state that waits for the message thread,
// so that a host reading its parameters right after restoring a state sees
// that state's values rather than the old ones. A value the host sets while
// the state waits is kept here too, and wins over the state's once the
// state has been applied.
//
// Threads: resize on the message thread before any host call; publish and
// withdraw under the state-change queue's lock; read and noteHostValue from
// any thread, the audio thread included: plain atomics, no lock, no
// allocation.
class PendingParameterValues
{
public:
    static_assert (std::atomic<float>::is_always_lock_free, "read on the audio thread");
    static_assert (std::atomic<bool>::is_always_lock_free, "read on the audio thread");

    void resize (int count);

    // One value per parameter; an empty list withdraws them.
    void publish (const std::vector<float>& stateValues) noexcept;
    void withdraw() noexcept;

    // The waiting state's value (or the host's later one); false when no
    // state waits.
    bool read (int index, float& value) const noexcept;

    // A value the host set through its parameter interface.
    void noteHostValue (int index, float value) noexcept;

    // The values the host set since the state was published.
    template <typename Apply>
    void forEachHostValue (Apply&& apply) const
    {
        for (int i = 0; i < count; ++i)
            if (setByHost[(size_t) i].load())
                apply (i, values[(size_t) i].load());
    }

private:
    bool isWaiting (int index) const noexcept { return index >= 0 && index < count && waiting.load(); }

    std::unique_ptr<std::atomic<float>[]> values;
    std::unique_ptr<std::atomic<bool>[]> setByHost;
    std::atomic<bool> waiting { false };
    int count = 0;
};
