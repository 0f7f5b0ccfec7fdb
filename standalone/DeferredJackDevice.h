#pragma once

#include <juce_audio_devices/juce_audio_devices.h>

#include <memory>

class JackDeviceType;

// A device of the JACK type that makes JUCE's JACK device, and with it the
// process's JACK client and its ports, only once it is used for more than
// its sample rates and buffer sizes: to open it, or to list its channels.
//
// JUCE's device manager, picking a type's default devices, makes a device of
// the default output and one of the default input only to compare their
// sample rates, and then makes the pair it opens. Each JACK device
// registers a client with the server and takes it away again, so that a
// patchbay saw the program's client come and go twice before the one it
// kept, and lost what it had connected to the first. A JACK device has its
// server's one rate: before it is made it answers no rates, and the manager
// then keeps the type's default devices, which it would have chosen anyway.
//
// Threads: made, opened, closed and asked on the message thread, as JUCE's
// device; that device calls its callback on JACK's process thread, and the
// callback (Player) asks the transport getters there. Those only read JUCE's
// device, made on the message thread before it is opened and started, and
// gone only once it has stopped calling; JUCE's device reads the transport
// in the same cycle, before it calls back.
class DeferredJackDevice : public juce::AudioIODevice
{
public:
    // Of the JACK type that lists the devices and makes JUCE's device.
    DeferredJackDevice (JackDeviceType& jackType, const juce::String& outputName, const juce::String& inputName);
    ~DeferredJackDevice() override;

    const juce::String outputName, inputName;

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
    bool isTransportAvailable() const override;
    double getTransportBpm() const override;
    double getTransportPpqPosition() const override;
    bool isTransportPlaying() const override;

private:
    // JUCE's device, made at the first call; null when the type no longer
    // lists the devices.
    juce::AudioIODevice* made();

    JackDeviceType& type;
    std::unique_ptr<juce::AudioIODevice> device;
    bool tried = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeferredJackDevice)
};
