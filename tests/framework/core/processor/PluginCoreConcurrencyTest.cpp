#include "TestProcessor.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

namespace
{
// Processes blocks under the callback lock, as a host's audio thread does,
// until destroyed; after each block it runs the given reading.
class AudioThread
{
public:
    explicit AudioThread (
        TestProcessor& processor, std::function<void()> afterBlock = [] {})
        : thread (
            [this, &processor, afterBlock]
            {
                juce::AudioBuffer<float> buffer (2, 256);
                juce::MidiBuffer midi;
                while (running.load())
                {
                    const juce::ScopedLock lock (processor.getCallbackLock());
                    processor.processBlock (buffer, midi);
                    afterBlock();
                }
            })
    {
    }

    ~AudioThread()
    {
        running = false;
        thread.join();
    }

private:
    std::atomic<bool> running { true };
    std::thread thread;
};
} // namespace

// Run under ThreadSanitizer in CI: the message thread changes parameters,
// locks and unlocks one, while the audio thread processes blocks.
TEST (PluginCoreConcurrency, ParameterChangesWhileAnotherThreadProcesses)
{
    juce::ScopedJuceInitialiser_GUI gui;
    TestProcessor processor;
    processor.prepareToPlay (48000.0, 256);

    {
        const AudioThread audio (processor);
        for (int step = 0; step < 20000; ++step)
        {
            processor.setParameterNotifyingHost (0, static_cast<float> (step % 100) / 100.0f);
            processor.setParameterValue (1, 0, static_cast<float> (step % 2));
            if (step % 1000 == 0)
                processor.getParameterManager().setLocked (1, (step / 1000) % 2 == 1);
        }
    }
    EXPECT_FLOAT_EQ (processor.getNormalized (0), 0.99f);
}

namespace
{
// Parameter changes reach the engine from the host's thread and from the
// message thread here; the test processor's event list is for one thread.
class QuietConcurrentProcessor : public TestProcessor
{
public:
    void updateEngineParameter (int, int, float) override {}
};

juce::MemoryBlock stateWith (float mix)
{
    QuietConcurrentProcessor source;
    source.setParameterValue (0, 0, mix);
    juce::MemoryBlock block;
    source.getStateInformation (block);
    return block;
}
} // namespace

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

// Run under ThreadSanitizer in CI: a host thread restores states and at
// once reads them back, while the message thread, kept busy, applies them
// and an audio thread processes and reads the parameters as hosts do.
TEST (PluginCoreConcurrency, HostStatesReadBackAtOnceWhileTheMessageThreadIsBusy)
{
    juce::ScopedJuceInitialiser_GUI gui;
    const juce::MemoryBlock states[] = { stateWith (0.25f), stateWith (0.75f) };
    const float mixes[] = { 0.25f, 0.75f };
    QuietConcurrentProcessor processor;
    processor.prepareToPlay (48000.0, 256);

    float audioRead = 0.0f;
    auto audio = std::make_unique<AudioThread> (processor, [&] { audioRead = processor.getParameter (0); });

    std::atomic<int> mismatches { 0 };
    std::atomic<bool> hostDone { false };
    std::thread host (
        [&]
        {
            for (int round = 0; round < 400; ++round)
            {
                const auto& state = states[round % 2];
                processor.setStateInformation (state.getData(), static_cast<int> (state.getSize()));
                juce::MemoryBlock readBack;
                processor.getStateInformation (readBack);
                if (readBack != state || processor.getParameter (0) != mixes[round % 2])
                    ++mismatches;
            }
            hostDone = true;
        });

    while (! hostDone.load())
    {
        // Work on the message thread that holds it up between the updates.
        juce::MessageManager::callAsync (
            [&processor]
            {
                juce::MemoryBlock block;
                processor.getStateInformation (block);
                juce::Thread::sleep (1);
            });
        juce::MessageManager::getInstance()->runDispatchLoopUntil (2);
    }
    host.join();
    messageloop::runFor (50);
    audio.reset();

    EXPECT_TRUE (audioRead >= 0.0f && audioRead <= 1.0f);
    EXPECT_EQ (mismatches.load(), 0);
    EXPECT_EQ (processor.getNormalized (0), 0.75f);
    EXPECT_EQ (processor.getParameter (0), 0.75f);
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
