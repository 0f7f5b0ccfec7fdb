/*
 * Answers an audio device's queries from fixed values, with no thread or hardware behind them. The
 * rate and block size given at construction are both the only ones offered and the current ones.
 * Opening, starting, stopping and closing change no state, so their order does not matter here.
 * The derived device answers transport queries straight from its public fields, so a change shows
 * at the next query.
 */
#pragma once

#include <juce_audio_devices/juce_audio_devices.h>

// A stereo device that the test drives by hand, with no transport (as the
// ALSA devices).
class FakeDevice : public juce::AudioIODevice
{
public:
    FakeDevice (double rate, int blockSize)
        : juce::AudioIODevice ("fake", "Fake"),
          rate (rate),
          blockSize (blockSize)
    {
    }

    juce::StringArray getOutputChannelNames() override { return { "left", "right" }; }
    juce::StringArray getInputChannelNames() override { return { "left", "right" }; }
    juce::Array<double> getAvailableSampleRates() override { return { rate }; }
    juce::Array<int> getAvailableBufferSizes() override { return { blockSize }; }
    int getDefaultBufferSize() override { return blockSize; }
    // An empty string is JUCE's sign of success; the rate and size asked for are ignored.
    juce::String open (const juce::BigInteger&, const juce::BigInteger&, double, int) override { return {}; }
    void close() override {}
    bool isOpen() override { return true; }
    // The callback is not kept, so the device itself never calls it.
    void start (juce::AudioIODeviceCallback*) override {}
    void stop() override {}
    bool isPlaying() override { return true; }
    juce::String getLastError() override { return {}; }
    int getCurrentBufferSizeSamples() override { return blockSize; }
    double getCurrentSampleRate() override { return rate; }
    int getCurrentBitDepth() override { return 32; }
    // A bit mask: 3 is binary 11, so channels 0 and 1 are both active.
    juce::BigInteger getActiveOutputChannels() const override { return 3; }
    juce::BigInteger getActiveInputChannels() const override { return 3; }
    int getOutputLatencyInSamples() override { return 0; }
    int getInputLatencyInSamples() override { return 0; }

private:
    double rate;
    int blockSize;
};

// The same device with a transport that the test sets.
class FakeTransportDevice : public FakeDevice
{
public:
    using FakeDevice::FakeDevice;

    bool isTransportAvailable() const override { return available; }
    double getTransportBpm() const override { return bpm; }
    double getTransportPpqPosition() const override { return ppqPosition; }
    bool isTransportPlaying() const override { return playing; }

    // Plain fields without a lock: set them only while no other thread queries the device.
    bool available = true;
    double bpm = 0.0;
    double ppqPosition = 0.0;
    bool playing = false;
};
