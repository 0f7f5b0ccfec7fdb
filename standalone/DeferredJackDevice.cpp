/*
 * Stands in for JUCE's JACK device so that the message thread need not wait for JACK. Opening and
 * closing are posted as jobs to the JACK thread, which owns the real device; each result returns
 * as a snapshot in a message, and most getters answer from the last one. Audio takes another path:
 * the real device calls the relay in Core, which passes the block to the user's callback or plays
 * silence. State, snapshot and callback belong to the message thread, and the count in `opens`
 * tells a current result from a stale one.
 */
#include "standalone/DeferredJackDevice.h"

#include "standalone/JackDeviceType.h"

#include <atomic>
#include <thread>
#include <utility>

namespace
{
// JUCE's JACK device's own words for a device without a client.
const char* const noClient = "No JACK client running";

// Copies what the getters need while on the JACK thread. Without a device the snapshot holds the
// error alone, and reads as not open.
DeferredJackDevice::Shown read (juce::AudioIODevice* device, const juce::String& error)
{
    DeferredJackDevice::Shown shown;
    shown.error = error;
    if (device == nullptr)
        return shown;
    // Judged by the error passed in, before the device's own last error is filled in below: an old
    // message left in an open device does not make it count as closed.
    shown.open = device->isOpen() && error.isEmpty();
    if (shown.error.isEmpty())
        shown.error = device->getLastError();
    shown.outputChannels = device->getOutputChannelNames();
    shown.inputChannels = device->getInputChannelNames();
    shown.sampleRate = device->getCurrentSampleRate();
    shown.bufferSize = device->getCurrentBufferSizeSamples();
    shown.activeOutputs = device->getActiveOutputChannels();
    shown.activeInputs = device->getActiveInputChannels();
    shown.outputLatency = device->getOutputLatencyInSamples();
    shown.inputLatency = device->getInputLatencyInSamples();
    return shown;
}
}

// Shared by the message thread, the JACK thread and JACK's process thread.
// `device` is the JACK thread's; `made` points to it from when it is made
// until the DeferredJackDevice has gone, for the getters of any thread.
// The relay is JUCE's device's callback: `target` is set and taken back on
// the message thread, and read on the process thread, which counts itself
// in `calls` meanwhile.
struct DeferredJackDevice::Core : juce::AudioIODeviceCallback
{
    std::unique_ptr<juce::AudioIODevice> device;
    std::atomic<juce::AudioIODevice*> made { nullptr };
    std::atomic<juce::AudioIODeviceCallback*> target { nullptr };
    std::atomic<int> calls { 0 };

    static_assert (std::atomic<juce::AudioIODeviceCallback*>::is_always_lock_free
                       && std::atomic<int>::is_always_lock_free,
                   "read on JACK's process thread");

    // Runs on JACK's process thread, so it neither locks nor allocates itself.
    void audioDeviceIOCallbackWithContext (const float* const* inputs, int numInputs, float* const* outputs,
                                           int numOutputs, int numSamples,
                                           const juce::AudioIODeviceCallbackContext& context) override
    {
        // Must come before the target is read. Either takeBack() sees this count and waits, or the
        // read below sees the null it stored; the other way round, a call could slip through
        // between the two.
        ++calls;
        if (auto* callback = target.load())
            callback->audioDeviceIOCallbackWithContext (inputs, numInputs, outputs, numOutputs, numSamples, context);
        else
            for (int i = 0; i < numOutputs; ++i)
                juce::FloatVectorOperations::clear (outputs[i], numSamples);
        --calls;
    }

    // Started and stopped on the message thread, by the device.
    void audioDeviceAboutToStart (juce::AudioIODevice*) override {}
    void audioDeviceStopped() override {}

    // Once this returns, the process thread no longer calls the target: a
    // call that began before it set nothing is waited for, and one after it
    // sees nothing.
    void takeBack()
    {
        // Cleared first, then waited for, so that no new call can pick the target up during the
        // wait. Calling this from inside the callback would never return, as the call would wait
        // for itself.
        target.store (nullptr);
        while (calls.load() != 0)
            std::this_thread::yield();
    }
};

