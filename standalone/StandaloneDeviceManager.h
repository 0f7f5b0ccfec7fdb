#pragma once

#include <juce_audio_devices/juce_audio_devices.h>

#include <functional>

// JUCE's device manager with JUCE's device types in JUCE's order; the JACK
// type tells this manager of a changed device list before anyone else
// (JackDeviceType).
//
// A JACK device whose server went away closes itself, and the manager then
// stays without a device until the user picks one: JUCE would open the
// stored setup or another type's default device in its place, a choice the
// user did not make. The setup keeps the JACK device, so a later start finds
// the server again. The owner is told why the device was lost.
//
// Threads: message thread, as JUCE's device manager.
//
// Final: the constructor calls the virtual createAudioDeviceTypes, which a
// derived class's override would not yet be there to answer.
class StandaloneDeviceManager final : public juce::AudioDeviceManager
{
public:
    // Called on the message thread with the lost device's last error, once
    // the manager has closed it.
    using DeviceLostNotice = std::function<void (const juce::String& reason)>;

    // Makes the device types, without scanning them yet. JUCE's manager,
    // left to make them itself, scans every type twice in a row, and each
    // scan of JACK's registers a client of its own with the server.
    StandaloneDeviceManager();

    void setDeviceLostNotice (DeviceLostNotice notice);

    void createAudioDeviceTypes (juce::OwnedArray<juce::AudioIODeviceType>& types) override;

private:
    void closeDeviceThatLeft (juce::AudioIODeviceType& jack);

    DeviceLostNotice deviceLostNotice;
};
