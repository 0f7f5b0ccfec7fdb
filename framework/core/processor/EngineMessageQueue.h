#pragma once

#include "engine/EngineMessage.h"

#include <atomic>
#include <cstdint>
#include <vector>

// Carries EngineMessages from every thread that changes the patch to the
// audio thread, which hands them to the engine with the next chunk.
//
// Threads: any number of writers post at once (the message thread, host
// threads, the audio thread itself for MIDI-mapped controllers, the
// program-change loader). Only the audio thread drains.
// - The ring is lock-free. A writer reserves a position with a
//   compare-and-swap on nextReserved, copies its message into the slot and
//   publishes it with a compare-and-swap on lastCommitted, in reservation
//   order, so the reader never sees a hole. The reader owns the slots from
//   readCount up to lastCommitted and frees them by advancing readCount.
// - When the ring is full, messages go to the overflow list, touched only
//   under the spin lock. Once anything has overflowed, later posts follow it
//   there until a drain has taken the list, so messages arrive in the order
//   they were posted. Nothing is ever dropped and no writer waits for the
//   reader, though a writer may spin briefly behind another writer or while
//   the reader empties the overflow list.
// Positions are 64-bit and only grow: they cannot wrap in the life of an
// instance, however long the session.
class EngineMessageQueue
{
public:
    struct RingIndex
    {
        RingIndex (int capacity, std::int64_t firstPosition) noexcept;

        const std::int64_t capacity;
        std::atomic<std::int64_t> readCount;     // the next position to read
        std::atomic<std::int64_t> lastCommitted; // the highest published position
        std::atomic<std::int64_t> nextReserved;  // the next position a writer may take
    };

    // firstPosition is where the ever-growing positions start; a long session
    // is reproduced by starting them far along.
    explicit EngineMessageQueue (int capacity, std::int64_t firstPosition = 0);

    void post (const EngineMessage& message);

    // Appends every message posted so far to out: the ring's in position
    // order, then the overflow list's. Audio thread only; it allocates only
    // when out has no room left.
    void drain (std::vector<EngineMessage>& out)
    {
        // A flag raised after this point is left for the next drain.
        const bool takeOverflow = overflowFlag.load();
        // Most blocks bring no message: inline, they leave without a call.
        if (takeOverflow || ! isEmpty())
            take (out, takeOverflow);
    }

private:
    static_assert (std::atomic<std::int64_t>::is_always_lock_free, "positions are shared with the audio thread");
    static_assert (std::atomic<std::uint8_t>::is_always_lock_free, "the spin lock is taken on the audio thread");
    static_assert (std::atomic<bool>::is_always_lock_free, "the overflow flag is read on the audio thread");

    class OverflowLock;

    std::int64_t reserve (int n) noexcept;
    void commit (std::int64_t first, int n) noexcept;
    bool isEmpty() const noexcept { return index.lastCommitted.load() < index.readCount.load(); }
    void advanceRead (int n) noexcept;
    void postToOverflow (const EngineMessage& message);
    [[gnu::noinline]] void take (std::vector<EngineMessage>& out, bool takeOverflow);
    EngineMessage& slotOf (std::int64_t position) noexcept;

    RingIndex index;
    const int capacity;
    std::vector<EngineMessage> ring;
    std::vector<EngineMessage> overflow;
    std::atomic<std::uint8_t> spinLock { 0 };
    std::atomic<bool> overflowFlag { false };
};
