#pragma once

#include <juce_audio_devices/juce_audio_devices.h>

#include <functional>
#include <memory>

// JUCE's JACK device type, making devices that also report the server's
// transport (JackTransportDevice). Scanning, names and the device list are
// JUCE's; changes of JUCE's device list are passed on to this type's
// listeners.
//
// When the server of one of its devices goes away, the device's owner is told
// first, to close it, and the type then scans again and tells its listeners
// (a device manager among them) that the list changed. In that order: the
// scan opens a client, and the JACK library then deletes every client of the
// dead server that is still open.
//
// Threads: message thread only, like every device type.
class JackTransportDeviceType : public juce::AudioIODeviceType, private juce::AudioIODeviceType::Listener
{
public:
    // Called on the message thread with a device whose server went away.
    using ServerGoneNotice = std::function<void (juce::AudioIODevice&)>;

    // Wraps JUCE's JACK type (AudioIODeviceType::createAudioIODeviceType_JACK).
    explicit JackTransportDeviceType (std::unique_ptr<juce::AudioIODeviceType> jackType,
                                      ServerGoneNotice onServerGone = {});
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
    void serverWentAway (juce::AudioIODevice& device);

    const std::unique_ptr<juce::AudioIODeviceType> type;
    const ServerGoneNotice serverGoneNotice;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (JackTransportDeviceType)
};
