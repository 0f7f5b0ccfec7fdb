#include "standalone/DeferredJackDevice.h"

#include "standalone/JackDeviceType.h"

namespace
{
// JUCE's JACK device's own words for a device without a client.
const char* const noClient = "No JACK client running";
}

DeferredJackDevice::DeferredJackDevice (JackDeviceType& jackType, const juce::String& output, const juce::String& input)
    : juce::AudioIODevice (output.isEmpty() ? input : output, jackType.getTypeName()),
      outputName (output),
      inputName (input),
      type (jackType)
{
}

DeferredJackDevice::~DeferredJackDevice()
{
    if (device == nullptr)
        return;
    device.reset();
    type.juceDeviceGone();
}

juce::AudioIODevice* DeferredJackDevice::made()
{
    if (! std::exchange (tried, true))
        device.reset (type.makeJuceDevice (outputName, inputName));
    return device.get();
}

juce::StringArray DeferredJackDevice::getOutputChannelNames()
{
    auto* d = made();
    return d != nullptr ? d->getOutputChannelNames() : juce::StringArray();
}

juce::StringArray DeferredJackDevice::getInputChannelNames()
{
    auto* d = made();
    return d != nullptr ? d->getInputChannelNames() : juce::StringArray();
}

juce::Array<double> DeferredJackDevice::getAvailableSampleRates()
{
    return device != nullptr ? device->getAvailableSampleRates() : juce::Array<double>();
}

juce::Array<int> DeferredJackDevice::getAvailableBufferSizes()
{
    return device != nullptr ? device->getAvailableBufferSizes() : juce::Array<int>();
}

int DeferredJackDevice::getDefaultBufferSize()
{
    return device != nullptr ? device->getDefaultBufferSize() : 0;
}

juce::String DeferredJackDevice::open (const juce::BigInteger& inputChannels, const juce::BigInteger& outputChannels,
                                       double sampleRate, int bufferSizeSamples)
{
    auto* d = made();
    return d != nullptr ? d->open (inputChannels, outputChannels, sampleRate, bufferSizeSamples)
                        : juce::String (noClient);
}

void DeferredJackDevice::close()
{
    if (device != nullptr)
        device->close();
}

bool DeferredJackDevice::isOpen()
{
    return device != nullptr && device->isOpen();
}

void DeferredJackDevice::start (juce::AudioIODeviceCallback* callback)
{
    if (device != nullptr)
        device->start (callback);
}

void DeferredJackDevice::stop()
{
    if (device != nullptr)
        device->stop();
}

bool DeferredJackDevice::isPlaying()
{
    return device != nullptr && device->isPlaying();
}

juce::String DeferredJackDevice::getLastError()
{
    if (device != nullptr)
        return device->getLastError();
    return tried ? juce::String (noClient) : juce::String();
}

int DeferredJackDevice::getCurrentBufferSizeSamples()
{
    return device != nullptr ? device->getCurrentBufferSizeSamples() : 0;
}

double DeferredJackDevice::getCurrentSampleRate()
{
    return device != nullptr ? device->getCurrentSampleRate() : 0.0;
}

int DeferredJackDevice::getCurrentBitDepth()
{
    return device != nullptr ? device->getCurrentBitDepth() : 0;
}

juce::BigInteger DeferredJackDevice::getActiveOutputChannels() const
{
    return device != nullptr ? device->getActiveOutputChannels() : juce::BigInteger();
}

juce::BigInteger DeferredJackDevice::getActiveInputChannels() const
{
    return device != nullptr ? device->getActiveInputChannels() : juce::BigInteger();
}

int DeferredJackDevice::getOutputLatencyInSamples()
{
    return device != nullptr ? device->getOutputLatencyInSamples() : 0;
}

int DeferredJackDevice::getInputLatencyInSamples()
{
    return device != nullptr ? device->getInputLatencyInSamples() : 0;
}

bool DeferredJackDevice::hasControlPanel() const
{
    return device != nullptr && device->hasControlPanel();
}

bool DeferredJackDevice::showControlPanel()
{
    auto* d = made();
    return d != nullptr && d->showControlPanel();
}

bool DeferredJackDevice::setAudioPreprocessingEnabled (bool shouldBeEnabled)
{
    auto* d = made();
    return d != nullptr && d->setAudioPreprocessingEnabled (shouldBeEnabled);
}

int DeferredJackDevice::getXRunCount() const noexcept
{
    return device != nullptr ? device->getXRunCount() : -1;
}

bool DeferredJackDevice::isTransportAvailable() const
{
    return device != nullptr && device->isTransportAvailable();
}

double DeferredJackDevice::getTransportBpm() const
{
    return device != nullptr ? device->getTransportBpm() : 0.0;
}

double DeferredJackDevice::getTransportPpqPosition() const
{
    return device != nullptr ? device->getTransportPpqPosition() : 0.0;
}

bool DeferredJackDevice::isTransportPlaying() const
{
    return device != nullptr && device->isTransportPlaying();
}
