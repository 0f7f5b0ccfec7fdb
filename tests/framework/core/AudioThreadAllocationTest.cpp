#include "TemporaryHome.h"
#include "TestProcessor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

// Operator new is replaced in this executable so that the audio side of MIDI
// learn can be shown to allocate nothing. Counting is on only inside a
// CountAllocations scope.
namespace
{
std::atomic<bool> counting { false };
std::atomic<long> allocations { 0 };

void* allocate (std::size_t size)
{
    if (counting.load (std::memory_order_relaxed))
        allocations.fetch_add (1, std::memory_order_relaxed);
    if (void* memory = std::malloc (size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}
} // namespace

void* operator new (std::size_t size) { return allocate (size); }
void* operator new[] (std::size_t size) { return allocate (size); }
void operator delete (void* p) noexcept { std::free (p); }
void operator delete[] (void* p) noexcept { std::free (p); }
void operator delete (void* p, std::size_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::size_t) noexcept { std::free (p); }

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
    long counted = 0;
    for (int round = 0; round < 3; ++round)
    {
        mappings.map (round % 2, { 1, static_cast<std::uint8_t> (round) });
        allocations = 0;
        {
            const juce::ScopedLock lock (processor.getCallbackLock());
            counting = true;
            processor.processBlock (buffer, midi);
            counting = false;
        }
        counted += allocations.load();
    }
    EXPECT_EQ (counted, 0);
    EXPECT_EQ (processor.getNormalized (1), 126.0f / 127.0f);
}
