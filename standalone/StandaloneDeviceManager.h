#pragma once

#include <juce_audio_devices/juce_audio_devices.h>

// JUCE's device manager whose JACK devices also report the JACK server's
// transport (JackTransportDeviceType); every other device type, and the
// order of the types, is JUCE's.
//
// A device whose JACK server went away is closed, and the manager stays
// without a device until the user picks one: JUCE would open another type's
// default device in its place, a choice the user did not make that would be
// stored as theirs. The setup keeps the JACK device, so a later start finds
// the server again.
//
// Threads: message thread, as JUCE's device manager.
class StandaloneDeviceManager : public juce::AudioDeviceManager
{
public:
    void createAudioDeviceTypes (juce::OwnedArray<juce::AudioIODeviceType>& types) override;

private:
    void closeDeviceOfGoneServer (juce::AudioIODevice& device);
};
