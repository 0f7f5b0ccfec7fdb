#pragma once

#include <juce_audio_devices/juce_audio_devices.h>

#include <memory>

class JackDeviceType;

// A device of the JACK type whose JUCE device, and with it the process's
// JACK client and its ports, is made, opened, closed and deleted on the JACK
// thread (JackThread), never on the message thread: a server that does not
// answer holds no window and no quit.
//
// JUCE's device manager, picking a type's default devices, makes a device of
// the default output and one of the default input only to compare their
// sample rates, and then makes the pair it opens. Each JACK device
// registers a client with the server and takes it away again, so that a
// patchbay saw the program's client come and go twice before the one it
// kept, and lost what it had connected to the first. JUCE's device is made
// only once this one opens: before, it answers no rates, and the manager
// then keeps the type's default devices, which it would have chosen anyway.
//
// open() answers at once, and the device is opening (isOpening()) until
// the JACK thread has opened JUCE's device: the callback given to start()
// is then started, which tells the manager the rate, the buffer size and
// the channels. A device that fails to open, or whose server goes away,
// is no longer open, and its type tells of a changed list, on which the
// manager closes it and says why (StandaloneDeviceManager).
//
// Threads: made, opened, closed and asked on the message thread. What it
// answers there is what the JACK thread read of JUCE's device at the last
// open or change. Core, shared with the JACK thread's jobs, holds JUCE's
// device, which only the JACK thread makes, uses and deletes, and the
// callback it calls on JACK's process thread: that forwards to the
// callback started here, and stop() takes the callback back before it
// returns (no lock on the process thread). The transport getters and the
// xrun count read JUCE's device, alive until this device has gone, on the
// process thread; JUCE's device reads the transport in the same cycle,
// before it calls back.
class DeferredJackDevice : public juce::AudioIODevice
{
public:
    // Of the JACK type that lists the devices and makes JUCE's device.
    DeferredJackDevice (JackDeviceType& jackType, const juce::String& outputName, const juce::String& inputName);
    ~DeferredJackDevice() override;

    const juce::String outputName, inputName;

    // Whether the JACK thread is still opening the device.
    bool isOpening() const noexcept { return state == State::opening; }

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
    int getXRunCount() const noexcept override;
    bool isTransportAvailable() const override;
    double getTransportBpm() const override;
    double getTransportPpqPosition() const override;
    bool isTransportPlaying() const override;

    // What the JACK thread read of JUCE's device.
    struct Shown
    {
        bool open = false;
        juce::String error;
        juce::StringArray outputChannels, inputChannels;
        double sampleRate = 0.0;
        int bufferSize = 0;
        juce::BigInteger activeOutputs, activeInputs;
        int outputLatency = 0, inputLatency = 0;
    };

private:
    struct Core;
    enum class State
    {
        closed,
        opening,
        open
    };

    void opened (int openNumber, const Shown& read);
    void changed (const Shown& read);
    void startCallback();
    // Takes the callback back from the process thread, and tells it so.
    void releaseCallback();

    JackDeviceType& type;
    std::shared_ptr<Core> core;
    Shown shown;
    State state = State::closed;
    // Counts the opens and closes: the answer of an open overtaken is dropped.
    int opens = 0;
    juce::AudioIODeviceCallback* callback = nullptr;
    bool callbackStarted = false;

    JUCE_DECLARE_WEAK_REFERENCEABLE (DeferredJackDevice)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeferredJackDevice)
};
