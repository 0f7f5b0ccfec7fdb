#include "tests/framework/core/TemporaryHome.h"
#include "TestProcessor.h"
#include "support/MessageLoop.h"

#include "framework/presets/DocumentState.h"
#include "framework/presets/MidiPrograms.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <dlfcn.h>
#include <new>
#include <pthread.h>

// Once the replaced operators are inlined (as at -O1), GCC pairs an
// operator new it sees with the free inside the replaced delete and warns of
// a mismatch, though both sides are this file's own malloc-based pair.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

// Operator new and the C library's pthread_mutex_lock, which std::mutex and
// JUCE's locks go through, are replaced in this executable so that the audio
// side can be shown to allocate nothing and lock nothing. Counting is on only
// on the thread that renders, inside a block; the program-change loader and
// the message thread may allocate and lock meanwhile.
namespace
{
thread_local bool counting = false;
std::atomic<long> allocations { 0 };
std::atomic<long> locks { 0 };

void* allocate (std::size_t size)
{
    if (counting)
        allocations.fetch_add (1, std::memory_order_relaxed);
    if (void* memory = std::malloc (size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}
} // namespace

void* operator new (std::size_t size)
{
    return allocate (size);
}
void* operator new[] (std::size_t size)
{
    return allocate (size);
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

// ThreadSanitizer follows mutexes through its own pthread_mutex_lock: a
// stand-in would hide every lock from it, so its builds count no locks.
#ifndef __SANITIZE_THREAD__
extern "C" int pthread_mutex_lock (pthread_mutex_t* mutex)
{
    using LockFunction = int (*) (pthread_mutex_t*);
    static const auto real = reinterpret_cast<LockFunction> (dlsym (RTLD_NEXT, "pthread_mutex_lock"));
    if (counting)
        locks.fetch_add (1, std::memory_order_relaxed);
    return real (mutex);
}
#endif

namespace
{
// The test processor's recording hooks allocate; these stay silent.
class QuietProcessor : public TestProcessor
{
public:
    void controllerChange (int, int, int, float) override {}
    void updateEngineParameter (int, int, float) override {}
    void blockStarting (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
    void blockFinished (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
};

void renderCounted (PluginCore& processor, juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    const juce::ScopedLock lock (processor.getCallbackLock());
    counting = true;
    processor.processBlock (buffer, midi);
    counting = false;
}
}

TEST (AudioThreadAllocation, MappedControllersAllocateNothing)
{
    juce::ScopedJuceInitialiser_GUI gui;
    TemporaryHome home;
    QuietProcessor processor;
    auto& mappings = *processor.getMidiMappings();
    mappings.map (0, { 1, 0 });
    mappings.map (1, { 1, 3 });
    mappings.setLearnMode (true);

    juce::MidiBuffer midi;
    midi.ensureSize (4096);
    for (int i = 0; i < 64; ++i)
        midi.addEvent (juce::MidiMessage::controllerEvent (3, 1, i * 2), i);
    juce::AudioBuffer<float> buffer (2, 128);
    buffer.clear();

    // A new snapshot is published between blocks: the reader moves on to
    // it without allocating or freeing.
    allocations = 0;
    locks = 0;
    for (int round = 0; round < 3; ++round)
    {
        mappings.map (round % 2, { 1, static_cast<std::uint8_t> (round) });
        renderCounted (processor, buffer, midi);
    }
    EXPECT_EQ (allocations.load(), 0);
    EXPECT_EQ (locks.load(), 0);
    EXPECT_EQ (processor.getNormalized (1), 126.0f / 127.0f);
}

TEST (AudioThreadAllocation, ProgramChangesWakeTheLoaderWithoutLockOrAllocation)
{
    juce::ScopedJuceInitialiser_GUI gui;
    TemporaryHome home;
    QuietProcessor processor;
    auto& programs = *processor.getMidiPrograms();
    programs.setProgram (5, "Three", "[Fact]/3");
    programs.setProgram (6, "Four", "[Fact]/4");
    programs.broadcast();

    juce::MidiBuffer midi;
    midi.ensureSize (4096);
    midi.addEvent (juce::MidiMessage::programChange (1, 5), 0);
    midi.addEvent (juce::MidiMessage::programChange (1, 6), 7);
    juce::AudioBuffer<float> buffer (2, 128);
    buffer.clear();

    allocations = 0;
    locks = 0;
    renderCounted (processor, buffer, midi);
    EXPECT_EQ (allocations.load(), 0);
    EXPECT_EQ (locks.load(), 0);

    // The wake reached the loader: the last program of the block loads.
    const auto url = [&processor] { return processor.getDocumentState().getAttributes().getUrl(); };
    messageloop::runUntil ([&url] { return url() == "[Fact]/4"; }, 3000);
    EXPECT_EQ (url(), "[Fact]/4");
}
