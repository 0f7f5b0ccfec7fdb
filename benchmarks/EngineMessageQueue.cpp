#include "framework/core/processor/EngineMessageQueue.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
// One chunk's worth of parameter changes posted and drained on one thread:
// the ring path alone up to 4096 messages, the overflow list beyond.
void postAndDrain (benchmark::State& state)
{
    const auto count = (int) state.range (0);
    EngineMessageQueue queue (4096);
    std::vector<EngineMessage> out;
    out.reserve ((size_t) count);
    const auto message = makeValueMessage (0.5f);

    for (auto _ : state)
    {
        for (int i = 0; i < count; ++i)
            queue.post (message);

        out.clear();
        queue.drain (out);
        benchmark::DoNotOptimize (out.data());
    }

    state.SetItemsProcessed (state.iterations() * count);
}

// A writer thread posting while another drains, as the message thread and
// the audio thread do.
void contendedPost (benchmark::State& state)
{
    static EngineMessageQueue* queue = nullptr;
    static std::vector<EngineMessage>* out = nullptr;

    if (state.thread_index() == 0)
    {
        queue = new EngineMessageQueue (4096);
        out = new std::vector<EngineMessage>();
        out->reserve (1 << 16);
    }

    const auto message = makeValueMessage (0.5f);

    for (auto _ : state)
    {
        if (state.thread_index() == 0)
        {
            out->clear();
            queue->drain (*out);
        }
        else
        {
            queue->post (message);
        }
    }

    if (state.thread_index() == 0)
    {
        delete queue;
        delete out;
    }
}
} // namespace

BENCHMARK (postAndDrain)->Arg (16)->Arg (512)->Arg (4096)->Arg (8192);
BENCHMARK (contendedPost)->Threads (2)->Threads (4);
