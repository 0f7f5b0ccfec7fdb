#pragma once

#include "engine/EngineMessage.h"

#include <vector>

// The engine's messages not yet applied, kept sorted by sample offset with
// equal offsets in posting order. The room is fixed when the engine is made,
// so the audio thread never grows it: when it is full, a new message replaces
// the oldest pending message that sets the same value of the same target, and
// is dropped when there is none.
class PendingMessageList
{
public:
    static constexpr int capacity = 8192;

    PendingMessageList();

    // Appends as many of the messages as fit (see above); returns how many
    // were dropped.
    int append (const EngineMessage* messages, int count) noexcept;
    // Stable sort by sampleOffset, without allocating.
    void sort() noexcept;
    // Drops every message with an offset below numSamples and moves the rest
    // numSamples earlier.
    void advance (int numSamples) noexcept;

    int size() const noexcept { return count; }
    const EngineMessage& operator[] (int i) const noexcept { return storage[i]; }

private:
    bool replaceOldestSameTarget (const EngineMessage& message) noexcept;

    std::vector<EngineMessage> storage;
    std::vector<EngineMessage> scratch;
    int count = 0;
};