DeferredJackDevice::DeferredJackDevice (JackDeviceType& jackType, const juce::String& output, const juce::String& input)
    : juce::AudioIODevice (output.isEmpty() ? input : output, jackType.getTypeName()),
      outputName (output),
      inputName (input),
      type (jackType),
      core (std::make_shared<Core>())
{
}

// The posted job shares ownership of the core, so the relay outlives the real device that calls
// it. The watcher goes first, as it holds the core as well.
DeferredJackDevice::~DeferredJackDevice()
{
    releaseCallback();
    core->made.store (nullptr);
    type.post (
        [core = core] (JackDeviceType::Work& work)
        {
            work.watchers.erase (core.get());
            core->device.reset();
        });
}

// Returns an empty string even if JACK later refuses: the outcome arrives in opened(), and a
// failure is then found in getLastError().
juce::String DeferredJackDevice::open (const juce::BigInteger& inputChannels, const juce::BigInteger& outputChannels,
                                       double sampleRate, int bufferSizeSamples)
{
    releaseCallback();
    state = State::opening;
    shown.error.clear();
    // Marks this request, so that opened() can tell its result from that of an earlier one.
    const auto number = ++opens;
    type.post (
        [core = core, self = juce::WeakReference<DeferredJackDevice> (this), number, output = outputName,
         input = inputName, inputChannels, outputChannels, sampleRate, bufferSizeSamples] (JackDeviceType::Work& work)
        {
            // The real device is made once and reused by later opens. If none could be made, the
            // next open tries again.
            if (core->device == nullptr)
            {
                core->device.reset (work.type->createDevice (output, input));
                core->made.store (core->device.get());
                work.watchers[core.get()] = [core, self]
                {
                    // The snapshot is taken here, as the message is made, and not on the message
                    // thread. The weak reference is null by then if this object has been deleted.
                    juce::MessageManager::callAsync (
                        [self, shown = read (core->device.get(), {})]
                        {
                            if (auto* device = self.get())
                                device->changed (shown);
                        });
                };
            }
            auto* device = core->device.get();
            auto error = device != nullptr ? device->open (inputChannels, outputChannels, sampleRate, bufferSizeSamples)
                                           : juce::String (noClient);
            // The relay runs from here on and plays silence until startCallback() sets a target.
            if (error.isEmpty())
                device->start (core.get());
            juce::MessageManager::callAsync (
                [self, number, shown = read (device, error)]
                {
                    if (auto* opening = self.get())
                        opening->opened (number, shown);
                });
        });
    return {};
}

void DeferredJackDevice::opened (int openNumber, const Shown& read)
{
    // Drops a result overtaken by close() or a newer open().
    if (openNumber != opens || state != State::opening)
        return;
    // Set before the callback starts, which may ask this device for its sample rate and channels.
    shown = read;
    if (! shown.open)
    {
        state = State::closed;
        type.tellListChanged();
        return;
    }
    state = State::open;
    startCallback();
}

// Takes news from the watcher. While an open is under way it is ignored, since opened() brings a
// snapshot of its own.
void DeferredJackDevice::changed (const Shown& read)
{
    if (state != State::open)
        return;
    // Compared before the old snapshot is overwritten. If outputs 0 and 1 were active and now only
    // 0 is, a started callback is stopped and started again.
    const auto channelsChanged = read.activeOutputs != shown.activeOutputs || read.activeInputs != shown.activeInputs;
    shown = read;
    if (! shown.open)
    {
        // The device was lost. `callback` stays set, so a later successful open starts it again
        // without another start().
        state = State::closed;
        releaseCallback();
    }
    else if (channelsChanged && callbackStarted)
    {
        // As JUCE's device does: the callback learns the channels again.
        releaseCallback();
        startCallback();
    }
}

void DeferredJackDevice::close()
{
    releaseCallback();
    if (state == State::closed)
        return;
    // Takes a number too: after open 1, this makes 2 and the next open 3, so a late result of 1
    // does not match.
    ++opens;
    state = State::closed;
    type.post (
        [core = core] (JackDeviceType::Work&)
        {
            // Closed but kept, for the next open to use.
            if (core->device != nullptr)
                core->device->close();
        });
}

