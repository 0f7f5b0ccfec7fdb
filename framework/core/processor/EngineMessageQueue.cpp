#include "framework/core/processor/EngineMessageQueue.h"

#include <optional>
#include <thread>

#if defined(__i386__) || defined(__x86_64__)
#include <immintrin.h>
#endif

namespace
{
// What a slot holds while no posted message is in it. Kind 0 is never made
// by a maker, so it can never reach the engine unnoticed.
EngineMessage placeholder() noexcept
{
    return EngineMessage (static_cast<EngineMessage::Kind> (0));
}

// Spins with the processor's pause hint, then gives the time slice away: the
// thread being waited for may have been preempted on a busy machine, and
// spinning through whole time slices would only keep it from finishing.
class SpinBackoff
{
public:
    void wait() noexcept
    {
        if (spins < 64)
        {
            ++spins;
#if defined(__i386__) || defined(__x86_64__)
            _mm_pause();
#endif
        }
        else
        {
            std::this_thread::yield();
        }
    }

private:
    int spins = 0;
};
} // namespace

// Holds the overflow spin lock for a scope, and releases it also when an
// append fails to allocate, so no thread spins forever behind a lost owner.
class EngineMessageQueue::OverflowLock
{
public:
    explicit OverflowLock (std::atomic<std::uint8_t>& lockByte) noexcept
        : byte (lockByte)
    {
        SpinBackoff backoff;

        for (;;)
        {
            while (byte.load (std::memory_order_relaxed) != 0)
                backoff.wait();

            std::uint8_t expected = 0;

            if (byte.compare_exchange_weak (expected, 1, std::memory_order_acquire))
                return;
        }
    }

    ~OverflowLock() { byte.store (0, std::memory_order_release); }

private:
    std::atomic<std::uint8_t>& byte;
};

EngineMessageQueue::RingIndex::RingIndex (int ringCapacity, std::int64_t firstPosition) noexcept
    : capacity (ringCapacity),
      readCount (firstPosition),
      lastCommitted (firstPosition - 1),
      nextReserved (firstPosition)
{
}

EngineMessageQueue::EngineMessageQueue (int ringCapacity, std::int64_t firstPosition)
    : index (ringCapacity, firstPosition),
      capacity (ringCapacity),
      ring ((size_t) ringCapacity, placeholder())
{
    overflow.reserve (64);
}

std::int64_t EngineMessageQueue::reserve (int n) noexcept
{
    for (;;)
    {
        std::int64_t first = index.nextReserved.load();

        if (first + n > index.readCount.load() + index.capacity)
            return -1;

        if (index.nextReserved.compare_exchange_weak (first, first + n))
            return first;
    }
}

void EngineMessageQueue::commit (std::int64_t first, int n) noexcept
{
    // Waits until every earlier reservation is published.
    SpinBackoff backoff;

    for (;;)
    {
        std::int64_t previous = first - 1;

        if (index.lastCommitted.compare_exchange_weak (previous, first + n - 1))
            return;

        backoff.wait();
    }
}

void EngineMessageQueue::advanceRead (int n) noexcept
{
    index.readCount.fetch_add (n);
}

EngineMessage& EngineMessageQueue::slotOf (std::int64_t position) noexcept
{
    return ring[(size_t) (position % capacity)];
}

void EngineMessageQueue::post (const EngineMessage& message)
{
    if (overflowFlag.load())
    {
        postToOverflow (message);
        return;
    }

    const auto position = reserve (1);

    if (position < 0)
    {
        postToOverflow (message);
        return;
    }

    slotOf (position) = message;
    commit (position, 1);
}

void EngineMessageQueue::postToOverflow (const EngineMessage& message)
{
    const OverflowLock hold (spinLock);
    overflow.push_back (message);
    overflowFlag.store (true); // sequentially consistent: a full fence on x86
}

void EngineMessageQueue::take (std::vector<EngineMessage>& out, bool takeOverflow)
{
    std::optional<OverflowLock> hold;

    if (takeOverflow)
        hold.emplace (spinLock);

    while (! isEmpty())
    {
        auto& slot = slotOf (index.readCount.load());
        out.push_back (slot);
        slot = placeholder();
        advanceRead (1);
    }

    if (takeOverflow)
    {
        out.insert (out.end(), overflow.begin(), overflow.end());
        overflow.clear();
        overflowFlag.store (false);
    }
}
