/*
 * Stands between a JUCE JACK device and its audio callback: device calls are forwarded, while the
 * device is started with this object as its callback. Each audio block first refreshes the
 * transport snapshot and then goes on to the callback kept in an atomic pointer, so the transport
 * getters called from there describe the current block. The pointer is exchanged only while the
 * wrapped device is stopped. The transport client's notice takes another path, through an async
 * update to the message thread and on to the owner.
 */
#include "standalone/JackTransportDevice.h"

// The base class is built first and reads the name and type from `jackDevice` before the member
// initialiser moves it away. The client's lambda only triggers an async update, so the owner's
// notice does not run on the client's thread.
JackTransportDevice::JackTransportDevice (std::unique_ptr<juce::AudioIODevice> jackDevice,
                                          ServerGoneNotice onServerGone)
    : juce::AudioIODevice (jackDevice->getName(), jackDevice->getTypeName()),
      serverGoneNotice (std::move (onServerGone)),
      device (std::move (jackDevice)),
      transportClient ("Echolith transport", [this] { triggerAsyncUpdate(); })
{
}

JackTransportDevice::~JackTransportDevice()
{
    // JUCE's device must be closed before its callback, this object, goes.
    device->close();
}

juce::StringArray JackTransportDevice::getOutputChannelNames()
{
    return device->getOutputChannelNames();
}
juce::StringArray JackTransportDevice::getInputChannelNames()
{
    return device->getInputChannelNames();
}
juce::Array<double> JackTransportDevice::getAvailableSampleRates()
{
    return device->getAvailableSampleRates();
}
juce::Array<int> JackTransportDevice::getAvailableBufferSizes()
{
    return device->getAvailableBufferSizes();
}
int JackTransportDevice::getDefaultBufferSize()
{
    return device->getDefaultBufferSize();
}

juce::String JackTransportDevice::open (const juce::BigInteger& inputChannels, const juce::BigInteger& outputChannels,
                                        double sampleRate, int bufferSizeSamples)
{
    return device->open (inputChannels, outputChannels, sampleRate, bufferSizeSamples);
}

void JackTransportDevice::close()
{
    device->close();
}
bool JackTransportDevice::isOpen()
{
    return device->isOpen();
}

// Null means stop: the device is stopped, the pointer cleared and nothing started again.
void JackTransportDevice::start (juce::AudioIODeviceCallback* newCallback)
{
    // Starting again with the callback that already plays would only interrupt the audio, so it is
    // left alone.
    if (newCallback != nullptr && newCallback == callback.load() && device->isPlaying())
        return;

    // JUCE's device calls this object's audioDeviceStopped for the old
    // callback, and audioDeviceAboutToStart for the new one once it runs
    // again; the callback changes while nothing is called.
    device->stop();
    // Must stay between stop and start: the old callback still has to be in place to hear that it
    // was stopped, and the new one has to be there before the device announces its start.
    callback.store (newCallback);
    if (newCallback != nullptr)
        device->start (this);
}

void JackTransportDevice::stop()
{
    start (nullptr);
}
bool JackTransportDevice::isPlaying()
{
    return device->isPlaying();
}
juce::String JackTransportDevice::getLastError()
{
    return device->getLastError();
}
int JackTransportDevice::getCurrentBufferSizeSamples()
{
    return device->getCurrentBufferSizeSamples();
}
double JackTransportDevice::getCurrentSampleRate()
{
    return device->getCurrentSampleRate();
}
int JackTransportDevice::getCurrentBitDepth()
{
    return device->getCurrentBitDepth();
}
juce::BigInteger JackTransportDevice::getActiveOutputChannels() const
{
    return device->getActiveOutputChannels();
}
juce::BigInteger JackTransportDevice::getActiveInputChannels() const
{
    return device->getActiveInputChannels();
}
int JackTransportDevice::getOutputLatencyInSamples()
{
    return device->getOutputLatencyInSamples();
}
int JackTransportDevice::getInputLatencyInSamples()
{
    return device->getInputLatencyInSamples();
}
bool JackTransportDevice::hasControlPanel() const
{
    return device->hasControlPanel();
}
bool JackTransportDevice::showControlPanel()
{
    return device->showControlPanel();
}
bool JackTransportDevice::setAudioPreprocessingEnabled (bool shouldBeEnabled)
{
    return device->setAudioPreprocessingEnabled (shouldBeEnabled);
}
int JackTransportDevice::getXRunCount() const noexcept
{
    return device->getXRunCount();
}

void JackTransportDevice::audioDeviceIOCallbackWithContext (const float* const* inputChannelData, int numInputChannels,
                                                            float* const* outputChannelData, int numOutputChannels,
                                                            int numSamples,
                                                            const juce::AudioIODeviceCallbackContext& context)
{
    jack_position_t position {};
    // The position starts zeroed, so a query that fills in nothing leaves zeros rather than stale
    // stack contents.
    const auto state = jackTransportQuery (transportClient.get(), &position);
    // The previous snapshot goes in as well, so the new one can build on it. This has to come
    // before the callback below, which may ask for the transport during its block.
    snapshot = nextTransportSnapshot (state, position, snapshot);

    if (auto* target = callback.load())
        target->audioDeviceIOCallbackWithContext (inputChannelData, numInputChannels, outputChannelData,
                                                  numOutputChannels, numSamples, context);
}

void JackTransportDevice::audioDeviceAboutToStart (juce::AudioIODevice*)
{
    // The callback is given this wrapper, not the wrapped device, so that the transport getters
    // can be reached through the pointer it receives.
    if (auto* target = callback.load())
        target->audioDeviceAboutToStart (this);
}

void JackTransportDevice::audioDeviceStopped()
{
    // Reached from stop() while the pointer still holds the old callback, which is how that one
    // learns of the stop.
    if (auto* target = callback.load())
        target->audioDeviceStopped();
}

void JackTransportDevice::audioDeviceError (const juce::String& errorMessage)
{
    if (auto* target = callback.load())
        target->audioDeviceError (errorMessage);
}

void JackTransportDevice::handleAsyncUpdate()
{
    // The notice may delete this object, so no member can be touched after the call.
    if (serverGoneNotice)
        serverGoneNotice (*this);
}
