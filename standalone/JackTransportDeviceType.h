#pragma once

#include <juce_audio_devices/juce_audio_devices.h>

#include <memory>

// JUCE's JACK device type, making devices that also report the server's
// transport (JackTransportDevice). Scanning, names and the device list are
// JUCE's; changes of JUCE's device list are passed on to this type's
// listeners.
//
// Threads: message thread only, like every device type.
class JackTransportDeviceType : public juce::AudioIODeviceType, private juce::AudioIODeviceType::Listener
{
public:
    // Wraps JUCE's JACK type (AudioIODeviceType::createAudioIODeviceType_JACK).
    explicit JackTransportDeviceType (std::unique_ptr<juce::AudioIODeviceType> jackType);
    ~JackTransportDeviceType() override;

    void scanForDevices() override;
    juce::StringArray getDeviceNames (bool wantInputNames) const override;
    int getDefaultDeviceIndex (bool forInput) const override;
    int getIndexOfDevice (juce::AudioIODevice* device, bool asInput) const override;
    bool hasSeparateInputsAndOutputs() const override;
    juce::AudioIODevice* createDevice (const juce::String& outputDeviceName,
                                       const juce::String& inputDeviceName) override;

private:
    void audioDeviceListChanged() override;

    const std::unique_ptr<juce::AudioIODeviceType> type;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (JackTransportDeviceType)
};