bool DeferredJackDevice::isOpen()
{
    // Already true while opening, so callers treat a pending open as open.
    return state != State::closed;
}

void DeferredJackDevice::start (juce::AudioIODeviceCallback* newCallback)
{
    // The same callback is left alone if it is running or still waiting for the open to finish.
    if (newCallback == callback && (callbackStarted || state != State::open))
        return;
    // Must precede the assignment: it is the old callback that has to hear audioDeviceStopped().
    releaseCallback();
    callback = newCallback;
    if (state == State::open)
        startCallback();
}

void DeferredJackDevice::stop()
{
    releaseCallback();
    callback = nullptr;
}

void DeferredJackDevice::startCallback()
{
    if (callback == nullptr)
        return;
    // The callback prepares itself before the target is published, so the process thread cannot
    // call it unprepared.
    callback->audioDeviceAboutToStart (this);
    callbackStarted = true;
    core->target.store (callback);
}

void DeferredJackDevice::releaseCallback()
{
    // Comes first, so that the process thread has left the callback before it is told to stop.
    core->takeBack();
    // The flag is cleared as it is read, giving one stop for each start; further calls do nothing.
    if (std::exchange (callbackStarted, false))
        callback->audioDeviceStopped();
}

bool DeferredJackDevice::isPlaying()
{
    // True from start() to stop(), even while the device is still opening or has been lost.
    return callback != nullptr;
}

juce::String DeferredJackDevice::getLastError()
{
    return shown.error;
}

juce::StringArray DeferredJackDevice::getOutputChannelNames()
{
    return shown.outputChannels;
}

juce::StringArray DeferredJackDevice::getInputChannelNames()
{
    return shown.inputChannels;
}

juce::Array<double> DeferredJackDevice::getAvailableSampleRates()
{
    // Offers just the current rate, because the JACK server sets it; empty while none is known.
    return shown.sampleRate > 0.0 ? juce::Array<double> { shown.sampleRate } : juce::Array<double>();
}

juce::Array<int> DeferredJackDevice::getAvailableBufferSizes()
{
    // Like the rates: the one size in use, or none.
    return shown.bufferSize > 0 ? juce::Array<int> { shown.bufferSize } : juce::Array<int>();
}

int DeferredJackDevice::getDefaultBufferSize()
{
    return shown.bufferSize;
}

int DeferredJackDevice::getCurrentBufferSizeSamples()
{
    return shown.bufferSize;
}

double DeferredJackDevice::getCurrentSampleRate()
{
    return shown.sampleRate;
}

int DeferredJackDevice::getCurrentBitDepth()
{
    // JUCE's JACK device: JACK's floats.
    return 32;
}

juce::BigInteger DeferredJackDevice::getActiveOutputChannels() const
{
    return shown.activeOutputs;
}

juce::BigInteger DeferredJackDevice::getActiveInputChannels() const
{
    return shown.activeInputs;
}

int DeferredJackDevice::getOutputLatencyInSamples()
{
    return shown.outputLatency;
}

int DeferredJackDevice::getInputLatencyInSamples()
{
    return shown.inputLatency;
}

int DeferredJackDevice::getXRunCount() const noexcept
{
    // Asks the real device and not the snapshot, as the transport getters below do, since `shown`
    // belongs to the message thread. -1 means there is no device to count.
    auto* device = core->made.load();
    return device != nullptr ? device->getXRunCount() : -1;
}

bool DeferredJackDevice::isTransportAvailable() const
{
    // Until the first open has made a device, the transport getters give the defaults of
    // AudioDeviceTransport: not available, 0.0 and not playing.
    auto* device = core->made.load();
    return device != nullptr && device->isTransportAvailable();
}

double DeferredJackDevice::getTransportBpm() const
{
    auto* device = core->made.load();
    return device != nullptr ? device->getTransportBpm() : 0.0;
}

double DeferredJackDevice::getTransportPpqPosition() const
{
    auto* device = core->made.load();
    return device != nullptr ? device->getTransportPpqPosition() : 0.0;
}

bool DeferredJackDevice::isTransportPlaying() const
{
    auto* device = core->made.load();
    return device != nullptr && device->isTransportPlaying();
}
