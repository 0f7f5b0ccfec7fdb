#include "TestProcessor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

// Run under ThreadSanitizer in CI: the message thread changes parameters,
// locks and unlocks one, while the audio thread processes blocks.
TEST (PluginCoreConcurrency, ParameterChangesWhileAnotherThreadProcesses)
{
    juce::ScopedJuceInitialiser_GUI gui;
    TestProcessor processor;
    processor.prepareToPlay (48000.0, 256);

    std::atomic<bool> running { true };
    std::thread audio ([&]
    {
        juce::AudioBuffer<float> buffer (2, 256);
        juce::MidiBuffer midi;
        while (running.load())
        {
            const juce::ScopedLock lock (processor.getCallbackLock());
            processor.processBlock (buffer, midi);
        }
    });

    for (int step = 0; step < 20000; ++step)
    {
        processor.setParameterNotifyingHost (0, static_cast<float> (step % 100) / 100.0f);
        processor.setParameterValue (1, 0, static_cast<float> (step % 2));
        if (step % 1000 == 0)
            processor.getParameterManager().setLocked (1, (step / 1000) % 2 == 1);
    }

    running = false;
    audio.join();
    EXPECT_FLOAT_EQ (processor.getNormalized (0), 0.99f);
}
