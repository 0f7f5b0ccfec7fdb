/*
 * Simulates audio hardware in memory, so that a juce::AudioDeviceManager can list, open and close
 * devices without a sound card. The type creates the devices and lends each a reference to its own
 * forbidden rate, so a test can make an open fail even after the device was created. useFakeTypes
 * registers the types with a manager and opens a first device.
 */
#pragma once

#include <juce_audio_devices/juce_audio_devices.h>

#include <memory>

// A device of three outputs and two inputs that opens at 44100 or 48000 Hz
// with 256 or 512 samples, and refuses the rate its type forbids.
class FakeSettingsDevice : public juce::AudioIODevice
{
public:
    FakeSettingsDevice (const juce::String& name, const juce::String& typeName, const double& forbiddenRate)
        : juce::AudioIODevice (name, typeName),
          forbidden (forbiddenRate)
    {
    }

    juce::StringArray getOutputChannelNames() override { return { "Output 1", "Output 2", "Output 3" }; }
    juce::StringArray getInputChannelNames() override { return { "Input 1", "Input 2" }; }
    juce::Array<double> getAvailableSampleRates() override { return { 44100.0, 48000.0 }; }
    juce::Array<int> getAvailableBufferSizes() override { return { 256, 512 }; }
    int getDefaultBufferSize() override { return 256; }

    juce::String open (const juce::BigInteger& inputs, const juce::BigInteger& outputs, double sampleRate,
                       int bufferSize) override
    {
        // A refusal returns before any field is written, so the channels, rate and open state stay
        // as they were.
        if (sampleRate == forbidden)
            return "The device cannot run at this rate";
        activeInputs = inputs;
        activeOutputs = outputs;
        rate = sampleRate > 0.0 ? sampleRate : 44100.0;
        block = bufferSize > 0 ? bufferSize : 256;
        opened = true;
        return {};
    }
    void close() override { opened = false; }
    bool isOpen() override { return opened; }
    // The callback is dropped, so no audio block ever reaches it; isPlaying simply follows whether
    // the device is open.
    void start (juce::AudioIODeviceCallback*) override {}
    void stop() override {}
    bool isPlaying() override { return opened; }
    juce::String getLastError() override { return {}; }
    int getCurrentBufferSizeSamples() override { return block; }
    double getCurrentSampleRate() override { return rate; }
    int getCurrentBitDepth() override { return 32; }
    juce::BigInteger getActiveOutputChannels() const override { return activeOutputs; }
    juce::BigInteger getActiveInputChannels() const override { return activeInputs; }
    int getOutputLatencyInSamples() override { return 0; }
    int getInputLatencyInSamples() override { return 0; }

private:
    // Refers to the type's forbiddenRate, so the type must outlive its devices, and a rate set
    // there counts from the next open.
    const double& forbidden;
    double rate = 44100.0;
    int block = 256;
    bool opened = false;
    juce::BigInteger activeInputs, activeOutputs;
};

// Offers one input and two outputs under fixed names, with the first of each as the default.
class FakeDeviceType : public juce::AudioIODeviceType
{
public:
    explicit FakeDeviceType (const juce::String& name = "Fake")
        : juce::AudioIODeviceType (name)
    {
    }

    void scanForDevices() override {}
    juce::StringArray getDeviceNames (bool wantInputNames) const override
    {
        return wantInputNames ? juce::StringArray { "Fake In" } : juce::StringArray { "Fake Out", "Other Out" };
    }
    int getDefaultDeviceIndex (bool) const override { return 0; }
    // A device carries its output name when it has one, so the input is looked up by the name
    // createDevice stored. For "Other Out" with "Fake In" this gives 1 as output and 0 as input; a
    // name not in the list gives -1.
    int getIndexOfDevice (juce::AudioIODevice* device, bool asInput) const override
    {
        return device == nullptr ? -1 : getDeviceNames (asInput).indexOf (asInput ? inputName : device->getName());
    }
    bool hasSeparateInputsAndOutputs() const override { return true; }
    juce::AudioIODevice* createDevice (const juce::String& outputName, const juce::String& inputName_) override
    {
        if (outputName.isEmpty() && inputName_.isEmpty())
            return nullptr;
        // Each creation overwrites this, so getIndexOfDevice answers for the input of the device
        // created last.
        inputName = inputName_;
        return new FakeSettingsDevice (outputName.isNotEmpty() ? outputName : inputName_, getTypeName(), forbiddenRate);
    }

    double forbiddenRate = 0.0;

private:
    juce::String inputName;
};

// A manager that offers the fake types only, with a device open.
inline void useFakeTypes (juce::AudioDeviceManager& manager, int count = 1)
{
    // The types go in before initialise, because a manager with no types would create the
    // platform's own.
    for (int i = 0; i < count; ++i)
        manager.addAudioDeviceType (std::make_unique<FakeDeviceType> (i == 0 ? "Fake" : "Second"));
    manager.initialise (2, 2, nullptr, false);
}
