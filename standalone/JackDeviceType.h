#pragma once

#include <juce_audio_devices/juce_audio_devices.h>

#include <functional>
#include <memory>

// JUCE's JACK device type, with a word to its owner before each change of
// the device list reaches the type's other listeners. Scanning, names and
// the list are JUCE's own; its devices are JUCE's, made only once used for
// more than their sample rates (DeferredJackDevice).
//
// JUCE's JACK device closes itself on the message thread when its server
// goes away, and its type then scans again and tells its listeners. A
// device manager told so replaces a device that left the list with the
// stored setup or else another type's default device: the owner hears of it
// first, and can close the device itself.
//
// Threads: message thread only, like every device type.
class JackDeviceType : public juce::AudioIODeviceType, private juce::AudioIODeviceType::Listener
{
public:
    // Called on the message thread with this type before the type's
    // listeners are told that its device list changed.
    using ListChangeNotice = std::function<void (juce::AudioIODeviceType& type)>;

    // Wraps JUCE's JACK type (AudioIODeviceType::createAudioIODeviceType_JACK).
    explicit JackDeviceType (std::unique_ptr<juce::AudioIODeviceType> jackType, ListChangeNotice beforeListChange = {});
    ~JackDeviceType() override;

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
    const ListChangeNotice listChangeNotice;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (JackDeviceType)
};
