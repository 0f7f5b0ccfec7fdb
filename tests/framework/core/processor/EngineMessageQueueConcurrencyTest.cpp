/*
 * Stresses the queue with four threads that post 20000 numbered messages each while a fifth drains
 * into one vector. After the joins the vector is checked for the full total of 80000 and for an
 * unbroken sequence per writer. The order between different writers is left open.
 */
#include "framework/core/processor/EngineMessageQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

// These tests also run under ThreadSanitizer (scripts/test.sh selects them
// by the suite name EngineMessageQueueConcurrency).
namespace
{
constexpr int writerCount = 4;
constexpr int postsPerWriter = 20000;

class EngineMessageQueueConcurrency : public ::testing::TestWithParam<int>
{
};

// Writers post while the audio thread drains; a small ring sends many posts
// through the overflow list, a full-size one mostly through the ring.
TEST_P (EngineMessageQueueConcurrency, WritersLoseNothingAndKeepTheirOrder)
{
    EngineMessageQueue queue (GetParam());
    std::atomic<int> writersDone { 0 };
    std::vector<EngineMessage> received;
    received.reserve ((size_t) (writerCount * postsPerWriter));

    std::thread reader (
        [&]
        {
            // The last posts may arrive after a drain but before the count reaches writerCount, so
            // one more drain follows the loop.
            while (writersDone.load() < writerCount)
            {
                queue.drain (received);
                std::this_thread::yield();
            }

            queue.drain (received);
        });

    std::vector<std::thread> writers;

    for (int w = 0; w < writerCount; ++w)
        writers.emplace_back (
            [&queue, &writersDone, w]
            {
                for (int i = 0; i < postsPerWriter; ++i)
                {
                    auto message = makeValueMessage ((float) i);
                    // moduleId carries the writer and intValue its position, which lets the check
                    // separate the mixed streams again.
                    message.moduleId = w;
                    message.intValue = i;
                    queue.post (message);
                }

                writersDone.fetch_add (1);
            });

    for (auto& writer : writers)
        writer.join();

    // Only after this join may the test thread read received, which the reader fills without a
    // lock.
    reader.join();

    ASSERT_EQ (received.size(), (size_t) (writerCount * postsPerWriter));
    std::vector<int> nextExpected (writerCount, 0);

    for (const auto& message : received)
    {
        ASSERT_EQ (message.kind, EngineMessage::Value);
        ASSERT_GE (message.moduleId, 0);
        ASSERT_LT (message.moduleId, writerCount);
        ASSERT_EQ (message.intValue, nextExpected[(size_t) message.moduleId]++) << "writer " << message.moduleId;
    }
}

INSTANTIATE_TEST_SUITE_P (RingSizes, EngineMessageQueueConcurrency, ::testing::Values (8, 4096));
} // namespace
