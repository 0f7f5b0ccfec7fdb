#pragma once

#include "standalone/AudioDeviceTransport.h"
#include "standalone/JackClient.h"
#include "standalone/TransportSnapshot.h"

#include <juce_audio_devices/juce_audio_devices.h>

#include <atomic>
#include <functional>
#include <memory>

// JUCE's JACK device with the server's transport added. Every device
// operation goes to JUCE's own device; the audio callback is passed through
// this object, which reads the transport on JACK's process thread right
// before the callback runs, within the same cycle and under the device's
// callback lock. The transport is read through a client of its own, so JUCE's
// device needs no change.
//
// That client also hears of the server's end, which the device's owner is
// told of on the message thread: JUCE's device only stops calling then, and
// stays its owner's device, of a server that no longer exists.
//
// Threads: the device operations run on the message thread. The snapshot is
// written and read on JACK's process thread only (the queries are meant for
// the audio callback). The callback pointer is written on the message thread
// while JUCE's device is stopped and read on the process thread; JUCE's
// start and stop take the device's callback lock, which orders the two.
// The server's end is posted from JACK's notification thread to the message
// thread.
class JackTransportDevice : public juce::AudioIODevice,
                            public juce::AudioDeviceTransport,
                            private juce::AudioIODeviceCallback,
                            private juce::AsyncUpdater
{
public:
    // Called on the message thread once the server has gone; it may delete
    // the device.
    using ServerGoneNotice = std::function<void (JackTransportDevice&)>;

    explicit JackTransportDevice (std::unique_ptr<juce::AudioIODevice> jackDevice, ServerGoneNotice onServerGone = {});
    ~JackTransportDevice() override;

    juce::AudioIODevice& getJackDevice() const noexcept { return *device; }

    juce::StringArray getOutputChannelNames() override;
    juce::StringArray getInputChannelNames() override;
    juce::Array<double> getAvailableSampleRates() override;
    juce::Array<int> getAvailableBufferSizes() override;
    int getDefaultBufferSize() override;
    juce::String open (const juce::BigInteger& inputChannels, const juce::BigInteger& outputChannels, double sampleRate,
                       int bufferSizeSamples) override;
    void close() override;
    bool isOpen() override;
    void start (juce::AudioIODeviceCallback* callback) override;
    void stop() override;
    bool isPlaying() override;
    juce::String getLastError() override;
    int getCurrentBufferSizeSamples() override;
    double getCurrentSampleRate() override;
    int getCurrentBitDepth() override;
    juce::BigInteger getActiveOutputChannels() const override;
    juce::BigInteger getActiveInputChannels() const override;
    int getOutputLatencyInSamples() override;
    int getInputLatencyInSamples() override;
    bool hasControlPanel() const override;
    bool showControlPanel() override;
    bool setAudioPreprocessingEnabled (bool shouldBeEnabled) override;
    int getXRunCount() const noexcept override;

    bool isTransportAvailable() const override { return snapshot.available; }
    double getTransportBpm() const override { return snapshot.bpm; }
    double getTransportPpqPosition() const override { return snapshot.ppqPosition; }
    bool isTransportPlaying() const override { return snapshot.playing; }

private:
    void audioDeviceIOCallbackWithContext (const float* const* inputChannelData, int numInputChannels,
                                           float* const* outputChannelData, int numOutputChannels, int numSamples,
                                           const juce::AudioIODeviceCallbackContext& context) override;
    void audioDeviceAboutToStart (juce::AudioIODevice*) override;
    void audioDeviceStopped() override;
    void audioDeviceError (const juce::String& errorMessage) override;
    void handleAsyncUpdate() override;

    static_assert (std::atomic<juce::AudioIODeviceCallback*>::is_always_lock_free, "read on JACK's process thread");

    const ServerGoneNotice serverGoneNotice;
    const std::unique_ptr<juce::AudioIODevice> device;
    const JackClient transportClient;
    std::atomic<juce::AudioIODeviceCallback*> callback { nullptr };
    TransportSnapshot snapshot;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (JackTransportDevice)
};
