/*
 * Keeps the pending messages at the front of a fixed array, with count as their number. append
 * adds at the end, sort orders the array by offset, and advance cuts off its front and rebases
 * what is left. sort must run between append and advance, since advance looks only for the first
 * message to keep.
 */
#include "engine/PendingMessageList.h"

#include "engine/MessageSort.h"

#include <algorithm>

namespace
{
// Kinds for which only the latest value matters, so that an older pending
// one may give way to a newer one when the list is full. Gates, voice starts,
// chain switches, connections and clears change state by their sequence.
bool setsValue (EngineMessage::Kind kind) noexcept
{
    switch (kind)
    {
        case EngineMessage::Connect:
        case EngineMessage::ChainActive:
        case EngineMessage::VoiceStart:
        case EngineMessage::Gate:
        case EngineMessage::ClearOutputs: return false;
        default: return true;
    }
}

// Leaves the sample offset out, so a newer value may replace one that is due at another time.
bool sameTarget (const EngineMessage& a, const EngineMessage& b) noexcept
{
    return a.kind == b.kind && a.chain == b.chain && a.moduleId == b.moduleId && a.voiceKey == b.voiceKey
           && a.firstChain == b.firstChain && a.endChain == b.endChain;
}
} // namespace

PendingMessageList::PendingMessageList()
    : storage (capacity),
      scratch (capacity)
{
}

int PendingMessageList::append (const EngineMessage* messages, int numMessages) noexcept
{
    int dropped = 0;
    for (int i = 0; i < numMessages; ++i)
    {
        if (count < capacity)
            storage[count++] = messages[i];
        else if (! replaceOldestSameTarget (messages[i]))
            ++dropped;
    }
    return dropped;
}

bool PendingMessageList::replaceOldestSameTarget (const EngineMessage& message) noexcept
{
    if (! setsValue (message.kind))
        return false;
    EngineMessage* const begin = storage.data();
    EngineMessage* const end = begin + count;
    EngineMessage* const oldest =
        std::find_if (begin, end, [&] (const EngineMessage& pending) { return sameTarget (pending, message); });
    if (oldest == end)
        return false;
    // Closing the gap and writing at the end keeps posting order: with A1 B C pending and A2 new,
    // the list becomes B C A2.
    std::move (oldest + 1, end, oldest);
    storage[count - 1] = message;
    return true;
}

void PendingMessageList::sort() noexcept
{
    stableSortBySampleOffset (storage.data(), count, scratch.data());
}

void PendingMessageList::advance (int numSamples) noexcept
{
    // A negative numSamples counts as 0, so offsets never move later.
    const int limit = std::max (0, numSamples);
    EngineMessage* const begin = storage.data();
    EngineMessage* const end = begin + count;
    // With offsets 10, 64, 100 and a limit of 64, the first message goes and the others become 0
    // and 36.
    EngineMessage* const firstKept =
        std::find_if (begin, end, [limit] (const EngineMessage& message) { return message.sampleOffset >= limit; });
    EngineMessage* const newEnd = std::move (firstKept, end, begin);
    count = static_cast<int> (newEnd - begin);
    for (EngineMessage* message = begin; message != newEnd; ++message)
        message->sampleOffset -= limit;
}
