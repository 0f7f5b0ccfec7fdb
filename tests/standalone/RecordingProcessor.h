#pragma once

#include "tests/framework/core/processor/TestProcessor.h"

#include <juce_audio_devices/juce_audio_devices.h>

#include <mutex>
#include <utility>
#include <vector>

// A test processor that notes, for every block, what its play head reported
// at the block's start, and whether the device offered a transport then.
// The notes are taken on the audio thread and read on the test's thread.
class RecordingProcessor : public TestProcessor
{
public:
    struct Block
    {
        int numSamples;
        double bpm;
        double ppqPosition;
        bool playing;
        bool transportAvailable;
        // The device's own answers, beside what the play head made of them.
        double transportBpm = 0.0;
        double transportPpqPosition = 0.0;
        bool transportPlaying = false;
    };

    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override
    {
        Block block { buffer.getNumSamples(), 0.0, 0.0, false, false, 0.0, 0.0, false };
        if (auto* head = juce::AudioProcessor::getPlayHead())
        {
            if (const auto position = head->getPosition())
            {
                block.bpm = position->getBpm().orFallback (0.0);
                block.ppqPosition = position->getPpqPosition().orFallback (0.0);
                block.playing = position->getIsPlaying();
            }
        }
        if (deviceTransport != nullptr)
        {
            block.transportAvailable = deviceTransport->isTransportAvailable();
            block.transportBpm = deviceTransport->getTransportBpm();
            block.transportPpqPosition = deviceTransport->getTransportPpqPosition();
            block.transportPlaying = deviceTransport->isTransportPlaying();
        }

        {
            const std::lock_guard<std::mutex> lock (mutex);
            blocks.push_back (block);
        }
        TestProcessor::processBlock (buffer, midi);
    }

    std::vector<Block> takeBlocks()
    {
        const std::lock_guard<std::mutex> lock (mutex);
        return std::exchange (blocks, {});
    }

    // Set before the device starts.
    juce::AudioDeviceTransport* deviceTransport = nullptr;

private:
    std::mutex mutex;
    std::vector<Block> blocks;
};
