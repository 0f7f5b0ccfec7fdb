#include "EchoFixture.h"

#include <atomic>
#include <cstdlib>
#include <chrono>
#include <new>
#include <thread>

// Once the replaced operators are inlined (as at -O1), GCC pairs an
// operator new it sees with the free inside the replaced delete and warns of
// a mismatch, though both sides are this file's own malloc-based pair.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

// operator new is replaced in this executable so that rendering can be
// shown to allocate nothing. Only the plain forms are counted; the aligned
// ones pass through, and every form of delete frees with free().
namespace
{
std::atomic<bool> counting { false };
std::atomic<long> allocations { 0 };

void* allocateOrThrow (std::size_t size)
{
    if (counting.load (std::memory_order_relaxed))
        allocations.fetch_add (1, std::memory_order_relaxed);
    if (void* memory = std::malloc (size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}
}

void* operator new (std::size_t size)
{
    return allocateOrThrow (size);
}
void* operator new[] (std::size_t size)
{
    return allocateOrThrow (size);
}
void* operator new (std::size_t size, const std::nothrow_t&) noexcept
{
    return std::malloc (size == 0 ? 1 : size);
}
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept
{
    return std::malloc (size == 0 ? 1 : size);
}
void operator delete (void* p) noexcept
{
    std::free (p);
}
void operator delete[] (void* p) noexcept
{
    std::free (p);
}
void operator delete (void* p, std::size_t) noexcept
{
    std::free (p);
}
void operator delete[] (void* p, std::size_t) noexcept
{
    std::free (p);
}

namespace
{
using RenderAllocation = EchoFixture;

TEST_F (RenderAllocation, NoBlockAllocatesNotEvenTheFirstAfterPrepare)
{
    prepare();
    EchoFixture::Settings settings;
    settings.reverse = 1.0f;
    settings.flutter = 0.5f;
    settings.noise = 0.5f;
    settings.tempoSync = 1.0f;
    apply (settings);

    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    const juce::ScopedLock lock (processor->getCallbackLock());
    allocations = 0;
    counting = true;
    for (int block = 0; block < 50; ++block)
    {
        buffer.clear();
        buffer.setSample (0, 0, 1.0f);
        processor->processBlock (buffer, midi);
        processor->setParameterValue (echolith::delay, block, static_cast<float> (block) / 50.0f);
    }
    counting = false;
    EXPECT_EQ (allocations.load(), 0);
}
}

namespace
{
TEST_F (RenderAllocation, NoBlockAllocatesWhileAHostThreadChangesParameters)
{
    prepare();
    apply (EchoFixture::Settings());

    std::atomic<bool> running { true };
    std::atomic<bool> started { false };
    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    // Paced like host automation, so the queue's ring never overflows into
    // its growable list.
    std::thread automation (
        [&]
        {
            started = true;
            for (int step = 0; running.load(); ++step)
            {
                processor->setParameterValue (echolith::mix, 0, static_cast<float> (step % 100) / 100.0f);
                std::this_thread::sleep_for (std::chrono::microseconds (50));
            }
        });
    while (! started.load())
        std::this_thread::yield();

    allocations = 0;
    counting = true;
    {
        const juce::ScopedLock lock (processor->getCallbackLock());
        for (int block = 0; block < 200; ++block)
            processor->processBlock (buffer, midi);
    }
    running = false;
    automation.join();
    counting = false;
    EXPECT_EQ (allocations.load(), 0);
}
}
