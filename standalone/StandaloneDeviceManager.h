#pragma once

#include <juce_audio_devices/juce_audio_devices.h>

// JUCE's device manager whose JACK devices also report the JACK server's
// transport (JackTransportDeviceType); every other device type, and the
// order of the types, is JUCE's.
//
// Threads: message thread, as JUCE's device manager.
class StandaloneDeviceManager : public juce::AudioDeviceManager
{
public:
    void createAudioDeviceTypes (juce::OwnedArray<juce::AudioIODeviceType>& types) override;
};
