/*
 * Checks the queue on a single thread, where the result of every drain is exactly predictable.
 * Messages are numbered across the whole test, so a lost, repeated or reordered one shows up as a
 * wrong intValue. The rounds check that the ring stays usable after overflowing and when its
 * positions pass 32-bit limits.
 */
#include "framework/core/processor/EngineMessageQueue.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace
{
EngineMessage numbered (int sequence)
{
    auto message = makeValueMessage ((float) sequence);
    message.intValue = sequence;
    return message;
}

void expectSequence (const std::vector<EngineMessage>& drained, int first, int count)
{
    // A wrong size leaves this helper at once, before the loop could index past the end of
    // drained.
    ASSERT_EQ ((int) drained.size(), count);

    for (int i = 0; i < count; ++i)
    {
        ASSERT_EQ (drained[(size_t) i].intValue, first + i) << "at " << i;
        ASSERT_EQ (drained[(size_t) i].kind, EngineMessage::Value);
    }
}

// Each round posts countFor (round) messages and expects one drain to return
// exactly those, in order.
void postAndDrainRounds (EngineMessageQueue& queue, int rounds, int (*countFor) (int round))
{
    std::vector<EngineMessage> out;
    int next = 0;

    for (int round = 0; round < rounds; ++round)
    {
        const int count = countFor (round);
        const int first = next;

        for (int i = 0; i < count; ++i)
            queue.post (numbered (next++));

        // drain appends to the vector, so the messages of the previous round have to go first.
        out.clear();
        queue.drain (out);
        expectSequence (out, first, count);
    }
}

TEST (EngineMessageQueue, FullRingOverflowsAndOneDrainReturnsAllInPostingOrder)
{
    EngineMessageQueue queue (4096);
    // 300 messages more than the ring holds, so one drain has to join ring and overflow in order.
    constexpr int posted = 4096 + 300;

    for (int i = 0; i < posted; ++i)
        queue.post (numbered (i));

    std::vector<EngineMessage> out;
    out.reserve (4096);
    queue.drain (out);
    expectSequence (out, 0, posted);

    out.clear();
    queue.drain (out);
    EXPECT_TRUE (out.empty());
}

TEST (EngineMessageQueue, EmptyDrainAppendsNothing)
{
    EngineMessageQueue queue (16);
    std::vector<EngineMessage> out { numbered (-1) };

    queue.drain (out);

    ASSERT_EQ (out.size(), 1u);
    EXPECT_EQ (out[0].intValue, -1);
}

TEST (EngineMessageQueue, RingIsReusedAfterEachDrainWithoutPlaceholders)
{
    EngineMessageQueue queue (8);
    postAndDrainRounds (queue, 50, [] (int round) { return round % 13; }); // below, at and above the capacity
}

// Positions only grow, so a long session crosses 2^31 and 2^32. Counters of
// 32 bits would turn negative there and index outside the ring.
class EngineMessageQueueLongSession : public ::testing::TestWithParam<std::int64_t>
{
};

TEST_P (EngineMessageQueueLongSession, KeepsOrderAcrossTheCounterLimits)
{
    // Starts 100 below the limit. The rounds post 3, 4, 5 and so on, so the twelfth brings the
    // total from 88 to 102 and crosses it.
    EngineMessageQueue queue (16, GetParam() - 100);
    postAndDrainRounds (queue, 40, [] (int round) { return 3 + round % 20; });
}

INSTANTIATE_TEST_SUITE_P (Limits, EngineMessageQueueLongSession,
                          ::testing::Values (std::int64_t (1) << 31, std::int64_t (1) << 32));
} // namespace
